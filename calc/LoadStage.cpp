// The load-calculation stage TLoadStage: rebuild of the analysis model, the
// floor-kind check, floor loads floor by floor, self-weights frame by frame,
// the seismic force, member stiffness, node weights and the load cases, with
// the bookkeeping between the computations and the work files W0, W2 to W4,
// W8, W10, W19 and W20.
#include "model/CheckNote.h"
#include "calc/StiffnessPass.h"
#include "calc/LoadStage.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <bit>
#include <cmath>

namespace kv6 {

namespace {

// Floor kinds (first KaiKind byte).
constexpr int kBasement = 0;
// The numbers are compared by size: CheckFloorKinds expects the kind never to fall from one floor
// to the next one up, so a new kind must take a number that fits this order.
constexpr int kGeneral = 1;
constexpr int kPenthouse = 2;

// NodeInfo item that keeps the node mark of the self-weight step.
constexpr int kNodeMarkItem = 13;

// A W2 or W3 record begins with its 16-bit items, and the single-precision results follow at
// kDataBytes. Item i therefore lies at 2 * i and result i at kBeamRslt + 4 * i or kColRslt + 4 * i
// from the start of the record.
constexpr int kBeamRec = TBeamWorkRec::kBytes;
constexpr int kBeamRslt = TBeamWorkRec::kDataBytes; // result part of a W2 record
constexpr int kColRec = TColWorkRec::kBytes;
constexpr int kColRslt = TColWorkRec::kDataBytes;
constexpr int kNodeRec = TNodeWorkRec::kBytes;
// Also the length of the head in bytes, the ten 16-bit items that WriteNodeHeads writes; the two
// must change together.
constexpr int kNodeValues = 20; // values of a W4 record after its head
constexpr int kBeamLbBytes = 50;
constexpr int kBeamDispOffset = kBeamRslt + 4 * 64; // R64, the deflection sum

// A number read from a floor or frame that points outside its table or file
// ends the run like an unreadable file.
[[noreturn]] void BadData(const QString& file) {
    workfile::BadNumber(file);
}

// Node numbers count from 1, so 0 is refused here too. The result serves as a file position and as
// an index into arrays of nW4Num + 1 entries; the floor is used just to name the file in the
// error.
int NodeNumber(int n, int floor) {
    if (n < 1 || n > nW4Num) BadData(FloorFileName(floor));
    return n;
}
// The same check for a girder's record in W2, made before the number becomes a file position.
int GirderRecord(int r, int floor) {
    if (r < 1 || r > nW2Num) BadData(FloorFileName(floor));
    return r;
}
int ColumnRecord(int r, int floor) {
    if (r < 1 || r > nW3Num) BadData(FloorFileName(floor));
    return r;
}

// A floor file that cannot be read raises EInOutError, which ends the stage
// through the file-error path like any other I/O failure.
void LoadFloorChecked(int k) { LoadFloor(k, 1); }

// The check mode is set before the open, so that a failure of the open itself is raised too.
void OpenUpdate(kv::TBinaryFile& f, int n) {
    f.SetCheck(kv::TIOCheck::Raise);
    workfile::RefuseNonFinite(f, n);
    f.OpenUpdate(WorkFileName(n));
}
void CreateFile(kv::TBinaryFile& f, int n) {
    f.SetCheck(kv::TIOCheck::Raise);
    workfile::RefuseNonFinite(f, n);
    f.Create(WorkFileName(n));
}
// The name is taken before the close, so that the error can name the file whatever Close leaves in
// the object.
void CloseFile(kv::TBinaryFile& f) {
    const QString name = f.FileName();
    if (!f.Close()) workfile::WriteFailed(name);
}
// Closes a file of a stage that already failed: what can be written is, and
// a further error is not reported again.
void CloseQuietly(kv::TBinaryFile& f) {
    // A file that was not opened yet, or is closed already, is left alone, so the failure path can
    // call this at whatever point the stage stopped. The mode returns to Raise because the object
    // may be used again.
    if (!f.IsOpen()) return;
    f.SetCheck(kv::TIOCheck::Remember);
    f.Close();
    f.SetCheck(kv::TIOCheck::Raise);
}

// Girders of the current floor reached from the grid points: (row, dir, ix,
// iy) for the X girder (unless on the last X axis) and the Y girder (unless
// on the last Y axis).
template <class F> void ForEachFloorGirder(int floor, F fn) {
    // The grid counts hold the last axis index, so the loops run up to and including nx and ny. A
    // girder starts at its grid point and runs to a higher axis, hence none starts on the last
    // one. The row is checked against both BeamInfo and WorkBeam, since callers index both with
    // it.
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy)
            for (int dir = 0; dir < 2; ++dir) {
                if (dir == 0 ? ix == nx : iy == ny) continue;
                const int row = NodeInfo[ix][iy][kNodeBeamX + dir];
                if (row < 0) continue;
                if (row >= static_cast<int>(BeamInfo.size()) || row >= static_cast<int>(WorkBeam.size()))
                    BadData(FloorFileName(floor));
                fn(row, dir, ix, iy);
            }
}

// Unlike the girders, columns may stand on the last axes too, so no grid point is skipped. A
// negative row means that there is no column.
template <class F> void ForEachFloorColumn(int floor, F fn) {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            const int row = NodeInfo[ix][iy][kNodeColumn];
            if (row < 0) continue;
            if (row >= static_cast<int>(ColumnInfo.size()) || row >= static_cast<int>(WorkCol.size()))
                BadData(FloorFileName(floor));
            fn(row, ix, iy);
        }
}

// Location of a message on a girder or column: direction, frame axis, floor,
// crossing axis.
void GirderNote(int code, int dir, int ix, int iy, int floor) {
    // An X girder lies in the frame of its Y axis and is crossed by X axes. With ix 2, iy 5 and
    // floor 3, direction 0 gives frame 5 and crossing axis 2, direction 1 gives frame 2 and
    // crossing axis 5.
    AddCheckMessage(code, dir, dir == 0 ? iy : ix, floor, dir == 0 ? ix : iy);
}

void ReadSingles(kv::TBinaryFile& f, int64_t pos, float* v, int count) {
    f.Seek(pos);
    for (int i = 0; i < count; ++i) v[i] = f.ReadSingle();
}
void WriteSingles(kv::TBinaryFile& f, int64_t pos, const float* v, int count) {
    f.Seek(pos);
    for (int i = 0; i < count; ++i) f.WriteSingle(v[i]);
}
void ReadInt16s(kv::TBinaryFile& f, int64_t pos, int16_t* v, int count) {
    f.Seek(pos);
    for (int i = 0; i < count; ++i) v[i] = f.ReadInt16();
}
void WriteInt16s(kv::TBinaryFile& f, int64_t pos, const int16_t* v, int count) {
    f.Seek(pos);
    for (int i = 0; i < count; ++i) f.WriteInt16(v[i]);
}

