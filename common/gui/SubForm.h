#pragma once
// Form "床組の設定" (SubForm): the floor-framing editor of one span, used by
// both editions.  Created once at start-up and kept for the whole run; it
// reads the edition's marks and member loads through TFramingLists, and the
// edition binds its sub-dialogs and its list overview.  Its caller loads the span's
// pattern into SubData, fills SubWork.MainGrid and CantiLine, the mark combos,
// the colours and the display switches, calls InitData and shows it modally.
// "完了" gives the modal result 1 with SubData holding the edited Data, Beam
// and Slab parts, "中止" gives 2.
//
// The pattern editing is TSubFrameEdit and the drawing TSubFrameView; the
// form binds them to its controls, the span view and the sub-dialogs.
#include "common/Records.h"
#include "common/gui/FramingLists.h"
#include "common/gui/SubFrameEdit.h"
#include "common/gui/SubFrameView.h"
#include "platform/PainterCanvas.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace kv {

class TInpSlabDlg;
class TSubSpan0Dlg;
class TSubSpan1Dlg;

class TSubForm;

// The span view's paint box: an image that the form draws on through its
// canvas, shown by the paint event with the rubber band of a sub-beam being
// drawn painted over it (the image is never touched by the band).
class TSubViewBox : public QWidget {
public:
    explicit TSubViewBox(TSubForm* form, QWidget* parent);
    // Resizes the widget and its image; white afterwards.
    void SetSize(int width, int height);
    kv::TPainterCanvas& Canvas() { return FCanvas; }
    const QImage& Image();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TSubForm* FForm;
    QImage FImage;
    kv::TPainterCanvas FCanvas;
};

// What the unequal sub-span dialog is given and hands back.
struct TUnequalSpans {
    int Direction = 0; // 0 X, 1 Y
    int Mode = 1;      // 1 lengths, 2 ratios
    float BeamLen = 0; // lengths: the shorter span side along the direction (mm)
    int Count = 0;     // sub-spans - 1
    int Reverse = 0;   // measuring from the right / the top
    std::array<int, 8> Values{};
};

class TSubForm : public QDialog {
public:
    // lists: the edition's marks and member loads; they outlive the form.
    explicit TSubForm(TFramingLists& lists, QWidget* parent = nullptr);
    // Builds the sub-grid and the working form of SubData and shows it.
    void InitData();
    // The caller's filling of the mark combos: the name parts of SubBeamName
    // and of the non-empty SlabName entries, each at the remembered default
    // (an invalid one is replaced by the first entry, -1 for an empty list).
    void FillMarkCombos();

    kv::SubFrame SubData{};
    kv::SubFrameWork SubWork{};
    int32_t ModifiedFlag = 0;
    QColor SelectColor;
    QColor SubBeamColor;
    QColor SlabColor;
    QColor WallColor;
    int32_t ToolPos = 0;
    // The program's mouse mode: 0 the right button selects and the left one
    // inputs, 1 the left button selects.
    int16_t nMouseMode = 0;

    TFramingLists& Lists;
    // The pattern editing and the drawing over SubData and SubWork.
    TSubFrameEdit Edit;
    TSubFrameView View;

    // View state.
    int ZoomNum = 2;
    int CmPerPix = 50;
    int CharH = 11;
    int CharW = 5;
    // Drawing a sub-beam by dragging: the press position, the last rubber
    // band end and the grid position (i, j) of the start point.
    bool BeamSwitch = false;
    QPoint BeamInit;
    QPoint BeamOld;
    std::array<int, 2> BeamStart{};
    bool DragRectSwitch = false;
    QPoint DragInit;
    QPoint DragOld;

    // The sub-dialogs, each shown modally; true on its modal result 1.  They
    // are bound to the program's dialogs when the form is created and can be
    // replaced.
    // Equal division of direction dir: count = sub-spans - 1, in and out.
    std::function<bool(int dir, int& count)> EqualSpanDialog;
    std::function<bool(TUnequalSpans& spans)> UnequalSpanDialog;
    // Slab input: the name shown first in, the chosen name out.
    std::function<bool(QString& name)> SlabDialog;
    // Sub-beam input: the last selected sub-beam's mark and items 3..8 in,
    // the groups chosen out; single: one sub-beam selected.
    std::function<bool(TSubBeamAttrs& attrs, bool single)> SubBeamDialog;
    // The edition's member monitor: status is the list it is to show (2
    // sub-beams, 3 slabs); show false refreshes it only while it is open,
    // true shows it.
    std::function<void(int status, bool show)> OverViewHook;

    // The runs of the shared sub-dialogs through their public fields, for
    // the editions' bindings; false when the dialog is missing or cancelled.
    static bool RunEqualSpans(TSubSpan0Dlg* dlg, QWidget* owner, int dir, int& count);
    static bool RunUnequalSpans(TSubSpan1Dlg* dlg, QWidget* owner, TUnequalSpans& spans);
    static bool RunSlabInput(TInpSlabDlg* dlg, QWidget* owner, const QComboBox* marks, QString& name);

