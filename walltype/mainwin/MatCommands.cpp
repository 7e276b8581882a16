// The section-design commands of KVW2's main window: 断面計算詳細 (the stored
// results shown by the section program), 断面計算情報 (the settings) and
// 壁梁の配筋の一括入力 (the bars of every wall-beam section in one grid).
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "platform/MessageBox.h"
#include "walltype/calc/CalcMat.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/dialogs/BeamBar.h"
#include "walltype/dialogs/DefMat.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace kvw2 {

void BuildMatCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("MatView1"), [&form] { MatView1Click(form); });
    form.Commands().Set(QStringLiteral("MatData1"), [&form] { MatData1Click(form); });
    form.Commands().Set(QStringLiteral("BeamBar1"), [&form] { BeamBar1Click(form); });
}

void MatView1Click(TMainForm& form) {
    // The section program shows the results of the last section calculation
    // only while they and the stresses behind them are current.
    if (!bRsltStr || nModStr > 0) {
        kv::ShowWarning(QStringLiteral("応力計算を実行してください"));
        return;
    }
    if (!bRsltMat || nModMat > 0) {
        kv::ShowWarning(QStringLiteral("断面計算を実行してください"));
        return;
    }
    if (nMatWallBeam == 0 && nMatWallCol == 0) {
        kv::ShowWarning(QStringLiteral("出力指定がある耐力壁・壁梁が一つもありません"));
        return;
    }
    {
        TCalcMat mat;
        mat.EnableMainWindow = [&form](bool enabled) { form.setEnabled(enabled); };
        mat.ShowMat();
    }
    LoadFloor(nCurKai, 1);
    UpdateFloor();
}

void MatData1Click(TMainForm& form) {
    TDefMatDlg dlg(&form);
    if (form.RunDialog(dlg) != QDialog::Accepted) return;
    if (dlg.ModifiedFlag > 0) {
        ++nModify;
        ++nModMat;
    }
}

void BeamBar1Click(TMainForm& form) {
    form.DocumentSide().SaveKai(-1);
    TBeamBarDlg dlg(&form);
    dlg.DataNum = 0;
    const int top = std::min(JikuKaiNum[2], kMaxFloor - 1);
    for (int f = 0; f <= top; ++f) {
        LoadFloor(f, 1);
        int count = 0;
        for (const QString& entry : BeamName) {
            const int row = kv::TryListEntryNumber(entry).value_or(-1);
            if (row >= 0 && row < kListCount && BeamList[static_cast<std::size_t>(row)][0] != 1) ++count;
        }
        dlg.KaiNum[static_cast<std::size_t>(f)] = static_cast<int16_t>(count);
        dlg.DataNum += count;
    }
    LoadFloor(nCurKai, 1);
    if (dlg.DataNum == 0) {
        UpdateFloor();
        kv::ShowWarning(QStringLiteral("梁が一つもありません"));
        return;
    }
    dlg.CurKai = nCurKai;
    dlg.SetView();
    const int result = form.RunDialog(dlg);
    UpdateFloor();
    if (result == 1) {
        ++nModify;
        ++nModMat;
    }
    form.Drawing().ReDraw();
}

} // namespace kvw2
