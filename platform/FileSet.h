#pragma once
// All-or-nothing replacement of a set of files.  Each new file is written
// beside its target as "<target>.new"; only when every one of them is
// complete are the targets replaced, the old copies kept as "<target>.old"
// until the last one is in.  A failure on the way puts every old copy back,
// so the set is either wholly the new one or wholly the old one.
#include "platform/IOResult.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kv {

// A replacement under way: Stage() each target and write its new file at
// the path it returns, then Commit().  Staged files that are not committed
// are deleted when the object ends (or on Discard()).
class TFileSet {
public:
    TFileSet() = default;
    ~TFileSet() { Discard(); }
    TFileSet(const TFileSet&) = delete;
    TFileSet& operator=(const TFileSet&) = delete;

    // Registers target and returns the path its new content is to be written
    // to ("<target>.new"; a stale file of that name is removed first).
    // Staging the same target twice returns the same path.
    QString Stage(const QString& target);
    const QStringList& Targets() const { return fTargets; }
    // Replaces every staged target by its new file; on failure every target
    // is as it was before and the new files are deleted.  A failure
    // (kv::ioWriteError) names the file and, in its detail, the reason.
    TIOResult Commit();
    // Deletes the new files of the targets not yet committed.
    void Discard();

    static QString NewPath(const QString& target) { return target + QStringLiteral(".new"); }
    static QString OldPath(const QString& target) { return target + QStringLiteral(".old"); }

private:
    QStringList fTargets;
};

// Writes every target through write(index, path) (true when the whole file
// was written at path) and then replaces them together.  A write that fails
// or throws leaves every target unchanged; a throw reaches the caller after
// the new files were deleted.
TIOResult ReplaceFilesTogether(const QStringList& targets,
                               const std::function<bool(int index, const QString& path)>& write);

} // namespace kv
