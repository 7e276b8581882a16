// The section-calculation program: hand-off values, export parsing, the RC
// girder record, the head-only records of the other kinds, failures, the
// list of stored results, and the program itself started as the stage
// starts it.
#include "model/CheckMessages.h"
#include "outside/MatProgram.h"

#include "platform/BinaryFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <tuple>

using namespace kvmat;
using kv6::TMatBeamRCRec;

namespace {

const QStringList kHeader = {"00000100000", "0 0 1.5 1.5 0.2"};

QStringList Girder(const QString& name, int pitch, const QString& stress) {
    const QString st = QString::number(2000 + pitch);
    return {name,
            "1 0 0 1 0 0 0 1",
            "40 70 5 0 400 400 400 400 400 400 " + st + " " + st + " " + st + " 65 1 1 1",
            "600.0 30.0 30.0 0.0 0.0 0.0 0.0 24.0 24.0 6.5 0.1 0.1 0.1 0.00 1.00",
            stress,
            "-120.0 90.0 120.0 110.0 110.0 -20.0 10.0 20.0 10.0 10.0"};
}
// Member-end forces: hogging negative at the start and positive at the far
// end, the centre positive sagging; the end shears of a symmetric gravity
// load of one sign, those of the sway case of the two.
const QString kStress = "-100.0 80.0 100.0 100.0 100.0 150.0 0.0 150.0 -50.0 50.0";

class MatProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::DeleteRegKey(kImportKey);
        fDir = kvtest::TempRoot() + "/mat-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
    }
    QString Path(const QString& name) const { return fDir + "/" + name; }
    void WriteExport(const QStringList& lines) const {
        QFile f(Path("exp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kv::ToAnsi(lines.join("\r\n") + "\r\n"));
    }
    void HandOff(int job, int snow = 0) const {
        kv::WriteRegString(kImportKey, "Export", Path("exp"));
        kv::WriteRegString(kImportKey, "Work", Path("res"));
        kv::WriteRegString(kImportKey, "Job", QString::number(job));
        kv::WriteRegString(kImportKey, "Snow", QString::number(snow));
        kv::WriteRegString(kImportKey, "BarUse", "0");
    }
    QByteArray Result() const {
        QFile f(Path("res"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static TMatBeamRCRec Record(const QByteArray& bytes, int n) {
        kv::TBinaryFile f;
        f.OpenBytes(bytes.mid(n * 640, 640));
        TMatBeamRCRec r;
        r.Read(f);
        return r;
    }
    QString fDir;
};

TEST_F(MatProgramTest, NameField) {
    const auto text = [](const QString& line) {
        const auto f = NameField(line);
        return QByteArray(f.data(), kv6::kMatNameBytes);
    };
    EXPECT_EQ(text("2G1:Y1/2F/X1 X1 X2"), QByteArray("2G1:Y1/2F/X1\\").leftJustified(22, '\0'));
    EXPECT_EQ(text("/ X1 X2"), QByteArray("/\\").leftJustified(22, '\0'));
    // Cut at 22 bytes without splitting a double-byte character.
    const QByteArray cut = text(QString("ABCDEFGHIJKLMNOPQRSTU") + QChar(0x901A) + "X");
    EXPECT_EQ(cut, QByteArray("ABCDEFGHIJKLMNOPQRSTU\\"));
    EXPECT_EQ(text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QByteArray("ABCDEFGHIJKLMNOPQRSTUV"));
}

// The name read back: 0x5C as the second byte of a double-byte character
// (ソ, 表, 十) is part of the name; only a "\" of its own ends it.
TEST_F(MatProgramTest, NameTextEndsOnCharacterBoundaries) {
    const auto field = [](const QByteArray& bytes) {
        std::array<char, kv6::kMatNameBytes> f{};
        std::copy(bytes.begin(), bytes.begin() + std::min<qsizetype>(bytes.size(), f.size()), f.begin());
        return f;
    };
    for (const QString& name : {QString("2G1:") + QChar(0x30BD) + QChar(0x8868) + QChar(0x5341) + "/2F",
                                QString("ABCDEFGHIJKLMNOPQRST") + QChar(0x8868)}) {
        ASSERT_TRUE(kv::ToAnsi(name).contains('\\'));
        EXPECT_EQ(NameText(NameField(name + " X1")), name) << name.toStdString();
    }
    EXPECT_EQ(NameText(field("AB\\CD")), "AB");
    EXPECT_EQ(NameText(field(QByteArray("AB\0\\", 4))), "AB");
    EXPECT_EQ(NameText(field("ABCDEFGHIJKLMNOPQRSTUV")), "ABCDEFGHIJKLMNOPQRSTUV");
}

TEST_F(MatProgramTest, RCGirderRecords) {
    WriteExport(kHeader + Girder("2G1:Y1/2F/X1 X1 X2", 100, kStress) + Girder("/ X2 X3", 200, kStress));
    HandOff(0);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error)) << error.toStdString();
    ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
    const QByteArray bytes = Result();
    ASSERT_EQ(bytes.size(), 2 * 640);
    const TMatBeamRCRec r = Record(bytes, 0);
    EXPECT_EQ(QByteArray(r.AxisLeft.data(), 2), "X1");
    EXPECT_EQ(QByteArray(r.AxisRight.data(), 2), "X2");
    EXPECT_EQ(r.Head.Key.Item, (std::array<int16_t, 5>{1, 0, 0, 1, 0}));
    const auto& end = r.Result[0];
    // Stored in units of 10 kN.m and 10 kN.
    EXPECT_NEAR(end[TMatBeamRCRec::kMALong] * 10, 242.3, 0.05);
    EXPECT_NEAR(end[TMatBeamRCRec::kMAShortTop] * 10, 388.7, 0.05);
    EXPECT_NEAR(end[TMatBeamRCRec::kRatioLong], 100 / 242.27, 0.001);
    EXPECT_NEAR(end[TMatBeamRCRec::kRatioShortTop], 250 / 388.75, 0.001);
    // -100 + 150: 50 kN.m with the bottom bars in tension.
    EXPECT_NEAR(end[TMatBeamRCRec::kRatioShortBottom], 50 / 388.75, 0.001);
    EXPECT_NEAR(end[TMatBeamRCRec::kPw], 0.00355, 1e-7);
    EXPECT_NEAR(end[TMatBeamRCRec::kQALong] * 10, 162.2 * end[TMatBeamRCRec::kAlphaLong], 0.1);
    EXPECT_EQ(end[TMatBeamRCRec::kMuTop], kv6::kMatNotComputed);
    // The centre's long-term deflection (RCGirderDeflection): 6.94 mm.
    EXPECT_NEAR(r.Deflection, 0.6945f, 1e-3f);
    EXPECT_EQ(r.Head.Flag, (std::array<int16_t, 10>{}));
    // The centre takes the straight shear line: QL 0, QE 50.
    EXPECT_NEAR(r.Result[1][TMatBeamRCRec::kQS] * 10, 75.0, 1e-4);
    // @200: below pw 0.2 % (flag 2), within the spacing.
    const TMatBeamRCRec r2 = Record(bytes, 1);
    EXPECT_EQ(r2.Head.Name[0], '/');
    EXPECT_EQ(r2.Head.Flag[2], 1);
    EXPECT_EQ(r2.Head.Flag[5], 0);
}

// The README's worked girder: 40 x 70, 4-D25 top and 2-D25 bottom at the
// ends, 2 top and 4 bottom at the centre, 2-D10 @100, cover 4 cm and no dt
// of its own; gravity and sway as member-end forces.
TEST_F(MatProgramTest, RCGirderEndsAndCentreByHand) {
    QStringList g = Girder("G", 100, "-100.0 80.0 100.0 100.0 100.0 150.0 0.0 150.0 -50.0 50.0");
    g[2] = "40 70 5 0 400 200 200 400 400 200 2100 2100 2100 0 1 1 1";
    g[3] = "600.0 30.0 30.0 0.0 0.0 0.0 0.0 24.0 24.0 4.0 0.1 0.1 0.1 0.00 1.00";
    WriteExport(kHeader + g);
    HandOff(0);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error));
    ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
    const TMatBeamRCRec r = Record(Result(), 0);
    using R = TMatBeamRCRec;
    // dt = 4 + 0.953 + 1.27 = 6.223 cm, d = 63.777, j = 55.805 cm.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.Stress[static_cast<std::size_t>(i)][R::kDt], 6.223, 5e-4) << i;
    // Both ends hog by 100 kN.m and sway by 150 kN.m: the same demands on
    // the same bars.  Ma 243.3 long (4 top), 390.4 short top, 195.2 short
    // bottom (2 bars).
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        const auto& e = r.Result[static_cast<std::size_t>(i)];
        EXPECT_NEAR(e[R::kMALong] * 10, 243.3, 0.05);
        EXPECT_NEAR(e[R::kMSTop] * 10, 250.0, 1e-3);
        EXPECT_NEAR(e[R::kMSBottom] * 10, 50.0, 1e-3);
        EXPECT_NEAR(e[R::kMAShortBottom] * 10, 195.2, 0.05);
        EXPECT_NEAR(e[R::kRatioLong], 0.411, 5e-4);
        EXPECT_NEAR(e[R::kRatioShortTop], 0.640, 5e-4);
        EXPECT_NEAR(e[R::kRatioShortBottom], 0.256, 5e-4);
        // QL 100 kN with alpha 1.558: QAL 253.8.  Short term: alpha from
        // the one loading L + E, M = 100 + 150 = 250 kN.m with Q = 100 +
        // 50 = 150 kN: 4 / (25000 / (150 x 63.777) + 1) = 1.107 (the
        // design shear 175 kN would give 1.235 and QAS 352.8, 0.496);
        // QAS = 2232.2 x (1.107 x 1.095 + 0.2286) x 0.1 = 321.6 kN against
        // QD = 100 + 1.5 x 50 = 175 kN: 0.544.
        EXPECT_NEAR(e[R::kQALong] * 10, 253.8, 0.05);
        EXPECT_NEAR(e[R::kShearRatioLong], 0.394, 5e-4);
        EXPECT_NEAR(e[R::kQS] * 10, 175.0, 1e-3);
        EXPECT_NEAR(e[R::kAlphaShort], 1.107, 5e-4);
        EXPECT_NEAR(e[R::kQAShort] * 10, 321.6, 0.05);
        EXPECT_NEAR(e[R::kShearRatioShort], 0.544, 5e-4);
    }
    // The centre: 80 kN.m sagging on the 4 bottom bars, no seismic moment;
    // the shear diagram there: gravity 0, sway 50 kN; alpha from M 80
    // kN.m and Q 0 + 50 kN: 4 / (8000 / (50 x 63.777) + 1) = 1.140, QAS =
    // 2232.2 x (1.140 x 1.095 + 0.2286) x 0.1 = 329.7 kN against QD 75
    // kN: 0.227 (with QD in alpha: 1.497, 416.9 kN, 0.180).
    const auto& c = r.Result[1];
    EXPECT_NEAR(c[R::kRatioLong], 0.329, 5e-4);
    EXPECT_NEAR(c[R::kMSTop], 0.0, 1e-6);
    EXPECT_NEAR(c[R::kRatioShortBottom], 0.205, 5e-4);
    EXPECT_NEAR(c[R::kShearRatioLong], 0.0, 1e-6);
    EXPECT_NEAR(c[R::kQS] * 10, 75.0, 1e-3);
    EXPECT_NEAR(c[R::kAlphaShort], 1.140, 5e-4);
    EXPECT_NEAR(c[R::kQAShort] * 10, 329.7, 0.05);
    EXPECT_NEAR(c[R::kShearRatioShort], 0.227, 5e-4);
    EXPECT_FLOAT_EQ(r.Stress[1][R::kQL], 0.0f);
    EXPECT_FLOAT_EQ(r.Stress[1][R::kME], 0.0f);
    EXPECT_EQ(r.Head.Flag, (std::array<int16_t, 10>{}));

    // Damage control (method 3): QD = QL + QE, QA = b j (2/3 alpha fs +
    // 0.5 wft (pw - 0.002)).  Ends: QD 150 kN, M 250 kN.m, alpha 1.107,
    // QA 231.4 kN, 0.648; centre: QD 50 kN, M 80 kN.m, alpha 1.140, QA
    // 236.8 kN, 0.211.
    WriteExport(QStringList{kHeader[0], "0 3 1.5 1.5 0.2"} + g);
    ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
    const TMatBeamRCRec dc = Record(Result(), 0);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        const auto& e = dc.Result[static_cast<std::size_t>(i)];
        EXPECT_NEAR(e[R::kQS] * 10, 150.0, 1e-3);
        EXPECT_NEAR(e[R::kAlphaShort], 1.107, 5e-4);
        EXPECT_NEAR(e[R::kQAShort] * 10, 231.4, 0.05);
        EXPECT_NEAR(e[R::kShearRatioShort], 0.648, 5e-4);
    }
    EXPECT_NEAR(dc.Result[1][R::kQS] * 10, 50.0, 1e-3);
    EXPECT_NEAR(dc.Result[1][R::kQAShort] * 10, 236.8, 0.05);
    EXPECT_NEAR(dc.Result[1][R::kShearRatioShort], 0.211, 5e-4);
    // The long-term check is the same under either method.
    EXPECT_FLOAT_EQ(dc.Result[0][R::kShearRatioLong], r.Result[0][R::kShearRatioLong]);
    EXPECT_EQ(dc.Head.Flag[1], 0);
}

