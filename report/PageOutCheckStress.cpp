// Check-list pages 6 to 9, chapter Ⅵ: the stresses of the primary design,
// common part, RC part and steel part, marked from the member counts, the
// counters of the load and stress stages and the settings.
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "platform/Text.h"
#include "report/CheckListData.h"
#include "report/PrintForm.h"

#include <vector>

namespace kv6 {

namespace chk = checklist;

namespace {

const QStringList& StressLabelsCommon() {
    static const QStringList k{QStringLiteral("一次設計"), QStringLiteral("時の応力"), QStringLiteral("計算"),
                               QStringLiteral("(共通)")};
    return k;
}
const QStringList& StressLabelsRC() {
    static const QStringList k{QStringLiteral("一次設計"), QStringLiteral("時の応力"), QStringLiteral("計算"),
                               QStringLiteral("(RC造,"),   QStringLiteral("SRC造の"), QStringLiteral("RC部)")};
    return k;
}
const QStringList& StressLabelsS() {
    static const QStringList k{QStringLiteral("一次設計"), QStringLiteral("時の応力"), QStringLiteral("計算"),
                               QStringLiteral("(S造,"),    QStringLiteral("SRC造の"), QStringLiteral("S部)")};
    return k;
}

// The sum of column k of the run inventory over all floors.
long long CheckInventorySum(const std::array<std::array<int32_t, 31>, 51>& inventory, int k) {
    long long sum = 0;
    for (int f = 0; f <= TopFloor(); ++f)
        sum += inventory[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)];
    return sum;
}

} // namespace

