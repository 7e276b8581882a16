/*
 * Asks for a parallel shift of nodes: a direction and one or two distances in mm. CboDirClick
 * takes the direction, shows the edits that MoveEditShown allows for it and repaints the guide.
 * OKBtnClick copies the edit texts into Form, whose Ok checks them and works out MoveX and MoveY.
 * Directions run clockwise from 1 (up) to 8 (up left), with 0 for no move, and are also the item
 * indexes of CboDir.
 */
#include "common/gui/MoveNode1.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr int kMoveGuideSize = 140;
constexpr float kMaxMove = 30000.0f; // mm, the node offsets are SmallInt items

// Paints the arrow for a direction kept elsewhere. FDir is a reference, not a copy, so each
// repaint shows the current value and the variable must live as long as the box paints.
class TMoveGuideBox : public QWidget {
public:
    TMoveGuideBox(const int32_t& dir, QWidget* parent) : QWidget(parent), FDir(dir) {
        setFixedSize(kMoveGuideSize, kMoveGuideSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        kv::TPainterCanvas canvas(&painter);
        DrawMoveGuide(canvas, FDir, width(), height());
    }

private:
    const int32_t& FDir;
};

} // namespace

// Presets the move that all entries share. One entry that differs in direction or distance turns
// the preset into 0, no move, with empty edits. An empty list leaves the dialog as it was.
void PresetMoveNode1(TMoveNode1Dlg& dlg, const std::vector<TPointMove>& moves) {
    if (moves.empty()) return;
    const TPointMove& first = moves.front();
    int dir = first.Dir;
    for (const TPointMove& m : moves)
        if (m.Dir != dir || m.X != first.X || m.Y != first.Y) {
            dir = 0;
            break;
        }
    if (dir < 0 || dir > 8) dir = 0;
    dlg.MoveDir = dir;
    dlg.CboDir->setCurrentIndex(dir);
    dlg.CboDirClick(dir);
    // Old text would otherwise come back into view when the user picks another direction.
    for (QLineEdit* e : {dlg.EditUp, dlg.EditRight, dlg.EditDown, dlg.EditLeft}) e->clear();
    // The side gives the sign, so the edits take absolute values: direction 6 with X -200 and Y
    // -100 shows 100 down and 200 left.
    if (MoveEditShown(dir, kMoveUp)) dlg.EditUp->setText(QString::number(std::abs(first.Y)));
    if (MoveEditShown(dir, kMoveRight)) dlg.EditRight->setText(QString::number(std::abs(first.X)));
    if (MoveEditShown(dir, kMoveDown)) dlg.EditDown->setText(QString::number(std::abs(first.Y)));
    if (MoveEditShown(dir, kMoveLeft)) dlg.EditLeft->setText(QString::number(std::abs(first.X)));
}

// Each edit serves its own direction and the two diagonals beside it, so a straight move shows one
// edit and a diagonal two: 2 (up right) shows up and right. Opposite edits never show together,
// which the sums in Ok rely on.
bool MoveEditShown(int dir, int edit) {
    switch (edit) {
    case kMoveUp:
        return dir == 1 || dir == 2 || dir == 8;
    case kMoveRight:
        return dir == 2 || dir == 3 || dir == 4;
    case kMoveDown:
        return dir == 4 || dir == 5 || dir == 6;
    case kMoveLeft:
        return dir == 6 || dir == 7 || dir == 8;
    default:
        return false;
    }
}

