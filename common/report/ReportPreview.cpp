// The report preview both editions show.
#include "common/report/ReportPreview.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/gui/ModePanels.h"
#include "common/report/ReportLink.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv {

const QString kNothingToPreview = QStringLiteral("出力する値が何もありません");
const QString kWrongPageNumber = QStringLiteral("ページ番号に誤りがあります");

namespace {

// The paint box of the paper: the image of the page last drawn.
class TPaperBox : public QWidget {
public:
    // Holds a pointer to the form's image, not a copy, so an image newly assigned there shows at
    // the next paint.
    explicit TPaperBox(const QImage* image) : FImage(image) { setObjectName("Paper"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!FImage->isNull()) p.drawImage(0, 0, *FImage);
    }

private:
    const QImage* FImage;
};

// Status panel 0: blocks of 10 x 13 pixels every 12 pixels up to the
// percentage of its width (rounded or truncated, as the edition draws it).
class TProgressBox : public QWidget {
public:
    TProgressBox(const int* percent, bool round) : FPercent(percent), FRound(round) { setFixedSize(150, 24); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(3, 7, width() - 6, 13), palette().button());
        // A negative percentage clears the bar: the background is already painted and no block
        // follows.
        if (*FPercent < 0) return;
        // The box is 150 wide, so 144 pixels stand for 100 percent. At 52 percent that is 74.88:
        // rounded to 75 it lets the seventh block at x = 75 appear, truncated to 74 it stops at
        // six.
        const int w = FRound ? static_cast<int>(std::lround(*FPercent * (width() - 6) / 100.0))
                             : *FPercent * (width() - 6) / 100;
        const QColor c = palette().highlight().color();
        for (int k = 0; 3 + 12 * k <= w; ++k) p.fillRect(QRect(3 + 12 * k, 7, 10, 13), c);
    }

private:
    const int* FPercent;
    bool FRound;
};

} // namespace

