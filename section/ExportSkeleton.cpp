// The export skeleton of the member kinds and the girder kinds' shared steps.
#include "section/ExportSkeleton.h"

#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WallGirders.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "section/CalcMat.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

// JikuKaiName holds the X axis names from 0 and the Y axis names from kYAxisNameBase. An X frame
// lies on a Y axis and its positions count X axes, so its positions take the X names while the
// frame itself is named from the Y part; a Y frame is the reverse.
QString TExportFrame::AxisName(int p) const {
    return JikuKaiName[static_cast<std::size_t>((XFrame ? 0 : kYAxisNameBase) + p)];
}

namespace {

// Step 4 of a kind at the grid points of floor f: the Y frame of each X
// axis in turn, without loading the frames.
int WalkPoints(TMemberExport& kind, int f) {
    // JikuKaiNum gives the last axis index, not a count, hence the inclusive loop over x.
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1];
    LoadFloor(f, 1);
    int count = 0;
    for (int x = 0; x <= nX; ++x) {
        TExportFrame frame;
        // Frame numbers run through the X frames 0 to nY first, then the Y frames. With nY = 3 the
        // axis x = 2 is frame 6, which RunMemberExport turns back into 6 - 3 - 1 = 2.
        frame.W = nY + 1 + x;
        frame.XFrame = false;
        frame.Dir = 1;
        frame.Number = x;
        frame.Name = JikuKaiName[static_cast<std::size_t>(x)];
        kind.BeginFrame(frame);
        const int pEnd = kind.PosEnd();
        for (int p = 0; p < pEnd; ++p)
            if (kind.Takes(frame, p, f) && kind.WriteMember(frame, p, f)) ++count;
        kind.EndFrame(frame);
    }
    kind.CloseFiles();
    return count;
}

} // namespace

QString ColumnBlockName(const TExportFrame& frame, int p, int f, const QString& section, bool slash) {
    if (slash) return QStringLiteral("/");
    return MemberRecordName(f, section, frame.Name, frame.AxisName(p));
}

QStringList ColumnBlockId(const TExportFrame& frame, int p, int f) {
    return {QString::number(FramePt(p, f, kFrameColumnName)), QStringLiteral("1"),
            QString::number(frame.Number), QString::number(f), QString::number(p)};
}

// Returns the number of members for which WriteMember gave true. The collecting pass must be over
// before the member walk, because a kind looks up each member in tables built from all floors.
int RunMemberExport(TCalcMat& mat, TMemberExport& kind) {
    const int nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    // The number of the last frame, not the count: with 4 as the last X index and nY = 3 it is 8,
    // for frames 0 to 3 in X and 4 to 8 in Y.
    const int frames = JikuKaiNum[0] + nY + 1;
    // 1. and 2.
    for (int f = 0; f <= nF; ++f) {
        LoadFloor(f, 1);
        kind.CollectFloor(f);
    }
    // 3.
    kind.OpenFiles();
    mat.ExpFile.Rewrite(mat.ExpFileName);
    kind.WriteHeader();
    // 4.
    if (kind.PointFloor() >= 0) return WalkPoints(kind, kind.PointFloor());
    int count = 0;
    for (int w = 0; w <= frames; ++w) {
        // A frame that does not load gets neither BeginFrame nor EndFrame, so a kind must not
        // count on being called for every number.
        if (LoadFrame(w) == 0) continue;
        TExportFrame frame;
        frame.W = w;
        frame.XFrame = w <= nY;
        frame.Dir = frame.XFrame ? 0 : 1;
        frame.Number = frame.XFrame ? w : w - nY - 1;
        frame.Name = JikuKaiName[static_cast<std::size_t>(frame.XFrame ? kYAxisNameBase + w : w - nY - 1)];
        kind.BeginFrame(frame);
        // Asked anew after each LoadFrame, since a kind's limits may depend on the loaded frame.
        // Both are exclusive ends.
        const int pEnd = kind.PosEnd(), fEnd = kind.FloorEnd();
        // The two branches visit the same members; only the order of the exported lines differs,
        // floor by floor here and position by position below.
        if (kind.FloorsOuter()) {
            for (int f = 0; f < fEnd; ++f)
                for (int p = 0; p < pEnd; ++p)
                    if (kind.Takes(frame, p, f) && kind.WriteMember(frame, p, f)) ++count;
            kind.EndFrame(frame);
            continue;
        }
        for (int p = 0; p < pEnd; ++p)
            for (int f = 0; f < fEnd; ++f)
                if (kind.Takes(frame, p, f) && kind.WriteMember(frame, p, f)) ++count;
        kind.EndFrame(frame);
    }
    kind.CloseFiles();
    return count;
}

