// The floor plans of the wall-type report, one plan per floor, cut into
// tiles where a floor is wider or taller than the printable area: the
// framing plan (job 2), the node moves (3), the additional member and node
// loads (20, 21) and the result plans of the bearing walls (32, 33, 37, 38,
// 52).  Every tile continuing a floor repeats the last axis of the tile
// before it.
#include "common/BuildingNames.h"
#include "common/FontAngle.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "common/SubGrid.h"
#include "common/TextNumbers.h"
#include "common/report/PlanClip.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Frames.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/Drawings.h"
#include "walltype/report/TextChapters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace kvw2 {

namespace {

// Wall items read by the result plans (whole-record numbering).
constexpr int kPlanWallThick = 0, kPlanWallBelow = 4, kPlanWallLength = 15;
constexpr int kPlanWallAxial = 22, kPlanWallCentreX = 24, kPlanWallCentreY = 25, kPlanWallTan = 26;
constexpr int kPlanWallSeismicReaction = 30, kPlanWallSnowAxial = 32, kPlanWallAlpha = 38,
              kPlanWallGround = 40;

// The name part of entry `entry` of a name list, trimmed; empty when the
// list has no such entry.
QString PlanEntryName(const QStringList& names, int entry) {
    return entry >= 0 && entry < names.size() ? kv::ListEntryName(names[entry]).trimmed() : QString();
}

const BeamRow* PlanBeamRow(int row) {
    if (row < 0 || row > nBeamInfo || row >= static_cast<int>(BeamInfo.size())) return nullptr;
    return &BeamInfo[row];
}

bool PlanWallIndex(int w) {
    return w >= 1 && w <= nWallCol && w < static_cast<int>(WallColData.size());
}

// The solid parts of the wall of kind 0 to 3 under beam row b, along a line
// of length len (mm from its start): the whole line, the line less one or
// two gaps (the two openings' offset and width), or a partial wall (start
// and length in the first opening's items).  Other kinds have none.
std::vector<std::pair<double, double>> PlanWallPieces(const BeamRow& b, int kind, double len) {
    const double s1 = b[kBeamOpen1Pos], w1 = b[kBeamOpen1Width], s2 = b[kBeamOpen2Pos],
                 w2 = b[kBeamOpen2Width];
    switch (kind) {
    case 0:
        return {{0, len}};
    case 1:
        return {{0, s1}, {s1 + w1, len}};
    case 2:
        return {{0, s1}, {s1 + w1, s2}, {s2 + w2, len}};
    case 3:
        return {{s1, s1 + w1}};
    default:
        return {};
    }
}

// "<n>" or "<n:comment>" of a defined member load; empty otherwise.
QString PlanLoadLabel(int entry) {
    if (entry < 0 || entry > nMemberLoad || entry >= kListCount) return {};
    const BeamLoad& l = MemberLoad[entry];
    if (l.UserNum <= 0) return {};
    const QString comment = l.Comment.trimmed();
    if (bOutLoadCom && !comment.isEmpty()) return QStringLiteral("<%1:%2>").arg(l.UserNum).arg(comment);
    return QStringLiteral("<%1>").arg(l.UserNum);
}

// One tile of a floor plan: the device position of the model, the clip
// bounds and the small font's cell, and the layer routines.
class TW2PlanTile {
public:
    TW2PlanTile(TReportEngine& e, kv::TCanvas& c, int job, int floor) : E(e), C(c), Job(job), Floor(floor) {}

    TReportEngine& E;
    kv::TCanvas& C;
    int Job, Floor;
    int Tw = 0, Th = 0;           // small font
    int OriginX = 0, OriginY = 0; // device position of model (0, 0) plus the shifts
    int ShiftX = 0, ShiftY = 0;   // F and H: the tile's first axis from axis 0
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int nX = 0, nY = 0;

    double Scale() const { return PrnDrawScale; }
    int Px(double mm) const { return kv::Round(mm * Scale()); }
    // Device point of grid point (ix, iy).
    QPoint Node(int ix, int iy) const {
        const auto& v = NodeView[ix][iy];
        return QPoint(v[1] + OriginX - ShiftX, v[2] + OriginY - ShiftY);
    }
    // Device point of a model point: X from X axis 0, Y from Y axis 0 up.
    QPoint Model(double x, double y) const {
        const double down = AxisPos[kYAxisNameBase + nY] - y;
        return QPoint(OriginX + Px(x) - ShiftX, OriginY + Px(down) - ShiftY);
    }
    bool Inside(QPoint p) const { return Left <= p.x() && p.x() <= Right && Top <= p.y() && p.y() <= Bottom; }
    // The segment cut to the clip bounds; false when nothing of it shows.
    // whole: both ends lay inside.
    bool Clip(QPoint& a, QPoint& b, bool* whole = nullptr) const {
        int x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y(), in1 = 0, in2 = 0;
        if (!kv::ClipVisible(Left, Right, Top, Bottom, x1, y1, x2, y2, in1, in2)) return false;
        a = QPoint(x1, y1);
        b = QPoint(x2, y2);
        if (whole) *whole = in1 + in2 == 2;
        return true;
    }

