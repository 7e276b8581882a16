/*
 * Binds the shared slab bar list to this program's settings file, model arrays and entry dialog.
 */
#include "dialogs/InpSlabBar.h"

#include "dialogs/LoadName.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"

namespace kv6 {

TInpSlabBarDataDlg* InpSlabBarDataDlg = nullptr;

// Built anew on each call, so EntryDlg is whatever InpSlabBarDataDlg holds then: null until that
// dialog exists.
kv::TSlabBarSettings SlabBarSettings() {
    kv::TSlabBarSettings s;
    s.IniPath = ZelEditIniPath();
    s.Cover = &MatOpt[kMatSlabBarDepth];
    s.Bars = &SlabBar;
    s.Pitches = &SlabPitch;
    s.DefaultInDocument = true;
    s.LinksNeedFocus = true;
    s.EntryDlg = InpSlabBarDataDlg;
    return s;
}

std::array<int16_t, 8> SlabBarDefault() {
    return kv::SlabBarDefault(SlabBarSettings());
}

void SetSlabBarDefault(const std::array<int16_t, 8>& set) {
    kv::SetSlabBarDefault(SlabBarSettings(), set);
}

} // namespace kv6
