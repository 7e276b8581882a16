// The SRC girder export of a one-bay building after the stress stage: the
// header, the seven lines of a girder with its RC and steel texts, the
// summed end strengths, the joint lookup, cantilevers in the snow case,
// and the export through the section-calculation program.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/FloorFile.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

std::array<int16_t, 45>& SrcSection() {
    return BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[0]))];
}

std::vector<float> Numbers(const QString& line) {
    std::vector<float> v;
    for (const QString& t : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) v.push_back(t.toFloat());
    return v;
}

class SRCGirderExport : public kvtest::StressModel {
protected:
    // The building's girders made SRC after the stress stage: B 40 D 70,
    // 4-D25 top and bottom, H-600x200x11x17 r 13 encased (SN400).
    void Run(bool src = true, const std::function<void(std::array<int16_t, 45>&)>& edit = {}) {
        Build({6000}, {5000}, {0, 3500});
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
        nMsg = 0;
        for (int k = 0; k <= JikuKaiNum[2]; ++k) {
            LoadFloor(k, 1);
            auto& e = SrcSection();
            if (src) {
                e[0] = 2;
                e[7] = 5;
                e[9] = e[10] = e[11] = e[12] = e[13] = e[14] = 400;
                e[23] = 6000;
                e[24] = 2000;
                e[25] = 110;
                e[26] = 170;
                e[27] = 130;
                e[33] = 100;
                e[34] = 100;
                e[35] = 3;
                e[37] = 1;
                e[38] = 2; // SN400
            }
            if (edit) edit(e);
            SaveFloorFile(k);
        }
        for (int m = 1; m <= nW2Num; ++m) {
            TBeamWorkRec w2 = kvtest::BeamRec(m);
            w2.Data[0] = src ? 2 : 0;
            kvtest::PutBeamRec(m, w2);
        }
        MatOpt.fill(0);
        MatOpt[kMatDetailAll] = 1;
    }
    int Export(int snow = 0) {
        mat.SetMyFile();
        mat.ExpFileName = WorkFileName(187);
        const int n = mat.ExportBeamSRC(snow, 0);
        mat.ExpFile.Close();
        QFile f(WorkFileName(187));
        lines.clear();
        if (f.open(QIODevice::ReadOnly)) {
            lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
            if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        }
        return n;
    }
    QStringList Record(int i) const { return lines.mid(5 + 7 * i, 7); }
    static std::array<float, 4> W196(int member) {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(196));
        f.Seek(int64_t(member - 1) * 16);
        std::array<float, 4> g{};
        f.ReadSingles(g);
        return g;
    }
    static int Member(int frame, int p, int f) {
        LoadFrame(frame);
        return FrameData[p][f][kFrameBeamNumber];
    }
    TCalcMat mat;
    QStringList lines;
};

TEST_F(SRCGirderExport, NoSRCGirdersGiveTheHeaderOnly) {
    Run(false);
    MatOpt[kMatSameXY] = 0;
    MatOpt[kMatBeamFace] = 1;
    MatOpt[kMatSRCBeamSteel] = 2;
    MatOpt[kMatSRCBeamRC] = 3;
    MatOpt[kMatBeamFace + kMatDirStep] = 4;
    MatOpt[kMatSRCBeamSteel + kMatSRCDirStep] = 5;
    MatOpt[kMatSRCBeamRC + kMatSRCDirStep] = 6;
    MatOpt[kMatSteelBeam] = 1;
    MatOpt[kMatSteelBeamCentre] = 2;
    MatOpt[kMatWebBeamFixed] = 50;
    MatOpt[kMatScallop] = 1;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(lines, (QStringList{"00000000000", "1 2 3", "4 5 6", "1 2", "0.5 0 0 0 0 1"}));
    // With the Y settings equal to X, line 3 repeats line 2.
    MatOpt[kMatSameXY] = 1;
    Export();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], lines[1]);
}