TEST_F(MatProgramTest, RCGirderFindings) {
    struct Case {
        const char* name;
        int pitch;
        QString stress;
        std::array<int16_t, 10> flags;
    };
    const std::vector<Case> cases = {
        {"bending",
         100,
         "-300.0 80.0 -100.0 100.0 -100.0 0.0 0.0 0.0 0.0 0.0",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"shear", 100, "-100.0 80.0 -100.0 600.0 -100.0 0.0 0.0 0.0 0.0 0.0", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"spacing", 300, kStress, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
        {"no stirrups", 0, kStress, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteExport(kHeader + Girder("G", c.pitch, c.stress));
        HandOff(0);
        THandOff h;
        QString error;
        ASSERT_TRUE(ReadHandOff(h, false, error));
        ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
        EXPECT_EQ(Record(Result(), 0).Head.Flag, c.flags);
    }
}

TEST_F(MatProgramTest, SnowRunChecksTheSnowLines) {
    // Snow line: -120 at the ends against 242.3 long term.
    WriteExport(kHeader + Girder("G", 100, kStress));
    HandOff(0, 1);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error));
    ASSERT_TRUE(RunJob(h, false, error));
    const TMatBeamRCRec r = Record(Result(), 0);
    EXPECT_NEAR(r.Result[0][TMatBeamRCRec::kRatioLong], 120 / 242.27, 0.001);
    EXPECT_EQ(r.Result[0][TMatBeamRCRec::kRatioShortTop], kv6::kMatNotComputed);
    EXPECT_EQ(r.SnowM[0], -20.0f);
}

