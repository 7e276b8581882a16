// The shear-wall exports of the section design: the wall geometry of a
// frame (panels, runs, openings, the opening reduction factors), the RC and
// the SRC shear walls, and the openings of shear walls.
#include "section/CalcMat.h"
#include "section/ExportKinds.h"

#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/DesignDefaults.h"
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
#include <bit>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kv6 {

namespace {

// Story height (mm) of floor f: from floor f up to floor f + 1.
float StoryHeightMm(int f) {
    return static_cast<float>(SpanLen[2][ClampedIndex(f + 1, kMaxFloor)]);
}

// Vertical offset (cm) of the point (p, f).
float Lv(int p, int f) {
    return static_cast<float>(FramePtNearest(p, f, kFrameLevel)) * 0.1f;
}

// The W2 record of girder member n (1-based).
TBeamWorkRec ReadGirder(kv::TBinaryFile& w2, int member) {
    const int64_t at = int64_t(member - 1) * TBeamWorkRec::kBytes;
    if (member < 1 || at + TBeamWorkRec::kBytes > w2.Size()) WorkRecordMissing(w2);
    TBeamWorkRec r;
    w2.Seek(at);
    w2.ReadInt16s(r.Data);
    w2.ReadSingles(r.Rslt);
    return r;
}

// The data part of the W3 record of column member n; zeros for no column.
std::array<int16_t, 28> ReadColumnData(kv::TBinaryFile& w3, int member) {
    std::array<int16_t, 28> d{};
    if (member < 1) return d;
    const int64_t at = int64_t(member - 1) * TColWorkRec::kBytes;
    if (at + TColWorkRec::kBytes > w3.Size()) WorkRecordMissing(w3);
    w3.Seek(at);
    w3.ReadInt16s(d);
    return d;
}

// The size part of a side-column text in direction d.
QStringList ColumnSize(const std::array<int16_t, 55>& it, int d) {
    if (it[1] != 0) {
        const QString s = kv::FormatFloat("%6.1f", std::sqrt(std::numbers::pi * it[2] * it[2] / 4.0) * 0.1);
        return {s, s};
    }
    const QString a = MatReal(it[2] / 10.0), b = MatReal(it[3] / 10.0);
    return d == 0 ? QStringList{b, a} : QStringList{a, b};
}

// The side-column texts of the sections of the current floor f (RC and SRC):
// keys "f:name" and per direction the RC text (src false) or the texts A
// and B of the SRC wall export.  Message 504 for undefined high-strength
// hoops; that section is left out.
struct TSideColumns {
    QStringList Keys;
    std::vector<std::array<QString, 2>> TextA;
    std::vector<QString> TextB;
};
void AddSideColumns(TSideColumns& out, int f, bool src) {
    for (const QString& entry : ColumnName) {
        const int n = kv::TryListEntryNumber(entry).value_or(-1);
        if (n < 0 || n >= kListCount) continue;
        const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(n)];
        if (it[0] == 1) continue;
        if (it[9] - 10 > nHiBarMat) {
            AddCheckMessage(504, -1, -1, -1, -1);
            continue;
        }
        std::array<QString, 2> a;
        for (int d = 0; d < 2; ++d) {
            QStringList v = ColumnSize(it, d);
            if (!src) {
                const int hoop = it[static_cast<std::size_t>(16 + d)];
                v << QString::number(hoop / 1000) << QString::number(it[9]) << QString::number(hoop % 1000)
                  << QString::number(it[8]);
            } else {
                for (int i : {8, 9, 16, 17}) v << QString::number(it[static_cast<std::size_t>(i)]);
            }
            a[static_cast<std::size_t>(d)] = v.join(QLatin1Char(' ')).trimmed();
        }
        QStringList b;
        if (it[0] == 2) {
            b << QString::number(it[25]) << QString::number(it[26]);
            for (int i = 27; i <= 34; ++i) b << MatReal(it[static_cast<std::size_t>(i)] / 10.0);
            b << QString::number(it[35]);
        } else {
            for (int i = 0; i < 12; ++i) b << QStringLiteral("0");
        }
        out.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        out.TextA.push_back(a);
        out.TextB.push_back(b.join(QLatin1Char(' ')));
    }
}

QString FloorName(int f) {
    return JikuKaiName[ClampedIndex(kFloorNameBase + f, kMaxAxis * 3)];
}

// The run line shared by the RC and SRC exports.
QString RunLine(const TCalcMat& m, int r, int J) {
    const auto& ni = m.NodeInt[ClampedIndex(r, kMaxAxis)][ClampedIndex(J, kMaxFloor)];
    QStringList v = {QString::number(ni[2]), QString::number(ni[4]), QString::number(ni[5])};
    for (int i : {10, 11, 18, 19}) v << MatFixed("%7.3f", FrameNodeWork(r, J, i) * 0.01);
    for (int i : {20, 14, 15, 16, 17}) v << MatFixed("%7.3f", FrameNodeWork(r, J, i));
    return v.join(QLatin1Char(' '));
}

