// KV6Eng: the work files KV6 hands over, the start checks, the screens and
// the printed pages.
#include "companions/KV6EngData.h"
#include "companions/KV6EngMainForm.h"
#include "companions/KV6EngPrint.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace kveng;

// The energy-method results as KV6's calculation writes them (W78).
struct TResultFile {
    // First and last floor index that have results, counted from 0. The file stores no count of
    // floor blocks, so they run from index 0 up to end: with start = 1 and end = 2, kai needs
    // three entries, the one for floor 0 included.
    int16_t start = 0;
    int16_t end = 0;
    std::array<std::array<float, 20>, 2> sum{};
    // Indexed by floor, direction and value. One floor takes 2 x 30 singles, or 240 bytes.
    std::vector<std::array<std::array<float, 30>, 2>> kai;
    std::array<int16_t, 10> warn{};

    // Writes the values in the fixed order the reader follows, with no names or lengths between
    // them. Nothing here compares kai with end, so a test can write a file that stops too early by
    // shrinking kai alone.
    void Write(const QString& path) const {
        kv::TBinaryFile f;
        f.Create(path);
        f.WriteInt32(100);
        f.WriteInt16(start);
        f.WriteInt16(end);
        for (const auto& s : sum) f.WriteSingles(s);
        for (const auto& k : kai)
            for (const auto& d : k) f.WriteSingles(d);
        f.WriteInt16s(warn);
        f.Close();
    }
};

// Pages drawn on recording canvases, one list per document.
class TRecordingTarget : public TEngPrintTarget {
public:
    TRecordingTarget(int width, int height, int dpi = 300) : FWidth(width), FHeight(height), FDpi(dpi) {
        FScratch = std::make_unique<kv::TRecordingCanvas>(width, height, dpi);
    }
    // The outer index is the document, the inner one the page. Pages are held through pointers, so
    // a canvas stays where it is while the lists grow.
    std::vector<std::vector<std::unique_ptr<kv::TRecordingCanvas>>> Docs;
    int NewPageCalls = 0;

    // Before the first page of a document exists, drawing and font measuring go to the scratch
    // canvas, so a caller can set a font before BeginDoc.
    kv::TCanvas& Canvas() override {
        return Docs.empty() || Docs.back().empty() ? *FScratch : *Docs.back().back();
    }
    int PageWidth() const override { return FWidth; }
    int PageHeight() const override { return FHeight; }
    double DotsPerMm() const override { return FDpi / 25.4; }
    // The new, still empty document is appended first. AddPage therefore copies pen, brush and
    // font from the scratch canvas here, not from the last page of the previous copy.
    void BeginDoc() override {
        Docs.emplace_back();
        AddPage();
    }
    // Counted apart from BeginDoc, which opens the first page by itself, so a test can tell a
    // requested page from the one that comes with the document.
    void NewPage() override {
        ++NewPageCalls;
        AddPage();
    }
    void EndDoc() override {}

    // Every text of a page, in order.
    QStringList Texts(std::size_t doc, std::size_t page) const { return Docs.at(doc).at(page)->Texts(); }

private:
    void AddPage() {
        // The current canvas has to be picked up before the new page is appended, because
        // afterwards Canvas() would return the new page and its settings would be copied onto
        // themselves.
        const kv::TCanvas& last = Canvas();
        auto page = std::make_unique<kv::TRecordingCanvas>(FWidth, FHeight, FDpi);
        page->Pen = last.Pen;
        page->Brush = last.Brush;
        page->Font = last.Font;
        Docs.back().push_back(std::move(page));
    }
    int FWidth, FHeight, FDpi;
    std::unique_ptr<kv::TRecordingCanvas> FScratch;
};

// A4 at 300 dots per inch.
constexpr int kA4Width = 2480;
// 297 mm x 300 / 25.4 = 3507.9, rounded to 3508; the width is 210 mm in the same way, 2480.3.
constexpr int kA4Height = 3508;

// Looks for a part inside each text, unlike QStringList::contains, which wants a whole entry to be
// equal.
bool Contains(const QStringList& texts, const QString& part) {
    for (const QString& t : texts)
        if (t.contains(part)) return true;
    return false;
}

