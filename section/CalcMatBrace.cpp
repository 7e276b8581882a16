// The brace export of the section design, and the wind-case exports of the
// steel girders and the braces: the braces read from the data block of the
// girder below them, their diagonal lengths from the node positions of the
// frame, and the four wind cases of W44.
#include "section/CalcMat.h"
#include "section/ExportKinds.h"

#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kv6 {

namespace {

// Story lengths (mm) between the girder centres of floors f and f + 1.
std::array<float, kMaxFloor> StoryLengthsMm() {
    std::array<float, kMaxFloor> H{};
    for (int f = 0; f < JikuKaiNum[2] && f + 1 < kMaxFloor; ++f)
        H[static_cast<std::size_t>(f)] = KaiLevel[static_cast<std::size_t>(f)] / 2.0f +
                                         SpanLen[2][static_cast<std::size_t>(f + 1)] -
                                         KaiLevel[static_cast<std::size_t>(f + 1)] / 2.0f;
    return H;
}

// One brace point of the loaded frame, as both brace writers see it.
struct TBracePoint {
    int D = 0, F = 0, R = 0;
    int Kind = 0;             // W2 data word 9: 0 both diagonals, 1 the left, 2 the right one
    bool X = false;           // an X brace: one record
    QString Name;             // "/" or frame/floor/axis
    QString Id;               // s d frame f r
    std::array<QString, 4> A; // section values, "%12.3f"
    float K = 1.0f;           // effective-length factor
    int Grade = 0;
    float Lr = 0, Ll = 0; // diagonal lengths (mm)
    std::array<float, 65> Result{};
};

// The braces on the export skeleton, the seismic and the wind kind: a
// brace stands on the girder below it and is read from the girder's W2
// record.  Floors outer, positions inner; a brace writes a block per
// diagonal (one for an X brace): its name, its numbers and line 3.
class TBraceExport : public TMemberExport {
public:
    explicit TBraceExport(TCalcMat& mat) : TMemberExport(mat), FDesignated(kNodeBeamOut2X, kNodeBeamOut2Y) {}

    void CollectFloor(int) override { FDesignated.AddFloor(); }
    void OpenFiles() override {
        FH = StoryLengthsMm();
        FW2.OpenRead(WorkFileName(kBeamWorkFile));
    }
    void WriteHeader() override {}
    bool FloorsOuter() const override { return true; }
    int PosEnd() const override { return std::min<int>(nStepNum, kMaxAxis - 1); }
    int FloorEnd() const override { return std::min<int>(JikuKaiNum[2], kMaxFloor - 1); }
    bool Takes(const TExportFrame&, int r, int f) const override {
        return FramePt(r, f, kFrameBeam) != -1 && FramePt(r, f, kFrameCanti) == 0;
    }
    bool WriteMember(const TExportFrame& frame, int r, int f) override;
    void CloseFiles() override { FW2.Close(); }

    // The blocks written, or -1 when a brace had no section (message 517).
    int Result() const { return FErrors != 0 ? -1 : FBlocks; }

