// The section-design engine over the section-calculation program: the text
// routines, the hand-off values, the RC girder driver with a test export and
// the real program, the summaries, the largest-check table and the stage's
// stop on a missing program.
#include "section/CalcMat.h"

#include "calc/CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/Formats.h"
#include "model/MatResultRecords.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kv6;
using kvtest::At;
using kvtest::FileBytes;

namespace {

QString Reg(const QString& name) {
    return kv::ReadRegString(kMatImportKey, name, QStringLiteral("<none>"));
}

// The folder of the suite's programs beside the test programs.
QString ProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"}) {
        if (QFileInfo(folder + "/KV6mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

// The RC girder export of three members: the worked girder of the program's
// README (4-D25 SD345 both faces, 2-D10@100), the second one dropped ("/")
// with stirrups @200, the third with stirrups @300 in a Y frame.
constexpr const char* kHeader1 = "00000100000";
constexpr const char* kHeader2 = "0 0 1.5 1.5 0.2";
QStringList Block(const QString& name, const QString& key, int pitch) {
    const QString st = QString::number(2000 + pitch);
    return {name,
            key + " 0 0 1",
            "40 70 5 0 400 400 400 400 400 400 " + st + " " + st + " " + st + " 65 1 1 1",
            "600.0 30.0 30.0 0.0 0.0 0.0 0.0 24.0 24.0 6.5 0.1 0.1 0.1 0.00 1.00",
            "-100.0 80.0 -100.0 100.0 -100.0 150.0 0.0 -150.0 50.0 50.0",
            "-120.0 90.0 -120.0 110.0 -110.0 -20.0 10.0 -20.0 10.0 -10.0"};
}

int WriteThreeGirders(TCalcMat& mat) {
    mat.ExpFile.Rewrite(mat.ExpFileName);
    mat.ExpFile.WriteLine(kHeader1);
    mat.ExpFile.WriteLine(kHeader2);
    QStringList lines;
    lines << Block("2G1:Y1/2F/X1 X1 X2", "1 0 0 1 0", 100) << Block("/ X2 X3", "1 0 0 1 1", 200)
          << Block("2G1:X1/2F/Y1 Y1 Y2", "1 1 2 3 4", 300);
    for (const QString& l : lines) mat.ExpFile.WriteLine(l);
    return 3;
}

class CalcMatTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kv::DeleteRegKey(kMatImportKey);
        DesignOptA.fill(0);
        MatOpt.fill(0);
        nMsg = 0;
        CalcCond.fill(0);
        const QString bin = ProgramFolder();
        ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
        fBin = std::make_unique<kvtest::TEnvSetting>("KV_BIN_DIR", bin.toUtf8());
    }
    // A message of the list: code and location.
    static std::vector<std::array<int, 5>> Messages() {
        std::vector<std::array<int, 5>> out;
        for (int i = 1; i <= nMsg; ++i) {
            const MsgEntry& m = MsgList[static_cast<std::size_t>(i)];
            out.push_back({m.Code, m.Dir, m.Frame, m.Floor, m.Axis});
        }
        return out;
    }
    std::unique_ptr<kvtest::TEnvSetting> fBin;
};

TEST_F(CalcMatTest, TextRoutines) {
    JikuKaiName[kFloorNameBase + 1] = "2F";
    JikuKaiName[kFloorNameBase + 2] = "R";
    EXPECT_EQ(TCalcMat::GetKaiName(1, "G1"), "2G1");
    EXPECT_EQ(TCalcMat::GetKaiName(2, "G1"), "RG1");
    const std::array<float, 3> v = {1.0f, 12.34f, -0.06f};
    EXPECT_EQ(TCalcMat::GetRealText(v, -1), "");
    EXPECT_EQ(TCalcMat::GetRealText(v, 0), "1.0");
    EXPECT_EQ(TCalcMat::GetRealText(v, 2), "1.0 12.3 -0.1");
}

TEST_F(CalcMatTest, RatiosOfTheSummaries) {
    EXPECT_EQ(TCalcMat::Ratio100(0.125), 12);
    EXPECT_EQ(TCalcMat::Ratio100(0.375), 38);
    EXPECT_EQ(TCalcMat::Ratio100(400.0), 32767);
    EXPECT_EQ(TCalcMat::Ratio100(-400.0), -32767);
    EXPECT_EQ(TCalcMat::Ratio100(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(TCalcMat::Ratio100(std::numeric_limits<double>::quiet_NaN()), 32767);
    EXPECT_EQ(TCalcMat::Ratio100(kMatNotComputed), -1);
}

TEST_F(CalcMatTest, HandOffValues) {
    TCalcMat mat;
    mat.ExpFileName = "exp";
    MatOpt[kMatSnowLong] = 70;
    MatOpt[kMatSnowShort] = 35;
    MatOpt[kMatColBiaxial] = 1;
    MatOpt[kMatRoundBarGrade] = 2;
    nHiBarMat = 0;
    ASSERT_TRUE(mat.WriteImportKey("res", 0, 1));
    EXPECT_EQ(Reg("Export"), "exp");
    EXPECT_EQ(Reg("Work"), "res");
    EXPECT_EQ(Reg("Temp"), WorkFileName(199));
    EXPECT_EQ(Reg("Job"), "0");
    EXPECT_EQ(Reg("Snow"), "1");
    EXPECT_EQ(Reg("SnowOpt1"), "0.7");
    EXPECT_EQ(Reg("SnowOpt2"), "0.35");
    EXPECT_EQ(Reg("Opt1"), "1");
    EXPECT_EQ(Reg("BarR6"), "2");
    EXPECT_EQ(Reg("Delta"), "8");
    EXPECT_EQ(Reg("BarUse"), "0");
    // The deflection increase factor of the settings, when set, is the one
    // the program takes.
    MatOpt[kMatDeflectionFactor] = 16;
    ASSERT_TRUE(mat.WriteImportKey("res", 0, 1));
    EXPECT_EQ(Reg("Delta"), "16");
    MatOpt[kMatDeflectionFactor] = 0;
    EXPECT_EQ(Reg("BarName1"), "<none>");
    EXPECT_EQ(Reg("BarMat10"), "<none>");

    MatOpt[kMatSnowLong] = 1000;
    nHiBarMat = 2;
    for (int n = 0; n < 2; ++n) {
        HiBarMatList[n].Name = QString("H%1").arg(n + 1);
        HiBarMatList[n].Data = {1270 + n, 127, 0, 0, 9, 9, 0, 0};
    }
    ASSERT_TRUE(mat.WriteImportKey("res", 0, 0));
    EXPECT_EQ(Reg("SnowOpt1"), "10");
    EXPECT_EQ(Reg("BarUse"), "2");
    EXPECT_EQ(Reg("BarName2"), "H2");
    // The defaults restored before the values are written.
    EXPECT_EQ(Reg("BarMat10"), "12.7");
    EXPECT_EQ(Reg("BarMat11"), "1.27");
    EXPECT_EQ(Reg("BarMat12"), "195");
    EXPECT_EQ(Reg("BarMat13"), "585");
    EXPECT_EQ(Reg("BarMat14"), "0.001");
    EXPECT_EQ(Reg("BarMat15"), "1.2");
    EXPECT_EQ(Reg("BarMat20"), "12.71");
    EXPECT_EQ(Reg("BarMat25"), "1.2");

    // Job 1 writes no bar values: the older ones stay.
    nHiBarMat = 0;
    ASSERT_TRUE(mat.WriteImportKey("res", 1, 0));
    EXPECT_EQ(Reg("BarUse"), "2");
    EXPECT_EQ(Reg("BarMat20"), "12.71");
}

TEST_F(CalcMatTest, RCGirdersThroughTheProgram) {
    for (int detailAll : {1, 0}) {
        SCOPED_TRACE(detailAll);
        nMsg = 0;
        CalcCond[kSumRCGirderStirrup] = 0;
        QFile::remove(WorkFileName(kW55BeamKentei));
        MatOpt[kMatDetailAll] = static_cast<int16_t>(detailAll);
        DesignOptA[kDesRCBeams] = 3;
        TCalcMat mat;
        mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m); });
        const int kept = mat.CalcBeamRC(1, 0);
        const int expected = detailAll ? 3 : 2;
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(DesignOptA[kDesRCBeamRecords], expected);
        const QByteArray w11 = FileBytes(11), w33 = FileBytes(33);
        ASSERT_EQ(w11.size(), expected * 640);
        ASSERT_EQ(w33.size(), expected * 640);
        // The records in export order; the snow file compacted by the same marks.
        EXPECT_EQ(w11.left(13), QByteArray("2G1:Y1/2F/X1\\"));
        EXPECT_EQ(w11.mid(640 * (expected - 1), 13), QByteArray("2G1:X1/2F/Y1\\"));
        EXPECT_EQ(w33.mid(640 * (expected - 1), 13), QByteArray("2G1:X1/2F/Y1\\"));
        EXPECT_EQ(At<int16_t>(w11, 640 * (expected - 1) + 22 + 8), 4); // k4
        EXPECT_EQ(w11.mid(kMatBeamRCAxisAt, 2), QByteArray("X1"));
        // The export is gone, W55 holds every member.
        EXPECT_FALSE(QFile::exists(WorkFileName(181)));
        EXPECT_EQ(FileBytes(kW55BeamKentei).size(), 3 * 80);

        // @200 and @300 fall below pw 0.2 % (523, also for the dropped
        // record); @300 exceeds the spacing (526) and raises CalcCond 21.
        const auto msgs = Messages();
        const std::vector<std::array<int, 5>> want = {
            {523, 0, 0, 1, 1}, {523, 1, 2, 3, 4}, {526, 1, 2, 3, 4}};
        EXPECT_EQ(msgs, want);
        EXPECT_EQ(CalcCond[kSumRCGirderStirrup], 1);
    }
}

