/*
 * Fills the kv6 global model tables in place, so each call builds on what earlier calls left
 * there, and no state is kept here except a folder counter. Sections come first, because placing a
 * member needs the name-list index that adding its section returned; spans must also be set before
 * placement, since the grid bounds are checked against them. The tables hold one floor at a time,
 * and a floor reaches its file only when a save routine is called. Bad arguments and full lists
 * found by the checks end in a std::logic_error, thrown before the table concerned is changed.
 */
#include "support/Fixture.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/ResetModel.h"
#include "model/UpdateFloor.h"
#include "support/TestEnv.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>

namespace kvtest {

using namespace kv6;

namespace {

// Raised before each use and never reset, so the first folder is work1 and no two calls in one
// process get the same name.
int gWorkFolderCount = 0;

void Require(bool ok, const char* what) {
    if (!ok) throw std::logic_error(std::string("fixture: ") + what);
}

// nColumnInfo is the index of the last used row, not a count: -1 means empty and the first row
// handed out is 0. The check comes before the update, so a full table leaves the index as it was.
// The row still holds old values; the caller must clear it.
int AppendColumnRow() {
    const int r = nColumnInfo + 1;
    Require(r < static_cast<int>(ColumnInfo.size()), "no free column row");
    nColumnInfo = static_cast<int16_t>(r);
    return r;
}

int AppendBeamRow() {
    const int r = nBeamInfo + 1;
    Require(r < static_cast<int>(BeamInfo.size()), "no free girder row");
    nBeamInfo = static_cast<int16_t>(r);
    return r;
}

// Shared by both girder directions: dir 0 runs along X, anything else along Y. The length is
// counted in spans, not millimetres.
int PlaceGirder(int ix, int iy, int dir, int length, int entry) {
    Require(length >= 1, "girder length");
    // JikuKaiNum holds the last axis index. With two X spans it is 2, so a girder from ix = 1 may
    // have length 1 (1 + 1 = 2) but not 2 (1 + 2 = 3).
    Require(dir == 0 ? ix + length <= JikuKaiNum[0] : iy + length <= JikuKaiNum[1], "girder beyond the grid");
    const int r = AppendBeamRow();
    BeamRow& b = BeamInfo[r];
    // Rows are used again once nBeamInfo is set back, so the old contents must go before the items
    // that are not zero are written.
    b.fill(0);
    b[0] = static_cast<int16_t>(entry);
    b[1] = static_cast<int16_t>(length);
    b[2] = -1;
    b[9] = -1;
    b[11] = -1;
    b[23] = 100;
    std::fill(b.begin() + 41, b.begin() + 44, int16_t(-1));
    // Only the start point refers to the girder; the points it passes or ends at are not touched.
    // A second girder from the same point in the same direction replaces this reference.
    NodeInfo[ix][iy][dir == 0 ? 1 : 2] = static_cast<int16_t>(r);
    return r;
}

} // namespace

QString UseFreshWorkFolder() {
    const QString folder = TempRoot() + QStringLiteral("/work%1").arg(++gWorkFolderCount);
    QDir().mkpath(folder);
    strWorkDir = folder;
    strWorkBase = folder + QStringLiteral("/KVE1");
    return folder;
}

void ClearFrameData() {
    for (auto& row : FrameData)
        for (auto& cell : row) {
            cell.fill(0);
            // Zero is a valid table row, so these three items need -1 to mean empty after the
            // fill.
            cell[kFrameNodeState] = -1;
            cell[kFrameBeam] = -1;
            cell[kFrameColumn] = -1;
        }
}

void FreshModel() {
    ResetModel(0);
    // A reset keeps some section-design counts; a test starts without them.
    DesignOptA.fill(0);
    // The folder has to change before the save, so that floor 0's file is written under the new
    // path and not into the previous test's folder.
    UseFreshWorkFolder();
    SaveFloor(0);
}

void SetSpans(const std::vector<float>& xSpans, const std::vector<float>& ySpans) {
    Require(!xSpans.empty() && !ySpans.empty(), "spans");
    // The limit is strict because n spans need n + 1 axes, with indices 0 to n.
    Require(xSpans.size() < kMaxAxis && ySpans.size() < kMaxAxis, "too many spans");
    const std::vector<float>* spans[2] = {&xSpans, &ySpans};
    for (int d = 0; d < 2; ++d) {
        const int base = d == 0 ? 0 : kYAxisNameBase;
        JikuKaiNum[d] = static_cast<int32_t>(spans[d]->size());
        for (int i = 0; i < kMaxAxis; ++i) {
            // Runs over the full axis range so that names and spans of a larger earlier grid are
            // wiped. Spans {6000, 6000} give names X1 to X3, with SpanLen[0][1] and SpanLen[0][2]
            // at 6000 and SpanLen[0][0] at 0.
            JikuKaiName[base + i] =
                i <= JikuKaiNum[d] ? QStringLiteral("%1%2").arg(d == 0 ? 'X' : 'Y').arg(i + 1) : QString();
            SpanLen[d][i] = (i >= 1 && i <= JikuKaiNum[d]) ? (*spans[d])[i - 1] : 0.0f;
        }
    }
    RebuildAxisPos();
}

void SetAxisName(int dir, int i, const QString& name) {
    JikuKaiName[(dir == 0 ? 0 : kYAxisNameBase) + i] = name;
}

void SetFloors(const std::vector<float>& heights, float level) {
    Require(!heights.empty() && heights.size() <= kMaxFloor, "floors");
    // Stored as the top floor's index: heights {0, 3500, 3500} give 2, which is why loops over
    // floors include this value.
    JikuKaiNum[2] = static_cast<int32_t>(heights.size()) - 1;
    for (int f = 0; f < kMaxFloor; ++f) {
        const bool used = f <= JikuKaiNum[2];
        JikuKaiName[kFloorNameBase + f] = used ? QStringLiteral("Z%1").arg(f + 1) : QString();
        SpanLen[2][f] = used ? heights[f] : 0.0f;
        KaiLevel[f] = used ? level : 0.0f;
    }
}

// Writes a numeric row and a name entry that ends in that row's number. The result is the position
// in the name list, which can differ from the row, and it is this position that PlaceColumn
// expects.
int AddColumnSection(const QString& name, int kind, int shape, int size2, int size3) {
    const int row = nColumnList + 1;
    Require(row < kListCount, "column list full");
    nColumnList = static_cast<int16_t>(row);
    auto& e = ColumnList[row];
    e.fill(0);
    e[0] = static_cast<int16_t>(kind);
    e[1] = static_cast<int16_t>(shape);
    e[2] = static_cast<int16_t>(size2);
    e[3] = static_cast<int16_t>(size3);
    e[19] = 100;
    e[20] = 100;
    ColumnName.append(name + QLatin1Char(';') + QString::number(row));
    return static_cast<int>(ColumnName.size()) - 1;
}

int AddBeamSection(const QString& name, int kind, int size2, int size3) {
    const int row = nBeamList + 1;
    Require(row < kListCount, "girder list full");
    nBeamList = static_cast<int16_t>(row);
    auto& e = BeamList[row];
    e.fill(0);
    e[0] = static_cast<int16_t>(kind);
    e[2] = static_cast<int16_t>(size2);
    e[3] = static_cast<int16_t>(size3);
    BeamName.append(name + QLatin1Char(';') + QString::number(row));
    return static_cast<int>(BeamName.size()) - 1;
}

// Takes the name-list index returned by AddColumnSection. Placing a second column at a point uses
// up another row and redirects the point to it.
int PlaceColumn(int ix, int iy, int entry) {
    Require(ix <= JikuKaiNum[0] && iy <= JikuKaiNum[1], "column beyond the grid");
    const int r = AppendColumnRow();
    ColumnRow& c = ColumnInfo[r];
    c.fill(0);
    c[0] = static_cast<int16_t>(entry);
    c[2] = -1;
    c[4] = 100;
    std::fill(c.begin() + 24, c.begin() + 30, int16_t(-1));
    NodeInfo[ix][iy][kNodeColumn] = static_cast<int16_t>(r);
    return r;
}

int PlaceGirderX(int ix, int iy, int length, int entry) {
    return PlaceGirder(ix, iy, 0, length, entry);
}

int PlaceGirderY(int ix, int iy, int length, int entry) {
    return PlaceGirder(ix, iy, 1, length, entry);
}

void PlaceGrid(int girderEntry, int columnEntry) {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            if (columnEntry >= 0) PlaceColumn(ix, iy, columnEntry);
            if (girderEntry < 0) continue;
            // The last axis starts no girder, as there is no span beyond it. A grid of 3 by 2
            // points gets 6 columns, 4 X girders and 3 Y girders.
            if (ix < JikuKaiNum[0]) PlaceGirderX(ix, iy, 1, girderEntry);
            if (iy < JikuKaiNum[1]) PlaceGirderY(ix, iy, 1, girderEntry);
        }
}

