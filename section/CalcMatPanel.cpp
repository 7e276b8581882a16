// The export of the RC beam-column joints of the section design: per joint
// of a frame whose direction has the joint check on, the girders on both
// sides and the columns above and below with their texts, lengths and clear
// lengths, and the columns' shear terms.
#include "section/CalcMat.h"
#include "section/ExportKinds.h"

#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kv6 {

namespace {

struct TKeyed {
    QStringList Keys, Texts;
    int Find(int f, int nameIndex) const { return FindSectionKey(Keys, f, nameIndex); }
};

// The girder and column texts per floor, and per node of the node table:
// [0] 1 = a designated column top, [1] and [2] the girders along X and Y.
struct TPanelSections {
    TKeyed Girders, Columns;
    std::vector<std::array<int, 3>> Node;
    std::array<int, 3>* NodeAt(int n) {
        return n >= 0 && n < static_cast<int>(Node.size()) ? &Node[static_cast<std::size_t>(n)] : nullptr;
    }
};

// The girders of the loaded floor f met at the nodes of the floor plan.
void CountNodeGirders(TPanelSections& s, int nX, int nY) {
    for (int ix = 0; ix <= nX; ++ix)
        for (int iy = 0; iy <= nY; ++iy) {
            const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
            if (auto* c = s.NodeAt(g[kNodeNumber]); c && g[kNodeColumnOut] > 0) (*c)[0] = 1;
            if (g[kNodeState] == -1 || g[kNodeNumber] == 0) continue;
            const auto count = [&](int row, int dir) {
                if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return;
                const int spans = BeamInfo[static_cast<std::size_t>(row)][kBeamSpan];
                const int jx = dir == 0 ? ix + spans : ix, jy = dir == 0 ? iy : iy + spans;
                if (auto* c = s.NodeAt(g[kNodeNumber])) ++(*c)[static_cast<std::size_t>(1 + dir)];
                if (jx <= nX && jy <= nY)
                    if (auto* c = s.NodeAt(NodeInfo[static_cast<std::size_t>(jx)][static_cast<std::size_t>(jy)][kNodeNumber]))
                        ++(*c)[static_cast<std::size_t>(1 + dir)];
            };
            if (g[kNodeBeamX] >= 0 && ix < nX) count(g[kNodeBeamX], 0);
            if (g[kNodeBeamY] >= 0 && iy < nY) count(g[kNodeBeamY], 1);
        }
}

// The section lists of the loaded floor f (setting KaiStory) and its nodes;
// the top floor nF has no columns.
void AddPanelFloor(TPanelSections& s, int f, int nF) {
    SetFloorConcrete(f);
    for (const QString& entry : BeamName) {
        const int n = kv::TryListEntryNumber(entry).value_or(-1);
        if (n < 0 || n >= kListCount) continue;
        const std::array<int16_t, 45>& it = BeamList[static_cast<std::size_t>(n)];
        if (it[0] != 0) continue;
        const QString text = TCalcMat::GirderText(it);
        if (text.isEmpty()) continue;
        s.Girders.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        s.Girders.Texts << text;
    }
    CountNodeGirders(s, JikuKaiNum[0], JikuKaiNum[1]);
    if (f == nF) return;
    for (const QString& entry : ColumnName) {
        const int n = kv::TryListEntryNumber(entry).value_or(-1);
        if (n < 0 || n >= kListCount) continue;
        const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(n)];
        if (it[0] != 0) continue;
        s.Columns.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        s.Columns.Texts << ColumnConcreteText(it, true);
    }
}

// The work files the joints read: the columns' records, the girders' slab
// sides, the rigid zones.
struct TPanelWork {
    kv::TBinaryFile W3{kv::TIOCheck::Raise}, W2{kv::TIOCheck::Raise}, W10{kv::TIOCheck::Raise};
    TPanelWork() {
        W3.OpenRead(WorkFileName(kColumnWorkFile));
        W2.OpenRead(WorkFileName(kBeamWorkFile));
        W10.OpenRead(WorkFileName(kW10RigidZone));
    }
    TColWorkRec Column(int member) {
        TColWorkRec c;
        const int64_t at = int64_t(member - 1) * TColWorkRec::kBytes;
        if (member < 1 || at + TColWorkRec::kBytes > W3.Size()) WorkRecordMissing(W3);
        W3.Seek(at);
        W3.ReadInt16s(c.Data);
        W3.ReadSingles(c.Rslt);
        return c;
    }
    int SlabSides(int member) {
        const int64_t at = int64_t(member - 1) * TBeamWorkRec::kBytes;
        if (member < 1 || at + TBeamWorkRec::kBytes > W2.Size()) WorkRecordMissing(W2);
        W2.Seek(at + 15 * 2);
        return static_cast<int>(W2.ReadInt16());
    }
    // The rigid zones of frame w into NodeWork.
    void LoadRigidZones(int nX, int nY, int w, int nF, int last) {
        for (int f = 0; f <= nF; ++f)
            for (int p = 0; p <= last; ++p) {
                const int64_t at = RigidZoneOffset(nX, nY, JikuKaiNum[2], w, f, p, 0);
                if (at + TRigidZoneRec::kBytes > W10.Size()) WorkRecordMissing(W10);
                W10.Seek(at);
                NodeWorkRecord& r = FrameNodeWork(p, f);
                W10.ReadSingles(std::span<float>(r.data(), 8));
                r[8] = 0.0f;
            }
    }
};