void DrawMoveGuide(kv::TCanvas& c, int dir, int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    c.Pen = kv::TPen{};
    c.Brush.Style = kv::bsSolid;
    c.Brush.Color = kv::clBtnFace;
    c.Pen.Color = kv::clBtnFace;
    // Pen and brush both have the face colour here, so this wipes the arrow of the last direction.
    c.Rectangle(0, 0, width, height);
    // The cross lines of the axes, then the square of the node's place.
    c.Pen.Color = kv::clBlue;
    c.Pen.Style = kv::psDot;
    c.MoveTo(0, cy);
    c.LineTo(width, cy);
    c.MoveTo(cx, 0);
    c.LineTo(cx, height);
    c.Pen.Style = kv::psSolid;
    c.Pen.Color = kv::clBlack;
    c.Brush.Color = kv::clBtnFace;
    // Clear, so that the square does not cover the cross lines.
    c.Brush.Style = kv::bsClear;
    c.Rectangle(cx - 50, cy - 50, cx + 50, cy + 50);
    if (dir < 1 || dir > 8) return;
    // The arrow drawn pointing right from the centre, turned to the
    // direction (1 up, then clockwise in steps of 45 degrees).
    static const int shape[7][2] = {{0, -5}, {25, -5}, {25, -13}, {45, 0}, {25, 13}, {25, 5}, {0, 5}};
    // Direction 3 (right) is the shape unturned. Direction 1 gives -90 degrees, and the tip (45,
    // 0) lands at (0, -45) from the centre, still inside the square that reaches 50.
    const double a = (dir - 3) * std::numbers::pi / 4.0; // screen angle, y down
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    QPolygon arrow;
    for (const auto& p : shape)
        arrow << QPoint(cx + kv::Round(p[0] * ca - p[1] * sa), cy + kv::Round(p[0] * sa + p[1] * ca));
    c.Brush.Style = kv::bsSolid;
    c.Brush.Color = kv::clBlack;
    c.Pen.Color = kv::clBlack;
    c.Polygon(arrow);
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

bool TMoveNode1Form::Ok() {
    // MoveX and MoveY change only when every shown edit passes; at the first bad one FocusEdit
    // names it and the old values stay. Hidden and blank edits count as 0.
    FocusEdit = -1;
    std::array<float, kMoveEdits> v{};
    for (int e = 0; e < kMoveEdits; ++e) {
        if (!MoveEditShown(MoveDir, e)) continue;
        const QString text = Text[static_cast<std::size_t>(e)].trimmed();
        if (text.isEmpty()) continue;
        float x = 0;
        bool ok = kv::TextToReal(text, true, x);
        // A typed 0 is refused; a blank edit is the way to give no distance on that side.
        if (ok && x < 0.001f) {
            kv::ShowWarning(QStringLiteral("正の実数値を入力して下さい"));
            ok = false;
        } else if (ok && x > kMaxMove) {
            kv::ShowWarning(QStringLiteral("入力出来る最大値は30000です"));
            ok = false;
        }
        if (!ok) {
            FocusEdit = e;
            return false;
        }
        v[static_cast<std::size_t>(e)] = x;
    }
    // Right and up are positive. One term of each difference is 0, because its edit is hidden:
    // left 250.4 gives 0 - 250.4, rounded to -250.
    MoveX = static_cast<float>(kv::Round(static_cast<double>(v[kMoveRight]) - v[kMoveLeft]));
    MoveY = static_cast<float>(kv::Round(static_cast<double>(v[kMoveUp]) - v[kMoveDown]));
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TMoveNode1Dlg::TMoveNode1Dlg(QWidget* parent, const TButtonCaptions& captions, const QString& fromCrossing)
    : QDialog(parent) {
    setObjectName("MoveNode1Dlg");
    setWindowTitle(QStringLiteral("節点の平行移動"));
    CboDir = dlg::NewCombo(this, "CboDir",
                           {QStringLiteral("移動しない"), QStringLiteral("上"), QStringLiteral("右上"),
                            QStringLiteral("右"), QStringLiteral("右下"), QStringLiteral("下"),
                            QStringLiteral("左下"), QStringLiteral("左"), QStringLiteral("左上")});
    CboDef = dlg::NewCombo(this, "CboDef", {fromCrossing, QStringLiteral("現在の位置からの距離")});
    // No choice yet: FormActivate then picks item 0 on the first show, unless the caller has set
    // one.
    CboDef->setCurrentIndex(-1);
    EditUp = dlg::NewEdit(this, "EditUp", 80);
    EditRight = dlg::NewEdit(this, "EditRight", 80);
    EditDown = dlg::NewEdit(this, "EditDown", 80);
    EditLeft = dlg::NewEdit(this, "EditLeft", 80);
    PaintBox1 = new TMoveGuideBox(Form.MoveDir, this);
    PaintBox1->setObjectName("PaintBox1");

    // The edits around the guide, each with its arrow and unit.
    const char* arrows[kMoveEdits] = {"↑", "→", "↓", "←"};
    auto* grid = new QGridLayout;
    const int cells[kMoveEdits][2] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};
    for (int e = 0; e < kMoveEdits; ++e) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        FArrows[static_cast<std::size_t>(e)] = new QLabel(QString::fromUtf8(arrows[e]), box);
        row->addWidget(FArrows[static_cast<std::size_t>(e)]);
        // CboDirClick hides an edit through its parent, so that has to be this box, which also
        // holds the arrow and the unit.
        Edit(e)->setParent(box);
        // Fixed width: the form is laid out once while no edit may be in
        // view, and an edit shown later would get only its minimum width.
        Edit(e)->setFixedWidth(Edit(e)->maximumWidth());
        row->addWidget(Edit(e));
        row->addWidget(new QLabel(QStringLiteral("mm"), box));
        grid->addWidget(box, cells[e][0], cells[e][1], Qt::AlignCenter);
    }
    grid->addWidget(PaintBox1, 1, 1, Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("移動方向")));
    top->addWidget(CboDir);
    top->addStretch();
    auto* def = new QHBoxLayout;
    def->addWidget(new QLabel(QStringLiteral("移動量")));
    def->addWidget(CboDef);
    def->addStretch();
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewButtonRow(this, captions.Ok, captions.Cancel, ok, cancel);
    OKBtn = ok;
    CancelBtn = cancel;
    OKBtn->setObjectName("OKBtn");
    CancelBtn->setObjectName("CancelBtn");
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(def);
    all->addLayout(grid);
    all->addLayout(buttons);

    connect(CboDir, &QComboBox::activated, this, [this](int i) { CboDirClick(i); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, as it needs the boxes, the edits and PaintBox1; all edits start hidden.
    CboDirClick(0);
}

// The order has to match the kMove indexes that MoveEditShown and Ok use; edit must be
// 0..kMoveEdits - 1.
QLineEdit* TMoveNode1Dlg::Edit(int edit) const {
    QLineEdit* const edits[kMoveEdits] = {EditUp, EditRight, EditDown, EditLeft};
    return edits[edit];
}

// An index below 0 (nothing chosen) counts as no move. setCurrentIndex does not send activated, so
// this does not call itself.
void TMoveNode1Dlg::CboDirClick(int index) {
    MoveDir = index < 0 ? 0 : index;
    if (CboDir->currentIndex() != MoveDir) CboDir->setCurrentIndex(MoveDir);
    for (int e = 0; e < kMoveEdits; ++e) {
        // The edit's row (arrow, edit, unit) follows the direction.
        Edit(e)->parentWidget()->setVisible(MoveEditShown(MoveDir, e));
    }
    PaintBox1->update();
}

void TMoveNode1Dlg::FormActivate() {
    if (CboDef->currentIndex() < 0) CboDef->setCurrentIndex(0);
    // The caller sets the combo box; the guide and the edits follow it.
    CboDirClick(CboDir->currentIndex());
}

void TMoveNode1Dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// All edit texts are copied, as Ok skips the hidden ones itself. On a refusal the dialog stays
// open with the focus in the refused edit.
void TMoveNode1Dlg::OKBtnClick() {
    for (int e = 0; e < kMoveEdits; ++e) Form.Text[static_cast<std::size_t>(e)] = Edit(e)->text();
    if (!Form.Ok()) {
        if (Form.FocusEdit >= 0) Edit(Form.FocusEdit)->setFocus();
        return;
    }
    done(1);
}

} // namespace kv