// Sets up a small building with three X axes, two Y axes and three floor levels, plus a matching
// result file held in memory. Nothing is written until a test calls WriteFiles, so tests can
// change result first or leave a file out.
class KV6EngTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 4000}, {5000}); // X1..X3, Y1..Y2
        kvtest::SetFloors({0, 3500, 3200});     // Z1..Z3
        base = kv6::strWorkBase;
        // Printer settings left from an earlier case would hide the defaults that the tests
        // expect.
        ASSERT_TRUE(kv::DeleteRegKey(kPrinterKey));
        // The window finds its work files through this registry value, while the tests build paths
        // from base. Both must hold the same text, or the form would look at other files than the
        // ones written.
        ASSERT_TRUE(kv::WriteRegString(kAddInKey, QStringLiteral("TempFile"), base));

        // Direction X: the girder at Y2, floor Z2, crossing X3 reaches it first.
        kv6::KenteiMax[0] = {0, 1, 1, 2, 2, 0, 0, 0, 0, 0};
        // Slots 1 to 3 are frame, floor and axis as indices from 0, slot 4 the member and force.
        // Here 0, 2, 1, 6 reads as frame X1, floor Z3, axis Y2, axial force of the brace.
        kv6::KenteiMax[1] = {0, 0, 2, 1, 6, 0, 0, 0, 0, 0};
        // Comes back from the model file as EngOpt, with slot 1 set and slot 0 left at zero.
        kv6::AddCond3 = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int k = 0; k <= 2; ++k) {
            // Slot 3 picks the member type name, and the two directions run opposite ways so that
            // a mix-up shows. On floor Z3 (k = 2), X gets 2, shown as FC, and Y gets 3 - 2 = 1,
            // shown as FB.
            kv6::AddCond4[k][0] = {k == 2 ? 1 : 0, 0, 0, k, 2, 0, 0, 0, 0, 0};
            kv6::AddCond4[k][1] = {0, 0, 0, 3 - k, 1, 0, 0, 0, 0, 0};
        }

        result.start = 1;
        result.end = 2;
        // Floor 0 lies outside the range 1 to 2 but still needs its block, since the blocks are
        // written from index 0.
        result.kai.resize(3);
        // Adding d to some values makes the directions differ by one, so a screen or page that
        // shows the wrong direction fails a comparison.
        for (int d = 0; d < 2; ++d) {
            auto& v = result.sum[d];
            v[0] = 812.4f + d;                  // total mass
            v[1] = 0.4567f;                     // Td
            v[2] = 1.25f;                       // factor on the first-design force
            v[3] = 0.5124f + d;                 // Vd
            v[4] = 1234.56f;                    // Ed
            v[5] = d == 0 ? 1234.56f : 2000.0f; // We
            v[6] = 1.0f;
            // Factor between the two periods: 1.6 x Td 0.4567 = 0.7307, which agrees with the
            // 0.731 in the next slot.
            v[7] = 1.6f;
            v[8] = 0.731f;
            v[9] = 1.2f;
            v[10] = 5678.9f;
            v[11] = 0.95f;
            v[12] = 4321.0f;
            for (int k = 0; k <= 2; ++k) {
                auto& f = result.kai[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)];
                f[0] = 400.0f + k;
                f[3] = 55.5f;
                f[4] = 1.0f + k * 0.1f;
                // Distinct for each floor and direction: Z3 in X gives 1500.4 + 200 + 0 = 1700.4,
                // shown as 1700, and in Y 1701.4, shown as 1701.
                f[6] = 1500.4f + k * 100 + d;
                f[7] = 12.34f;
                // Wfi as KV6 writes it, in kN·mm: ½ · 1700 kN · 12.3 mm =
                // 10455 kN·mm, shown in kN·m as 10.455 -> "10.5".
                f[8] = 10455.0f;
                f[9] = 10.0f + k;
                f[10] = 250.0f + k;
                f[11] = 3000.0f;
                f[12] = 20.5f;
                f[13] = 0.5f;
                f[15] = 0.25f;
                f[16] = 1.1f;
                f[17] = 1.2f;
                // Chosen to round up across a digit: 999.6 is shown as 1000.
                f[19] = 999.6f;
                f[20] = 2.5f;
                // The brace ratio. Zero stays below the 0.1 limit, so the brace columns are left
                // out unless a test raises it.
                f[21] = 0.0f;
                f[22] = 3.0f;
            }
        }
    }

    // The model file comes from KV6's own writer, the result file from the layout in TResultFile.
    // A test that changes result afterwards has to write it again.
    void WriteFiles() {
        kv6::WriteEngModelFile();
        result.Write(WorkFileName(base, kEngResultFile));
    }

    // Fills one TEngData from both files. The model goes first, because the floor range of the
    // results has a meaning only against the floors that the model brings in.
    TEngData Read() {
        TEngData data;
        ReadEngModelFile(WorkFileName(base, kEngModelFile), data);
        ReadEngResultFile(WorkFileName(base, kEngResultFile), data);
        return data;
    }

    QString base;
    TResultFile result;
};