    // Controls.
    QComboBox* CboSubBeamMark = nullptr;
    QComboBox* CboSubBeamMark2 = nullptr;
    QComboBox* CboSlabMark = nullptr;
    QComboBox* CboContents = nullptr;
    QPushButton* SBMode0 = nullptr;
    QPushButton* SBMode1 = nullptr;
    QCheckBox* ChkBeamMark = nullptr;
    QCheckBox* ChkSlabMark = nullptr;
    QCheckBox* ChkDrawWall = nullptr;
    QCheckBox* ChkDrawLoadNum = nullptr;
    QCheckBox* ChkDrawNodeNum = nullptr;
    QComboBox* CboBeamXY = nullptr;
    QComboBox* CboSpanX = nullptr;
    QComboBox* CboSpanY = nullptr;
    QComboBox* CboNode1 = nullptr;
    QComboBox* CboNode2 = nullptr;
    QPushButton* BtnInput = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* ZoomIn2 = nullptr;
    QPushButton* ZoomOut2 = nullptr;
    QLabel* LabelSetX = nullptr;
    QLabel* LabelSetY = nullptr;
    QLabel* LabelPlaceBeam = nullptr;
    QLabel* LabelPlaceSlab = nullptr;
    QLabel* LabelClear = nullptr;
    QLabel* LabelMakeBeam = nullptr;
    QLabel* LabelSelectAll = nullptr;
    QLabel* LabelSelectEnd = nullptr;
    QLabel* LabelInputBeam = nullptr;
    QLabel* LabelDeleteBeam = nullptr;
    QLabel* LabelEscBeam = nullptr;
    QLabel* LabelInputSlab = nullptr;
    QLabel* LabelDeleteSlab = nullptr;
    QLabel* LabelEscSlab = nullptr;
    QLabel* LabelOverView = nullptr;
    QLabel* StatusBar1 = nullptr;
    QListWidget* lstBeam = nullptr;
    QListWidget* lstSlab = nullptr;
    QWidget* PanelTool = nullptr;
    QWidget* PanelBeam = nullptr;
    QWidget* PanelSlab = nullptr;
    QTabWidget* PageTool = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TSubViewBox* TheView = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* MnuCont0 = nullptr;
    QAction* MnuCont1 = nullptr;
    QAction* MnuInput = nullptr;
    QAction* MnuDelete = nullptr;
    QAction* MnuSelectAll = nullptr;
    QAction* MnuSelectEnd = nullptr;
    QAction* MnuToolLeft = nullptr;
    QAction* MnuToolRight = nullptr;

    // Mouse on the view (pixels of TheView).  Down returns whether the
    // view's pop-up menu may open for this click.
    bool TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Esc, Page Up, Page Down and Delete, previewed for the whole form.
    void FormKeyDown(int Key);
    void ZoomIn2Click();
    void ZoomOut2Click();

    // The commands.
    void BtnOkClick();
    void SetContents(int contents);
    void LabelSetClick(int dir);
    void DeleteChosen();
    void InputSelected();
    void SelectAllClick();
    void UnselectAll();
    void LabelClearClick();
    void LabelPlaceBeamClick();
    void LabelPlaceSlabClick();
    void LabelMakeBeamClick();
    void LabelOverViewClick();
    void SetToolPos(int pos);

    // The view.
    void SetViewScale();
    void ClearView();
    void DrawView();
    // The whole view drawn on any canvas (the screen's image, or a recording
    // canvas in tests).
    void DrawViewOn(kv::TCanvas& canvas) const;
    TSubViewOptions ViewOptions() const;
    void UpdateTools();

    // The span side lengths along direction dir (mm), the shorter of the two.
    float SideLength(int dir) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;
    void reject() override;

private:
    void BuildControls();
    // The parts of BuildControls, in the order of creation.
    void BuildTopControls();
    void BuildBeamPanel();
    void BuildSlabPanel();
    void BuildToolPages();
    void LayOutToolPanel();
    void BuildMenus();
    void Repaint();
    void ShowCounts();
    void FillNodeCombos();
    void FillBeamList();
    void FillSlabList();
    void RefillAfterEdit();
    void SelectInBeamList(int k);
    void SelectInSlabList(int p);
    void LstBeamSelect();
    void LstSlabSelect();
    void EnableBeamLinks(bool on);
    void EnableSlabLinks(bool on);
    void SetEqualSpans(int dir);
    void SetUnequalSpans(int dir, int mode);

    std::vector<int> FBeamRows; // sub-beam record of each lstBeam line
    bool FUpdating = false;     // a control is being set by the form itself
};

} // namespace kv
