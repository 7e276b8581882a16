#pragma once
// The grid axes as both main windows edit them, over every floor at once:
// adding an axis beside another, changing a span, deleting an axis and
// renaming one (xy 0 the X axes "垂直軸", 1 the Y axes "水平軸").
//
// The axes are common to every floor and every floor file is laid out by
// the axis counts, so each command that changes the grid rewrites every
// floor: a floor is read with the old counts, its grid converted and written
// with the new ones.  The floor files are replaced all together only when
// every floor was written; after a failure the axis tables go back to what
// they were and every floor file keeps its previous contents.
//
// The service holds the dialogs, the checks, the span and name arithmetic
// and the passes; an edition's grid, its floor header and its window are
// reached through TAxisHooks.
#include "platform/IOResult.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QDialog;

namespace kv {

class TAddAxisDlg;
class TDelAxisDlg;
class TFloorAccess;
class TMoveAxisDlg;
class TRenameAxisDlg;

// The axis counts of the model: highest X index, highest Y index, highest
// floor index.
using TAxisCounts = std::array<int32_t, 3>;

// The checks of node sameness (an edition without it refuses nothing).
enum class TAxisCheck { InsertBeside, Delete, ToGeneral };

class TAxisHooks {
public:
    virtual ~TAxisHooks() = default;

    // -- the axis tables
    virtual TAxisCounts Counts() const = 0;
    virtual void SetCounts(const TAxisCounts& counts) = 0;
    // Axes a direction may hold.
    virtual int AxisCapacity() const = 0;
    // Span k of direction xy: between axes k - 1 and k (mm).
    virtual float& Span(int xy, int k) = 0;
    virtual QString& AxisName(int xy, int k) = 0;
    virtual QString FloorName(int floor) const = 0;
    // The plan positions of the axes from the spans.
    virtual void PlaceAxes() = 0;
    // Keeps the tables an axis command changes before its pass (names,
    // spans, counts and the edition's own), and puts them back with the
    // positions.
    virtual void KeepAxisTables() = 0;
    virtual void RestoreAxisTables() = 0;
    // The edition's own tables by axis (node sameness) when an axis comes
    // in at index at or axis k goes; oldLast is the old highest index.
    virtual void InsertAxisTables(int xy, int at, int oldLast) = 0;
    virtual void RemoveAxisTables(int xy, int k, int oldLast) = 0;
    // The refusal of the node sameness around axis k (empty: none).
    virtual QString SamenessRefusal(TAxisCheck check, int xy, int k) const = 0;
    // A cantilever-tip axis name ("*").
    virtual bool IsTipName(const QString& name) const = 0;

    // -- the floors
    virtual int CurrentFloor() const = 0;
    virtual TIOResult SaveCurrentFloor() = 0;
    virtual TFloorAccess& FloorFiles() = 0;
    // The loaded floor's grid (old counts) with a new axis at index at, or
    // without axis k, of direction xy.
    virtual void InsertIntoFloor(int xy, int at, int oldLast) = 0;
    virtual void RemoveFromFloor(int xy, int k, int oldLast) = 0;
    // Header items 18 and 19 of the loaded floor: the reference columns of
    // the non-load-bearing walls, grid point codes (0 none, else
    // x * (highest Y index + 1) + y + 1).
    virtual int16_t& ReferencePoint(int which) = 0;
    // A code outside the grid becomes none (else it is kept as it is).
    virtual bool ClearsPointOutsideGrid() const = 0;
    // Grid point (x, y) of the loaded floor is in use.
    virtual bool PointInUse(int x, int y) const = 0;
    // Derives the loaded floor's tables.
    virtual void DeriveFloor() = 0;
    // A tip axis of direction xy becomes a general one: the loaded floor
    // loses the floor framings laid with an open side on it; true when the
    // floor is to be written.  The pass sees the new name when
    // TipPassSeesNewName.
    virtual bool DropTipFramings(int xy, int axis) = 0;
    virtual bool TipPassSeesNewName() const = 0;
    // The frames numbered from the axes.
    virtual void NumberFrames() = 0;
    // The document changed in its grid (input, geometry, preparation and
    // calculation), or in an axis name only.
    virtual void CountAxisChange() = 0;
    virtual void CountNameChange() = 0;

    // -- the dialogs (the forms made at start-up, else the edition's own)
    virtual TAddAxisDlg& AddDialog() = 0;
    virtual TMoveAxisDlg& MoveDialog() = 0;
    virtual TDelAxisDlg& DeleteDialog() = 0;
    virtual TRenameAxisDlg& RenameDialog() = 0;
    // The caption of the delete dialog for direction xy.
    virtual void PrepareDeleteDialog(TDelAxisDlg& dlg) = 0;
    virtual int RunDialog(QDialog& dialog) = 0;

    // -- the window
    // A pass over the floors: the busy cursor, no drawing, the progress bar
    // and its text; EndPass closes the bar, the status bar and the cursor
    // and allows drawing again; ReloadCurrentFloor shows the current floor.
    virtual void BeginPass(const QString& text) = 0;
    virtual void ShowProgress(int percent) = 0;
    virtual void EndPass() = 0;
    virtual void ReloadCurrentFloor() = 0;
    virtual void ClearView() = 0;
    virtual void RedrawPlan() = 0;
    virtual void UpdateToolWindow() = 0;
    // After a refused input of the add dialog.
    virtual void AfterAddRefusal() = 0;
};

class TAxes {
public:
    explicit TAxes(std::unique_ptr<TAxisHooks> hooks) : fOwnHooks(std::move(hooks)), fHooks(*fOwnHooks) {}
    TAxes(const TAxes&) = delete;
    TAxes& operator=(const TAxes&) = delete;

    // "軸の追加": a new axis beside a chosen one at a distance.
    void Add(int xy);
    // "スパン長の変更": one span.
    void Move(int xy);
    // "軸の削除": an axis no floor uses a point of.
    void Delete(int xy);
    // "軸名称の変更": a tip axis made general loses the floor framings that
    // are open on it, on every floor.
    void Rename(int xy);

private:
    // The pass of an add or delete over every floor with the new counts.
    TIOResult RewriteGrid(const TAxisCounts& oldNum, const TAxisCounts& newNum, int xy, int at, bool insert);
    void RenumberReferencePoints(int xy, int at, bool insert, const TAxisCounts& oldNum, const TAxisCounts& newNum);
    // The end of a pass that changed the grid: frames, the view, and the
    // counters (none after a failed pass, which is reported).
    void FinishPass(const TIOResult& rewritten, const char* command);

    std::unique_ptr<TAxisHooks> fOwnHooks;
    TAxisHooks& fHooks;
};

} // namespace kv