TEST_F(CalcMatTest, GirderSummaryAndLargestCheck) {
    MatOpt[kMatDetailAll] = 1;
    DesignOptA[kDesRCBeams] = 3;
    // The statistics start as the stage sets them: maxima 0, minima 99.
    for (int i = 21; i <= 59; ++i) CalcCond2[i] = 0;
    for (int i : {22, 24}) CalcCond2[i] = std::bit_cast<int32_t>(99.0f);
    TCalcMat mat;
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m); });
    ASSERT_EQ(mat.CalcBeamRC(0, 0), 3);
    const auto cond2 = [](int i) { return std::bit_cast<float>(CalcCond2[i]); };
    // pt 20.28 / (40 x 63.5) = 0.0080 everywhere; pw 0.00355 (@100) to 0.00118 (@300).
    EXPECT_NEAR(cond2(21), 0.00798, 0.00001);
    EXPECT_NEAR(cond2(22), 0.00798, 0.00001);
    EXPECT_NEAR(cond2(23), 0.00355, 0.00001);
    EXPECT_NEAR(cond2(24), 0.00118, 0.00001);
    const QByteArray w55 = FileBytes(kW55BeamKentei);
    ASSERT_EQ(w55.size(), 3 * 80);
    const auto S = [&](int rec, int i) { return At<int16_t>(w55, 80 * rec + 10 + 2 * i); };
    // Long-term bending 100 / 242.3 at both ends, 80 / 242.3 at the centre.
    EXPECT_EQ(S(0, 0), 41);
    EXPECT_EQ(S(0, 2), 33);
    EXPECT_EQ(S(0, 4), 41);
    for (int i : {1, 3, 6, 7, 8, 11, 13, 16, 18, 20, 21, 22, 24, 29, 34}) EXPECT_EQ(S(0, i), -1) << i;
    // Span / deflection: the ends' moments -100 and -100 (member-end
    // forces: 100 hogging and 100 sagging) give Me 0, M0 = 80 kN.m; E =
    // 22669 N/mm2, I = 1.1433e10 mm4: 5 x 80e6 x 6000^2 / (48 E I) = 1.158
    // mm, x 8 = 9.26 mm, 6000 / 9.26 = 648.
    EXPECT_EQ(S(0, 23), 648);
    // Short-term top bending (100 + 150) / 388.7.
    EXPECT_EQ(S(0, 10), 64);
    EXPECT_GT(S(0, 15), 0);
    EXPECT_GT(S(0, 17), 0);

    // The largest check of each direction: the short-term shear of the
    // girders with stirrups @200 (X) and @300 (Y), pw below 0.2 % so no bar
    // term: alpha from the L + E moment 250 kN.m and shear 150 kN, 1.107,
    // QAS = 40 x 55.805 x 1.107 x 1.095 x 0.1 = 270.6 kN against QD = 100 +
    // 1.5 x 50 = 175 kN: 0.647 (source 2, the shear), above the bending's
    // 0.64.
    EXPECT_EQ(S(1, 15), 65);
    mat.SetKenteiStat();
    EXPECT_EQ(KenteiMax[0][0], 65);
    EXPECT_EQ(KenteiMax[0][4], 2);
    EXPECT_EQ(KenteiMax[1][0], 65);
    EXPECT_EQ(KenteiMax[1][1], 2);
    EXPECT_EQ(KenteiMax[1][2], 3);
    EXPECT_EQ(KenteiMax[1][3], 4);
}

