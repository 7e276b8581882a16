// The two sample buildings, samples/Sample.kve (RC) and
// samples/SteelSample.kve (steel), opened in KV6 and run from F5 to the
// level they open at, with the real section-calculation programs: the run
// ends without a refusal and without a message about the samples' own
// data, the report holds every chapter the members call for, and the key
// values are the ones worked out beside each expectation.  The expected
// values of both samples are kept together here, to be updated in one place
// when a calculation mends moves them.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "RunFixture.h"
#include "common/CalcRun.h"
#include "mainwin/Forms.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <set>
#include <vector>

using kvtest::MainFormTest;

namespace {

class SampleValues : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;

    // A writable copy of samples/<name> opened in a shown window; F5 run at
    // the level the document opens with.  Returns the message lines.
    QStringList OpenAndRun(const QString& name) {
        const QString path = kvtest::TempRoot() + QLatin1Char('/') + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/") + name, path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto& f = Start(path);
        kvtest::ShowWithForms(f);
        EXPECT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
        // The level box shows the furthest level, "保有耐力計算まで".
        EXPECT_EQ(kvtest::Of(f).CboCalcOpt()->currentIndex(), 3);
        EXPECT_EQ(kv6::nCalcOpt, 4);
        kv6::bMergeMsg = false;
        f.Commands().Run("Calc1");
        return kvtest::MessageLines(f);
    }

    // The report of every ticked item printed into a PDF file, as text.
    QString ReportText(const QString& name) {
        QString dir = qEnvironmentVariable("KV_SAMPLE_PDF");
        if (dir.isEmpty()) dir = kvtest::TempRoot();
        const QString pdf = dir + QLatin1Char('/') + name + QStringLiteral(".pdf");
        EXPECT_TRUE(kvtest::PrintReportToPdf(F(), pdf)) << boxes.LastText().toStdString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// The check-message codes of the run.
std::multiset<int> MessageCodes() {
    std::multiset<int> codes;
    for (int i = 1; i <= kv6::nMsg; ++i) codes.insert(kv6::MsgList[size_t(i)].Code);
    return codes;
}

// Brace record r of W16 (the seismic brace check).
kv6::TMatBraceRec BraceRecord(int r) {
    kv::TBinaryFile w16(kv::TIOCheck::Raise);
    w16.OpenRead(kv6::WorkFileName(16));
    w16.Seek(int64_t(r) * kv6::TMatBraceRec::kBytes);
    kv6::TMatBraceRec b;
    b.Read(w16);
    return b;
}

// What a sample gives: the messages that may stay (none caused by a fault
// of the sample's data), the texts of its report, and its key values.
struct TExpected {
    const char* File;
    std::set<int> Allowed;
    std::vector<const char*> ReportTexts;
    float SumW1;        // seismic weight above storey 1, kN
    float SumWByHand;   // the same summed by hand from the members
    float Q1;           // base shear, kN
    float Rt;           // Rt of the period T
    int Brace;          // a W16 record
    float BraceLength;  // its member length, m
    float BraceN;       // its seismic axial force, kN
    float Ds, QuOverQun; // storey 1, X positive
};

void CheckSample(const TExpected& e, const QStringList& lines, const QString& report) {
    const QString all = lines.join('\n');
    // F5 ran to the end: the ultimate stage's results, the closing line.
    EXPECT_TRUE(all.contains(kv::kCalcEndMessages)) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    EXPECT_TRUE(kv6::bRsltCalc && kv6::bRsltStr && kv6::bRsltMat && kv6::bRsltEx) << all.toStdString();
    for (int code : MessageCodes()) EXPECT_TRUE(e.Allowed.count(code)) << "message " << code << "\n" << all.toStdString();
    for (const char* t : e.ReportTexts) EXPECT_TRUE(report.contains(QString::fromUtf8(t))) << t;

    // Base shear Q1 = Z Rt C0 A1 sum W with Z = 1.0, C0 = 0.2, A1 = 1 and
    // the weight the floors booked; Rt = 1 while T < Tc = 0.6 s (second
    // soil kind).  sum W above storey 1 is the floors' weights 1..top.
    const int top = kv6::JikuKaiNum[2];
    float sum = 0.0f;
    for (int k = 1; k <= top; ++k) sum += kv6::KaiStory[size_t(k)][kv6::kStoryWeight];
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryWeightSum], sum, 0.01f);
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryWeightSum], e.SumW1, 0.5f);
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryWeightSum], e.SumWByHand, 0.005f * e.SumWByHand);
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryAiX], 1.0f, 1e-5f);
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryShearX],
                1.0f * e.Rt * 0.2f * 1.0f * kv6::KaiStory[1][kv6::kStoryWeightSum], 0.01f);
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryShearX], e.Q1, 0.1f);
    EXPECT_NEAR(kv6::KaiStory[1][kv6::kStoryShearY], e.Q1, 0.1f);

    // A brace of V1 (H-150 x 150 x 7 x 10 SN400): Ta = F Ae / 10 =
    // 235 x 30.85 / 10 = 724.975 kN, the ratio |N| / Ta; its length the
    // diagonal of its bay and storey.
    ASSERT_GT(kv6::DesignOptA[kv6::kDesBraceRecords], e.Brace);
    const kv6::TMatBraceRec b = BraceRecord(e.Brace);
    EXPECT_NEAR(b.A[4], e.BraceLength, 0.005f);
    EXPECT_NEAR(b.R[0], 724.975f, 0.01f);
    EXPECT_NEAR(std::fabs(b.A[5]), e.BraceN, 0.05f);
    EXPECT_NEAR(b.R[1], std::fabs(b.A[5]) / 724.975f, 5e-4f);

    // Storey 1, X positive: Qun = Ds Fes Qud with Qud = Z Rt C0 A1 sum W
    // at C0 = 1.0, that is five times the base shear; Fes = 1 for the
    // samples' symmetric plans.
    const auto& x = kv6::RsltEx[0][0][0];
    EXPECT_NEAR(x[4], 5.0f * kv6::KaiStory[1][kv6::kStoryShearX], 0.05f);
    EXPECT_NEAR(x[2], 1.0f, 1e-4f);
    EXPECT_NEAR(x[3], e.Ds, 1e-4f);
    EXPECT_NEAR(x[5], e.Ds * x[2] * x[4], 0.05f);
    EXPECT_NEAR(x[31] / x[5], e.QuOverQun, 0.005f);
}

