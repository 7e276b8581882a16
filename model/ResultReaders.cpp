/*
 * Reads the binary work files of a calculation run into the globals that hold floor, frame and
 * story results. LoadFloorRslt serves the current floor, the frame functions serve the frame held
 * in FrameData with nStrStat as its direction, and the story functions fill StoryView and
 * KaiStory. Most member and node records are found by a number that starts at 1, while check
 * summaries are read from start to end and matched by key. WorkBeam, WorkCol and NodeWork are
 * shared: floor loads index them by floor row or grid point, frame loads by frame-local member or
 * by position and floor, so one load overwrites the other.
 */
#include "model/ResultReaders.h"

#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kv6 {

// One row per story, made of blocks of 16 values: block 0 starts at value 0, block 1 at 16, block
// 2 at 32 and block 3 at 48. ReadHenshin and ReadStoryDrift fill the same places from different
// parts of the file, so the row means whatever was read last.
std::array<std::array<float, kStoryViewValues>, 51> StoryView{};
// Values 17 to 20 of the current floor's StoryView row as ReadHenshin leaves them, that is items 1
// to 4 of block 1.
std::array<float, 4> StoryCentre{};
// The same items from block 3, or a copy of StoryCentre when the file carries no second set.
std::array<float, 4> StoryCentre2{};
// One factor for X and one for Y, computed by LoadFloorStory.
std::array<float, 2> ZWallFactor{};

namespace {

// Opens work file n for reading; a missing file raises.
void OpenWork(kv::TBinaryFile& f, int n) {
    f.OpenRead(WorkFileName(n));
}

bool InGrid(int ix, int iy) {
    // The indices are held against the building's highest axes and also against the array size,
    // because they come from file records.
    return ix >= 0 && iy >= 0 && ix <= JikuKaiNum[0] && iy <= JikuKaiNum[1] && ix < kMaxAxis && iy < kMaxAxis;
}

// The work record of frame-local index m; the array grows to take it.
// A frame holds at most a girder and a column at each of its cells, so an
// index beyond that is a damaged frame file, never a size to allocate.
template <class T> T& FrameSlot(std::vector<T>& v, int m) {
    constexpr int kMaxFrameMembers = 2 * kMaxAxis * kMaxAxis;
    if (m < 0 || m >= kMaxFrameMembers)
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("フレームデータが壊れています。"),
                              WorkFileName(kFramesFile));
    // Growing may move the entries, so a reference from an earlier call on the same vector is no
    // longer valid. Callers use one slot and finish with it before asking for the next.
    if (static_cast<size_t>(m) >= v.size()) v.resize(static_cast<size_t>(m) + 1);
    return v[static_cast<size_t>(m)];
}


// Reads every record of a check summary file (fixed records of R).
template <class R, class F> void ForEachRecord(int fileNo, F&& take) {
    kv::TBinaryFile f;
    OpenWork(f, fileNo);
    // The count comes from the file size. One record object is reused for the whole pass, so a
    // callback must copy what it wants to keep; it may also alter the record.
    const int64_t count = WorkRecordCount(f.Size(), R::kBytes);
    R rec;
    for (int64_t n = 1; n <= count; ++n) {
        rec.Read(f);
        take(rec);
    }
    f.Close();
}

// Frame-local girder of a girder summary record when it belongs to frame
// index frame (the frame loaded in FrameData), else -1.
int MatchBeam(const TMemberKey& key, int frame) {
    const int dir = key.Item[1], axis = key.Item[2], floor = key.Item[3], pos = key.Item[4];
    if (dir != nStrStat) return -1;
    // Frames on Y axes are numbered first and those on X axes after them. With a highest Y axis
    // index of 3, frames 0 to 3 lie on Y axes and X axis 2 is frame 2 + 3 + 1 = 6.
    const int index = axis + (dir == 1 ? JikuKaiNum[1] + 1 : 0);
    if (index != frame) return -1;
    // A girder runs from its position to the next one, so the last position starts none, whereas
    // the top floor can have girders.
    if (pos < 0 || pos >= LastPosition() || floor < 0 || floor > TopFloor()) return -1;
    return FrameData[pos][floor][kFrameBeam];
}

// Frame-local column of a column summary record when it belongs to frame.
int MatchColumn(const TMemberKey& key, int frame) {
    const int xAxis = key.Item[2], floor = key.Item[3], yAxis = key.Item[4];
    int index, pos;
    // A column belongs to one frame in each direction. The direction of the loaded frame decides
    // which of its axes gives the frame index and which the position along it.
    if (nStrStat == 0) {
        index = yAxis;
        pos = xAxis;
    } else {
        index = xAxis + JikuKaiNum[1] + 1;
        pos = yAxis;
    }
    if (index != frame) return -1;
    // The limits are the reverse of a girder's: the last position has columns, the top floor
    // starts none.
    if (pos < 0 || pos > LastPosition() || floor < 0 || floor >= TopFloor()) return -1;
    return FrameData[pos][floor][kFrameColumn];
}