// Result records of one kind as the section program writes them: the key at
// byte 22 and, from byte at, the Singles of values (the rest not computed).
QString WriteResults(const QString& name, int size, int at, const std::vector<std::array<int16_t, 5>>& keys,
                     const std::vector<float>& values) {
    QByteArray all;
    for (const auto& key : keys) {
        QByteArray rec(size, '\0');
        std::memcpy(rec.data() + kMatNameBytes, key.data(), sizeof key);
        for (std::size_t i = 0; i < values.size(); ++i) std::memcpy(rec.data() + at + 4 * i, &values[i], 4);
        all += rec;
    }
    const QString path = WorkFileName(0).section('/', 0, -2) + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(all);
    return path;
}

TEST_F(CalcMatTest, ChecksNotComputedAreMarkedAndSaidOncePerKind) {
    QFile::remove(WorkFileName(kW55BeamKentei));
    QFile::remove(WorkFileName(kW56ColKentei));
    // RC girders whose short-term shear the program did not compute (the
    // design shear of damage control): per place 6 long bending 0.41, 7 and
    // 8 short bending 0.64 / 0.50, 12 long shear 0.30, 13 short shear -1.
    std::vector<float> girder(73, kMatNotComputed);
    for (int p = 0; p < 3; ++p) {
        girder[21 * p + 6] = 0.41f;
        girder[21 * p + 7] = 0.64f;
        girder[21 * p + 8] = 0.50f;
        girder[21 * p + 12] = 0.30f;
    }
    const QString beams = WriteResults("nc-beams", TMatBeamRCRec::kBytes, kMatBeamRCResultAt,
                                       {{0, 0, 1, 2, 0}, {0, 1, 3, 2, 1}}, girder);
    // RC columns: ends x directions of 16 values; only the short-term shear
    // (13) computed, 0.25, the bending ratios not.
    std::vector<float> column(84, kMatNotComputed);
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d < 2; ++d) {
            column[42 * e + 16 * d + 12] = 0.20f;
            column[42 * e + 16 * d + 13] = 0.25f;
        }
    const QString cols = WriteResults("nc-cols", TMatColRCRec::kBytes, kMatColRCResultAt, {{0, 0, 1, 2, 3}}, column);
    TCalcMat mat;
    mat.SumBeamKentei(beams, QString(), TMatBeamRCRec::kBytes, 0, 2, 0);
    mat.SumColKentei(cols, QString(), TMatColRCRec::kBytes, 0, 1, 0);

    const QByteArray w55 = FileBytes(kW55BeamKentei);
    ASSERT_EQ(w55.size(), 2 * 80);
    const auto S = [&](int rec, int i) { return At<int16_t>(w55, 80 * rec + 10 + 2 * i); };
    for (int rec = 0; rec < 2; ++rec) {
        for (int i : {0, 2, 4}) EXPECT_EQ(S(rec, i), 41) << i;
        for (int i : {10, 12, 14}) EXPECT_EQ(S(rec, i), 64) << i;
        for (int i : {5, 9}) EXPECT_EQ(S(rec, i), 30) << i;
        // The asked places not computed, the places without a check empty.
        for (int i : {15, 17, 19}) EXPECT_EQ(S(rec, i), kKenteiNotComputed) << i;
        for (int i : {16, 18, 20, 24}) EXPECT_EQ(S(rec, i), -1) << i;
    }
    const QByteArray w56 = FileBytes(kW56ColKentei);
    ASSERT_EQ(w56.size(), 70);
    const auto C = [&](int i) { return At<int16_t>(w56, 10 + 2 * i); };
    for (int b : {0, 1, 8, 9}) {
        EXPECT_EQ(C(b), kKenteiNotComputed) << b;
        EXPECT_EQ(C(b + 2), 20) << b;
        EXPECT_EQ(C(b + 4), kKenteiNotComputed) << b;
        EXPECT_EQ(C(b + 6), 25) << b;
    }
    // Once per kind and check, at the first member, located as the flags.
    const std::vector<std::array<int, 5>> want = {
        {NotComputedCode(kNcBeamRC, kNcShortQ), 0, 1, 2, 0},
        {NotComputedCode(kNcColRC, kNcLongM), 0, 1, 2, 3},
        {NotComputedCode(kNcColRC, kNcShortM), 0, 1, 2, 3},
    };
    EXPECT_EQ(Messages(), want);
    QString text;
    ASSERT_TRUE(CheckMessageBaseText(NotComputedCode(kNcBeamRC, kNcShortQ), text));
    EXPECT_EQ(text, QStringLiteral("RC大梁の短期せん断の検定は未計算です。"));
    ASSERT_TRUE(CheckMessageBaseText(NotComputedCode(kNcColSRC, kNcLongQ), text));
    EXPECT_EQ(text, QStringLiteral("SRC柱の長期せん断の検定は未計算です。"));
    EXPECT_EQ(CheckMessageClass(NotComputedCode(kNcColRC, kNcShortQ)), CheckClassWarning);
    // The shown value of two places: a computed one wins, else not computed.
    EXPECT_EQ(LargerKentei(kKenteiNotComputed, 30), 30);
    EXPECT_EQ(LargerKentei(kKenteiNotComputed, -1), kKenteiNotComputed);
    EXPECT_EQ(LargerKentei(-1, -1), -1);
    EXPECT_EQ(RatioToStr(kKenteiNotComputed), QStringLiteral("-"));
    EXPECT_EQ(RatioToStr(-1), QString());
}