// A line of a block whose values sit inside a running text: the text that
// names it (found anywhere in the block), where its values are (in that
// text, or in the text one row below at the label's column) and the whole
// text as a pattern, each capture one value.
struct TValueLine {
    const char* Label;
    bool Below;    // the values fill the row below the label
    bool Required; // every record prints it
    const char* Pattern;
};

// The value cells a section-check block lays out, drawn for every record of
// its result file on a recording canvas with cells of 10 x 20: the cells
// (column, row) that hold no text or only blanks, as "record:column,row",
// the running lines of the block (from column `lines`) that end on a
// label with nothing after it, and the value lines whose text does not
// match or whose value places hold anything but a number, 未計算 or "-".
struct TCellLayout {
    int Rows;                                     // without snow and wind
    std::vector<std::pair<int, std::vector<int>>> Cells; // row, its columns
    int LinesFrom;                                // first row of running text lines
    int LinesTo;
    std::vector<TValueLine> Values = {};
};

// Where the value lines of `layout` fail in the texts of one drawn record n.
void CheckValueLines(const kv::TRecordingCanvas& canvas, const TCellLayout& layout, int n, int x0, int y0,
                     int tw, int th, QStringList& empty) {
    static const QRegularExpression value(QStringLiteral("^(-?\\d+(\\.\\d+)?|未計算|-)$"));
    const auto texts = canvas.RecordsOf(kv::TDrawOp::Text);
    const auto at = [&](QPoint p) {
        for (const auto& r : texts)
            if (r.Points[0] == p) return r.Text;
        return QString();
    };
    for (const TValueLine& line : layout.Values) {
        const QRegularExpression pattern(QStringLiteral("^") + QString::fromUtf8(line.Pattern) +
                                         QStringLiteral("$"));
        bool found = false;
        for (const auto& r : texts) {
            if (!r.Text.contains(QString::fromUtf8(line.Label))) continue;
            found = true;
            const QPoint p = line.Below ? r.Points[0] + QPoint(0, th) : r.Points[0];
            const QString t = line.Below ? at(p) : r.Text;
            const QString where =
                QStringLiteral("%1:%2,%3 \"%4\"").arg(n).arg((p.x() - x0) / tw).arg((p.y() - y0) / th).arg(t);
            const QRegularExpressionMatch m = pattern.match(t.trimmed());
            if (!m.hasMatch()) {
                empty << where;
                continue;
            }
            for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                if (!value.match(m.captured(i).trimmed()).hasMatch())
                    empty << where + QStringLiteral(" value %1").arg(i);
        }
        if (line.Required && !found)
            empty << QStringLiteral("%1: no \"%2\"").arg(n).arg(QString::fromUtf8(line.Label));
    }
}