// Builds the window and connects its controls, but draws no page: that waits for PreparePreview.
// The engine is kept by reference and must outlive the form, whose destructor still uses it.
TReportPreview::TReportPreview(TReportEngineBase& engine, const TPreviewLook& look, QWidget* parent)
    : QDialog(parent), FEngine(engine) {
    setObjectName("PrintForm");
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    // The engine's progress reports arrive in ShowProgress through this hook, which captures the
    // form; the destructor has to take it away again.
    FEngine.ProgressView = [this](int n) { ShowProgress(n); };

    auto* panel1 = new QWidget(this);
    panel1->setObjectName("Panel1");
    auto* tools = new QHBoxLayout(panel1);
    auto button = [&](const char* name, const QString& text, const QString& hint,
                      void (TReportPreview::*f)()) {
        auto* b = new QPushButton(text, panel1);
        b->setObjectName(name);
        if (!hint.isEmpty()) b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, Guarded(name, [this, f] { (this->*f)(); }));
        tools->addWidget(b);
        return b;
    };
    ZoomInBtn = button("ZoomInBtn", QStringLiteral("＋"), QStringLiteral("拡大表示"),
                       &TReportPreview::ZoomInBtnClick);
    ZoomOutBtn = button("ZoomOutBtn", QStringLiteral("－"), QStringLiteral("縮小表示"),
                        &TReportPreview::ZoomOutBtnClick);
    BeforeBtn = button("BeforeBtn", QStringLiteral("前ページ"), {}, &TReportPreview::BeforeBtnClick);
    NextBtn = button("NextBtn", QStringLiteral("次ページ"), {}, &TReportPreview::NextBtnClick);
    BeforeBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    PrintBtn = new QPushButton(QStringLiteral("印刷実行"), panel1);
    PrintBtn->setObjectName("PrintBtn");
    // The form prints nothing itself. It closes with result 1 for printing and 2 for closing, and
    // the caller acts on that.
    connect(PrintBtn, &QPushButton::clicked, this, [this] { done(1); });
    tools->addWidget(PrintBtn);
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), panel1);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(2); });
    tools->addWidget(CloseBtn);
    Label1 = new QLabel(look.Note, panel1);
    Label1->setStyleSheet("color: gray");
    tools->addWidget(Label1);
    tools->addStretch();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    Paper = new TPaperBox(&FImage);
    ScrollBox1->setWidget(Paper);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName("Panel2");
    auto* bottom = new QHBoxLayout(panel2);
    auto* count = MakeReportLink(QStringLiteral("総ページ数を計算する"), "LabelGetPage", "LabelGetPageClick",
                                 [this] { LabelGetPageClick(); });
    auto* jump = MakeReportLink(QStringLiteral("左記ページを表示する"), "LabelJumpPage", "LabelJumpPageClick",
                                [this] { LabelJumpPageClick(); });
    if (!look.BlueLinks) {
        // The count link navy without an underline, the jump link as text.
        for (TLinkLabel* l : {count, jump}) {
            QFont f = l->font();
            f.setUnderline(false);
            l->setFont(f);
        }
        count->setStyleSheet("QLabel { color: navy } QLabel:disabled { color: gray }");
        jump->setStyleSheet({});
    }
    LabelGetPage = count;
    LabelJumpPage = jump;
    LabelPage1 = new QLabel(look.PageCount, panel2);
    LabelAllPage = new QLabel(QStringLiteral("*"), panel2);
    LabelAllPage->setObjectName("LabelAllPage");
    LabelAllPage->setMinimumWidth(50);
    LabelPage2 = new QLabel(QStringLiteral("表示ページ"), panel2);
    EditCurPage = new QLineEdit(panel2);
    EditCurPage->setObjectName("EditCurPage");
    EditCurPage->setMaxLength(look.PageBoxDigits);
    // A box for fewer than four digits still gets the width of four, 48 pixels.
    EditCurPage->setFixedWidth(12 * std::max(look.PageBoxDigits, 4));
    EditCurPage->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditCurPage->setStyleSheet("color: blue; text-decoration: underline");
    CboContents = new QComboBox(panel2);
    CboContents->setObjectName("CboContents");
    CboContents->setMinimumWidth(300);
    // The activated signal comes from the user's choice alone, so filling the box and setting its
    // index in LabelGetPageClick does not jump to a page.
    connect(CboContents, &QComboBox::activated, this,
            Guarded("CboContentsClick", [this] { CboContentsClick(); }));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelGetPage, LabelPage1, LabelAllPage, LabelPage2,
                                                      EditCurPage, LabelJumpPage, CboContents})
        bottom->addWidget(w);
    bottom->addStretch();

    StatusBar1 = new QStatusBar(this);
    ProgressBox = new TProgressBox(&Progress, look.RoundProgress);
    StatusBar1->addWidget(ProgressBox);
    StatusText = new QLabel(this);
    StatusText->setMinimumWidth(50);
    StatusBar1->addWidget(StatusText, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel1);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(panel2);
    layout->addWidget(StatusBar1);

    // A short delay lets the window appear before the preparation starts.
    Timer1 = new QTimer(this);
    // Fires once per start, so one PreparePreview leads to one preparation.
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, Guarded("Timer1Timer", [this] { Timer1Timer(); }));

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize size = s->availableGeometry().size();
        resize(size.width() * 8 / 10, size.height() * 8 / 10);
    }
    EnablePageControls(false);
}

// Without this the engine would go on calling a lambda that points to a destroyed form.
TReportPreview::~TReportPreview() {
    FEngine.ProgressView = nullptr;
}

// These controls need a known page count, so they stay off until LabelGetPageClick has run. The
// count link is switched separately.
void TReportPreview::EnablePageControls(bool enable) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelPage1, LabelPage2, EditCurPage, LabelJumpPage, CboContents})
        w->setEnabled(enable);
}

