#pragma once
// The one way a file routine reports its outcome.  A failure carries the
// input/output code of the file layer (kv::ioWriteError, ...), the file, the
// Japanese text for the user and the developer's detail for the debug log
// only.  The boxes that show a failure to the user are built here too, so
// every program words a file failure the same way.
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <QString>
#include <exception>
#include <functional>

namespace kv {

// Japanese text of an input/output result code.
QString IOErrorText(int code);
// The text of the program's I/O message box for a failure on fileName.
QString IOErrorBoxText(int code, const QString& fileName);

class [[nodiscard]] TIOResult {
public:
    TIOResult() = default; // success
    static TIOResult Failure(int code, const QString& fileName, const QString& detail);
    static TIOResult From(const EInOutError& e);
    // Runs work and turns what it raises into a failure.
    static TIOResult Of(const std::function<void()>& work);
    // The same failure with the user's text in place of the code's own.
    TIOResult WithText(const QString& text) const;
    // The same failure at a 1-based line of a text file.
    TIOResult AtLine(int line) const;

    bool Ok() const { return FCode == ioOk; }
    explicit operator bool() const { return Ok(); }
    int Code() const { return FCode; }
    QString FileName() const { return FFileName; }
    int Line() const { return FLine; } // 0 = not a line of a text file
    // The developer's description, for the debug log only.
    QString Detail() const { return FDetail; }
    // The user's text of the failure (Japanese); empty on success.
    QString Text() const;
    // The text of the I/O message box; empty on success.
    QString Message() const;
    // Throws EInOutError with the code, the detail and the file when the
    // routine failed: the error that ends a run all or nothing.
    void Raise() const;

private:
    int FCode = ioOk;
    QString FFileName;
    QString FDetail;
    QString FText;
    int FLine = 0;
};

// The program's I/O message box for a failed result (nothing on success),
// as an error box or as a warning box; the detail goes to the debug log,
// its line led by where when given.
void ShowIOError(const TIOResult& result, const QString& where = QString());
void ShowIOWarning(const TIOResult& result, const QString& where = QString());

// The text of the box for a failure that is no file error.
extern const QString kUnexpectedErrorText;

// Reports what a program's start or a window's handler let escape: a file
// error in the I/O box, anything else in the box of the unexpected error;
// the English detail goes to the debug log only.  Call it inside a catch.
void ShowCaughtFailure(const QString& where, std::exception_ptr failure);

// Runs a program's start and message loop; what it raises is shown as
// above and the program ends with failedCode.  A file-size limit makes
// writes fail instead of ending the program (SIGXFSZ is ignored).
int RunProgram(const QString& program, const std::function<int()>& run, int failedCode = 1);

} // namespace kv
