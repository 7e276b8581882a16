/*
 * Turns input/output codes into Japanese text and carries a failure as a value from the place that
 * catches it to the message box. Exceptions enter through From or Of, which both build the result
 * in Failure; Message and ReportFailure bring it out again.
 */
#include "model/IOResult.h"

#include "common/CommandGuard.h"

#include <QDir>

namespace kv6 {

QString IOErrorText(int code) {
    switch (code) {
    case kv::ioFileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case kv::ioPathNotFound:
        return QStringLiteral("フォルダが見つかりません。");
    case kv::ioAccessDenied:
        return QStringLiteral("ファイルへのアクセスが拒否されました。");
    case kv::ioSeekError:
        return QStringLiteral("ファイルの位置指定に失敗しました。");
    case kv::ioReadError:
        return QStringLiteral("ファイルを読み込めませんでした。");
    case kv::ioWriteError:
        return QStringLiteral("ファイルに書き込めませんでした。ディスクの空き容量を確認してください。");
    case kv::ioNotOpen:
    case kv::ioNotForOutput:
        return QStringLiteral("ファイルが開かれていません。");
    default:
        return QStringLiteral("ファイルの入出力に失敗しました。");
    }
}

QString IOErrorBoxText(int code, const QString& fileName) {
    // Both values go in through one arg call, so a %1 or %2 inside the file name is left as it is.
    return QStringLiteral("入出力エラー: %1\r\n%2").arg(IOErrorText(code), QDir::toNativeSeparators(fileName));
}

TIOResult TIOResult::Failure(int code, const QString& fileName, const QString& detail) {
    TIOResult r;
    // A failure never carries the success code.
    r.FCode = code == kv::ioOk ? kv::ioWriteError : code;
    r.FFileName = fileName;
    r.FDetail = detail;
    return r;
}

TIOResult TIOResult::From(const kv::EInOutError& e) {
    return Failure(e.ErrorCode(), e.FileName(), e.Message());
}

TIOResult TIOResult::Of(const std::function<void()>& work) {
    try {
        work();
    } catch (const kv::EInOutError& e) {
        // Only EInOutError becomes a result; any other exception passes through to the caller.
        return From(e);
    }
    return {};
}

QString TIOResult::Message() const {
    return Ok() ? QString() : IOErrorBoxText(FCode, FFileName);
}

QString IOFailureText(const kv::EInOutError& e) {
    // Going through From means that an exception with the success code still yields a text, not an
    // empty string.
    return TIOResult::From(e).Message();
}

void ReportFailure(const char* command, const TIOResult& result) {
    if (result.Ok()) return;
    kv::ReportIOFailure(command, result.Code(), result.FileName(), result.Detail(), result.Message());
}

} // namespace kv6
