/*
 * Numbers the members of the whole building and creates the girder, column and node work files
 * from the floor files. NumberMembers has to run first: it saves the numbers in the floor files,
 * and the routines that make the girder and column files load each floor again and place a record
 * at (number - 1) times the record size. All floors pass through the same global tables, so
 * NodeInfo, BeamInfo and ColumnInfo describe only the floor loaded last. The result part of each
 * record is left zero here.
 */
#include "model/WorkFiles.h"

#include "common/BuildingNames.h"
#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFileIO.h"

#include <algorithm>

namespace kv6 {

QString FloorFileName(int n) {
    return kv::FloorFileName(strWorkBase, n);
}

QString WorkFileName(int n) {
    return kv::WorkFileName(strWorkBase, n);
}

namespace workfile {

void OpenForRead(kv::TBinaryFile& f, const QString& path) {
    f.SetCheck(kv::TIOCheck::Raise);
    f.Cancel(); // a closed file may still hold the state of its last use
    f.OpenRead(path);
}

void CreateForWrite(kv::TBinaryFile& f, const QString& path) {
    f.SetCheck(kv::TIOCheck::Raise);
    // The Make routines share FileVar2, so it may arrive here with the state of an earlier use, as
    // in OpenForRead.
    f.Cancel();
    f.Create(path);
}

void CloseWritten(kv::TBinaryFile& f) {
    // The name is taken before Close, so that the error can name the file whatever Close does to
    // f.
    const QString name = f.FileName();
    if (!f.Close()) throw kv::EInOutError(kv::ioWriteError, f.IOErrorText(), name);
}

void CreateZeros(int file, int records, int bytes) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(file));
    // The count is widened to 64 bits before the product, and a negative count gives an empty
    // file.
    f.WriteZeros(int64_t(std::max(records, 0)) * bytes);
    CloseWritten(f);
}

void BadNumber(const QString& file) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("作業データの番号が範囲外です。"), file);
}

void WriteFailed(const QString& file) {
    throw kv::EInOutError(kv::ioWriteError, QStringLiteral("書き込みに失敗しました。"), file);
}

QString StoryPlace(int floor) {
    const QString name = floor >= 0 && floor < kMaxAxis ? JikuKaiName[kFloorNameBase + floor] : QString();
    // A floor without a name is shown by its index, so floor 3 becomes "層 3".
    return QStringLiteral("層 %1").arg(name.isEmpty() ? QString::number(floor) : name);
}

void RefuseNonFinite(kv::TBinaryFile& f, int file) {
    auto member = [](const QString& kind, int bytes) {
        // kind and bytes are captured by value because the returned function outlives this call.
        // It turns a byte position into a 1-based record number: position 700 in the girder file
        // gives 700 / 332 + 1 = 3.
        return [kind, bytes](qint64 pos) { return kind + QStringLiteral(" %1").arg(pos / bytes + 1); };
    };
    switch (file) {
    case kBeamWorkFile: f.RefuseNonFinite(member(QStringLiteral("大梁"), kBeamRecordBytes)); break;
    case kColumnWorkFile: f.RefuseNonFinite(member(QStringLiteral("柱"), kColumnRecordBytes)); break;
    case kNodeWorkFile: f.RefuseNonFinite(member(QStringLiteral("節点"), kNodeRecordBytes)); break;
    default: f.RefuseNonFinite(nullptr); break;
    }
}

void LoadFloorOrRaise(int k) {
    LoadFloor(k, 1);
}

namespace {

// Follows a placed member to its section in two steps: entry picks a line of names, and the number
// in that line is the row of list. count is the highest row allowed, not the number of rows, hence
// the callers' kListCount - 1.
template <typename List> int ListRow(const QStringList& names, int entry, const List& list, int count) {
    if (entry < 0 || entry >= names.size()) return -1;
    const int row = kv::TryListEntryNumber(names[entry]).value_or(-1);
    return row >= 0 && row <= count && row < static_cast<int>(list.size()) ? row : -1;
}

} // namespace

int BeamListRow(int beamRow) {
    if (beamRow < 0 || beamRow >= static_cast<int>(BeamInfo.size())) return -1;
    return ListRow(BeamName, BeamInfo[beamRow][kBeamSection], BeamList, kListCount - 1);
}

int ColumnListRow(int columnRow) {
    if (columnRow < 0 || columnRow >= static_cast<int>(ColumnInfo.size())) return -1;
    return ListRow(ColumnName, ColumnInfo[columnRow][kColSection], ColumnList, kListCount - 1);
}

} // namespace workfile

