/*
 * Takes the lengths or ratios of unequal sub-spans and shows their input order in a small guide.
 * The chosen count and method1 decide through SubSpanEditCount how many edits SetStat opens;
 * BtnOkClick passes those texts to ReadSubSpanValues and closes with 1 only when all are accepted,
 * leaving the numbers in TempData. The guide reads the dialog's fields at each paint. Code that
 * changes method1 or the count itself must call SetStat afterwards, and InitData after filling
 * TempData.
 */
#include "common/gui/SubSpan1.h"

#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {


// countIndex is the combo row, one less than the number of sub-spans. With lengths (method1 1) the
// last sub-span is what remains of the girder, so three sub-spans (row 2) need 2 values; ratios
// (method1 2) need all 3. Row 0, undivided, and -1, no choice, need none.
int SubSpanEditCount(int countIndex, int method1) {
    if (countIndex < 1) return 0;
    return std::clamp(countIndex + method1 - 1, 0, kSubSpanValues);
}

bool ReadSubSpanValues(std::span<const QString> texts, int count, int method1, float beamLen,
                       std::array<int32_t, kSubSpanValues>& data) {
    // Unused places stay 0. After a refusal part of the values may already be stored, so data
    // counts only when the result is true.
    data.fill(0);
    count = std::clamp(count, 0, std::min<int>(kSubSpanValues, static_cast<int>(texts.size())));
    // Wide enough that several large int values cannot overflow the sum.
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        const QString text = texts[static_cast<std::size_t>(i)].trimmed();
        // Every sub-span needs its value: an empty edit or 0 is refused here,
        // where the sub-beam dialog takes them as "none".
        if (text.isEmpty() || text == QStringLiteral("0")) {
            kv::ShowWarning(QStringLiteral("正の整数値を入力して下さい"));
            return false;
        }
        bool error = false;
        const int v = CheckIntValue(text, error);
        if (error) return false;
        if (v < 1) { // "-0", "+0" and the like
            kv::ShowWarning(QStringLiteral("正の整数値を入力して下さい"));
            return false;
        }
        data[static_cast<std::size_t>(i)] = v;
        sum += v;
    }
    // Only lengths are compared with the girder, as ratios have no unit: 2000 and 2500 in a girder
    // of 6000 pass and leave 1500 for the last sub-span.
    if (method1 == 1 && static_cast<double>(sum) > static_cast<double>(beamLen)) {
        data.fill(0);
        kv::ShowWarning(QStringLiteral("スパン長の合計が大梁の長さを超えています"));
        return false;
    }
    return true;
}

namespace {

// An arrow from (x1, y1) to (x2, y2) along one axis, head at the end.
void Arrow(kv::TCanvas& cv, int x1, int y1, int x2, int y2) {
    cv.MoveTo(x1, y1);
    cv.LineTo(x2, y2);
    // dx and dy point from the tip back toward the start, and one of them is 0. An arrow from x 40
    // to 100 has dx -1, so its barbs start at x 95, 3 pixels above and below the line.
    const int dx = x2 > x1 ? -1 : x2 < x1 ? 1 : 0;
    const int dy = y2 > y1 ? -1 : y2 < y1 ? 1 : 0;
    const int head = 5;
    if (dx != 0) {
        cv.MoveTo(x2 + dx * head, y2 - head + 2);
        cv.LineTo(x2, y2);
        cv.LineTo(x2 + dx * head, y2 + head - 2);
    } else {
        cv.MoveTo(x2 - head + 2, y2 + dy * head);
        cv.LineTo(x2, y2);
        cv.LineTo(x2 + head - 2, y2 + dy * head);
    }
}

// Paint box of the guide; draws through the shared canvas.
class TGuideBox : public QWidget {
public:
    explicit TGuideBox(TSubSpan1Dlg* dlg) : QWidget(dlg), fDlg(dlg) {
        setObjectName("PaintBox1");
        setFixedSize(150, 150);
    }

protected:
    // Painting goes to an image first and reaches the widget in one step. The inner block ends the
    // canvas before the image is used.
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_RGB32);
        {
            kv::TPainterCanvas cv(&image);
            DrawSubSpanGuide(cv, width(), height(), fDlg->XorY, fDlg->CboDir->currentIndex(), fDlg->method1,
                             fDlg->MemberColor);
        }
        QPainter(this).drawImage(0, 0, image);
    }

