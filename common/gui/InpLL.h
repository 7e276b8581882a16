#pragma once
// Form "建築基準法による積載荷重" (InpLLDlg): the live loads of the building
// code by room use, in N/m2 for the floor slab, the frame and the seismic
// force, filled into the four live-load fields of the floor load editor
// (LabelInpLLClick) of either edition.  The sub-beam value, which the table does not give, is
// typed, copied from the floor value or the mean of the floor and frame
// values.  Created once at start-up.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

// CboMethod ("小梁用の積載荷重の値").
inline constexpr int kLLDirect = 0;  // "直接入力"
inline constexpr int kLLSame = 1;    // "床用と同じ値"
inline constexpr int kLLAverage = 2; // "床用と架構用の平均"

// The seven rows of CboLL.
QStringList LiveLoadRows();
// The floor, frame and seismic values (N/m2) of a row: the text after its
// first "：", split at "-"; false when it does not hold three integers.
bool LiveLoadValues(const QString& row, std::array<int, 3>& values);
// The four live-load fields (kN/m2) from a row: EditLL1, EditLL3, EditLL4
// from the table, EditLL2 by method (kLLDirect leaves it); false, fields
// untouched, for a row that holds no three values.
bool FillLiveLoads(const QString& row, int method, std::array<QString, 4>& fields);

class TInpLLDlg : public QDialog {
public:
    explicit TInpLLDlg(QWidget* parent = nullptr);
    // Fills CboLL with the seven rows and sets LabelUnit.
    void SetData();

    QComboBox* CboLL = nullptr;
    QLabel* LabelUnit = nullptr;
    QComboBox* CboMethod = nullptr;
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace kv
