// The steel column exports of the section design: the steel section texts,
// the two passes over the frames (the X frames keep each column's length in
// W199 and mark the columns of the lowest steel floor in NodeInt, the Y
// frames write one block a column), the route and tube factors of the
// seismic forces, the plastic moments of cold-formed square tubes under
// axial force (W197), the wind-case export and the exposed column bases.
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"
#include "section/CalcMat.h"
#include "section/ExportSkeleton.h"
#include "section/SteelColumnKinds.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// The steel section line of a column list entry: shape, H, B, tw, tf, r
// (mm), the buckling length ratios of X and Y (below 1 taken as 1), the
// lateral bracing spacing (m), the tube and the H-shape grade; negative
// items as 0.
QString SteelColumnText(const std::array<int16_t, 55>& it) {
    const auto at = [&](int i) { return std::max<int>(it[static_cast<std::size_t>(i)], 0); };
    QStringList v;
    v << QString::number(at(kColListShape));
    for (int i = kColListSize; i <= kColListSizeLast; ++i) v << MatReal(at(i) / 10.0);
    for (int i = kColListBucklingX; i <= kColListBucklingX + 1; ++i)
        v << MatReal((at(i) < 1 ? 100 : at(i)) / 100.0);
    v << MatReal(at(kColListBracing) / 100.0) << QString::number(at(kColListTubeSteel))
      << QString::number(at(kColListHSteel));
    return v.join(QLatin1Char(' ')).trimmed();
}

// The column grade code (0 STKR400 .. 8 BCR295) of a tube's grade item.
int TubeGradeCode(int item22) {
    return item22 > 0 ? item22 - 1 : MatItem(kMatSteelTube);
}

// A cold-formed square tube without its corner radius.
bool TubeWithoutRadius(const std::array<int16_t, 55>& it) {
    return it[kColListShape] == 2 && it[kColListTubeRadius] < 1 &&
           (MatItem(kMatSteelTube) > 5 || it[kColListTubeSteel] > 6);
}

// The numbers of a section line (as many as parse).
std::vector<double> SectionNumbers(const QString& text) {
    std::vector<double> v;
    for (const QString& t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (!ok) break;
        v.push_back(x);
    }
    return v;
}

} // namespace

bool TCalcMat::GetTubeMpc(const QString& Section, int Dir, int& Grade, float& MpcPlus, float& MpcMinus,
                          float NE, float NL) {
    MpcPlus = MpcMinus = 0.0f;
    const std::vector<double> v = SectionNumbers(Section);
    // 1. The tube grade, item 22 of the line.
    Grade = TubeGradeCode(v.size() > 9 ? static_cast<int>(v[9]) : 0);
    // 2. Cold-formed square tubes only.
    if (v.size() < 8 || static_cast<int>(v[0]) != 2) return false;
    if (Grade != 0 && Grade != 2 && Grade != 6 && Grade != 7 && Grade != 8) return false;
    // 3. F in units of 10 kN/cm2.
    double F = 2.35;
    switch (Grade) {
    case 2:
    case 3:
        F = 3.25;
        break;
    case 4:
        F = 3.5;
        break;
    case 5:
        F = 4.4;
        break;
    case 7:
        F = 3.35;
        break;
    case 8:
        F = 2.95;
        break;
    default:
        break;
    }
    // 4. cm.
    const double D = (Dir == 0 ? v[1] : v[2]) / 10.0, W = (Dir == 0 ? v[2] : v[1]) / 10.0;
    const double t = v[3] / 10.0, r = v[4] / 10.0;
    // A wall that leaves no tube has no plastic moment.
    if (t <= 0 || 2 * t >= D || 2 * t >= W) return true;
    // 5. Plastic modulus with the rounded corners.
    double Zo = W * D * D / 4.0, Zi = (W - 2 * t) * (D - 2 * t) * (D - 2 * t) / 4.0;
    if (r > 0.001) {
        Zo -= 0.4292 * r * r * (D - 0.4467 * r);
        Zi -= 0.4292 * (r - t) * (r - t) * ((D - 2 * t) - 0.4467 * (r - t));
    }
    const double Zp = Zo - Zi;
    // 6.
    const double A = 2 * W * t + 2 * t * (D - 2 * t);
    const double Ny = A * F;
    // 7. kN.m.
    const auto mpc = [&](double N) {
        const double n = 0.1 * N / Ny;
        double factor;
        if (n > 1)
            factor = 0;
        else if (n < 0)
            factor = F;
        else if (n > 0.5)
            factor = 1.333 * (1 - n) * F;
        else
            factor = (1 - 1.333 * n * n) * F;
        return static_cast<float>(Zp * factor * 0.1);
    };
    MpcPlus = mpc(double(NL) + NE);
    MpcMinus = mpc(double(NL) - NE);
    return true;
}

