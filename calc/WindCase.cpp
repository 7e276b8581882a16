// The wind load case on the members: the four cases X+, X-, Y+, Y- from
// the wind pressure of W18 onto the slabs and cantilever slabs of the
// floors (the floor pass in its wind mode), onto the walls marked as wind
// faces (to the columns on both sides or to the panel corners), from the
// wind member loads of girders and columns and the column-top node loads.
// The results go to W44 (girders), W45 (columns) and W46 (nodes); W0 holds
// the column member loads while the case runs.  CalcStrWind splits the
// combined solver load files of the four cases.
//
// Units: pressure N/m2, lengths m (model mm and frame offsets mm on
// reading), loads kN and kN/m, load terms kN.m and kN.
#include "calc/CantiSlab.h"
#include "calc/FrameCells.h"
#include "calc/LoadTerms.h"
#include "calc/TheCalc.h"
#include "calc/WindLoadCase.h"
#include "common/ListEntry.h"
#include "model/Queries.h"
#include "model/WorkFileIO.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {
using workfile::CloseWritten;

// W18 starts with 10 Singles of header, then 16 Singles for each floor from 0 up. With highest
// floor n = 3 the file needs at least (10 + 16 * 4) * 4 = 296 bytes.
constexpr int kWindLoadFile = 18; // W18
constexpr int kWindHeaderSingles = 10;
constexpr int kWindFloorSingles = 16;

// W44 Singles: wall data 0..4, case group c at 5 + 5c, entered
// coefficients at 53, member-load numbers at 57, wall code at 61.
constexpr int kBeamCase = 5;
// The four case groups fill Singles 5 to 24. These fields lie beyond them, so adding up case loads
// does not disturb them.
constexpr int kBeamEntered = 53;
constexpr int kBeamLoadNo = 57;
constexpr int kBeamWallCode = 61;
// W45: member-load numbers at 84 + c.  W46: column-top loads at 36.
constexpr int kColLoadNo = 84;
// Each case has seven Singles in W46, 0 to 27 in all: vertical load, two moments, the X and Y
// girder end shears, then the horizontal loads in X and Y.
constexpr int kNodeColTop = 36;

// W0 record of a column wind member load: X frame (Y axis), position (X
// axis), floor, case, then the member load entry.
struct TWindCmqRec {
    static constexpr int kBytes = 140;
    int32_t Frame = 0, Pos = 0, Floor = 0, Case = 0;
    int32_t WLoad = 0, PLoad1 = 0, PLoad2 = 0;
    // These three arrays have the types of the same fields of BeamLoad, so an entry is copied in
    // and out without conversion.
    std::array<uint8_t, 6> Used{}, Both{};
    std::array<int32_t, 25> Data{};
    // The fields must be read in the order in which Write puts them out, since the record carries
    // no tags.
    void Read(kv::TBinaryFile& f) {
        Frame = f.ReadInt32();
        Pos = f.ReadInt32();
        Floor = f.ReadInt32();
        Case = f.ReadInt32();
        WLoad = f.ReadInt32();
        PLoad1 = f.ReadInt32();
        PLoad2 = f.ReadInt32();
        f.ReadRaw(Used.data(), Used.size());
        f.ReadRaw(Both.data(), Both.size());
        f.ReadInt32s(Data);
    }
    void Write(kv::TBinaryFile& f) const {
        for (int32_t v : {Frame, Pos, Floor, Case, WLoad, PLoad1, PLoad2}) f.WriteInt32(v);
        f.WriteRaw(Used.data(), Used.size());
        f.WriteRaw(Both.data(), Both.size());
        f.WriteInt32s(Data);
    }
};
// kBytes is also used in CalcColWind to test whether a record lies inside W0, so a changed field
// must change it too: 28 + 6 + 6 + 100 = 140.
static_assert(7 * 4 + 6 + 6 + sizeof(TWindCmqRec::Data) == TWindCmqRec::kBytes);

// Callers index right after their check and rely on this not returning.
[[noreturn]] void BadWindData(const QString& file) {
    workfile::BadNumber(file);
}


// Record r (1-based) of W44, W45 or W46 while the case runs; a number
// outside the file ends the run.
template <size_t N> std::array<float, N>& WindRec(std::vector<std::array<float, N>>& v, int r, int file) {
    // Record number 0 means no record in the model tables, so it fails here as well and never
    // becomes index -1.
    if (r < 1 || r > static_cast<int>(v.size())) BadWindData(WorkFileName(file));
    return v[static_cast<size_t>(r - 1)];
}
// The file is rewritten as a whole, so its length follows the vector: record r starts at byte (r -
// 1) * N * 4.
template <size_t N> void SaveWindRecs(const std::vector<std::array<float, N>>& v, int file) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(file));
    for (const auto& r : v) f.WriteSingles(r);
    CloseWritten(f);
}

// Returns the number unchanged so that the check can stand inside an index expression. The result
// is 1-based, which is why NodeWindTemp has one element more than there are nodes.
int NodeNo(int n, const QString& file) {
    if (n < 1 || n > nW4Num) BadWindData(file);
    return n;
}

// Inclination (rad) and true length (m) of the girder between two grid
// points.
float GirderLength(int ix1, int iy1, int ix2, int iy2) {
    const float dx = GetNodePos(ix2, iy2, 0) - GetNodePos(ix1, iy1, 0);
    const float dy = GetNodePos(ix2, iy2, 1) - GetNodePos(ix1, iy1, 1);
    float L = std::sqrt(dx * dx + dy * dy);
    // Level differences up to 0.1 mm count as flat. With 6000 mm in plan and 800 mm of level
    // difference the length is sqrt(36000000 + 640000) = 6053 mm, returned as 6.053 m.
    const float dz = std::abs(static_cast<float>(NodeInfo[ix1][iy1][kNodeLevel]) -
                              static_cast<float>(NodeInfo[ix2][iy2][kNodeLevel]));
    if (dz > 0.1f && L > 0.0f) L = std::sqrt(L * L + dz * dz);
    return L * 0.001f;
}

