// The calculation commands of KVW2's main window: 計算実行, 計算の制御 and
// the level box (the run itself is in CalcRun.cpp).
#include "common/CommandGuard.h"
#include "platform/MessageBox.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/TheEcho.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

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

void BuildCalcCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("Calc1"), [&form] { Calc1Click(form); });
    form.Commands().Set(QStringLiteral("ReCalc1"), [&form] { ReCalc1Click(form); });
    form.Commands().Set(QStringLiteral("CalcOpt1"), [&form] { CalcOpt1Click(form); });
    form.Widgets().CalcOptDlg = new TCalcOptDlg(&form);
    QObject::connect(form.Widgets().CboCalcOpt, &QComboBox::activated, &form, [&form](int index) {
        kv::RunGuarded("CboCalcOptClick", [&form, index] { CboCalcOptClick(index); });
    });
}

void CboCalcOptClick(int index) {
    if (index == 0 || index == 1) nCalcOpt = index;
    if (index == 2) nCalcOpt = 3;
}

void Calc1Click(TMainForm& form) {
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
    RunCalc(form, restart, stage);
    bCalcFromStart = 0;
}

void CalcOpt1Click(TMainForm& form) {
    TCalcOptDlg& dlg = *form.Widgets().CalcOptDlg;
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
    form.ShowCalcLevel();
    if (dlg.nStat == 1) Calc1Click(form);
    if (dlg.nStat == 2) ReCalc1Click(form);
}

void MakeEcho() {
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
