// The steel column exports of the section design: the steel section texts,
// the two passes over the frames (the X frames keep each column's length in
// W199 and mark the columns of the lowest steel floor in NodeInt, the Y
// frames write one block a column), the route and tube factors of the
// seismic forces, the plastic moments of cold-formed square tubes under
// axial force (W197), the wind-case export and the exposed column bases.
#include "section/CalcMat.h"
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

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

int SRoute(int d) {
    return GlobalOpt[static_cast<std::size_t>(kOptRouteX + d)];
}

QString SFixed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

[[noreturn]] void SRecordMissing(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("work record missing"), f.FileName());
}

// The steel section line of a column list entry: shape, H, B, tw, tf, r
// (mm), the buckling length ratios of X and Y (below 1 taken as 1), the
// lateral bracing spacing (m), the tube and the H-shape grade; negative
// items as 0.
QString SteelColumnText(const std::array<int16_t, 55>& it) {
    const auto at = [&](int i) { return std::max<int>(it[static_cast<std::size_t>(i)], 0); };
    QStringList v;
    v << QString::number(at(1));
    for (int i = 2; i <= 6; ++i) v << kv::FloatToStr(at(i) / 10.0);
    for (int i = 19; i <= 20; ++i) v << kv::FloatToStr((at(i) < 1 ? 100 : at(i)) / 100.0);
    v << kv::FloatToStr(at(21) / 100.0) << QString::number(at(22)) << QString::number(at(23));
    return v.join(QLatin1Char(' ')).trimmed();
}

// The column grade code (0 STKR400 .. 8 BCR295) of a tube's grade item.
int TubeGradeCode(int item22) {
    return item22 > 0 ? item22 - 1 : MatItem(kMatSteelTube);
}

// A cold-formed square tube without its corner radius.
bool TubeWithoutRadius(const std::array<int16_t, 55>& it) {
    return it[1] == 2 && it[5] < 1 && (MatItem(kMatSteelTube) > 5 || it[22] > 6);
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

// Steel sections, keys and designations shared by the steel column exports.
struct TSteelSections {
    QStringList Keys, Texts;
    std::vector<int16_t> Designated;
    int Find(int f, const QString& section) const {
        return static_cast<int>(Keys.indexOf(QString::number(f) + QLatin1Char(':') + section));
    }
};

TSteelSections CollectSteelSections(const std::function<void(int)>& perFloor) {
    TSteelSections s;
    s.Designated.assign(static_cast<std::size_t>(std::max(nW4Num, 0) + 1), 0);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        LoadFloor(f, 1);
        if (perFloor) perFloor(f);
        for (const QString& entry : ColumnName) {
            const int t = kv::TryListEntryNumber(entry).value_or(-1);
            if (t < 0 || t >= kListCount) continue;
            const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(t)];
            if (it[0] != 1) continue;
            // Still exported: the check takes no corner radius then.
            if (TubeWithoutRadius(it)) AddCheckMessage(610, -1, -1, -1, -1);
            s.Keys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
            s.Texts << SteelColumnText(it);
        }
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                const GridPoint& g = NodeInfo[static_cast<std::size_t>(ix)][static_cast<std::size_t>(iy)];
                const int node = g[kNodeNumber];
                if (node < 0 || node >= static_cast<int>(s.Designated.size())) continue;
                if (g[kNodeColumnOut] > 0) s.Designated[static_cast<std::size_t>(node)] = 1;
            }
    }
    return s;
}

// The two header lines of both steel column exports.
void WriteSteelHeader(TMatExportFile& file) {
    QStringList a;
    for (int i :
         {kMatSteelTube, kMatColumnWebBending, kMatColdTubeStress, kMatBaseAtGirderFace, kMatSteelColumn})
        a << QString::number(MatItem(i));
    file.WriteLine(a.join(QLatin1Char(' ')));
    file.WriteLine(QStringList{kv::FloatToStr(MatItem(kMatWebColumnFixed) / 100.0),
                               kv::FloatToStr(MatItem(kMatWebColumn) / 100.0),
                               QString::number(MatItem(kMatAutoBuckling))}
                       .join(QLatin1Char(' ')));
}

