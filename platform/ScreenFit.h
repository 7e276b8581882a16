#pragma once
// Windows the programs show stay inside the screen: a dialog placed (or
// sized) beyond the available area of its screen is moved, and shrunk when
// it is larger, so that no part of it opens out of reach.
class QWidget;

namespace kv {

// Installs the rule for every window of the application (once; later calls
// do nothing).  Needs the QApplication.
void KeepWindowsOnScreen();

// Moves (and shrinks when needed) window w into the available area of the
// screen it lies on most.
void FitOnScreen(QWidget& w);

} // namespace kv