TEST_F(KV6EngTest, ReadsTheFilesAsKV6WritesThem) {
    WriteFiles();
    const TEngData data = Read();
    // These are last indices, not counts: three X axes give 2, two Y axes 1, three levels 2.
    EXPECT_EQ(data.JikuKaiNum, (std::array<int32_t, 3>{2, 1, 2}));
    // A span is stored under the index of the axis it ends at, so the 4000 between X2 and X3
    // stands at 2. The floor height 3200 below Z3 follows the same rule.
    EXPECT_FLOAT_EQ(data.SpanLen[0][2], 4000.0f);
    EXPECT_FLOAT_EQ(data.SpanLen[2][2], 3200.0f);
    EXPECT_EQ(data.AxisName(0, 2), QStringLiteral("X3"));
    EXPECT_EQ(data.AxisName(1, 1), QStringLiteral("Y2"));
    EXPECT_EQ(data.FloorName(2), QStringLiteral("Z3"));
    EXPECT_EQ(data.EngDamageMember[1][4], 6);
    EXPECT_EQ(data.EngOpt[1], 1);
    EXPECT_EQ(data.EngKaiType[2][0][0], 1);
    EXPECT_EQ(data.EngKaiType[1][1][3], 2);
    EXPECT_EQ(data.EngKaiStart, 1);
    EXPECT_EQ(data.EngKaiEnd, 2);
    // Floor 2, direction Y, slot 6: 1500.4 + 2 x 100 + 1 = 1701.4.
    EXPECT_FLOAT_EQ(data.EngKai[2][1][6], 1701.4f);
    // Floors come from the top down, and index 0 is left out because the results start at 1. Grid
    // rows and printed tables use this order.
    EXPECT_EQ(data.Floors(), (QList<int>{2, 1}));

    EXPECT_EQ(GoverningMemberText(data, 0),
              QStringLiteral("Y2フレーム・Z2階・X3軸の梁のせん断力が最初に短期許容応力度に達する"));
    EXPECT_EQ(GoverningMemberText(data, 1),
              QStringLiteral("X1フレーム・Z3階・Y2軸のブレースの軸力が最初に短期許容応力度に達する"));
    EXPECT_EQ(DamageStateText(data, 0),
              QStringLiteral("一次設計の地震力を 1.25 倍したものを損傷限界とみなす"));
    EXPECT_EQ(ConcentrationText(data, 0), QStringLiteral("8"));
    EXPECT_EQ(ConcentrationText(data, 1), QStringLiteral("4"));
}