// Calls take(m, memberNumber) for every girder of the frame in FrameData.
template <class F> void ForEachFrameBeam(F&& take) {
    // The bounds agree with MatchBeam, so the members visited here are those a summary record can
    // reach.
    for (int p = 0; p < LastPosition(); ++p)
        for (int k = 0; k <= TopFloor(); ++k) {
            const FrameNode& cell = FrameData[p][k];
            if (cell[kFrameBeam] >= 0) take(cell[kFrameBeam], cell[kFrameBeamNumber]);
        }
}

// The same for every column of the frame.
template <class F> void ForEachFrameColumn(F&& take) {
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k < TopFloor(); ++k) {
            const FrameNode& cell = FrameData[p][k];
            if (cell[kFrameColumn] >= 0) take(cell[kFrameColumn], cell[kFrameColumnNumber]);
        }
}

int16_t MaxShort(int16_t a, int16_t b) {
    return a > b ? a : b;
}

// Multiplies the listed data items of every record of a member work file by
// 10 in place.  Values that would leave the 16-bit range are held at its
// limits rather than wrapped.
template <size_t N>
void ScaleDataItems(int fileNo, int recordBytes, int dataItems, const std::array<int, N>& items) {
    const QString name = WorkFileName(fileNo);
    // Without the file there is nothing to convert, and that is not an error.
    if (!QFileInfo(name).isFile()) return;
    kv::TBinaryFile f;
    f.OpenUpdate(name);
    const int64_t count = f.Size() / recordBytes; // whole records only
    std::vector<int16_t> data(static_cast<size_t>(dataItems));
    for (int64_t n = 0; n < count; ++n) {
        f.Seek(n * recordBytes);
        // Just the leading data items are read and written back; the rest of each record keeps its
        // bytes.
        f.ReadInt16s(data);
        for (int i : items) {
            // The product is formed in int, where a 16-bit value times 10 fits. 4000 becomes 40000
            // and is stored as 32767.
            const int v = data[static_cast<size_t>(i)] * 10;
            data[static_cast<size_t>(i)] = static_cast<int16_t>(std::clamp(
                v, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max())));
        }
        // Reading moved the file position, so it has to return to the start of the record before
        // writing.
        f.Seek(n * recordBytes);
        f.WriteInt16s(data);
    }
    // The result of closing is checked so that a failed write is raised instead of leaving a
    // half-converted file unnoticed.
    if (!f.Close()) throw kv::EInOutError(kv::ioWriteError, f.IOErrorText(), name);
}

} // namespace

float MaxReal(float a, float b) {
    return a > b ? a : b;
}

// ---------------------------------------------------------------------------
// Results of the current floor
// ---------------------------------------------------------------------------

namespace {

void LoadFloorBeams() {
    kv::TBinaryFile f;
    OpenWork(f, kW2BeamWork);
    TBeamWorkRec rec;
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                // A girder in X needs a next X axis and one in Y a next Y axis, so the last axis
                // of its direction starts none.
                if (dir == 0 ? ix >= JikuKaiNum[0] : iy >= JikuKaiNum[1]) continue;
                const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                // The row indexes both tables, so it is tested against both lengths; a negative
                // row means no girder.
                if (row < 0 || static_cast<size_t>(row) >= BeamInfo.size() ||
                    static_cast<size_t>(row) >= WorkBeam.size())
                    continue;
                const int r = BeamInfo[row][kBeamNumber];
                // Record numbers start at 1, so a girder without a number has no record and its
                // WorkBeam entry stays as it was.
                if (r < 1) continue;
                ReadWorkRecord(f, r, rec);
                const auto& R = rec.Rslt;
                WorkForBeam& w = WorkBeam[row];
                w.Data = rec.Data;
                for (int i = 0; i < 8; ++i) w.Rslt[i] = R[5 + i];
                const bool wallShear = rec.Data[12] > 0 && GlobalOpt[kOptWallModel] == 1;
                // LoadFrameRslt cuts the record into blocks of nine per case: case 2 starts at 26
                // and case 3 at 35. An X girder therefore takes item 7 of case 2 (33), or items 6
                // and 8 added (32 and 34), and a Y girder the same items of case 3 (42, or 41 and
                // 43).
                if (dir == 0)
                    w.Rslt[8] = wallShear ? R[33] : R[32] + R[34];
                else
                    w.Rslt[8] = wallShear ? R[42] : R[41] + R[43];
                w.Rslt[9] = R[44];
                w.Rslt[10] = R[10];
                w.Rslt[11] = GlobalOpt[kOptWallModel] == 1 ? R[25] : 0.0f;
                // -1 marks a check value as absent. The check summaries read later replace it for
                // girders that have a record.
                w.RsltView.fill(-1);
            }
    f.Close();
}

// Calls take(row, memberNumber) for every column of the current floor.
template <class F> void ForEachFloorColumn(F&& take) {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            const int row = NodeInfo[ix][iy][kNodeColumn];
            if (row < 0 || static_cast<size_t>(row) >= ColumnInfo.size() ||
                static_cast<size_t>(row) >= WorkCol.size())
                continue;
            const int r = ColumnInfo[row][kColNumber];
            if (r >= 1) take(row, r);
        }
}

