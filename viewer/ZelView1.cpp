/*
 * Runs the viewer's main window: it reads the building file named on the command line and shows a
 * floor plan or a frame elevation with rulers, zoom, preview and printing. Both views follow one
 * path: load a floor or frame into the model globals, compute the geometry, size the paint box,
 * draw, then draw the rulers. Preview and printing work on the same globals, so the floor and
 * frame shown are loaded again afterwards. bProcess holds drawing back until a file has been read,
 * and bReDraw does so while a preview or print job runs.
 */
#include "viewer/ZelView1.h"

#include "common/CommandGuard.h"
#include "common/DebugLog.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/IOResult.h"
#include "model/Queries.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/PainterCanvas.h"
#include "platform/Shell.h"
#include "platform/Version.h"
#include "viewer/ViewDraw.h"
#include "viewer/ViewPrintForms.h"
#include "platform/PaintBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace kv6view {

using namespace kv6;

namespace {

const QString kCaption = QStringLiteral("伏図・軸組図の表示");
const QString kStandAlone = QStringLiteral("このプログラムを単独で起動することはできません");
const QString kFileNotFound = QStringLiteral("ファイルが見つかりません");
const QString kWindowFace = QStringLiteral("MS UI Gothic");
// Negative, as the canvas font takes it in MeasureChars; QFont wants a positive pixel size, so the
// constructor turns the sign and gets 12.
constexpr int kWindowFontHeight = -12;
constexpr int kRulerHeight = 24;
constexpr int kRulerWidth = 44;

// Folder and file names are joined by plain concatenation, so the slash must be there exactly
// once.
QString WithSlash(const QString& dir) {
    return dir.endsWith('/') ? dir : dir + '/';
}

// The hourglass for the length of a scope.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, and each object must take off just the one it put on.
    // A copy would take off a second one.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QToolButton* ToolButton(QWidget* parent, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The order matters: strExeDir is needed for the debug switch, and the controls must exist before
// a page is chosen or the tools are disabled. bProcess is false and CurName empty throughout, so
// signals sent by the new controls neither draw nor load anything.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), SlabColor(kDefaultSlabColor), FrameWallColor(kDefaultSlabColor),
      FArguments(arguments) {
    // 1. The program folder and the debug switch beside it.
    strExeDir = WithSlash(kv::GetProgramDir());
    // The file's presence is the whole switch; its contents are not read.
    bDebugMode = QFileInfo::exists(strExeDir + QStringLiteral("Debug.txt"));
    // 2.
    bFromFile = !FArguments.isEmpty();
    bProcess = false;
    // 3.
    setWindowTitle(kCaption);
    QFont font(kv::MapFontFace(kWindowFace));
    font.setPixelSize(-kWindowFontHeight);
    setFont(font);
    CreateControls();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() * 9 / 10, area.height() * 9 / 10);
        // rect() starts at 0,0, so taking its centre from the screen area's centre gives the top
        // left corner that centres the window. This relies on the resize just before.
        move(area.center() - rect().center());
    }
    if (bDebugMode) {
        DebugWindow = new QDialog(this);
        DebugWindow->setWindowTitle(QStringLiteral("DebugWindow"));
        auto* memo = new QPlainTextEdit(DebugWindow);
        memo->setReadOnly(true);
        auto* layout = new QVBoxLayout(DebugWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(memo);
        // The sink keeps a bare pointer to memo, which belongs to DebugWindow. The destructor
        // therefore has to remove the sink before the widgets go.
        kv::SetDebugSink([memo](const QString& line) { memo->appendPlainText(line); });
    }
    PageControlView->setCurrentIndex(kContentsPlan);
    ViewContents = kContentsPlan;
    EnableTools(false);
    // 4. The viewer's own base until a file has been read.
    const QTime now = QTime::currentTime();
    // Seconds since midnight make the name differ from one start to the next: 13:05:09 gives
    // 47109, so the base ends in KVE47109.
    const int seconds = now.hour() * 3600 + now.minute() * 60 + now.second();
    strWorkBase = WithSlash(kv::GetTempPath()) + QStringLiteral("KVE") + QString::number(seconds);
    // 5.
    LoadSettings(Settings);
    // 6.
    SubBeamName.clear();
    SlabName.clear();
    WallName.clear();
    ColumnName.clear();
    BeamName.clear();
    GrowCapacity(0, 0);
    // 8.
    ZoomNum = kStartZoom;
    NewLength = 1;
    // 9.
    QString version;
    kv::GetExeVersion(version);
    LabelVersion->setText(QStringLiteral("Version ") + version);
}

