#pragma once
// Form "床荷重リスト" (DefSlabDlg) as both editions have it: the building's
// floor load list (SlabList rows with their slab marks in SlabName).  An
// entry is a room kind: its name, up to three slab marks, seven dead-load
// items (a value or a product such as 24*0.15), four live loads, the load
// transfer, the snow flag and the slab thickness.  Room names are shown in
// row order (rows allocated through UsedID, no automatic name); the list can
// be reordered, and the floors' standard floor loads follow the new rows.
//
// The working of the entries is TSlabLoadForm, free of widgets; the dialog
// TSlabLoadDlg carries the controls, the links to the load-name editor, the
// live-load table and the reorder dialog.  An edition derives from both and
// names its tables (the list, the marks, the count, the standard floor load
// of the loaded floor) and its in-use test on one floor.
#include "common/Records.h"
#include "common/SubGrid.h"
#include "common/gui/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace kv {

class TInpLLDlg;
class TLoadNameDlg;
class TSortKaiDlg;

// A dead-load item as typed: "" when a and b are both 0; a / 100 when b is
// 0; otherwise a / 100, "*" and b / 100 (hundredths).
QString DLToStr(int a, int b);
// Copies every field of a floor load entry, texts included.
void CopySlabLoad(SlabLoad& dst, const SlabLoad& src);
// "S" + n (n = 1..999), the first that is neither the mark of a slabName
// entry nor one of m1..m3 (compared ignoring case, as the duplicate test
// compares); "S999" when all are taken.
QString MakeSlabMark(const QStringList& slabName, const QString& m1, const QString& m2, const QString& m3);
// The dead-load item names of section "LoadName" of the settings file at
// iniPath (the six defaults without "Name1") into the seven name combos and
// the name dialog's list (dialog null: none).
void SetLoadList(std::span<QComboBox* const> combos, const QString& iniPath, TLoadNameDlg* dialog);

// What keeps a floor load entry from being deleted on one floor.
enum TSlabUse {
    suFree = 0,
    suStandard = 1, // the floor's standard floor load
    suPanel = 2,    // a slab panel of a floor framing on the floor
    suCanti = 3,    // a cantilever slab of a main beam
};

// What keeps the entry of row with marks (its three slab marks, -1 unused)
// from being deleted on the loaded floor: its standard floor load, a slab
// panel of a floor framing the grid refers to, or a cantilever slab of a
// main beam; the first found.  Both editions keep these tables alike and
// name their items apart, so the scan is written once over a traits type:
//   static int StdSlab()                 the loaded floor's standard entry
//   static int LastAxis(int dir)         highest axis index scanned (0 X, 1 Y)
//   static int NodeSlab(int x, int y)    the floor-framing pattern at a point
//   static const SubFrame* Pattern(int p) that pattern (null outside the table)
//   static int BeamRows()                rows of the beam table
//   static bool Canti(int r)             beam row r has a cantilever slab
//   static int CantiSlab(int r)          its slab mark
//   static int NodeBeam(int x, int y, int dir) the beam row leaving a point
template <class Tables> TSlabUse FindSlabUse(int row, const std::array<int16_t, 3>& marks) {
    if (Tables::StdSlab() == row) return suStandard;
    auto isMark = [&marks](int m) {
        return m >= 0 && std::find(marks.begin(), marks.end(), static_cast<int16_t>(m)) != marks.end();
    };
    const int nx = Tables::LastAxis(0);
    const int ny = Tables::LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const SubFrame* pattern = Tables::Pattern(Tables::NodeSlab(x, y));
            if (!pattern) continue;
            // Item 23 holds the highest panel in use.
            const int top = std::min<int>(pattern->Data[kSubSlabTop], kSubFrameSlabs - 1);
            for (int s = 0; s <= top; ++s)
                if (isMark(pattern->Slab[s])) return suPanel;
        }
    auto canti = [&](int r) {
        if (r < 0 || r >= Tables::BeamRows()) return false;
        return Tables::Canti(r) && isMark(Tables::CantiSlab(r));
    };
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            if ((x < nx && canti(Tables::NodeBeam(x, y, 0))) || (y < ny && canti(Tables::NodeBeam(x, y, 1))))
                return suCanti;
    return suFree;
}

class TSlabLoadForm : public TListEditor {
public:
    QString EditRoom;
    std::array<QString, 3> EditMark;
    std::array<QString, 7> CboDL; // dead-load item names
    std::array<QString, 7> StrDL; // dead-load values ("3.6" or "24*0.15")
    std::array<QString, 4> StrLL; // live loads
    std::array<std::array<int16_t, 2>, 7> TempDL{};
    std::array<int16_t, 4> TempLL{};
    std::array<int16_t, 5> TempTL{};
    std::array<int16_t, 4> TempWind{};
    bool ChkOpt = true, ChkSnow = false, ChkWind = false;
    int CboXY = 0;
    QString EditThick;
    QString LabelDL;                // dead-load total
    std::array<QString, 4> LabelTL; // totals with the live loads
    int UsedID = -1;                // highest row in use

    // The reorder dialog: shows the rooms, gives the new order (order[i] =
    // the position the entry now at i had) and false when nothing moved.
    std::function<bool(const QStringList& rooms, std::vector<int>& order)> AskOrder;

    // Opening (the main window's SetSlabList): CurKai, TempName and CboName
    // from the rows in use, UsedID, the marks renumbered, Open().  The caller
    // has written the current floor to its file first.
    void InitFromModel(int kai);
    // After closing: the room names into their rows and the marks
    // renumbered when ModifiedFlag1..3 show a change.
    void StoreNames() const;

