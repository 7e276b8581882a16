// Check-list pages 10 to 12, chapter Ⅶ: the section checks, common, RC,
// steel and SRC parts, marked from the member counts and the section
// design settings.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "report/CheckListData.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <set>
#include <vector>

namespace kv6 {

namespace chk = checklist;

// ---------------------------------------------------------------------------
// Page 10, common, RC and first steel items
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckKentei1(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    // The counts decide which items apply. The printed page comes first, then the crosses, then
    // the chosen answers, because the marks are placed on rows that PrnCheckPage has laid out.
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{3, 6, 9, 12, 23, 37, 41, 44, 47, 50, 52}, {15, 17, 19, 25, 27, 31}, {{9, 1}, {41, 1}}};
    // The rows that carry an item number, used again below for the crosses. There are 18, numbered
    // from 1, and the next page starts at 19 with 16 rows, the third at 35. Adding or removing a
    // row here means moving the start numbers of the later pages.
    const std::vector<int> numbered{1, 3, 6, 9, 12, 15, 17, 19, 23, 25, 27, 31, 37, 41, 44, 47, 50, 52};
    layout.Numbers = {{numbered, 1, {15, 23, 25, 27}, {1, 9, 12, 17, 25, 27, 31, 37, 41, 52}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅶ")},
                    {1, 1, QStringLiteral("断面検定")},
                    {1, 2, QStringLiteral("(共通)")},
                    {1, 9, QStringLiteral("断面検定")},
                    {1, 10, QStringLiteral("(RC造)")},
                    {1, 41, QStringLiteral("断面検定")},
                    {1, 42, QStringLiteral("(S造)")},
                    {6, 52, QStringLiteral("CFT造は")},
                    {6, 53, QStringLiteral("適用外")}};
    PrnCheckPage(canvas, g, layout, y);

    // An item is crossed out when the building has no member of its kind. Rows 1, 3 and 6 are
    // common to all structures and have no case, so they stay uncrossed.
    for (int row : numbered) {
        bool cross = false;
        switch (row) {
        case 9: case 37: cross = n.ColRC == 0; break;
        case 12: case 15: case 17: case 19: cross = n.BeamRC == 0; break;
        case 23: case 25: case 27: case 31: cross = n.ShearWall == 0; break;
        case 41: cross = n.ColS == 0; break;
        // Crossed out just when steel columns and steel girders are both absent; one of the two is
        // enough to keep the item.
        case 44: cross = n.ColS + n.BeamS == 0; break;
        case 47: case 50: cross = n.Braces == 0; break;
        case 52: cross = true; break; // CFT lies outside the certified scope
        default: break;
        }
        if (cross) PrnCheckCross(canvas, g, row);
    }

    PrnCheckChoice(canvas, g, 1, 0);
    // Biaxial bending of the columns (item 61).
    PrnCheckChoice(canvas, g, nOptA != 0 && chk::Mat(kMatColBiaxial) != 1 ? 5 : 4, 0);
    if (n.ColRC > 0) {
        PrnCheckChoice(canvas, g, 11, 0);
        // The settings of X and Y are added, so a check chosen in one direction is enough to mark
        // the row.
        if (chk::Mat(kMatJointCheckX) + chk::Mat(kMatJointCheckY) > 0) PrnCheckChoice(canvas, g, 38, 0);
    }
    if (n.BeamRC > 0) {
        PrnCheckChoice(canvas, g, 14, 0);
        // Slab bars counted in the girder strength: bars x 100 + size.
        const bool slabBars = chk::Mat(kMatSlabBars) > 100 || chk::Mat(kMatSlabBars + kMatDirStep) > 100;
        PrnCheckChoice(canvas, g, 18, slabBars ? 8 : 0);
    }
    if (n.ShearWall > 0) {
        // Design shear increase factors of the walls, x 100.
        const int fX = chk::Mat(kMatWallN1), fY = chk::Mat(kMatWallN1 + kMatWallDirStep);
        // Exactly 2.00 in both directions is a choice of its own and must be tested first, since
        // it would also pass the next test. Otherwise the smaller factor is printed if it is at
        // most 2.00: 150 and 250 give 1.50. With both above 2.00 the last choice is marked.
        if (fX == 200 && fY == 200)
            PrnCheckChoice(canvas, g, 26, 0);
        else if (fX < 201 || fY < 201)
            PrnCheckValue(canvas, g, 26, 40, kv::FormatFloat("%4.2f", std::min(fX, fY) / 100.0));
        else
            PrnCheckChoice(canvas, g, 26, 14);
        PrnCheckChoice(canvas, g, 30, 0);
        // The smallest column share of the general RC and SRC storeys.
        if (chk::CalcSingle(7) > 0.5f) {
            PrnCheckChoice(canvas, g, 33, 0);
        } else {
            PrnCheckChoice(canvas, g, 34, 0);
            if (chk::Mat(kMatWallShareIncrease) > 0) PrnCheckChoice(canvas, g, 35, 4);
        }
    }
    // Buckling length factors computed (item 77).
    if (n.ColS > 0 && chk::Mat(kMatAutoBuckling) != 0) PrnCheckChoice(canvas, g, 41, 0);
}

// ---------------------------------------------------------------------------
// Page 11, steel part
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckKentei2(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{20, 22, 25, 32, 37, 40, 43}, {4, 9, 14, 17, 29, 46, 49, 51}, {}};
    const std::vector<int> numbered{1, 4, 9, 14, 17, 20, 22, 25, 29, 32, 37, 40, 43, 46, 49, 51};
    layout.Numbers = {{numbered, 19, {49}, {1, 4, 9, 14, 17, 20, 32, 43, 46}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅶ")}, {1, 1, QStringLiteral("断面検定")}, {1, 2, QStringLiteral("(S造)")}};
    PrnCheckPage(canvas, g, layout, y);

    const bool steel = n.BeamS + n.ColS > 0;
    // Without steel members every item is crossed out. With them, rows 43, 46, 49 and 51 are still
    // crossed when there are no box columns, as these belong to the cold-formed tube checks below.
    for (int row : numbered)
        if (!steel || (row > 42 && n.ColSBox == 0)) PrnCheckCross(canvas, g, row);
    // Leaves after the crosses, so that no answer is marked on a page that does not apply.
    if (!steel) return;

    PrnCheckChoice(canvas, g, 3, 0);
    PrnCheckChoice(canvas, g, 5, 0);
    // Web efficiency of the girder ends (item 45, x 100).
    PrnCheckChoice(canvas, g, 7, 4);
    // The stored value is in hundredths, so 85 prints as 0.85 beside the mark on the same row.
    PrnCheckValue(canvas, g, 7, 29, kv::FormatFloat("%4.2f", chk::Mat(kMatWebBeamEnd) / 100.0));
    PrnCheckChoice(canvas, g, 10, 0);
    PrnCheckChoice(canvas, g, 11, 4);
    for (int row : {15, 18, 21}) PrnCheckChoice(canvas, g, row, 0);
    if (chk::Mat(kMatSteelJointCheck) == 1) PrnCheckChoice(canvas, g, 22, 0);
    // Lateral bracing of the girders: 1 uniform spacing, 2 end spacing.
    const int bracing = chk::Mat(kMatSteelBracingCheck);
    // Zero means no bracing check and leaves all three rows unmarked. Any positive value other
    // than 1 counts as end spacing.
    if (bracing > 0) {
        PrnCheckChoice(canvas, g, 25, 0);
        PrnCheckChoice(canvas, g, bracing == 1 ? 26 : 27, 4);
        PrnCheckChoice(canvas, g, 31, 0);
    }
    if (n.ColSBox > 0) {
        if (chk::Mat(kMatColdTubeStress) == 1) PrnCheckChoice(canvas, g, 44, 0);
        if (chk::Mat(kMatColdTubeRatio) == 1) PrnCheckChoice(canvas, g, 47, 0);
    }
}

// ---------------------------------------------------------------------------
// Page 12, SRC part
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckKentei3(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{26, 45, 54, 58}, {3, 7, 10, 18, 23, 30, 41, 48}, {}};
    const std::vector<int> numbered{1, 3, 7, 10, 18, 23, 26, 30, 41, 45, 48, 54, 58};
    // The 13 rows continue the numbering at 35, after the 16 that page 11 starts at 19.
    layout.Numbers = {{numbered, 35, {1}, chk::Except(numbered, {1, 54}), {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅶ")},
                    {1, 1, QStringLiteral("断面検定")},
                    {1, 2, QStringLiteral("(SRC造)")},
                    {1, 3, QStringLiteral("*1")}};
    // The SRC part lies outside the certified scope.
    chk::AddOnRows(layout.Texts, 4, numbered, QStringLiteral("×"));
    layout.Footnotes = {QStringLiteral("*1 SRC造は認定適用外")};
    PrnCheckPage(canvas, g, layout, y);
    // The page and its crosses are printed for every building; the answers follow only when there
    // are SRC columns.
    if (n.ColSRC <= 0) return;

    // Each chosen row once, also when X and Y choose the same.
    std::set<int> rows{4, 8};
    for (int d = 0; d < 2; ++d) {
        const int step = kMatSRCDirStep * d;
        const int beamRC = chk::Mat(kMatSRCBeamRC + step), beamS = chk::Mat(kMatSRCBeamSteel + step);
        const int colRC = chk::Mat(kMatSRCColumnRC + step), colS = chk::Mat(kMatSRCColumnSteel + step);
        // Setting 0 marks row 17, 1 row 14 and 2 row 15; any other value marks none. If X has 1
        // and Y has 0, rows 14 and 17 are both marked. The columns follow the same pattern with
        // rows 40, 37 and 38.
        if (beamRC >= 0 && beamRC <= 2) rows.insert(beamRC == 0 ? 17 : beamRC == 1 ? 14 : 15);
        rows.insert(beamS != 0 ? 20 : 21);
        if (colRC >= 0 && colRC <= 2) rows.insert(colRC == 0 ? 40 : colRC == 1 ? 37 : 38);
        rows.insert(colS != 0 ? 43 : 44);
    }
    rows.insert({25, 27, 47});
    rows.insert(chk::CalcSingle(7) > 0.5f ? 50 : 51);
    rows.insert(60);
    for (int row : rows) PrnCheckChoice(canvas, g, row, 0);
    // Kept out of the set because this mark and the next stand at a different offset from the rows
    // marked in the loop.
    if (chk::CalcSingle(7) <= 0.5f && chk::Mat(kMatWallShareIncrease) > 0) PrnCheckChoice(canvas, g, 52, 4);
    PrnCheckChoice(canvas, g, 61, 8);
}

} // namespace kv6
