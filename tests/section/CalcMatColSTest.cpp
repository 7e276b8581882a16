// The steel column exports of the section design: the plastic moment of a
// cold-formed square tube under axial force, the route and tube factors of
// the force lines, the pin flag, the exposed bases, the wind case, and a
// steel building through the section-calculation program.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/FloorFile.h"
#include "model/SettingsGlobals.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

using namespace kv6;

namespace {

// ---------------------------------------------------------------------------
// The plastic moment of a cold-formed square tube
// ---------------------------------------------------------------------------

// A section line: shape, H, B, t, r, -, buckling ratios, bracing, tube and
// H grades.
QString TubeLine(int grade22, int grade23 = 0, double t = 19) {
    return QStringLiteral("2 400 400 %1 47.5 0 1 1 0 %2 %3").arg(t).arg(grade22).arg(grade23);
}

TEST(TubeMpc, SquareTubeUnderAxialForce) {
    // [] 400 x 400 x 19, r 47.5, BCR295 (F 2.95): Zp = 3895.5 cm3,
    // A = 289.56 cm2, Ny = 8542.0 kN; Mpc = Zp.F.0.1 x (1 - 1.333 n2) for
    // n <= 0.5, x 1.333 (1 - n) above.
    MatOpt.fill(0);
    const double Ny = 8542.02;
    struct Case {
        double NL, NE, plus, minus;
    };
    for (const Case c : {Case{0.4 * Ny, 0.2 * Ny, 612.7, 1087.9}, // n = 0.6 and 0.2
                         Case{-100, 0, 1149.2, 1149.2},           // tension: Zp.F
                         Case{1.2 * Ny, 0.1 * Ny, 0, 0}}) {       // n > 1
        int grade = -1;
        float p = -1, m = -1;
        // Item 23 of two digits does not disturb the tube grade.
        ASSERT_TRUE(TCalcMat::GetTubeMpc(TubeLine(9, 12), 0, grade, p, m, static_cast<float>(c.NE),
                                         static_cast<float>(c.NL)));
        EXPECT_EQ(grade, 8);
        EXPECT_NEAR(p, c.plus, 0.1) << c.NL;
        EXPECT_NEAR(m, c.minus, 0.1) << c.NL;
    }
    // Not a cold-formed square tube: SN490 (code 3), a round tube, an H shape.
    for (const QString& line : {TubeLine(4), QStringLiteral("3 400 19 0 0 0 1 1 0 9 0"),
                                QStringLiteral("0 400 200 8 13 0 1 1 0 0 2")}) {
        int grade = -1;
        float p = -1, m = -1;
        EXPECT_FALSE(TCalcMat::GetTubeMpc(line, 0, grade, p, m, 100, 1000)) << line.toStdString();
        EXPECT_EQ(p, 0.0f);
        EXPECT_EQ(m, 0.0f);
    }
    // The default grade (MatOpt 15) for item 22 = 0; walls that leave no
    // tube give 0 instead of a division by nothing.
    MatOpt[kMatSteelTube] = 7;
    int grade = -1;
    float p = -1, m = -1;
    EXPECT_TRUE(TCalcMat::GetTubeMpc(TubeLine(0), 1, grade, p, m, 0, 0));
    EXPECT_EQ(grade, 7);
    EXPECT_GT(p, 0.0f);
    for (double t : {0.0, 200.0}) {
        EXPECT_TRUE(TCalcMat::GetTubeMpc(TubeLine(9, 0, t), 0, grade, p, m, 0, 0));
        EXPECT_EQ(p, 0.0f) << t;
        EXPECT_EQ(m, 0.0f) << t;
    }
}

TEST(SteelColumnDriver, NoSteelColumnsKeepNoTubesOfAnEarlierRun) {
    // The document kept the tubes of a run with steel columns; the building
    // now has none: no tube may remain to start the strength ratios.
    DesignOptA.fill(0);
    DesignOptA[kDesColdTubes] = 6;
    DesignOptA[kDesTubeColumnRecords] = 6;
    DesignOptA[kDesSteelColumnRecords] = 0;
    TCalcMat mat;
    EXPECT_EQ(mat.CalcColS(0, 0), 0);
    EXPECT_EQ(DesignOptA[kDesColdTubes], 0);
    EXPECT_EQ(DesignOptA[kDesTubeColumnRecords], 0);
}

// ---------------------------------------------------------------------------
// The exports of a steel building after the stress stage
// ---------------------------------------------------------------------------

QStringList SExportLines(int n) {
    QFile f(WorkFileName(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::array<int16_t, 55>& SC1() {
    return ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[0]))];
}

void PutSColRec(int r, const TColWorkRec& rec) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(kColumnWorkFile));
    f.Seek(int64_t(r - 1) * TColWorkRec::kBytes);
    rec.Write(f);
    ASSERT_TRUE(f.Close());
}