// Record numbers count from 1: record 1 starts at byte 0 and record 3 at 2 * kBeamRec. The
// widening comes before the product, so that a large file does not overflow int.
int64_t BeamPos(int r) {
    return int64_t(r - 1) * kBeamRec;
}
int64_t ColPos(int r) {
    return int64_t(r - 1) * kColRec;
}
int64_t NodePos(int n) {
    return int64_t(n - 1) * kNodeRec;
}

// The frame loaded last: a girder or column cell of FrameData and the work
// slot and record it names.
struct TFrameMember {
    // Pos and Floor are the cell where the member starts. Span counts positions for a girder,
    // which ends at Pos + Span, and floors for a column, which ends at Floor + Span.
    int Pos, Floor, Slot, Record, Span;
};

int FrameFloors() {
    return JikuKaiNum[2];
}

// Must follow LoadFrame and precede the loops over FrameData and NodeWork. Those loops include
// position nStepNum and floor FrameFloors(), so both have to be smaller than the table sizes, not
// equal to them.
void CheckFrameShape(int frame) {
    if (nStepNum < 0 || nStepNum >= kMaxAxis || FrameFloors() >= kMaxFloor)
        BadData(WorkFileName(kFramesFile));
    (void)frame;
}

// Visits the cells that name a girder slot, by position and then by floor. The last position is
// left out because no girder can start there.
template <class F> void ForEachFrameGirder(F fn) {
    for (int p = 0; p < nStepNum; ++p)
        for (int k = 0; k <= FrameFloors(); ++k) {
            const FrameNode& c = FrameData[p][k];
            const int slot = c[kFrameBeam], r = c[kFrameBeamNumber], span = c[kFrameBeamLen];
            if (slot < 0) continue;
            // The far end must still be a position of the frame, as callers write to Pos + Span.
            // With nStepNum 5 a girder from position 3 may span 2, while a span of 3 ends the run.
            if (slot >= static_cast<int>(WorkBeam.size()) || span < 1 || p + span > nStepNum || r < 1 ||
                r > nW2Num)
                BadData(WorkFileName(kFramesFile));
            fn(TFrameMember{p, k, slot, r, span});
        }
}

// The counterpart for columns: the last position is included and the top floor left out, since a
// column rises from its floor and needs one above it to end on.
template <class F> void ForEachFrameColumn(F fn) {
    for (int p = 0; p <= nStepNum; ++p)
        for (int k = 0; k < FrameFloors(); ++k) {
            const FrameNode& c = FrameData[p][k];
            const int slot = c[kFrameColumn], r = c[kFrameColumnNumber], span = c[kFrameColumnLen];
            if (slot < 0) continue;
            if (slot >= static_cast<int>(WorkCol.size()) || span < 1 || k + span > FrameFloors() || r < 1 ||
                r > nW3Num)
                BadData(WorkFileName(kFramesFile));
            fn(TFrameMember{p, k, slot, r, span});
        }
}

// The frame's girders and columns from W2 and W3 into WorkBeam and WorkCol.
void LoadFrameMembers(kv::TBinaryFile& w2, kv::TBinaryFile& w3) {
    // Slots are shared by the frames, one after the other. Items and results beyond the counts
    // read here are not refreshed, so code that needs them has to set them itself.
    ForEachFrameGirder([&](const TFrameMember& m) {
        WorkForBeam& b = WorkBeam[m.Slot];
        ReadInt16s(w2, BeamPos(m.Record), b.Data.data(), 30);
        ReadSingles(w2, BeamPos(m.Record) + kBeamRslt, b.Rslt.data(), 17);
    });
    ForEachFrameColumn([&](const TFrameMember& m) {
        WorkForCol& c = WorkCol[m.Slot];
        ReadInt16s(w3, ColPos(m.Record), c.Data.data(), 16);
        ReadSingles(w3, ColPos(m.Record) + kColRslt, c.Rslt.data(), 18);
    });
}

} // namespace

// The parts receive a reference to this stage while it is still being built, so their constructors
// may keep it but must not use the stage yet. W0 and W8 are members because they stay open across
// several steps.
TLoadStage::TLoadStage(TTheCalc& run)
    : fRun(run), fStiffness(*this, run), fFloorPass(*this, run), fWind(*this, run), fSnow(*this, run),
      fMatFoundation(*this, run), fSeismic(*this, run), fGirderLoads(*this, run) {
    ColCmqFile.SetCheck(kv::TIOCheck::Raise);
    ZWallFile.SetCheck(kv::TIOCheck::Raise);
}

// The table runs by floor, then X axis, then Y axis. With last axis indices 3 and 2 there are 4 by
// 3 points per floor, so floor 1, ix 2, iy 1 is entry (1 * 4 + 2) * 3 + 1 = 19. It can be used
// from SizeArrays until Steps clears it after the self-weights; at() throws on an empty table.
std::array<int16_t, 2>& TLoadStage::TempMoveAt(int ix, int iy, int floor) {
    const size_t nx = static_cast<size_t>(JikuKaiNum[0]) + 1;
    const size_t ny = static_cast<size_t>(JikuKaiNum[1]) + 1;
    return TempMove.at((static_cast<size_t>(floor) * nx + static_cast<size_t>(ix)) * ny +
                       static_cast<size_t>(iy));
}

// A stage can fail in two ways: an I/O error arrives as an exception and is passed on after the
// cleanup, while a model error sets bFatalErr and gives false. On success Steps has already closed
// the files and freed the arrays.
bool TLoadStage::RunStage() {
    try {
        Steps();
    } catch (const kv::EInOutError&) {
        CloseStageFiles();
        FreeArrays();
        throw;
    }
    if (fRun.bFatalErr) {
        CloseStageFiles();
        FreeArrays();
        return false;
    }
    return true;
}

void TLoadStage::CloseStageFiles() {
    // W8 is closed with what it holds, but W0 is dropped, as it just hands load terms from the
    // floor pass to the stiffness pass. Its removal is tested separately from the open state,
    // since it may be closed and still on disk between those passes.
    CloseQuietly(ZWallFile);
    if (ColCmqFile.IsOpen()) ColCmqFile.Cancel();
    if (QFile::exists(WorkFileName(kW0ColCmq))) QFile::remove(WorkFileName(kW0ColCmq));
}

