// The calculation commands of KVW2's main window: 計算実行, 計算の制御 and
// the level box (the run itself is in MainFormRun.cpp).
#include "common/CommandGuard.h"
#include "platform/MessageBox.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/TheEcho.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

namespace kvw2 {

namespace {

const QString kAskAgain = QStringLiteral("計算結果に関わるデータの変更は検出されません。再度計算を実行しますか？");

} // namespace

void TMainForm::BuildCalcCommands() {
    fCommands.Set(QStringLiteral("Calc1"), [this] { Calc1Click(); });
    fCommands.Set(QStringLiteral("ReCalc1"), [this] { ReCalc1Click(); });
    fCommands.Set(QStringLiteral("CalcOpt1"), [this] { CalcOpt1Click(); });
    CalcOptDlg = new TCalcOptDlg(this);
    connect(CboCalcOpt, &QComboBox::activated, this,
            [this](int index) { kv::RunGuarded("CboCalcOptClick", [this, index] { CboCalcOptClick(index); }); });
}

void TMainForm::CboCalcOptClick(int index) {
    if (index == 0 || index == 1) nCalcOpt = index;
    if (index == 2) nCalcOpt = 3;
}

void TMainForm::Calc1Click() {
    int restart = 0, stage = 0;
    if (bRsltCalc && nModCalc == 0) {
        const bool strValid = bRsltStr && nModStr == 0;
        const bool matValid = bRsltMat && nModMat == 0;
        if (nCalcOpt == 0) {
            if (!kv::AskYesNo(kAskAgain)) return;
            restart = 1;
        } else if (nCalcOpt == 1 || nCalcOpt == 2) {
            if (strValid) {
                if (!kv::AskYesNo(kAskAgain)) return;
                restart = 1;
            } else {
                stage = 1;
            }
        } else if (nCalcOpt == 3) {
            if (!strValid) {
                stage = 1;
            } else if (matValid) {
                if (!kv::AskYesNo(kAskAgain)) return;
                restart = 1;
            } else {
                stage = 2;
            }
        } else {
            stage = !strValid ? 1 : (!matValid ? 2 : 0);
        }
    }
    RunCalc(restart, stage);
    bCalcFromStart = 0;
}

void TMainForm::CalcOpt1Click() {
    TCalcOptDlg& dlg = *CalcOptDlg;
    dlg.SetLevel(nCalcOpt);
    dlg.ChkErrMsg->setChecked(bMergeMsg);
    dlg.ChkMakeEcho->setChecked(bMakeEcho);
    dlg.nStat = 0;
    if (dlg.exec() != QDialog::Accepted) return;
    if (dlg.ChkErrMsg->isChecked() != bMergeMsg) {
        bMergeMsg = dlg.ChkErrMsg->isChecked();
        ++nModCalc;
        ++nModify;
    }
    bMakeEcho = dlg.ChkMakeEcho->isChecked();
    nCalcOpt = dlg.nOpt;
    ShowCalcLevel();
    if (dlg.nStat == 1) Calc1Click();
    if (dlg.nStat == 2) ReCalc1Click();
}

void TMainForm::MakeEcho() {
    // The echo loads every floor in turn; the edited floor is put back also
    // when the echo failed.  A floor that cannot be read back then leaves
    // the echo's own error to be reported (an error raised while another
    // one is on its way would end the program).
    const auto restore = [] {
        if (nCurKai >= 0 && nCurKai <= JikuKaiNum[2]) LoadFloor(nCurKai, 1);
    };
    TTheEcho echo;
    try {
        echo.MakeEchoPrint();
    } catch (...) {
        try {
            restore();
        } catch (const kv::EInOutError&) {
        }
        throw;
    }
    restore();
}

} // namespace kvw2
