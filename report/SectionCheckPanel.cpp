// The RC beam-column joint pages of the section-check chapter (job 78): the
// heading, the conditions of both directions with the legend, then one
// block per joint with its form, the members meeting there, lengths,
// materials, the design shear force against the allowable one and, when it
// was made, the ultimate-strength check.
#include "report/SectionCheckPanel.h"

#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <QStringList>
#include <array>

namespace kv6 {

namespace {

// The job number indexes form.nPrnJob, whose first item tells PageOutPanelKentei whether there is
// data to print; the file number selects the record file opened through TKenteiFiles.
constexpr int kPanelJob = 78;
constexpr int kPanelFile = 66;
// PrnPanelDetail writes rows 0 to 14 and leaves row 8 empty, so the count has to stay above 14.
// The same count goes to KenteiBlocks and to the box around the block; a new text row must be
// matched here.
constexpr int kPanelRows = 16, kPanelWidth = 90;
// MatOpt items: the design shear method per direction (0 no check, 1 the
// column-shear method), the ultimate check, plain main bars, plain slab
// bars and the plain-bar grade.
constexpr int kPanelMethodX = 104, kPanelUltimate = 91, kPanelMainRound = 96, kPanelSlabRound = 100,
              kPanelRoundGrade = 101;

// The list is built once, on the first call. PanelCondHeight takes its size for the page-fit test,
// so a line added here widens the reserved height by itself.
const QStringList& PanelLegend() {
    static const QStringList t{
        "接合部の形式 : 梁と柱の取付き状態を ┼ ├ ┤ ┬ ┌ ┐ の記号であらわす",
        "部材断面 (mm) : 梁または柱の「幅 x せい」",
        "dt (mm) : 梁のコンクリート縁から引張鉄筋の重心位置までの距離",
        "QDj (kN) : 柱梁接合部の短期設計用せん断力",
        "QL  (kN) : RC規準(15.12)式による場合の柱の長期せん断力（上下に柱がある場合はその平均）",
        "QE  (kN) : RC規準(15.12)式による場合の柱の地震時せん断力（上下に柱がある場合はその平均）",
        "n        : RC規準(15.12)式による場合のQEの割増し係数",
        "QAj (kN) : 柱梁接合部の短期許容せん断力",
        "fs (N/mm2) : コンクリートの短期許容せん断応力度",
        "bj (mm) : 接合部の有効幅",
        "ΣMy/j : 左右の梁の降伏曲げモーメントを応力中心間距離で除した値",
        "ξ, κA : 架構の形状により定まる係数（RC規準参照）",
    };
    return t;
}

// Members meeting at a joint of form f: left girder, right girder, lower
// column, upper column.
struct TPanelMembers {
    // The order of the four flags is the order of the brace lists in kPanelMembers, which are
    // filled by position.
    bool Left, Right, Lower, Upper;
};
// Indexed by the result of PanelForm and parallel to kPanelSymbol: entry 5 has the right girder
// and the lower column and prints as ┌. No entry lacks both girders, which the separators of row 6
// and the bar names in PanelMaterials depend on.
constexpr std::array<TPanelMembers, 9> kPanelMembers = {{{true, true, true, true},
                                                         {false, true, true, true},
                                                         {true, false, true, true},
                                                         {true, true, false, true},
                                                         {true, true, true, false},
                                                         {false, true, true, false},
                                                         {true, false, true, false},
                                                         {false, true, false, true},
                                                         {true, false, false, true}}};
// The literals are multi-byte, so the reader converts them with fromUtf8; entry k must draw the
// members of kPanelMembers[k].
constexpr std::array<const char*, 9> kPanelSymbol = {"┼", "├", "┤", "┴", "┬", "┌", "┐", "└", "┘"};

// There is no range check on item. The callers pass the constants above, or kPanelMethodX + d with
// d 0 or 1, which reads items 104 and 105.
int PanelOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

// Number texts; a value the section program did not compute prints
// The not-computed text of the free fields.
const QString kPanelNotComputed = QStringLiteral("未計算");
// A force in kN in a six-place field; not computed without its unit, the
// text after it kept in place.
QString PanelKN(float v) {
    return kentei::FieldInt("%6d", 6, v) + (kentei::NotComputed(v) ? QStringLiteral("  ") : QStringLiteral("kN"));
}
QString PanelNear(float v) {
    // The test comes before Near, so the marker of a missing value is never rounded into a number
    // that looks like a result.
    return kentei::NotComputed(v) ? kPanelNotComputed : QString::number(kentei::Near(v));
}
// The factor of ten is applied before Near, so the first decimal of the stored value survives:
// 45.5 gives 455, not a multiple of ten.
QString PanelNear10(float v) {
    return kentei::NotComputed(v) ? kPanelNotComputed : QString::number(kentei::Near(10.0 * v));
}
// Trimming drops the padding of the format's field width, as the number stands inside running
// text.
QString PanelReal(const char* format, float v) {
    return kentei::NotComputed(v) ? kPanelNotComputed : kentei::Real(format, v).trimmed();
}
// "  >  what" when a exceeds b, "  <  what" otherwise; nothing when either
// was not computed, as a sign would read as a result.
QString PanelSign(float a, float b, const QString& what) {
    if (kentei::NotComputed(a) || kentei::NotComputed(b)) return QString();
    // Equal values fall to the second branch: 250 against 250 prints "<". Callers pass the
    // strength first and the demand second, so ">" means that the strength is the larger.
    return (a > b ? QStringLiteral("  >  ") : QStringLiteral("  <  ")) + what;
}

// The bar material name of bar size s of the record; empty for a size or
// a material index outside the tables.
QString PanelBarMaterial(const TMatPanelRCRec& r, int s) {
    static const std::array<const char*, 6> t = {"SD295", "SD345", "SD390", "SD490", "SR235", "SR295"};
    if (s < 0 || s >= static_cast<int>(r.Mat.size())) return QString();
    // The lookup has two steps: the size picks an entry of the record's Mat, and that entry picks
    // the name. Size 2 with Mat[2] = 1 gives SD345. Both indices are checked before use.
    const int m = r.Mat[static_cast<std::size_t>(s)];
    return m >= 0 && m < 6 ? QString::fromLatin1(t[static_cast<std::size_t>(m)]) : QString();
}

// A girder: width x depth, the bars, the slab bars and dt.
QString PanelGirder(const TMatPanelRCRec& r, int b, int top, int top2, int bottom, int bottom2, int size,
                    int slab, int slabSize, float dt) {
    // All the int parameters are positions in the record, not values: b is the width's place in D
    // with the depth right after it, and the rest are places in S. Only dt is passed as a value.
    // The left girder, called with b = 0, reads D[0] x D[1].
    const auto S = [&](int i) { return static_cast<int>(r.S[static_cast<std::size_t>(i)]); };
    // Upper and lower bars, first and second layers alike, share the one bar size at S(size).
    QString t = kentei::FieldInt("%5d", 5, r.D[static_cast<std::size_t>(b)]) + QStringLiteral(" x") +
                kentei::FieldInt("%5d", 5, r.D[static_cast<std::size_t>(b + 1)]) + QStringLiteral(" ( 主筋 上 ") +
                kentei::FormatBarPair(S(top), S(top2), S(size), PanelOpt(kPanelMainRound)) + QStringLiteral(" 下 ") +
                kentei::FormatBarPair(S(bottom), S(bottom2), S(size), PanelOpt(kPanelMainRound));
    // Without slab bars the whole item is left out, so no "0-" text with a made-up bar name
    // appears.
    if (S(slab) > 0) {
        QString bar;
        TPrintForm::GetBarName(PanelOpt(kPanelSlabRound), S(slabSize), bar);
        t += QStringLiteral(", スラブ筋 ") + QString::number(S(slab)) + QStringLiteral("-") + bar;
    }
    return t + QStringLiteral(", dt = ") + PanelNear(dt) + QStringLiteral(" )");
}

// A column: width x depth, or the diameter of a circular one (width 0).
QString PanelColumn(float width, float depth) {
    // Both sides must be missing for this text. A single missing side goes on to the field texts
    // below.
    if (kentei::NotComputed(width) && kentei::NotComputed(depth)) return kPanelNotComputed;
    // The small threshold takes a float width that is practically zero as the circular case: width
    // 0 and depth 600 print the 600 followed by φ.
    if (width <= 0.001f) return kentei::FieldInt("%5d", 5, depth) + QStringLiteral("φ");
    return kentei::FieldInt("%5d", 5, width) + QStringLiteral(" x") + kentei::FieldInt("%5d", 5, depth);
}

QString PanelLength(float v) {
    return PanelReal("%6.2f", v);
}

// Row 7: the concrete, the main bar material (both sides named when they
// differ) and the slab bar material.
QString PanelMaterials(const TMatPanelRCRec& r, const TPanelMembers& m) {
    const auto S = [&](int i) { return static_cast<int>(r.S[static_cast<std::size_t>(i)]); };
    // S(29) only switches the label between Lc and Fc; the strength value is D[23] in both cases.
    QString t = QStringLiteral("コンクリート：") + (S(29) != 0 ? QStringLiteral("Lc") : QStringLiteral("Fc")) +
                PanelNear(r.D[23]) + QStringLiteral(", 梁主筋：");
    // With plain main bars the grade comes from the option and the material entries of the record
    // are not read.
    if (PanelOpt(kPanelMainRound) != 0) {
        t += PanelOpt(kPanelRoundGrade) == 1 ? QStringLiteral("SR235") : QStringLiteral("SR295");
    } else {
        // S(9) and S(11) are the same size items that PrnPanelDetail hands to PanelGirder for the
        // left and the right girder, so size and material stay in step.
        QString left = m.Left ? PanelBarMaterial(r, S(9)) : QString();
        QString right = m.Right ? PanelBarMaterial(r, S(11)) : QString();
        // A missing side takes the name of the other, so the comparison below finds them equal and
        // prints one name. With both girders present, SD345 and SD390 print as "SD345(左)SD390(右)".
        if (!m.Left) left = right;
        if (!m.Right) right = left;
        t += left == right ? left : left + QStringLiteral("(左)") + right + QStringLiteral("(右)");
    }
    bool slab = true;
    QString slabName;
    // The right girder goes first. The left one supplies the slab bar name only when there is no
    // right girder or it has no slab bars.
    if (m.Right && S(6) > 0)
        slabName = PanelBarMaterial(r, S(12));
    else if (m.Left && S(3) > 0)
        slabName = PanelBarMaterial(r, S(10));
    else
        slab = false;
    // The option replaces the name found in the record, but only when one of the girders really
    // has slab bars.
    if (slab && PanelOpt(kPanelSlabRound) != 0)
        slabName = PanelOpt(kPanelRoundGrade) > 1 ? QStringLiteral("SR295") : QStringLiteral("SR235");
    // An empty name, from an index outside the tables, drops the item together with its label.
    if (slab && !slabName.isEmpty()) t += QStringLiteral(", スラブ筋：") + slabName;
    return t;
}

} // namespace

namespace kentei {

// The remainder keeps the sign of the code in C++, so a negative one is shifted up: -1 gives 8 and
// 13 gives 4. The result can index kPanelMembers and kPanelSymbol without a further check.
int PanelForm(int code) {
    const int f = code % 9;
    return f < 0 ? f + 9 : f;
}

QString FormatBarPair(int c1, int c2, int s, int nRound) {
    // The first-layer count decides alone: without it the text is empty even if c2 is positive.
    // With c1 = 4 and c2 = 2 the text starts "4/2-" and the bar name follows.
    if (c1 <= 0) return QString();
    QString t = QString::number(c1);
    if (c2 > 0) t += QStringLiteral("/") + QString::number(c2);
    QString bar;
    TPrintForm::GetBarName(nRound, s, bar);
    return t + QStringLiteral("-") + bar;
}

} // namespace kentei

// Must follow the steps of PrnPanelCond. With a method set in both directions there are 2 + 2
// condition lines and 12 legend lines, so the height is 16 LineSpace + 5 Th. The gap that
// PrnPanelCond adds after the last line is not counted.
int PanelCondHeight(int LineSpace, int Th) {
    int lines = 0;
    for (int d = 0; d < 2; ++d) lines += PanelOpt(kPanelMethodX + d) == 0 ? 1 : 2;
    const int legend = static_cast<int>(PanelLegend().size());
    // The Y head two rows down, the legend title two rows down; the last
    // line's own height.
    return (lines + legend) * LineSpace + 4 * Th + Th;
}

void PrnPanelCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    const int x = x0 + 4 * Tw;
    for (int d = 0; d < 2; ++d) {
        // y0 stands on the last line drawn, not below it, so the gap to the next heading is added
        // before drawing.
        if (d == 1) y0 += 2 * Th;
        TPrintForm::SetPrnFontName(canvas, 1);
        canvas.TextOut(x, y0, d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        TPrintForm::SetPrnFontName(canvas, 0);
        const int method = PanelOpt(kPanelMethodX + d);
        y0 += LineSpace;
        // A direction without a check takes one line under its heading, otherwise two;
        // PanelCondHeight counts the same 1 or 2.
        if (method == 0) {
            canvas.TextOut(x, y0, QStringLiteral("検討しない"));
            continue;
        }
        canvas.TextOut(x, y0,
                       QStringLiteral("安全性確保のための設計せん断力のとり方： ") +
                           (method == 1 ? QStringLiteral("(QL+1.5･QE)･(1-ξ)/ξ  RC規準(15.12式)")
                                        : QStringLiteral("(∑My/j)･(1-ξ)  RC規準(15.11式)")));
        y0 += LineSpace;
        // The option alone is not enough: a direction calculated by another route than kRoute3
        // prints 行わない even with the option set to 1.
        const bool ultimate = MatRoute(d) == kRoute3 && PanelOpt(kPanelUltimate) == 1;
        canvas.TextOut(x, y0,
                       QStringLiteral("終局強度に基づく検討： ") +
                           (ultimate ? QStringLiteral("行う") : QStringLiteral("行わない")));
    }
    y0 += 2 * Th;
    TPrintForm::SetPrnFontName(canvas, 1);
    canvas.TextOut(x, y0, QStringLiteral("記号の説明"));
    TPrintForm::SetPrnFontName(canvas, 0);
    // The step comes before the text because the legend title still occupies y0.
    for (const QString& l : PanelLegend()) {
        y0 += LineSpace;
        canvas.TextOut(x, y0, l);
    }
    // Moves y0 off the last legend line, so that the caller can go on drawing from there.
    y0 += 2 * Th;
}

void PrnPanelDetail(const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width, int y0,
                    TKenteiFiles& files) {
    const TMatPanelRCRec r = kentei::ResultRecord<TMatPanelRCRec>(files.Record(n));
    // An empty text is not drawn; the row keeps its place in the grid.
    const auto text = [&](int row, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, 2, t);
    };
    const auto S = [&](int i) { return static_cast<int>(r.S[static_cast<std::size_t>(i)]); };
    const auto D = [&](int i) { return r.D[static_cast<std::size_t>(i)]; };
    const auto E = [&](int i) { return r.E[static_cast<std::size_t>(i)]; };
    // The code is reduced to 0..8 first, as it indexes both the member table and the symbol table.
    const int form = kentei::PanelForm(S(0));
    const TPanelMembers m = kPanelMembers[static_cast<std::size_t>(form)];
    const QString absent = QStringLiteral("  －");