// Girders of the current floor from the grid points, X index outer, Y
// inner, the X girder before the Y girder: fn(row, dir, ix, iy, ex, ey)
// with the far end (ex, ey).
template <class F> void ForEachWindGirder(int floor, F fn) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    // Both loops include the last axis, because a girder of the other direction can still start
    // there.
    for (int ix = 0; ix <= nX && ix < kMaxAxis; ++ix)
        for (int iy = 0; iy <= nY && iy < kMaxAxis; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                // No X girder starts on the last X axis and no Y girder on the last Y axis.
                if (dir == 0 ? ix >= nX : iy >= nY) continue;
                const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                if (row < 0) continue;
                // The callbacks index BeamInfo and WorkBeam with this row unchecked, so both sizes
                // are tested here.
                if (row >= static_cast<int>(BeamInfo.size()) || row >= static_cast<int>(WorkBeam.size()))
                    BadWindData(FloorFileName(floor));
                // A span of 0 or less counts as one bay. A girder from ix = 2 with span 2 ends at
                // ex = 4, passing over the axis between.
                const int span = std::max<int>(BeamInfo[row][kBeamSpan], 1);
                const int ex = dir == 0 ? ix + span : ix, ey = dir == 0 ? iy : iy + span;
                if (ex > nX || ey > nY) BadWindData(FloorFileName(floor));
                fn(row, dir, ix, iy, ex, ey);
            }
}

// The four member-load codes of a pair of items: X+, X-, Y+, Y-.
std::array<int, 4> LoadCodes(int a, int b) {
    // Each item packs two codes: the last two digits for the plus direction, the digits before
    // them for the minus direction. a = 305 gives 5 for X+ and 3 for X-; b = 1200 gives 0 for Y+
    // and 12 for Y-.
    return {a % 100, a / 100, b % 100, b / 100};
}

// The velocity pressure table of floors 0..n from W18 into KaiStory.
void ReadWindPressureTable(int n) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(WorkFileName(kWindLoadFile));
    // Testing the size first keeps KaiStory from being overwritten halfway by a short file. Floor
    // n is needed too, because the walls of story f average the values of floors f and f + 1.
    if (f.Size() < int64_t(kWindHeaderSingles + kWindFloorSingles * (n + 1)) * 4)
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("風圧力ファイルが短すぎます。"), f.FileName());
    f.Seek(kWindHeaderSingles * 4);
    for (int floor = 0; floor <= n; ++floor)
        for (int item = 0; item < kWindFloorSingles; ++item) KaiStory[floor][item] = f.ReadSingle();
    f.Close();
}

// The columns of floor f: their wind member-load numbers and the
// column-top loads into nodeWindTemp, their wind member loads into cmq.
// Returns how many wind loads the columns take.
int ColumnWindLoads(int f, const QString& floorFile, std::vector<std::array<int16_t, 14>>& nodeWindTemp,
                    std::vector<TWindCmqRec>& cmq) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    int r = 0;
    for (int ix = 0; ix <= nX; ++ix)
        for (int iy = 0; iy <= nY; ++iy) {
            const int row = NodeInfo[ix][iy][kNodeColumn];
            if (row < 0) continue;
            if (row >= static_cast<int>(ColumnInfo.size())) BadWindData(floorFile);
            const ColumnRow& col = ColumnInfo[row];
            // Elements 0 and 1 of t hold the wall codes set by WallWindPressures, 2 to 5 the
            // member-load numbers of the four cases, 6 to 13 the column-top loads. CalcColWind
            // reads them by node number.
            auto& t = nodeWindTemp[static_cast<size_t>(NodeNo(NodeInfo[ix][iy][kNodeNumber], floorFile))];
            const auto codes = LoadCodes(col[kColWindLoadX], col[kColWindLoadY]);
            for (int c = 0; c < 4; ++c)
                t[2 + c] =
                    static_cast<int16_t>(TWindLoadCase::CheckMemberLoadNo(codes[static_cast<size_t>(c)]));
            // A column with member-load codes counts once, however many of its four cases have
            // one.
            if (col[kColWindLoadX] != 0 || col[kColWindLoadY] != 0) {
                ++r;
                for (int c = 0; c < 4; ++c) {
                    const int code = codes[static_cast<size_t>(c)];
                    // Without this test an entry whose UserNum is 0 would match a case that has no
                    // load.
                    if (code == 0) continue;
                    for (int e = 0; e <= nMemberLoad && e < kListCount; ++e) {
                        const BeamLoad& m = MemberLoad[e];
                        if (m.UserNum != code) continue;
                        TWindCmqRec w;
                        // CalcColWind finds the record again by these four values. An X frame runs
                        // along one Y axis, so iy is the frame and ix the position in it.
                        w.Frame = iy;
                        w.Pos = ix;
                        w.Floor = f;
                        w.Case = c;
                        w.WLoad = m.WLoad;
                        w.PLoad1 = m.PLoad1;
                        w.PLoad2 = m.PLoad2;
                        w.Used = m.Used;
                        w.Both = m.Both;
                        w.Data = m.Data;
                        cmq.push_back(w);
                        // The first entry with the number wins, so a number entered twice gives
                        // one record per case.
                        break;
                    }
                }
            }
            // The eight values are in tenths of a kN, and each one that is not zero counts as a
            // load of its own.
            for (int k = 0; k < 8; ++k) {
                t[6 + k] = col[16 + k];
                if (col[16 + k] != 0) ++r;
            }
        }
    return r;
}

void WriteColumnCmq(const std::vector<TWindCmqRec>& cmq) {
    kv::TBinaryFile w0(kv::TIOCheck::Raise);
    // The file is created even when cmq is empty, since CalcPreWind opens it for reading in either
    // case.
    w0.Create(WorkFileName(kW0ColCmq));
    for (const TWindCmqRec& w : cmq) w.Write(w0);
    CloseWritten(w0);
}

} // namespace

