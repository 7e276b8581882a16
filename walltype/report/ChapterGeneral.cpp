// Job 1, the building outline box of "1. 一般事項", and job 8, chapter
// "2. 設計方針と使用材料": the design policy from the comments, the standards
// followed, the calculation route, the materials and the allowable-stress
// tables of concrete and bars.
#include "common/TextNumbers.h"
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/TextChapters.h"

#include <algorithm>
#include <cmath>

namespace kvw2 {

// Prints the building outline as one framed table, and the design-policy chapter as a chain of
// nine steps that can stop at a page end and resume. The outline takes its texts and areas from
// this hook when one is set, and counts floors and spans from the floor and axis tables. The
// policy writer keeps its position in the engine's JobID and PrnDone, so both must survive between
// calls; -1 asks for another page and 1 ends the job. The concrete and bar lists and their
// strength tables draw on the same grade helpers, so both show the same set of grades.
std::function<void(TBuildingOutline&)> ReadBuildingOutline;

namespace {

// A value with its unit, nothing for an empty value.
QString OutlineValue(float v, const QString& unit) {
    // The emptiness test comes after formatting, so a value that RealToStr3 turns into an empty
    // text does not leave a lone unit in the table.
    const QString t = kv::RealToStr3(v);
    return t.isEmpty() ? t : t + unit;
}

const QString kRouteLines[3] = {
    QStringLiteral("計算ルート1に該当する建築物であることを確認するため, 平成13年国交省告示第1026号に定める"),
    QStringLiteral("以下の項目について検証した上で許容応力度計算（自重･地震力等により建物の各部に生じる応力"),
    QStringLiteral("度が許容応力度以内であることを確認する）を行う."),
};
const QString kRouteItems[6] = {
    QStringLiteral("・ 地上階の階数が5以下であること"),
    QStringLiteral("・ 軒高が20m以内であること"),
    QStringLiteral("・ 階高が3.5m以内であること"),
    QStringLiteral("・ 耐力壁の壁量が所定の値以上であること"),
    QStringLiteral("・ 耐力壁の壁厚が所定の値以上であること"),
    QStringLiteral("・ 耐力壁の鉄筋量が所定の値以上であること"),
};

// Comment sections of chapter 2 (order of the comment markers).
constexpr int kCommentDesign = 0;
constexpr int kCommentCalc = 1;
constexpr int kCommentPrograms = 2;
constexpr int kCommentApproved = 3;
constexpr int kCommentResearch = 4;

// True when at least one bar size with a positive UsedBar entry maps to this grade. It applies the
// same test as the bar list in PrnMaterials, so a grade gets a strength row exactly when it gets a
// material line.
bool BarGradeUsed(const TReportEngine& e, int grade) {
    for (int i = 0; i <= 10; ++i)
        if (e.UsedBar[static_cast<std::size_t>(i)] > 0 && BarGrade(i) == grade) return true;
    return false;
}

} // namespace

// Counts the axes of one direction that carry a real name and returns one less, the number of gaps
// between them. Axes named "*" or "-" are left out. With a last index of 4 and one axis named "*",
// five names give four counted axes and three spans.
int CountMainSpans(int dir) {
    // The table holds the last axis index, not a count, so the loop below includes n. The clamp
    // keeps the index inside one direction's names, and -1 makes the loop run zero times.
    const int n = std::clamp<int>(JikuKaiNum[static_cast<std::size_t>(dir)], -1, kMaxAxis - 1);
    // Both directions share one name array: direction 0 starts at its beginning, the other at
    // kYAxisNameBase.
    const int base = dir == 0 ? 0 : kYAxisNameBase;
    int named = 0;
    for (int i = 0; i <= n; ++i) {
        const QString& name = JikuKaiName[static_cast<std::size_t>(base + i)];
        if (name != QStringLiteral("*") && name != QStringLiteral("-")) ++named;
    }
    // With no named axis the difference would be -1; the floor keeps the printed span count at
    // zero.
    return std::max(0, named - 1);
}

// Maps a bar size to a grade index from 0 to 3. A size outside 0 to 10, or a stored option other
// than 0, 1 or 3, falls back to 2, so the result can index the grade tables without a further
// check.
int BarGrade(int i) {
    if (i < 0 || i > 10) return 2;
    const int g = MatOpt[static_cast<std::size_t>(i)];
    return g == 0 ? 0 : g == 1 ? 1 : g == 3 ? 3 : 2;
}

// Draws the whole outline in one call, without a room test of its own. Texts and rules are both
// placed from the y that holds after the titles, and y moves below the box only at the end.
int PageOutGeneral(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    TBuildingOutline o;
    // With no hook set, the outline keeps the defaults of TBuildingOutline and the table is still
    // printed.
    if (ReadBuildingOutline) ReadBuildingOutline(o);
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    e.PrnTitle(canvas, QStringLiteral("1. 一般事項"), Tw, Th, y, x0, false, 0, 1);
    e.PrnTitle(canvas, QStringLiteral("1.1 建築物の構造設計概要"), Tw, Th, y, x0, true, 1, 2);

    const int nK = TopFloor();
    int basements = 0, storeys = 0, penthouses = 0;
    // The top index nK itself is not counted, and a floor whose kind is not 0, 1 or 2 goes into
    // none of the three totals.
    for (int f = 0; f < nK; ++f) {
        const int kind = KaiKind[static_cast<std::size_t>(f)][kKaiKindFloor];
        if (kind == 0)
            ++basements;
        else if (kind == 1)
            ++storeys;
        else if (kind == 2)
            ++penthouses;
    }
    // A span count given in the outline wins; zero means not given, and the count then comes from
    // the axis names.
    const int spanX = o.nSpanX != 0 ? o.nSpanX : CountMainSpans(0);
    const int spanY = o.nSpanY != 0 ? o.nSpanY : CountMainSpans(1);
    const int first = y;
    // Columns are in Tw and rows in LineSpace, measured from the fixed start, so the order of the
    // calls does not matter.
    auto at = [&](int row, int column, const QString& text) {
        canvas.TextOut(x0 + column * Tw, first + row * LineSpace, text);
    };
    at(0, 6, QStringLiteral("建築場所: ") + o.strBasho);
    at(1, 6, QStringLiteral("主要用途: ") + o.strYoto);
    at(2, 6,
       QStringLiteral("階数: 地下 %1階 地上 %2階 塔屋 %3階").arg(basements).arg(storeys).arg(penthouses));
    at(2, 43, QStringLiteral("構造種別: 鉄筋コンクリート造"));
    at(3, 6, QStringLiteral("建築面積: ") + OutlineValue(o.fMenseki1, QStringLiteral(" ㎡")));
    at(3, 29, QStringLiteral("軒の高さ: ") + OutlineValue(o.fTakasa1, QStringLiteral(" ｍ")));
    at(3, 50,
       QStringLiteral("工事種別: ") + (o.nShubetsu == 0 ? QStringLiteral("新築") : QStringLiteral("増築")));
    at(4, 6, QStringLiteral("延べ面積: ") + OutlineValue(o.fMenseki2, QStringLiteral(" ㎡")));
    at(4, 29, QStringLiteral("建物高さ: ") + OutlineValue(o.fTakasa2, QStringLiteral(" ｍ")));
    // Zero means no extension is planned; another value is printed as its number of floors.
    at(4, 50,
       QStringLiteral("増築予定: ") +
           (o.nZochiku == 0 ? QStringLiteral("無") : QStringLiteral("有（ %1階）").arg(o.nZochiku)));
    at(5, 6, QStringLiteral("GLから1階床まで：%1 mm").arg(GlobalOpt[kOptGroundLevel]));
    at(6, 6, QStringLiteral("構造  主要スパン数： X方向 %1 , Y方向 %2").arg(spanX).arg(spanY));
    at(7, 6, QStringLiteral("骨組形式： 壁式鉄筋コンクリート(WRC)造"));
    at(8, 6, QStringLiteral("基礎形式： ") + o.strKiso);
    at(8, 43, QStringLiteral("基礎底の深さ: ") + kv::RealToStr3(o.fNeire) + QStringLiteral(" ｍ"));
    at(9, 6, QStringLiteral("仕上げ等： ") + o.strShiage);
    at(10, 6, QStringLiteral("屋上付属物等： ") + o.strFuzoku);

    // The box: 12 rules, the outer sides and the column dividers.
    const int top = first - Th / 4;
    // Rule k lies a quarter of Th above the text of row k, so rules 0 to 11 enclose the eleven
    // text rows 0 to 10. A new row needs one more rule and longer outer sides.
    auto line = [&](int k) { return top + k * LineSpace; };
    for (int k = 0; k <= 11; ++k) ChapterRule(canvas, x0 + 5 * Tw, line(k), x0 + 76 * Tw, line(k));
    for (int c : {5, 76}) ChapterRule(canvas, x0 + c * Tw, line(0), x0 + c * Tw, line(11));
    // The dividers stand one column left of the texts they separate: 42 before the text at 43 in
    // row 2, and 28 and 49 before those at 29 and 50 in rows 3 and 4.
    ChapterRule(canvas, x0 + 42 * Tw, line(2), x0 + 42 * Tw, line(3));
    for (int c : {28, 49}) ChapterRule(canvas, x0 + c * Tw, line(3), x0 + c * Tw, line(5));
    y = line(11) + Th / 4;
    return 1;
}

// Leaves y one LineSpace below the last item. It does not test for the page end, so the caller
// must have left room for it.
void PrnRouteText(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    for (const QString& t : kRouteLines) {
        canvas.TextOut(x0 + 4 * Tw, y, t);
        y += LineSpace;
    }
    y += 2 * Th;
    for (const QString& t : kRouteItems) {
        canvas.TextOut(x0 + 8 * Tw, y, t);
        y += LineSpace;
    }
}

// Collects the distinct concrete names in order of first use, and for each floor the index of its
// name. FloorGrade has no gaps, so its position is the floor index that PrnMaterials relies on.
TConcreteGrades ConcreteGrades(const TReportEngine& e) {
    TConcreteGrades g;
    const int nK = TopFloor();
    for (int f = 0; f <= nK; ++f) {
        // Above a floor marked without concrete no grade is collected.
        if (f > 0 && f < nK && KaiKind[static_cast<std::size_t>(f + 1)][kKaiKindFraming] == 0) break;
        // The sign picks the prefix and the magnitude gives the number. Adding 0.1 before
        // truncation absorbs small float errors: 23.95 becomes 24.05 and prints as Fc24, while -21
        // prints as Lc21.
        const float v = e.PrnKaiTmp[static_cast<std::size_t>(f)][20];
        const QString key = (v > 0 ? QStringLiteral("Fc") : QStringLiteral("Lc")) +
                            QString::number(kv::Trunc(std::fabs(v) + 0.1));
        int k = static_cast<int>(g.Keys.indexOf(key));
        if (k < 0) {
            k = static_cast<int>(g.Keys.size());
            g.Keys << key;
        }
        g.FloorGrade.push_back(k);
    }
    return g;
}

// Lists each concrete grade with the floors it is used on, then each bar grade in use with its
// sizes.
void PrnMaterials(const TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace,
                  int& y) {
    const TConcreteGrades g = ConcreteGrades(e);
    canvas.TextOut(x0 + 4 * Tw, y, QStringLiteral("コンクリートの使用材料"));
    for (int k = 0; k < g.Keys.size(); ++k) {
        // t and u become the first and last floor with grade k. Each key was added by some floor,
        // so both are set after the loop.
        int t = -1, u = -1;
        for (int f = 0; f < static_cast<int>(g.FloorGrade.size()); ++f) {
            if (g.FloorGrade[static_cast<std::size_t>(f)] != k) continue;
            if (t < 0) t = f;
            u = f;
        }
        QString place;
        // Floor index f stands for the walls of the floor below together with the beams of f. A
        // grade on floors 2 to 4 therefore reads from the walls of floor 1 to the beams of floor
        // 4; floor 0 has no walls below it and starts with its beams.
        if (u == t) {
            place = t > 0 ? ChapterFloorName(t - 1) + QStringLiteral("階の壁から") + ChapterFloorName(t) +
                                QStringLiteral("階の梁まで")
                          : ChapterFloorName(0) + QStringLiteral("階の梁");
        } else {
            place = (t > 0 ? ChapterFloorName(t - 1) + QStringLiteral("階の壁から")
                           : ChapterFloorName(0) + QStringLiteral("階の梁から")) +
                    ChapterFloorName(u) + QStringLiteral("階の梁まで");
        }
        y += LineSpace;
        canvas.TextOut(x0 + 6 * Tw, y, g.Keys[k] + QStringLiteral(" : ") + place);
    }
    y += 2 * Th;
    canvas.TextOut(x0 + 4 * Tw, y, QStringLiteral("鉄筋の使用材料"));
    for (int grade = 0; grade < 4; ++grade) {
        QString names;
        for (int i = 0; i <= 10; ++i)
            if (e.UsedBar[static_cast<std::size_t>(i)] > 0 && BarGrade(i) == grade)
                names += QStringLiteral(" ") + BarSizeName[static_cast<std::size_t>(i)];
        if (names.isEmpty()) continue;
        y += LineSpace;
        canvas.TextOut(x0 + 6 * Tw, y,
                       kBarGradeNames[static_cast<std::size_t>(grade)] + QStringLiteral(" : ") + names);
    }
    y += LineSpace;
}

// Collects the grades anew, which yields the same names in the same order as the list in
// PrnMaterials.
void PrnConcreteStrength(const TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int& y) {
    kv::PrintConcreteTable(canvas, ConcreteGrades(e).Keys, x0, Tw, Th, y);
}

// Builds one row for each grade in use. Grade 0 has a single value in the first column, while the
// others add the bracketed value that the note ties to D29 and larger; the last three columns
// repeat the grade's strength text.
void PrnBarStrength(const TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int& y) {
    std::vector<kv::TBarTableRow> rows;
    for (int g = 0; g < 4; ++g) {
        if (!BarGradeUsed(e, g)) continue;
        const QString& f = kBarGradeStrengths[static_cast<std::size_t>(g)];
        rows.push_back(
            {kBarGradeNames[static_cast<std::size_t>(g)],
             {g == 0 ? QStringLiteral("195") : QStringLiteral("215(195)"), QStringLiteral("195"), f, f, f}});
    }
    kv::PrintBarTable(canvas, QStringLiteral("( )内の数値はD29以上の径に適用する"), rows, x0, Tw, Th, y);
}

// Runs the steps in a loop until the page is full or the last comment section is done. Steps that
// print a comment can be entered again with PrnDone above zero, so they print their headings only
// at zero; the other steps run to their end in one call.
int PageOutPolicy(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    auto title = [&](const char* text, bool page, int normal, int level) {
        e.PrnTitle(canvas, QString::fromUtf8(text), Tw, Th, y, x0, page, normal, level);
    };
    auto comment = [&](int section) { return PageOutComment(e, canvas, section, Tw, Th, LineSpace, y, x0); };
    for (;;) {
        int next = 0, room = 0;
        switch (e.JobID) {
        case 0:
            if (e.PrnDone == 0) {
                title("2. 設計方針と使用材料", false, 0, 1);
                title("2.1 構造設計方針", false, 0, 2);
                title("2.1.1 構造設計方針", true, 1, 3);
            }
            // On -1 JobID is left as it is, so the next call enters the same step again.
            if (comment(kCommentDesign) == -1) return -1;
            // room is the space, in lines, that the next step needs in order to start on this
            // page.
            next = 1, room = 10;
            break;
        case 1:
            title("2.1.2 設計上準拠した指針・規準等", true, 1, 3);
            for (const QString& t : kStandardsFollowed) {
                canvas.TextOut(x0 + 4 * Tw, y, t);
                y += LineSpace;
            }
            next = 2, room = 7;
            break;
        case 2:
            if (e.PrnDone == 0) {
                y += 2 * Th;
                title("2.2 構造計算方針", false, 0, 2);
                title("2.2.1 構造計算方針", true, 1, 3);
            }
            if (comment(kCommentCalc) == -1) return -1;
            next = 3, room = 7;
            break;
        case 3:
            if (e.PrnDone == 0) {
                y += 2 * Th;
                title("2.2.2 使用プログラムその他", true, 1, 3);
            }
            if (comment(kCommentPrograms) == -1) return -1;
            next = 4, room = 14;
            break;
        case 4:
            title("2.2.3 計算ルート", true, 1, 3);
            PrnRouteText(canvas, x0, Tw, Th, LineSpace, y);
            next = 5, room = 14;
            break;
        case 5:
            title("2.3 使用材料・許容応力度", false, 0, 2);
            title("2.3.1 使用材料と使用箇所", true, 1, 3);
            PrnMaterials(e, canvas, x0, Tw, Th, LineSpace, y);
            next = 6, room = 14;
            break;
        case 6:
            title("2.3.2 許容応力度・材料強度", true, 1, 3);
            PrnConcreteStrength(e, canvas, x0, Tw, Th, y);
            PrnBarStrength(e, canvas, x0, Tw, Th, y);
            next = 7, room = 14;
            break;
        case 7:
            if (e.PrnDone == 0) {
                y += 2 * Th;
                canvas.TextOut(x0 + 4 * Tw, y, QStringLiteral("大臣認定材料の認定番号"));
                y += 2 * Th;
            }
            if (comment(kCommentApproved) == -1) return -1;
            next = 8, room = 7;
            break;
        case 8:
            if (e.PrnDone == 0) {
                y += 2 * Th;
                title("2.4 特別な調査又は研究の結果による場合", true, 1, 2);
            }
            return comment(kCommentResearch) == -1 ? -1 : 1;
        default:
            // A position out of range goes on with the materials.
            e.JobID = 5;
            e.PrnDone = 0;
            continue;
        }
        // The position must move on before the room test: a return of -1 here then resumes at the
        // next step instead of printing the finished one again.
        e.JobID = static_cast<int16_t>(next);
        e.PrnDone = 0;
        // With a LineSpace of 20, a room of 7 and a PrnBottom of 1000, the next step still starts
        // here at y = 860 but goes to a new page at 870.
        if (y + room * LineSpace > e.PrnBottom) return -1;
        y += 2 * Th;
    }
}

} // namespace kvw2