// Sets the wall kind's KaiStory values of floor f (concrete strength,
// lightweight flag + 0.1) from the loaded floor.
void SetWallKaiStory(int f) {
    auto& ks = KaiStory[ClampedIndex(f, kMaxFloor)];
    ks[kMatStoryWallFc] = KaiBasic[kFloorFc];
    ks[kMatStoryWallLight] = static_cast<float>(KaiBasic[kFloorLightConcrete]) + 0.1f;
}

} // namespace

// ---------------------------------------------------------------------------
// Wall geometry of the loaded frame
// ---------------------------------------------------------------------------

void TCalcMat::CalcHop(int nKai, int nJiku1, int nJiku2, float& hop) {
    hop = 0.0f;
    const long H = std::lround(StoryHeightMm(nKai));
    if (H <= 0) return;
    std::vector<char> flag(static_cast<std::size_t>(H) + 1, 0);
    const auto mark = [&](int bottom, int height) {
        for (long m = std::max(bottom + 1, 0); m <= static_cast<long>(bottom) + height && m < H; ++m)
            flag[static_cast<std::size_t>(m)] = 1;
    };
    for (int p = std::max(nJiku1, 0); p < nJiku2 && p < kMaxAxis; ++p) {
        const auto& ni = NodeInt[ClampedIndex(p, kMaxAxis)][ClampedIndex(nKai, kMaxFloor)];
        if (ni[0] <= 0 || FrameNodeWork(p, nKai, 5) <= 0.1f) continue;
        mark(ni[6], ni[7]);
        mark(ni[8], ni[9]);
    }
    hop = static_cast<float>(std::count(flag.begin(), flag.end(), 1)) / 10.0f;
}