// ---------------------------------------------------------------------------
// Small routines
// ---------------------------------------------------------------------------

int TWindLoadCase::FindWindMemberLoad(int nCase, int a, int b) {
    // Returns an index into MemberLoad, not the user's number, and -1 when the case has no load.
    // Case 1 with a = 305 looks for the entry whose UserNum is 3.
    if (nCase < 0 || nCase > 3) return -1;
    const int code = LoadCodes(a, b)[static_cast<size_t>(nCase)];
    if (code <= 0) return -1;
    for (int i = 0; i <= nMemberLoad && i < kListCount; ++i)
        if (MemberLoad[i].UserNum == code) return i;
    return -1;
}

// Hands the number back if the list has such an entry and 0 if not, so that W44 and W45 do not
// refer to a load that was never entered.
int TWindLoadCase::CheckMemberLoadNo(int n) {
    if (n <= 0) return 0;
    for (const BeamLoad& m : MemberLoad)
        if (m.UserNum == n) return n;
    return 0;
}

float TWindLoadCase::WindSlabLoad(const kv::SlabLoad& entry) const {
    // WindPressure and WindCase are set by CalcOneFloorWind, which must do so before the floor
    // pass starts. An entry not marked for wind, or a case outside 0 to 3, gives no load.
    if (!entry.Wind || WindCase < 0 || WindCase > 3) return 0.0f;
    return static_cast<float>(entry.WindLoad[static_cast<size_t>(WindCase)]) * WindPressure / 1000000.0f;
}

void TWindLoadCase::CalcCantiSlabWind(int b, int nCase, int nStart, int nEnd, float w, float al) {
    // Each early return up to the load itself leaves the girder's results untouched, so a missing
    // slab entry simply means no wind from it.
    if (b < 0 || b >= static_cast<int>(BeamInfo.size()) || b >= static_cast<int>(WorkBeam.size())) return;
    if (nCase < 0 || nCase > 3) return;
    const BeamRow& row = BeamInfo[b];
    const int k = ListRow(SlabName, row[kBeamCantiSlab]);
    if (k < 0) return;
    const kv::SlabLoad& s = SlabList[k];
    // The slab's value is a percentage for this case: 80 at a pressure of 1000 N/m2 gives 800
    // N/m2.
    const float bw = static_cast<float>(s.WindLoad[static_cast<size_t>(nCase)]) * w * 0.01f; // N/m2
    if (!s.Wind || !(std::abs(bw) > 0.01f)) return;
    float c = static_cast<float>(row[kBeamCantiStart]) / 1000.0f;
    float d = static_cast<float>(row[kBeamCantiEnd]) / 1000.0f;
    float oA = 0.0f, oB = 0.0f;
    // A negative distance means that the slab runs past the girder end. The overhang is kept in oA
    // or oB for the node, and the loaded part then starts at the girder end itself.
    if (c < -0.1f) oA = -c, c = 0.0f;
    if (d < -0.1f) oB = -d, d = 0.0f;
    // A loaded length under 1 mm ends the routine before the overhang loads are added as well.
    if (al - c - d < 0.001f) return;
    // 800 N/m2 on a slab projecting 1500 mm gives 0.8 * 1.5 = 1.2 kN/m along the girder.
    const float q = bw / 1000.0f * static_cast<float>(row[kBeamCantiLen]) / 1000.0f; // kN/m
    float cl = 0, cr = 0, m0 = 0, ql = 0, qr = 0;
    CalcCantiSlabCmq(al, c, d, q, cl, cr, m0, ql, qr);
    WorkForBeam& g = WorkBeam[b];
    // The terms are added because the girder may already carry loads of the same case. Rslt 5 to 9
    // hold CL, CR, M0, QL and QR, the order that FloorWindCases copies to W44.
    g.Rslt[5] += cl;
    g.Rslt[6] += cr;
    g.Rslt[7] += m0;
    g.Rslt[8] += ql;
    g.Rslt[9] += qr;
    const auto node = [&](int n) { return n >= 1 && n < static_cast<int>(fLoad.NodeLoadArray.size()); };
    // An overhang of 0.5 m at 1.2 kN/m puts 0.6 kN on the start node. The girder does not carry
    // this part, so it must reach the node here.
    if (oA > 0.1f && node(nStart)) fLoad.NodeLoadArray[nStart][1] += oA * q;
    if (oB > 0.1f && node(nEnd)) fLoad.NodeLoadArray[nEnd][1] += oB * q;
}

// ---------------------------------------------------------------------------
// The floor pass of one case
// ---------------------------------------------------------------------------

void TWindLoadCase::CalcOneFloorWind(float wLoad, int nCase) {
    // Pressure and case must be set before the floor pass, as WindSlabLoad takes both from the
    // object. The floor itself must already be loaded, with TargetKai set to it.
    WindPressure = wLoad;
    WindCase = nCase;
    fLoad.FloorLoadPass().FloorPass(kFloorPassWindCase);
    ForEachWindGirder(fLoad.TargetKai, [&](int row, int, int ix, int iy, int ex, int ey) {
        const BeamRow& g = BeamInfo[row];
        const int e = FindWindMemberLoad(nCase, g[kBeamWindLoad1], g[kBeamWindLoad2]);
        // A girder with neither a cantilever slab nor a member load in this case is passed over
        // before its length is worked out.
        if (g[kBeamCanti] <= 0 && e < 0) return;
        const float L = GirderLength(ix, iy, ex, ey);
        if (g[kBeamCanti] > 0)
            CalcCantiSlabWind(row, nCase, NodeInfo[ix][iy][kNodeNumber], NodeInfo[ex][ey][kNodeNumber], wLoad,
                              L);
        if (e >= 0) fLoad.GirderLoads().CalcMainBeam2(L, 0.0f, row, e, 1);
    });
}