// A model file that begins with 100 holds five numbers for each floor and direction instead of
// ten. The reader has to spread them over the slots of the longer record and drop the rest.
TEST_F(KV6EngTest, OldModelFileCarriesShortMemberTypeRecords) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(base, kEngModelFile));
    f.WriteInt32(100);
    // Three last indices of 0 mean one axis each way and one floor, so one length and one name
    // follow for each.
    for (int n : {0, 0, 0}) f.WriteInt32(n);
    for (int i = 0; i < 3; ++i) f.WriteSingle(1000.0f);
    for (const char* name : {"A", "1", "RF"}) f.WriteText(QString::fromLatin1(name), 5);
    // Thirty zeros stand for ten values of the governing member in each direction and ten options.
    for (int i = 0; i < 30; ++i) f.WriteInt16(0);
    // The first number stays in slot 0, the second goes to slot 3 and the third to slot 4. So -3,
    // 2, 1, 7, 8 becomes -3, 0, 0, 2, 1 and zeros, and 7 and 8 are dropped.
    for (int16_t v : {-3, 2, 1, 7, 8}) f.WriteInt16(v);
    for (int16_t v : {0, 3, 2, 9, 9}) f.WriteInt16(v);
    f.Close();
    // The results must match the single floor of this model: range 0 to 0 and one block.
    result.start = 0;
    result.end = 0;
    result.kai.resize(1);
    result.Write(WorkFileName(base, kEngResultFile));

    const TEngData data = Read();
    EXPECT_EQ(data.EngKaiType[0][0], (std::array<int32_t, 10>{-3, 0, 0, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.EngKaiType[0][1], (std::array<int32_t, 10>{0, 0, 0, 3, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.FloorName(0), QStringLiteral("RF"));
}

TEST_F(KV6EngTest, RefusesFilesThatReachOutsideTheTablesOrEndEarly) {
    // An axis count beyond the tables.
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(base, kEngModelFile));
        f.WriteInt32(101);
        for (int n : {51, 0, 0}) f.WriteInt32(n);
        f.Close();
        TEngData data;
        EXPECT_THROW(ReadEngModelFile(WorkFileName(base, kEngModelFile), data), kv::EInOutError);
    }
    // Replaces the bad model file with a good one, so that the failures below come from the result
    // file.
    WriteFiles();
    // Floors of the results that the model does not have.
    result.end = 3;
    // The model's floors have the indices 0 to 2, so 3 names none of them.
    result.Write(WorkFileName(base, kEngResultFile));
    EXPECT_THROW(Read(), kv::EInOutError);
    // A result file cut short.
    result.end = 2;
    // Now the range is valid, but a third floor block of 240 bytes is expected where just the 20
    // bytes of the counters remain.
    result.kai.resize(2);
    result.Write(WorkFileName(base, kEngResultFile));
    EXPECT_THROW(Read(), kv::EInOutError);
}

// The number returned names the first check that failed: 1 for the model file, 2 for the result
// file, 3 for the argument, 0 when the start may go on. The files come first, so a good argument
// still gives 1 or 2.
TEST_F(KV6EngTest, StartChecksFilesThenTheArgument) {
    EXPECT_EQ(CheckStart(base, {QStringLiteral("/R")}), 1);
    kv6::WriteEngModelFile();
    EXPECT_EQ(CheckStart(base, {QStringLiteral("/R")}), 2);
    result.Write(WorkFileName(base, kEngResultFile));
    // The argument must be exactly "/R", with the slash and the capital letter. No argument at all
    // is accepted too.
    struct Case {
        QStringList args;
        int failed;
    };
    for (const Case& c : {Case{{QStringLiteral("/R")}, 0}, Case{{QStringLiteral("/r")}, 3},
                          Case{{QStringLiteral("-R")}, 3}, Case{{}, 0}})
        EXPECT_EQ(CheckStart(base, c.args), c.failed) << c.args.join(' ').toStdString();
}

TEST_F(KV6EngTest, SettingsComeFromKV6sKeysWithTheirDefaults) {
    // SetUp has written the work path under this key and removed the printer key, so after this
    // call both are gone and the defaults come through.
    ASSERT_TRUE(kv::DeleteRegKey(kAddInKey));
    TEngSettings s = LoadSettings();
    EXPECT_TRUE(s.strWorkBase.isEmpty());
    EXPECT_EQ(s.nSmallFontSize, 7);
    EXPECT_EQ(s.nLeftMargin, 20);
    EXPECT_EQ(s.nTopMargin, 15);
    EXPECT_EQ(s.nNormalLine, 1);
    EXPECT_EQ(s.nBoldLine, 5);

    ASSERT_TRUE(kv::WriteRegString(kAddInKey, QStringLiteral("TempFile"), base));
    // FontSize and LineSpace are set to values that must not come through, while the other five
    // must. BoldWidth is the registry name behind nBoldLine.
    for (const auto& [name, value] : std::vector<std::pair<QString, int>>{{"FontSize", 12},
                                                                          {"SmallFontSize", 6},
                                                                          {"LeftMargin", 25},
                                                                          {"TopMargin", 10},
                                                                          {"LineSpace", 2},
                                                                          {"NormalLine", 3},
                                                                          {"BoldWidth", 4}})
        ASSERT_TRUE(kv::WriteRegInt(kPrinterKey, name, value));
    s = LoadSettings();
    EXPECT_EQ(s.strWorkBase, base);
    EXPECT_EQ(s.nFontSize, 9); // fixed, whatever KV6 prints with
    EXPECT_EQ(s.nLineSpace, 1);
    EXPECT_EQ(s.nSmallFontSize, 6);
    EXPECT_EQ(s.nLeftMargin, 25);
    EXPECT_EQ(s.nTopMargin, 10);
    EXPECT_EQ(s.nNormalLine, 3);
    EXPECT_EQ(s.nBoldLine, 4);
}

TEST_F(KV6EngTest, WarningLinesFollowTheCounters) {
    TEngData data;
    EXPECT_EQ(WarningLines(data), QStringList{QStringLiteral("警告メッセージはありません")});
    // A counter gives one line however high it stands, so 2 still gives a single text. Even slots
    // belong to direction X and odd ones to Y: slot 1 is the Y half of the first pair, slot 4 the
    // X half of the third.
    data.EngWarn[1] = 2;
    data.EngWarn[4] = 1;
    data.EngWarn[6] = 5; // not a warning of its own
    EXPECT_EQ(
        WarningLines(data),
        (QStringList{
            QStringLiteral("損傷限界時の作用エネルギー量が建物の吸収エネルギー量を上回っています ( Y方向 )"),
            QStringLiteral(
                "安全限界時の必要累積塑性変形倍率が保有累積塑性変形倍率を上回る階があります ( X方向 )")}));
}

TEST_F(KV6EngTest, GridRowsOfOneFloor) {
    WriteFiles();
    TEngData data = Read();
    // The arguments are floor and direction, here Z3 in X. The last column is built from slot 10,
    // 250 + 2 = 252, and numbers are padded on the left to a fixed width.
    EXPECT_EQ(DamageLimitRow(data, 2, 0),
              (QStringList{"Z3  ", "      1700", "      12.3", "      10.5", "      12.0", " 1 / 252"}));
    EXPECT_EQ(SafetyEnergyRow(data, 1, 1),
              (QStringList{"Z2  ", "     401", "    55.5", "    3000", "    20.5", "   0.250", "   1.100",
                           "   0.500", "   1.100", "   1.200", "    1000"}));

    // A single-precision 0.1 counts as above 0.1; η equal to ηi is not enough.
    auto& f = data.EngKai[1][0];
    f[21] = 0.1f;
    f[22] = f[20];
    EXPECT_EQ(SafetyCheckRow(data, 1, 0), (QStringList{"Z2  ", "      1000", "      2.50", "FB  ", "BC  ",
                                                       "      0.10", "      2.50", "NO  "}));
    // Below the limit the brace type and the ratio are empty strings, and 2.51 against a required
    // 2.5 is enough for OK.
    f[21] = 0.05f;
    f[22] = 2.51f;
    const QStringList row = SafetyCheckRow(data, 1, 0);
    EXPECT_EQ(row[4], QString());
    EXPECT_EQ(row[5], QString());
    EXPECT_EQ(row[7], QStringLiteral("OK  "));

    // Equal energies count as not greater, so the text is "< Ed". Direction X of the fixture
    // relies on this with 1234.56 on both sides.
    EXPECT_EQ(WeCompareText(1234.56f, 1234.56f), QStringLiteral("  < Ed"));
    EXPECT_EQ(WeCompareText(2000.0f, 1234.56f), QStringLiteral("  > Ed"));
    EXPECT_EQ(VelocityText(0.5124f, 1.0f), QStringLiteral("0.512 ( 周期調整係数 r = 1.00 )"));
    // Out-of-range type indices give no name instead of reading past the tables.
    data.EngKaiType[1][0][3] = 9;
    EXPECT_EQ(SafetyCheckRow(data, 1, 0)[3], QStringLiteral("  "));
}

TEST_F(KV6EngTest, WindowShowsTheChosenDirection) {
    // Has to be set before WriteFiles, since the form reads the counter from the file. Slot 2 is
    // the drift warning for direction X.
    result.warn[2] = 1;
    WriteFiles();
    TMainForm form({QStringLiteral("/R")});
    // The remaining checks read grid cells, which are filled when the start succeeds, so a failure
    // here must end the test.
    ASSERT_EQ(form.nFailed, 0);
    EXPECT_FALSE(form.ReportStartFailure());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("エネルギー法による検証"));
    EXPECT_EQ(form.size(), QSize(700, 600));
    EXPECT_EQ(form.Memo1->toPlainText(),
              QStringLiteral("損傷限界時の応答層間変形角が 1/200 を上回る階があります ( X方向 )"));

    // One heading row and one row for each of the floors Z3 and Z2.
    for (QTableWidget* grid : {form.StringGrid1, form.StringGrid2, form.StringGrid3})
        EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(form.StringGrid3->item(0, 3)->text(), QStringLiteral("  種別 F"));
    EXPECT_EQ(form.StringGrid1->item(1, 0)->text(), QStringLiteral("Z3  "));
    EXPECT_EQ(form.StringGrid1->item(2, 0)->text(), QStringLiteral("Z2  "));
    EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("      1700"));
    // Wfi in kN·m beside We in kN·m, and the notes under the grids say the units.
    EXPECT_EQ(form.StringGrid1->item(1, 3)->text(), QStringLiteral("      10.5"));
    const auto* notes1 = form.findChild<QLabel*>(QStringLiteral("LabelNotes1"));
    ASSERT_NE(notes1, nullptr);
    EXPECT_TRUE(notes1->text().contains(QStringLiteral("Wfi : エネルギー吸収量(kN･m)")));
    EXPECT_TRUE(notes1->text().contains(QStringLiteral("Qfi : 損傷限界耐力(kN)")));
    const auto* notes2 = form.findChild<QLabel*>(QStringLiteral("LabelNotes2"));
    ASSERT_NE(notes2, nullptr);
    EXPECT_TRUE(notes2->text().contains(QStringLiteral("Esi : 必要エネルギー吸収量(kN･m)")));
    EXPECT_EQ(form.LabelD[6]->text(), QStringLiteral("1234.6  < Ed"));
    EXPECT_EQ(form.LabelD[4]->text(), QStringLiteral("812"));
    EXPECT_EQ(form.LabelS[0]->text(), QStringLiteral("0.731 ( = 1.60・Td )"));
    EXPECT_EQ(form.LabelS[5]->text(), QStringLiteral("8"));
    EXPECT_TRUE(form.LabelVersion->text().startsWith(QStringLiteral("Version ")));
    EXPECT_EQ(form.StringGrid3->item(1, 3)->text(), QStringLiteral("FC  "));

    // A real click runs the radio button's signal, which refills grids and labels from the data
    // already read. Z3 changes from 1700 to 1701.
    form.RadXY1->click();
    EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("      1701"));
    EXPECT_EQ(form.LabelD[6]->text(), QStringLiteral("2000.0  > Ed"));
    EXPECT_EQ(form.LabelS[5]->text(), QStringLiteral("4"));
    EXPECT_EQ(form.StringGrid3->item(1, 3)->text(), QStringLiteral("FB  "));
}

