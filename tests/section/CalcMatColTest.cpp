// The column exports of the section design: story and column lengths, the
// joint strength sums on hand-made frames, and the RC and SRC exports of a
// one-bay building after the stress stage, alone and through the
// section-calculation program.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/SettingsGlobals.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <bit>
#include <cmath>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

int ColCodeCount(int code) {
    int n = 0;
    for (int i = 1; i <= nMsg; ++i) n += MsgList[static_cast<std::size_t>(i)].Code == code;
    return n;
}

void ClearFrame() {
    for (auto& col : FrameData)
        for (auto& pt : col) {
            pt.fill(0);
            pt[kFrameBeam] = pt[kFrameColumn] = -1;
        }
}

void WriteW196(const std::vector<std::array<float, 4>>& g) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(196));
    for (const auto& r : g) f.WriteSingles(r);
    f.Close();
}

// ---------------------------------------------------------------------------
// Lengths and joints on hand-made frames
// ---------------------------------------------------------------------------

class ColumnFrame : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        MatOpt.fill(0);
        GlobalOpt.fill(0);
        ClearFrame();
        JikuKaiNum[2] = 3;
        nStepNum = 2;
    }
    // A girder from (p, f) over one position with member number m.
    static void Girder(int p, int f, int m) {
        FrameData[p][f][kFrameBeam] = 0;
        FrameData[p][f][kFrameBeamNumber] = m;
        FrameData[p][f][kFrameBeamLen] = 1;
        FrameData[p][f][kFrameRun] = 1;
    }
    static void Column(int p, int f, int m, int n = 1) {
        FrameData[p][f][kFrameColumn] = 0;
        FrameData[p][f][kFrameColumnNumber] = m;
        FrameData[p][f][kFrameColumnLen] = n;
    }
};

TEST_F(ColumnFrame, StoryAndColumnLengths) {
    KaiLevel[0] = KaiLevel[1] = KaiLevel[2] = 700;
    SpanLen[2][1] = 3500;
    SpanLen[2][2] = 4000;
    SpanLen[2][3] = 3000;
    KaiLevel[3] = 900;
    const auto H = TCalcMat::StoryLengths();
    EXPECT_FLOAT_EQ(H[0], 350.0f);
    EXPECT_FLOAT_EQ(H[1], 400.0f);
    EXPECT_FLOAT_EQ(H[2], (350 + 3000 - 450) * 0.1f);
    // One storey, and two storeys with the node offsets of both ends.
    Column(1, 0, 1);
    EXPECT_FLOAT_EQ(TCalcMat::ColumnLength(H, 1, 0), 350.0f);
    Column(2, 0, 2, 2);
    FrameData[2][0][kFrameLevel] = 100;
    FrameData[2][2][kFrameLevel] = -200;
    EXPECT_FLOAT_EQ(TCalcMat::ColumnLength(H, 2, 0), 350.0f + 400.0f - 10.0f - 20.0f);
    // Up to the roof.
    Column(2, 1, 3, 2);
    FrameData[2][3][kFrameLevel] = 50;
    EXPECT_FLOAT_EQ(TCalcMat::ColumnLength(H, 2, 1), 400.0f + 290.0f + 5.0f);
}