void LoadFloorColumns() {
    kv::TBinaryFile f;
    OpenWork(f, kW3ColumnWork);
    const int64_t count = WorkRecordCount(f.Size(), TColWorkRec::kBytes);
    TColWorkRec rec;
    ForEachFloorColumn([&](int row, int r) {
        // A column numbered beyond the records in the file is passed over, so no read runs past
        // the end.
        if (r > count) return;
        ReadWorkRecord(f, r, rec);
        const auto& R = rec.Rslt;
        WorkForCol& w = WorkCol[row];
        w.Data = rec.Data;
        // Items 7 and 9 start at zero and are filled by LoadFloorSnowColumns, which must therefore
        // run after this function.
        const float values[10] = {R[28], R[32], R[48], R[51], R[52], R[53], R[54], 0.0f, R[55], 0.0f};
        std::copy(std::begin(values), std::end(values), w.Rslt.begin());
        w.RsltView.fill(-1);
    });
    f.Close();
}

// Snow counts when the kind, the unit weight and the depth are all above zero; any one at zero
// turns the snow files off.
bool SnowCaseOn() {
    return SnowOpt[kSnowKind] > 0 && SnowOpt[kSnowUnitWeight] > 0 && SnowOpt[kSnowDepth] > 0;
}

void LoadFloorSnowColumns() {
    kv::TBinaryFile f;
    OpenWork(f, kW31SnowColumn);
    TCaseColRec rec;
    ForEachFloorColumn([&](int row, int r) {
        ReadWorkRecord(f, r, rec);
        WorkCol[row].Rslt[7] = rec.Value[10];
        WorkCol[row].Rslt[9] = rec.Value[11];
    });
    f.Close();
}

// Calls take(ix, iy, nodeNumber) for every grid point without node sameness
// that carries a node number.
template <class F> void ForEachFloorNode(F&& take) {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            // A point that shares its node with a neighbour is passed over; LoadFloorNodes later
            // copies the neighbour's values to it.
            if (KaiJikuFlag[ix][iy] != 0) continue;
            const int n = NodeInfo[ix][iy][kNodeNumber];
            if (n >= 1) take(ix, iy, n);
        }
}

void LoadFloorNodes() {
    kv::TBinaryFile f;
    OpenWork(f, kW4NodeWork);
    TNodeWorkRec rec;
    ForEachFloorNode([&](int ix, int iy, int n) {
        ReadWorkRecord(f, n, rec);
        const auto& N = rec.Value;
        NodeWorkRecord& w = NodeWork[ix][iy];
        w[0] = N[0] + N[1] + N[2];
        w[1] = N[3];
        // Four groups of three values: record items 21 to 23 go to 2 to 4, items 6 to 8 to 5 to 7,
        // items 11 to 13 to 8 to 10, and items 16 to 18 to 11 to 13.
        for (int i = 0; i < 3; ++i) {
            w[2 + i] = N[21 + i];
            w[5 + i] = N[6 + i];
            w[8 + i] = N[11 + i];
            w[11 + i] = N[16 + i];
        }
        // These five items belong to the base pressure, snow and node weight readers that run
        // afterwards. Zeroing them keeps values of another floor from showing when one of those
        // files is not read.
        for (int i = 14; i <= 18; ++i) w[i] = 0.0f;
        w[19] = N[24];
        w[20] = N[25];
    });
    f.Close();
    // A point made one with a neighbour shows the neighbour's node values.
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            int px, py;
            // This is a second pass because the partner may come later in grid order, and its
            // values must already be read. Items 5 to 13 are copied, nothing else.
            if (!SamenessPartner(ix, iy, px, py)) continue;
            for (int i = 5; i <= 13; ++i) NodeWork[ix][iy][i] = NodeWork[px][py][i];
        }
}

void LoadFloorNodeWeights() {
    kv::TBinaryFile f;
    OpenWork(f, kW20NodeWeight);
    TNodeWeightRec rec;
    ForEachFloorNode([&](int ix, int iy, int n) {
        ReadWorkRecord(f, n, rec);
        // Subtracts from item 0, which LoadFloorNodes must have set for the same floor.
        NodeWork[ix][iy][17] = NodeWork[ix][iy][0] - rec.Value[0];
    });
    f.Close();
}

void LoadFloorBasePressure() {
    kv::TBinaryFile f;
    OpenWork(f, kW42BaseNode);
    TBaseNodeRec rec;
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            if (KaiJikuFlag[ix][iy] != 0) continue;
            // The file is read in sequence, without seeking, one record for each point that has no
            // sameness code, X axis outermost. A point without a node number still consumes its
            // record; skipping that read would shift every later point to the wrong values.
            rec.Read(f);
            NodeWork[ix][iy][14] = rec.Value[4];
            NodeWork[ix][iy][15] = rec.Value[5];
        }
    f.Close();
}

void LoadFloorSnowNodes() {
    kv::TBinaryFile f;
    OpenWork(f, kW32SnowNode);
    TCaseNodeRec rec;
    ForEachFloorNode([&](int ix, int iy, int n) {
        ReadWorkRecord(f, n, rec);
        NodeWork[ix][iy][16] = rec.Value[0] + rec.Value[3] + rec.Value[4];
        NodeWork[ix][iy][18] = rec.Value[5];
    });
    f.Close();
}

