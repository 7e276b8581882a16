#pragma once
// Starting other programs of the suite, the standard folders, and file search
// and deletion.  Programs are always started with an argument list, never
// through a command shell.
#include <QString>
#include <QStringList>
#include <functional>

namespace kv {

// The suite's own program folder: $KV_BIN_DIR when set, else the folder of
// the running program.
QString BinDir();

// The executable a program name stands for.  A name written the Windows way,
// with a folder and ".exe" ("KV6\KV6View.exe", "Tools\__Qelar01.exe"), means
// the executable of that base name without ".exe" in BinDir(); an absolute
// path to an executable file is taken as it stands.  Empty when there is no
// such executable (the search path is never consulted).
QString ResolveProgram(const QString& name);

// Starts the program with the arguments and returns only when it has ended,
// keeping this thread's event loop turning meanwhile (timers, repaints).
// False at once when the program cannot be started; otherwise true, with the
// program's exit code in *exitCode (-1 when it crashed).  The caller disables
// its own window around the call.
bool RunAndWait(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

// A wait for another program that the user may end.  While an object of
// this class lives, RunAndWait on this thread calls `show` with true when
// its program has started and with false when the wait is over; the window
// shown meanwhile calls Stop(), which ends the program at once (RunAndWait
// then returns true with exit code -1).  Without one, RunAndWait waits for
// the program's own end.  Objects do not nest.
class TStoppableWait {
public:
    explicit TStoppableWait(std::function<void(bool waiting, TStoppableWait& wait)> show);
    ~TStoppableWait();
    TStoppableWait(const TStoppableWait&) = delete;
    TStoppableWait& operator=(const TStoppableWait&) = delete;

    // Ends the program waited for; nothing when there is none.
    void Stop();
    // Whether Stop() ended a program.
    bool Stopped() const { return fStopped; }

private:
    friend bool RunAndWait(const QString&, const QStringList&, int*);
    std::function<void(bool, TStoppableWait&)> fShow;
    std::function<void()> fEnd; // set while a program is waited for
    bool fStopped = false;
};

// Starts the program and returns at once; false when it cannot be started.
bool StartProgram(const QString& program, const QStringList& arguments);

// The user's documents folder without a trailing separator; the home folder
// when the desktop names none.
QString GetMyDocPath();
// The temporary folder ($TMPDIR, else /tmp), without a trailing separator.
QString GetTempPath();
// The folder of the running program, without a trailing separator.
QString GetProgramDir();

// Whether a file name matches a search pattern the way a Windows file search
// does: "*" any run of characters, "?" one character, no case distinction,
// and a trailing "*.*" or ".*" also matching names without a dot.
bool MatchesFilePattern(const QString& fileName, const QString& pattern);
// Names (not paths) of the entries of a folder that match the pattern, sorted;
// regular files and links only, unless includeFolders is set.
QStringList FindFiles(const QString& folder, const QString& pattern, bool includeFolders = false);

// Deletes a file (a symbolic link itself, never what it points at); true when
// it was deleted.  Folders are not deleted here.
bool DeleteFile(const QString& path);
// Removes an empty folder.
bool RemoveDirectory(const QString& path);

} // namespace kv