    void Pen(int width) {
        C.Pen.Style = kv::psSolid;
        C.Pen.Color = kv::clBlack;
        C.Pen.Width = width;
    }
    // A band of the given width along the visible part of a-b: white with a
    // black outline, or filled black without one.
    void Band(QPoint a, QPoint b, int width, bool black) {
        if (!Clip(a, b)) return;
        std::array<QPoint, 5> p;
        kv::LineToBox(a.x(), a.y(), b.x(), b.y(), width, p);
        C.Brush.Style = kv::bsSolid;
        C.Brush.Color = black ? kv::clBlack : kv::clWhite;
        Pen(E.PrnNormalLine);
        if (black) C.Pen.Style = kv::psClear;
        C.Polygon(QPolygon({p[0], p[1], p[2], p[3]}));
        Pen(E.PrnNormalLine);
        C.Brush.Style = kv::bsClear;
    }
    // The piece from d1 to d2 (mm) along a member of length len (mm) whose
    // device ends are a and b.
    static void Piece(QPoint a, QPoint b, double len, double d1, double d2, QPoint& p1, QPoint& p2) {
        int x = 0, y = 0;
        kv::GetDivPoint(a.x(), a.y(), b.x(), b.y(), static_cast<float>(len), static_cast<float>(d1), x, y);
        p1 = QPoint(x, y);
        kv::GetDivPoint(a.x(), a.y(), b.x(), b.y(), static_cast<float>(len), static_cast<float>(d2), x, y);
        p2 = QPoint(x, y);
    }
    // A label beside the member a-b, halfWidth pixels off its line: above a
    // horizontal member, left of a vertical one (turned), along an oblique
    // one (turned to it, on its upper side); centred on the member.
    void LabelBeside(QPoint a, QPoint b, int halfWidth, const QString& text) {
        if (text.isEmpty()) return;
        C.Brush.Style = kv::bsClear;
        const int off = halfWidth + Th + 4;
        const int w = C.TextWidth(text);
        const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        if (a.y() == b.y()) {
            C.TextOut(m.x() - w / 2, a.y() - off, text);
            return;
        }
        if (a.x() == b.x()) {
            kv::SetFontAngle(C.Font, 90);
            C.TextOut(a.x() - off, m.y() + w / 2, text);
            kv::SetFontAngle(C.Font, 0);
            return;
        }
        if (a.x() > b.x()) std::swap(a, b);
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
        const double angle = -std::atan2(uy, ux) * 180.0 / std::numbers::pi;
        kv::SetFontAngle(C.Font, static_cast<float>(angle));
        // The text's top left corner: back half its width along the member
        // and out to the upper side (normal (uy, -ux) on the page).
        C.TextOut(m.x() + kv::Round(uy * off - ux * w / 2.0), m.y() + kv::Round(-ux * off - uy * w / 2.0),
                  text);
        kv::SetFontAngle(C.Font, 0);
    }

    // The end grid point of the wall beam starting at (ix, iy) in dir;
    // false when the beam row or its end lies outside the tables.
    bool BeamEnd(int ix, int iy, int dir, int& row, int& ex, int& ey) const {
        row = NodeInfo[ix][iy][dir == 0 ? kNodeBeamX : kNodeBeamY];
        const BeamRow* b = PlanBeamRow(row);
        if (!b || (*b)[kBeamMark] < 0) return false;
        const int n = std::max<int>(1, (*b)[kBeamSpans]);
        ex = dir == 0 ? ix + n : ix;
        ey = dir == 0 ? iy : iy + n;
        return ex <= nX && ey <= nY;
    }
    double BeamLength(int ix, int iy, int ex, int ey) const {
        return kv::SegmentLength(GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1), GetNodePos(ex, ey, 0),
                                 GetNodePos(ex, ey, 1));
    }

    void DrawLayers();
    void DrawPlanSpan(int span);
    void DrawSlabMark(const kv::SubFrame& pattern, const kv::SubFrameWork& work,
                      const std::vector<QPoint>& pix, int panel);
    void DrawSubBeam(const kv::SubFrame& pattern, const kv::SubFrameWork& work,
                     const std::vector<QPoint>& pix, int row);
    void DrawCantiSlab(int dir, int ix, int iy);
    void DrawPlanWall(int dir, int ix, int iy);
    void DrawBeamLoadMark(int dir, int ix, int iy);
    void DrawWallPieces(int dir, int ix, int iy);
    void PrnWallValue(int wall, bool yWall, int halfBox);
    void DrawPlanNode(int ix, int iy);
    void DrawCentres();
};

// The drawing order of a span's small beams (rows of the pattern): a small
// beam that carries others comes after them.  n is the number of free
// sides of the span.
std::vector<int> PlanSubBeamOrder(const kv::SubFrame& pattern, kv::SubFrameWork& work, int n) {
    std::vector<int> plain, raised;
    for (int k = 0; k < kv::kSubFrameBeams; ++k) {
        if (pattern.Beam[k][kv::kSubBeamMark] == -1) continue;
        (pattern.Beam[k][9] == 0 ? plain : raised).push_back(k);
    }
    if (n != 2 && plain.empty()) return {};
    if (!raised.empty() || n == 2) {
        plain.insert(plain.end(), raised.begin(), raised.end());
        return plain;
    }
    const int nx = pattern.Data[kv::kSubCountX], ny = pattern.Data[kv::kSubCountX + 1];
    auto valid = [&](int p) { return p >= 0 && p <= work.MaxPoint && p < kv::kSubGridPoints; };
    auto links = [&](int p, int a, int b) { return work.SubView[p][a] + work.SubView[p][b]; };
    // A row is free when nothing crosses its ends: the links across the row
    // at its start and its end (an end on the span's border is free).
    const int c = plain.back();
    std::vector<int> level(plain.size(), 0);
    for (int k = 1;; ++k) {
        std::vector<size_t> got;
        for (size_t i = 0; i < plain.size(); ++i) {
            if (level[i] != 0) continue;
            int a = pattern.Beam[plain[i]][kv::kSubBeamStart], b = pattern.Beam[plain[i]][kv::kSubBeamEnd];
            if (!valid(a) || !valid(b)) continue;
            int ia, ja, ib, jb;
            kv::SubPointPos(a, nx, ia, ja);
            kv::SubPointPos(b, nx, ib, jb);
            int sum = 0;
            if (ja == jb && ia != ib) {
                if (ia > ib) std::swap(a, b), std::swap(ia, ib);
                if (ia != 0) sum += links(a, kv::kSubLinkMinusY, kv::kSubLinkPlusY);
                if (ib != nx + 1) sum += links(b, kv::kSubLinkMinusY, kv::kSubLinkPlusY);
            } else if (ia == ib && ja != jb) {
                if (ja > jb) std::swap(a, b), std::swap(ja, jb);
                if (ja != 0) sum += links(a, kv::kSubLinkMinusX, kv::kSubLinkPlusX);
                if (jb != ny + 1) sum += links(b, kv::kSubLinkMinusX, kv::kSubLinkPlusX);
            } else {
                continue; // neither horizontal nor vertical: no level
            }
            if (sum == 0) got.push_back(i);
        }
        for (size_t i : got) {
            level[i] = k;
            int ia, ja, ib, jb;
            kv::SubPointPos(pattern.Beam[plain[i]][kv::kSubBeamStart], nx, ia, ja);
            kv::SubPointPos(pattern.Beam[plain[i]][kv::kSubBeamEnd], nx, ib, jb);
            if (ja == jb) {
                for (int u = std::min(ia, ib) + 1; u < std::max(ia, ib); ++u) {
                    const int p = kv::SubPointIndex(u, ja, nx);
                    if (valid(p))
                        work.SubView[p][kv::kSubLinkMinusX] = work.SubView[p][kv::kSubLinkPlusX] = 0;
                }
            } else {
                for (int u = std::min(ja, jb) + 1; u < std::max(ja, jb); ++u) {
                    const int p = kv::SubPointIndex(ia, u, nx);
                    if (valid(p))
                        work.SubView[p][kv::kSubLinkMinusY] = work.SubView[p][kv::kSubLinkPlusY] = 0;
                }
            }
        }
        const bool all = std::all_of(level.begin(), level.end(), [](int l) { return l != 0; });
        if (all || k >= std::max(c, static_cast<int>(plain.size()))) break;
    }
    std::vector<int> order;
    const int top = *std::max_element(level.begin(), level.end());
    for (int l = top; l >= 0; --l)
        for (size_t i = 0; i < plain.size(); ++i)
            if (level[i] == l) order.push_back(plain[i]);
    return order;
}

