// Check-list pages 2 to 5: chapter Ⅰ (scale, structural types, framing
// form and calculation route), chapter Ⅱ (shape), chapters Ⅲ and Ⅳ
// (materials, member shapes) and chapter Ⅴ (loads and external forces).
#include "dialogs/Profile.h"
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/WorkRecords.h"
#include "platform/IOResult.h"
#include "platform/Text.h"
#include "report/CheckListData.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace chk = checklist;

namespace {

// A work file the page needs that cannot be read whole is a read error of
// that file, also when it is missing.
template <class F> void ReadCheckWork(F read) {
    // Other exception types pass through unchanged, and the message and file name of the original
    // error are kept.
    try {
        read();
    } catch (const kv::EInOutError& e) {
        throw kv::EInOutError(kv::ioReadError, e.Message(), e.FileName());
    }
}

// The route text of chapter Ⅰ for a route code; steel buildings name the
// routes 1-1, 1-2 and 2.
QString CheckRouteText(int code) {
    // The same code can print differently by building type: code 3 is "2" for steel and "2-1"
    // otherwise. A code that the building type does not have gives an empty text, which leaves the
    // field blank.
    const bool steel = nOptA == 0;
    switch (code) {
    case 1: return steel ? QStringLiteral("1-1") : QStringLiteral("1");
    case 2: return steel ? QStringLiteral("1-2") : QString();
    case 3: return steel ? QStringLiteral("2") : QStringLiteral("2-1");
    case 4: return steel ? QString() : QStringLiteral("2-2");
    case 5: return steel ? QString() : QStringLiteral("2-3");
    case 6: return QStringLiteral("3");
    default: return QString();
    }
}

const QString& CheckStoreyName(int s) {
    return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + s)];
}

} // namespace

// Names only the lowest unbroken run of floors in class Key. For classes 0, 0, 1, 0 and Key 0 it
// gives floors 0 and 1, and floor 3 is not mentioned. A run of one floor leaves LastName empty,
// and a class that does not occur leaves both empty.
void TPrintForm::GetFloorRunNames(int Key, const std::array<int, 51>& Classes, QString& LastName,
                                  QString& FirstName) {
    LastName.clear();
    FirstName.clear();
    // The floor count is capped at the array size, so the searches below cannot run past its end.
    const int nF = std::min(TopFloor(), static_cast<int>(Classes.size()));
    int s = 0;
    while (s < nF && Classes[static_cast<std::size_t>(s)] != Key) ++s;
    if (s >= nF) return;
    FirstName = CheckStoreyName(s);
    int last = s;
    while (last + 1 < nF && Classes[static_cast<std::size_t>(last + 1)] == Key) ++last;
    if (last > s) LastName = CheckStoreyName(last);
}