// The column section of every floor file edited by edit.
void EditSections(const std::function<void(std::array<int16_t, 55>&)>& edit) {
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        edit(SC1());
        SaveFloorFile(k);
    }
}

// Every column record of W3 edited by edit.
void EditColumns(const std::function<void(TColWorkRec&)>& edit) {
    for (int m = 1; m <= nW3Num; ++m) {
        TColWorkRec w3 = kvtest::ColRec(m);
        edit(w3);
        PutSColRec(m, w3);
    }
}

// A square tube column [] 400 x 400 x 19, r 47.5, BCR295.
void MakeTube(std::array<int16_t, 55>& c, int grade = 9) {
    c[0] = 1;
    c[1] = 2;
    c[2] = c[3] = 4000;
    c[4] = 190;
    c[5] = 475;
    c[6] = 0;
    c[22] = static_cast<int16_t>(grade);
}

std::array<float, 4> W197(int member) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(197));
    f.Seek(int64_t(member - 1) * 16);
    std::array<float, 4> v{};
    f.ReadSingles(v);
    return v;
}

class SteelColumnExport : public kvtest::StressModel {
protected:
    // One bay of 6 x 5 m, floors Z1..Z3 (columns on two storeys), steel
    // construction.
    void Run(const std::function<void(int)>& edit = {}) {
        Build({6000}, {5000}, {0, 3500, 3500}, [&](int k) {
            MakeTube(SC1());
            if (edit) edit(k);
        });
        for (auto& kind : KaiKind) kind[1] = 0;
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(kvtest::MessageCodes());
        EditColumns([](TColWorkRec& w) {
            w.Data[0] = 1;
            w.Rslt[28] = 1000.0f; // L 10
            w.Rslt[39] = 100.0f;  // X 10
            w.Rslt[31] = 50.0f;   // X 2
            w.Rslt[29] = 40.0f;   // X 0
            w.Rslt[33] = 20.0f;   // X 4
            w.Rslt[32] = 10.0f;   // X 3
            w.Rslt[66] = -100.0f; // the reversed X case's axial force
            w.Rslt[50] = 80.0f;   // Y 10
        });
        nMsg = 0;
        MatOpt.fill(0);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        DesignOptA.fill(0);
    }
    int Export(int snow = 0, int base = 0) {
        mat.ExpFileName = WorkFileName(184);
        const int n = mat.ExportColS(snow, base, 0);
        mat.ExpFile.Close();
        lines = SExportLines(184);
        return n;
    }
    // The member of record i: Y frames in order, positions, floors 0 and 1.
    static int Member(int i) {
        LoadFrame(JikuKaiNum[1] + 1 + i / 4);
        return FrameData[(i % 4) / 2][i % 2][kFrameColumnNumber];
    }
    QStringList Record(int i) const { return lines.mid(2 + 7 * i, 7); }
    QStringList Line(int i, int line) const { return Record(i)[line].split(' '); }
    TCalcMat mat;
    QStringList lines;
};