    text(0, kentei::MemberName(r.Head));
    text(1, QStringLiteral("接合部の形式： ") + QString::fromUtf8(kPanelSymbol[static_cast<std::size_t>(form)]));
    // The literals are positions in D and S: the left girder has its section at D[0] and D[1],
    // upper bars at S[1] and S[18], lower bars at S[2] and S[19]. A member not in the form prints
    // the dash whatever the record holds there.
    text(2, QStringLiteral("左の梁：") + (m.Left ? PanelGirder(r, 0, 1, 18, 2, 19, 9, 3, 10, E(17)) : absent));
    text(3, QStringLiteral("右の梁：") + (m.Right ? PanelGirder(r, 3, 4, 20, 5, 21, 11, 6, 12, E(18)) : absent));
    text(4, QStringLiteral("下の柱：") + (m.Lower ? PanelColumn(D(6), D(7)) : absent));
    text(5, QStringLiteral("上の柱：") + (m.Upper ? PanelColumn(D(9), D(10)) : absent));

    QString lengths = QStringLiteral("部材長(m) ");
    if (m.Left) lengths += QStringLiteral("左の梁： ") + PanelLength(D(13));
    // The comma depends on the left girder being there. The column texts below always start with
    // one, which is right because every form has at least one girder.
    if (m.Right) lengths += (m.Left ? QStringLiteral(", ") : QString()) + QStringLiteral("右の梁： ") + PanelLength(D(15));
    if (m.Lower) lengths += QStringLiteral(", 下の柱： ") + PanelLength(D(17));
    if (m.Upper) lengths += QStringLiteral(", 上の柱： ") + PanelLength(D(19));
    text(6, lengths);
    text(7, PanelMaterials(r, m));