using namespace workfile;

// Numbers run on from floor to floor, with Y as the inner loop. With one bay each way, the lowest
// floor gets nodes 1 to 4 in the order (0,0), (0,1), (1,0), (1,1), and the next floor starts at 5.
void NumberMembers() {
    nW4Num = 0;
    nW3Num = 0;
    nW2Num = 0;
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    const int top = JikuKaiNum[2];
    for (int k = 0; k <= top; ++k) {
        LoadFloorOrRaise(k);
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy) {
                GridPoint& p = NodeInfo[ix][iy];
                p[kNodeNumber] = static_cast<int16_t>(++nW4Num);
                // On the last axis there is no bay for a girder to run into, so one entered there
                // gets no number; MakeBeamWorkFile leaves out the same points.
                if (ix < nx && p[kNodeBeamX] >= 0)
                    BeamInfo[p[kNodeBeamX]][kBeamNumber] = static_cast<int16_t>(++nW2Num);
                if (iy < ny && p[kNodeBeamY] >= 0)
                    BeamInfo[p[kNodeBeamY]][kBeamNumber] = static_cast<int16_t>(++nW2Num);
                if (k < top && p[kNodeColumn] >= 0)
                    ColumnInfo[p[kNodeColumn]][kColNumber] = static_cast<int16_t>(++nW3Num);
            }
        // The floor must be saved before the next load replaces the tables, or its numbers would
        // be lost.
        SaveFloorFile(k);
    }
}

