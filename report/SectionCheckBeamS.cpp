// The steel girder pages of the section-check chapter (job 73): the
// calculation conditions with the brace-share increase table and the symbol
// legend, one block per girder (sections, moments and shears at the ends,
// splices and centre, snow and wind rows, the combined, width-thickness,
// deflection and ultimate checks), and the girder splice list.
#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "report/SectionList.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kWebEffEnd = 45, kWebEffSplice = 46, kWebBending = 50, kBoltHoles = 51, kBraceShare = 54,
              kScallop = 55, kBracing = 65, kBeamEndCheck = 75, kLateralCheck = 76, kNoLateral = 79,
              kSpliceExact = 108, kSpliceExactRoute = 109, kExactDeflection = 115;

int BeamSOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

// Direction d of 0 or 1 picks column 3 or 4. The clamp keeps the row inside the table, so an index
// of -1, which top - 1 gives when TopFloor() is 0, reads row 0.
double BeamSShare(int d, int k) {
    return KaiLoad[static_cast<std::size_t>(std::clamp(k, 0, kMaxFloor - 1))]
                  [static_cast<std::size_t>(3 + d)];
}

QString BeamSFloorName(int k) {
    return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)];
}

// The font stays set on the canvas after the call, so every heading here switches it on before its
// text and off again straight after. Without the second call the body lines would print in the
// heading font.
void BeamSGothic(kv::TCanvas& canvas, bool on) {
    TPrintForm::SetPrnFontName(canvas, on ? 1 : 0);
}

// y0 is advanced by reference, so successive calls stack their lines and the caller ends up at the
// next free line.
void BeamSLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

// The last two entries are one sentence broken over two printed lines. PrnBeamSCond works out the
// height it needs from the size of this list, so an added line is counted without further change.
const QStringList& BeamSLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/梁の左側の軸名",
        "Ze (cm3) : 鉄骨断面の有効断面係数",
        "ML (kN･m) : 長期の曲げモーメント",
        "ME (kN･m) : 地震時の曲げモーメント",
        "MS (kN･m) : 短期の設計曲げモーメント",
        "fb (N/mm2) : 許容曲げ応力度",
        "lb (m) : 圧縮フランジの支点間距離",
        "QL (kN) : 長期のせん断力",
        "QE (kN) : 地震時のせん断力",
        "QS (kN) : 短期の設計せん断力",
        "積雪時 MS・QS の ( ) 内は積雪荷重のみによる応力をあらわす",
        "風荷重時の X+, X-, Y+, Y- はそれぞれ X方向正荷重・X方向負荷重・Y方向正荷重・Y方向負荷重",
        "をあらわす",
    };
    return t;
}

// The wind-case values of a girder: W[0..109] of W47 at byte 348.
std::array<float, 110> ReadWindBeam(const QByteArray& bytes) {
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    f.Seek(kMatWindBeamResultAt);
    std::array<float, 110> w{};
    f.ReadSingles(w);
    return w;
}

// The shape text of a section row with its grade: "H-400x200x8x13(SN400)".
QString BeamShape(const std::array<float, 8>& sec, int grade) {
    std::array<int, 5> dims{};
    // The row holds sizes in a unit ten times the printed one. The 0.1 makes up for binary
    // rounding before the cut: 1.3f times 10 is slightly under 13 and would truncate to 12, while
    // 13.0999 gives 13.
    for (int k = 0; k < 5; ++k)
        dims[static_cast<std::size_t>(k)] = kv::Trunc(10.0 * sec[static_cast<std::size_t>(k)] + 0.1);
    QString s;
    TCellGrid::GetShapeStrH(dims, 1, s);
    return s + QStringLiteral("(") + SteelGradeName(grade) + QStringLiteral(")");
}

// Cell texts; a value the section program did not compute shows "-".  A
// force may really be -1 (-10 kN.m), so it is taken as not computed only
// when the check ratio of its position is not computed either (a ratio is
// never negative).
QString BeamSI6(float v, float ratio, double scale = 10.0) {
    // The default scale prints 12.5 as 125. The QE row passes 1.0 instead, as its value is printed
    // without conversion. The ratio serves just to tell a missing force from a real one and is not
    // shown here.
    return NotComputed(v) && NotComputed(ratio) ? Dash(6) : Int("%6d", scale * v);
}
QString BeamSF71(float v) {
    return NotComputed(v) ? Dash(7) : Real("%7.1f", v);
}
QString BeamSRatio(float v) {
    return NotComputed(v) ? Dash(5) : RatioText(v);
}
QString BeamSHundredths(float v) {
    return NotComputed(v) ? Dash(5) : FormatHundredths(v);
}
QString BeamSF52(float v) {
    return NotComputed(v) ? Dash(5) : Real("%5.2f", v);
}
QString BeamSPlain(const char* format, double v) {
    return Real(format, v).trimmed();
}

} // namespace

