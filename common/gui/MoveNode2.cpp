/*
 * Lets the user turn the nodes of one axis line about one of its ends and shows the choice as a
 * small live picture. FromControls copies the radio buttons and the edit into Form; GuidePaint
 * does so before it asks for a repaint and BtnOkClick before Form.Ok checks the angle, so picture
 * and result come from the same state. Form.Ok leaves a signed angle in radians and a direction
 * code, and a non-zero return value becomes the dialog's result. DirXY has to be set before the
 * dialog is shown, because the captions are chosen at that moment.
 */
#include "common/gui/MoveNode2.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr int kRotateGuideSize = 100;
// The small excess over 45 lets 45 itself through even with a rounding error; 45.01 is refused.
constexpr float kMaxAngle = 45.001f; // degrees

// Reads the dialog's Form by reference at paint time, so a changed choice needs only an update()
// to show.
class TRotateGuideBox : public QWidget {
public:
    TRotateGuideBox(const TMoveNode2Form& form, QWidget* parent) : QWidget(parent), FForm(form) {
        setFixedSize(kRotateGuideSize, kRotateGuideSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        kv::TPainterCanvas canvas(&painter);
        DrawRotateGuide(canvas, FForm.DirXY, FForm.Centre, FForm.Clockwise, width(), height());
    }

private:
    const TMoveNode2Form& FForm;
};

} // namespace

// The turn drawn is a fixed 20 degrees and does not follow the typed angle. Points are worked out
// in doubles for an X line and pass through the lambda at, which swaps and rounds last.
void DrawRotateGuide(kv::TCanvas& c, int dirXY, int centre, bool clockwise, int width, int height) {
    // Drawn for an X line (left to right across the middle); a Y line swaps
    // the coordinates, which mirrors the picture about the diagonal.
    const bool swap = dirXY == 1;
    auto at = [swap](double x, double y) {
        return swap ? QPoint(kv::Round(y), kv::Round(x)) : QPoint(kv::Round(x), kv::Round(y));
    };
    c.Pen = kv::TPen{};
    c.Brush.Style = kv::bsSolid;
    c.Brush.Color = kv::clWhite;
    c.Rectangle(0, 0, width, height);
    const double mid = height / 2.0;
    const double left = 15;
    const double right = width - 15.0;
    // The end the line turns about: the right end (lowest for a Y line,
    // which the swap puts at the bottom) for the first centre button.
    const double px = centre == 0 ? right : left;
    const double reach = centre == 0 ? left - right : right - left; // from the pivot to the far end
    // Screen angle of the turned line (y down): clockwise turns the far end
    // up when it lies left of the pivot.
    const double turn = 20.0 * std::numbers::pi / 180.0;
    // Three flips multiply: the sense, the side of the pivot the far end lies on, and the swap,
    // since a mirror reverses a rotation. On a 100 x 100 box with centre 0 and clockwise, px is 85
    // and reach -70: an X line's far end goes from (15, 50) to (19, 26), while a Y line gets sign
    // -1 and goes from (50, 15) to (74, 19).
    const double sign = (clockwise ? 1.0 : -1.0) * (reach < 0 ? 1.0 : -1.0) * (swap ? -1.0 : 1.0);
    const double ex = px + reach * std::cos(turn);
    const double ey = mid - sign * std::fabs(reach) * std::sin(turn);
    c.Pen.Style = kv::psDot;
    c.Pen.Color = kv::clBlack;
    QPoint a = at(left, mid);
    QPoint b = at(right, mid);
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());
    c.Pen.Style = kv::psSolid;
    a = at(px, mid);
    b = at(ex, ey);
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());
    // The nodes along the turned line.
    c.Brush.Color = kv::clWhite;
    // Drawn after the line so that the circles lie on top of it; k 0 is the pivot, k 3 the far
    // end.
    for (int k = 0; k <= 3; ++k) {
        const double t = k / 3.0;
        const QPoint n = at(px + (ex - px) * t, mid + (ey - mid) * t);
        c.Ellipse(n.x() - 3, n.y() - 3, n.x() + 4, n.y() + 4);
    }
    // The red arrow from the old far end towards the new one.
    c.Pen.Color = kv::clRed;
    const QPoint from = at(px + reach, mid);
    const QPoint to = at(ex, ey);
    c.MoveTo(from.x(), from.y());
    c.LineTo(to.x(), to.y());
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double len = std::hypot(dx, dy);
    // Both ends fall on one pixel when reach is 0, as at a width of 30, and the division would
    // then be by zero.
    if (len > 0) {
        const double ux = dx / len;
        const double uy = dy / len;
        QPolygon head;
        // The base of the head lies 6 pixels behind the tip and reaches 3 to either side; (uy,
        // -ux) is the unit vector across the arrow.
        head << to << QPoint(kv::Round(to.x() - 6 * ux + 3 * uy), kv::Round(to.y() - 6 * uy - 3 * ux))
             << QPoint(kv::Round(to.x() - 6 * ux - 3 * uy), kv::Round(to.y() - 6 * uy + 3 * ux));
        c.Brush.Color = kv::clRed;
        c.Polygon(head);
    }
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

