// The hand-off to an outside section-calculation program: lock, Import
// values, start and wait, and the checks of the exit code and result file.
#include "common/MatHandOff.h"

#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>

namespace kv {

namespace {

[[noreturn]] void RaiseMatResult(const QString& file, const QString& why) {
    throw EInOutError(ioReadError, why, file);
}

} // namespace

// Only the attempt made here counts: nothing retries later, so callers must look at Held() before
// they write Import values.
TMatHandOffLock::TMatHandOffLock(const QString& path, int waitMs) : fLock(std::make_unique<QLockFile>(path)) {
    // QLockFile does not create folders, so the folder has to exist before tryLock.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // With 0 a lock never goes stale by age, so a long calculation keeps it; only a holder whose
    // process is gone loses it.
    fLock->setStaleLockTime(0);
    // QLockFile takes a negative timeout as waiting without end, hence the clamp to 0.
    fHeld = fLock->tryLock(std::max(waitMs, 0));
    if (!fHeld) ShowWarning(kMatHandOffBusy);
}

TMatHandOffLock::~TMatHandOffLock() {
    if (fHeld) fLock->unlock();
}

TMatImportWriter::TMatImportWriter(QString key)
    : fKey(std::move(key)), fBatch(std::make_unique<TRegistryBatch>()) {}

// Defined here because the header only forward-declares TRegistryBatch, and unique_ptr needs the
// complete type to delete it.
TMatImportWriter::~TMatImportWriter() = default;

void TMatImportWriter::Put(const QString& name, const QString& value) {
    // The write stands left of && so that it still runs after an earlier failure; once false, fOk
    // stays false.
    fOk = WriteRegString(fKey, name, value) && fOk;
}

void TMatImportWriter::PutCommon(const TMatImportCommon& v) {
    Put(QStringLiteral("Export"), v.Export);
    Put(QStringLiteral("Work"), v.Work);
    Put(QStringLiteral("Temp"), v.Temp);
    Put(QStringLiteral("Job"), v.Job);
    Put(QStringLiteral("Snow"), v.Snow);
    Put(QStringLiteral("SnowOpt1"), FloatToStr(v.SnowOpt1));
    Put(QStringLiteral("SnowOpt2"), FloatToStr(v.SnowOpt2));
    Put(QStringLiteral("FontName"), QStringLiteral("0"));
    Put(QStringLiteral("FontSize"), ReadRegInt(v.PrinterKey, QStringLiteral("FontSize"), v.DefaultFontSize));
    // The deflection increase factor the programs take.
    Put(QStringLiteral("Delta"), QStringLiteral("8"));
}

bool TMatImportWriter::Flush() {
    // The batch is flushed even when a Put has failed, but the result is then still false.
    return fBatch->Flush() && fOk;
}

// True means only that the program ran to some end. The caller still has to pass the exit code to
// CheckMatExit and check the result file.
bool RunMatProgram(const QString& program, int* exitCode, QString* failure) {
    // Set first, so that both failure returns leave -1 and never a leftover 0 that would read as
    // success.
    if (exitCode) *exitCode = -1;
    const auto fail = [failure](const QString& text) {
        ShowWarning(text);
        if (failure) *failure = text;
        return false;
    };
    const QString path = ResolveProgram(program);
    if (path.isEmpty()) return fail(kMatProgramMissing);
    int code = -1;
    if (!RunAndWait(path, {QStringLiteral("/S=0")}, &code)) return fail(kMatStartFailed);
    if (exitCode) *exitCode = code;
    return true;
}

void ShowMatProgram(const QString& program, const QString& missingText,
                    const std::function<void(bool enabled)>& enable) {
    const QString path = ResolveProgram(program);
    if (path.isEmpty()) {
        ShowWarning(missingText);
        if (enable) enable(true);
        return;
    }
    if (enable) enable(false);
    // The destructor enables the window again on every way out, also when RunAndWait throws. It
    // holds a reference to the caller's function, which outlives this scope.
    struct TEnable {
        const std::function<void(bool)>& enable;
        ~TEnable() {
            if (enable) enable(true);
        }
    } enableAgain{enable};
    if (!RunAndWait(path, {QStringLiteral("/S=1")})) ShowWarning(kMatStartFailed);
}

void CheckMatExit(const QString& resultFile, int exitCode) {
    if (exitCode != 0)
        RaiseMatResult(resultFile, QStringLiteral("the section program failed (%1)").arg(exitCode));
}

namespace {

// The program's name as the user knows it: no folder, no ".exe".
QString ProgramTitle(const QString& program) {
    // Backslashes become slashes first because QFileInfo splits at them only on Windows.
    // "calc\ABC.EXE" gives "ABC".
    QString name = program;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = QFileInfo(name).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

} // namespace

void CheckMatResultSize(const QString& program, const QString& resultFile, qint64 size, int n, int recordSize,
                        TMatRecords rule) {
    // Widened before multiplying: 50000 records of 50000 bytes are 2.5e9, more than an int holds.
    // Negative counts or sizes act as 0.
    const qint64 whole = static_cast<qint64>(std::max(n, 0)) * std::max(recordSize, 0);
    // For 3 records of 100 bytes, a file of 350 bytes passes AtLeast and fails Exact; 250 bytes
    // fail both.
    const bool fits = rule == TMatRecords::Exact ? size == whole : size >= whole;
    if (fits) return;
    ShowWarning(kMatResultSize.arg(ProgramTitle(program), QFileInfo(resultFile).fileName(), QString::number(size),
                                   QString::number(n), QString::number(recordSize)));
    RaiseMatResult(resultFile, size < whole ? QStringLiteral("the result file is too short")
                                            : QStringLiteral("the result file is not one record per member"));
}

QByteArray ReadMatResultFile(const QString& program, const QString& resultFile, int n, int recordSize,
                             TMatRecords rule) {
    // The size is the file system's: nothing is read before it is checked.
    const QFileInfo info(resultFile);
    if (!info.isFile()) RaiseMatResult(resultFile, QStringLiteral("no result file"));
    CheckMatResultSize(program, resultFile, info.size(), n, recordSize, rule);
    return ReadMatRecords(resultFile, n, recordSize);
}

QByteArray ReadMatRecords(const QString& resultFile, int n, int recordSize) {
    QFile f(resultFile);
    if (!f.open(QIODevice::ReadOnly)) RaiseMatResult(resultFile, QStringLiteral("no result file"));
    const qint64 whole = static_cast<qint64>(std::max(n, 0)) * std::max(recordSize, 0);
    // Checked again on the open file, since it may have changed since ReadMatResultFile looked,
    // and other callers come here directly.
    if (f.size() < whole) RaiseMatResult(resultFile, QStringLiteral("the result file is too short"));
    const QByteArray bytes = f.read(whole);
    // A read can end early without an error state, so the length is compared as well.
    if (f.error() != QFileDevice::NoError || bytes.size() != whole)
        RaiseMatResult(resultFile, QStringLiteral("the result file cannot be read"));
    return bytes;
}

QByteArray KeptMatRecords(const QByteArray& all, int recordSize, int n, const std::function<bool(int)>& keep) {
    QByteArray kept;
    for (int i = 0; i < n; ++i) {
        if (!keep(i)) continue;
        // The offset counts skipped records too. With 10-byte records and keep taking 0 and 2,
        // bytes 0-9 and 20-29 are joined.
        const qint64 at = static_cast<qint64>(i) * recordSize;
        if (at >= all.size()) break;
        kept += all.mid(at, recordSize);
    }
    return kept;
}

} // namespace kv