namespace kentei {

// One direction on route 2-1 is enough for the table to appear. The other direction then still has
// its column, filled with the 1.00 that BeamBraceFactor returns for it.
bool BraceShareTable() {
    return BeamSOpt(kBraceShare) == 1 && nOptA == 0 && (MatRoute(0) == kRoute2_1 || MatRoute(1) == kRoute2_1);
}

// Prints title, head and then floors downward from the lower of from and top. The result is the
// first floor that found no room, to be passed back as from on the next page, or -1 when floor 0
// is done. Title and head are repeated on each call. The callback gets no position, so it must
// draw at the same y0 variable that is advanced here.
int BraceTable(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
               const QString& title, const QString& head, int from, int top,
               const std::function<void(int)>& line, int tail) {
    y0 += 2 * Th;
    BeamSGothic(canvas, true);
    canvas.TextOut(x0 + 4 * Tw, y0, title);
    BeamSGothic(canvas, false);
    y0 += 2 * Th;
    canvas.TextOut(x0 + 8 * Tw, y0, head);
    bool any = false;
    // The min keeps a from above the top floor from printing floors that do not exist. A negative
    // from prints the title and head with no floor and returns -1.
    for (int k = std::min(from, top); k >= 0; --k) {
        // A floor that no longer fits goes on the next page, unless none
        // stands on this one yet (a page shorter than one line).
        const int lines = 1 + (k == 0 ? std::max(tail, 0) : 0);
        // y0 still stands on the previous line here, so the test adds the line advance and the
        // text height. Floor 0 also reserves the tail lines: with a tail of 2 it needs room for 3
        // lines, or it moves on together with what follows it. Without the any test a very short
        // page would return the same k on every call and the caller would never finish.
        if (any && y0 + lines * LineSpace + Th > form.PrnBottom) return k;
        // The advance comes before the callback because y0 is still on the head line, or on the
        // floor printed before.
        y0 += LineSpace;
        line(k);
        any = true;
    }
    return -1;
}

} // namespace kentei

// The stress increase of floor level k in direction d, 1.0 unless that direction is on route 2-1.
// Shares are held in thousandths.
double BeamBraceFactor(int d, int k) {
    if (MatRoute(d) != kRoute2_1) return 1.0;
    const int top = TopFloor();
    // The lowest level has no storey beneath it and the top level none above, so each takes the
    // single share next to it instead of a mean.
    if (k <= 0) return BeamSShare(d, 0) / 1000.0;
    if (k >= top) return BeamSShare(d, top - 1) / 1000.0;
    // Mean of the shares below and above the level; 2000 is the 1000 of the unit times the two
    // values. Shares of 1200 and 1300 give 2500 / 2000 = 1.25.
    return (BeamSShare(d, k - 1) + BeamSShare(d, k)) / 2000.0;
}