    // The method is read from the record, not from MatOpt as on the conditions page, so the block
    // describes the calculation its values belong to.
    const bool columnShear = S(28) == 1;
    // The ΣMy/j method is named as on the conditions page.
    text(9, QStringLiteral("設計せん断力QDjの算定 : ") +
                (columnShear ? QStringLiteral("柱のせん断力の割増しによる（RC規準15.12式）")
                             : QStringLiteral("(∑My/j)･(1-ξ)  RC規準(15.11式)")));
    // The bracket opened here is closed in both branches below, after the terms that belong to the
    // method.
    QString qdj =
        QStringLiteral("  QDj  =") + PanelKN(E(5)) + QStringLiteral(" ( ξ = ") + PanelReal("%6.3f", E(13));
    if (columnShear)
        qdj += QStringLiteral(", QL = ") + PanelNear(D(29)) + QStringLiteral(", QE = ") + PanelNear(D(27)) +
               QStringLiteral(", n = ") + PanelReal("%4.2f", D(28)) + QStringLiteral(" )");
    else
        qdj += QStringLiteral(", ΣMy/j = ") + PanelNear(E(12)) + QStringLiteral(" )");
    text(10, qdj);
    // The allowable force E(11) is compared with the design force E(5) of the row above. bj goes
    // through PanelNear10, which scales the stored value by ten for the legend's mm.
    text(11, QStringLiteral("  QAj  =") + PanelKN(E(11)) + QStringLiteral(" ( κA = ") + PanelNear(E(14)) +
                 QStringLiteral(", fs = ") + PanelReal("%5.2f", E(15)) + QStringLiteral(", bj = ") +
                 PanelNear10(E(9)) + QStringLiteral(" )") + PanelSign(E(11), E(5), QStringLiteral("QDj")));

