/*
 * Lets the user choose one of nine support conditions for a node and, for the two spring kinds, a
 * stiffness. The number of the checked radio, 0 to 8, is the kind that drives everything: SetStat
 * enables the stiffness edit and sets its unit, TheMark redraws its symbol, and OKBtnClick decides
 * whether a stiffness is needed. The stiffness leaves the dialog split into Bane1 and Bane2.
 */
#include "dialogs/InpSup.h"

#include "common/TextNumbers.h"
#include "model/PlanMarks.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace kv6 {

TInpSupDlg* InpSupDlg = nullptr;

// The mark keeps a callback instead of a number, so each repaint asks for the current kind and
// update() is enough to refresh it.
TSupportMark::TSupportMark(QWidget* parent, std::function<int()> kind)
    : QWidget(parent), fKind(std::move(kind)) {
    setObjectName("TheMark");
    setFixedSize(60, 50);
}

// Draws into an off-screen image first and copies it to the widget at the end. The inner block
// finishes the canvas on the image before the image is used as a source.
void TSupportMark::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    {
        kv::TPainterCanvas cv(&image);
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        cv.FillRect(0, 0, width(), height());
        // Without a callback the mark is drawn as kind 0.
        const int kind = fKind ? fKind() : 0;
        const int cx = width() / 2, cy = height() / 2 - 8;
        // The node: blue off the rigid floor, red otherwise.
        const kv::TColor colour = kind == 2 ? kv::clBlue : kv::clRed;
        cv.Pen = kv::TPen{colour, 1};
        cv.Brush = kv::TBrush{colour, kv::bsSolid};
        cv.Ellipse(cx - 5, cy - 5, cx + 5, cy + 5);
        cv.Pen = kv::TPen{kv::clGreen, 1};
        cv.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        DrawSupportMark(cv, kind, cx, cy, 5, -1);
        cv.End();
    }
    QPainter p(this);
    p.drawImage(0, 0, image);
}

TInpSupDlg::TInpSupDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSupDlg");
    setWindowTitle(QStringLiteral("節点の拘束条件"));
    // The position of a text is the kind number, and must match the order of the made array and of
    // Radios().
    const char* const texts[] = {"自動設定 ( 最下階は 「ピン支点」 ・ それ以外は 「剛床上にある節点」 )",
                                 "剛床上にある節点",
                                 "剛床上にない節点",
                                 "ローラー支点 ( XY 軸回り自由 ・ Z 軸方向固定 )",
                                 "固定支点 ( XY 軸回り固定 ・ Z 軸方向固定 )",
                                 "鉛直バネ支点 ( XY 軸回り自由 ・ Z 軸方向バネ )",
                                 "回転バネ支点 ( XY 軸回りバネ ・ Z 軸方向固定 )",
                                 "固定＋ピン支点 ( X 軸回り固定 ・ Y 軸回りピン )",
                                 "固定＋ピン支点 ( X 軸回りピン ・ Y 軸回り固定 )"};
    QRadioButton** made[] = {&RadSup0, &RadSup1, &RadSup2, &RadSup3, &RadSup4,
                             &RadSup5, &RadSup6, &RadSup7, &RadSup8};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        *made[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        (*made[i])->setObjectName(QStringLiteral("RadSup%1").arg(i));
        group->addButton(*made[i]);
    }
    EditBane = new QLineEdit(this);
    EditBane->setObjectName("EditBane");
    EditBane->setMaximumWidth(100);
    LabelBane = new QLabel(QStringLiteral("支点バネの剛性 ( 鉛直または回転 ) "), this);
    LabelUnit = new QLabel(this);
    LabelUnit->setObjectName("LabelUnit");
    LabelExp = new QLabel(this);
    LabelExp->setObjectName("LabelExp");
    LabelExp->setAlignment(Qt::AlignTop);
    // The callback reads all the radios, so the mark is created after them.
    TheMark = new TSupportMark(this, [this] { return static_cast<int>(GetSupIndex()); });
    auto* ok = new QPushButton(QStringLiteral("完了"), this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName("CancelBtn");

    auto* all = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* radios = new QVBoxLayout;
    for (QRadioButton* r : Radios()) radios->addWidget(r);
    top->addLayout(radios);
    top->addWidget(TheMark, 0, Qt::AlignTop);
    all->addLayout(top);
    auto* spring = new QHBoxLayout;
    spring->addWidget(LabelBane);
    spring->addWidget(EditBane);
    spring->addWidget(LabelUnit);
    spring->addWidget(LabelExp);
    spring->addStretch();
    all->addLayout(spring);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    all->addLayout(buttons);

    for (QRadioButton* r : Radios())
        connect(r, &QRadioButton::clicked, this, [this] {
            TheMark->update();
            SetStat();
        });
    connect(ok, &QPushButton::clicked, this, &TInpSupDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked does not emit clicked, so the handler above doesn't run and SetStat has to be
    // called here.
    RadSup0->setChecked(true);
    SetStat();
}

std::array<QRadioButton*, 9> TInpSupDlg::Radios() const {
    return {RadSup0, RadSup1, RadSup2, RadSup3, RadSup4, RadSup5, RadSup6, RadSup7, RadSup8};
}

// Tests kinds 0 to 7 and takes 8 for granted otherwise, so the result is a valid kind even if no
// radio is checked.
int32_t TInpSupDlg::GetSupIndex() {
    const auto radios = Radios();
    for (int i = 0; i < 8; ++i)
        if (radios[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 8;
}

// Must run after each change of the radios made by code. The exponent stands in a label of its
// own: kind 5 is entered in units of 10^7 N/mm, kind 6 in 10^6 N·m/rad. Other kinds show the
// second unit, but disabled.
void TInpSupDlg::SetStat() {
    const int kind = GetSupIndex();
    const bool spring = kind == 5 || kind == 6;
    for (QWidget* w : std::initializer_list<QWidget*>{EditBane, LabelBane, LabelUnit, LabelExp})
        w->setEnabled(spring);
    LabelUnit->setText(kind == 5 ? QStringLiteral("x 10  N/mm") : QStringLiteral("x 10  N・m/rad"));
    LabelExp->setText(kind == 5 ? QStringLiteral("7") : QStringLiteral("6"));
    TheMark->update();
}

void TInpSupDlg::OKBtnClick() {
    const int kind = GetSupIndex();
    // Kinds without a spring clear both parts, so no stiffness from an earlier choice remains.
    if (kind != 5 && kind != 6) {
        Bane1 = 0;
        Bane2 = 0;
        done(QDialog::Accepted);
        return;
    }
    float v = 0;
    // Text that can't be converted just leaves the dialog open, with Bane1 and Bane2 unchanged.
    if (!kv::TextToReal(EditBane->text().trimmed(), true, v)) return;
    // 0.001 is the smallest step Bane2 can hold; anything below counts as omitted.
    if (v < 0.001f) {
        kv::ShowWarning(QStringLiteral("支点バネの剛性を省略することは出来ません"));
        EditBane->setFocus();
        return;
    }
    // Whole units into Bane1, the thousandths into Bane2.
    const double t = std::trunc(static_cast<double>(v) * 10000.0);
    const double whole = std::trunc(t / 10000.0);
    // Bane1 is an int16_t, so a larger whole part is refused before the cast.
    if (whole > 32767.0) {
        kv::ShowWarning(QStringLiteral("値が適用範囲内にありません"));
        EditBane->setFocus();
        return;
    }
    Bane1 = static_cast<int16_t>(whole);
    Bane2 = static_cast<int16_t>(kv::Round((t - whole * 10000.0) * 0.1));
    done(QDialog::Accepted);
}

} // namespace kv6