private:
    TSubSpan1Dlg* fDlg;
};

} // namespace

void DrawSubSpanGuide(kv::TCanvas& cv, int w, int h, int xorY, int dirIndex, int method1,
                      kv::TColor memberColor) {
    cv.Pen = kv::TPen{kv::clBlack, 1};
    cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
    cv.Rectangle(0, 0, w, h);

    // The span, 3 x 3 sub-spans; room for the arrows below and at the left.
    const int margin = 30;
    // Rounded down to a multiple of 3 so the cells are whole pixels. A box of 150 gives side 90
    // and cell 30, with the square at x 40 to 130 and y 20 to 110: shifted right and up to make
    // room for the arrows.
    const int side = std::max(30, std::min(w, h) - 2 * margin) / 3 * 3;
    const int x0 = (w - side) / 2 + margin / 3, y0 = (h - side) / 2 - margin / 3;
    const int cell = side / 3;
    cv.Pen = kv::TPen{kv::clGreen, 1};
    cv.Brush = kv::TBrush{kv::clGreen, kv::bsSolid};
    cv.Rectangle(x0, y0, x0 + side, y0 + side);
    cv.Pen = kv::TPen{kv::clSilver, 1, kv::psDot};
    for (int k = 1; k < 3; ++k) {
        cv.MoveTo(x0 + k * cell, y0);
        cv.LineTo(x0 + k * cell, y0 + side);
        cv.MoveTo(x0, y0 + k * cell);
        cv.LineTo(x0 + side, y0 + k * cell);
    }

    // Arrows in input order; sub-span p (0 first in measuring order).
    const int arrows = method1 == 1 ? 2 : 3;
    const bool reverse = dirIndex == 1;
    cv.Pen = kv::TPen{memberColor, 1};
    cv.Brush.Style = kv::bsClear;
    cv.Font.Color = memberColor;
    cv.Font.Height = -11;
    for (int p = 0; p < arrows; ++p) {
        const QString number = QString::number(p + 1);
        const int tw = cv.TextWidth(number), th = cv.TextHeight(number);
        if (xorY == 0) {
            // Sub-span column c from the left.
            const int c = reverse ? 2 - p : p;
            // Measured from the right, the first arrow takes column 2. In the 150 box it lies
            // between x 103 and 127 and points left.
            const int a = x0 + c * cell + 3, b = x0 + (c + 1) * cell - 3;
            const int y = y0 + side + 10;
            if (reverse)
                Arrow(cv, b, y, a, y);
            else
                Arrow(cv, a, y, b, y);
            cv.TextOut((a + b - tw) / 2, y + 3, number);
        } else {
            // Sub-span row r from the bottom.
            const int r = reverse ? 2 - p : p;
            // Rows count from the bottom while pixel y grows downward: row 0 of the 150 box has
            // bottom 107 and top 83.
            const int bottom = y0 + side - r * cell - 3, top = y0 + side - (r + 1) * cell + 3;
            const int x = x0 - 10;
            if (reverse)
                Arrow(cv, x, top, x, bottom);
            else
                Arrow(cv, x, bottom, x, top);
            // The text width is subtracted so the number ends 4 pixels left of the arrow whatever
            // its digits.
            cv.TextOut(x - 4 - tw, (top + bottom - th) / 2, number);
        }
    }
}

