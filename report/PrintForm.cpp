// The report form: its controls and the preview of the report pages.
#include "report/ExFrameDraw.h"
#include "report/PrintForm.h"
#include "report/PlanDraw.h"
#include "report/WindDetail.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace kv6 {

TPrintForm* PrintForm = nullptr;

// The paint box of the paper: shows the page image the last drawing made.
class TPaperBox : public QWidget {
public:
    explicit TPaperBox(TPrintForm* form) : QWidget(nullptr), FForm(form) { setObjectName("Paper"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!FForm->FImage.isNull()) p.drawImage(0, 0, FForm->FImage);
    }

private:
    TPrintForm* FForm;
};

namespace {

// A label that runs a command when clicked, while it is enabled.
class TClickLabel : public QLabel {
public:
    TClickLabel(const QString& text, std::function<void()> click) : QLabel(text), FClick(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (isEnabled() && e->button() == Qt::LeftButton && FClick) FClick();
    }

private:
    std::function<void()> FClick;
};

// Status panel 0: the progress blocks of the preparation.
class TProgressBox : public QWidget {
public:
    explicit TProgressBox(const int* percent) : FPercent(percent) { setFixedSize(150, 24); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(3, 7, width() - 6, 14), palette().button());
        if (*FPercent < 0) return;
        const int w = *FPercent * (width() - 6) / 100;
        const QColor c = palette().highlight().color();
        for (int k = 0; 3 + 12 * k <= w; ++k) p.fillRect(QRect(3 + 12 * k, 7, 10, 14), c);
    }

private:
    const int* FPercent;
};

} // namespace

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintForm");
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    PageID.assign(kMaxReportPage + 1, TPageCheckpoint{0, 0, 0, 0, 0, 0});
    PageID[1][0] = -1;
    JobWriters[1] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutGeneral(c, x0, y0, L, Th, Tw);
    };
    for (int j : {2, 3, 24, 25, 30, 31, 32, 45, 46, 53, 54, 55, 56, 57, 82, 84, 86})
        JobWriters[j] = [this](kv::TCanvas& c, int job, int x0, int& y0, int, int Th, int Tw) {
            return PageOutPlan(*this, c, job, x0, y0, Th, Tw);
        };
    JobWriters[26] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutWindDetail(*this, c, x0, y0, L, Th, Tw);
    };
    RegisterHeadingJobs();
    RegisterLoadWriters();
    RegisterSectionListWriters();
    RegisterListAndLoadWriters();
    RegisterStoryWriters();
    RegisterUsageWriters();
    RegisterKenteiWriters();
    RegisterFrameWriters();
    RegisterExMethodWriters();
    RegisterExFrameWriters(*this);
    RegisterPolicyWriters();

    auto* panel1 = new QWidget(this);
    panel1->setObjectName("Panel1");
    auto* tools = new QHBoxLayout(panel1);
    auto button = [&](const char* name, const QString& text, const QString& hint, void (TPrintForm::*f)()) {
        auto* b = new QPushButton(text, panel1);
        b->setObjectName(name);
        if (!hint.isEmpty()) b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, kv::Guarded(name, [this, f] { (this->*f)(); }));
        tools->addWidget(b);
        return b;
    };
    ZoomInBtn = button("ZoomInBtn", QStringLiteral("＋"), QStringLiteral("拡大表示"), &TPrintForm::ZoomInBtnClick);
    ZoomOutBtn = button("ZoomOutBtn", QStringLiteral("－"), QStringLiteral("縮小表示"), &TPrintForm::ZoomOutBtnClick);
    BeforeBtn = button("BeforeBtn", QStringLiteral("前ページ"), {}, &TPrintForm::BeforeBtnClick);
    NextBtn = button("NextBtn", QStringLiteral("次ページ"), {}, &TPrintForm::NextBtnClick);
    BeforeBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    PrintBtn = new QPushButton(QStringLiteral("印刷実行"), panel1);
    PrintBtn->setObjectName("PrintBtn");
    connect(PrintBtn, &QPushButton::clicked, this, [this] { done(1); });
    tools->addWidget(PrintBtn);
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), panel1);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(2); });
    tools->addWidget(CloseBtn);
    Label1 = new QLabel(QStringLiteral("表紙・目次はプレビューに表示されません。"), panel1);
    Label1->setStyleSheet("color: gray");
    tools->addWidget(Label1);
    tools->addStretch();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    Paper = new TPaperBox(this);
    ScrollBox1->setWidget(Paper);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName("Panel2");
    auto* bottom = new QHBoxLayout(panel2);
    LabelGetPage = new TClickLabel(QStringLiteral("総ページ数を計算する"),
                                   [this] { kv::RunGuarded("LabelGetPageClick", [this] { LabelGetPageClick(); }); });
    LabelGetPage->setObjectName("LabelGetPage");
    LabelGetPage->setStyleSheet("QLabel { color: navy } QLabel:disabled { color: gray }");
    LabelPage1 = new QLabel(QStringLiteral("総ページ数 ："), panel2);
    LabelAllPage = new QLabel(QStringLiteral("*"), panel2);
    LabelAllPage->setObjectName("LabelAllPage");
    LabelPage2 = new QLabel(QStringLiteral("表示ページ"), panel2);
    EditCurPage = new QLineEdit(panel2);
    EditCurPage->setObjectName("EditCurPage");
    EditCurPage->setMaxLength(3);
    EditCurPage->setFixedWidth(48);
    EditCurPage->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditCurPage->setStyleSheet("color: blue; text-decoration: underline");
    LabelJumpPage = new TClickLabel(QStringLiteral("左記ページを表示する"), [this] {
        kv::RunGuarded("LabelJumpPageClick", [this] { LabelJumpPageClick(); });
    });
    LabelJumpPage->setObjectName("LabelJumpPage");
    CboContents = new QComboBox(panel2);
    CboContents->setObjectName("CboContents");
    CboContents->setMinimumWidth(300);
    connect(CboContents, &QComboBox::activated, this, kv::Guarded("CboContentsClick", [this] { CboContentsClick(); }));
    for (QWidget* w : {static_cast<QWidget*>(LabelGetPage), static_cast<QWidget*>(LabelPage1),
                       static_cast<QWidget*>(LabelAllPage), static_cast<QWidget*>(LabelPage2),
                       static_cast<QWidget*>(EditCurPage), static_cast<QWidget*>(LabelJumpPage),
                       static_cast<QWidget*>(CboContents)})
        bottom->addWidget(w);
    bottom->addStretch();

    StatusBar1 = new QStatusBar(this);
    ProgressBox = new TProgressBox(&FProgress);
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

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, kv::Guarded("Timer1Timer", [this] { Timer1Timer(); }));

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize size = s->availableGeometry().size();
        resize(size.width() * 8 / 10, size.height() * 8 / 10);
    }
}

