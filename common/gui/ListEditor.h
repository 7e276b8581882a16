#pragma once
// The shared working of the list editors (sections and floor loads), free of
// widgets: a new/update mode over a list of 51 slots and a name list of
// "name;slot" entries, registration of the shown entry on every move away
// from it, names made automatically, deletion with an in-use test and the
// renumbering of the references, and the recount of the list on closing.
// Each list adds its entry codec (fields <-> slot items) by deriving from
// TListEditor or TSectionEditor; the dialogs copy their widgets into the
// fields before a handler and back after it.
//
// Both editions use it: an edition reaches its floor files through the
// TFloorAccess its editors are given (Floors), and names how its section
// names compare.
#include "common/FloorRewrite.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kv {

// Slots of a list: 0..50 in both editions.
inline constexpr int kListSlots = 51;

inline constexpr int kInpNew = 0;    // "新規作成"
inline constexpr int kInpUpdate = 1; // "データ更新"

// The enabling that SetStat shows in the shared controls.
struct TListEditorStat {
    bool RegistEnabled = false;  // BtnRegist
    bool PanelVisible = false;   // Panel1: CboName, SBBefore, SBNext, BtnDelete
    bool AutoNameEnabled = true; // LabelAutoName
    bool BeforeEnabled = false;  // SBBefore
    bool NextEnabled = false;    // SBNext
};

// Result of an in-use test before a deletion.
enum class TInUse { Free, Used, Failed };

class TListEditor {
public:
    virtual ~TListEditor() = default;

    int InpMode = kInpNew;
    int CurData = -1;     // position of the shown entry in CboName
    int CurDataNum = -1;  // its slot
    int NameIndex = -1;   // position of its entry in TempName
    int CurKai = 0;       // floor to load again after a pass over all floors
    QStringList TempName; // the name list being edited
    QStringList CboName;  // the names shown in the name combo
    QString EditName;
    int ModifiedFlag1 = 0, ModifiedFlag2 = 0, ModifiedFlag3 = 0, ModifiedFlag4 = 0, ModifiedFlag5 = 0,
        ModifiedFlag6 = 0;
    TListEditorStat Stat;
    // The edition's floor files for the passes over every floor (null: only
    // the current floor is looked at).
    TFloorAccess* Floors = nullptr;

    // Seams to the rest of the program: the list overview (refreshed after a
    // change while it is open) and the caption and position of an all-floor
    // pass (LabelMsg and ProgressBar1), hidden again by HideScan.
    std::function<void()> OverViewRefresh;
    std::function<void(const QString& caption, int percent)> ShowScan;
    std::function<void()> HideScan;

    // Opening: new mode, counters 0, CboName from TempName, SetData.
    void Open();
    // Shows the current entry (update mode) or clears for a new one.
    void SetData();
    void SetStat();

    // The handlers of the shared controls; each gives true when it did what
    // was asked.  A move away from a shown entry registers it first.
    bool ChangeMode(int mode); // CboMode, SelMode0, SelMode1
    bool MoveBy(int delta);    // SBBefore (-1), SBNext (+1)
    bool Choose(int index);    // CboName click
    bool Regist();             // BtnRegist (new mode)
    bool CloseOk();            // OkBtn: true when the dialog may close
    bool Delete();             // BtnDelete (update mode)

    // Validates every field and stores the entry; true when stored.
    virtual bool RegistData() = 0;

    // The slot an entry of TempName names (-1 none or not a number).
    static int EntrySlot(const QString& entry);

protected:
    virtual bool SortedNames() const { return true; }
    virtual bool NewModeReady() const { return !EditName.isEmpty(); }
    // SetData's part that empties the fields.
    virtual void ClearFields() {}
    // Fills the fields from slot (update mode).
    virtual void ShowSlot(int slot) = 0;
    // After an entry is shown and its enabling set (update mode): what the
    // editor keeps of the entry as shown.
    virtual void EntryShown(int /*slot*/) {}
    // The kind-dependent enabling of the member's fields.
    virtual void KindStat() {}
    // The count global: the highest slot in use, -1 none.
    virtual void Recount() = 0;
    // In-use test before a deletion; shows its own refusal or I/O message.
    virtual TInUse InUse() = 0;
    // Decreases the references above NameIndex; false (message shown,
    // nothing changed) when the floor files could not be rewritten.
    virtual bool Renumber() = 0;
    // What a deletion does to the slot itself (floor loads free it).
    virtual void ReleaseSlot(int /*slot*/) {}
    // Whether the current entry may be left without registering (floor
    // loads: a click on the shown name).
    virtual bool ChooseSameIsNoop() const { return false; }
    // A new entry starts (after a registration in new mode, and on the change
    // from update to new mode): entry state of the dialog's own.
    virtual void StartNewEntry() {}
    // The TempName entry of the shown entry (by its name; floor loads: the
    // same position, since room names may repeat).
    virtual int FindNameIndex() const;