TEST_F(ColumnFrame, JointSumsAndSwitches) {
    TCalcMat mat;
    // Column 1 at position 1 of floor 0 up to floor 1, a column above, the
    // left girder 1 and the right girder 2 at the top joint.
    Column(1, 0, 1);
    Column(1, 1, 2);
    Girder(0, 1, 1);
    Girder(1, 1, 2);
    WriteW196({{0, 0, 300, 250}, {320, 280, 0, 0}});
    TCalcMat::TColJoint j = mat.GetColJointSum(1, 0, 0, 0, 0);
    EXPECT_EQ(j.TopOff, 0);
    EXPECT_EQ(j.BottomOff, 1);
    EXPECT_FLOAT_EQ(j.SumMu, 580.0f); // A = 300 + 280, B = 250 + 320
    // Route 2-3 with the top joint in a rigid zone: no joint is checked.
    GlobalOpt[kOptRouteX] = 5;
    j = mat.GetColJointSum(1, 0, 0, -5.0f, 0);
    EXPECT_EQ(j.TopOff, 1);
    EXPECT_FLOAT_EQ(j.SumMu, 0.0f);
    // The Y direction takes its own route.
    j = mat.GetColJointSum(1, 0, 0, -5.0f, 1);
    EXPECT_EQ(j.TopOff, 0);
    GlobalOpt[kOptRouteX] = 0;
    // A girder without strengths: the joint fails, nothing summed.
    WriteW196({{-999, -999, -999, -999}, {320, 280, 0, 0}});
    j = mat.GetColJointSum(1, 0, 0, 0, 0);
    EXPECT_EQ(j.TopOff, 1);
    EXPECT_FLOAT_EQ(j.SumMu, 0.0f);
    // No W196: neither joint.
    QFile::remove(WorkFileName(196));
    j = mat.GetColJointSum(1, 0, 0, 0, 0);
    EXPECT_EQ(j.TopOff + j.BottomOff, 2);
}

TEST_F(ColumnFrame, RoofColumnChecksItsFoot) {
    TCalcMat mat;
    JikuKaiNum[2] = 2;
    // Column 2 at position 1 of floor 1 up to the roof, column 1 below,
    // girders on both sides at the roof and at floor 1.
    Column(1, 0, 1);
    Column(1, 1, 2);
    for (int f : {1, 2}) {
        Girder(0, f, f == 1 ? 1 : 3);
        Girder(1, f, f == 1 ? 2 : 4);
    }
    WriteW196({{10, 20, 30, 40}, {50, 60, 70, 80}, {0, 0, 300, 250}, {320, 280, 0, 0}});
    TCalcMat::TColJoint j = mat.GetColJointSum(1, 1, 0, 0, 0);
    EXPECT_EQ(j.TopOff, 1);
    EXPECT_EQ(j.BottomOff, 0);
    // The foot joint: A = 30 + 60, B = 40 + 50.
    EXPECT_FLOAT_EQ(j.SumMu, 90.0f);
    // Without the right girder at floor 1 the foot is not checked either.
    FrameData[1][1][kFrameBeam] = -1;
    j = mat.GetColJointSum(1, 1, 0, 0, 0);
    EXPECT_EQ(j.TopOff + j.BottomOff, 2);
}

// ---------------------------------------------------------------------------
// The exports of a one-bay building after the stress stage
// ---------------------------------------------------------------------------

QStringList ColExportLines(int n) {
    QFile f(WorkFileName(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::array<int16_t, 55>& C1() {
    return ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[0]))];
}

void PutColRec(int r, const TColWorkRec& rec) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(kColumnWorkFile));
    f.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
    rec.Write(f);
    ASSERT_TRUE(f.Close());
}

// Patches node value k of (p, f) of the first frame block in W195.
void PatchW195(int p, int f, int k, float v) {
    kv::TBinaryFile w(kv::TIOCheck::Raise);
    w.OpenUpdate(WorkFileName(195));
    w.Seek((int64_t(f) * (nStepNum + 1) + p) * 36 + 4 * k);
    w.WriteSingle(v);
    w.Close();
}

class ColumnExport : public kvtest::StressModel {
protected:
    void Run(const std::function<void(int)>& edit = {}) {
        Build({6000}, {5000}, {0, 3500}, edit);
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
        nMsg = 0;
        MatOpt.fill(0);
        // W195 and W196 of the girder export.
        mat.SetMyFile();
        mat.ExpFileName = WorkFileName(181);
        mat.ExportBeam(0, 0, 0);
        mat.ExpFile.Close();
        nMsg = 0;
    }
    int Export(bool src = false, int snow = 0, int base = 0) {
        mat.ExpFileName = WorkFileName(src ? 188 : 183);
        const int n = src ? mat.ExportColSRC(snow, base) : mat.ExportColRC(snow, base);
        mat.ExpFile.Close();
        lines = ColExportLines(src ? 188 : 183);
        return n;
    }
    // The member of record i: the Y frames in order, positions, floor 0.
    static int Member(int i) {
        LoadFrame(JikuKaiNum[1] + 1 + i / 2);
        return FrameData[i % 2][0][kFrameColumnNumber];
    }
    QStringList Record(int i, bool src = false) const {
        const int head = src ? 4 : 3, per = src ? 11 : 10;
        return lines.mid(head + per * i, per);
    }
    TCalcMat mat;
    QStringList lines;
};

