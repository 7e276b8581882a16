// Member input of the ultimate lateral capacity: W61 (one record per girder)
// and W62 (one record per column), each joining the member's W2 / W3 record
// of the run with its section-list entry, the floor header and the
// building-wide steel grade defaults.
#include "calc/TheCalc.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <algorithm>

namespace kv6 {

namespace {

constexpr int kSteel = 1; // material kind of data item 0: 0 RC, 1 S, 2 SRC
constexpr int kSRC = 2;

// A section or running number that points outside its list or file ends the
// run like an unreadable file.
[[noreturn]] void BadData(int floor) {
    workfile::BadNumber(FloorFileName(floor));
}

// A steel grade item of a section entry: 0 takes the building default, n the
// grade n - 1.
int16_t Grade(int16_t item, int16_t fallback) {
    return item > 0 ? static_cast<int16_t>(item - 1) : fallback;
}

// The W61 record of girder row `row` of floor k from its W2 record and its
// section entry.
void ExGirder(int row, int k, bool src, kv::TBinaryFile& w2, kv::TBinaryFile& w61) {
    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) BadData(k);
    const int D = workfile::BeamListRow(row);
    const int r = BeamInfo[row][kBeamNumber];
    if (D < 0 || r < 1 || r > nW2Num) BadData(k);
    const auto& L = BeamList[D];

    TBeamWorkRec in;
    w2.Seek(int64_t(r - 1) * TBeamWorkRec::kBytes);
    in.Read(w2);

    TExBeamRec ex;
    std::copy(in.Data.begin(), in.Data.end(), ex.Data.begin());
    if (in.Data[3] <= 0) ex.Data[2] = -1; // no wall without a thickness
    // The openings are copied before item 16 is replaced.
    if (ex.Data[2] == 2)
        for (int i = 0; i < 4; ++i) ex.Data[87 + i] = in.Data[16 + i];
    else if (ex.Data[2] == 6)
        ex.Data[86] = in.Data[16];
    ex.Data[10] = in.Data[26];
    ex.Data[11] = in.Data[27];
    ex.Data[16] = in.Data[30];
    ex.Data[26] = L[2];
    ex.Data[27] = L[3];
    if (in.Data[0] == kSteel) {
        for (int i = 0; i < 3; ++i) ex.Data[28 + i] = L[4 + i];
        ex.Data[31] = Grade(L[23], MatOpt[kMatSteelBeam]);
        ex.Data[32] = Grade(L[24], MatOpt[kMatSteelBeamCentre]);
    } else {
        for (int i = 0; i < 12; ++i) ex.Data[28 + i] = L[7 + i];
        ex.Data[40] = KaiBasic[kFloorFc];
        ex.Data[41] = KaiBasic[kFloorBeamWeight];
    }
    ex.Data[18] = L[40] > 0 ? L[41] : int16_t(0);
    ex.Data[19] = L[42];

    std::copy(in.Rslt.begin(), in.Rslt.end(), ex.Rslt.begin());
    // Opening ratio of a shear wall starting on the girder.
    ex.Rslt[14] = in.Data[12] >= 1 && in.Rslt[45] > 0.1f ? in.Rslt[45] : 1.0f;
    ex.Rslt[45] = 0.0f;

    if (src && in.Data[0] == kSRC) {
        for (int i = 0; i < 10; ++i) ex.DataSRC[i] = L[23 + i];
        ex.DataSRC[10] = L[38];
        ex.DataSRC[11] = L[39];
    }
    w61.Seek(int64_t(r - 1) * TExBeamRec::Bytes(src));
    ex.Write(w61, src);
}

// The W62 record of column row `row` of floor k from its W3 record and its
// section entry; fcAbove is the concrete of the floor the column carries.
void ExColumn(int row, int k, bool src, int16_t fcAbove, kv::TBinaryFile& w3, kv::TBinaryFile& w62) {
    if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) BadData(k);
    const int C = workfile::ColumnListRow(row);
    const int r = ColumnInfo[row][kColNumber];
    if (C < 0 || r < 1 || r > nW3Num) BadData(k);
    const auto& L = ColumnList[C];