// ---------------------------------------------------------------------------
// The case
// ---------------------------------------------------------------------------

// The floor pass of floor f in each wind case 0..3: the girders' wind
// member loads into W44, the node loads of the case (the girders' end
// shears with the slabs' node shares) into W46.
void TWindLoadCase::FloorWindCases(int f, const QString& floorFile) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    for (int c = 0; c < 4; ++c) {
        // Results pile up by addition within a case, so girders, nodes and NodeLoadArray are all
        // cleared first. Otherwise X- would also contain the loads of X+.
        for (WorkForBeam& b : WorkBeam) {
            std::fill(b.Data.begin(), b.Data.begin() + 30, int16_t(0));
            std::fill(b.Rslt.begin(), b.Rslt.begin() + 17, 0.0f);
        }
        for (auto& column : NodeWork)
            for (auto& rec : column) std::fill_n(rec.begin(), 5, 0.0f);
        for (auto& e : fLoad.NodeLoadArray) e = {0.0f, 0.0f};
        CalcOneFloorWind(KaiStory[f][kWindQ], c);
        ForEachWindGirder(f, [&](int row, int dir, int ix, int iy, int ex, int ey) {
            const auto& R = WorkBeam[row].Rslt;
            // A girder whose end shears add up to 0.001 kN or less is taken as unloaded, and its
            // moments are not stored either.
            if (!(std::abs(R[8]) + std::abs(R[9]) > 0.001f)) return;
            auto& rec = WindRec(WindBeamRecs, BeamInfo[row][kBeamNumber], kW44WindBeam);
            // Rslt 5 to 9 go to the case's group: case 2 fills Singles 15 to 19 of the girder
            // record.
            for (int i = 0; i < 5; ++i) rec[kBeamCase + 5 * c + i] += R[5 + i];
            // End shears are gathered by girder direction, slot 3 for X girders and 4 for Y
            // girders, so two girders in line add up at their shared node. CalcCantiWind later
            // reads them from Singles 3 and 4 of the case.
            NodeWork[ix][iy][3 + dir] += R[8];
            NodeWork[ex][ey][3 + dir] += R[9];
        });
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const GridPoint& g = NodeInfo[ix][iy];
                if (g[kNodeState] == -1 || g[kNodeNumber] <= 0) continue;
                const int node = NodeNo(g[kNodeNumber], floorFile);
                auto& w = NodeWork[ix][iy];
                // Both parts of the node load, with the slab overhangs in part 1, become one
                // vertical load in slot 0.
                if (node < static_cast<int>(fLoad.NodeLoadArray.size()))
                    w[0] += fLoad.NodeLoadArray[node][0] + fLoad.NodeLoadArray[node][1];
                auto& rec = WindRec(WindNodeRecs, node, kW46WindNode);
                // The values are assigned, not added, so this must run before CalcCantiWind and
                // CalcColWind, which change the same records.
                for (int i = 0; i < 5; ++i) rec[7 * c + i] = w[i];
            }
    }
}

// The girders' wind member-load numbers of floor f into W44.
void TWindLoadCase::GirderWindLoadNumbers(int f) {
    ForEachWindGirder(f, [&](int row, int, int, int, int, int) {
        const BeamRow& g = BeamInfo[row];
        if (g[kBeamWindLoad1] + g[kBeamWindLoad2] <= 0) return;
        auto& rec = WindRec(WindBeamRecs, g[kBeamNumber], kW44WindBeam);
        const auto codes = LoadCodes(g[kBeamWindLoad1], g[kBeamWindLoad2]);
        // Numbers are stored as Singles with 0.1 added: 12 becomes 12.1, which truncates back to
        // 12. A case without a load holds 0.1 and truncates to 0.
        for (int c = 0; c < 4; ++c)
            rec[kBeamLoadNo + c] =
                static_cast<float>(CheckMemberLoadNo(codes[static_cast<size_t>(c)])) + 0.1f;
    });
}

// The walls of story f taking wind: their pressure and coefficients into
// W44, their wall wind code at the start node.  Returns how many there are.
int TWindLoadCase::WallWindPressures(int f, const QString& floorFile) {
    // Floor f + 1 is read as well, so f must lie below the highest floor; CalcPreWind calls this
    // only then.
    const auto q = [](int k) { return KaiStory[k][kWindQ]; };
    const auto kz = [](int k) { return KaiStory[k][kWindKz]; };
    int r = 0;
    const float Cpi = static_cast<float>(WindOpt[kWindOptCpi]) * 0.01f,
                Cpe2 = static_cast<float>(WindOpt[kWindOptCpe2]) * 0.01f;
    ForEachWindGirder(f, [&](int row, int dir, int ix, int iy, int, int) {
        const BeamRow& g = BeamInfo[row];
        if (g[kBeamWind] == 0) return;
        ++r;
        // Code 2 marks a wall facing the other way, which turns the sign of its two side-wall
        // coefficients.
        const float s = g[kBeamWind] == 2 ? -1.0f : 1.0f;
        auto& rec = WindRec(WindBeamRecs, g[kBeamNumber], kW44WindBeam);
        rec[0] = (q(f) + q(f + 1)) / 2.0f;
        // An entered percentage comes first; 0 means not entered and takes 0.8 times the mean kz.
        // With kz 0.9 and 1.0 that is 0.76, and an internal coefficient of 0.2 leaves 0.56.
        rec[1] = (g[kBeamWind + 1] != 0 ? g[kBeamWind + 1] * 0.01f : 0.8f * (kz(f) + kz(f + 1)) / 2.0f) - Cpi;
        rec[2] = (g[kBeamWind + 2] != 0 ? -g[kBeamWind + 2] * 0.01f : -Cpe2) + Cpi;
        // Unlike the two before, the side-wall values have no default: an entered 0 counts as 0
        // and leaves just the internal coefficient.
        rec[3] = s * (g[kBeamWind + 3] * 0.01f - Cpi);
        rec[4] = s * (g[kBeamWind + 4] * 0.01f - Cpi);
        // The entered values are kept beside the resolved ones, so a 0 here still shows where a
        // default was used.
        for (int i = 0; i < 4; ++i) rec[kBeamEntered + i] = g[kBeamWind + 1 + i] * 0.01f;
        rec[kBeamWallCode] = g[kBeamWind] + 0.1f;
        const int node = NodeNo(NodeInfo[ix][iy][kNodeNumber], floorFile);
        // The code is filed under the start node and the girder direction. CalcColWind picks it up
        // at the column on that node, in the frame of the same direction.
        NodeWindTemp[static_cast<size_t>(node)][dir] = g[kBeamWind];
    });
    return r;
}