// The tables are indexed by node number, so they need one entry more than the highest number; a
// negative nW4Num still leaves one entry.
TDesignations::TDesignations(int itemX, int itemY) : FItemX(itemX), FItemY(itemY) {
    for (auto& t : FTables) t.assign(static_cast<std::size_t>(std::max(nW4Num, 0) + 1), 0);
}

// Flags are only set, not cleared, so the tables gather the designations of all floors passed in.
// A node number outside the table is skipped, and with a negative FItemY the second table stays
// all zero.
void TDesignations::AddFloor() {
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
            const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
            const int node = g[kNodeNumber];
            if (node < 0 || node >= static_cast<int>(FTables[0].size())) continue;
            if (g[static_cast<std::size_t>(FItemX)] > 0) FTables[0][static_cast<std::size_t>(node)] = 1;
            if (FItemY >= 0 && g[static_cast<std::size_t>(FItemY)] > 0) FTables[1][static_cast<std::size_t>(node)] = 1;
        }
}

bool TDesignations::Undesignated(int d, int node) const {
    // The qualifier is needed: without it the member of the same name would hide the free
    // function.
    return kv6::Undesignated(FTables[static_cast<std::size_t>(d)], node);
}

// ---------------------------------------------------------------------------
// The girder kinds
// ---------------------------------------------------------------------------

TGirderExport::TGirderExport(TCalcMat& mat, int kind, int snowFlag, int baseFlag)
    : TMemberExport(mat), Kind(kind), SnowFlag(snowFlag), BaseFlag(baseFlag), nX(JikuKaiNum[0]),
      nY(JikuKaiNum[1]), nF(JikuKaiNum[2]) {}

void TGirderExport::CollectFloor(int f) {
    SetFloorConcrete(f);
    SetStoryFactors(f);
    for (const QString& entry : BeamName) {
        const int t = GirderEntryOfKind(entry, Kind);
        if (t < 0) continue;
        // The kind's substitutions are made on a copy: the floor's list
        // keeps what the user entered.
        std::array<int16_t, 45> it = BeamList[static_cast<std::size_t>(t)];
        QStringList texts;
        if (!SectionTexts(it, texts)) continue;
        // FKeys and FTexts grow together and share one index, so a section refused by SectionTexts
        // must add to neither. Its girders then find no key in WriteMember and are passed over. A
        // section G1 on floor 2 has the key "2:G1", which keeps equal names on different floors
        // apart.
        FKeys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        FTexts.push_back(texts);
    }
    FDesignated.AddFloor();
}

void TGirderExport::OpenFiles() {
    Mat.BeamFile = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
    Mat.BeamFile->OpenRead(WorkFileName(kBeamWorkFile));
    W10.OpenRead(WorkFileName(kW10RigidZone));
    // Opened for update because WriteMember overwrites single records in place, whereas W195 is
    // built from nothing by EndFrame.
    W196.OpenUpdate(WorkFileName(kW196GirderEnds));
    W195.Create(WorkFileName(kW195GirderToColumn));
    Mat.BeamFileSnow.reset();
    Mat.BeamFileBase.reset();
    const auto open = [](std::unique_ptr<kv::TBinaryFile>& file, int n) {
        file = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
        file->OpenRead(WorkFileName(n));
    };
    if (SnowFlag > 0) open(Mat.BeamFileSnow, kW30SnowBeam);
    if (BaseFlag > 0) open(Mat.BeamFileBase, kW40BaseBeam);
    SnowRatio = TCalcMat::GetSnowRatio();
}

void TGirderExport::BeginFrame(const TExportFrame& frame) {
    // The node faces and rigid zones of the frame.
    for (int f = 0; f <= nF; ++f)
        for (int p = 0; p <= nStepNum; ++p) {
            // The loop includes position nStepNum, where no girder starts, because the last girder
            // needs the values of its far node.
            const int64_t at = RigidZoneOffset(nX, nY, nF, frame.W, f, p, 0);
            if (at + TRigidZoneRec::kBytes > W10.Size()) WorkRecordMissing(W10);
            W10.Seek(at);
            NodeWorkRecord& r = FrameNodeWork(p, f);
            W10.ReadSingles(std::span<float>(r.data(), 8));
            // The file supplies only eight values but EndFrame writes nine; clearing the ninth
            // stops a value of the frame before from being carried along.
            r[8] = 0.0f;
        }
}

// There is no seek, so a record's place follows from the order of frames, floors and positions
// alone. With nF = 2 and nStepNum = 3 a frame takes 3 x 4 records of 36 bytes, 432 in all.
void TGirderExport::EndFrame(const TExportFrame&) {
    for (int f = 0; f <= nF; ++f)
        for (int p = 0; p <= nStepNum; ++p)
            W195.WriteSingles(std::span<const float>(FrameNodeWork(p, f).data(), 9));
}

int TGirderExport::PosEnd() const {
    return nStepNum;
}

int TGirderExport::FloorEnd() const {
    return nF + 1;
}