namespace {

using TWallNode = std::array<int16_t, 15>;

TWallNode& WallNode(TCalcMat& m, int p, int f) {
    return m.NodeInt[ClampedIndex(p, kMaxAxis)][ClampedIndex(f, kMaxFloor)];
}

// The mean wall height (cm) of floor g over positions a and b.
float WallHeight(int g, int a, int b) {
    const auto one = [&](int q) { return (StoryHeightMm(g) * 0.1f - Lv(q, g) + Lv(q, g + 1)); };
    return (one(a) + one(b)) / 2.0f;
}

// Step 2, the openings of the panel (p, f) of girder record g spanning
// `span` positions: a multi-position panel without an opening of its own
// takes the first one of a later girder of the span.
void SetWallOpening(TCalcMat& m, kv::TBinaryFile& w2, const TBeamWorkRec& g, int p, int f, int span,
                    std::array<int16_t, 36>& od) {
    const int e = p + span;
    od = g.Data;
    const bool opening = g.Rslt[14] > 0.1f;
    if (opening && span > 1 && od[2] == 0)
        for (int q = p + 1; q < e; ++q) {
            if (FramePtNearest(q, f, kFrameBeam) == -1) continue;
            const TBeamWorkRec h = ReadGirder(w2, FramePtNearest(q, f, kFrameBeamNumber));
            if (h.Data[2] != 1 && h.Data[2] != 2) continue;
            for (int i : {2, 5, 6, 7, 8, 16, 17, 18, 19}) od[static_cast<std::size_t>(i)] = h.Data[static_cast<std::size_t>(i)];
            break;
        }
    if (!opening) return;
    const bool two = od[2] == 2;
    TWallNode& n = WallNode(m, p, f);
    FrameNodeWork(p, f, 5) = od[28] * 0.1f;
    FrameNodeWork(p, f, 6) = od[29] * 0.1f;
    FrameNodeWork(p, f, 7) = (two && od[18] < od[7] ? od[18] : od[7]) * 0.1f;
    FrameNodeWork(p, f, 8) = (two ? std::max(od[7] + od[8], od[18] + od[19]) : od[7] + od[8]) * 0.1f;
    FrameNodeWork(p, f, 9) = (two ? std::max(od[6], od[17]) : od[6]) * 0.1f;
    n[6] = od[7];
    n[7] = od[8];
    n[10] = od[5];
    n[11] = od[6];
    if (two) {
        n[8] = od[18];
        n[9] = od[19];
        n[12] = od[16];
        n[13] = od[17];
    }
}

// The panels counted by step 2 and the largest shear stress of the RC ones.
struct TWallPanelCount {
    int RC = 0, SRC = 0;
    float LargestTau = 0.0f;
};

// Step 2 for the point (p, f): a girder with a column below and a far
// column within the frame is a wall panel.
void AddWallPanel(TCalcMat& m, kv::TBinaryFile& w2, kv::TBinaryFile& w3, int p, int f, int last, int d,
                  TWallPanelCount& count) {
    if (FramePtNearest(p, f, kFrameBeam) == -1 || FramePtNearest(p, f, kFrameCanti) != 0 ||
        FramePtNearest(p, f, kFrameColumn) == -1)
        return;
    const TBeamWorkRec g = ReadGirder(w2, FramePtNearest(p, f, kFrameBeamNumber));
    const int span = g.Data[12];
    // A panel past the frame's last position has no far column.
    if (span <= 0 || p + span > last) return;
    const int e = p + span;
    TWallNode& n = WallNode(m, p, f);
    n[0] = static_cast<int16_t>(span);
    n[14] = g.Data[26];
    const float Q =
        std::abs(GlobalOpt[kOptWallModel] != 0 ? g.Rslt[static_cast<std::size_t>(33 + 9 * d)]
                                               : g.Rslt[static_cast<std::size_t>(32 + 9 * d)] +
                                                     g.Rslt[static_cast<std::size_t>(34 + 9 * d)]);
    const float t = static_cast<float>(g.Data[3]) * 0.1f;
    const float len = static_cast<float>(FramePtNearest(e, f, kFramePos) - FramePtNearest(p, f, kFramePos)) * 0.1f;
    // A wall without thickness or length carries no stress (no infinity
    // into the statistics).
    const float tau = t > 0.1f && len > 0.1f ? Q / (t * len) : 0.0f;
    for (int q = p; q < e; ++q) {
        FrameNodeWork(q, f, 0) = Q;
        FrameNodeWork(q, f, 1) = t;
        FrameNodeWork(q, f, 2) = tau;
        if (q > p) WallNode(m, q, f)[0] = -1;
    }
    FrameNodeWork(p, f, 4) = static_cast<float>(g.Data[1]) * 0.1f;
    std::array<int16_t, 36> od{};
    SetWallOpening(m, w2, g, p, f, span, od);
    const bool two = od[2] == 2;
    const auto c1 = ReadColumnData(w3, FramePtNearest(p, f, kFrameColumnNumber));
    const auto c2 =
        ReadColumnData(w3, FramePtNearest(e, f, kFrameColumn) != -1 ? FramePtNearest(e, f, kFrameColumnNumber) : 0);
    FrameNodeWork(p, f, 3) = c1[static_cast<std::size_t>(1 + d)] * 0.1f;
    FrameNodeWork(e, f, 3) = c2[static_cast<std::size_t>(1 + d)] * 0.1f;
    if (c1[0] == 2 && c2[0] == 2) {
        n[1] = 1;
        ++count.SRC;
    } else {
        ++count.RC;
        count.LargestTau = std::max(count.LargestTau, tau);
    }
    if (od[25] == 1) {
        const int half = c1[static_cast<std::size_t>(1 + d)] / 2;
        n[10] = static_cast<int16_t>(std::max(n[10] - half, 0));
        if (two) n[12] = static_cast<int16_t>(std::max(n[12] - half, 0));
    }
}

using TWallRun = std::array<int, 3>; // floor, start, end

// Step 4: the runs of adjacent panels of floor f, their lengths, openings
// and the reduction factors r1 and r2.
void AddWallRuns(TCalcMat& m, int f, int last, std::vector<TWallRun>& runs) {
    int p = 0;
    while (p < last) {
        if (WallNode(m, p, f)[0] <= 0) {
            ++p;
            continue;
        }
        const int start = p;
        TWallNode& s = WallNode(m, start, f);
        int end = p + s[0];
        s[2] = 1;
        while (end < last && WallNode(m, end, f)[0] > 0) {
            ++s[2];
            WallNode(m, end, f)[2] = -1;
            end += WallNode(m, end, f)[0];
        }
        s[3] = static_cast<int16_t>(end);
        runs.push_back({f, start, end});
        const float l =
            static_cast<float>(FramePtNearest(end, f, kFramePos) - FramePtNearest(start, f, kFramePos)) *
                0.1f +
            FrameNodeWork(start, f, 3) / 2.0f + FrameNodeWork(end, f, 3) / 2.0f;
        float l0 = 0.0f;
        for (int q = start; q < end; ++q)
            if (WallNode(m, q, f)[0] > 0 && FrameNodeWork(q, f, 5) > 0.1f) l0 += FrameNodeWork(q, f, 5);
        float h0 = 0.0f;
        if (l0 > 0.1f) m.CalcHop(f, start, end, h0);
        const float h = WallHeight(f, start, end);
        FrameNodeWork(start, f, 10) = l;
        FrameNodeWork(start, f, 11) = l0;
        FrameNodeWork(start, f, 12) = h0;
        FrameNodeWork(start, f, 13) = h;
        for (int i = 14; i <= 17; ++i) FrameNodeWork(start, f, i) = 1.0f;
        if (l > 0.1f) {
            FrameNodeWork(start, f, 14) = 1.0f - 1.1f * l0 / l;
            // A wall without height has no area ratio to reduce by.
            if (h > 0.1f) FrameNodeWork(start, f, 15) = 1.0f - 1.1f * std::sqrt(h0 * l0 / (h * l));
        }
        p = end;
    }
}

// Steps 5 to 7 for one run: the stacking over the floors above, r3 and r,
// and the run's values on every panel, r into the girders' W2.
void StackWallRun(TCalcMat& m, kv::TBinaryFile& w2, const TWallRun& run, int nF) {
    const auto [f, start, end] = run;
    const auto noPanel = [&](int g) {
        for (int q = start; q < end; ++q)
            if (WallNode(m, q, g)[0] == 0) return true;
        return false;
    };
    TWallNode& s = WallNode(m, start, f);
    s[4] = f > 0 && noPanel(f - 1) ? 1 : 0;
    s[5] = 1;
    FrameNodeWork(start, f, 18) = FrameNodeWork(start, f, 12);
    FrameNodeWork(start, f, 19) = FrameNodeWork(start, f, 13);
    for (int g = f + 1; g < nF; ++g) {
        if (noPanel(g)) break;
        ++s[5];
        bool open = false;
        for (int q = start; q < end; ++q) open = open || FrameNodeWork(q, g, 5) > 0.1f;
        if (open) {
            float hop = 0.0f;
            m.CalcHop(g, start, end, hop);
            FrameNodeWork(start, f, 18) += hop;
        }
        FrameNodeWork(start, f, 19) += WallHeight(g, start, end);
    }
    // The widest opening of the run.
    float widest = 0.0f;
    for (int q = start; q < end; ++q)
        if (WallNode(m, q, f)[0] > 0) widest = std::max(widest, FrameNodeWork(q, f, 9));
    const float l = FrameNodeWork(start, f, 10);
    FrameNodeWork(start, f, 20) = l > 0.1f ? (widest / l + 1.0f) / 2.0f : 1.0f;
    if (s[4] == 1) FrameNodeWork(start, f, 19) += FrameNodeWork(start, f, 4);
    const float hsum = FrameNodeWork(start, f, 19);
    if (l > 0.1f && hsum > 0.1f && MatItem(kMatWallOpeningR3) == 1) {
        const float k = s[4] == 1 ? 1.0f : FrameNodeWork(start, f, 20);
        FrameNodeWork(start, f, 16) = 1.0f - k * FrameNodeWork(start, f, 18) / hsum;
    }
    FrameNodeWork(start, f, 17) =
        std::min({FrameNodeWork(start, f, 14), FrameNodeWork(start, f, 15), FrameNodeWork(start, f, 16)});

    // 7.
    for (int q = start; q < end; ++q) {
        TWallNode& n = WallNode(m, q, f);
        if (n[0] <= 0) continue;
        if (q != start) {
            for (int i = 10; i <= 20; ++i) FrameNodeWork(q, f, i) = FrameNodeWork(start, f, i);
            n[4] = s[4];
            n[5] = s[5];
        }
        const int member = FramePtNearest(q, f, kFrameBeamNumber);
        w2.Seek(int64_t(member - 1) * TBeamWorkRec::kBytes + TBeamWorkRec::kDataBytes + 45 * 4);
        w2.WriteSingle(FrameNodeWork(start, f, 17));
    }
}

} // namespace

