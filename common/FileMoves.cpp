/*
 * Renames files one at a time and remembers each success, so that a batch can be rolled back.
 */
#include "common/FileMoves.h"

#include <QFile>
#include <QFileInfo>

namespace kv {

bool MoveFile(const QString& from, const QString& to) {
    // Tested before the target is removed, so a missing source does not cost the target file.
    if (!QFileInfo(from).isFile()) return false;
    if (QFileInfo::exists(to) && !QFile::remove(to)) return false;
    return QFile::rename(from, to);
}

bool TFileMoves::Move(const QString& from, const QString& to) {
    if (!MoveFile(from, to)) return false;
    fDone.emplace_back(from, to);
    return true;
}

void TFileMoves::Undo() {
    // After 2 to 3 and 1 to 2, name 2 must be freed first; in forward order MoveFile would delete
    // the file standing there.
    for (auto it = fDone.rbegin(); it != fDone.rend(); ++it) MoveFile(it->second, it->first);
    fDone.clear();
}

} // namespace kv