TEST_F(ColumnExport, RCBlocksOfEveryColumn) {
    Run();
    MatOpt[kMatDetailAll] = 0;
    MatOpt[kMatCover] = 400;
    mat.ColInfo.assign(static_cast<std::size_t>(nW3Num) + 1, {1.0f, 1.0f});
    mat.ColInfo[static_cast<std::size_t>(Member(0))] = {1.25f, 1.0f};
    ASSERT_EQ(Export(), 4);
    ASSERT_EQ(lines.size(), 3 + 10 * 4);
    EXPECT_EQ(lines[0], "00000000000");
    EXPECT_EQ(lines[1], "0 0 0 0 0 0");
    EXPECT_EQ(lines[2], lines[1]);
    const QStringList rec = Record(0);
    // Nothing designated and only designated members in detail.
    EXPECT_EQ(rec[0], "/");
    Member(0);
    // The last two items: neither direction's bending is taken by walls.
    EXPECT_EQ(rec[1], QStringLiteral("%1 1 0 0 0 0 0 1.250 1.000 0 0 0").arg(FrameData[0][0][kFrameColumnName]));
    EXPECT_EQ(rec[2], "0 60 60 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    // The top data: 18 values, the clear heights of both frames.
    const QStringList top = rec[3].split(' ');
    ASSERT_EQ(top.size(), 18);
    const float h0x = top[0].toFloat(), h0y = top[4].toFloat();
    EXPECT_GT(h0x, 0.0f);
    EXPECT_LE(h0x, 350.0f);
    EXPECT_LE(h0y, 350.0f);
    EXPECT_EQ(top[12], "4.0");
    EXPECT_EQ(top[14], "0.00");
    EXPECT_EQ(rec[5].split(' ').size(), 18);
    // The forces of W3, rounded.
    const TColWorkRec w3 = kvtest::ColRec(Member(0));
    const QStringList f1 = rec[4].split(' ');
    ASSERT_EQ(f1.size(), 15);
    EXPECT_FLOAT_EQ(f1[0].toFloat(), std::nearbyint(w3.Rslt[28]));
    EXPECT_FLOAT_EQ(f1[1].toFloat(), std::nearbyint(w3.Rslt[20]));
    EXPECT_FLOAT_EQ(f1[6].toFloat(), std::nearbyint(w3.Rslt[31]));
    // No snow: fifteen zeros.
    EXPECT_EQ(rec[7], QString("0.0 ").repeated(14) + "0.0");
    EXPECT_EQ(rec[8], rec[7]);
    EXPECT_EQ(rec[9].split(' ').size(), 6);
    EXPECT_FALSE(QFile::exists(WorkFileName(199)));
    // The floor's list is as entered.
    EXPECT_EQ(C1()[2], 600);
}

TEST_F(ColumnExport, ForceRoundingZeroingAndSettings) {
    Run();
    MatOpt[kMatDetailAll] = 1;
    MatOpt[kMatSameXY] = 1;
    MatOpt[kMatColumnFace + kMatDirStep] = 5;
    MatOpt[kMatColumnFace] = 1;
    MatOpt[kMatColumnN1] = 150;
    const int m = Member(0);
    TColWorkRec w3 = kvtest::ColRec(m);
    w3.Rslt[20] = 2.5f;  // L 2
    w3.Rslt[25] = 3.5f;  // L 7
    w3.Rslt[29] = 30.0f; // X 0
    w3.Rslt[31] = -10.0f;
    PutColRec(m, w3);
    ASSERT_EQ(Export(), 4);
    EXPECT_EQ(lines[1], "1 0 1.5 0 0 0");
    EXPECT_EQ(lines[2], lines[1]);
    QStringList f1 = Record(0)[4].split(' ');
    EXPECT_EQ(f1[1], "2.0");
    EXPECT_EQ(f1[2], "4.0");
    EXPECT_EQ(f1[6], "-10.0");
    EXPECT_EQ(f1[11], "15.0");
    // A designated name in full.
    LoadFrame(JikuKaiNum[1] + 1);
    EXPECT_EQ(Record(0)[0], TCalcMat::GetKaiName(0, "C1") + ":" + JikuKaiName[0] + "/" +
                                JikuKaiName[kFloorNameBase] + "/" + JikuKaiName[kYAxisNameBase]);
    // No bending in X: the X moments and shears of both force lines are 0.
    w3.Data[4] = 1;
    PutColRec(m, w3);
    ASSERT_EQ(Export(), 4);
    f1 = Record(0)[4].split(' ');
    const QStringList f2 = Record(0)[6].split(' ');
    for (int i : {1, 3, 6, 7}) {
        EXPECT_EQ(f1[i], "0.0") << i;
        EXPECT_EQ(f2[i], "0.0") << i;
    }
    EXPECT_EQ(f1[2], "4.0");
    // The key line says so (its items 11 and 12), so that the section
    // program leaves X unchecked instead of passing it with ratio 0.
    const QStringList key = Record(0)[1].split(' ');
    ASSERT_EQ(key.size(), 12);
    EXPECT_EQ(key[10], "1");
    EXPECT_EQ(key[11], "0");
    // Neither direction, or a steel column: no record.
    w3.Data[5] = 1;
    PutColRec(m, w3);
    EXPECT_EQ(Export(), 3);
    w3.Data[4] = w3.Data[5] = 0;
    w3.Data[0] = 1;
    PutColRec(m, w3);
    EXPECT_EQ(Export(), 3);
}

// W31 or W41 with one record for every column: v at the given slots.
void WriteCaseFile(int n, const std::vector<std::pair<int, float>>& v) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(n));
    for (int m = 1; m <= nW3Num; ++m) {
        std::array<float, 14> r{};
        for (const auto& [i, x] : v) r[static_cast<std::size_t>(i)] = x;
        f.WriteSingles(r);
    }
    f.Close();
}

