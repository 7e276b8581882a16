#pragma once
// The floors of a building as both main windows edit them: the floor box
// and its buttons switch the current floor (on a frame page they step
// through the frames instead), and floors are added as a copy of the
// current one, reordered and deleted.
//
// Every floor lives in its own floor file named by its index.  The commands
// that renumber floors rename those files as one batch that is undone when
// a rename fails; only then do the names and the per-floor entries (storey
// height, level, kind) follow their floors, so a building is never left half
// renumbered.
//
// The service holds the order of the work; an edition's model, its add
// dialog and its plan view are reached through TFloorHooks.  The highest
// floor index is the one the edition stores (-1 for a building without
// floors): the service does not clamp it, so an empty building has no floor
// to switch to, sort or delete.
#include "platform/IOResult.h"

#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QDialog;

namespace kv {

class TFileMoves;
class TSortKaiDlg;

class TFloorHooks {
public:
    virtual ~TFloorHooks() = default;

    // -- the texts that differ between the editions
    // Refusal of the sort command when the building has one floor.
    virtual QString NoFloorsToSortText() const = 0;
    // The question before a floor is deleted.
    virtual QString DeleteQuestionText() const = 0;

    // -- the floor list of the model
    // Highest floor index (-1: no floors) and the number of floors it may hold.
    virtual int TopFloor() const = 0;
    virtual void SetTopFloor(int top) = 0;
    virtual int FloorCapacity() const = 0;
    virtual int CurrentFloor() const = 0;
    virtual void SetCurrentFloor(int floor) = 0;
    virtual QString& FloorName(int floor) = 0;
    // Path of floor k's file.
    virtual QString FloorFile(int floor) const = 0;
    // Writes floor k's file (-1: the current floor, only when it changed).
    virtual TIOResult SaveFloor(int floor) = 0;
    // Reads floor k's file into the current-floor tables.
    virtual TIOResult LoadFloor(int floor) = 0;
    // The current floor's tables hold no edits its file lacks.
    virtual void ClearGeometryChange() = 0;
    // The document changed in its floors: the counters of the input, the
    // preparation and the calculation grow.
    virtual void CountFloorChange() = 0;

    // -- the per-floor entries besides the name: storey height, level, kind
    // Keeps the entries of every floor, to go back to or to take from.
    virtual void KeepEntries() = 0;
    virtual void RestoreEntries() = 0;
    // Floor `to` takes the kept entries of floor `from` (a reorder).
    virtual void TakeKeptEntries(int to, int from) = 0;
    // A new floor `to` takes the entries of floor `from`.
    virtual void CopyEntries(int from, int to) = 0;
    // Floor `from` moves down to `to` (a delete), and floor k's entries
    // are emptied.
    virtual void MoveEntries(int from, int to) = 0;
    virtual void ClearEntries(int floor) = 0;

    // -- the add dialog
    // Shows the dialog of a new floor, emptied; true with the name typed
    // (trimmed) when it was accepted.
    virtual bool AskNewFloor(QString& name) = 0;
    // Clears in the current-floor tables every part the dialog's boxes do
    // not copy into the new floor.
    virtual void ThinCopy() = 0;
    // The sort dialog and the modal run of a dialog (its result).
    virtual TSortKaiDlg& SortDialog() = 0;
    virtual int RunDialog(QDialog& dialog) = 0;

    // -- the window
    // The plan page is shown (the box lists floors); else the frame shown
    // by the frame page's view (nullopt: another page, or no view).
    virtual bool PlanShown() const = 0;
    virtual std::optional<int> FrameShown() const = 0;
    // The frame page shows frame index of its list (within the box).
    virtual void ShowFrame(int index) = 0;
    // The steps of a floor shown again: the derived tables, the commands'
    // states, the page cleared, laid out and drawn, the selection ended,
    // the status bar and the tool window.
    virtual void DeriveFloor() = 0;
    virtual void UpdateCommands() = 0;
    virtual void ClearView() = 0;
    virtual void LayOutPlan() = 0;
    virtual void RedrawPlan() = 0;
    virtual void EndSelection() = 0;
    virtual void UpdateStatusBar() = 0;
    virtual void UpdateToolWindow() = 0;
    // The section marks of the mode panel for the floor now current.
    virtual void RefreshMarks() = 0;
    // What else the edition shows of a floor just loaded (the overview, the
    // results of the result mode).
    virtual void FloorLoaded() = 0;
};

class TFloors {
public:
    // box: the floor box of the tool bar, which lists the floor names on
    // the plan page.  The service owns the edition's hooks.
    TFloors(std::unique_ptr<TFloorHooks> hooks, QComboBox* box)
        : fOwnHooks(std::move(hooks)), fHooks(*fOwnHooks), fBox(box) {}
    TFloors(const TFloors&) = delete;
    TFloors& operator=(const TFloors&) = delete;

    // Makes floor k current: saves the changed current floor first (not when
    // k is the current floor itself, which is then read again) and loads
    // floor k's file.  A floor that cannot be saved or read leaves the
    // previous floor current.
    void Select(int floor);
    // The floor box was chosen from: the floor of its item on the plan
    // page, the frame of its item on a frame page.
    void Pick();
    // The buttons "前の階" (-1) and "次の階" (+1).
    void Step(int delta);
    // "階の追加": a new top floor, or the floor of the same name overwritten
    // after the question, from the current floor thinned by the dialog.
    void Add();
    // "階の並べ替え" and "階の削除".
    void Sort();
    void Delete();
    // The floor box on the plan page after the floor names changed: every
    // name again (the renamed current floor's alone), the current selected.
    // On a frame page the box lists frames and the plan page refills it when
    // it returns.
    void RefillNames();
    void ShowCurrentName();

private:
    bool MoveFloorFile(TFileMoves& moves, int from, int to);

    std::unique_ptr<TFloorHooks> fOwnHooks;
    TFloorHooks& fHooks;
    QComboBox* fBox;
};

} // namespace kv
