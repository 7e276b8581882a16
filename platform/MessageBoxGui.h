#pragma once
// The message sink of the windowed programs: every box of platform/MessageBox.h
// becomes a modal QMessageBox with Japanese buttons.
class QWidget;

namespace kv {

// Installs the QMessageBox sink; the programs' main and the GUI test main
// call it once after creating the QApplication.
void InstallWidgetMessageSink();

// Parent window of the boxes (the main window); null gives a box of its own.
void SetMessageBoxParent(QWidget* parent);

} // namespace kv
