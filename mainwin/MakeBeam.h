#pragma once
// Form "大梁の作成" (MakeBeamDlg): creates girders of the current floor along
// a line named by its axis, from a start axis over a number of spans; "取消"
// takes the last creation back.  Created once at start-up and kept; the
// opener resets Done and the undo button and calls SetData before showing it.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kv6 {

class TMakeBeamDlg : public QDialog {
public:
    explicit TMakeBeamDlg(QWidget* parent = nullptr);

    // Fills the lists for the direction chosen in cboXY.
    void SetData();
    void cboXYSelect();
    void btnMakeClick();
    void btnUndoClick();

    QComboBox* cboXY = nullptr;
    QListWidget* lstAxis1 = nullptr; // the line the girders run along
    QListWidget* lstAxis2 = nullptr; // the axis of the first girder's start
    QComboBox* cboSpan = nullptr;
    QComboBox* cboMark = nullptr;
    QPushButton* btnMake = nullptr;
    QPushButton* btnUndo = nullptr;
    QPushButton* btnClose = nullptr;
    // The last creation: direction (0 X, 1 Y), line, first and last grid
    // index; and the number of creations since opening.
    int32_t DoneXY = 0;
    int32_t DoneFrame = 0;
    int32_t DoneJiku1 = 0;
    int32_t DoneJiku2 = 0;
    int32_t Done = 0;
};

extern TMakeBeamDlg* MakeBeamDlg;

} // namespace kv6
