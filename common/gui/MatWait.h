#pragma once
// The window of the wait for the section program during a run: a progress
// window over the main window whose 中止 ends the program.  Both editions'
// run sinks show it from TCalcSink::ShowStoppableWait.
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace kv {

class TStoppableWait;

class TMatWaitWindow {
public:
    // waiting true: the window is shown over parent, 中止 calls wait.Stop();
    // false: it goes again.
    void Show(bool waiting, TStoppableWait& wait, QWidget* parent);

private:
    QPointer<QProgressDialog> fWait;
};

} // namespace kv