// This body runs before QWidget deletes the child windows, so a later debug line cannot reach the
// memo after it is gone.
TMainForm::~TMainForm() {
    if (DebugWindow) kv::SetDebugSink({});
}

void TMainForm::CreateControls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The tool panel.
    auto* tools = new QHBoxLayout();
    SBZoomIn = ToolButton(central, QStringLiteral("拡大"), QStringLiteral("拡大"));
    SBZoomOut = ToolButton(central, QStringLiteral("縮小"), QStringLiteral("縮小"));
    LabelTarget = new QLabel(QStringLiteral("階名"), central);
    CboTarget = new QComboBox(central);
    CboTarget->setMinimumContentsLength(8);
    SBBefore = ToolButton(central, QStringLiteral("◀"), QStringLiteral("前の階"));
    SBNext = ToolButton(central, QStringLiteral("▶"), QStringLiteral("次の階"));
    SBPrint = ToolButton(central, QStringLiteral("印刷"), QStringLiteral("印刷"));
    SBPreview = ToolButton(central, QStringLiteral("プレビュー"), QStringLiteral("印刷プレビュー"));
    SBPrnStyle = ToolButton(central, QStringLiteral("書式"), QStringLiteral("印刷書式と出力項目"));
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), central);
    LabelVersion = new QLabel(central);
    for (QWidget* w : std::initializer_list<QWidget*>{SBZoomIn, SBZoomOut, LabelTarget, CboTarget, SBBefore, SBNext,
                                                      SBPrint, SBPreview, SBPrnStyle})
        tools->addWidget(w);
    tools->addStretch(1);
    tools->addWidget(LabelVersion);
    tools->addWidget(CloseBtn);
    column->addLayout(tools);

    // The two pages, each a view in a scroll box with its rulers.
    PageControlView = new QTabWidget(central);
    // Fills the four pointers through references, so the same code builds the plan page and the
    // frame page. The horizontal ruler spans both columns and the vertical one stands left of the
    // scroll box. Both lie outside the scrolled area, which keeps them in sight but means they
    // must be redrawn at each scroll.
    auto makePage = [&](const QString& title, QScrollArea*& box, kv::TPaintBox*& view, kv::TPaintBox*& horz,
                        kv::TPaintBox*& vert) {
        auto* page = new QWidget(PageControlView);
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        horz = new kv::TPaintBox(page);
        horz->SetSize(kRulerWidth, kRulerHeight);
        vert = new kv::TPaintBox(page);
        vert->SetSize(kRulerWidth, kRulerHeight);
        box = new QScrollArea(page);
        box->setFrameShape(QFrame::NoFrame);
        box->setBackgroundRole(QPalette::Base);
        view = new kv::TPaintBox();
        box->setWidget(view);
        // The view keeps the size that UpdateScale or UpdateScaleFrame gives it; a resizable
        // widget would be stretched to the scroll box and no longer match the geometry.
        box->setWidgetResizable(false);
        grid->addWidget(horz, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(vert, 1, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(box, 1, 1);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(1, 1);
        PageControlView->addTab(page, title);
        // Scrolling moves the view inside the box, and DrawRulers reads that new position to shift
        // the labels by the same amount.
        connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                kv::Guarded("DrawRulers", [this] { DrawRulers(); }));
        connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this,
                kv::Guarded("DrawRulers", [this] { DrawRulers(); }));
    };
    makePage(QStringLiteral("梁伏図"), ScrollBox1, TheView, pbHorz, pbVert);
    makePage(QStringLiteral("軸組図"), ScrollBox2, TheViewFrame, pbHorzFrame, pbVertFrame);
    column->addWidget(PageControlView, 1);
    setCentralWidget(central);
    StatusBar1 = new QStatusBar(this);
    setStatusBar(StatusBar1);

    connect(SBBefore, &QToolButton::clicked, this, kv::Guarded("SBBeforeClick", [this] { SBBeforeClick(); }));
    connect(SBNext, &QToolButton::clicked, this, kv::Guarded("SBNextClick", [this] { SBNextClick(); }));
    connect(SBPrint, &QToolButton::clicked, this, kv::Guarded("SBPrintClick", [this] { PrintViews(); }));
    connect(SBPreview, &QToolButton::clicked, this, kv::Guarded("SBPreviewClick", [this] { PreviewViews(); }));
    connect(SBPrnStyle, &QToolButton::clicked, this, kv::Guarded("SBPrnStyleClick", [this] { SBPrnStyleClick(); }));
    connect(SBZoomIn, &QToolButton::clicked, this, kv::Guarded("SBZoomInClick", [this] { SBZoomInClick(); }));
    connect(SBZoomOut, &QToolButton::clicked, this,
            kv::Guarded("SBZoomOutClick", [this] { SBZoomOutClick(); }));
    // Qt sends activated when the person picks an entry, not when setCurrentIndex is called, so
    // the program's own changes to the box do not load a floor or frame twice.
    connect(CboTarget, &QComboBox::activated, this, [this](int index) {
        kv::RunGuarded("CboTargetClick", [this, index] { CboTargetClick(index); });
    });
    connect(PageControlView, &QTabWidget::currentChanged, this, [this](int index) {
        kv::RunGuarded("PageControlViewChange", [this, index] { PageControlViewChange(index); });
    });
    connect(CloseBtn, &QPushButton::clicked, this, kv::Guarded("CloseBtnClick", [this] { CloseBtnClick(); }));
    TheView->DoubleClicked = kv::Guarded("TheViewDblClick", [this] { TheViewDblClick(); });
    TheViewFrame->DoubleClicked = kv::Guarded("TheViewFrameDblClick", [this] { TheViewFrameDblClick(); });
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The start-up check runs once the window is up and the loop turns, so
    // that ending the program from it ends the loop.
    if (!FActivated) QTimer::singleShot(0, this, kv::Guarded("FormActivate", [this] { FormActivate(); }));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A window can receive more than one close event, so the model lists are emptied and the work
    // files handled just the first time. The maxima go to -1 together with the lists, as they are
    // highest indexes and 0 would still mean one entry.
    if (!FClosed) {
        FClosed = true;
        WorkBeam.clear();
        WorkCol.clear();
        BeamInfo.clear();
        ColumnInfo.clear();
        nMaxBeam = nMaxCol = -1;
        SubBeamName.clear();
        SlabName.clear();
        WallName.clear();
        ColumnName.clear();
        BeamName.clear();
        DeleteWorkFiles(bProcess);
    }
    event->accept();
}

