#pragma once
// What the two bulk bar dialogs (RC/SRC girders and columns of every floor in
// one grid) share: the bar size names, the conversions of the typed bar
// counts and stirrups, and the grid state with its key filter and colours,
// plus the string grid that shows it.
#include "common/BarCodes.h"
#include "model/Globals.h"
#include "model/IOResult.h"
#include "platform/Canvas.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kv6 {

// Bar size names by index: 0 "10" .. 10 "41" (deformed bars), 11 "101" ..
// 14 "104" (high-strength shear bars 1 to 4).
const QStringList& BarSizeNames();
inline constexpr int kDeformedBarNames = 11;

// Index of text among the first count bar size names; -1 when none.
int BarSizeIndex(const QString& text, int count);

// The bar-count and stirrup codes of the grids (shared with the wall-type
// edition).
using kv::StrToBarNum;
using kv::StrToST;

// Column hoops: (pitch above 0, else 100) + max(legs, 2) x 1000; none when
// either text is no integer or the value cannot be coded (pitch above 999).
std::optional<int16_t> StrToHoop(const QString& legs, const QString& pitch);

using kv::CellInteger;

// The bar-count code as the grid shows it: "4" or "4/2".
QString BarNumText(int code);

// The fixed cells' light yellow and the light orange of every second section.
inline constexpr kv::TColor kBarGridFixedColor = kv::RGBColor(255, 255, 128);
inline constexpr kv::TColor kBarGridBandColor = kv::RGBColor(255, 224, 192);

// The widget-free state of a bulk bar grid: the cells (row 0 the headings,
// columns 0..2 floor, section and position), the per-floor counts and the
// change count.
class TBarGridForm {
public:
    TBarGridForm(int rowsPerSection, int colCount, QStringList headers);
    virtual ~TBarGridForm() = default;

    int32_t DataNum = 0;
    int32_t CurKai = 0;
    int32_t ModifiedFlag = 0;
    std::array<int16_t, kMaxFloor> KaiNum{};

    // Position of the floor rewrite in per cent.
    std::function<void(int percent)> Progress;

    const int RowsPerSection;
    const int ColCount;
    static constexpr int FixedCols = 3;
    static constexpr int FixedRows = 1;
    const QStringList Headers;

    // The grid of DataNum sections with the headings and empty cells.
    void SetView();
    int RowCount() const { return static_cast<int>(Cells.size()); }
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    // Whether key (a character, '\b' for backspace) typed into cell (row,
    // col) passes the key filter; a key that passes counts as a change.
    bool KeyPress(int row, int col, QChar key);
    // Whether a cell can be typed into at all: no fixed cell, no "-" cell.
    bool Editable(int row, int col) const;
    // Background of a cell: fixed, every second section, or none (-1).
    kv::TColor CellColor(int row, int col) const;

    // Fills the grid from every floor file and loads CurKai again.
    [[nodiscard]] TIOResult LoadGrid();
    // "完了": 2 when nothing was typed (nothing written), 1 after every
    // floor's section list took the grid, 0 when the floor files could not be
    // rewritten (the user was told; every floor file is as it was).
    int Ok();

protected:
    // The floors the grid covers, highest first.
    virtual int TopFloor() const = 0;
    // Appends the rows of one section of the current floor tables.
    virtual void AddSectionRows(int floor, const QString& name, int row) = 0;
    // Whether list row `row` of the current floor is RC or SRC.
    virtual bool IsConcrete(int row) const = 0;
    virtual const QStringList& Names() const = 0;
    // Writes the grid rows from `first` into list row `row`; true when an
    // item changed.
    virtual bool StoreSection(int first, int row) = 0;
    // Per cent of the rewrite done after floor k.
    virtual int ProgressAt(int floor) const = 0;

    // Key filter: whether the character may be typed in column col besides
    // the digits.
    virtual bool ExtraKey(int col, QChar key) const;

    std::vector<QStringList> Cells;
    // Floor of each grid row (-1 the headings).
    std::vector<int> RowKai;

    // Appends a row of the current section: floor name and section name in
    // the first row of a section only.
    void AppendRow(int floor, const QStringList& cells);

private:
    // The first row of the section named name of floor k; -1 none.
    int FirstRowOf(int floor, const QString& name) const;
    bool StoreFloor(int floor);
};

// A string grid bound to a TBarGridForm: colours, the fixed cells and the
// "-" cells read-only, and the key filter on the cell editor.
class TBarGrid : public QTableWidget {
public:
    TBarGrid(TBarGridForm& form, QWidget* parent);
    // Shows the form's cells.
    void Fill();
    // A cell still being typed into hands its text to the form.
    void CommitEditor();

private:
    TBarGridForm& FForm;
    bool FFilling = false;
};

// The window shared by both dialogs: the grid, the progress bar with
// "各階の情報を更新中", "完了" and "中止".
class TBarGridDlg : public QDialog {
public:
    TBarGridDlg(TBarGridForm& form, const QString& caption, QWidget* parent);

    // Builds the grid (DataNum sections) and its column widths.
    void SetView();
    void FormActivate();
    void OKBtnClick();

    int32_t& DataNum;
    int32_t& CurKai;
    int32_t& ModifiedFlag;
    std::array<int16_t, kMaxFloor>& KaiNum;

    TBarGrid* StringGrid1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LabelMsg = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The position column wider than the others.
    virtual void SetColumnWidths();

private:
    TBarGridForm& FForm;
    bool FActivated = false;
};

} // namespace kv6
