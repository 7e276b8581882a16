#pragma once
// Form "節点の編集" (ModeNodeDlg): the node mode panel, created once at
// start-up and kept for the whole run.  Its checked operation is the main
// window's node sub-mode.
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <array>

namespace kv {
class TLegendBox;
class TLinkLabel;
} // namespace kv

namespace kv6 {

using kv::TLegendBox;
using kv::TLinkLabel;

class TModeNodeDlg : public QDialog {
public:
    explicit TModeNodeDlg(QWidget* parent = nullptr);

    // Index of the checked operation (the node sub-mode).
    int SubMode() const;
    // Shows the sub-panel of the checked operation.
    void ShowSubPanel();
    // Click on one of RadMode0..RadMode5.
    void RadModeClick();
    // "全節点を有効にする": every point that is no node becomes one.
    void LabelAllNodeClick();

    QWidget* PanelNodeMode = nullptr;
    std::array<QRadioButton*, 6> RadMode{};
    QRadioButton*& RadMode0 = RadMode[0];
    QRadioButton*& RadMode1 = RadMode[1];
    QRadioButton*& RadMode2 = RadMode[2];
    QRadioButton*& RadMode3 = RadMode[3];
    QRadioButton*& RadMode4 = RadMode[4];
    QRadioButton*& RadMode5 = RadMode[5];
    QWidget* PanelNodeCon = nullptr;
    TLegendBox* PaintBox1 = nullptr;
    TLegendBox* PaintBox2 = nullptr;
    TLinkLabel* LabelAllNode = nullptr;
    QWidget* PanelNodeLoad = nullptr;
    TLinkLabel* LabelLoad = nullptr;
    // Node load comments are written on the plan while checked.
    QCheckBox* ChkNodeStr = nullptr;
    QWidget* PanelNodeMove = nullptr;
    QRadioButton* RadMove1 = nullptr;
    QRadioButton* RadMove2 = nullptr;
    QRadioButton* RadMove3 = nullptr;
    QCheckBox* ChkApplyAll = nullptr;
    TLinkLabel* LabelMove = nullptr;
    QWidget* PanelNodeSup = nullptr;
    TLinkLabel* LabelSup = nullptr;
    QWidget* PanelNodeBase = nullptr;
    TLinkLabel* LabelBase = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TModeNodeDlg* ModeNodeDlg;

} // namespace kv6