// The name line of a column of the Y frame at position p, floor f.
QString SteelColumnName(bool slash, int f, int xAxis, int p, const QString& section) {
    if (slash) return QStringLiteral("/");
    return TCalcMat::GetKaiName(f, section) + QLatin1Char(':') +
           JikuKaiName[static_cast<std::size_t>(xAxis)] + QLatin1Char('/') +
           JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] + QLatin1Char('/') +
           JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + p)];
}

// A column record of a work file of 14 (W31, W41) or 95 (W45) Singles.
template <std::size_t N> void ReadColumnCase(kv::TBinaryFile& file, int member, std::array<float, N>& v) {
    const int64_t size = static_cast<int64_t>(N) * 4;
    const int64_t at = int64_t(member - 1) * size;
    if (at + size > file.Size()) SRecordMissing(file);
    file.Seek(at);
    file.ReadSingles(v);
}

std::unique_ptr<kv::TBinaryFile> OpenInput(int n) {
    auto f = std::make_unique<kv::TBinaryFile>(kv::TIOCheck::Raise);
    f->OpenRead(WorkFileName(n));
    return f;
}

// The walk of the steel column exports over the frames: X frames record the
// member length in W199 (12-byte records) and call xColumn (member, p, f,
// frame), Y frames call write for every steel column with a key.
struct TSteelColumn {
    int Member, P, F, Frame, Key;
    float L, LX;
    bool Slash;
    std::array<int16_t, kColumnDataItems> Data;
    std::array<float, 80> Rs;
};

int WalkSteelColumns(const TSteelSections& sections, const std::function<void(int, int, int, int)>& xColumn,
                     const std::function<void(const TSteelColumn&)>& write) {
    const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    const std::array<float, kMaxFloor> H = TCalcMat::StoryLengths();
    constexpr int kW199Bytes = 12;
    {
        kv::TBinaryFile w199(kv::TIOCheck::Raise);
        w199.Create(WorkFileName(199));
        w199.WriteZeros(static_cast<qint64>(kW199Bytes) * (std::max(nW3Num, 0) + 1));
        w199.Close();
    }
    kv::TBinaryFile w3(kv::TIOCheck::Raise);
    w3.OpenRead(WorkFileName(kColumnWorkFile));
    kv::TBinaryFile w199(kv::TIOCheck::Raise);
    w199.OpenUpdate(WorkFileName(199));
    int count = 0;
    for (int w = 0; w <= nX + nY + 1; ++w) {
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        for (int p = 0; p <= nStepNum; ++p)
            for (int f = 0; f < nF; ++f) {
                if (FramePt(p, f, kFrameColumn) == -1) continue;
                const int member = FramePt(p, f, kFrameColumnNumber);
                if (member < 1 || member > nW3Num) continue;
                const float L = TCalcMat::ColumnLength(H, p, f);
                const int64_t rec199 = int64_t(member - 1) * kW199Bytes;
                if (rec199 + kW199Bytes > w199.Size()) SRecordMissing(w199);
                if (xFrame) {
                    if (xColumn) xColumn(member, p, f, w);
                    w199.Seek(rec199);
                    w199.WriteSingles(std::array<float, 3>{L, 0.0f, 0.0f});
                    continue;
                }
                TSteelColumn c{};
                c.Member = member;
                c.P = p;
                c.F = f;
                c.Frame = w;
                c.L = L;
                const int node = FramePt(p, f, kFrameNodeNumber);
                c.Slash = MatItem(kMatDetailAll) == 0 &&
                          (node < 0 || node >= static_cast<int>(sections.Designated.size()) ||
                           sections.Designated[static_cast<std::size_t>(node)] == 0);
                const int64_t at3 = int64_t(member - 1) * kColumnRecordBytes;
                if (at3 + kColumnRecordBytes > w3.Size()) SRecordMissing(w3);
                w3.Seek(at3);
                w3.ReadInt16s(c.Data);
                w3.ReadSingles(c.Rs);
                if (c.Data[0] != 1) continue;
                const int nameIndex = FramePt(p, f, kFrameColumnName);
                const QString section =
                    nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
                c.Key = sections.Find(f, section);
                if (c.Key < 0) continue;
                std::array<float, 3> x{};
                w199.Seek(rec199);
                w199.ReadSingles(x);
                c.LX = x[0];
                ++count;
                write(c);
            }
    }
    w3.Close();
    w199.Close();
    QFile::remove(WorkFileName(199));
    return count;
}