void LoadFloorStory() {
    // ReadHenshin comes first and its centre values are copied out at once, because ReadStoryDrift
    // further down overwrites the same StoryView rows.
    const int flag = ReadHenshin();
    // A reference, not a copy: the uses of items 29 and 30 at the end see the values
    // ReadStoryDrift has put there.
    const auto& view = StoryView[static_cast<size_t>(nCurKai)];
    for (int i = 0; i < 4; ++i) StoryCentre[i] = view[17 + i];
    if (flag > 0)
        for (int i = 0; i < 4; ++i) StoryCentre2[i] = view[49 + i];
    else
        StoryCentre2 = StoryCentre;
    // The floor's factor is a percentage, so 150 gives 1.5. Zero or less counts as not given and
    // leaves the factor at 1.
    float fX = KaiBasic[kFloorZWallX] > 0 ? KaiBasic[kFloorZWallX] * 0.01f : 1.0f;
    float fY = KaiBasic[kFloorZWallY] > 0 ? KaiBasic[kFloorZWallY] * 0.01f : 1.0f;
    if (MatOpt[kMatZWallDirect] != 0) fX = fY = 1.0f;
    ReadStoryDrift();
    ZWallFactor[0] = fX * view[29];
    ZWallFactor[1] = fY * view[30];
}

} // namespace

void LoadFloorRslt() {
    // Without a current calculation the function returns before reading or clearing anything, so
    // the arrays keep their earlier contents.
    if (!bRsltCalc || nModCalc >= 1) return;
    LoadFloorBeams();
    LoadFloorColumns();
    if (SnowCaseOn() && WorkFileExists(kW31SnowColumn)) LoadFloorSnowColumns();
    // Must come before the node weight, base pressure and snow node readers, whose items it zeroes
    // and whose weight difference starts from its item 0.
    LoadFloorNodes();
    if (WorkFileExists(kW20NodeWeight)) LoadFloorNodeWeights();
    if (BetaOpt[kBetaOn] > 0 && BetaOpt[kBetaCaseDone] > 0) LoadFloorBasePressure();
    if (SnowCaseOn() && WorkFileExists(kW32SnowNode)) LoadFloorSnowNodes();
    // A story lies between a floor and the next one up, so the top floor has no story values to
    // load.
    if (nCurKai >= 0 && nCurKai < TopFloor() && bRsltStr && nModStr == 0 && bAllBasement == 0)
        LoadFloorStory();
    if (bRsltMat && nModMat == 0) {
        ReadFloorBeamKentei();
        ReadFloorColKentei();
    }
}

void ReadFloorBeamKentei() {
    // Without the file the check values stay at the -1 that LoadFloorBeams gave them.
    if (!WorkFileExists(kW55BeamKentei)) return;
    ForEachRecord<TBeamKenteiRec>(kW55BeamKentei, [](TBeamKenteiRec& rec) {
        const auto& k = rec.Key.Item;
        if (k[3] != nCurKai) return;
        // A girder of a Y frame starts at (X axis = frame axis, Y = position).
        const bool yFrame = k[1] != 0;
        const int ix = yFrame ? k[2] : k[4];
        const int iy = yFrame ? k[4] : k[2];
        if (!InGrid(ix, iy)) return;
        // Node item 2 holds the row of the girder starting there in Y, item 1 that of the girder
        // in X.
        const int row = NodeInfo[ix][iy][yFrame ? 2 : 1];
        if (row < 0 || static_cast<size_t>(row) >= WorkBeam.size()) return;
        // Short-term checks show the larger of the ordinary and the snow case.
        for (int i = 0; i < 10; ++i) rec.Item[10 + i] = LargerKentei(rec.Item[10 + i], rec.Item[24 + i]);
        std::copy(rec.Item.begin(), rec.Item.end(), WorkBeam[row].RsltView.begin());
    });
}

void ReadFloorColKentei() {
    if (!WorkFileExists(kW56ColKentei)) return;
    ForEachRecord<TColKenteiRec>(kW56ColKentei, [](const TColKenteiRec& rec) {
        const auto& k = rec.Key.Item;
        if (k[3] != nCurKai || !InGrid(k[2], k[4])) return;
        const int row = NodeInfo[k[2]][k[4]][kNodeColumn];
        if (row < 0 || static_cast<size_t>(row) >= WorkCol.size()) return;
        auto& view = WorkCol[row].RsltView;
        std::copy(rec.Item.begin(), rec.Item.end(), view.begin());
        // End A shows the larger of its own and end B's values.
        for (int i = 0; i < 8; ++i) view[i] = LargerKentei(view[i], view[8 + i]);
    });
}

// ---------------------------------------------------------------------------
// Results of the frame in FrameData
// ---------------------------------------------------------------------------