int DesignSpan(int q, int f) {
    return std::max(FramePtNearest(q, f, kFrameRun), FramePtNearest(q, f, kFrameBeamLen));
}

bool GirderAt(int q, int f) {
    return FramePtNearest(q, f, kFrameBeam) != -1 && FramePtNearest(q, f, kFrameCanti) == 0;
}

// One frame of the joint walk and what its joints share.
struct TPanelFrame {
    TCalcMat& Mat;
    TPanelSections& Sections;
    TPanelWork& Work;
    const std::array<float, kMaxFloor>& H;
    int W = 0, D = 0, NY = 0, NF = 0, Last = 0;
    bool XFrame = true;
    QString Name{};
    std::vector<std::array<char, kMaxFloor>> Top{}; // the designated column tops
};

// The designated column tops of the loaded frame.
std::vector<std::array<char, kMaxFloor>> ColumnTops(TPanelSections& s, int nF, int last) {
    std::vector<std::array<char, kMaxFloor>> top(static_cast<std::size_t>(last) + 1);
    for (auto& row : top) row.fill(0);
    for (int p = 0; p <= last; ++p)
        for (int e = 0; e < nF; ++e) {
            if (FramePtNearest(p, e, kFrameColumn) == -1) continue;
            const auto* c = s.NodeAt(FramePtNearest(p, e, kFrameNodeNumber));
            const int t = e + FramePtNearest(p, e, kFrameColumnLen);
            if (c && (*c)[0] == 1 && t >= 0 && t < kMaxFloor) top[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)] = 1;
        }
    return top;
}

// The members met at joint (p, h) of the frame.
struct TPanelJoint {
    int P = 0, H = 0;
    bool U = false, Lo = false, R = false, Le = false; // column above, below; girder right, left
    int K = -1, Q = -1;                                  // the floor of the column below, the left span's start
    float Pn = 0.0f, Qn = 0.0f;                          // the columns' shear terms
    int Gl = 0, Gr = 0, Cl = 0, Cu = 0;                  // the section text indices
};

// Steps 4.1 to 4.4: the joint's columns, their shear terms, its girders and
// their texts; false when the joint is not exported.
bool FindPanelJoint(TPanelFrame& fr, TPanelJoint& j) {
    const int p = j.P, h = j.H;
    if (FramePtNearest(p, h, kFrameEnds) == 0) return false;
    // 4.1 Columns.
    j.U = h < fr.NF && FramePtNearest(p, h, kFrameColumn) != -1;
    for (int q = 0; q < h; ++q)
        if (FramePtNearest(p, q, kFrameColumn) != -1 && q + FramePtNearest(p, q, kFrameColumnLen) == h) j.K = q;
    j.Lo = j.K >= 0;
    if (!j.U && !j.Lo) return false;
    // 4.2 Shear terms.
    bool taken = true;
    const auto add = [&](int member, bool bottomEnd) {
        const TColWorkRec c = fr.Work.Column(member);
        if (c.Data[static_cast<std::size_t>(4 + fr.D)] == 1 || c.Data[0] != 0) {
            taken = false;
            return;
        }
        j.Pn += std::abs(c.Rslt[static_cast<std::size_t>(32 + 16 * fr.D)]);
        j.Qn += std::abs(c.Rslt[static_cast<std::size_t>((bottomEnd ? 21 : 22) + 5 * fr.D)]);
    };
    if (j.Lo) add(FramePtNearest(p, j.K, kFrameColumnNumber), false);
    if (j.U && taken) add(FramePtNearest(p, h, kFrameColumnNumber), true);
    if (!taken) return false;
    if (j.U && j.Lo) {
        j.Pn /= 2.0f;
        j.Qn /= 2.0f;
    }
    // 4.3 Girders.
    j.R = p < fr.Last && GirderAt(p, h);
    // The design span's first member: a later member of the same span ends
    // at p as well, by its own length.
    for (int s = 0; s < p && j.Q < 0; ++s)
        if (GirderAt(s, h) && s + DesignSpan(s, h) == p) j.Q = s;
    j.Le = j.Q >= 0;
    if (!j.R && !j.Le) return false;
    // 4.4 Keys.
    j.Gl = j.Le ? fr.Sections.Girders.Find(h, FramePtNearest(j.Q, h, kFrameBeamName)) : 0;
    j.Gr = j.R ? fr.Sections.Girders.Find(h, FramePtNearest(p, h, kFrameBeamName)) : 0;
    j.Cl = j.Lo ? fr.Sections.Columns.Find(j.K, FramePtNearest(p, j.K, kFrameColumnName)) : 0;
    j.Cu = j.U ? fr.Sections.Columns.Find(h, FramePtNearest(p, h, kFrameColumnName)) : 0;
    return j.Gl >= 0 && j.Gr >= 0 && j.Cl >= 0 && j.Cu >= 0;
}