// Called at the end of Steps and on both failure paths, so it must also work on arrays that were
// never sized.
void TLoadStage::FreeArrays() {
    NodeLoadArray.clear();
    NodeELoadArray.clear();
    ColNode.clear();
    NodeMark.clear();
    TempLb.clear();
    TempMove.clear();
    BeamDisp.clear();
    ELoadName.clear();
    ELoadVal.clear();
}

void TLoadStage::Steps() {
    PrepareStage();
    // Model rebuild.
    if (fRun.ReStart == 1 || !bRsltPre || nModPre > 0) {
        fRun.OutInfo(QStringLiteral("建物のデータを構成しています。"), kImageNone);
        const TCalcTimer timer(fRun.Times, "load: model and work files");
        NumberMembers();
        MakeFrames();
        if (nMsg > 0) { // frame errors 101 to 105
            fRun.bFatalErr = true;
            return;
        }
        MakeBeamWorkFile();
        MakeColWorkFile();
    }
    // Has to come before the load steps: for a building of basements alone it changes GlobalOpt
    // and bAllBasement, which StoryStiffness and LoadCases read.
    if (!CheckFloorKinds()) {
        fRun.bFatalErr = true;
        return;
    }
    SizeArrays();
    {
        const TCalcTimer timer(fRun.Times, "load: floor loads");
        FloorLoads();
    }

    // W0 stays for the column load terms of the stiffness step.
    CloseFile(ColCmqFile);
    TempLb.clear();
    for (auto& h : BeamHeight) h = {0, 0};

    {
        const TCalcTimer timer(fRun.Times, "load: self-weights");
        SelfWeights();
    }
    // The moved-node table is not needed beyond the self-weights.
    TempMove.clear();
    // The Z wall values are set aside before items 5 to 15 of KaiStory are cleared below; after
    // that clearing they return as the other wall areas.
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        KaiStory[k][kStoryZWallKeptX] = KaiStory[k][kStoryZWallX];
        KaiStory[k][kStoryZWallKeptY] = KaiStory[k][kStoryZWallY];
    }
    fRun.CheckKaidaka();

    fRun.OutInfo(QStringLiteral("設計地震力を計算しています。"), kImageNone);
    {
        const TCalcTimer timer(fRun.Times, "load: seismic forces");
        fRun.CalcELoad();
        fRun.WriteELoad();
    }
    // The clearing comes first and the two wall areas after it, so that the loop cannot wipe them.
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        for (int i = 5; i <= 15; ++i) KaiStory[k][i] = 0.0f;
        KaiStory[k][kStoryOtherWallAreaX] = KaiStory[k][kStoryZWallKeptX];
        KaiStory[k][kStoryOtherWallAreaY] = KaiStory[k][kStoryZWallKeptY];
    }

    {
        const TCalcTimer timer(fRun.Times, "load: member stiffness and node weights");
        // The order matters. Frames fills ColNode and the calculated stiffness, and Finish closes
        // W8 and W0. NodeWeights adds up the seismic node weights of joined points before
        // WriteNodeWeights stores them. DirectStiffness comes last because it replaces results
        // that Frames wrote, which would otherwise overwrite the values given by the user.
        fStiffness.Frames();
        fStiffness.Finish();
        NodeWeights();
        WriteNodeWeights();
        fStiffness.DirectStiffness();
    }
    {
        const TCalcTimer timer(fRun.Times, "load: story stiffness");
        if (!StoryStiffness()) {
            fRun.bFatalErr = true;
            return;
        }
    }
    SummaryMessages();
    {
        const TCalcTimer timer(fRun.Times, "load: wind, snow and mat-foundation cases");
        LoadCases();
    }
    FreeArrays();
}

void TLoadStage::PrepareStage() {
    // Resets what the later steps add to or count up, so that a second run of the stage does not
    // start from the sums of the first. W0 and W8 are created here and stay open while the floors
    // are calculated.
    ELoadName.clear();
    ELoadVal.clear();
    ColCmqNum = 0;
    CreateFile(ColCmqFile, kW0ColCmq);

    // Entry 11 is left out on purpose and keeps its value across the reset.
    for (int i = 0; i <= 22; ++i)
        if (i != 11) DesignOptA[i] = 0;
    nJointUse = 0;
    nExposedBase = 0;
    nWallOpen = 0;
    nZWall = 0;
    nTensionBrace = 0;
    WindOpt[kWindOptDone] = 0;
    SnowOpt[kSnowCaseDone] = 0;
    BetaOpt[kBetaCaseDone] = 0;
    SnowIndex.fill(0);
    WindIndex.fill(0);
    KaiFc.fill(0);
    for (auto& story : KaiStory)
        for (int i = 0; i <= 15; ++i) story[i] = 0.0f;
    CalcCond.fill(0);
    CalcCond2.fill(0);
    // The array holds 32-bit integers, and this entry carries the bit pattern of a float. A reader
    // must cast the bits back; a plain conversion would give another number.
    CalcCond2[0] = std::bit_cast<int32_t>(999.0f);
    bAllBasement = 0;

    CreateFile(ZWallFile, kW8ZWall);
    fStiffness.BeamStiffCount.fill(0);
    fStiffness.ColStiffCount.fill(0);
    fGroundGirders = fOffBaseSupports = fWallReduced = fAttachedReduced = 0;
}

// Goes through the floors from below. Kinds 0, 1, 1, 2 pass; 1, 0 fails because the kind falls,
// and 0, 2 fails because no general floor lies between. With 0, 0 no floor is above a basement,
// and the options are changed for that case. A model without stories ends there as well.
bool TLoadStage::CheckFloorKinds() {
    bAllBasement = 0;
    const int nF = JikuKaiNum[2];
    int general = 0, aboveBasement = 0;
    for (int i = 0; i < nF; ++i) {
        const int kind = KaiKind[i][kKaiKindFloor];
        if (kind == kGeneral) ++general;
        if (kind > kBasement) ++aboveBasement;
        // The last story has no floor above to compare with, hence the bound before the index.
        if (i + 1 < nF && KaiKind[i + 1][kKaiKindFloor] < kind) {
            AddCheckMessage(204, -1, -1, -1, -1);
            return false;
        }
    }
    if (general > 0) return true;
    if (aboveBasement > 0) { // penthouses over basements only
        AddCheckMessage(204, -1, -1, -1, -1);
        return false;
    }
    // Every story a basement: route 1 without wind, no seismic options.
    AddCheckMessage(401, -1, -1, -1, -1);
    bAllBasement = 1;
    // The loop clears a whole range of options by number, so an option inserted between these two
    // constants is cleared with them. The routes are set afterwards, so the loop cannot undo them.
    for (int i = kOptGroundLevel; i <= kOptPeriod; ++i) GlobalOpt[i] = 0;
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 1;
    GlobalOpt[kOptWindCase] = 0;
    return true;
}