TPrintForm::~TPrintForm() {
    if (PrintForm == this) PrintForm = nullptr;
}

void TPrintForm::PreparePreview(int width, int height, int dpi, double dotsPerMm, int zoom) {
    SetPageGeometry(width, height, dpi, dotsPerMm);
    PrnHeightMm = dotsPerMm > 0 ? static_cast<int>(std::lround(height / dotsPerMm)) : 297;
    kv::TRecordingCanvas probe(width, height, dpi);
    probe.Font.Name = QStringLiteral("ＭＳ 明朝");
    int Tw = 0;
    SetPrnFont(probe, 0, PrnTextHeight, Tw);
    SetPrnFont(probe, 1, PrnSmallTextHeight, Tw);
    PageIndexList.clear();
    ClearCheckpoints();
    Zoom = zoom;
    SortName.clear();
    UpdateScale();
    bPreview = true;
    bReDraw = true;
    LabelGetPage->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(LabelPage1), static_cast<QWidget*>(LabelPage2),
                       static_cast<QWidget*>(EditCurPage), static_cast<QWidget*>(LabelJumpPage),
                       static_cast<QWidget*>(CboContents)})
        w->setEnabled(false);
    LabelAllPage->setText(QStringLiteral("*"));
    BeforeBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    Timer1->start();
}

void TPrintForm::UpdateScale() {
    static const float scales[4] = {0.1f, 1.0f / 7.0f, 0.2f, 1.0f / 3.0f};
    Zoom = std::clamp(Zoom, 0, 3);
    PaperScale = scales[Zoom];
    ZoomOutBtn->setEnabled(Zoom > 0);
    ZoomInBtn->setEnabled(Zoom < 3);
    const double mm = PrnHeightMm > 0 ? PrnHeightMm : 297;
    const double c = PageRight * PaperScale * 5 / mm;
    FPaperOffset = static_cast<int>(std::lround(c));
    const int w = static_cast<int>(std::lround(PageRight * PaperScale + 2 * c));
    const int h = static_cast<int>(std::lround(PageBottom * PaperScale + 2 * c));
    Paper->setFixedSize(std::max(w, 1), std::max(h, 1));
    FImage = QImage(Paper->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
}

void TPrintForm::DrawCurPage() {
    if (!bReDraw) return;
    if (FImage.size() != Paper->size()) FImage = QImage(Paper->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
    {
        QPainter p(&FImage);
        p.setPen(Qt::black);
        p.drawRect(0, 0, FImage.width() - 1, FImage.height() - 1);
        if (PageID[1][0] >= 0) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.translate(FPaperOffset, FPaperOffset);
            p.scale(PaperScale, PaperScale);
            kv::TPainterCanvas canvas(&p);
            const int r = DrawPageRun(canvas);
            if (r != 0) {
                SetPageButtons();
                EditCurPage->setText(QString::number(CurPage));
            }
        }
    }
    Paper->update();
}

void TPrintForm::SetPageButtons() {
    BeforeBtn->setEnabled(CurPage != 1);
    NextBtn->setEnabled(!(PageEndsAt(CurPage + 1) || CurPage >= kMaxReportPage));
}

void TPrintForm::DrawProgress(int nPercent) {
    if (!bPreview) return;
    FProgress = nPercent < 0 ? -1 : std::min(nPercent, 100);
    ProgressBox->repaint();
    QCoreApplication::processEvents();
}

void TPrintForm::Timer1Timer() {
    Timer1->stop();
    LabelGetPage->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(LabelPage1), static_cast<QWidget*>(LabelPage2),
                       static_cast<QWidget*>(EditCurPage), static_cast<QWidget*>(LabelJumpPage),
                       static_cast<QWidget*>(CboContents)})
        w->setEnabled(false);
    LabelAllPage->clear();
    CboContents->clear();
    AllPage = 0;
    StatusText->setText(QStringLiteral("印刷データを作成しています..."));
    const int first = GetPrnJob(1);
    PageID[1] = TPageCheckpoint{static_cast<int16_t>(first), 0, 0, 0, 0, 0};
    DrawProgress(-1);
    StatusText->clear();
    if (first < 0) {
        kv::ShowWarning(kNothingToPreview);
        LabelGetPage->setEnabled(false);
    }
    DrawCurPage();
}

