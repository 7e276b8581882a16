#pragma once
// Untyped binary files of record size 1, read and written field by field:
// little-endian integers and floats, raw bytes and fixed-width code page 932
// text fields.  Every call checks its input/output result in one of two
// ways, chosen per file and changeable while the file is open:
//   TIOCheck::Raise    - a failure throws EInOutError at once;
//   TIOCheck::Remember - the first failure is kept for IOResult(); after it
//                        every further call does nothing and reads give 0.
// Reading loads the whole file into memory; writing collects the bytes in
// memory and writes them to the target when the file is closed.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

class QFileDevice;

namespace kv {

// Input/output result codes (0 = no error).
enum : int {
    ioOk = 0,
    ioFileNotFound = 2,
    ioPathNotFound = 3,
    ioAccessDenied = 5,
    ioSeekError = 25,
    ioReadError = 100, // also a read past the end of the file
    ioWriteError = 101,
    ioNotOpen = 103,
    ioNotForOutput = 105,
};

// The run-time input/output error: a code, a message and the file's name.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int errorCode, const QString& message, const QString& fileName);
    int ErrorCode() const { return FErrorCode; }
    QString Message() const { return FMessage; }
    QString FileName() const { return FFileName; }

private:
    int FErrorCode;
    QString FMessage;
    QString FFileName;
};

// A real value that is no number (NaN or infinite) met by a file that refuses
// them: Where() names what the value belongs to (a member, a story), empty
// when the file does not know.
class ENonFiniteValue : public EInOutError {
public:
    ENonFiniteValue(const QString& fileName, const QString& where);
    QString Where() const { return FWhere; }

private:
    QString FWhere;
};

enum class TIOCheck { Raise, Remember };

// How a text longer than its field is cut: at a character boundary (never
// half a double-byte character), or at the byte count exactly.
enum class TTextCut { Char, Byte };

class TBinaryFile {
public:
    explicit TBinaryFile(TIOCheck check = TIOCheck::Raise);
    ~TBinaryFile(); // closes quietly; an unfinished atomic write is discarded
    TBinaryFile(const TBinaryFile&) = delete;
    TBinaryFile& operator=(const TBinaryFile&) = delete;

    TIOCheck Check() const { return FCheck; }
    void SetCheck(TIOCheck check) { FCheck = check; }

    // Opening.  Each returns true on success (false or a throw on failure).
    bool OpenRead(const QString& path);   // an existing file, for reading
    bool OpenUpdate(const QString& path); // an existing file, read and patched in place
    bool Create(const QString& path);     // a new or emptied file, for writing
    // A new file that replaces path only when Close() completes: until then
    // the old file stays as it was, and a failed or abandoned write leaves it.
    // Every write, the sync to disk and the close of the temporary file are
    // checked; on any failure the temporary file is removed.
    bool CreateAtomic(const QString& path);
    // In-memory files: reading given bytes, or writing into Bytes().
    void OpenBytes(const QByteArray& bytes, const QString& name = QString());
    void CreateInMemory(const QString& name = QString());

    // Writes what is pending and closes; for an atomic file, commits it (or
    // discards it when an error was met before).  Returns true on success.
    bool Close();
    // Closes without writing anything more; an atomic file is discarded.
    void Cancel();
    bool IsOpen() const { return FMode != Mode::Closed; }
    QString FileName() const { return FName; }

    // The first error met since opening (or since ResetIOResult), 0 if none.
    int IOResult() const { return FIOResult; }
    bool Failed() const { return FIOResult != ioOk; }
    QString IOErrorText() const { return FIOErrorText; }
    void ResetIOResult();

    // Files of computed values refuse a value that is no number: from now
    // on every Single and Double written is checked first, and a NaN or an
    // infinite one raises ENonFiniteValue (whatever the error style) before
    // any byte of it is written.  place(pos) names what the value at byte
    // pos belongs to.  Kept through later opens of this object.
    using TValuePlace = std::function<QString(qint64 pos)>;
    void RefuseNonFinite(TValuePlace place);