// Loads of a node joined to its neighbour go over to it; the node's own
// record stays as it is.
void TWindLoadCase::MoveJoinedNodeLoads() {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], n = JikuKaiNum[2];
    for (int f = 0; f <= n; ++f) {
        // NodeInfo and KaiJikuFlag describe the loaded floor, so each floor has to be loaded again
        // after the frames.
        LoadFloor(f, 1);
        const QString floorFile = FloorFileName(f);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const int k = KaiJikuFlag[ix][iy];
                if (k <= 0) continue;
                // The flag names the side of the neighbour: 1 for X - 1, 2 for X + 1, 3 for Y + 1,
                // 4 for Y - 1. Other values, and neighbours outside the grid, are skipped.
                int jx = ix, jy = iy;
                if (k == 1) --jx;
                if (k == 2) ++jx;
                if (k == 3) ++jy;
                if (k == 4) --jy;
                if (k > 4 || jx < 0 || jx > nX || jy < 0 || jy > nY) continue;
                const int from = NodeInfo[ix][iy][kNodeNumber], to = NodeInfo[jx][jy][kNodeNumber];
                if (from <= 0 || to <= 0) continue;
                const auto src = WindRec(WindNodeRecs, NodeNo(from, floorFile), kW46WindNode);
                auto& dst = WindRec(WindNodeRecs, NodeNo(to, floorFile), kW46WindNode);
                // The vertical load decides: below 0.01 kN the moments of that case stay behind
                // too. Girder shears, horizontal loads and column-top loads are not moved.
                for (int c = 0; c < 4; ++c)
                    if (std::abs(src[7 * c]) >= 0.01f)
                        for (int i = 0; i < 3; ++i) dst[7 * c + i] += src[7 * c + i];
            }
    }
}

void TWindLoadCase::CalcPreWind() {
    fCalc.OutInfo(QStringLiteral("風荷重を計算しています。"), kImageNone);
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], n = JikuKaiNum[2];
    // A grid beyond the array limits ends the case here, before W44 to W46 are touched.
    if (n < 0 || n >= kMaxFloor || nX >= kMaxAxis || nY >= kMaxAxis) return;
    WindBeamRecs.assign(static_cast<size_t>(std::max(nW2Num, 0)), {});
    WindColRecs.assign(static_cast<size_t>(std::max(nW3Num, 0)), {});
    WindNodeRecs.assign(static_cast<size_t>(std::max(nW4Num, 0)), {});
    // Zero records of full length are written first. If a later step raises an error, the files
    // hold zeros and not the results of an earlier run.
    SaveWindRecs(WindBeamRecs, kW44WindBeam);
    SaveWindRecs(WindColRecs, kW45WindColumn);
    SaveWindRecs(WindNodeRecs, kW46WindNode);
    NodeWindTemp.assign(static_cast<size_t>(std::max(nW4Num, 0)) + 1, {});
    const size_t nodes = static_cast<size_t>(std::max(nW4Num, 0)) + 1;
    // The array is only ever enlarged. Its old contents may go, since FloorWindCases clears it for
    // each case anyway.
    if (fLoad.NodeLoadArray.size() < nodes) fLoad.NodeLoadArray.assign(nodes, {0.0f, 0.0f});
    ReadWindPressureTable(n);

    // Floor by floor: slabs, cantilever slabs and girder member loads case
    // by case, the girders' member-load numbers, then below the highest
    // floor the walls and columns taking wind.  r counts the wind loads.
    std::vector<TWindCmqRec> cmq;
    int r = 0;
    for (int f = 0; f <= n; ++f) {
        LoadFloor(f, 1);
        fLoad.TargetKai = f;
        const QString floorFile = FloorFileName(f);
        // A floor with slab, cantilever or girder wind counts as one load, whatever it holds. The
        // count serves only to tell whether there is wind at all.
        if (fLoad.WindIndex[f] != 0) {
            ++r;
            FloorWindCases(f, floorFile);
        }
        GirderWindLoadNumbers(f);
        // Walls and columns stand between floor f and f + 1, so the highest floor has none.
        if (f >= n) continue;
        r += WallWindPressures(f, floorFile);
        r += ColumnWindLoads(f, floorFile, NodeWindTemp, cmq);
    }

    // The frames: cantilever girders, columns and walls.
    WriteColumnCmq(cmq);
    // The file object may still be open from other work, so that is dropped before W0 is opened
    // with it.
    if (fLoad.ColCmqFile.IsOpen()) fLoad.ColCmqFile.Cancel();
    fLoad.ColCmqFile.SetCheck(kv::TIOCheck::Raise);
    fLoad.ColCmqFile.OpenRead(WorkFileName(kW0ColCmq));
    const int m = static_cast<int>(cmq.size());
    // There are nY + 1 X frames and nX + 1 Y frames. With nX = 3 and nY = 2 the numbers run from 0
    // to 6.
    for (int frame = 0; frame <= nX + nY + 1; ++frame) {
        fLoad.TargetFrame = frame;
        // LoadFrame fills the frame cells and the frame direction that both routines below work
        // from.
        if (LoadFrame(frame) == 0) continue;
        CalcCantiWind();
        CalcColWind(frame, m);
    }
    fLoad.ColCmqFile.Close();
    QFile::remove(WorkFileName(kW0ColCmq));

    // This has to wait for the frames, because CalcCantiWind still shifts vertical loads and
    // moments between the nodes.
    if (nOptB > 0) MoveJoinedNodeLoads();

    SaveWindRecs(WindBeamRecs, kW44WindBeam);
    SaveWindRecs(WindColRecs, kW45WindColumn);
    SaveWindRecs(WindNodeRecs, kW46WindNode);
    WindBeamRecs.clear();
    WindColRecs.clear();
    WindNodeRecs.clear();

    NodeWindTemp.clear();
    // With no wind load found on slabs, girders, walls or columns, the design option of the wind
    // case is switched off.
    if (r == 0) DesignOptA[kDesWindCase] = 0;
}

