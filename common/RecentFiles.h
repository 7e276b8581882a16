#pragma once
// The recent-document list both editions keep in the registry: the list read
// at start-up (OldFiles, most recent first) and the documents opened or saved
// in this run (NewFiles, oldest first), written back as "File1".."File5".
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

// Clears both lists and reads "File1", "File2", ... of key until the first
// missing value.
void ReadRecentFiles(const QString& key, std::array<QString, 5>& oldFiles, int32_t& numOld,
                     std::array<QString, 5>& newFiles, int32_t& numNew);
// Writes this run's documents, newest first, then the list read at start-up
// without them, five at most.  Values numbered above what is written stay.
void WriteRecentFiles(const QString& key, const std::array<QString, 5>& oldFiles, int32_t numOld,
                      const std::array<QString, 5>& newFiles, int32_t numNew);
// Adds path as the newest document of this run (moved when already listed;
// the oldest drops out of a full list).
void AddRecentFile(std::array<QString, 5>& newFiles, int32_t& numNew, const QString& path);
// The menu text of entry n (1..5): "&n. " and the file name without its
// extension, with the archive's name and a backslash in front for a member
// of an archive ("B.ZIP\house").
QString RecentFileCaption(int n, const QString& path);

} // namespace kv