TSubSpan1Dlg::TSubSpan1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SubSpan1Dlg");
    setWindowTitle(QStringLiteral("不等分割スパンの設定"));
    LabelXY = new QLabel(QStringLiteral("X方向のスパン数"), this);
    LabelXY->setObjectName("LabelXY");
    CboTotalSpan = new QComboBox(this);
    CboTotalSpan->setObjectName("CboTotalSpan");
    CboTotalSpan->addItem(QStringLiteral("1 ( 分割しない )"));
    // Row i stands for i + 1 sub-spans, which SubSpanEditCount relies on.
    for (int n = 2; n <= kSubSpanValues; ++n) CboTotalSpan->addItem(QString::number(n));
    Label9 = new QLabel(QStringLiteral("入力する順序"), this);
    Label9->setObjectName("Label9");
    CboDir = new QComboBox(this);
    // No entries are added here. While the box is empty its index is -1, which the guide draws as
    // the forward direction.
    CboDir->setObjectName("CboDir");
    LabelInfo1 = new QLabel(this);
    LabelInfo1->setObjectName("LabelInfo1");
    Label10 = new QLabel(QStringLiteral("mm"), this);
    Label10->setObjectName("Label10");
    PaintBox1 = new TGuideBox(this);
    BtnOk = new QPushButton(QStringLiteral("完了"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("中止"), this);
    BtnCancel->setObjectName("BtnCancel");

    auto* values = new QGridLayout;
    for (int i = 0; i < kSubSpanValues; ++i) {
        Labels[i] = new QLabel(QString::number(i + 1), this);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Edits[i] = new QLineEdit(this);
        Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Edits[i]->setMaximumWidth(80);
        values->addWidget(Labels[i], i, 0);
        values->addWidget(Edits[i], i, 1);
    }
    values->addWidget(Label10, 0, 2);

    auto* head = new QGridLayout;
    head->addWidget(LabelXY, 0, 0);
    head->addWidget(CboTotalSpan, 0, 1);
    head->addWidget(Label9, 1, 0);
    head->addWidget(CboDir, 1, 1);
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(LabelInfo1);
    left->addLayout(values);
    left->addStretch();
    middle->addLayout(left);
    middle->addWidget(PaintBox1, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(middle);
    all->addLayout(buttons);

    // activated comes only from the user's choice; setting the index in code does not emit it, so
    // SetStat must then be called by hand.
    connect(CboTotalSpan, &QComboBox::activated, this, [this] { CboTotalSpanClick(); });
    connect(CboDir, &QComboBox::activated, this, [this] { CboDirClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Has to come last, since it uses the labels, edits and paint box created above.
    SetStat();
}

void TSubSpan1Dlg::SetStat() {
    const int open = SubSpanEditCount(CboTotalSpan->currentIndex(), method1);
    for (int i = 0; i < kSubSpanValues; ++i) {
        Labels[i]->setVisible(i < open);
        // Surplus edits are disabled but keep their text, so it is back when the count is raised
        // again. BtnOkClick tells by the enabled state which values count.
        Edits[i]->setEnabled(i < open);
    }
    // The unit applies to lengths only.
    Label10->setVisible(method1 == 1 && open > 0);
    PaintBox1->update();
}

void TSubSpan1Dlg::InitData() {
    for (int i = 0; i < kSubSpanValues; ++i)
        Edits[i]->setText(TempData[i] > 0 ? QString::number(TempData[i]) : QString());
}

void TSubSpan1Dlg::BtnOkClick() {
    std::array<QString, kSubSpanValues> texts;
    int open = 0;
    for (int i = 0; i < kSubSpanValues; ++i) {
        texts[i] = Edits[i]->text();
        // SetStat opens the edits from the first one without gaps, so the last enabled one gives
        // the count.
        if (Edits[i]->isEnabled()) open = i + 1;
    }
    std::array<int32_t, kSubSpanValues> data{};
    if (!ReadSubSpanValues(texts, open, method1, BeamLen, data)) {
        // The dialog stays open with the typed texts, but TempData is zeroed; cancelling after a
        // refusal leaves no values in it.
        TempData.fill(0);
        return;
    }
    // Stored before done, so the values are ready when the modal call returns.
    TempData = data;
    done(1);
}

void TSubSpan1Dlg::CboTotalSpanClick() {
    SetStat();
}

// The direction changes only the guide; the edits keep their order, number 1 being the first
// sub-span measured.
void TSubSpan1Dlg::CboDirClick() {
    PaintBox1->update();
}

// Cancel, Escape and the close button all end here with 2.
void TSubSpan1Dlg::reject() {
    done(2);
}

} // namespace kv
