#pragma once
// The report form of the wall-type edition's main window.  The report
// commands themselves (the admission check, the preview, the printing
// dialog and the print settings) are the main window's.
class QWidget;

namespace kvw2 {

class TPrintForm;

// The preview form of the program (created on first use, owned by parent).
TPrintForm& ReportForm(QWidget* parent);

} // namespace kvw2