// One entry more than there are records, because record numbers count from 1 and entry 0 stays
// unused: 40 nodes need 41 entries. A negative count is raised to 0 before the cast, which would
// otherwise turn it into a huge size.
void TLoadStage::SizeArrays() {
    const size_t nodes = static_cast<size_t>(std::max(nW4Num, 0)) + 1;
    NodeLoadArray.assign(nodes, {0.0f, 0.0f});
    NodeELoadArray.assign(nodes, 0.0f);
    ColNode.assign(nodes, 0);
    NodeMark.assign(nodes, 0);

    kv::TBinaryFile w19;
    CreateFile(w19, kW19BeamLb);
    // W19 is filled with zeros at full length here, because FloorLoads calls WriteBeamLb under a
    // condition and the file has to exist without that call too.
    w19.WriteZeros(int64_t(std::max(nW2Num, 0) + 1) * kBeamLbBytes);
    CloseFile(w19);

    TempLb.assign(static_cast<size_t>(std::max(nMaxBeam, 0)) + 1, {});
    TempMove.assign(size_t(JikuKaiNum[0] + 1) * size_t(JikuKaiNum[1] + 1) * size_t(JikuKaiNum[2] + 1),
                    {0, 0});
    BeamDisp.assign(static_cast<size_t>(std::max(nW2Num, 0)) + 1, 0.0);
    CalcDisp = StrOpt(kMatDeflection);
}

// One pass over the floors from the lowest up. The global tables hold a single floor at a time, so
// whatever a later step needs from this floor must be written or copied before the next one is
// loaded.
void TLoadStage::FloorLoads() {
    fRun.OutInfo(QStringLiteral("床の荷重を計算しています。"), kImageNone);
    MakeNodeWorkFile();
    const int nF = JikuKaiNum[2];
    for (int i = 0; i <= nF; ++i) {
        // SpanLen counts stories from 1, so the story above floor i is entry i + 1. The top floor
        // has none and gets 0.
        KaiDaka1 = i == nF ? 0.0f : SpanLen[2][i + 1];
        fRun.OutInfo(QStringLiteral("'") + JikuKaiName[kFloorNameBase + i] + QStringLiteral("'") +
                         QStringLiteral("を計算中..."),
                     kImageNone);
        for (auto& lb : TempLb) lb.fill(0);
        // Replaces NodeInfo, BeamInfo, ColumnInfo and KaiBasic, which the rest of this pass reads,
        // so nothing taken from those tables may come before it.
        LoadFloorChecked(i);
        KaiFc[i] = KaiBasic[kFloorFc];
        WriteNodeHeads(i);
        // The rows are numbered anew on each floor and the loads are summed into the slots, so
        // leftovers of the floor below would count again.
        for (WorkForBeam& b : WorkBeam) {
            std::fill(b.Data.begin(), b.Data.begin() + 30, int16_t(0));
            b.Rslt.fill(0.0f);
        }
        for (WorkForCol& c : WorkCol) {
            std::fill(c.Data.begin(), c.Data.begin() + 16, int16_t(0));
            std::fill(c.Rslt.begin(), c.Rslt.begin() + 18, 0.0f);
        }

        // Sets TargetKai and the values per floor before CalcOneFloor runs.
        FloorHeader(i);

        fRun.CalcOneFloor();
        if (DesignOptA[kDesSteelBeams] > 0) fRun.WriteBeamLb();
        WriteFloorGirders(i);
        // The two additional weights of the floor (kN).
        if (KaiBasic[kFloorWeight1] > 0) fRun.SetELoad(i, 11, 0, static_cast<float>(KaiBasic[kFloorWeight1]));
        if (KaiBasic[kFloorWeight2] > 0) fRun.SetELoad(i, 11, 0, static_cast<float>(KaiBasic[kFloorWeight2]));

        KeepMovedNodes(i);
        // The framing flag belongs to the story below, hence i - 1 and the test that there is one;
        // the slab thickness is that of this floor.
        if (i > 0 && KaiKind[i - 1][kKaiKindFraming] > 0 && KaiBasic[kFloorSlabThick] < 1)
            AddCheckMessage(273, -1, -1, i, -1);

        // No column rises from the top floor, so it has no results for W3 and no walls to write.
        if (i < nF) WriteFloorColumns(i);
    }
}

// The W4 heads of the floor's nodes and their point loads.
void TLoadStage::WriteNodeHeads(int i) {
    kv::TBinaryFile w4;
    OpenUpdate(w4, kNodeWorkFile);
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            const GridPoint& g = NodeInfo[ix][iy];
            // A node number of 0 marks a grid point without a node; other numbers are checked
            // before use.
            if (g[kNodeNumber] == 0) continue;
            const int n = NodeNumber(g[kNodeNumber], i);
            // Floor, X axis and Y axis; the seven zeros complete the 20 bytes up to the first
            // value.
            const int16_t head[10] = {static_cast<int16_t>(i),
                                      static_cast<int16_t>(ix),
                                      static_cast<int16_t>(iy),
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0};
            WriteInt16s(w4, NodePos(n), head, 10);
            const int load = g[kNodeLoad];
            if (g[kNodeState] != -1 && load != -1) {
                // -1 was ruled out above as no load. What remains must lie within both the list in
                // use and the size of the table; entry 0 is accepted.
                if (load < 0 || load > nNodeLoad || load >= kNodeLoadCount) BadData(FloorFileName(i));
                // The list holds tenths: an entry of 255 gives 25.5. It goes into value 0, to
                // which SelfWeights adds later.
                const float p = static_cast<float>(NodeLoadList[load].PLoad) / 10.0f;
                WriteSingles(w4, NodePos(n) + kNodeValues, &p, 1);
            }
        }
    CloseFile(w4);
}

