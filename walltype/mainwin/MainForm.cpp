#include "walltype/mainwin/MainForm.h"

#include "common/Archive.h"
#include "common/CommandGuard.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/AllFloorCommands.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/MenuTable.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kvw2 {

// The model's name lists and the report's page index, empty: at start and
// when the window closes.
static void ClearNameLists() {
    BeamName.clear();
    SubBeamName.clear();
    SlabName.clear();
    WallName.clear();
    NodeLoadName.clear();
    PageIndexList.clear();
}

QString WithSlash(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

TMainForm::TMainForm(QStringList arguments, QWidget* parent)
    : QMainWindow(parent), fArguments(std::move(arguments)),
      fDocuments(std::make_unique<TFormDocuments>(*this)) {
    // The edit modes first, then the view pages, the drawing and the dock
    // sites, which read the mode; the edit modes are handed the parts made
    // after them once all are made; the plan editing last, on all of them.
    fModes =
        std::make_unique<TEditModes>(fPlan, fCommands, fWidgets, fSettings,
                                     [this](const kv::TViewOptions& options) { ApplyViewOptions(options); });
    fPages = std::make_unique<TViewPages>(
        *this, fPlan, fCommands, fMessages, *fModes, fWidgets, fSettings,
        [this] {
            if (fEditing) fEditing->AllowPopup();
        },
        [this] { fDocuments->SaveKai(-1); }, [this](bool normal) { ChangeCursor(normal); });
    fDrawing =
        std::make_unique<TPlanDrawing>(fPlan, fCommands, fMessages, *fModes, *fPages, fWidgets, fSettings);
    fDockSite = std::make_unique<TDockSite>(*this, fWidgets, fSettings, fCommands, *fModes, *fPages,
                                            [this] { return MakeToolWindow(); });
    fModes->Bind(*fPages, *fDrawing, *fDockSite);
    fPages->BindDrawing(*fDrawing);
    fEditing = std::make_unique<TPlanEditing>(fPlan, *fModes, *fPages, *fDrawing, *fDockSite, fCommands,
                                              fWidgets, fSettings);
    setObjectName("MainForm");

    // 1-3: program folder, debug mode, the command-line file.
    strExeDir = WithSlash(QCoreApplication::applicationDirPath());
    bDebugMode = false;
    fState.bFromFile = !fArguments.isEmpty();

    // 4-6: colours, title, settings.
    HighlightColor = 0x003C14DC;
    strAppTitle = QStringLiteral("Kelvane/W Ver.2");
    strProjectName.clear();
    LoadSettings();
    ApplyColors();

    // 7: menus, selectors, view pages, message panel, status bar, the mode
    // tool boxes.
    BuildControls();
    CreateModeBoxes();
    // The boxes' dock site shows only while they are docked: floating, it
    // would be an empty strip beside the views.
    fWidgets.PageControl1->setVisible(fSettings.bDocking1);
    if (QFile::exists(strExeDir + QStringLiteral("Debug.txt"))) {
        bDebugMode = true;
        fWidgets.DebugWindow = new QPlainTextEdit;
        fWidgets.DebugWindow->setObjectName("DebugWindow");
        fWidgets.DebugWindow->setReadOnly(true);
        fWidgets.DebugWindow->setWindowTitle(QStringLiteral("Debug"));
        fWidgets.DebugWindow->show();
    }
    fDockSite->ForgetPlacings();

    // 8-11: help file, beam tables, lists, the empty model.
    fSettings.HelpFileName = strExeDir + QStringLiteral("KVW2.Chm");
    GrowBeamCapacity(0);
    ClearNameLists();
    ResetModel(0);
    ShowCalcLevel();

    // 12-13: window size and the view pages.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        resize(s.width() * 9 / 10, s.height() * 9 / 10);
    }
    if (fSettings.FullScreen > 0) setWindowState(windowState() | Qt::WindowMaximized);
    fWidgets.PageControlView->setCurrentIndex(0);
    Plan().bReDraw = false;
    fDrawing->UpdateScale();
    fModes->ResetSubModes();
    bOverViewOpen = false;
    bListEditOpen = false;

    // 14-16: this run's private work folder and base name (no process-wide
    // time format, no folder shared with other users), floor 0's file and
    // the comment and echo files named from the base.
    QString error;
    if (!StartWorkBase(fWorkBase, &error)) {
        kv::ShowError(QStringLiteral("作業フォルダを作成できません: ") + error);
        return;
    }
    if (const kv::TIOResult written = kv::TIOResult::Of([this] { fDocuments->SaveKai(0); }); !written)
        kv::ShowIOError(written, QStringLiteral("FormCreate"));

    // 17: the archiver, looked up only where the suite installs its
    // programs.
    fDocuments->UseArchiver(kv::ResolveProgram(QStringLiteral("Pakzo.exe")));

    // 19-21: file version, data folder, backups.
    nKaiFileVer = 14;
    if (strProgDir.isEmpty()) strProgDir = WithSlash(kv::GetMyDocPath()) + QStringLiteral("KelvanePro2");
    QDir().mkpath(strProgDir);
    strProgDir = WithSlash(strProgDir);
    if (Documents().nBackup == 0) {
        Documents().BackupPath = strProgDir + QStringLiteral("BAK/");
        QDir().mkpath(Documents().BackupPath);
    }
    fStarted = true;
}

