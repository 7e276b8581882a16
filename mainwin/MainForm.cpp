// Start-up of the main window, its layout and the first paint.
#include "mainwin/MainForm.h"

#include "common/CommandGuard.h"
#include "common/DebugLog.h"
#include "mainwin/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/ListEditors.h"
#include "mainwin/MemberInput.h"
#include "mainwin/MenuTable.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/DataFileV35.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/ScreenFit.h"
#include "platform/Shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace kv6 {

// Set at the start of the constructor, so that code called during start-up can already reach the
// window; the destructor clears it.
TMainForm* MainForm = nullptr;

namespace {

// The debug window of debug mode: one memo that receives the debug log.
QDialog* gDebugWindow = nullptr;

// The window belongs to owner and is created hidden; ShowDebugWindow brings it up.
void CreateDebugWindow(QWidget* owner) {
    gDebugWindow = new QDialog(owner);
    gDebugWindow->setObjectName("DebugWindow");
    gDebugWindow->setWindowTitle(QStringLiteral("DebugWindow"));
    auto* memo = new QPlainTextEdit(gDebugWindow);
    memo->setObjectName("Memo1");
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(gDebugWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    // The sink keeps a plain pointer to the memo, so it must be taken out before the memo dies;
    // the destructor does this.
    kv::SetDebugSink([memo](const QString& line) { memo->appendPlainText(line); });
}

QString WithSlash(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

} // namespace

// The parts refer to one another, so they are made in stages: each is constructed with those that
// exist already, and the Bind calls then hand over the ones made later. Layout and menu come
// between, since the pages build their own tabs and the input and editing parts come after the
// widgets. FormCreate runs last because it needs the widgets, the actions and all the parts.
TMainForm::TMainForm(const QString& fileArgument, QWidget* parent) : QMainWindow(parent) {
    fState.CommandLineFile = fileArgument;
    setObjectName("MainForm");
    MainForm = this;
    // Every dialog of the window opens inside the screen.
    kv::KeepWindowsOnScreen();
    fDocuments = std::make_unique<TFormDocuments>(*this);
    fHost = MakeCommandHost(*this);
    fCommands = std::make_unique<TCommandSet>(*fHost);
    // The owners of the mode and of the page first: the drawing and the list
    // editors read them.
    fModes = std::make_unique<TEditModes>(*this, fWidgets, fCommandsByName, fPlan);
    fPages = std::make_unique<TViewPages>(
        *this, fWidgets, fState, fCommandsByName, fMessages, fPlan, *fModes, [this] { ClearMessage(); },
        [this] { return SaveKai(-1); },
        [this] {
            // fEditing is made only after the layout, so a call that comes while the pages are
            // being built finds it null and does nothing.
            if (fEditing) fEditing->AllowPopup();
        });
    fDrawing = std::make_unique<TPlanDrawing>(fPlan, fCommandsByName, fMessages,
                                              TPlanDrawing::TModes{fModes->ViewMode(), fModes->RsltView(),
                                                                   fModes->MatView(), fModes->NodeView(),
                                                                   fPages->ViewContents()});
    fPages->BindDrawing(*fDrawing);
    fDock = std::make_unique<TDockSite>(*this, fWidgets, fCommandsByName, *fModes, *fPages);
    fModes->Bind(*fPages, *fDrawing, *fDock);
    // The list editors get the address of the mode held by fModes, not its value, so they see
    // every later mode change. That makes fModes a part that must outlive their use of it.
    fLists =
        std::make_unique<TListEditors>(TListEditors::TWindow{this, fHost.get(), &fPlan, &fModes->ViewMode(),
                                                             [this] {
                                                                 fModes->TheClear();
                                                                 fDrawing->ReDraw();
                                                             },
                                                             [this](int which) { RefreshModeMarks(which); }});
    BuildLayout();
    BuildMenu();
    fInput =
        std::make_unique<TMemberInput>(*this, fPlan, *fDrawing, *fModes, *fDock, *fLists, *fHost, fProgress,
                                       fWidgets, fState, [this](int nKai) { return SaveKai(nKai); });
    fEditing = std::make_unique<TPlanEditing>(*this, fPlan, *fDrawing, *fModes, *fPages, *fDock,
                                              fCommandsByName, fWidgets, fState, *fInput);
    // Input and editing need each other: editing takes the input part in its constructor, and the
    // input part learns of editing here.
    fInput->BindEditing(*fEditing);
    fModes->BindEditing(*fEditing);
    // A menu row carries its own handler; the window and the command set are supplied when the row
    // is run.
    fEditing->Build([this](const TMenuRow& row) { row.Handler(*this, *fCommands); });
    if (fWidgets.SplitterMain)
        connect(fWidgets.SplitterMain, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
    ConnectFloorCommands();
    MakeAxes();
    BuildCalcControls();
    // The recovery is a global hook that captures this window; the destructor replaces it with an
    // empty one.
    kv::SetGuardRecovery([this] { RecoverAfterFailure(); });
    FormCreate();
}

kv::TDocuments& TMainForm::Documents() {
    return fDocuments->Documents();
}

// Does nothing outside debug mode or when no debug window exists.
void ShowDebugWindow() {
    if (bDebugMode && gDebugWindow) gDebugWindow->show();
}

void TMainForm::RecoverAfterFailure() {
    // Put back what a command broken off half-way may have left: the wait
    // cursor, the writing flag, and a page control or floor box ahead of
    // what the window shows.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    fDocuments->WritingBrokenOff();
    // The broken-off command may have changed the model without drawing it, so the plan is marked
    // for a full redraw at the update below.
    Plan().bReDraw = true;
    const int32_t page = fPages->ViewContents();
    // The page recorded by fPages is the truth here and the tab follows it. Signals are blocked so
    // that putting the tab back does not run PageControlViewChange, which would treat it as a page
    // change by the user.
    if (fWidgets.PageControlView && fWidgets.PageControlView->currentIndex() != page) {
        const QSignalBlocker block(fWidgets.PageControlView);
        fWidgets.PageControlView->setCurrentIndex(page);
    }
    // The floor box is compared with nCurKai directly, since its item index is the floor number.
    if (page == kPagePlan && fWidgets.CboTarget && fWidgets.CboTarget->currentIndex() != nCurKai)
        fWidgets.CboTarget->setCurrentIndex(nCurKai);
    if (fWidgets.TheView) fWidgets.TheView->update();
}

// Everything global that points into this window is taken back here: the reset hooks, the guard
// recovery, the debug sink and the form variables. FormClose runs first, while all the parts still
// exist, unless the window has been closed already.
TMainForm::~TMainForm() {
    if (!fClosed) FormClose();
    ResetHooks() = ResetModelHooks{};
    kv::SetGuardRecovery({});
    if (gDebugWindow) {
        // The sink goes first, because the memo it writes to is deleted with this window's
        // children after this destructor has run.
        kv::SetDebugSink({});
        gDebugWindow = nullptr; // owned by this window
    }
    // With a parent the panel is deleted by Qt along with that parent; only a panel without one
    // has to be deleted here.
    if (ModeMembDlg && ModeMembDlg->parent() == nullptr) delete ModeMembDlg;
    ModeMembDlg = nullptr;
    // The tool window was created with this window as its parent, so Qt deletes it and only the
    // variable is cleared.
    ToolDlg = nullptr;
    // Another window may have taken over the variable by now; it is cleared only when it still
    // names this one.
    if (MainForm == this) MainForm = nullptr;
}

// Creates the widgets and stores them in fWidgets, where the other parts find them. Sizes that
// depend on the settings are not set here but in FormCreate, after LoadSettings.
void TMainForm::BuildLayout() {
    // Tool bar area: the standard bar and the floor box.
    fWidgets.PanelBar = addToolBar(QStringLiteral("標準"));
    fWidgets.PanelBar->setObjectName("PanelBar");
    // Each bar on a row of its own, so that no button is hidden behind a
    // bar's overflow on an ordinary screen.
    addToolBarBreak();
    fWidgets.PanelTool = addToolBar(QStringLiteral("拡張"));
    fWidgets.PanelTool->setObjectName("PanelTool");
    fWidgets.LabelTarget = new QLabel(QStringLiteral("階名"), fWidgets.PanelTool);
    fWidgets.LabelTarget->setObjectName("LabelTarget");
    fWidgets.PanelTool->addWidget(fWidgets.LabelTarget);
    fWidgets.CboTarget = new QComboBox(fWidgets.PanelTool);
    fWidgets.CboTarget->setObjectName("CboTarget");
    fWidgets.CboTarget->setMinimumContentsLength(8);
    fWidgets.PanelTool->addWidget(fWidgets.CboTarget);
    fWidgets.SBBefore = new QToolButton(fWidgets.PanelTool);
    fWidgets.SBBefore->setText(QStringLiteral("前の階"));
    fWidgets.SBBefore->setToolTip(QStringLiteral("前の階"));
    fWidgets.PanelTool->addWidget(fWidgets.SBBefore);
    fWidgets.SBNext = new QToolButton(fWidgets.PanelTool);
    fWidgets.SBNext->setText(QStringLiteral("次の階"));
    fWidgets.SBNext->setToolTip(QStringLiteral("次の階"));
    fWidgets.PanelTool->addWidget(fWidgets.SBNext);
    BuildToolBars();

    // The view pages: plan, frame view, ultimate-capacity view, text results.
    fWidgets.PageControlView = new QTabWidget;
    fWidgets.PageControlView->setObjectName("PageControlView");
    // Connected before the tabs are added, so the change that Qt signals for the first tab comes
    // here too. The index is passed on unchanged: the order in which the tabs are added gives the
    // pages their numbers.
    connect(fWidgets.PageControlView, &QTabWidget::currentChanged, this, [this](int index) {
        kv::RunGuarded("PageControlViewChange", [this, index] { fPages->PageControlViewChange(index); });
    });
    BuildPlanPage();
    fPages->BuildFramePage();
    fPages->BuildFrameExPage();
    fWidgets.MemoRslt = new QPlainTextEdit;
    fWidgets.MemoRslt->setObjectName("MemoRslt");
    fWidgets.MemoRslt->setReadOnly(true);
    // The result tables are fixed-column text: a fixed-pitch Gothic in which
    // a full-width character is two half-widths, and no wrapping.
    {
        // Where this font is not installed, the style hint and the fixed pitch steer Qt to another
        // typewriter font. Kerning is off because it could shift the columns.
        QFont mono(QStringLiteral("IPAGothic"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setFixedPitch(true);
        mono.setKerning(false);
        mono.setPointSize(10);
        fWidgets.MemoRslt->setFont(mono);
        fWidgets.MemoRslt->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    fWidgets.PageControlView->addTab(fWidgets.MemoRslt, QStringLiteral("テクスト表示"));

    // Dock site of the mode panel, left of the views.
    fWidgets.PageControl1 = new QWidget;
    fWidgets.PageControl1->setObjectName("PageControl1");
    fWidgets.PageControl1->setMinimumWidth(157);
    auto* dockLayout = new QVBoxLayout(fWidgets.PageControl1);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    dockLayout->setAlignment(Qt::AlignTop);

    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(fWidgets.PageControl1);
    // Only the views have a stretch factor, so extra width goes to them and not to the dock site.
    topLayout->addWidget(fWidgets.PageControlView, 1);

    // The message list below the views, with the help page beside it.
    fWidgets.PanelBottom = new QWidget;
    fWidgets.PanelBottom->setObjectName("PanelBottom");
    auto* bottomLayout = new QHBoxLayout(fWidgets.PanelBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    fWidgets.SplitterBottom = new QSplitter(Qt::Horizontal, fWidgets.PanelBottom);
    fWidgets.LvMessage = new QTreeWidget(fWidgets.SplitterBottom);
    fWidgets.LvMessage->setObjectName("LvMessage");
    fWidgets.LvMessage->setRootIsDecorated(false);
    fWidgets.LvMessage->setHeaderHidden(true);
    fWidgets.PanelWeb = new QWidget(fWidgets.SplitterBottom);
    fWidgets.PanelWeb->setObjectName("PanelWeb");
    bottomLayout->addWidget(fWidgets.SplitterBottom);
    connect(fWidgets.LvMessage, &QTreeWidget::itemDoubleClicked, this,
            kv::Guarded("ShowMessageTopic", [this] { fMessages.ShowTopic(); }));

    fWidgets.SplitterMain = new QSplitter(Qt::Vertical);
    fWidgets.SplitterMain->setObjectName("SplitterMain");
    fWidgets.SplitterMain->addWidget(top);
    fWidgets.SplitterMain->addWidget(fWidgets.PanelBottom);
    // When the window grows or shrinks, the views take up the difference and the message list
    // keeps its height.
    fWidgets.SplitterMain->setStretchFactor(0, 1);
    fWidgets.SplitterMain->setStretchFactor(1, 0);
    setCentralWidget(fWidgets.SplitterMain);

    // Status bar: panel 0 carries the progress bar, panel 1 the mode text.
    fWidgets.StatusPanel0 = new QLabel;
    fWidgets.StatusPanel1 = new QLabel;
    statusBar()->addWidget(fWidgets.StatusPanel0);
    statusBar()->addWidget(fWidgets.StatusPanel1, 1);
}

// These are the steps by which a reset of the model reaches the window. They must be in place
// before the first ResetModel in FormCreate, and they hold this window, so the destructor replaces
// them all.
void TMainForm::InstallResetHooks() {
    ResetModelHooks& hooks = ResetHooks();
    hooks.ResetDocument = [this] { Documents().SetUntitled(); };
    hooks.ResetEditingState = [this] {
        // The first reset should not depend on the order of construction, so a missing editing
        // part is allowed for.
        if (fEditing) fEditing->ForgetDrags();
        Plan().ForgetLastPicked();
        Plan().bReDraw = true;
    };
    hooks.SyncOverView = [this] { fLists->SyncOverView(0); };
    hooks.ResetView = [this] {
        fModes->ResetMode();
        fPages->ResetPage();
        Plan().ClearSelectionCounts();
        fWidgets.CboTarget->clear();
        // The upper bound is included: with JikuKaiNum[2] equal to 3 the box gets four items, 0 to
        // 3. Item k is floor k, which RecoverAfterFailure relies on.
        for (int k = 0; k <= JikuKaiNum[2]; ++k) fWidgets.CboTarget->addItem(JikuKaiName[kFloorNameBase + k]);
        fWidgets.CboTarget->setCurrentIndex(0);
        // The reset sets the calculation level back: the box shows the level F5 runs.
        UpdateCboCalcOpt();
    };
    hooks.UpdateStatusBar = [this] { fModes->UpdateStatusBar(); };
}

// The order matters throughout: the program folder before the files looked up in it, the settings
// before the layout that uses them, the hooks before the reset, and the work folder before the
// file names built from it.
void TMainForm::FormCreate() {
    // 1-4: identity, program folder, debug mode.
    nProgVer = 2119;
    strExeDir = WithSlash(kv::GetProgramDir());
    // The mere presence of the file switches debug mode on; its content is not read.
    bDebugMode = QFileInfo::exists(strExeDir + "Debug.txt");
    if (bDebugMode) CreateDebugWindow(this);
    // The file is only noted here. FormPaint opens it once the window is shown.
    fState.bFromFile = !fState.CommandLineFile.isEmpty();
    strAppTitle = QStringLiteral("Kelvane Ver.6");
    strProjectName.clear();

    // 5-6: settings and layout.
    LoadSettings();
    ApplyColors();
    statusBar()->setFixedHeight(25);
    fWidgets.StatusPanel0->setFixedWidth(0);
    fWidgets.PageControl1->setVisible(fDock->Docking());
    // The docking command is of use only while the panel floats, so it is disabled when the panel
    // starts docked.
    Commands().Action("Docking1")->setEnabled(!fDock->Docking());
    Commands().Action("ToolWin1")->setCheckable(true);
    // The message list gets its remembered height and the views the rest: a window 900 high with a
    // MessageHeight of 120 gives 780 and 120. The lower limit of 1 keeps the views' share positive
    // when the remembered height exceeds the window.
    fWidgets.SplitterMain->setSizes({qMax(1, height() - fState.MessageHeight), fState.MessageHeight});
    fWidgets.SplitterBottom->setSizes({fState.MessageWidth, 0});
    fWidgets.PanelWeb->hide();
    fDock->ForgetPlacings();

    // 7-11: help file, capacities, name lists, the empty building.
    fState.HelpFileName = strExeDir + "KV6.chm";
    GrowCapacity(0, 0);
    BeamName.clear();
    ColumnName.clear();
    SubBeamName.clear();
    SlabName.clear();
    WallName.clear();
    PageIndexList.clear();
    InstallResetHooks();
    InstallVer35Reader();
    ResetModel(kResetAll);

    // 12-13: window size and view state.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        // Nine tenths of the screen, multiplied before dividing so that whole numbers lose little:
        // 1920 by 1080 gives 1728 by 972.
        resize(s.width() * 9 / 10, s.height() * 9 / 10);
    }
    if (fState.FullScreen > 0) setWindowState(windowState() | Qt::WindowMaximized);
    fWidgets.PageControlView->setCurrentIndex(0);
    // The reset hook may have asked for a redraw; the request is dropped because FormPaint makes
    // its own when the window is shown.
    Plan().bReDraw = false;
    Drawing().UpdateScale();
    fModes->ResetSubModes();
    bOverViewVisible = false;
    bModalInput = false;
    nKaiFileVer = 302;

    // 14-15: the private work folder, the run's base name and floor 0's file.
    CreateWorkBase();
    SaveFloorFile(0);

    // 16-18: comment and echo files, temporary folder, archiver.
    strCommentFile = strWorkBase + "_0.txt";
    strEchoFile = strWorkBase + "_1.txt";
    Commands().Action("Echo1")->setVisible(false);
    strCommentSave = strWorkBase + "_2.txt";
    fDocuments->KeepArchiveCopiesIn(WithSlash(kv::GetTempPath()));
    // The archiver is searched for by its program name first, then as an executable in the folder
    // above the program's. When both fail, strPakzo stays empty.
    fState.strPakzo = kv::ResolveProgram(QStringLiteral("Pakzo.exe"));
    if (fState.strPakzo.isEmpty()) {
        const QString parent = QFileInfo(strExeDir + "..").absoluteFilePath() + "/Pakzo";
        if (QFileInfo(parent).isExecutable()) fState.strPakzo = parent;
    }

    // 19-21: data folder with its tables, backups (the section editors'
    // defaults are the list editors' own).
    QDir().mkpath(strProgDir);
    // The slash is needed from here on, because the table copies and the backup path append names
    // directly to the folder.
    strProgDir = WithSlash(strProgDir);
    // The installed tables lie in "KV6Data" beside the program (the program
    // file itself is named KV6).
    CopyDefaultTables(strExeDir + "KV6Data/", strProgDir);
    // Only a backup setting of 0 gets the default folder under the data folder; with other values
    // the path is left as it is.
    if (Documents().nBackup == 0) {
        Documents().BackupPath = strProgDir + "BAK/";
        QDir().mkpath(Documents().BackupPath);
    }
}

// A failure is thrown and not just reported: it leaves FormCreate and the constructor, so no
// window comes up without a work folder.
void TMainForm::CreateWorkBase() {
    QString error;
    if (!fWorkBase.Claim(&error))
        throw std::runtime_error(QStringLiteral("作業フォルダを作成できません: %1").arg(error).toStdString());
    strWorkDir = fWorkBase.Folder();
    strWorkBase = fWorkBase.BasePath();
}

namespace {

// Both folders must end in a slash, as the name is appended directly.
void CopyIfMissing(const QString& source, const QString& target, const QString& name) {
    // The data folder may be the installed folder itself; then there is nothing to copy.
    if (source == target) return;
    // Canonical paths also catch one folder reached by two spellings or through a link. A folder
    // that does not exist has an empty canonical path, so two missing folders would compare equal;
    // the second test rules that out.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath() &&
        !QFileInfo(source).canonicalFilePath().isEmpty())
        return;
    const QString to = target + name;
    const QString from = source + name;
    // A table already in the data folder is never overwritten, so the user's edits survive each
    // start.
    if (QFileInfo::exists(to) || !QFileInfo::exists(from)) return;
    QFile::copy(from, to);
    // Installed files may be read-only; the user's copy is edited by the dialogs.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

} // namespace

// Each table is handled by itself, so one that is missing from the source does not keep the others
// from being copied.
void CopyDefaultTables(const QString& source, const QString& target) {
    for (const char* name : {"ShapeH.lst", "ShapeBox.lst", "ShapePip.lst", "ShapePipe.lst", "Joint-400N.tbl",
                             "Joint-490N.tbl", "BaseProduct.tbl"})
        CopyIfMissing(source, target, QString::fromLatin1(name));
}

// FormPaint is put off to the event loop, so it runs after this show event has been handled.
// Several shows may queue it more than once; the two flags it tests make the later runs do
// nothing.
void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!fState.bInitialized || fState.bSplash)
        QTimer::singleShot(0, this, kv::Guarded("FormPaint", [this] { FormPaint(); }));
}

void TMainForm::FormPaint() {
    if (!fState.bInitialized) {
        // Set before the work and not after it: opening a file may process events, and a second
        // FormPaint must not build the panel again.
        fState.bInitialized = true;
        // The panel must exist before the steps below that fill and place it.
        ModeMembDlg = new TModeMembDlg(this);
        fModes->SetStat();
        ApplyViewFont();
        RefreshModeMarks(2);
        // Uses the window's position on the screen, which is known only now that it is shown: a
        // window at 100, 50 gives 108, 170.
        fDock->KeepFirstFloatingPosition(QPoint(x() + 8, y() + 120));
        fDock->Place(ModeMembDlg, TDockSite::kMembPanel);
        // Without a file the empty building is drawn at once; after OpenFile a redraw is only
        // requested.
        if (fState.bFromFile) {
            fDocuments->OpenFile(fState.CommandLineFile);
            fState.bFromFile = false;
            Plan().bReDraw = true;
        } else {
            Plan().bReDraw = true;
            Drawing().ReDraw();
        }
    }
    if (fState.bSplash) {
        fState.bSplash = false;
        ToolDlg = new TToolDlg(this);
        // The tool window receives its partners before it is shown, so none of its buttons can be
        // pressed without them.
        ToolDlg->Bind(*fEditing, *fModes, *fDock, fCommandsByName, fPlan, *fDrawing, *fHost, fWidgets);
        // Placed 30 inside the right edge: a window at x 100, 1728 wide, with a tool window 200
        // wide gives 100 + 1728 - 200 - 30 = 1598.
        ToolDlg->move(x() + width() - ToolDlg->width() - 30, y() + 60);
        ToolDlg->ToolPage->setCurrentIndex(0);
        ToolDlg->show();
    }
}

// The calls do not nest. However often false was passed, at most one wait cursor is set here, and
// a single true removes every override cursor.
void TMainForm::ChangeCursor(bool bNormal) {
    if (bNormal) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    } else if (!QApplication::overrideCursor()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TMainForm::SetCaption() {
    const QString caption = Documents().CurName + " - " + strAppTitle;
    setWindowTitle(caption);
    SetApplicationTitle(caption);
}

// The list is filled on the first call only, so later calls just move the selection. The texts
// must stay in this order, as the item numbers below refer to them. Levels 1 and 2 share an item,
// so the level cannot be read back from the item alone.
void TMainForm::UpdateCboCalcOpt() {
    if (fWidgets.CboCalcOpt->count() == 0) {
        for (const char* level : {"準備計算のみ", "応力計算まで", "断面計算まで", "保有耐力計算まで"})
            fWidgets.CboCalcOpt->addItem(QString::fromUtf8(level));
    }
    // Level 0 shows item 0, levels 1 and 2 item 1, level 3 item 2, 4 and above item 3.
    int item = 3;
    // Levels below 0 are shown like 0.
    if (nCalcOpt <= 0)
        item = 0;
    else if (nCalcOpt <= 2)
        item = 1;
    else if (nCalcOpt == 3)
        item = 2;
    fWidgets.CboCalcOpt->setCurrentIndex(item);
}

} // namespace kv6