// Resets engine and window for a new run and returns at once; the jobs are prepared later in
// Timer1Timer. LayOutPage and the paper height must come before UpdateScale, which computes the
// paper's size from them.
void TReportPreview::PreparePreview(int width, int height, int dpi, double dotsPerMm, int zoom) {
    FEngine.LayOutPage(width, height, dpi, dotsPerMm);
    // Falls back to the dpi, and to 600 when that is missing too. A height of 7016 dots at 600 /
    // 25.4 = 23.62 dots per mm gives 297 mm.
    const double perMm = dotsPerMm > 0 ? dotsPerMm : (dpi > 0 ? dpi : 600) / 25.4;
    PrnHeightMm = std::max(1, static_cast<int>(std::lround(height / perMm)));
    FEngine.ContentsList().clear();
    FEngine.ClearCheckpoints();
    Zoom = zoom;
    FEngine.SortName.clear();
    UpdateScale();
    FEngine.bPreview = true;
    // DrawCurPage does nothing until this is set.
    FEngine.bReDraw = true;
    LabelGetPage->setEnabled(true);
    EnablePageControls(false);
    LabelAllPage->setText(QStringLiteral("*"));
    BeforeBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    Timer1->start();
}

// Sizes the paper for the zoom step and replaces the image with a blank one, so a DrawCurPage has
// to follow before the page is seen again.
void TReportPreview::UpdateScale() {
    static const float scales[4] = {0.1f, 1.0f / 7.0f, 0.2f, 1.0f / 3.0f};
    // Keeps a step handed in by the caller inside the table of four scales.
    Zoom = std::clamp(Zoom, 0, 3);
    ZoomScale = scales[Zoom];
    ZoomOutBtn->setEnabled(Zoom > 0);
    ZoomInBtn->setEnabled(Zoom < 3);
    // The margin around the page is 5 mm at the shown scale when PageRight spans the paper's
    // height, and less in proportion for a narrower page. With PageRight 4961, scale 0.1 and a
    // height of 297 mm, c is 8.35, so the offset is 8 and the width 513.
    const double c = FEngine.PageRight * ZoomScale * 5.0 / std::max(1, PrnHeightMm);
    FPaperOffset = static_cast<int>(std::lround(c));
    const int w = static_cast<int>(std::lround(FEngine.PageRight * ZoomScale + 2 * c));
    const int h = static_cast<int>(std::lround(FEngine.PageBottom * ZoomScale + 2 * c));
    Paper->setFixedSize(std::max(w, 1), std::max(h, 1));
    FImage = QImage(Paper->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
}

// Draws page CurPage from its checkpoint into FImage, which the paper box then shows. When no
// first job is stored, the result is an empty framed sheet.
void TReportPreview::DrawCurPage() {
    if (!FEngine.bReDraw) return;
    if (FImage.size() != Paper->size()) FImage = QImage(Paper->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with FImage before the paper
        // is repainted from it.
        QPainter p(&FImage);
        p.setPen(Qt::black);
        p.drawRect(0, 0, FImage.width() - 1, FImage.height() - 1);
        if (FEngine.PageID[1][0] >= 0) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // Shifted before scaling, so the offset counts in screen pixels while the page itself
            // is drawn in printer dots.
            p.translate(FPaperOffset, FPaperOffset);
            p.scale(ZoomScale, ZoomScale);
            TPainterCanvas canvas(&p);
            // On 0 the buttons and the page number stay as they were, which is why the paging
            // methods call SetPageButtons once more themselves.
            if (FEngine.DrawPageRun(canvas) != 0) {
                SetPageButtons();
                EditCurPage->setText(QString::number(FEngine.CurPage));
            }
        }
    }
    Paper->update();
}

// Looks at the checkpoint of the following page, so it gives the right answer once DrawPageRun has
// drawn the current one and stored it.
void TReportPreview::SetPageButtons() {
    BeforeBtn->setEnabled(FEngine.CurPage != 1);
    NextBtn->setEnabled(!(FEngine.PageEndsAt(FEngine.CurPage + 1) || FEngine.CurPage >= kMaxReportPage));
}