int TCalcMat::MakeWallInfo(int nMat) {
    const int nF = std::min<int>(JikuKaiNum[2], kMaxFloor - 1);
    const int last = std::min<int>(nStepNum, kMaxAxis - 1);
    const int d = nStrStat == 1 ? 1 : 0;

    // 1.
    for (int p = 0; p < kMaxAxis; ++p)
        for (int f = 0; f < kMaxFloor; ++f) {
            auto& n = WallNode(*this, p, f);
            std::fill(n.begin(), n.end(), int16_t(0));
            for (int i = 0; i <= 20; ++i) FrameNodeWork(p, f, i) = 0.0f;
        }

    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenUpdate(WorkFileName(kBeamWorkFile));
    kv::TBinaryFile w3(kv::TIOCheck::Raise);
    w3.OpenRead(WorkFileName(kColumnWorkFile));

    // 2. Panels.
    TWallPanelCount count;
    count.LargestTau = std::bit_cast<float>(CalcCond2[kStatWallTauMax]);
    for (int f = 0; f < nF; ++f)
        for (int p = 0; p < last; ++p) AddWallPanel(*this, w2, w3, p, f, last, d, count);
    CalcCond2[kStatWallTauMax] = std::bit_cast<int32_t>(count.LargestTau);

    // 3.
    const int requested = nMat == 0 ? count.RC : nMat == 1 ? count.SRC : count.RC + count.SRC;
    if (requested == 0) {
        w2.Cancel();
        return 0;
    }

    // 4. Runs.
    std::vector<TWallRun> runs;
    for (int f = 0; f < nF; ++f) AddWallRuns(*this, f, last, runs);

    // 5. Stacking over the floors above, 6. r3 and r, 7. the panels' values.
    for (const TWallRun& run : runs) StackWallRun(*this, w2, run, nF);
    w2.Close();
    // 8.
    return requested;
}