TEST_F(MatProgramTest, SteelGirderRecords) {
    // H-400x200x8x13 SN400 (grade from the header), lb 6 m at the ends.
    const QStringList header = {"1 1 0 0", "0.5 0.5 0.5 0 0"};
    const QStringList block = {"RG1:Y1/RF/X1 X1 X2",
                               "2 0 0 2 0 0 0 0",
                               "400 200 8 13 16 400 200 8 13 16 0.4 0.4 0 0 6.00 0.00 6.00 2",
                               "600.0 20.0 20.0",
                               "-100.0 50.0 -100.0 60.0 -60.0 80.0 0.0 -80.0 30.0 30.0",
                               "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                               "0 0 0 0"};
    WriteExport(header + block);
    HandOff(1);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error));
    ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
    const QByteArray bytes = Result();
    ASSERT_EQ(bytes.size(), 800);
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    kv6::TMatBeamSRec r;
    r.Read(f);
    EXPECT_NEAR(r.V[21], 0.867, 0.0005);                      // ML left end
    EXPECT_EQ(r.V[22], kv6::kMatNotComputed);                 // splice
    EXPECT_NEAR(r.V[23], 50e6 / 1148243.4 / 156.667, 0.0005); // centre, lb 0
    EXPECT_NEAR(r.V[26], 1.040, 0.0005);                      // MS left end
    EXPECT_NEAR(r.V[30], 0.222, 0.0005);
    EXPECT_NEAR(r.V[38] * 100, 100.5, 0.05);
    EXPECT_NEAR(r.V[43], 1148.2, 0.05);
    EXPECT_EQ(r.Head.Flag[0], 1); // 561
    EXPECT_EQ(r.Head.Flag[1], 0);
    EXPECT_EQ(r.B[16], 30.0f);
}