// ---------------------------------------------------------------------------
// Page 6, common part
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckStress1(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    TCheckLayout layout;
    layout.Rules = {{7, 14, 34, 37, 45, 50, 53}, {3, 5, 11, 20, 29, 41, 55}, {}};
    layout.Numbers = {{{1, 3, 5, 7, 11, 14, 20, 29, 34, 37, 41, 45, 50, 53, 55}, 1, {1, 55}, {1, 3, 5, 7, 11, 34, 45}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅵ")}};
    chk::AddLines(layout.Texts, 1, 1, StressLabelsCommon());
    PrnCheckPage(canvas, g, layout, y);

    PrnCheckChoice(canvas, g, 2, 0);
    PrnCheckChoice(canvas, g, 4, 0);
    // Members with end springs other than the column bases nColBane counts.
    const long long springs = CheckInventorySum(PrnKaiWrk, 9);
    PrnCheckChoice(canvas, g, 6, springs != 0 && springs != nColBane ? 8 : 0);
    PrnCheckChoice(canvas, g, 8, 0);
    PrnCheckChoice(canvas, g, 35, MatOpt[kMatLongNoAxial] != 0 ? 21 : 13);
    PrnCheckChoice(canvas, g, 36, 13);
    PrnCheckChoice(canvas, g, 45, 0);
}

// ---------------------------------------------------------------------------
// Page 7, common part and RC part
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckStress2(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    // The RC part's label column is closed above row 15.
    layout.Rules = {{9, 10, 12, 15, 17, 21, 30}, {5, 7, 19, 26, 28, 32, 34, 38, 40, 42, 44, 48, 51}, {{15, 1}}};
    const std::vector<int> numbered{1, 5, 7, 9, 10, 12, 15, 17, 19, 21, 26, 28, 30, 32, 34, 38, 40, 42, 44, 48, 51};
    layout.Numbers = {{numbered, 16, {15, 44}, chk::Except(numbered, {1, 5, 12, 48}), {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅵ")}};
    chk::AddLines(layout.Texts, 1, 1, StressLabelsCommon());
    chk::AddLines(layout.Texts, 1, 15, StressLabelsRC());
    layout.Texts.push_back({6, 31, QStringLiteral("≧12cm")});
    PrnCheckPage(canvas, g, layout, y);

    // Not applicable: the RC part without RC or SRC members; the girder rows
    // without such girders, the others without such columns.
    for (int row : numbered) {
        if (row < 15) continue;
        bool cross;
        if (row == 15)
            cross = !n.AnyRCGirder() && !n.AnyRCColumn();
        else if (row == 21 || row == 26 || row == 28)
            cross = !n.AnyRCGirder();
        else
            cross = !n.AnyRCColumn();
        if (cross) PrnCheckCross(canvas, g, row);
    }

    PrnCheckChoice(canvas, g, 8, CheckInventorySum(PrnKaiWrk, 8) > 0 ? 8 : 0); // spring supports
    PrnCheckChoice(canvas, g, 9, 0);
    if (n.AnyRCGirder() || n.AnyRCColumn()) PrnCheckChoice(canvas, g, 16, 14);
    if (n.AnyRCGirder()) {
        // Stiffness increase of the girders by the slab: none, approximate, exact.
        const int slab = GlobalOpt[kOptSlabEffectRC];
        if (slab == 0) PrnCheckChoice(canvas, g, 22, 0);
        if (slab == 2) PrnCheckChoice(canvas, g, 23, 0);
        if (slab == 1) PrnCheckChoice(canvas, g, 24, 0);
        PrnCheckChoice(canvas, g, 27, 0);
        PrnCheckChoice(canvas, g, 29, 0);
    }
    if (!n.AnyRCColumn()) return;
    PrnCheckChoice(canvas, g, 18, 0);
    PrnCheckChoice(canvas, g, 20, 0);

    // Shear walls.
    if (!n.AnyShearWall()) {
        PrnCheckChoice(canvas, g, 31, 0);
        return;
    }
    PrnCheckChoice(canvas, g, 31, 8);
    const float thin = chk::CalcSingle(0), thick = chk::CalcSingle(3); // cm
    QString t = kv::FormatFloat("%5.1f", thin).trimmed();
    if (thick > thin + 0.1f) t += QStringLiteral(" - ") + kv::FormatFloat("%5.1f", thick).trimmed();
    PrnCheckValue(canvas, g, 31, 23, t);
    PrnCheckChoice(canvas, g, GlobalOpt[kOptWallModel] != 0 ? 32 : 33, 0);
    for (int row : {35, 39, 41}) PrnCheckChoice(canvas, g, row, 0);
    // A stiffness reduction of the shear walls on some floor.
    bool reduced = false;
    for (int f = 0; f <= TopFloor(); ++f) {
        const auto& t2 = KaiTmp[static_cast<std::size_t>(f)];
        for (float r : {t2[14], t2[15]})
            if (r > 0.01f && r < 0.99f) reduced = true;
    }
    PrnCheckChoice(canvas, g, 43, reduced ? 13 : 0);
    if (CalcCond[kSumOpenShearWalls] != 0) {
        // Shear walls with openings; with two openings in some of them.
        PrnCheckChoice(canvas, g, 46, 0);
        PrnCheckChoice(canvas, g, 46, 18);
        if (CalcCond[kSumTwoOpeningWalls] != 0) {
            PrnCheckChoice(canvas, g, 53, 0);
            PrnCheckChoice(canvas, g, 56, 4);
        } else {
            PrnCheckChoice(canvas, g, 52, 0);
        }
    } else {
        for (int row : {45, 49, 52}) PrnCheckChoice(canvas, g, row, 0);
    }
}

// ---------------------------------------------------------------------------
// Page 8, RC part and steel part
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckStress3(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{11, 21, 25, 32, 47}, {3, 5, 13, 15, 23, 29, 39, 44, 52}, {{32, 1}}};
    const std::vector<int> numbered{1, 3, 5, 11, 13, 15, 21, 23, 25, 29, 32, 39, 44, 47, 52};
    layout.Numbers = {{numbered, 37, {3, 13, 23}, {5, 15, 25, 29}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅵ")}};
    chk::AddLines(layout.Texts, 1, 1, StressLabelsRC());
    chk::AddLines(layout.Texts, 1, 32, StressLabelsS());
    PrnCheckPage(canvas, g, layout, y);

    for (int row : numbered)
        if (row < 32 ? !n.AnyRCColumn() : n.BeamS == 0) PrnCheckCross(canvas, g, row);

    // Stiffness increase by wing walls (rows 6 to 10) and by spandrel and
    // hanging walls (rows 16 to 20): 0 none, 1 and 2 approximate, 3 exact.
    const int stiffening = GlobalOpt[kOptWallStiffening];
    auto walls = [&](int count, int first) {
        if (count <= 0) return;
        if (stiffening != 0) {
            PrnCheckChoice(canvas, g, first, 0);
            PrnCheckChoice(canvas, g, stiffening == 3 ? first + 1 : first + 2, 4);
        } else {
            PrnCheckChoice(canvas, g, first + 4, 0);
        }
    };
    walls(CalcCond[kSumWingWalls], 6);
    walls(CalcCond[kSumSpandrelWalls], 16);
    if (n.AnyRCColumn()) {
        const bool rigid = GlobalOpt[kOptRigidZone] != 0;
        PrnCheckChoice(canvas, g, rigid ? 26 : 28, 0);
        PrnCheckChoice(canvas, g, rigid ? 30 : 31, 0);
    }
}

// ---------------------------------------------------------------------------
// Page 9, steel part
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckStress4(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{23, 25, 29}, {6, 11, 14, 17, 20}, {{29, 1}}};
    const std::vector<int> numbered{1, 6, 11, 14, 17, 20, 23, 25, 29};
    layout.Numbers = {{numbered, 52, {}, {23, 25, 29}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅵ")}};
    chk::AddLines(layout.Texts, 1, 1, StressLabelsS());
    layout.Texts.push_back({1, 29, QStringLiteral("計算結果")});
    PrnCheckPage(canvas, g, layout, y);

    if (n.ColS == 0) {
        for (int row : numbered)
            if (row < 29) PrnCheckCross(canvas, g, row);
    } else {
        PrnCheckChoice(canvas, g, 24, 0);
        PrnCheckChoice(canvas, g, nColBane != 0 ? 27 : 26, 0); // column base springs
    }
    // Columns whose shear was taken off the storey's column shear.
    PrnCheckChoice(canvas, g, CalcCond[kSumReverseShear] != 0 ? 30 : 29, 0);
}

} // namespace kv6
