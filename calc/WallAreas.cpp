// Column and wall areas of the stiffness pass: column areas per story, the
// walls and braces of a frame with their layout checks, each wall split into
// shear wall and other walls (wing walls, spandrel walls, post walls,
// multi-opening walls), the attached walls handed to the rigid zones and
// stiffness factors, the wall panels of W8, and the route-1 story sums of W6.
#include "calc/FrameCells.h"
#include "calc/StiffnessPass.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv6 {

using namespace cells;

namespace {

// Limits of the wall measurement (cm, ratios).
constexpr float kSlenderLength = 44.999f; // a wall part at most this long is slender
constexpr float kSlenderRatio = 0.299f;   // ... or one whose length / height is at most this
constexpr float kMinShearWall = 11.99f;   // a shear wall is thicker than this
constexpr float kMaxOpeningRatio = 0.4001f;
constexpr int kWorkFileW6 = 6;
// Item 0 holds the count and each opening takes four items, so 1 + 4 * 6 fills the 25 values of an
// entry. A higher limit would index past the array.
constexpr int kMaxWallOpenings = 6; // openings of a WallList3 entry (items 1..24)

void Note(int code, int frame, int floor, int pos) {
    AddCheckMessage(code, 2, frame, floor, pos);
}

// The first position q > p of floor k with a column spanning one floor; -1
// when none.
int RightColumn(int p, int k) {
    for (int q = p + 1; q <= nStepNum; ++q)
        if (Cell(q, k)[kFrameColumn] != -1 && Cell(q, k)[kFrameColumnLen] == 1) return q;
    return -1;
}

// The WallList3 entry of a multi-opening wall, nullptr when the number lies
// outside the list.
const std::array<int16_t, 25>* WallOpenings(int entry) {
    // Entries count from 1, so 0 or a negative number means no entry. The number is checked
    // against both the count and the vector size, as the two are kept separately.
    if (entry < 1 || entry > nWallList3 || entry >= static_cast<int>(WallList3.size())) return nullptr;
    return &WallList3[entry];
}

// Half the column's size in direction dir, in cm, from a value in tenths: 600 gives 60 and returns
// 30. A missing column counts as zero width.
float HalfWidth(const WorkForCol* c, int dir) {
    return c ? 0.1f * static_cast<float>(c->Data[1 + dir]) / 2.0f : 0.0f;
}

float Thickness(const WorkForBeam& g) {
    return 0.1f * static_cast<float>(g.Data[3]);
}

} // namespace

// Adds to the story sums without clearing them, so a second call on the same stories would count
// the columns twice.
void TStiffnessPass::CalcAc() {
    const int nF = TopFloor();
    for (int p = 0; p <= nStepNum; ++p)
        for (int i = 0; i < nF; ++i) {
            const WorkForCol* c = ColumnAt(p, i);
            if (!c || Steel(*c)) continue;
            // A column through several floors counts in its highest story.
            const int story = ColumnTop(p, i) - 1;
            KaiStory[story][kStoryColumnArea] += c->Rslt[1];
        }
}