TEST_F(ColumnExport, SnowAndMatFoundationCases) {
    Run();
    MatOpt[kMatDetailAll] = 1;
    const int m = Member(0);
    TColWorkRec w3 = kvtest::ColRec(m);
    w3.Rslt[28] = 500.0f; // L 10
    w3.Rslt[20] = 40.0f;  // L 2
    w3.Rslt[18] = -30.0f; // L 0
    PutColRec(m, w3);
    SnowOpt[kSnowKind] = 1; // the whole snow load in the long term
    WriteCaseFile(kW31SnowColumn, {{10, 100.0f}, {2, 20.0f}, {0, 10.0f}});
    WriteCaseFile(kW41BaseColumn, {{10, 50.0f}, {2, 5.0f}});
    ASSERT_EQ(Export(false, 1, 2), 4);
    const QStringList rec = Record(0);
    // The snow kind, then the two wall flags.
    EXPECT_TRUE(rec[1].endsWith(" 1 0 0")) << rec[1].toStdString();
    const QStringList f1 = rec[4].split(' ');
    EXPECT_EQ(f1[0], "550.0");
    EXPECT_EQ(f1[1], "45.0");
    EXPECT_EQ(rec[6].split(' ')[0], "550.0");
    const QStringList s1 = rec[7].split(' '), s2 = rec[8].split(' ');
    ASSERT_EQ(s1.size(), 15);
    EXPECT_EQ(s1[0], "650.0");
    EXPECT_EQ(s1[1], "65.0");
    EXPECT_EQ(s1[5], "100.0");
    EXPECT_EQ(s1[6], "20.0");
    EXPECT_EQ(s2[0], "650.0");
    EXPECT_EQ(s2[1], "-20.0");
    EXPECT_EQ(s2[6], "10.0");
    for (int i = 10; i < 15; ++i) EXPECT_EQ(s1[i], "0.0") << i;
}

