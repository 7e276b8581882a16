// The display options of the plan.
#include "common/TextNumbers.h"
#include "dialogs/SetViewOpt.h"
#include "mainwin/Commands.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

namespace kv6 {

namespace {

const QString kSameSelectColor = QStringLiteral("通常の表示色と選択の表示色が同じになっています");
// The left margin of the plan never goes below this (pixels).
constexpr int kMinViewMargin = 50;

} // namespace

void TViewCommands::ViewOpt1Click() {
    if (!SetViewOptDlg) return;
    TPlanViewOptions f = Host.PlanViewOptions();
    TSetViewOptDlg& dlg = *SetViewOptDlg;
    dlg.CboFontSize->setCurrentIndex(f.FontID);
    dlg.CboAxisLine->setCurrentIndex(f.AxisLine);
    dlg.EditMargin->setText(QString::number(f.ViewMarginX));
    dlg.SelColor = f.ColorID;
    dlg.MakedColor = f.CustomColor;
    dlg.SetRadCol();
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;

    f.FontID = std::max(0, dlg.CboFontSize->currentIndex());
    f.AxisLine = std::max(0, dlg.CboAxisLine->currentIndex());
    // A negative number or a text that is no number keeps the margin.
    float margin = 0.0f;
    if (kv::TextToReal(dlg.EditMargin->text().trimmed(), true, margin) && margin >= 0.0f)
        f.ViewMarginX = std::max(kMinViewMargin, static_cast<int>(std::trunc(margin + 0.1f)));
    f.ColorID = dlg.SelColor;
    // The colour of the selection is the last one.
    if (f.ColorID[5] == f.ColorID[0] || f.ColorID[5] == f.ColorID[1]) kv::ShowWarning(kSameSelectColor);
    f.CustomColor = dlg.MakedColor;
    Host.SetPlanViewOptions(f);
    Host.DrawPlan(true);
    Host.UpdateCommands();
}

} // namespace kv6
