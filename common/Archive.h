#pragma once
// Documents kept inside ZIP archives, in both editions.  A program lists an archive itself
// (kv::TZipFile) and leaves adding and extracting members to the archiver
// program Pakzo, which it starts and waits for; parameters and result pass
// through the registry key "Software\Tavrel\Common".  A document inside an
// archive is named by the archive's path, a backslash and the member name
// ("/home/u/site.ZIP\plan.kve"; a member in a folder of the archive keeps
// its "/": "site.ZIP\folder/plan.kve").
#include <QString>

namespace kv {

inline const QString kArchiverKey = QStringLiteral("Software\\Tavrel\\Common");
inline const QString kMsgNoArchiver = QStringLiteral("ファイル Pakzo.exe が見つかりません");
inline const QString kMsgBadFileName = QStringLiteral("ファイル名が不正です");

// The archiver's operations.
inline constexpr int kArchiveAdd = 1;
inline constexpr int kArchiveExtract = 2;

// True when the extension of path, in upper case, is ".ZIP".
bool IsArchivePath(const QString& path);
// Splits a document path into the archive and the member name.  The path is
// cut into parts at either separator; the archive ends with the first part
// whose extension is ".ZIP" (the first such that is a file, when one is);
// the member is the rest, with "/" between its folders.  False when no part
// but the last is an archive.
bool SplitArchivePath(const QString& path, QString& archive, QString& member);
// A member name that can be extracted without leading out of the folder it
// is extracted into: not empty, not absolute, no drive, no ".." part.
bool IsSafeMemberName(const QString& member);
// The file name part of a member name (after its last "/" or "\").
QString MemberFileName(const QString& member);

// Starts the archiver program (empty: it was not found) for operation
// kArchiveAdd (File2 into the archive File1) or kArchiveExtract (member
// File2 of File1 to the path File3) and waits for it, the window's events
// still running; its "Result" (> 0 success).  A missing archiver is
// reported ("ファイル Pakzo.exe が見つかりません") and gives 0.  index >= 0
// is a member's place in the archive ("Index"), which picks one of several
// members of one name: the one extracted, or the one an added file
// replaces; -1 when the member is known by its name only.
int RunArchiver(const QString& pakzo, int operation, const QString& File1, const QString& File3,
                const QString& File2, int index = -1);
// index >= 0: the member that file replaces when it bears file's name.
int AddToArchive(const QString& pakzo, const QString& archive, const QString& file, int index = -1);
// Refuses (0, and "ファイル名が不正です") a member name that is not safe.
int ExtractFromArchive(const QString& pakzo, const QString& archive, const QString& member,
                       const QString& target, int index = -1);

// The private folder of the window's archive copies: "<work base>_zip",
// mode 0700, created when missing and emptied of what an earlier run left.
// Empty when it cannot be had.
QString PrepareArchiveFolder(const QString& workBase);

// Removes the folder's files (not its sub-folders, which nothing here makes).
void EmptyFolder(const QString& folder);

} // namespace kv