// Walls are measured first, then braces. A wall that fails a check is noted and skipped, but a
// multi-opening wall without a usable list entry sets the fatal flag and leaves at once, before
// any brace is looked at.
void TStiffnessPass::CalcAw() {
    if (fLoad.bWRC) return;
    const int nF = TopFloor();
    const int f = fLoad.TargetFrame;

    // Walls.
    for (int k = 0; k < nF; ++k) {
        // Positions inside a span already taken by a wall that started further left. Without it
        // the inner girders would be measured again as walls of their own.
        std::array<bool, kMaxAxis> covered{};
        for (int p = 0; p < nStepNum; ++p) {
            if (covered[p]) continue;
            WorkForBeam* g = GirderAt(p, k);
            if (!g || g->Data[2] == -1) continue;
            const int kind = g->Data[2];
            // No thickness, or a brace in place of the wall: the areas are zeroed here, and the
            // brace is taken up by the second loop.
            if (g->Data[3] == 0 || g->Data[9] != -1) {
                g->Rslt[11] = g->Rslt[12] = 0.0f;
                continue;
            }
            if (g->Data[20] == 1) continue; // full slit
            const WorkForCol* left = ColumnAt(p, k);
            if (!left || !HasNode(p, k + 1)) {
                Note(208, f, k, p);
                continue;
            }
            if (Steel(*left)) {
                Note(210, f, k, p);
                continue;
            }
            // A wall on a stepped girder is not measured.
            if (Cell(GirderEnd(p, k), k)[kFrameLevel] != Cell(p, k)[kFrameLevel]) continue;
            // Only the first girder of the span must have an entry with openings. MultiOpeningWall
            // passes over inner girders without one.
            if (kind == 6) {
                const auto* e = WallOpenings(g->Data[16]);
                if (!e || (*e)[0] == 0) {
                    Note(237, f, k, p);
                    fCalc.bFatalErr = true;
                    return;
                }
            }
            const int q = RightColumn(p, k);
            if (q < 0) {
                Note(208, f, k, p);
                continue;
            }
            if (Steel(*ColumnAt(q, k))) {
                Note(210, f, k, p);
                continue;
            }
            // Set before the remaining checks, so a wall rejected below is not tried again from
            // its inner girders. With p = 2 and q = 5, positions 3 and 4 are covered.
            for (int i = p + 1; i < q; ++i) covered[i] = true;

            // The girders below and above the wall.
            int fault = 0;
            // A missing girder below the wall is accepted; only a steel one is a fault. The first
            // fault ends both loops, so one note is given per wall.
            for (int i = p; i < q && !fault; ++i) {
                if (!HasNode(i, k)) continue;
                const WorkForBeam* b = GirderAt(i, k);
                if (b && Steel(*b)) fault = 211;
            }
            // Above the wall a girder must start at every node of the span, unlike below.
            for (int i = p; i < q && !fault; ++i) {
                if (!HasNode(i, k + 1)) continue;
                const WorkForBeam* b = GirderAt(i, k + 1);
                if (!b)
                    fault = 209;
                else if (Steel(*b))
                    fault = 211;
            }
            if (fault) {
                Note(fault, f, k, p);
                continue;
            }

            // The wall kinds along the span must agree.
            bool mismatch = false;
            // Wing and post walls may have inner girders without a wall (-1), spandrel and
            // multi-opening walls need the same kind throughout, and kinds 0, 1 and 2 may mix. So
            // 0 followed by 2 passes, while 4 followed by -1 does not.
            for (int i = p + 1; i < q && !mismatch; ++i) {
                if (!HasNode(i, k)) continue;
                const WorkForBeam* b = GirderAt(i, k);
                if (!b) continue;
                const int t = b->Data[2];
                if (kind == 3 || kind == 5)
                    mismatch = !(t == -1 || t == kind);
                else if (kind == 4 || kind == 6)
                    mismatch = t != kind;
                else
                    mismatch = !(t == 0 || t == 1 || t == 2);
            }
            if (!mismatch && kind == 3) {
                // A wing needs the column it stands beside.
                for (int i = p; i < q && !mismatch; ++i) {
                    const WorkForBeam* b = GirderAt(i, k);
                    if (!b || b->Data[2] == -1) continue;
                    // Data[5] is the wing at the girder's left end and Data[6] the one at its
                    // right end, so the second is tested at the position where the girder ends.
                    const int end = GirderEnd(i, k);
                    if (b->Data[5] > 0 && Cell(i, k)[kFrameColumn] == -1) mismatch = true;
                    if (b->Data[6] > 0 && Cell(end, k)[kFrameColumn] == -1) mismatch = true;
                }
            }
            if (mismatch) {
                Note(212, f, k, p);
                continue;
            }
            // Reached only when both end columns exist and are not steel and the girder kinds
            // agree. TWallPartAreas does not repeat these checks.
            CalcAw1(k, p, q);
        }
    }

    // Braces.
    for (int k = 0; k < nF; ++k) {
        std::array<bool, kMaxAxis> covered{};
        for (int p = 0; p < nStepNum; ++p) {
            if (covered[p]) continue;
            WorkForBeam* g = GirderAt(p, k);
            if (!g || g->Data[9] == -1) continue;
            int q = -1;
            // With the option set, the brace ends at the first position to the right whose node
            // state is 0 both below and above, and the columns are not looked at.
            if (GlobalOpt[kOptNoBraceCheck] != 0) {
                for (int i = p + 1; i <= nStepNum && q < 0; ++i)
                    if (Cell(i, k)[kFrameNodeState] == 0 && Cell(i, k + 1)[kFrameNodeState] == 0) q = i;
                if (q < 0) {
                    Note(230, f, k, p);
                    continue;
                }
            } else {
                const WorkForCol* left = ColumnAt(p, k);
                if (!left || !HasNode(p, k + 1)) {
                    Note(213, f, k, p);
                    continue;
                }
                // A column that is not steel is only noted; the brace is still booked, here and at
                // the right end.
                if (!Steel(*left)) Note(246, f, k, p);
                q = RightColumn(p, k);
                if (q < 0) {
                    Note(213, f, k, p);
                    continue;
                }
                if (!Steel(*ColumnAt(q, k))) Note(246, f, k, p);
            }
            for (int i = p + 1; i < q; ++i) covered[i] = true;
            // The span in positions and Data[3] taken from tenths. Rslt[13] also serves shear
            // walls, but these need Data[9] to be -1 and braces need it to differ, so the two
            // loops never write it on the same girder.
            g->Data[13] = static_cast<int16_t>(q - p);
            g->Rslt[13] = static_cast<float>(g->Data[3]) / 10.0f;
        }
    }
}

