#include "platform/BinaryFile.h"

#include "platform/IOResult.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

static_assert(std::endian::native == std::endian::little, "the file layouts are little-endian");

namespace {

// Drops a lead byte left alone at the end of a field.
QByteArray WithoutHalfCharacter(QByteArray bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (IsShiftJisLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size()) {
                bytes.truncate(i);
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return bytes;
}

// The user's text of a failed system call on a file being written.
QString WriteErrorText(int err) {
    QString what;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        what = QStringLiteral("ディスクの空き容量が不足しています");
        break;
    case EFBIG:
        what = QStringLiteral("ファイルが大きすぎます");
        break;
    case EACCES:
    case EPERM:
        what = QStringLiteral("ファイルへのアクセスが拒否されました");
        break;
    case EROFS:
        what = QStringLiteral("読み取り専用のドライブには書き込めません");
        break;
    case ENOENT:
    case ENOTDIR:
        what = QStringLiteral("フォルダーが見つかりません");
        break;
    case EISDIR:
        what = QStringLiteral("同じ名前のフォルダーがあります");
        break;
    default:
        what = QStringLiteral("ディスクへの書き込みに失敗しました");
        break;
    }
    return QStringLiteral("%1 (エラー番号 %2)").arg(what).arg(err);
}

int WriteErrorCode(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ioAccessDenied;
    case ENOENT:
    case ENOTDIR:
        return ioPathNotFound;
    default:
        return ioWriteError;
    }
}

// True when the folder's entries may only be added to (append-only or
// immutable): a temporary file made there could be neither renamed over
// the target nor removed again.
bool FolderRefusesReplace(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return known && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// Writes all count bytes; 0 or the errno of the first failure.  A write
// that makes no progress counts as a full disk.
int WriteAll(int fd, const char* data, qint64 count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(count, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data += n;
        count -= n;
    }
    return 0;
}

// The code of a failed open: missing file, missing folder or no access.
int OpenErrorCode(const QString& path, bool mustExist) {
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) return ioPathNotFound;
    if (mustExist && !info.exists()) return ioFileNotFound;
    return ioAccessDenied;
}

} // namespace

EInOutError::EInOutError(int errorCode, const QString& message, const QString& fileName)
    : std::runtime_error(
          QStringLiteral("I/O error %1: %2 (%3)").arg(errorCode).arg(message, fileName).toStdString()),
      FErrorCode(errorCode), FMessage(message), FFileName(fileName) {}

ENonFiniteValue::ENonFiniteValue(const QString& fileName, const QString& where)
    : EInOutError(ioWriteError,
                  where.isEmpty() ? QStringLiteral("数値でない値は書き込めません。")
                                  : QStringLiteral("数値でない値は書き込めません（%1）。").arg(where),
                  fileName),
      FWhere(where) {}

TBinaryFile::TBinaryFile(TIOCheck check) : FCheck(check) {}

void TBinaryFile::RefuseNonFinite(TValuePlace place) {
    FFiniteOnly = true;
    FPlace = std::move(place);
}

void TBinaryFile::CheckFinite(const float* v, size_t count) {
    if (!FFiniteOnly) return;
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) {
            const qint64 at = FPos + static_cast<qint64>(4 * i);
            throw ENonFiniteValue(FName, FPlace ? FPlace(at) : QString());
        }
}

void TBinaryFile::CheckFinite(double v) {
    if (FFiniteOnly && !std::isfinite(v)) throw ENonFiniteValue(FName, FPlace ? FPlace(FPos) : QString());
}

TBinaryFile::~TBinaryFile() {
    if (!IsOpen()) return;
    if (FAtomic) {
        Cancel();
        return;
    }
    FCheck = TIOCheck::Remember; // never throw from a destructor
    Close();
}

bool TBinaryFile::Fail(int code, const QString& text) {
    if (FIOResult == ioOk) {
        FIOResult = code;
        FIOErrorText = text.isEmpty() ? kv::IOErrorText(code) : text;
    }
    if (FCheck == TIOCheck::Raise)
        throw EInOutError(code, text.isEmpty() ? kv::IOErrorText(code) : text, FName);
    return false;
}

void TBinaryFile::ResetIOResult() {
    FIOResult = ioOk;
    FIOErrorText.clear();
}

void TBinaryFile::Reset() {
    FMode = Mode::Closed;
    FData.clear();
    FPos = 0;
    FDirtyLo = FDirtyHi = 0;
    FAtomic = false;
    FDevice.reset();
    DiscardAtomic();
}