void TMainForm::FormActivate() {
    // showEvent may queue this call again before the first one has run, so the flag is tested here
    // as well as there.
    if (FActivated) return;
    FActivated = true;
    if (!bFromFile) {
        kv::ShowError(kStandAlone);
        bRefused = true;
        close();
        return;
    }
    StatusBar1->clearMessage();
    CurName.clear();
    CurPath.clear();
    const QString path = FArguments.first();
    // A missing file leaves the window open with its tools disabled, while a file that fails to
    // read closes the program further down.
    if (!QFileInfo(path).isFile()) {
        kv::ShowError(kFileNotFound);
        return;
    }
    bool ok = false;
    {
        TWaitCursor wait;
        try {
            ok = ReadViewFile(path, NewLength);
        } catch (const kv::EInOutError& e) {
            // ok stays false after the message, so an I/O error ends in the same refusal as a
            // reader that returned false.
            kv::ShowIOError(TIOResult::From(e));
        }
    }
    if (!ok) {
        bRefused = true;
        close();
        return;
    }
    // From here on the file counts as read. CurName lets PageControlViewChange act, and bProcess
    // must be true before SetView, since ReDraw, ReDrawFrame and DrawRulers return at once without
    // it.
    EnableTools(true);
    SetPrnStyleList();
    strWorkBase = path;
    CurPath = path;
    CurName = QFileInfo(path).completeBaseName();
    bProcess = true;
    TWaitCursor wait;
    kv::RunGuarded("SetView", [this] { SetView(); });
}