// Call it first with a negative from. A result of 0 or more is the floor at which the brace table
// broke off, and the call must be repeated on a new page with that number; -1 means the conditions
// are complete. On a repeat the condition lines are skipped and the table goes on at once.
int PrnBeamSCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                 int from) {
    // Either direction beyond route 1 is enough to bring in the lines on the ultimate checks.
    const bool route2 = MatRoute(0) > 1 || MatRoute(1) > 1;
    if (from < 0) {
        BeamSGothic(canvas, true);
        BeamSLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("計算条件"));
        BeamSGothic(canvas, false);
        QString web = QStringLiteral("ウェブの有効率  端部：");
        // The scallop option takes the place of the entered end efficiency, which is then not
        // shown. Efficiencies are whole percentages, so 85 prints as 0.85.
        web += BeamSOpt(kScallop) != 0 ? QStringLiteral("35mmのスカラップを仮定する")
                                       : Real("%5.2f", BeamSOpt(kWebEffEnd) / 100.0);
        web += QStringLiteral(",  継手部：") + Real("%5.2f", BeamSOpt(kWebEffSplice) / 100.0);
        // The note on exact calculation appears for every route with the first option, but with
        // the second just when a direction is beyond route 1.
        if (BeamSOpt(kSpliceExact) > 0 || (BeamSOpt(kSpliceExactRoute) > 0 && route2))
            web += QStringLiteral("（ただし継手リストの指定がある場合は精算する）");
        BeamSLine(canvas, x0, y0, LineSpace, Tw, web);
        BeamSLine(
            canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("継手部フランジのボルト穴による断面欠損：") +
                (BeamSOpt(kBoltHoles) != 0 ? QStringLiteral("考慮する") : QStringLiteral("考慮しない")));
        BeamSLine(canvas, x0, y0, LineSpace, Tw,
                  QStringLiteral("ウェブの曲げ耐力：") + (BeamSOpt(kWebBending) != 0
                                                              ? QStringLiteral("考慮する")
                                                              : QStringLiteral("考慮しない")));
        // The option that ignores lateral buckling is tested first, so it hides the choice between
        // joist spacing and entered bracing spacing.
        BeamSLine(canvas, x0, y0, LineSpace, Tw,
                  QStringLiteral("圧縮フランジの支点間距離：") +
                      (BeamSOpt(kNoLateral) == 1 ? QStringLiteral("横座屈については考慮しない")
                       : BeamSOpt(kBracing) == 1 ? QStringLiteral("取り付く小梁の間隔とする")
                                                 : QStringLiteral("入力された補剛間隔とする")));
        if (route2) {
            BeamSLine(canvas, x0, y0, LineSpace, Tw,
                      QStringLiteral("保有耐力仕口部の検討：") + (BeamSOpt(kBeamEndCheck) != 0
                                                                      ? QStringLiteral("行なう")
                                                                      : QStringLiteral("行なわない")));
            // 0 means no check and 1 the formula for even spacing; any other value prints as the
            // formula for bracing near the ends.
            const int lat = BeamSOpt(kLateralCheck);
            BeamSLine(canvas, x0, y0, LineSpace, Tw,
                      QStringLiteral("保有耐力横補剛の検討：") +
                          (lat == 0   ? QStringLiteral("行なわない")
                           : lat == 1 ? QStringLiteral("「均等配置」の式で検定する")
                                      : QStringLiteral("「端部配置」の式で検定する")));
        }
        BeamSLine(canvas, x0, y0, LineSpace, Tw,
                  QStringLiteral("梁の長期たわみの計算方法：") +
                      (BeamSOpt(kExactDeflection) != 0 ? QStringLiteral("精算") : QStringLiteral("略算")));
    }
    if (BraceShareTable()) {
        const int top = TopFloor();
        // A negative from means the first page, which starts at the top floor. The lambda captures
        // y0 by reference and so sees each line advance made inside BraceTable.
        const int next =
            BraceTable(form, canvas, x0, y0, LineSpace, Th, Tw,
                       QStringLiteral("ブレースの負担率による応力割増し率（55建告第1791号）"),
                       QStringLiteral("階    X方向   Y方向"), from < 0 ? top : from, top, [&](int k) {
                           canvas.TextOut(x0 + 8 * Tw, y0, BeamSFloorName(k));
                           canvas.TextOut(x0 + 14 * Tw, y0, Real("%5.2f", BeamBraceFactor(0, k)));
                           canvas.TextOut(x0 + 22 * Tw, y0, Real("%5.2f", BeamBraceFactor(1, k)));
                       });
        // Leaving here keeps the legend off a page where the table is unfinished; it follows the
        // last floor on a later call.
        if (next >= 0) return next;
        y0 += LineSpace;
    }
    // The legend: its title two rows down and 13 lines; left out whole when
    // it does not fit.
    const QStringList& legend = BeamSLegend();
    // The size plus 1 counts the title line, so 13 entries need 14 lines. When they do not fit,
    // the result is still -1 and no further page is asked for.
    if (y0 + 2 * Th + static_cast<int>(legend.size() + 1) * LineSpace <= form.PrnBottom) {
        y0 += 2 * Th;
        BeamSGothic(canvas, true);
        BeamSLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
        BeamSGothic(canvas, false);
        for (const QString& l : legend) BeamSLine(canvas, x0, y0, LineSpace, Tw, l);
    }
    return -1;
}

namespace {

float BeamSV(const TMatBeamSRec& x, int i) {
    return x.V[static_cast<std::size_t>(i)];
}
float BeamSB(const TMatBeamSRec& x, int i) {
    return x.B[static_cast<std::size_t>(i)];
}

// Value columns: the five positions, the four without the centre and
// the second quantity of a pair.
constexpr std::array<int, 5> kBeamS5 = {11, 24, 37, 50, 63};
// The same columns as kBeamS5 without 37. An index p into this array therefore means left end,
// left splice, right splice, right end, and the record's four-value groups are stored in that
// order.
constexpr std::array<int, 4> kBeamS4 = {11, 24, 50, 63};
// Each entry lies 6 columns to the right of its partner in kBeamS4, so both numbers of a pair
// share one box.
constexpr std::array<int, 4> kBeamS4b = {17, 30, 56, 69};

// One steel girder block on the grid g with its top at y0.
struct TBeamSBlock {
    // Grid and canvas are held by reference and must outlive the block. PrnBeamSDetail builds it
    // as a local and passes it to the row functions, which all count rows from the same y0.
    const TCellGrid& g;
    kv::TCanvas& canvas;
    int x0, y0;