bool TGirderExport::Takes(const TExportFrame&, int p, int f) const {
    return GirderSpanStartsAt(p, f);
}

bool TGirderExport::WriteMember(const TExportFrame& frame, int p, int f) {
    TGirderAt g;
    g.P = p;
    g.F = f;
    const auto& ks = KaiStory[static_cast<std::size_t>(f)];
    // ReadBeamStress fills Data and Result; its return value is kept because the base and snow
    // reads for the same girder need it.
    g.Last = Mat.ReadBeamStress(frame.W, f, 0, g.Data, g.Result, ks[kMatStoryBeamWeight], ks[kMatStoryFc],
                                Kind, p);
    g.J = std::max(FramePt(p, f, kFrameRun), FramePt(p, f, kFrameBeamLen));
    // The far position, held inside the axis arrays: P = 2 with J = 3 gives 5.
    g.Pj = std::min(p + g.J, kMaxAxis - 1);
    if (g.Data[0] != Kind) return false;
    g.NameIndex = FramePt(p, f, kFrameBeamName);
    g.Section = g.NameIndex >= 0 && g.NameIndex < WallName.size() ? WallName[g.NameIndex] : QString();
    const int k = static_cast<int>(FKeys.indexOf(QString::number(f) + QLatin1Char(':') + g.Section));
    if (k < 0) return false;
    g.Texts = &FTexts[static_cast<std::size_t>(k)];
    g.Canti = FramePt(p, f, kFrameCanti);
    g.Member = FramePt(p, f, kFrameBeamNumber);
    // End strengths of the girders between two joints.
    if (g.Canti == 0) {
        // Done before the LeftOut test, so a girder that is not exported still has its strengths
        // stored. Member numbers start at 1 and a record is four singles: member 3 lies at bytes
        // 32 to 47.
        const std::array<float, 4> s = EndStrengths(g);
        const int64_t at = int64_t(g.Member - 1) * 16;
        if (g.Member < 1 || at + 16 > W196.Size()) WorkRecordMissing(W196);
        W196.Seek(at);
        W196.WriteSingles(s);
    }
    if (LeftOut(g)) return false;
    // Name: "/" for a girder left out of the detailed output.
    const bool slash = FDesignated.Undesignated(frame.Dir, FramePt(p, f, kFrameNodeNumber));
    QString name = ColumnBlockName(frame, p, f, g.Section, slash);
    name += QLatin1Char(' ') + frame.AxisName(p) + QLatin1Char(' ') + frame.AxisName(g.Pj);
    Mat.ExpFile.WriteLine(name.trimmed());
    WriteGirderLines(frame, g);
    return true;
}

void TGirderExport::CloseFiles() {
    Mat.BeamFile.reset();
    Mat.BeamFileSnow.reset();
    Mat.BeamFileBase.reset();
    W10.Close();
    W196.Close();
    W195.Close();
}

float TGirderExport::SpanLength(const TGirderAt& g) {
    const int p = g.P, pj = g.Pj, f = g.F;
    float L = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
    // Levels that differ make the girder slope, and the length is then taken along it: differences
    // of 4000 in position and 3000 in level give 400 and 300, so L = 500.
    if (FramePt(pj, f, kFrameLevel) != FramePt(p, f, kFrameLevel)) {
        const float dz = static_cast<float>(FramePt(pj, f, kFrameLevel) - FramePt(p, f, kFrameLevel)) * 0.1f;
        L = std::sqrt(L * L + dz * dz);
    }
    return L;
}

// Tells whether a girder that is no cantilever adjoins at the start and at the far end. A
// cantilever is answered from its own type. The start has to be searched from all earlier
// positions, as a girder may pass several: one from q = 1 with length 2 ends at p = 3.
std::array<int, 2> TGirderExport::ContinuityFlags(const TGirderAt& g) {
    const int p = g.P, f = g.F;
    if (g.Canti == 1) return {1, 0};
    if (g.Canti == 2) return {0, 1};
    int a = 0, b = 0;
    for (int q = 0; q < p && a == 0; ++q)
        if (FramePt(q, f, kFrameBeam) != -1 && FramePt(q, f, kFrameCanti) == 0 &&
            q + FramePt(q, f, kFrameBeamLen) == p)
            a = 1;
    if (p + g.J < nStepNum && FramePt(g.Pj, f, kFrameBeam) != -1 && FramePt(g.Pj, f, kFrameCanti) == 0) b = 1;
    return {a, b};
}