TEST_F(ColumnExport, RouteShearRatioAndClearHeight) {
    Run();
    GlobalOpt[kOptRouteX] = 3;
    MatOpt[kMatRouteDefaults] = 1;
    MatOpt[kMatColumnShear] = 1;
    // The bottom point of the first X frame's first column: a negative
    // rigid zone and the factor mark.
    LoadFrame(0);
    PatchW195(0, 0, 3, -20.0f);
    PatchW195(0, 0, 8, 1.0f);
    ASSERT_EQ(Export(), 4);
    const QStringList top = Record(0)[3].split(' ');
    const float L = top[0].toFloat() + top[2].toFloat() + 20.0f;
    EXPECT_NEAR(top[14].toFloat(), L / (L - top[2].toFloat() - 20.0f), 0.006f);
    EXPECT_EQ(top[15], "0.40");
    EXPECT_EQ(ColCodeCount(519), 0);
    // A rigid zone longer than the column.
    PatchW195(0, 0, 3, -1000.0f);
    nMsg = 0;
    ASSERT_EQ(Export(), 4);
    EXPECT_EQ(ColCodeCount(519), 1);
}

TEST_F(ColumnExport, ColumnsNoXFrameHoldsKeepZeroXValues) {
    Run();
    MatOpt[kMatDetailAll] = 1;
    MatOpt[kMatColumnShear] = 1;
    // Neither X frame generated: the girder export and the column export
    // walk the Y frames only.
    for (int w = 0; w <= JikuKaiNum[1]; ++w) FrameNo[static_cast<std::size_t>(w)] = 0;
    mat.ExpFileName = WorkFileName(181);
    mat.ExportBeam(0, 0, 0);
    mat.ExpFile.Close();
    nMsg = 0;
    ASSERT_EQ(Export(), 4);
    EXPECT_EQ(ColCodeCount(519), 0);
    for (int i = 0; i < 4; ++i) {
        const QStringList rec = Record(i);
        for (int line : {3, 5}) {
            const QStringList v = rec[line].split(' ');
            ASSERT_EQ(v.size(), 18);
            for (int k : {0, 1, 2, 10}) EXPECT_EQ(v[k], "0.0") << i << " " << line << " " << k;
            EXPECT_GT(v[4].toFloat(), 0.0f) << i;
        }
        EXPECT_TRUE(rec[9].startsWith("0 0 0.0 ")) << rec[9].toStdString();
    }
}

TEST_F(ColumnExport, SectionSubstitutionsStayOnTheCopy) {
    Run([](int) {
        auto& c = C1();
        c[8] = 5;
        c[9] = 0;
        c[10] = 4;
        c[11] = 3;
        c[13] = 2;
        c[14] = 2;
        c[16] = 2100;
        c[17] = -1;
        c[18] = 1;
    });
    MatOpt[kMatDetailAll] = 1;
    ASSERT_EQ(Export(), 4);
    EXPECT_EQ(Record(0)[2], "0 60 60 0 0 0 0 5 0 4 3 0 4 3 0 2100 0 0");
    // The floor the export left loaded keeps its own list: no later save
    // stores the substitutions.
    EXPECT_EQ(C1()[13], 2);
    EXPECT_EQ(C1()[17], -1);
}

TEST_F(ColumnExport, UndefinedHoopsAndMissingFiles) {
    Run([](int) { C1()[9] = 11; });
    nHiBarMat = 0;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(ColCodeCount(504), 2); // once a floor
    nHiBarMat = 1;
    EXPECT_EQ(Export(), 4);
    // The mat-foundation case is read only when it exists.
    try {
        Export(false, 0, 2);
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W41")) << e.FileName().toStdString();
    }
    QFile f(WorkFileName(195));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(100);
    f.close();
    try {
        Export();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W195")) << e.FileName().toStdString();
    }
}