namespace {

// W199: per column its X-direction length (three Singles), kept by the pass
// over the X frames for the block the Y frames write.
constexpr int kSteelW199Bytes = 12;

// The steel column at (P, F) of a Y frame with its W3 record.
struct TSteelColumn {
    int Member = 0, P = 0, F = 0, Key = -1;
    float L = 0.0f, LX = 0.0f; // its length and its length in the X frame (cm)
    bool Slash = false;        // left out of the detailed output
    QString Section;
    TColWorkRec W3;
    // Result Single 18 + k (long-term), 29 + k (X seismic), 40 + k (Y seismic).
    float Lc(int k) const { return W3.Rslt[static_cast<std::size_t>(18 + k)]; }
    float Xc(int k) const { return W3.Rslt[static_cast<std::size_t>(29 + k)]; }
    float Yc(int k) const { return W3.Rslt[static_cast<std::size_t>(40 + k)]; }
};

// The steel column kinds (the seismic and the wind export) on the export
// skeleton: the steel sections of each floor, the two header lines, the X
// frames keep each column's length in W199, the Y frames write one block a
// steel column with a section.
class TSteelColumnExport : public TMemberExport {
public:
    explicit TSteelColumnExport(TCalcMat& mat) : TMemberExport(mat) {}

    void CollectFloor(int f) override;
    void OpenFiles() override;
    void WriteHeader() override;
    int PosEnd() const override { return nStepNum + 1; }
    int FloorEnd() const override { return JikuKaiNum[2]; }
    bool Takes(const TExportFrame&, int p, int f) const override {
        const int member = FramePt(p, f, kFrameColumnNumber);
        return FramePt(p, f, kFrameColumn) != -1 && member >= 1 && member <= nW3Num;
    }
    bool WriteMember(const TExportFrame& frame, int p, int f) override;
    void CloseFiles() override;

protected:
    // The kind's story values of floor f (loaded), before its sections.
    virtual void StoryValues(int) {}
    // A column of an X frame.
    virtual void XColumn(const TExportFrame&, int /*member*/, int /*p*/, int /*f*/) {}
    // The block of a steel column of a Y frame.
    virtual void WriteColumn(const TExportFrame& frame, const TSteelColumn& c) = 0;
    // The block's first three lines: name, identification (and `more`),
    // section line with the W3 words 18 and 19 / 100.
    void WriteHead(const TExportFrame& frame, const TSteelColumn& c, const QStringList& more);
    const QString& SectionText(const TSteelColumn& c) const { return FTexts[c.Key]; }

private:
    QStringList FKeys, FTexts;                       // "floor:name" and section line of each section
    TDesignations FDesignated{kNodeColumnOut};
    std::array<float, kMaxFloor> FH{};
    kv::TBinaryFile FW3{kv::TIOCheck::Raise}, FW199{kv::TIOCheck::Raise};
};

void TSteelColumnExport::CollectFloor(int f) {
    StoryValues(f);
    for (const QString& entry : ColumnName) {
        const int t = kv::TryListEntryNumber(entry).value_or(-1);
        if (t < 0 || t >= kListCount) continue;
        const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(t)];
        if (it[kColListKind] != 1) continue;
        // Still exported: the check takes no corner radius then.
        if (TubeWithoutRadius(it)) AddCheckMessage(610, -1, -1, -1, -1);
        FKeys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        FTexts << SteelColumnText(it);
    }
    FDesignated.AddFloor();
}

void TSteelColumnExport::OpenFiles() {
    FH = TCalcMat::StoryLengths();
    CreateZeroedWork(199, kSteelW199Bytes, std::max(nW3Num, 0) + 1);
    FW3.OpenRead(WorkFileName(kColumnWorkFile));
    FW199.OpenUpdate(WorkFileName(kW199MatScratch));
}

void TSteelColumnExport::WriteHeader() {
    QStringList a;
    for (int i :
         {kMatSteelTube, kMatColumnWebBending, kMatColdTubeStress, kMatBaseAtGirderFace, kMatSteelColumn})
        a << QString::number(MatItem(i));
    Mat.ExpFile.WriteLine(a.join(QLatin1Char(' ')));
    Mat.ExpFile.WriteLine(QStringList{MatReal(MatItem(kMatWebColumnFixed) / 100.0),
                                      MatReal(MatItem(kMatWebColumn) / 100.0),
                                      QString::number(MatItem(kMatAutoBuckling))}
                              .join(QLatin1Char(' ')));
}

