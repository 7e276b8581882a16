// The members of the ultimate-state frame figures: girders, columns, braces,
// wall panels and the support values, each with the marks and values of the
// job (strengths 91-93, moments 94/101, shears and axial forces 95/102,
// failures 96/104, ranks 98).
#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "report/ExFrameDraw.h"
#include "report/ExFrameStrip.h"
#include "report/PlanClip.h"
#include "report/PrintForm.h"
#include "ultimate/ExResults.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace kv6::exframe {

namespace {

// The position in the table is the rank number kept in the member record, so 0 prints FA and 3
// prints FD. Reordering the names would silently change the printed ranks.
constexpr std::array<const char*, 4> kExFrameRankNames{"FA", "FB", "FC", "FD"};
constexpr std::array<const char*, 3> kExBraceRankNames{"BA", "BB", "BC"};
constexpr std::array<const char*, 4> kExWallRankNames{"WA", "WB", "WC", "WD"};

// The rank name of index i, empty outside the table.
template <std::size_t N> QString ExRankName(const std::array<const char*, N>& names, int i) {
    // The sign is tested before the cast to size_t, where a negative number would become a huge
    // index. The empty string returned for such a number makes Text draw nothing.
    return i >= 0 && i < static_cast<int>(N) ? QString::fromLatin1(names[static_cast<std::size_t>(i)]) : QString();
}

QString ExInt(float v) {
    return kv::RealToIntStr(v);
}
QString ExStep(int n) {
    return kv::NoToStr(n);
}
QString ExFixed(const char* format, float v) {
    // A float passed through the variable arguments arrives as a double, so format must hold
    // exactly one floating conversion such as %6.3f.
    return QString::asprintf(format, static_cast<double>(v));
}
QString ExFixedTrim(const char* format, float v) {
    return ExFixed(format, v).trimmed();
}
// Qu/Qm of a reinforced concrete member: " 9.999" above 10.
QString ExShareRatio(float v, bool trim) {
    // The capped text has the six characters that %6.3f gives, so it keeps its column in an
    // aligned block. Exactly 10 is not capped and prints as 10.000.
    if (v > 10.0f) return QStringLiteral(" 9.999");
    return trim ? ExFixedTrim("%6.3f", v) : ExFixed("%6.3f", v);
}
QString Starred(const QString& s, bool star) {
    return star ? s + QStringLiteral("*") : s;
}
// The figures whose wall axes carry the state marks of the step.
bool StateJob(int nJob) {
    // Wall asks this before it marks its brace line. The rank figure 98 is not in the list,
    // whereas girders and columns use StrengthJob and so do carry state marks in 98.
    return nJob == 94 || nJob == 95 || nJob == 96 || nJob == 101 || nJob == 102 || nJob == 104;
}
// Girders and columns: strength marks in the strength figures, state marks
// of the step in all the others.
bool StrengthJob(int nJob) {
    return nJob >= 91 && nJob <= 93;
}

const FrameNode& NodeAt(int p, int k) {
    return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
}

// The point of edge a-b at x (y interpolated, truncated), and at y.
QPoint ExOnEdgeX(QPoint a, QPoint b, int x) {
    // A vertical edge has no single y for an x and would divide by zero, so the y of its first
    // point is taken. With a = (0, 100), b = (200, 110) and x = 50 the rise is 10 * 50 / 200 =
    // 2.5, truncated to 2, which gives (50, 102). An x beyond the edge is extrapolated, not
    // limited.
    if (a.x() == b.x()) return QPoint(x, a.y());
    return QPoint(x, a.y() + Trunc(static_cast<double>(b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())));
}
QPoint ExOnEdgeY(QPoint a, QPoint b, int y) {
    // The mirror case of ExOnEdgeX: a horizontal edge would divide by zero, so the x of its first
    // point is taken.
    if (a.y() == b.y()) return QPoint(a.x(), y);
    return QPoint(a.x() + Trunc(static_cast<double>(b.x() - a.x()) * (y - a.y()) / (b.y() - a.y())), y);
}

} // namespace

void TExStrip::At(int p, int k, int& x, int& y) const {
    // All member geometry starts from these coordinates, so one offset moves the whole strip. The
    // indices are not checked here; the callers first compare the axis with nP and the level with
    // nF.
    x = NodeView[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kLinkPixX] + Ox - Sx;
    y = NodeView[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kLinkPixY] + Oy - Sy;
}

void TExStrip::Line(int x1, int y1, int x2, int y2, bool& in1, bool& in2) {
    int a1 = 0, a2 = 0;
    int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    // Clipping works on copies, and the flags of the two ends go back to the caller. Members draw
    // an end mark by the flag of its own end, but print their values only when both flags are set.
    ClipLine(Left, F.PrnRight, Top, F.PrnBottom, cx1, cy1, cx2, cy2, a1, a2);
    in1 = a1 != 0;
    in2 = a2 != 0;
    if (!in1 && !in2) return;
    C.MoveTo(cx1, cy1);
    C.LineTo(cx2, cy2);
}

void TExStrip::Text(int x, int y, const QString& s) {
    // An empty text leaves before the placing step, so it reserves no room. Callers rely on this
    // and pass empty ranks or failure texts without a test.
    if (s.isEmpty()) return;
    C.Brush.Style = kv::bsClear;
    if (Placing) {
        // The size is measured with the font now set on the canvas, so font name and angle must be
        // chosen before the call, as UpText and GothicText do.
        const int w = C.TextWidth(s), h = C.TextHeight(s);
        // A turned text runs upwards from (x, y) and takes h to the right of x.
        if (C.Font.Angle == 900) {
            // The rectangle is built upwards from the anchor: a text 60 long and 12 high at (100,
            // 300) takes x 100 to 111 and y 240 to 299. After placing, bottom() is the last row
            // inside, 299, so adding 1 gives the anchor 300 back.
            const QRect r = Placer.Place(QRect(x, y - w, h, w), true);
            x = r.x();
            y = r.bottom() + 1;
        } else {
            const QRect r = Placer.Place(QRect(x, y, w, h));
            x = r.x();
            y = r.y();
        }
    }
    C.TextOut(x, y, s);
}

