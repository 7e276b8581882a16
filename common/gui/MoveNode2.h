#pragma once
// Form "節点の回転移動" (MoveNode2Dlg): turns the selected nodes of one axis
// line about its end node.  Created once at start-up and kept for the whole
// run; the main window sets DirXY and empties Edit1, shows it modally and on
// OK reads Temp, nDir and RadCenter1.
// Both editions use it, each with its own button captions.
#include "common/gui/AxisForms.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kv {

class TCanvas;

// The guide picture on a box of width x height: the dotted node line, the
// line turned about the chosen end (centre 0 the first button's end), the
// nodes and a red arrow; for a Y line (dirXY 1) mirrored about the diagonal.
void DrawRotateGuide(kv::TCanvas& canvas, int dirXY, int centre, bool clockwise, int width, int height);

// The widget-free state of the dialog.
class TMoveNode2Form {
public:
    int32_t DirXY = 0;     // 0 the nodes lie on one X-direction line, 1 on a Y line
    int Centre = 0;        // 0 RadCenter1 (right / lowest end), 1 RadCenter2 (left / top end)
    bool Clockwise = true; // RadRotate1 "時計回り", else RadRotate2
    QString Text;          // the angle in degrees
    float Temp = 0;        // the angle, radians, signed (after OK)
    int32_t nDir = 0;      // direction code the moved nodes get

    // The direction code of a line, centre and sense.
    static int32_t DirCode(int dirXY, int centre, bool clockwise);
    // "OK": 1 with Temp and nDir set, 2 for an empty edit (nothing to turn),
    // 0 after a warning (the dialog stays open).
    int Ok();
};

class TMoveNode2Dlg : public QDialog {
public:
    explicit TMoveNode2Dlg(QWidget* parent = nullptr, const TButtonCaptions& captions = {});

    TMoveNode2Form Form;
    int32_t& DirXY = Form.DirXY;
    float& Temp = Form.Temp;
    int32_t& nDir = Form.nDir;

    QLineEdit* Edit1 = nullptr;
    QRadioButton* RadCenter1 = nullptr;
    QRadioButton* RadCenter2 = nullptr;
    QRadioButton* RadRotate1 = nullptr;
    QRadioButton* RadRotate2 = nullptr;
    QWidget* Guide = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void FormActivate();
    void GuidePaint();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FromControls();
};

} // namespace kv