TEST_F(ColumnExport, SRCBlocks) {
    Run([](int) {
        auto& c = C1();
        c[0] = 2;
        c[25] = 1;
        c[26] = 1;
        for (int i = 27; i <= 34; ++i) c[i] = -1;
    });
    for (int m = 1; m <= nW3Num; ++m) {
        TColWorkRec w3 = kvtest::ColRec(m);
        w3.Data[0] = 2;
        PutColRec(m, w3);
    }
    MatOpt[kMatDetailAll] = 1;
    MatOpt[kMatSameXY] = 1;
    MatOpt[kMatSRCColumnSteel + kMatSRCDirStep] = 3;
    MatOpt[kMatSRCColumnSteel] = 1;
    MatOpt[kMatWebColumn] = 50;
    EXPECT_EQ(Export(false), 0) << "the RC export takes no SRC column";
    const int m = Member(0);
    TColWorkRec w3 = kvtest::ColRec(m);
    w3.Rslt[29] = 30.0f;
    w3.Rslt[31] = -10.0f;
    PutColRec(m, w3);
    ASSERT_EQ(Export(true), 4);
    ASSERT_EQ(lines.size(), 4 + 11 * 4);
    EXPECT_EQ(lines[1], "0 1 0");
    EXPECT_EQ(lines[2], lines[1]);
    EXPECT_EQ(lines[3], "0 0 0.5");
    const QStringList rec = Record(0, true);
    EXPECT_EQ(rec[1].split(' ').size(), 8);
    EXPECT_EQ(rec[3], "1 1 -0.1 -0.1 -0.1 -0.1 -0.1 -0.1 -0.1 -0.1 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(rec[4].split(' ').size(), 14);
    const QStringList f1 = rec[5].split(' ');
    EXPECT_EQ(f1[11], "0.0");
    EXPECT_EQ(f1[12], "0.0");
    // A corner column: both directions have fewer than two girders.
    EXPECT_TRUE(rec[10].endsWith(" 1 1")) << rec[10].toStdString();
    EXPECT_EQ(rec[10].split(' ').size(), 8);
}

// ---------------------------------------------------------------------------
// Through the section-calculation program
// ---------------------------------------------------------------------------

QString ColProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"}) {
        if (QFileInfo(folder + "/KV6mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

float Cond2Single(int i) {
    return std::bit_cast<float>(CalcCond2[static_cast<std::size_t>(i)]);
}

TEST_F(ColumnExport, ProgramChecksRCAndSRCColumns) {
    const QString bin = ColProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) {
        auto& c = C1();
        c[8] = 5; // D25, 4 + 4 a side, D10 hoops 2 legs @100
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
    });
    MatOpt[kMatDetailAll] = 1;
    MatOpt[kMatCover] = 400;
    DesignOptA.fill(0);
    DesignOptA[kDesRCColumns] = 4;
    CalcCond2.fill(0);
    CalcCond2[26] = std::bit_cast<int32_t>(99.0f);
    CalcCond2[27] = std::bit_cast<int32_t>(99.0f);
    EXPECT_EQ(mat.CalcColRC(0, 0), 4);
    EXPECT_EQ(QFileInfo(WorkFileName(13)).size(), 4 * 958);
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(13));
    f.Seek(kMatNameBytes);
    std::array<int16_t, 5> key{};
    f.ReadInt16s(key);
    EXPECT_EQ(key[1], 1);
    EXPECT_EQ(key[2], 0); // the Y frame of X axis 0
    f.Seek(kMatColRCResultAt + 4 * 6);
    const float ratio = f.ReadSingle();
    EXPECT_TRUE(std::isfinite(ratio) && ratio >= 0.0f) << ratio;
    f.Close();
    EXPECT_EQ(QFileInfo(WorkFileName(kW56ColKentei)).size(), 4 * 70);
    EXPECT_GT(Cond2Single(25), 0.0f);
    EXPECT_LT(Cond2Single(26), 99.0f);
    EXPECT_LT(Cond2Single(27), 99.0f);
}