kv::TDocuments& TMainForm::Documents() {
    return fDocuments->Documents();
}

TMainForm::~TMainForm() {
    // The tool window tells the window when it goes: before the window.
    delete fWidgets.ToolDlg;
    FormClose();
    delete fWidgets.DebugWindow;
}

void TMainForm::BuildControls() {
    BuildMenus();
    BuildRecentMenu();
    BuildPlanCommands();
    BuildControlBar();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The mode boxes' dock site left of the views, the message panel below.
    auto* views = new QWidget(central);
    auto* row = new QHBoxLayout(views);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    fWidgets.PageControl1 = new QWidget(views);
    fWidgets.PageControl1->setObjectName("PageControl1");
    auto* dock = new QVBoxLayout(fWidgets.PageControl1);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setAlignment(Qt::AlignTop);
    row->addWidget(fWidgets.PageControl1);
    row->addWidget(BuildViewPages(), 1);
    fWidgets.Splitter1 = new QSplitter(Qt::Vertical, central);
    fWidgets.Splitter1->setObjectName("Splitter1");
    fWidgets.Splitter1->setHandleWidth(4);
    fWidgets.Splitter1->addWidget(views);
    QWidget* messages = BuildMessagePanel();
    // The panel may be dragged as low as the splitter lets it (its list's
    // own minimum would keep it at a few rows).
    messages->setMinimumHeight(1);
    fWidgets.Splitter1->addWidget(messages);
    fWidgets.Splitter1->setStretchFactor(0, 1);
    fWidgets.Splitter1->setSizes({600, fSettings.MessageHeight});
    connect(fWidgets.Splitter1, &QSplitter::splitterMoved, this, [this] { fModes->Splitter1Moved(); });
    column->addWidget(fWidgets.Splitter1, 1);
    setCentralWidget(central);

    fWidgets.StatusBar1 = statusBar();
    fWidgets.StatusBar1->setObjectName("StatusBar1");
    fWidgets.StatusBar1->setFixedHeight(25);
    fWidgets.StatusPanel0 = new QLabel(fWidgets.StatusBar1);
    fWidgets.StatusPanel0->setObjectName("StatusPanel0");
    fWidgets.StatusPanel0->setFixedWidth(0);
    fWidgets.StatusBar1->addWidget(fWidgets.StatusPanel0);
    // The blocks in the colour of the active caption; a step shown before
    // the bar was opened is drawn over the panel's whole width.
    fProgress.Attach(fWidgets.StatusPanel0, kv::RGBColor(0x99, 0xB4, 0xD1),
                     [this] { return fWidgets.StatusBar1->height(); });
    fProgress.stepOpensBar = true;
    fWidgets.StatusText = new QLabel(fWidgets.StatusBar1);
    fWidgets.StatusBar1->addWidget(fWidgets.StatusText, 1);
    BuildDocumentCommands();
    BuildCalcCommands(*this);
    BuildBuildingCommands(*this);
    BuildFloorCommands();
    BuildAxisCommands();
    BuildNodeCommands(*this);
    BuildBeamCommands(*this);
    RegisterAllFloorCommands(*this);
    BuildListCommands(*this);
    BuildFramingCommands(*this);
    BuildMatCommands(*this);
    BuildBarCommands(*this);
    BuildReportCommands(*this);
    BuildToolsCommands(*this);
    // The tool buttons run the commands of their table rows, now registered.
    for (const TButtonRow& r : ToolButtonRows())
        fCommands.Bind(findChild<QAbstractButton*>(QLatin1String(r.Button)), QLatin1String(r.Command),
                       r.Button);
}