    // The brace above the girder at (r, f) of the loaded frame; false when
    // there is none to write.
    bool ReadBrace(const TExportFrame& frame, int r, int f, TBracePoint& b);
    // The start of line 3 of the block of diagonal side (0 the right, 1
    // the left one, -1 an X brace): the section values, the buckling
    // length, the axial force N, the kind (0 X, 1 single), the grade and
    // the diagonal (1 right, 2 left, 3 both).
    static QStringList Line3Head(const TBracePoint& b, int side, double N);

protected:
    // The values of the brace the kind's lines need, read once a brace.
    virtual void ReadCases(const TBracePoint&) {}
    // Line 3 of a diagonal's block.
    virtual QStringList Line3(const TBracePoint& b, int side) = 0;

private:
    TDesignations FDesignated;
    std::array<float, kMaxFloor> FH{};
    kv::TBinaryFile FW2{kv::TIOCheck::Raise};
    int FBlocks = 0, FErrors = 0;
};

bool TBraceExport::ReadBrace(const TExportFrame& frame, int r, int f, TBracePoint& b) {
    const int last = PosEnd();
    const int member = FramePt(r, f, kFrameBeamNumber);
    const int64_t at = int64_t(member - 1) * TBeamWorkRec::kBytes;
    if (member < 1 || at + TBeamWorkRec::kBytes > FW2.Size()) WorkRecordMissing(FW2);
    std::array<int16_t, 36> data{};
    FW2.Seek(at);
    FW2.ReadInt16s(data);
    FW2.ReadSingles(b.Result);
    const int c = data[13];
    if (data[9] < 0 || c == 0) return false;
    // A span past the frame's last position has no far end.
    if (r + c < 0 || r + c > last) return false;
    const int s = data[27];
    if (s < 1 || s > nBraceList || s >= static_cast<int>(BraceList.size())) {
        AddCheckMessage(517, 2, frame.W, f, r);
        ++FErrors;
        return false;
    }
    const BraceSection& sec = BraceList[static_cast<std::size_t>(s)];
    for (int i = 0; i < 4; ++i)
        b.A[static_cast<std::size_t>(i)] = MatFixed("%12.3f", sec.Data[static_cast<std::size_t>(i)] / 1000.0);
    b.K = static_cast<float>(sec.Data[4]) / 1000.0f;
    b.Grade = sec.Data[5] > 0 ? sec.Data[5] - 1 : MatItem(kMatSteelBrace);
    b.D = frame.Dir;
    b.F = f;
    b.R = r;
    b.Kind = data[9];
    b.X = data[9] > 2;
    b.Name = FDesignated.Undesignated(frame.Dir, FramePt(r, f, kFrameNodeNumber))
                 ? QStringLiteral("/")
                 : frame.Name + QLatin1Char('/') + JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] +
                       QLatin1Char('/') + frame.AxisName(r);
    b.Id = QStringList{QString::number(s), QString::number(frame.Dir), QString::number(frame.Number),
                       QString::number(f), QString::number(r)}
               .join(QLatin1Char(' '));
    // P(q, e) on the girder's floor, P'(q) one floor up.
    const auto px = [&](int q, int e) { return static_cast<float>(FramePt(q, e, kFramePos)); };
    const auto pz = [&](int q, int e) { return static_cast<float>(FramePt(q, e, kFrameLevel)); };
    const float h = FH[static_cast<std::size_t>(f)];
    b.Lr = kv::SegmentLength(px(r, f), pz(r, f), px(r + c, f + 1), pz(r + c, f + 1) + h);
    b.Ll = kv::SegmentLength(px(r + c, f), pz(r + c, f), px(r, f + 1), pz(r, f + 1) + h);
    return true;
}

QStringList TBraceExport::Line3Head(const TBracePoint& b, int side, double N) {
    QStringList v;
    for (const QString& a : b.A) v << a;
    v << MatFixed("%12.3f", b.K * (side == 0 ? b.Lr : b.Ll) / 1000.0);
    v << MatFixed("%12.1f", N) << (side < 0 ? QStringLiteral("0") : QStringLiteral("1"))
      << QString::number(b.Grade) << QString::number(side < 0 ? 3 : side + 1);
    return v;
}

bool TBraceExport::WriteMember(const TExportFrame& frame, int r, int f) {
    TBracePoint b;
    if (!ReadBrace(frame, r, f, b)) return false;
    ReadCases(b);
    int n = 0;
    for (int side = b.X ? -1 : 0; side < (b.X ? 0 : 2); ++side) {
        if ((side == 0 && b.Kind == 1) || (side == 1 && b.Kind == 2)) continue;
        Mat.ExpFile.WriteLine(side < 0    ? b.Name
                              : side == 0 ? b.Name + QStringLiteral("(R)")
                                          : b.Name + QStringLiteral("(L)"));
        Mat.ExpFile.WriteLine(b.Id);
        Mat.ExpFile.WriteLine(Line3(b, side).join(QLatin1Char(' ')));
        ++n;
    }
    FBlocks += n;
    return n > 0;
}

// The seismic brace export: the axial forces of the seismic cases times
// the floor's brace force factor.
class TSeismicBraceExport final : public TBraceExport {
public:
    using TBraceExport::TBraceExport;
    void CollectFloor(int f) override;

protected:
    QStringList Line3(const TBracePoint& b, int side) override;
};

