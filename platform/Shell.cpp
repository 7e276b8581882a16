/*
 * Finds and starts programs, and supplies the folder, search and deletion helpers around them. A
 * name is first resolved to an executable, then QProcess runs it either detached or with a nested
 * event loop until it ends. A stoppable wait registers itself in a per-thread pointer; the waiting
 * function picks it up there and lends it a kill callback for exactly as long as the process
 * object lives.
 */
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <unistd.h>

namespace kv {

namespace {

bool IsExecutableFile(const QString& path) {
    QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString StripExe(const QString& name) {
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// Wildcard match with "*" and "?", characters compared without case.
bool Glob(const QString& s, const QString& p) {
    // `star` is the place of the last "*" in the pattern and `mark` the place in the text up to
    // which it has swallowed characters. On a mismatch that star takes one more character and
    // matching resumes behind it. For "aab" against "*ab", the second "a" fails against "b", the
    // star swallows the first "a", and "ab" then matches.
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < s.size()) {
        if (j < p.size() && p[j] != QLatin1Char('*') &&
            (p[j] == QLatin1Char('?') || p[j].toCaseFolded() == s[i].toCaseFolded())) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == QLatin1Char('*')) {
            star = j++;
            mark = i;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == QLatin1Char('*')) ++j;
    return j == p.size();
}

void PrepareProcess(QProcess& process, const QString& exe, const QStringList& arguments) {
    process.setProgram(exe);
    process.setArguments(arguments);
    // The child writes to our terminal and reads nothing, so it can never
    // block on a full pipe while we wait for it.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
}

} // namespace

QString BinDir() {
    const QString env = qEnvironmentVariable("KV_BIN_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return GetProgramDir();
}

// Only the base name counts for a relative name: "KV6\KV6View.exe" becomes "KV6View" in BinDir().
// An absolute path that leads to no executable, with or without ".exe", falls back to the same
// lookup.
QString ResolveProgram(const QString& name) {
    if (name.isEmpty()) return QString();
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(path)) {
        if (IsExecutableFile(path)) return QFileInfo(path).absoluteFilePath();
        const QString bare = StripExe(path);
        if (bare != path && IsExecutableFile(bare)) return QFileInfo(bare).absoluteFilePath();
    }
    const QString base = StripExe(QFileInfo(path).fileName());
    // A name ending in a slash, or consisting of ".exe" alone, leaves no base name.
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return QString();
    const QString candidate = BinDir() + QLatin1Char('/') + base;
    return IsExecutableFile(candidate) ? candidate : QString();
}

namespace {
thread_local TStoppableWait* tCurrentWait = nullptr;
} // namespace

TStoppableWait::TStoppableWait(std::function<void(bool, TStoppableWait&)> show) : fShow(std::move(show)) {
    tCurrentWait = this;
}

TStoppableWait::~TStoppableWait() {
    if (tCurrentWait == this) tCurrentWait = nullptr;
}

// The flag is set before the kill and is not reset by later waits on the same object.
void TStoppableWait::Stop() {
    if (!fEnd) return;
    fStopped = true;
    fEnd();
}

bool RunAndWait(const QString& program, const QStringList& arguments, int* exitCode) {
    if (exitCode) *exitCode = -1;
    const QString exe = ResolveProgram(program);
    if (exe.isEmpty()) return false;

    QProcess process;
    PrepareProcess(process, exe, arguments);
    QEventLoop loop;
    bool ended = false;
    // The child may finish before the loop is entered, for instance while `show` runs. quit() has
    // no effect on a loop that is not yet running, so `ended` records it and keeps exec() from
    // waiting for a signal already gone.
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    process.start();
    if (!process.waitForStarted(-1)) return false;

    // The window of a stoppable wait, for the time of this wait.
    TStoppableWait* const wait = QCoreApplication::instance() ? tCurrentWait : nullptr;
    // Declared after `process`, so it is destroyed first: the callback, which refers to `process`,
    // is cleared before that object goes away, on every way out from here.
    struct TShown {
        TStoppableWait* wait;
        ~TShown() {
            if (!wait) return;
            wait->fEnd = nullptr;
            if (wait->fShow) wait->fShow(false, *wait);
        }
    } shown{wait};
    if (wait) {
        wait->fEnd = [&process] { process.kill(); };
        if (wait->fShow) wait->fShow(true, *wait);
    }

    // The nested loop runs timers and paint events of our own windows until
    // the child ends; it sleeps between events instead of polling.
    if (!QCoreApplication::instance())
        process.waitForFinished(-1);
    else if (!ended && process.state() != QProcess::NotRunning)
        loop.exec();
    // A killed child does not count as a normal exit, so Stop() leads to -1 here.
    if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

bool StartProgram(const QString& program, const QStringList& arguments) {
    const QString exe = ResolveProgram(program);
    if (exe.isEmpty()) return false;
    QProcess process;
    PrepareProcess(process, exe, arguments);
    // A detached child outlives the local QProcess object.
    return process.startDetached();
}

QString GetMyDocPath() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that is named but does not exist also falls back to the home folder.
    if (!docs.isEmpty() && QFileInfo(docs).isDir()) return QDir::cleanPath(docs);
    return QDir::cleanPath(QDir::homePath());
}

QString GetTempPath() {
    return QDir::cleanPath(QDir::tempPath());
}

QString GetProgramDir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

bool MatchesFilePattern(const QString& fileName, const QString& pattern) {
    // "*.*" is answered at once, because the plain match would demand a dot in the name.
    if (pattern == QLatin1String("*.*") || Glob(fileName, pattern)) return true;
    // "name.*" and "name*.*" also find "name" itself, as a Windows search does.
    return pattern.endsWith(QLatin1String(".*")) && Glob(fileName, pattern.chopped(2));
}

QStringList FindFiles(const QString& folder, const QString& pattern, bool includeFolders) {
    const QDir dir(folder);
    // The System flag is needed to list links whose target is missing. Names are filtered below,
    // not by entryList, so that the Windows rules apply.
    const QStringList all =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QStringList found;
    for (const QString& name : all) {
        if (!MatchesFilePattern(name, pattern)) continue;
        const QFileInfo info(dir.filePath(name));
        // isDir() follows links, so a link to a folder needs the extra test to stay in the list.
        if (!includeFolders && info.isDir() && !info.isSymLink()) continue;
        found << name;
    }
    return found;
}

bool DeleteFile(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool RemoveDirectory(const QString& path) {
    // rmdir refuses a folder that still has entries, and also a link to a folder.
    return ::rmdir(QFile::encodeName(path).constData()) == 0;
}

} // namespace kv