// The start node gives its values 5 and 1, the far node its values 4 and 0, so the indices must
// not be evened out. The slab item packs two numbers: 1013 with slabFactor 2 gives 20.1 and 13.1,
// where the added 0.1 lets a truncating conversion still yield 20 and 13.
std::array<float, 13> TGirderExport::SpanValues(const TGirderAt& g, int d, float L, int slabFactor) const {
    const int p = g.P, pj = g.Pj, f = g.F;
    const auto& ks = KaiStory[static_cast<std::size_t>(f)];
    const int slab = MatItem(kMatSlabBars + kMatDirStep * d);
    return {L,
            FrameNodeWork(p, f)[5],
            FrameNodeWork(pj, f)[4],
            std::abs(FrameNodeWork(p, f)[1]),
            std::abs(FrameNodeWork(pj, f)[0]),
            g.Result[15],
            g.Result[16],
            ks[kMatStoryFc],
            ks[kMatStoryBeamWeight],
            static_cast<float>(MatItem(f == 0 ? kMatCoverBase : kMatCover)) * 0.01f,
            ks[kMatStoryLight],
            static_cast<float>(slab / 100 * slabFactor) + 0.1f,
            static_cast<float>(slab % 100) + 0.1f};
}

std::array<float, 10> TGirderExport::Stresses(const TGirderAt& g, int d) {
    // The girder's member-end forces as the solver gives them (bending in
    // the frame's plane, shears along the member's local vertical): a
    // hogging moment is negative at the start and positive at the far end,
    // the centre moment positive sagging; an end shear is positive upward
    // at both ends.  The stand-in turns them into its own signs.
    const auto& result = g.Result;
    std::array<float, 10> S{};
    // A cantilever fills only the first five values; the rest stay zero. Its centre moment is the
    // mean of the ends. With the fixed end at the far side hogging is positive, so 0 and 80 give
    // 40, turned to -40 to match the centre's sign.
    if (g.Canti != 0) {
        S[0] = result[5];
        S[2] = result[6];
        S[1] = (S[0] + S[2]) * 0.5f;
        if (g.Canti == 2) S[1] = -S[1];
        S[3] = result[8];
        S[4] = result[9];
    } else {
        const std::size_t e = d == 0 ? 26 : 35;
        for (std::size_t i = 0; i < 5; ++i) {
            S[i] = result[17 + i];
            S[5 + i] = result[e + i];
        }
    }
    // BaseFlag 1 adds the base values on floor 0 only, 2 on every floor. They go into the first
    // five values, leaving the other five as they were.
    if ((BaseFlag == 1 && g.F == 0) || BaseFlag == 2) {
        std::array<float, 16> m{};
        Mat.ReadBeamBase(g.F, g.P, m, g.Last);
        for (std::size_t i = 0; i < 5; ++i) S[i] += m[5 + i];
    }
    return S;
}

void TGirderExport::WriteStressLines(const TGirderAt& g, const std::array<float, 10>& S) {
    std::array<float, 10> R{};
    for (std::size_t i = 0; i < 10; ++i) R[i] = RoundHalfEven(S[i]);
    QString stress = TCalcMat::GetRealText(R, 9);
    if (MatItem(kMatDeflection) == 1 && (BetaOpt[kBetaOn] != 1 || g.F != 0))
        stress += QLatin1Char(' ') + QString::number(static_cast<int>(RoundHalfEven(g.Result[64] * 1000.0f)));
    Mat.ExpFile.WriteLine(stress);
    // Snow: the long-term values with the snow share, then the snow values
    // alone, for cantilevers too.
    std::array<float, 10> U{};
    // Without snow the zeros are still written, so each girder keeps the same number of lines.
    // Cantilevers use places 0, 1, 3 and 4 of the snow record, other girders 5 to 9. With S[0] =
    // -80, s[0] = -20 and a ratio of 0.35, U[0] is -87 and U[5] is -20.
    if (SnowFlag >= 1) {
        std::array<float, 16> s{};
        Mat.ReadBeamSnow(g.F, g.P, s, g.Last);
        const float rs = SnowRatio;
        if (g.Canti != 0) {
            U[0] = S[0] + rs * s[0];
            U[2] = S[2] + rs * s[1];
            U[3] = S[3] + rs * s[3];
            U[4] = S[4] + rs * s[4];
            U[1] = (U[0] + U[2]) * 0.5f;
            U[5] = s[0];
            U[7] = s[1];
            U[8] = s[3];
            U[9] = s[4];
            U[6] = (s[0] + s[1]) * 0.5f;
            if (g.Canti == 2) {
                U[1] = -U[1];
                U[6] = -U[6];
            }
        } else {
            for (std::size_t i = 0; i < 5; ++i) {
                U[i] = S[i] + rs * s[5 + i];
                U[5 + i] = s[5 + i];
            }
        }
        // Rounded only after the sum, from the unrounded S: 10.4 + 0.4 gives 11, where rounding
        // each part first would give 10.
        for (float& u : U) u = RoundHalfEven(u);
    }
    Mat.ExpFile.WriteLine(TCalcMat::GetRealText(U, 9));
}

} // namespace kv6