// Identification items 0..4 of a column block: section name index, "1",
// X axis index, floor, position.
QStringList SteelColumnId(const TSteelColumn& c) {
    return {QString::number(FramePt(c.P, c.F, kFrameColumnName)), QStringLiteral("1"),
            QString::number(c.Frame - JikuKaiNum[1] - 1), QString::number(c.F), QString::number(c.P)};
}

QString SectionLine(const TSteelSections& s, const TSteelColumn& c) {
    return s.Texts[c.Key] + QLatin1Char(' ') + kv::FloatToStr(c.Data[18] / 100.0) + QLatin1Char(' ') +
           kv::FloatToStr(c.Data[19] / 100.0);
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

int TCalcMat::ExportColS(int SnowFlag, int BaseFlag, int BaseFloor) {
    const int nF = JikuKaiNum[2];
    // 1. W197, zeroed.
    {
        kv::TBinaryFile w197(kv::TIOCheck::Raise);
        w197.Create(WorkFileName(197));
        w197.WriteZeros(16 * (static_cast<qint64>(std::max(nW3Num, 0)) + 1));
        w197.Close();
    }
    // 3. The route factors of the floors below the top (brace stress factors
    // of the stress stage, x 1000).
    const TSteelSections sections = CollectSteelSections([&](int f) {
        if (f >= nF) return;
        auto& ks = KaiStory[static_cast<std::size_t>(f)];
        for (int i = 0; i < 4; ++i) ks[static_cast<std::size_t>(i)] = 1.0f;
        if (MatItem(kMatBraceStress) != 1) return;
        for (int d = 0; d < 2; ++d) {
            if (SRoute(d) != kRoute2_1) continue;
            const auto load = [&](int k) {
                return static_cast<float>(
                    KaiLoad[static_cast<std::size_t>(k)][static_cast<std::size_t>(3 + d)]);
            };
            float largest = load(f);
            for (int k = f + 1; k < nF; ++k) largest = std::max(largest, load(k));
            ks[static_cast<std::size_t>(2 * d)] = load(f) / 1000.0f;
            ks[static_cast<std::size_t>(2 * d + 1)] = largest / 1000.0f;
        }
    });
    ExpFile.Rewrite(ExpFileName);
    WriteSteelHeader(ExpFile);

    // 4.
    kv::TBinaryFile w197(kv::TIOCheck::Raise);
    w197.OpenUpdate(WorkFileName(197));
    std::unique_ptr<kv::TBinaryFile> w31, w41;
    if (SnowFlag > 0) w31 = OpenInput(kW31SnowColumn);
    if (BaseFlag == 2) w41 = OpenInput(kW41BaseColumn);
    const float snowRatio = GetSnowRatio();
    const bool braceAxial = MatItem(kMatBraceAxialToColumn) == 1;

    const int count = WalkSteelColumns(
        sections,
        // 5. The columns of the base floor, for the base export.
        [&](int member, int p, int f, int w) {
            if (f == BaseFloor && p < kMaxAxis && w < kMaxAxis)
                NodeInt[static_cast<std::size_t>(p)][static_cast<std::size_t>(w)][10] =
                    static_cast<int16_t>(member);
        },
        // 6.
        [&](const TSteelColumn& c) {
            const QString& text = sections.Texts[c.Key];
            const bool tube = text.startsWith(QLatin1Char('2'));
            const auto& rs = c.Rs;
            const auto Lc = [&](int k) { return rs[static_cast<std::size_t>(18 + k)]; };
            const auto Xc = [&](int k) { return rs[static_cast<std::size_t>(29 + k)]; };
            const auto Yc = [&](int k) { return rs[static_cast<std::size_t>(40 + k)]; };
            // 2. Plastic moments of a cold-formed tube under the axial forces.
            int grade = 0;
            std::array<float, 4> mpc{};
            const bool cold = GetTubeMpc(text, 0, grade, mpc[0], mpc[1], Xc(10), Lc(10));
            GetTubeMpc(text, 1, grade, mpc[2], mpc[3], Yc(10), Lc(10));
            if (cold) ++DesignOptA[kDesColdTubes];
            const int64_t at197 = int64_t(c.Member - 1) * 16;
            if (at197 + 16 > w197.Size()) SRecordMissing(w197);
            w197.Seek(at197);
            w197.WriteSingles(mpc);

            // 4. The block.
            ExpFile.WriteLine(SteelColumnName(c.Slash, c.F, c.Frame - JikuKaiNum[1] - 1, c.P,
                                              WallName[FramePt(c.P, c.F, kFrameColumnName)]));
            const auto pinRoute = [](int r) { return r == kRoute1 || r == kRoute3; };
            const bool pinned = (pinRoute(SRoute(0)) && pinRoute(SRoute(1))) ||
                                (c.Data[8] == 1 && c.Data[9] == 1 && c.Data[12] == 1 && c.Data[13] == 1 &&
                                 c.Data[10] == 0 && c.Data[11] == 0 && c.Data[14] == 0 && c.Data[15] == 0);
            QStringList id = SteelColumnId(c);
            id << QString::number(pinned ? 1 : 0) << QString::number(SnowFlag > 0 ? SnowOpt[0] : 0);
            ExpFile.WriteLine(id.join(QLatin1Char(' ')));
            ExpFile.WriteLine(SectionLine(sections, c));

            const bool baseFloor = c.F == BaseFloor;
            const float N = Lc(10) + (braceAxial ? rs[55] : 0.0f);
            const float offset =
                baseFloor ? static_cast<float>(KaiLevel[static_cast<std::size_t>(c.F)]) * 0.05f : 0.0f;
            std::array<float, 14> m{}, s{};
            if (w41) ReadColumnCase(*w41, c.Member, m);
            if (w31) ReadColumnCase(*w31, c.Member, s);
            const auto& ks = KaiStory[static_cast<std::size_t>(c.F)];
            for (int d = 0; d < 2; ++d) {
                // The case values of the direction: moments top and bottom,
                // shears top and bottom (X 2, 0, 4, 3; Y 7, 5, 9, 8).
                const std::array<int, 4> k =
                    d == 0 ? std::array<int, 4>{2, 0, 4, 3} : std::array<int, 4>{7, 5, 9, 8};
                const auto E = [&](int i) { return d == 0 ? Xc(i) : Yc(i); };
                std::array<float, 18> v{};
                v[0] = d == 0 ? c.LX : c.L;
                v[1] = N;
                for (int i = 0; i < 4; ++i) {
                    v[static_cast<std::size_t>(2 + i)] = Lc(k[static_cast<std::size_t>(i)]);
                    v[static_cast<std::size_t>(7 + i)] = E(k[static_cast<std::size_t>(i)]);
                }
                v[6] = E(10);
                v[12] = offset;
                v[13] = d == 0 ? Xc(7) : Yc(2);
                v[14] = d == 0 ? Xc(5) : Yc(0);
                v[17] = rs[d == 0 ? 66 : 77]; // the reversed case's axial force
                // Factors: 1. the brace factor of route 2-1.
                if (MatItem(kMatBraceStress) == 1 && SRoute(d) == kRoute2_1) {
                    for (int i = 7; i <= 10; ++i)
                        v[static_cast<std::size_t>(i)] *= ks[static_cast<std::size_t>(2 * d)];
                    v[6] *= ks[static_cast<std::size_t>(2 * d + 1)];
                    v[17] *= ks[static_cast<std::size_t>(2 * d + 1)];
                }
                // 2. the tube factors.
                v[15] = v[16] = tube ? 1.0f : 0.0f;
                if (tube && MatItem(kMatColdTubeStress) == 1) {
                    const int code = TubeGradeCode(static_cast<int>(SectionNumbers(text).at(9)));
                    const float sf = GetColStressFactor(code);
                    if (SRoute(d) < kRoute2_1) {
                        for (int i = 6; i <= 10; ++i) v[static_cast<std::size_t>(i)] *= sf;
                        v[17] *= sf;
                        v[15] = v[16] = sf;
                    } else if (baseFloor && (code == 0 || code == 2)) {
                        v[6] *= sf;
                        v[8] *= sf;
                        v[17] *= sf;
                        v[16] = sf;
                    }
                }
                // 3. the mat-foundation case.
                if (w41) {
                    v[1] += m[10] + (braceAxial ? m[11] : 0.0f);
                    for (int i = 0; i < 4; ++i)
                        v[static_cast<std::size_t>(2 + i)] +=
                            m[static_cast<std::size_t>(k[static_cast<std::size_t>(i)])];
                }
                // Snow line, from the values before rounding.
                std::array<float, 18> u{};
                u[0] = v[0];
                if (w31) {
                    const float r = snowRatio;
                    u[1] = v[1] + r * s[10] + (braceAxial ? r * s[11] : 0.0f);
                    u[6] = s[10];
                    for (int i = 0; i < 4; ++i) {
                        const float si = s[static_cast<std::size_t>(k[static_cast<std::size_t>(i)])];
                        u[static_cast<std::size_t>(2 + i)] = v[static_cast<std::size_t>(2 + i)] + r * si;
                        u[static_cast<std::size_t>(7 + i)] = si;
                    }
                    for (int i = 1; i <= 10; ++i)
                        u[static_cast<std::size_t>(i)] = std::nearbyint(u[static_cast<std::size_t>(i)]);
                }
                for (int i = 1; i < 18; ++i)
                    if (i != 11 && i != 12 && i != 15 && i != 16)
                        v[static_cast<std::size_t>(i)] = std::nearbyint(v[static_cast<std::size_t>(i)]);
                ExpFile.WriteLine(GetRealText(v, 17));
                ExpFile.WriteLine(GetRealText(u, 17));
            }
        });
    w197.Close();
    if (w31) w31->Close();
    if (w41) w41->Close();
    return count;
}

int TCalcMat::ExportWindColS() {
    const TSteelSections sections = CollectSteelSections({});
    ExpFile.Rewrite(ExpFileName);
    WriteSteelHeader(ExpFile);
    // Heavy snow: the share of the snow load that does not act with the wind
    // is taken off the long-term values.
    const bool heavySnow = SnowOpt[0] == 2 && SnowOpt[4] > 0;
    const float c = MatItem(kMatSnowWithoutWind) != 0
                        ? MatItem(kMatSnowLong) / 100.0f
                        : (MatItem(kMatSnowLong) - MatItem(kMatSnowShort)) / 100.0f;
    auto w45 = OpenInput(kW45WindColumn);
    std::unique_ptr<kv::TBinaryFile> w31;
    if (heavySnow) w31 = OpenInput(kW31SnowColumn);
    const int count = WalkSteelColumns(sections, {}, [&](const TSteelColumn& col) {
        const auto& rs = col.Rs;
        const auto Lc = [&](int k) { return rs[static_cast<std::size_t>(18 + k)]; };
        std::array<float, 14> s{};
        if (w31) ReadColumnCase(*w31, col.Member, s);
        std::array<float, 95> wv{};
        ReadColumnCase(*w45, col.Member, wv);
        ExpFile.WriteLine(SteelColumnName(col.Slash, col.F, col.Frame - JikuKaiNum[1] - 1, col.P,
                                          WallName[FramePt(col.P, col.F, kFrameColumnName)]));
        ExpFile.WriteLine(SteelColumnId(col).join(QLatin1Char(' ')));
        ExpFile.WriteLine(SectionLine(sections, col));
        for (int d = 0; d < 2; ++d) {
            // L, N, moments top, centre, bottom, shears top, bottom.
            const std::array<int, 5> k =
                d == 0 ? std::array<int, 5>{2, 1, 0, 4, 3} : std::array<int, 5>{7, 6, 5, 9, 8};
            std::array<float, 7> v{};
            v[0] = d == 0 ? col.LX : col.L;
            v[1] = Lc(10);
            for (int i = 0; i < 5; ++i)
                v[static_cast<std::size_t>(2 + i)] = Lc(k[static_cast<std::size_t>(i)]);
            if (w31) {
                v[1] -= c * s[10];
                v[2] -= c * s[static_cast<std::size_t>(k[0])];
                v[4] -= c * s[static_cast<std::size_t>(k[2])];
                v[5] -= c * s[static_cast<std::size_t>(k[3])];
                v[6] -= c * s[static_cast<std::size_t>(k[4])];
            }
            ExpFile.WriteLine(GetRealText(v, 6));
        }
        // Whether the column carries wind pressure in each case and set.
        std::array<float, 8> flags{};
        for (int i = 0; i < 4; ++i) {
            flags[static_cast<std::size_t>(2 * i)] =
                std::abs(wv[static_cast<std::size_t>(10 * i + 2)]) > 0.001f ? 1.1f : 0.1f;
            flags[static_cast<std::size_t>(2 * i + 1)] =
                std::abs(wv[static_cast<std::size_t>(10 * i + 7)]) > 0.001f ? 1.1f : 0.1f;
        }
        ExpFile.WriteLine(GetRealText(flags, 7));
        for (int i = 0; i < 4; ++i) {
            std::array<float, 11> v{};
            const std::array<int, 11> k = {10, 2, 1, 0, 4, 3, 7, 6, 5, 9, 8};
            for (int j = 0; j < 11; ++j)
                v[static_cast<std::size_t>(j)] =
                    wv[static_cast<std::size_t>(40 + 11 * i + k[static_cast<std::size_t>(j)])];
            ExpFile.WriteLine(GetRealText(v, 10));
        }
    });
    w45->Close();
    if (w31) w31->Close();
    return count;
}

int TCalcMat::ExportBaseS(int BaseFloor) {
    const int nF = JikuKaiNum[2];
    // 1. Per direction: route factor, the ultimate and the connection check
    // switches, the ultimate stress factor and the tube factors (BCP, BCR,
    // others).
    std::array<float, 2> RF{1.0f, 1.0f}, alpha{1.0f, 1.0f};
    std::array<int, 2> F1{}, F2{};
    std::array<std::array<float, 3>, 2> TF{{{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}};
    const bool inner = MatItem(kMatDiaphragm) == 0;
    for (int d = 0; d < 2; ++d) {
        const auto D = static_cast<std::size_t>(d);
        const int route = SRoute(d);
        if (route == kRoute2_1 && MatItem(kMatBraceStress) == 1) {
            // A base floor at the top has no storey above: the factor stays 1.
            float largest = 0.0f;
            for (int k = std::max(BaseFloor, 0); k < nF; ++k)
                largest = std::max(largest, static_cast<float>(KaiLoad[static_cast<std::size_t>(k)][3 + D]));
            if (largest > 0.0f) RF[D] = largest / 1000.0f;
        }
        if (route > 1) {
            if (MatItem(kMatBaseStressCheck) > 0) {
                F1[D] = 1;
                alpha[D] = route == kRoute2_1 ? RF[D] + 1.0f : 1.667f;
            }
            if (MatItem(kMatBaseJointCheck) > 0) F1[D] = F2[D] = 1;
        }
        if (MatItem(kMatColdTubeStress) > 0) {
            if (route < kRoute2_1)
                TF[D] =
                    inner ? std::array<float, 3>{1.1f, 1.2f, 1.3f} : std::array<float, 3>{1.2f, 1.3f, 1.4f};
            else
                TF[D][2] = inner ? 1.3f : 1.4f;
        }
    }
    // 2. The base offset (mm).
    int lowestSteel = -1;
    for (int f = 0; f <= nF && f < kMaxFloor; ++f)
        if (KaiKind[static_cast<std::size_t>(f)][1] == 0) {
            lowestSteel = f;
            break;
        }
    const float BO = BaseFloor == lowestSteel && MatItem(kMatBaseAtGirderFace) > 0
                         ? 0.5f * static_cast<float>(KaiLevel[static_cast<std::size_t>(BaseFloor)])
                         : 0.0f;
    // 3.
    ExpFile.Rewrite(ExpFileName);
    kv::TBinaryFile w3(kv::TIOCheck::Raise);
    w3.OpenRead(WorkFileName(kColumnWorkFile));
    ExpFile.WriteLine(QStringList{QString::number(F1[0]), QString::number(F1[1]), SFixed("%6.3f", alpha[0]),
                                  SFixed("%6.3f", alpha[1]), QString::number(F2[0]), QString::number(F2[1]),
                                  QString::number(MatItem(kMatBaseBCR295As400))}
                          .join(QLatin1Char(' ')));
    for (int b = 1; b <= nBaseList && b < static_cast<int>(BaseList.size()); ++b)
        BaseList[static_cast<std::size_t>(b)].Data[13] = 0;
    // 4.
    int count = 0;
    for (int x = 0; x <= JikuKaiNum[0]; ++x)
        for (int y = 0; y <= JikuKaiNum[1]; ++y) {
            const GridPoint& g = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            const int member = NodeInt[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][10];
            const int row = g[kNodeColumn];
            if (row < 0 || row > nColumnInfo || member <= 0 || member > nW3Num) continue;
            const int entry = ColumnInfo[static_cast<std::size_t>(row)][kColSection];
            if (entry < 0 || entry >= ColumnName.size()) continue;
            const int t = kv::TryListEntryNumber(ColumnName[entry]).value_or(-1);
            if (t < 0 || t >= kListCount) continue;
            const std::array<int16_t, 55>& it = ColumnList[static_cast<std::size_t>(t)];
            const int base = it[47];
            if (it[0] != 1 || base < 1 || base > nBaseList) continue;
            BaseSection& sec = BaseList[static_cast<std::size_t>(base)];
            ++sec.Data[13];
            ++count;
            // 1. Name.
            ExpFile.WriteLine(MatItem(kMatDetailAll) == 0 && g[kNodeColumnOut] == 0
                                  ? QStringLiteral("/")
                                  : kv::ListEntryName(ColumnName[entry]) + QLatin1Char(':') +
                                        JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + y)] +
                                        QLatin1Char('/') +
                                        JikuKaiName[static_cast<std::size_t>(kFloorNameBase + BaseFloor)] +
                                        QLatin1Char('/') + JikuKaiName[static_cast<std::size_t>(x)]);
            // 2. Key.
            ExpFile.WriteLine(QStringLiteral("0 1 %1 %2 %3").arg(x).arg(BaseFloor).arg(y));
            // 3. Section, grade, base and bolts, factors.
            const int shape = it[1];
            QStringList v;
            v << QString::number(std::max<int>(shape, 0));
            for (int i = 2; i <= 6; ++i)
                v << kv::FloatToStr(std::max<int>(it[static_cast<std::size_t>(i)], 0) / 10.0);
            const int code =
                shape >= 2 ? TubeGradeCode(it[22]) : (it[23] > 0 ? it[23] - 1 : MatItem(kMatSteelColumn));
            v << QString::number(code) << QString::number(base);
            for (int i = 7; i <= 9; ++i) v << QString::number(sec.Data[static_cast<std::size_t>(i)]);
            float T0 = 1.0f, T1 = 1.0f;
            if (shape == 2) {
                const std::size_t k = code == 6 || code == 7 ? 0 : code == 8 ? 1 : 2;
                T0 = TF[0][k];
                T1 = TF[1][k];
            }
            v << SFixed("%6.3f", RF[0]) << SFixed("%6.3f", RF[1]) << SFixed("%6.3f", T0)
              << SFixed("%6.3f", T1);
            ExpFile.WriteLine(v.join(QLatin1Char(' ')));
            // 4. and 5. The strength points.
            for (const auto* res : {&sec.Res1, &sec.Res2}) {
                QStringList r;
                for (const auto& point : *res)
                    for (float x4 : point) r << SFixed("%10.1f", x4);
                ExpFile.WriteLine(r.join(QLatin1Char(' ')));
            }
            // 6. The column's forces at its foot.
            const int64_t at3 = int64_t(member - 1) * kColumnRecordBytes;
            if (at3 + kColumnRecordBytes > w3.Size()) SRecordMissing(w3);
            w3.Seek(at3);
            std::array<int16_t, kColumnDataItems> data{};
            std::array<float, 80> rs{};
            w3.ReadInt16s(data);
            w3.ReadSingles(rs);
            const auto L = [&](int k) { return rs[static_cast<std::size_t>(18 + k)]; };
            const auto X = [&](int k) { return rs[static_cast<std::size_t>(29 + k)]; };
            const auto Y = [&](int k) { return rs[static_cast<std::size_t>(40 + k)]; };
            const std::array<float, 13> f6 = {L(10) + (MatItem(kMatBraceAxialToColumn) == 1 ? rs[55] : 0.0f),
                                              std::abs(L(0)),
                                              std::abs(L(3)),
                                              X(10),
                                              std::abs(X(0)),
                                              std::abs(X(3)),
                                              BO,
                                              std::abs(L(5)),
                                              std::abs(L(8)),
                                              Y(10),
                                              std::abs(Y(5)),
                                              std::abs(Y(8)),
                                              BO};
            QStringList r;
            for (float x13 : f6) r << SFixed("%10.1f", x13);
            ExpFile.WriteLine(r.join(QLatin1Char(' ')));
        }
    w3.Close();
    return count;
}

} // namespace kv6