    // Rows 12 to 14 stay empty when the ultimate check was not made; the box keeps its full
    // height.
    if (S(24) == 1) {
        text(12, QStringLiteral("日本建築学会「靭性保証型耐震設計指針」による終局強度の検討"));
        const bool columnYield = S(27) != 0;
        // α is fixed text here and is not taken from the record, unlike the other terms of the
        // line.
        QString qdju = QStringLiteral("  QDju =") + PanelKN(E(23)) +
                       (columnYield ? QStringLiteral(" ( 柱降伏型.") : QStringLiteral(" ( 梁降伏型.")) +
                       QStringLiteral(" α = 1.1") + QStringLiteral(", Qcu = ") + PanelNear(E(22));
        // The clear lengths shown are those of the yielding members. They are the even items D(14)
        // to D(20), between the odd ones D(13) to D(19) that row 6 prints as member lengths.
        if (columnYield) {
            qdju += QStringLiteral(", 柱の内のり長");
            if (m.Lower) qdju += QStringLiteral(" 下 : ") + PanelLength(D(18));
            if (m.Upper) qdju += QStringLiteral(" 上 : ") + PanelLength(D(20));
        } else {
            qdju += QStringLiteral(", 梁の内のり長");
            if (m.Left) qdju += QStringLiteral(" 左 : ") + PanelLength(D(14));
            if (m.Right) qdju += QStringLiteral(" 右 : ") + PanelLength(D(16));
        }
        text(13, qdju + QStringLiteral(" )"));
        text(14, QStringLiteral("  Vju  =") + PanelKN(E(21)) + QStringLiteral(" ( χ = ") +
                     PanelReal("%3.1f", E(6)) + QStringLiteral(", φ = ") + PanelReal("%4.2f", E(7)) +
                     QStringLiteral(", Dj = ") + PanelNear10(E(10)) + QStringLiteral(" )") +
                     PanelSign(E(21), E(23), QStringLiteral("QDju")));
    }
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
}

