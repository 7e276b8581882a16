// The brace export of the section design and the wind-case exports of the
// steel girders and the braces, on a steel building after the stress stage.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>

using namespace kv6;

namespace {

QStringList BExportLines(int n) {
    QFile f(WorkFileName(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

class BraceExport : public kvtest::StressModel {
protected:
    // One bay of 6 x 5 m, floors Z1..Z3 of steel; girder depth 700 mm on
    // every floor, so that the storey between the girder centres is 3500.
    void SetUp() override {
        Build(bays, {5000}, {0, 3500, 3500}, [](int) {
            // H-600 x 200 x 11 x 17, r 13 (mm x 10), SN400.
            auto& e = BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[0]))];
            e[0] = 1;
            e[2] = 6000;
            e[3] = 2000;
            e[4] = 110;
            e[5] = 170;
            e[6] = 130;
            e[18] = 1;
            e[23] = 2;
        });
        for (auto& kind : KaiKind) kind[1] = 0;
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(kvtest::MessageCodes());
        for (float& level : KaiLevel) level = 700.0f;
        nMsg = 0;
        MatOpt.fill(0);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        DesignOptA.fill(0);
        // No girder carries a brace but the one the test gives.
        for (int m = 1; m <= nW2Num; ++m) {
            TBeamWorkRec r = kvtest::BeamRec(m);
            r.Data[0] = 1; // numbered as RC by the stress stage
            r.Data[9] = -1;
            r.Data[13] = 0;
            kvtest::PutBeamRec(m, r);
        }
        // A 20 cm2, Ae 15 / 20 cm2, i 4 cm; k 1, SN400 (code 1).
        nBraceList = 1;
        BraceList[1].Data = {20000, 15000, 20000, 4000, 1000, 2};
        LoadFrame(0);
        girder = FrameData[0][0][kFrameBeamNumber];
    }
    // The brace above the first girder of X frame 0 on floor 0.
    void SetBrace(int kind, int span, int section, const std::vector<std::pair<int, float>>& forces = {}) {
        TBeamWorkRec r = kvtest::BeamRec(girder);
        r.Data[9] = static_cast<int16_t>(kind);
        r.Data[13] = static_cast<int16_t>(span);
        r.Data[27] = static_cast<int16_t>(section);
        for (const auto& [i, v] : forces) r.Rslt[static_cast<std::size_t>(i)] = v;
        kvtest::PutBeamRec(girder, r);
    }
    int Export(bool wind = false) {
        mat.ExpFileName = WorkFileName(186);
        const int n = wind ? mat.ExportWindBrace() : mat.ExportBrace();
        mat.ExpFile.Close();
        lines = BExportLines(186);
        return n;
    }
    // The W44 records of every girder, values v of the given one.
    static void WriteWind(int member, const std::vector<std::pair<int, float>>& v) {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW44WindBeam));
        for (int m = 1; m <= nW2Num; ++m) {
            std::array<float, 65> r{};
            if (m == member)
                for (const auto& [i, x] : v) r[static_cast<std::size_t>(i)] = x;
            f.WriteSingles(r);
        }
        f.Close();
    }
    QStringList Values(int line) const { return lines[line].split(' '); }
    // Item `item` of point (p, floor k) of X frame 0 in W1.
    static void PutFramePoint(int p, int k, int item, int32_t v) {
        kv::TBinaryFile w1;
        w1.OpenUpdate(WorkFileName(kFramesFile));
        w1.Seek(((int64_t(k) * (JikuKaiNum[0] + 1) + p) * 20 + item) * 4);
        w1.WriteInt32(v);
        w1.Close();
    }
    std::vector<float> bays = {6000};
    TCalcMat mat;
    QStringList lines;
    int girder = 0;
};