void TMainForm::EnableTools(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{SBZoomIn, SBZoomOut, LabelTarget, CboTarget, SBBefore, SBNext,
                                                      SBPrint, SBPreview, SBPrnStyle})
        w->setEnabled(on);
}

// nFrameList is the highest row, not a count, so the loop includes it and -1 leaves the box empty.
// An empty box gets index -1, otherwise the first entry is chosen to match the floor or frame 0
// that SetView loads.
void TMainForm::FillTargets() {
    const QSignalBlocker block(CboTarget);
    CboTarget->clear();
    if (ViewContents == kContentsFrame) {
        for (int row = 0; row <= nFrameList; ++row) CboTarget->addItem(GetFrameName(row));
    } else {
        for (int k = 0; k <= LastAxis(2); ++k) CboTarget->addItem(JikuKaiName[kFloorNameBase + k]);
    }
    CboTarget->setCurrentIndex(CboTarget->count() > 0 ? 0 : -1);
}

// Starts the chosen page afresh at floor or frame 0, so turning pages does not keep the earlier
// position. Loading comes first, then the scale, which reads the loaded data, then the drawing,
// which uses the scale. The buttons come last because they depend on the index and the filled
// list.
void TMainForm::SetView() {
    ClearView();
    if (ViewContents == kContentsFrame) {
        LabelTarget->setText(QStringLiteral("軸名"));
        SBBefore->setToolTip(QStringLiteral("前のフレーム"));
        SBNext->setToolTip(QStringLiteral("次のフレーム"));
        FillTargets();
        CurFrame = 0;
        LoadCurFrame();
        UpdateScaleFrame();
        ReDrawFrame();
    } else {
        LabelTarget->setText(QStringLiteral("階名"));
        SBBefore->setToolTip(QStringLiteral("前の階"));
        SBNext->setToolTip(QStringLiteral("次の階"));
        FillTargets();
        nCurKai = 0;
        LoadFloor(0, NewLength);
        UpdateFloor();
        UpdateScale();
        ReDraw();
    }
    UpdateNavButtons();
}

// Clears the page in front only; the other page is rebuilt by SetView when it is turned to.
void TMainForm::ClearView() {
    (ViewContents == kContentsFrame ? TheViewFrame : TheView)->Clear();
}

void TMainForm::SelectFloor(int n) {
    if (n == nCurKai) return;
    // The floor becomes current only once its file has been read, so a
    // failed read leaves the floor shown as it was.
    try {
        LoadFloor(n, NewLength);
    } catch (...) {
        // The arrow buttons and the person's own choice have already moved the box, so it is put
        // back to the floor still current before the error goes on to the caller.
        const QSignalBlocker block(CboTarget);
        CboTarget->setCurrentIndex(nCurKai);
        throw;
    }
    nCurKai = n;
    kv::DebugLog(QStringLiteral("nCurKai"), n);
    UpdateFloor();
    UpdateNavButtons();
    ClearView();
    UpdateScale();
    ReDraw();
}

// Loads the frame at CurFrame with its results and moves the box to match. Without a frame,
// nStepNum of -1 carries through: UpdateScaleFrame gets no positions and ReDrawFrame skips the
// drawing.
void TMainForm::LoadCurFrame() {
    if (CurFrame < 0 || CurFrame > nFrameList) {
        // No frame to show: nothing of an earlier frame stays.
        nStepNum = -1;
        return;
    }
    const int number = LoadFrame(FrameList[CurFrame]);
    kv::DebugLog(QStringLiteral("FrameList[CurFrame]"), FrameList[CurFrame]);
    kv::DebugLog(QStringLiteral("FrameNo"), number);
    LoadFrameRslt(0);
    const QSignalBlocker block(CboTarget);
    CboTarget->setCurrentIndex(CurFrame);
}

