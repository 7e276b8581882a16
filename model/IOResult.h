#pragma once
// One way to report a file failure to the user.  Inside the model the file
// routines raise kv::EInOutError (a save or a read is all or nothing); the
// window's own routines return a TIOResult, which carries the Japanese text
// for the message box and the developer's detail for the debug log.
#include "platform/BinaryFile.h"

#include <QString>
#include <functional>

namespace kv6 {

// Japanese text of an input/output result code (kv::ioWriteError, ...).
QString IOErrorText(int code);
// The text of the program's I/O message box for a failure on fileName.
QString IOErrorBoxText(int code, const QString& fileName);
// The same text for what a file routine raised (the guarded dispatcher's I/O
// box in every program over this model).
QString IOFailureText(const kv::EInOutError& e);

class [[nodiscard]] TIOResult {
public:
    TIOResult() = default; // success
    static TIOResult Failure(int code, const QString& fileName, const QString& detail);
    static TIOResult From(const kv::EInOutError& e);
    // Runs work and turns what it raises into a failure.
    static TIOResult Of(const std::function<void()>& work);

    bool Ok() const { return FCode == kv::ioOk; }
    explicit operator bool() const { return Ok(); }
    int Code() const { return FCode; }
    QString FileName() const { return FFileName; }
    // The developer's description (English), for the debug log only.
    QString Detail() const { return FDetail; }
    // The text of the message box (Japanese); empty on success.
    QString Message() const;

private:
    int FCode = kv::ioOk;
    QString FFileName;
    QString FDetail;
};

// Shows a failed result in the I/O message box and logs its detail.
void ReportFailure(const char* command, const TIOResult& result);

} // namespace kv6