TEST_F(SRCGirderExport, SevenLinesAGirderWithBothTexts) {
    Run();
    MatOpt[kMatBarGrades + 5] = 1; // D25: SD345
    MatOpt[kMatSlabBars] = 402;    // 4-D16 a side
    ASSERT_EQ(Export(), 8);
    ASSERT_EQ(lines.size(), 5 + 7 * 8);
    const QStringList rec = Record(0);
    EXPECT_EQ(rec[0], TCalcMat::GetKaiName(0, "G1") + ":" + JikuKaiName[kYAxisNameBase] + "/" +
                          JikuKaiName[kFloorNameBase] + "/" + JikuKaiName[0] + " " + JikuKaiName[0] + " " +
                          JikuKaiName[1]);
    // Seven identification values: no design flag.
    EXPECT_EQ(rec[1].split(' ').size(), 7);
    EXPECT_EQ(rec[1].section(' ', 1, 6), "0 0 0 0 0 0");
    EXPECT_EQ(rec[2], "40 70 5 0 400 400 400 400 400 400 2000 2000 2000 0 0 0 0");
    // The centre section as the ends; the section's joint default.
    EXPECT_EQ(rec[3], "600 200 11 17 13 600 200 11 17 13 1 1 2 0 3 0 0 0 0");
    // Thirteen span values and the column factor, no clear-span ratio.
    const std::vector<float> span = Numbers(rec[4]);
    ASSERT_EQ(span.size(), 14u);
    EXPECT_FLOAT_EQ(span[0], 600.0f);
    EXPECT_FLOAT_EQ(span[11], 4.1f); // slab bar count, not times the sides
    EXPECT_FLOAT_EQ(span[12], 2.1f);
    EXPECT_FLOAT_EQ(span[13], 1.0f);
    // No seismic factor: the seismic values as the stress stage left them.
    const TBeamWorkRec w2 = kvtest::BeamRec(Member(0, 0, 0));
    const std::vector<float> s = Numbers(rec[5]);
    ASSERT_EQ(s.size(), 10u);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s[5 + i], std::nearbyint(w2.Rslt[26 + i])) << i;
    EXPECT_EQ(rec[6], "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    // The end strengths of both parts summed.
    std::array<float, 4> rc{}, st{};
    mat.CalcBeamMuRC(rec[2], 0, rc, w2.Data[15]);
    TCalcMat::CalcBeamMpS(rec[3], st);
    EXPECT_NEAR(st[0], 682.4f, 0.05f);
    EXPECT_GT(rc[0], 300.0f);
    const std::array<float, 4> g = W196(Member(0, 0, 0));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(g[i], rc[i] + st[i], 1e-3f) << i;
    // The node values as read from W10.
    EXPECT_EQ(QFileInfo(WorkFileName(195)).size(), 4 * 2 * 2 * 9 * 4);
    // No seismic factor in the floors' values.
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryGirderFactorX], 1.0f);
    EXPECT_FLOAT_EQ(KaiStory[1][kMatStoryGirderFactorY], 1.0f);
}

TEST_F(SRCGirderExport, JointTablesOnlyWhenAskedFor) {
    Run();
    nJoint400 = 1;
    nJoint490 = 0;
    Joint400[0] = {6000, 2000, 110, 170, 8, 22, 2, 9, 540, 200, 0, 0, 0, 6, 20, 2, 9, 290, 170, 40, 500, 300};
    JointUse400.fill(0);
    Export();
    EXPECT_TRUE(Record(0)[3].endsWith(" 3 0 0 0 0")) << Record(0)[3].toStdString();
    EXPECT_EQ(JointUse400[0], 0);
    MatOpt[kMatJointList] = 1;
    Export();
    // Bolt code of M22, the flange rows, the web bolts, their code, rows.
    EXPECT_TRUE(Record(0)[3].endsWith(" 3 2 6 2 2")) << Record(0)[3].toStdString();
    EXPECT_EQ(JointUse400[0], 2); // one section on each of the two floors
}