bool TSteelColumnExport::WriteMember(const TExportFrame& frame, int p, int f) {
    const int member = FramePt(p, f, kFrameColumnNumber);
    const float L = TCalcMat::ColumnLength(FH, p, f);
    const int64_t rec199 = int64_t(member - 1) * kSteelW199Bytes;
    if (rec199 + kSteelW199Bytes > FW199.Size()) WorkRecordMissing(FW199);
    if (frame.XFrame) {
        XColumn(frame, member, p, f);
        FW199.Seek(rec199);
        FW199.WriteSingles(std::array<float, 3>{L, 0.0f, 0.0f});
        return false;
    }
    TSteelColumn c;
    c.Member = member;
    c.P = p;
    c.F = f;
    c.L = L;
    c.Slash = FDesignated.Undesignated(0, FramePt(p, f, kFrameNodeNumber));
    c.W3 = ReadColumnWork(FW3, member);
    if (c.W3.Data[0] != 1) return false;
    c.Section = FrameSectionName(FramePt(p, f, kFrameColumnName));
    c.Key = static_cast<int>(FKeys.indexOf(QString::number(f) + QLatin1Char(':') + c.Section));
    if (c.Key < 0) return false;
    std::array<float, 3> x{};
    FW199.Seek(rec199);
    FW199.ReadSingles(x);
    c.LX = x[0];
    WriteColumn(frame, c);
    return true;
}

void TSteelColumnExport::CloseFiles() {
    FW3.Close();
    FW199.Close();
    DeleteWorkFile(kW199MatScratch);
}

void TSteelColumnExport::WriteHead(const TExportFrame& frame, const TSteelColumn& c,
                                   const QStringList& more) {
    Mat.ExpFile.WriteLine(ColumnBlockName(frame, c.P, c.F, c.Section, c.Slash));
    Mat.ExpFile.WriteLine((ColumnBlockId(frame, c.P, c.F) + more).join(QLatin1Char(' ')));
    Mat.ExpFile.WriteLine(FTexts[c.Key] + QLatin1Char(' ') + MatReal(c.W3.Data[18] / 100.0) +
                          QLatin1Char(' ') + MatReal(c.W3.Data[19] / 100.0));
}

// ---------------------------------------------------------------------------
// The seismic export: W197 (the plastic moments of cold-formed square tubes
// under axial force), NodeInt item kNodeBaseColumn (the columns of the base
// floor), seven lines a column.
// ---------------------------------------------------------------------------

class TSteelColumnKind final : public TSteelColumnExport {
public:
    TSteelColumnKind(TCalcMat& mat, int snowFlag, int baseFlag, int baseFloor)
        : TSteelColumnExport(mat), FSnowFlag(snowFlag), FBaseFlag(baseFlag), FBaseFloor(baseFloor) {}

    void OpenFiles() override;
    void CloseFiles() override;

private:
    void StoryValues(int f) override;
    void XColumn(const TExportFrame& frame, int member, int p, int f) override;
    void WriteColumn(const TExportFrame& frame, const TSteelColumn& c) override;
    void WriteTubeMoments(const TSteelColumn& c, const QString& text);
    bool Pinned(const TSteelColumn& c) const;
    // The force line of direction d before its factors and cases.
    std::array<float, 18> ForceValues(const TSteelColumn& c, int d) const;
    // The brace factor of route 2-1 and the tube factors.
    void ApplyFactors(const TSteelColumn& c, int d, const QString& text, std::array<float, 18>& v) const;
    void WriteDirection(const TSteelColumn& c, int d, const QString& text, const std::array<float, 14>& m,
                        const std::array<float, 14>& s);

    const int FSnowFlag, FBaseFlag, FBaseFloor;
    bool FBraceAxial = false;
    float FSnowRatio = 0.0f;
    kv::TBinaryFile FW197{kv::TIOCheck::Raise};
    std::unique_ptr<kv::TBinaryFile> FW31, FW41;
};

// The case values of direction d of a column record: moments top and
// bottom, shears top and bottom.
std::array<int, 4> CaseItems(int d) {
    return d == 0 ? std::array<int, 4>{2, 0, 4, 3} : std::array<int, 4>{7, 5, 9, 8};
}

void TSteelColumnKind::StoryValues(int f) {
    SetStoryBraceFactors(f);
}

