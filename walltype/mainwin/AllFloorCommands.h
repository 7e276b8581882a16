#pragma once
// KVW2's commands over the values of all floors at once (the floor menu's
// "各階情報の一括入力(&G)"): the item chooser, the storey heights, the floor
// names and the floor header items, which are written into every floor file
// together or not at all.
namespace kvw2 {

class TMainForm;

// Registers the commands with form's command registry under their menu
// items' names ("AllSelCont1", "AllKaidaka1", "AllKaiName1", "AllStdBeam1",
// "AllStdSlab1", "AllGamma1", "AllFinRC1", "AllFc1", "AllEq1", "AllEq2").
void RegisterAllFloorCommands(TMainForm& form);

} // namespace kvw2