void TBinaryFile::DiscardAtomic() {
    if (FTempFd >= 0) ::close(FTempFd);
    FTempFd = -1;
    if (!FTempPath.isEmpty()) ::unlink(QFile::encodeName(FTempPath).constData());
    FTempPath.clear();
    FTarget.clear();
}

bool TBinaryFile::OpenExisting(const QString& path, bool forUpdate) {
    if (IsOpen()) Cancel();
    Reset(); // a reused file object starts at position 0 with no old bytes
    FName = path;
    ResetIOResult();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(forUpdate ? QIODevice::ReadWrite : QIODevice::ReadOnly) || QFileInfo(path).isDir())
        return Fail(OpenErrorCode(path, true), QString());
    FData = file->readAll();
    if (file->error() != QFileDevice::NoError) {
        FData.clear();
        return Fail(ioReadError, QString());
    }
    FMode = forUpdate ? Mode::Update : Mode::Read;
    if (forUpdate) FDevice = std::move(file);
    return true;
}

bool TBinaryFile::OpenRead(const QString& path) {
    return OpenExisting(path, false);
}

bool TBinaryFile::OpenUpdate(const QString& path) {
    return OpenExisting(path, true);
}

namespace {

// Removes the temporary files a save of target left behind when it was
// killed: "<name>.tmpXXXXXXXX" beside it that no process holds locked.
void RemoveStaleTemporaries(const QString& target) {
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QStringLiteral(".tmp");
    QDir folder = info.absoluteDir();
    const QStringList found = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8}$"));
    for (const QString& name : found) {
        if (!name.startsWith(prefix) || !hex.match(name.mid(prefix.size())).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace

bool TBinaryFile::OpenTarget(const QString& path, bool atomic) {
    if (IsOpen()) Cancel();
    Reset(); // a reused file object starts at position 0 with no old bytes
    FName = path;
    ResetIOResult();
    if (QFileInfo(path).isDir()) return Fail(ioAccessDenied, WriteErrorText(EISDIR));
    if (!atomic) {
        // Unbuffered: every write reaches the system at once and is checked.
        auto device = std::make_unique<QFile>(path);
        if (!device->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return Fail(OpenErrorCode(path, false), QString());
        FDevice = std::move(device);
        FMode = Mode::Write;
        return true;
    }
    // A linked document stays linked: its target is replaced.
    const QFileInfo info(path);
    FTarget = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(FTarget).absolutePath();
    if (!QFileInfo(folder).isDir()) return Fail(ioPathNotFound, WriteErrorText(ENOENT));
    if (FolderRefusesReplace(QFile::encodeName(folder)))
        return Fail(ioAccessDenied, QStringLiteral("このフォルダーではファイルを置き換えられません"));
    RemoveStaleTemporaries(FTarget);
    // The temporary file lies in the target's folder, so the final rename
    // never crosses file systems; 0666 less the umask, as for a new file.
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const QString temp = FTarget + QStringLiteral(".tmp%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                     QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held while the file is written: a sweep by a later save of the
            // same document passes it by (the lock ends with the process, so
            // the file of a killed save is free and is removed).
            ::flock(fd, LOCK_EX | LOCK_NB);
            FTempFd = fd;
            FTempPath = temp;
            err = 0;
        } else {
            err = errno;
        }
    }
    if (err != 0) {
        FTarget.clear();
        return Fail(WriteErrorCode(err), WriteErrorText(err));
    }
    // A replaced document keeps its permissions.
    struct stat st {};
    if (::stat(QFile::encodeName(FTarget).constData(), &st) == 0) ::fchmod(FTempFd, st.st_mode & 07777);
    FAtomic = true;
    FMode = Mode::Write;
    return true;
}

bool TBinaryFile::Create(const QString& path) {
    return OpenTarget(path, false);
}

bool TBinaryFile::CreateAtomic(const QString& path) {
    return OpenTarget(path, true);
}

void TBinaryFile::OpenBytes(const QByteArray& bytes, const QString& name) {
    if (IsOpen()) Cancel();
    Reset(); // a reused file object starts at position 0 with no old bytes
    FName = name;
    ResetIOResult();
    FData = bytes;
    FMode = Mode::Read;
}

void TBinaryFile::CreateInMemory(const QString& name) {
    if (IsOpen()) Cancel();
    Reset(); // a reused file object starts at position 0 with no old bytes
    FName = name;
    ResetIOResult();
    FMode = Mode::Write;
}

bool TBinaryFile::Flush() {
    if (!FDevice || FDirtyHi <= FDirtyLo) return true;
    const qint64 count = FDirtyHi - FDirtyLo;
    if (FDevice->pos() != FDirtyLo && !FDevice->seek(FDirtyLo)) return false;
    if (FDevice->write(FData.constData() + FDirtyLo, count) != count) return false;
    FDirtyLo = FDirtyHi = 0;
    return true;
}

// Writes the whole file into the temporary file, syncs and closes it and
// renames it over the target.  False (with the error raised or remembered)
// when any step failed; the temporary file is then removed and the target
// is as it was.
bool TBinaryFile::CommitAtomic() {
    int err = WriteAll(FTempFd, FData.constData(), FData.size());
    if (err == 0 && ::fsync(FTempFd) != 0) err = errno;
    const QByteArray temp = QFile::encodeName(FTempPath);
    const QByteArray target = QFile::encodeName(FTarget);
    // Renamed while still open, so that its lock keeps another program's
    // sweep of stale temporary files off it until it is in place; once the
    // bytes are synced and renamed, the close cannot lose them.
    if (err == 0 && ::rename(temp.constData(), target.constData()) != 0) err = errno;
    const int fd = FTempFd;
    FTempFd = -1;
    ::close(fd);
    if (err != 0) {
        Reset(); // removes the temporary file
        return Fail(WriteErrorCode(err), WriteErrorText(err));
    }
    // The rename itself is made durable with the folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(FTarget).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    FTempPath.clear();
    Reset();
    return true;
}

bool TBinaryFile::Close() {
    if (!IsOpen()) return !Failed();
    if (FAtomic) {
        if (Failed()) {
            // An incomplete document never replaces the old one.
            Cancel();
            return false;
        }
        return CommitAtomic();
    }
    if (FMode == Mode::Read || !FDevice) {
        // Memory files keep their bytes for Bytes() after closing.
        FMode = Mode::Closed;
        FDevice.reset();
        return !Failed();
    }
    bool ok = Flush() && FDevice->flush();
    FDevice->close();
    if (FDevice->error() != QFileDevice::NoError) ok = false;
    Reset();
    if (!ok) return Fail(ioWriteError, QString());
    return !Failed();
}

void TBinaryFile::Cancel() {
    Reset();
}

void TBinaryFile::Seek(qint64 pos) {
    if (FCheck == TIOCheck::Remember && Failed()) return;
    if (!IsOpen()) {
        Fail(ioNotOpen, QString());
        return;
    }
    if (pos < 0 || (FMode == Mode::Read && pos > FData.size())) {
        Fail(ioSeekError, QStringLiteral("%2 バイトのファイルの範囲外 (%1) を指定しました").arg(pos).arg(FData.size()));
        return;
    }
    FPos = pos;
}

bool TBinaryFile::CanRead(qint64 count) {
    if (FCheck == TIOCheck::Remember && Failed()) return false;
    if (!IsOpen()) return Fail(ioNotOpen, QString());
    if (count < 0 || FPos + count > FData.size())
        return Fail(ioReadError, QStringLiteral("%3 バイトのファイルの位置 %2 から %1 バイトを読み込めません")
                                     .arg(count)
                                     .arg(FPos)
                                     .arg(FData.size()));
    return true;
}

bool TBinaryFile::CanWrite() {
    if (FCheck == TIOCheck::Remember && Failed()) return false;
    if (!IsOpen()) return Fail(ioNotOpen, QString());
    if (FMode == Mode::Read) return Fail(ioNotForOutput, QString());
    return true;
}

bool TBinaryFile::ReadRaw(void* dest, qint64 count) {
    if (!CanRead(count)) {
        if (count > 0) std::memset(dest, 0, static_cast<size_t>(count));
        return false;
    }
    std::memcpy(dest, FData.constData() + FPos, static_cast<size_t>(count));
    FPos += count;
    return true;
}

int16_t TBinaryFile::ReadInt16() {
    int16_t v = 0;
    ReadRaw(&v, sizeof v);
    return v;
}

int32_t TBinaryFile::ReadInt32() {
    int32_t v = 0;
    ReadRaw(&v, sizeof v);
    return v;
}

float TBinaryFile::ReadSingle() {
    float v = 0;
    ReadRaw(&v, sizeof v);
    return v;
}

double TBinaryFile::ReadDouble() {
    double v = 0;
    ReadRaw(&v, sizeof v);
    return v;
}

uint8_t TBinaryFile::ReadByte() {
    uint8_t v = 0;
    ReadRaw(&v, sizeof v);
    return v;
}

QByteArray TBinaryFile::ReadBytes(qint64 count) {
    if (!CanRead(count)) return QByteArray(count > 0 ? count : 0, '\0');
    QByteArray bytes = FData.mid(FPos, count);
    FPos += count;
    return bytes;
}

void TBinaryFile::ReadInt16s(std::span<int16_t> values) {
    ReadRaw(values.data(), values.size_bytes());
}

void TBinaryFile::ReadInt32s(std::span<int32_t> values) {
    ReadRaw(values.data(), values.size_bytes());
}

void TBinaryFile::ReadSingles(std::span<float> values) {
    ReadRaw(values.data(), values.size_bytes());
}

void TBinaryFile::WriteRaw(const void* src, qint64 count) {
    if (count <= 0 || !CanWrite()) return;
    // A gap left by a seek past the end is written too, as zero bytes.
    const qint64 lo = std::min(FPos, static_cast<qint64>(FData.size()));
    const qint64 end = FPos + count;
    if (end > FData.size()) FData.resize(end, '\0');
    std::memcpy(FData.data() + FPos, src, static_cast<size_t>(count));
    if (FDirtyHi <= FDirtyLo) {
        FDirtyLo = lo;
        FDirtyHi = end;
    } else {
        FDirtyLo = std::min(FDirtyLo, lo);
        FDirtyHi = std::max(FDirtyHi, end);
    }
    FPos = end;
}

void TBinaryFile::WriteInt16(int16_t v) {
    WriteRaw(&v, sizeof v);
}

void TBinaryFile::WriteInt32(int32_t v) {
    WriteRaw(&v, sizeof v);
}

void TBinaryFile::WriteSingle(float v) {
    CheckFinite(&v, 1);
    WriteRaw(&v, sizeof v);
}

void TBinaryFile::WriteDouble(double v) {
    CheckFinite(v);
    WriteRaw(&v, sizeof v);
}

void TBinaryFile::WriteByte(uint8_t v) {
    WriteRaw(&v, sizeof v);
}

void TBinaryFile::WriteBytes(const QByteArray& bytes) {
    WriteRaw(bytes.constData(), bytes.size());
}

void TBinaryFile::WriteZeros(qint64 count) {
    if (count > 0) WriteBytes(QByteArray(count, '\0'));
}

void TBinaryFile::WriteInt16s(std::span<const int16_t> values) {
    WriteRaw(values.data(), values.size_bytes());
}

void TBinaryFile::WriteInt32s(std::span<const int32_t> values) {
    WriteRaw(values.data(), values.size_bytes());
}

void TBinaryFile::WriteSingles(std::span<const float> values) {
    CheckFinite(values.data(), values.size());
    WriteRaw(values.data(), values.size_bytes());
}

QByteArray TBinaryFile::ReadAnsiField(int width) {
    if (width <= 0) return QByteArray();
    QByteArray field = ReadBytes(width);
    const qsizetype nul = field.indexOf('\0');
    if (nul >= 0) field.truncate(nul);
    return WithoutHalfCharacter(field);
}

QString TBinaryFile::ReadText(int width) {
    return FromAnsi(ReadAnsiField(width));
}

void TBinaryFile::WriteAnsiField(const QByteArray& bytes, int width, int maxBytes, TTextCut cut) {
    if (width <= 0) return;
    maxBytes = std::clamp(maxBytes, 0, width);
    QByteArray field = bytes;
    if (field.size() > maxBytes)
        field = cut == TTextCut::Char ? CutAnsiBytes(field, maxBytes) : field.left(maxBytes);
    field.resize(width, '\0');
    WriteBytes(field);
}

void TBinaryFile::WriteText(const QString& text, int n, TTextCut cut) {
    WriteAnsiField(ToAnsi(text), n, n, cut);
}

void TBinaryFile::WriteTextZ(const QString& text, int width, TTextCut cut) {
    WriteAnsiField(ToAnsi(text), width, width - 1, cut);
}

void SaveFileAtomically(const QString& path, const std::function<void(TBinaryFile&)>& write) {
    TBinaryFile file(TIOCheck::Raise);
    file.CreateAtomic(path);
    // When write throws, the destructor discards the temporary file.
    write(file);
    if (file.Failed()) {
        // write switched to remembered errors and met one: keep the old copy.
        const int code = file.IOResult();
        const QString text = file.IOErrorText();
        file.Cancel();
        throw EInOutError(code, text, path);
    }
    file.Close();
}

} // namespace kv