TEST_F(SRCGirderExport, AGirderLeftOutOfTheDesignHasNoRecord) {
    Run();
    const int member = Member(0, 0, 0);
    TBeamWorkRec w2 = kvtest::BeamRec(member);
    w2.Data[14] = 1;
    kvtest::PutBeamRec(member, w2);
    EXPECT_EQ(Export(), 7);
    EXPECT_EQ(W196(member), (std::array<float, 4>{-999, -999, -999, -999}));
    // The first record is now the roof girder of the same frame.
    EXPECT_EQ(Record(0)[1].section(' ', 3, 3), "1");
}

TEST_F(SRCGirderExport, ACantileverSnowLineHoldsTheLongTermAndTheSnow) {
    Run();
    const int member = Member(0, 0, 1);
    // Make the roof girder of frame 0 a cantilever in W1.
    {
        const int P = JikuKaiNum[0] + 1;
        kv::TBinaryFile w1;
        w1.OpenUpdate(WorkFileName(kFramesFile));
        w1.Seek((int64_t(1) * P + 0) * 80 + 4 * kFrameCanti);
        w1.WriteInt32(1);
        w1.Close();
    }
    TBeamWorkRec w2 = kvtest::BeamRec(member);
    w2.Rslt[5] = -100;
    w2.Rslt[6] = -20;
    w2.Rslt[8] = 40;
    w2.Rslt[9] = 10;
    kvtest::PutBeamRec(member, w2);
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW30SnowBeam));
        for (int m = 1; m <= nW2Num; ++m) {
            std::array<float, 16> s{};
            if (m == member) s = {-50, -10, 0, 20, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            f.WriteSingles(s);
        }
        f.Close();
    }
    SnowOpt[kSnowKind] = 2;
    MatOpt[kMatSnowLong] = 70; // rho 0.3
    ASSERT_EQ(Export(1), 8);
    const QStringList rec = Record(1);
    EXPECT_EQ(rec[1].section(' ', 5, 6), "1 2");
    EXPECT_EQ(rec[5], "-100.0 -60.0 -20.0 40.0 10.0 0.0 0.0 0.0 0.0 0.0");
    // -100 + 0.3 (-50) = -115, -20 + 0.3 (-10) = -23, 40 + 6 = 46,
    // 10 + 1.2 = 11.2 -> 11, the centre -69; then the snow alone.
    EXPECT_EQ(rec[6], "-115.0 -69.0 -23.0 46.0 11.0 -50.0 -30.0 -10.0 20.0 4.0");
    // A cantilever gets no end strengths.
    EXPECT_EQ(W196(member), (std::array<float, 4>{}));
}

TEST_F(SRCGirderExport, UndefinedHighStrengthStirrups) {
    Run(true, [](std::array<int16_t, 45>& e) { e[8] = 11; });
    nHiBarMat = 0;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(MessageCodes(), (std::vector<int>{503, 503}));
}

QString SRCProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"}) {
        if (QFileInfo(folder + "/KV6mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

TEST_F(SRCGirderExport, ProgramChecksEverySRCGirder) {
    const QString bin = SRCProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run();
    MatOpt[kMatBarGrades + 5] = 1;
    DesignOptA.fill(0);
    DesignOptA[kDesSRCBeams] = 8;
    mat.SetMyFile();
    QFile::remove(WorkFileName(kW55BeamKentei));
    EXPECT_EQ(mat.CalcBeamSRC(0, 0), 8);
    EXPECT_EQ(DesignOptA[kDesSRCBeamRecords], 8);
    EXPECT_EQ(QFileInfo(WorkFileName(50)).size(), 8 * 1068);
    EXPECT_FALSE(QFile::exists(WorkFileName(187)));
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW55BeamKentei));
    ASSERT_EQ(f.Size(), 8 * TBeamKenteiRec::kBytes);
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        TBeamKenteiRec rec;
        f.Seek(int64_t(n) * TBeamKenteiRec::kBytes);
        rec.Read(f);
        const auto& S = rec.Item;
        // Bending at the ends and the centre; the splices are not computed.
        for (int i : {0, 2, 4, 10, 14}) EXPECT_GE(S[i], 0) << i;
        for (int i : {1, 3, 11, 13}) EXPECT_EQ(S[i], -1) << i;
        // Slots the SRC summary never fills and the splices' shears stay
        // empty; the shears at the ends, which the program does not compute,
        // are marked so.
        for (int i : {7, 12, 17, 6, 8, 16, 18, 20, 21, 22, 23}) EXPECT_EQ(S[i], -1) << i;
        for (int i : {5, 9, 15, 19}) EXPECT_EQ(S[i], kKenteiNotComputed) << i;
    }
}