void TSteelColumnKind::OpenFiles() {
    CreateZeroedWork(197, 16, std::max(nW3Num, 0) + 1);
    FW197.OpenUpdate(WorkFileName(kW197ColumnTube));
    if (FSnowFlag > 0) FW31 = OpenWorkInput(kW31SnowColumn);
    if (FBaseFlag == 2) FW41 = OpenWorkInput(kW41BaseColumn);
    FSnowRatio = TCalcMat::GetSnowRatio();
    FBraceAxial = MatItem(kMatBraceAxialToColumn) == 1;
    TSteelColumnExport::OpenFiles();
}

void TSteelColumnKind::CloseFiles() {
    TSteelColumnExport::CloseFiles();
    FW197.Close();
    if (FW31) FW31->Close();
    if (FW41) FW41->Close();
}

void TSteelColumnKind::XColumn(const TExportFrame& frame, int member, int p, int f) {
    // The columns of the base floor, for the base export.
    if (f == FBaseFloor && p < kMaxAxis && frame.W < kMaxAxis)
        Mat.NodeInt[static_cast<std::size_t>(p)][static_cast<std::size_t>(frame.W)]
                   [TCalcMat::kNodeBaseColumn] = static_cast<int16_t>(member);
}

void TSteelColumnKind::WriteColumn(const TExportFrame& frame, const TSteelColumn& c) {
    const QString& text = SectionText(c);
    WriteTubeMoments(c, text);
    WriteHead(frame, c,
              {QString::number(Pinned(c) ? 1 : 0), QString::number(FSnowFlag > 0 ? SnowOpt[kSnowKind] : 0)});
    std::array<float, 14> m{}, s{};
    if (FW41) ReadMemberSingles(*FW41, c.Member, m);
    if (FW31) ReadMemberSingles(*FW31, c.Member, s);
    for (int d = 0; d < 2; ++d) WriteDirection(c, d, text, m, s);
}

void TSteelColumnKind::WriteTubeMoments(const TSteelColumn& c, const QString& text) {
    // The plastic moments of a cold-formed tube under the axial forces.
    int grade = 0;
    std::array<float, 4> mpc{};
    const bool cold = TCalcMat::GetTubeMpc(text, 0, grade, mpc[0], mpc[1], c.Xc(10), c.Lc(10));
    TCalcMat::GetTubeMpc(text, 1, grade, mpc[2], mpc[3], c.Yc(10), c.Lc(10));
    if (cold) ++DesignOptA[kDesColdTubes];
    const int64_t at197 = int64_t(c.Member - 1) * 16;
    if (at197 + 16 > FW197.Size()) WorkRecordMissing(FW197);
    FW197.Seek(at197);
    FW197.WriteSingles(mpc);
}

bool TSteelColumnKind::Pinned(const TSteelColumn& c) const {
    // Pinned by the routes of both directions, or at both ends about both
    // axes without springs.
    const auto pinRoute = [](int r) { return r == kRoute1 || r == kRoute3; };
    const auto& a = c.W3.Data;
    return (pinRoute(MatRoute(0)) && pinRoute(MatRoute(1))) ||
           (a[8] == 1 && a[9] == 1 && a[12] == 1 && a[13] == 1 && a[10] == 0 && a[11] == 0 && a[14] == 0 &&
            a[15] == 0);
}

std::array<float, 18> TSteelColumnKind::ForceValues(const TSteelColumn& c, int d) const {
    // L, N, the long-term moments and shears (top, bottom), the seismic
    // axial force, moments and shears, the base offset, the moments of the
    // other direction's case, the reversed case's axial force.
    const std::array<int, 4> k = CaseItems(d);
    const auto E = [&](int i) { return d == 0 ? c.Xc(i) : c.Yc(i); };
    std::array<float, 18> v{};
    v[0] = d == 0 ? c.LX : c.L;
    v[1] = c.Lc(10) + (FBraceAxial ? c.W3.Rslt[55] : 0.0f);
    for (int i = 0; i < 4; ++i) {
        v[static_cast<std::size_t>(2 + i)] = c.Lc(k[static_cast<std::size_t>(i)]);
        v[static_cast<std::size_t>(7 + i)] = E(k[static_cast<std::size_t>(i)]);
    }
    v[6] = E(10);
    v[12] = c.F == FBaseFloor ? static_cast<float>(KaiLevel[static_cast<std::size_t>(c.F)]) * 0.05f : 0.0f;
    v[13] = d == 0 ? c.Xc(7) : c.Yc(2);
    v[14] = d == 0 ? c.Xc(5) : c.Yc(0);
    v[17] = c.W3.Rslt[d == 0 ? 66 : 77];
    return v;
}