// The columns' seismic increase factor on the girder (span line value 14):
// 1.5 makes ME 225 kN.m at the ends, short top (100 + 225) / 390.4 = 0.832
// (0.640 with 1.00); a factor below 1 is taken as 1.
TEST_F(MatProgramTest, RCGirderSeismicIncreaseFactor) {
    for (const auto& [text, k, ratio] : {std::tuple{"1.50", 1.5f, 0.832}, std::tuple{"0.80", 1.0f, 0.640}}) {
        QStringList g = Girder("G", 100, kStress);
        g[2] = "40 70 5 0 400 200 200 400 400 200 2100 2100 2100 0 1 1 1";
        g[3] = QStringLiteral("600.0 30.0 30.0 0.0 0.0 0.0 0.0 24.0 24.0 4.0 0.1 0.1 0.1 0.00 ") + text;
        WriteExport(kHeader + g);
        kv::DeleteRegKey(kImportKey);
        HandOff(0);
        THandOff h;
        QString error;
        ASSERT_TRUE(ReadHandOff(h, false, error));
        ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
        const TMatBeamRCRec r = Record(Result(), 0);
        EXPECT_FLOAT_EQ(r.SeismicFactor, k);
        for (int i : {0, 2}) {
            EXPECT_NEAR(r.Stress[static_cast<std::size_t>(i)][TMatBeamRCRec::kME], 150.0 * k, 1e-3) << i;
            EXPECT_NEAR(r.Result[static_cast<std::size_t>(i)][TMatBeamRCRec::kRatioShortTop], ratio, 5e-4) << i;
        }
    }
}