    TColWorkRec in;
    w3.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
    in.Read(w3);

    TExColRec ex;
    std::copy(in.Data.begin(), in.Data.end(), ex.Data.begin());
    ex.Data[6] = L[48] > 0 ? L[49] : int16_t(0);
    ex.Data[16] = static_cast<int16_t>(L[50] * 10 + L[51]);
    if (in.Data[0] == kSteel) {
        for (int i = 0; i < 6; ++i) ex.Data[18 + i] = L[1 + i];
        ex.Data[24] = Grade(L[22], MatOpt[kMatSteelTube]);
        ex.Data[25] = Grade(L[23], MatOpt[kMatSteelColumn]);
        ex.Data[26] = L[47];
        ex.Data[32] = KaiBasic[kFloorFc];
    } else {
        for (int i = 0; i < 3; ++i) ex.Data[18 + i] = L[1 + i];
        for (int i = 0; i < 11; ++i) ex.Data[21 + i] = L[8 + i];
        ex.Data[32] = fcAbove; // concrete of the floor the column carries
        ex.Data[33] = KaiBasic[kFloorColumnWeight];
    }

    std::copy(in.Rslt.begin(), in.Rslt.end(), ex.Rslt.begin());
    if (src && in.Data[0] == kSRC)
        for (int i = 0; i < 22; ++i) ex.DataSRC[i] = L[25 + i];
    w62.Seek(int64_t(r - 1) * TExColRec::Bytes(src));
    ex.Write(w62, src);
}

} // namespace

void TLoadStage::WriteExWrk() {
    const bool src = DesignOptA[kDesSRCBeams] + DesignOptA[kDesSRCColumns] > 0;
    // The readers of these files take the record sizes from the same rule.
    bExSRC = src;
    nExBeamSize = TExBeamRec::Bytes(src);
    nExColSize = TExColRec::Bytes(src);
    const int beamBytes = TExBeamRec::Bytes(src), colBytes = TExColRec::Bytes(src);

    kv::TBinaryFile w61, w62, w2, w3;
    workfile::CreateForWrite(w61, WorkFileName(kW61ExBeam));
    w61.WriteZeros(int64_t(std::max(nW2Num, 0)) * beamBytes);
    workfile::CloseWritten(w61);
    workfile::CreateForWrite(w62, WorkFileName(kW62ExColumn));
    w62.WriteZeros(int64_t(std::max(nW3Num, 0)) * colBytes);
    workfile::CloseWritten(w62);

    workfile::OpenForRead(w2, WorkFileName(kBeamWorkFile));
    workfile::OpenForRead(w3, WorkFileName(kColumnWorkFile));
    w61.SetCheck(kv::TIOCheck::Raise);
    w61.OpenUpdate(WorkFileName(kW61ExBeam));
    w62.SetCheck(kv::TIOCheck::Raise);
    w62.OpenUpdate(WorkFileName(kW62ExColumn));

    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    int16_t fcAbove = 0; // concrete strength of the floor handled before (k + 1)
    for (int k = nF; k >= 0; --k) {
        workfile::LoadFloorOrRaise(k);

        // Girders: X index outer, Y index inner, the X girder first.
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy)
                for (int dir = 0; dir < 2; ++dir) {
                    if (dir == 0 ? ix == nX : iy == nY) continue;
                    const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                    if (row == -1) continue;
                    ExGirder(row, k, src, w2, w61);
                }

        // Columns stand on every floor below the roof.
        if (k < nF) {
            for (int ix = 0; ix <= nX; ++ix)
                for (int iy = 0; iy <= nY; ++iy) {
                    const int row = NodeInfo[ix][iy][kNodeColumn];
                    if (row == -1) continue;
                    ExColumn(row, k, src, fcAbove, w3, w62);
                }
        }
        fcAbove = KaiBasic[kFloorFc];
    }

    w2.Close();
    w3.Close();
    workfile::CloseWritten(w61);
    workfile::CloseWritten(w62);
}

// The run's hook: the default is the load stage's.
void TTheCalc::WriteExWrk() {
    fLoad.WriteExWrk();
}

} // namespace kv6