namespace {

// The areas of one wall standing on floor k between the columns at
// positions Jiku1 and Jiku2 of the frame, measured by its kind: the shear
// wall area S and the other-wall area O, with the attached walls handed to
// the columns and girders and the other-wall parts recorded in W8.
class TWallPartAreas {
public:
    TWallPartAreas(TLoadStage& load, int dir, int nKai, int jiku1, int jiku2);
    void Run();

private:
    struct TOpening {
        float left, right, bottom, top;
    };
    // The openings of the wall's girders in order, with their widths and
    // heights summed.
    struct TOpenings {
        std::vector<TOpening> list;
        float sumB = 0.0f, sumD = 0.0f;
    };

    TLoadStage& fLoad;
    const int dir, k, Jiku1, Jiku2;
    // Distance between the two column axes on floor k. Its initializer reads k, Jiku1 and Jiku2,
    // so it must stay declared after them.
    const float L;
    // The last position before Jiku2 that has a node on floor k, where the last girder of the span
    // is looked up. It equals Jiku1 when there is no inner node.
    int e;
    WorkForCol* colL;
    WorkForCol* colR;
    int nSRC;
    // Half widths of the end columns in cm, used to get from the column axes to the column faces.
    float eL, eR;
    WorkForBeam* g0;
    int kind;
    float t;
    // When set, wing lengths and opening offsets were entered from the column axis, so the half
    // column width has to be taken off.
    bool fromAxis;
    // Slit code as reduced by SlitCode: 0 no slit, 2 partial, 3 a code with separate digits for
    // the attached walls.
    int c = 0;
    // Whether the attached wall at the left, at the right, below and above is handed on to its
    // column or girders.
    bool fL = false, fR = false, fK = false, fT = false;
    // Story height, the change of offset between the floors at the left and right end, and the
    // depth of the girder above, all in cm.
    float H0 = 0.0f, dL = 0.0f, dR = 0.0f, dU = 0.0f;
    float S = 0.0f, O = 0.0f;
    int frameNo = 0;