QStringList EmptyCells(int fileNo, int recordSize, int count, int width, const TCellLayout& layout,
                       void (*detail)(kv6::TPrintForm&, const kv6::TCellGrid&, kv::TCanvas&, int, int, int, int,
                                      int, kv6::TKenteiFiles&)) {
    constexpr int kTw = 10, kTh = 20, kX0 = 100, kY0 = 200;
    kv6::TPrintForm form;
    kv6::TCellGrid grid;
    grid.chrx = kTw;
    grid.chry = kTh;
    QStringList empty;
    kv6::TKenteiFiles files(fileNo, 0, recordSize, count);
    for (int n = 1; n <= count; ++n) {
        kv::TRecordingCanvas canvas(4961, 7016, 600);
        detail(form, grid, canvas, kX0, n, layout.Rows, width, kY0, files);
        const auto text = [&](int col, int row) {
            for (const auto& r : canvas.RecordsOf(kv::TDrawOp::Text))
                if (r.Points[0] == QPoint(kX0 + col * kTw, kY0 + row * kTh)) return r.Text;
            return QString();
        };
        for (const auto& [row, cols] : layout.Cells)
            for (int col : cols)
                if (text(col, row).trimmed().isEmpty()) empty << QStringLiteral("%1:%2,%3").arg(n).arg(col).arg(row);
        for (const auto& r : canvas.RecordsOf(kv::TDrawOp::Text)) {
            const int row = (r.Points[0].y() - kY0) / kTh, col = (r.Points[0].x() - kX0) / kTw;
            const QString t = r.Text.trimmed();
            const bool running = (row >= layout.LinesFrom && row <= layout.LinesTo) || col >= 47;
            if (running && (t.endsWith(QStringLiteral("：")) || t.endsWith(QStringLiteral("=")) ||
                            t.endsWith(QStringLiteral("の検定")) || t.endsWith(QStringLiteral("(mm)")) ||
                            t.endsWith(QStringLiteral(",")) || t.endsWith(QStringLiteral("(m)"))))
                if (!t.endsWith(QStringLiteral("フェイス長(m)")) && !t.endsWith(QStringLiteral("たわみ量(mm)")) &&
                    !t.endsWith(QStringLiteral("内のり高さ(m)")) && !t.endsWith(QStringLiteral("ﾌｪｲｽ長(m)")))
                    empty << QStringLiteral("%1:%2,%3 \"%4\"").arg(n).arg(col).arg(row).arg(t);
        }
        CheckValueLines(canvas, layout, n, kX0, kY0, kTw, kTh, empty);
    }
    return empty;
}

// The RC column block (27 rows): X top, X foot, Y top, Y foot at 14, 22,
// 30, 38 (ratios one further right); rows naming the tops only, the hoops
// and pw at 17 / 16 and 33 / 32; the right panel from column 47.
const TCellLayout kColumnRC{27,
                            {{4, {14, 22, 30, 38}},  {5, {14, 22, 30, 38}},  {6, {17, 33}},
                             {7, {16, 32}},          {8, {14, 30}},          {9, {14, 22, 30, 38}},
                             {10, {15, 23, 31, 39}}, {11, {14, 30}},         {12, {14, 22, 30, 38}},
                             {13, {14, 22, 30, 38}}, {14, {14, 30}},         {15, {14, 30}},
                             {16, {14, 22, 30, 38}}, {17, {15, 23, 31, 39}}, {18, {15, 23, 31, 39}},
                             {19, {14, 22, 30, 38}}, {20, {15, 23, 31, 39}}, {21, {14, 30}},
                             {22, {14, 30}},         {23, {14, 30}},         {24, {15, 31}},
                             {25, {16, 32}}},
                            99,
                            -1};