// A button whose work fails shows the general error box and leaves the
// window and its print dialog usable: a lost printer, then a full disk.
TEST_F(KV6EngTest, FailingPrintShowsTheErrorBoxAndTheWindowGoesOn) {
    WriteFiles();
    TMainForm form({QStringLiteral("/R")});
    ASSERT_EQ(form.nFailed, 0);
    // The dialog is a child of the window, so it can be found by its type.
    auto* dlg = form.findChild<TThePrintDlg*>();
    ASSERT_NE(dlg, nullptr);
    // Takes the message boxes from here on and keeps their texts, so no box waits for a user.
    kv::TBoxAnswerer answers;
    dlg->SetChoosePrinter(
        [](QWidget*, int&) -> std::unique_ptr<TEngPrintTarget> { throw std::runtime_error("printer lost"); });
    // The click goes through the button's signal, where the exception has to be caught and turned
    // into a box.
    dlg->OKBtn->click();
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].kind, kv::TBoxKind::Error);
    EXPECT_EQ(answers.LastText(), QStringLiteral("予期しないエラーが発生しました。"));

    // An input/output error keeps a text of its own, while the plain runtime_error above ends in
    // the general one.
    dlg->SetChoosePrinter([](QWidget*, int&) -> std::unique_ptr<TEngPrintTarget> {
        throw kv::EInOutError(kv::ioWriteError, QStringLiteral("Disk write error"),
                              QStringLiteral("/w/a.prn"));
    });
    dlg->OKBtn->click();
    ASSERT_EQ(answers.Boxes().size(), 2u);
    EXPECT_TRUE(
        answers.LastText().startsWith(QStringLiteral("入出力エラー: ファイルに書き込めませんでした。")))
        << answers.LastText().toStdString();

    // The same dialog prints once the printer answers, and the window still
    // switches its direction.
    int runs = 0;
    // Portrait A4 is handed back so that the question about the paper does not come up and the
    // count of two boxes can stay.
    dlg->SetChoosePrinter([&runs](QWidget*, int& copies) -> std::unique_ptr<TEngPrintTarget> {
        ++runs;
        copies = 1;
        return std::make_unique<TRecordingTarget>(kA4Width, kA4Height);
    });
    dlg->OKBtn->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(answers.Boxes().size(), 2u);
    form.RadXY1->click();
    EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("      1701"));
}

