#pragma once
// Form "大梁の作成" (MakeBeamDlg): creates main beams of the current floor
// along a line named by its axis, from a start axis over a number of spans;
// "取消" takes the last creation back.  Both editions use it: each hands in
// its axis names, its beam marks and the placing and removing of a run on
// its own model through TMakeBeamModel.  Created once and kept; the opener
// resets Done and the undo button and calls SetData before showing it.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kv {

// What the dialog needs of an edition.  A run lies on line (an axis index
// of the other direction) and covers the grid points start..end along
// direction xy (0 X, 1 Y).
class TMakeBeamModel {
public:
    virtual ~TMakeBeamModel() = default;
    // The names of the axes of direction dir, first to last.
    virtual QStringList AxisNames(int dir) const = 0;
    // The name parts of the main beam section list.
    virtual QStringList MarkNames() const = 0;
    // Point k of the line: in use, and the start of a beam in direction xy.
    virtual bool PointInUse(int xy, int line, int k) const = 0;
    virtual bool StartsBeam(int xy, int line, int k) const = 0;
    // Places the run with section mark; false when refused (the user told).
    virtual bool PlaceBeam(int xy, int line, int start, int end, int mark) = 0;
    // Removes the beams that start on points start..end-1 of the line and
    // redraws the plan.
    virtual void RemoveRun(int xy, int line, int start, int end) = 0;
};

class TMakeBeamDlg : public QDialog {
public:
    TMakeBeamDlg(TMakeBeamModel& model, QWidget* parent = nullptr);

    // Fills the lists for the direction chosen in cboXY.
    void SetData();
    void cboXYSelect();
    void btnMakeClick();
    void btnUndoClick();

    QComboBox* cboXY = nullptr;
    QListWidget* lstAxis1 = nullptr; // the line the beams run along
    QListWidget* lstAxis2 = nullptr; // the axis of the first beam's start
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

private:
    TMakeBeamModel& fModel;
};

} // namespace kv