TEST_F(CalcMatTest, ColumnAndBraceRowsOfTheLargestCheck) {
    const auto write = [](int file, auto rec) {
        kv::TBinaryFile f;
        f.Create(WorkFileName(file));
        rec.Write(f);
        f.Close();
    };
    TColKenteiRec col;
    col.Key.Item = {0, 1, 5, 2, 7};
    col.Item.fill(-1);
    col.Item[4] = 80;  // end A short-term bending X
    col.Item[13] = 90; // end B short-term bending Y
    QFile::remove(WorkFileName(kW55BeamKentei));
    TBeamKenteiRec beam;
    beam.Key.Item = {0, 3, 1, 1, 1}; // no such direction: skipped
    beam.Item.fill(-1);
    beam.Item[10] = 500;
    write(kW55BeamKentei, beam);
    write(kW56ColKentei, col);
    TBraceKenteiRec brace;
    brace.Key.Item = {0, 1, 1, 1, 1};
    brace.Item = {1, 95, 20, -1, -1};
    write(kW58BraceKentei, brace);
    DesignOptA[kDesBraceRecords] = 1;
    TCalcMat mat;
    mat.SetKenteiStat();
    // Row 0 of a column takes k4, k3, k2; row 1 is raised further by the brace.
    const auto row = [](int r) {
        const auto& k = KenteiMax[static_cast<std::size_t>(r)];
        return std::array<int16_t, 5>{k[0], k[1], k[2], k[3], k[4]};
    };
    EXPECT_EQ(row(0), (std::array<int16_t, 5>{80, 7, 2, 5, 3}));
    EXPECT_EQ(row(1), (std::array<int16_t, 5>{95, 1, 1, 1, 6}));
    // Without W55 nothing is raised.
    QFile::remove(WorkFileName(kW55BeamKentei));
    mat.SetKenteiStat();
    EXPECT_EQ(KenteiMax[0][0], 0);
    EXPECT_EQ(KenteiMax[1][0], 0);
}