// Overwrites all six wall items, so leaving out the opening arguments removes openings set
// earlier.
void SetWall(int row, int kind, int thick, int off1, int width1, int off2, int width2) {
    BeamRow& b = BeamInfo[row];
    b[kBeamWall] = static_cast<int16_t>(kind);
    b[kBeamWallThick] = static_cast<int16_t>(thick);
    b[kBeamOpen1Pos] = static_cast<int16_t>(off1);
    b[kBeamOpen1Width] = static_cast<int16_t>(width1);
    b[kBeamOpen2Pos] = static_cast<int16_t>(off2);
    b[kBeamOpen2Width] = static_cast<int16_t>(width2);
}

void SetBrace(int row, int brace) {
    BeamInfo[row][kBeamBrace] = static_cast<int16_t>(brace);
}

int AddNodeLoad(int ix, int iy, const QString& comment, int pload, int xload, int yload) {
    const int e = nNodeLoad + 1;
    Require(e < kNodeLoadCount, "node load list full");
    nNodeLoad = static_cast<int16_t>(e);
    NodeLoad& n = NodeLoadList[e];
    n = NodeLoad{};
    n.Comment = comment;
    n.PLoad = pload;
    n.XLoad = xload;
    n.YLoad = yload;
    // An entry with three zero loads is still stored and assigned to the point, but with its flag
    // at 0.
    n.Flag = (pload || xload || yload) ? 1 : 0;
    NodeInfo[ix][iy][kNodeLoad] = static_cast<int16_t>(e);
    return e;
}