    // Totals of the typed loads into TempDL, TempLL, TempTL (and the labels
    // when show); false (message shown) when a total does not fit its item.
    bool CalcLoad(bool show);
    // MakeSlabMark over this edition's marks.
    QString MakeSlabMark(const QString& m1, const QString& m2, const QString& m3) const;
    // LabelSort: reorders the list and the floors' standard floor loads.
    bool Sort();

    bool RegistData() override;

protected:
    // Whether the fields (after CalcLoad) show entry s as it is stored:
    // room, marks, item names and values, rounding, thickness, direction,
    // snow and wind.  The totals are not compared.
    bool Unedited(const SlabLoad& s, const QString& room, const std::array<QString, 3>& m,
                  const std::array<QString, 7>& loadNames, int16_t thick) const;

    // The edition's tables: the 51 rows, the slab marks, their upkeep, the
    // list's count, the standard floor load of the loaded floor, and the
    // in-use test of an entry's row and marks on the loaded floor.
    virtual std::span<SlabLoad> Rows() const = 0;
    virtual QStringList& Marks() const = 0;
    virtual void RenumberMarks() const = 0;
    virtual void SetListCount(int highest) const = 0;
    virtual int16_t& StdSlab() const = 0;
    virtual TSlabUse SlabUse(int row, const std::array<int16_t, 3>& marks) const = 0;
    // Whether the entry's wind flag is edited here (else it stays as stored,
    // off for a new entry).
    virtual bool EditsWind() const { return false; }

    bool SortedNames() const override { return false; }
    bool NewModeReady() const override { return !EditRoom.isEmpty() && !EditMark[0].isEmpty(); }
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void Recount() override;
    TInUse InUse() override;
    bool Renumber() override { return true; } // marks keep their positions
    void ReleaseSlot(int slot) override;
    bool ChooseSameIsNoop() const override { return true; }
    int FindNameIndex() const override { return CurData; }

private:
    bool CheckMarks(int row, std::array<QString, 3>& m);

    // The editable fields as ShowSlot filled them: an entry whose fields are
    // still these registers nothing, so that looking at an entry and moving
    // on or closing changes no value (a stored total that disagrees with its
    // loads stays as stored until the user edits the entry).
    struct TShownFields {
        int row = -1;
        QString room, thick;
        std::array<QString, 3> marks;
        std::array<QString, 7> names, dead;
        std::array<QString, 4> live;
        bool opt = false, snow = false, wind = false;
        int xy = 0;
        std::array<int16_t, 4> windLoad{};
        bool operator==(const TShownFields&) const = default;
    };
    TShownFields Fields(int row) const;
    TShownFields Shown;
};

class TSlabLoadDlg : public TListEditorDlg {
public:
    // The dead-load item names from the settings file into CboDL1..CboDL7.
    void SetLoadList();
    void FormActivate();
    void LabelSortClick();
    void LabelCalcClick();

    // The forms made at start-up that the links open (null: a dialog of the
    // editor's own for the one showing).
    TLoadNameDlg* SharedLoadName = nullptr;
    TInpLLDlg* SharedInpLL = nullptr;
    TSortKaiDlg* SharedSortKai = nullptr;

    // Seams of the floor load input aids: the load-name editor and the
    // live-load table (the dialogs by default).
    std::function<void()> EditLoadNames;
    std::function<void()> InputLiveLoads;

    QLineEdit* EditRoom = nullptr;
    std::array<QLineEdit*, 3> EditMark{};
    std::array<QComboBox*, 7> CboDL{};
    std::array<QLineEdit*, 7> EditDL{};
    std::array<QLineEdit*, 4> EditLL{};
    QLabel* LabelDL = nullptr;
    std::array<QLabel*, 4> LabelTL{};
    QCheckBox* ChkOpt = nullptr;
    QCheckBox* ChkSnow = nullptr;
    QComboBox* CboXY = nullptr;
    QLineEdit* EditThick = nullptr;
    QLabel* LabelCalc = nullptr;
    QLabel* LabelEditName = nullptr;
    QLabel* LabelInpLL = nullptr;
    QLabel* LabelSort = nullptr;

    // The settings file "ZelEdit.Ini" of the edition.
    virtual QString IniPath() const = 0;

protected:
    TSlabLoadDlg(QWidget* parent, TOverViewLink& overViewLink);
    virtual TSlabLoadForm& Slab() = 0;
    // Whether the building has snow (ChkSnow is enabled only then).
    virtual bool SnowEnabled() const = 0;
    TListEditor& Core() override { return Slab(); }
    int OverViewKind() const override { return 3; }
    void FromForm() override;
    void ToForm() override;
    void AfterRegist() override;
    void showEvent(QShowEvent* event) override;

    // Where an edition adds controls of its own: the field grid, the row of
    // ChkSnow (its column 2 is free) and the row of links.
    QGridLayout* FieldGrid = nullptr;
    int SnowRow = 0;
    QHBoxLayout* LinkRow = nullptr;
};

// The chosen row of the live-load table into the editor's live-load fields
// and the totals shown again; nothing when the row holds no values.
void ApplyLiveLoads(TSlabLoadDlg& slab, const QString& row, int method);
// LabelInpLLClick: opens the table 100 pixels right of and below the editor
// and applies "完了".
void RunInpLLDlg(TSlabLoadDlg& slab);
// The load-name dialog closed with "完了": the names into the editor's
// settings file and combos, each combo keeping the text it showed; false
// (message shown) when the file could not be written.
bool StoreLoadNames(TSlabLoadDlg& slab, const QStringList& names);
// LabelEditNameClick: opens the name dialog 100 pixels right of and below
// the editor and applies "完了".
void RunLoadNameDlg(TSlabLoadDlg& slab);

} // namespace kv
