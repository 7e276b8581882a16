#pragma once
// The hand-off to an outside section-calculation program, as the section
// stages of both editions make it: the lock that keeps the one set of
// Import values per user to one run at a time, the values written in one
// batch, the program started with "/S=0" (calculate) or "/S=1" (show stored
// results) and waited for, and the checks of what it left behind.  A run of
// the program is a result only when it ended by itself with exit code 0 and
// its result file holds a record for every exported member: a crash, an
// end by the user (exit code -1), another code or a short file is none.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace kv {

class TRegistryBatch;

inline const QString kMatProgramMissing = QStringLiteral("断面計算用の実行ファイルが見つかりません");
inline const QString kMatStartFailed = QStringLiteral("プロセスの起動に失敗しました");
// A result file whose size is not the records of the exported members: %1
// the program, %2 the file, %3 its size, %4 the members, %5 the record size
// (bytes).
inline const QString kMatResultSize =
    QStringLiteral("断面計算プログラム %1 の結果ファイル %2 の大きさ（%3 バイト）が、書き出した部材数（%4 × %5 バイト）に合いません。");
inline const QString kMatHandOffBusy =
    QStringLiteral("断面計算の受け渡しが他の処理で使用中のため、断面計算プログラムを起動できません");
inline const QString kMatHandOffFailed =
    QStringLiteral("断面計算プログラムへの受け渡しの書き込みに失敗しました");

// The hand-off lock, held for the lifetime of the object.  A lock left by
// a program that is gone is taken over; a live holder is waited for up to
// waitMs (a negative wait counts as 0), then the user is told
// kMatHandOffBusy and the lock is not held.
class TMatHandOffLock {
public:
    TMatHandOffLock(const QString& path, int waitMs);
    ~TMatHandOffLock();
    TMatHandOffLock(const TMatHandOffLock&) = delete;
    TMatHandOffLock& operator=(const TMatHandOffLock&) = delete;
    bool Held() const { return fHeld; }

private:
    std::unique_ptr<QLockFile> fLock;
    bool fHeld = false;
};

// The values every section program reads before it starts.
struct TMatImportCommon {
    QString Export; // the export file; empty for "/S=1"
    QString Work;   // the result file to write; empty for "/S=1"
    QString Temp;   // the program's scratch file
    int Job = 0;
    int Snow = 0;
    double SnowOpt1 = 0; // snow factors of the heavy-snow combinations
    double SnowOpt2 = 0;
    QString PrinterKey; // FontSize is the report's, from this key's value
    int DefaultFontSize = 0;
};

// The Import values of one hand-off, written as one batch under the key:
// all of them are in the registry file when Flush() returns true.
class TMatImportWriter {
public:
    explicit TMatImportWriter(QString key);
    ~TMatImportWriter();
    TMatImportWriter(const TMatImportWriter&) = delete;
    TMatImportWriter& operator=(const TMatImportWriter&) = delete;

    void Put(const QString& name, const QString& value);
    void Put(const QString& name, int value) { Put(name, QString::number(value)); }
    // Export, Work, Temp, Job, Snow, SnowOpt1, SnowOpt2, FontName ("0"),
    // FontSize and Delta ("8").
    void PutCommon(const TMatImportCommon& values);
    // False when a value or the file could not be written.
    bool Flush();

private:
    QString fKey;
    std::unique_ptr<TRegistryBatch> fBatch;
    bool fOk = true;
};

// Starts the program (a name for ResolveProgram) with "/S=0" and waits for
// its end; a TStoppableWait of the caller lets the user end it, which gives
// exit code -1.  False, the user told, when the program is missing
// (kMatProgramMissing) or does not start (kMatStartFailed), that text also
// in *failure; otherwise true with its exit code in *exitCode (-1 a crash or
// an end by the user).
bool RunMatProgram(const QString& program, int* exitCode, QString* failure = nullptr);

// Starts the program with "/S=1" to show stored results: enable(false)
// before it and enable(true) after it (also when it is missing: the window
// is never left disabled).  missingText when it is missing,
// kMatStartFailed when it does not start.
void ShowMatProgram(const QString& program, const QString& missingText,
                    const std::function<void(bool enabled)>& enable);

// An exit code but 0 is a failed run whatever its result file holds (it may
// be unfinished): EInOutError naming the result file.
void CheckMatExit(const QString& resultFile, int exitCode);

// How many records a result file may hold for n exported members.
enum class TMatRecords {
    Exact,   // one a member, no more
    AtLeast, // the first n are read
};
// EInOutError naming the result file unless size bytes hold n records of
// recordSize as the rule says; a size that does not fit is also told to the
// user in a box that names the program (a name for ResolveProgram) and the
// file (kMatResultSize).
void CheckMatResultSize(const QString& program, const QString& resultFile, qint64 size, int n, int recordSize,
                        TMatRecords rule);
// The first n records of the result file, its size checked by
// CheckMatResultSize before anything is read (a program may leave a file of
// any size); a file that is missing or cannot be read is the same error.
QByteArray ReadMatResultFile(const QString& program, const QString& resultFile, int n, int recordSize,
                             TMatRecords rule);
// The first n records of a result file already checked (or a file this
// program wrote itself), nothing after them read: EInOutError naming the
// file when it is missing, cannot be read or is shorter than the records.
QByteArray ReadMatRecords(const QString& resultFile, int n, int recordSize);

// The compaction of a result file to the members of the detailed output:
// records 0 .. n-1 of all (recordSize bytes each) that keep(i) takes, in
// their order; a record past the end of all, and every one after it, is
// none.  Moving the file aside and writing it back stay with each edition's
// stage: they report a failed move as different errors.
QByteArray KeptMatRecords(const QByteArray& all, int recordSize, int n, const std::function<bool(int)>& keep);

} // namespace kv