    // The refusal of a deletion whose entry a placed member uses: the
    // message, then Used.
    static TInUse PlacedRefusal();
    // Whether found holds for a floor: on every floor when the building has
    // more than one (each floor file read under "各階の情報を検索中", the
    // pass ending at the first hit, and floor CurKai loaded again), else on
    // the current floor.  Failed after the message of a read failure.
    TInUse SearchFloors(const std::function<bool()>& found);
    // Whether the building has more than one floor file to visit.
    bool ManyFloors() const { return Floors && Floors->FloorCount() > 1; }
    // Loads floor CurKai again and derives it, after a pass over all floors.
    TIOResult ReloadEditedFloor();
    // RewriteAllFloors over Floors under caption, floor CurKai reloaded
    // afterwards; false (message shown, every floor file as it was) when the
    // files could not be rewritten.
    bool RewriteFloors(const std::function<bool(int floor)>& edit, const QString& caption);
    // The rows 0..last of a member table of the current floor whose item
    // names a section by its position in the name list: whether one names
    // the shown entry (NameIndex), and the lowering of the positions above
    // it after its deletion.
    template <class Rows> bool RowsName(const Rows& rows, int last, int item) const {
        for (int r = 0; r <= last && r < static_cast<int>(rows.size()); ++r)
            if (rows[r][item] == NameIndex) return true;
        return false;
    }
    template <class Rows> void LowerRowNames(Rows& rows, int last, int item) const {
        for (int r = 0; r <= last && r < static_cast<int>(rows.size()); ++r)
            if (rows[r][item] > NameIndex) --rows[r][item];
    }

    // Adds name to CboName (in order when sorted); its index.
    int AddName(const QString& name);
    void Scan(const QString& caption, int floor, int floors);
    void EndScan();
    void RefreshOverView();
    // The floor progress of a pass, shown as (floor + 1) x 100 / floors.
    std::function<void(int, int)> ScanProgress(const QString& caption);
};

// The section lists (girders, sub-beams): names checked and made
// automatically, entries of fixed SmallInt items.
class TSectionEditor : public TListEditor {
public:
    // Opening: CurKai, TempName from names, Open().
    void OpenList(int kai, const QStringList& names);
    bool RegistData() override;
    // "G" + number and the like (LabelAutoName and the name check).
    QString MakeMemberName() const;
    // The name written into the field counts as typed: in new mode it
    // enables 登録 as any change of the name does.
    void AutoName() {
        EditName = MakeMemberName();
        if (InpMode == kInpNew) SetStat();
    }

protected:
    virtual QChar Letter() const = 0;
    // Whether two marks that differ only in letter case are the same mark
    // (the duplicate test and the automatic names).
    virtual bool NamesIgnoreCase() const { return true; }
    virtual int ItemCount() const = 0;
    virtual std::span<int16_t> SlotItems(int slot) = 0;
    // Items of a new entry before the fields are read in.
    virtual void StartItems(std::span<int16_t> items) const = 0;
    // Reads the fields into items; false (message shown) on the first fault.
    virtual bool ReadFields(std::span<int16_t> items) = 0;
    // Writes the read items into the slot of an updated entry, counting.
    virtual void StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) = 0;
    // The items the fields gave as the entry was shown, so that a
    // registration of an entry whose fields still give them writes none of
    // its items (looking at an entry changes nothing, also where the fields
    // show a value otherwise than stored); a rename alone renames.  Empty
    // when the shown fields did not read back.
    void EntryShown(int slot) override;
    std::vector<int16_t> ShownItems;
    int ShownSlot = -1;
    // A free slot: item 0 = -1 or item 2 = 0.
    bool SlotEmpty(int slot);
    // Whether a slot that no name entry names may take a new entry.
    virtual bool ReuseUnnamedSlots() const = 0;
    int NewSlot();
    // Name check of the registration: the name to store, false when refused.
    bool CheckName(QString& name);
    void Recount() override;
    virtual int16_t& Count() = 0;
};

} // namespace kv

namespace kv {

// A size text of slot items: items[0] / f, then "*" and the next items / f
// while they are at least 1.
QString SlotSizeText(std::span<const int16_t> items, double f);

// Reads a size text ("H*B*tw*tf" with stars1 or stars2 separators) into
// items[first..first + count) as Trunc(v x factor + 0.1); parts of 0.01 or
// less leave their start value.  False (message shown) on a text that is no
// size or a part too large for its item.
bool ReadSizeItems(const QString& text, int stars1, int stars2, double factor, std::span<int16_t> items,
                   int first, int count);

// A typed count: the integer of the text, 0 when it is none.
int TextToCount(const QString& text);

} // namespace kv
