#include "dialogs/InpWallBraceRefs.h"

#include "dialogs/DlgTexts.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace kv6 {

namespace {

int LastGirderRow() {
    return std::min<int>(nBeamInfo, static_cast<int>(BeamInfo.size()) - 1);
}

} // namespace

TGirderRef WallBarRef() {
    return {kBeamWallBar, kBeamWall};
}

TGirderRef BraceRef() {
    return {kBeamBraceList, kBeamBrace};
}

bool GirderUsesEntry(const TGirderRef& ref, int entry) {
    for (int r = 0; r <= LastGirderRow(); ++r) {
        const BeamRow& row = BeamInfo[static_cast<std::size_t>(r)];
        if (row[kBeamSection] >= 0 && row[ref.KindItem] >= 0 && row[ref.RefItem] == entry) return true;
    }
    return false;
}

bool LowerGirderRefs(const TGirderRef& ref, int entry) {
    bool changed = false;
    for (int r = 0; r <= LastGirderRow(); ++r) {
        BeamRow& row = BeamInfo[static_cast<std::size_t>(r)];
        if (row[kBeamSection] < 0) continue;
        int16_t& item = row[ref.RefItem];
        if (item == entry) {
            item = 0;
            changed = true;
        } else if (item > entry) {
            --item;
            changed = true;
        }
    }
    return changed;
}

bool EntryUnusedOnAllFloors(const TGirderRef& ref, int entry, int curKai) {
    int hit = -1;
    const TIOResult searched =
        TIOResult::Of([&] { hit = FindOnAllFloors([&](int) { return GirderUsesEntry(ref, entry); }); });
    const TIOResult back = ReloadCurrentFloor(curKai);
    for (const TIOResult* r : {&searched, &back})
        if (!r->Ok()) {
            kv::ShowIOWarning(*r);
            return false;
        }
    if (hit < 0) return true;
    kv::ShowWarning(dlg::kPlacedRefusal);
    return false;
}

bool LowerRefsOnAllFloors(const TGirderRef& ref, int entry, int curKai) {
    int changed = 0;
    const TIOResult rewritten =
        RewriteAllFloors([&](int) { return LowerGirderRefs(ref, entry); }, {}, &changed);
    const TIOResult back = ReloadCurrentFloor(curKai);
    if (!rewritten.Ok()) {
        kv::ShowIOWarning(rewritten);
        return false;
    }
    // The girder work file of the frame keeps copies of these numbers: it
    // has to be built again before the next run.
    if (changed > 0) ++nModPre;
    // The floor files follow the new numbering: the list does too, even when
    // the current floor could not be shown again.
    if (!back.Ok()) kv::ShowIOWarning(back);
    return true;
}

} // namespace kv6