// ---------------------------------------------------------------------------
// The frames
// ---------------------------------------------------------------------------

void TWindLoadCase::CalcCantiWind() {
    using namespace cells;
    // d selects the moment of the frame's direction: Single 1 of the case in X frames, Single 2 in
    // Y frames.
    const int d = nStrStat == 0 ? 0 : 1;
    const int nF = TopFloor();
    // The last axis is left out, as no girder starts there.
    for (int p = 0; p < nStepNum; ++p)
        for (int f = 0; f <= nF; ++f) {
            if (fLoad.WindIndex[static_cast<size_t>(f)] == 0) continue;
            const FrameNode& cell = Cell(p, f);
            if (cell[kFrameBeam] == -1 || cell[kFrameCanti] <= 0) continue;
            const int e = GirderEnd(p, f);
            const float L =
                (static_cast<float>(Cell(e, f)[kFramePos]) - static_cast<float>(cell[kFramePos])) / 1000.0f;
            const int n0 = cell[kFrameNodeNumber], n1 = Cell(e, f)[kFrameNodeNumber];
            if (n0 < 1 || n0 > nW4Num || n1 < 1 || n1 > nW4Num) BadFrame();
            auto& B = WindRec(WindBeamRecs, cell[kFrameBeamNumber], kW44WindBeam);
            auto& N0 = WindRec(WindNodeRecs, n0, kW46WindNode);
            auto& N1 = WindRec(WindNodeRecs, n1, kW46WindNode);
            // FloorWindCases left the terms of a girder held at both ends. They are turned here
            // into those of a cantilever, with the load of the free end brought back to the fixed
            // end.
            for (int c = 0; c < 4; ++c) {
                float* T = &B[kBeamCase + 5 * c];
                float &CL = T[0], &CR = T[1], &M0 = T[2], &QL = T[3], &QR = T[4];
                float* K0 = &N0[7 * c];
                float* K1 = &N1[7 * c];
                if (cell[kFrameCanti] == 1) {
                    // Fixed at this point, free at the far end.
                    CL += CR;
                    // P already contains the girder's own shear at the free end, gathered in
                    // Singles 3 and 4. With 3 kN/m on 2 m the terms start as CL = -1, CR = 1, QL =
                    // QR = 3. Then CL + CR = 0, P = 3, CL = -2 * 3 = -6 and QL = 3 + 3 = 6, which
                    // are qL2/2 and qL.
                    const float P = K1[0] + K1[3] + K1[4];
                    CL -= L * P;
                    QL += P;
                    CR = M0 = QR = 0.0f;
                    K0[0] += QL;
                    // The free end has handed its load over; left in place it would be counted
                    // twice.
                    K1[0] = 0.0f;
                    K0[1 + d] -= CL;
                } else {
                    // Fixed at the far end, free at this point.
                    CR += CL;
                    const float P = K0[0] + K0[3] + K0[4];
                    // The moment has the opposite sign at this end: the same 3 kN/m on 2 m gives
                    // CR = +6 here.
                    CR += L * P;
                    QR += P;
                    CL = M0 = QL = 0.0f;
                    K1[0] += QR;
                    K0[0] = 0.0f;
                    K1[1 + d] -= CR;
                }
            }
        }
}