    // An empty string draws nothing; the wind rows use this to leave a cell blank.
    void Text(int row, int col, const QString& t) const {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    }
    template <class F> void Five(int row, F value) const {
        for (int p = 0; p < 5; ++p) Text(row, kBeamS5[static_cast<std::size_t>(p)], value(p));
    }
    template <class F> void Four(int row, const std::array<int, 4>& at, F value) const {
        for (int p = 0; p < 4; ++p) Text(row, at[static_cast<std::size_t>(p)], value(p));
    }
};

// Name, sections, splices and the position heads: rows 0 to 3.
void BeamSHeadRows(const TBeamSBlock& b, const TMatBeamSRec& r) {
    QString name = MemberName(r.Head);
    // Flag[12] marks a cantilever here and in the row functions below, where it drops the
    // short-term values and the width-thickness row.
    if (r.Flag[12] != 0) name += QStringLiteral(" ( 片持梁 )");
    b.Text(0, 2, name);
    // A splice length on one side is enough, since the two are summed.
    const bool spliced = BeamSB(r, 1) + BeamSB(r, 2) > 0.001f;
    b.Text(1, 2, QStringLiteral("部材断面"));
    b.Text(1, 12, QStringLiteral("端部  ") + BeamShape(r.Sec[0], r.Grade[0]));
    if (spliced)
        b.Text(1, 47,
               QStringLiteral("継手長 左：") + Real("%5.2f", BeamSB(r, 1)) + QStringLiteral(", 右：") +
                   Real("%5.2f", BeamSB(r, 2)));
    b.Text(2, 12, QStringLiteral("中央  ") + BeamShape(r.Sec[1], r.Grade[5]));
    if (spliced && r.Flag[10] == 0)
        b.Text(2, 47, QStringLiteral("継手部のﾎﾞﾙﾄ径：") + sectionlist::BoltName(r.Grade[4]));
    b.Text(3, 15, QStringLiteral("    端       左継手       中  央       右継手           端"));
    // The position heads start with four blanks, which leave room for the short name of the left
    // axis in front of the first 端.
    b.Text(3, 15, ShortName(r.NoteLeft));
    b.Text(3, 67, ShortName(r.NoteRight));
}

// Bending, long and short term (the short term but for a cantilever):
// rows 4 to 10.
void BeamSBendingRows(const TBeamSBlock& b, const TMatBeamSRec& r) {
    const auto V = [&](int i) { return BeamSV(r, i); };
    b.Text(4, 2, QStringLiteral("Ze"));
    b.Five(4, [&](int p) { return BeamSF71(V(43 + p)); });
    b.Text(5, 2, QStringLiteral("ML"));
    b.Five(5, [&](int p) { return BeamSI6(V(p), V(21 + p)); });
    b.Text(6, 2, QStringLiteral("fb  lb"));
    // The index 2 * i picks columns 11, 37 and 63, so fb and lb are shown for the left end, centre
    // and right end and not at the splices.
    for (int i = 0; i < 3; ++i)
        b.Text(6, kBeamS5[static_cast<std::size_t>(2 * i)],
               QStringLiteral(" ") + BeamSHundredths(V(38 + i)) + QStringLiteral(" ") + BeamSF52(BeamSB(r, 3 + i)));
    b.Text(7, 1, QStringLiteral("(検定比)"));
    b.Five(7, [&](int p) { return BeamSRatio(V(21 + p)); });
    b.Text(8, 2, QStringLiteral("ME"));
    b.Text(8, 6, QStringLiteral("MS"));
    b.Text(9, 2, QStringLiteral("fb"));
    b.Text(10, 1, QStringLiteral("(検定比)"));
    // The labels are already written at this point, so a cantilever keeps the same rows with empty
    // value cells.
    if (r.Flag[12] != 0) return;
    // ME and MS stand in one box and share the ratio at V[26 + p], so that ratio also decides
    // whether a negative ME is a real moment or a dash.
    b.Four(8, kBeamS4, [&](int p) { return BeamSI6(V(5 + p), V(26 + p)); });
    b.Four(8, kBeamS4b, [&](int p) { return BeamSI6(V(9 + p), V(26 + p)); });
    b.Text(9, 11, QStringLiteral(" ") + BeamSHundredths(V(41)));
    b.Text(9, 63, QStringLiteral(" ") + BeamSHundredths(V(42)));
    b.Four(10, kBeamS4, [&](int p) { return BeamSRatio(V(26 + p)); });
}

// Shear, long and short term (the short term but for a cantilever): rows
// 11 to 14.
void BeamSShearRows(const TBeamSBlock& b, const TMatBeamSRec& r) {
    const auto V = [&](int i) { return BeamSV(r, i); };
    b.Text(11, 2, QStringLiteral("QL"));
    b.Four(11, kBeamS4, [&](int p) { return BeamSI6(V(13 + p), V(30 + p)); });
    b.Text(12, 1, QStringLiteral("(検定比)"));
    b.Four(12, kBeamS4, [&](int p) { return BeamSRatio(V(30 + p)); });
    b.Text(13, 2, QStringLiteral("QE"));
    b.Text(13, 6, QStringLiteral("QS"));
    b.Text(14, 1, QStringLiteral("(検定比)"));
    if (r.Flag[12] != 0) return;
    // One QE, B[16], is repeated at all four positions; p changes just the ratio that goes with
    // it. The scale is 1.0 where the other forces use 10.
    b.Four(13, kBeamS4, [&](int p) { return BeamSI6(BeamSB(r, 16), V(34 + p), 1.0); });
    b.Four(13, kBeamS4b, [&](int p) { return BeamSI6(V(17 + p), V(34 + p)); });
    b.Four(14, kBeamS4, [&](int p) { return BeamSRatio(V(34 + p)); });
}

// The combined ratio, the width-thickness ratios (but for a cantilever),
// the length and the deflection: rows H to H + 2.
void BeamSCheckRows(const TBeamSBlock& b, const TMatBeamSRec& r, int H) {
    const bool canti = r.Flag[12] != 0;
    const auto V = [&](int i) { return BeamSV(r, i); };
    b.Text(H, 2,
           QStringLiteral("曲げ・せん断の合成応力の検定比") + BeamSF52(V(54)) + QStringLiteral("(長期)") +
               QStringLiteral(", ") + BeamSF52(V(55)) + QStringLiteral("(短期)"));
    if (!canti) {
        const auto part = [&](int j, int k) {
            // j is 0 for the end and 1 for the centre, k the first or second ratio of the pair.
            // V[48..51] and WT[0..3] run in step, so each ratio gets its own class text.
            const float v = V(48 + 2 * j + k);
            return (NotComputed(v) ? Dash(5) : Real("%5.1f", v)) +
                   WidthClassText(r.WT[static_cast<std::size_t>(2 * j + k)]);
        };
        QString e, m;
        // With Flag[0] at 4 the row keeps its labels but shows no ratios.
        if (r.Flag[0] != 4) {
            e = part(0, 0) + QStringLiteral("/") + part(0, 1);
            m = part(1, 0) + QStringLiteral("/") + part(1, 1);
        }
        b.Text(H + 1, 2, QStringLiteral("幅厚比  端部：") + e + QStringLiteral(",  中央：") + m);
    }
    QString t = QStringLiteral("部材長(m) ") +
                (NotComputed(BeamSB(r, 0)) ? QStringLiteral("未計算") : BeamSPlain("%6.2f", BeamSB(r, 0)));
    t += canti ? QStringLiteral(", 先端部の長期たわみ量(mm)") : QStringLiteral(", 中央部の長期たわみ量(mm)");
    const float d = V(56);
    if (NotComputed(d)) {
        t += QStringLiteral(" 未計算");
    } else {
        t += QStringLiteral(" ") + BeamSPlain("%6.1f", 10.0 * d);
        // The span ratio is left out for a deflection of 0.01 or less, printed as 0.1 mm, and for
        // a negative one. The 0.1 guards the cut against rounding: 299.95 prints as 1/300.
        if (d > 0.01f) t += QStringLiteral(" (1/") + QString::number(kv::Trunc(V(57) + 0.1)) + QStringLiteral(")");
    }
    b.Text(H + 2, 2, t);
}

// The ultimate checks: the beam-end connection, the lateral bracing and
// the joint: rows H + 3 to H + 5.
void BeamSUltimateRows(const TBeamSBlock& b, const TMatBeamSRec& r, int H) {
    const auto V = [&](int i) { return BeamSV(r, i); };
    const auto B = [&](int i) { return BeamSB(r, i); };
    {
        QString t = QStringLiteral("保有耐力仕口部の検定");
        // The 1.2 or 1.3 is text chosen by the end grade; nothing is multiplied here, and V[59] is
        // compared with V[58] as stored. The comparison uses the unrounded values, so two equal
        // printed numbers can still carry a sign, and equality prints "<".
        if (r.Flag[6] == 1)
            t += QStringLiteral("  Mu = ") + QString::number(Near(V(59))) +
                 (V(59) > V(58) ? QStringLiteral(" >") : QStringLiteral(" <")) +
                 (r.Grade[0] > 1 ? QStringLiteral(" 1.2") : QStringLiteral(" 1.3")) + QStringLiteral("Mp = ") +
                 QString::number(Near(V(58)));
        else
            t += QStringLiteral("  未計算");
        b.Text(H + 3, 2, t);
    }
    {
        QString t = QStringLiteral("保有耐力横補剛の検定");
        // In this form V[61] is the required number of braces and V[60] the slenderness. The
        // 0.0001 lets an exact match count as enough: 3 braces against 3.0 prints ">".
        if (r.Flag[7] == 1) {
            t += QStringLiteral("  横補剛数 ") + QString::number(r.Flag[8]) +
                 (r.Flag[8] + 0.0001 > V(61) ? QStringLiteral(" > ") : QStringLiteral(" < ")) +
                 QStringLiteral("必要数 ") + (V(61) < 0.1f ? QStringLiteral("0") : BeamSPlain("%6.2f", V(61))) +
                 QStringLiteral(" （λy = ") + QString::number(Near(V(60))) + QStringLiteral("）");
        } else if (r.Flag[7] == 2) {
            t += QStringLiteral("  横補剛間隔 ") + BeamSPlain("%6.2f", V(61));
            if (V(62) <= 0.1f)
                t += QStringLiteral(" < 最大間隔 ") + BeamSPlain("%6.2f", V(60)) + QStringLiteral("m");
            else
                t += QStringLiteral(" > 最大間隔 ") + BeamSPlain("%6.2f", V(60)) + QStringLiteral("m（左から") +
                     QString::number(Near(V(62))) + QStringLiteral("番目）");
        } else {
            t += QStringLiteral("  未計算");
        }
        b.Text(H + 4, 2, t);
    }
    {
        QString t = QStringLiteral("保有耐力接合部の検定");
        // Besides the flag a Mu above 0.1 is required, otherwise the row reads as not computed.
        // Moment and shear are then compared separately, B[29] with V[64] and B[30] with V[65].
        if (r.Flag[14] == 1 && B(29) > 0.1f)
            t += QStringLiteral("  Mu = ") + QString::number(Near(B(29))) +
                 (B(29) > V(64) ? QStringLiteral(" > ") : QStringLiteral(" < ")) + QString::number(Near(V(64))) +
                 (V(66) >= 1 ? QStringLiteral(" (塑性化領域内)") : QStringLiteral(" (塑性化領域外)")) +
                 QStringLiteral(",  Qu = ") + QString::number(Near(B(30))) +
                 (B(30) > V(65) ? QStringLiteral(" > ") : QStringLiteral(" < ")) + QString::number(Near(V(65)));
        else
            t += QStringLiteral("  未計算");
        b.Text(H + 5, 2, t);
    }
}

// Snow rows 15 to 18 of the snow record s: the snow combination, in
// brackets the snow load alone.
void BeamSSnowRows(const TBeamSBlock& b, const TMatBeamSRec& s) {
    const auto V = [&](int i) { return BeamSV(s, i); };
    // The bracketed values are printed without the factor 10 that the combined ones get. One that
    // was not computed adds no brackets at all.
    const auto alone = [&](int i) {
        const float v = BeamSB(s, i);
        return NotComputed(v) ? QString() : QStringLiteral("(") + Int("%5d", v) + QStringLiteral(")");
    };
    b.Text(15, 2, QStringLiteral("積雪時MS"));
    b.Five(15, [&](int p) {
        QString t = BeamSI6(V(p), V(21 + p));
        // Even positions are the left end, centre and right end, which read B[24], B[25] and
        // B[26]. The splices have no value for snow alone.
        if (p % 2 == 0 && !t.isEmpty()) t += alone(24 + p / 2);
        return t;
    });
    b.Text(16, 1, QStringLiteral("(検定比)"));
    b.Five(16, [&](int p) { return BeamSRatio(V(21 + p)); });
    b.Text(17, 2, QStringLiteral("積雪時QS"));
    b.Four(17, kBeamS4, [&](int p) {
        QString t = BeamSI6(V(13 + p), V(30 + p));
        // Shear from snow alone exists for the two ends, B[27] and B[28].
        if ((p == 0 || p == 3) && !t.isEmpty()) t += alone(p == 0 ? 27 : 28);
        return t;
    });
    b.Text(18, 1, QStringLiteral("(検定比)"));
    b.Four(18, kBeamS4, [&](int p) { return BeamSRatio(V(30 + p)); });
}

// Wind rows from row w: per case the moments at the five positions and the
// shears at the four; a stress of 0.001 or less leaves its cell empty.
void BeamSWindRows(const TBeamSBlock& b, int w, const std::array<float, 110>& W) {
    // Each case has nine values, five moments then four shears; the ratios start at W[0] and the
    // stresses at W[65]. For Y+ (c = 2) and the shear at the right end (p = 8) these are W[26] and
    // W[91].
    const auto cell = [&](int c, int p) {
        const float a = W[static_cast<std::size_t>(65 + 9 * c + p)];
        const float ratio = W[static_cast<std::size_t>(9 * c + p)];
        if (std::abs(a) <= 0.001f || (NotComputed(a) && NotComputed(ratio))) return QString();
        // A stress whose ratio was not computed is still shown, without the ratio.
        return FormatWindValue(10.0 * a) + (NotComputed(ratio) ? QString() : RatioText(ratio));
    };
    static const std::array<const char*, 4> kLabel = {"X+ ", "X- ", "Y+ ", "Y- "};
    b.Text(w, 2, QStringLiteral("風荷重時の応力と短期検定比. (  )内は検定比"));
    for (int c = 0; c < 4; ++c) {
        b.Text(w + 1 + 2 * c, 2, QString::fromLatin1(kLabel[static_cast<std::size_t>(c)]) + QStringLiteral("  M"));
        b.Five(w + 1 + 2 * c, [&](int p) { return cell(c, p); });
        b.Text(w + 2 + 2 * c, 7, QStringLiteral("Q"));
        b.Four(w + 2 + 2 * c, kBeamS4, [&](int p) { return cell(c, 5 + p); });
    }
}

} // namespace