// The floor header's values of floor i, the floor being calculated.
void TLoadStage::FloorHeader(int i) {
    TargetKai = i;
    // Half the beam depth after a division by 10: a depth of 600 gives 30.
    KaiLine[i] = static_cast<float>(KaiBasic[kFloorBeamDepth]) / 10.0f / 2.0f;
    StdSLab[i] = KaiBasic[kFloorStdRoom];
    KaiSlabThick[i] = static_cast<float>(KaiBasic[kFloorSlabThick]) / 10.0f;
    // Percentages from 1 to 99 become a factor, so 80 gives 0.8. Everything else, including 0 and
    // 100, means no reduction and gives 1.
    const auto beta = [](int16_t v) { return v >= 1 && v <= 99 ? static_cast<float>(v) / 100.0f : 1.0f; };
    WallBeta[i] = beta(KaiBasic[kFloorAttachedWallX]);
    // One array holds both directions: the X factors by floor first, the Y factors from kMaxFloor
    // on.
    WallBeta[kMaxFloor + i] = beta(KaiBasic[kFloorAttachedWallY]);
    WallGamma[i] = static_cast<float>(KaiBasic[kFloorWallWeight]) / 100.0f;
}

// The girder results of floor i into W2.
void TLoadStage::WriteFloorGirders(int i) {
    kv::TBinaryFile w2;
    OpenUpdate(w2, kBeamWorkFile);
    ForEachFloorGirder(i, [&](int row, int, int, int) {
        const int r = GirderRecord(BeamInfo[row][kBeamNumber], i);
        WorkForBeam& b = WorkBeam[row];
        // A girder that carries nothing keeps no load flag.
        if (std::abs(b.Rslt[8]) + std::abs(b.Rslt[9]) < 0.001f) b.Data[15] = 0;
        // Just item 15 is written back, not the whole head. FloorLoads zeroed the slot's items
        // instead of reading them from W2, so writing them all could wipe what the record holds.
        WriteInt16s(w2, BeamPos(r) + 2 * 15, &b.Data[15], 1);
        WriteSingles(w2, BeamPos(r) + kBeamRslt, b.Rslt.data(), 17);
        if (i == 0) ++fGroundGirders;
        // Counts given values, not girders, so one girder can add up to 3. DirectStiffness merely
        // asks whether the count is above 0, to avoid loading floors without such values.
        for (int item = kBeamStiff; item <= kBeamStiff + 2; ++item)
            if (BeamInfo[row][item] != -1) ++fStiffness.BeamStiffCount[i];
    });
    CloseFile(w2);
}

// The offsets of the moved nodes of floor i.
void TLoadStage::KeepMovedNodes(int i) {
    // NodeInfo is replaced when the next floor is loaded, but the self-weights run frame by frame
    // across all floors, so the offsets are copied here. Points that are not moved are set to zero
    // explicitly.
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            const GridPoint& g = NodeInfo[ix][iy];
            auto& m = TempMoveAt(ix, iy, i);
            if (g[kNodeState] == 0 && g[kNodeMoveDir] > 0)
                m = {g[kNodeOffsetX], g[kNodeOffsetY]};
            else
                m = {0, 0};
        }
}

// The column results of floor i into W3, its walls on slabs into W8 and the
// reduced-wall counters.
void TLoadStage::WriteFloorColumns(int i) {
    kv::TBinaryFile w3;
    OpenUpdate(w3, kColumnWorkFile);
    ForEachFloorColumn(i, [&](int row, int, int) {
        const int r = ColumnRecord(ColumnInfo[row][kColNumber], i);
        WriteSingles(w3, ColPos(r) + kColRslt, WorkCol[row].Rslt.data(), 18);
        for (int item = kColStiffX; item <= kColRigidY2; ++item)
            if (ColumnInfo[row][item] != -1) ++fStiffness.ColStiffCount[i];
    });
    CloseFile(w3);
    if (nWallOnSlab > 0) fRun.WriteZWall();
    // These counters count floors, not walls, and a reduction in one direction is enough.
    // SummaryMessages turns each into a single message.
    if (KaiBasic[kFloorShearWallX] < 100 || KaiBasic[kFloorShearWallY] < 100) ++fWallReduced;
    if (KaiBasic[kFloorAttachedWallX] < 100 || KaiBasic[kFloorAttachedWallY] < 100) ++fAttachedReduced;
}

void TLoadStage::SelfWeights() {
    fRun.OutInfo(QStringLiteral("部材の自重を計算しています。"), kImageNone);
    // The frames are numbered from 0 over both directions. With last axis indices 3 and 2 there
    // are 4 + 3 = 7 frames, the last of them number 3 + 2 + 1 = 6.
    const int frames = JikuKaiNum[0] + JikuKaiNum[1] + 1;
    for (int f = 0; f <= frames; ++f) {
        TargetFrame = f;
        // A result of 0 means there is nothing to calculate for this number; the frame tables must
        // not be read then.
        if (LoadFrame(f) == 0) continue;
        CheckFrameShape(f);
        const int dir = nStrStat;
        const bool xFrame = dir == 0;

        kv::TBinaryFile w2, w3;
        OpenUpdate(w2, kBeamWorkFile);
        OpenUpdate(w3, kColumnWorkFile);
        LoadFrameMembers(w2, w3);
        // The columns are just read here. W2 stays open across the two hooks below, so these must
        // work on the slots and NodeWork and not write W2 themselves.
        CloseFile(w3);

        // NodeWork collects the six values of one frame, which are then added to W4; without the
        // reset the loads of the previous frame would be added again.
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= FrameFloors(); ++k)
                std::fill(NodeWork[p][k].begin(), NodeWork[p][k].begin() + 6, 0.0f);

        fRun.CalcMainBeam3();
        // A column stands in a frame of each direction, so its weight is taken in the X frames
        // alone.
        if (xFrame) fRun.CalcColWeight();

        // End reactions of the girders onto their nodes.
        ForEachFrameGirder([&](const TFrameMember& m) {
            const WorkForBeam& b = WorkBeam[m.Slot];
            // Value 1 collects the reactions of the X girders and value 2 those of the Y girders.
            // Result 8 belongs to the starting end and result 9 to the far end, Span positions on.
            NodeWork[m.Pos][m.Floor][1 + dir] += b.Rslt[8];
            NodeWork[m.Pos + m.Span][m.Floor][1 + dir] += b.Rslt[9];
            WriteSingles(w2, BeamPos(m.Record) + kBeamRslt, b.Rslt.data(), 17);
        });
        CloseFile(w2);

        kv::TBinaryFile w4;
        OpenUpdate(w4, kNodeWorkFile);
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= FrameFloors(); ++k) {
                const FrameNode& c = FrameData[p][k];
                if (c[kFrameNodeState] == -1) continue;
                const int n = c[kFrameNodeNumber];
                if (n < 1 || n > nW4Num) BadData(WorkFileName(kFramesFile));
                float v[6];
                // Read, add and write back, since a node is met again in the frame of the other
                // direction and already carries the floor pass's point load.
                ReadSingles(w4, NodePos(n) + kNodeValues, v, 6);
                for (int i = 0; i < 6; ++i) v[i] += NodeWork[p][k][i];
                // Each node's own loads are counted once over both directions.
                if (xFrame || c[kFrameNodeState] == 1) v[0] += NodeLoadArray[n][0];
                if (xFrame) v[0] += NodeLoadArray[n][1];
                WriteSingles(w4, NodePos(n) + kNodeValues, v, 6);
                // Kept in memory until NodeWeights copies it into the node's row and saves the
                // floor file.
                if (c[kFrameNodeState] == 0 && c[kFrameEnds] > 0) NodeMark[n] = 1;
            }
        CloseFile(w4);
    }
}

