#pragma once
// Pieces shared by the axis and node command forms: the notes on special
// axis names and the row of OK and cancel buttons, whose captions are each
// edition's own.
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace kv {

// The captions of a form's OK and cancel buttons: KV6's "OK" and
// "キャンセル" unless an edition gives its own.
struct TButtonCaptions {
    QString Ok = QStringLiteral("OK");
    QString Cancel = QStringLiteral("キャンセル");
};
// KVW2's captions: "完了" and "中止".
TButtonCaptions DoneCancelCaptions();

// The note on the special axis names "*" and "-".
QWidget* SpecialAxisNamesNote(QWidget* parent);
// A wrapped note label.
QWidget* NoteLabel(const QString& text, QWidget* parent);
// Adds the OK and cancel buttons to layout; OK closes with 1, cancel rejects.
void AddOkCancel(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                 const TButtonCaptions& captions = {});

} // namespace kv
