#pragma once
// Buildings handed to the viewer the way KV6 hands them over: floor files,
// the frame file W1, the member work files W2 and W3 and the exchange file,
// all written by the model's own routines under a private work base.
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"

namespace kvtest {

// Gives every placed girder and column of every floor a member number (the
// record of W2 / W3) and writes the floors back.
inline void NumberMembers() {
    using namespace kv6;
    int beams = 0, columns = 0;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        for (int i = 0; i <= nBeamInfo; ++i)
            if (BeamInfo[i][kBeamSection] >= 0) BeamInfo[i][kBeamNumber] = static_cast<int16_t>(++beams);
        for (int i = 0; i <= nColumnInfo; ++i)
            if (ColumnInfo[i][kColSection] >= 0) ColumnInfo[i][kColNumber] = static_cast<int16_t>(++columns);
        SaveFloorFile(k);
    }
    nW2Num = beams;
    nW3Num = columns;
}

// W2 and W3 with one record per numbered member: girders of depth (mm),
// columns of size (mm) in both directions.
inline void WriteMemberWork(int depth, int size) {
    using namespace kv6;
    kv::TBinaryFile f;
    f.Create(WorkFileName(kW2BeamWork));
    for (int i = 1; i <= nW2Num; ++i) {
        TBeamWorkRec r;
        r.Data[1] = static_cast<int16_t>(depth);
        r.Data[2] = -1;
        r.Data[9] = -1;
        r.Write(f);
    }
    f.Close();
    f.Create(WorkFileName(kW3ColumnWork));
    for (int i = 1; i <= nW3Num; ++i) {
        TColWorkRec r;
        r.Data[1] = static_cast<int16_t>(size);
        r.Data[2] = static_cast<int16_t>(size);
        r.Write(f);
    }
    f.Close();
}

// A regular building with its frames and member work files and the
// exchange file, as KV6 leaves them before it starts the viewer; returns
// the exchange file's path.
inline QString HandOverRegularBuilding(const std::vector<float>& xSpans, const std::vector<float>& ySpans,
                                       const std::vector<float>& heights) {
    using namespace kv6;
    BuildRegularBuilding(xSpans, ySpans, heights);
    NumberMembers();
    MakeFrames();
    WriteMemberWork(700, 600);
    LoadFloor(0, 1);
    WriteViewExchangeFile();
    return ViewExchangeFile();
}

} // namespace kvtest