TEST_F(KV6EngTest, StartFailuresAreReportedOnceAndCloseTheWindow) {
    WriteFiles();
    {
        // Lives in this block so that its boxes end with it and the second half starts with an
        // empty list.
        kv::TBoxAnswerer answers;
        TMainForm form({QStringLiteral("/r")});
        form.show();
        EXPECT_EQ(form.nFailed, 3);
        EXPECT_EQ(form.StringGrid1->item(1, 0), nullptr); // nothing was read
        // The first call shows the box, closes the window and returns true. The second finds
        // nothing left to report and returns false without another box.
        EXPECT_TRUE(form.ReportStartFailure());
        EXPECT_FALSE(form.ReportStartFailure());
        ASSERT_EQ(answers.Boxes().size(), 1u);
        EXPECT_EQ(answers.Boxes()[0].kind, kv::TBoxKind::Error);
        EXPECT_EQ(answers.LastText(), QStringLiteral("ファイルが見つかりません (3)"));
        EXPECT_FALSE(form.isVisible());
    }
    // A damaged file is an input/output failure, reported the same way.
    result.end = 5;
    // The file exists, so the start checks pass and the failure comes up while reading: floor 5 is
    // beyond the model's last index 2.
    result.Write(WorkFileName(base, kEngResultFile));
    kv::TBoxAnswerer answers;
    TMainForm form({QStringLiteral("/R")});
    EXPECT_TRUE(form.ReportStartFailure());
    EXPECT_TRUE(answers.LastText().startsWith(QStringLiteral("入出力エラー")));
}

TEST_F(KV6EngTest, GridCellPainter) {
    kv::TRecordingCanvas canvas;
    const QRect cell(100, 40, 80, 20); // x 100..179
    DrawGridCell(canvas, cell, QStringLiteral("    階"), 0, true);
    DrawGridCell(canvas, cell, QStringLiteral("12.5"), 1, false);
    DrawGridCell(canvas, cell, QStringLiteral("12.5"), 2, false);
    const auto fills = canvas.RecordsOf(kv::TDrawOp::FillRect);
    const auto texts = canvas.RecordsOf(kv::TDrawOp::Text);
    ASSERT_EQ(fills.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(fills[0].Brush.Color, kv::clBtnFace);
    EXPECT_EQ(fills[1].Brush.Color, kOddRowColor);
    EXPECT_EQ(fills[2].Brush.Color, kv::clWhite);
    EXPECT_EQ(texts[0].Points[0], QPoint(102, 42));
    // Right-aligned text ends at x = 100 + 80 = 180, so its start depends on the text width. The
    // row 0 cell starts two dots inside the left edge, at 102.
    const int width = kv::TRecordingCanvas::RuleTextWidth(texts[1].Font, QStringLiteral("12.5"));
    EXPECT_EQ(texts[1].Points[0], QPoint(180 - width, 42));
    EXPECT_EQ(texts[1].Font.Color, kv::clBlack);
}

// The print runs below use the settings' defaults: 9-point body at 300 dpi.
class KV6EngPrintTest : public KV6EngTest {
protected:
    void SetUp() override {
        // Must run first: it prepares the model, the base path and the results that WriteFiles
        // puts on disk.
        KV6EngTest::SetUp();
        WriteFiles();
        data = Read();
    }
    TEngData data;
    TEngSettings settings;
};

TEST_F(KV6EngPrintTest, SafetyLimitAloneInTwoCopies) {
    TRecordingTarget target(kA4Width, kA4Height);
    TEngPageWriter writer(data, settings);
    // The contents are left at their default, in which the safety limit is chosen and the damage
    // limit is not.
    writer.NumCopies = 2;
    writer.PrintPages(target);

    ASSERT_EQ(target.Docs.size(), 2u);
    // Each copy is a document of its own that begins on its first page: no
    // leading blank page, one new-page call for every later page.
    std::size_t pages = 0;
    for (const auto& doc : target.Docs) pages += doc.size();
    // Two documents of one page each give 2 - 2 = 0 calls.
    EXPECT_EQ(target.NewPageCalls, static_cast<int>(pages - target.Docs.size()));
    for (std::size_t doc = 0; doc < 2; ++doc) {
        const QStringList texts = target.Texts(doc, 0);
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[0], QStringLiteral("- 1 -"));
        EXPECT_EQ(texts[1], QStringLiteral("安全限界の検証 ( X方向 )"));
        EXPECT_EQ(target.Docs[doc].back()->Texts().last(),
                  QStringLiteral("ηi : 必要累積塑性変形倍率. βbi : ブレース率. η : "
                                 "保有累積塑性変形倍率( >ηi を可とする )"));
    }
    // Three floors fit both directions of both tables on one page.
    EXPECT_EQ(target.Docs[0].size(), 1u);
    const QStringList texts = target.Texts(0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("安全限界の検証 ( Y方向 )")));
    EXPECT_TRUE(texts.contains(QStringLiteral("損傷集中係数 : 8")));
    EXPECT_TRUE(texts.contains(QStringLiteral("固有周期 Ts(s) : 0.731 ( = 1.60･Td )")));
    EXPECT_TRUE(Contains(texts, QStringLiteral("    FB          -          -     梁崩壊型    3.00    OK")));
    EXPECT_FALSE(Contains(texts, QStringLiteral("損傷限界の検証")));
}

