/*
 * Carries the outcome of a file operation as a value, converts it to and from the EInOutError
 * exception, and reports it as a debug line plus a message box. Failure() fills in every failed
 * result, also for From() and Of(), while WithText() and AtLine() change a copy. The box shows the
 * user's text and the file name; the detail goes only to the debug line. RunProgram() is the
 * outermost catch and hands what escapes to ShowCaughtFailure(), which picks the box.
 */
#include "platform/IOResult.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <csignal>

namespace kv {

// ioOk has no case here and would get the general failure text, so Text() tests Ok() before it
// calls this.
QString IOErrorText(int code) {
    switch (code) {
    case ioFileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case ioPathNotFound:
        return QStringLiteral("フォルダが見つかりません。");
    case ioAccessDenied:
        return QStringLiteral("ファイルへのアクセスが拒否されました。");
    case ioSeekError:
        return QStringLiteral("ファイルの位置指定に失敗しました。");
    case ioReadError:
        return QStringLiteral("ファイルを読み込めませんでした。");
    case ioWriteError:
        return QStringLiteral("ファイルに書き込めませんでした。ディスクの空き容量を確認してください。");
    case ioNotOpen:
    case ioNotForOutput:
        return QStringLiteral("ファイルが開かれていません。");
    default:
        return QStringLiteral("ファイルの入出力に失敗しました。");
    }
}

namespace {

// Both values go in through a single arg call, so a "%2" inside the text is not taken for the
// place of the file name.
QString BoxText(const QString& text, const QString& fileName) {
    return QStringLiteral("入出力エラー: %1\r\n%2").arg(text, QDir::toNativeSeparators(fileName));
}

void LogFailure(const TIOResult& result, const QString& where) {
    const QString head = where.isEmpty() ? QString() : where + QStringLiteral(": ");
    DebugLine(QStringLiteral("%1I/O error %2: %3 (%4)")
                  .arg(head)
                  .arg(result.Code())
                  .arg(result.Detail(), result.FileName()));
}

} // namespace

QString IOErrorBoxText(int code, const QString& fileName) {
    return BoxText(IOErrorText(code), fileName);
}

TIOResult TIOResult::Failure(int code, const QString& fileName, const QString& detail) {
    TIOResult r;
    // A failure never carries the success code.
    r.FCode = code == ioOk ? ioWriteError : code;
    r.FFileName = fileName;
    r.FDetail = detail;
    return r;
}

TIOResult TIOResult::From(const EInOutError& e) {
    return Failure(e.ErrorCode(), e.FileName(), e.Message());
}

// Only EInOutError becomes a failure; any other exception passes through to the caller.
TIOResult TIOResult::Of(const std::function<void()>& work) {
    try {
        work();
    } catch (const EInOutError& e) {
        return From(e);
    }
    return {};
}

TIOResult TIOResult::WithText(const QString& text) const {
    TIOResult r = *this;
    r.FText = text;
    return r;
}

TIOResult TIOResult::AtLine(int line) const {
    TIOResult r = *this;
    r.FLine = line;
    return r;
}

QString TIOResult::Text() const {
    if (Ok()) return {};
    return FText.isEmpty() ? IOErrorText(FCode) : FText;
}

QString TIOResult::Message() const {
    return Ok() ? QString() : BoxText(Text(), FFileName);
}

// The exception takes the code, the detail and the file, but not the text set by WithText() or the
// line, so a result rebuilt by From() shows the code's own text again.
void TIOResult::Raise() const {
    if (!Ok()) throw EInOutError(FCode, FDetail, FFileName);
}

void ShowIOError(const TIOResult& result, const QString& where) {
    if (result.Ok()) return;
    // Logged first, since a modal box holds this call until it is closed.
    LogFailure(result, where);
    ShowError(result.Message());
}

void ShowIOWarning(const TIOResult& result, const QString& where) {
    if (result.Ok()) return;
    LogFailure(result, where);
    ShowWarning(result.Message());
}

const QString kUnexpectedErrorText = QStringLiteral("予期しないエラーが発生しました。");

void ShowCaughtFailure(const QString& where, std::exception_ptr failure) {
    if (!failure) return;
    // Rethrown to recover the type, which an exception_ptr does not tell; a file error thus keeps
    // its code and file name for the I/O box.
    try {
        std::rethrow_exception(failure);
    } catch (const EInOutError& e) {
        ShowIOError(TIOResult::From(e), where);
    } catch (const std::exception& e) {
        DebugLine(QStringLiteral("%1: %2").arg(where, QString::fromLocal8Bit(e.what())));
        ShowError(kUnexpectedErrorText);
    } catch (...) {
        DebugLine(QStringLiteral("%1: unknown exception").arg(where));
        ShowError(kUnexpectedErrorText);
    }
}

int RunProgram(const QString& program, const std::function<int()>& run, int failedCode) {
    // Under a file-size limit a write past it would end the program by
    // SIGXFSZ, losing the session without a word: ignored, the write fails
    // with EFBIG and the save reports it like any other write error.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run();
    } catch (...) {
        ShowCaughtFailure(program, std::current_exception());
    }
    return failedCode;
}

} // namespace kv
