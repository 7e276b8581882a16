// The writing of the current floor's file.
#include "mainwin/MainForm.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"

namespace kv6 {

TIOResult TMainForm::SaveKai(int nKai) {
    if (nKai == -1 && nModGeom == 0) return {};
    if (nKai == -1) {
        nKai = nCurKai;
        if (nModMemb > 0) UpdateFloor();
    }
    // The floor file is replaced only by a whole record; on failure the
    // tables keep the edits and nModGeom still asks for the save.
    const TIOResult r = TIOResult::Of([nKai] { SaveFloorFile(nKai); });
    if (r) nModGeom = 0;
    return r;
}

} // namespace kv6