// Prints the block of girder n. The caller chooses its height through rows, which also settles the
// optional sections, so the two must agree.
void PrnBeamSDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                    int width, int y0, TKenteiFiles& files) {
    (void)form;
    const TMatBeamSRec r = ResultRecord<TMatBeamSRec>(files.Record(n));
    // A section needs both its result file and a block tall enough for it: 26 rows hold snow, 31
    // wind and 35 both.
    const bool snow = files.Snow() && (rows == 26 || rows == 35);
    const bool wind = files.Wind() && rows >= 31;
    const TBeamSBlock b{g, canvas, x0, y0};
    BeamSHeadRows(b, r);
    BeamSBendingRows(b, r);
    BeamSShearRows(b, r);
    // The rows after the optional sections, from the W12 record.
    const int H = 15 + (snow ? 4 : 0) + (wind ? 9 : 0);
    // H is 15 for the plain block, 19 with snow, 24 with wind and 28 with both. The last text row
    // is H + 5, which fits the heights of 26, 31 and 35.
    BeamSCheckRows(b, r, H);
    BeamSUltimateRows(b, r, H);
    if (snow) BeamSSnowRows(b, ResultRecord<TMatBeamSRec>(files.SnowRecord(n)));
    // Wind follows the four snow rows when they are printed, otherwise it starts directly below
    // the shear rows.
    const int w = snow ? 19 : 15;
    if (wind) BeamSWindRows(b, w, ReadWindBeam(files.WindRecord(n)));

    // Lines.
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
    for (int k : {4, 5, 8, 11, 13, 15}) g.CellLine(canvas, x0, y0, 0, k, width, k);
    g.CellLine(canvas, x0, y0, 11, 3, width, 3);
    g.CellLine(canvas, x0, y0, 11, 1, 11, 15);
    for (int k : {24, 37, 50, 63}) g.CellLine(canvas, x0, y0, k, 3, k, 15);
    if (snow) {
        g.CellLine(canvas, x0, y0, 0, 19, width, 19);
        for (int k : kBeamS5) g.CellLine(canvas, x0, y0, k, 15, k, 19);
    }
    if (wind) {
        // The first line closes the heading row; each later one closes a case of two rows, M and
        // Q. The last, w + 9, falls on row H, where the combined check begins.
        for (int k = 1; k <= 9; k += 2) g.CellLine(canvas, x0, y0, 0, w + k, width, w + k);
        for (int k : kBeamS5) g.CellLine(canvas, x0, y0, k, w + 1, k, w + 9);
    }
}

