/*
 * Shows a box record as a modal QMessageBox and turns the button pressed back into a TBoxAnswer.
 * InstallWidgetMessageSink() makes this the receiver of boxes raised through
 * platform/MessageBox.h; since it creates widgets, it needs a living QApplication and the GUI
 * thread when a box comes up.
 */
#include "platform/MessageBoxGui.h"

#include "platform/MessageBox.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace kv {

namespace {

// A QPointer turns null when the widget is destroyed, and the box then opens without a parent.
QPointer<QWidget> gParent;

QString Caption() {
    QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Kelvane") : t;
}

TBoxAnswer ShowWidgetBox(const TBoxRecord& box) {
    const TBoxKind kind = box.kind;
    // The program is ending by a termination signal: no box waits for a user.
    if (TerminationRequested()) return UnattendedAnswer(kind);
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
    case TBoxKind::Warning: break;
    case TBoxKind::Question:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case TBoxKind::QuestionCancel:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case TBoxKind::Error: icon = QMessageBox::Critical; break;
    case TBoxKind::Information: icon = QMessageBox::Information; break;
    }
    QMessageBox mb(icon, Caption(), box.text, buttons, gParent.data());
    // button() returns null for a button the box was not given, so each caption is set only where
    // its button exists.
    if (auto* b = mb.button(QMessageBox::Yes)) b->setText("はい(&Y)");
    if (auto* b = mb.button(QMessageBox::No)) b->setText("いいえ(&N)");
    if (auto* b = mb.button(QMessageBox::Cancel)) b->setText("キャンセル");
    switch (mb.exec()) {
    case QMessageBox::Yes: return TBoxAnswer::Yes;
    case QMessageBox::No: return TBoxAnswer::No;
    case QMessageBox::Cancel: return TBoxAnswer::Cancel;
    // A box with only OK ends up here too, and its unattended answer is Ok.
    default: break;
    }
    // Closing a question with Esc or the window's close button.
    return UnattendedAnswer(kind);
}

} // namespace

void InstallWidgetMessageSink() { SetMessageSink(ShowWidgetBox); }

void SetMessageBoxParent(QWidget* parent) { gParent = parent; }

} // namespace kv
