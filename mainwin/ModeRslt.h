#pragma once
// Form "計算結果の表示" (ModeRsltDlg): the results mode panel, created once at
// start-up and kept for the whole run.  The checked kind and the checked
// button of its group choose the main window's result view.
#include <QDialog>
#include <QRadioButton>
#include <vector>

namespace kv6 {

class TModeRsltDlg : public QDialog {
public:
    explicit TModeRsltDlg(QWidget* parent = nullptr);

    // Index of the first checked button of a group; the last index when none is.
    static int GroupIndex(const std::vector<QRadioButton*>& group);
    // Shows the group of the checked kind (and the displacement scale).
    void ShowGroup();
    void RadRsltClick(int kind);
    void RadPreClick();
    void RadStrClick();
    void RadMatClick();
    void RadDispScaleClick();

    // The kinds of results shown: none, preparation, stress, section design;
    // the main window enables the last three by the results that are valid.
    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
    QWidget* PanelRslt = nullptr;
    QWidget* PanelPre = nullptr;
    QWidget* PanelStr = nullptr;
    QWidget* PanelMat = nullptr;
    QWidget* PanelDispScale = nullptr;
    std::vector<QRadioButton*> RadPre;       // RadPre0..RadPre3, views 1..4
    std::vector<QRadioButton*> RadStr;       // RadStr0..RadStr8, views 5..13
    std::vector<QRadioButton*> RadMat;       // RadMat0..RadMat7, views 14..21
    std::vector<QRadioButton*> RadDispScale; // small, medium, large

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Apply(int view, bool status = true);
};

extern TModeRsltDlg* ModeRsltDlg;

} // namespace kv6