void TExStrip::Block(const QStringList& lines, const std::vector<int>& dy, std::initializer_list<QPoint> corners) {
    // Without these tests lines.back() and *corners.begin() would read from empty lists, and dy
    // would be read past its end. dy needs one offset for each line.
    if (lines.isEmpty() || corners.size() == 0 || dy.size() < static_cast<std::size_t>(lines.size())) return;
    int w = 0;
    for (const QString& l : lines) w = std::max(w, C.TextWidth(l));
    // The height is the offset of the last line plus that line's own height, so the offsets in dy
    // must ascend.
    const int h = dy[static_cast<std::size_t>(lines.size() - 1)] + C.TextHeight(lines.back());
    QPoint at = *corners.begin();
    if (Placing) {
        bool found = false;
        // The corners are tried in the order given and the first free one wins, so callers list
        // them by preference. If none is free, the placer is asked to find room starting from the
        // first corner. Without placing, the first corner is used as it is.
        for (const QPoint& c : corners)
            if (Placer.Free(QRect(c, QSize(w, h)))) {
                at = Placer.Place(QRect(c, QSize(w, h))).topLeft();
                found = true;
                break;
            }
        if (!found) at = Placer.Place(QRect(at, QSize(w, h))).topLeft();
    }
    C.Brush.Style = kv::bsClear;
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) C.TextOut(at.x(), at.y() + dy[static_cast<std::size_t>(i)], lines[i]);
}

void TExStrip::UpText(int x, int y, const QString& s) {
    // The angle has to be set before Text, which measures and places by it, and goes back to 0
    // afterwards because the horizontal texts share the same font. y is the lower end of the text,
    // from which it runs upwards.
    kv::SetFontAngle(C.Font, 90);
    Text(x, y, s);
    kv::SetFontAngle(C.Font, 0);
}

void TExStrip::GothicText(int x, int y, const QString& s) {
    // The font is switched around the whole call, so that measuring and drawing use the same one,
    // and the texts that follow find font 0 again.
    TPrintForm::SetPrnFontName(C, 1);
    Text(x, y, s);
    TPrintForm::SetPrnFontName(C, 0);
}

// ---------------------------------------------------------------------------
// Girders
// ---------------------------------------------------------------------------

