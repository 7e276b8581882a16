/*
 * Fills KVW2's global model tables with small wall-type buildings. TWallBuilding holds no data of
 * its own: its calls write straight to the shared tables, so two builders alive at once edit the
 * same model. Axes and Floors lay out the frame, Section yields the mark that Beam takes, Beam
 * enters its row at a grid point, and Pattern fills a span. StartFloor empties the beam tables for
 * reuse, and BoxBuilding runs the whole sequence, storing each floor before the next one
 * overwrites it.
 */
#include "support/WallFixture.h"

#include "walltype/core/FloorData.h"

#include <algorithm>

using namespace kvw2;

namespace kvw2test {

// Row counters start at -1 because the adding methods step them first, which makes the first row
// 0. Creating another builder wipes what an earlier one set up.
TWallBuilding::TWallBuilding() {
    nMaxBeam = kDefaultMaxBeam;
    BeamInfo.clear();
    BeamWork.clear();
    GrowBeamCapacity(0);
    ResetModelTables(0);
    nBeamInfo = -1;
    nSlabInfo = -1;
    nSpanList = -1;
    nBeamList = -1;
    nMemberLoad = -1;
    nMsg = 0;
    bMergeMsg = false;
    nKaiFileVer = 14;
    for (auto& e : MsgList) e.fill(0);
    for (auto& column : NodeView)
        for (auto& v : column) v.fill(0);
}

// Positions are running sums: X spans 6000 and 3000 put axes at 0, 6000 and 9000, name them X1 to
// X3 and make JikuKaiNum[0] 2, the last axis index. Call it before Beam, Pattern and Move, since
// it clears the grid points in range and so drops their entries.
TWallBuilding& TWallBuilding::Axes(std::initializer_list<float> xSpans, std::initializer_list<float> ySpans) {
    auto place = [](std::initializer_list<float> spans, int base, int row, const char* prefix) {
        float pos = 0;
        int i = 0;
        AxisPos[base] = 0;
        JikuKaiName[base] = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(1);
        for (float s : spans) {
            SpanLen[row * kSpanRow + i + 1] = s;
            pos += s;
            ++i;
            AxisPos[base + i] = pos;
            JikuKaiName[base + i] = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1);
        }
        return i;
    };
    JikuKaiNum[0] = place(xSpans, 0, 0, "X");
    JikuKaiNum[1] = place(ySpans, kYAxisNameBase, 1, "Y");
    for (int x = 0; x <= JikuKaiNum[0]; ++x)
        for (int y = 0; y <= JikuKaiNum[1]; ++y) {
            GridPoint& g = NodeInfo[x][y];
            g.fill(0);
            // These items hold row numbers, where 0 is a valid row, so the zero fill has to be
            // followed by -1 for none.
            g[kNodeColumn] = g[kNodeBeamX] = g[kNodeBeamY] = g[kNodeFraming] = -1;
            g[kNodeLoad] = -1;
        }
    return *this;
}

TWallBuilding& TWallBuilding::AxisName(int dir, int index, const QString& name) {
    JikuKaiName[(dir == 0 ? 0 : kYAxisNameBase) + index] = name;
    return *this;
}

TWallBuilding& TWallBuilding::Floors(std::initializer_list<const char*> names) {
    int f = 0;
    for (const char* n : names) {
        JikuKaiName[kFloorNameBase + f] = QString::fromUtf8(n);
        SpanLen[kStoreyHeightBase + f] = 3000;
        KaiKind[f] = {1, 0};
        ++f;
    }
    // The last floor index, not the number of floors: three names give 2.
    JikuKaiNum[2] = f - 1;
    return *this;
}

TWallBuilding& TWallBuilding::FloorKind(int floor, uint8_t kind) {
    KaiKind[floor][kKaiKindFloor] = kind;
    return *this;
}