void TW2PlanTile::DrawLayers() {
    auto eachBeam = [&](auto&& draw) {
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y) {
                if (x < nX) draw(0, x, y);
                if (y < nY) draw(1, x, y);
            }
    };
    if (Job == 2 || Job == 20) {
        for (int s = 0; s <= nSpanList && s < kSpanListCount; ++s) {
            const int x = SpanList[s][0], y = SpanList[s][2];
            if (x < 0 || y < 0 || x > nX || y > nY) continue;
            if (NodeInfo[x][y][kNodeFraming] != -1) DrawPlanSpan(s);
        }
        eachBeam([&](int d, int x, int y) {
            const BeamRow* b = PlanBeamRow(NodeInfo[x][y][d == 0 ? kNodeBeamX : kNodeBeamY]);
            if (b && (*b)[kBeamMark] >= 0 && (*b)[kBeamCantiFlag] > 0) DrawCantiSlab(d, x, y);
        });
        eachBeam([&](int d, int x, int y) {
            if (Job == 2)
                DrawPlanWall(d, x, y);
            else
                DrawBeamLoadMark(d, x, y);
        });
    } else if (Job == 32 || Job == 33 || Job == 37 || Job == 38 || Job == 52) {
        eachBeam([&](int d, int x, int y) { DrawWallPieces(d, x, y); });
        if (Job == 38) DrawCentres();
    } else if (Job == 3 || Job == 21) {
        for (int x = 0; x <= nX; ++x)
            for (int y = 0; y <= nY; ++y)
                if (NodeInfo[x][y][kNodeState] != -1) DrawPlanNode(x, y);
    }
    Pen(E.PrnNormalLine);
    C.Brush.Style = kv::bsClear;
}

// ---------------------------------------------------------------------------
// Floor framing of a span
// ---------------------------------------------------------------------------