// ---------------------------------------------------------------------------
// RC and SRC shear walls
// ---------------------------------------------------------------------------

namespace {

QString WallName1(const TExportFrame& fr, bool dropped, int J, int r) {
    return dropped ? QStringLiteral("/")
                   : fr.Name + QLatin1Char('/') + FloorName(J) + QLatin1Char('/') + fr.AxisName(r);
}

QString WallKey(const TExportFrame& fr, int J, int r) {
    return QStringList{QStringLiteral("0"), QString::number(fr.Dir), QString::number(fr.Number),
                       QString::number(J), QString::number(r)}
        .join(QLatin1Char(' '));
}

// The mean over r and e of the offset difference between floors J + 1 and
// J (cm).
float OffsetRise(int r, int e, int J) {
    return ((Lv(r, J + 1) - Lv(r, J)) + (Lv(e, J + 1) - Lv(e, J))) / 2.0f;
}

// The wall kinds walk the frames whose wall geometry (MakeWallInfo) holds
// a panel of theirs, floors outer and panels inner.
class TWallWalk : public TMemberExport {
public:
    TWallWalk(TCalcMat& mat, int wallKind)
        : TMemberExport(mat), FWallKind(wallKind), FDesignated(kNodeBeamOut2X, kNodeBeamOut2Y) {}

    void CollectFloor(int) override { FDesignated.AddFloor(); }
    // The clear heights HS (cm) between the girder centres.
    void OpenFiles() override { FHS = TCalcMat::StoryLengths(); }
    void BeginFrame(const TExportFrame&) override { FWalls = Mat.MakeWallInfo(FWallKind) > 0; }
    bool FloorsOuter() const override { return true; }
    int PosEnd() const override { return std::min<int>(nStepNum, kMaxAxis - 1); }
    int FloorEnd() const override { return std::min<int>(JikuKaiNum[2], kMaxFloor - 1); }

    // The blocks written, or -1 when a wall had no bars (message 516).
    int Result() const { return FFailures > 0 ? -1 : FBlocks; }

protected:
    // The panel at (r, J) of the loaded frame.
    const TWallNode& Node(int r, int J) const { return WallNode(Mat, r, J); }

    const int FWallKind; // MakeWallInfo's kind: 0 RC, 1 SRC, -1 both
    TDesignations FDesignated;
    std::array<float, kMaxFloor> FHS{};
    bool FWalls = false; // the loaded frame has panels of the kind
    int FBlocks = 0, FFailures = 0;
};

// The RC (SRC) shear walls: header lines of the bar grades and the wall
// settings; per panel its name, numbers, the wall line, the run line and
// the side columns' texts.
class TWallExport final : public TWallWalk {
public:
    TWallExport(TCalcMat& mat, bool src) : TWallWalk(mat, src ? 1 : 0), FSrc(src) {}

    void CollectFloor(int f) override;
    void WriteHeader() override;
    void BeginFrame(const TExportFrame& frame) override;
    void EndFrame(const TExportFrame&) override {
        if (FW2) FW2->Close();
        FW2.reset();
    }
    bool Takes(const TExportFrame&, int r, int J) const override {
        return FWalls && Node(r, J)[0] > 0 && Node(r, J)[1] == (FSrc ? 1 : 0);
    }
    bool WriteMember(const TExportFrame& frame, int r, int J) override;

private:
    // The panel from r to e with its girder record g, wall bars and the
    // side-column texts k1 and k2.
    struct TPanel {
        int R = 0, E = 0, J = 0, K1 = 0, K2 = 0;
        TBeamWorkRec G;
        std::array<int, 6> Bar{};
        float L = 0.0f; // its length (m)
        QString Fc, Light, Q, InRun, Follows;
    };
    void WriteRCLines(const TExportFrame& frame, const TPanel& w);
    void WriteSRCLines(const TExportFrame& frame, const TPanel& w);

