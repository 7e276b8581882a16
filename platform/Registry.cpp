/*
 * Keeps a tree of named keys and typed values in one text file that several programs may share.
 * Nothing is cached: a read goes through Lookup or Snapshot, which load and parse the whole file
 * again, so it sees what other programs have saved. A write becomes a change function that Modify
 * either queues for the open batch or hands to Commit, which locks, loads, applies the change and
 * saves. TRegistry adds an open key and a read-only mode on top of the free functions and holds no
 * file handle. Failures of the file itself go through Report, while callers get defaults or false.
 */
#include "platform/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QStringTokenizer>
#include <QtGlobal>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv {

namespace {

// File layout (UTF-8):
//   KelvaneRegistry 1
//   [Software\Tavrel\KelvanePro2\KV6\Display]
//   "ColorID0"=int:9
//   "UserFile"="/home/user/Documents/KelvanePro2"
//   "DevMode"=hex:00ff10
// Lines starting with ";" are comments.  Names and strings are quoted with
// the escapes \\ \" \n \r \t and \uXXXX.
const char* const kMagic = "KelvaneRegistry 1";

enum class TValueType { Int, String, Binary };

// Only the field that matches type has a meaning; the other two keep their defaults. The readers
// check type first and never convert between kinds.
struct TValue {
    QString name; // spelling of the first write
    TValueType type = TValueType::Int;
    qint32 i = 0;
    QString s;
    QByteArray b;
};

// A key does not hold its subkeys. The hierarchy exists only in the backslash-separated paths of
// the tree, so working on a subtree means walking a range of paths.
struct TKey {
    QString path;                 // spelling of the first write
    QMap<QString, TValue> values; // by case-folded name
};

using TTree = QMap<QString, TKey>; // by case-folded path

// Each lookup and insert in the tree and in a key's values must use this same folding; an entry
// stored under an unfolded name could not be found again.
QString Fold(const QString& s) {
    return s.toCaseFolded();
}

// The path without leading, trailing or doubled backslashes; false when a
// key name holds a line break (which the file cannot carry in a header).
bool NormalizeKey(const QString& key, QString& out) {
    const QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (p.contains(QLatin1Char('\n')) || p.contains(QLatin1Char('\r'))) return false;
    }
    out = parts.join(QLatin1Char('\\'));
    return true;
}

// Adds the key and every key above it, as creating a key does.
TKey& EnsureKey(TTree& tree, const QString& path) {
    const QString folded = Fold(path);
    auto found = tree.find(folded);
    if (found != tree.end()) return *found;
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // For A\B\C this visits A, then A\B, then A\B\C and adds those not there yet. Levels that
    // already exist keep their own spelling.
    QString sofar;
    for (const QString& p : parts) {
        sofar = sofar.isEmpty() ? p : sofar + QLatin1Char('\\') + p;
        const QString f = Fold(sofar);
        if (!tree.contains(f)) tree.insert(f, TKey{sofar, {}});
    }
    const QString f = Fold(path);
    // The loop adds nothing for the empty path, so the root gets its entry here. Without it
    // tree[f] would create an entry with no care for its path.
    if (!tree.contains(f)) tree.insert(f, TKey{path, {}});
    return tree[f];
}

bool KeyInTree(const TTree& tree, const QString& path) {
    // The root exists even in an empty tree.
    if (path.isEmpty()) return true;
    const QString f = Fold(path);
    if (tree.contains(f)) return true;
    // A hand-written file may list a key without the keys above it.
    const QString prefix = f + QLatin1Char('\\');
    // The map is sorted, so paths that begin with the prefix stand together, starting at the lower
    // bound; looking at one entry is enough. The backslash at the end of the prefix keeps Software
    // from matching Soft.
    auto it = tree.lowerBound(prefix);
    return it != tree.end() && it.key().startsWith(prefix);
}