void TSteelColumnKind::ApplyFactors(const TSteelColumn& c, int d, const QString& text,
                                    std::array<float, 18>& v) const {
    // 1. The brace factor of route 2-1.
    const auto& ks = KaiStory[static_cast<std::size_t>(c.F)];
    if (MatItem(kMatBraceStress) == 1 && MatRoute(d) == kRoute2_1) {
        const float own = ks[static_cast<std::size_t>(kMatStoryBraceX + kMatStoryBraceStep * d)];
        const float top = ks[static_cast<std::size_t>(kMatStoryBraceTopX + kMatStoryBraceStep * d)];
        for (int i = 7; i <= 10; ++i) v[static_cast<std::size_t>(i)] *= own;
        v[6] *= top;
        v[17] *= top;
    }
    // 2. The tube factors.
    const bool tube = text.startsWith(QLatin1Char('2'));
    v[15] = v[16] = tube ? 1.0f : 0.0f;
    if (!tube || MatItem(kMatColdTubeStress) != 1) return;
    const int code = TubeGradeCode(static_cast<int>(SectionNumbers(text).at(9)));
    const float sf = GetColStressFactor(code);
    if (MatRoute(d) < kRoute2_1) {
        for (int i = 6; i <= 10; ++i) v[static_cast<std::size_t>(i)] *= sf;
        v[17] *= sf;
        v[15] = v[16] = sf;
    } else if (c.F == FBaseFloor && (code == 0 || code == 2)) {
        v[6] *= sf;
        v[8] *= sf;
        v[17] *= sf;
        v[16] = sf;
    }
}

void TSteelColumnKind::WriteDirection(const TSteelColumn& c, int d, const QString& text,
                                      const std::array<float, 14>& m, const std::array<float, 14>& s) {
    const std::array<int, 4> k = CaseItems(d);
    std::array<float, 18> v = ForceValues(c, d);
    ApplyFactors(c, d, text, v);
    // 3. The mat-foundation case.
    if (FW41) {
        v[1] += m[10] + (FBraceAxial ? m[11] : 0.0f);
        for (int i = 0; i < 4; ++i)
            v[static_cast<std::size_t>(2 + i)] += m[static_cast<std::size_t>(k[static_cast<std::size_t>(i)])];
    }
    // Snow line, from the values before rounding.
    std::array<float, 18> u{};
    u[0] = v[0];
    if (FW31) {
        const float r = FSnowRatio;
        u[1] = v[1] + r * s[10] + (FBraceAxial ? r * s[11] : 0.0f);
        u[6] = s[10];
        for (int i = 0; i < 4; ++i) {
            const float si = s[static_cast<std::size_t>(k[static_cast<std::size_t>(i)])];
            u[static_cast<std::size_t>(2 + i)] = v[static_cast<std::size_t>(2 + i)] + r * si;
            u[static_cast<std::size_t>(7 + i)] = si;
        }
        for (int i = 1; i <= 10; ++i)
            u[static_cast<std::size_t>(i)] = RoundHalfEven(u[static_cast<std::size_t>(i)]);
    }
    for (int i = 1; i < 18; ++i)
        if (i != 11 && i != 12 && i != 15 && i != 16)
            v[static_cast<std::size_t>(i)] = RoundHalfEven(v[static_cast<std::size_t>(i)]);
    Mat.ExpFile.WriteLine(TCalcMat::GetRealText(v, 17));
    Mat.ExpFile.WriteLine(TCalcMat::GetRealText(u, 17));
}

// ---------------------------------------------------------------------------
// The wind export: ten lines a column.
// ---------------------------------------------------------------------------

class TWindColumnKind final : public TSteelColumnExport {
public:
    using TSteelColumnExport::TSteelColumnExport;

    void OpenFiles() override;
    void CloseFiles() override;

private:
    void WriteColumn(const TExportFrame& frame, const TSteelColumn& c) override;

    float FSnowShare = 0.0f;
    std::unique_ptr<kv::TBinaryFile> FW45, FW31;
};

void TWindColumnKind::OpenFiles() {
    // Heavy snow: the share of the snow load that does not act with the wind
    // is taken off the long-term values.
    const bool heavySnow = SnowOpt[kSnowKind] == 2 && SnowOpt[kSnowCaseDone] > 0;
    FSnowShare = MatItem(kMatSnowWithoutWind) != 0
                     ? MatItem(kMatSnowLong) / 100.0f
                     : (MatItem(kMatSnowLong) - MatItem(kMatSnowShort)) / 100.0f;
    FW45 = OpenWorkInput(kW45WindColumn);
    if (heavySnow) FW31 = OpenWorkInput(kW31SnowColumn);
    TSteelColumnExport::OpenFiles();
}