void TMainForm::SetCaption() {
    const QString caption = Documents().CurName + QStringLiteral(" - ") + strAppTitle;
    setWindowTitle(caption);
}

void TMainForm::ResetModel(int nKeep) {
    Documents().SetUntitled();
    ResetModelTables(nKeep);
    // The window's part: mouse editing off, nothing selected, plan mode.
    fEditing->ForgetDrags();
    Plan().ForgetLastPicked();
    Plan().bReDraw = true;
    HoldOverView(*this, 0);
    fModes->ResetMode();
    fPages->ResetPage();
    Plan().ClearSelectionCounts();
    fWidgets.CboTarget->clear();
    for (int f = 0; f <= JikuKaiNum[2] && f < kMaxFloor; ++f)
        fWidgets.CboTarget->addItem(JikuKaiName[kFloorNameBase + f]);
    fWidgets.CboTarget->setCurrentIndex(0);
    UpdateFloor();
    fModes->UpdateStatusBar();
}

void TMainForm::ShowCalcLevel() {
    int item = -1;
    switch (nCalcOpt) {
    case 0:
        item = 0;
        break;
    case 1:
    case 2:
        item = 1;
        break;
    case 3:
        item = 2;
        break;
    default:
        break; // item 3: the combo has none, so nothing is shown
    }
    fWidgets.CboCalcOpt->setCurrentIndex(item);
}

void TMainForm::QueueFirstPaint() {
    // The first paint's work may open boxes and read files: it runs from the
    // event loop, once the window is up.
    if (fState.bInitialized || fFirstPaintQueued) return;
    fFirstPaintQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { kv::RunGuarded("FormPaint", [this] { FirstPaint(); }); }, Qt::QueuedConnection);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    QueueFirstPaint();
}

void TMainForm::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    QueueFirstPaint();
}

void TMainForm::FirstPaint() {
    if (fState.bInitialized) return;
    fState.bInitialized = true;
    fModes->SetStat();
    ApplyViewFont();
    fModes->UpdateBeamMarkList(2);
    // The member tool box: docked, or floating below the window's top left.
    fDockSite->KeepFirstFloatingPosition(QPoint(x() + 8, y() + 120));
    if (fWidgets.ModeMembDlg && fWidgets.ModeMembDlg->isHidden()) fDockSite->Place(fWidgets.ModeMembDlg);
    if (fState.bFromFile) {
        fDocuments->OpenFile(fArguments.value(0));
        fState.bFromFile = false;
        Plan().bReDraw = true;
    } else {
        Plan().bReDraw = true;
        fDrawing->ReDraw();
    }
    // The tool window, near the window's top right, on its first page.
    if (fState.bSplash) {
        fState.bSplash = false;
        if (!fWidgets.ToolDlg) fWidgets.ToolDlg = MakeToolWindow();
        fWidgets.ToolDlg->ShowPage(0);
        // Placed once shown, at the width its contents gave it.
        fWidgets.ToolDlg->show();
        fWidgets.ToolDlg->move(x() + width() - fWidgets.ToolDlg->width() - 30, y() + 60);
    }
}

TToolDlg* TMainForm::MakeToolWindow() {
    return new TToolDlg(*this, fPlan, *fModes, *fDrawing, *fEditing, *fDockSite, fCommands, fWidgets);
}

bool TMainForm::FormCloseQuery() {
    if (!fCloseAsked && !Documents().AskSaveQuestion()) return false;
    SaveSettings();
    return true;
}

void TMainForm::Exit1Click() {
    if (!Documents().AskSaveQuestion()) return;
    fCloseAsked = true;
    SaveSettings();
    // The close that follows does not ask or save the settings again.
    FormClose();
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (fClosed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::FormClose() {
    if (fClosed) return;
    fClosed = true;
    BeamWork.clear();
    BeamInfo.clear();
    for (auto& frame : FrameSeg)
        for (auto& seg : frame) seg.clear();
    WallBeamData.clear();
    WallColData.clear();
    ClearNameLists();
    // This run's files of the work folder (another run's stay) and its
    // private archive folder.
    if (fWorkBase.IsClaimed()) {
        const QString archiveFolder = strWorkBase + QStringLiteral("_zip");
        if (QFileInfo(archiveFolder).isDir()) {
            kv::EmptyFolder(archiveFolder);
            kv::RemoveDirectory(archiveFolder);
        }
    }
    fWorkBase.Release();
}

void TMainForm::ChangeCursor(bool normal) {
    // One busy cursor at most: repeated calls do not stack.
    if (normal) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    } else if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}
} // namespace kvw2
