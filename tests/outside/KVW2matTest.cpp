// The wall-type section program KVW2mat: the hand-checked wall beam and
// wall, the flags of the rule codes, the work-folder rule of the hand-off,
// and the program itself on good and malformed exports and in its list mode.
#include "outside/KVW2matCheck.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace kvw2mat {
namespace {

using kvw2::TMatWallBeamRec;
using kvw2::TMatWallRec;

// All bars SD295; n = 1.
const TExportHeader kHeader{};

// A 180 x 600 wall beam of 4000 mm: 2-D16 top and bottom everywhere, 2-D10
// @200, cover 30 mm, Fc 21, with the force line given.
QStringList Beam(const QString& forces, const QString& id = "0 0 0 1 0 3 0 0") {
    return {"1G1:Y1/2F/X1(3)",
            id,
            "18 60 2 0 200 200 200 200 200 200 2200 2200 2200 0 0",
            "4000.0 0.0 0.0 0.0 0.0 0.0 0.0 21.0 24.0 3.0 0.1",
            forces,
            "0.0 0.0 0.0 0.0 0.0"};
}

float S(const TMatWallBeamRec& r, int position, int item) {
    return r.S[static_cast<std::size_t>(21 * position + item)];
}

TEST(KVW2matHandCase, WallBeamByHand) {
    // dt = 30 + 10 + 16/2 = 48 mm, d = 552, j = 7/8 x 552 = 483 mm;
    // at = 2 x 198.6 = 397.2 mm2: Ma = 397.2 x 195 x 483 = 37.41 kN.m long
    // term, x 295 = 56.60 short term; pw = 2 x 71.33 / (180 x 200) =
    // 0.396 %; M/(Q d) = 40e3 / (10 x 552) >= 3, so alpha = 1; fs = 0.70:
    // Qa = 180 x 483 x 0.70 = 60.86 kN long term, 180 x 483 x (1.05 + 0.5 x
    // 295 x 0.001963) = 116.46 kN short term; 40 / 37.41 = 1.069.
    TMatWallBeamRec r;
    QString error;
    ASSERT_TRUE(CheckWallBeam(kHeader, THandOff{},
                              Beam("-40.0 0.0 40.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00"), r, error))
        << error.toStdString();
    EXPECT_NEAR(r.T[TMatWallBeamRec::kTDt], 4.8, 1e-5);
    for (int p : {0, 2}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSMaLong) * 10, 37.41, 0.005);
        EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSMaTop) * 10, 56.60, 0.005);
        EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSPw) * 100, 0.396, 0.0005);
        EXPECT_FLOAT_EQ(S(r, p, TMatWallBeamRec::kSAlpha), 1.0f);
        EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSQaLong) * 10, 60.86, 0.005);
        EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSQaShort) * 10, 116.46, 0.005);
        EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSRatioLong), 1.069, 0.0005);
    }
    EXPECT_EQ(r.Head.Flag[0], 1); // message 521
    for (int k = 1; k < kvw2::kMatFlags; ++k) EXPECT_EQ(r.Head.Flag[static_cast<std::size_t>(k)], 0) << k;
    EXPECT_EQ(r.Head.Id[kvw2::kMatIdRecord], 3);
    // The same bars under 37 kN.m pass.
    ASSERT_TRUE(CheckWallBeam(kHeader, THandOff{},
                              Beam("-37.0 0.0 37.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00"), r, error));
    EXPECT_EQ(r.Head.Flag[0], 0);
}

TEST(KVW2matHandCase, WallBeamFlagsComeOnlyFromTheirChecks) {
    const struct {
        const char* section;
        int flag;
    } cases[] = {
        {"18 60 0 0 200 200 200 200 200 200 2200 2200 2200 0 0", 4}, // D10 main bars: 525
        {"18 60 2 0 200 0 200 200 200 200 2200 2200 2200 0 0", 5},   // no bottom bars at the left: 526
        {"18 60 2 0 200 200 200 200 200 200 2400 2400 2400 0 0", 6}, // pw 0.198 %: 527
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        QStringList b = Beam("-10.0 5.0 10.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00");
        b[2] = c.section;
        TMatWallBeamRec r;
        QString error;
        ASSERT_TRUE(CheckWallBeam(kHeader, THandOff{}, b, r, error)) << error.toStdString();
        for (int k = 0; k < kvw2::kMatFlags; ++k)
            EXPECT_EQ(r.Head.Flag[static_cast<std::size_t>(k)], k == c.flag ? 1 : 0) << k;
    }
}