    const bool FSrc;
    TSideColumns FCols;
    std::unique_ptr<kv::TBinaryFile> FW2;
};

void TWallExport::CollectFloor(int f) {
    TWallWalk::CollectFloor(f);
    if (f > std::min<int>(JikuKaiNum[2], kMaxFloor - 1)) return;
    SetWallKaiStory(f);
    AddSideColumns(FCols, f, FSrc);
}

void TWallExport::WriteHeader() {
    TMatExportFile& out = Mat.ExpFile;
    out.WriteLine(BarGradesLine());
    out.WriteLine(QStringList{MatReal(MatItem(kMatWallN1) / 100.0), MatReal(MatItem(kMatWallPwMin) / 100.0),
                              MatReal(MatItem(kMatWallN1 + kMatWallDirStep) / 100.0),
                              MatReal(MatItem(kMatWallPwMin + kMatWallDirStep) / 100.0),
                              QString::number(MatItem(kMatWallOpeningR3)),
                              MatFixed("%4.1f", MatItem(kMatCover) * 0.01)}
                      .join(QLatin1Char(' ')));
}

void TWallExport::BeginFrame(const TExportFrame& frame) {
    TWallWalk::BeginFrame(frame);
    if (!FWalls) return;
    FW2 = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
    FW2->OpenRead(WorkFileName(kBeamWorkFile));
}

bool TWallExport::WriteMember(const TExportFrame& frame, int r, int J) {
    TPanel w;
    w.R = r;
    w.J = J;
    w.G = ReadGirder(*FW2, FramePtNearest(r, J, kFrameBeamNumber));
    w.E = r + Node(r, J)[0];
    w.K1 = FindSectionKey(FCols.Keys, J, FramePtNearest(r, J, kFrameColumnName));
    w.K2 = FindSectionKey(FCols.Keys, J, FramePtNearest(w.E, J, kFrameColumnName));
    if (w.K1 < 0 || w.K2 < 0) return false;
    auto& bar = w.Bar;
    if (!GetWallBar(w.G.Data[3], w.G.Data[26], bar[0], bar[1], bar[2], bar[3], bar[4], bar[5])) {
        AddCheckMessage(516, 2, frame.W, J, r);
        ++FFailures;
        return false;
    }
    const bool dropped = FDesignated.Undesignated(frame.Dir, FramePtNearest(r, J, kFrameNodeNumber));
    w.L = static_cast<float>(FramePtNearest(w.E, J, kFramePos) - FramePtNearest(r, J, kFramePos)) / 1000.0f;
    const auto& ks = KaiStory[ClampedIndex(J + 1, kMaxFloor)];
    w.Fc = QString::number(std::lround(ks[kMatStoryWallFc]));
    w.Light = QString::number(static_cast<int>(ks[kMatStoryWallLight]));
    w.Q = QString::number(std::lround(FrameNodeWork(r, J, 0)));
    w.Follows = Node(w.E, J)[0] > 0 ? QStringLiteral("1") : QStringLiteral("0");
    w.InRun = Node(r, J)[2] == -1 ? QStringLiteral("1") : QStringLiteral("0");
    ++FBlocks;
    Mat.ExpFile.WriteLine(WallName1(frame, dropped, J, r));
    Mat.ExpFile.WriteLine(WallKey(frame, J, r));
    if (FSrc)
        WriteSRCLines(frame, w);
    else
        WriteRCLines(frame, w);
    if (FrameNodeWork(r, J, 11) * 0.01f + FrameNodeWork(r, J, 12) * 0.01f > 0.1f) ++nWallOpen;
    return true;
}

void TWallExport::WriteRCLines(const TExportFrame& frame, const TPanel& w) {
    const int r = w.R, J = w.J;
    const std::size_t d = static_cast<std::size_t>(frame.Dir);
    TMatExportFile& out = Mat.ExpFile;
    out.WriteLine(QStringList{MatFixed("%6.1f", w.G.Data[3] * 0.1), MatFixed("%7.3f", w.L),
                              MatFixed("%7.3f", FrameNodeWork(r, J, 13) * 0.01),
                              MatFixed("%7.3f", FrameNodeWork(r, J, 11) * 0.01),
                              MatFixed("%7.3f", FrameNodeWork(r, J, 12) * 0.01), QString::number(w.Bar[0]),
                              QString::number(w.Bar[1]), w.Fc, w.Light, w.Q, w.InRun, w.Follows,
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                              // one layer of bars (1) or two (0), the vertical bars
                              QString::number(w.Bar[5]), QString::number(w.Bar[2]), QString::number(w.Bar[3])}
                      .join(QLatin1Char(' ')));
    out.WriteLine(RunLine(Mat, r, J));
    out.WriteLine(FCols.TextA[static_cast<std::size_t>(w.K1)][d] + QLatin1Char(' ') +
                  FCols.TextA[static_cast<std::size_t>(w.K2)][d]);
}

void TWallExport::WriteSRCLines(const TExportFrame& frame, const TPanel& w) {
    const int r = w.R, J = w.J;
    const int nF = FloorEnd();
    const std::size_t d = static_cast<std::size_t>(frame.Dir);
    TMatExportFile& out = Mat.ExpFile;
    out.WriteLine(FCols.TextA[static_cast<std::size_t>(w.K1)][d]);
    out.WriteLine(FCols.TextB[static_cast<std::size_t>(w.K1)]);
    out.WriteLine(FCols.TextA[static_cast<std::size_t>(w.K2)][d]);
    out.WriteLine(FCols.TextB[static_cast<std::size_t>(w.K2)]);
    const float a = OffsetRise(r, w.E, J);
    const bool below = J == 0 || Node(r, J - 1)[0] != 0;
    const bool above = J + 1 < nF && Node(r, J + 1)[0] != 0;
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    out.WriteLine(QStringList{MatFixed("%6.1f", w.G.Data[3] * 0.1), MatFixed("%6.2f", w.L),
                              MatFixed("%6.2f", (FHS[ClampedIndex(J, kMaxFloor)] + a) * 0.01),
                              MatFixed("%6.1f", FrameNodeWork(r, J, 11) * 0.01),
                              MatFixed("%6.1f", FrameNodeWork(r, J, 12) * 0.01), QString::number(w.Bar[0]),
                              QString::number(w.Bar[1]), w.Fc, w.Light, w.Q, w.InRun, w.Follows, flag(below),
                              flag(above), QString::number(w.Bar[4]), QString::number(w.Bar[5]),
                              MatFixed("%6.2f", StoryHeightMm(J) * 0.001 + a * 0.01)}
                      .join(QLatin1Char(' ')));
    out.WriteLine(RunLine(Mat, r, J));
}

} // namespace