namespace {

// Bytes this process has read through read() and its kin so far.
qint64 BytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace

// A program that leaves its result files far longer than the records of the
// exported members (here 512 MB of nothing after them): a longer file is
// taken, but only the members' records are read of it, by the flags, the
// summaries and the compaction alike.
TEST_F(CalcMatTest, OversizedResultFilesAreReadOnlyToTheirRecords) {
    const QString bin = kvtest::TempRoot() + "/growingbin";
    QDir().mkpath(bin);
    {
        QFile f(bin + "/KV6mat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString script = QStringLiteral("#!/bin/sh\n'%1/KV6mat' \"$@\"; rc=$?\n").arg(ProgramFolder());
        for (int n : {11, 33})
            script += QStringLiteral("if [ -f '%1' ]; then truncate -s 512M '%1'; fi\n").arg(WorkFileName(n));
        script += QStringLiteral("exit $rc\n");
        f.write(script.toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::TBoxAnswerer boxes;
    MatOpt[kMatDetailAll] = 0;
    DesignOptA[kDesRCBeams] = 3;
    TCalcMat mat;
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m); });
    const qint64 before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    EXPECT_EQ(mat.CalcBeamRC(1, 0), 2);
    const qint64 read = BytesReadSoFar() - before;
    // Both result files had 512 MB: what was read is their records and the
    // work files, a few megabytes at most.
    EXPECT_LT(read, qint64(16) << 20);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The run is that of the ordinary program: the records kept, W55 whole.
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 2);
    const QByteArray w11 = FileBytes(11);
    ASSERT_EQ(w11.size(), 2 * 640);
    EXPECT_EQ(w11.left(13), QByteArray("2G1:Y1/2F/X1\\"));
    EXPECT_EQ(FileBytes(33).size(), 2 * 640);
    EXPECT_EQ(FileBytes(kW55BeamKentei).size(), 3 * 80);
}

TEST_F(CalcMatTest, ProgramFailuresAndOldResults) {
    MatOpt[kMatDetailAll] = 1;
    DesignOptA[kDesRCBeams] = 3;
    // A result file of an earlier run never passes for this run's.
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(11));
        f.WriteZeros(640 * 3);
        f.Close();
    }
    TCalcMat mat;
    // A malformed export: the program fails and leaves no file; the run
    // ends with the input/output error naming the result file.
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) {
        m.ExpFile.Rewrite(m.ExpFileName);
        m.ExpFile.WriteLine(kHeader1);
        m.ExpFile.WriteLine(kHeader2);
        for (QString l : Block("G", "1 0 0 0 0", 100)) m.ExpFile.WriteLine(l.replace("40 70", "40 x"));
        return 1;
    });
    try {
        (void)mat.CalcBeamRC(0, 0);
        FAIL() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.FileName(), WorkFileName(11));
    }
    EXPECT_FALSE(QFile::exists(WorkFileName(11)));
    EXPECT_TRUE(QFile::exists(WorkFileName(181)));
    // No count claims records of a file that is not there.
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 0);

    // Fewer records than the blocks announced: the same error, not the
    // records of another member.
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m) + 1; });
    try {
        (void)mat.CalcBeamRC(0, 0);
        FAIL() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.FileName(), WorkFileName(11));
    }
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 0);

    // Program missing: -1, export kept, count 0.
    const kvtest::TEnvSetting noBin("KV_BIN_DIR", (kvtest::TempRoot() + "/nothing").toUtf8());
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m); });
    EXPECT_EQ(mat.CalcBeamRC(0, 0), -1);
    EXPECT_TRUE(QFile::exists(WorkFileName(181)));
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 0);
}

TEST_F(CalcMatTest, WriterWithoutMembersStartsNothing) {
    DesignOptA[kDesRCBeams] = 2;
    DesignOptA[kDesBraces] = 2;
    TCalcMat mat;
    // No writer for the kind: -1.
    mat.SetExportWriter(kKindBrace, nullptr);
    EXPECT_EQ(mat.CalcBrace(), -1);
    // A writer that exports nothing: 0, no export left.
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) {
        m.ExpFile.Rewrite(m.ExpFileName);
        m.ExpFile.WriteLine(kHeader1);
        return 0;
    });
    EXPECT_EQ(mat.CalcBeamRC(0, 0), 0);
    EXPECT_FALSE(QFile::exists(WorkFileName(181)));
    // No members: nothing written, the count returned.
    DesignOptA[kDesRCBeams] = 0;
    DesignOptA[kDesRCBeamRecords] = 5;
    EXPECT_EQ(mat.CalcBeamRC(0, 0), 5);
}

TEST_F(CalcMatTest, AThrowingWriterLeavesTheExportClosed) {
    MatOpt[kMatDetailAll] = 1;
    DesignOptA[kDesRCBeams] = 3;
    QFile::remove(WorkFileName(181));
    TCalcMat mat;
    // The writer's own error reaches the caller; the export is closed with
    // the lines written so far and the next run starts on a fresh one.
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) -> int {
        m.ExpFile.Rewrite(m.ExpFileName);
        m.ExpFile.WriteLine(kHeader1);
        throw std::runtime_error("writer failed");
    });
    EXPECT_THROW((void)mat.CalcBeamRC(0, 0), std::runtime_error);
    EXPECT_FALSE(mat.ExpFile.IsOpen());
    EXPECT_EQ(FileBytes(181), QByteArray(kHeader1) + "\r\n");
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m); });
    EXPECT_EQ(mat.CalcBeamRC(0, 0), 3);
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 3);
}

// Result records written by hand: the head, then Singles at offsets.
void WriteRecords(int file, int size,
                  const std::vector<std::pair<TMemberKey, std::vector<std::pair<int, float>>>>& recs,
                  const std::vector<std::pair<int, int16_t>>& ints = {}) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(file));
    for (std::size_t n = 0; n < recs.size(); ++n) {
        const qint64 base = static_cast<qint64>(n) * size;
        f.Seek(base);
        f.WriteZeros(size);
        f.Seek(base + kMatNameBytes);
        f.WriteInt16s(recs[n].first.Item);
        for (const auto& [at, v] : recs[n].second) {
            f.Seek(base + at);
            f.WriteSingle(v);
        }
        for (const auto& [at, v] : ints) {
            f.Seek(base + at);
            f.WriteInt16(v);
        }
    }
    f.Close();
}