// The long-term deflection of the worked girder (L 600 cm, RC weight 24
// kN/m3 so the concrete's 23): E = 33500 x (23/24)^2 x 0.4^(1/3) = 22669
// N/mm2, I = 40 x 70^3 / 12 = 1143333 cm4; Me = (100 + 100) / 2, M0 = 80 +
// 100 = 180 kN.m: (5 x 180 - 6 x 100) x 1e6 x 6000^2 / (48 x 22669 x
// 1.1433e10) = 0.868 mm, x 8 = 6.94 mm (1/863.9); with Delta 16 13.89 mm.
// A cantilever's tip (the larger end moment 100): 100e6 x 6000^2 / (4 E I)
// = 3.472 mm, x 8 = 27.78 mm.
// The exact method: the stress line's 11th value, EI times the simple
// beam's centre deflection of the actual loads (kN.m2 x mm), stands in for
// the uniform load's 5 M0 L^2 / (48 E I) = 2.604 mm: EI = 22669 x 1.1433e10
// x 1e-9 = 259182 kN.m2, 777545 / 259182 = 3.000 mm, less Me L^2 / (8 E I)
// = 100e6 x 6000^2 / (8 E I) = 1.736 mm: 8 x 1.264 = 10.110 mm (1/593.5);
// 259182 (1.000 mm) is below the end moments' 1.736: 0, no span ratio; a
// cantilever's tip keeps its own formula.
TEST_F(MatProgramTest, RCGirderDeflection) {
    struct TCase {
        const char* delta;
        int cantilever;
        const char* increment;
        double mm, ratio;
    };
    for (const TCase& c :
         {TCase{nullptr, 0, nullptr, 6.945, 863.9}, TCase{"16", 0, nullptr, 13.890, 431.97},
          TCase{nullptr, 1, nullptr, 27.780, 215.98}, TCase{nullptr, 0, "777545", 10.110, 593.46},
          TCase{nullptr, 0, "259182", 0.0, kv6::kMatNotComputed},
          TCase{nullptr, 1, "777545", 27.780, 215.98}}) {
        QStringList g = Girder("G", 100, c.increment ? kStress + " " + c.increment : kStress);
        if (c.cantilever) g[1] = "1 0 0 1 0 1 0 1";
        WriteExport(kHeader + g);
        kv::DeleteRegKey(kImportKey);
        HandOff(0);
        if (c.delta) kv::WriteRegString(kImportKey, "Delta", c.delta);
        THandOff h;
        QString error;
        ASSERT_TRUE(ReadHandOff(h, false, error));
        ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
        const TMatBeamRCRec r = Record(Result(), 0);
        EXPECT_NEAR(10.0 * r.Deflection, c.mm, 0.01) << c.mm;
        EXPECT_NEAR(r.DeflectionRatio, c.ratio, 0.2) << c.mm;
    }
}

// The steel girder's combined ratios, width-thickness ratios and classes
// and deflection: H-400x200x8x13, L 6 m, ML -100, 80, 100, QL 60, 60, ME
// 80, 0, 80, QE 40, -40 (member-end forces).  Combined at the ends:
// sqrt(87.09^2 + 3 x 20.05^2) / 156.7 = 0.598 long, with 180 kN.m and 100
// kN sqrt(156.76^2 + 3 x 33.42^2) / 235 = 0.711 short.  Flange 100 / 13 =
// 7.69, web 374 / 8 = 46.75: FA, FA in SN400; in SN490 (F 325, limits x
// 0.8503) the flange exceeds 9 x 0.8503 = 7.65 (FB), the web stays within
// 60 x 0.8503 = 51.0 (FA).  Ix = 22965 cm4: (900 - 600) x 1e6 x 6000^2 /
// (48 x 205000 x 2.2965e8) = 4.78 mm, 1/1255.  The exact method (the
// stress line's 11th value, EI times the simple beam's deflection): EI =
// 205000 x 2.2965e8 x 1e-9 = 47078 kN.m2, 564936 / 47078 = 12.000 mm in
// place of the uniform load's 14.338, less Me L^2 / (8 E I) = 9.559 mm:
// 2.441 mm, 1/2457.6.
TEST_F(MatProgramTest, SteelGirderCombinedWidthThicknessDeflection) {
    struct TCase {
        int grade; // section line items 12, 13: grade + 1
        double shortCombined;
        int flangeClass;
        const char* increment;
        double mm, ratio;
    };
    for (const TCase& c :
         {TCase{2, 0.711, 0, "", 4.779, 1255.4}, TCase{4, 0.711 * 235 / 325, 1, "", 4.779, 1255.4},
          TCase{2, 0.711, 0, " 564936", 2.441, 2457.6}}) {
        const QString g = QString::number(c.grade);
        const QStringList block = {"RG1:Y1/RF/X1 X1 X2",
                                   "2 0 0 2 0 0 0 0",
                                   "400 200 8 13 16 400 200 8 13 16 0.4 0.4 " + g + " " + g +
                                       " 0.00 0.00 0.00 2",
                                   "600.0 20.0 20.0",
                                   QStringLiteral("-100.0 80.0 100.0 60.0 60.0 80.0 0.0 80.0 40.0 -40.0") +
                                       QString::fromLatin1(c.increment),
                                   "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                   "0 0 0 0"};
        WriteExport(QStringList{"1 1 0 0", "0.5 0.5 0.5 0 0"} + block);
        HandOff(1);
        THandOff h;
        QString error;
        ASSERT_TRUE(ReadHandOff(h, false, error));
        ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
        kv::TBinaryFile f;
        f.OpenBytes(Result());
        kv6::TMatBeamSRec r;
        r.Read(f);
        const double F = c.grade == 2 ? 235.0 : 325.0;
        EXPECT_NEAR(r.V[54], 0.5985 * 235 / F, 0.001) << c.grade;
        EXPECT_NEAR(r.V[55], c.shortCombined, 0.001) << c.grade;
        EXPECT_NEAR(r.V[48], 7.69, 0.005);
        EXPECT_NEAR(r.V[49], 46.75, 0.005);
        EXPECT_NEAR(r.V[50], 7.69, 0.005);
        EXPECT_EQ(r.WT[0], c.flangeClass);
        EXPECT_EQ(r.WT[1], 0);
        EXPECT_EQ(r.WT[2], c.flangeClass);
        EXPECT_EQ(r.WT[3], 0);
        EXPECT_NEAR(10.0 * r.V[56], c.mm, 0.005);
        EXPECT_NEAR(r.V[57], c.ratio, 0.5);
    }
}

TEST_F(MatProgramTest, OtherKindsGetHeadOnlyRecords) {
    // Wall openings: two header lines, six lines per opening.
    QStringList lines = {"h1", "h2"};
    for (int c = 0; c < 2; ++c) {
        lines << QString("W%1/1F/Y1 extra").arg(c) << QString("3 1 %1 0 2").arg(c);
        for (int i = 0; i < 4; ++i) lines << "1 2 3";
    }
    WriteExport(lines);
    HandOff(kv6::kJobWallOpen);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error));
    ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
    const QByteArray bytes = Result();
    ASSERT_EQ(bytes.size(), 2 * 474);
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    f.Seek(474 + 22);
    EXPECT_EQ(f.ReadInt16(), 3);
    EXPECT_EQ(f.ReadInt16(), 1);
    EXPECT_EQ(f.ReadInt16(), 1);
    f.Seek(474 + 172);
    EXPECT_EQ(f.ReadSingle(), kv6::kMatNotComputed);
    f.Seek(474 + 32);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(f.ReadInt16(), 0);
}