TEST_F(BraceExport, KindsNamesLengthsAndForces) {
    // Seismic X: right 31, left 33, reversed 51, 53 (kN).
    const std::vector<std::pair<int, float>> forces = {{31, -12.34f}, {33, 20.0f}, {51, 5.0f}, {53, -30.0f}};
    struct Case {
        int kind;
        QStringList names;
    };
    for (const Case& c : {Case{0, {"/(R)", "/(L)"}}, Case{1, {"/(L)"}}, Case{2, {"/(R)"}}, Case{3, {"/"}}}) {
        SetBrace(c.kind, 1, 1, forces);
        ASSERT_EQ(Export(), c.names.size()) << c.kind;
        ASSERT_EQ(lines.size(), 3 * c.names.size());
        for (int i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(lines[3 * i], c.names[i]) << c.kind;
            EXPECT_EQ(lines[3 * i + 1], "1 0 0 0 0");
        }
    }
    // X brace: sqrt(6000^2 + 3500^2) = 6946.2 mm, the largest force 30.
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 30.0 0 1 3");
    SetBrace(0, 1, 1, forces);
    Export();
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 12.3 1 1 1");
    EXPECT_EQ(lines[5], "20.000 15.000 20.000 4.000 6.946 20.0 1 1 2");
    // Route 3 in X with the brace stress increase: x KaiLoad 3 / 1000.
    MatOpt[kMatBraceStress] = 1;
    GlobalOpt[kOptRouteX] = 3;
    KaiLoad[0][kLoadBraceUpX] = 1500;
    KaiLoad[1][kLoadBraceUpX] = 2000;
    Export();
    EXPECT_EQ(Values(2)[5], "18.5");
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceX], 1.5f);
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceTopX], 2.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceX + kMatStoryBraceStep], 1.0f);
    // Another route: 1.0; the default grade of MatOpt 74; all designated.
    GlobalOpt[kOptRouteX] = 2;
    MatOpt[kMatSteelBrace] = 4;
    MatOpt[kMatDetailAll] = 1;
    BraceList[1].Data[5] = 0;
    Export();
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 12.3 1 4 1");
    EXPECT_TRUE(lines[0].endsWith("(R)") && lines[0].size() > 3) << lines[0].toStdString();
}

TEST_F(BraceExport, BadSectionAndSpanPastTheFrame) {
    SetBrace(0, 1, 2);
    EXPECT_EQ(Export(), -1);
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1].Code, 517);
    EXPECT_EQ(MsgList[1].Dir, 0); // the X frame of Y axis 0
    EXPECT_EQ(MsgList[1].Frame, 0);
    EXPECT_EQ(MsgList[1].Floor, 0);
    EXPECT_EQ(MsgList[1].Axis, 0);
    // A span running past the frame's last position: no far end, skipped.
    nMsg = 0;
    SetBrace(0, 5, 1);
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(nMsg, 0);
}

TEST_F(BraceExport, MovedNodesAndCantilevers) {
    // The far upper node raised by 500 mm: the right diagonal
    // sqrt(6000^2 + 4000^2) = 7211.1 mm, the left one stays 6946.2.
    PutFramePoint(1, 1, kFrameLevel, 500);
    SetBrace(0, 1, 1);
    ASSERT_EQ(Export(), 2);
    EXPECT_EQ(Values(2)[4], "7.211");
    EXPECT_EQ(Values(5)[4], "6.946");
    // The upper node right above the lower one: the vertical alone.
    PutFramePoint(1, 1, kFramePos, 0);
    Export();
    EXPECT_EQ(Values(2)[4], "4.000");
    // A cantilever girder carries no brace, whatever W2 holds.
    PutFramePoint(0, 0, kFrameCanti, 1);
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Export(true), 0);
}

TEST_F(BraceExport, WindBraces) {
    SetBrace(3, 1, 1, {{31, 50.0f}});
    // Case 0 both diagonals pull; case 1 the right one pushes, case 2 the
    // left one; case 3 both push.
    WriteWind(girder, {{45, 5.0f}, {46, 3.0f}, {47, -8.0f}, {48, 2.0f}, {49, 4.0f}, {50, -6.5f},
                       {51, -1.0f}, {52, -2.0f}});
    ASSERT_EQ(Export(true), 1);
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 0.0 0 1 3 0.000 -8.000 -6.500 -1.000");
    SetBrace(0, 1, 1);
    ASSERT_EQ(Export(true), 2);
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 0.0 1 1 1 5.000 -8.000 4.000 -1.000");
    EXPECT_EQ(lines[5], "20.000 15.000 20.000 4.000 6.946 0.0 1 1 2 3.000 2.000 -6.500 -2.000");
}