TEST(KVW2matHandCase, HighStrengthStirrupLeavesTheShortTermShearNotComputed) {
    // The hand case with stirrup size 11 (a high-strength bar, taken 10 mm
    // for dt): d, j and the long-term Qa = 180 x 483 x 0.70 = 60.86 kN need
    // no bar and stand.  Under QE = 500 kN: Qd = 10 + 500 = 510 kN, alpha =
    // 4 / (40e3 / (510 x 552) + 1) = 3.50, held to 2.  pw, the short-term
    // Qa and its ratio need the bar's area and strength: -1, and neither
    // the short-term shear flag (524) nor the pw flag (527) is raised.
    QStringList b = Beam("-40.0 0.0 40.0 10.0 -10.0 0.0 0.0 0.0 500.0 500.0  1.00");
    b[2] = "18 60 2 11 200 200 200 200 200 200 2200 2200 2200 0 0";
    TMatWallBeamRec r;
    QString error;
    ASSERT_TRUE(CheckWallBeam(kHeader, THandOff{}, b, r, error)) << error.toStdString();
    EXPECT_NEAR(r.T[TMatWallBeamRec::kTDt], 4.8, 1e-5);
    for (int p : {0, 1, 2}) {
        SCOPED_TRACE(p);
        if (p != 1) { // no long-term moment at mid-span: alpha 2 there
            EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSQaLong) * 10, 60.86, 0.005);
            EXPECT_NEAR(S(r, p, TMatWallBeamRec::kSQRatioLong), 10 / 60.86, 0.0005);
        }
        EXPECT_FLOAT_EQ(S(r, p, TMatWallBeamRec::kSAlpha), 2.0f);
        EXPECT_FLOAT_EQ(S(r, p, TMatWallBeamRec::kSPw), -1.0f);
        EXPECT_FLOAT_EQ(S(r, p, TMatWallBeamRec::kSQaShort), -1.0f);
        EXPECT_FLOAT_EQ(S(r, p, TMatWallBeamRec::kSQRatioShort), -1.0f);
    }
    EXPECT_EQ(r.Head.Flag[3], 0);
    EXPECT_EQ(r.Head.Flag[6], 0);
    // The same forces with 2-D10 stirrups: Qa = 180 x 483 x (2 x 1.05 + 0.5
    // x 295 x 0.001963) = 207.7 kN < 510 raises 524.
    b[2] = "18 60 2 0 200 200 200 200 200 200 2200 2200 2200 0 0";
    ASSERT_TRUE(CheckWallBeam(kHeader, THandOff{}, b, r, error));
    EXPECT_NEAR(S(r, 0, TMatWallBeamRec::kSQaShort) * 10, 207.7, 0.05);
    EXPECT_EQ(r.Head.Flag[3], 1);
}

TEST(KVW2matHandCase, WallByHand) {
    // 180 x 2000, D10 @200 both faces: pw = 2 x 71.33 / (180 x 200) =
    // 0.396 %; Na = 180 x 2000 x 14 = 5040 kN.  One D13 at each end meets
    // rule code 1 and falls short of code 2 (two D13).
    for (int code : {1, 2}) {
        SCOPED_TRACE(code);
        const QStringList w = {"Y1/1F/X1(1)", "0 0 0 0 0 1",
                               QStringLiteral("180 2000 21 0 0 200 0 200 1 1 %1 %1 0").arg(code),
                               "300.0 50.0 60.0 100.0 100.0  1.00  0.15"};
        TMatWallRec r;
        QString error;
        ASSERT_TRUE(CheckWall(kHeader, w, r, error)) << error.toStdString();
        EXPECT_NEAR(r.S[TMatWallRec::kSPw] * 100, 0.396, 0.0005);
        EXPECT_NEAR(r.S[TMatWallRec::kSNa], 5040.0, 0.01);
        EXPECT_EQ(r.Head.Flag[0], code == 2 ? 1 : 0); // message 541
        EXPECT_EQ(r.Head.Flag[1], 0);
        EXPECT_EQ(r.I[TMatWallRec::kIMinCount], code);
    }
}

// The program as the stage starts it.
class KVW2matProgram : public ::testing::Test {
protected:
    void SetUp() override {
        kv::DeleteRegKey(kImportKey);
        fDir =
            kvtest::TempRoot() + "/w2mat-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
        for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                      QCoreApplication::applicationDirPath() + "/../bin"})
            if (fProgram.isEmpty() && QFileInfo(folder + "/KVW2mat").isExecutable())
                fProgram = QFileInfo(folder + "/KVW2mat").absoluteFilePath();
    }
    QString Path(const QString& name) const { return fDir + "/" + name; }
    void Write(const QString& name, const QStringList& lines) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kv::ToAnsi(lines.join("\r\n") + "\r\n"));
    }
    void HandOff(const QString& exp, const QString& work, int job = 0) const {
        kv::WriteRegString(kImportKey, "Export", exp);
        kv::WriteRegString(kImportKey, "Work", work);
        kv::WriteRegString(kImportKey, "Temp", Path("KVE1.W99"));
        kv::WriteRegString(kImportKey, "Job", QString::number(job));
        kv::WriteRegString(kImportKey, "Snow", "0");
    }
    int Run(const QString& mode, const QByteArray& list = QByteArray()) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!list.isEmpty()) env.insert("KVW2MAT_LIST", QString::fromUtf8(list));
        p.setProcessEnvironment(env);
        p.start(fProgram, {mode});
        if (!p.waitForFinished(30000)) return -99;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString fDir, fProgram;
};