void TW2PlanTile::DrawPlanSpan(int span) {
    const auto& s = SpanList[span];
    const int x0 = s[0], x1 = s[1], y0 = s[2], y1 = s[3];
    if (x0 < 0 || y0 < 0 || x1 > nX || y1 > nY || x0 >= x1 || y0 >= y1) return;
    const int slot = NodeInfo[x0][y0][kNodeFraming];
    if (slot < 0 || slot > nSlabInfo || slot >= kSlabInfoCount) return;
    // A copy: the report never changes the floor's patterns.
    kv::SubFrame pattern = SlabInfo[slot];
    kv::SubFrameWork work{};
    auto corner = [](int ix, int iy) {
        return kv::SinglePoint{GetNodePos(ix, iy, 0), GetNodePos(ix, iy, 1)};
    };
    work.MainGrid = {corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    if (!kv::MakeSubGrid(pattern, work, false)) return;
    std::array<int, 4> counts{};
    FitSubGrid(span, pattern, work, true, counts);
    // Device points from the span's first corner.
    const QPoint base = Node(x0, y0);
    const kv::SinglePoint c0 = work.MainGrid[0];
    std::vector<QPoint> pix(kv::kSubGridPoints);
    for (int p = 0; p <= work.MaxPoint && p < kv::kSubGridPoints; ++p)
        pix[p] = QPoint(base.x() + Px(work.SubGrid[p].x - c0.x), base.y() - Px(work.SubGrid[p].y - c0.y));
    const std::span<const QString> names(JikuKaiName);
    kv::SetCantiLine(names.first(kYAxisNameBase), names.subspan(kYAxisNameBase, kMaxAxis), y0, y1, x0, x1,
                     work);
    kv::MakeSubView(pattern, work);
    kv::MakeSlabView(pattern, work);
    if (Job == 2) {
        for (int k = 0; k < work.SlabNum && k < kv::kSubFrameSlabs; ++k) DrawSlabMark(pattern, work, pix, k);
        const int free = work.CantiLine[0] + work.CantiLine[1] + work.CantiLine[2] + work.CantiLine[3];
        for (int k : PlanSubBeamOrder(pattern, work, free)) DrawSubBeam(pattern, work, pix, k);
        return;
    }
    for (int k = 0; k < kv::kSubFrameBeams; ++k)
        if (pattern.Beam[k][kv::kSubBeamMark] != -1) DrawSubBeam(pattern, work, pix, k);
}

void TW2PlanTile::DrawSlabMark(const kv::SubFrame& pattern, const kv::SubFrameWork& work,
                               const std::vector<QPoint>& pix, int panel) {
    if (!bOutSubMark) return;
    const auto& corners = work.SlabView[panel];
    const int mark = kv::PanelSlabMark(pattern, corners[0]);
    if (mark < 0 || mark >= SlabName.size()) return;
    QPoint q[4];
    for (int k = 0; k < 4; ++k) {
        if (corners[k] > work.MaxPoint) return;
        q[k] = pix[corners[k]];
        if (!Inside(q[k])) return; // a label is printed whole or not at all
    }
    QString text = PlanEntryName(SlabName, mark);
    const std::optional<int> row = kv::TryListEntryNumber(SlabName[mark]);
    if (row && *row >= 0 && *row <= nSlabList && *row < kListCount) {
        switch (SlabList[*row].XY) {
        case 1:
            text += QStringLiteral("(X)");
            break;
        case 2:
            text += QStringLiteral("(Y)");
            break;
        case 3:
            text += QStringLiteral("(短)");
            break;
        default:
            break;
        }
    }
    // The middle of the diagonal; of a span that is not an axis-parallel
    // rectangle the mean of both diagonals' middles.
    double mx = (q[0].x() + q[3].x()) / 2.0, my = (q[0].y() + q[3].y()) / 2.0;
    if (!work.GridFlag) {
        mx = (mx + (q[1].x() + q[2].x()) / 2.0) / 2.0;
        my = (my + (q[1].y() + q[2].y()) / 2.0) / 2.0;
    }
    C.Brush.Style = kv::bsClear;
    C.TextOut(kv::Round(mx) - C.TextWidth(text) / 2, kv::Round(my) - Th / 2, text);
    // A panel on a free side shows its outline (no beam bounds it there).
    if (work.CantiLine[0] + work.CantiLine[1] + work.CantiLine[2] + work.CantiLine[3] > 0) {
        Pen(E.PrnNormalLine);
        C.Polygon(QPolygon({q[0], q[1], q[3], q[2]}));
    }
}

void TW2PlanTile::DrawSubBeam(const kv::SubFrame& pattern, const kv::SubFrameWork& work,
                              const std::vector<QPoint>& pix, int row) {
    const auto& b = pattern.Beam[row];
    const int s = b[kv::kSubBeamStart], e = b[kv::kSubBeamEnd];
    if (s < 0 || e < 0 || s > work.MaxPoint || e > work.MaxPoint || s == e) return;
    const QPoint a0 = pix[s], b0 = pix[e];
    QPoint a = a0, c = b0;
    bool whole = false;
    if (!Clip(a, c, &whole)) return;
    const double len =
        kv::SegmentLength(work.SubGrid[s].x, work.SubGrid[s].y, work.SubGrid[e].x, work.SubGrid[e].y);
    const int mark = b[kv::kSubBeamMark];
    const int sRow =
        mark >= 0 && mark < SubBeamName.size() ? kv::TryListEntryNumber(SubBeamName[mark]).value_or(-1) : -1;
    if (Job == 2) {
        int width = 0;
        if (sRow >= 0 && sRow < kListCount)
            width = SubBeamList[sRow][0] == 1 ? kv::Trunc(SubBeamList[sRow][3] / 10.0 * Scale())
                                              : kv::Trunc(SubBeamList[sRow][2] * Scale());
        Band(a0, b0, width, false);
        if (whole) LabelBeside(a0, b0, width / 2, PlanEntryName(SubBeamName, mark));
        // A wall standing on the small beam, black.
        const int wall = b[kv::kSubBeamWall];
        const int wWidth = kv::Trunc(b[kv::kSubBeamWallThick] * Scale());
        if (wall == 2) {
            Band(a0, b0, wWidth, true);
        } else if (wall == 1 && len > 0) {
            const double d1 = b[kv::kSubBeamWallStart];
            if (d1 <= len) {
                QPoint p1, p2;
                Piece(a0, b0, len, d1, std::min(len, d1 + b[kv::kSubBeamWallLen]), p1, p2);
                Band(p1, p2, wWidth, true);
            }
        }
        return;
    }
    // Job 20: the line and the loads it carries.
    Pen(E.PrnNormalLine);
    C.MoveTo(a.x(), a.y());
    C.LineTo(c.x(), c.y());
    QString label = PlanLoadLabel(b[kv::kSubBeamLoad]);
    if (b[kv::kSubBeamWall] > 0) {
        const float w = b[kv::kSubBeamWallThick] * E.PrnKaiTmp[Floor][1] / 1000.0f + b[5] / 1000.0f;
        const QString wt = QString::asprintf("%6.2f", w).trimmed();
        const QString part =
            b[kv::kSubBeamWall] == 2
                ? QStringLiteral("全長")
                : QStringLiteral("%1-%2").arg(b[kv::kSubBeamWallStart]).arg(b[kv::kSubBeamWallLen]);
        const QString wallText =
            QStringLiteral("( ") + wt + QStringLiteral(":") + part + QStringLiteral(" )");
        label = label.isEmpty() ? wallText : label + QStringLiteral(" ") + wallText;
    }
    if (whole) LabelBeside(a0, b0, 0, label);
}

// ---------------------------------------------------------------------------
// Wall beams
// ---------------------------------------------------------------------------

void TW2PlanTile::DrawCantiSlab(int dir, int ix, int iy) {
    int row = 0, ex = 0, ey = 0;
    if (!BeamEnd(ix, iy, dir, row, ex, ey)) return;
    const BeamRow& b = BeamInfo[row];
    QPoint p1 = Node(ix, iy), p2 = Node(ex, ey);
    const double len = BeamLength(ix, iy, ex, ey);
    const int A = b[kBeamCantiBack1], B = b[kBeamCantiBack2];
    if (A >= len || B >= len) return;
    const QPoint q1 = p1, q2 = p2;
    if (A != 0) {
        int x = 0, y = 0;
        if (kv::PointAlongLine(q1.x(), q1.y(), q2.x(), q2.y(), Px(A), x, y) < 0) return;
        p1 = QPoint(x, y);
    }
    if (B != 0) {
        int x = 0, y = 0;
        if (kv::PointAlongLine(q2.x(), q2.y(), q1.x(), q1.y(), Px(B), x, y) < 0) return;
        p2 = QPoint(x, y);
    }
    // The same side as the plan view puts the slab on.
    const QPoint o = kv::CantileverOffset(p1, p2, dir, b[kBeamCantiFlag], Px(b[kBeamCantiLen]));
    const QPoint o1 = p1 + o, o2 = p2 + o;
    Pen(E.PrnNormalLine);
    bool hidden = false;
    for (auto [u, v] : {std::pair{p1, o1}, std::pair{o1, o2}, std::pair{o2, p2}}) {
        if (!Clip(u, v)) {
            hidden = true;
            continue;
        }
        C.MoveTo(u.x(), u.y());
        C.LineTo(v.x(), v.y());
    }
    if (hidden) return;
    C.Brush.Style = kv::bsClear;
    const QPoint m((p1.x() + o2.x()) / 2, (p1.y() + o2.y()) / 2);
    if (Job == 2 && bOutSubMark) {
        const QString name = PlanEntryName(SlabName, b[kBeamCantiSlab]);
        C.TextOut(m.x() - C.TextWidth(name) / 2, m.y() - Th / 2, name);
    } else if (Job == 20 && b[kBeamCantiLine] > 0) {
        const QString tip =
            QStringLiteral("(") + QString::number(b[kBeamCantiLine] / 100.0, 'g', 15) + QStringLiteral(")");
        const int w = C.TextWidth(tip);
        if (dir == 0) {
            C.TextOut(m.x() - w / 2, m.y() - Th / 2, tip);
        } else {
            kv::SetFontAngle(C.Font, 90);
            C.TextOut(m.x() - Th / 2, m.y() + w / 2, tip);
            kv::SetFontAngle(C.Font, 0);
        }
    }
}

void TW2PlanTile::DrawPlanWall(int dir, int ix, int iy) {
    int row = 0, ex = 0, ey = 0;
    if (!BeamEnd(ix, iy, dir, row, ex, ey)) return;
    const BeamRow& b = BeamInfo[row];
    const QPoint a = Node(ix, iy), c = Node(ex, ey);
    QPoint va = a, vc = c;
    if (!Clip(va, vc)) return;
    const int mark = b[kBeamMark];
    const int sRow = mark < BeamName.size() ? kv::TryListEntryNumber(BeamName[mark]).value_or(-1) : -1;
    const bool listed = sRow >= 0 && sRow < kListCount;
    const int width = listed ? kv::Trunc(BeamList[sRow][2] * Scale()) : 0;
    Band(a, c, width, false);
    const QPoint mid((a.x() + c.x()) / 2, (a.y() + c.y()) / 2);
    if (listed && BeamList[sRow][22] != 1 && Inside(mid))
        LabelBeside(a, c, width / 2, PlanEntryName(BeamName, mark));
    // The wall under the beam, black, its openings left white.
    const int kind = b[kBeamWall], t = b[kBeamWallThick];
    if (kind == -1 || t <= 0) return;
    const double len = BeamLength(ix, iy, ex, ey);
    const int wWidth = kv::Trunc(t * Scale());
    const std::vector<std::pair<double, double>> pieces = PlanWallPieces(b, kind, len);
    for (auto [d1, d2] : pieces) {
        d1 = std::clamp(d1, 0.0, len), d2 = std::clamp(d2, 0.0, len);
        if (d2 <= d1) continue;
        QPoint p1, p2;
        Piece(a, c, len, d1, d2, p1, p2);
        Band(p1, p2, wWidth, true);
    }
}

void TW2PlanTile::DrawBeamLoadMark(int dir, int ix, int iy) {
    int row = 0, ex = 0, ey = 0;
    if (!BeamEnd(ix, iy, dir, row, ex, ey)) return;
    QPoint a = Node(ix, iy), c = Node(ex, ey);
    const QPoint a0 = a, c0 = c;
    if (!Clip(a, c)) return;
    Pen(E.PrnBoldLine);
    C.MoveTo(a.x(), a.y());
    C.LineTo(c.x(), c.y());
    Pen(E.PrnNormalLine);
    const QPoint mid((a0.x() + c0.x()) / 2, (a0.y() + c0.y()) / 2);
    if (Inside(mid)) LabelBeside(a0, c0, 0, PlanLoadLabel(BeamInfo[row][kBeamLoad]));
}

// ---------------------------------------------------------------------------
// Bearing walls with their values
// ---------------------------------------------------------------------------

void TW2PlanTile::DrawWallPieces(int dir, int ix, int iy) {
    int row = 0, ex = 0, ey = 0;
    if (!BeamEnd(ix, iy, dir, row, ex, ey)) return;
    if (NodeInfo[ix][iy][kNodeState] > 0 || NodeInfo[ex][ey][kNodeState] > 0) return;
    const BeamRow& b = BeamInfo[row];
    const int kind = b[kBeamWall];
    if (kind < 0 || kind > 3) return;
    // The frame of the wall's line and the coordinates along it.
    const int frame = dir == 0 ? iy : nY + 1 + ix;
    const double f1 = FramePosValue(frame, dir == 0 ? ix : iy, 0);
    const double f2 = FramePosValue(frame, dir == 0 ? ex : ey, 0);
    const double len = f2 - f1;
    if (len <= 0) return;
    const std::vector<std::pair<double, double>> pieces = PlanWallPieces(b, kind, len);
    const QPoint a = Node(ix, iy), c = Node(ex, ey);
    const int box = kv::Trunc(100 * Scale());
    for (auto [d1, d2] : pieces) {
        d1 = std::clamp(d1, 0.0, len), d2 = std::clamp(d2, 0.0, len);
        if (d2 <= d1) continue;
        const int wall = FindFrameSegId(frame, Floor + 1, static_cast<float>(f1 + (d1 + d2) / 2), 1);
        if (!PlanWallIndex(wall)) continue;
        QPoint p1, p2;
        Piece(a, c, len, d1, d2, p1, p2);
        Band(p1, p2, box, true);
        PrnWallValue(wall, dir == 1, box / 2);
    }
}

void TW2PlanTile::PrnWallValue(int wall, bool yWall, int halfBox) {
    const TWallCol& w = WallColData[wall];
    const QPoint p = Model(w.RsltItem(kPlanWallCentreX - 20), w.RsltItem(kPlanWallCentreY - 20));
    if (!Inside(p)) return;
    QString upper, lower;
    switch (Job) {
    case 32:
        upper = kv::RealToStr1(w.RsltItem(kPlanWallAxial - 20));
        break;
    case 33:
        upper = kv::RealToStr1(w.RsltItem(kPlanWallSnowAxial - 20));
        break;
    case 37: {
        const int below = w.DataItem(kPlanWallBelow);
        if (!PlanWallIndex(below)) return;
        const TWallCol& v = WallColData[below];
        upper = kv::RealToStr1(v.RsltItem(kPlanWallAxial - 20));
        // Without a design seismic force the seismic reaction was not
        // computed (-1): "-", as on the screen's plan.
        lower = HasDesignShears() ? kv::RealToStr1(v.RsltItem(kPlanWallSeismicReaction - 20)) : kNotComputedText;
        int n = 0;
        kv::AlignTexts(upper, lower, n);
        if (BetaOpt[kBetaKind] > 0 && BetaOpt[kBetaCaseDone] == 1) {
            const float g = BetaOpt[kBetaKind] == 2 && BetaOpt[kBetaPressure] == 0
                                ? FloorResult(0, kPlanWallGround)
                                : v.RsltItem(kPlanWallGround - 20);
            upper += QStringLiteral("(") + kv::RealToStr1(g) + QStringLiteral(")");
        }
        break;
    }
    case 38:
        upper = QString::asprintf("%5.2f", w.RsltItem(kPlanWallAlpha - 20)).trimmed();
        break;
    case 52:
        upper = QString::number(w.DataItem(kPlanWallLength));
        lower = QStringLiteral("(") + QString::number(w.DataItem(kPlanWallThick)) + QStringLiteral(")");
        break;
    default:
        return;
    }
    // Texts turn with the wall: item 26 is the tangent of its tilt; a Y
    // wall reads upward.
    const float t = w.RsltItem(kPlanWallTan - 20);
    float angle = static_cast<float>(std::atan(t) * 180.0 / std::numbers::pi);
    if (yWall) angle += 90.0f;
    C.Brush.Style = kv::bsClear;
    kv::SetFontAngle(C.Font, angle);
    // Each text is centred along the wall on its label point, so that a
    // value near the end of a short wall stays clear of the wall across it.
    const int wu = C.TextWidth(upper), wl = C.TextWidth(lower);
    if (!yWall) {
        C.TextOut(p.x() - wu / 2, p.y() - Th - halfBox - 2, upper);
        if (!lower.isEmpty()) C.TextOut(p.x() - wl / 2, p.y() + halfBox + 2, lower);
    } else {
        C.TextOut(p.x() - Th - halfBox - 2, p.y() + wu / 2, upper);
        if (!lower.isEmpty()) C.TextOut(p.x() + halfBox + 2, p.y() + wl / 2, lower);
    }
    kv::SetFontAngle(C.Font, 0);
}

void TW2PlanTile::DrawPlanNode(int ix, int iy) {
    const QPoint p = Node(ix, iy);
    if (!Inside(p)) return;
    const GridPoint& g = NodeInfo[ix][iy];
    const int h = E.PrnColScale;
    Pen(E.PrnNormalLine);
    C.Brush.Style = kv::bsSolid;
    C.Brush.Color = kv::clBlack;
    C.Rectangle(p.x() - h, p.y() - h, p.x() + h, p.y() + h);
    C.Brush.Style = kv::bsClear;
    QString text;
    if (Job == 3 && (g[kNodeMoved] > 0 || g[kNodeLevel] != 0)) {
        text = QStringLiteral("( %1, %2, %3 )").arg(g[kNodeMoveX]).arg(g[kNodeMoveY]).arg(g[kNodeLevel]);
    } else if (Job == 21 && g[kNodeState] == 0 && g[kNodeLoadV] > 0) {
        text = QString::number(g[kNodeLoadV] / 10.0, 'g', 15);
        const int c = g[kNodeLoad];
        if (c != -1 && c >= 0 && c < NodeLoadName.size())
            text += QStringLiteral(" ( ") + NodeLoadName[c] + QStringLiteral(" )");
    }
    if (!text.isEmpty()) C.TextOut(p.x() + h + 2, p.y() + h + 2, text);
}

void TW2PlanTile::DrawCentres() {
    const int row = Floor + 1;
    C.Brush.Style = kv::bsClear;
    const int cross = C.TextWidth(QStringLiteral("+"));
    auto mark = [&](float x, float y, const QString& text) {
        const QPoint p = Model(x, y);
        if (!Inside(p)) return;
        // The cross of the mark stands on the centre.
        C.TextOut(p.x() - cross / 2, p.y() - Th / 2, text);
    };
    mark(FloorResult(row, 36), FloorResult(row, 37), QStringLiteral("+ G"));
    mark(FloorResult(row, 38), FloorResult(row, 39), QStringLiteral("+ L"));
}

// Whether a floor takes part in a plan job.
bool PlanFloorPrinted(const TReportEngine& e, int job, int floor, int top) {
    const auto& w = e.PrnKaiWrk[floor];
    if (w[14] < 0 || w[16] < 0 || w[15] < w[14] || w[17] < w[16]) return false; // no used grid
    if (job == 37 && floor != 0) return false;
    if ((job == 32 || job == 33 || job == 38 || job == 52) && floor == top) return false;
    if (bOutEmpty) return true;
    if (job == 20) return w[5] > 0;
    if (job == 3) return w[7] > 0;
    if (job == 21) return w[8] > 0;
    return true;
}

void PlanHeadings(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    auto title = [&](const char* t, bool page, int normal, int level) {
        e.PrnTitle(canvas, QString::fromUtf8(t), Tw, Th, y, x0, page, normal, level);
    };
    switch (job) {
    case 2:
        title("1.2 略伏図", false, 0, 2);
        title("1.2.1 床伏図", true, 1, 3);
        break;
    case 3:
        title("節点の移動量", false, 1, 0);
        break;
    case 20:
        title("追加部材荷重", false, 1, 0);
        break;
    case 21:
        title("追加節点荷重", false, 1, 0);
        break;
    case 32:
        title("6.2.3 常時荷重時軸力図", true, 1, 3);
        break;
    case 33:
        title("6.2.4 積雪荷重時軸力図", true, 1, 3);
        break;
    case 37:
        title("6.4 支点反力図", true, 1, 2);
        break;
    case 38:
        title("6.5 地震時応力のねじれ補正値", true, 1, 2);
        break;
    case 52:
        title("壁量の詳細", false, 1, 0);
        break;
    default:
        break;
    }
}

// The device position of every grid point of the current floor, from the
// top left of the plan (no origin): NodeView items 1 and 2.
void SetPlanNodeView() {
    const int nX = LastAxis(0), nY = LastAxis(1);
    for (int x = 0; x <= nX; ++x)
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& g = NodeInfo[x][y];
            int px = kv::Round(AxisCumPos[0][x] * PrnDrawScale);
            int py = kv::Round(AxisCumPos[1][nY - y] * PrnDrawScale);
            if (g[kNodeMoved] > 0) {
                px += kv::Round(g[kNodeMoveX] * PrnDrawScale);
                py -= kv::Round(g[kNodeMoveY] * PrnDrawScale);
            }
            NodeView[x][y][1] = px;
            NodeView[x][y][2] = py;
        }
}

} // namespace