TEST_F(BraceExport, WindGirders) {
    MatOpt[kMatDetailAll] = 1;
    TBeamWorkRec r = kvtest::BeamRec(girder);
    r.Rslt[17] = 100.0f;
    r.Rslt[18] = -50.0f;
    kvtest::PutBeamRec(girder, r);
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW19BeamLb));
        for (int m = 1; m <= nW2Num; ++m) {
            std::array<int16_t, 25> words{};
            f.WriteInt16s(words);
        }
        f.Close();
    }
    // Case 0 carries no wind on the girder; the others do.
    WriteWind(girder, {{12, 1.0f}, {17, 1.0f}, {22, 1.0f}, {25, 12.34f}, {26, -3.0f}});
    mat.ExpFileName = WorkFileName(182);
    const int n = mat.ExportWindBeamS();
    mat.ExpFile.Close();
    lines = BExportLines(182);
    ASSERT_GT(n, 0);
    ASSERT_EQ(lines.size(), 2 + 9 * n);
    // The girder of X frame 0, floor 0, position 0 comes first.
    const QStringList rec = lines.mid(2, 9);
    EXPECT_EQ(rec[1].split(' ').size(), 6);
    // No unbraced lengths given: three times the span (m).
    EXPECT_EQ(rec[2].split(' ').mid(14, 3), QStringList({"6.00", "6.00", "6.00"})) << rec[2].toStdString();
    EXPECT_EQ(rec[3], "600.0 0.1 1.1 1.1 1.1");
    EXPECT_EQ(rec[4].split(' ').mid(0, 2), QStringList({"100.0", "-50.0"}));
    EXPECT_EQ(rec[5].split(' ').mid(0, 2), QStringList({"12.3", "-3.0"}));
    // Heavy snow, snow with the wind in part: z = (70 - 35) / 100.
    SnowOpt[kSnowKind] = 2;
    SnowOpt[kSnowCaseDone] = 1;
    MatOpt[kMatSnowLong] = 70;
    MatOpt[kMatSnowShort] = 35;
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW30SnowBeam));
        for (int m = 1; m <= nW2Num; ++m) {
            std::array<float, 16> s{};
            s[5] = 100.0f;
            f.WriteSingles(s);
        }
        f.Close();
    }
    mat.ExpFileName = WorkFileName(182);
    mat.ExportWindBeamS();
    mat.ExpFile.Close();
    EXPECT_EQ(BExportLines(182)[2 + 4].split(' ')[0], "65.0");
    // Without the flag W30 is not looked at.
    SnowOpt[kSnowKind] = 0;
    QFile::remove(WorkFileName(kW30SnowBeam));
    mat.ExpFileName = WorkFileName(182);
    EXPECT_EQ(mat.ExportWindBeamS(), n);
    mat.ExpFile.Close();
    // W19 missing ends the export naming it.
    QFile::remove(WorkFileName(kW19BeamLb));
    try {
        mat.ExportWindBeamS();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W19")) << e.FileName().toStdString();
    }
    mat.ExpFile.Close();
}

class BraceExportTwoBays : public BraceExport {
protected:
    BraceExportTwoBays() { bays = {6000, 6000}; }
};

TEST_F(BraceExportTwoBays, WindGirdersInTheOrderOfTheSteelGirderExport) {
    MatOpt[kMatDetailAll] = 1;
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW19BeamLb));
        for (int m = 1; m <= nW2Num; ++m) f.WriteZeros(50);
        f.Close();
    }
    WriteWind(girder, {});
    mat.ExpFileName = WorkFileName(182);
    ASSERT_GT(mat.ExportWindBeamS(), 1);
    mat.ExpFile.Close();
    lines = BExportLines(182);
    // Along X frame 0: position 0 on floor 0, then position 0 on floor 1.
    const QStringList first = lines[2 + 1].split(' '), second = lines[2 + 9 + 1].split(' ');
    EXPECT_EQ(first.mid(1, 4), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(second.mid(1, 4), QStringList({"0", "0", "1", "0"}));
    // A matching joint entry, found only with the joint option itself (the
    // route rule of the other option does not apply): its first five
    // values follow the unbraced lengths.
    nJoint400 = 1;
    Joint400[0].fill(0);
    Joint400[0] = {6000, 2000, 110, 170, 8, 16, 2, 0, 0, 0, 0, 0, 0, 6, 22, 2, 0, 0, 0, 40, 500, 300};
    MatOpt[kMatSpliceCheck] = 1;
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 3;
    mat.ExpFileName = WorkFileName(182);
    mat.ExportWindBeamS();
    mat.ExpFile.Close();
    EXPECT_TRUE(BExportLines(182)[2 + 2].endsWith("6.00 6.00 6.00 0")) << BExportLines(182)[4].toStdString();
    MatOpt[kMatJointList] = 1;
    mat.ExpFileName = WorkFileName(182);
    mat.ExportWindBeamS();
    mat.ExpFile.Close();
    EXPECT_TRUE(BExportLines(182)[2 + 2].endsWith("6.00 6.00 6.00 1 2 6 3 2")) << BExportLines(182)[4].toStdString();
}