TEST_F(CalcMatTest, SummariesOfBracesWallsAndWind) {
    TCalcMat mat;
    const TMemberKey key{{0, 1, 2, 3, 4}};
    // Brace of arrangement code 2: its two ratios go to W[3], W[4].
    WriteRecords(16, 142, {{key, {{kMatBraceResultAt + 4, 0.5f}, {kMatBraceResultAt + 12, 0.25f}}}},
                 {{kMatBraceCodeAt + 4, 2}});
    mat.SumBraceKentei(WorkFileName(16), 1, 142);
    const QByteArray w58 = FileBytes(kW58BraceKentei);
    ASSERT_EQ(w58.size(), 20);
    EXPECT_EQ(At<int16_t>(w58, 0 + 2), 1);
    const auto W = [&](const QByteArray& b, int rec, int i) { return At<int16_t>(b, rec * 20 + 10 + 2 * i); };
    EXPECT_EQ(W(w58, 0, 0), 2);
    EXPECT_EQ(W(w58, 0, 1), -1);
    EXPECT_EQ(W(w58, 0, 3), 50);
    EXPECT_EQ(W(w58, 0, 4), 25);

    // RC walls: Qd / (r.Qa); no strength against a demand: 32767; no demand: 0.
    const int qa = kMatWallRCResultAt + 4 * 16, qd = kMatWallRCResultAt + 4 * 17;
    WriteRecords(15, 436,
                 {{key, {{qa, 400.0f}, {qd, 300.0f}}},
                  {key, {{qa, 0.0f}, {qd, 300.0f}}},
                  {key, {{qa, 0.0f}, {qd, 0.0f}}}});
    mat.SumWallKentei(WorkFileName(15), 0, 436, 3);
    const QByteArray w57 = FileBytes(kW57WallKentei);
    ASSERT_EQ(w57.size(), 60);
    EXPECT_EQ(W(w57, 0, 0), 75);
    EXPECT_EQ(W(w57, 1, 0), 32767);
    EXPECT_EQ(W(w57, 2, 0), 0);

    // Wind girders: the largest of the four cases and 0; negatives give 0.
    std::vector<std::pair<int, float>> v;
    for (int c = 0; c < 4; ++c) {
        v.push_back({kMatWindBeamResultAt + 4 * (9 * c), -0.5f});
        v.push_back({kMatWindBeamResultAt + 4 * (9 * c + 1), 0.1f * (c + 1)});
    }
    WriteRecords(47, 816, {{key, v}});
    mat.SumWindBeamKentei(WorkFileName(47), 1, 816);
    const QByteArray w69 = FileBytes(kW69WindBeamKentei);
    ASSERT_EQ(w69.size(), 36);
    EXPECT_EQ(At<int16_t>(w69, 10), 0);
    EXPECT_EQ(At<int16_t>(w69, 12), 40);
    EXPECT_EQ(At<int16_t>(w69, 10 + 2 * 9), -1);

    // A result file shorter than its records ends the run naming it.
    EXPECT_THROW(mat.SumBraceKentei(WorkFileName(16), 2, 142), kv::EInOutError);
}

TEST_F(CalcMatTest, OpeningsWithoutTheProgramLeaveNoCount) {
    const kvtest::TEnvSetting noBin("KV_BIN_DIR", (kvtest::TempRoot() + "/nothing").toUtf8());
    nWallOpen = 2;
    TCalcMat mat;
    mat.SetExportWriter(kKindWallOpen, [](TCalcMat& m, int, int) {
        m.ExpFile.Rewrite(m.ExpFileName);
        m.ExpFile.WriteLine("x");
        return 2;
    });
    mat.CalcWallOpen();
    EXPECT_EQ(nWallOpen, 0);
    EXPECT_TRUE(QFile::exists(WorkFileName(185)));
}

TEST_F(CalcMatTest, FailedHandOffStartsNothing) {
    // The registry file below a plain file: it cannot be written.
    const QString blocker = kvtest::TempRoot() + "/not-a-folder";
    QFile(blocker).open(QIODevice::WriteOnly);
    const kvtest::TEnvSetting reg("KV_REGISTRY", (blocker + "/registry.ini").toUtf8());
    DesignOptA[kDesRCBeams] = 3;
    TCalcMat mat;
    bool written = false;
    mat.SetExportWriter(kKindBeamRC, [&](TCalcMat& m, int, int) {
        written = true;
        return WriteThreeGirders(m);
    });
    EXPECT_EQ(mat.CalcBeamRC(0, 0), -1);
    EXPECT_FALSE(written);
}

// A kind whose values cannot be handed over tells the user so, as ShowMat
// and the wall-type edition do, instead of ending silently.
TEST_F(CalcMatTest, FailedHandOffOfAKindIsShown) {
    // The registry file's own lock is a folder: the hand-off lock can be
    // taken, the values cannot be written.
    const QString folder = kvtest::TempRoot() + "/reg-folder";
    QDir().mkpath(folder + "/registry.ini.lock");
    const kvtest::TEnvSetting reg("KV_REGISTRY", (folder + "/registry.ini").toUtf8());
    DesignOptA[kDesRCBeams] = 3;
    DesignOptA[kDesRCBeamRecords] = 3;
    kv::TBoxAnswerer boxes;
    TCalcMat mat;
    mat.SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) { return WriteThreeGirders(m); });
    EXPECT_EQ(mat.CalcBeamRC(0, 0), -1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), kMatHandOffFailed);
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 0);
}

