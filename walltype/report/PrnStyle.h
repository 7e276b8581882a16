#pragma once
// The print settings and report-item dialog "印刷書式と項目の設定" of the
// wall-type edition: the report's layout (fonts, margins, line spacing,
// drawing scales, line widths, grey fill, drawing options), the 59 report
// items and the standardized report.  The caller fills it from the settings
// (SetData), shows it and on modal result 1 stores it back (GetData).
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace kvw2 {

class TPrnStyleDlg : public QDialog {
public:
    explicit TPrnStyleDlg(QWidget* parent = nullptr);

    // The controls from the print settings, PrnItem and bStdReport.
    void SetData();
    // The controls back into the settings; a scale not above 0 is stored as 5.
    void GetData();

    void TreeView1Click();
    void LabelAllOffClick();
    void LabelResetClick();
    void HeaderBtnClick();
    void OKBtnClick();
    void PrintBtnClick();
    void PreviewBtnClick();
    // One check of the OK validation: false when text is not a positive
    // integer (isReal: a non-negative real).  Once failed is set, later
    // checks neither test nor show anything.
    bool CheckValue(const QString& text, const QString& name, bool& failed, bool isReal);

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QLineEdit *EditFontSize1 = nullptr, *EditFontSize2 = nullptr, *EditLeftMargin1 = nullptr,
              *EditTopMargin1 = nullptr, *EditPrnScale1 = nullptr, *EditPrnScale2 = nullptr;
    QComboBox *CboLineSpace = nullptr, *cboNormalWidth = nullptr, *CboBoldWidth = nullptr, *CboGrayColor = nullptr;
    QComboBox *CboPlanAxis = nullptr, *CboCurveScale = nullptr;
    QCheckBox *ChkPrnOrder = nullptr, *ChkOutEmpty = nullptr, *ChkLoadCom = nullptr, *ChkOutSub = nullptr,
              *ChkReverse = nullptr, *ChkDrawCurve = nullptr, *ChkStrDir = nullptr;
    QLabel *LabelReset = nullptr, *LabelAllOff = nullptr;
    QCheckBox* ChkPrnStandard = nullptr;
    QPushButton *HeaderBtn = nullptr, *PreviewBtn = nullptr, *PrintBtn = nullptr, *OKBtn = nullptr,
                *CancelBtn = nullptr;
    std::array<QCheckBox*, 60> ChkBox{}; // by job 1..59
    int PrintBegin = 0;                  // 0 none, 1 print, 2 preview
    // Runs the header window (tests look at it instead); empty: exec().
    std::function<int(QDialog&)> ExecDialog;

private:
    bool Validate();
    // The steps of the constructor: the page tree, the pages (each with its
    // caption) and the link and buttons below them.
    void MakeTree();
    QVBoxLayout* AddPage(int i);
    void MakeFormatPage();
    void MakeDrawingPage();
    void MakeItemPages();
    void MakeButtons();
};

} // namespace kvw2
