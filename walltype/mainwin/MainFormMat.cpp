// The section-design commands of KVW2's main window: 断面計算詳細 (the stored
// results shown by the section program), 断面計算情報 (the settings) and
// 壁梁の配筋の一括入力 (the bars of every wall-beam section in one grid).
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "platform/MessageBox.h"
#include "walltype/calc/CalcMat.h"
#include "walltype/core/FloorData.h"
#include "walltype/dialogs/BeamBar.h"
#include "walltype/dialogs/DefMat.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QMenu>

namespace kvw2 {

void TMainForm::BuildMatCommands() {
    // "実行(&R)": the results after the run commands.
    Run1->addSeparator();
    MatView1 = Run1->addAction(QStringLiteral("断面計算詳細(&M)"));
    MatView1->setObjectName("MatView1");
    MatView1->setShortcut(QKeySequence(QStringLiteral("F8")));
    SetCommand(QStringLiteral("MatView1"), [this] { MatView1Click(); });
    connect(MatView1, &QAction::triggered, this, [this] { RunCommand(QStringLiteral("MatView1")); });
    SetButtonCommand(SBMatView, [this] { MatView1Click(); });

    // "建物(&B)": the settings after the building data.
    MatData1 = new QAction(QStringLiteral("断面計算情報(&M)..."), InpBld1);
    MatData1->setObjectName("MatData1");
    const QList<QAction*> building = InpBld1->actions();
    const qsizetype at = building.indexOf(GlobalData1);
    InpBld1->insertAction(at >= 0 && at + 1 < building.size() ? building[at + 1] : nullptr, MatData1);
    SetCommand(QStringLiteral("MatData1"), [this] { MatData1Click(); });
    connect(MatData1, &QAction::triggered, this, [this] { RunCommand(QStringLiteral("MatData1")); });

    // "部材の編集(&M)": the bar table before the clean-up of unused lists.
    BeamBar1 = new QAction(QStringLiteral("大梁配筋の一括入力(&G)..."), InpMemb1);
    BeamBar1->setObjectName("BeamBar1");
    QAction* before = nullptr;
    for (QAction* a : InpMemb1->actions())
        if (a->objectName() == QLatin1String("DelList1")) before = a;
    InpMemb1->insertAction(before, BeamBar1);
    SetCommand(QStringLiteral("BeamBar1"), [this] { BeamBar1Click(); });
    connect(BeamBar1, &QAction::triggered, this, [this] { RunCommand(QStringLiteral("BeamBar1")); });
}

void TMainForm::MatView1Click() {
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
        mat.EnableMainWindow = [this](bool enabled) { setEnabled(enabled); };
        mat.ShowMat();
    }
    LoadFloor(nCurKai, 1);
    UpdateFloor();
}

void TMainForm::MatData1Click() {
    TDefMatDlg dlg(this);
    if (RunDialog(dlg) != QDialog::Accepted) return;
    if (dlg.ModifiedFlag > 0) {
        ++nModify;
        ++nModMat;
    }
}

void TMainForm::BeamBar1Click() {
    SaveKai(-1);
    TBeamBarDlg dlg(this);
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
    const int result = RunDialog(dlg);
    UpdateFloor();
    if (result == 1) {
        ++nModify;
        ++nModMat;
    }
    ReDraw();
}

} // namespace kvw2
