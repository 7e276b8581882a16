#pragma once
// The designation tool box of edit mode 4 ("断面計算出力指定"): which set of
// beams the plan shows designated for the detailed section output, and the
// designation or release of every beam of the current floor.
#include <QDialog>

class QRadioButton;

namespace kv {
class TLinkLabel;
}

namespace kvw2 {

class TEditModes;
class TPlanDrawing;

class TModeMatDlg : public QDialog {
public:
    // parent: the window the box floats over; modes: the designation set
    // shown; drawing: the redraw after a designation.
    TModeMatDlg(QWidget* parent, TEditModes& modes, TPlanDrawing& drawing);

    void RadMatViewClick();
    // 1 designates, 0 releases every beam of the set chosen.
    void SetAllBeams(int value);

    QRadioButton* RadMatView0 = nullptr; // "壁梁"
    QRadioButton* RadMatView1 = nullptr; // "耐力壁"
    kv::TLinkLabel* LabelAllBeam1 = nullptr;
    kv::TLinkLabel* LabelAllBeam0 = nullptr;

private:
    TEditModes& fModes;
    TPlanDrawing& fDrawing;
};

} // namespace kvw2