void LoadFrameRslt(int loadCase) {
    const int c = loadCase;
    if (c < 0 || c > 7) return;
    const bool snow = c == 4;
    const bool base = c == 5;
    // The snow case needs a finished snow run; otherwise the function returns and the arrays keep
    // the case loaded before.
    if (snow && !(SnowOpt[kSnowKind] > 0 && SnowOpt[kSnowCaseDone] == 1)) return;
    if (base && !(BetaOpt[kBetaOn] > 0 && BetaOpt[kBetaCaseDone] == 1)) return;
    // The snow and mat-foundation cases build on case 1.
    const int e = snow || base ? 1 : c;

    {
        kv::TBinaryFile f;
        OpenWork(f, kW2BeamWork);
        TBeamWorkRec rec;
        ForEachFrameBeam([&](int m, int r) {
            WorkForBeam& w = FrameSlot(WorkBeam, m);
            ReadWorkRecord(f, r, rec);
            w.Data = rec.Data;
            // Case 0 takes the first 17 values as they stand; the other cases take a block of nine
            // from further on.
            if (e == 0) {
                std::copy_n(rec.Rslt.begin(), 17, w.Rslt.begin());
            } else {
                // Case 2 starts at 17 + 9 = 26 and case 3 at 35. Cases 6 and 7 start at 46 and 55,
                // behind two values that belong to no such block.
                const int from = e <= 5 ? 17 + 9 * (e - 1) : 46 + 9 * (e - 6);
                std::copy_n(rec.Rslt.begin() + from, 9, w.Rslt.begin());
                // Case 1 also gets record values 5 to 9 in items 9 to 13, the items to which the
                // snow and mat-foundation cases add further down.
                if (e == 1) std::copy_n(rec.Rslt.begin() + 5, 5, w.Rslt.begin() + 9);
            }
        });
        f.Close();
    }
    {
        kv::TBinaryFile f;
        OpenWork(f, kW3ColumnWork);
        TColWorkRec rec;
        ForEachFrameColumn([&](int m, int r) {
            WorkForCol& w = FrameSlot(WorkCol, m);
            ReadWorkRecord(f, r, rec);
            w.Data = rec.Data;
            if (e == 0) {
                std::copy_n(rec.Rslt.begin(), 18, w.Rslt.begin());
            } else {
                // Columns use blocks of eleven: case 2 starts at 18 + 11 = 29, case 6 at 56 and
                // case 7 at 67.
                const int from = e <= 5 ? 18 + 11 * (e - 1) : 56 + 11 * (e - 6);
                std::copy_n(rec.Rslt.begin() + from, 11, w.Rslt.begin());
            }
        });
        f.Close();
    }
    if (!snow && !base) return;

    // Heavy-snow regions take 0.3 of the snow in the seismic combination, or
    // none when the option says so.
    float k = 1.0f;
    if (snow && SnowOpt[kSnowKind] == 2) k = GlobalOpt[kOptOldSnow] != 0 ? 0.0f : 0.3f;
    // When set, the extra case is added to the case 1 values already loaded; otherwise it replaces
    // them and the snow share k is not applied.
    const bool adding = snow ? SnowOpt[kSnowAdded] != 0 : BetaOpt[kBetaAdded] != 0;
    {
        kv::TBinaryFile f;
        OpenWork(f, snow ? kW30SnowBeam : kW40BaseBeam);
        TCaseBeamRec rec;
        ForEachFrameBeam([&](int m, int r) {
            WorkForBeam& w = FrameSlot(WorkBeam, m);
            ReadWorkRecord(f, r, rec);
            const auto& V = rec.Value;
            // Value 14 of the mat-foundation record scales its first five values, which go to
            // items 9 to 13. Values 5 to 13 go to items 0 to 8 without it. For snow the factor is
            // 1.
            const float factor = base ? V[14] : 1.0f;
            // With a share of 0.3, a case 1 value of 10 and a snow value of 5 give 11.5 when
            // adding and 5 when not.
            for (int i = 0; i < 9; ++i) w.Rslt[i] = adding ? w.Rslt[i] + k * V[5 + i] : V[5 + i];
            for (int i = 0; i < 5; ++i)
                w.Rslt[9 + i] = adding ? w.Rslt[9 + i] + k * factor * V[i] : factor * V[i];
        });
        f.Close();
    }
    {
        kv::TBinaryFile f;
        OpenWork(f, snow ? kW31SnowColumn : kW41BaseColumn);
        TCaseColRec rec;
        ForEachFrameColumn([&](int m, int r) {
            WorkForCol& w = FrameSlot(WorkCol, m);
            ReadWorkRecord(f, r, rec);
            for (int i = 0; i < 11; ++i) w.Rslt[i] = adding ? w.Rslt[i] + k * rec.Value[i] : rec.Value[i];
        });
        f.Close();
    }
}

void LoadFramePanel() {
    kv::TBinaryFile f;
    OpenWork(f, kW17Panel);
    TPanelRec rec;
    const int top = TopFloor();
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k <= top; ++k) {
            // Zeroed before the test, so the lowest and the top floor and points without a node
            // show zero instead of values of an earlier frame.
            NodeWork[p][k][0] = 0.0f;
            NodeWork[p][k][1] = 0.0f;
            const int n = FrameData[p][k][kFrameNodeNumber];
            if (k == 0 || k == top || n < 1) continue;
            ReadWorkRecord(f, n, rec);
            // The record holds a pair of values for each direction: items 0 and 1 for frames on Y
            // axes, 2 and 3 for frames on X axes.
            const int from = nStrStat == 0 ? 0 : 2;
            NodeWork[p][k][0] = rec.Value[from];
            NodeWork[p][k][1] = rec.Value[from + 1];
        }
    f.Close();
}

// ---------------------------------------------------------------------------
// Check summaries of a frame
// ---------------------------------------------------------------------------