void TSeismicBraceExport::CollectFloor(int f) {
    TBraceExport::CollectFloor(f);
    SetStoryBraceFactors(f);
}

QStringList TSeismicBraceExport::Line3(const TBracePoint& b, int side) {
    const int d = b.D;
    const float factor = KaiStory[static_cast<std::size_t>(b.F)]
                                 [static_cast<std::size_t>(kMatStoryBraceX + kMatStoryBraceStep * d)];
    const auto force = [&](int k) { return std::abs(b.Result[static_cast<std::size_t>(k + 9 * d)]); };
    const float N = side < 0 ? std::max({force(31), force(33), force(51), force(53)}) * factor
                             : force(31 + 2 * side) * factor;
    return Line3Head(b, side, N);
}

// The wind brace export: line 3 with no seismic force and the axial force
// of each of the four wind cases of W44.
class TWindBraceExport final : public TBraceExport {
public:
    using TBraceExport::TBraceExport;
    void OpenFiles() override {
        Mat.BeamFileWind.reset();
        TBraceExport::OpenFiles();
    }
    void CloseFiles() override {
        TBraceExport::CloseFiles();
        Mat.BeamFileWind.reset();
    }

protected:
    void ReadCases(const TBracePoint& b) override { Mat.ReadBeamWind(b.F, b.R, FWind, -1); }
    QStringList Line3(const TBracePoint& b, int side) override;

private:
    std::array<float, 65> FWind{};
};

QStringList TWindBraceExport::Line3(const TBracePoint& b, int side) {
    QStringList v = Line3Head(b, side, 0.0);
    const auto W = [&](int k) { return FWind[static_cast<std::size_t>(k)]; };
    for (int j = 0; j < 4; ++j) {
        // An X brace: the diagonal in compression of each case; 0 when both pull.
        const float n = side >= 0               ? W(45 + 2 * j + side)
                        : W(45 + 2 * j) < -0.1f ? W(45 + 2 * j)
                        : W(46 + 2 * j) < -0.1f ? W(46 + 2 * j)
                                                : 0.0f;
        v << MatFixed("%12.3f", n);
    }
    return v;
}

} // namespace

std::unique_ptr<TMemberExport> MakeBraceExport(TCalcMat& mat, bool wind) {
    if (wind) return std::make_unique<TWindBraceExport>(mat);
    return std::make_unique<TSeismicBraceExport>(mat);
}

int TCalcMat::ExportBrace() {
    TSeismicBraceExport kind(*this);
    RunMemberExport(*this, kind);
    return kind.Result();
}

int TCalcMat::ExportWindBrace() {
    TWindBraceExport kind(*this);
    RunMemberExport(*this, kind);
    return kind.Result();
}

namespace {

// The steel girders of the wind cases on the export skeleton: the steel
// section texts by floor and section name (the joint table only with the
// joint option itself), the steel header lines, and per girder nine lines:
// name, numbers, section, length, the long term and the four wind cases.
// Positions outer, floors inner: the record order of the ordinary steel
// girder export.
class TWindBeamExport final : public TMemberExport {
public:
    explicit TWindBeamExport(TCalcMat& mat) : TMemberExport(mat), FDesignated(kNodeBeamOutX, kNodeBeamOutY) {}

    void CollectFloor(int f) override;
    void OpenFiles() override;
    void WriteHeader() override { TCalcMat::WriteSteelGirderHeader(Mat.ExpFile); }
    int PosEnd() const override { return nStepNum; }
    int FloorEnd() const override { return JikuKaiNum[2] + 1; }
    bool Takes(const TExportFrame&, int p, int f) const override {
        return FramePt(p, f, kFrameBeam) != -1 && FramePt(p, f, kFrameContinuity) == 0;
    }
    bool WriteMember(const TExportFrame& frame, int p, int f) override;
    void CloseFiles() override;

