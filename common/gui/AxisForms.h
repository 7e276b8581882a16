#pragma once
// Pieces shared by the axis command forms: the notes on special axis names
// and the row of OK and cancel buttons.
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace kv {

// The note on the special axis names "*" and "-".
QWidget* SpecialAxisNamesNote(QWidget* parent);
// A wrapped note label.
QWidget* NoteLabel(const QString& text, QWidget* parent);
// Adds the OK and cancel buttons to layout; OK closes with 1, cancel rejects.
void AddOkCancel(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);

} // namespace kv