// The arrow handlers step the index without testing it, so disabling the buttons at both ends is
// what keeps them in range. Call this after each change of floor, frame or zoom. With an empty
// frame list CurFrame is 0 and the count 0, so both arrows are off.
void TMainForm::UpdateNavButtons() {
    if (ViewContents == kContentsFrame) {
        SBBefore->setEnabled(CurFrame != 0);
        SBNext->setEnabled(CurFrame + 1 < CboTarget->count());
    } else {
        SBBefore->setEnabled(nCurKai != 0);
        SBNext->setEnabled(nCurKai < JikuKaiNum[2]);
    }
    SBZoomIn->setEnabled(ZoomNum != kZoomSteps - 1);
    SBZoomOut->setEnabled(ZoomNum != 0);
}

// Sets the font before measuring, because drawing may have left another one on this canvas. The
// size of "0" goes into the geometry, where the rulers use it to centre their labels.
void TMainForm::MeasureChars(kv::TPaintBox* view, int& charW, int& charH) {
    kv::TCanvas& cv = view->Canvas();
    cv.Font.Name = kWindowFace;
    cv.Font.Height = kWindowFontHeight;
    cv.Font.Angle = 0;
    charW = cv.TextWidth(QStringLiteral("0"));
    charH = cv.TextHeight(QStringLiteral("0"));
}

void TMainForm::UpdateScale() {
    int w = 0, h = 0;
    MeasureChars(TheView, w, h);
    // The namespace must be written out, since inside the class the plain name finds the member
    // function instead.
    kv6view::UpdateScale(Plan, ZoomNum, w, h);
    TheView->SetSize(Plan.Width, Plan.Height);
}

void TMainForm::UpdateScaleFrame() {
    int w = 0, h = 0;
    MeasureChars(TheViewFrame, w, h);
    kv6view::UpdateScaleFrame(Frame, ZoomNum, w, h);
    TheViewFrame->SetSize(Frame.Width, Frame.Height);
}

// Expects Plan to be up to date, so UpdateScale has to run first. While bReDraw is false,
// KeepingView is at work and draws the view itself at the end.
void TMainForm::ReDraw() {
    if (!bReDraw || !bProcess) return;
    kv6view::ReDrawPlan(TheView->Canvas(), Plan, SlabColor);
    TheView->update();
    DrawRulers();
}

void TMainForm::ReDrawFrame() {
    if (!bReDraw || !bProcess) return;
    // Without a frame the cleared view is still updated, so nothing of the last one stays on the
    // screen.
    if (nStepNum >= 0) kv6view::ReDrawFrame(TheViewFrame->Canvas(), Frame, FrameWallColor);
    TheViewFrame->update();
    DrawRulers();
}

void TMainForm::DrawRulers() {
    if (!bProcess) return;
    const bool frame = ViewContents == kContentsFrame;
    QScrollArea* box = frame ? ScrollBox2 : ScrollBox1;
    kv::TPaintBox* view = frame ? TheViewFrame : TheView;
    kv::TPaintBox* horz = frame ? pbHorzFrame : pbHorz;
    kv::TPaintBox* vert = frame ? pbVertFrame : pbVert;
    horz->SetSize(kRulerWidth + box->width(), kRulerHeight);
    vert->SetSize(kRulerWidth, qMax(kRulerHeight, box->height()));
    // view->x() goes negative as the box scrolls: with a ruler 44 wide and 100 pixels scrolled,
    // offsetX is -56. The ruler's width is added because the horizontal ruler begins above the
    // vertical one. offsetY needs no such addition, as the vertical ruler starts level with the
    // scroll box.
    const int offsetX = vert->width() + view->x();
    const int offsetY = view->y();
    if (frame) {
        DrawRulerXFrame(horz->Canvas(), Frame, offsetX);
        DrawRulerYFrame(vert->Canvas(), Frame, offsetY);
    } else {
        DrawRulerX(horz->Canvas(), Plan, offsetX);
        DrawRulerY(vert->Canvas(), Plan, offsetY);
    }
    horz->update();
    vert->update();
}