void TWindColumnKind::CloseFiles() {
    TSteelColumnExport::CloseFiles();
    FW45->Close();
    if (FW31) FW31->Close();
}

void TWindColumnKind::WriteColumn(const TExportFrame& frame, const TSteelColumn& col) {
    std::array<float, 14> s{};
    if (FW31) ReadMemberSingles(*FW31, col.Member, s);
    std::array<float, 95> wv{};
    ReadMemberSingles(*FW45, col.Member, wv);
    WriteHead(frame, col, {});
    const float c = FSnowShare;
    for (int d = 0; d < 2; ++d) {
        // L, N, moments top, centre, bottom, shears top, bottom.
        const std::array<int, 5> k =
            d == 0 ? std::array<int, 5>{2, 1, 0, 4, 3} : std::array<int, 5>{7, 6, 5, 9, 8};
        std::array<float, 7> v{};
        v[0] = d == 0 ? col.LX : col.L;
        v[1] = col.Lc(10);
        for (int i = 0; i < 5; ++i)
            v[static_cast<std::size_t>(2 + i)] = col.Lc(k[static_cast<std::size_t>(i)]);
        if (FW31) {
            v[1] -= c * s[10];
            v[2] -= c * s[static_cast<std::size_t>(k[0])];
            v[4] -= c * s[static_cast<std::size_t>(k[2])];
            v[5] -= c * s[static_cast<std::size_t>(k[3])];
            v[6] -= c * s[static_cast<std::size_t>(k[4])];
        }
        Mat.ExpFile.WriteLine(TCalcMat::GetRealText(v, 6));
    }
    // Whether the column carries wind pressure in each case and set.
    std::array<float, 8> flags{};
    for (int i = 0; i < 4; ++i) {
        flags[static_cast<std::size_t>(2 * i)] =
            std::abs(wv[static_cast<std::size_t>(10 * i + 2)]) > 0.001f ? 1.1f : 0.1f;
        flags[static_cast<std::size_t>(2 * i + 1)] =
            std::abs(wv[static_cast<std::size_t>(10 * i + 7)]) > 0.001f ? 1.1f : 0.1f;
    }
    Mat.ExpFile.WriteLine(TCalcMat::GetRealText(flags, 7));
    for (int i = 0; i < 4; ++i) {
        std::array<float, 11> v{};
        const std::array<int, 11> k = {10, 2, 1, 0, 4, 3, 7, 6, 5, 9, 8};
        for (int j = 0; j < 11; ++j)
            v[static_cast<std::size_t>(j)] =
                wv[static_cast<std::size_t>(40 + 11 * i + k[static_cast<std::size_t>(j)])];
        Mat.ExpFile.WriteLine(TCalcMat::GetRealText(v, 10));
    }
}

// ---------------------------------------------------------------------------
// The exposed column bases: the grid points of the base floor that NodeInt
// marks, six lines a base.
// ---------------------------------------------------------------------------

class TBaseExport final : public TMemberExport {
public:
    TBaseExport(TCalcMat& mat, int baseFloor) : TMemberExport(mat), FBaseFloor(baseFloor) {}

    // The bases take their values from the base floor, which the walk loads.
    void CollectFloor(int) override {}
    void OpenFiles() override { FW3.OpenRead(WorkFileName(kColumnWorkFile)); }
    void WriteHeader() override;
    int PosEnd() const override { return JikuKaiNum[1] + 1; }
    int FloorEnd() const override { return 1; }
    int PointFloor() const override { return FBaseFloor; }
    bool Takes(const TExportFrame& frame, int p, int f) const override {
        return !frame.XFrame && f == FBaseFloor && BaseColumn(frame.Number, p) != nullptr;
    }
    bool WriteMember(const TExportFrame& frame, int p, int f) override;
    void CloseFiles() override { FW3.Close(); }

private:
    // The steel column section of grid point (x, y) of the loaded floor
    // when the column has a base of the list, else null; its ColumnName entry.
    const std::array<int16_t, 55>* BaseColumn(int x, int y, int* entry = nullptr) const;
    // The per-direction values of the header and the section lines.
    void DirectionFactors();
    QString SectionLine(const std::array<int16_t, 55>& it, int base) const;
    QString FootForces(int member) const;

