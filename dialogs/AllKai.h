#pragma once
// Per-floor table editor (AllKaiDlg): one of 19 tables of one value or an
// X/Y pair per floor, or the names of the floors and axes.  Created once at
// start-up and reused; the caller fills the exchange table (KaiStory slots)
// before SetStat/SetData and reads it back after an OK result.
//
// KVW2's form (walltype/dialogs/AllKai.h) edits other tables over another
// exchange layout (KaiStory as 11 rows of 21 cells, names in JikuKaiName)
// with its own OK result; the grids look alike, the tables and their
// checks do not.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kv6 {

// Result of an OK handler of a form state.
enum class TOkResult { Stay, Ok, Cancel };

// The widget-free state of the per-floor table: texts of the cells, loaded
// from and stored into the model.
struct TAllKaiTable {
    int nStat = 0;
    int MaxLine = 0;   // rows
    int MaxTarget = 0; // value columns - 1
    int ModifiedFlag = 0;
    QString Caption;
    QString Label;
    QStringList Headers;            // column 0 and the value columns
    QStringList RowLabels;          // rows 1..MaxLine
    std::vector<QStringList> Cells; // [row - 1][value column]
    // The cell the last Ok refused (row 1.., value column 0..); -1: none.
    int BadRow = -1;
    int BadColumn = -1;

    // The table state's steps and the dialog's members.  walltype/dialogs/AllKai.h
    // differs: it adds GridWidth and a separate GetGridData, its Ok gives an int
    // (1/2/0) instead of TOkResult, and its widgets are LabelStat/CancelBtn (here
    // LabelContents/BtnCancel); its mapping has the same names.
    // Caption, label, headers, rows and row labels of nStat; clears ModifiedFlag.
    void SetStat();
    // Cell texts from the exchange table or the names.
    void SetData();
    // Checks every cell, then writes the names or the exchange slots.
    TOkResult Ok();

    bool IsNameTable() const { return nStat >= 2 && nStat <= 4; }
    // Floor (or axis) of a row, and the KaiStory record it uses.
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
    int32_t ModifiedFlag = 0;
    int32_t MaxLine = 0;
    int32_t MaxTarget = 0;
    TAllKaiTable Table;
    QLabel* LabelContents = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

extern TAllKaiDlg* AllKaiDlg;

} // namespace kv6