void TWindLoadCase::CalcColWind(int nFrame, int ColWindCmq) {
    using namespace cells;
    const int d = nStrStat == 0 ? 0 : 1;
    const int nF = TopFloor();
    // NodeWork is indexed by position and floor below, so both ranges are tested first.
    if (nStepNum < 0 || nStepNum >= kMaxAxis || nF < 0 || nF >= kMaxFloor) BadFrame();
    // 1.
    for (int p = 0; p <= nStepNum; ++p)
        for (int f = 0; f <= nF; ++f) std::fill_n(NodeWork[p][f].begin(), 16, 0.0f);
    // C counts the loads put on nodes; step 3 is skipped when it stays 0.
    int C = 0;
    const auto coord = [](int p, int f) { return static_cast<float>(Cell(p, f)[kFramePos]); };
    const auto offset = [](int p, int f) { return static_cast<float>(Cell(p, f)[kFrameLevel]); };
    const auto addCol = [this](int rec, const std::array<float, 95>& A) {
        auto& r = WindRec(WindColRecs, rec, kW45WindColumn);
        for (int i = 0; i < 95; ++i) r[i] += A[i];
    };

    // 2.
    for (int p = 0; p <= nStepNum; ++p)
        for (int f = 0; f < nF; ++f) {
            const FrameNode& cell = Cell(p, f);
            if (cell[kFrameColumnNumber] == 0 || cell[kFrameNodeNumber] == 0) continue;
            const int node = cell[kFrameNodeNumber];
            if (node < 1 || node > nW4Num || node >= static_cast<int>(NodeWindTemp.size())) BadFrame();
            const auto& t = NodeWindTemp[static_cast<size_t>(node)];
            // The column may run through k storeys, so its top is at floor f + k, which has to
            // exist.
            const int k = cell[kFrameColumnLen];
            if (k < 1 || f + k > nF) BadFrame();
            // A collects the terms of this column, B those that a wall passes to the column at its
            // other side.
            std::array<float, 95> A{}, B{};
            int N = 0;
            // 2.1 Member loads of the column (once, in the X frames).
            if (d == 0 && (t[2] != 0 || t[3] != 0 || t[4] != 0 || t[5] != 0)) {
                const float h = (StoreyHeights(f, f + k) + fLoad.KaiLine[f] - fLoad.KaiLine[f + k]) / 100.0f;
                for (int c = 0; c < 4; ++c) {
                    if (t[2 + c] == 0) continue;
                    TWindCmqRec w;
                    bool found = false;
                    for (int i = 1; i <= ColWindCmq && !found; ++i) {
                        // The search is linear over 1-based records. The size test keeps it from
                        // reading past the end of W0.
                        if (int64_t(i) * TWindCmqRec::kBytes > fLoad.ColCmqFile.Size()) break;
                        ReadWorkRecord(fLoad.ColCmqFile, i, w);
                        found = w.Frame == nFrame && w.Pos == p && w.Floor == f && w.Case == c;
                    }
                    if (!found) continue;
                    kv::BeamLoad load{};
                    load.UserNum = 1;
                    load.WLoad = w.WLoad;
                    load.PLoad1 = w.PLoad1;
                    load.PLoad2 = w.PLoad2;
                    load.Used = w.Used;
                    load.Both = w.Both;
                    load.Data = w.Data;
                    std::array<float, 6> R{};
                    // Without a positive height the terms stay 0, yet the load number is still
                    // recorded.
                    if (h > 0.0f) CalcAddLoad(load, R, h);
                    // The entered load is taken as acting in the plus direction, so X- and Y- turn
                    // its sign.
                    const float sign = c == 1 || c == 3 ? -1.0f : 1.0f;
                    // Each case has ten Singles, five for loads along X and five for loads along
                    // Y. X+ and X- start at 0 and 10, Y+ and Y- at 25 and 35.
                    const int at = c < 2 ? 10 * c : 10 * c + 5;
                    for (int i = 0; i < 5; ++i)
                        A[static_cast<size_t>(at + i)] = sign * R[static_cast<size_t>(1 + i)];
                    A[static_cast<size_t>(kColLoadNo + c)] = static_cast<float>(t[2 + c]) + 0.1f;
                    ++N;
                }
            }
            // 2.2 Loads at the column top.
            if (d == 0)
                for (int j = 0; j < 8; ++j) {
                    const int V = t[static_cast<size_t>(6 + j)];
                    if (V == 0) continue;
                    // The entry is in tenths: 35 gives 3.5 kN. It goes into the horizontal sum and
                    // into the separate column-top slot, at the floor of the column's top.
                    NodeWork[p][f + k][j] += static_cast<float>(V) * 0.1f;
                    NodeWork[p][f + k][8 + j] += static_cast<float>(V) * 0.1f;
                    ++C;
                }
            // 2.3
            if (N > 0 && (p == nStepNum || cell[kFrameBeamNumber] == 0)) {
                addCol(cell[kFrameColumnNumber], A);
                continue;
            }
            // 2.4 The wall between this column and the next one.
            int U = -1;
            // Axes without a column on this floor are passed over, so the wall may span several
            // bays.
            for (int u = p + 1; u <= nStepNum && U < 0; ++u)
                if (Cell(u, f)[kFrameColumn] != -1) U = u;
            const int wcode = t[static_cast<size_t>(d)];
            // The wall load is taken for a column of one storey with a column and a girder beside
            // it. Otherwise the wall code has no effect here.
            if (wcode > 0 && k == 1 && U != -1 && cell[kFrameBeamNumber] != 0) {
                const auto& W = WindRec(WindBeamRecs, cell[kFrameBeamNumber], kW44WindBeam);
                const float b = (coord(U, f) - coord(p, f)) * 0.001f;
                const float H = (SpanLen[2][f + 1] * 0.1f + fLoad.KaiLine[f] - fLoad.KaiLine[f + 1]) / 100.0f;
                // Offsets change the height on each side: with H = 3.5 m, the foot 100 mm lower
                // and the top unchanged, hL is 3.6 m.
                const float hL = H - offset(p, f) * 0.001f + offset(p, f + 1) * 0.001f;
                const float hR = H - offset(U, f) * 0.001f + offset(U, f + 1) * 0.001f;
                // Code 2 swaps windward and leeward. With W[1] = 0.6 and W[2] = -0.2, code 1 gives
                // 0.6 and 0.2 in the two normal cases, code 2 gives -0.2 and -0.6.
                const float cPlus = wcode == 2 ? W[2] : W[1];
                const float cMinus = wcode == 2 ? W[1] : W[2];
                // Coefficient of each case: the cases normal to the wall take
                // the windward and leeward values, the others the side-wall
                // values.
                std::array<float, 4> coef{};
                // A wall in an X frame faces Y, so Y+ and Y- (2 and 3) act normal to it; a wall in
                // a Y frame takes X+ and X- (0 and 1).
                const int normal = d == 0 ? 2 : 0, side = d == 0 ? 0 : 2;
                coef[static_cast<size_t>(normal)] = cPlus;
                coef[static_cast<size_t>(normal + 1)] = -cMinus;
                coef[static_cast<size_t>(side)] = W[3];
                coef[static_cast<size_t>(side + 1)] = W[4];
                if (GlobalOpt[kOptWallWind] != 0) {
                    // Each column takes half the wall width, and N become kN: 6 m at 1000 N/m2
                    // gives 3 kN/m.
                    const float wl = 0.0005f * b * W[0];
                    // Uniform load on a member fixed at both ends, in the order CL, CR, M0, QL,
                    // QR. 3 kN/m on 3 m gives -2.25, 2.25, 3.375, 4.5 and 4.5.
                    const auto terms = [wl](float h) {
                        return std::array<float, 5>{-wl * h * h / 12.0f, wl * h * h / 12.0f,
                                                    wl * h * h / 8.0f, wl * h / 2.0f, wl * h / 2.0f};
                    };
                    const auto tl = terms(hL), tr = terms(hR);
                    for (int c = 0; c < 4; ++c) {
                        // The load acts across the frame: walls of Y frames load the columns along
                        // X, those of X frames along Y.
                        const int at = d == 1 ? 10 * c : 10 * c + 5;
                        for (int i = 0; i < 5; ++i) {
                            A[static_cast<size_t>(at + i)] +=
                                coef[static_cast<size_t>(c)] * tl[static_cast<size_t>(i)];
                            B[static_cast<size_t>(at + i)] +=
                                coef[static_cast<size_t>(c)] * tr[static_cast<size_t>(i)];
                        }
                    }
                    ++N;
                } else {
                    // Pressure times width times mean height: 1000 N/m2 on 6 m by 3 m gives 18 kN,
                    // so each of the four corners gets 4.5 kN times the coefficient.
                    const float F = W[0] * 0.0005f * b * (hL + hR);
                    for (int c = 0; c < 4; ++c) {
                        const int v = d == 1 ? 2 * c : 2 * c + 1;
                        const float share = coef[static_cast<size_t>(c)] * F / 4.0f;
                        NodeWork[p][f][v] += share;
                        NodeWork[p][f + 1][v] += share;
                        NodeWork[U][f][v] += share;
                        NodeWork[U][f + 1][v] += share;
                    }
                    ++C;
                }
            }
            // 2.5
            if (N > 0) {
                addCol(cell[kFrameColumnNumber], A);
                // B stays zero when only member loads were found, and adding it then changes
                // nothing.
                if (U != -1) addCol(Cell(U, f)[kFrameColumnNumber], B);
            }
        }

    // 3. Horizontal node loads and column-top loads into W46.
    if (C > 0)
        for (int p = 0; p <= nStepNum; ++p)
            for (int f = 0; f <= nF; ++f) {
                const FrameNode& cell = Cell(p, f);
                if (cell[kFrameNodeNumber] == 0) continue;
                const auto& v = NodeWork[p][f];
                float sum = 0.0f;
                for (int i = 0; i < 16; ++i) sum += std::abs(v[i]);
                if (sum < 0.001f) continue;
                auto& rec = WindRec(WindNodeRecs, cell[kFrameNodeNumber], kW46WindNode);
                // Singles 5 and 6 of the case take the X and Y loads. They are added, since the
                // same node also gets loads from its frame in the other direction.
                for (int c = 0; c < 4; ++c) {
                    rec[7 * c + 5] += v[2 * c];
                    rec[7 * c + 6] += v[2 * c + 1];
                }
                for (int i = 0; i < 8; ++i) rec[kNodeColTop + i] += v[8 + i];
            }
}

