#pragma once
// Form "多開口の入力" (InpWallOpenDlg): the openings of a multi-opening wall,
// up to six rows of A, B, C, D (mm).  Buf holds them as the girder dialog
// keeps them: item 0 the number of openings, items 4 (r - 1) + c the value
// of column c (1..4) of opening r (1..6).  The checks live in the
// widget-free TInpWallOpenForm.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QKeyEvent;
class QTableWidget;

namespace kv6 {

inline constexpr int kWallOpenRows = 6;
inline constexpr int kWallOpenCols = 4;

struct TInpWallOpenForm {
    std::array<int16_t, 25> Buf{};
    // Cell texts, [opening 0..5][A, B, C, D].
    std::array<std::array<QString, kWallOpenCols>, kWallOpenRows> Cell;

    void SetData(); // the cells from Buf
    // Buf from the cells; false (message shown) when a cell is refused or
    // no opening was given.
    bool Ok();
};

// Whether a key typed into the grid is kept: digits and backspace only.
bool WallOpenKeyAccepted(int key, const QString& text);

class TInpWallOpenDlg : public QDialog {
public:
    explicit TInpWallOpenDlg(QWidget* parent = nullptr);
    void SetData();
    void BtnOKClick();

    std::array<int16_t, 25> Buf{};
    TInpWallOpenForm Form;
    QTableWidget* StringGrid1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TInpWallOpenDlg* InpWallOpenDlg;

} // namespace kv6
