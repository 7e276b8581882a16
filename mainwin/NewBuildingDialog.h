#pragma once
// The new-building wizard behind the window's new-building command.
#include "mainwin/FormDocuments.h"

class QWidget;

namespace kv6 {

class TMainForm;

// Runs the wizard (created for this call, owned by owner) over input: true
// on OK, input then holding the axes, spans, first floor and import.
bool RunNewBuildingDialog(QWidget* owner, TNewBuildingInput& input);
// Makes the wizard the dialog of form's new-building command.
void InstallNewBuildingDialog(TMainForm& form);

} // namespace kv6