TEST_F(SteelColumnExport, BlocksOfEveryColumnWithNothingDesignated) {
    Run();
    MatOpt[kMatDetailAll] = 0;
    MatOpt[kMatWebColumnFixed] = 100;
    MatOpt[kMatWebColumn] = 50;
    ASSERT_EQ(Export(), 8);
    ASSERT_EQ(lines.size(), 2 + 7 * 8);
    EXPECT_EQ(lines[0], "0 0 0 0 0");
    EXPECT_EQ(lines[1], "1 0.5 0");
    const QStringList rec = Record(0);
    EXPECT_EQ(rec[0], "/");
    EXPECT_EQ(rec[1].split(' ').size(), 7);
    // The section, then the W3 words 18 and 19 / 100.
    EXPECT_TRUE(rec[2].startsWith("2 400 400 19 47.5 0 1 1 0 9 0 ")) << rec[2].toStdString();
    EXPECT_EQ(rec[2].split(' ').size(), 13);
    // X force line: L, N, the long-term and seismic moments and shears
    // (top, bottom), the base offset, the tube factors, the reversed axial
    // force; route none and no increase: factors 1.
    const QStringList x = Line(0, 3);
    ASSERT_EQ(x.size(), 18);
    EXPECT_GT(x[0].toFloat(), 300.0f);
    EXPECT_EQ(x[1], "1000.0");
    EXPECT_EQ(x[6], "100.0");
    EXPECT_EQ(x[7], "50.0");
    EXPECT_EQ(x[8], "40.0");
    EXPECT_EQ(x[9], "20.0");
    EXPECT_EQ(x[10], "10.0");
    EXPECT_EQ(x[15], "1.0");
    EXPECT_EQ(x[16], "1.0");
    EXPECT_EQ(x[17], "-100.0");
    // No snow: the length and zeros.
    EXPECT_EQ(Record(0)[4], x[0] + QString(" 0.0").repeated(17));
    EXPECT_EQ(Line(0, 5)[6], "80.0");
    // W197 of every BCR295 column, one count a column; the columns of the
    // base floor in NodeInt.
    for (int i = 0; i < 8; ++i) EXPECT_GT(W197(Member(i))[0], 0.0f) << i;
    EXPECT_EQ(DesignOptA[kDesColdTubes], 8);
    LoadFrame(0);
    EXPECT_EQ(mat.NodeInt[0][0][10], FrameData[0][0][kFrameColumnNumber]);
    EXPECT_EQ(mat.NodeInt[1][0][10], FrameData[1][0][kFrameColumnNumber]);
    EXPECT_FALSE(QFile::exists(WorkFileName(199)));
}

// Values 6 to 10, 15, 16 and 17 of the X force line of the base-floor column
// under the tube and route factors.
TEST_F(SteelColumnExport, TubeAndRouteFactors) {
    struct Case {
        const char* what;
        int grade22, shape, route, opt53, opt54, opt49;
        float s6, s7, t15, t16;
    };
    const Case cases[] = {
        {"SN490: factor 1.0", 4, 2, 1, 1, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f},
        {"SN490 route 3", 4, 2, 6, 1, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f},
        {"H shape", 9, 0, 1, 1, 0, 0, 1.0f, 1.0f, 0.0f, 0.0f},
        {"round tube", 9, 3, 1, 1, 0, 0, 1.0f, 1.0f, 0.0f, 0.0f},
        {"BCR295 route 1, outer diaphragm: 1.3", 9, 2, 1, 1, 0, 1, 1.3f, 1.3f, 1.3f, 1.3f},
        {"BCR295 route 3: the base only for STKR", 9, 2, 6, 1, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f},
        {"STKR400 route 3 on the base floor: 1.3 on N and the foot", 1, 2, 6, 1, 0, 0, 1.3f, 1.0f, 1.0f,
         1.3f},
        {"route 2-1 with the brace factors 1.2 / 1.4", 9, 2, 3, 0, 1, 0, 1.4f, 1.2f, 1.0f, 1.0f},
    };
    Run();
    for (const Case& c : cases) {
        EditSections([&](std::array<int16_t, 55>& s) {
            MakeTube(s, c.grade22);
            s[1] = static_cast<int16_t>(c.shape);
            if (c.shape == 0) s[2] = 4000, s[3] = 2000, s[4] = 80, s[5] = 130;
        });
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = static_cast<int16_t>(c.route);
        MatOpt[kMatColdTubeStress] = static_cast<int16_t>(c.opt53);
        MatOpt[kMatBraceStress] = static_cast<int16_t>(c.opt54);
        MatOpt[kMatDiaphragm] = static_cast<int16_t>(c.opt49);
        KaiLoad[0][kLoadBraceUpX] = 1200;
        KaiLoad[1][kLoadBraceUpX] = 1400;
        ASSERT_EQ(Export(), 8) << c.what;
        const QStringList x = Line(0, 3);
        EXPECT_FLOAT_EQ(x[6].toFloat(), std::nearbyint(100.0f * c.s6)) << c.what;
        EXPECT_FLOAT_EQ(x[17].toFloat(), std::nearbyint(-100.0f * c.s6)) << c.what;
        EXPECT_FLOAT_EQ(x[7].toFloat(), std::nearbyint(50.0f * c.s7)) << c.what;
        EXPECT_FLOAT_EQ(x[15].toFloat(), c.t15) << c.what;
        EXPECT_FLOAT_EQ(x[16].toFloat(), c.t16) << c.what;
        if (c.grade22 == 4 || c.shape != 2) {
            EXPECT_EQ(W197(Member(0)), (std::array<float, 4>{0, 0, 0, 0})) << c.what;
        }
    }
    // The brace factors of floor 0: its own and the largest above (x 1000).
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceX], 1.2f);
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceTopX], 1.4f);
    EXPECT_FLOAT_EQ(KaiStory[1][kMatStoryBraceX], 1.4f);
}