// ---------------------------------------------------------------------------
// Solver files of the four cases
// ---------------------------------------------------------------------------

void TTheCalc::CalcStrWind(const QString& DataPath, int nNodePool, int nMembPool, std::array<int, 4>& nNode,
                           std::array<int, 4>& nMemb) {
    // The counts are set afresh, so a case without loads reports 0 whatever the caller passed in.
    nNode.fill(0);
    nMemb.fill(0);
    for (int kind = 0; kind < 2; ++kind) {
        // The number is appended directly to DataPath, so the path must already end in its
        // separator.
        const QString pool = DataPath + QString::number(kind == 0 ? 1005 : 2005);
        auto& counts = kind == 0 ? nNode : nMemb;
        const int expected = kind == 0 ? nNodePool : nMembPool;
        const int base = kind == 0 ? 1001 : 2001;
        // With nothing pooled no case files are written, though a leftover pool file is still
        // removed below.
        if (expected > 0) {
            // Every line starts with its case digit; what follows it is the
            // solver's own line.
            QString out[4];
            QFile f(pool);
            // Loads were pooled: a pool that cannot be read would leave the
            // wind cases without them.
            if (!f.open(QIODevice::ReadOnly))
                throw kv::EInOutError(kv::ioReadError, QStringLiteral("読み込みに失敗しました。"), pool);
            {
                QTextStream in(&f);
                // At most the expected number of lines is read; further lines are ignored, and a
                // shorter file just ends the loop.
                for (int read = 0; read < expected && !in.atEnd(); ++read) {
                    const QString line = in.readLine().trimmed();
                    const QChar c = line.isEmpty() ? QChar() : line.front();
                    // An empty line gives a null character, which is below '0', so it is rejected
                    // like a wrong digit.
                    if (c < QLatin1Char('0') || c > QLatin1Char('3')) {
                        f.close();
                        throw kv::EInOutError(
                            kv::ioReadError,
                            QStringLiteral("風荷重の荷重ファイルに荷重ケースのない行があります。"), pool);
                    }
                    const int k = c.unicode() - '0';
                    // The digit is cut off and the rest kept, leading blank included. A node line
                    // "2 15 0.5" adds " 15 0.5" to the text for file 1003 and raises nNode[2] by
                    // one.
                    out[k] += line.mid(1) + QLatin1Char('\n');
                    ++counts[static_cast<size_t>(k)];
                }
                f.close();
            }
            // All four files are written, empty ones too, so none is left over from an earlier
            // run.
            for (int k = 0; k < 4; ++k) {
                const QString name = DataPath + QString::number(base + k);
                QFile o(name);
                // The flush is tested as well, because buffered data can still fail on its way to
                // the disk after write has accepted it.
                if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate) || o.write(out[k].toLatin1()) < 0 ||
                    !o.flush())
                    workfile::WriteFailed(name);
            }
        }
        // The pool goes only after its lines have been split; a line without a case digit raises
        // an error earlier and leaves it in place.
        if (QFile::exists(pool)) QFile::remove(pool);
    }
}

// The run's hook of the wind case: the default is the case's.
void TTheCalc::CalcPreWind() {
    fLoad.Wind().CalcPreWind();
}

} // namespace kv6