// Steps 4.5 to 4.8: the joint's name, its numbers, its members and concrete.
void WritePanelHead(TPanelFrame& fr, const TPanelJoint& j) {
    const int p = j.P, h = j.H, d = fr.D;
    TMatExportFile& out = fr.Mat.ExpFile;
    bool slash = false;
    if (MatItem(kMatDetailAll) == 0)
        slash = fr.Top[static_cast<std::size_t>(p)][ClampedIndex(h, kMaxFloor)] == 0;
    out.WriteLine(slash ? QStringLiteral("/")
                        : fr.Name + QLatin1Char('/') +
                              JikuKaiName[ClampedIndex(kFloorNameBase + h, kMaxAxis * 3)] + QLatin1Char('/') +
                              JikuKaiName[ClampedIndex((fr.XFrame ? 0 : kYAxisNameBase) + p, kMaxAxis * 3)]);
    const auto* c = fr.Sections.NodeAt(FramePtNearest(p, h, kFrameNodeNumber));
    const int crossing = c ? (*c)[static_cast<std::size_t>(fr.XFrame ? 2 : 1)] : 0;
    const bool ultimate = MatRoute(d) == kRoute3 && MatItem(kMatUltimateCheck) == 1;
    out.WriteLine(QStringList{QStringLiteral("0"), QString::number(d),
                              QString::number(fr.XFrame ? fr.W : fr.W - fr.NY - 1), QString::number(h),
                              QString::number(p), QString::number(crossing),
                              ultimate ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::number(MatItem(kMatJointCheckX + d)), QStringLiteral("1.5")}
                      .join(QLatin1Char(' ')));
    // 4.8
    const auto& ks = KaiStory[ClampedIndex(h, kMaxFloor)];
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    out.WriteLine(QStringList{
        flag(j.Le), flag(j.R), flag(j.Lo), flag(j.U), QString::number(d),
        QString::number(std::lround(ks[kMatStoryFc])), QString::number(std::lround(ks[kMatStoryLight])),
        QString::number(MatItem(kMatCover) / 10), MatFixed("%7.1f", j.Pn), MatFixed("%7.1f", j.Qn)}
                      .join(QLatin1Char(' ')));
}