// For frames LoadCurFrame moves the box itself. For floors the box is moved first, and SelectFloor
// moves it back if the read fails.
void TMainForm::SBNextClick() {
    ClearView();
    if (ViewContents == kContentsFrame) {
        ++CurFrame;
        LoadCurFrame();
        UpdateScaleFrame();
        ReDrawFrame();
        UpdateNavButtons();
    } else {
        {
            const QSignalBlocker block(CboTarget);
            CboTarget->setCurrentIndex(CboTarget->currentIndex() + 1);
        }
        SelectFloor(nCurKai + 1);
    }
}

// Does not test for the first entry; UpdateNavButtons has the button disabled there.
void TMainForm::SBBeforeClick() {
    ClearView();
    if (ViewContents == kContentsFrame) {
        --CurFrame;
        LoadCurFrame();
        UpdateScaleFrame();
        ReDrawFrame();
        UpdateNavButtons();
    } else {
        {
            const QSignalBlocker block(CboTarget);
            CboTarget->setCurrentIndex(CboTarget->currentIndex() - 1);
        }
        SelectFloor(nCurKai - 1);
    }
}

// Picking the frame already shown loads it again, whereas SelectFloor returns at once for the
// current floor.
void TMainForm::CboTargetClick(int index) {
    if (index < 0) return;
    if (ViewContents == kContentsFrame) {
        ClearView();
        CurFrame = index;
        LoadCurFrame();
        UpdateScaleFrame();
        ReDrawFrame();
        UpdateNavButtons();
    } else {
        SelectFloor(index);
    }
}

// Zooming changes the scale alone, so nothing is read again: the loaded floor or frame is laid out
// anew. From step 2 to 3 the scale goes from 50 to 40 mm per pixel, and a 6000 mm bay grows from
// 120 to 150 pixels.
void TMainForm::SBZoomInClick() {
    if (ZoomNum >= kZoomSteps - 1) return;
    ++ZoomNum;
    ClearView();
    if (ViewContents == kContentsFrame) {
        UpdateScaleFrame();
        ReDrawFrame();
    } else {
        UpdateScale();
        ReDraw();
    }
    UpdateNavButtons();
}

void TMainForm::SBZoomOutClick() {
    if (ZoomNum <= 0) return;
    --ZoomNum;
    ClearView();
    if (ViewContents == kContentsFrame) {
        UpdateScaleFrame();
        ReDrawFrame();
    } else {
        UpdateScale();
        ReDraw();
    }
    UpdateNavButtons();
}

void TMainForm::PageControlViewChange(int index) {
    // CurName is empty until a file has been read, so turning pages before that changes nothing,
    // and ViewContents keeps its value.
    if (index == ViewContents || CurName.isEmpty()) return;
    ViewContents = index;
    SetView();
}

void TMainForm::CloseBtnClick() {
    close();
}

void TMainForm::TheViewDblClick() {
    if (bDebugMode && DebugWindow) DebugWindow->show();
}

void TMainForm::TheViewFrameDblClick() {
    TheViewDblClick();
}

// Runs a preview or print job that may load other floors and frames into the shared globals, then
// brings back what was shown. The indexes are saved first, and drawing stays off during the run so
// that half-changed data is not painted. An exception turns drawing on again and passes to the
// caller.
template <class F> void TMainForm::KeepingView(F&& run) {
    const int floor = nCurKai;
    const int frame = CurFrame;
    bReDraw = false;
    try {
        run();
    } catch (...) {
        bReDraw = true;
        throw;
    }
    bReDraw = true;
    if (floor >= 0) {
        LoadFloor(floor, NewLength);
        nCurKai = floor;
        UpdateFloor();
    }
    CurFrame = frame;
    // The frame is loaded again only if its page is in front; otherwise SetView loads one when
    // that page is turned to.
    if (ViewContents == kContentsFrame) {
        LoadCurFrame();
        UpdateScaleFrame();
        ReDrawFrame();
    } else {
        UpdateScale();
        ReDraw();
    }
}

// The dialog is made once and kept, so later calls refill the same one. Target and TargetChoice
// point at members of this window, and the lists must be filled before ApplyStyle reads them.
void TMainForm::SetPrnStyleList() {
    if (!PrnStyleDlg) PrnStyleDlg = new TPrnStyleDlg(this);
    PrnStyleDlg->Target = &Settings;
    PrnStyleDlg->TargetChoice = &PrintChoice;
    PrnStyleDlg->SetPrnStyleList(Settings);
    // The dialog's defaults (every floor, every frame) are the choice until
    // the person changes them: the tool bar's preview and print show what
    // the dialog's preview shows.
    PrnStyleDlg->ApplyStyle(Settings, PrintChoice);
}

