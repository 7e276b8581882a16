/*
 * Supplies the link and group tables of the floor data panel and hands them to the shared panel
 * class, which does the rest. AllSelLinks exposes the same link table to other code.
 */
#include "dialogs/AllSelCont.h"

namespace kv6 {

TAllSelContDlg* AllSelContDlg = nullptr;

namespace {

const std::array<TAllSelLink, kAllSelLinkCount> kLinks{{
    {"Label1", "階高", "AllKaidaka1"},
    {"Label2", "階名称", "AllKaiName1"},
    {"Label3", "標準梁せい", "AllStdBeam1"},
    {"Label4", "標準スラブ厚", "AllStdSlab1"},
    {"Label5", "標準床の室名", "AllStdRoom1"},
    {"Label16", "層せん断力の割増し率", "AllEq1"},
    {"Label17", "追加地震力", "AllEq2"},
    {"Label8", "鉄骨部材の耐火被覆重量", "AllFinS1"},
    {"Label9", "鉄骨大梁の重量割増し率", "AllBeamS1"},
    {"Label10", "コンクリート強度", "AllFc1"},
    {"Label6", "鉄筋コンクリートの単位重量", "AllGamma1"},
    {"Label7", "コンクリート部材の仕上げ重量", "AllFinRC1"},
    {"Label11", "耐震壁の剛性低下率", "AllBetaE1"},
    {"Label12", "雑壁の剛性低下率", "AllBetaZ1"},
    {"Label13", "雑壁の剛性倍率または剛性", "AllZWall1"},
    {"Label14", "雑壁剛性の基準柱 ( X方向 )", "AllStdColX1"},
    {"Label15", "雑壁剛性の基準柱 ( Y方向 )", "AllStdColY1"},
}};

// Each group gives its first link and its link count, in kLinks order: 9, 8 covers indexes 9 to
// 16. Adding or moving a link means adjusting these ranges.
const kv::TAllSelGroup kGroups[] = {
    {"基本データ", 0, 5},
    {"地震力関連", 5, 2},
    {"鉄骨関連", 7, 2},
    {"鉄筋コンクリート関連", 9, 8},
};

} // namespace

const std::array<TAllSelLink, kAllSelLinkCount>& AllSelLinks() {
    return kLinks;
}

TAllSelContDlg::TAllSelContDlg(QWidget* parent) : kv::TAllSelContDlg(parent, kLinks, kGroups) {}

} // namespace kv6