// The file is read line by line, so a raw line break inside a name or string would cut the entry
// in two; the escapes keep each value on one line. Quote and Unquote must be changed together.
QString Quote(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool Unquote(const QString& line, qsizetype& pos, QString& out) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"')) return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++pos >= line.size()) return false;
        switch (line[pos].unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            break;
        case '"':
            out += QLatin1Char('"');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'u': {
            if (pos + 4 >= line.size()) return false;
            bool ok = false;
            uint code = line.mid(pos + 1, 4).toUInt(&ok, 16);
            if (!ok) return false;
            out += QChar(char16_t(code));
            pos += 4;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

// Keys and values come out in the order of their folded names, so the same tree gives the same
// bytes and a key precedes its subkeys. Keys without values are written too, as a bare header,
// which is how an empty key survives a reload.
QByteArray Serialize(const TTree& tree) {
    QString text = QLatin1String(kMagic) + QLatin1Char('\n');
    for (const TKey& key : tree) {
        text += QLatin1String("\n[") + key.path + QLatin1String("]\n");
        for (const TValue& v : key.values) {
            text += Quote(v.name) + QLatin1Char('=');
            switch (v.type) {
            case TValueType::Int:
                text += QLatin1String("int:") + QString::number(v.i);
                break;
            case TValueType::String:
                text += Quote(v.s);
                break;
            case TValueType::Binary:
                text += QLatin1String("hex:") + QString::fromLatin1(v.b.toHex());
                break;
            }
            text += QLatin1Char('\n');
        }
    }
    return text.toUtf8();
}

// Parses the file's bytes; false with a description of the first fault.
bool Parse(const QByteArray& bytes, TTree& tree, QString& problem) {
    tree.clear();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        problem = QStringLiteral("not UTF-8 text");
        return false;
    }
    bool seenMagic = false;
    // Points into the tree at the key whose values are being read. Values go into that key's own
    // map, and the tree itself grows only at a header, which sets the pointer anew.
    TKey* current = nullptr;
    // One pass over the lines, each copied once: the parse is linear in the
    // size of the file.
    qsizetype n = -1;
    for (const QStringView raw : QStringTokenizer(text, QLatin1Char('\n'))) {
        ++n;
        const QString line = raw.trimmed().toString();
        // Comments are not stored in the tree, so the next save writes the file without them.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        auto fail = [&](const char* what) {
            // n counts from 0, the message from 1.
            problem = QStringLiteral("line %1: %2").arg(n + 1).arg(QLatin1String(what));
            return false;
        };
        if (!seenMagic) {
            if (line != QLatin1String(kMagic)) return fail("not a registry file");
            seenMagic = true;
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) return fail("key header without ']'");
            QString path;
            // Only the outer brackets are cut off, so a key name may itself contain a bracket.
            NormalizeKey(line.mid(1, line.size() - 2), path);
            // A header that appears twice, also in another case, leads back to the same entry, and
            // its values are added to the earlier ones.
            current = &EnsureKey(tree, path);
            continue;
        }
        if (!line.startsWith(QLatin1Char('"'))) return fail("unexpected text");
        if (!current) return fail("value before the first key");
        TValue v;
        qsizetype pos = 0;
        if (!Unquote(line, pos, v.name)) return fail("bad value name");
        // The equals sign must follow the closing quote directly; spaces around it are not
        // accepted.
        if (pos >= line.size() || line[pos] != QLatin1Char('=')) return fail("'=' missing");
        const QString rest = line.mid(pos + 1);
        if (rest.startsWith(QLatin1Char('"'))) {
            qsizetype p = 0;
            // The second test rejects text after the closing quote.
            if (!Unquote(rest, p, v.s) || p != rest.size()) return fail("bad string value");
            v.type = TValueType::String;
        } else if (rest.startsWith(QLatin1String("int:"))) {
            bool ok = false;
            // toInt fails on text that is not a number and on values outside the int range, so an
            // overflow makes the file bad instead of wrapping.
            v.i = rest.mid(4).toInt(&ok);
            if (!ok) return fail("bad integer value");
            v.type = TValueType::Int;
        } else if (rest.startsWith(QLatin1String("hex:"))) {
            const QString hex = rest.mid(4);
            // Digits are checked beforehand because fromHex skips characters it does not know and
            // would quietly give other data. Two digits make a byte, so 00ff10 gives three bytes;
            // nothing after hex: gives an empty array.
            if (hex.size() % 2 != 0) return fail("bad binary value");
            for (QChar c : hex) {
                if (!isxdigit(c.toLatin1())) return fail("bad binary value");
            }
            v.b = QByteArray::fromHex(hex.toLatin1());
            v.type = TValueType::Binary;
        } else {
            return fail("unknown value type");
        }
        // Replaces an earlier value of the same folded name, so the last line wins, with its
        // spelling.
        current->values.insert(Fold(v.name), v);
    }
    return true;
}

