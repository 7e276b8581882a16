// The report form of the wall-type edition's main window.
#include "walltype/report/ReportCommands.h"

#include "walltype/report/PrintForm.h"

namespace kvw2 {

TPrintForm& ReportForm(QWidget* parent) {
    if (!PrintForm) PrintForm = new TPrintForm(parent);
    return *PrintForm;
}

} // namespace kvw2