std::unique_ptr<TMemberExport> MakeWallExport(TCalcMat& mat, bool src) {
    return std::make_unique<TWallExport>(mat, src);
}

int TCalcMat::ExportSwall() {
    return ExportWall(false);
}

int TCalcMat::ExportSwallSRC() {
    return ExportWall(true);
}

int TCalcMat::ExportWall(bool src) {
    TWallExport kind(*this, src);
    RunMemberExport(*this, kind);
    ExpFile.Close();
    return kind.Result();
}

// ---------------------------------------------------------------------------
// Openings of shear walls
// ---------------------------------------------------------------------------

namespace {

// The side-column and girder texts of the opening export, keyed "f:name".
struct TOpenSections {
    QStringList ColKeys, ColTexts, BeamKeys, BeamTexts;
};

// The key lists of the columns and girders of the loaded floor f.
void AddOpenSections(TOpenSections& s, int f) {
    for (const QString& entry : ColumnName) {
        const int n = kv::TryListEntryNumber(entry).value_or(-1);
        if (n < 0 || n >= kListCount) continue;
        const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(n)];
        if (it[0] == 1) continue;
        QStringList v;
        if (it[1] != 0) {
            const int m = std::min(it[12], it[15]);
            const int k = (m - 4) / 4 + 2;
            v << MatReal(it[2] / 10.0) << MatReal(it[2] / 10.0) << QString::number(k) << QString::number(k);
        } else {
            v << MatReal(it[2] / 10.0) << MatReal(it[3] / 10.0) << QString::number(std::min(it[10], it[13]))
              << QString::number(std::min(it[11], it[14]));
        }
        v << QString::number(it[8]);
        s.ColKeys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        s.ColTexts << v.join(QLatin1Char(' '));
    }
    for (const QString& entry : BeamName) {
        const int n = kv::TryListEntryNumber(entry).value_or(-1);
        if (n < 0 || n >= kListCount) continue;
        const std::array<int16_t, 45>& it = BeamList[static_cast<std::size_t>(n)];
        if (it[0] == 1) continue;
        int K = 999, L = 999;
        for (int i : {9, 11, 13})
            K = std::min(K, it[static_cast<std::size_t>(i)] / 100 + it[static_cast<std::size_t>(i)] % 100);
        for (int i : {10, 12, 14})
            L = std::min(L, it[static_cast<std::size_t>(i)] / 100 + it[static_cast<std::size_t>(i)] % 100);
        s.BeamKeys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        s.BeamTexts << QStringList{MatReal(it[3] / 10.0), QString::number(K), QString::number(L),
                                   QString::number(it[7])}
                           .join(QLatin1Char(' '));
    }
}

// The openings of the shear walls, RC and SRC: header lines of the bar
// grades and n1; per panel with an opening a block of six lines, once
// more (marked) for a second opening.
class TWallOpenExport final : public TWallWalk {
public:
    explicit TWallOpenExport(TCalcMat& mat) : TWallWalk(mat, -1) {}