int AddMemberLoad(int userNum, const QString& comment, int wload) {
    const int e = nMemberLoad + 1;
    Require(e < kListCount, "member load list full");
    nMemberLoad = static_cast<int16_t>(e);
    BeamLoad& m = MemberLoad[e];
    m = BeamLoad{};
    m.UserNum = userNum;
    m.Comment = comment;
    m.WLoad = wload;
    // The load is held twice, in WLoad and in the first data slot, which has to be marked used as
    // well; keep the two equal.
    m.Used[0] = 1;
    m.Data[0] = wload;
    return e;
}

int AddWallOnSlab(const std::array<int16_t, 5>& items) {
    const int e = nWallOnSlab + 1;
    Require(e < kListCount, "wall-on-slab list full");
    nWallOnSlab = static_cast<int16_t>(e);
    WallOnSlab[e] = items;
    return e;
}

// Call this before SetSlabMark and AddSubBeam for the slot: clearing Data also zeroes the highest
// marked point (item 23) and the sub-beam count (item 20) that those two maintain.
void PutPattern(int ix, int iy, int slot, int xDivisions, int yDivisions) {
    SubFrame& s = SlabInfo[slot];
    s.Data.fill(0);
    s.Data[2] = static_cast<int16_t>(xDivisions);
    s.Data[3] = static_cast<int16_t>(yDivisions);
    s.Data[23] = 0;
    NodeInfo[ix][iy][kNodeSlab] = static_cast<int16_t>(slot);
}

int AddSlabLoad(const QString& mark, int frame, int seismic, int xy) {
    const int row = nSlabList + 1;
    Require(row < kListCount, "floor load list full");
    nSlabList = static_cast<int16_t>(row);
    SlabLoad& e = SlabList[row];
    e = SlabLoad{};
    e.Room = mark;
    // Read before the append below, so the size equals the index the new name will get. With 4
    // names present, Mark[0] is 4 and the function returns 4.
    e.Mark = {static_cast<int16_t>(SlabName.size()), -1, -1};
    e.TotalLoad = {0, 0, 0, static_cast<int16_t>(frame), static_cast<int16_t>(seismic)};
    e.XY = static_cast<uint8_t>(xy);
    SlabName.append(mark + QLatin1Char(';') + QString::number(row));
    return static_cast<int>(SlabName.size()) - 1;
}