// The name carries its row after a semicolon, so "G1" as the first section is stored as "G1;0".
int TWallBuilding::Section(const QString& name) {
    ++nBeamList;
    BeamList[nBeamList].fill(0);
    BeamList[nBeamList][0] = 200;
    BeamList[nBeamList][1] = 600;
    BeamName.append(name + QLatin1Char(';') + QString::number(nBeamList));
    return nBeamList;
}

int TWallBuilding::Beam(int x, int y, int dir, int len, int mark, int wallThickness) {
    ++nBeamInfo;
    BeamRow& row = BeamInfo[nBeamInfo];
    row = EmptyBeamRow();
    row[kBeamMark] = static_cast<int16_t>(mark);
    row[kBeamSpans] = static_cast<int16_t>(len);
    if (wallThickness > 0) {
        row[kBeamWall] = 0;                                         // a wall without opening
        row[kBeamWall + 1] = static_cast<int16_t>(wallThickness);   // its thickness, mm
    }
    // Only the start point refers to the beam, whatever its length. A second beam from the same
    // point in the same direction takes over the reference, and the earlier row stays in BeamInfo
    // without one.
    NodeInfo[x][y][dir == 0 ? kNodeBeamX : kNodeBeamY] = nBeamInfo;
    ++nModGeom;
    ++nModMemb;
    return nBeamInfo;
}

// Expects x1 < x2 and y1 < y2, as the differences become span counts: (0, 0, 2, 1) gives two X
// beams of length 2 and two Y beams of length 1, without section or wall.
TWallBuilding& TWallBuilding::Rectangle(int x1, int y1, int x2, int y2) {
    Beam(x1, y1, 0, x2 - x1);
    Beam(x1, y2, 0, x2 - x1);
    Beam(x1, y1, 1, y2 - y1);
    Beam(x2, y1, 1, y2 - y1);
    return *this;
}

// Takes the index after the highest one in use at a grid point: 0 if all hold -1, 3 if the highest
// is 2. The search covers the whole node table, so points beyond the current axes count too.
int TWallBuilding::Pattern(int x, int y, int n, int m) {
    int p = 0;
    for (int xx = 0; xx < kMaxAxis; ++xx)
        for (int yy = 0; yy < kMaxAxis; ++yy) p = std::max<int>(p, NodeInfo[xx][yy][kNodeFraming] + 1);
    SubFrame& s = SlabInfo[p];
    s = EmptyPattern();
    s.Data[2] = static_cast<int16_t>(n);
    s.Data[3] = static_cast<int16_t>(m);
    s.Data[23] = 0;
    s.Slab[0] = 0;
    s.SlabFlag[0] = 7;
    s.Beam[0] = {0, 1, -1, 2, 150, 0, 0, 0, -1, 0};
    s.BeamFlag[39] = {1, 2, 3};
    NodeInfo[x][y][kNodeFraming] = static_cast<int16_t>(p);
    return p;
}

int TWallBuilding::MemberLoadEntry(const QString& comment, int wLoad) {
    ++nMemberLoad;
    BeamLoad& m = MemberLoad[nMemberLoad];
    m = BeamLoad{};
    m.UserNum = nMemberLoad + 1;
    m.Comment = comment;
    m.WLoad = wLoad;
    m.Used[0] = 1;
    m.Data[0] = 12;
    return nMemberLoad;
}

// The offset replaces an earlier one and does not add to it.
TWallBuilding& TWallBuilding::Move(int x, int y, int dx, int dy) {
    GridPoint& g = NodeInfo[x][y];
    g[kNodeMoveX] = static_cast<int16_t>(dx);
    g[kNodeMoveY] = static_cast<int16_t>(dy);
    g[kNodeMoved] = 1;
    return *this;
}

// Overwrites kind, thickness and the first opening together, so a call with the default arguments
// also clears an opening set before. A negative kind forces the thickness to 0.
void SetWall(BeamRow& row, int kind, int thickness, int a1, int b1, int c1, int d1) {
    row[2] = static_cast<int16_t>(kind);
    row[3] = static_cast<int16_t>(kind < 0 ? 0 : thickness);
    row[5] = static_cast<int16_t>(a1);
    row[6] = static_cast<int16_t>(b1);
    row[7] = static_cast<int16_t>(c1);
    row[8] = static_cast<int16_t>(d1);
}