int32_t TMoveNode2Form::DirCode(int dirXY, int centre, bool clockwise) {
    // The code is the diagonal along which the far end moves, counted as in MoveNode1.h (1 up,
    // clockwise to 8 upper left). Turning an X line clockwise about its right end takes the left
    // end up and to the right, hence 2.
    if (dirXY == 0) {
        if (centre == 0) return clockwise ? 2 : 4; // about the right end
        return clockwise ? 6 : 8;                  // about the left end
    }
    if (centre == 0) return clockwise ? 4 : 6; // about the lowest end
    return clockwise ? 8 : 2;                  // about the top end
}

// Temp and nDir are written only on the way to 1; after 0 or 2 they still hold the values of an
// earlier OK.
int TMoveNode2Form::Ok() {
    float angle = 0;
    if (!kv::TextToReal(Text.trimmed(), false, angle)) return 0;
    if (std::fabs(angle) > kMaxAngle) {
        kv::ShowWarning(QStringLiteral("-45～45の値を入力して下さい"));
        return 0;
    }
    // Empty text has come through the two tests above as 0; this tells it apart from a typed 0,
    // which returns 1 with Temp 0.
    if (Text.trimmed().isEmpty()) return 2;
    nDir = DirCode(DirXY, Centre, Clockwise);
    double rad = angle * std::numbers::pi / 180.0;
    // The sign for one sense is opposite on the two kinds of line: 30 clockwise gives +0.5236 on
    // an X line and -0.5236 on a Y line.
    if ((DirXY == 0 && !Clockwise) || (DirXY == 1 && Clockwise)) rad = -rad;
    Temp = static_cast<float>(rad);
    return 1;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TMoveNode2Dlg::TMoveNode2Dlg(QWidget* parent, const TButtonCaptions& captions) : QDialog(parent) {
    setObjectName("MoveNode2Dlg");
    setWindowTitle(QStringLiteral("節点の回転移動"));
    Edit1 = dlg::NewEdit(this, "Edit1", 80);
    QRadioButton* centres[2] = {};
    dlg::NewRadios(this, centres, "RadCenter", {"最も右側の軸", "最も左側の軸"});
    RadCenter1 = centres[0];
    RadCenter2 = centres[1];
    RadCenter1->setObjectName("RadCenter1");
    RadCenter2->setObjectName("RadCenter2");
    RadCenter1->setChecked(true);
    QRadioButton* senses[2] = {};
    dlg::NewRadios(this, senses, "RadRotate", {"時計回り", "反時計回り"});
    RadRotate1 = senses[0];
    RadRotate2 = senses[1];
    RadRotate1->setObjectName("RadRotate1");
    RadRotate2->setObjectName("RadRotate2");
    RadRotate1->setChecked(true);
    Guide = new TRotateGuideBox(Form, this);
    Guide->setObjectName("Guide");

    auto* centreBox = new QGroupBox(QStringLiteral("回転の中心"), this);
    auto* cl = new QVBoxLayout(centreBox);
    cl->addWidget(RadCenter1);
    cl->addWidget(RadCenter2);
    auto* senseBox = new QGroupBox(QStringLiteral("回転方向"), this);
    auto* sl = new QVBoxLayout(senseBox);
    sl->addWidget(RadRotate1);
    sl->addWidget(RadRotate2);
    auto* angle = new QHBoxLayout;
    angle->addWidget(new QLabel(QStringLiteral("回転角")));
    angle->addWidget(Edit1);
    angle->addWidget(new QLabel(QStringLiteral("0 ～ 45゜")));
    angle->addStretch();
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(centreBox);
    left->addWidget(senseBox);
    top->addLayout(left);
    top->addWidget(Guide);
    auto* buttons = dlg::NewButtonRow(this, captions.Ok, captions.Cancel, BtnOk, BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(angle);
    all->addLayout(buttons);

    // Connected only now, when Guide and Edit1 exist, because GuidePaint uses both. Choosing the
    // other button of a pair toggles two buttons and so calls it twice; update() merges the
    // repaints.
    for (QRadioButton* r : {RadCenter1, RadCenter2, RadRotate1, RadRotate2})
        connect(r, &QRadioButton::toggled, this, [this] { GuidePaint(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMoveNode2Dlg::FromControls() {
    Form.Centre = RadCenter2->isChecked() ? 1 : 0;
    Form.Clockwise = !RadRotate2->isChecked();
    Form.Text = Edit1->text();
}

// Runs at each show because the dialog is reused and DirXY may have changed. The first button
// stays centre 0, whether it reads right or lowest.
void TMoveNode2Dlg::FormActivate() {
    const bool y = DirXY == 1;
    RadCenter1->setText(y ? QStringLiteral("最も下側の軸") : QStringLiteral("最も右側の軸"));
    RadCenter2->setText(y ? QStringLiteral("最も上側の軸") : QStringLiteral("最も左側の軸"));
    GuidePaint();
}

void TMoveNode2Dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TMoveNode2Dlg::GuidePaint() {
    FromControls();
    Guide->update();
}

void TMoveNode2Dlg::BtnOkClick() {
    FromControls();
    const int result = Form.Ok();
    // 1 equals QDialog::Accepted; 2 closes the dialog too but is a different result for the
    // caller. After 0 it stays open with the text as typed.
    if (result != 0) done(result);
}

} // namespace kv