// Calculates the member stiffness frame by frame: load the slots from W2 and W3, clear what will
// be recalculated, run the hooks in a fixed order, and write back just the items this pass owns.
// W0, closed after the floor loads, is reopened for reading and stays open until Finish.
void TStiffnessPass::Frames() {
    fLoad.ColCmqFile.SetCheck(kv::TIOCheck::Raise);
    fLoad.ColCmqFile.OpenRead(WorkFileName(kW0ColCmq));
    fCalc.OutInfo(QStringLiteral("部材の剛性を計算しています。"), kImageNone);
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    {
        kv::TBinaryFile w10;
        CreateFile(w10, kW10RigidZone);
        w10.WriteZeros(RigidZoneFileBytes(nX, nY, nF));
        CloseFile(w10);
    }

    for (int f = 0; f <= nX + nY + 1; ++f) {
        fLoad.TargetFrame = f;
        if (LoadFrame(f) == 0) continue;
        CheckFrameShape(f);
        const int dir = nStrStat;

        kv::TBinaryFile w2, w3;
        OpenUpdate(w2, kBeamWorkFile);
        OpenUpdate(w3, kColumnWorkFile);
        LoadFrameMembers(w2, w3);
        ForEachFrameGirder([&](const TFrameMember& m) {
            WorkForBeam& b = WorkBeam[m.Slot];
            // Results 11 to 16 and items 12 to 14 are calculated anew below and written back from
            // the slot, so values read from W2 must not survive in them.
            std::fill(b.Rslt.begin() + 11, b.Rslt.begin() + 17, 0.0f);
            std::fill(b.Data.begin() + 12, b.Data.begin() + 15, int16_t(0));
            if (b.Data[9] == 3) ++nTensionBrace;
        });
        ForEachFrameColumn([&](const TFrameMember& m) {
            WorkForCol& c = WorkCol[m.Slot];
            std::fill(c.Rslt.begin() + 7, c.Rslt.begin() + 12, 0.0f);
            // Only the item of this frame's direction is cleared. The column also stands in a
            // frame of the other direction, whose item may already be final.
            c.Data[4 + dir] = 0;
            // The buckling factor is not read back with items 0-15; a slot
            // reused from another frame must not carry its steel column's.
            c.Data[18 + dir] = 0;

            // Inclination of the column in the plane of the frame.
            const FrameNode& foot = FrameData[m.Pos][m.Floor];
            const FrameNode& top = FrameData[m.Pos][m.Floor + m.Span];
            const double dx = double(top[kFramePos]) - double(foot[kFramePos]);
            // Offsets up to 1 count as vertical and need no check.
            if (std::abs(dx) > 1.0) {
                double h = 0.0;
                for (int j = m.Floor; j < m.Floor + m.Span; ++j) h += SpanLen[2][j + 1];
                // The story heights are corrected by the level offsets of both ends: a height of
                // 3500 with the foot raised by 100 and the top lowered by 50 gives 3350.
                h = h - foot[kFrameLevel] + top[kFrameLevel];
                if (ColumnLeansOver15(dx, h)) AddCheckMessage(214, 2, f, m.Floor, m.Pos);
            }
        });

        // CalcCanti rewrites W2 records itself: W2 must not stay open here,
        // or closing it would write the older bytes back over them.
        CloseFile(w2);
        fCalc.CalcCanti();
        ForEachFrameGirder([&](const TFrameMember& m) {
            // Clears the slots alone. The write-back below leaves out results 5 to 9, so the end
            // reactions stored in W2 remain for later steps.
            std::fill(WorkBeam[m.Slot].Rslt.begin() + 5, WorkBeam[m.Slot].Rslt.begin() + 10, 0.0f);
        });
        if (dir == 0) fCalc.CalcAc();
        fCalc.CalcAw();
        fCalc.CalcGoiki();
        fCalc.CalcGosei();
        fCalc.CalcZakutsu();
        fCalc.CalcColCmq(f);
        // Reopened after the last hook, so that the writes below work on the bytes the hooks left
        // in the file.
        OpenUpdate(w2, kBeamWorkFile);

        ForEachFrameGirder([&](const TFrameMember& m) {
            const WorkForBeam& b = WorkBeam[m.Slot];
            const int64_t at = BeamPos(m.Record);
            WriteInt16s(w2, at + 2 * 12, &b.Data[12], 3);
            WriteInt16s(w2, at + 2 * 28, &b.Data[28], 3);
            WriteSingles(w2, at + kBeamRslt + 4 * 4, &b.Rslt[4], 1);
            WriteSingles(w2, at + kBeamRslt + 4 * 11, &b.Rslt[11], 6);
        });
        ForEachFrameColumn([&](const TFrameMember& m) {
            const WorkForCol& c = WorkCol[m.Slot];
            const int64_t at = ColPos(m.Record);
            WriteInt16s(w3, at + 2 * (4 + dir), &c.Data[4 + dir], 1);
            // Results 7 to 11 are shared by both directions and were cleared for this frame. A
            // frame that produced nothing for them must not overwrite what the other direction
            // stored, hence the test of results 10 and 11.
            if (std::abs(c.Rslt[10]) + std::abs(c.Rslt[11]) > 0.1f)
                WriteSingles(w3, at + kColRslt + 4 * 7, &c.Rslt[7], 5);
            // Each direction has its own pair: results 12 and 13 for an X frame, 14 and 15 for a Y
            // frame. The same split gives result 16 or 17 below.
            WriteSingles(w3, at + kColRslt + 4 * (12 + 2 * dir), &c.Rslt[12 + 2 * dir], 2);
            WriteSingles(w3, at + kColRslt + 4 * (16 + dir), &c.Rslt[16 + dir], 1);
            WriteInt16s(w3, at + 2 * (18 + dir), &c.Data[18 + dir], 1);
            const int topNode = FrameData[m.Pos][m.Floor + m.Span][kFrameNodeNumber];
            if (topNode < 1 || topNode > nW4Num) BadData(WorkFileName(kFramesFile));
            // Filed under the node at the column's top. Both directions store the same record
            // number, and a node where no column ends keeps 0.
            fLoad.ColNode[topNode] = m.Record;
        });
        CloseFile(w2);
        CloseFile(w3);
    }
}