void TReportPreview::ShowProgress(int nPercent) {
    Progress = nPercent < 0 ? -1 : std::min(nPercent, 100);
    // Painted at once, since the preparation runs inside a timer call and the event loop does not
    // get a turn until it ends.
    ProgressBox->repaint();
    QCoreApplication::processEvents();
}

// Runs the preparation and stores its first job as the checkpoint of page 1, from which the other
// pages follow.
void TReportPreview::Timer1Timer() {
    Timer1->stop();
    LabelGetPage->setEnabled(true);
    EnablePageControls(false);
    LabelAllPage->clear();
    CboContents->clear();
    FEngine.AllPage = 0;
    StatusText->setText(QStringLiteral("印刷データを作成しています..."));
    const int first = FEngine.PrepareRun(1);
    // Must come before DrawCurPage, which reads this entry to decide whether there is a page to
    // draw. With -1 the sheet stays empty and counting is switched off.
    FEngine.PageID[1] = TPageCheckpoint{static_cast<int16_t>(first), 0, 0, 0, 0, 0};
    FEngine.DrawProgress(-1);
    StatusText->clear();
    if (first < 0) {
        ShowWarning(kNothingToPreview);
        LabelGetPage->setEnabled(false);
    }
    DrawCurPage();
}

// CurPage stays, and its checkpoint lets the same page be drawn again at the new scale without the
// pages before it.
void TReportPreview::ZoomInBtnClick() {
    if (Zoom >= 3) return;
    ++Zoom;
    UpdateScale();
    DrawCurPage();
}

void TReportPreview::ZoomOutBtnClick() {
    if (Zoom <= 0) return;
    --Zoom;
    UpdateScale();
    DrawCurPage();
}

void TReportPreview::BeforeBtnClick() {
    if (FEngine.CurPage <= 1) return;
    // The checkpoint of an earlier page is still in the table, so the page can be drawn directly.
    --FEngine.CurPage;
    DrawCurPage();
    SetPageButtons();
}

void TReportPreview::NextBtnClick() {
    // The same test that enables the button, repeated so that CurPage cannot move past the end.
    if (FEngine.PageEndsAt(FEngine.CurPage + 1) || FEngine.CurPage >= kMaxReportPage) return;
    ++FEngine.CurPage;
    DrawCurPage();
    SetPageButtons();
}

