#pragma once
// The node tool box of edit mode 2: the sub-mode (point state, move, load),
// the legend of the point states, the move kind and the input labels.
#include <QDialog>
#include <array>

class QCheckBox;
class QRadioButton;
class QWidget;

namespace kv {
class TCommands;
class TLinkLabel;
class TLegendBox;
} // namespace kv

namespace kvw2 {

class TEditModes;
class TPlanDrawing;

class TModeNodeDlg : public QDialog {
public:
    // parent: the window the box floats over; editModes: the node sub-mode;
    // drawing: the redraws; commands: the move and load input commands.
    TModeNodeDlg(QWidget* parent, TEditModes& editModes, TPlanDrawing& drawing, kv::TCommands& commands);

    // A sub-mode chosen: NodeView, the panel, the status text, the end of
    // the selection and the redraw.
    void RadModeClick();
    void ShowPanel();
    // "全節点を有効にする": every point not in use is taken into use.
    void LabelAllNodeClick();
    // The input labels by the main window's rule and their commands.
    void EnableLabels(bool move, bool load);

    std::array<QRadioButton*, 3> RadMode{};
    QWidget* PanelNodeMode = nullptr;
    QWidget* PanelNodeCon = nullptr;
    QWidget* PanelNodeMove = nullptr;
    QWidget* PanelNodeLoad = nullptr;
    kv::TLegendBox* PaintBox1 = nullptr;
    kv::TLegendBox* PaintBox2 = nullptr;
    kv::TLinkLabel* LabelAllNode = nullptr;
    QRadioButton* RadMove1 = nullptr;
    QRadioButton* RadMove2 = nullptr;
    QRadioButton* RadMove3 = nullptr;
    kv::TLinkLabel* LabelMove = nullptr;
    kv::TLinkLabel* LabelLoad = nullptr;
    QCheckBox* ChkNodeStr = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The move command of the chosen kind.
    QString MoveCommand() const;

    TEditModes& fModes;
    TPlanDrawing& fDrawing;
    kv::TCommands& fCommands;
};

} // namespace kvw2