// Braces of the ordinary and of the wind program alike: one record a
// block, the arrangement codes of the block's line 3.
TEST_F(MatProgramTest, BraceRecordsCarryTheirArrangement) {
    const QStringList lines = {"V0/1F/X1(R)", "1 0 0 0 0", "20 15 20 4 3.5 150.0 1 1 1 10 -10 0 0",
                               "V1/1F/X1",    "1 0 0 0 1", "20 15 20 4 3.5 150.0 0 1 3 0 -20 0 0"};
    WriteExport(lines);
    for (const bool wind : {false, true}) {
        SCOPED_TRACE(wind ? "wind" : "ordinary");
        QFile::remove(Path("res"));
        HandOff(kv6::kJobBrace);
        THandOff h;
        QString error;
        ASSERT_TRUE(ReadHandOff(h, wind, error)) << error.toStdString();
        ASSERT_TRUE(RunJob(h, wind, error)) << error.toStdString();
        const QByteArray bytes = Result();
        ASSERT_EQ(bytes.size(), 2 * kv6::MatRecordSize(kv6::kJobBrace, wind));
        kv::TBinaryFile f;
        f.OpenBytes(bytes);
        for (int r = 0; r < 2; ++r) {
            f.Seek(r * kv6::MatRecordSize(kv6::kJobBrace, wind) + kv6::kMatBraceCodeAt);
            EXPECT_EQ(f.ReadInt16(), r == 0 ? 1 : 0);
            EXPECT_EQ(f.ReadInt16(), 1);
            EXPECT_EQ(f.ReadInt16(), r == 0 ? 1 : 3);
        }
    }
}