    const int FBaseFloor;
    // Per direction: route factor, the ultimate and the connection check
    // switches, the ultimate stress factor and the tube factors (BCP, BCR,
    // others); the base offset (mm).
    std::array<float, 2> FRF{1.0f, 1.0f}, FAlpha{1.0f, 1.0f};
    std::array<int, 2> FF1{}, FF2{};
    std::array<std::array<float, 3>, 2> FTF{{{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}};
    float FBO = 0.0f;
    mutable kv::TBinaryFile FW3{kv::TIOCheck::Raise};
};

void TBaseExport::DirectionFactors() {
    const int nF = JikuKaiNum[2];
    const bool inner = MatItem(kMatDiaphragm) == 0;
    for (int d = 0; d < 2; ++d) {
        const auto D = static_cast<std::size_t>(d);
        const int route = MatRoute(d);
        if (route == kRoute2_1 && MatItem(kMatBraceStress) == 1) {
            // A base floor at the top has no storey above: the factor stays 1.
            float largest = 0.0f;
            for (int k = std::max(FBaseFloor, 0); k < nF; ++k)
                largest = std::max(largest, static_cast<float>(KaiLoad[static_cast<std::size_t>(
                                                k)][static_cast<std::size_t>(kLoadBraceUpX + d)]));
            if (largest > 0.0f) FRF[D] = largest / 1000.0f;
        }
        if (route > 1) {
            if (MatItem(kMatBaseStressCheck) > 0) {
                FF1[D] = 1;
                FAlpha[D] = route == kRoute2_1 ? FRF[D] + 1.0f : 1.667f;
            }
            if (MatItem(kMatBaseJointCheck) > 0) FF1[D] = FF2[D] = 1;
        }
        if (MatItem(kMatColdTubeStress) > 0) {
            if (route < kRoute2_1)
                FTF[D] =
                    inner ? std::array<float, 3>{1.1f, 1.2f, 1.3f} : std::array<float, 3>{1.2f, 1.3f, 1.4f};
            else
                FTF[D][2] = inner ? 1.3f : 1.4f;
        }
    }
    // The base offset of the lowest steel floor at the girder face.
    FBO = FBaseFloor == LowestSteelFloor() && MatItem(kMatBaseAtGirderFace) > 0
              ? 0.5f * static_cast<float>(KaiLevel[static_cast<std::size_t>(FBaseFloor)])
              : 0.0f;
}

void TBaseExport::WriteHeader() {
    DirectionFactors();
    Mat.ExpFile.WriteLine(QStringList{QString::number(FF1[0]), QString::number(FF1[1]),
                                      MatFixed("%6.3f", FAlpha[0]), MatFixed("%6.3f", FAlpha[1]),
                                      QString::number(FF2[0]), QString::number(FF2[1]),
                                      QString::number(MatItem(kMatBaseBCR295As400))}
                              .join(QLatin1Char(' ')));
    // The bases of each list entry are counted anew.
    for (int b = 1; b <= nBaseList && b < static_cast<int>(BaseList.size()); ++b)
        BaseList[static_cast<std::size_t>(b)].Data[kBaseSecUses] = 0;
}

const std::array<int16_t, 55>* TBaseExport::BaseColumn(int x, int y, int* entry) const {
    const GridPoint& g = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const int member =
        Mat.NodeInt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][TCalcMat::kNodeBaseColumn];
    const int row = g[kNodeColumn];
    if (row < 0 || row > nColumnInfo || member <= 0 || member > nW3Num) return nullptr;
    const int e = ColumnInfo[static_cast<std::size_t>(row)][kColSection];
    if (e < 0 || e >= ColumnName.size()) return nullptr;
    const int t = kv::TryListEntryNumber(ColumnName[e]).value_or(-1);
    if (t < 0 || t >= kListCount) return nullptr;
    const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(t)];
    if (it[kColListKind] != 1 || it[kColListBase] < 1 || it[kColListBase] > nBaseList) return nullptr;
    if (entry) *entry = e;
    return &it;
}