TEST_F(SteelColumnExport, PinFlagRadiusMessageAndSnow) {
    Run([](int) { SC1()[5] = 0; });
    const auto pin = [&] { return Line(0, 1)[5]; };
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = kRoute1;
    ASSERT_EQ(Export(), 8);
    EXPECT_EQ(pin(), "1");
    // A tube without its corner radius is still exported, with 610 once a floor.
    EXPECT_EQ(kvtest::MessageCodes(), (std::vector<int>{610, 610, 610}));
    GlobalOpt[kOptRouteY] = kRoute3;
    Export();
    EXPECT_EQ(pin(), "1");
    GlobalOpt[kOptRouteY] = kRoute2_1;
    Export();
    EXPECT_EQ(pin(), "0");
    // Pinned at both ends about both axes without springs.
    EditColumns([](TColWorkRec& w) { w.Data[8] = w.Data[9] = w.Data[12] = w.Data[13] = 1; });
    Export();
    EXPECT_EQ(pin(), "1");
    EditColumns([](TColWorkRec& w) { w.Data[14] = 5; });
    Export();
    EXPECT_EQ(pin(), "0");
    // Snow of a general area: the whole snow load on the long-term values.
    SnowOpt[kSnowKind] = 1;
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW31SnowColumn));
        for (int m = 1; m <= nW3Num; ++m) {
            std::array<float, 14> r{};
            r[10] = 200.0f;
            r[2] = 30.0f;
            f.WriteSingles(r);
        }
        f.Close();
    }
    ASSERT_EQ(Export(1), 8);
    EXPECT_EQ(Line(0, 1)[6], "1");
    const QStringList s = Line(0, 4);
    EXPECT_EQ(s[1], "1200.0");
    EXPECT_EQ(s[6], "200.0");
    EXPECT_EQ(s[7], "30.0");
    // A missing mat-foundation file names itself.
    try {
        Export(0, 2);
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W41")) << e.FileName().toStdString();
    }
}

