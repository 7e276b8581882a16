#include "common/gui/MatWait.h"

#include "platform/Shell.h"

#include <QProgressDialog>

namespace kv {

void TMatWaitWindow::Show(bool waiting, TStoppableWait& wait, QWidget* parent) {
    if (fWait) {
        // The wait is over: the window must not end a program any more (the
        // wait object goes when the program has ended) and goes at once from
        // the screen; it is deleted when the events allow.
        QObject::disconnect(fWait, &QProgressDialog::canceled, nullptr, nullptr);
        fWait->hide();
        fWait->deleteLater();
    }
    fWait = nullptr;
    if (!waiting) return;
    fWait = new QProgressDialog(QStringLiteral("断面計算プログラムの終了を待っています。"), QStringLiteral("中止"), 0, 0,
                                parent);
    fWait->setObjectName(QStringLiteral("MatWaitDlg"));
    fWait->setWindowTitle(QStringLiteral("断面計算"));
    fWait->setWindowModality(Qt::WindowModal);
    fWait->setAutoClose(false);
    fWait->setAutoReset(false);
    fWait->setMinimumDuration(0);
    QObject::connect(fWait, &QProgressDialog::canceled, fWait, [&wait] { wait.Stop(); });
    fWait->show();
}

} // namespace kv