// With the section list emptied first, the mark returned is 0. Grid point offsets and member loads
// are not touched and carry over from the floor before.
int StartFloor(TWallBuilding& b, int k) {
    nBeamInfo = -1;
    nBeamList = -1;
    BeamName.clear();
    for (int x = 0; x < kMaxAxis; ++x)
        for (int y = 0; y < kMaxAxis; ++y) {
            NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = -1;
            NodeInfo[x][y][kNodeFraming] = -1;
        }
    KaiBasic.fill(0);
    KaiBasic[kBasicColumnWeight] = KaiBasic[kBasicWeightRC] = KaiBasic[kBasicWallWeight] =
        KaiBasic[kBasicSubBeamWeight] = 2400;
    KaiBasic[kBasicSlab] = 150;
    KaiBasic[kBasicBeamDepth] = 600;
    KaiBasic[kBasicStdSlab] = -1;
    KaiBasic[kBasicFc] = 21;
    KaiLevel[k] = 600;
    const int mark = b.Section(QStringLiteral("G1"));
    BeamList[mark][2] = 180;
    BeamList[mark][3] = 600;
    return mark;
}

void BoxBuilding(const std::function<void(int floor, int line, BeamRow& row)>& edit,
                 std::initializer_list<float> xSpans,
                 const std::function<void(int floor, TWallBuilding& b, int mark)>& more) {
    TWallBuilding b;
    b.Axes(xSpans, {4000}).Floors({"1F", "2F", "RF"});
    // Replaces the 3000 mm that Floors has just set, so it must come after that call.
    for (int k = 0; k <= 2; ++k) SpanLen[kStoreyHeightBase + k] = 2800;
    GlobalOpt[kOptGroundType] = 1;    // second soil kind
    GlobalOpt[kOptZoneFactor] = 1000; // Z x 1000
    GlobalOpt[kOptC0X] = 200;         // Co X x 1000
    GlobalOpt[kOptC0Y] = 200;         // Co Y x 1000
    // The span's slab: floor-load entry S1 (row 0), 6.00 kN/m2 on the
    // frames and 4.00 kN/m2 for the seismic weight.
    SlabName = {QStringLiteral("S1;0")};
    SlabList[0] = kv::SlabLoad{};
    SlabList[0].TotalLoad[3] = 600;
    SlabList[0].TotalLoad[4] = 400;
    nSlabList = 0;
    for (int k = 0; k <= 2; ++k) {
        const int mark = StartFloor(b, k);
        const int rows[4] = {b.Beam(0, 0, 0, 1, mark), b.Beam(0, 1, 0, 1, mark), b.Beam(0, 0, 1, 1, mark),
                             b.Beam(1, 0, 1, 1, mark)};
        for (int line = 0; line < 4; ++line) {
            BeamRow& row = BeamInfo[rows[line]];
            // The roof floor, k = 2, gets beams but no walls. The door then replaces the plain
            // wall on the first line of floor 0.
            if (k < 2) SetWall(row, 0, 180);
            if (k == 0 && line == 0) SetWall(row, 1, 180, 2100, 1800, 0, 2000);
            // Runs after the default walls are set, so the caller's changes to the row are the
            // ones that last.
            if (edit) edit(k, line, row);
        }
        // Beams added here come after rows 0 to 3. A pattern placed here at [0, 0] loses its point
        // to the standard one below.
        if (more) more(k, b, mark);
        b.Pattern(0, 0, 1, 1);
        // The floors share one set of tables, so this one must be stored before StartFloor clears
        // them for the next.
        WriteFloorFile(k);
    }
    nCurKai = 0;
    LoadFloor(0, 1);
}

} // namespace kvw2test
