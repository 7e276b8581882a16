/*
 * Holds the windows around printing: a dialog for contents and style, a page preview and a status
 * box shown while printing. The style dialog is filled from the loaded model and, when closed with
 * a button other than cancel, writes its values into the caller's settings and choice. The preview
 * draws through the same engine calls as the printer and keeps a list of page starts: drawing page
 * n records where page n + 1 begins, so pages are first reached in order. PrintWithStatus runs the
 * engine's PrintPages and feeds it the cancel button's state.
 */
#include "viewer/ViewPrintForms.h"

#include "model/Globals.h"
#include "model/Queries.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kv6view {

using namespace kv6;

namespace {

// Preview scales of the four zoom steps.
constexpr std::array<double, 4> kPaperScale{0.1, 1.0 / 7, 0.2, 1.0 / 3};

QGroupBox* BoldGroup(const QString& title) {
    auto* g = new QGroupBox(title);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

// Copies a list into flags by row number: row i is floor i or frame-list row i, the order in which
// SetPrnStyleList fills the lists. With all set the ticks do not matter, and rows beyond the flag
// array are left out.
void CheckAll(QListWidget* list, std::array<bool, 51>* kai, std::array<bool, 102>* frames, bool all) {
    bool any = false;
    for (int i = 0; i < list->count(); ++i) {
        const bool on = all || list->item(i)->checkState() == Qt::Checked;
        if (kai && i < static_cast<int>(kai->size())) (*kai)[i] = on;
        if (frames && i < static_cast<int>(frames->size())) (*frames)[i] = on;
        any = any || on;
    }
    (void)any;
}

} // namespace

TPaperCanvas::TPaperCanvas(QPainter* p, int w, int h, int dpi)
    : TPainterCanvas(p), FPainter(p), FW(w), FH(h), FDpi(dpi) {}

// Draws text at its final pixel size instead of letting the painter scale it. Anything but an
// equal, positive scale in both directions goes to the base class, and so does an unscaled
// painter.
void TPaperCanvas::TextOut(int x, int y, const QString& text) {
    const QTransform t = FPainter->worldTransform();
    if (t.type() != QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22()) {
        TPainterCanvas::TextOut(x, y, text);
        return;
    }
    // The text at the preview's own pixel size, from the scaled origin.
    const double s = t.m11();
    const QPointF at = t.map(QPointF(x, y));
    const kv::TFont keep = Font;
    // At scale 0.2 a Height of -75 becomes -15. The size is kept at 1 or more and the sign as it
    // was; a Height of 0 stays 0.
    const int h = std::max(1, static_cast<int>(std::lround(std::abs(Font.Height) * s)));
    if (Font.Height != 0) Font.Height = Font.Height < 0 ? -h : h;
    FPainter->save();
    // The position is already in pixels, so the transform is taken off for this call. Font is put
    // back afterwards because the layout goes on measuring and writing in page dots.
    FPainter->setWorldTransform(QTransform());
    TPainterCanvas::TextOut(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())), text);
    FPainter->restore();
    Font = keep;
}