// ---- reporting -------------------------------------------------------------

std::mutex gReportLock;
// The handler and the set of messages below are shared by all threads and may be touched only
// under gReportLock.
TRegistryErrorHandler gHandler;
QSet<QString> gReported;

// Passes on each distinct text once per process, since a broken file would otherwise be reported
// at every read. A message counts as reported even when no handler is set yet; a handler set later
// does not get it.
void Report(const QString& message) {
    TRegistryErrorHandler handler;
    {
        std::lock_guard<std::mutex> guard(gReportLock);
        if (gReported.contains(message)) return;
        gReported.insert(message);
        // The handler is copied and called after the lock is released. It may then read settings
        // or set another handler; under the held lock, which is not recursive, that would
        // deadlock.
        handler = gHandler;
    }
    qWarning("%s", qUtf8Printable(message));
    if (handler) handler(message);
}

// ---- the file ----------------------------------------------------------------

enum class TLoadResult { Ok, Missing, Bad };

// Keeps a missing file apart from a bad one: the first is normal before anything has been saved,
// the second makes LoadUsable move the file away. problem is set only for Bad.
TLoadResult LoadFile(const QString& path, TTree& tree, QString& problem) {
    tree.clear();
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return TLoadResult::Missing;
        problem = QString::fromLocal8Bit(std::strerror(errno));
        return TLoadResult::Bad;
    }
    QByteArray bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal can interrupt the read before any data arrived; that is no error, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return TLoadResult::Bad;
        }
        if (n == 0) break;
        bytes.append(buf, n);
    }
    ::close(fd);
    return Parse(bytes, tree, problem) ? TLoadResult::Ok : TLoadResult::Bad;
}

