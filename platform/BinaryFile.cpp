#include "platform/BinaryFile.h"

#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <cstring>

namespace kv {

static_assert(std::endian::native == std::endian::little, "the file layouts are little-endian");

namespace {

bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Drops a lead byte left alone at the end of a field.
QByteArray WithoutHalfCharacter(QByteArray bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (IsLeadByte(static_cast<unsigned char>(bytes[i]))) {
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

QString CodeText(int code) {
    switch (code) {
    case ioFileNotFound:
        return QStringLiteral("File not found");
    case ioPathNotFound:
        return QStringLiteral("Path not found");
    case ioAccessDenied:
        return QStringLiteral("File access denied");
    case ioSeekError:
        return QStringLiteral("Seek outside the file");
    case ioReadError:
        return QStringLiteral("Read past the end of the file");
    case ioWriteError:
        return QStringLiteral("Disk write error");
    case ioNotOpen:
        return QStringLiteral("File not open");
    case ioNotForOutput:
        return QStringLiteral("File not open for output");
    default:
        return QStringLiteral("Input/output error");
    }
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

TBinaryFile::TBinaryFile(TIOCheck check) : FCheck(check) {}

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
        FIOErrorText = text.isEmpty() ? CodeText(code) : text;
    }
    if (FCheck == TIOCheck::Raise) throw EInOutError(code, text.isEmpty() ? CodeText(code) : text, FName);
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
        return Fail(ioReadError, file->errorString());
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

bool TBinaryFile::OpenTarget(const QString& path, bool atomic) {
    if (IsOpen()) Cancel();
    Reset(); // a reused file object starts at position 0 with no old bytes
    FName = path;
    ResetIOResult();
    std::unique_ptr<QFileDevice> device;
    if (atomic)
        device = std::make_unique<QSaveFile>(path);
    else
        device = std::make_unique<QFile>(path);
    if (QFileInfo(path).isDir() || !device->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(OpenErrorCode(path, false), QString());
    FDevice = std::move(device);
    FAtomic = atomic;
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

bool TBinaryFile::Close() {
    if (!IsOpen()) return !Failed();
    if (FMode == Mode::Read || !FDevice) {
        // Memory files keep their bytes for Bytes() after closing.
        FMode = Mode::Closed;
        FDevice.reset();
        return !Failed();
    }
    if (FAtomic) {
        auto* save = static_cast<QSaveFile*>(FDevice.get());
        if (Failed()) {
            // An incomplete document never replaces the old one.
            Cancel();
            return false;
        }
        bool ok = Flush();
        QString why = save->errorString();
        // A write cut short by the system (file size limit, full disk) can
        // leave Qt's buffer reporting success: the bytes on disk decide.
        if (ok && (!save->flush() || save->size() != FData.size())) {
            ok = false;
            why = save->errorString().isEmpty() ? QStringLiteral("Short write") : save->errorString();
        }
        if (ok) {
            ok = save->commit();
            why = save->errorString();
        } else {
            save->cancelWriting();
        }
        Reset();
        if (!ok) return Fail(ioWriteError, why);
        return true;
    }
    bool ok = Flush();
    QString why = FDevice->errorString();
    if (ok) {
        ok = FDevice->flush() && FDevice->size() >= FData.size();
        why = FDevice->errorString().isEmpty() ? QStringLiteral("Short write") : FDevice->errorString();
    }
    FDevice->close();
    if (ok && FDevice->error() != QFileDevice::NoError) {
        ok = false;
        why = FDevice->errorString();
    }
    Reset();
    if (!ok) return Fail(ioWriteError, why);
    return !Failed();
}

void TBinaryFile::Cancel() {
    if (FAtomic && FDevice) static_cast<QSaveFile*>(FDevice.get())->cancelWriting();
    Reset();
}

void TBinaryFile::Seek(qint64 pos) {
    if (FCheck == TIOCheck::Remember && Failed()) return;
    if (!IsOpen()) {
        Fail(ioNotOpen, QString());
        return;
    }
    if (pos < 0 || (FMode == Mode::Read && pos > FData.size())) {
        Fail(ioSeekError, QStringLiteral("Seek to %1 outside a file of %2 bytes").arg(pos).arg(FData.size()));
        return;
    }
    FPos = pos;
}

bool TBinaryFile::CanRead(qint64 count) {
    if (FCheck == TIOCheck::Remember && Failed()) return false;
    if (!IsOpen()) return Fail(ioNotOpen, QString());
    if (count < 0 || FPos + count > FData.size())
        return Fail(ioReadError, QStringLiteral("Read of %1 bytes at %2 past the end of %3 bytes")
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
    WriteRaw(&v, sizeof v);
}

void TBinaryFile::WriteDouble(double v) {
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