    // Line 3: section, unbraced lengths (m), joint or reference.
    QString SectionLine(const QString& text, int member, int p, int pj, int f);
    // Line 4: length (cm) and whether each wind case loads the girder.
    static QString LengthLine(const std::array<float, 65>& wv, int p, int pj, int f);
    // Line 5: the long term, less the snow share that does not act with the
    // wind.
    QString LongTermLine(const std::array<float, 65>& result, int canti, int f, int p, int last);
    // Lines 6 to 9: the wind cases.
    static QString WindCaseLine(const std::array<float, 65>& wv, int i, int canti);

private:
    TDesignations FDesignated;
    QStringList FKeys, FTexts; // "f:name" and the section text
    kv::TBinaryFile FW19{kv::TIOCheck::Raise};
    bool FHeavySnow = false;
    float FSnowShare = 0.0f; // the share of the snow load that does not act with the wind
};

void TWindBeamExport::CollectFloor(int f) {
    for (const QString& entry : BeamName) {
        const int t = kv::TryListEntryNumber(entry).value_or(-1);
        if (t < 0 || t >= kListCount) continue;
        const std::array<int16_t, 45>& it = BeamList[static_cast<std::size_t>(t)];
        if (it[0] != 1) continue;
        FKeys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        FTexts << TCalcMat::SteelGirderText(it, MatItem(kMatJointList) > 0);
    }
    FDesignated.AddFloor();
}

void TWindBeamExport::OpenFiles() {
    Mat.BeamFile.reset();
    Mat.BeamFileSnow.reset();
    Mat.BeamFileWind.reset();
    FW19.OpenRead(WorkFileName(kW19BeamLb));
    FHeavySnow = SnowOpt[kSnowKind] == 2 && SnowOpt[kSnowCaseDone] > 0;
    FSnowShare = MatItem(kMatSnowWithoutWind) != 0
                     ? MatItem(kMatSnowLong) / 100.0f
                     : (MatItem(kMatSnowLong) - MatItem(kMatSnowShort)) / 100.0f;
}

void TWindBeamExport::CloseFiles() {
    Mat.BeamFile.reset();
    Mat.BeamFileSnow.reset();
    Mat.BeamFileWind.reset();
    FW19.Close();
}

QString TWindBeamExport::SectionLine(const QString& text, int member, int p, int pj, int f) {
    QStringList v3 = {text.section(QLatin1Char(';'), 0, 0).trimmed()};
    std::array<float, 3> lb{};
    if (MatItem(kMatNoLateralBuckling) != 1) {
        const int64_t at = int64_t(member - 1) * 50;
        if (member < 1 || at + 50 > FW19.Size()) WorkRecordMissing(FW19);
        std::array<int16_t, 25> words{};
        FW19.Seek(at);
        FW19.ReadInt16s(words);
        const float Lh = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) / 1000.0f;
        lb = words[0] != 0 ? std::array<float, 3>{words[1] / 100.0f, words[3] / 100.0f, words[2] / 100.0f}
                           : std::array<float, 3>{Lh, Lh, Lh};
    }
    for (float x : lb) v3 << MatFixed("%8.2f", x);
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    const int r = semi < 0 ? -1 : text.mid(semi + 1).trimmed().toInt();
    if (r > 999) {
        const std::array<int, 7> jd = TCalcMat::GetJointData(r);
        for (int i = 0; i < 5; ++i) v3 << QString::number(jd[static_cast<std::size_t>(i)]);
    } else {
        v3 << QString::number(r);
    }
    return v3.join(QLatin1Char(' '));
}

QString TWindBeamExport::LengthLine(const std::array<float, 65>& wv, int p, int pj, int f) {
    float L = static_cast<float>(FramePt(pj, f, kFramePos) - FramePt(p, f, kFramePos)) * 0.1f;
    if (FramePt(pj, f, kFrameLevel) != FramePt(p, f, kFrameLevel)) {
        const float dz = static_cast<float>(FramePt(pj, f, kFrameLevel) - FramePt(p, f, kFrameLevel)) * 0.1f;
        L = std::sqrt(L * L + dz * dz);
    }
    std::array<float, 5> l4 = {L};
    for (int i = 0; i < 4; ++i)
        l4[static_cast<std::size_t>(1 + i)] = std::abs(wv[static_cast<std::size_t>(7 + 5 * i)]) <= 0.001f ? 0.1f : 1.1f;
    return TCalcMat::GetRealText(l4, 4);
}