void ReadKenteiStat(int frame) {
    // Every member of the frame is set to -1 first, so one without a summary record does not keep
    // the values of a frame shown before. The frame argument must be the index of the frame in
    // FrameData, or no key matches.
    ForEachFrameBeam(
        [](int m, int) { std::fill_n(FrameSlot(WorkBeam, m).RsltView.begin(), 35, int16_t(-1)); });
    ForEachFrameColumn(
        [](int m, int) { std::fill_n(FrameSlot(WorkCol, m).RsltView.begin(), 30, int16_t(-1)); });
    ReadBeamKentei(frame);
    ReadColKentei(frame);
}

void ReadBeamKentei(int frame) {
    if (!WorkFileExists(kW55BeamKentei)) return;
    ForEachRecord<TBeamKenteiRec>(kW55BeamKentei, [frame](const TBeamKenteiRec& rec) {
        const int m = MatchBeam(rec.Key, frame);
        if (m >= 0) std::copy(rec.Item.begin(), rec.Item.end(), FrameSlot(WorkBeam, m).RsltView.begin());
    });
    // Wall and brace values have to follow the girder pass, because the girder record is copied
    // over items 20 to 22 as well.
    if (WorkFileExists(kW57WallKentei) && DesignOptA[kDesRCWallRecords] + DesignOptA[kDesSRCWallRecords] > 0)
        ForEachRecord<TWallKenteiRec>(kW57WallKentei, [frame](const TWallKenteiRec& rec) {
            const int m = MatchBeam(rec.Key, frame);
            if (m >= 0) FrameSlot(WorkBeam, m).RsltView[20] = rec.Item[0];
        });
    if (WorkFileExists(kW58BraceKentei) && DesignOptA[kDesBraceRecords] > 0)
        ForEachRecord<TBraceKenteiRec>(kW58BraceKentei, [frame](const TBraceKenteiRec& rec) {
            const int m = MatchBeam(rec.Key, frame);
            if (m < 0) return;
            WorkForBeam& w = FrameSlot(WorkBeam, m);
            const auto& c = rec.Item;
            // A record of kind 3 carries a single value to show; item 22 keeps what the girder
            // pass left there.
            if (c[0] == 3) {
                w.RsltView[21] = c[1];
                return;
            }
            // Brace arrangement of the girder: 0 both diagonals, 1 the second only.
            switch (w.Data[9]) {
            // Data comes from the girder's work record, so LoadFrameRslt must have loaded this
            // frame before; otherwise the choice rests on another member's arrangement.
            case 0:
                w.RsltView[21] = MaxShort(c[1], c[3]);
                w.RsltView[22] = MaxShort(c[2], c[4]);
                break;
            case 1:
                w.RsltView[21] = c[3];
                w.RsltView[22] = c[4];
                break;
            default:
                w.RsltView[21] = c[1];
                w.RsltView[22] = c[2];
                break;
            }
        });
}

void ReadColKentei(int frame) {
    if (!WorkFileExists(kW56ColKentei)) return;
    ForEachRecord<TColKenteiRec>(kW56ColKentei, [frame](const TColKenteiRec& rec) {
        const int m = MatchColumn(rec.Key, frame);
        if (m >= 0) std::copy(rec.Item.begin(), rec.Item.end(), FrameSlot(WorkCol, m).RsltView.begin());
    });
}

void ReadWindKenteiStat(int frame) {
    ForEachFrameBeam(
        [](int m, int) { std::fill_n(FrameSlot(WindBeam, m).RsltView.begin(), 13, int16_t(-1)); });
    ForEachFrameColumn(
        [](int m, int) { std::fill_n(FrameSlot(WindCol, m).RsltView.begin(), 10, int16_t(-1)); });
    // Tested after the clearing, so without a finished section design the wind checks show as
    // absent instead of keeping old values.
    if (!bRsltMat) return;
    ReadWindBeamKentei(frame);
    ReadWindColKentei(frame);
}

void ReadWindBeamKentei(int frame) {
    if (!WorkFileExists(kW69WindBeamKentei)) return;
    ForEachRecord<TWindBeamKenteiRec>(kW69WindBeamKentei, [frame](const TWindBeamKenteiRec& rec) {
        const int m = MatchBeam(rec.Key, frame);
        if (m >= 0) std::copy(rec.Item.begin(), rec.Item.end(), FrameSlot(WindBeam, m).RsltView.begin());
    });
    if (WorkFileExists(kW202WindBraceKentei) && DesignOptA[kDesBraceRecords] > 0)
        ForEachRecord<TBraceKenteiRec>(kW202WindBraceKentei, [frame](const TBraceKenteiRec& rec) {
            const int m = MatchBeam(rec.Key, frame);
            if (m < 0) return;
            // Starts from what the girder record or the clearing left in item 9, so the result is
            // the largest of that value and the four brace values. A -1 gives way to any check
            // value of zero or more.
            int16_t& v = FrameSlot(WindBeam, m).RsltView[9];
            for (int i = 1; i <= 4; ++i) v = MaxShort(v, rec.Item[i]);
        });
}

void ReadWindColKentei(int frame) {
    if (!WorkFileExists(kW70WindColKentei)) return;
    ForEachRecord<TWindColKenteiRec>(kW70WindColKentei, [frame](const TWindColKenteiRec& rec) {
        const int m = MatchColumn(rec.Key, frame);
        if (m >= 0) std::copy(rec.Item.begin(), rec.Item.end(), FrameSlot(WindCol, m).RsltView.begin());
    });
}

