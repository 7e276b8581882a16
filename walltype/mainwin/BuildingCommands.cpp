// KVW2's building data and this floor's data, and the help commands: the
// help file, the help topic of a check message and the version.  The new
// building and the opening from an archive are the documents service's.
#include "common/Archive.h"
#include "common/CommandGuard.h"
#include "common/gui/InpSpan.h"
#include "common/gui/ReadZip.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AllKai.h"
#include "walltype/dialogs/GlobalData.h"
#include "walltype/dialogs/KaiData.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ProgressShow.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/report/ReportEngine.h"
#include "walltype/report/ResultChapters.h"
#include "walltype/report/TextChapters.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace kvw2 {

namespace {

const QString kNoHelpFile = QStringLiteral("ヘルプファイルが見つかりません");

} // namespace

void BuildBuildingCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("NewBld1"), [&form] { form.Documents().NewBuilding(); }, {}, "NewBld1Click");
    form.Commands().Set(QStringLiteral("GlobalData1"), [&form] { GlobalData1Click(form); });
    form.Commands().Set(QStringLiteral("KaiData1"), [&form] { KaiData1Click(form); });
    // The report reads the report information of the open document.
    ReadReportInfo = [](TReportInfo& info) {
        kv::TProfile p;
        p.ReadProfile(ProfileSite());
        info.strTitle = p.strTitle;
        info.strOwner = p.strOwner;
        info.strCompany2 = p.strCompany2;
        info.strName2 = p.strName2;
        info.strAddress2 = p.strAddress2;
        info.strPhone2 = p.strPhone2;
        info.strRegist2 = p.strRegist2;
        info.strCompany3 = p.strCompany3;
        info.strName3 = p.strName3;
        info.strAddress3 = p.strAddress3;
        info.strPhone3 = p.strPhone3;
        info.strRegist3 = p.strRegist3;
        info.strUser = p.strUser;
        info.strMachine = p.strMachine;
        info.strOS = p.strOS;
    };
    // The outline of chapter 1 reads the building information of the same file.
    ReadBuildingOutline = [](TBuildingOutline& o) {
        kv::TProfile p;
        p.ReadProfile(ProfileSite());
        o.strBasho = p.strBasho;
        o.strYoto = p.strYoto;
        o.strKiso = p.strKiso;
        o.strShiage = p.strShiage;
        o.strFuzoku = p.strFuzoku;
        o.fMenseki1 = p.fMenseki1;
        o.fMenseki2 = p.fMenseki2;
        o.fTakasa1 = p.fTakasa1;
        o.fTakasa2 = p.fTakasa2;
        o.fNeire = p.fNeire;
        o.nShubetsu = p.nShubetsu;
        o.nZochiku = p.nZochiku;
        o.nSpanX = p.nSpanX;
        o.nSpanY = p.nSpanY;
    };
    // So does the building size on the check list (heights, areas, spans).
    ReadCheckListProfile = [](kv::TProfile& p) { p.ReadProfile(ProfileSite()); };

    form.Commands().Set(QStringLiteral("Extract1"), [&form] { form.Documents().OpenFromArchive(); }, {}, "Extract1Click");
    form.Commands().Set(QStringLiteral("MenuHelp1"), [&form] { MenuHelp1Click(form); }, {}, "MenuHelp1Click");
    form.Commands().Set(QStringLiteral("About1"), [&form] { About1Click(form); }, {}, "About1Click");
}

void GlobalData1Click(TMainForm& form) {
    TGlobalDataDlg dlg(&form);
    dlg.AllKai = AllKaiDlg;
    dlg.ExecDialog = form.Hooks().ExecDialog;
    dlg.LabelSelKai1->setEnabled(false);
    dlg.SetData();
    // The exchange table: Ci, Qi (kN), inflection-point height ratios and
    // the floor area (m2) each in cells of their own.
    const int top = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    for (int f = 0; f <= top; ++f) {
        const auto& load = KaiLoad[static_cast<std::size_t>(f)];
        const auto& load2 = KaiLoad2[static_cast<std::size_t>(f)];
        SetKaiStoryValue(f, 0, static_cast<float>(load[0] / 1000.0));
        SetKaiStoryValue(f, 1, static_cast<float>(load[1] / 1000.0));
        SetKaiStoryValue(f, 2, static_cast<float>(load2[0] / 10.0));
        SetKaiStoryValue(f, 3, static_cast<float>(load2[1] / 10.0));
        SetKaiStoryValue(f, 4, static_cast<float>(load[3] / 1000.0));
        SetKaiStoryValue(f, 5, static_cast<float>(load[4] / 1000.0));
        SetKaiStoryValue(f, kFloorAreaCell, static_cast<float>(load2[2] / 100.0));
    }
    dlg.ReadProfile();
    dlg.SetProfile();
    if (form.RunDialog(dlg) != QDialog::Accepted) {
        // The comment editor writes the comment file itself, so a comment
        // saved there stays edited after "中止" and must still be saved
        // with the document.
        if (dlg.ModifiedComment > 0) ++nModify;
        return;
    }
    if (dlg.ModifiedGlobal > 0) {
        ++nModify;
        ++nModCalc;
    } else if (dlg.ModifiedMat > 0) {
        ++nModify;
        ++nModStr;
    }
    if (dlg.ModifiedWind > 0) {
        ++nModify;
        ++nModCalc;
    }
    // The report information and the comment: the document, not the run.
    if (dlg.ModifiedReport > 0 && dlg.ModifiedGlobal + dlg.ModifiedMat + dlg.ModifiedWind == 0) ++nModify;
    bProfile = true;
}

void KaiData1Click(TMainForm& form) {
    TKaiDataDlg dlg(&form);
    dlg.CurKai = nCurKai;
    dlg.Temp = KaiBasic;
    dlg.SetData();
    if (form.RunDialog(dlg) != QDialog::Accepted) return;
    const int f = std::clamp(nCurKai, 0, kMaxFloor - 1);
    if (form.Widgets().CboTarget && f < form.Widgets().CboTarget->count()) {
        form.Widgets().CboTarget->setItemText(f, JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)]);
        form.Widgets().CboTarget->setCurrentIndex(f);
    }
    KaiLevel[static_cast<std::size_t>(f)] = KaiBasic[kBasicBeamDepth];
    ++nModify;
    ++nModGeom;
    if (dlg.ModifiedFlag1 > 0) ++nModCalc;
    if (dlg.ModifiedFlag2 > 0) ++nModStr;
    form.Modes().UpdateStatusBar();
}

void MenuHelp1Click(TMainForm& form) {
    if (!QFileInfo::exists(form.Settings().HelpFileName)) {
        kv::ShowWarning(kNoHelpFile);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(form.Settings().HelpFileName);
    if (form.Hooks().OpenHelpUrl)
        form.Hooks().OpenHelpUrl(url);
    else
        QDesktopServices::openUrl(url);
}

void About1Click(TMainForm& form) {
    std::unique_ptr<TAboutDlg> own;
    TAboutDlg* dlg = AboutDlg;
    if (!dlg) {
        own = std::make_unique<TAboutDlg>(&form);
        dlg = own.get();
    }
    QString version;
    GetExeVersion(version);
    dlg->LabelVersion->setText(version);
    form.RunDialog(*dlg);
}

} // namespace kvw2