    void SlitCode();
    void Panel(float area, float start, float thick);
    void Segment(float len, float h, bool on, bool record, float start);
    void GirdersBelow(float thick, float h);
    void GirdersAbove(float thick, float h);
    void WingWalls();
    void SpandrelWalls();
    void PostWalls();
    void MultiOpeningWall();
    void OpeningWall();
    TOpenings CollectOpenings() const;
    bool OpenedWall(const TOpenings& op, float hO, float hC, float& r, float& b, float& a);
    void MarkShearWall(float r, float b, float a, float hR, bool opened);
    void BookStory();
};

TWallPartAreas::TWallPartAreas(TLoadStage& load, int d, int nKai, int jiku1, int jiku2)
    : fLoad(load), dir(d), k(nKai), Jiku1(jiku1), Jiku2(jiku2), L(X(Jiku2, k) - X(Jiku1, k)) {
    e = Jiku1;
    for (int i = Jiku1; i < Jiku2; ++i)
        if (HasNode(i, k)) e = i;
    colL = ColumnAt(Jiku1, k);
    colR = ColumnAt(Jiku2, k);
    nSRC = (colL && colL->Data[0] == 2 ? 1 : 0) + (colR && colR->Data[0] == 2 ? 1 : 0);
    eL = HalfWidth(colL, dir), eR = HalfWidth(colR, dir);
    g0 = GirderAt(Jiku1, k);
    kind = g0->Data[2];
    t = Thickness(*g0);
    fromAxis = g0->Data[25] == 1;
}

// SlitCode comes first because the wall kinds read its flags. BookStory runs even when a kind
// returned early, so the girder's area results are overwritten for each wall that gets here.
void TWallPartAreas::Run() {
    SlitCode();
    H0 = 0.1f * SpanLen[2][k + 1];
    dL = Offset(Jiku1, k + 1) - Offset(Jiku1, k);
    dR = Offset(Jiku2, k + 1) - Offset(Jiku2, k);
    const WorkForBeam* above = GirderAt(Jiku1, k + 1);
    dU = above ? 0.1f * static_cast<float>(above->Data[1]) : 0.0f;
    // Frames of the second direction are numbered on after the first. With JikuKaiNum[1] = 4,
    // target frame 7 is recorded as 2.
    frameNo = dir == 0 ? fLoad.TargetFrame : fLoad.TargetFrame - (JikuKaiNum[1] + 1);

    if (kind == 3)
        WingWalls();
    else if (kind == 4)
        SpandrelWalls();
    else if (kind == 5)
        PostWalls();
    else if (kind == 6)
        MultiOpeningWall();
    else if (kind >= 0 && kind <= 2)
        OpeningWall();
    BookStory();
}

// Slit code and the attached walls it keeps.
void TWallPartAreas::SlitCode() {
    c = g0->Data[20];
    if (c == 2) ++CalcCond[kSumWallSlitPartial];
    if (c == 0) ++CalcCond[kSumWallNoSlit];
    if (c >= 3) ++CalcCond[kSumWallSlitCode];
    // All four digits set keeps every attached wall, which equals no slit, so 11113 becomes 0. The
    // counters above have already booked it under its entered code.
    if (c / 10 == 1111) c = 0;
    if (c == 0) {
        fL = fR = fK = fT = true;
    } else if (c > 3) {
        // The last digit is dropped and the next four are the flags. 11013 gives u = 1101: left,
        // right and above are kept, below is not. A plain 3 skips this branch and keeps none.
        const int u = c / 10;
        fL = u > 999;
        fR = (u % 1000) > 99;
        fK = (u % 100) > 9;
        fT = (u % 10) != 0;
        c = 3;
    }
}

// W8 panel record of an other-wall part.
void TWallPartAreas::Panel(float area, float start, float thick) {
    // Written as a negated comparison so that a NaN area is dropped too, along with tiny and
    // negative ones.
    if (!(area >= 0.01f)) return;
    const float length = thick > 0.0f ? area / thick : 0.0f;
    const int32_t rec[10] = {
        1, k, Nearest(area), dir, frameNo, Jiku1, Nearest(start), Nearest(thick), Nearest(length), 0};
    // Records are appended at the end of the file, ten 32-bit integers each, and nZWall has to
    // grow with them.
    fLoad.ZWallFile.Seek(fLoad.ZWallFile.Size());
    for (int32_t v : rec) fLoad.ZWallFile.WriteInt32(v);
    ++nZWall;
}

// A wall part beside a column: slender parts are other walls, the rest
// counts as shear wall.
void TWallPartAreas::Segment(float len, float h, bool on, bool record, float start) {
    // The height is tested before the division. With h = 250, a part of 60 cm gives 0.24 and goes
    // to O, while 100 cm gives 0.4 and goes to S. A part whose attached wall is not kept goes to O
    // whatever its size.
    if (len <= kSlenderLength || h <= 0.0f || len / h <= kSlenderRatio || !on) {
        O += t * len;
        if (record) Panel(t * len, start, t);
    } else {
        S += t * len;
    }
}

// The wall standing on a girder goes into items 7 and 8, the wall hanging below it into 5 and 6. A
// girder between two stories can thus hold both.
void TWallPartAreas::GirdersBelow(float thick, float h) {
    for (int i = Jiku1; i < Jiku2; ++i)
        if (WorkForBeam* b = GirderAt(i, k)) b->Rslt[7] = thick, b->Rslt[8] = h;
}

void TWallPartAreas::GirdersAbove(float thick, float h) {
    for (int i = Jiku1; i < Jiku2; ++i)
        if (WorkForBeam* b = GirderAt(i, k + 1)) b->Rslt[5] = thick, b->Rslt[6] = h;
}

// Wing walls.
void TWallPartAreas::WingWalls() {
    ++CalcCond[kSumWingWalls];
    // Mean of the clear heights at both ends: H0 = 300, dU = 60, dL = 0 and dR = 10 give (240 +
    // 250) / 2 = 245.
    const float h = ((H0 - dU + dL) + (H0 - dU + dR)) / 2.0f;
    if (!(h > 0.1f)) return;
    float len = 0.1f * g0->Data[5];
    if (fromAxis) len = std::max(len - eL, 0.0f);
    if (fL) {
        Segment(len, h, true, false, 0.0f);
        // A column keeps the wall on its right in items 9 and 10 and the wall on its left in 7 and
        // 8, so neighbouring spans do not overwrite each other.
        if (colL) colL->Rslt[9] = t, colL->Rslt[10] = len;
    } else if (c == 2) {
        // With a partial slit the wing is taken off the other-wall area but still recorded as a
        // panel. O can turn negative here; BookStory cuts it at zero for the story sums.
        O -= t * len;
        Panel(t * len, 0.0f, t);
    }
    // The right wing belongs to the last girder of the span, which is the first one again when the
    // span has no inner node.
    const WorkForBeam* ge = GirderAt(e, k);
    len = ge ? 0.1f * ge->Data[6] : 0.0f;
    if (fromAxis) len = std::max(len - eR, 0.0f);
    if (fR) {
        Segment(len, h, true, false, 0.0f);
        if (colR) colR->Rslt[7] = t, colR->Rslt[8] = len;
    } else if (c == 2) {
        O -= t * len;
        Panel(t * len, L - len, t);
    }
}

// Spandrel walls: only handed on to the girders.
void TWallPartAreas::SpandrelWalls() {
    ++CalcCond[kSumSpandrelWalls];
    for (int i = Jiku1; i <= e; ++i) {
        const WorkForBeam* gi = GirderAt(i, k);
        if (!gi) continue;
        const float ti = Thickness(*gi);
        if (fK) {
            WorkForBeam* b = GirderAt(i, k);
            b->Rslt[7] = ti;
            b->Rslt[8] = 0.1f * gi->Data[5];
        }
        if (fT) {
            const float hu = 0.1f * gi->Data[6];
            // The girder above may start left of i and run over it, so the search goes back as far
            // as Jiku1.
            if (WorkForBeam* b = GirderAt(i, k + 1)) {
                b->Rslt[5] = ti, b->Rslt[6] = hu;
            } else {
                for (int j = i; j >= Jiku1; --j)
                    if (WorkForBeam* bj = GirderAt(j, k + 1)) bj->Rslt[5] = ti, bj->Rslt[6] = hu;
            }
        }
    }
}

// Post walls.
void TWallPartAreas::PostWalls() {
    ++CalcCond[kSumPostWalls];
    for (int i = Jiku1; i <= e; ++i) {
        if (!HasNode(i, k)) continue;
        const WorkForBeam* gi = GirderAt(i, k);
        if (!gi || gi->Data[2] != 5) continue;
        const float x = i == Jiku1 ? eL : X(i, k) - X(Jiku1, k);
        if (0.1f * gi->Data[5] + x < L) {
            // Both sizes are in tenths of a cm, hence the division by 100: 150 by 400 gives 600
            // cm2.
            const float area = static_cast<float>(gi->Data[3]) * static_cast<float>(gi->Data[6]) / 100.0f;
            O += area;
            Panel(area, 0.1f * gi->Data[5], Thickness(*gi));
        }
    }
}

// Multi-opening wall: a 1-cm strip marks where the openings are.
void TWallPartAreas::MultiOpeningWall() {
    // One cell per cm with two spare cells for rounding. The lower bound of 0 keeps a negative
    // length from becoming a huge vector size.
    const int n = std::max(Nearest(L + 2.0f), 0);
    std::vector<int> strip(static_cast<size_t>(n), 1);
    float boxL = 0.0f, boxR = 0.0f, boxB = 0.0f, boxT = 0.0f;
    int m = 0;
    for (int i = Jiku1; i <= e; ++i) {
        if (!HasNode(i, k)) continue;
        const WorkForBeam* gi = GirderAt(i, k);
        if (!gi) continue;
        const float x0 = i == Jiku1 ? (fromAxis ? 0.0f : eL) : X(i, k) - X(Jiku1, k);
        const int x = Nearest(x0);
        const auto* entry = WallOpenings(gi->Data[16]);
        if (!entry) continue;
        const int count = std::clamp<int>((*entry)[0], 0, kMaxWallOpenings);
        for (int o = 1; o <= count; ++o) {
            // Each opening has its offset, width, bottom and height in tenths; the second one uses
            // items 5 to 8. A zero width or height ends the list.
            const int A = Nearest(0.1 * (*entry)[4 * o - 3]), B = Nearest(0.1 * (*entry)[4 * o - 2]);
            const int C = Nearest(0.1 * (*entry)[4 * o - 1]), D = Nearest(0.1 * (*entry)[4 * o]);
            if (B == 0 || D == 0) break;
            const float l = float(x + A), r = float(x + A + B), b = float(C), top = float(C + D);
            if (m == 0) {
                boxL = l, boxR = r, boxB = b, boxT = top;
            } else {
                boxL = std::min(boxL, l), boxR = std::max(boxR, r);
                boxB = std::min(boxB, b), boxT = std::max(boxT, top);
            }
            ++m;
            // Clears exactly B cells. Where openings of different heights overlap in plan, the
            // shared cells are counted once.
            for (int cell = x + A + 1; cell <= x + A + B; ++cell)
                if (cell >= 0 && cell < n) strip[size_t(cell)] = 0;
        }
    }
    if (m == 0) return;
    // M and N are the solid lengths between the column faces and the box around all openings; K
    // and T are the wall heights below and above that box.
    const float M = std::max(boxL - eL, 0.0f);
    const float N = std::max(L - boxR - eR, 0.0f);
    const float h = H0 + (dL + dR) / 2.0f;
    const float K = boxB;
    const float T = std::max(h - boxT - dU, 0.0f);
    const float hB = boxT - boxB;
    Segment(M, hB, fL, true, 0.0f);
    Segment(N, hB, fR, true, L - N);
    // The solid cells less the side parts and half columns leave the walls between the openings.
    // With L = 600, half widths of 30 and openings at 100 to 200 and 300 to 400, the sum is 400, M
    // is 70, N is 170, and W = 400 - 70 - 170 - 60 = 100.
    if (m > 1) {
        int sum = 0;
        for (int cell = 1; cell <= n - 2; ++cell) sum += strip[size_t(cell)];
        const float W = static_cast<float>(sum) - M - N - eL - eR;
        O += t * W;
        Panel(t * W, L / 2.0f, t);
    }
    if (fL && colL) colL->Rslt[9] = t, colL->Rslt[10] = M;
    if (fR && colR) colR->Rslt[7] = t, colR->Rslt[8] = N;
    if (fK) GirdersBelow(t, K);
    if (fT) GirdersAbove(t, T);
}

// A wall without openings or with the openings of its girders: a shear
// wall when thick enough and, opened, with a small enough opening ratio.
void TWallPartAreas::OpeningWall() {
    const TOpenings op = CollectOpenings();
    const float KL = fLoad.KaiLine[k], KU = fLoad.KaiLine[k + 1];
    // Three heights: hR is corrected by the floor lines and serves the equivalent brace, hO is the
    // full height for the opening ratio, and hC is the clear height below the girder.
    const float hR = H0 + KL - KU + (dL + dR) / 2.0f;
    const float hO = H0 + (dL + dR) / 2.0f;
    const float hC = H0 - dU;

    bool shear = false;
    float r = 0.0f, b = 0.0f, a = 0.0f;
    if (op.list.empty()) {
        // A thinner wall without openings adds to neither area.
        if (t > kMinShearWall) {
            shear = true;
            S += t * (L - eL - eR);
        }
    } else {
        shear = OpenedWall(op, hO, hC, r, b, a);
    }
    if (shear) MarkShearWall(r, b, a, hR, !op.list.empty());
}

TWallPartAreas::TOpenings TWallPartAreas::CollectOpenings() const {
    TOpenings op;
    auto add = [&](float x, int16_t A, int16_t B, int16_t C, int16_t D) {
        float left = x + 0.1f * A;
        if (fromAxis) left -= eL;
        // An opening that starts left of the axis, or within a millimetre of it, is moved to the
        // axis with its width unchanged.
        if (left < 0.1f) left = 0.0f;
        const float bottom = 0.1f * C;
        op.list.push_back({left, left + 0.1f * B, bottom, bottom + 0.1f * D});
        op.sumB += 0.1f * B;
        op.sumD += 0.1f * D;
    };
    for (int i = Jiku1; i <= e; ++i) {
        if (!HasNode(i, k)) continue;
        const WorkForBeam* gi = GirderAt(i, k);
        if (!gi) continue;
        const float x = i == Jiku1 ? eL : X(i, k) - X(Jiku1, k);
        const auto& D = gi->Data;
        // Kind 1 has one opening and kind 2 a second one in items 16 to 19. Kind 0 adds nothing,
        // so a span of kind 0 girders alone leaves the list empty.
        if (D[2] == 1 || D[2] == 2) add(x, D[5], D[6], D[7], D[8]);
        if (D[2] == 2) add(x, D[16], D[17], D[18], D[19]);
    }
    return op;
}

// An opened wall: its opening ratio r over the openings' width b and
// height a; a shear wall (true) or its parts beside the openings as wing
// and other walls.
bool TWallPartAreas::OpenedWall(const TOpenings& op, float hO, float hC, float& r, float& b, float& a) {
    const std::vector<TOpening>& openings = op.list;
    const TOpening& first = openings.front();
    const float M = std::max(first.left - eL, 0.0f);
    b = openings.back().right - first.left;
    const float N = std::max(L - b - first.left - eR, 0.0f);
    float low = hO, high = openings.front().top;
    for (const TOpening& o : openings) {
        low = std::min(low, o.bottom);
        high = std::max(high, o.top);
    }
    a = high - low;
    const float T = std::max(H0 - high - dU, 0.0f);
    // With several openings the outer extent also spans the wall between them, so it is capped by
    // the summed sizes. Two openings 100 wide and 150 apart extend over 350 but count as 200.
    if (openings.size() >= 2) {
        b = std::min(b, op.sumB);
        a = std::min(a, op.sumD);
    }
    // A wall without length or height has no opening ratio and is
    // no shear wall.
    const float area = (L + eL + eR) * hO;
    const bool measurable = area > 0.0f;
    // With b = 200, a = 120, L = 600, half widths of 30 and hO = 300, the ratio is 1.1 *
    // sqrt(24000 / 198000) = 0.38, still within the limit.
    if (measurable) r = 1.1f * std::sqrt(std::abs(b * a) / area);
    // An opening from the floor up to the girder cuts the wall in two, so it is no shear wall
    // however small the ratio. Any slit code left after SlitCode rules it out as well.
    if (measurable && r < kMaxOpeningRatio && t > kMinShearWall && c == 0 &&
        !(low <= 0.0f && hC - high <= 0.01f)) {
        S += t * (L - eL - eR - op.sumB);
        ++CalcCond[kSumOpenShearWalls];
        if (openings.size() == 2) ++CalcCond[kSumTwoOpeningWalls];
        SetCond2(1, std::max(Cond2(1), r));
        return true;
    }
    Segment(M, a, fL, true, 0.0f);
    Segment(N, a, fR, true, L - N);
    // Relies on the openings being listed from left to right, as CollectOpenings adds them girder
    // by girder.
    for (size_t i = 1; i < openings.size(); ++i) {
        const float gap = openings[i].left - openings[i - 1].right;
        O += t * gap;
        Panel(t * gap, L - openings[i - 1].right, t);
    }
    if (fL && colL) colL->Rslt[9] = t, colL->Rslt[10] = M;
    if (fR && colR) colR->Rslt[7] = t, colR->Rslt[8] = N;
    if (fK) GirdersBelow(t, low);
    if (fT) GirdersAbove(t, T);
    return false;
}

// A shear wall: marks on its columns and girders, the opening ratio and
// the stiffness item of the wall model (the equivalent brace by default).
void TWallPartAreas::MarkShearWall(float r, float b, float a, float hR, bool opened) {
    // Running minimum and maximum of the shear wall thickness over all walls, so both need
    // starting values before the first wall.
    SetCond2(0, std::min(Cond2(0), t));
    SetCond2(3, std::max(Cond2(3), t));
    g0->Data[12] = static_cast<int16_t>(Jiku2 - Jiku1);
    // The mark is kept per direction, so a column shared by frames of both directions holds one
    // for each.
    if (colL) colL->Data[4 + dir] = 1;
    if (colR) colR->Data[4 + dir] = 1;
    for (int i = Jiku1; i < Jiku2; ++i) {
        if (WorkForBeam* bk = GirderAt(i, k)) bk->Data[14] = 1;
        if (WorkForBeam* bu = GirderAt(i, k + 1)) bu->Data[14] = 1;
    }
    g0->Rslt[14] = r;
    if (GlobalOpt[kOptWallModel] != 0) {
        g0->Rslt[13] = b;
    } else {
        // Equivalent brace of the wall panel.
        const float phi = 1.0f - 1.25f * r;
        const float diag = std::sqrt(L * L + hR * hR);
        const float cosT = diag > 0.0f ? L / diag : 0.0f;
        const float den = 516.0f * hR * cosT * cosT * cosT;
        g0->Rslt[13] = den > 0.0f ? 92.0f * phi * t * L * L / den : 0.0f;
    }
    if (opened) {
        // Stored in tenths again, like the entered sizes: 200 cm becomes 2000.
        g0->Data[28] = static_cast<int16_t>(Nearest(b * 10.0f));
        g0->Data[29] = static_cast<int16_t>(Nearest(a * 10.0f));
    }
    if (nSRC == 2)
        ++DesignOptA[kDesSRCWalls];
    else
        ++DesignOptA[kDesRCWalls];
}

// Book the areas in the story, split by the girder's plan angle.
void TWallPartAreas::BookStory() {
    const float theta = g0->Rslt[10];
    // The squared cosine goes to the frame's own direction and the rest to the other, so the total
    // is kept: at 30 degrees 0.75 and 0.25. An angle near zero or not finite gives everything to
    // the own direction.
    float J = std::cos(theta) * std::cos(theta), K = 1.0f - J;
    if (std::abs(theta) < 0.001f || !std::isfinite(theta)) J = 1.0f, K = 0.0f;
    g0->Rslt[11] = S;
    // The girder keeps the value before the cut at zero, so it can be negative where the story sum
    // gets nothing.
    g0->Rslt[12] = O;
    O = std::max(O, 0.0f);
    auto& story = KaiStory[k];
    if (dir == 0) {
        story[kStoryShearWallAreaX] += J * S, story[kStoryShearWallAreaY] += K * S,
            story[kStoryOtherWallAreaX] += J * O, story[kStoryOtherWallAreaY] += K * O;
    } else {
        story[kStoryShearWallAreaY] += J * S, story[kStoryShearWallAreaX] += K * S,
            story[kStoryOtherWallAreaY] += J * O, story[kStoryOtherWallAreaX] += K * O;
    }
}

} // namespace