TEST_F(SteelColumnExport, ExposedBasesOfTheBaseFloor) {
    Run([](int) { SC1()[47] = 1; });
    nBaseList = 1;
    BaseSection& b = BaseList[1];
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 500;
    b.Data[2] = b.Data[5] = 400;
    b.Data[7] = 4;
    b.Data[8] = 24;
    b.Data[9] = 235;
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 2; // route 1-2
    MatOpt[kMatBaseStressCheck] = 1;
    MatOpt[kMatColdTubeStress] = 1;
    MatOpt[kMatDetailAll] = 1;
    ASSERT_EQ(Export(), 8);
    LoadFloor(0, 1);
    mat.ExpFileName = WorkFileName(184);
    // The four columns of floor 0 use the base; those of floor 1 never reach it.
    ASSERT_EQ(mat.ExportBaseS(0), 4);
    mat.ExpFile.Close();
    lines = SExportLines(184);
    ASSERT_EQ(lines.size(), 1 + 6 * 4);
    EXPECT_EQ(lines[0], "1 1 1.667 1.667 0 0 0");
    EXPECT_EQ(b.Data[13], 4);
    EXPECT_TRUE(lines[1].startsWith("C1:")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "0 1 0 0 0");
    // BCR295 (code 8) takes the second tube factor, 1.2 below route 2-1.
    EXPECT_EQ(lines[3], "2 400 400 19 47.5 0 8 1 4 24 235 1.000 1.000 1.200 1.200");
    EXPECT_EQ(lines[4].split(' ').size(), 20);
    const QStringList f = lines[6].split(' ');
    ASSERT_EQ(f.size(), 13);
    EXPECT_EQ(f[0], "1000.0");
    EXPECT_EQ(f[3], "100.0");
    EXPECT_EQ(f[4], "40.0");
    EXPECT_EQ(f[5], "10.0");
    // A base number beyond the list: no record.
    nBaseList = 0;
    mat.ExpFileName = WorkFileName(184);
    EXPECT_EQ(mat.ExportBaseS(0), 0);
    mat.ExpFile.Close();
}

TEST_F(SteelColumnExport, WindCaseWithHeavySnow) {
    Run();
    MatOpt[kMatDetailAll] = 1;
    SnowOpt[kSnowKind] = 2;
    SnowOpt[kSnowCaseDone] = 1;
    MatOpt[kMatSnowLong] = 70;
    MatOpt[kMatSnowShort] = 35;
    const auto writeCase = [](int n, int size, const std::vector<std::pair<int, float>>& v) {
        kv::TBinaryFile f;
        f.Create(WorkFileName(n));
        for (int m = 1; m <= nW3Num; ++m) {
            std::vector<float> r(static_cast<std::size_t>(size), 0.0f);
            for (const auto& [i, x] : v) r[static_cast<std::size_t>(i)] = x;
            f.WriteSingles(r);
        }
        f.Close();
    };
    writeCase(kW31SnowColumn, 14, {{10, 100.0f}});
    // Wind pressure in case 0, first set; case 1 a pressure of 0.001.
    writeCase(kW45WindColumn, 95, {{2, 0.5f}, {17, 0.001f}, {40, 12.0f}, {42, 3.0f}});
    mat.ExpFileName = WorkFileName(184);
    ASSERT_EQ(mat.ExportWindColS(), 8);
    mat.ExpFile.Close();
    lines = SExportLines(184);
    ASSERT_EQ(lines.size(), 2 + 10 * 8);
    const QStringList rec = lines.mid(2, 10);
    EXPECT_EQ(rec[1].split(' ').size(), 5);
    // c = (70 - 35) / 100 of the snow load off the long-term axial force.
    EXPECT_EQ(rec[3].split(' ')[1], "965.0");
    EXPECT_EQ(rec[4].split(' ')[1], "965.0");
    EXPECT_EQ(rec[5], "1.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1");
    // Case 0: the values 40 + 10, 2, 1, 0, ...
    EXPECT_EQ(rec[6].split(' ')[1], "3.0");
    EXPECT_EQ(rec[6].split(' ')[3], "12.0");
    // Snow not combined with the wind: the whole long-term factor.
    MatOpt[kMatSnowWithoutWind] = 1;
    mat.ExpFileName = WorkFileName(184);
    mat.ExportWindColS();
    mat.ExpFile.Close();
    EXPECT_EQ(SExportLines(184)[5].split(' ')[1], "930.0");
    // W45 missing: the error names it.
    QFile::remove(WorkFileName(kW45WindColumn));
    try {
        mat.ExportWindColS();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W45")) << e.FileName().toStdString();
    }
    mat.ExpFile.Close();
}