void TPrintForm::BeforeBtnClick() {
    if (CurPage <= 1) return;
    --CurPage;
    DrawCurPage();
}

void TPrintForm::NextBtnClick() {
    if (PageEndsAt(CurPage + 1) || CurPage >= kMaxReportPage) return;
    ++CurPage;
    DrawCurPage();
}

void TPrintForm::ZoomInBtnClick() {
    if (Zoom >= 3) return;
    ++Zoom;
    UpdateScale();
    DrawCurPage();
}

void TPrintForm::ZoomOutBtnClick() {
    if (Zoom <= 0) return;
    --Zoom;
    UpdateScale();
    DrawCurPage();
}

void TPrintForm::LabelGetPageClick() {
    if (PageID[1][0] < 0) return;
    LastPage = AllPage = 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor goes also when a writer throws.
    struct TCursorBack {
        ~TCursorBack() { QGuiApplication::restoreOverrideCursor(); }
    } cursorBack;
    StatusText->setText(QStringLiteral("総ページ数を計算しています..."));
    QCoreApplication::processEvents();
    PageIndexList.clear();
    // Every page is laid out once, in printer dots, on an image of the
    // shown scale that is not shown.
    QImage scratch(std::max(1, Paper->width()), std::max(1, Paper->height()), QImage::Format_RGB32);
    bool overflow = false;
    for (int n = 1;; ++n) {
        if (n > kMaxReportPage || (n > 1 && PageID[n][0] <= 0 && PageID[n][0] != kPageEnd)) {
            overflow = true;
            break;
        }
        CurPage = n;
        int r = 0;
        {
            scratch.fill(Qt::white);
            QPainter p(&scratch);
            p.scale(PaperScale, PaperScale);
            kv::TPainterCanvas canvas(&p);
            r = DrawPageRun(canvas);
        }
        // A writer's 0 ends the report on this page.
        if (r == 0 && AllPage == 0) {
            LastPage = AllPage = n;
            PageID[n + 1][0] = kPageEnd;
        }
        if (PageEndsAt(n + 1) || AllPage > 0) {
            // The run was cut at the page bound, not ended by the report.
            if (AllPage == 0 && n >= kMaxReportPage - 1) overflow = true;
            break;
        }
        if (n % 20 == 0) QCoreApplication::processEvents();
    }
    if (overflow) kv::ShowWarning(TooManyPagesText());
    CboContents->clear();
    nPageIndex.clear();
    for (const QString& e : PageIndexList) {
        const int semi = e.indexOf(QLatin1Char(';'));
        CboContents->addItem(semi < 0 ? e : e.left(semi));
        nPageIndex.push_back(semi < 0 ? 0 : e.mid(semi + 1).toInt());
    }
    if (CboContents->count() > 0) CboContents->setCurrentIndex(0);
    CurPage = 1;
    StatusText->clear();
    DrawProgress(-1);
    DrawCurPage();
    LabelGetPage->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(LabelPage1), static_cast<QWidget*>(LabelPage2),
                       static_cast<QWidget*>(EditCurPage), static_cast<QWidget*>(LabelJumpPage),
                       static_cast<QWidget*>(CboContents)})
        w->setEnabled(true);
    LabelAllPage->setText(QString::number(AllPage));
}

void TPrintForm::LabelJumpPageClick() {
    int page = 0;
    if (!kv::ParseInteger(EditCurPage->text().trimmed(), page) || page < 1 || page > AllPage) {
        kv::ShowWarning(kWrongPageNumber);
        EditCurPage->setText(QString::number(CurPage));
        return;
    }
    CurPage = page;
    DrawCurPage();
}

void TPrintForm::CboContentsClick() {
    const int i = CboContents->currentIndex();
    if (i < 0) return;
    for (int k = i; k < static_cast<int>(nPageIndex.size()); ++k) {
        if (nPageIndex[k] >= 1) {
            CurPage = nPageIndex[k];
            DrawCurPage();
            return;
        }
    }
}

} // namespace kv6