// ShowMat with the test child standing in for the program: the eighteen
// Data values, "/S=1", and the main window disabled only while it runs.
TEST_F(CalcMatTest, ShowMatHandsTheStoredResults) {
    QString child;
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN"), app, app + "/platform/child"})
        if (!folder.isEmpty() && QFileInfo(folder + "/kv_test_child").isExecutable())
            child = folder + "/kv_test_child";
    ASSERT_FALSE(child.isEmpty()) << "kv_test_child is not built";
    const QString bin = kvtest::TempRoot() + "/showmat-bin";
    QDir().mkpath(bin);
    QFile::remove(bin + "/KV6mat");
    ASSERT_TRUE(QFile::link(child, bin + "/KV6mat"));
    const QString record = bin + "/record.txt";
    const kvtest::TEnvSetting binEnv("KV_BIN_DIR", bin.toUtf8());
    const kvtest::TEnvSetting recordEnv("KV_CHILD_RECORD", record.toUtf8());
    const kvtest::TEnvSetting keysEnv("KV_CHILD_KEYS", kMatImportKey.toUtf8());
    DesignOptA[kDesRCBeamRecords] = 2;
    SnowOpt[kSnowCaseDone] = 1;
    std::vector<bool> enabled;
    std::vector<bool> heldByOthers;
    TCalcMat mat;
    mat.EnableMainWindow = [&](bool e) {
        enabled.push_back(e);
        // The hand-off lock is held while the program reads the values.
        QLockFile other(kv::RegistryFilePath() + ".import.lock");
        heldByOthers.push_back(!other.tryLock(0));
    };
    EXPECT_TRUE(mat.ShowMat());
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(heldByOthers, (std::vector<bool>{true, true}));
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString seen = QString::fromUtf8(f.readAll());
    const QString key = "reg:" + kMatImportKey + "\\";
    EXPECT_TRUE(seen.contains("arg=/S=1"));
    EXPECT_TRUE(seen.contains(key + "Data0=str:" + WorkFileName(11))) << seen.toStdString();
    EXPECT_TRUE(seen.contains(key + "Data12=str:" + WorkFileName(33)));
    EXPECT_TRUE(seen.contains(key + "Data1=str:\n"));
    EXPECT_TRUE(seen.contains(key + "Work=str:\n"));
    EXPECT_TRUE(seen.contains(key + "Snow=str:1"));

    // Program missing: the warning, and the window enabled again.
    QFile::remove(bin + "/KV6mat");
    enabled.clear();
    kv::TBoxAnswerer boxes;
    EXPECT_TRUE(mat.ShowMat());
    EXPECT_EQ(enabled, (std::vector<bool>{true}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kMatShowMissing);
}

// The values that cannot be handed over start no program: ShowMat says so
// in a box and reports the failure, whether the registry file cannot be
// written or another holder keeps the hand-off lock; a kind gives up with
// -1 before its export.
TEST_F(CalcMatTest, ShowMatAndKindsReportAFailedHandOff) {
    QString child;
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN"), app, app + "/platform/child"})
        if (!folder.isEmpty() && QFileInfo(folder + "/kv_test_child").isExecutable())
            child = folder + "/kv_test_child";
    ASSERT_FALSE(child.isEmpty()) << "kv_test_child is not built";
    const QString bin = kvtest::TempRoot() + "/handoff-bin";
    QDir().mkpath(bin);
    QFile::remove(bin + "/KV6mat");
    ASSERT_TRUE(QFile::link(child, bin + "/KV6mat"));
    const QString record = bin + "/record.txt";
    const kvtest::TEnvSetting binEnv("KV_BIN_DIR", bin.toUtf8());
    const kvtest::TEnvSetting recordEnv("KV_CHILD_RECORD", record.toUtf8());
    DesignOptA[kDesRCBeamRecords] = 2;
    DesignOptA[kDesRCBeams] = 3;

    // The registry file's own lock is a folder: the hand-off lock can be
    // taken, the values cannot be written.
    {
        const QString folder = kvtest::TempRoot() + "/reg-folder";
        QDir().mkpath(folder + "/registry.ini.lock");
        const kvtest::TEnvSetting reg("KV_REGISTRY", (folder + "/registry.ini").toUtf8());
        kv::TBoxAnswerer boxes;
        TCalcMat mat;
        int enables = 0;
        mat.EnableMainWindow = [&](bool) { ++enables; };
        EXPECT_FALSE(mat.ShowMat());
        EXPECT_EQ(enables, 0);
        EXPECT_FALSE(QFile::exists(record));
        EXPECT_EQ(boxes.LastText(), kMatHandOffFailed);
    }

    // Another holder of the lock: nothing is written or started.
    QLockFile other(kv::RegistryFilePath() + ".import.lock");
    ASSERT_TRUE(other.tryLock(0));
    kv::TBoxAnswerer boxes;
    TCalcMat mat;
    mat.HandOffWaitMs = 0;
    EXPECT_FALSE(mat.ShowMat());
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_EQ(Reg("Data0"), "<none>");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kMatHandOffBusy);
    bool written = false;
    mat.SetExportWriter(kKindBeamRC, [&](TCalcMat& m, int, int) {
        written = true;
        return WriteThreeGirders(m);
    });
    EXPECT_EQ(mat.CalcBeamRC(0, 0), -1);
    EXPECT_FALSE(written);
    EXPECT_EQ(DesignOptA[kDesRCBeamRecords], 0);
    EXPECT_EQ(boxes.LastText(), kMatHandOffBusy);
    EXPECT_EQ(Reg("Export"), "<none>");

    // Once it is let go the kind goes on to its export (and stops at the
    // missing program).
    other.unlock();
    QFile::remove(bin + "/KV6mat");
    EXPECT_EQ(mat.CalcBeamRC(0, 0), -1);
    EXPECT_TRUE(written);
    EXPECT_EQ(boxes.LastText(), kMatProgramMissing);
}