TEST_F(KV6EngPrintTest, DamageLimitRowsAndAShortPage) {
    // Denominators at the edges: exactly 200 and 0 both print with "> 1/200", the 0 without any
    // division by it.
    data.EngKai[2][0][10] = 200.0f;
    data.EngKai[1][0][10] = 0.0f;
    TEngPageWriter writer(data, settings);
    // Slot 0 is the damage limit, slot 1 the safety limit.
    writer.nPrnJob = {1, 0};
    // Without the number the heading becomes the first text of the page, where "- 1 -" would stand
    // otherwise.
    writer.bPageNumber = false;
    {
        TRecordingTarget target(kA4Width, kA4Height);
        writer.PrintPages(target);
        ASSERT_EQ(target.Docs.at(0).size(), 1u);
        const QStringList texts = target.Texts(0, 0);
        EXPECT_EQ(texts[0], QStringLiteral("損傷限界の検証 ( X方向 )"));
        EXPECT_FALSE(Contains(texts, QStringLiteral("- 1 -")));
        // Wfi under its unit kN･m, as We above the table.
        EXPECT_TRUE(texts.contains(QStringLiteral("          (kN)    (mm)    (kN･m)    (mm)")));
        EXPECT_TRUE(texts.contains(QStringLiteral("    1700    12.3      10.5    12.0    1/ 200 > 1/200")));
        EXPECT_TRUE(texts.contains(QStringLiteral("    1600    12.3      10.5    11.0    1/   0 > 1/200")));
        EXPECT_TRUE(texts.contains(QStringLiteral("建物が吸収できるエネルギー We(kN･m) : 1234.6  < Ed")));
        EXPECT_TRUE(texts.contains(QStringLiteral("損傷限界の検証 ( Y方向 )")));
    }
    // A page that leaves less than (floors + 12) line spaces below direction
    // X puts direction Y on the next page under its own heading.
    TRecordingTarget target(kA4Width, 1400);
    // The height of 1400 dots loses the 15 mm margin, 177 dots, so the usable area ends at 1223.
    writer.PrintPages(target);
    ASSERT_EQ(target.Docs.at(0).size(), 2u);
    EXPECT_FALSE(target.Texts(0, 0).contains(QStringLiteral("損傷限界の検証 ( Y方向 )")));
    EXPECT_EQ(target.Texts(0, 1).first(), QStringLiteral("損傷限界の検証 ( Y方向 )"));
}

TEST_F(KV6EngPrintTest, CheckTableThatDoesNotFitStartsTheNextPageWithoutHeading) {
    TEngPageWriter writer(data, settings);
    kv::TRecordingCanvas probe(kA4Width, kA4Height, 300);
    int Tw = 0, Th = 0;
    // Returns the character width and height of the body font on a 300 dpi canvas. The line space
    // below is one and a half heights in whole dots.
    writer.SetPrnFont(probe, 0, Tw, Th);
    const int lineSpace = Th + Th / 2;
    // Where the energy table of direction X ends.
    int yEnd = 100;
    writer.PrnBottom = 0;
    // Draws the table on a throwaway canvas just to move yEnd from 100 to the place where the
    // table ends.
    writer.PrnSafetyEnergy(probe, 0, Tw, Th, lineSpace, yEnd, 50);

    // The check table needs 2 + 12 = 14 line spaces. One dot less than that makes it miss by the
    // smallest amount.
    writer.PrnBottom = yEnd + lineSpace * (data.JikuKaiNum[2] + 12) - 1;
    writer.JobID = 0;
    writer.PrnDone = 0;
    kv::TRecordingCanvas page1(kA4Width, kA4Height, 300), page2(kA4Width, kA4Height, 300);
    int y = 100;
    // -1 means the page is full and the job is not finished. PrnDone = 1 records that the energy
    // table is out, so the next call goes on with the check table.
    EXPECT_EQ(writer.PageOutSafety(page1, Tw, Th, lineSpace, y, 50), -1);
    EXPECT_EQ(writer.PrnDone, 1);
    EXPECT_FALSE(page1.Texts().contains(QStringLiteral("各階の必要累積塑性変形倍率と保有累積塑性変形倍率")));

    y = 100;
    writer.PrnBottom = kA4Height;
    // The same writer carries on from its saved state on a fresh page. It prints the open check
    // table, then both tables of direction Y, and returns 1 when the job is complete.
    EXPECT_EQ(writer.PageOutSafety(page2, Tw, Th, lineSpace, y, 50), 1);
    const QStringList texts = page2.Texts();
    EXPECT_EQ(texts.first(), QStringLiteral("各階の必要累積塑性変形倍率と保有累積塑性変形倍率"));
    EXPECT_TRUE(texts.contains(QStringLiteral("安全限界の検証 ( Y方向 )")));
    EXPECT_EQ(writer.JobID, 1);
    EXPECT_EQ(writer.PrnDone, 2);
}

