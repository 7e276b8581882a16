#pragma once
// A batch of file renames that is undone as a whole.  The floor commands of
// both editions renumber floor files by renaming them; when one rename of
// the batch fails, every rename done before it is put back, so the files
// never stand half renumbered.
#include <QString>
#include <utility>
#include <vector>

namespace kv {

// Renames from to to; a stale file of the target name (left by an
// interrupted run) is removed first.  False when the file was not moved.
bool MoveFile(const QString& from, const QString& to);

class TFileMoves {
public:
    // One rename of the batch; false (and nothing recorded) when it failed.
    bool Move(const QString& from, const QString& to);
    // Puts every recorded rename back, the last first.  An undo rename that
    // fails too is passed over: nothing more can be done for it.
    void Undo();
    // Renames done so far.
    int Count() const { return static_cast<int>(fDone.size()); }

private:
    std::vector<std::pair<QString, QString>> fDone;
};

} // namespace kv