// Draws the pages in turn from page 1 on a scratch image. This fills the checkpoint table up to
// the last page and collects the contents entries, from which the jump box is then built.
// Afterwards the preview returns to page 1 with the page controls switched on.
void TReportPreview::LabelGetPageClick() {
    TReportEngineBase& e = FEngine;
    if (e.PageID[1][0] < 0) return;
    // Zero means not yet known: the loop below ends as soon as AllPage is set, by itself or by
    // DrawPageRun.
    e.LastPage = e.AllPage = 0;
    bool overflow = false;
    {
        // The paper goes out of sight while the pages are counted; it comes
        // back, with the cursor, also when a writer throws.
        struct TRestore {
            QWidget* Paper;
            int Top;
            ~TRestore() {
                QGuiApplication::restoreOverrideCursor();
                Paper->move(Paper->x(), Top);
            }
        } restore{Paper, Paper->y()};
        Paper->move(Paper->x(), 9999);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        StatusText->setText(QStringLiteral("総ページ数を計算しています..."));
        QCoreApplication::processEvents();
        // Emptied first, because drawing the pages from the start collects the headings anew.
        e.ContentsList().clear();
        // Every page once, in printer dots, on a scratch image of the shown
        // scale that is not shown.
        QImage scratch(std::max(1, Paper->width()), std::max(1, Paper->height()), QImage::Format_RGB32);
        for (int n = 1;; ++n) {
            // A page without a checkpoint (the run never reached it): the
            // pages before it are what there is.
            if (n > kMaxReportPage || (n > 1 && e.PageID[n][0] <= 0 && e.PageID[n][0] != kPageEnd)) {
                // A job of 0 marks an entry that was not written, so a job that can begin a page
                // after the first needs a number above 0.
                overflow = true;
                e.AllPage = n - 1;
                break;
            }
            e.CurPage = n;
            int r = 0;
            {
                scratch.fill(Qt::white);
                QPainter p(&scratch);
                p.scale(ZoomScale, ZoomScale);
                TPainterCanvas canvas(&p);
                r = e.DrawPageRun(canvas);
            }
            // A writer's 0 ends the report on this page.
            if (r == 0 && e.AllPage == 0) {
                // Skipped when DrawPageRun has already set the count for output that does not fit
                // on a page. Entry n + 1 exists, as the loop ends at page 29999 at the latest.
                e.LastPage = e.AllPage = n;
                e.PageID[n + 1][0] = kPageEnd;
            }
            if (e.AllPage > 0) break;
            if (e.PageEndsAt(n + 1)) {
                // The end was marked before the last job finished: at the
                // checkpoint table's bound the report goes on beyond it.
                // The pages counted so far stay usable.
                overflow = n >= kMaxReportPage - 1;
                e.AllPage = n;
                break;
            }
            // Lets the window respond now and then without slowing each page down.
            if (n % 20 == 0) QCoreApplication::processEvents();
        }
        CboContents->clear();
        const QStringList& contents = e.ContentsList();
        // Runs parallel to the box: index i holds the page of item i. An entry such as "title;12"
        // shows as "title" and stores 12; one without a readable number stores 0.
        e.nPageIndex.assign(contents.size(), 0);
        for (int i = 0; i < contents.size(); ++i) {
            const QString& entry = contents[i];
            const int semi = entry.indexOf(QLatin1Char(';'));
            CboContents->addItem(semi < 0 ? entry : entry.left(semi));
            int page = 0;
            if (semi >= 0 && !ParseInteger(entry.mid(semi + 1), page)) page = 0;
            e.nPageIndex[i] = page;
        }
        if (CboContents->count() > 0) CboContents->setCurrentIndex(0);
        e.CurPage = 1;
        StatusText->clear();
        e.DrawProgress(-1);
    }
    // Shown after the block has ended, so the paper and the cursor are already back when the
    // message appears.
    if (overflow) ShowWarning(kTooManyPages);
    DrawCurPage();
    SetPageButtons();
    // The count is known now; the link comes back with the next PreparePreview.
    LabelGetPage->setEnabled(false);
    EnablePageControls(true);
    LabelAllPage->setText(QString::number(e.AllPage));
}

void TReportPreview::LabelJumpPageClick() {
    int page = 0;
    // AllPage is the bound because the count has filled the checkpoints up to there.
    if (!ParseInteger(EditCurPage->text().trimmed(), page) || page < 1 || page > FEngine.AllPage) {
        ShowWarning(kWrongPageNumber);
        // Puts the page still on display back into the box in place of the rejected input.
        EditCurPage->setText(QString::number(FEngine.CurPage));
        return;
    }
    FEngine.CurPage = page;
    DrawCurPage();
    SetPageButtons();
}

void TReportPreview::CboContentsClick() {
    const int i = CboContents->currentIndex();
    if (i < 0) return;
    // A heading without a page of its own leads to the next entry that has one: with pages 0, 0,
    // 3, 5, choosing the first item shows page 3. If none follows, the display stays as it is.
    for (int k = i; k < static_cast<int>(FEngine.nPageIndex.size()); ++k) {
        if (FEngine.nPageIndex[k] >= 1) {
            FEngine.CurPage = FEngine.nPageIndex[k];
            DrawCurPage();
            SetPageButtons();
            return;
        }
    }
}

} // namespace kv
