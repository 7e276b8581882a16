#pragma once
// Form "AllKaiDlg" of the wall-type edition: one grid that edits one
// per-floor quantity of every floor at once, or the names of the floors or
// of the axes.  The caller chooses the table in nStat, loads the numbers
// into the exchange table KaiStory (11 rows of 21 Singles, row k floor k),
// calls SetStat and SetData and shows the form modally; after OK it copies
// KaiStory back into the model.  Names are edited in place in JikuKaiName.
// Created once at start-up.
//
// KV6's form (dialogs/AllKai.h) edits its 19 tables over KV6's exchange
// slots with its own OK result; the grids look alike, the tables and their
// checks do not.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kvw2 {

// KaiStory as rows 0..10 of 21 Singles (cells 0..20); outside them 0 and
// nothing written.
float KaiStoryValue(int row, int cell);
void SetKaiStoryValue(int row, int cell, float value);

// The cell of a floor's row that holds its floor area (table 5); no other
// table that is used beside it (1, 18, 19) takes cells above 5.
inline constexpr int kFloorAreaCell = 6;

// The widget-free state of the grid: the texts of the value cells, filled
// from and read back into the exchange table or the names.
struct TAllKaiTable {
    int nStat = 0;
    int MaxLine = 0;   // data rows
    int MaxTarget = 0; // value columns - 1
    int ModifiedFlag = 0;
    int GridWidth = 210;
    QString Caption;
    QString Label;
    QStringList Headers;            // the top-left cell and the value columns' headings
    QStringList RowLabels;          // rows 1..MaxLine
    std::vector<QStringList> Cells; // [row - 1][value column]

    // The table state's steps and the dialog's members.  dialogs/AllKai.h differs:
    // no GridWidth or GetGridData there, its Ok gives TOkResult instead of the
    // int 1/2/0 here, and its widgets are LabelContents/BtnCancel (here
    // LabelStat/CancelBtn, as in this edition's other dialogs); its mapping has
    // the same names.
    // The table's caption, label, headings, rows and row headings; clears
    // ModifiedFlag.
    void SetStat();
    // The cell texts from KaiStory or the names.
    void SetData();
    // Reads and checks every cell; the first refused one shows its warning
    // and gives false with nothing stored.  Otherwise every cell is stored
    // (a change of more than 0.001 counted in ModifiedFlag) and true.
    bool GetGridData();
    // The final check of "完了": 1 OK (something changed), 2 Cancel (nothing
    // did), 0 the form stays open.
    int Ok();

    bool IsNameTable() const { return nStat >= 2 && nStat <= 4; }
    // Floor (or axis) of a grid row, the KaiStory row it uses, and the
    // KaiStory cell of a value column.
    int RowFloor(int row) const;
    int RowRecord(int row) const;
    int Slot(int column) const;
};

class TAllKaiDlg : public QDialog {
public:
    explicit TAllKaiDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();
    void BtnOkClick();

    int32_t nStat = 0;
    int32_t MaxLine = 0;
    int32_t MaxTarget = 0;
    int32_t ModifiedFlag = 0;
    TAllKaiTable Table;
    QLabel* LabelStat = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BtnOk = nullptr;     // "完了"
    QPushButton* CancelBtn = nullptr; // "中止"
};

} // namespace kvw2
