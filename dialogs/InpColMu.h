#pragma once
// Form "柱の終局強度の直接入力" (InpColMuDlg): the directly given ultimate
// strengths of one column section, a record of the work file W68
// (ColMuFile, 160-byte records of 40 Integers: the M-N break points of the
// foot and the head in X and Y, then the shear strengths).  Created for each
// use by the column section list.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLineEdit;
class QTableWidget;

namespace kv6 {

using TColMuValues = std::array<int32_t, 40>;

// Reads record n of W68 into rec; 40 zeros when n is not a record of the
// file (0, beyond nColMuRec, or beyond the end of the file).
void ReadColMuRecord(int n, TColMuValues& rec);

// The widget-free state of the dialog.
struct TInpColMuForm {
    int nRec = 0; // record number, 0 = none yet
    TColMuValues CurData{};
    // Rows "柱脚 X方向", "柱脚 Y方向", "柱頭 X方向", "柱頭 Y方向"; columns
    // Nmin, N2, N3, N4, Nmax, M2, M3, M4.
    std::array<std::array<QString, 8>, 4> Cells;
    QString Edit1, Edit2; // shear strengths in X, Y (kN)

    void SetData();
    // Checks and writes the record; true when stored (nRec then holds it).
    bool Ok();
};

class TInpColMuDlg : public QDialog {
public:
    explicit TInpColMuDlg(QWidget* parent = nullptr);
    void SetData();
    void OKBtnClick();

    TInpColMuForm Form;
    int& nRec = Form.nRec;
    QTableWidget* StringGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
};

} // namespace kv6