TEST_F(KVW2matProgram, OneRecordPerBeamInExportOrder) {
    ASSERT_FALSE(fProgram.isEmpty()) << "KVW2mat is not built";
    const QString forces = "-40.0 0.0 40.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00";
    QStringList lines = {"00000000000", "0 0 2 1 0.15"};
    lines << Beam(forces, "0 0 0 1 0 3 0 0") << Beam(forces, "0 1 1 2 0 7 0 0");
    lines[8] = "/";
    Write("KVE1.W81", lines);
    HandOff(Path("KVE1.W81"), Path("KVE1.W11"));
    ASSERT_EQ(Run("/S=0"), 0);
    QFile f(Path("KVE1.W11"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 2 * kvw2::kW11RecordSize);
    TMatWallBeamRec a, b;
    a.FromBytes(bytes.left(kvw2::kW11RecordSize));
    b.FromBytes(bytes.mid(kvw2::kW11RecordSize));
    EXPECT_EQ(QByteArray(a.Head.Name.data()), QByteArray("1G1:Y1/2F/X1(3)"));
    EXPECT_EQ(QByteArray(b.Head.Name.data()), QByteArray("/"));
    EXPECT_EQ(a.Head.Id[kvw2::kMatIdRecord], 3);
    EXPECT_EQ(b.Head.Id[kvw2::kMatIdRecord], 7);
    EXPECT_EQ(b.Head.Id[kvw2::kMatIdDir], 1);
    EXPECT_EQ(b.Head.Id[kvw2::kMatIdFloor], 2);

    // The list mode shows both records with their messages.
    kv::WriteRegString(kImportKey, "Data0", Path("KVE1.W11"));
    kv::WriteRegString(kImportKey, "Data1", "");
    ASSERT_EQ(Run("/S=1", Path("list.txt").toUtf8()), 0);
    QFile l(Path("list.txt"));
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(l.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("壁梁\t1G1:Y1/2F/X1(3)\t521"))) << rows[0].toStdString();
}

TEST_F(KVW2matProgram, BadExportsAndPathsWriteNothing) {
    ASSERT_FALSE(fProgram.isEmpty()) << "KVW2mat is not built";
    const QString forces = "-40.0 0.0 40.0 10.0 -10.0 0.0 0.0 0.0 0.0 0.0  1.00";
    QStringList good = {"00000000000", "0 0 2 1 0.15"};
    good << Beam(forces);
    QStringList malformed = good;
    malformed[4] = "18 60 2 0 200 200 x 200 200 200 2200 2200 2200 0 0";
    QStringList shortBlock = good;
    shortBlock.removeLast();
    QDir().mkpath(Path("sub"));
    const struct {
        const char* what;
        QStringList lines;
        QString exp, work;
    } cases[] = {
        {"malformed line", malformed, Path("KVE1.W81"), Path("KVE1.W11")},
        {"incomplete block", shortBlock, Path("KVE1.W81"), Path("KVE1.W11")},
        {"result outside the work folder", good, Path("KVE1.W81"), Path("sub/KVE1.W11")},
        {"result through ..", good, Path("KVE1.W81"), Path("sub/../../KVE1.W11")},
        {"export outside the work folder", good, Path("sub/KVE1.W81"), Path("KVE1.W11")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(c.work);
        Write(QFileInfo(c.exp).absoluteFilePath().mid(fDir.size() + 1), c.lines);
        HandOff(c.exp, c.work);
        EXPECT_NE(Run("/S=0"), 0);
        EXPECT_FALSE(QFile::exists(c.work));
    }
}

TEST(KVW2matHandOff, OnlyFilesOfTheWorkFolder) {
    const QString dir = kvtest::TempRoot() + "/w2mat-folder";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + "/sub");
    const QString temp = dir + "/KVE1.W99";
    QFile::link("/etc/passwd", dir + "/link");
    EXPECT_TRUE(InsideWorkFolder(dir + "/KVE1.W11", temp));
    EXPECT_TRUE(InsideWorkFolder(dir + "/sub/../KVE1.W11", temp));
    EXPECT_FALSE(InsideWorkFolder(dir + "/sub/KVE1.W11", temp));
    EXPECT_FALSE(InsideWorkFolder(dir + "/../KVE1.W11", temp));
    EXPECT_FALSE(InsideWorkFolder(dir + "/link", temp));
    EXPECT_FALSE(InsideWorkFolder(QString(), temp));
    EXPECT_FALSE(InsideWorkFolder(dir + "/KVE1.W11", QString()));
}

} // namespace
} // namespace kvw2mat