void SetSlabMark(int slot, int point, int entry) {
    Require(point >= 0 && point < kv::kSubFrameSlabs, "panel point");
    SlabInfo[slot].Slab[point] = static_cast<int8_t>(entry);
    // Keeps the highest point marked so far: marking point 5 and then point 2 leaves 5.
    SlabInfo[slot].Data[23] = std::max<int16_t>(SlabInfo[slot].Data[23], static_cast<int16_t>(point));
}

int AddSubBeamSection(const QString& name, int kind, int size2, int size3) {
    const int row = nSubBeamList + 1;
    Require(row < kListCount, "sub-beam list full");
    nSubBeamList = static_cast<int16_t>(row);
    auto& e = SubBeamList[row];
    e.fill(0);
    e[0] = static_cast<int16_t>(kind);
    e[2] = static_cast<int16_t>(size2);
    e[3] = static_cast<int16_t>(size3);
    SubBeamName.append(name + QLatin1Char(';') + QString::number(row));
    return static_cast<int>(SubBeamName.size()) - 1;
}

int AddSubBeam(int slot, int start, int end, int entry, int canti) {
    SubFrame& s = SlabInfo[slot];
    // A row is free while its item 2, the section entry, is -1. The first such row is taken, so
    // the entry passed in must not be -1 or the row would still count as free.
    int k = 0;
    while (k < kv::kSubFrameBeams && s.Beam[k][2] != -1) ++k;
    Require(k < kv::kSubFrameBeams, "no free sub-beam row");
    auto& b = s.Beam[k];
    b.fill(0);
    b[0] = static_cast<int16_t>(start);
    b[1] = static_cast<int16_t>(end);
    b[2] = static_cast<int16_t>(entry);
    b[8] = -1;
    b[9] = static_cast<int16_t>(canti);
    ++s.Data[20];
    return k;
}

// Sets the offset rather than adding to it, so a second call replaces the first.
void MoveNode(int ix, int iy, int dx, int dy) {
    GridPoint& p = NodeInfo[ix][iy];
    p[5] = static_cast<int16_t>(dx);
    p[6] = static_cast<int16_t>(dy);
    p[7] = 1;
}

void SetSameness(int ix, int iy, int flag) {
    KaiJikuFlag[ix][iy] = static_cast<uint8_t>(flag);
    // Counts calls, not distinct points, so call this once for each point.
    ++nOptB;
}

void Derive() {
    // Also picks up spans written straight into SpanLen since SetSpans, before the floor is
    // updated.
    RebuildAxisPos();
    UpdateFloor();
}

void SaveFloor(int k) {
    SaveFloorFile(k);
}

void SaveAllFloors() {
    for (int k = 0; k <= JikuKaiNum[2]; ++k) SaveFloorFile(k);
}

// The sections are added once and shared by all floors, while members are placed, derived and
// saved floor by floor in the same tables. Anything in the model beforehand is lost.
void BuildRegularBuilding(const std::vector<float>& xSpans, const std::vector<float>& ySpans,
                          const std::vector<float>& heights) {
    FreshModel();
    SetSpans(xSpans, ySpans);
    SetFloors(heights);
    // ResetModel numbered the 2 x 2 grid; a new grid starts unnumbered.
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) p[8] = 0;
    const int c = AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    const int g = AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    const int top = JikuKaiNum[2];
    for (int k = 0; k <= top; ++k) {
        // Placed members belong to one floor: start each floor afresh.
        for (auto& column : NodeInfo)
            for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
        // With the indices back at -1, every floor numbers its members from row 0 again. The node
        // references must be cleared along with them, or points would keep pointing at rows of the
        // floor below.
        nColumnInfo = -1;
        nBeamInfo = -1;
        // A column belongs to the floor it rises from, so the top floor gets -1, which PlaceGrid
        // takes as no columns. With three heights, floors 0 and 1 have columns and floor 2 has
        // girders only.
        PlaceGrid(g, k < top ? c : -1);
        UpdateFloor();
        SaveFloorFile(k);
    }
    // The loop leaves the top floor in the tables, so floor 0 is read back for the caller to start
    // from.
    LoadFloor(0, 1);
}

} // namespace kvtest
