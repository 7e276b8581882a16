// Node moves, supports and sameness, free member rows, and placing members on every axis.
#include "mainwin/MainForm.h"

namespace kv6 {

void TMainForm::MoveNodePararel() {}
void TMainForm::MoveNodeRotate() {}
void TMainForm::MoveNodeHeight() {}
void TMainForm::InputNodeSup() {}
void TMainForm::InputNodeSame() {}
int TMainForm::FindFreeMemberRow(int) {
    return -1;
}
void TMainForm::PlaceCol1Click() {}
void TMainForm::PlaceBeam1Click() {}
void TMainForm::InpZWall1Click() {}
void TMainForm::BtnZWallClick() {}

} // namespace kv6
