// The report preview of the wall-type edition.
#include "walltype/report/PrintForm.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"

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

namespace kvw2 {

TPrintForm* PrintForm = nullptr;

const QString kNothingToPreview = QStringLiteral("出力する値が何もありません");
const QString kWrongPageNumber = QStringLiteral("ページ番号に誤りがあります");
const QString kTooManyPages = QStringLiteral("総ページ数が") + QString::number(kMaxReportPage) +
                              QStringLiteral("を超えるため表示できません");

namespace {

// The paint box of the paper: the image of the page last drawn.
class TWallPaperBox : public QWidget {
public:
    explicit TWallPaperBox(const QImage* image) : FImage(image) { setObjectName("Paper"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!FImage->isNull()) p.drawImage(0, 0, *FImage);
    }

private:
    const QImage* FImage;
};

// A label that runs its command when clicked while it is enabled.
class TWallLinkLabel : public QLabel {
public:
    TWallLinkLabel(const QString& text, std::function<void()> click) : QLabel(text), FClick(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet("QLabel { color: blue; text-decoration: underline } QLabel:disabled { color: gray }");
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (isEnabled() && e->button() == Qt::LeftButton && FClick) FClick();
    }

private:
    std::function<void()> FClick;
};

// Status panel 0: blocks of 10 x 13 pixels every 12 pixels.
class TWallProgressBox : public QWidget {
public:
    explicit TWallProgressBox(const int* percent) : FPercent(percent) { setFixedSize(150, 24); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(3, 7, width() - 6, 13), palette().button());
        if (*FPercent < 0) return;
        const int b = static_cast<int>(std::lround(*FPercent * (width() - 6) / 100.0));
        const QColor c = palette().highlight().color();
        for (int k = 0; 12 * k + 3 <= b; ++k) p.fillRect(QRect(12 * k + 3, 7, 10, 13), c);
    }

private:
    const int* FPercent;
};

} // namespace

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintForm");
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    bPreview = true;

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
    Label1 = new QLabel(QStringLiteral("表紙・目次はプレビューに表示されません"), panel1);
    Label1->setStyleSheet("color: gray");
    tools->addWidget(Label1);
    tools->addStretch();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    Paper = new TWallPaperBox(&FImage);
    ScrollBox1->setWidget(Paper);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName("Panel2");
    auto* bottom = new QHBoxLayout(panel2);
    LabelGetPage = new TWallLinkLabel(QStringLiteral("総ページ数を計算する"), [this] {
        kv::RunGuarded("LabelGetPageClick", [this] { LabelGetPageClick(); });
    });
    LabelGetPage->setObjectName("LabelGetPage");
    LabelPage1 = new QLabel(QStringLiteral("総ページ数："));
    LabelAllPage = new QLabel(QStringLiteral("*"));
    LabelAllPage->setObjectName("LabelAllPage");
    LabelAllPage->setMinimumWidth(50);
    LabelPage2 = new QLabel(QStringLiteral("表示ページ"));
    EditCurPage = new QLineEdit;
    EditCurPage->setObjectName("EditCurPage");
    // Up to 30000 pages: five digits.
    EditCurPage->setMaxLength(5);
    EditCurPage->setFixedWidth(60);
    EditCurPage->setAttribute(Qt::WA_InputMethodEnabled, false);
    LabelJumpPage = new TWallLinkLabel(QStringLiteral("左記ページを表示する"), [this] {
        kv::RunGuarded("LabelJumpPageClick", [this] { LabelJumpPageClick(); });
    });
    LabelJumpPage->setObjectName("LabelJumpPage");
    CboContents = new QComboBox;
    CboContents->setObjectName("CboContents");
    CboContents->setMinimumWidth(300);
    connect(CboContents, &QComboBox::activated, this, kv::Guarded("CboContentsClick", [this] { CboContentsClick(); }));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelGetPage, LabelPage1, LabelAllPage, LabelPage2, EditCurPage,
                                                      LabelJumpPage, CboContents})
        bottom->addWidget(w);
    bottom->addStretch();

    StatusBar1 = new QStatusBar(this);
    ProgressBox = new TWallProgressBox(&Progress);
    StatusBar1->addWidget(ProgressBox);
    StatusText = new QLabel;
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
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, kv::Guarded("Timer1Timer", [this] { Timer1Timer(); }));

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize size = s->availableGeometry().size();
        resize(size.width() * 8 / 10, size.height() * 8 / 10);
    }
    EnablePageControls(false);
}

TPrintForm::~TPrintForm() {
    if (PrintForm == this) PrintForm = nullptr;
}

void TPrintForm::EnablePageControls(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{LabelPage1, LabelPage2, EditCurPage, LabelJumpPage, CboContents})
        w->setEnabled(enable);
}

void TPrintForm::PreparePreview(int width, int height, int dpi, double dotsPerMm, int zoom) {
    PrnDpi = dpi > 0 ? dpi : 600;
    PrnDotPerMm = static_cast<float>(dotsPerMm > 0 ? dotsPerMm : PrnDpi / 25.4);
    PrnHeightMm = static_cast<int>(std::lround(height / PrnDotPerMm));
    SetPaperGeometry(width, height);
    PrnTextHeight = static_cast<int>(std::lround(nFontSize * PrnDpi / 72.0));
    PrnSmallTextHeight = static_cast<int>(std::lround(nSmallFontSize * PrnDpi / 72.0));
    PageIndexList.clear();
    ClearCheckpoints();
    Zoom = zoom;
    SortName.clear();
    UpdateScale();
    bPreview = true;
    bReDraw = true;
    LabelGetPage->setEnabled(true);
    EnablePageControls(false);
    LabelAllPage->setText(QStringLiteral("*"));
    BeforeBtn->setEnabled(false);
    NextBtn->setEnabled(false);
    Timer1->start();
}

