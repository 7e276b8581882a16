#pragma once
// Form "耐震診断情報" (TInpReportDlg): the information of the seismic
// diagnosis: actual concrete strengths per storey, the shape and age items
// and the judgement indexes.  Created for each use.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kv6 {

class TInpReportDlg : public QDialog {
public:
    explicit TInpReportDlg(QWidget* parent = nullptr);

    void SetData();
    void SetStat();
    void ChkRep1Click();
    void OKBtnClick();

    // Storey shown in grid row r (1 = the top storey).
    int RowStorey(int row) const;

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* ChkRep1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    std::array<QComboBox*, 11> CboS{};
    std::array<QComboBox*, 6> CboT{}; // CboT1..CboT6
    std::array<QLabel*, 11> LabelS{};
    std::array<QLabel*, 11> LabelN{};
    QLineEdit* EditI0 = nullptr;
    QLineEdit* EditI1 = nullptr;
    QLineEdit* EditI2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int ModifiedFlag = 0;

private:
    void FormCreate();
    int FStoreys = 0;
};

// Shows the dialog over owner; true when it closed with OK and changed
// something.
bool EditReportInfo(QWidget* owner);

} // namespace kv6