// ---------------------------------------------------------------------------
// Through the section-calculation program
// ---------------------------------------------------------------------------

QString SProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"}) {
        if (QFileInfo(folder + "/KV6mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

TEST_F(SteelColumnExport, ProgramChecksColumnsAndBases) {
    const QString bin = SProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KV6mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    kv::DeleteRegKey(kMatImportKey);
    Run([](int) { SC1()[47] = 1; });
    nBaseList = 1;
    BaseSection& b = BaseList[1];
    b.Data.fill(0);
    b.Data[1] = b.Data[4] = 500;
    b.Data[2] = b.Data[5] = 400;
    b.Data[7] = 4;
    b.Data[8] = 24;
    b.Data[9] = 235;
    DesignOptA[kDesSteelColumns] = 8;
    // Nothing designated, only designated members in detail: every column
    // exported and summarised, none kept; W197 stays for the strength ratios.
    MatOpt[kMatDetailAll] = 0;
    EXPECT_EQ(mat.CalcColS(0, 0), 0);
    EXPECT_EQ(QFileInfo(WorkFileName(14)).size(), 0);
    EXPECT_EQ(QFileInfo(WorkFileName(kW56ColKentei)).size(), 8 * 70);
    EXPECT_EQ(DesignOptA[kDesTubeColumnRecords], 8);
    EXPECT_GT(W197(Member(0))[0], 0.0f);
    EXPECT_EQ(nExposedBase, 0);
    EXPECT_EQ(QFileInfo(WorkFileName(80)).size(), 0);
    EXPECT_FALSE(QFile::exists(WorkFileName(184)));
    // Every member in detail.
    MatOpt[kMatDetailAll] = 1;
    QFile::remove(WorkFileName(kW56ColKentei));
    EXPECT_EQ(mat.CalcColS(0, 0), 8);
    EXPECT_EQ(QFileInfo(WorkFileName(14)).size(), 8 * 760);
    EXPECT_EQ(nExposedBase, 4);
    EXPECT_EQ(nW80Num, 4);
    EXPECT_EQ(QFileInfo(WorkFileName(80)).size(), 4 * 624);
    // The strength points of the base on the floor's concrete.
    EXPECT_GT(b.Res1[4][0], 0.0f);
    EXPECT_EQ(b.Res1[4][2], b.Res1[4][0]);
    // Strength points entered as nothing: every base fails its short-term
    // bending, message 731 at the base's place (Y frame of its X axis).
    b.Data[11] = 1;
    for (auto* res : {&b.Res1, &b.Res2})
        for (auto& point : *res) point.fill(0.0f);
    nMsg = 0;
    QFile::remove(WorkFileName(kW56ColKentei));
    EXPECT_EQ(mat.CalcColS(0, 0), 8);
    int bases = 0;
    for (int i = 1; i <= nMsg; ++i) {
        const MsgEntry& e = MsgList[static_cast<std::size_t>(i)];
        if (e.Code != 731) continue;
        ++bases;
        EXPECT_EQ(e.Dir, 1);
        EXPECT_EQ(e.Floor, 0);
        EXPECT_TRUE(e.Frame >= 0 && e.Frame <= 1 && e.Axis >= 0 && e.Axis <= 1) << e.Frame << " " << e.Axis;
    }
    EXPECT_EQ(bases, 4);
    // The steel slots of the summary are filled.
    {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW56ColKentei));
        ASSERT_EQ(f.Size(), 8 * 70);
        f.Seek(10);
        std::array<int16_t, 30> C{};
        f.ReadInt16s(C);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12}) EXPECT_GE(C[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_EQ(C[16], -1) << "no snow";
    }
    // No cold-formed tube: W197 goes.
    EditSections([](std::array<int16_t, 55>& c) { c[22] = 4; });
    QFile::remove(WorkFileName(kW56ColKentei));
    MatOpt[kMatDetailAll] = 1;
    EXPECT_EQ(mat.CalcColS(0, 0), 8);
    EXPECT_EQ(DesignOptA[kDesColdTubes], 0);
    EXPECT_FALSE(QFile::exists(WorkFileName(197)));
}

} // namespace