void TPrintForm::UpdateScale() {
    static const float scales[4] = {0.1f, 1.0f / 7.0f, 0.2f, 1.0f / 3.0f};
    Zoom = std::clamp(Zoom, 0, 3);
    ZoomScale = scales[Zoom];
    ZoomOutBtn->setEnabled(Zoom > 0);
    ZoomInBtn->setEnabled(Zoom < 3);
    const double c = PageRight * ZoomScale * 5.0 / std::max(1, PrnHeightMm);
    FPaperOffset = static_cast<int>(std::lround(c));
    const int w = static_cast<int>(std::lround(PageRight * ZoomScale + 2 * c));
    const int h = static_cast<int>(std::lround(PageBottom * ZoomScale + 2 * c));
    Paper->setFixedSize(std::max(w, 1), std::max(h, 1));
    FImage = QImage(Paper->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
}

void TPrintForm::DrawCurPage() {
    if (!bReDraw) return;
    if (FImage.size() != Paper->size()) FImage = QImage(Paper->size(), QImage::Format_RGB32);
    FImage.fill(Qt::white);
    int r = 0;
    {
        QPainter p(&FImage);
        p.setPen(Qt::black);
        p.drawRect(0, 0, FImage.width() - 1, FImage.height() - 1);
        if (PageID[1][0] >= 0) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.translate(FPaperOffset, FPaperOffset);
            p.scale(ZoomScale, ZoomScale);
            kv::TPainterCanvas canvas(&p);
            r = DrawPageRun(canvas);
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
    Progress = nPercent < 0 ? -1 : std::min(nPercent, 100);
    ProgressBox->repaint();
    QCoreApplication::processEvents();
}

void TPrintForm::Timer1Timer() {
    Timer1->stop();
    LabelGetPage->setEnabled(true);
    EnablePageControls(false);
    LabelAllPage->clear();
    CboContents->clear();
    AllPage = 0;
    StatusText->setText(QStringLiteral("印刷データを作成しています..."));
    const int first = GetPrnJob(1);
    PageID[1] = TPageCheckpoint{static_cast<int16_t>(first), 0, 0, 0, 0};
    DrawProgress(-1);
    StatusText->clear();
    if (first < 0) {
        kv::ShowWarning(kNothingToPreview);
        LabelGetPage->setEnabled(false);
    }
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

void TPrintForm::BeforeBtnClick() {
    if (CurPage <= 1) return;
    --CurPage;
    DrawCurPage();
    SetPageButtons();
}

void TPrintForm::NextBtnClick() {
    if (PageEndsAt(CurPage + 1) || CurPage >= kMaxReportPage) return;
    ++CurPage;
    DrawCurPage();
    SetPageButtons();
}

void TPrintForm::LabelGetPageClick() {
    if (PageID[1][0] < 0) return;
    LastPage = AllPage = 0;
    Paper->move(Paper->x(), 9999);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursorBack {
        ~TCursorBack() { QGuiApplication::restoreOverrideCursor(); }
    } cursorBack;
    StatusText->setText(QStringLiteral("総ページ数を計算しています..."));
    QCoreApplication::processEvents();
    PageIndexList.clear();
    // Every page once, in printer dots, on a scratch image of the shown size.
    QImage scratch(std::max(1, Paper->width()), std::max(1, Paper->height()), QImage::Format_RGB32);
    bool overflow = false;
    for (int n = 1;; ++n) {
        CurPage = n;
        int r = 0;
        {
            scratch.fill(Qt::white);
            QPainter p(&scratch);
            p.scale(ZoomScale, ZoomScale);
            kv::TPainterCanvas canvas(&p);
            r = DrawPageRun(canvas);
        }
        // A writer's 0 ends the report on this page.
        if (r == 0 && AllPage == 0) {
            AllPage = n;
            PageID[n + 1][0] = kPageEnd;
        }
        if (AllPage > 0) break;
        if (PageEndsAt(n + 1)) {
            // The checkpoint table ended before the report: the pages
            // counted so far stay usable.
            overflow = true;
            AllPage = n;
            break;
        }
        if (n % 20 == 0) QCoreApplication::processEvents();
    }
    if (overflow) kv::ShowWarning(kTooManyPages);
    CboContents->clear();
    nPageIndex.assign(PageIndexList.size(), 0);
    for (int i = 0; i < PageIndexList.size(); ++i) {
        const QString& e = PageIndexList[i];
        const int semi = e.indexOf(QLatin1Char(';'));
        CboContents->addItem(semi < 0 ? e : e.left(semi));
        int page = 0;
        if (semi >= 0 && !kv::ParseInteger(e.mid(semi + 1), page)) page = 0;
        nPageIndex[i] = page;
    }
    if (CboContents->count() > 0) CboContents->setCurrentIndex(0);
    CurPage = 1;
    StatusText->clear();
    DrawProgress(-1);
    Paper->move(Paper->x(), 0);
    DrawCurPage();
    SetPageButtons();
    LabelGetPage->setEnabled(false);
    EnablePageControls(true);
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
    SetPageButtons();
}

void TPrintForm::CboContentsClick() {
    const int i = CboContents->currentIndex();
    if (i < 0) return;
    for (int k = i; k < static_cast<int>(nPageIndex.size()); ++k) {
        if (nPageIndex[k] >= 1) {
            CurPage = nPageIndex[k];
            DrawCurPage();
            SetPageButtons();
            return;
        }
    }
}

} // namespace kvw2
