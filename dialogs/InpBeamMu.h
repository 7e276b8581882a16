#pragma once
// Form "梁の終局強度の直接入力" (InpBeamMuDlg): the directly given ultimate
// strengths of one girder section, a record of the work file W67
// (BeamMuFile, 40-byte records of ten Integers).  Created for each use by
// the girder section list.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

class QLineEdit;

namespace kv6 {

// Reads record n of W67 into rec; ten zeros when n is not a record of the
// file (0, beyond nW67Num, or beyond the end of the file).
void ReadBeamMuRecord(int n, std::array<int32_t, 10>& rec);
// Writes rec as record nRec of the directly given strengths in path
// (records of recordBytes, count of them in use), through a temporary file;
// a record number outside 1..count takes a new record and raises count.
// False, with the message shown, when the file could not be read or
// written; the old file then stays.
bool StoreMuRecord(const QString& path, int recordBytes, std::span<const int32_t> rec, int32_t& count,
                   int& nRec);

// The widget-free state of the dialog.
struct TInpBeamMuForm {
    int nRec = 0; // record number, 0 = none yet
    std::array<int32_t, 10> CurData{};
    std::array<QString, 5> Edit; // Edit1..Edit5

    void SetData();
    // Checks and writes the record; true when stored (nRec then holds it).
    bool Ok();
};

class TInpBeamMuDlg : public QDialog {
public:
    explicit TInpBeamMuDlg(QWidget* parent = nullptr);
    void SetData();
    void OKBtnClick();

    TInpBeamMuForm Form;
    std::array<QLineEdit*, 5> Edit{};
};

} // namespace kv6
