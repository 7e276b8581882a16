// The bar list commands of KVW2's main window: 壁配筋 (the two wall bar
// lists), スラブ配筋 (the slab bar list shared by every document, with the
// default set and the slab cover) and 連続基礎 (the continuous footings).
#include "common/gui/InpSlabBar.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefSlab.h"
#include "walltype/dialogs/InpFootB.h"
#include "walltype/dialogs/InpWall.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"

namespace kvw2 {

namespace {

// Rows in use from row 1 up to the first free one.
template <std::size_t N> int32_t LeadingRows(const std::array<TWallBarRow, N>& list) {
    int32_t n = 0;
    while (n + 1 < static_cast<int32_t>(N) && list[static_cast<std::size_t>(n + 1)][0] != 0) ++n;
    return n;
}

kv::TSlabBarSettings SlabBarSettings() {
    kv::TSlabBarSettings s;
    s.IniPath = ZelEditIniPath();
    s.Cover = &MatOpt[kMatSlabBarDepth];
    s.Bars = &SlabBar;
    s.Pitches = &SlabPitch;
    // The default set lives in the user's settings, not in the document.
    s.DefaultInDocument = false;
    s.EntryDlg = InpSlabBarDataDlg;
    return s;
}

void RecountWallLists() {
    nWallList1 = LeadingRows(WallList1);
    nWallList2 = LeadingRows(WallList2);
}

} // namespace

void BuildBarCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("DefWall1"), [&form] { DefWall1Click(form); });
    form.Commands().Set(QStringLiteral("DefSlabBar1"), [&form] { DefSlabBar1Click(form); });
    form.Commands().Set(QStringLiteral("DefFootB1"), [&form] { DefFootB1Click(form); });
}

void DefWall1Click(TMainForm& form) {
    const auto list1 = WallList1;
    const auto list2 = WallList2;
    TInpWallDlg dlg(&form);
    dlg.move(form.pos() + QPoint(100, 100));
    if (form.RunDialog(dlg) != 1 || dlg.ModifiedFlag <= 0) return;
    if (dlg.Form.Renumbered) {
        // Walls name their row of list 2 by number: every floor follows the
        // rows' new numbers, all floor files together.  When that fails the
        // lists go back to what the walls still name.
        const TWallBarNumbers map = dlg.Form.WallBarNumber;
        bool walls = false;
        kv::TIOResult rewritten = kv::TIOResult::Of([&form] { form.DocumentSide().SaveKai(-1); });
        if (rewritten) {
            rewritten = RewriteAllFloors([&](int) {
                const bool changed = RenumberWallBars(map);
                walls = walls || changed;
                return changed;
            });
            // The pass leaves the last floor in the tables.
            form.Floors().Select(nCurKai);
        }
        if (!rewritten) {
            WallList1 = list1;
            WallList2 = list2;
            RecountWallLists();
            kv::ShowIOError(rewritten, QStringLiteral("DefWall1Click"));
            return;
        }
        // The beam work records of the frames hold the old numbers.
        if (walls) ++nModPre;
    }
    ++nModify;
    ++nModMat;
    RecountWallLists();
}

void DefSlabBar1Click(TMainForm& form) {
    kv::TInpSlabBarDlg dlg(&form, SlabBarSettings());
    dlg.move(form.pos() + QPoint(100, 100));
    dlg.SetData();
    // Only the slab cover belongs to the document; the list and the default
    // set are the user's.
    if (form.RunDialog(dlg) == 1 && dlg.ModifiedFlag > 0) ++nModify;
}

void DefFootB1Click(TMainForm& form) {
    // A deletion searches the floor files for beams on the footing, so the
    // current floor is written first.
    if (const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.DocumentSide().SaveKai(-1); }); !saved) {
        kv::ShowIOError(saved, QStringLiteral("DefFootB1Click"));
        return;
    }
    TInpFootBDlg dlg(&form);
    const bool ok = form.RunDialog(dlg) == 1;
    if (dlg.Form.FloorsLoaded) form.Floors().Select(nCurKai);
    if (ok && dlg.ModifiedFlag > 0) ++nModify;
}

} // namespace kvw2