// Ends the use of both stage files: W8 is complete and stays, W0 has been read by the frames and
// is deleted.
void TStiffnessPass::Finish() {
    CloseFile(fLoad.ZWallFile);
    fLoad.ColCmqFile.Close();
    QFile::remove(WorkFileName(kW0ColCmq));
    // The deflections were summed in memory as double and are stored once per girder as single.
    // Entry 0 is unused because girder records count from 1.
    if (fLoad.CalcDisp == 1) {
        kv::TBinaryFile w2;
        OpenUpdate(w2, kBeamWorkFile);
        for (int g = 1; g <= nW2Num; ++g) {
            const float v = static_cast<float>(fLoad.BeamDisp[g]);
            WriteSingles(w2, BeamPos(g) + kBeamDispOffset, &v, 1);
        }
        CloseFile(w2);
    }
    fLoad.BeamDisp.clear();
    // The flag goes off together with the array, so that the later load cases do not add
    // deflections to an empty table.
    fLoad.CalcDisp = 0;
    fCalc.WriteAw();
}

// Sums the vertical load from the top floor down. NodeWork value 3 holds the running total of each
// grid point and is stored with the node on every floor passed.
void TLoadStage::NodeWeights() {
    fRun.OutInfo(QStringLiteral("節点重量を集計しています。"), kImageNone);
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    for (int ix = 0; ix <= nX; ++ix)
        for (int iy = 0; iy <= nY; ++iy) NodeWork[ix][iy][3] = 0.0f;

    // The order must stay downwards, because each floor's total contains those of the floors above
    // it.
    for (int i = JikuKaiNum[2]; i >= 0; --i) {
        LoadFloorChecked(i);
        kv::TBinaryFile w4;
        OpenUpdate(w4, kNodeWorkFile);
        if (nOptB > 0) {
            // A point joined to a neighbour hands its weights on as well.
            for (int ix = 0; ix <= nX; ++ix)
                for (int iy = 0; iy <= nY; ++iy) {
                    // Codes 1 and 2 point to the lower and the higher X axis, but 3 points to the
                    // higher and 4 to the lower Y axis. Other codes hand nothing on.
                    const int code = KaiJikuFlag[ix][iy];
                    if (code < 1 || code > 4) continue;
                    const int jx = ix + (code == 1 ? -1 : code == 2 ? 1 : 0);
                    const int jy = iy + (code == 3 ? 1 : code == 4 ? -1 : 0);
                    if (jx < 0 || jx > nX || jy < 0 || jy > nY) BadData(FloorFileName(i));
                    const int n = NodeNumber(NodeInfo[ix][iy][kNodeNumber], i);
                    const int m = NodeNumber(NodeInfo[jx][jy][kNodeNumber], i);
                    float own[6], other[6];
                    ReadSingles(w4, NodePos(n) + kNodeValues, own, 6);
                    ReadSingles(w4, NodePos(m) + kNodeValues, other, 6);
                    // The point's own record is left as it is. The summing loop below skips joined
                    // points, so the load enters the running total through the neighbour.
                    for (int v = 0; v < 6; ++v) other[v] += own[v];
                    WriteSingles(w4, NodePos(m) + kNodeValues, other, 6);
                    NodeELoadArray[m] += NodeELoadArray[n];
                }
        }
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                if (KaiJikuFlag[ix][iy] >= 1) continue;
                GridPoint& g = NodeInfo[ix][iy];
                const int n = NodeNumber(g[kNodeNumber], i);
                float v[4];
                ReadSingles(w4, NodePos(n) + kNodeValues, v, 4);
                // The vertical load carried down to this floor.
                NodeWork[ix][iy][3] += v[0] + v[1] + v[2];
                WriteSingles(w4, NodePos(n) + kNodeValues + 4 * 3, &NodeWork[ix][iy][3], 1);
                g[kNodeMarkItem] = NodeMark[n];
                if (i > 0) {
                    if (g[kNodeSupport] > 2 && g[kNodeState] == 0) ++fOffBaseSupports;
                    if (g[kNodeSupport] == 2) AddCheckMessage(250, 0, iy, i, ix);
                }
            }
        CloseFile(w4);
        // Saves the marks set above, so it must run while this floor is still the loaded one.
        SaveFloorFile(i);
    }
}

// The file is two blocks: nW4Num node weights as singles, then as many column records as 32-bit
// integers. Node n thus has its weight at byte 4 * (n - 1) and its column at 4 * (nW4Num + n - 1).
void TLoadStage::WriteNodeWeights() {
    kv::TBinaryFile w20;
    CreateFile(w20, kW20NodeWeight);
    for (int n = 1; n <= nW4Num; ++n) w20.WriteSingle(NodeELoadArray[n]);
    for (int n = 1; n <= nW4Num; ++n) w20.WriteInt32(ColNode[n]);
    CloseFile(w20);
}

