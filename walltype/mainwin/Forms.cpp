/*
 * Holds one pointer variable per long-lived dialog, null until CreateForms builds the dialogs as
 * children of the main window. Other units, such as InputBeam, then reach a dialog through its
 * variable, filling and reading the same object on each use. Qt's parent ownership deletes the
 * dialogs, while FreeForms only resets the variables. The constant tables feed the floor-data
 * selection panel and are also handed out through AllSelLinks.
 */
#include "walltype/mainwin/Forms.h"

#include "walltype/dialogs/AllKai.h"
#include "walltype/dialogs/InpBeam.h"
#include "walltype/dialogs/InpNodeLoad.h"
#include "walltype/dialogs/InpWall.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/ProgressShow.h"

#include <array>

namespace kvw2 {

// Null means not created: InputBeam, for one, tests InpBeamDlg and builds a temporary dialog when
// it is null. A new form needs its variable, a line in CreateForms and a line in FreeForms.
kv::TInpSpanDefDlg* InpSpanDefDlg = nullptr;
kv::TSortKaiDlg* SortKaiDlg = nullptr;
kv::TSubSpan0Dlg* SubSpan0Dlg = nullptr;
kv::TSubSpan1Dlg* SubSpan1Dlg = nullptr;
kv::TInpSlabDlg* InpSlabDlg = nullptr;
kv::TInpLLDlg* InpLLDlg = nullptr;
kv::TLoadNameDlg* LoadNameDlg = nullptr;
kv::TInpSlabBarDataDlg* InpSlabBarDataDlg = nullptr;
TInpBeamDlg* InpBeamDlg = nullptr;
kv::TInpSubBeamDlg* InpSubBeamDlg = nullptr;
kv::TSetViewOptDlg* SetViewOptDlg = nullptr;
kv::TAllSelContDlg* AllSelContDlg = nullptr;
kv::TReadZipDlg* ReadZipDlg = nullptr;
kv::TWriteZipDlg* WriteZipDlg = nullptr;
kv::TRenameAxisDlg* RenameAxisDlg = nullptr;
kv::TMoveAxisDlg* MoveAxisDlg = nullptr;
kv::TDelAxisDlg* DelAxisDlg = nullptr;
kv::TAddAxisDlg* AddAxisDlg = nullptr;
kv::TMoveNode1Dlg* MoveNode1Dlg = nullptr;
kv::TMoveNode2Dlg* MoveNode2Dlg = nullptr;
kv::TMoveNode3Dlg* MoveNode3Dlg = nullptr;
TInpNodeLoadDlg* InpNodeLoadDlg = nullptr;
TAllKaiDlg* AllKaiDlg = nullptr;

namespace {

// Row order matters, because kGroups refers to these rows by position. The array size is explicit,
// so an added row needs the 9 raised as well.
const std::array<kv::TAllSelLink, 9> kLinks{{
    {"Label1", "階高", "AllKaidaka1"},
    {"Label2", "階名称", "AllKaiName1"},
    {"Label3", "標準梁せい", "AllStdBeam1"},
    {"Label4", "標準スラブ厚", "AllStdSlab1"},
    {"Label16", "層せん断力の割増し率", "AllEq1"},
    {"Label17", "追加地震力", "AllEq2"},
    {"Label10", "コンクリート強度", "AllFc1"},
    {"Label6", "鉄筋コンクリートの単位重量", "AllGamma1"},
    {"Label7", "コンクリート部材の仕上げ重量", "AllFinRC1"},
}};

// Each group gives its title, first row in kLinks and number of rows. The second starts at 4 and
// takes 2, rows 4 and 5, so the third starts at 6 and its 3 rows end at row 8, the last. Inserting
// a link shifts the start of every later group.
const kv::TAllSelGroup kGroups[] = {
    {"基本データ", 0, 4},
    {"地震力関連", 4, 2},
    {"鉄筋コンクリート関連", 6, 3},
};

} // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const kv::TAllSelLink> AllSelLinks() {
    return kLinks;
}

