// Check-list pages 13 to 18: chapter Ⅷ (drift angle, eccentricity and
// rigidity), chapter Ⅸ (ultimate lateral capacity: common part, RC and
// steel parts, SRC part) and chapter Ⅹ (parts the program does not check).
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "report/CheckListData.h"
#include "report/PrintForm.h"

#include <vector>

namespace kv6 {

namespace chk = checklist;

namespace {

QStringList UltimateLabels(const QString& part) {
    return {QStringLiteral("保有"), QStringLiteral("水平耐力"), part};
}

// The fixed texts every page of chapter Ⅸ carries: numeral, labels, the
// note mark and its footnote, and "×" in column 4 on the judged rows (the
// ultimate lateral capacity lies outside the certified scope).
void UltimatePage(TCheckLayout& layout, const QString& part, const std::vector<int>& judged) {
    layout.Texts.push_back({0, 1, QStringLiteral("Ⅸ")});
    chk::AddLines(layout.Texts, 1, 1, UltimateLabels(part));
    layout.Texts.push_back({1, 4, QStringLiteral("*1")});
    chk::AddOnRows(layout.Texts, 4, judged, QStringLiteral("×"));
    layout.Footnotes = {QStringLiteral("*1 保有水平耐力の計算は認定適用外")};
}

// Slab bars counted in the ultimate strength of RC and SRC girders: bars
// of the ultimate-capacity conditions, or those of the section design
// settings when item 56 takes them.
bool UltimateSlabBars() {
    return chk::Add(kAddSlabBarCount) > 0 ||
           (chk::Add(kAddSlabAsDesign) == 1 && chk::Mat(kMatSlabBars) > 100 &&
            chk::Mat(kMatSlabBars + kMatDirStep) > 100);
}

} // namespace

// ---------------------------------------------------------------------------
// Page 13, chapter Ⅷ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckDrift(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    TCheckLayout layout;
    layout.Rules = {{5, 9}, {}, {}};
    layout.Numbers = {{{1, 5, 9}, 1, {}, {}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅷ")}};
    chk::AddLines(layout.Texts, 1, 1,
             {QStringLiteral("層間"), QStringLiteral("変形角・"), QStringLiteral("偏心率・"), QStringLiteral("剛性率")});
    PrnCheckPage(canvas, g, layout, y);

    const int rx = MatRoute(0), ry = MatRoute(1);
    const bool below2 = rx < 3 && ry < 3; // routes 1 and 1-2 only
    if (below2) PrnCheckCross(canvas, g, 1);
    if ((nOptA != 0 && below2) || (nOptA == 0 && rx == 1 && ry == 1)) PrnCheckCross(canvas, g, 5);
    if (below2) PrnCheckCross(canvas, g, 9);
    // Drift angles within the limit in every direction checked.
    if (!below2 && CalcCond[kSumDriftFailed] == 0) PrnCheckChoice(canvas, g, 1, 0);
}

// ---------------------------------------------------------------------------
// Pages 14 to 17, chapter Ⅸ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckUltimate1(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    // Sub-rows with marks of their own are ruled from rule(4).
    layout.Rules = {{3, 6, 9, 14, 21, 24, 27, 30}, {45}, {{18, 4}, {38, 4}, {41, 4}, {53, 4}, {56, 4}}};
    const std::vector<int> judged{1, 3, 6, 9, 14, 18, 21, 24, 27, 30, 38, 41, 45, 53, 56};
    layout.Numbers = {{{1, 3, 6, 9, 14, 21, 24, 27, 30, 45}, 1, {38, 53}, chk::Except(judged, {9, 24, 38, 41, 53, 56}), {},
                       {18, 38, 41, 53, 56}}};
    UltimatePage(layout, QStringLiteral("(共通)"), judged);
    PrnCheckPage(canvas, g, layout, y);

    // Analysis method 3 (node distribution) has no push-over of its own.
    if (!chk::AnyRoute3() || chk::Add(kAddMethod) >= 3) return;
    PrnCheckChoice(canvas, g, 1, 0);
    PrnCheckChoice(canvas, g, 4, 0);
    if (!n.AnyShearWall() || GlobalOpt[kOptWallModel] != 0) PrnCheckChoice(canvas, g, 6, 0);
    PrnCheckChoice(canvas, g, 15, 0);
    if (n.AnyShearWall()) PrnCheckChoice(canvas, g, 19, 0);
    if (n.AnyRCColumn()) PrnCheckChoice(canvas, g, 21, 0);
    if (CalcCond[kSumSpringSupports] > 0) PrnCheckChoice(canvas, g, 27, 0); // support springs of kind 5
    if (chk::Route3(0)) PrnCheckChoice(canvas, g, 32, 2);
    if (chk::Route3(1)) PrnCheckChoice(canvas, g, 47, 2);
}

void TPrintForm::PageOutCheckUltimate2(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    TCheckLayout layout;
    layout.Rules = {{21, 37}, {3, 7, 10, 14, 18}, {{16, 4}, {29, 4}}};
    const std::vector<int> judged{1, 3, 7, 10, 14, 16, 18, 21, 29, 37};
    layout.Numbers = {{{1, 3, 7, 10, 14, 18, 21, 37}, 11, {1, 10, 14}, chk::Except(judged, {7, 10, 14, 16}), {}, {16, 29}}};
    UltimatePage(layout, QStringLiteral("(共通)"), judged);
    PrnCheckPage(canvas, g, layout, y);

    if (!chk::AnyRoute3()) return;
    PrnCheckChoice(canvas, g, 2, CalcCond[kSumDRank] != 0 ? 8 : 0); // members of member type FD
    if (chk::Add(kAddMethod) == 3) return;
    PrnCheckChoice(canvas, g, chk::Add(kAddGivenLoad) != 0 ? 6 : 4, 0);  // external force distribution given
    PrnCheckChoice(canvas, g, chk::Add(kAddDirectDs) != 0 ? 20 : 19, 0); // Ds given
    for (int d = 0; d < 2; ++d) {
        if (!chk::Route3(d)) continue;
        const int base = 8 * d;
        PrnCheckChoice(canvas, g, 23 + base, 0);
        if (chk::Add(kAddDriftEnd) != 1) continue;
        // The ultimate state is also reached at the drift angle limit 1/limit.
        PrnCheckChoice(canvas, g, 24 + base, 0);
        const int limit = chk::Add(kAddDriftX + d);
        if (limit == 50) {
            PrnCheckChoice(canvas, g, 26 + base, 2);
        } else if (limit == 75) {
            PrnCheckChoice(canvas, g, 25 + base, 2);
        } else {
            PrnCheckChoice(canvas, g, 27 + base, 2);
            PrnCheckValue(canvas, g, 27 + base, 16, QStringLiteral("1/") + QString::number(limit));
        }
    }
}

void TPrintForm::PageOutCheckUltimate3(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{14, 22, 36}, {5, 10, 17, 20, 26}, {{29, 1}}};
    const std::vector<int> numbered{1, 5, 10, 14, 17, 20, 22, 26, 29, 36};
    layout.Numbers = {{numbered, 19, chk::Except(numbered, {14, 22, 29, 36}), chk::Except(numbered, {29, 36}), {}, {}}};
    UltimatePage(layout, QStringLiteral("(RC造)"), numbered);
    chk::AddLines(layout.Texts, 1, 29, UltimateLabels(QStringLiteral("(S造)")));
    PrnCheckPage(canvas, g, layout, y);