// ---------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------

int PageOutPlan(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    const int top = TopFloor();
    bool printed = false; // a floor was completed on this page
    // Below the last axis of a tile come the lower half of its boxed label
    // and the lower values of the walls on it: one small text height that
    // must stay above the page's bottom as well.
    int sTw = 0, sTh = 0, bTw = 0, bTh = 0;
    e.SetPrnFont(canvas, 1, sTw, sTh);
    e.SetPrnFont(canvas, 0, bTw, bTh);
    for (int j = e.JobID; j <= top; ++j) {
        const int floor = bPlanOrder ? top - j : j;
        if (j == 0 && e.PrnStartX == 0 && e.PrnStartY == 0) {
            PlanHeadings(e, canvas, job, Tw, Th, y, x0);
            PrnLegend(e, canvas, job, Tw, Th, y, x0);
            if (job == 33 && e.nPrnJob[33][0] == 0) {
                canvas.Brush.Style = kv::bsClear;
                canvas.TextOut(x0 + 6 * Tw, y, QStringLiteral("該当するデータが存在しない"));
                y += 2 * Th;
                return 1;
            }
        }
        if (!PlanFloorPrinted(e, job, floor, top)) continue;
        const auto& w = e.PrnKaiWrk[floor];
        const int height = kv::Round(w[19] * PrnDrawScale);
        // A floor under another goes on the next page unless its title and
        // the line below it (2 Th each) and its plan down to the last axis
        // fit, so that a plan that fits on a page is never split.
        if (printed && y + 4 * Th + e.PrnAxisGap1 + height + sTh > e.PrnBottom) {
            e.JobID = static_cast<int16_t>(j);
            return -1;
        }
        if (e.PrnStartX == 0 && e.PrnStartY == 0) {
            TReportEngine::SetPrnFontName(canvas, 1);
            e.SetPrnFont(canvas, 0, bTw, bTh);
            y += 2 * Th;
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0, y, ChapterFloorName(floor) + QStringLiteral("階"));
            TReportEngine::SetPrnFontName(canvas, 0);
        }
        y += 2 * Th;
        nCurKai = floor;
        LoadFloor(floor, 1);
        UpdateFloor();
        SetPlanNodeView();
        for (;;) {
            const int r = DrawPlanFloor(e, canvas, job, Tw, Th, y, x0, floor);
            if (r == 1) {
                e.ClearPrnMargin(canvas);
                printed = true;
                break;
            }
            if (r == -1 && y + e.PrnAxisGap1 + height + sTh <= e.PrnBottom) continue;
            if (r == -1 || r == -2) {
                e.ClearPrnMargin(canvas);
                e.JobID = static_cast<int16_t>(j);
                return -1;
            }
            // Nothing of the floor could be drawn here: a page that already
            // holds a floor tries it again on the next one.
            if (printed) {
                e.JobID = static_cast<int16_t>(j);
                return -1;
            }
            return 1;
        }
    }
    return 1;
}