// The stage with the real engine: the program missing for the girders ends
// it before the columns, with the scratch files removed.
class TMatStages final : public kvtest::TStagesDouble {
public:
    int HandOffWaitMs = 30000;
    std::unique_ptr<TCalcMatEngine> NewCalcMat() override {
        auto mat = std::make_unique<TCalcMat>();
        mat->HandOffWaitMs = HandOffWaitMs;
        mat->SetExportWriter(kKindBeamRC, [](TCalcMat& m, int, int) {
            QFile(WorkFileName(195)).open(QIODevice::WriteOnly);
            QFile(WorkFileName(197)).open(QIODevice::WriteOnly);
            return WriteThreeGirders(m);
        });
        return mat;
    }
};

TEST_F(CalcMatTest, StageStopsBeforeTheColumnsWithoutTheProgram) {
    const kvtest::TEnvSetting noBin("KV_BIN_DIR", (kvtest::TempRoot() + "/nothing").toUtf8());
    nOptA = -1;
    DesignOptA[kDesRCBeams] = 3;
    DesignOptA[kDesRCColumns] = 2;
    nW2Num = 4;
    kvtest::TRecordingSink sink;
    TMatStages stages;
    kvtest::TRecordingCalc calc(sink, stages);
    EXPECT_FALSE(calc.CalcMatControl());
    for (int n : {195, 196, 197}) EXPECT_FALSE(QFile::exists(WorkFileName(n))) << n;
    EXPECT_TRUE(QFile::exists(WorkFileName(181)));
    EXPECT_EQ(DesignOptA[kDesRCColumnRecords], 0);
}

// A section stage that stops itself ends the run, restarted at the section
// design, with the line that says so and why, after the normal end line and
// the list: the program missing, a program that does not start, the hand-off
// held by another run. The run itself is no fatal one.
TEST_F(CalcMatTest, AStoppedStageSaysWhyInTheRunsLastLine) {
    const QString bin = kvtest::TempRoot() + "/stop-bin";
    QDir().mkpath(bin);
    const kvtest::TEnvSetting binEnv("KV_BIN_DIR", bin.toUtf8());
    enum class TWay { Missing, NotStarted, Busy };
    const struct {
        const char* what;
        TWay way;
        QString reason;
    } cases[] = {
        {"missing", TWay::Missing, kMatProgramMissing},
        {"not started", TWay::NotStarted, kMatStartFailed},
        {"hand-off busy", TWay::Busy, kMatHandOffBusy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(bin + "/KV6mat");
        if (c.way != TWay::Missing) {
            // An interpreter that is not there: the start itself fails.
            QFile f(bin + "/KV6mat");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/no/such/interpreter\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QLockFile other(kv::RegistryFilePath() + ".import.lock");
        if (c.way == TWay::Busy) {
            ASSERT_TRUE(other.tryLock(0));
        }
        nOptA = -1;
        nCalcOpt = 4;
        DesignOptA.fill(0);
        DesignOptA[kDesRCBeams] = 3;
        DesignOptA[kDesRCColumns] = 2;
        nW2Num = 4;
        nMsg = 0;
        kv::TBoxAnswerer boxes;
        kvtest::TRecordingSink sink;
        TMatStages stages;
        stages.HandOffWaitMs = 0;
        kvtest::TRecordingCalc calc(sink, stages);
        calc.CalcStat = 2;
        calc.CalcControl();
        EXPECT_EQ(boxes.LastText(), c.reason);
        EXPECT_FALSE(calc.bFatalErr);
        EXPECT_FALSE(calc.bDoneMat);
        EXPECT_FALSE(calc.bDoneEx);
        ASSERT_GE(sink.Lines.size(), 2u);
        EXPECT_EQ(sink.Lines.back().Text, "断面計算を中断しました。 ( " + c.reason + " )");
        EXPECT_EQ(sink.Lines.back().Image, kv::kImageFatal);
        // No message is listed, yet the end line does not say there is none.
        const auto end = std::find_if(sink.Lines.begin(), sink.Lines.end(),
                                      [](const kvtest::TLine& l) { return l.Image == kv::kImageEnd; });
        ASSERT_NE(end, sink.Lines.end());
        EXPECT_TRUE(end->Text.endsWith(kv::kCalcEndMessages)) << end->Text.toStdString();
        EXPECT_EQ(end + 2, sink.Lines.end());
    }
}

} // namespace