    void CollectFloor(int f) override {
        TWallWalk::CollectFloor(f);
        if (f <= FloorEnd()) AddOpenSections(FSections, f);
    }
    void WriteHeader() override {
        Mat.ExpFile.WriteLine(BarGradesLine());
        Mat.ExpFile.WriteLine(MatReal(MatItem(kMatWallN1) / 100.0) + QLatin1Char(' ') +
                              MatReal(MatItem(kMatWallN1 + kMatWallDirStep) / 100.0));
    }
    bool Takes(const TExportFrame&, int, int) const override { return FWalls; }
    bool WriteMember(const TExportFrame& frame, int r, int J) override {
        const int n = WriteOpening(frame, J, r);
        FBlocks += n;
        return n > 0;
    }

private:
    // The blocks of the panel (r, J) of the loaded frame: 0, 1 or 2.
    int WriteOpening(const TExportFrame& fr, int J, int r);

    TOpenSections FSections;
};

int TWallOpenExport::WriteOpening(const TExportFrame& fr, int J, int r) {
    const TWallNode& ni = Node(r, J);
    if (FrameNodeWork(r, J, 3) < 0.1f || FrameNodeWork(r, J, 5) < 0.1f || FrameNodeWork(r, J, 6) < 0.1f)
        return 0;
    if (FramePtNearest(r, J, kFrameBeam) == -1 || FramePtNearest(r, J, kFrameCanti) != 0 ||
        FramePtNearest(r, J, kFrameColumn) == -1)
        return 0;
    if (FrameNodeWork(r, J, 0) <= 0.1f || ni[0] < 1) return 0;
    const TOpenSections& s = FSections;
    const int e = r + ni[0];
    const int c1 = FindSectionKey(s.ColKeys, J, FramePtNearest(r, J, kFrameColumnName));
    const int c2 = FindSectionKey(s.ColKeys, J, FramePtNearest(e, J, kFrameColumnName));
    const int g1 = FindSectionKey(s.BeamKeys, J, FramePtNearest(r, J, kFrameBeamName));
    const int g2 = FindSectionKey(s.BeamKeys, J + 1, FramePtNearest(r, J + 1, kFrameBeamName));
    if (c1 < 0 || c2 < 0 || g1 < 0 || g2 < 0) return 0;
    const bool dropped = FDesignated.Undesignated(fr.Dir, FramePtNearest(r, J, kFrameNodeNumber));
    const int t = static_cast<int>(FrameNodeWork(r, J, 1) * 10.0f + 0.1f);
    std::array<int, 6> bar{}, open{};
    if (!GetWallBar(t, ni[14], bar[0], bar[1], bar[2], bar[3], bar[4], bar[5])) {
        AddCheckMessage(516, 2, fr.W, J, r);
        ++FFailures;
        return 0;
    }
    GetWallOpenBar(t, ni[14], open[0], open[1], open[2], open[3], open[4], open[5]);
    const float a = OffsetRise(r, e, J);
    QStringList v5;
    for (int i : {0, 1, 2, 3, 5}) v5 << QString::number(bar[static_cast<std::size_t>(i)]);
    for (int x : open) v5 << QString::number(x);
    QStringList v6;
    const auto put = [&](double x) { v6 << MatFixed("%7.1f", x); };
    put(FrameNodeWork(r, J, 1));
    put(static_cast<float>(FramePtNearest(e, J, kFramePos) - FramePtNearest(r, J, kFramePos)) * 0.1f);
    put(FHS[ClampedIndex(J, kMaxFloor)] + a);
    put(StoryHeightMm(J) * 0.1f + a);
    for (int i : {11, 7, 10, 6, 13, 9, 12, 8}) put(ni[static_cast<std::size_t>(i)] * 0.1);
    for (int i : {5, 6, 0}) put(FrameNodeWork(r, J, i));
    v6 << QString::number(J == 0 ? 2 : ni[4]) << QString::number(ni[9] + ni[13] > 0 ? 2 : 1);
    const QStringList block = {WallName1(fr, dropped, J, r), WallKey(fr, J, r),
                               s.ColTexts[c1] + QLatin1Char(' ') + s.ColTexts[c2],
                               s.BeamTexts[g1] + QLatin1Char(' ') + s.BeamTexts[g2], v5.join(QLatin1Char(' ')),
                               v6.join(QLatin1Char(' '))};
    TMatExportFile& out = Mat.ExpFile;
    for (const QString& l : block) out.WriteLine(l);
    if (ni[9] + ni[13] <= 0) return 1;
    // The second opening: the same block once more, marked.
    for (int i = 0; i < 5; ++i) out.WriteLine(block[i]);
    out.WriteLine(block[5] + QStringLiteral(" 1"));
    return 2;
}

} // namespace

std::unique_ptr<TMemberExport> MakeWallOpenExport(TCalcMat& mat) {
    return std::make_unique<TWallOpenExport>(mat);
}

int TCalcMat::ExportWallOpen() {
    TWallOpenExport kind(*this);
    RunMemberExport(*this, kind);
    ExpFile.Close();
    return kind.Result();
}

} // namespace kv6
