/*
 * Counts the wind load data of every frame and prints it as six tables that continue over pages.
 * GetPrnWindFrame has to run first: it sizes the wind records and fills PrnWindFrame and
 * nWindSlab, from which PageOutWindDetail decides which tables have rows. PrnWindTable then loads
 * the frames again, collects a table's rows and prints them from PrnDone on. Between pages the
 * position is kept in the form, as JobID (the table) and PrnDone (its rows printed). The lookups
 * read the global data of the frame loaded last, so LoadFrame and MakeWindWork come before them.
 */
#include "report/WindDetail.h"

#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace kv6 {

// One set of counters per frame: 0 girder numbers, 1 column numbers, 2 additional node loads, 3
// and 4 exposed wall faces. Slots 5 to 8 enter only the total of GetPrnWindFrame.
std::vector<TWindFrameCount> PrnWindFrame;
int16_t nWindSlab = 0;

namespace {

// Frames on the Y axes come first, then those on the X axes, both from 0. With JikuKaiNum[1] = 3
// and JikuKaiNum[0] = 5 the Y axes are frames 0 to 3, the X axes 4 to 9, and the last is 3 + 5 + 1
// = 9.
int WindFrameLast() {
    return JikuKaiNum[1] + JikuKaiNum[0] + 1;
}
// The records keep whole numbers as floats, so they are rounded rather than cut off before use as
// integers.
int WindRound(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// Null when the place has no girder or its index lies beyond WindBeam. The index belongs to the
// loaded frame, so take the pointer anew after each LoadFrame.
const WindForBeam* WindBeamAt(int p, int k) {
    const int g = FrameData[p][k][kFrameBeam];
    return g >= 0 && g < static_cast<int>(WindBeam.size()) ? &WindBeam[g] : nullptr;
}
const WindForCol* WindColAt(int p, int k) {
    const int c = FrameData[p][k][kFrameColumn];
    return c >= 0 && c < static_cast<int>(WindCol.size()) ? &WindCol[c] : nullptr;
}
// The sum of the four case numbers serves only to tell whether the girder has any; it is not a
// value to print.
int WindBeamNumbers(const WindForBeam& w) {
    int s = 0;
    for (int c = 0; c < 4; ++c) s += WindRound(w.Rslt[57 + c]);
    return s;
}
int WindColNumbers(const WindForCol& w) {
    int s = 0;
    for (int c = 0; c < 4; ++c) s += WindRound(w.Rslt[84 + c]);
    return s;
}
// Absolute values keep opposite loads from cancelling: 5 and -5 give 10, not 0.
float WindNodeSum(int p, int k, int from) {
    float s = 0;
    for (int i = from; i < from + 8; ++i) s += std::fabs(NodeWork[p][k][i]);
    return s;
}
// An exposed wall face: a girder below the top floor whose facing is set
// and at whose start a column stands.
bool WindWallFace(int p, int k, const WindForBeam& w) {
    // The counting and the row building share this test, so the counts agree with the rows of
    // tables 4 and 5.
    return k < std::max(TopFloor(), 0) && WindRound(w.Rslt[61]) > 0 && FrameData[p][k][kFrameColumn] != -1;
}

// One row of a wind table: the frame it belongs to, whether it is the
// frame's first, and its cells (column in Tw, text); a node row has two
// lines.
struct TWindRow {
    QString Frame;
    bool FrameFirst = false;
    std::vector<std::pair<int, QString>> Line1, Line2;
};

// Reverses the frame numbering: with JikuKaiNum[1] = 3, frame 3 takes the last Y name and frame 4
// the X name at index 0.
QString WindFrameName(int j) {
    return j <= JikuKaiNum[1] ? JikuKaiName[kYAxisNameBase + j] : JikuKaiName[j - JikuKaiNum[1] - 1];
}
// d selects the block of names, from index 0 or from index 51: p = 2 with d = 1 reads index 53.
// The clamp keeps the index within 0 to 101.
QString WindAxisName(int p, int d) {
    return JikuKaiName[std::clamp(p + 51 * d, 0, 101)];
}
QString WindFloorName(int k) {
    return JikuKaiName[kFloorNameBase + k];
}
QString WindNumber(int n) {
    return n == 0 ? QStringLiteral("-") : QString::number(n);
}

// The rows of table t (0 girder numbers, 1 column numbers, 2 node loads, 4
// wall pressure, 5 wall force), frame after frame.
std::vector<TWindRow> WindFrameRows(int t) {
    std::vector<TWindRow> rows;
    // Tables 4 and 5 list the same wall faces, and GetPrnWindFrame raises slots 3 and 4 together,
    // so slot 4 serves both.
    const int counter = t == 5 ? 4 : t;
    for (int j = 0; j <= WindFrameLast() && j < static_cast<int>(PrnWindFrame.size()); ++j) {
        // Frames counted as empty are passed over without loading them.
        if (PrnWindFrame[j][counter] == 0) continue;
        if (LoadFrame(j) == 0) continue;
        MakeWindWork();
        const int d = nStrStat;
        // Column numbers and node loads are taken only from frames with nStrStat 0, as in the
        // counting.
        if ((t == 1 || t == 2) && d != 0) continue;
        const int nP = std::max(LastPosition(), 0), nF = std::max(TopFloor(), 0);
        const size_t first = rows.size();
        for (int p = 0; p <= nP; ++p) {
            for (int k = 0; k <= nF; ++k) {
                TWindRow r;
                r.Line1 = {{9, WindFloorName(k)}, {14, WindAxisName(p, d)}};
                if (t == 0 || t == 4 || t == 5) {
                    // A girder spans from position p to the next, so none starts at the last
                    // position.
                    if (p >= nP) continue;
                    const WindForBeam* w = WindBeamAt(p, k);
                    if (!w) continue;
                    if (t == 0) {
                        if (WindBeamNumbers(*w) == 0) continue;
                        for (int c = 0; c < 4; ++c)
                            r.Line1.push_back({23 + 10 * c, WindNumber(WindRound(w->Rslt[57 + c]))});
                    } else {
                        if (!WindWallFace(p, k, *w)) continue;
                        if (t == 4) {
                            for (int i = 0; i < 4; ++i) {
                                // One of the first three coefficients below 0.001 in size prints
                                // as the default value; the fourth is always printed as a number.
                                const float v = w->Rslt[53 + i];
                                r.Line1.push_back({20 + 8 * i, i < 3 && std::fabs(v) < 0.001f
                                                                   ? QStringLiteral("初期値")
                                                                   : kv::FormatFloat("%6.2f", v)});
                            }
                        } else {
                            // The facing decides which of Rslt[1] and Rslt[2] is the positive one.
                            // With 0.8 and 0.4, facing 1 prints 0.80 and -0.40, any other facing
                            // 0.40 and -0.80.
                            const bool one = WindRound(w->Rslt[61]) == 1;
                            const float a = one ? w->Rslt[1] : w->Rslt[2], b = one ? w->Rslt[2] : w->Rslt[1];
                            // Columns run X+, X-, Y+, Y-. For d = 1 the facing pair goes under the
                            // X cases and Rslt[3], Rslt[4] under the Y cases; in other frames the
                            // pairs change places.
                            const float v[4] = {a, -b, w->Rslt[3], w->Rslt[4]};
                            const float u[4] = {w->Rslt[3], w->Rslt[4], a, -b};
                            for (int c = 0; c < 4; ++c)
                                r.Line1.push_back(
                                    {21 + 10 * c, kv::FormatFloat("%6.2f", d == 1 ? v[c] : u[c])});
                        }
                    }
                } else if (t == 1) {
                    // Columns are filed under their lower floor, so the top floor has none.
                    if (k >= nF) continue;
                    const WindForCol* w = WindColAt(p, k);
                    if (!w || WindColNumbers(*w) == 0) continue;
                    for (int c = 0; c < 4; ++c)
                        r.Line1.push_back({23 + 10 * c, WindNumber(WindRound(w->Rslt[84 + c]))});
                } else {
                    if (k < 1 || FrameData[p][k][kFrameNodeNumber] <= 0 || WindNodeSum(p, k, 16) < 0.001f)
                        continue;
                    // The loads lie in X, Y pairs from index 16, one pair per case: case 2 reads
                    // 20 for X and 21 for Y. Values below 0.001 in size print as a dash.
                    auto load = [&](int i) {
                        const float v = NodeWork[p][k][i];
                        return std::fabs(v) < 0.001f ? QStringLiteral("     -") : kv::FormatFloat("%8.1f", v);
                    };
                    r.Line1.push_back({20, QStringLiteral("X方向")});
                    r.Line2.push_back({20, QStringLiteral("Y方向")});
                    for (int c = 0; c < 4; ++c) {
                        r.Line1.push_back({27 + 10 * c, load(16 + 2 * c)});
                        r.Line2.push_back({27 + 10 * c, load(17 + 2 * c)});
                    }
                }
                r.Frame = WindFrameName(j);
                rows.push_back(std::move(r));
            }
        }
        // Marked only after the frame is done, because places without data are skipped and the
        // first row is not known in advance.
        if (rows.size() > first) rows[first].FrameFirst = true;
    }
    return rows;
}

std::vector<TWindRow> WindFloorRows() {
    std::vector<TWindRow> rows;
    for (int e = 0; e <= nSlabList && e < static_cast<int>(SlabList.size()); ++e) {
        const SlabLoad& s = SlabList[e];
        if (s.Wind == 0) continue;
        TWindRow r;
        r.Line1.push_back({4, s.Room});
        // Coefficients are stored in hundredths: 80 prints as 0.80.
        for (int c = 0; c < 4; ++c)
            r.Line1.push_back({25 + 10 * c, kv::FormatFloat("%8.2f", s.WindLoad[c] / 100.0)});
        rows.push_back(std::move(r));
    }
    return rows;
}

const char* const kWindCaseHeads[4] = {"X正荷重時", "X負荷重時", "Y正荷重時", "Y負荷重時"};

// Table t from row PrnDone + 1: 1 complete, -1 page full.
int PrnWindTable(TPrintForm& F, kv::TCanvas& C, int t, int x0, int& y0, int LineSpace, int Th, int Tw,
                 int tablesDone) {
    static const char* const kTitles[6] = {"梁の追加荷重番号", "柱の追加荷重番号", "追加節点荷重",
                                           "床面の外圧係数",   "壁面の外圧係数",   "壁面の風力係数"};
    // A table continued from an earlier page gets no title, only its headings. The gap above the
    // title is left out when no table was printed before it in this call.
    if (F.PrnDone == 0) {
        if (tablesDone > 0) y0 += 3 * Th;
        F.PrnTitle(C, QString::fromUtf8(kTitles[t]), 0, 1, 0, x0, y0, Th, Tw);
    }
    C.Brush.Style = kv::bsClear;
    auto at = [&](int col, int y, const QString& text) { C.TextOut(x0 + col * Tw, y, text); };
    // Headings on every page.
    if (t == 3) {
        at(4, y0, QStringLiteral("室名"));
    } else {
        at(4, y0, QStringLiteral("通り"));
        at(9, y0, QStringLiteral("階"));
        at(14, y0, t == 1 || t == 2 ? QStringLiteral("軸") : QStringLiteral("左軸"));
    }
    if (t == 4) {
        at(20, y0, QStringLiteral("風上側"));
        at(28, y0, QStringLiteral("風下側"));
        at(36, y0, QStringLiteral("側壁面 ( 正荷重時 負正荷重時 )"));
    } else {
        const int from = t == 2 ? 27 : t == 3 ? 25 : 20;
        for (int c = 0; c < 4; ++c) at(from + 10 * c, y0, QString::fromUtf8(kWindCaseHeads[c]));
    }
    // All rows are built again on every page, and PrnDone is an index into them, so their order
    // must not change between calls.
    const std::vector<TWindRow> rows = t == 3 ? WindFloorRows() : WindFrameRows(t);
    const int lines = t == 2 ? 3 : 2;
    bool pageFirst = true;
    for (int n = F.PrnDone; n < static_cast<int>(rows.size()); ++n) {
        // One line more than the row needs is kept free, as y0 is the top of the text. With y0 =
        // 900, LineSpace = 30 and a one-line row, PrnBottom must be at least 960.
        if (y0 + lines * LineSpace > F.PrnBottom) {
            F.PrnDone = static_cast<int16_t>(n);
            return -1;
        }
        const TWindRow& r = rows[n];
        y0 += LineSpace;
        // The frame's name on the first row of a page and of every frame.
        if (t != 3 && (pageFirst || r.FrameFirst)) at(4, y0, r.Frame);
        pageFirst = false;
        for (const auto& [col, text] : r.Line1) at(col, y0, text);
        if (!r.Line2.empty()) {
            y0 += LineSpace;
            for (const auto& [col, text] : r.Line2) at(col, y0, text);
        }
    }
    return 1;
}

} // namespace

// Splits a case number into kind and wind: 5 gives kind 1 and wind 1. Cases 8 and 9 have kinds -1
// and -2 of their own, and numbers not listed end as kind 1 and wind 3.
void GetWindCaseKind(int windCase, int& kind, int& wind) {
    if (windCase >= 0 && windCase <= 3)
        kind = 0;
    else if (windCase == 8)
        kind = -1;
    else if (windCase == 9)
        kind = -2;
    else
        kind = 1;
    switch (windCase) {
    case 0:
    case 4:
        wind = 0;
        break;
    case 1:
    case 5:
        wind = 1;
        break;
    case 2:
    case 6:
        wind = 2;
        break;
    default:
        wind = 3;
        break;
    }
}

int GetPrnWindFrame() {
    if (!WorkFileExists(kW44WindBeam)) return 0;
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = std::max(TopFloor(), 0);
    const int m = std::max(nX, nY);
    // Room for the largest frame: m spans on nF + 1 floors, and m + 1 columns on nF floors. With
    // nX = 5, nY = 3 and nF = 4 that is 26 girders and 25 columns, the extra one included.
    WindBeam.resize(static_cast<size_t>(m) * (nF + 1) + 1);
    WindCol.resize(static_cast<size_t>(m + 1) * nF + 1);
    const int last = WindFrameLast();
    // Starts all counters from zero; a frame that cannot be loaded keeps its zeros and so is
    // skipped by WindFrameRows.
    PrnWindFrame.assign(static_cast<size_t>(std::max(last, 0)) + 1, TWindFrameCount{});
    int total = 0;
    for (int j = 0; j <= last; ++j) {
        TWindFrameCount& n = PrnWindFrame[j];
        if (LoadFrame(j) == 0) continue;
        MakeWindWork();
        const int nP = std::max(LastPosition(), 0);
        for (int p = 0; p < nP; ++p)
            for (int k = 0; k <= nF; ++k) {
                const WindForBeam* w = WindBeamAt(p, k);
                if (!w) continue;
                if (WindBeamNumbers(*w) > 0) ++n[0];
                if (WindWallFace(p, k, *w)) ++n[3], ++n[4];
                float s = 0;
                for (int c = 0; c < 4; ++c) s += std::fabs(w->Rslt[7 + 5 * c]);
                if (s > 0.001f) ++n[5];
            }
        if (nStrStat != 0) continue;
        for (int p = 0; p <= nP; ++p) {
            for (int k = 0; k < nF; ++k) {
                const WindForCol* w = WindColAt(p, k);
                if (!w) continue;
                if (WindColNumbers(*w) > 0) ++n[1];
                float s = 0;
                for (int i = 0; i < 8; ++i) s += std::fabs(w->Rslt[5 * i + 2]);
                if (s > 0.001f) ++n[6];
            }
            for (int k = 1; k <= nF; ++k) {
                if (FrameData[p][k][kFrameNodeNumber] <= 0) continue;
                if (WindNodeSum(p, k, 16) > 0.001f) ++n[2];
                if (WindNodeSum(p, k, 0) > 0.001f) ++n[7];
                ++n[8];
            }
        }
        // The total adds up all slots, so a single wall face counts twice through slots 3 and 4.
        for (int v : n) total += v;
    }
    nWindSlab = 0;
    for (int e = 0; e <= nSlabList && e < static_cast<int>(SlabList.size()); ++e)
        if (SlabList[e].Wind != 0) ++nWindSlab;
    return total + nWindSlab;
}

int PageOutWindDetail(TPrintForm& F, kv::TCanvas& C, int x0, int& y0, int LineSpace, int Th, int Tw) {
    // The heading belongs to the very first page of the standardized report. Without data a notice
    // follows it and the job is complete.
    if (bPrnStandard && F.JobID == 0 && F.PrnDone == 0) {
        F.PrnTitle(C, QStringLiteral("4.9 風荷重の詳細"), 2, 0, 1, x0, y0, Th, Tw);
        if (F.nPrnJob[26][0] == 0) {
            C.Brush.Style = kv::bsClear;
            C.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
            return 1;
        }
    }
    std::array<int, 5> count{};
    for (const TWindFrameCount& n : PrnWindFrame)
        for (int i = 0; i < 5; ++i) count[i] += n[i];
    // Arranged by table number: the floor table takes its count from nWindSlab, which moves
    // counters 3 and 4 to tables 4 and 5.
    const int rows[6] = {count[0], count[1], count[2], nWindSlab, count[3], count[4]};
    int done = 0;
    // JobID is the table in progress, so a call after a full page resumes there and not at the
    // first table. Tables without rows are passed over.
    while (F.JobID >= 0 && F.JobID <= 5) {
        const int t = F.JobID;
        if (rows[t] >= 1) {
            // A table other than the first starts only with room for ten lines.
            if (t > 0 && y0 + 10 * Th > F.PrnBottom) return -1;
            if (PrnWindTable(F, C, t, x0, y0, LineSpace, Th, Tw, done) != 1) return -1;
            // PrnDone must return to 0 before JobID moves on, or the next table would lose its
            // title and its first rows.
            F.PrnDone = 0;
            ++done;
        }
        if (t == 5) return 1;
        F.JobID = static_cast<int16_t>(t + 1);
    }
    return 1;
}

} // namespace kv6