void TMainForm::SBPrnStyleClick() {
    if (!PrnStyleDlg) SetPrnStyleList();
    // The dialog object is reused, so the last answer is still in nPrint and has to be reset
    // before it is shown again.
    PrnStyleDlg->nPrint = 0;
    PrnStyleDlg->SetStat();
    if (PrnStyleDlg->exec() != QDialog::Accepted) return;
    if (PrnStyleDlg->nPrint == 1) PrintViews();
    else if (PrnStyleDlg->nPrint == 2) PreviewViews();
}

void TMainForm::PreviewViews() {
    const kv::TPageMetrics m = kv::PrinterMetrics(kv::DefaultPrinterName());
    TPrintEngine engine(Settings, PrintChoice, NewLength);
    // Dots per millimetre come from the page height: 7016 dots over 297 mm give about 23.6. The
    // cast keeps the fraction, and a height of 0 mm leaves the engine's own value instead of
    // dividing by zero.
    engine.PxPerMm = m.HeightMm > 0 ? static_cast<double>(m.Height) / m.HeightMm : engine.PxPerMm;
    bool print = false;
    KeepingView([&] {
        TPrintForm form(engine, m.Width, m.Height, PreviewZoom, this);
        const QSize screen = this->screen() ? this->screen()->availableSize() : QSize(1600, 900);
        form.resize(screen.width() * 8 / 10, screen.height() * 8 / 10);
        print = form.exec() == QDialog::Accepted;
        PreviewZoom = form.Zoom;
    });
    // Printing waits until KeepingView has restored the view, because PrintViews opens a
    // KeepingView of its own.
    if (print) PrintViews();
}

// Asks for printer and copies, opens the target, prints, then closes the target in the way its
// kind needs. Cancelling either dialog returns before a target is opened.
void TMainForm::PrintViews() {
    // The printer and the number of copies.
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("印刷"));
    auto* printers = new QComboBox(&dlg);
    printers->addItems(kv::PrinterNames());
    printers->setCurrentText(kv::DefaultPrinterName());
    auto* copies = new QSpinBox(&dlg);
    copies->setRange(1, 999);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &dlg);
    auto* grid = new QGridLayout(&dlg);
    grid->addWidget(new QLabel(QStringLiteral("プリンタ"), &dlg), 0, 0);
    grid->addWidget(printers, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("部数"), &dlg), 1, 0);
    grid->addWidget(copies, 1, 1);
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted) return;
    const QString printer = printers->currentText();
    std::unique_ptr<kv::TPagedDeviceTarget> target;
    kv::TPdfFileTarget* file = nullptr;
    if (printer == kv::kPdfPrinterName) {
        const QString path = QFileDialog::getSaveFileName(this, kv::kPdfPrinterName, QString(),
                                                          QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty()) return;
        auto pdf = std::make_unique<kv::TPdfFileTarget>(path);
        // target owns the object, while file is a plain pointer for the calls only a PDF target
        // has. It must be taken before the move, which leaves pdf empty. For a printer it stays
        // null, and the later tests rely on that.
        file = pdf.get();
        target = std::move(pdf);
    } else {
        target = kv::OpenPrinterTarget(printer);
    }
    if (!target || (file && !file->IsOpen())) {
        kv::ShowError(QStringLiteral("印刷できませんでした"));
        return;
    }
    TPrintEngine engine(Settings, PrintChoice, NewLength);
    bool done = false;
    KeepingView([&] { done = PrintWithStatus(engine, *target, copies->value(), this); });
    // An unfinished PDF is aborted and a finished one committed, and a commit that fails is
    // reported. A printer target is finished in both cases.
    if (file) {
        if (!done) file->Abort();
        else if (!file->Commit()) kv::ShowError(QStringLiteral("印刷できませんでした"));
    } else {
        target->Finish();
    }
}

} // namespace kv6view