// Prints one splice as a block of fixed height, from the integer sizes in J and the strengths in
// R. Row 5 stays empty between the description and the strength table.
void PrnBeamJoint(const TCellGrid& g, kv::TCanvas& canvas, int x0, const TMatBeamJointRec& rec, int width,
                  int y0) {
    const auto J = [&](int i) { return rec.J[static_cast<std::size_t>(i)]; };
    const auto R = [&](int i) { return rec.R[static_cast<std::size_t>(i)]; };
    const auto num = [](int v) { return QString::number(v); };
    // A plate is three neighbouring integers in the printed order: thickness, length, width.
    const auto plate = [&](int a) {
        return num(J(a)) + QStringLiteral("x") + num(J(a + 1)) + QStringLiteral("x") + num(J(a + 2));
    };
    const auto text = [&](int row, int col, const QString& t) { g.CellText(canvas, x0, y0, row, col, t); };

    QString shape = QStringLiteral("H-") + TCellGrid::DimText(J(0));
    for (int k = 1; k < 4; ++k) shape += QStringLiteral("x") + TCellGrid::DimText(J(k));
    text(0, 2, shape + (rec.GradeClass != 0 ? QStringLiteral(" (490N級)") : QStringLiteral(" (400N級)")));
    // Beyond 2 the value stands for a staggered bolt pattern, not for a number of rows.
    const QString rowsText = J(6) <= 1   ? QStringLiteral("1列")
                             : J(6) == 2 ? QStringLiteral("2列")
                                         : QStringLiteral("チドリ");
    text(1, 2,
         QStringLiteral("フランジのボルト ") + num(J(4)) + QStringLiteral("-M") + num(J(5)) +
             QStringLiteral(" ( ") + rowsText + QStringLiteral(", はしあき ") + num(J(19)) +
             QStringLiteral(", F10T )"));
    text(2, 2,
         QStringLiteral("フランジの添板 ( 厚さx長さx幅 ) 外側 ") + plate(7) + QStringLiteral(", 内側 ") +
             (J(10) != 0 && J(11) != 0 ? plate(10) : QStringLiteral("-")));
    text(3, 2,
         QStringLiteral("ウェブのボルト ") + num(J(13)) + QStringLiteral("-M") + num(J(14)) +
             QStringLiteral(" ( ") + (J(15) > 1 ? QStringLiteral("2列") : QStringLiteral("1列")) +
             QStringLiteral(", はしあき ") + num(J(19)) + QStringLiteral(", ピッチ ") + num(Near(R(1))) +
             QStringLiteral(", F10T )"));
    text(4, 2, QStringLiteral("ウェブの添板 ( 厚さx長さx幅 ) ") + plate(16));
    text(6, 22,
         QStringLiteral("   母材   ") + QStringLiteral("   添板   ") + QStringLiteral("  ボルト  ") +
             QStringLiteral(" 母材縁端 ") + QStringLiteral(" 添板縁端 "));
    // "*" after the values that decide the strength: the base metal's
    // flange and web when Mu is their sum, else the governing ones.
    const bool sum = std::abs(R(19) - R(3) - R(9)) < 0.01f;
    const auto values = [&](int row, int from, int count, float governing, bool firstOnly) {
        for (int k = 0; k < count; ++k) {
            const float v = R(from + k);
            // Outside the sum case every value within 0.01 of the governing one is marked, so a
            // tie shows several stars. In the sum case governing is ignored, which is why 0 is
            // passed.
            const bool mark = firstOnly ? k == 0 : std::abs(v - governing) < 0.01f;
            // Nine digits and the star fill the ten columns given to each value, so numbers stay
            // aligned whether marked or not.
            text(row, 20 + 10 * k, Int("%9d", v) + (mark ? QStringLiteral("*") : QString()));
        }
    };
    text(7, 2, QStringLiteral("曲げ耐力 フランジ"));
    text(8, 2, QStringLiteral("         ウェブ"));
    if (sum) {
        values(7, 3, 5, 0, true);
        values(8, 9, 5, 0, true);
    } else {
        // The governing value is stored right after its group: R[8] after R[3..7], R[14] after
        // R[9..13], and R[18] after the three shear values R[15..17].
        values(7, 3, 5, R(8), false);
        values(8, 9, 5, R(14), false);
    }
    text(9, 2, QStringLiteral("せん断耐力"));
    values(9, 15, 3, R(18), false);
    text(10, 2,
         QStringLiteral("→ Mu(kN･m) = ") + num(Near(R(19))) + QStringLiteral(", Qu(kN) = ") +
             num(Near(R(18))) + QStringLiteral(" ( 末尾に * がある部位で耐力が決定 )"));
    g.CellRect(canvas, x0, y0, 0, 1, width, 11);
}

} // namespace kv6