void TExStrip::Girder(int p, int k) {
    const FrameNode& n = NodeAt(p, k);
    if (n[kFrameCanti] != 0) return;
    const WorkForBeamEx* g = GirderRecord(n[kFrameBeam]);
    const int q = p + n[kFrameBeamLen];
    // A span that leaves the frame would read nodes outside it, and one of length zero has no
    // direction along which to move the hinge points.
    if (!g || q < 0 || q > nP || q == p) return;
    const auto& D = g->Data;
    const auto& R = g->Rslt;
    const auto Di = [&](int i) { return D[static_cast<std::size_t>(i)]; };
    const auto Ri = [&](int i) { return R[static_cast<std::size_t>(i)]; };
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    At(p, k, x1, y1);
    At(q, k, x2, y2);
    bool in1 = false, in2 = false;
    // When the line itself is not drawn, the two end flags are still needed for the marks and
    // texts below, so they come from a plain point test instead.
    if (AddCond[kAddMethod] != 0 || D[51] != -1) Line(x1, y1, x2, y2, in1, in2);
    else {
        in1 = Inside(x1, y1);
        in2 = Inside(x2, y2);
    }
    // The girder line is already drawn here; a level that fails the test merely gets no marks or
    // values. With nExStep = 2, method 3 and basement setting 2 both start at level 3, while
    // basement setting 1 starts at level 2. Basement setting 2 drops its limit when nExStep is
    // below 1.
    if (!((AddCond[kAddMethod] != 3 || nExStep < k) && (AddCond[kAddBasement] != 1 || nExStep <= k) &&
          (AddCond[kAddBasement] != 2 || nExStep < k || nExStep < 1) && D[14] != 1))
        return;
    const double f = F.PrnJobScale;
    // m is the mark radius and r the gap between member and text, both taken from the character
    // width: Tw = 15 gives 6 and 4.
    const int m = (4 * Tw) / 10, r = (4 * Tw) / 15;
    // Hinge points (cm), a hinge at the node one mark radius inside.
    int d1 = Trunc(GetBeamExStrength(D[0], R[45], R[47], R[15]) * 10 * f);
    int d2 = Trunc(GetBeamExStrength(D[0], R[46], R[48], R[16]) * 10 * f);
    // The test follows the truncation, so a hinge less than one pixel from the node also moves in
    // by one mark radius.
    if (d1 < 1) d1 = m;
    if (d2 < 1) d2 = m;
    int ax = 0, ay = 0, bx = 0, by = 0;
    kv::MovePoint(x1, y1, x2, y2, d1, ax, ay);
    kv::MovePoint(x2, y2, x1, y1, d2, bx, by);
    if (StrengthJob(nJob)) {
        if (D[21] + D[22] > 0)
            DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, D[21], D[22], false, m, F.PrnNormalLine, false);
    } else {
        // Data holds two blocks of step states 20 entries apart, and Ds picks one: the end states
        // are at 43 and 44, or at 63 and 64. The other strides in this method differ (7 for step
        // numbers, 34 in Rslt), so an offset cannot be carried over from one to another.
        DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, Di(43 + 20 * Ds), Di(44 + 20 * Ds), false, m, F.PrnNormalLine,
                     true);
    }
    // The marks above are decided end by end, but the values need the whole girder. One that is
    // cut by the strip border shows its line and visible mark without numbers.
    if (!in1 || !in2) return;
    C.Brush.Style = kv::bsClear;
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // The sign is the reverse of the one in ColumnTexts: with the flag at 0 a girder value of 120
    // prints as -120, while a column value of 120 stays positive. The moment line gets the values
    // without this factor.
    const float s = AddCond[static_cast<std::size_t>(kAddSignsX + Dir)] == 0 ? -1.0f : 1.0f;
    const bool star = D[18] >= 1;
    switch (nJob) {
    case 91:
    case 93: {
        const bool crack = nJob == 93;
        if (crack && (D[0] == 1 || D[18] != 0)) return;
        // Four results follow each other from e: left end above, left end below, right end above,
        // right end below. Strengths start at 51 and cracking values at 74.
        const int e = crack ? 74 : 51;
        const bool st = !crack && star;
        QString a = Starred(ExInt(Ri(e)), st), b = Starred(ExInt(Ri(e + 1)), st);
        QString c = Starred(ExInt(Ri(e + 2)), st), d = Starred(ExInt(Ri(e + 3)), st);
        int na = 0, nc = 0;
        kv::AlignTexts(a, b, na);
        kv::AlignTexts(c, d, nc);
        Text(x1 + Tw, y2 - r - Th, a);
        Text(x1 + Tw, y1 + r, b);
        // The right pair starts nc + 1 characters before the node, which leaves one character
        // free. With nc = 4 and Tw = 8 that is 40 pixels left of x2.
        Text(x2 - (nc + 1) * Tw, y2 - r - Th, c);
        Text(x2 - (nc + 1) * Tw, y2 + r, d);
        break;
    }
    case 92:
        Text(mx - 2 * Tw, my + r, Starred(ExInt(R[55]), star));
        break;
    case 94:
    case 101: {
        const float M1 = Ri(56 + 34 * Ds), M2 = Ri(57 + 34 * Ds);
        const QString b = ExInt(s * M2);
        Text(x1 + Tw, y1 + r, ExInt(s * M1));
        Text(x2 - (static_cast<int>(b.size()) + 1) * Tw, y2 - r - Th, b);
        // The line runs between the hinge points, not the nodes, so its ordinates stand at the
        // marks drawn above.
        DrawMomentLine(F, C, ax, ay, bx, by, M1, M2);
        break;
    }
    case 95:
    case 102: {
        QString t = ExInt(s * Ri(58 + 34 * Ds));
        // State 2 is the shear failure that jobs 96 and 104 name in words; here it just adds its
        // step number to the force. The number is appended before the text is centred, so that it
        // counts in the length.
        if (Di(45 + 20 * Ds) == 2) t += ExStep(Di(72 + 7 * Ds));
        Text(mx - static_cast<int>(t.size()) * Tw / 2, my - r - Th, t);
        break;
    }
    case 96:
    case 104:
        if (Di(45 + 20 * Ds) == 2) {
            const QString t = QStringLiteral("せん断") + ExStep(Di(72 + 7 * Ds));
            GothicText(mx - Tw, my - Tw, QStringLiteral("×"));
            GothicText(mx - static_cast<int>(t.size()) * Tw / 2, my - r - Tw - Th, t);
        }
        break;
    case 98: {
        const QString rank = ExRankName(kExFrameRankNames, D[42]);
        if (!rank.isEmpty()) Text(mx - Tw, my - Th - r, Starred(rank, D[19] >= 1));
        const bool names = nRankContents > 0;
        // R[50] depends on the member kind: for kind 1 it is the second value of a pair, for kind
        // 0 it is τu/Fc. Other kinds print the rank alone.
        if (D[0] == 1) {
            const QString t = ExFixedTrim("%8.1f", R[49]) + QStringLiteral("-") + ExFixedTrim("%8.1f", R[50]);
            Text(mx - Tw * (static_cast<int>(t.size()) / 2), my + r, t);
        } else if (D[0] == 0) {
            QString a = ExFixedTrim("%6.3f", R[50]), b = ExShareRatio(R[102], true);
            if (names) a += QStringLiteral(":τu/Fc"), b += QStringLiteral(":Qu'/Qm");
            Text(mx - Tw * (static_cast<int>(a.size()) / 2), my + r, a);
            Text(mx - Tw * (static_cast<int>(b.size()) / 2), my + 2 * r + Th, b);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

void TExStrip::Column(int p, int k) {
    const FrameNode& n = NodeAt(p, k);
    const WorkForColEx* c = ColumnRecord(n[kFrameColumn]);
    const int top = k + n[kFrameColumnLen];
    // Besides the frame limit this rejects a length of zero or less, which would leave the column
    // without a direction for its hinge points.
    if (!c || top <= k || top > nF) return;
    const auto& D = c->Data;
    const auto& R = c->Rslt;
    const int d = Dir;
    const auto Di = [&](int i) { return D[static_cast<std::size_t>(i)]; };
    const auto Ri = [&](int i) { return R[static_cast<std::size_t>(i)]; };
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    At(p, k, x1, y1);
    At(p, top, x2, y2);
    bool in1 = false, in2 = false;
    Line(x1, y1, x2, y2, in1, in2);
    // A column that takes no part in this direction keeps only the axial
    // strengths of job 92.
    const bool idle = Di(4 + d) == 1;
    // Columns are kept from k = nExStep on, while girders under method 3 start one level higher,
    // because column k stands on level k and rises from it. The column line has been drawn by now
    // in either case.
    if (!((AddCond[kAddMethod] != 3 || k >= nExStep) && (AddCond[kAddBasement] < 1 || k >= nExStep) &&
          (nJob == 92 || nJob == 102 || !idle)))
        return;
    const double f = F.PrnJobScale;
    const int m = (4 * Tw) / 10;
    // The foot is asked for with false and the head with true, and their entries lie side by side
    // for the two directions. For d = 1 the foot reads 54, 58 and 14, the head 56, 60 and 15.
    int d1 = Trunc(GetColExStrength(D[0], k, false, Ri(53 + d), Ri(57 + d), Ri(12 + 2 * d)) * 10 * f);
    int d2 = Trunc(GetColExStrength(D[0], k, true, Ri(55 + d), Ri(59 + d), Ri(13 + 2 * d)) * 10 * f);
    if (d1 < 1) d1 = m;
    if (d2 < 1) d2 = m;
    int ax = 0, ay = 0, bx = 0, by = 0;
    kv::MovePoint(x1, y1, x2, y2, d1, ax, ay);
    kv::MovePoint(x2, y2, x1, y1, d2, bx, by);
    if (!idle) {
        if (StrengthJob(nJob)) {
            // The strength marks are stored head first, so the foot takes 9 and the head 8, or 13
            // and 12 in the other direction. The step states below are stored foot first.
            const int s1 = Di(9 + 4 * d), s2 = Di(8 + 4 * d);
            if (s1 + s2 > 0) DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, s1, s2, false, m, F.PrnNormalLine, false);
        } else {
            // Direction and step both shift the index: d = 1 and Ds = 1 give 62 for the foot and
            // 63 for the head.
            DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, Di(38 + 2 * d + 22 * Ds), Di(39 + 2 * d + 22 * Ds), false, m,
                         F.PrnNormalLine, true);
        }
    }
    if (!in1 || !in2) return;
    C.Brush.Style = kv::bsClear;
    // Both lines run from foot to head. The first holds the nodes, by which the texts are set, the
    // second the hinge points, between which the moment line is drawn.
    ColumnTexts(*c, QLine(x1, y1, x2, y2), QLine(ax, ay, bx, by));
}

void TExStrip::ColumnTexts(const WorkForColEx& c, QLine line, QLine marks) {
    const auto& D = c.Data;
    const auto& R = c.Rslt;
    const int d = Dir;
    const auto Di = [&](int i) { return D[static_cast<std::size_t>(i)]; };
    const auto Ri = [&](int i) { return R[static_cast<std::size_t>(i)]; };
    const int x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
    const int ax = marks.x1(), ay = marks.y1(), bx = marks.x2(), by = marks.y2();
    const int m = (4 * Tw) / 10, r = (4 * Tw) / 15;
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const bool positive = AddCond[static_cast<std::size_t>(kAddSignsX + d)] == 0;
    const float s = positive ? 1.0f : -1.0f;
    const bool star = D[6] >= 1;
    auto len = [](const QString& t) { return static_cast<int>(t.size()); };
    switch (nJob) {
    case 91:
    case 93: {
        const bool crack = nJob == 93;
        if (crack && (D[0] == 1 || D[6] != 0)) return;
        // Strength and cracking values alternate in the record, so foot and head are two entries
        // apart. For d = 0 the strengths are at 71 and 73 and the cracking values at 72 and 74.
        const int e = crack ? 72 + 4 * d : 71 + 4 * d;
        const bool st = !crack && star;
        QString a = Starred(ExInt(Ri(e)), st), b = Starred(ExInt(Ri(e + 2)), st);
        int nl = 0;
        kv::AlignTexts(a, b, nl);
        // The foot text stands left of the column and the head text right for one sign of loading,
        // and the sides swap for the other. As upright texts start at their lower end, the head
        // text starts nl + 3 characters below the node and so ends 3 characters below it.
        if (positive) {
            UpText(x1 - r - Th, y1 - r - 3 * Tw, a);
            UpText(x2 + r, y2 + r + (nl + 3) * Tw, b);
        } else {
            UpText(x1 + r, y1 - r - 3 * Tw, a);
            UpText(x2 - r - Th, y2 + r + (nl + 3) * Tw, b);
        }
        break;
    }
    case 92: {
        // The shear strength needs a column that takes part in this direction. The axial strengths
        // below are printed without that test, which is why Column lets idle columns through for
        // job 92.
        if (Di(4 + d) == 0)
            UpText(mx - r - Th, my + Tw, Starred(ExInt(positive ? Ri(79 + 2 * d) : Ri(80 + 2 * d)), star));
        QString t = Starred(ExInt(Ri(83 + 2 * d)) + QStringLiteral("T"), star);
        QString cc = Starred(ExInt(Ri(84 + 2 * d)) + QStringLiteral("C"), star);
        int nl = 0;
        kv::AlignTexts(t, cc, nl);
        UpText(mx + r, my + 2 * Tw, t);
        UpText(mx + 2 * r + Th, my + 2 * Tw, cc);
        break;
    }
    case 94:
    case 101: {
        const float M1 = Ri(90 + 87 * Ds + 2 * d), M2 = Ri(91 + 87 * Ds + 2 * d);
        const QString b = ExInt(s * M2);
        UpText(x1 + r, y1 - r - Tw, ExInt(s * M1));
        UpText(x2 - r - Th, y2 + r + (len(b) + 1) * Tw, b);
        // The end with the smaller x is passed first. Where the ends are exchanged the moments go
        // with them, otherwise each ordinate would be drawn at the wrong end of the member.
        if (ax <= bx) DrawMomentLine(F, C, ax, ay, bx, by, M1, M2);
        else DrawMomentLine(F, C, bx, by, ax, ay, M2, M1);
        break;
    }
    case 95:
    case 102: {
        if (Di(4 + d) != 0) break;
        const float N = Ri(96 + 87 * Ds + d);
        QString q = ExInt(s * Ri(94 + 87 * Ds + d)), a = ExInt(std::fabs(N));
        int nl = 0;
        kv::AlignTexts(q, a, nl);
        // The letter is added after the alignment, so that the figures of both texts are lined up
        // without it. A force of 0 counts as T here, whereas Braces prints C for it.
        a += N <= 0.001f ? QStringLiteral("T") : QStringLiteral("C");
        // A text with a step number is centred by its own length; one without starts at a fixed
        // two characters below the middle, in line with the axial force beside it.
        if (Di(42 + 22 * Ds + d) == 2) {
            q += ExStep(Di(70 + 9 * Ds + d));
            UpText(mx - r - Th, my + len(q) * Tw / 2, q);
        } else {
            UpText(mx - r - Th, my + 2 * Tw, q);
        }
        // The strides differ by kind of state: 22 for shear, 21 for tension, 14 for compression
        // and 9 for the step numbers. With d = 0, Ds = 1 reads 64, 66 and 68 for the states and 79
        // and 81 for the steps.
        const int tension = Di(45 + 21 * Ds + d);
        if (tension == 2 || Di(54 + 14 * Ds + d) == 2) {
            a += ExStep(Di(72 + 9 * Ds + d));
            UpText(mx + r, my + len(a) * Tw / 2, a);
        } else {
            UpText(mx + r, my + 2 * Tw, a);
            if (tension == 1) DrawTriangleMark(C, mx, my, m, F.PrnNormalLine, true);
        }
        break;
    }
    case 96:
    case 104: {
        if (Di(4 + d) != 0) break;
        QString t;
        // One failure is named, shear before tension before compression. With none of them the
        // text stays empty and nothing is drawn.
        if (Di(42 + 22 * Ds + d) == 2) t = QStringLiteral("×せん断") + ExStep(Di(70 + 9 * Ds + d));
        else if (Di(45 + 21 * Ds + d) == 2) t = QStringLiteral("×引張") + ExStep(Di(72 + 9 * Ds + d));
        else if (Di(54 + 14 * Ds + d) == 2) t = QStringLiteral("×圧縮") + ExStep(Di(72 + 9 * Ds + d));
        GothicText(mx - Tw, my - Tw, t);
        break;
    }
    case 98: {
        // One number carries a flag for each direction, the tens digit for d = 0 and the units
        // digit for d = 1. So 10 stars the ranks in the first direction alone and 11 in both.
        const bool direct = d == 0 ? D[16] / 10 > 0 : D[16] % 10 > 0;
        const QString r1 = ExRankName(kExFrameRankNames, Di(34 + d));
        const QString r2 = ExRankName(kExFrameRankNames, Di(36 + d));
        if (!r1.isEmpty()) Text(mx - 4 * Tw - 2, my - Th, Starred(r1, direct));
        if (!r2.isEmpty()) Text(mx - 5 * Tw - 2, my + 2, QStringLiteral("(") + Starred(r2, direct) + QStringLiteral(")"));
        const bool names = nRankContents > 0;
        auto named = [names](const QString& v, const char* name) {
            return names ? v + QString::fromUtf8(name) : v;
        };
        if (D[0] == 1) {
            QString t = ExFixedTrim("%8.1f", R[61]);
            if (D[1] < 2) t += QStringLiteral("-") + ExFixedTrim("%8.1f", R[62]);
            Text(mx + r, my - Th, t);
        } else if (D[0] == 0) {
            // These values keep their leading blanks, unlike the girder ratios, so that the five
            // lines of the block stay in column. The third is a fraction turned into per cent:
            // 0.008 prints as 0.800.
            const QString lines[] = {named(ExFixed("%6.3f", Ri(63 + d)), ":h0/D"),
                                     named(ExFixed("%6.3f", Ri(65 + d)), ":σ0/Fc"),
                                     named(ExFixed("%6.3f", Ri(67 + d) * 100.0f), ":pt"),
                                     named(ExFixed("%6.3f", Ri(69 + d)), ":τu/Fc"),
                                     named(ExShareRatio(Ri(187 + d), false), ":Qu/Qm")};
            // Right of the column at its middle or, where girder texts stand
            // there, higher or lower in the storey, then left of it.
            const std::vector<int> dy = {0, Th + 2, 2 * Th + 4, 3 * Th + 6, 4 * Th + 8};
            const QStringList block(std::begin(lines), std::end(lines));
            int w = 0;
            // Block measures the width again for itself, but it is needed here already, since the
            // corners left of the column must lie a full block width away from it.
            for (const QString& l : block) w = std::max(w, C.TextWidth(l));
            const int y0 = my - 2 * Th - 2, left = mx - r - w;
            Block(block, dy, {{mx + r, y0}, {mx + r, y0 - Th}, {mx + r, y0 + Th}, {mx + r, y0 - 2 * Th},
                              {mx + r, y0 + 2 * Th}, {left, y0}, {left, y0 - Th}, {left, y0 + Th}});
        } else {
            // For this member kind entries 63 and 65 hold other ratios than for kind 0, hence the
            // different names.
            Text(mx + r, my - 2 * Th - 2, named(ExFixed("%6.3f", Ri(63 + d)), ":sM0/M"));
            Text(mx + r, my - Th, named(ExFixed("%6.3f", Ri(65 + d)), ":N/N0"));
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Braces
// ---------------------------------------------------------------------------

void TExStrip::Braces(int p, int k) {
    // A diagonal ends on level k + 1, so the top level has none to draw.
    if (k < nExStep || k >= nF) return;
    const WorkForBeamEx* g = GirderRecord(NodeAt(p, k)[kFrameBeam]);
    if (!g) return;
    const auto& D = g->Data;
    const auto& R = g->Rslt;
    const auto Di = [&](int i) { return D[static_cast<std::size_t>(i)]; };
    const auto Ri = [&](int i) { return R[static_cast<std::size_t>(i)]; };
    const int S = D[13];
    // A bay reaching past the frame has no diagonals.
    if (D[9] == -1 || S <= 0 || p + S > nP) return;
    const int m = (4 * Tw) / 10;
    // Diagonal q (0: (p, k) up to (p + S, k + 1), 1: (p + S, k) up to (p, k + 1)).
    auto diagonal = [&](int q) {
        // Whichever way the diagonal rises, its ends are put in order from left to right, so the
        // text position below can be measured from the left end. For diagonal 1 the left end is
        // therefore the upper one.
        int lx = 0, ly = 0, rx = 0, ry = 0; // left and right ends
        if (q == 0) At(p, k, lx, ly), At(p + S, k + 1, rx, ry);
        else At(p, k + 1, lx, ly), At(p + S, k, rx, ry);
        bool in1 = false, in2 = false;
        Line(lx, ly, rx, ry, in1, in2);
        // The diagonal itself is already drawn. The force tested is the one of the first step
        // block whatever Ds is, so a brace without it prints no text in any figure, the strength
        // figure included.
        if (!in1 || !in2 || Di(46 + q) == -1 || std::fabs(Ri(63 + q)) < 0.001f) return;
        // Three quarters of the way from the left end to the right end.
        const int ax = lx + Nearest(3.0 * (rx - lx) / 4);
        const int ay = q == 0 ? ry + Nearest((ly - ry) / 4.0) : ry - Nearest((ry - ly) / 4.0);
        C.Brush.Style = kv::bsClear;
        const int tension = Di(48 + q + 20 * Ds), buckled = Di(56 + q + 14 * Ds);
        const int rowY = q == 0 ? ay : ay - Th;
        switch (nJob) {
        case 92: {
            QString t = ExInt(Ri(61 + q)) + QStringLiteral("T");
            QString c;
            // With compression switched off c stays empty, and the second Text call below draws
            // nothing.
            if (AddCond[kAddBraceNoCompression] == 0) {
                c = ExInt(Ri(67 + q)) + QStringLiteral("C");
                int nl = 0;
                kv::AlignTexts(t, c, nl);
            }
            Text(ax - 4 * Tw, ay - Th, t);
            Text(ax - 4 * Tw, ay + m, c);
            break;
        }
        case 98:
            Text(ax - Tw, ay - Th, ExRankName(kExBraceRankNames, Di(46 + q)));
            Text(ax - 4 * Tw, ay, ExFixedTrim("%8.1f", Ri(59 + q)));
            break;
        case 95:
        case 102: {
            const float N = Ri(63 + q + 30 * Ds);
            QString t = ExInt(std::fabs(N)) + (N >= 0.0f ? QStringLiteral("C") : QStringLiteral("T"));
            if (tension == 2 || buckled == 2) t += ExStep(Di(73 + q + 7 * Ds));
            Text(ax - 4 * Tw, rowY, t);
            break;
        }
        case 96:
        case 104:
            if (tension == 2) GothicText(ax - 4 * Tw, rowY, QStringLiteral("×引張") + ExStep(Di(73 + q + 7 * Ds)));
            else if (buckled == 2)
                GothicText(ax - 4 * Tw, rowY, QStringLiteral("×圧縮") + ExStep(Di(73 + q + 7 * Ds)));
            break;
        default:
            break;
        }
    };
    // The value 1 in D[9] leaves out diagonal 0 and 2 leaves out diagonal 1; other values that
    // reach this point draw both.
    if (D[9] != 1) diagonal(0);
    if (D[9] != 2) diagonal(1);
}

// ---------------------------------------------------------------------------
// Wall panels
// ---------------------------------------------------------------------------

void TExStrip::Wall(int p, int k) {
    if (k >= nF) return;
    const FrameNode& n = NodeAt(p, k);
    const WorkForBeamEx* g = GirderRecord(n[kFrameBeam]);
    const int e = p + n[kFrameBeamLen];
    if (!g || e <= p || e > nP) return;
    const auto& D = g->Data;
    // A bay whose D[9] is not -1 belongs to Braces, so the same span is not drawn as a panel too.
    if (D[3] == 0 || D[9] != -1) return;
    std::array<QPoint, 4> q; // lower left, lower right, upper right, upper left
    At(p, k, q[0].rx(), q[0].ry());
    At(e, k, q[1].rx(), q[1].ry());
    At(e, k + 1, q[2].rx(), q[2].ry());
    At(p, k + 1, q[3].rx(), q[3].ry());
    // The panel is drawn before the limits are tested, so a panel cut by the strip border is still
    // shown. Its brace line and texts need the whole panel, with room for three characters to the
    // right of its centre.
    const bool inside = WallPanel(p, k, e, *g, q);
    const int cx = (q[0].x() + q[2].x()) / 2, cy = (q[0].y() + q[2].y()) / 2;
    if (!inside || cx < Left || cx + 3 * Tw > F.PrnRight || cy < Top || cy + Th > F.PrnBottom) return;
    // The wall's record: this span's, or for a further span of a wall over
    // several spans (no column between) that of its first span.
    const WorkForBeamEx* w = nullptr;
    int first = p;
    if (D[12] > 0) w = g;
    else if (D[12] == 0 && n[kFrameColumn] < 0) {
        // The span belongs to an earlier wall that reaches beyond axis p. A wall starting at axis
        // 1 over 3 spans covers spans 1 to 3: for p = 3 the test 1 + 3 > 3 holds, for p = 4 it
        // fails.
        for (int o = 0; o < p && !w; ++o) {
            const WorkForBeamEx* r = GirderRecord(NodeAt(o, k)[kFrameBeam]);
            if (r && r->Data[12] > 0 && o + r->Data[12] > p) w = r, first = o;
        }
    }
    if (!w || first + w->Data[12] > nP) return;
    // The wall's brace line: from the middle of its lower girder to that of
    // its upper one.
    const int S = w->Data[12];
    int lx = 0, ly = 0, rx = 0, ry = 0, ux = 0, uy = 0, vx = 0, vy = 0;
    At(first, k, lx, ly);
    At(first + S, k, rx, ry);
    At(first, k + 1, ux, uy);
    At(first + S, k + 1, vx, vy);
    const QPoint lower((lx + rx) / 2, (ly + ry) / 2), upper((ux + vx) / 2, (uy + vy) / 2);
    // The rank figure leaves this line out, as its texts are set around the line's middle.
    if (nJob != 98) {
        bool in1 = false, in2 = false;
        Line(lower.x(), lower.y(), upper.x(), upper.y(), in1, in2);
        if (StateJob(nJob)) {
            const int m = (4 * Tw) / 10;
            int ax = 0, ay = 0, bx = 0, by = 0;
            kv::MovePoint(lower.x(), lower.y(), upper.x(), upper.y(), m, ax, ay);
            kv::MovePoint(upper.x(), upper.y(), lower.x(), lower.y(), m, bx, by);
            DrawEndMarks(F, C, ax, ay, bx, by, in1, in2, w->Data[static_cast<std::size_t>(47 + 20 * Ds)],
                         w->Data[static_cast<std::size_t>(48 + 20 * Ds)], false, m, F.PrnNormalLine, true);
        }
    }
    C.Brush.Style = kv::bsClear;
    WallTexts(*w, lower, upper);
    kv::SetFontAngle(C.Font, 0);
}

bool TExStrip::WallPanel(int p, int k, int e, const WorkForBeamEx& g, const std::array<QPoint, 4>& q) {
    const auto& D = g.Data;
    const QPoint &A = q[0], &B = q[1], &Cc = q[2], &Dd = q[3];
    const double f = F.PrnJobScale;
    // Sizes in the record are millimetres. The half depths c1 and c2 stay in millimetres and are
    // added inside px, but h1 and h2 are already pixels and must be added outside it.
    auto px = [f](double mm) { return Trunc(mm * f); };
    // Half depths of the end columns (a steel column counts from its axis)
    // and of the two girders.
    auto halfDepth = [&](int at) {
        const WorkForColEx* c = ColumnRecord(NodeAt(at, k)[kFrameColumn]);
        return c && c->Data[0] != 1 ? c->Data[static_cast<std::size_t>(1 + Dir)] / 2 : 0;
    };
    const int c1 = halfDepth(p), c2 = halfDepth(e);
    const int h1 = Trunc(f * KaiLevel[static_cast<std::size_t>(std::clamp(k, 0, kMaxFloor - 1))] / 2);
    const int h2 = Trunc(f * KaiLevel[static_cast<std::size_t>(std::clamp(k + 1, 0, kMaxFloor - 1))] / 2);
    auto quad = [&](QPoint a, QPoint b, QPoint c, QPoint d, bool outline) {
        TClipQuad clip;
        clip.Corners = {a, b, c, d};
        clip.Left = Left, clip.Right = F.PrnRight, clip.Top = Top, clip.Bottom = F.PrnBottom;
        return DrawClampedQuad(C, clip, outline);
    };
    auto rect = [&](int off, int width, int sill, int height) {
        // Openings are measured from the column face and the girder face at the lower left corner,
        // and y grows downwards, so heights are subtracted. At a scale of 0.125 an offset of 500
        // beside a half depth of 300 starts 100 pixels from the axis, and a width of 1200 takes
        // 150.
        const int xa = A.x() + px(off + c1), xb = xa + px(width);
        const int yb = A.y() - px(sill) - h1, yt = yb - px(height);
        quad(QPoint(xa, yb), QPoint(xb, yb), QPoint(xb, yt), QPoint(xa, yt), true);
    };
    const int kind = D[2];
    bool inside = false;
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    if (kind != 5) {
        C.Brush = nFrameWall == 1 ? kv::TBrush{F.GrayColor, kv::bsSolid} : kv::TBrush{kv::clBlack, kv::bsBDiagonal};
        // The panel has to be filled before its openings, which are painted over it in white. Its
        // result alone is returned; whether an opening is cut does not matter to Wall.
        inside = quad(A, B, Cc, Dd, false);
        // Openings are left white whatever the panel's fill.
        C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        switch (kind) {
        case 1:
        case 2:
            rect(D[5], D[6], D[7], D[8]);
            if (kind == 2) rect(D[87], D[88], D[89], D[90]);
            break;
        case 3: {
            // An opening with a margin of 0 runs to the column axis. From 1 on the margin counts
            // from the column face, so the half depth is added.
            const int xa = A.x() + px(D[5] + (D[5] >= 1 ? c1 : 0));
            const int xb = B.x() - px(D[6] + (D[6] >= 1 ? c2 : 0));
            quad(ExOnEdgeX(A, B, xa), ExOnEdgeX(A, B, xb), ExOnEdgeX(Dd, Cc, xb), ExOnEdgeX(Dd, Cc, xa), true);
            break;
        }
        case 4: {
            // The lower margin is taken upwards from the lower left node and the upper one
            // downwards from the upper left node. As for kind 3, a margin of 0 means no girder
            // half depth is added.
            const int yb = A.y() - px(D[5]) - (D[5] >= 1 ? h1 : 0);
            const int yt = Dd.y() + px(D[6]) + (D[6] >= 1 ? h2 : 0);
            quad(ExOnEdgeY(A, Dd, yb), ExOnEdgeY(B, Cc, yb), ExOnEdgeY(B, Cc, yt), ExOnEdgeY(A, Dd, yt), true);
            break;
        }
        case 6: {
            const int entry = D[86];
            // Entry numbers start at 1, and both the declared count and the real size of the list
            // are checked, since the number comes from the member record.
            if (entry < 1 || entry > nWallList3 || entry >= static_cast<int>(WallList3.size())) break;
            const auto& o = WallList3[static_cast<std::size_t>(entry)];
            // The first value is the number of openings, followed by four values for each. The
            // count is limited to what the list can hold: 17 values leave room for 4 openings.
            const int count = std::min<int>(o[0], (static_cast<int>(o.size()) - 1) / 4);
            for (int i = 0; i < count; ++i) {
                const int off = o[1 + 4 * i], w = o[2 + 4 * i], sill = o[3 + 4 * i], h = o[4 + 4 * i];
                if (w == 0 || h == 0) break;
                rect(off, w, sill, h);
            }
            break;
        }
        default:
            break;
        }
    } else {
        C.Brush = kv::TBrush{kv::clWhite, kv::bsSolid};
        inside = quad(A, B, Cc, Dd, false);
        // Here the fill is reversed: the bay is white and the wall is a grey strip of width D[6],
        // set off from the face of the left column.
        const int xa = A.x() + px(D[5] + c1), xb = xa + px(D[6]);
        C.Brush = kv::TBrush{F.GrayColor, kv::bsSolid};
        quad(ExOnEdgeX(A, B, xa), ExOnEdgeX(A, B, xb), ExOnEdgeX(Dd, Cc, xb), ExOnEdgeX(Dd, Cc, xa), true);
        C.Brush.Color = kv::clWhite;
    }
    // Brush and pen are reset, because the lines and texts drawn next would otherwise take over
    // the fill.
    C.Brush.Style = kv::bsClear;
    C.Pen = kv::TPen{kv::clBlack, F.PrnNormalLine, kv::psSolid};
    return inside;
}

void TExStrip::WallTexts(const WorkForBeamEx& w, QPoint lower, QPoint upper) {
    const auto& V = w.Data;
    const auto& R = w.Rslt;
    const auto Vi = [&](int i) { return V[static_cast<std::size_t>(i)]; };
    const auto Ri = [&](int i) { return R[static_cast<std::size_t>(i)]; };
    const int J = lower.x(), K = lower.y(), L = upper.x(), M = upper.y();
    const int wx = (J + L) / 2, wy = (K + M) / 2;
    const int m = (4 * Tw) / 10, r = (4 * Tw) / 15;
    const bool positive = AddCond[static_cast<std::size_t>(kAddSignsX + Dir)] == 0;
    const float s = positive ? 1.0f : -1.0f;
    auto len = [](const QString& t) { return static_cast<int>(t.size()); };
    switch (nJob) {
    case 91: {
        const QString t = ExInt(positive ? R[64] : R[65]);
        // The one strength is printed at both ends, on sides that swap with the sign of loading as
        // for columns.
        if (!positive) {
            UpText(J + r, K - r - Tw, t);
            UpText(L - r - Th, M + r + (len(t) + 1) * Tw, t);
        } else {
            UpText(J - r - Th, K - r - Tw, t);
            UpText(L + r, M + r + (len(t) + 1) * Tw, t);
        }
        break;
    }
    case 92: {
        UpText(wx - r - Th, wy + 2 * Tw, ExInt(positive ? R[66] : R[67]));
        QString t = ExInt(R[98]) + QStringLiteral("T"), c = ExInt(R[97]) + QStringLiteral("C");
        int nl = 0;
        kv::AlignTexts(t, c, nl);
        UpText(wx + r, wy + 3 * Tw, t);
        UpText(wx + 2 * r + Th, wy + 3 * Tw, c);
        break;
    }
    case 93: {
        const QString t = ExInt(R[82]), q = ExInt(R[84]);
        if (!positive) {
            UpText(J + r, K - r - 3 * Tw, t);
            UpText(L + r, M + r + (len(t) + 1) * Tw, t);
            // The shear value goes to the side of the line away from the end values: left of it
            // here, right of it for the other sign.
            UpText(wx - r - Th, wy + len(q) * Tw / 2, q);
        } else {
            UpText(J - r - Th, K - r - Tw, t);
            UpText(L - r - Th, M + r + (len(t) + 1) * Tw, t);
            UpText(wx + r, wy + len(q) * Tw / 2, q);
        }
        break;
    }
    case 94:
    case 101:
        // The upper-end moment has no place of its own beside the girder
        // values and is left out.
        UpText(J + r, K - r - Tw, ExInt(s * Ri(68 + 25 * Ds)));
        break;
    case 95:
    case 102: {
        const float N = Ri(71 + 25 * Ds);
        QString q = ExInt(s * Ri(70 + 25 * Ds)), a = ExInt(std::fabs(N));
        int nl = 0;
        kv::AlignTexts(q, a, nl);
        a += N <= 0.001f ? QStringLiteral("T") : QStringLiteral("C");
        const int shear = Vi(49 + 20 * Ds);
        if (shear == 2) {
            q += ExStep(Vi(73 + 9 * Ds));
            UpText(wx - r - Th, wy + len(q) * Tw / 2, q);
        } else {
            UpText(wx - r - Th, wy + 2 * Tw, q);
            // Shear state 1 puts a white triangle at the middle and no step number; the black one
            // in the column figure stands for tension.
            if (shear == 1) DrawTriangleMark(C, wx, wy, m, F.PrnNormalLine, false);
        }
        // Tension and compression have a state each but share the step number at 74 + 9 * Ds.
        if (Vi(75 + 9 * Ds) == 2 || Vi(76 + 9 * Ds) == 2) {
            a += ExStep(Vi(74 + 9 * Ds));
            UpText(wx + r, wy + len(a) * Tw / 2, a);
        } else {
            UpText(wx + r, wy + 2 * Tw, a);
        }
        break;
    }
    case 96:
    case 104: {
        QString t;
        if (Vi(49 + 20 * Ds) == 2) t = QStringLiteral("×せん断") + ExStep(Vi(73 + 9 * Ds));
        else if (Vi(75 + 9 * Ds) == 2) t = QStringLiteral("×引張") + ExStep(Vi(74 + 9 * Ds));
        else if (Vi(76 + 9 * Ds) == 2) t = QStringLiteral("×圧縮") + ExStep(Vi(74 + 9 * Ds));
        GothicText(wx - Tw, wy - Tw, t);
        break;
    }
    case 98: {
        Text(wx - Tw, wy - Th, ExRankName(kExWallRankNames, V[46]));
        if (R[101] < 1.0f) {
            QString a = ExFixedTrim("%6.3f", R[63]), b = ExShareRatio(R[103], true);
            if (nRankContents > 0) a += QStringLiteral(":τu/Fc"), b += QStringLiteral(":Qu/Qm");
            Text(wx - Tw * (len(a) / 2), wy + r, a);
            Text(wx - Tw * (len(b) / 2), wy + 2 * r + Th, b);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Supports
// ---------------------------------------------------------------------------

void TExStrip::Supports(int p) {
    const int nY = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    // Frames are numbered through both directions: 0 to nY lie in the first and the rest follow.
    // With nY = 4, frame 5 gives x = 0 and frame 7 gives x = 2, and p then runs along y.
    const int x = Dir == 0 ? p : Frame - nY - 1, y = Dir == 0 ? Frame : p;
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= ExNodeQ.size() ||
        static_cast<std::size_t>(y) >= ExNodeQ[static_cast<std::size_t>(x)].size())
        return;
    const auto& Q = ExNodeQ[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const std::size_t sg = Neg != 0 ? 1 : 0;
    if (!(Q[0][sg] >= 0.1f)) return;
    const bool hasStat = static_cast<std::size_t>(x) < ExNodeN.size() &&
                         static_cast<std::size_t>(y) < ExNodeN[static_cast<std::size_t>(x)].size();
    // A support without a state record reads as 0, which ends the force and failure figures at
    // their first test.
    auto stat = [&](int j) {
        return hasStat ? ExNodeN[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][static_cast<std::size_t>(j)][sg]
                       : int16_t(0);
    };
    int Px = 0, Py = 0;
    At(p, 0, Px, Py);
    const int tx = Px - 2 * Tw, ty = Py + Th + Th / 2;
    const int d = Dir;
    switch (nJob) {
    case 92: {
        if (x >= static_cast<int>(SupportCap.size()) || y >= static_cast<int>(SupportCap[0].size())) return;
        const auto& cap = SupportCap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        // The capacities are stored in hundredths of the printed unit, and the upward one has Q[0]
        // added: 25000 and a Q[0] of 300 print as 550. The downward one prints without this term,
        // and only when it is above 0.
        QString a = ExInt(cap[0] * 0.01f + Q[0][sg]), b = ExInt(cap[1] * 0.01f);
        int nl = 0;
        kv::AlignTexts(a, b, nl);
        Text(tx, ty, QStringLiteral("↑ ") + a);
        if (cap[1] > 0) Text(tx, Py + 2 * Th + Th / 2 + (4 * Tw) / 10, QStringLiteral("↓ ") + b);
        break;
    }
    case 95:
    case 102: {
        if (stat(2 + d) <= 0) return;
        const float v = Q[static_cast<std::size_t>(1 + d + 2 * Ds)][sg];
        // The arrow carries the sign, so the number is printed without one; a force of exactly 0
        // gets the downward arrow.
        QString t = v > 0 ? QStringLiteral("↑") + ExInt(v) : QStringLiteral("↓") + ExInt(-v);
        if (stat(d + 4 * Ds) != 0) t += ExStep(stat(6 + d + 2 * Ds));
        Text(tx, ty, t);
        break;
    }
    case 96:
    case 104: {
        const int failure = stat(d + 4 * Ds);
        if (stat(2 + d) <= 0 || failure == 0) return;
        GothicText(tx, ty,
                   (failure == 1 ? QStringLiteral("×浮上り") : QStringLiteral("×圧壊")) + ExStep(stat(6 + d + 2 * Ds)));
        break;
    }
    default:
        break;
    }
}

} // namespace kv6::exframe