TEST_F(KV6EngPrintTest, JobsAndLineWidths) {
    TEngPageWriter writer(data, settings);
    writer.nPrnJob = {1, 1};
    // Gives the index of the first chosen job, or -1 when none is chosen.
    EXPECT_EQ(writer.GetPrnJob(), 0);
    int job = 0;
    // Moves job on to the next chosen one. When none is left, the result is 2, one past the last
    // job index.
    EXPECT_EQ(writer.GetNextJob(job), 1);
    EXPECT_EQ(job, 1);
    EXPECT_EQ(writer.GetNextJob(job), 2);
    writer.nPrnJob = {0, 0};
    EXPECT_EQ(writer.GetPrnJob(), -1);

    // Both jobs: each starts on a page of its own; the page numbers run on
    // from the first page number.
    writer.nPrnJob = {1, 1};
    TRecordingTarget target(kA4Width, kA4Height);
    writer.PrintPages(target);
    ASSERT_EQ(target.Docs.at(0).size(), 2u);
    EXPECT_EQ(target.Texts(0, 1).mid(0, 2),
              (QStringList{QStringLiteral("- 2 -"), QStringLiteral("安全限界の検証 ( X方向 )")}));
    // Thin line: round(0.75 x Tw / 9) dots with Tw = 19 at 9 points and 300 dpi.
    const auto lines = target.Docs[0][0]->RecordsOf(kv::TDrawOp::Line);
    ASSERT_FALSE(lines.empty());
    // 0.75 x 19 / 9 = 1.58, which rounds to 2.
    EXPECT_EQ(lines[0].Pen.Width, 2);
    // Margins are given in millimetres: 20 mm is 236 dots, and the 15 mm below is 177.
    EXPECT_EQ(writer.PrnLeft, kv::Round(20 * 300 / 25.4));
    EXPECT_EQ(writer.PrnBottom, kA4Height - kv::Round(15 * 300 / 25.4));
}

TEST_F(KV6EngPrintTest, DialogRefusesEmptyContentsAndAsksAboutThePaper) {
    TThePrintDlg dlg(data, settings);
    int runs = 0;
    TRecordingTarget* last = nullptr;
    // Captured by reference, so changing it later changes the paper that the next chosen printer
    // reports.
    int width = kA4Height; // landscape first
    dlg.SetChoosePrinter([&](QWidget*, int& copies) -> std::unique_ptr<TEngPrintTarget> {
        ++runs;
        copies = 1;
        auto t = std::make_unique<TRecordingTarget>(width, kA4Height);
        last = t.get();
        return t;
    });
    kv::TBoxAnswerer answers;
    // Clears the one content that is ticked by default. The dialog must refuse before it asks for
    // a printer, so runs stays 0.
    dlg.ChkContents1->setChecked(false);
    dlg.OKBtnClick();
    EXPECT_EQ(answers.LastText(), QStringLiteral("印刷する項目を指定してください"));
    EXPECT_EQ(runs, 0);

    dlg.ChkContents0->setChecked(true);
    // Answers the question about the paper. It comes after the printer is chosen, since the page
    // size is known only then, which is why runs is 1.
    answers.Script({kv::TBoxAnswer::No});
    dlg.OKBtnClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(answers.LastText(),
              QStringLiteral("用紙が「A4縦置き」に設定されていません。印刷を強行しますか？"));

    answers.Clear();
    width = kA4Width;
    dlg.OKBtnClick();
    EXPECT_TRUE(answers.Boxes().empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.OKBtn->isEnabled());
}

TEST_F(KV6EngPrintTest, PrintsOntoAPdfFile) {
    const QString path = base + QStringLiteral(".pdf");
    {
        // Target and PDF writer are destroyed at the end of this block, which completes the file
        // before it is read below.
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        TPagedDeviceTarget target(&pdf, true);
        TEngPageWriter writer(data, settings);
        writer.nPrnJob = {1, 1};
        writer.NumCopies = 2;
        writer.PrintPages(target);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Pages are counted in the raw bytes. "/Type /Page" is also found inside "/Type /Pages", the
    // entries of the page tree, so those are subtracted.
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Two copies of two pages in the one file.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 4);
}

} // namespace