// The SRC girders of the one-bay frame with 4-D25 top and 2-D25 bottom at
// the ends (2 top and 4 bottom at the centre) around H-600x200x11x17: the
// program reads the exported member-end forces of both ends and puts each
// demand on its bars, as worked by hand from the exported values.
TEST_F(SRCGirderExport, ProgramReadsTheMemberEndForcesOfBothEnds) {
    const QString bin = SRCProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run(true, [](std::array<int16_t, 45>& e) {
        e[8] = 0; // D10 stirrups
        e[9] = 400;
        e[10] = 200;
        e[11] = 200;
        e[12] = 400;
        e[13] = 400;
        e[14] = 200;
    });
    MatOpt[kMatBarGrades + 5] = 1; // D25: SD345
    ASSERT_EQ(Export(), 8);
    const QStringList block = Record(0);
    ASSERT_EQ(block[2].section(' ', 3, 3), "0");
    const std::vector<float> span = Numbers(block[4]);
    const std::vector<float> s = Numbers(block[5]);
    // Hogging under gravity: negative at the start, positive at the far end.
    EXPECT_LT(s[0], 0.0f);
    EXPECT_GT(s[2], 0.0f);
    EXPECT_GT(s[5] * s[7], 0.0f);

    DesignOptA.fill(0);
    DesignOptA[kDesSRCBeams] = 8;
    mat.SetMyFile();
    ASSERT_EQ(mat.CalcBeamSRC(0, 0), 8);
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(50));
    const QByteArray rec = f.ReadBytes(1068);
    const auto R = [&](int position, int item) {
        kv::TBinaryFile b;
        b.OpenBytes(rec);
        b.Seek(344 + 116 * position + 4 * item);
        return static_cast<double>(b.ReadSingle());
    };
    // By hand: d = 70 - (cover + 0.953 + 1.27) cm, j = 7/8 d; the steel's
    // Zx = (200 x 600^3 - 189 x 566^3) / (6 x 600) = 2480.6 cm3, F 235.
    const double d = 70.0 - (span[9] + 0.953 + 1.27), j = 7.0 * d / 8.0;
    const auto rMa = [&](double at, double ft) { return at * ft * j * 1e-3; };
    const double Z = (200.0 * 600 * 600 * 600 - 189.0 * 566 * 566 * 566) / 3600.0;
    EXPECT_NEAR(Z * 1e-3, 2480.6, 0.05);
    const double sLong = Z * 235 / 1.5 * 1e-6, sShort = Z * 235 * 1e-6;
    const std::array<double, 2> hog = {-s[0], s[2]}, hogE = {-s[5], s[7]};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int P = 4 * k;
        const double h = hog[static_cast<std::size_t>(k)], e = std::abs(hogE[static_cast<std::size_t>(k)]);
        EXPECT_NEAR(R(P, 13), h / (rMa(20.28, 215) + sLong), 5e-4);
        EXPECT_NEAR(R(P, 1), h + e, 0.05);
        EXPECT_NEAR(R(P, 2), std::max(0.0, e - h), 0.05);
        EXPECT_NEAR(R(P, 14), (h + e) / (rMa(20.28, 345) + sShort), 5e-4);
        EXPECT_NEAR(R(P, 15), std::max(0.0, e - h) / (rMa(10.14, 345) + sShort), 5e-4);
    }
    // The centre sags on the 4 bottom bars.
    EXPECT_NEAR(R(2, 13), s[1] / (rMa(20.28, 215) + sLong), 5e-4);
}

} // namespace