TPrnStyleDlg::TPrnStyleDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("印刷書式と項目の設定"));
    auto* pages = new QTabWidget;
    auto* contents = new QWidget;
    auto* cl = new QVBoxLayout(contents);
    RadContents0 = new QRadioButton(QStringLiteral("梁伏図と軸組図を印刷する"));
    RadContents1 = new QRadioButton(QStringLiteral("梁伏図のみ印刷する"));
    RadContents2 = new QRadioButton(QStringLiteral("軸組図のみ印刷する"));
    auto* g0 = new QButtonGroup(this);
    for (auto* r : {RadContents0, RadContents1, RadContents2}) {
        g0->addButton(r);
        cl->addWidget(r);
    }
    auto* lists = new QHBoxLayout;
    auto* plan = BoldGroup(QStringLiteral("梁伏図の印刷"));
    auto* pl = new QVBoxLayout(plan);
    RadPlan0 = new QRadioButton(QStringLiteral("すべての階を印刷する"));
    RadPlan1 = new QRadioButton(QStringLiteral("以下の階のみを印刷する"));
    ChkListPlan = new QListWidget;
    auto* g1 = new QButtonGroup(this);
    g1->addButton(RadPlan0);
    g1->addButton(RadPlan1);
    pl->addWidget(RadPlan0);
    pl->addWidget(RadPlan1);
    pl->addWidget(ChkListPlan);
    auto* frame = BoldGroup(QStringLiteral("軸組図の印刷"));
    auto* fl = new QVBoxLayout(frame);
    RadFrame0 = new QRadioButton(QStringLiteral("すべての通りを印刷する"));
    RadFrame1 = new QRadioButton(QStringLiteral("以下の通りのみを印刷する"));
    ChkListFrame = new QListWidget;
    auto* g2 = new QButtonGroup(this);
    g2->addButton(RadFrame0);
    g2->addButton(RadFrame1);
    fl->addWidget(RadFrame0);
    fl->addWidget(RadFrame1);
    fl->addWidget(ChkListFrame);
    // Only the panel captions are bold: the font set on a child must say
    // so, or the child inherits the caption's bold.
    QFont plain = QApplication::font();
    plain.setBold(false);
    for (QWidget* w : {plan, frame}) {
        // findChildren sees the buttons and lists because adding them to the panel's layout made
        // them its children, so this has to come after the panels are filled.
        for (QWidget* c : w->findChildren<QWidget*>()) c->setFont(plain);
        lists->addWidget(w);
    }
    cl->addLayout(lists);
    pages->addTab(contents, QStringLiteral("印刷内容"));

    auto* style = new QWidget;
    auto* sl = new QVBoxLayout(style);
    ChkPagePrint = new QCheckBox(QStringLiteral("ページ番号を印刷する"));
    sl->addWidget(ChkPagePrint);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("ページ番号初期値")));
    EditPageNum1 = new QLineEdit;
    EditPageNum1->setMaxLength(4);
    EditPageNum1->setInputMethodHints(Qt::ImhDigitsOnly);
    row1->addWidget(EditPageNum1);
    sl->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("図の出力スケール ( 1メートルの出力長さ )")));
    EditPrnScale1 = new QLineEdit;
    row2->addWidget(EditPrnScale1);
    row2->addWidget(new QLabel(QStringLiteral("mm")));
    sl->addLayout(row2);
    auto* note = new QLabel(QStringLiteral("上記以外は Kelvane 本体の設定にしたがいます"));
    note->setStyleSheet(QStringLiteral("color: gray"));
    sl->addWidget(note);
    sl->addStretch();
    pages->addTab(style, QStringLiteral("印刷書式"));

    OKBtn = new QPushButton(QStringLiteral("完了"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"));
    BtnPrint = new QPushButton(QStringLiteral("印刷"));
    BtnPreview = new QPushButton(QStringLiteral("印刷プレビュー"));
    auto* buttons = new QHBoxLayout;
    for (auto* b : {OKBtn, CancelBtn, BtnPrint, BtnPreview}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    // Connected once the widgets exist, since SetStat touches the radio buttons and both lists. A
    // new choice toggles two buttons and runs it twice, which changes nothing more, as it works
    // out the states from scratch.
    for (auto* r : {RadContents0, RadContents1, RadContents2, RadPlan0, RadPlan1, RadFrame0, RadFrame1})
        connect(r, &QRadioButton::toggled, this, [this] { SetStat(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { Close(0); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { Close(1); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { Close(2); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the dialog from the model's floor and frame names, which must be loaded first. Row numbers
// equal floor and frame-list indexes, which ApplyStyle relies on, and a repeated call clears
// earlier ticks.
void TPrnStyleDlg::SetPrnStyleList(const TViewSettings& settings) {
    RadContents0->setChecked(true);
    RadPlan0->setChecked(true);
    RadFrame0->setChecked(true);
    ChkListPlan->clear();
    for (int k = 0; k <= LastAxis(2); ++k) {
        auto* item = new QListWidgetItem(JikuKaiName[kFloorNameBase + k], ChkListPlan);
        item->setCheckState(Qt::Unchecked);
    }
    ChkListFrame->clear();
    for (int row = 0; row <= nFrameList; ++row) {
        auto* item = new QListWidgetItem(GetFrameName(row), ChkListFrame);
        item->setCheckState(Qt::Unchecked);
    }
    EditPageNum1->setText(QStringLiteral("1"));
    const float scale = UsablePrnScale(settings.PrnScale1) ? settings.PrnScale1 : 5.0f;
    EditPrnScale1->setText(QString::number(scale, 'f', 1));
    ChkPagePrint->setChecked(settings.bPagePrint);
    // Called directly, as setChecked sends no signal for a button that was already checked.
    SetStat();
}

// Greys out what the chosen contents leave unused; a list is open only when its job is printed and
// "all" is not chosen. Ticks in a disabled list stay.
void TPrnStyleDlg::SetStat() {
    const bool plans = !RadContents2->isChecked();
    const bool frames = !RadContents1->isChecked();
    RadPlan0->setEnabled(plans);
    RadPlan1->setEnabled(plans);
    ChkListPlan->setEnabled(plans && !RadPlan0->isChecked());
    RadFrame0->setEnabled(frames);
    RadFrame1->setEnabled(frames);
    ChkListFrame->setEnabled(frames && !RadFrame0->isChecked());
}

// Carries the dialog's values into settings and choice, or returns false and changes neither when
// the page number is not an integer. An unusable scale does not stop it.
bool TPrnStyleDlg::ApplyStyle(TViewSettings& settings, TPrintChoice& choice) {
    // Both numbers are checked before anything is applied.
    bool ok = false;
    const int start = EditPageNum1->text().trimmed().toInt(&ok);
    if (!ok) {
        kv::ShowWarning(QStringLiteral("正の整数値を入力して下さい"));
        return false;
    }
    bool real = false;
    float scale = EditPrnScale1->text().trimmed().toFloat(&real);
    if (!real || !UsablePrnScale(scale)) {
        // Not a positive number, or beyond full size: the default scale,
        // shown as such.
        scale = 5.0f;
        EditPrnScale1->setText(QString::number(scale, 'f', 1));
    }
    settings.PrnScale1 = scale;
    settings.nStartPage = start;
    settings.bPagePrint = ChkPagePrint->isChecked();
    TPrintChoice c;
    c.PrnJobFlag[kPlanJob] = !RadContents2->isChecked();
    c.PrnJobFlag[kFrameJob] = !RadContents1->isChecked();
    CheckAll(ChkListPlan, &c.PrnKaiFlag, nullptr, RadPlan0->isChecked());
    CheckAll(ChkListFrame, nullptr, &c.PrnFrameFlag, RadFrame0->isChecked());
    // A job with nothing ticked is switched off. If that leaves no job, GetPrnJob gives -1 and
    // PrintPages shows its warning.
    if (std::find(c.PrnKaiFlag.begin(), c.PrnKaiFlag.end(), true) == c.PrnKaiFlag.end()) c.PrnJobFlag[kPlanJob] = false;
    if (std::find(c.PrnFrameFlag.begin(), c.PrnFrameFlag.end(), true) == c.PrnFrameFlag.end())
        c.PrnJobFlag[kFrameJob] = false;
    choice = c;
    return true;
}

// A failed ApplyStyle leaves the dialog open for correction. Unless both Target and TargetChoice
// are set, the dialog closes without applying anything. next tells the caller which button was
// used: 0 done, 1 print, 2 preview.
void TPrnStyleDlg::Close(int next) {
    if (Target && TargetChoice && !ApplyStyle(*Target, *TargetChoice)) return;
    nPrint = next;
    accept();
}

// zoom is cut to 0 to 3 because it indexes kPaperScale. The print button just accepts the dialog;
// no printing happens here.
TPrintForm::TPrintForm(TPrintEngine& engine, int pageWidth, int pageHeight, int zoom, QWidget* parent)
    : QDialog(parent), Zoom(std::clamp(zoom, 0, 3)), FEngine(engine), FPageWidth(pageWidth), FPageHeight(pageHeight) {
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    ZoomInBtn = new QPushButton(QStringLiteral("拡大表示"));
    ZoomOutBtn = new QPushButton(QStringLiteral("縮小表示"));
    BeforeBtn = new QPushButton(QStringLiteral("前ページ"));
    NextBtn = new QPushButton(QStringLiteral("次ページ"));
    PrintBtn = new QPushButton(QStringLiteral("印刷実行"));
    CloseBtn = new QPushButton(QStringLiteral("閉じる"));
    auto* panel = new QHBoxLayout;
    for (auto* b : {ZoomInBtn, ZoomOutBtn, BeforeBtn, NextBtn, PrintBtn, CloseBtn}) panel->addWidget(b);
    panel->addStretch();
    Paper = new QLabel;
    auto* box = new QScrollArea;
    box->setBackgroundRole(QPalette::Dark);
    box->setAlignment(Qt::AlignCenter);
    box->setWidget(Paper);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(box, 1);
    connect(ZoomInBtn, &QPushButton::clicked, this, [this] { ZoomInBtnClick(); });
    connect(ZoomOutBtn, &QPushButton::clicked, this, [this] { ZoomOutBtnClick(); });
    connect(BeforeBtn, &QPushButton::clicked, this, [this] { BeforeBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(PrintBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Entry 0 is the start of page 1. UpdateScale draws at once, so it comes last, when the
    // buttons, the paper label and this list are ready.
    FPageID.assign(2, TPageStart{});
    FPageID[0].Job = FEngine.GetPrnJob();
    UpdateScale();
}

void TPrintForm::UpdateScale() {
    PaperScale = kPaperScale[static_cast<size_t>(Zoom)];
    ZoomOutBtn->setEnabled(Zoom != 0);
    ZoomInBtn->setEnabled(Zoom != 3);
    DrawCurPage();
}

// Draws the current page in printer dots through a scaled painter, so the page breaks come from
// the same layout as the print. At zoom step 0 a sheet of 4960 by 7016 dots becomes an image of
// 496 by 702.
void TPrintForm::DrawCurPage() {
    const int w = static_cast<int>(FPageWidth * PaperScale + 0.5);
    const int h = static_cast<int>(FPageHeight * PaperScale + 0.5);
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in this block so that it has finished with the image before the image
        // is turned into a pixmap.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(PaperScale, PaperScale);
        const int dpi = static_cast<int>(FEngine.PxPerMm * 25.4 + 0.5);
        TPaperCanvas cv(&p, FPageWidth, FPageHeight, dpi);
        // Set again for each drawing, since the text sizes are measured on this canvas. PrintPages
        // does the same for its own target.
        FEngine.SetPage(cv, FPageWidth, FPageHeight, FEngine.PxPerMm);
        // Makes room for the next page's entry, which is written below. A Job of -2 marks that no
        // page begins there.
        if (static_cast<int>(FPageID.size()) <= CurPage) FPageID.resize(CurPage + 1, TPageStart{-2, 0, 0, 0});
        // A copy, because PageOutCtr moves the cursor; the stored start must stay for drawing this
        // page again after a zoom or a step back.
        TPageStart at = FPageID[CurPage - 1];
        if (at.Job >= 0) {
            const int r = FEngine.PageOutCtr(cv, at);
            FEngine.PrnPageOut(cv, CurPage);
            // Stays at -2 when the last job is finished or nothing was written. A page that filled
            // up passes its moved cursor on, and a finished job gives way to the next flagged one.
            TPageStart next{-2, 0, 0, 0};
            if (r == -1) {
                next = at;
            } else if (r == 1) {
                int job = at.Job;
                if (FEngine.GetNextJob(job) == 1) next = TPageStart{job, 0, 0, 0};
            }
            // The preview ends at its last page.
            if (CurPage >= kMaxPreviewPages) next = TPageStart{-2, 0, 0, 0};
            FPageID[CurPage] = next;
        } else {
            FPageID[CurPage] = TPageStart{-2, 0, 0, 0};
        }
        p.resetTransform();
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    }
    Paper->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget by default, so the label has to take the image's
    // size here.
    Paper->resize(image.size());
    UpdatePageButtons();
}

void TPrintForm::UpdatePageButtons() {
    BeforeBtn->setEnabled(CurPage > 1);
    // The next page's start is known once this page has been drawn; a negative Job there means
    // that this is the last page.
    NextBtn->setEnabled(CurPage < kMaxPreviewPages && CurPage < static_cast<int>(FPageID.size()) &&
                        FPageID[CurPage].Job >= 0);
}

void TPrintForm::ZoomInBtnClick() {
    if (Zoom >= 3) return;
    ++Zoom;
    UpdateScale();
}

void TPrintForm::ZoomOutBtnClick() {
    if (Zoom <= 0) return;
    --Zoom;
    UpdateScale();
}

void TPrintForm::BeforeBtnClick() {
    if (CurPage <= 1) return;
    --CurPage;
    DrawCurPage();
}

void TPrintForm::NextBtnClick() {
    // The button's state tells whether FPageID holds a start for the next page, so CurPage cannot
    // run past the recorded pages.
    if (!NextBtn->isEnabled()) return;
    ++CurPage;
    DrawCurPage();
}

// Runs PrintPages behind a small status dialog. Events are processed before each page so that the
// label is redrawn and a click on cancel is noticed. The click just sets a flag; PrintPages then
// aborts the document when it next asks.
bool PrintWithStatus(TPrintEngine& engine, kv::TPrintTarget& target, int copies, QWidget* parent) {
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("印刷の状態"));
    auto* label = new QLabel(QStringLiteral("印刷の準備中です..."));
    auto* cancel = new QPushButton(QStringLiteral("中止"));
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(label);
    layout->addWidget(cancel);
    bool cancelled = false;
    QObject::connect(cancel, &QPushButton::clicked, &dlg, [&cancelled] { cancelled = true; });
    dlg.setModal(true);
    dlg.show();
    QApplication::processEvents();
    const bool done = engine.PrintPages(target, copies, [&](int page) {
        label->setText(QStringLiteral("%1ページを出力中です").arg(page));
        QApplication::processEvents();
        return cancelled;
    });
    dlg.hide();
    // The device refused the output: nothing reliable was printed.
    if (target.Failed()) kv::ShowError(QStringLiteral("印刷できませんでした"));
    return done;
}

} // namespace kv6view