void MakeWindWork() {
    {
        // The two files are read side by side with the same member number: the member's data come
        // from the ordinary work file, its results from the wind file.
        kv::TBinaryFile work, wind;
        OpenWork(work, kW2BeamWork);
        OpenWork(wind, kW44WindBeam);
        TWindBeamRec rec;
        ForEachFrameBeam([&](int m, int r) {
            WindForBeam& w = FrameSlot(WindBeam, m);
            // Number 1 is at offset 0. The data items open the record, so reading stops before its
            // results.
            work.Seek(int64_t(r - 1) * TBeamWorkRec::kBytes);
            work.ReadInt16s(w.Data);
            ReadWorkRecord(wind, r, rec);
            w.Rslt = rec.Value;
        });
        work.Close();
        wind.Close();
    }
    {
        kv::TBinaryFile work, wind;
        OpenWork(work, kW3ColumnWork);
        OpenWork(wind, kW45WindColumn);
        TWindColRec rec;
        ForEachFrameColumn([&](int m, int r) {
            WindForCol& w = FrameSlot(WindCol, m);
            work.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
            work.ReadInt16s(w.Data);
            ReadWorkRecord(wind, r, rec);
            w.Rslt = rec.Value;
        });
        work.Close();
        wind.Close();
    }
    const int top = TopFloor();
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k < top; ++k) std::fill_n(NodeWork[p][k].begin(), 24, 0.0f);
    kv::TBinaryFile f;
    OpenWork(f, kW46WindNode);
    TWindNodeRec rec;
    // Horizontal node loads of the four wind cases, then the results.
    static constexpr int kLoads[8] = {5, 6, 12, 13, 19, 20, 26, 27};
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k <= top; ++k) {
            const int b = FrameData[p][k][kFrameNodeNumber];
            if (b < 1) continue;
            ReadWorkRecord(f, b, rec);
            auto& w = NodeWork[p][k];
            // The load positions step by seven, two for each case: 5 and 6, then 12 and 13, up to
            // 26 and 27. The sixteen results follow from position 28 and go to items 8 to 23.
            for (int i = 0; i < 8; ++i) w[i] = rec.Value[kLoads[i]];
            for (int i = 0; i < 16; ++i) w[8 + i] = rec.Value[28 + i];
        }
    f.Close();
}

// ---------------------------------------------------------------------------
// Story tables
// ---------------------------------------------------------------------------

namespace {

void ReadBlockInto(kv::TBinaryFile& f, int story, int block) {
    TStoryBlock b;
    b.Read(f);
    // Block 2 of a story is written from value 32 onward. The other blocks of the row are not
    // touched.
    std::copy(b.Value.begin(), b.Value.end(), StoryView[static_cast<size_t>(story)].begin() + 16 * block);
}

void SkipBlocks(kv::TBinaryFile& f, int count) {
    f.Seek(f.Position() + int64_t(count) * TStoryBlock::kBytes);
}

} // namespace

int ReadStoryDrift() {
    kv::TBinaryFile f;
    OpenWork(f, kW9StoryCheck);
    // An empty building has a top floor of -1, which is held at 0 so that no negative number of
    // blocks is skipped or read.
    const int n = std::max(TopFloor(), 0);
    // The file opens with two blocks per story that belong to ReadHenshin. With five stories ten
    // blocks are skipped, and the drift blocks follow.
    SkipBlocks(f, 2 * n);
    // Drift blocks are stored with block 0 of every story first and then block 1, unlike the part
    // ReadHenshin reads, which keeps the two blocks of a story together.
    for (int s = 0; s < n; ++s) ReadBlockInto(f, s, 0);
    for (int s = 0; s < n; ++s) ReadBlockInto(f, s, 1);
    const int flag = f.ReadInt32();
    // With a flag of zero or less there is no second half, and blocks 2 and 3 of StoryView keep
    // their earlier contents. Callers must look at the returned flag before using them.
    if (flag > 0) {
        SkipBlocks(f, 2 * n);
        for (int s = 0; s < n; ++s) ReadBlockInto(f, s, 2);
        for (int s = 0; s < n; ++s) ReadBlockInto(f, s, 3);
    }
    f.Close();
    return flag;
}

int ReadHenshin() {
    kv::TBinaryFile f;
    OpenWork(f, kW9StoryCheck);
    const int n = std::max(TopFloor(), 0);
    for (int s = 0; s < n; ++s) {
        ReadBlockInto(f, s, 0);
        ReadBlockInto(f, s, 1);
    }
    // Passes over the drift blocks to reach the flag, which sits between the two halves of the
    // file.
    SkipBlocks(f, 2 * n);
    const int flag = f.ReadInt32();
    if (flag > 0)
        for (int s = 0; s < n; ++s) {
            ReadBlockInto(f, s, 2);
            ReadBlockInto(f, s, 3);
        }
    f.Close();
    return flag;
}

