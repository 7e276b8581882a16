#pragma once
// Form "節点の平行移動" (MoveNode1Dlg): the offset of the selected nodes from
// their axis crossing.  Created once at start-up and kept for the whole run;
// the main window sets MoveDir, CboDir and the edits of that direction,
// shows it modally and on OK reads MoveDir, MoveX, MoveY and CboDef.
// Both editions use it, each with its own button captions.
#include "common/gui/AxisForms.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {

class TCanvas;

// The direction edits of the dialog.
enum TMoveEdit { kMoveUp, kMoveRight, kMoveDown, kMoveLeft, kMoveEdits };

// Whether the edit belongs to direction dir (0 "移動しない", 1 "上" .. 8
// "左上", clockwise).
bool MoveEditShown(int dir, int edit);

// The guide picture of the direction on a box of width x height: a
// 100 x 100 square in the face colour on dotted blue cross lines and a black
// seven-point arrow towards the direction (none for 0).
void DrawMoveGuide(kv::TCanvas& canvas, int dir, int width, int height);

// The widget-free state of the dialog.
class TMoveNode1Form {
public:
    int32_t MoveDir = 0;
    std::array<QString, kMoveEdits> Text; // up, right, down, left (mm)
    float MoveX = 0;                      // right positive, mm
    float MoveY = 0;                      // up positive, mm
    int FocusEdit = -1;                   // the edit refused by Ok, -1 none

    // "OK": the edits of the direction into MoveX and MoveY; false after a
    // warning (FocusEdit names the edit).
    bool Ok();
};

class TMoveNode1Dlg;

// A selected point's move as its table holds it: the direction (0..8) and
// the offsets right and up (mm).
struct TPointMove {
    int Dir = 0;
    int X = 0;
    int Y = 0;
};
// Presets dlg from the selected points' moves: the first one's direction
// and offsets, direction 0 when the points differ or the direction is
// outside 0..8.  The edits of the direction get the offsets' sizes; the
// others are cleared.
void PresetMoveNode1(TMoveNode1Dlg& dlg, const std::vector<TPointMove>& moves);

class TMoveNode1Dlg : public QDialog {
public:
    // fromCrossing: the first item of CboDef, the distance from the axis
    // crossing, as the edition words it.
    explicit TMoveNode1Dlg(QWidget* parent = nullptr, const TButtonCaptions& captions = {},
                           const QString& fromCrossing = QStringLiteral("XY 軸の交点からの距離"));

    TMoveNode1Form Form;
    int32_t& MoveDir = Form.MoveDir;
    float& MoveX = Form.MoveX;
    float& MoveY = Form.MoveY;

    QComboBox* CboDir = nullptr;
    QLineEdit* EditUp = nullptr;
    QLineEdit* EditRight = nullptr;
    QLineEdit* EditDown = nullptr;
    QLineEdit* EditLeft = nullptr;
    QComboBox* CboDef = nullptr;
    QWidget* PaintBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The direction chosen: MoveDir, the guide and the edits in view.
    void CboDirClick(int index);
    void FormActivate();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit(int edit) const;
    std::array<QLabel*, kMoveEdits> FArrows{};
};

} // namespace kv