TEST_F(MatProgramTest, BadInputWritesNoResult) {
    struct Case {
        const char* name;
        QStringList exportLines; // empty: no export file
        int job;
        bool handOffOk;
    };
    QStringList badNumber = kHeader + Girder("G", 100, kStress);
    badNumber[4] = "40 x 5 0 400 400 400 400 400 400 2100 2100 2100 65 1 1 1";
    QStringList shortLine = kHeader + Girder("G", 100, kStress);
    shortLine[6] = "-100.0 80.0";
    QStringList cut = kHeader + Girder("G", 100, kStress);
    cut.removeLast();
    const std::vector<Case> cases = {
        {"no export", {}, 0, true},
        {"job out of range", kHeader, 12, false},
        {"non-numeric item", badNumber, 0, true},
        {"missing items", shortLine, 0, true},
        {"block cut short", cut, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path("exp"));
        QFile::remove(Path("res"));
        if (!c.exportLines.isEmpty()) WriteExport(c.exportLines);
        HandOff(c.job);
        THandOff h;
        QString error;
        const bool read = ReadHandOff(h, false, error);
        EXPECT_EQ(read, c.handOffOk);
        if (read) {
            EXPECT_FALSE(RunJob(h, false, error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(Path("res")));
    }
    // The wind program knows jobs 1, 4 and 10 only.
    HandOff(0);
    THandOff h;
    QString error;
    EXPECT_FALSE(ReadHandOff(h, true, error));
}

TEST_F(MatProgramTest, ListOfStoredResults) {
    WriteExport(kHeader + Girder("2G1:Y1/2F/X1 X1 X2", 100, kStress) + Girder("G2 X2 X3", 300, kStress));
    HandOff(0);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error));
    ASSERT_TRUE(RunJob(h, false, error));
    kv::WriteRegString(kImportKey, "Data0", Path("res"));
    kv::WriteRegString(kImportKey, "Data4", Path("missing"));
    // A short RC column file: its whole records are listed.
    {
        QFile f(Path("short"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray rec(958, '\0');
        rec.replace(0, 3, "S1\\");
        f.write(rec + QByteArray(100, '\0'));
    }
    kv::WriteRegString(kImportKey, "Data3", Path("short"));
    const TListing l = ListResults();
    ASSERT_EQ(l.Rows.size(), 3u);
    EXPECT_EQ(l.Rows[0].Name, "2G1:Y1/2F/X1");
    EXPECT_EQ(l.Rows[0].Key, "1 0 0 1 0");
    EXPECT_EQ(l.Rows[0].Messages, "");
    EXPECT_TRUE(l.Rows[0].Ratios.startsWith("M 0.41 / 0.64")) << l.Rows[0].Ratios.toStdString();
    EXPECT_EQ(l.Rows[1].Messages, "523 / 526");
    // With the texts of the codes, as the list window shows them.
    const TListing worded = ListResults(kv6::CheckMessageBaseText);
    ASSERT_EQ(worded.Rows.size(), 3u);
    EXPECT_EQ(worded.Rows[0].Messages, "");
    EXPECT_EQ(worded.Rows[1].Messages, QStringLiteral("523 RC梁のせん断補強筋比が規定値以下です。 / "
                                                      "526 RC梁のせん断補強筋の間隔が規定を満足しません。"));
    EXPECT_EQ(l.Rows[2].Name, "S1");
    // The column's ratios over both ends and directions (zeros here).
    EXPECT_EQ(l.Rows[2].Ratios, "M 0.00 / 0.00  Q 0.00 / 0.00");
    ASSERT_EQ(l.Problems.size(), 2);
    EXPECT_TRUE(l.Problems[0].contains(Path("short")));
    EXPECT_TRUE(l.Problems[1].contains(Path("missing")));
}

// The list reads the base and joint records in the slots the report reads:
// the base's short-term and ultimate groups, the joint's QDj and QAj.
TEST_F(MatProgramTest, ListReadsBaseAndJointSlots) {
    kv6::TMatBaseRec base;
    base.Head.Name[0] = 'B';
    base.Head.Name[1] = '\\';
    base.T.fill(kv6::kMatNotComputed);
    // X-: M 60 against Ma 100, Q 20 against Qa 80; Y+: M 30 against 120.
    const auto group = [&](int g, float ma, float m, float qa, float q) {
        base.T[static_cast<std::size_t>(g + 1)] = ma;
        base.T[static_cast<std::size_t>(g + 2)] = m;
        base.T[static_cast<std::size_t>(g + 3)] = qa;
        base.T[static_cast<std::size_t>(g + 4)] = q;
    };
    group(5, 100, 60, 80, 20);
    group(10, 120, 30, 80, 10);
    group(30, 200, 250, 100, 50); // the ultimate group of Y, positive
    kv6::TMatPanelRCRec joint, open;
    joint.Head.Name[0] = open.Head.Name[0] = 'J';
    joint.E.fill(kv6::kMatNotComputed);
    open.E.fill(kv6::kMatNotComputed);
    joint.E[5] = 900.0f;
    joint.E[11] = 1800.0f;
    open.E[11] = 1785.0f;
    for (const auto& [name, bytes] : {std::pair{"base",
                                                [&] {
                                                    kv::TBinaryFile f;
                                                    f.CreateInMemory();
                                                    base.Write(f);
                                                    return f.Bytes();
                                                }()},
                                      std::pair{"joint", [&] {
                                                    kv::TBinaryFile f;
                                                    f.CreateInMemory();
                                                    joint.Write(f);
                                                    open.Write(f);
                                                    return f.Bytes();
                                                }()}}) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    kv::WriteRegString(kImportKey, "Data11", Path("base"));
    kv::WriteRegString(kImportKey, "Data9", Path("joint"));
    const TListing l = ListResults();
    ASSERT_EQ(l.Rows.size(), 3u);
    EXPECT_EQ(l.Rows[0].Ratios, "Q 0.50") << l.Rows[0].Ratios.toStdString();
    EXPECT_EQ(l.Rows[1].Ratios, "Q 未計算  QAj 1785.0 kN") << l.Rows[1].Ratios.toStdString();
    EXPECT_EQ(l.Rows[2].Ratios, "M 0.60 / 1.25  Q 0.25 / 0.50") << l.Rows[2].Ratios.toStdString();
}

// An RC wall run through the program: the record holds r, ps and the shears
// (10 kN) where the report reads them, and the list's ratio is Qd / (r.Qa)
// of those.  The worked wall of outside/README.md between two 60 x 60
// columns (2-D10 @ 100, D25, cover 4 cm): l' = 500 - 60 = 440 cm, Qw =
// 0.0031556 x 15 x 440 x 295 x 0.1 = 614.38 kN; each column d = 53.777,
// j = 47.055, Qc = 60 x 47.055 x (1.5 x 1.095 + 0.5 x 295 x 0.000367) x
// 0.1 = 479.01 kN; Q2 = 1572.39 kN, r.Qa = 0.694 x 1572.39 = 1091.24 kN;
// Qd = 450 kN: 0.41.
TEST_F(MatProgramTest, WallRecordInTheSharedLayout) {
    WriteExport({"00000000000", "1.5 0.25 1 0.25 1 4.0", "Y1/Z1/X1", "0 0 0 0 0",
                 "15.0 5.000 3.500 0.900 1.500 0 150 24 0 300 0 0 0 0 0",
                 "1 0 1 5.000 0.900 1.500 3.500 0.590 0.802 0.694 0.747 0.694", "60 60 2 0 100 5 60 60 2 0 100 5"});
    HandOff(kv6::kJobWallRC);
    THandOff h;
    QString error;
    ASSERT_TRUE(ReadHandOff(h, false, error)) << error.toStdString();
    ASSERT_TRUE(RunJob(h, false, error)) << error.toStdString();
    const QByteArray bytes = Result();
    ASSERT_EQ(bytes.size(), kv6::TMatWallRCRec::kBytes);
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    kv6::TMatWallRCRec r;
    r.Read(f);
    EXPECT_FLOAT_EQ(r.S1[0], 15.0f);
    EXPECT_FLOAT_EQ(r.S2[3], 0.694f);
    EXPECT_NEAR(r.S2[6], 0.003156, 0.000005);
    EXPECT_NEAR(r.S2[14], 157.239, 0.005);
    EXPECT_NEAR(r.S2[16], 109.124, 0.005);
    EXPECT_NEAR(r.S2[17], 45.0, 1e-4);
    kv::WriteRegString(kImportKey, "Data6", Path("res"));
    const TListing l = ListResults();
    ASSERT_EQ(l.Rows.size(), 1u);
    EXPECT_EQ(l.Rows[0].Ratios, "Q 0.41") << l.Rows[0].Ratios.toStdString();
}

// Every record declaration writes and reads back exactly its size.
template <class Rec> void RoundTrip() {
    Rec r;
    r.Head.Name[0] = 'A';
    r.Head.Flag[9] = 7;
    kv::TBinaryFile f;
    f.CreateInMemory();
    r.Write(f);
    ASSERT_EQ(f.Bytes().size(), Rec::kBytes);
    kv::TBinaryFile in;
    in.OpenBytes(f.Bytes());
    Rec back;
    back.Read(in);
    EXPECT_EQ(back.Head.Flag[9], 7);
    EXPECT_EQ(in.Position(), Rec::kBytes);
}
TEST(MatRecordTest, LayoutsHaveTheirSizes) {
    RoundTrip<kv6::TMatBeamRCRec>();
    RoundTrip<kv6::TMatBeamSRec>();
    RoundTrip<kv6::TMatColSRec>();
    RoundTrip<kv6::TMatBraceRec>();
    RoundTrip<kv6::TMatPanelRCRec>();
    RoundTrip<kv6::TMatBaseRec>();
    EXPECT_EQ(kv6::TMatBeamSRec::kBytes, kv6::MatRecordSize(kv6::kJobBeamS, false));
    EXPECT_EQ(kv6::TMatColSRec::kBytes, kv6::MatRecordSize(kv6::kJobColS, false));
    EXPECT_EQ(kv6::TMatBraceRec::kBytes, kv6::MatRecordSize(kv6::kJobBrace, true));
    EXPECT_EQ(kv6::TMatPanelRCRec::kBytes, kv6::MatRecordSize(kv6::kJobPanelRC, false));
    EXPECT_EQ(kv6::TMatBaseRec::kBytes, kv6::MatRecordSize(kv6::kJobBaseS, false));
}

// The program as the stage starts it: exit code and reason.
TEST_F(MatProgramTest, ProgramExitCodes) {
    QString program;
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"})
        if (QFileInfo(folder + "/KV6mat").isExecutable()) program = folder + "/KV6mat";
    ASSERT_FALSE(program.isEmpty()) << "KV6mat is not built";
    WriteExport(kHeader + Girder("G", 100, kStress));
    HandOff(0);
    QProcess p;
    p.start(program, {"/S=0"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(Result().size(), 640);

    QFile::remove(Path("res"));
    kv::WriteRegString(kImportKey, "Job", "x");
    p.start(program, {"/S=0"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("Job"));
    EXPECT_FALSE(QFile::exists(Path("res")));
}

} // namespace