void TStiffnessPass::CalcAw1(int nKai, int Jiku1, int Jiku2) {
    // The TWallPartAreas constructor reads the girder at Jiku1 without a check, so this guard has
    // to come first.
    if (!GirderAt(Jiku1, nKai)) return;
    TWallPartAreas(fLoad, nStrStat, nKai, Jiku1, Jiku2).Run();
}

// Must follow CalcAc and CalcAw, whose column and wall areas it combines before writing all story
// items to W6.
void TStiffnessPass::WriteAw() {
    const int nF = TopFloor();
    if (nF < 0 || nF >= kMaxFloor) return;
    for (int k = 0; k < nF; ++k) {
        auto& s = KaiStory[k];
        if (KaiKind[k][kKaiKindFloor] == 1 && KaiKind[k][kKaiKindFraming] != 0) {
            const bool rc = KaiKind[k][kKaiKindFraming] == 1;
            const float cc = rc ? 70.0f : 100.0f, cd = rc ? 180.0f : 200.0f;
            for (int i = 0; i < 2; ++i) {
                // The X and Y items alternate, hence the step of 2. Other walls count in the first
                // sum but not in the second.
                s[kStoryAwSumX + 2 * i] = 250.0f * s[kStoryShearWallAreaX + 2 * i] +
                                          70.0f * s[kStoryOtherWallAreaX + 2 * i] + cc * s[kStoryColumnArea];
                s[kStoryTauSumX + 2 * i] = (s[kStoryShearWallAreaX + 2 * i] + s[kStoryColumnArea]) * cd;
            }
            const float F = fLoad.KaiFc[k + 1];
            // At 24 the factor is sqrt(18 / 24) = 0.866. The fixed value above 36 equals sqrt(18 /
            // 36), so the curve has no jump there.
            s[kStoryFcFactor] = F <= 17.0f ? 1.0f : F > 36.0f ? 0.7071f : std::sqrt(18.0f / F);
        }
        s[kStoryRouteHeight] = 0.1f * SpanLen[2][k + 1] + fLoad.KaiLine[k] - fLoad.KaiLine[k + 1];
    }
    kv::TBinaryFile w6;
    w6.SetCheck(kv::TIOCheck::Raise);
    // Turns the byte position of a bad value into its story: with nF = 3, position 20 is value 5,
    // and 5 % 4 = story 1. This depends on the write order below.
    w6.RefuseNonFinite([nF](qint64 pos) { return workfile::StoryPlace(int(pos / 4 % (nF + 1))); });
    w6.Create(WorkFileName(kWorkFileW6));
    // Item by item, each with the stories 0 to nF, so one more story than the loop above computes.
    // Swapping the loops would change the file layout and the story named for a bad value.
    for (int j = 0; j <= 15; ++j)
        for (int k = 0; k <= nF; ++k) w6.WriteSingle(KaiStory[k][j]);
    if (!w6.Close()) workfile::WriteFailed(WorkFileName(kWorkFileW6));
}

} // namespace kv6
