#pragma once
// Form "断面計算出力指定" (ModeMatDlg): the section-output mode panel, created
// once at start-up and kept.  It chooses what a click on the plan designates
// and designates or releases every girder or column of the floor at once.
#include <QDialog>

class QRadioButton;

namespace kv {
class TLegendBox;
class TLinkLabel;
} // namespace kv

namespace kv6 {

using kv::TLinkLabel;

class TModeMatDlg : public QDialog {
public:
    explicit TModeMatDlg(QWidget* parent = nullptr);

    void RadMatViewClick();
    // Every girder (items 15, 16) or column (item 14) of the floor := value.
    void SetAllBeams(int value);
    void SetAllColumns(int value);
    // The four links work for girders and columns only.
    void LabelState();

    QRadioButton* RadMatView0 = nullptr;
    QRadioButton* RadMatView1 = nullptr;
    TLinkLabel* LabelAllBeam1 = nullptr;
    TLinkLabel* LabelAllBeam0 = nullptr;
    TLinkLabel* LabelAllCol1 = nullptr;
    TLinkLabel* LabelAllCol0 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TModeMatDlg* ModeMatDlg;

} // namespace kv6