// Writes the stiffness values given by the user over the calculated ones, with a flag item beside
// each. The counts from the floor pass spare loading floors that have none; -1 stands for a value
// not given, so 0 is a valid entry.
void TStiffnessPass::DirectStiffness() {
    const int nF = JikuKaiNum[2];
    for (int i = 0; i <= nF; ++i) {
        const bool girders = BeamStiffCount[i] > 0;
        const bool columns = i < nF && ColStiffCount[i] > 0;
        if (!girders && !columns) continue;
        LoadFloorChecked(i);
        if (girders) {
            kv::TBinaryFile w2;
            OpenUpdate(w2, kBeamWorkFile);
            ForEachFloorGirder(i, [&](int row, int dir, int ix, int iy) {
                const BeamRow& B = BeamInfo[row];
                if (B[kBeamStiff + 0] == -1 && B[kBeamStiff + 1] == -1 && B[kBeamStiff + 2] == -1) return;
                const int64_t at = BeamPos(GirderRecord(B[kBeamNumber], i));
                const int16_t one = 1;
                if (B[kBeamStiff + 0] != -1) {
                    // Hundredths: an entry of 150 gives the factor 1.5.
                    const float f = B[kBeamStiff + 0] * 0.01f;
                    WriteInt16s(w2, at + 2 * 31, &one, 1);
                    WriteSingles(w2, at + kBeamRslt + 4 * 4, &f, 1);
                    GirderNote(256, dir, ix, iy, i);
                }
                if (B[kBeamStiff + 1] != -1 || B[kBeamStiff + 2] != -1) {
                    // The two ends are written as a pair. If just one is given, the other becomes
                    // 0 and replaces its calculated value; an entry of 125 gives 12.5.
                    const float z[2] = {B[kBeamStiff + 1] != -1 ? B[kBeamStiff + 1] * 0.1f : 0.0f,
                                        B[kBeamStiff + 2] != -1 ? B[kBeamStiff + 2] * 0.1f : 0.0f};
                    WriteInt16s(w2, at + 2 * 32, &one, 1);
                    WriteSingles(w2, at + kBeamRslt + 4 * 15, z, 2);
                    GirderNote(257, dir, ix, iy, i);
                }
            });
            CloseFile(w2);
        }
        if (columns) {
            kv::TBinaryFile w3;
            OpenUpdate(w3, kColumnWorkFile);
            ForEachFloorColumn(i, [&](int row, int ix, int iy) {
                const ColumnRow& C = ColumnInfo[row];
                const int64_t at = ColPos(ColumnRecord(C[kColNumber], i));
                const int16_t one = 1;
                const auto set = [](int16_t v) { return v != -1; };
                const auto value = [&](int16_t v, float scale) { return set(v) ? v * scale : 0.0f; };
                // Sets the flag item and one result. The rigid zones need a second result, which
                // is written separately since the flag covers both ends.
                const auto put = [&](int item, int rslt, float v) {
                    WriteInt16s(w3, at + 2 * item, &one, 1);
                    WriteSingles(w3, at + kColRslt + 4 * rslt, &v, 1);
                };
                if (set(C[kColStiffX])) {
                    put(20, 16, C[kColStiffX] * 0.01f);
                    GirderNote(258, 0, ix, iy, i);
                }
                if (set(C[kColStiffY])) {
                    put(21, 17, C[kColStiffY] * 0.01f);
                    GirderNote(258, 1, ix, iy, i);
                }
                if (set(C[kColRigidX1]) || set(C[kColRigidX2])) {
                    // The order is crossed: X1 goes to result 13 and X2 to result 12, and the Y
                    // pair likewise to 15 and 14.
                    put(22, 13, value(C[kColRigidX1], 0.1f));
                    WriteSingles(w3, at + kColRslt + 4 * 12, std::array{value(C[kColRigidX2], 0.1f)}.data(),
                                 1);
                    GirderNote(259, 0, ix, iy, i);
                }
                if (set(C[kColRigidY1]) || set(C[kColRigidY2])) {
                    put(23, 15, value(C[kColRigidY1], 0.1f));
                    WriteSingles(w3, at + kColRslt + 4 * 14, std::array{value(C[kColRigidY2], 0.1f)}.data(),
                                 1);
                    GirderNote(259, 1, ix, iy, i);
                }
            });
            CloseFile(w3);
        }
    }
}

// The story stiffness is worked out just for the options that use it. When it is not needed the
// result is true, because false would end the stage as a fatal error.
bool TLoadStage::StoryStiffness() {
    const bool needed = (GlobalOpt[kOptSeismicForce] == 0 && GlobalOpt[kOptPeriod] == 2) ||
                        GlobalOpt[kOptSeismicForce] == 3 || GlobalOpt[kOptDriftMethod] == 2 ||
                        GlobalOpt[kOptTwinTower] > 0;
    if (!needed) return true;
    fRun.OutInfo(QStringLiteral("各階の剛性を計算しています。"), kImageNone);
    // Changes the period option itself, so later steps see the value 2 as well.
    if (GlobalOpt[kOptSeismicForce] == 3) GlobalOpt[kOptPeriod] = 2; // eigenvalue analysis
    return fRun.UpdateELoad();
}

void TLoadStage::SummaryMessages() {
    if (fOffBaseSupports > 0) Note(215);
    if (fWallReduced > 0) Note(247);
    if (fAttachedReduced > 0) Note(248);
    if (fGroundGirders == 0) Note(249);
}

// Runs last, as the cases build on the finished model, loads and stiffness. The wind load is left
// out when all stories are basements.
void TLoadStage::LoadCases() {
    if (bAllBasement == 0) {
        fRun.CalcWindLoad();
        if (WindOpt[kWindOptReplace] > 0) Note(228);
    }
    if (SnowOpt[kSnowKind] > 0)
        fRun.CalcPreSnow();
    else
        Note(234);
    if (BetaOpt[kBetaOn] > 0) fRun.CalcPreBase();
    // The flag is set before CalcPreWind, which may take it back to 0; the test after the call
    // relies on this order.
    DesignOptA[kDesWindCase] = 0;
    if (GlobalOpt[kOptWindCase] > 0) {
        DesignOptA[kDesWindCase] = 1;
        fRun.CalcPreWind();
        if (DesignOptA[kDesWindCase] == 0) { // no wall or floor face takes wind
            Note(238);
            WindOpt[kWindOptDone] = 0;
        }
    }
    if (DesignOptA[kDesRCColumns] > 0) {
        if (GlobalOpt[kOptRigidZone] == 0) Note(251);
        if (GlobalOpt[kOptWallStiffening] == 0) Note(252);
    }
}

// The run's hooks of the stiffness pass: the defaults are the pass's.

void TTheCalc::CalcCanti() {
    // The pass calls its own steps through these hooks instead of directly, so that a run that
    // replaces one is reached; a direct call from Frames would bypass it.
    fLoad.Stiffness().CalcCanti();
}
void TTheCalc::CalcAc() {
    fLoad.Stiffness().CalcAc();
}
void TTheCalc::CalcAw() {
    fLoad.Stiffness().CalcAw();
}
void TTheCalc::CalcGoiki() {
    fLoad.Stiffness().CalcGoiki();
}
void TTheCalc::CalcGosei() {
    fLoad.Stiffness().CalcGosei();
}
void TTheCalc::CalcZakutsu() {
    fLoad.Stiffness().CalcZakutsu();
}
void TTheCalc::CalcColCmq(int Frame) {
    fLoad.Stiffness().CalcColCmq(Frame);
}
void TTheCalc::WriteAw() {
    fLoad.Stiffness().WriteAw();
}

} // namespace kv6