// Called again for each page until it returns 1. JobID 0 prints the headings and conditions, then
// sets JobID to 1 and asks for a new page; later calls print blocks and KenteiBlocks decides when
// the page is full.
int PageOutPanelKentei(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    kentei::KenteiPen(form, canvas);
    if (form.JobID == 0) {
        const bool data = form.nPrnJob[kPanelJob][0] != 0;
        // The headings, conditions and legend begin the next page together
        // when they do not fit below what this page already holds.
        if (data) {
            const int need = (bPrnStandard ? 2 * Th : 0) + 2 * Th + PanelCondHeight(LineSpace, Th);
            // JobID is still 0 here, so the next call repeats this step on a fresh page. The test
            // on PrnTop stops an endless loop: at the top of a page the conditions are printed
            // even if they are too tall.
            if (y0 > form.PrnTop && y0 + need > form.PrnBottom) return -1;
        }
        form.PrnTitle(canvas, QStringLiteral("7.9 柱梁接合部の断面検定表"), 2, 0, 1, x0, y0, Th, Tw);
        if (!data) {
            canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
            // The note's line is used up, so a job that follows on the same page starts below it.
            y0 += 2 * Th;
            return 1;
        }
        form.PrnTitle(canvas, QStringLiteral("RC柱梁接合部の断面計算詳細"), 0, 1, 0, x0, y0, Th, Tw);
        PrnPanelCond(form, canvas, x0, y0, LineSpace, Th, Tw);
        // Both must be set before returning, as the next call has nothing else to tell it that the
        // blocks start with the first record.
        form.JobID = 1;
        form.PrnDone = 0;
        return -1;
    }
    // Without records the section ends after its conditions page, and the file is not opened.
    const int count = DesignOptA[kDesJointRecords];
    if (count <= 0) return 1;
    TKenteiFiles files(kPanelFile, 0, TMatPanelRCRec::kBytes, count);
    // The lambda holds y0 by reference, so a block is drawn where y0 stands at the moment
    // KenteiBlocks calls it. The left edge is indented by 4 Tw like the condition lines.
    return kentei::KenteiBlocks(form, y0, Th, Tw, kPanelRows, count, [&](const TCellGrid& grid, int n) {
        PrnPanelDetail(grid, canvas, x0 + 4 * Tw, n, kPanelRows, kPanelWidth, y0, files);
    });
}

} // namespace kv6
