#pragma once
// Passes over every floor file of a building: a search that loads each
// floor in turn and stops at the first hit, and a rewrite that edits each
// floor and replaces the files of the floors that changed all together, so
// that a failure part-way leaves every floor file as it was.  An edition
// reaches its floor files through a TFloorAccess.
//
// Both leave the last floor they loaded in the edition's current-floor
// tables; the caller loads its own floor again afterwards.
#include "platform/IOResult.h"

#include <QString>
#include <functional>

namespace kv {

// An edition's floor files: how many floors, loading floor k into the
// current-floor tables, the path of floor k's file and writing the
// current-floor tables at a path as one floor record.  Load and write
// raise EInOutError on failure.
class TFloorAccess {
public:
    virtual ~TFloorAccess() = default;
    virtual int FloorCount() const = 0;
    virtual void LoadFloor(int k) = 0;
    virtual QString FloorFile(int k) const = 0;
    virtual void WriteFloor(const QString& path) = 0;
    // Derives the loaded floor's tables (links, counts, spans) after a load
    // that makes it current again.
    virtual void DeriveFloor() {}
};

// Position of a pass: called before floor k of n floors is loaded.
using TFloorProgress = std::function<void(int floor, int floors)>;

// Loads every floor in turn and runs test on each; stops at the first floor
// where test gives true and returns it, -1 when none did.  A floor file that
// cannot be read raises EInOutError.
int FindOnAllFloors(TFloorAccess& floors, const std::function<bool(int floor)>& test,
                    const TFloorProgress& progress = {});

// Path beside a floor file that a rewrite writes the new floor record to
// before the files are replaced.
QString FloorRewritePath(const QString& floorFile);

// Loads every floor in turn and runs edit on it; edit gives true when it
// changed the floor tables.  Each changed floor is written to its rewrite
// path; only when every changed floor was written are the floor files
// replaced, all of them together.  On any failure the new files are removed,
// every floor file keeps its previous contents and the failure is returned.
// changed (when given) receives the number of floor files replaced.
TIOResult RewriteAllFloors(TFloorAccess& floors, const std::function<bool(int floor)>& edit,
                           const TFloorProgress& progress = {}, int* changed = nullptr);

// Puts a floor back into the current-floor tables when a walk over the
// floors ends, also when it ends with a failure (the failure that ended the
// walk is the one reported then).  Restore loads it at once and raises.
class TFloorRestore {
public:
    TFloorRestore(TFloorAccess& floors, int floor) : FFloors(floors), FFloor(floor) {}
    ~TFloorRestore();
    void Restore();
    TFloorRestore(const TFloorRestore&) = delete;
    TFloorRestore& operator=(const TFloorRestore&) = delete;

private:
    TFloorAccess& FFloors;
    int FFloor;
    bool FDone = false;
};

} // namespace kv