int GetSectionIndex(const QString& name) {
    for (int i = 0; i < WallName.size(); ++i)
        if (WallName[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    // Names are added at the end, so indexes handed out earlier keep their meaning.
    WallName.append(name);
    return static_cast<int>(WallName.size()) - 1;
}

int GetBeamDepth(int row) {
    const int L = BeamListRow(row);
    // A row of -1 also ends here, which lets ColumnWorkData pass the girder items of a node
    // without testing them.
    if (L < 0) return 0;
    return BeamList[L][0] == 1 ? BeamList[L][2] / 10 : BeamList[L][3];
}

std::array<int16_t, kBeamDataItems> BeamWorkData(int row) {
    // Items 12 to 15 and 28 to 35 are not filled here and stay 0, among them word 14, which
    // WallGirdersNotDesigned tests. Items 0 and 1 stay 0 too when the section leads to no list
    // row. row itself must be valid.
    std::array<int16_t, kBeamDataItems> d{};
    const BeamRow& B = BeamInfo[row];
    const int L = BeamListRow(row);
    if (L >= 0) {
        const auto& BL = BeamList[L];
        d[0] = BL[0];
        d[1] = static_cast<int16_t>(BL[0] == 1 ? BL[2] / 10 : BL[3]);
    }
    for (int i = 2; i <= 10; ++i) d[i] = B[i];
    // A brace takes the place of the wall thickness.
    if (B[kBeamBrace] != -1) d[3] = B[kBeamBraceList] == 0 ? B[kBeamBraceArea] : 0;
    d[11] = B[13];
    for (int i = 16; i <= 19; ++i) d[i] = B[i];
    // Has to follow the loop, since it replaces the item 16 just copied.
    if (B[kBeamWall] == 6) d[16] = B[kBeamWallOpen];
    d[20] = B[14];
    for (int i = 0; i < 4; ++i) d[21 + i] = B[kBeamJointStart + i];
    d[25] = B[kBeamFromAxis];
    d[26] = B[kBeamWallBar];
    d[27] = B[kBeamBraceList];
    return d;
}

// The grid point must carry a column: its row is used as an index untested, and MakeColWorkFile
// checks it before the call.
std::array<int16_t, kColumnDataItems> ColumnWorkData(int ix, int iy) {
    std::array<int16_t, kColumnDataItems> d{};
    const int row = NodeInfo[ix][iy][kNodeColumn];
    const ColumnRow& C = ColumnInfo[row];
    const int L = ColumnListRow(row);
    if (L >= 0) {
        const auto& CL = ColumnList[L];
        d[0] = CL[0];
        const int16_t a = CL[2], b = CL[3];
        if (CL[0] == 1) {
            // The section's item 1 decides which direction gets a depth. With a = 300 and b = 200,
            // case 0 gives 30 and 0, case 1 gives 0 and 30, case 2 gives 30 and 20, and case 3
            // gives 30 twice.
            switch (CL[1]) {
            case 0:
                d[1] = a / 10;
                break;
            case 1:
                d[2] = a / 10;
                break;
            case 2:
                d[1] = a / 10, d[2] = b / 10;
                break;
            case 3:
                d[1] = d[2] = a / 10;
                break;
            default:
                break;
            }
        } else {
            d[1] = a;
            // Sections other than steel are not divided by 10; unless item 1 is 0, the first size
            // serves both directions.
            d[2] = CL[1] == 0 ? b : a;
        }
        d[24] = CL[47];
    }
    // Deepest girder meeting the column at its floor.
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    int depth = 0;
    if (ix < nx) depth = std::max(depth, GetBeamDepth(NodeInfo[ix][iy][kNodeBeamX]));
    if (iy < ny) depth = std::max(depth, GetBeamDepth(NodeInfo[ix][iy][kNodeBeamY]));
    // A girder may span several bays, so all points to the left are searched for one that ends
    // here: start 1 with span 2 meets the column at 3. One that runs past the column is not
    // counted.
    for (int x = 0; x < ix; ++x) {
        const int g = NodeInfo[x][iy][kNodeBeamX];
        if (g >= 0 && x + BeamInfo[g][kBeamSpan] == ix) depth = std::max(depth, GetBeamDepth(g));
    }
    for (int y = 0; y < iy; ++y) {
        const int g = NodeInfo[ix][y][kNodeBeamY];
        if (g >= 0 && y + BeamInfo[g][kBeamSpan] == iy) depth = std::max(depth, GetBeamDepth(g));
    }
    d[3] = static_cast<int16_t>(depth);
    // A column without a load gets -1, whatever direction its row still holds.
    d[6] = C[kColLoad] != -1 ? C[kColLoadDir] : int16_t(-1);
    for (int i = 0; i <= 8; ++i) d[7 + i] = C[kColAngle + i];
    return d;
}

void MakeBeamWorkFile() {
    kv::TBinaryFile& f = FileVar2;
    // A building without girders still gets one zero record, so the file is not empty.
    const int records = std::max(nW2Num, 1);
    CreateForWrite(f, WorkFileName(kBeamWorkFile));
    // Zeroing the full length first gives every number a record, even one skipped below, and
    // clears the results behind each data part.
    f.WriteZeros(static_cast<qint64>(records) * kBeamRecordBytes);
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloorOrRaise(k);
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy)
                for (int dir = 0; dir < 2; ++dir) {
                    // Relies on kNodeBeamY being the item right after kNodeBeamX.
                    const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                    if (row < 0 || (dir == 0 ? ix >= nx : iy >= ny)) continue;
                    const int m = BeamInfo[row][kBeamNumber];
                    if (m < 1 || m > records) continue; // not numbered
                    f.Seek(static_cast<qint64>(m - 1) * kBeamRecordBytes);
                    // Writes only the 72 data bytes: girder 3 starts at byte 664 and its results
                    // at 736 stay zero.
                    f.WriteInt16s(BeamWorkData(row));
                }
    }
    CloseWritten(f);
}

void MakeColWorkFile() {
    kv::TBinaryFile& f = FileVar2;
    const int records = std::max(nW3Num, 1);
    CreateForWrite(f, WorkFileName(kColumnWorkFile));
    f.WriteZeros(static_cast<qint64>(records) * kColumnRecordBytes);
    // Stops below the top floor, as NumberMembers gives no column numbers there.
    for (int k = 0; k < JikuKaiNum[2]; ++k) {
        LoadFloorOrRaise(k);
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                const int row = NodeInfo[ix][iy][kNodeColumn];
                if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) continue;
                const int m = ColumnInfo[row][kColNumber];
                if (m < 1 || m > records) continue;
                f.Seek(static_cast<qint64>(m - 1) * kColumnRecordBytes);
                f.WriteInt16s(ColumnWorkData(ix, iy));
            }
    }
    CloseWritten(f);
}

void MakeNodeWorkFile() {
    kv::TBinaryFile& f = FileVar2;
    CreateForWrite(f, WorkFileName(kNodeWorkFile));
    // No floor is loaded here, so the tables in memory stay as they were.
    f.WriteZeros(static_cast<qint64>(nW4Num) * kNodeRecordBytes);
    CloseWritten(f);
}

} // namespace kv6