int DrawPlanFloor(TReportEngine& e, kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0, int floor) {
    (void)Tw; // the plan's texts use the small font's cell
    if (floor < 0 || floor >= kMaxFloor) return 0;
    const auto& w = e.PrnKaiWrk[floor];
    const double s = PrnDrawScale;
    const int gap = e.PrnAxisGap1;
    const int nX = LastAxis(0), nY = LastAxis(1);
    const int lastX = std::min<int>(w[15], nX), lastY = std::min<int>(w[17], nY);
    if (w[14] < 0 || w[16] < 0 || w[14] > lastX || w[16] > lastY) return 0;
    // 1, 2: the tile and where the model lies on it.
    const int tileH = kv::Round(w[19] * s) + 2 * gap;
    const bool firstX = e.PrnStartX == 0, firstY = e.PrnStartY == 0;
    const int startX = firstX ? w[14] : std::clamp<int>(e.PrnStartX, w[14], lastX);
    const int startY = firstY ? w[16] : std::clamp<int>(e.PrnStartY, w[16], lastY);
    TW2PlanTile t(e, canvas, job, floor);
    t.nX = nX;
    t.nY = nY;
    t.ShiftX = kv::Round(AxisCumPos[0][startX] * s);
    t.ShiftY = kv::Round(AxisCumPos[1][startY] * s);
    // A floor's first tile puts its leftmost and topmost point one axis gap
    // in; a continuation puts its first axis there.
    t.OriginX = firstX ? x0 + kv::Round(w[20] * s) + gap + t.ShiftX : x0 + gap;
    t.OriginY = firstY ? y + kv::Round(w[21] * s) + gap + t.ShiftY : y + gap;
    auto axisX = [&](int ax) { return kv::Round(AxisCumPos[0][ax] * s) + t.OriginX - t.ShiftX; };
    auto axisY = [&](int k) { return kv::Round(AxisCumPos[1][k] * s) + t.OriginY - t.ShiftY; };
    // 3: plan texts in the small font.
    int bodyTw = 0, bodyTh = 0;
    e.SetPrnFont(canvas, 1, t.Tw, t.Th);
    const int sTw = t.Tw, sTh = t.Th;
    const int lowerEnd = std::min(e.PrnBottom, t.OriginY - t.ShiftY + kv::Round((w[19] - w[21]) * s) + gap);
    const int rightEnd = std::min(e.PrnRight, t.OriginX - t.ShiftX + kv::Round((w[18] - w[20]) * s) + gap);
    const bool axisLines = job == 2 && nPlanAxis > 0;
    auto axisPen = [&] {
        canvas.Pen.Color = kv::clBlack;
        canvas.Pen.Width = 0;
        canvas.Pen.Style = nPlanAxis == 1 ? kv::psDot : nPlanAxis == 2 ? kv::psDash : kv::psDashDot;
        canvas.Brush.Style = kv::bsClear;
    };
    auto boxLabel = [&](int x, int yy, const QString& name) {
        // The width the boxed label takes in its bold face.
        canvas.Font.Name = QStringLiteral("ＭＳ ゴシック");
        canvas.Font.Bold = true;
        const int width = canvas.TextWidth(name);
        canvas.Font.Bold = false;
        TReportEngine::SetPrnFontName(canvas, 0);
        e.PrnBoxLabel(canvas, x - width / 2, name, yy);
    };
    // 4: the X axes of the tile.
    int drawnX = -1;
    for (int ax = startX; ax <= lastX; ++ax) {
        const int dx = axisX(ax);
        if (ax != startX && dx >= e.PrnRight) break;
        if (axisLines) {
            axisPen();
            canvas.MoveTo(dx, y + sTh);
            canvas.LineTo(dx, lowerEnd);
        }
        boxLabel(dx, y, JikuKaiName[ax]);
        if (job == 2 && ax > startX) {
            canvas.Brush.Style = kv::bsClear;
            const int span = AxisCumPos[0][ax] - AxisCumPos[0][ax - 1];
            canvas.TextOut((axisX(ax - 1) + dx) / 2 - 2 * sTw, y + sTh, QString::number(span));
        }
        drawnX = ax;
    }
    // 5: the Y axes, from the last Y axis down.
    int drawnY = -1;
    for (int k = startY; k <= lastY; ++k) {
        const int dy = axisY(k);
        if (dy >= e.PrnBottom) break;
        if (axisLines) {
            axisPen();
            canvas.MoveTo(x0 + 2 * sTw, dy);
            canvas.LineTo(rightEnd, dy);
        }
        canvas.Brush.Style = kv::bsClear;
        const QString name = JikuKaiName[kYAxisNameBase + nY - k];
        e.PrnBoxLabel(canvas, x0, name, dy - sTh / 2);
        if (job == 2 && k > startY) {
            const int span = AxisCumPos[1][k] - AxisCumPos[1][k - 1];
            kv::SetFontAngle(canvas.Font, 90);
            canvas.TextOut(x0, (axisY(k - 1) + dy) / 2 + 2 * sTw, QString::number(span));
            kv::SetFontAngle(canvas.Font, 0);
        }
        drawnY = k;
    }
    // 6: clip bounds; a continuation keeps clear of the axis labels.
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    t.Left = startX != w[14] ? x0 + 4 * sTw : x0;
    t.Top = startY != w[16] ? y + 2 * sTh : y;
    t.Right = e.PrnRight;
    t.Bottom = e.PrnBottom;
    // 7: the layers.
    if (drawnX >= 0 && drawnY >= 0) t.DrawLayers();
    // 8.
    e.SetPrnFont(canvas, 0, bodyTw, bodyTh);
    y += tileH + Th + (job == 2 ? Th : 0);
    // 9.
    if (drawnX < 0 || drawnY < 0) return 0;
    if (drawnX < lastX) {
        // A span wider than the printable width still moves on.
        e.PrnStartX = static_cast<int16_t>(std::max(drawnX, startX + 1));
        return -1;
    }
    if (drawnY < lastY) {
        e.PrnStartY = static_cast<int16_t>(std::max(drawnY, startY + 1));
        e.PrnStartX = 0;
        y -= t.ShiftY;
        return -2;
    }
    e.PrnStartX = e.PrnStartY = 0;
    return 1;
}

void RegisterDrawingChapters(TReportEngine& e) {
    auto list = [&e](int (*w)(TReportEngine&, kv::TCanvas&, int, int, int, int&, int)) {
        return [&e, w](kv::TCanvas& c, int, int x0, int Tw, int Th, int L, int& y0) {
            return w(e, c, Tw, Th, L, y0, x0);
        };
    };
    e.JobWriters[5] = list(&PageOutBeamList);
    e.JobWriters[6] = list(&PageOutSubBeamList);
    e.JobWriters[7] = list(&PageOutWallList);
    for (int job : {2, 3, 20, 21, 32, 33, 37, 38, 52})
        e.JobWriters[static_cast<std::size_t>(job)] = [&e](kv::TCanvas& c, int j, int x0, int Tw, int Th, int,
                                                           int& y0) {
            return PageOutPlan(e, c, j, Tw, Th, y0, x0);
        };
}

} // namespace kvw2