// The RC girder block (22 rows): start, centre, end at 18, 33, 48 (shifted
// per row), the short-term rows at the ends; the right panel from 64.
const TCellLayout kGirderRC{22,
                            {{3, {19, 34, 49}},
                             {4, {19, 34, 49}},
                             {5, {18, 33, 48}},
                             {6, {20, 35, 50}},
                             {7, {18, 33, 48}},
                             {8, {18, 33, 48}},
                             {9, {18, 33, 48}},
                             {10, {18, 33, 48}},
                             {11, {18, 48}},
                             {12, {18, 48}},
                             {13, {18, 48}},
                             {14, {18, 48}},
                             {15, {18, 48}},
                             {16, {25, 55}},
                             {17, {18, 48}},
                             {18, {18, 48}},
                             {19, {18, 33, 48}},
                             {20, {18, 33, 48}}},
                            99,
                            -1,
                            // The deflection (with its span ratio) on the
                            // row below its label in the right panel.
                            {{"の長期たわみ量(mm)", true, true, "(.*?)(?: \\(1/\\d+\\))?"}}};
// The steel girder block (22 rows): the five places at 11, 24, 37, 50, 63,
// the four of the shears at 11, 24, 50, 63 (and 17, 30, 56, 69), then the
// running lines of rows 15 to 20.
const TCellLayout kGirderS{
    22,
    {{4, {11, 24, 37, 50, 63}},
     {5, {11, 24, 37, 50, 63}},
     {6, {11, 37, 63}},
     {7, {11, 24, 37, 50, 63}},
     {8, {11, 24, 50, 63, 17, 30, 56, 69}},
     {9, {11, 63}},
     {10, {11, 24, 50, 63}},
     {11, {11, 24, 50, 63}},
     {12, {11, 24, 50, 63}},
     {13, {11, 24, 50, 63, 17, 30, 56, 69}},
     {14, {11, 24, 50, 63}}},
    15,
    20,
    // The combined ratios, the width-thickness
    // ratios with their classes (not for a
    // cantilever) and the deflection.
    {{"合成応力の検定比", false, true, "曲げ・せん断の合成応力の検定比(.*)\\(長期\\), (.*)\\(短期\\)"},
     {"幅厚比", false, false,
      "幅厚比  端部：(.*?)\\((?:F[A-D]| -)\\)/(.*?)\\((?:F[A-D]| -)\\),  "
      "中央：(.*?)\\((?:F[A-D]| -)\\)/(.*?)\\((?:F[A-D]| -)\\)"},
     {"の長期たわみ量(mm)", false, true,
      "部材長\\(m\\) (.*), (?:中央部|先端部)の長期たわみ量\\(mm\\) (.*?)(?: \\(1/\\d+\\))?"}}};

// samples/Sample.kve: 3 x 2 bays of 6 m and 5 m, two RC storeys of 3.5 m.
// Messages that stay: 234 snow not considered (the site has none), 1127 the
// slab bars are not counted in the girders' ultimate strength (the
// sample's choice), 1138 and 1139 the ultimate stage ranks the ground
// storey's walls with doors D.
//   sum W1 = w(Z2) + w(Z3) = 3799.34 kN; by hand: slabs 5.40 and 5.90
//   kN/m2 over 18.6 x 10.6 m, 1064.7 + 1163.2; girders 83.8 m clear x 0.40
//   x 0.55 x 24 = 442.5 a floor; columns 12 x 0.6 x 0.6 x 24 x 1.75 = 181.4
//   a half storey, three of them; walls 4 x (5.4 x 2.8 - 0.9 x 2.0) x 3.6 /
//   2 + 2 x (5.4 x 1.05 - 0.9 x 0.25) x 3.6 = 95.9 + 39.2; three halves of
//   braced storeys, 3 x 2 diagonals x 6.083 m x 0.305 kN/m = 11.1: 3803.3.
//   T = 0.02 x 7.0 = 0.14 s, Rt = 1; Q1 = 0.2 x 3799.34 = 759.87 kN.
//   Brace record 0 (frame Y1, storey 1): length sqrt(6.0^2 + 3.5^2) =
//   6.946 m; N = 28.0 kN, 28.0 / 724.975 = 0.039.
//   X+: Qud = 3799.34 kN, Ds 0.55, Qun = 0.55 x 1 x 3799.34 = 2089.64 kN,
//   Qu 9893.6 kN from the push-over record: 9893.6 / 2089.64 = 4.735.
// The walls' own concrete strength in the rank leaves 1138/1139: two X
// walls keep a shear margin of 0.998, below the 1.25 a wall needs to rank
// above D.
TEST_F(SampleValues, RCSampleRunsToTheUltimateCapacity) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QStringList lines = OpenAndRun(QStringLiteral("Sample.kve"));
    const QString report = ReportText(QStringLiteral("Sample"));
    CheckSample({"Sample.kve",
                 {234, 1127, 1138, 1139},
                 {"RC梁の断面計算詳細", "RC柱の断面計算詳細", "耐震壁の断面計算詳細", "開口補強筋",
                  "ブレースの引張軸力に関する検定比", "柱梁接合部の断面計算詳細", "保有水平耐力算定の制御",
                  "Ds算定表", "保有水平耐力時の外力と変位", "必要保有水平耐力と保有水平耐力比較図"},
                 3799.34f,
                 3803.3f,
                 759.87f,
                 1.0f,
                 0,
                 6.946f,
                 28.0f,
                 0.55f,
                 4.735f},
                lines, report);
    // The RC column and RC girder pages: no cell they lay out is empty.
    const int columns = kv6::DesignOptA[kv6::kDesRCColumnRecords], girders = kv6::DesignOptA[kv6::kDesRCBeamRecords];
    ASSERT_GT(columns, 0);
    ASSERT_GT(girders, 0);
    EXPECT_EQ(EmptyCells(13, kv6::TMatColRCRec::kBytes, columns, 85, kColumnRC, kv6::PrnColRCDetail), QStringList());
    EXPECT_EQ(EmptyCells(11, kv6::TMatBeamRCRec::kBytes, girders, 92, kGirderRC, kv6::PrnBeamRCDetail),
              QStringList());
}