// Steps 4.9 to 4.12: the girders (text, length, slab bars, clear length)
// and the columns (text, length, clear length), "0" for a missing one.
void WritePanelMembers(TPanelFrame& fr, const TPanelJoint& j) {
    const int p = j.P, h = j.H;
    TMatExportFile& out = fr.Mat.ExpFile;
    const int slab = MatItem(kMatSlabBars + kMatDirStep * fr.D);
    const auto girderLine = [&](int gi, int from, int to, float zones) {
        const float Lg =
            static_cast<float>(FramePtNearest(to, h, kFramePos) - FramePtNearest(from, h, kFramePos)) * 0.1f;
        const int sides = fr.Work.SlabSides(FramePtNearest(from, h, kFrameBeamNumber));
        return QStringList{fr.Sections.Girders.Texts[gi], MatFixed("%7.1f", Lg),
                           QString::number(slab / 100 * sides), QString::number(slab % 100),
                           MatFixed("%7.1f", Lg - std::abs(zones))}
            .join(QLatin1Char(' '));
    };
    out.WriteLine(j.Le ? girderLine(j.Gl, j.Q, p, FrameNodeWork(p, h, 0) + FrameNodeWork(j.Q, h, 1))
                       : QStringLiteral("0"));
    if (j.R) {
        const int n = std::max(DesignSpan(p, h), 1);
        out.WriteLine(girderLine(j.Gr, p, std::min(p + n, fr.Last),
                                 FrameNodeWork(p, h, 1) + FrameNodeWork(p + n, h, 0)));
    } else {
        out.WriteLine(QStringLiteral("0"));
    }
    const auto columnLine = [&](int ci, int from) {
        const int m = std::max<int>(FramePtNearest(p, from, kFrameColumnLen), 1);
        const float Lc = TCalcMat::ColumnLength(fr.H, p, from);
        return QStringList{
            fr.Sections.Columns.Texts[ci], MatFixed("%7.1f", Lc),
            MatFixed("%7.1f", Lc - std::abs(FrameNodeWork(p, from, 3) + FrameNodeWork(p, from + m, 2)))}
            .join(QLatin1Char(' '));
    };
    out.WriteLine(j.Lo ? columnLine(j.Cl, j.K) : QStringLiteral("0"));
    out.WriteLine(j.U ? columnLine(j.Cu, h) : QStringLiteral("0"));
}

// The RC beam-column joints on the export skeleton: the frames whose
// direction has the joint check on, positions outer, floors 1 to nF inner;
// seven lines a joint.
class TPanelExport final : public TMemberExport {
public:
    explicit TPanelExport(TCalcMat& mat) : TMemberExport(mat) {
        FSections.Node.assign(static_cast<std::size_t>(std::max<int>(nW4Num, 0) + 1), {0, 0, 0});
    }

    void CollectFloor(int f) override {
        if (f <= FNF) AddPanelFloor(FSections, f, FNF);
    }
    void OpenFiles() override {
        FH = TCalcMat::StoryLengths();
        FWork = std::make_unique<TPanelWork>();
    }
    void WriteHeader() override { Mat.ExpFile.WriteLine(BarGradesLine()); }
    void BeginFrame(const TExportFrame& frame) override;
    int PosEnd() const override { return std::min<int>(nStepNum, kMaxAxis - 1) + 1; }
    int FloorEnd() const override { return FNF + 1; }
    bool Takes(const TExportFrame&, int, int h) const override { return FFrame && h >= 1; }
    bool WriteMember(const TExportFrame& frame, int p, int h) override;
    void CloseFiles() override {
        FFrame.reset();
        FWork.reset();
    }

private:
    const int FNF = std::min<int>(JikuKaiNum[2], kMaxFloor - 1);
    TPanelSections FSections;
    std::array<float, kMaxFloor> FH{};
    std::unique_ptr<TPanelWork> FWork;
    std::unique_ptr<TPanelFrame> FFrame; // the loaded frame, when its direction is checked
};

void TPanelExport::BeginFrame(const TExportFrame& frame) {
    FFrame.reset();
    if (MatItem(kMatJointCheckX + frame.Dir) == 0) return;
    FFrame.reset(new TPanelFrame{.Mat = Mat, .Sections = FSections, .Work = *FWork, .H = FH});
    TPanelFrame& fr = *FFrame;
    fr.W = frame.W;
    fr.D = frame.Dir;
    fr.NY = JikuKaiNum[1];
    fr.NF = FNF;
    fr.Last = PosEnd() - 1;
    fr.XFrame = frame.XFrame;
    fr.Name = frame.Name;
    FWork->LoadRigidZones(JikuKaiNum[0], JikuKaiNum[1], frame.W, FNF, fr.Last);
    fr.Top = ColumnTops(FSections, FNF, fr.Last);
}

bool TPanelExport::WriteMember(const TExportFrame&, int p, int h) {
    TPanelJoint j;
    j.P = p;
    j.H = h;
    if (!FindPanelJoint(*FFrame, j)) return false;
    WritePanelHead(*FFrame, j);
    WritePanelMembers(*FFrame, j);
    return true;
}

} // namespace

std::unique_ptr<TMemberExport> MakePanelExport(TCalcMat& mat) {
    return std::make_unique<TPanelExport>(mat);
}

int TCalcMat::ExportPanelRC() {
    TPanelExport kind(*this);
    const int count = RunMemberExport(*this, kind);
    ExpFile.Close();
    return count;
}

} // namespace kv6