    // Position in bytes from the start.  Seeking past the end of a file
    // being written fills the gap with zero bytes when written.
    void Seek(qint64 pos);
    qint64 Position() const { return FPos; }
    qint64 Size() const { return FData.size(); }
    bool Eof() const { return FPos >= FData.size(); }

    int16_t ReadInt16();
    int32_t ReadInt32();
    float ReadSingle();
    double ReadDouble();
    uint8_t ReadByte();
    QByteArray ReadBytes(qint64 count);
    bool ReadRaw(void* dest, qint64 count); // false on failure (dest zeroed)
    void ReadInt16s(std::span<int16_t> values);
    void ReadInt32s(std::span<int32_t> values);
    void ReadSingles(std::span<float> values);

    void WriteInt16(int16_t v);
    void WriteInt32(int32_t v);
    void WriteSingle(float v);
    void WriteDouble(double v);
    void WriteByte(uint8_t v);
    void WriteBytes(const QByteArray& bytes);
    void WriteRaw(const void* src, qint64 count);
    void WriteZeros(qint64 count);
    void WriteInt16s(std::span<const int16_t> values);
    void WriteInt32s(std::span<const int32_t> values);
    void WriteSingles(std::span<const float> values);

    // Text fields of width bytes in code page 932.  Reading takes the bytes
    // up to the first NUL (all of them when there is none); a double-byte
    // character cut in half at the end of the field is dropped.
    QString ReadText(int width);
    QByteArray ReadAnsiField(int width);
    // text[n]: up to n bytes of text, then NUL bytes up to n when shorter.
    void WriteText(const QString& text, int n, TTextCut cut = TTextCut::Char);
    // A zero-terminated field of width bytes: at most width - 1 bytes of
    // text, then NUL bytes up to width.
    void WriteTextZ(const QString& text, int width, TTextCut cut = TTextCut::Char);
    // Writes bytes into a field of width bytes: cut to maxBytes, NUL-padded.
    void WriteAnsiField(const QByteArray& bytes, int width, int maxBytes, TTextCut cut = TTextCut::Char);

    // Everything read or written so far (the whole file when reading).
    const QByteArray& Bytes() const { return FData; }

private:
    enum class Mode { Closed, Read, Update, Write };
    bool Fail(int code, const QString& text);
    void CheckFinite(const float* v, size_t count);
    void CheckFinite(double v);
    bool CanRead(qint64 count);
    bool CanWrite();
    bool OpenExisting(const QString& path, bool forUpdate);
    bool OpenTarget(const QString& path, bool atomic);
    bool Flush();
    bool CommitAtomic();
    void DiscardAtomic();
    void Reset();

    TIOCheck FCheck;
    Mode FMode = Mode::Closed;
    QString FName;
    QByteArray FData;
    qint64 FPos = 0;
    // Bytes changed since the last flush: [FDirtyLo, FDirtyHi).
    qint64 FDirtyLo = 0;
    qint64 FDirtyHi = 0;
    bool FAtomic = false;
    std::unique_ptr<QFileDevice> FDevice;
    // Atomic writes: the temporary file beside the target, open as FTempFd.
    int FTempFd = -1;
    QString FTempPath;
    QString FTarget;
    int FIOResult = ioOk;
    QString FIOErrorText;
    bool FFiniteOnly = false;
    TValuePlace FPlace;
};

// Sets the error style of a shared file object for the duration of a scope.
class TCheckGuard {
public:
    TCheckGuard(TBinaryFile& f, TIOCheck check) : FFile(f), FOld(f.Check()) { f.SetCheck(check); }
    ~TCheckGuard() { FFile.SetCheck(FOld); }
    TCheckGuard(const TCheckGuard&) = delete;
    TCheckGuard& operator=(const TCheckGuard&) = delete;

private:
    TBinaryFile& FFile;
    TIOCheck FOld;
};

// Writes a document: write(file) fills a temporary file beside path, which
// replaces path only after the whole write succeeded and the file was
// closed, so a failure never destroys the previous good copy.  Input/output
// errors, and anything write throws, reach the caller.
void SaveFileAtomically(const QString& path, const std::function<void(TBinaryFile&)>& write);

} // namespace kv