    if (!chk::AnyRoute3()) return;
    if (n.ColRC > 0) {
        PrnCheckChoice(canvas, g, 2, 0);
        PrnCheckChoice(canvas, g, 6, 0);
        PrnCheckChoice(canvas, g, 11, 8);
        PrnCheckChoice(canvas, g, 13, 12);
    }
    if (n.BeamRC > 0) {
        PrnCheckChoice(canvas, g, UltimateSlabBars() ? 16 : 15, 0);
        PrnCheckChoice(canvas, g, 19, 0);
        PrnCheckChoice(canvas, g, 21, 8);
    }
    if (n.ShearWall > 0) {
        PrnCheckChoice(canvas, g, 25, 0);
        PrnCheckValue(canvas, g, 25, 20, QStringLiteral("e関数法"));
        PrnCheckChoice(canvas, g, 28, 0);
    }
}

void TPrintForm::PageOutCheckUltimate4(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const chk::TMemberCounts n = chk::MemberCounts();
    TCheckLayout layout;
    layout.Rules = {{12, 24, 32, 35}, {3, 7, 15, 17, 21, 28, 38}, {}};
    const std::vector<int> numbered{1, 3, 7, 12, 15, 17, 21, 24, 28, 32, 35, 38};
    layout.Numbers = {{numbered, 29, {1, 15, 21}, numbered, {}, {}}};
    UltimatePage(layout, QStringLiteral("(SRC造)"), numbered);
    PrnCheckPage(canvas, g, layout, y);

    if (!chk::AnyRoute3() || n.BeamSRC + n.ColSRC <= 0) return;
    for (int row : {2, 4, 9}) PrnCheckChoice(canvas, g, row, 0);
    PrnCheckChoice(canvas, g, 11, 4);
    PrnCheckChoice(canvas, g, UltimateSlabBars() ? 14 : 13, 0);
    for (int row : {16, 18, 23, 27}) PrnCheckChoice(canvas, g, row, 0);
    PrnCheckValue(canvas, g, 27, 20, QStringLiteral("e関数法"));
    for (int row : {29, 33, 36, 39}) PrnCheckChoice(canvas, g, row, 0);
}

// ---------------------------------------------------------------------------
// Page 18, chapter Ⅹ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckOther(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    TCheckLayout layout;
    const std::vector<int> numbered{1, 19, 22, 25, 28, 31, 34, 37, 40, 43};
    layout.Rules = {chk::Except(numbered, {1}), {}, {}};
    layout.Numbers = {{numbered, 1, {}, {}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅹ")}};
    chk::AddLines(layout.Texts, 1, 1,
             {QStringLiteral("大臣認定"), QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ"), QStringLiteral("では検定"),
              QStringLiteral("していな"), QStringLiteral("い建築物"), QStringLiteral("の部分の"), QStringLiteral("設計")});
    PrnCheckPage(canvas, g, layout, y);
}

} // namespace kv6
