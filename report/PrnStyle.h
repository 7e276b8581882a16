#pragma once
// Form "印刷書式と項目の設定" (PrnStyleDlg): the print format (fonts, margins,
// spacing, drawing scales, line widths, grey, drawing options) and the
// report items 1..118 with the standardized-report switch.  Fourteen pages
// with hidden tabs, chosen by a tree: five format pages, nine item pages.
// The caller fills it from the settings (LoadSettings), shows it modally and
// on "完了" (result 1) stores it (StoreSettings); PrintBegin then says
// whether the print (1) or the preview (2) follows.
#include "report/PrnStyleItems.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace kv6 {

class TPrnStyleDlg : public QDialog {
public:
    explicit TPrnStyleDlg(QWidget* parent = nullptr);

    // The page names, in page order (0..4 format pages, 5..13 item pages).
    static const std::array<QString, 14>& PageNames();

    void FormActivate();
    void OKBtnClick();
    void PrintBtnClick();
    void PreviewBtnClick();
    void CboFrameWallClick();
    void ChkFrame3Click();
    void TreeView1Click();
    void LabelAllOffClick();
    void LabelResetClick();
    void HeaderBtnClick();
    void SetStat();

    // Fills the controls from the print settings and the document's report
    // settings (PrintBegin 0); stores them back (after result 1).
    void LoadSettings();
    void StoreSettings() const;
    // Selects the tree node of a page name and shows that page.
    bool SelectPage(const QString& name);
    // The page shown.
    int CurrentPage() const;

    // How a modal child is shown (tests answer it; default exec()).
    std::function<int(QDialog&)> ExecDialog;

    int PrintBegin = 0; // 0 nothing, 1 print, 2 preview after the dialog

    QTreeWidget* TreeView1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<QCheckBox*, 119> ChkBox{}; // [1..118]: CheckBox301..CheckBox418

    QLineEdit *EditFontSize1 = nullptr, *EditFontSize2 = nullptr, *EditLeftMargin1 = nullptr,
              *EditTopMargin1 = nullptr, *EditPrnScale1 = nullptr, *EditPrnScale2 = nullptr,
              *EditScale1 = nullptr, *EditScale2 = nullptr;
    QComboBox *CboLineSpace = nullptr, *cboNormalWidth = nullptr, *CboBoldWidth = nullptr,
              *CboGrayColor = nullptr, *CboFrameWall = nullptr, *CboPlanAxis = nullptr,
              *CboCurveScale = nullptr, *CboCurveScaleEx = nullptr, *CboLoadX = nullptr, *CboLoadY = nullptr;
    QCheckBox *ChkPrnOrder = nullptr, *ChkOutEmpty = nullptr, *ChkOutSub = nullptr, *ChkLoadCom = nullptr,
              *ChkReverse = nullptr, *ChkFrame0 = nullptr, *ChkFrame1 = nullptr, *ChkFrame3 = nullptr,
              *ChkFrame4 = nullptr, *ChkFrame5 = nullptr, *ChkFrame7 = nullptr, *ChkDrawCurve = nullptr,
              *ChkDispMc = nullptr, *ChkAllDir = nullptr, *ChkPosMc = nullptr, *ChkShapeList = nullptr,
              *ChkRankContents = nullptr, *ChkStrDir = nullptr, *ChkCurveEx = nullptr,
              *ChkPrnStandard = nullptr;
    QLabel *LabelReset = nullptr, *LabelAllOff = nullptr;
    QWidget* PanelAbout = nullptr;
    QPushButton *OKBtn = nullptr, *PrintBtn = nullptr, *PreviewBtn = nullptr, *CancelBtn = nullptr,
                *HeaderBtn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // False (with one warning, only for the first failure) when Text is no
    // integer above 0 (bReal 0) or no real number not below 0 (bReal 1).
    bool CheckEdit(const QString& Text, const QString& Name, bool& Failed, int bReal);
    QWidget* MakeItemPage(int page);
    // The steps of the constructor: the format pages 0 to 4, the page tree,
    // the link and the buttons.
    QWidget* MakeFormatPage();
    QWidget* MakeFramePage();
    QWidget* MakeListPage();
    QWidget* MakeStressPage();
    QWidget* MakeUltimatePage();
    void MakeTree();
    void MakeButtons();
};

} // namespace kv6