// Loads the tree.  A file that cannot be used is reported and moved aside
// (its contents stay there for the user), and the tree starts empty; when it
// cannot even be moved, false: reads then give defaults and writes refuse,
// so the file is never overwritten.
bool LoadUsable(const QString& path, TTree& tree) {
    QString problem;
    TLoadResult r = LoadFile(path, tree, problem);
    // A missing file counts as usable and gives the empty tree.
    if (r != TLoadResult::Bad) return true;
    tree.clear();

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".corrupt-") + stamp;
    // rename would silently replace an existing file, so a free name is sought: first the plain
    // stamp, then the stamp with -1, -2 and so on. exists() follows links and is false for a
    // dangling one, hence the separate link test.
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0) {
        Report(QStringLiteral("The registry file %1 could not be read (%2). It was kept as %3; "
                              "the settings start from their defaults.")
                   .arg(path, problem, aside));
        return true;
    }
    if (errno == ENOENT) return true; // another program moved it meanwhile
    Report(QStringLiteral("The registry file %1 could not be read (%2) and could not be moved aside (%3). "
                          "Settings take their defaults and are not saved until the file is repaired.")
               .arg(path, problem, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

// Writes the tree to a temporary file beside the registry file and renames it
// over the old one, so readers see either the old or the new file, whole.
bool SaveFile(const QString& path, const TTree& tree) {
    const QByteArray bytes = Serialize(tree);
    // The temporary file must be in the same folder, because rename replaces a file in one step
    // only within one file system. mkstemp writes the chosen name into tmpl, which the rename and
    // the unlink below use.
    QByteArray tmpl = QFile::encodeName(path + QStringLiteral(".tmp-XXXXXX"));
    int fd = ::mkstemp(tmpl.data()); // mode 0600
    if (fd < 0) {
        Report(QStringLiteral("The registry file %1 could not be written: %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    bool ok = true;
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
        // write may take fewer bytes than asked for, so the loop goes on from done until all are
        // out.
        ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += n;
    }
    int err = ok ? 0 : errno;
    // The data must reach the disk before the rename; otherwise a power failure could leave the
    // new name on a file with missing contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // close can still report a write error. The descriptor is closed in any case, but err keeps
    // the first failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        err = errno;
    }
    // The old registry file is untouched at this point; only the temporary one is removed.
    if (!ok) {
        ::unlink(tmpl.constData());
        Report(QStringLiteral("The registry file %1 could not be written: %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(err))));
    }
    return ok;
}

// The file that is actually written: the target of a symbolic link, so that a
// linked registry file stays linked.
QString WritePath() {
    const QString path = RegistryFilePath();
    QFileInfo info(path);
    // Renaming onto a link would replace the link itself. A dangling link has no canonical path,
    // so for it the plain path is used.
    if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
    return path;
}

using TChange = std::function<bool(TTree&)>;

// Changes held back by an open TRegistryBatch, in the order they were made.
struct TBatch {
    // Number of TRegistryBatch objects alive; batches may be nested, and only the end of the
    // outermost one writes.
    int depth = 0;
    std::vector<TChange> changes;
};

// One batch for the whole process, created at first use, so a batch opened anywhere holds back the
// changes made everywhere else in the program.
TBatch& PendingBatch() {
    static TBatch batch;
    return batch;
}

// The lock of one read-modify-write: an advisory lock on the lock file
// beside the registry file.  A writer waits for it as long as its holder
// lives; the system releases it when the holder ends, also when it is
// killed, so a crashed program never blocks the others.  The holder removes
// the lock file before it lets go, and a waiter that then holds the lock of
// a removed file takes the new one instead.
class TStoreLock {
public:
    explicit TStoreLock(const QString& path) : fPath(QFile::encodeName(path)) {
        for (;;) {
            // Close-on-exec matters here: a child process that inherited the descriptor would keep
            // the lock held after this program had closed its own.
            fFd = ::open(fPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fFd < 0) {
                fError = errno;
                return;
            }
            while (::flock(fFd, LOCK_EX) != 0) {
                if (errno == EINTR) continue;
                fError = errno;
                ::close(fFd);
                fFd = -1;
                return;
            }
            struct stat held {}, named {};
            // Compares the locked file with the one now carrying the name. Say B waits while A
            // removes the file and lets go, and C creates and locks a new one: B then holds a lock
            // nobody else looks at. The inodes differ, so B closes it and queues on C's file.
            // Without this test B and C would both write.
            if (::fstat(fFd, &held) == 0 && ::stat(fPath.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
            ::close(fFd); // the file was removed by the holder before us
        }
    }
    // Unlinking comes first, while the lock is still held. After the close another program could
    // own the lock, and the unlink would take away its file. Closing the descriptor releases the
    // lock.
    ~TStoreLock() {
        if (fFd < 0) return;
        ::unlink(fPath.constData());
        ::close(fFd);
    }
    // A copy would close the same descriptor and remove the lock file a second time.
    TStoreLock(const TStoreLock&) = delete;
    TStoreLock& operator=(const TStoreLock&) = delete;
    bool Locked() const { return fFd >= 0; }
    int Error() const { return fError; }

private:
    QByteArray fPath;
    int fFd = -1;
    int fError = 0;
};

// Read-modify-write under the lock, so programs writing at once never lose
// each other's values.  change returns false when it changed nothing.
bool Commit(const TChange& change) {
    const QString path = WritePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            Report(QStringLiteral("The registry folder %1 could not be created.").arg(folder));
            return false;
        }
        // Access is limited to the owner only for a folder created here; an existing one keeps its
        // permissions.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Must be taken before the load and kept until the save has finished, which its scope ensures.
    // A tree loaded before the lock could lack another program's newest values, and saving it
    // would erase them.
    const TStoreLock lock(path + QStringLiteral(".lock"));
    if (!lock.Locked()) {
        Report(QStringLiteral("The registry file %1 could not be locked (%2); a setting was not saved.")
                   .arg(path, QString::fromLocal8Bit(std::strerror(lock.Error()))));
        return false;
    }
    TTree tree;
    if (!LoadUsable(path, tree)) return false;
    // Skips the rewrite, so creating an existing key or deleting a missing value leaves the file
    // alone.
    if (!change(tree)) return true;
    return SaveFile(path, tree);
}

// A change is written at once, or held back until the open batch ends.  The
// change must own what it refers to, as it may run later.
bool Modify(TChange change) {
    TBatch& batch = PendingBatch();
    if (batch.depth > 0) {
        batch.changes.push_back(std::move(change));
        return true;
    }
    return Commit(change);
}

// The current tree for reading; empty when the file is missing or unusable.
TTree Snapshot() {
    TTree tree;
    LoadUsable(RegistryFilePath(), tree);
    // Replays the queued changes, so the program reads its own unsaved writes. A change can
    // therefore run many times, on different trees, and must depend on nothing but the tree and
    // its own captured values.
    for (const TChange& change : PendingBatch().changes) change(tree);
    return tree;
}

// Gives nothing for an invalid key, a missing key and a missing value alike; the readers turn all
// three into the default.
std::optional<TValue> Lookup(const QString& key, const QString& name) {
    QString path;
    if (!NormalizeKey(key, path)) return std::nullopt;
    const TTree tree = Snapshot();
    auto k = tree.constFind(Fold(path));
    if (k == tree.constEnd()) return std::nullopt;
    auto v = k->values.constFind(Fold(name));
    if (v == k->values.constEnd()) return std::nullopt;
    return *v;
}

// The new value replaces the old one whole, including its type. Missing keys on the path are
// created. The change always reports true, so writing an equal value still saves the file.
bool WriteValue(const QString& key, TValue value) {
    QString path;
    if (!NormalizeKey(key, path)) return false;
    return Modify([path, value](TTree& tree) {
        TKey& k = EnsureKey(tree, path);
        TValue v = value;
        auto it = k.values.find(Fold(v.name));
        // After a first write as ColorID0, a write to colorid0 changes the value but the file goes
        // on showing ColorID0.
        if (it != k.values.end()) v.name = it->name; // keeps the first spelling
        k.values.insert(Fold(v.name), v);
        return true;
    });
}

} // namespace

// KV_REGISTRY names the file itself and wins over everything else. A relative XDG_CONFIG_HOME is
// ignored like an unset one, since it would make the file depend on the current folder. The
// environment is asked at each call.
QString RegistryFilePath() {
    const QString env = qEnvironmentVariable("KV_REGISTRY");
    if (!env.isEmpty()) return env;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/kelvane/registry.ini");
}

// Returns the handler set before, so a caller can put it back afterwards.
TRegistryErrorHandler SetRegistryErrorHandler(TRegistryErrorHandler handler) {
    std::lock_guard<std::mutex> guard(gReportLock);
    TRegistryErrorHandler previous = std::move(gHandler);
    gHandler = std::move(handler);
    return previous;
}

bool RegKeyExists(const QString& key) {
    QString path;
    if (!NormalizeKey(key, path)) return false;
    return KeyInTree(Snapshot(), path);
}

bool RegValueExists(const QString& key, const QString& name) {
    return Lookup(key, name).has_value();
}

bool CreateRegKey(const QString& key) {
    QString path;
    if (!NormalizeKey(key, path)) return false;
    return Modify([path](TTree& tree) {
        // Tests for an entry of its own, unlike RegKeyExists: a key known only through its subkeys
        // gets its header here. An existing key is left alone and the call still succeeds.
        if (tree.contains(Fold(path))) return false;
        EnsureKey(tree, path);
        return true;
    });
}

// A value of another type counts as absent, so the string "5" gives def, not 5.
int ReadRegInt(const QString& key, const QString& name, int def) {
    auto v = Lookup(key, name);
    return v && v->type == TValueType::Int ? v->i : def;
}

// Booleans are stored as integers; any number but 0 reads as true.
bool ReadRegBool(const QString& key, const QString& name, bool def) {
    auto v = Lookup(key, name);
    return v && v->type == TValueType::Int ? v->i != 0 : def;
}

QString ReadRegString(const QString& key, const QString& name, const QString& def) {
    auto v = Lookup(key, name);
    return v && v->type == TValueType::String ? v->s : def;
}

QByteArray ReadRegBinary(const QString& key, const QString& name, const QByteArray& def) {
    auto v = Lookup(key, name);
    return v && v->type == TValueType::Binary ? v->b : def;
}

bool WriteRegInt(const QString& key, const QString& name, int value) {
    TValue v;
    v.name = name;
    v.type = TValueType::Int;
    v.i = value;
    return WriteValue(key, v);
}

bool WriteRegBool(const QString& key, const QString& name, bool value) {
    return WriteRegInt(key, name, value ? 1 : 0);
}

bool WriteRegString(const QString& key, const QString& name, const QString& value) {
    TValue v;
    v.name = name;
    v.type = TValueType::String;
    v.s = value;
    return WriteValue(key, v);
}

bool WriteRegBinary(const QString& key, const QString& name, const QByteArray& value) {
    TValue v;
    v.name = name;
    v.type = TValueType::Binary;
    v.b = value;
    return WriteValue(key, v);
}

bool DeleteRegValue(const QString& key, const QString& name) {
    QString path;
    // An invalid key cannot hold a value, so the wanted state is already there. Deleting a missing
    // value succeeds in the same way.
    if (!NormalizeKey(key, path)) return true;
    return Modify([path, name](TTree& tree) {
        auto k = tree.find(Fold(path));
        return k != tree.end() && k->values.remove(Fold(name)) > 0;
    });
}

// Removes the key with its values and everything below it; a key that does not exist is no
// failure.
bool DeleteRegKey(const QString& key) {
    QString path;
    if (!NormalizeKey(key, path) || path.isEmpty()) return false; // never the whole tree
    return Modify([path](TTree& tree) {
        const QString f = Fold(path);
        const QString prefix = f + QLatin1Char('\\');
        bool changed = tree.remove(f) > 0;
        // Subkeys are found by path prefix, so those whose parent has no entry of its own go too.
        // erase returns the next entry, which is why the loop header does not advance.
        for (auto it = tree.lowerBound(prefix); it != tree.end() && it.key().startsWith(prefix);) {
            it = tree.erase(it);
            changed = true;
        }
        return changed;
    });
}

// Names come in the order of their folded form, not in the order of writing, each in its stored
// spelling.
QStringList RegValueNames(const QString& key) {
    QString path;
    if (!NormalizeKey(key, path)) return {};
    const TTree tree = Snapshot();
    auto k = tree.constFind(Fold(path));
    QStringList names;
    if (k != tree.constEnd()) {
        for (const TValue& v : k->values) names << v.name;
    }
    return names;
}

// Walks everything below the key and keeps the first path part after it. With A\B, A\B\C and A\D
// stored, asking for A gives B and D; A\B\C leads to B again and is dropped by seen.
QStringList RegSubKeyNames(const QString& key) {
    QString path;
    if (!NormalizeKey(key, path)) return {};
    const TTree tree = Snapshot();
    const QString prefix = path.isEmpty() ? QString() : Fold(path) + QLatin1Char('\\');
    QStringList names;
    QSet<QString> seen;
    for (auto it = tree.lowerBound(prefix); it != tree.end() && it.key().startsWith(prefix); ++it) {
        const QString rest = it->path.mid(prefix.size());
        const QString child = rest.section(QLatin1Char('\\'), 0, 0);
        // The root's own entry has an empty path and is no subkey.
        if (child.isEmpty() || seen.contains(Fold(child))) continue;
        seen.insert(Fold(child));
        names << child;
    }
    return names;
}

// ---- TRegistryBatch ---------------------------------------------------------

TRegistryBatch::TRegistryBatch() {
    ++PendingBatch().depth;
}

TRegistryBatch::~TRegistryBatch() {
    if (--PendingBatch().depth == 0) Flush();
}

// Writes the queued changes with one lock, one load and one save. It can be called while the batch
// is open; later changes then gather in a new queue.
bool TRegistryBatch::Flush() {
    std::vector<TChange> changes = std::move(PendingBatch().changes);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. The queue must
    // be empty before Commit, or a read made by an error handler would apply the changes as well.
    PendingBatch().changes.clear();
    if (changes.empty()) return true;
    return Commit([changes](TTree& tree) {
        bool changed = false;
        // The call stands before the || so that each change runs; the other way round, the first
        // success would skip the rest.
        for (const TChange& change : changes) changed = change(tree) || changed;
        return changed;
    });
}

// ---- TRegistry ---------------------------------------------------------------

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    CloseKey();
    QString path;
    if (!NormalizeKey(key, path)) return false;
    if (canCreate ? !CreateRegKey(path) : !RegKeyExists(path)) return false;
    // Only the path is remembered. If the key is deleted later, reads give defaults and a write
    // creates it again.
    fKey = path;
    fOpen = true;
    fWritable = true;
    return true;
}

// Never creates the key; the write methods and DeleteValue then return false without touching the
// file.
bool TRegistry::OpenKeyReadOnly(const QString& key) {
    CloseKey();
    QString path;
    if (!NormalizeKey(key, path) || !RegKeyExists(path)) return false;
    fKey = path;
    fOpen = true;
    fWritable = false;
    return true;
}

void TRegistry::CloseKey() {
    fKey.clear();
    fOpen = false;
    fWritable = false;
}

bool TRegistry::ValueExists(const QString& name) const {
    return fOpen && RegValueExists(fKey, name);
}

int TRegistry::ReadInteger(const QString& name, int def) const {
    return fOpen ? ReadRegInt(fKey, name, def) : def;
}

bool TRegistry::ReadBool(const QString& name, bool def) const {
    return fOpen ? ReadRegBool(fKey, name, def) : def;
}

QString TRegistry::ReadString(const QString& name, const QString& def) const {
    return fOpen ? ReadRegString(fKey, name, def) : def;
}

QByteArray TRegistry::ReadBinary(const QString& name, const QByteArray& def) const {
    return fOpen ? ReadRegBinary(fKey, name, def) : def;
}

bool TRegistry::WriteInteger(const QString& name, int value) {
    return fOpen && fWritable && WriteRegInt(fKey, name, value);
}

bool TRegistry::WriteBool(const QString& name, bool value) {
    return fOpen && fWritable && WriteRegBool(fKey, name, value);
}

bool TRegistry::WriteString(const QString& name, const QString& value) {
    return fOpen && fWritable && WriteRegString(fKey, name, value);
}

bool TRegistry::WriteBinary(const QString& name, const QByteArray& value) {
    return fOpen && fWritable && WriteRegBinary(fKey, name, value);
}

bool TRegistry::DeleteValue(const QString& name) {
    return fOpen && fWritable && DeleteRegValue(fKey, name);
}

QStringList TRegistry::GetValueNames() const {
    return fOpen ? RegValueNames(fKey) : QStringList();
}

QStringList TRegistry::GetKeyNames() const {
    return fOpen ? RegSubKeyNames(fKey) : QStringList();
}

// Gives def unless both the caller's flag and the object say the key is open, so the result of an
// open call can be passed on without a test of its own.
int ReadRegInt(const TRegistry& reg, bool opened, const QString& name, int def) {
    return opened && reg.IsOpen() ? reg.ReadInteger(name, def) : def;
}

bool ReadRegBool(const TRegistry& reg, bool opened, const QString& name, bool def) {
    return opened && reg.IsOpen() ? reg.ReadBool(name, def) : def;
}

} // namespace kv
