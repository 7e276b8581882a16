#pragma once
// The work folder and the work base name of a running program.
//
// Every program keeps its floor files and numbered work files in a folder
// named "kvpro2" that only its user can enter (mode 0700): inside
// $XDG_RUNTIME_DIR when that is set, else inside a per-user folder
// "kvpro2-<uid>" of the temporary folder.  Each running program claims a base
// name of its own, "KVE" and the seconds since midnight, with "-1", "-2", ...
// appended when another program holds that name; the claim is a marker file
// created exclusively in the folder, released when the program ends.
#include <QString>

namespace kv {

// Finds or creates the work folder and makes sure it is a real folder owned
// by the user with mode 0700 (a wrong mode is repaired).  A folder that cannot
// be trusted (someone else's, or a link) is passed over for a fresh private
// folder.  The absolute path without a trailing separator; empty on failure,
// with the reason in *error.
QString PrepareWorkFolder(QString* error = nullptr);

// Claims a base name in the folder for the current time of day, or for
// secondsOfDay (0..86399) when given; empty when nothing could be claimed.
QString ClaimWorkBase(const QString& folder);
QString ClaimWorkBase(const QString& folder, int secondsOfDay);
// Gives the name back; its files should have been cleared first.
void ReleaseWorkBase(const QString& folder, const QString& base);

// Whether a file name is one of the base's own files: the base itself, or the
// base followed by anything that cannot continue another program's base name
// (".0", ".W2", "_0.txt", "x+.st1", "CHK1.txt"; but not "KVE50.0" or "KVE5-1.0"
// for the base "KVE5").
bool IsWorkBaseFile(const QString& fileName, const QString& base);

// Deletes every file of the base in the folder (a link is removed itself,
// folders are left); files that cannot be deleted stay, silently.  Returns
// the number of files deleted.
int ClearWorkFolder(const QString& folder, const QString& base);

// Copies every file of the base in folder into the folder to (made when
// missing), replacing files of the same name there; links and folders are
// left out.  False when one of them could not be copied.
bool CopyWorkFiles(const QString& folder, const QString& base, const QString& to);

// Puts the base's files in folder back as they are in kept: deletes the
// base's files there (what a later run added must not stay), then copies
// those of kept in.  False when one of them could not be copied.
bool ReplaceWorkFiles(const QString& kept, const QString& base, const QString& folder);

// A claimed base name for the lifetime of the object: prepares the folder and
// claims a name on Claim(), clears the base's files and releases the name on
// Release() or destruction.
class TWorkBase {
public:
    TWorkBase() = default;
    ~TWorkBase() { Release(); }
    TWorkBase(const TWorkBase&) = delete;
    TWorkBase& operator=(const TWorkBase&) = delete;

    // False with the reason in *error when no folder or name could be had.
    bool Claim(QString* error = nullptr);
    // The same for a given time of day (0..86399 seconds), as at start-up.
    bool Claim(QString* error, int secondsOfDay);
    void Release();
    bool IsClaimed() const { return !fBase.isEmpty(); }
    QString Folder() const { return fFolder; }
    QString Base() const { return fBase; }
    // Folder + "/" + base: the path that file names are formed from.
    QString BasePath() const;

private:
    QString fFolder;
    QString fBase;
};

} // namespace kv