// Existing pointers are overwritten without a check, so a second call would leave the earlier
// dialogs alive under their owner but no longer reachable here.
void CreateForms(QWidget* owner, std::function<int(QDialog&)> runDialog) {
    const kv::TButtonCaptions done = kv::DoneCancelCaptions();
    RenameAxisDlg = new kv::TRenameAxisDlg(owner, done);
    MoveAxisDlg = new kv::TMoveAxisDlg(owner, done);
    DelAxisDlg = new kv::TDelAxisDlg(owner, done);
    InpSpanDefDlg = new kv::TInpSpanDefDlg(owner);
    MoveNode1Dlg = new kv::TMoveNode1Dlg(owner, done, QStringLiteral("XY軸の交点からの距離"));
    MoveNode2Dlg = new kv::TMoveNode2Dlg(owner, done);
    AllKaiDlg = new TAllKaiDlg(owner);
    MoveNode3Dlg = new kv::TMoveNode3Dlg(owner, done);
    InpWallBarDlg = new TInpWallBarDlg(owner);
    AddAxisDlg = new kv::TAddAxisDlg(owner, done);
    InpNodeLoadDlg = new TInpNodeLoadDlg(owner);
    SortKaiDlg = new kv::TSortKaiDlg(owner);
    SubForm = NewSubForm(owner);
    SubSpan0Dlg = new kv::TSubSpan0Dlg(owner);
    SubSpan1Dlg = new kv::TSubSpan1Dlg(owner);
    InpSlabDlg = new kv::TInpSlabDlg(owner);
    InpLLDlg = new kv::TInpLLDlg(owner);
    LoadNameDlg = new kv::TLoadNameDlg(owner);
    InpSlabBarDataDlg = new kv::TInpSlabBarDataDlg(owner);
    InpBeamDlg = new TInpBeamDlg(owner);
    // The callback is moved because this is its last use; runDialog must not be used below this
    // line.
    InpSubBeamDlg = NewInpSubBeamDlg(owner, std::move(runDialog));
    SetViewOptDlg = new kv::TSetViewOptDlg(owner);
    AllSelContDlg = new kv::TAllSelContDlg(owner, kLinks, kGroups);
    ReadZipDlg = new kv::TReadZipDlg(owner);
    WriteZipDlg = new kv::TWriteZipDlg(owner);
    ProgressShowDlg = new TProgressShowDlg(owner);
    AboutDlg = new TAboutDlg(owner);
}

// Deletes nothing, so it may run before or after the owner's destruction. Without it the variables
// would dangle once the owner is gone, and null tests on them would pass wrongly.
void FreeForms() {
    RenameAxisDlg = nullptr;
    MoveAxisDlg = nullptr;
    DelAxisDlg = nullptr;
    AddAxisDlg = nullptr;
    MoveNode1Dlg = nullptr;
    MoveNode2Dlg = nullptr;
    MoveNode3Dlg = nullptr;
    InpWallBarDlg = nullptr;
    InpNodeLoadDlg = nullptr;
    AllKaiDlg = nullptr;
    InpSpanDefDlg = nullptr;
    SortKaiDlg = nullptr;
    SubForm = nullptr;
    SubSpan0Dlg = nullptr;
    SubSpan1Dlg = nullptr;
    InpSlabDlg = nullptr;
    InpLLDlg = nullptr;
    LoadNameDlg = nullptr;
    InpSlabBarDataDlg = nullptr;
    InpBeamDlg = nullptr;
    InpSubBeamDlg = nullptr;
    SetViewOptDlg = nullptr;
    AllSelContDlg = nullptr;
    ReadZipDlg = nullptr;
    WriteZipDlg = nullptr;
    ProgressShowDlg = nullptr;
    AboutDlg = nullptr;
}

} // namespace kvw2