QString BProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"}) {
        if (QFileInfo(folder + "/KV6matw").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

TEST_F(BraceExport, ThroughTheProgram) {
    const QString bin = BProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    MatOpt[kMatDetailAll] = 1;
    DesignOptA[kDesBraces] = 1;
    DesignOptA[kDesSteelBeams] = 1;
    // A right diagonal of 150 kN in the seismic case, and in wind case 1
    // a compression of 150 kN.
    SetBrace(2, 1, 1, {{31, 150.0f}});
    WriteWind(girder, {{47, -150.0f}});
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW19BeamLb));
        for (int m = 1; m <= nW2Num; ++m) f.WriteZeros(50);
        f.Close();
    }
    ASSERT_EQ(mat.CalcBrace(), 1);
    EXPECT_EQ(DesignOptA[kDesBraceRecords], 1);
    kv::TBinaryFile w16;
    w16.OpenRead(WorkFileName(16));
    ASSERT_EQ(w16.Size(), TMatBraceRec::kBytes);
    TMatBraceRec rec;
    rec.Read(w16);
    w16.Close();
    // lk = sqrt(6000^2 + 3500^2) = 6.946 m, lambda 173.7: the compression
    // check is the tighter one.
    EXPECT_NEAR(rec.R[1], 150.0 / 352.5, 0.001);
    EXPECT_GT(rec.R[3], rec.R[1]);
    {
        kv::TBinaryFile w58;
        w58.OpenRead(WorkFileName(kW58BraceKentei));
        ASSERT_EQ(w58.Size(), 20);
        w58.Seek(10);
        std::array<int16_t, 5> W{};
        w58.ReadInt16s(W);
        EXPECT_EQ(W[0], 1);
        EXPECT_EQ(W[1], 43);
        EXPECT_EQ(W[2], TCalcMat::Ratio100(rec.R[3]));
    }
    // The wind cases: braces and steel girders.
    const float compression = rec.R[3];
    mat.CalcWindBrace();
    kv::TBinaryFile w201;
    w201.OpenRead(WorkFileName(201));
    ASSERT_EQ(w201.Size(), TMatBraceRec::kBytes);
    rec.Read(w201);
    w201.Close();
    EXPECT_EQ(rec.R[4], 0.0f);
    EXPECT_NEAR(rec.R[5], compression, 0.001); // 150 kN pushing, as seismic
    EXPECT_EQ(QFileInfo(WorkFileName(kW202WindBraceKentei)).size(), 20);
    mat.CalcWindBeamS();
    EXPECT_EQ(QFileInfo(WorkFileName(47)).size() % kMatWindBeamSize, 0);
    EXPECT_GT(QFileInfo(WorkFileName(47)).size(), 0);
    EXPECT_GT(QFileInfo(WorkFileName(kW69WindBeamKentei)).size(), 0);
}

TEST_F(BraceExport, WindStressesOfAGirderWithoutWindOnItsSpanAreChecked) {
    const QString bin = BProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6matw is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    MatOpt[kMatDetailAll] = 1;
    DesignOptA[kDesSteelBeams] = 1;
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW19BeamLb));
        for (int m = 1; m <= nW2Num; ++m) f.WriteZeros(50);
        f.Close();
    }
    TBeamWorkRec r = kvtest::BeamRec(girder);
    r.Rslt[17] = 100.0f; // long-term moment at the start (kN.m)
    kvtest::PutBeamRec(girder, r);
    // The wind reaches the frame at its nodes: no case has a load term on
    // the girder, every case leaves a moment at its start.
    const std::array<float, 4> MW = {80.0f, -60.0f, 40.0f, -20.0f};
    std::vector<std::pair<int, float>> wind;
    for (int c = 0; c < 4; ++c) wind.push_back({25 + 5 * c, MW[static_cast<std::size_t>(c)]});
    WriteWind(girder, wind);
    mat.CalcWindBeamS();
    kv::TBinaryFile w47;
    w47.OpenRead(WorkFileName(47));
    ASSERT_GE(w47.Size(), kMatWindBeamSize);
    const auto W = [&](int i) {
        w47.Seek(kMatWindBeamResultAt + 4 * i);
        return w47.ReadSingle();
    };
    // The girder of X frame 0, floor 0, position 0 is the first record:
    // every case checked, long term plus the case, at one allowable.
    ASSERT_GT(W(0), 0.0f);
    for (int c = 0; c < 4; ++c) {
        const float M = 100.0f + MW[static_cast<std::size_t>(c)];
        EXPECT_NEAR(W(65 + 9 * c), M / 10.0f, 1e-4) << c;
        EXPECT_NEAR(W(9 * c), W(0) * M / 180.0f, 1e-4) << c;
    }
}

} // namespace
