#pragma once
// What the calculation runs of both editions share: the progress sink of the
// window that started a run, the texts of its start and end lines and the
// images of the message list lines.
#include <QString>

namespace kv {

// Progress of a run: one line into the window's message list, then one turn
// of the window's message loop.  Image of a line: -1 none (progress), 0 run
// started or stage skipped, 1 run ended, 2 warning, 3 fatal error, 4 caution.
class TStoppableWait;

class TCalcSink {
public:
    virtual ~TCalcSink() = default;
    virtual void ShowMessage(const QString& Info, int nIndex) = 0;
    virtual void ProcessEvents() = 0;
    // The wait for an outside program that the user may end: shown (waiting
    // true) while the program runs, with a command that calls wait.Stop();
    // hidden again with false.  A sink without a window shows nothing.
    virtual void ShowStoppableWait(bool /*waiting*/, TStoppableWait& /*wait*/) {}
};

// Progress and end lines of a run.
inline const QString kCalcStarted = QStringLiteral("に計算を開始しました。");
inline const QString kCalcEndNoMessage = QStringLiteral("に計算を終了しました。メッセージはありません。");
inline const QString kCalcEndMessages = QStringLiteral("に計算を終了しました。以下のメッセージがあります。");
inline const QString kCalcInterrupted = QStringLiteral("以下のエラーのために計算を中断しました。");
inline const QString kCalcNoStress = QStringLiteral("ユーザー指定により応力計算は行いません。");
inline const QString kCalcNoSection = QStringLiteral("ユーザー指定により断面計算は行いません。");
inline const QString kCalcMakingEcho = QStringLiteral("エコーデータを作成しています。");
// The closing line of a run whose section program the user ended.
inline const QString kCalcMatStoppedByUser =
    QStringLiteral("断面計算は中止されました。断面計算の結果は計算前のままです。");
// The line that names a work file the run could not read or write.
inline const QString kCalcFileError = QStringLiteral("[致命的エラー] 作業ファイルの読み書きに失敗しました。");

// Images of the message list lines.
enum TCalcImage : int {
    kImageNone = -1,
    kImageStart = 0,
    kImageEnd = 1,
    kImageWarning = 2,
    kImageFatal = 3,
    kImageCaution = 4,
};

} // namespace kv