int ReadELoad(TELoadConsts& consts) {
    kv::TBinaryFile f;
    OpenWork(f, kW5ELoad);
    const int nF = std::max(TopFloor(), 0);
    const int32_t n = f.ReadInt32();
    // A negative count or a table beyond the end cannot come from the writer.
    const int64_t offset = ELoadTableOffset(nF, n);
    if (n < 0 || offset > f.Size())
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("invalid breakdown count %1").arg(n),
                              f.FileName());
    // The weight breakdown lies between the count and the tables and has a length that depends on
    // n, so the tables are reached by a computed offset.
    f.Seek(offset);
    // Stored value by value, each for all floors from 0 to the top, so the floor loop has to be
    // the inner one.
    for (int k = 0; k <= 15; ++k)
        for (int floor = 0; floor <= nF; ++floor) KaiStory[floor][k] = f.ReadSingle();
    consts.Read(f);
    const int flag = f.ReadInt32();
    // Columns 16 to 30 exist just when the flag is positive; otherwise KaiStory keeps what it held
    // there.
    if (flag > 0)
        for (int k = 16; k <= 30; ++k)
            for (int floor = 0; floor <= nF; ++floor) KaiStory[floor][k] = f.ReadSingle();
    f.Close();
    return flag;
}

std::vector<std::vector<TWeightItem>> ReadWeightItems() {
    const int nF = std::max(TopFloor(), 0);
    std::vector<std::vector<TWeightItem>> items(static_cast<size_t>(nF) + 1);
    {
        kv::TBinaryFile f;
        OpenWork(f, kW5ELoad);
        const int32_t n = f.ReadInt32();
        const int64_t offset = ELoadTableOffset(nF, n);
        if (n < 0 || offset > f.Size())
            throw kv::EInOutError(kv::ioReadError, QStringLiteral("invalid breakdown count %1").arg(n),
                                  f.FileName());
        std::vector<int> counts(static_cast<size_t>(nF) + 1);
        // The count is the low half of the stored number read as a signed 16-bit value: a low half
        // of FFFF hex is -1 and becomes 0.
        for (int& c : counts) c = std::max<int>(static_cast<int16_t>(f.ReadInt32() & 0xFFFF), 0);
        int left = n;
        for (int floor = 0; floor <= nF; ++floor) {
            // The floors together never take more than the total n. With n = 10 and floor counts
            // of 6 and 7, the second floor gets 4 items.
            const int c = std::min(counts[static_cast<size_t>(floor)], left);
            left -= c;
            auto& list = items[static_cast<size_t>(floor)];
            list.resize(static_cast<size_t>(c));
            for (TWeightItem& it : list) {
                it.Code = f.ReadInt32();
                it.Value = f.ReadInt32();
            }
        }
        f.Close();
    }
    TELoadConsts consts;
    // Called for its effect on KaiStory, which it fills from the same file; the constants are
    // dropped. The inner block has closed the file by then.
    ReadELoad(consts);
    return items;
}

void ReadStoryFile(int workFile, TWindHead* head) {
    kv::TBinaryFile f;
    OpenWork(f, workFile);
    const int nF = std::max(TopFloor(), 0);
    if (workFile == kW18WindLoad) {
        TWindHead h{};
        // The head is read even when the caller does not want it, because the floor table starts
        // right behind it.
        for (float& v : h) v = f.ReadSingle();
        if (head) *head = h;
        // The wind file stores all 16 values of a floor together, while the other story files
        // store one value for all floors at a time. The loop order here is the file layout and
        // cannot be swapped.
        for (int floor = 0; floor <= nF; ++floor)
            for (int k = 0; k <= 15; ++k) KaiStory[floor][k] = f.ReadSingle();
    } else {
        for (int k = 0; k <= 15; ++k)
            for (int floor = 0; floor <= nF; ++floor) KaiStory[floor][k] = f.ReadSingle();
    }
    f.Close();
}

// ---------------------------------------------------------------------------
// Older work files, braces, texts
// ---------------------------------------------------------------------------

void ConvertW2Unit() {
    // The conversion works in place and leaves no mark in the file, so a second call would
    // multiply these items by 10 again.
    static constexpr std::array<int, 11> kItems = {1, 5, 6, 7, 8, 16, 17, 18, 19, 28, 29};
    ScaleDataItems(kW2BeamWork, TBeamWorkRec::kBytes, 36, kItems);
}

void ConvertW3Unit() {
    // As with the girder file, this must run once per file.
    static constexpr std::array<int, 3> kItems = {1, 2, 3};
    ScaleDataItems(kW3ColumnWork, TColWorkRec::kBytes, 28, kItems);
}

int GetBraceCase(int xKind, int yKind, int loadCase) {
    if (loadCase == 0) return 0;
    // Cases 3 and above load in Y; cases 1 and 3 are the positive loadings.
    const int kind = loadCase >= 3 ? yKind : xKind;
    // Every other case number counts as negative: case 4 with a Y kind of 1 gives 2, where case 3
    // gives 1.
    const bool positive = loadCase == 1 || loadCase == 3;
    // Kinds 0 and 1 answer 1 or 2 and swap them with the sign of the loading. Kind 2 and the
    // remaining kinds answer 0 for one sign and -1 for the other, so callers must allow for a
    // negative result.
    switch (kind) {
    case 0:
        return positive ? 2 : 1;
    case 1:
        return positive ? 1 : 2;
    case 2:
        return positive ? 0 : -1;
    default:
        return positive ? -1 : 0;
    }
}

} // namespace kv6