// ---------------------------------------------------------------------------
// Page 2, chapter Ⅰ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckScale(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    // The layout carries the fixed part of the page. It has to be printed before the values,
    // because they look up their rows in LineNum.
    TCheckLayout layout;
    layout.Rules = {{4, 7, 9, 10, 11, 12, 16, 18, 28, 32, 34, 36, 41}, {23, 37}, {}};
    // The position in this list gives the printed number: row 28 is item 11 and row 41 is item 16.
    // Inserting a row renumbers those after it.
    const std::vector<int> numbered{1, 4, 7, 9, 10, 11, 12, 16, 18, 23, 28, 32, 34, 36, 37, 41};
    // Items are crossed in column 7 except on rows 28 and 37, which get the empty box.
    layout.Numbers = {{numbered, 1, chk::Except(numbered, {28, 37}), {36, 41}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅰ")}};
    chk::AddLines(layout.Texts, 1, 1,
             {QStringLiteral("実建築物"), QStringLiteral("の規模,"), QStringLiteral("構造種別"),
              QStringLiteral("及び計算"), QStringLiteral("ﾙｰﾄ")});
    layout.Texts.push_back({6, 2, QStringLiteral("≦ 60m")});
    layout.Texts.push_back({6, 16, QStringLiteral("*1")});
    layout.Texts.push_back({6, 41, QStringLiteral("*2")});
    layout.Footnotes = {QStringLiteral("*1 地上階におけるRC造とS造の混用は適用外"),
                        QStringLiteral("*2 計算ﾙｰﾄ3およびRC造のﾙｰﾄ2-3は適用外")};
    PrnCheckPage(canvas, g, layout, y);

    // The building's report information.
    TProfile profile;
    profile.ReadProfile();
    PrnCheckValue(canvas, g, 1, 13, RealToStr3(profile.fTakasa1));
    PrnCheckValue(canvas, g, 2, 13, RealToStr3(profile.fTakasa2));
    PrnCheckValue(canvas, g, 7, 13, RealToStr3(profile.fMenseki1));
    PrnCheckValue(canvas, g, 8, 13, RealToStr3(profile.fMenseki2));
    // Span counts and lengths that are zero or not entered stay blank for filling in by hand,
    // whereas the heights and areas above are printed even when they are 0.
    if (profile.nSpanX > 0) PrnCheckValue(canvas, g, 9, 8, QString::number(profile.nSpanX));
    if (profile.nSpanY > 0) PrnCheckValue(canvas, g, 9, 34, QString::number(profile.nSpanY));
    if (profile.fSpanX > 0.001f) PrnCheckValue(canvas, g, 10, 8, RealToStr3(profile.fSpanX));
    if (profile.fSpanY > 0.001f) PrnCheckValue(canvas, g, 10, 34, RealToStr3(profile.fSpanY));

    // Storeys by kind (0 basement, 1 general, 2 penthouse) and structural type.
    const int nF = TopFloor();
    int general = 0, basement = 0, other = 0;
    bool type[3] = {false, false, false}; // steel, RC, SRC
    for (int s = 0; s < nF; ++s) {
        const auto& kind = KaiKind[static_cast<std::size_t>(s)];
        if (kind[kKaiKindFloor] == 1)
            ++general;
        else if (kind[kKaiKindFloor] == 0)
            ++basement;
        else
            ++other;
        // The flags are indexed by framing code, so a code above 2 must not reach the array; such
        // a floor is still counted but ticks no structural type.
        if (kind[kKaiKindFraming] <= 2) type[kind[kKaiKindFraming]] = true;
    }
    PrnCheckValue(canvas, g, 4, 13, QString::number(general));
    PrnCheckValue(canvas, g, 5, 13, QString::number(basement));
    PrnCheckValue(canvas, g, 6, 13, QString::number(other));
    // The printed order differs from the index order: RC is on row 12, steel on 13 and SRC on 14.
    if (type[1]) PrnCheckChoice(canvas, g, 12, 0);
    if (type[0]) PrnCheckChoice(canvas, g, 13, 0);
    if (type[2]) PrnCheckChoice(canvas, g, 14, 0);

    // Framing form of each direction from the wall and brace share of W7:
    // class 0 pure frame, 1 frame with shear walls (RC, SRC), 2 with braces.
    ReadCheckWork([] { ReadStoryFile(kW7ShearShare); });
    for (int d = 0; d < 2; ++d) {
        std::array<int, 51> classes{};
        // With -1, which is no class, a floor that is not set below can never match a search.
        classes.fill(-1);
        bool used[3] = {false, false, false};
        for (int s = 0; s < nF; ++s) {
            // The share for Y stands three columns after the one for X.
            const float share = KaiStory[static_cast<std::size_t>(s)][static_cast<std::size_t>(kStressBraceShareX + 3 * d)];
            const int t = KaiKind[static_cast<std::size_t>(s)][kKaiKindFraming];
            // A share below 0.00001 counts as none. Otherwise the storey's framing decides: a
            // share of 0.3 gives class 1 on an RC or SRC storey and class 2 on a steel one.
            const int c = std::fabs(share) < 0.00001f ? 0 : (t == 1 || t == 2) ? 1 : 2;
            classes[static_cast<std::size_t>(s)] = c;
            used[c] = true;
        }
        for (int c = 0; c < 3; ++c) {
            if (!used[c]) continue;
            // X uses rows 19 to 21 and Y rows 24 to 26, one for each class; braces in Y are
            // therefore on row 26.
            const int row = 19 + 5 * d + c;
            QString last, first;
            // The last floor is the earlier output argument, but the first floor is printed on the
            // left, at cell 25. Cell 40 stays blank when the run is a single floor.
            GetFloorRunNames(c, classes, last, first);
            PrnCheckChoice(canvas, g, row, 0);
            PrnCheckValue(canvas, g, row, 25, first);
            PrnCheckValue(canvas, g, row, 40, last);
        }
    }

    // Soil type 0..2.
    const int soil = GlobalOpt[kOptGroundType];
    // The three boxes stand 11 cells apart, at cells 10, 21 and 32; another value leaves them all
    // unticked.
    if (soil >= 0 && soil <= 2) PrnCheckChoice(canvas, g, 36, 10 + 11 * soil);

    // Calculation route.
    const int rx = MatRoute(0), ry = MatRoute(1);
    // One common route is printed on row 41. Routes that differ by direction tick row 42 instead
    // and print X and Y side by side on row 43.
    if (rx == ry) {
        PrnCheckChoice(canvas, g, 41, 0);
        PrnCheckValue(canvas, g, 41, 31, CheckRouteText(rx));
    } else {
        PrnCheckChoice(canvas, g, 42, 0);
        PrnCheckValue(canvas, g, 43, 19, CheckRouteText(rx));
        PrnCheckValue(canvas, g, 43, 43, CheckRouteText(ry));
    }
}

// ---------------------------------------------------------------------------
// Page 3, chapter Ⅱ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckShape(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    // This page is fixed text alone: no calculated value or tick is added after the layout.
    TCheckLayout layout;
    const std::vector<int> numbered{1, 3, 7, 11, 15, 16, 20, 22, 23, 25, 27, 29, 32, 36, 38, 41, 46, 48, 49, 50, 51};
    // Row 1 needs no item rule because the rule under the head already lies above it.
    layout.Rules = {chk::Except(numbered, {1}), {}, {}};
    // The numbers 2, 3, 4 and 6 refer to the shape conditions of scope page XⅠ.
    layout.Numbers = {{numbered, 1, {46}, {}, {2, 3, 4, 6}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅱ")}};
    chk::AddLines(layout.Texts, 1, 1, {QStringLiteral("実建築物"), QStringLiteral("の形状")});
    layout.Texts.push_back({6, 46, QStringLiteral("ﾂｲﾝﾀﾜｰ形式")});
    layout.Texts.push_back({6, 47, QStringLiteral("は適用外")});
    chk::AddOnRows(layout.Texts, 6, {3, 7, 11, 16}, QStringLiteral("角度"));
    layout.Texts.push_back({6, 4, QStringLiteral("≦90±15ﾟ")});
    // Each limit stands one row below its angle note. Row 4 has a text of its own because its
    // limit is taken around 90 degrees.
    chk::AddOnRows(layout.Texts, 6, {8, 12, 17}, QStringLiteral("≦15ﾟ"));
    layout.Texts.push_back({9, 1, QStringLiteral("XⅠ章")});
    layout.Texts.push_back({9, 2, QStringLiteral("参照")});
    PrnCheckPage(canvas, g, layout, y);
}

// ---------------------------------------------------------------------------
// Page 4, chapters Ⅲ and Ⅳ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckMaterial(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    // Two chapters share this page and its one run of template rows, so rows go on counting in
    // chapter Ⅳ while item numbers start again.
    TCheckLayout layout;
    // Chapter Ⅳ starts on row 22 under a rule of the full width.
    layout.Rules = {{5, 10, 17, 19, 24, 26, 28, 31, 33, 37, 39}, {}, {{22, 0}}};
    // One list serves both number blocks, because each block tests only its own rows: 1, 5, 10 and
    // 17 fall in the first and 33 and 37 in the second.
    const std::vector<int> crossed{1, 5, 10, 17, 33, 37};
    // Both blocks start from 1, so row 22 is again item 1. The changed numbers 2 to 5 belong to
    // the first block, on rows 5, 10, 17 and 19.
    layout.Numbers = {{{1, 5, 10, 17, 19}, 1, crossed, {}, {2, 3, 4, 5}, {}},
                      {{22, 24, 26, 28, 31, 33, 37, 39}, 1, crossed, {}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅲ")}, {0, 22, QStringLiteral("Ⅳ")}};
    chk::AddLines(layout.Texts, 1, 1,
             {QStringLiteral("実建築物"), QStringLiteral("に使用し"), QStringLiteral("ている建"),
              QStringLiteral("築材料")});
    chk::AddLines(layout.Texts, 1, 22, {QStringLiteral("実建築物"), QStringLiteral("の部材形"), QStringLiteral("状等")});
    // The reference takes two lines, so each row here has its partner one row further down in the
    // next call; the two lists must be changed together.
    chk::AddOnRows(layout.Texts, 9, {22, 24, 26}, QStringLiteral("XⅡ章"));
    chk::AddOnRows(layout.Texts, 9, {23, 25, 27}, QStringLiteral("参照"));
    chk::AddOnRows(layout.Texts, 6, {26, 37}, QStringLiteral("SRC造は"));
    chk::AddOnRows(layout.Texts, 6, {27, 38}, QStringLiteral("適用外"));
    layout.Texts.push_back({4, 26, QStringLiteral("×")});
    PrnCheckPage(canvas, g, layout, y);
}

// ---------------------------------------------------------------------------
// Page 5, chapter Ⅴ
// ---------------------------------------------------------------------------

void TPrintForm::PageOutCheckLoad(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    // The fixed layout comes first, as the values and ticks below need the row positions it sets.
    TCheckLayout layout;
    layout.Rules = {{5, 10, 31, 42, 50}, {11, 14, 17, 19, 21, 27, 32, 34, 36, 38, 40, 46, 48}, {}};
    // Items and sub-items share one count, which makes rows 31 to 40 the numbers 10 to 15.
    const std::vector<int> numbered{1, 5, 10, 11, 14, 17, 19, 21, 27, 31, 32, 34, 36, 38, 40, 42, 46, 48, 50};
    layout.Numbers = {{numbered, 1, {10, 31, 32}, {10, 11, 14, 17, 21, 31, 32, 42, 46, 48, 50}, {}, {}}};
    layout.Texts = {{0, 1, QStringLiteral("Ⅴ")}};
    chk::AddLines(layout.Texts, 1, 1, {QStringLiteral("荷重・"), QStringLiteral("外力")});
    // The wind items (sub-items 10 to 15) lie outside the certified scope,
    // whether the wind stresses are calculated or not.
    chk::AddOnRows(layout.Texts, 4, {31, 32, 34, 36, 38, 40}, QStringLiteral("×"));
    layout.Texts.push_back({2, 32, QStringLiteral("*1")});
    layout.Texts.push_back({6, 10, QStringLiteral("Z ≧法令値")});
    layout.Texts.push_back({6, 24, QStringLiteral("k ≧法令値")});
    layout.Texts.push_back({6, 31, QStringLiteral("Vo≧法令値")});
    chk::AddOnRows(layout.Texts, 6, {43, 45}, QStringLiteral("≧ 20"));
    layout.Footnotes = {QStringLiteral("*1 風圧力に関する計算は認定適用外")};
    PrnCheckPage(canvas, g, layout, y);

    // The building height of the period formula (cm) is the first of W5's
    // five constants.
    TELoadConsts consts;
    ReadCheckWork([&] { ReadELoad(consts); });

    const int nF = TopFloor();
    // The option is kept in thousandths: 900 prints as 0.90.
    PrnCheckValue(canvas, g, 10, 16, kv::FormatFloat("%5.2f", GlobalOpt[kOptZoneFactor] / 1000.0).trimmed());

    // The largest storey shear increase ratio of X and Y over all floors.
    float U = 1.0f;
    // The upper bound is included here, unlike in the storey loops of page 2.
    for (int f = 0; f <= nF; ++f) {
        const auto& t = KaiTmp[static_cast<std::size_t>(f)];
        U = std::max({U, t[10], t[11]});
    }
    if (U < 1.001f) {
        PrnCheckChoice(canvas, g, 12, 0);
    } else {
        PrnCheckChoice(canvas, g, 13, 0);
        PrnCheckValue(canvas, g, 13, 10, kv::FormatFloat("%6.3f", U).trimmed());
    }

    // Natural period.
    const int period = GlobalOpt[kOptPeriod];
    // Zero means the period formula, on row 15 with the height turned from cm into m: 1250 prints
    // as 12.500. Other settings tick row 16, and only 2 names the eigenvalue analysis.
    if (period != 0) {
        PrnCheckChoice(canvas, g, 16, 0);
        if (period == 2) PrnCheckValue(canvas, g, 16, 14, QStringLiteral("固有値解析"));
    } else {
        PrnCheckChoice(canvas, g, 15, 0);
        PrnCheckValue(canvas, g, 15, 18, kv::FormatFloat("%5.3f", consts.Value[0] / 100.0).trimmed());
        if (nOptA == 0) PrnCheckValue(canvas, g, 15, 38, QStringLiteral("1.00"));
    }

    // Design seismic force method.
    const int method = GlobalOpt[kOptSeismicForce];
    // Any method but 0 ticks the second box, at cell 12; the text for modal combination is added
    // for method 3 alone.
    if (method != 0) {
        PrnCheckChoice(canvas, g, 18, 12);
        if (method == 3) PrnCheckValue(canvas, g, 18, 25, QStringLiteral("モード合成法による精算"));
    } else {
        PrnCheckChoice(canvas, g, 18, 0);
    }

    // Basement.
    if (KaiKind[0][kKaiKindFloor] != 0) {
        PrnCheckCross(canvas, g, 19);
        PrnCheckCross(canvas, g, 21);
    } else if (method == 0 || method == 3) {
        PrnCheckChoice(canvas, g, 22, 0);
    }

    // Wind: basic speed and terrain category 0..3.
    PrnCheckValue(canvas, g, 31, 16, kv::FormatFloat("%5.1f", WindOpt[kWindOptV0] / 100.0).trimmed());
    const int terrain = WindOpt[kWindOptTerrain];
    // The boxes stand 8 cells apart: category 2 is ticked at cell 16.
    if (terrain >= 0 && terrain <= 3) PrnCheckChoice(canvas, g, 33, 8 * terrain);

    // Snow: general (1) or heavy-snow (2) area.
    const int snow = SnowOpt[kSnowKind];
    // Below 1 there is no snow load, and the three snow items are crossed as not applicable. A
    // value above 2 fits neither branch and leaves the snow rows open.
    if (snow < 1) {
        for (int row : {42, 46, 48}) PrnCheckCross(canvas, g, row);
    } else if (snow <= 2) {
        // Each area has a pair of rows: a general area uses 42 and 43, a heavy-snow area 44 and
        // 45. The depth goes on the first and the unit weight on the second.
        const int r = 40 + 2 * snow;
        PrnCheckChoice(canvas, g, r, 0);
        PrnCheckValue(canvas, g, r, 33, QString::number(SnowOpt[kSnowDepth]));
        // A unit weight of 20 has its own box at cell 13. Any other value ticks cell 28 and is
        // printed beside it.
        if (SnowOpt[kSnowUnitWeight] == 20) {
            PrnCheckChoice(canvas, g, r + 1, 13);
        } else {
            PrnCheckChoice(canvas, g, r + 1, 28);
            PrnCheckValue(canvas, g, r + 1, 34, QString::number(SnowOpt[kSnowUnitWeight]));
        }
        PrnCheckChoice(canvas, g, 47, SnowOpt[kSnowRoofSlope] != 0 ? 8 : 0);
        PrnCheckChoice(canvas, g, 49, 0);
    }

    // Additional member loads and node loads.
    long long loads = 0;
    for (int f = 0; f <= nF; ++f) loads += PrnKaiWrk[static_cast<std::size_t>(f)][5] + PrnKaiWrk[static_cast<std::size_t>(f)][6];
    PrnCheckChoice(canvas, g, loads > 0 ? 51 : 50, 0);
}

} // namespace kv6