bool TBaseExport::WriteMember(const TExportFrame& frame, int y, int f) {
    const int x = frame.Number;
    int entry = -1;
    const std::array<int16_t, 55>& it = *BaseColumn(x, y, &entry);
    const int base = it[kColListBase];
    ++BaseList[static_cast<std::size_t>(base)].Data[kBaseSecUses];
    // 1. Name.
    const GridPoint& g = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    Mat.ExpFile.WriteLine(
        MatItem(kMatDetailAll) == 0 && g[kNodeColumnOut] == 0
            ? QStringLiteral("/")
            : kv::ListEntryName(ColumnName[entry]) + QLatin1Char(':') + frame.AxisName(y) + QLatin1Char('/') +
                  JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] + QLatin1Char('/') + frame.Name);
    // 2. Key.
    Mat.ExpFile.WriteLine(QStringLiteral("0 1 %1 %2 %3").arg(x).arg(f).arg(y));
    // 3. Section, grade, base and bolts, factors.
    Mat.ExpFile.WriteLine(SectionLine(it, base));
    // 4. and 5. The strength points.
    const BaseSection& sec = BaseList[static_cast<std::size_t>(base)];
    for (const auto* res : {&sec.Res1, &sec.Res2}) {
        QStringList r;
        for (const auto& point : *res)
            for (float x4 : point) r << MatFixed("%10.1f", x4);
        Mat.ExpFile.WriteLine(r.join(QLatin1Char(' ')));
    }
    // 6. The column's forces at its foot.
    Mat.ExpFile.WriteLine(FootForces(
        Mat.NodeInt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][TCalcMat::kNodeBaseColumn]));
    return true;
}

QString TBaseExport::SectionLine(const std::array<int16_t, 55>& it, int base) const {
    const BaseSection& sec = BaseList[static_cast<std::size_t>(base)];
    const int shape = it[kColListShape];
    QStringList v;
    v << QString::number(std::max<int>(shape, 0));
    for (int i = kColListSize; i <= kColListSizeLast; ++i)
        v << MatReal(std::max<int>(it[static_cast<std::size_t>(i)], 0) / 10.0);
    const int hSteel = it[kColListHSteel];
    const int code = shape >= 2 ? TubeGradeCode(it[kColListTubeSteel])
                                : (hSteel > 0 ? hSteel - 1 : MatItem(kMatSteelColumn));
    v << QString::number(code) << QString::number(base);
    for (int i = kBaseSecBolts; i <= kBaseSecBolts + 2; ++i)
        v << QString::number(sec.Data[static_cast<std::size_t>(i)]);
    float T0 = 1.0f, T1 = 1.0f;
    if (shape == 2) {
        const std::size_t k = code == 6 || code == 7 ? 0 : code == 8 ? 1 : 2;
        T0 = FTF[0][k];
        T1 = FTF[1][k];
    }
    v << MatFixed("%6.3f", FRF[0]) << MatFixed("%6.3f", FRF[1]) << MatFixed("%6.3f", T0)
      << MatFixed("%6.3f", T1);
    return v.join(QLatin1Char(' '));
}

QString TBaseExport::FootForces(int member) const {
    const TColWorkRec w3 = ReadColumnWork(FW3, member);
    const auto& rs = w3.Rslt;
    const auto L = [&](int k) { return rs[static_cast<std::size_t>(18 + k)]; };
    const auto X = [&](int k) { return rs[static_cast<std::size_t>(29 + k)]; };
    const auto Y = [&](int k) { return rs[static_cast<std::size_t>(40 + k)]; };
    const std::array<float, 13> f6 = {L(10) + (MatItem(kMatBraceAxialToColumn) == 1 ? rs[55] : 0.0f),
                                      std::abs(L(0)),
                                      std::abs(L(3)),
                                      X(10),
                                      std::abs(X(0)),
                                      std::abs(X(3)),
                                      FBO,
                                      std::abs(L(5)),
                                      std::abs(L(8)),
                                      Y(10),
                                      std::abs(Y(5)),
                                      std::abs(Y(8)),
                                      FBO};
    QStringList r;
    for (float x13 : f6) r << MatFixed("%10.1f", x13);
    return r.join(QLatin1Char(' '));
}

} // namespace

std::unique_ptr<TMemberExport> MakeSteelColumnKind(TCalcMat& mat, int snowFlag, int baseFlag, int baseFloor) {
    return std::make_unique<TSteelColumnKind>(mat, snowFlag, baseFlag, baseFloor);
}

std::unique_ptr<TMemberExport> MakeWindColumnKind(TCalcMat& mat) {
    return std::make_unique<TWindColumnKind>(mat);
}

std::unique_ptr<TMemberExport> MakeColumnBaseKind(TCalcMat& mat, int baseFloor) {
    return std::make_unique<TBaseExport>(mat, baseFloor);
}

int TCalcMat::ExportColS(int SnowFlag, int BaseFlag, int BaseFloor) {
    return RunMemberExport(*this, *MakeSteelColumnKind(*this, SnowFlag, BaseFlag, BaseFloor));
}

int TCalcMat::ExportWindColS() {
    return RunMemberExport(*this, *MakeWindColumnKind(*this));
}

int TCalcMat::ExportBaseS(int BaseFloor) {
    return RunMemberExport(*this, *MakeColumnBaseKind(*this, BaseFloor));
}

} // namespace kv6