// samples/SteelSample.kve: 3 x 1 bays of 6 m, steel storeys of 4.0, 3.5 and
// 3.5 m.  Messages that stay: 234 snow not considered, 733 the exposed
// bases' ultimate bending strength is below what the route asks (four
// M30 bolts do not make a full-strength base for a 400 mm tube).
//   sum W1 = 664.88 + 661.08 + 690.45 = 2016.41 kN; by hand: slabs 4.68 and
//   5.18 kN/m2 (2.88 of concrete) over 18.4 x 6.4 m, 551.1 twice and 610.0;
//   girders 60 m x 0.864 kN/m = 51.8 a floor; columns 8 x 1.80 kN/m over
//   3.75, 3.5 and 1.75 m, 54.0 + 50.4 + 25.2; braces 4 diagonals a storey x
//   0.305 kN/m, 8.8 and 8.5 twice, half to each floor, 21.4: 2018.6.
//   T = 0.03 x 11.0 =
//   0.33 s, Rt = 1; Q1 = 0.2 x 2016.41 = 403.28 kN.
//   Brace record 0 (frame X1, storey 1): length sqrt(6.0^2 + 4.0^2) =
//   7.211 m; N = 104.5 kN, 104.5 / 724.975 = 0.144.
//   X+: Qud = 2016.41 kN, Ds 0.25, Qun = 0.25 x 1 x 2016.41 = 504.10 kN,
//   Qu 2723.4 kN from the push-over record: 2723.4 / 504.10 = 5.402.
// The mends of the ultimate stage move Ds and Qu, those of the section
// stand-ins the check ratios and 733.
TEST_F(SampleValues, SteelSampleRunsToTheUltimateCapacity) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QStringList lines = OpenAndRun(QStringLiteral("SteelSample.kve"));
    const QString report = ReportText(QStringLiteral("SteelSample"));
    CheckSample({"SteelSample.kve",
                 {234, 733},
                 {"鉄骨梁の断面計算詳細", "鉄骨柱の断面計算詳細", "露出柱脚の断面計算詳細", "柱梁耐力比",
                  "ブレースの引張軸力に関する検定比", "右継手", "保有水平耐力算定の制御", "Ds算定表",
                  "保有水平耐力時の外力と変位", "必要保有水平耐力と保有水平耐力比較図"},
                 2016.41f,
                 2018.6f,
                 403.28f,
                 1.0f,
                 0,
                 7.211f,
                 104.5f,
                 0.25f,
                 5.402f},
                lines, report);
    // The steel girder pages: no cell they lay out is empty.
    const int girders = kv6::DesignOptA[kv6::kDesSteelBeamRecords];
    ASSERT_GT(girders, 0);
    EXPECT_EQ(EmptyCells(12, kv6::TMatBeamSRec::kBytes, girders, 76, kGirderS, kv6::PrnBeamSDetail), QStringList());
}

} // namespace