QString TWindBeamExport::LongTermLine(const std::array<float, 65>& result, int canti, int f, int p,
                                      int last) {
    std::array<float, 5> V{};
    if (canti != 0) {
        V = {result[5], (result[5] + result[6]) * 0.5f, result[6], result[8], result[9]};
    } else {
        for (int j = 0; j < 5; ++j) V[static_cast<std::size_t>(j)] = result[static_cast<std::size_t>(17 + j)];
    }
    if (FHeavySnow) {
        const float z = FSnowShare;
        std::array<float, 16> s{};
        Mat.ReadBeamSnow(f, p, s, last);
        if (canti != 0) {
            V[0] -= z * s[0];
            V[2] -= z * s[1];
            V[3] -= z * s[3];
            V[4] -= z * s[4];
            V[1] -= z * (s[0] + s[1]) * 0.5f;
        } else {
            for (int j = 0; j < 5; ++j) V[static_cast<std::size_t>(j)] -= z * s[static_cast<std::size_t>(5 + j)];
        }
    }
    if (canti == 2) V[1] = -V[1];
    return TCalcMat::GetRealText(V, 4);
}

QString TWindBeamExport::WindCaseLine(const std::array<float, 65>& wv, int i, int canti) {
    const auto Wi = [&](int j) { return wv[static_cast<std::size_t>(j + 5 * i)]; };
    std::array<float, 5> C{};
    if (canti != 0)
        C = {Wi(5), (Wi(5) + Wi(6)) * 0.5f, Wi(6), Wi(8), Wi(9)};
    else
        C = {Wi(25), Wi(26), Wi(27), Wi(28), Wi(29)};
    if (canti == 2) C[1] = -C[1];
    return TCalcMat::GetRealText(C, 4);
}

bool TWindBeamExport::WriteMember(const TExportFrame& frame, int p, int f) {
    std::array<int16_t, 36> data{};
    std::array<float, 65> result{};
    const int last = Mat.ReadBeamStress(frame.W, f, 1, data, result, 0.0f, 0.0f, -1, p);
    const int J = std::max(FramePt(p, f, kFrameRun), FramePt(p, f, kFrameBeamLen));
    const int pj = std::min(p + J, kMaxAxis - 1);
    std::array<float, 65> wv{};
    Mat.ReadBeamWind(f, p, wv, last);
    if (data[0] != 1) return false;
    const int nameIndex = FramePt(p, f, kFrameBeamName);
    const QString section = FrameSectionName(nameIndex);
    const int k = static_cast<int>(FKeys.indexOf(QString::number(f) + QLatin1Char(':') + section));
    if (k < 0) return false;
    const QString& text = FTexts[k];
    const int canti = FramePt(p, f, kFrameCanti);
    const int member = FramePt(p, f, kFrameBeamNumber);
    const bool slash = FDesignated.Undesignated(frame.Dir, FramePt(p, f, kFrameNodeNumber));
    QString name = slash ? QStringLiteral("/")
                         : TCalcMat::GetKaiName(f, section) + QLatin1Char(':') + frame.Name +
                               QLatin1Char('/') + JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] +
                               QLatin1Char('/') + frame.AxisName(p);
    name += QLatin1Char(' ') + frame.AxisName(p) + QLatin1Char(' ') + frame.AxisName(pj);
    TMatExportFile& out = Mat.ExpFile;
    out.WriteLine(name.trimmed());
    out.WriteLine(QStringList{QString::number(nameIndex), QString::number(frame.Dir),
                              QString::number(frame.Number), QString::number(f), QString::number(p),
                              QString::number(canti)}
                      .join(QLatin1Char(' ')));
    out.WriteLine(SectionLine(text, member, p, pj, f));
    out.WriteLine(LengthLine(wv, p, pj, f));
    out.WriteLine(LongTermLine(result, canti, f, p, last));
    for (int i = 0; i < 4; ++i) out.WriteLine(WindCaseLine(wv, i, canti));
    return true;
}

} // namespace

std::unique_ptr<TMemberExport> MakeWindBeamExport(TCalcMat& mat) {
    return std::make_unique<TWindBeamExport>(mat);
}

int TCalcMat::ExportWindBeamS() {
    TWindBeamExport kind(*this);
    return RunMemberExport(*this, kind);
}

} // namespace kv6