// A column whose X bending the walls take (W3 header word 4): the section
// program leaves X unchecked (-1) and checks Y; the summary keeps X's
// places empty (-1) and says nothing of them, rather than passing X with
// ratio 0 or calling it not computed.
TEST_F(ColumnExport, DirectionTakenByWallsIsLeftEmpty) {
    const QString bin = ColProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) {
        auto& c = C1();
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
    });
    const int m = Member(0);
    TColWorkRec w3 = kvtest::ColRec(m);
    w3.Data[4] = 1;
    w3.Rslt[23] = 40.0f; // a long-term Y moment to check
    PutColRec(m, w3);
    MatOpt[kMatDetailAll] = 1;
    MatOpt[kMatCover] = 400;
    DesignOptA.fill(0);
    DesignOptA[kDesRCColumns] = 4;
    nMsg = 0;
    ASSERT_EQ(mat.CalcColRC(0, 0), 4);
    // The exported order: the held column's record holds -1 in X, a ratio
    // in Y.
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(13));
    bool found = false;
    for (int n = 0; n < 4 && !found; ++n) {
        f.Seek(int64_t(n) * 958 + kMatColRCResultAt + 4 * 6);
        const float x = f.ReadSingle();
        f.Seek(int64_t(n) * 958 + kMatColRCResultAt + 4 * (6 + 16));
        const float y = f.ReadSingle();
        if (x != -1.0f) continue;
        found = true;
        EXPECT_GE(y, 0.0f);
        kv::TBinaryFile w56;
        w56.OpenRead(WorkFileName(kW56ColKentei));
        w56.Seek(int64_t(n) * 70 + 10);
        std::array<int16_t, 30> C{};
        w56.ReadInt16s(C);
        for (int e = 0; e < 2; ++e)
            for (int k : {0, 2, 4, 6}) {
                EXPECT_EQ(C[static_cast<std::size_t>(8 * e + k)], -1) << e << " " << k;
                EXPECT_GE(C[static_cast<std::size_t>(8 * e + k + 1)], 0) << e << " " << k;
            }
    }
    EXPECT_TRUE(found);
    for (int i = 1; i <= nMsg; ++i)
        EXPECT_FALSE(MsgList[static_cast<std::size_t>(i)].Code >= NotComputedCode(kNcColRC, 0) &&
                     MsgList[static_cast<std::size_t>(i)].Code <= NotComputedCode(kNcColRC, kNcShortQ))
            << MsgList[static_cast<std::size_t>(i)].Code;
}

TEST_F(ColumnExport, ProgramChecksSRCColumns) {
    const QString bin = ColProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) {
        auto& c = C1();
        c[0] = 2;
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
        c[25] = c[26] = 1; // H-400x200x8x13 both ways, SN400
        for (int i : {27, 31}) {
            c[i] = 4000;
            c[i + 1] = 2000;
            c[i + 2] = 80;
            c[i + 3] = 130;
        }
        c[35] = 2;
    });
    for (int m = 1; m <= nW3Num; ++m) {
        TColWorkRec w3 = kvtest::ColRec(m);
        w3.Data[0] = 2;
        PutColRec(m, w3);
    }
    MatOpt[kMatDetailAll] = 1;
    MatOpt[kMatCover] = 400;
    DesignOptA.fill(0);
    DesignOptA[kDesSRCColumns] = 4;
    CalcCond2.fill(0);
    CalcCond2[33] = std::bit_cast<int32_t>(99.0f);
    CalcCond2[34] = std::bit_cast<int32_t>(99.0f);
    EXPECT_EQ(mat.CalcColSRC(0, 0), 4);
    EXPECT_EQ(QFileInfo(WorkFileName(51)).size(), 4 * 1250);
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(51));
    f.Seek(kMatColSRCResultAt + 4 * 22);
    const float ratio = f.ReadSingle();
    EXPECT_TRUE(std::isfinite(ratio) && ratio >= 0.0f) << ratio;
    f.Close();
    EXPECT_EQ(QFileInfo(WorkFileName(kW56ColKentei)).size(), 4 * 70);
    EXPECT_GT(Cond2Single(32), 0.0f);
    EXPECT_LT(Cond2Single(33), 99.0f);
    EXPECT_LT(Cond2Single(34), 99.0f);
    // pw and pg come back as ratios: the largest pw of D10 hoops @100 and
    // the smallest pg of bars and crossed H shapes stay well below 1.
    EXPECT_LT(Cond2Single(32), 0.05f);
    EXPECT_GT(Cond2Single(34), 0.0f);
    EXPECT_LT(Cond2Single(34), 0.2f);
}

} // namespace
