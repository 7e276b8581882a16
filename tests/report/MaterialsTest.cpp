// The materials in use and the allowable stress tables of concrete, bars
// and steel, drawn on a recording canvas from a set inventory.
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace {

// Each test fills the form's inventory (concrete keys, used bars, used steel) and the global
// options, calls one print method through Run, and reads the result back from the recording canvas
// as texts and columns. A test that needs a second inventory calls SetUp again, which gives it a
// new form, a new canvas and y back at the top.
class MaterialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3000}); // floors Z1..Z3
        // Both entries of every storey start at 1. The tests turn a storey into a steel one by
        // setting its kKaiKindFraming entry to 0 after this.
        for (auto& k : KaiKind) k = {1, 1};
        DesignOptA.fill(0);
        form = std::make_unique<TPrintForm>();
        // An A4 portrait page at 600 dpi: 7016 dots over 297 mm is about 23.6 dots per mm.
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        // Th, Tw and L are 0 until this call fills them, so it has to come before any Run or Col,
        // which divides by Tw.
        form->SetTextCell(*canvas, Th, Tw, L);
        y = form->PrnTop;
    }
    // Gives one concrete key per floor, from index 0 up, and makes the last one given the last RC
    // floor: {24, 24, 21} sets LastFloorRC to 2. A negative value is a lightweight key, so -24
    // prints as Lc24. A test that wants another LastFloorRC must set it after this call.
    void Keys(std::initializer_list<float> fc) {
        int f = 0;
        for (float v : fc) form->KaiTmp[static_cast<size_t>(f++)][0] = v;
        form->LastFloorRC = f - 1;
    }
    using TTable = void (TPrintForm::*)(kv::TCanvas&, int, int, int, int, int&);
    // The table methods share one signature, so a member pointer can pick any of them. They take
    // Tw before Th, unlike SetTextCell and PageOutPolicy; all are plain ints, so the compiler
    // would not notice a swap. y is passed by reference and keeps its new value after the call.
    void Run(TTable t) { (form.get()->*t)(*canvas, form->PrnLeft, Tw, Th, L, y); }
    QStringList Texts() const { return canvas->Texts(); }
    bool Has(const QString& t) const { return canvas->FindText(t) != nullptr; }
    // Distance of a text's start from the left margin, in character cells. Texts placed on whole
    // cells give exact whole numbers, which is why the tests can compare them for equality.
    double Col(const kv::TDrawRecord& r) const { return double(r.Points[0].x() - form->PrnLeft) / Tw; }
    // The texts after the first text label, with their columns.
    std::vector<std::pair<QString, double>> Row(const QString& label, int count) const {
        // Works on drawing order, not on position: it returns the texts drawn right after the
        // first exact match of the label. The result is empty if the label is missing and shorter
        // than count if the drawing ends early, so callers check the size before they index it.
        const auto recs = canvas->RecordsOf(kv::TDrawOp::Text);
        std::vector<std::pair<QString, double>> out;
        for (size_t i = 0; i < recs.size(); ++i) {
            if (recs[i].Text != label) continue;
            for (size_t j = i + 1; j < recs.size() && j <= i + static_cast<size_t>(count); ++j)
                out.emplace_back(recs[j].Text, Col(recs[j]));
            break;
        }
        return out;
    }

    std::unique_ptr<TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    int Th = 0, Tw = 0, L = 0, y = 0;
};

TEST_F(MaterialsTest, ConcreteStressesOfNormalAndLightweightKeys) {
    // fs = min(F/30, F/100 + 0.49); lightweight x 0.9; short-term 2 x and 1.5 x.
    // Fc24: 8, min(0.8, 0.73) = 0.73, 16, 1.095, 24.  Lc24: 0.73 x 0.9 = 0.657.
    // Fc36: 12, min(1.2, 0.85), 24, 1.275, 36.  Fc100: 33.33, 1.49, 66.67.
    DesignOptA[kDesRCBeams] = 1;
    Keys({24, -24, 36, 100});
    KaiKind[3] = {1, 1};
    // Four keys need floors Z1..Z4, one more than SetUp makes.
    kvtest::SetFloors({0, 3500, 3000, 3000});
    Run(&TPrintForm::PrintConcreteTable);
    // All values of a concrete row are drawn as one string at column 10, so one text after the
    // label is the whole row. The checks are EXPECT because a fatal ASSERT cannot be used in a
    // lambda that returns a value; hence the guard for an empty result.
    auto row = [&](const char* key) {
        const auto r = Row(QLatin1String(key), 1);
        EXPECT_EQ(r.size(), 1u) << key;
        if (!r.empty()) {
            EXPECT_DOUBLE_EQ(r[0].second, 10) << key;
        }
        return r.empty() ? QString() : r[0].first;
    };
    // Each value is rounded to two decimals in a field of ten characters, so 1.095 prints as 1.10.
    EXPECT_EQ(row("Fc24"), QStringLiteral("      8.00      0.73     16.00      1.10     24.00"));
    EXPECT_EQ(row("Lc24"), QStringLiteral("      8.00      0.66     16.00      0.99     24.00"));
    EXPECT_EQ(row("Fc36"), QStringLiteral("     12.00      0.85     24.00      1.28     36.00"));
    // The fourth value is not compared: 1.49 x 1.5 = 2.235 lies midway between 2.23 and 2.24, so
    // its last digit hangs on floating-point rounding.
    const QString fc100 = row("Fc100");
    EXPECT_TRUE(fc100.startsWith(QStringLiteral("     33.33      1.49     66.67"))) << fc100.toStdString();
    EXPECT_TRUE(fc100.endsWith(QStringLiteral("    100.00"))) << fc100.toStdString();
}

// The cells cut the fraction off instead of rounding: 156.7 prints as 156 and 82.8 as 82. The
// thick-plate value stands in brackets after the normal one.
TEST_F(MaterialsTest, SteelCellsWithAndWithoutThickPlateValues) {
    // SS400 F = 235 (215 over 40 mm): 235/1.5 = 156.7, 235/1.73205/1.5 = 90.4,
    // 235/1.73205 = 135.7; 215: 143.3, 82.8, 124.1.
    EXPECT_EQ(TPrintForm::SteelCells(0), (QStringList{" 156(143)", "  90( 82)", " 235(215)", " 135(124)", " 235(215)"}));
    // A grade without a separate thick-plate value gets no brackets at all.
    EXPECT_EQ(TPrintForm::SteelCells(6), (QStringList{" 156", "  90", " 235", " 135", " 235"}));
    EXPECT_EQ(TPrintForm::SteelCells(5), (QStringList{"   0", "   0", "   0", "   0", "   0"}));

    // The first index is the grade and the second the place of use. Any count above zero brings
    // the grade into the table, once.
    form->UsedSteel[0][0] = 1; // SS400 girder ends
    form->UsedSteel[6][3] = 2; // BCP235 box columns
    Run(&TPrintForm::PrintSteelTable);
    const auto r = Row(QStringLiteral("BCP235"), 5);
    ASSERT_EQ(r.size(), 5u);
    // The five cells start at columns 20, 34, 48, 62 and 76.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r[static_cast<size_t>(i)].second, 20 + 14 * i);
    EXPECT_TRUE(Has(QStringLiteral("SS400")));
    EXPECT_FALSE(Has(QStringLiteral("SN400")));
    const QStringList t = Texts();
    // indexOf gives -1 for a missing text, which would pass this comparison, so the order only
    // means something together with the SS400 check above.
    EXPECT_LT(t.indexOf(QStringLiteral("SS400")), t.indexOf(QStringLiteral("BCP235")));
}

TEST_F(MaterialsTest, BarRowsByGradeAndRoundBarChoice) {
    form->UsedBar[0] = 1; // D10, SD295
    form->UsedBar[6] = 1; // D29, SD345
    // The bar grade is chosen per diameter, at the same offset as in UsedBar: offset 6 is D29, and
    // 1 gives it SD345.
    MatOpt[kMatBarGrades + 6] = 1;
    Run(&TPrintForm::PrintBarTable);
    EXPECT_TRUE(Has(QStringLiteral("鉄筋の許容応力度・材料強度(N/mm2). ( )内の数値はD29以上の径に適用する")));
    // Each value centred in its 14-column cell from column 18.
    const auto sd345 = Row(QStringLiteral("SD345"), 5);
    ASSERT_EQ(sd345.size(), 5u);
    // Centring uses whole columns: "215(195)" has 8 characters, so (14 - 8) / 2 = 3 and 18 + 3 =
    // 21. "195" in the second cell has 3, so 11 / 2 = 5 and 18 + 14 + 5 = 37. The fifth cell gives
    // 18 + 56 + 5 = 79.
    EXPECT_EQ(sd345[0], (std::pair<QString, double>{QStringLiteral("215(195)"), 21}));
    EXPECT_EQ(sd345[1], (std::pair<QString, double>{QStringLiteral("195"), 37}));
    EXPECT_EQ(sd345[4], (std::pair<QString, double>{QStringLiteral("345"), 79}));
    const auto sd295 = Row(QStringLiteral("SD295"), 5);
    ASSERT_EQ(sd295.size(), 5u);
    EXPECT_EQ(sd295[0].first, QStringLiteral("195"));
    auto texts = [](const std::vector<std::pair<QString, double>>& r) {
        QStringList t;
        for (const auto& c : r) t << c.first;
        return t;
    };
    EXPECT_EQ(texts(sd295), (QStringList{"195", "195", "295", "295", "295"}));
    EXPECT_EQ(texts(sd345), (QStringList{"215(195)", "195", "345", "345", "345"}));
    EXPECT_FALSE(Has(QStringLiteral("SD390")));
    EXPECT_FALSE(Has(QStringLiteral("SR235")));

    // Round bars only: no note; the grade row by MatOpt 101 and the kind used.
    struct {
        // Choice 1 puts the main bars in SR235 and choice 2 the shear bars in SR295. With choice 0
        // the kind decides: main bars give SR295, shear bars SR235.
        int opt, mainBars, shearBars;
        bool sr235, sr295;
    } cases[] = {{1, 1, 0, true, false}, {2, 0, 1, false, true}, {0, 1, 0, false, true}, {0, 0, 1, true, false}};
    for (const auto& c : cases) {
        // Starts every case from an empty inventory and canvas; otherwise the grade rows of the
        // previous case would still be found.
        SetUp();
        MatOpt[kMatRoundBarGrade] = static_cast<int16_t>(c.opt);
        form->UsedBar[15] = c.mainBars;
        form->UsedBar[16] = c.shearBars;
        Run(&TPrintForm::PrintBarTable);
        EXPECT_TRUE(Has(QStringLiteral("鉄筋の許容応力度・材料強度(N/mm2). "))) << c.opt;
        EXPECT_EQ(Has(QStringLiteral("SR235")), c.sr235) << c.opt << c.mainBars;
        EXPECT_EQ(Has(QStringLiteral("SR295")), c.sr295) << c.opt << c.mainBars;
    }
}

TEST_F(MaterialsTest, MaterialsListNamesWhereEveryKeyIsUsed) {
    DesignOptA[kDesRCBeams] = DesignOptA[kDesSteelBeams] = 1;
    // A floor's key covers its girders and the columns below them. Z3 has 21, so Fc21 runs from
    // the columns of storey Z2 to the girders of Z3, while Fc24 starts with the girders of Z1,
    // which have no columns below.
    Keys({24, 24, 21});
    form->UsedBar[0] = form->UsedBar[1] = 3; // D10, D13 at SD295
    form->UsedSteel[0][0] = 1;
    // Grades 0 and 2 are both used at place 0, so they share one line of the list, in grade order.
    form->UsedSteel[2][0] = 1;
    form->UsedSteel[6][3] = 1;
    Run(&TPrintForm::PrintMaterialsList);
    for (const char* line : {"Fc24 : Z1階の梁からZ2階の梁まで", "Fc21 : Z2階の柱からZ3階の梁まで", "SD295 :  D10 D13",
                             "高強度せん断補強筋の使用 : なし", "大梁端部   :  SS400 SM490", "柱         :  BCP235"})
        EXPECT_TRUE(Has(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(Has(QStringLiteral("高強度せん断補強筋の詳細")));

    // A key used only above the last RC floor still names its floors.
    SetUp();
    DesignOptA[kDesRCBeams] = 1;
    Keys({24, 24, 21});
    // Must follow Keys, which has just set it to 2. The floor with key 21 now lies above the last
    // RC floor.
    form->LastFloorRC = 1;
    Run(&TPrintForm::PrintMaterialsList);
    EXPECT_TRUE(Has(QStringLiteral("Fc21 : Z2階の柱からZ3階の梁まで")));

    // A steel storey above floor 1 ends the concrete part; one floor alone.
    SetUp();
    DesignOptA[kDesRCBeams] = 1;
    Keys({24, 21, 21});
    // The key scan stops here even though LastFloorRC is still 2, so only the key of Z1 is listed
    // and the 21 of Z2 and Z3 never appears.
    KaiKind[2][kKaiKindFraming] = 0;
    Run(&TPrintForm::PrintMaterialsList);
    // A key used on a single floor is printed with that floor alone, without the from-to wording.
    EXPECT_TRUE(Has(QStringLiteral("Fc24 : Z1階の梁")));
    EXPECT_FALSE(Texts().join('|').contains(QStringLiteral("Fc21")));

    // The key's floors are sought up to the last RC floor, past the end of
    // the key scan: RC girders on Z4 above the steel storey name it too.
    SetUp();
    DesignOptA[kDesRCBeams] = 1;
    kvtest::SetFloors({0, 3500, 3000, 3000});
    Keys({24, 24, 24, 24});
    KaiKind[2][kKaiKindFraming] = 0;
    Run(&TPrintForm::PrintMaterialsList);
    // The scan meets key 24 before the steel storey, but the search for its floors runs on to
    // LastFloorRC = 3, so the range ends at Z4.
    EXPECT_TRUE(Has(QStringLiteral("Fc24 : Z1階の梁からZ4階の梁まで"))) << Texts().join('|').toStdString();
}

TEST_F(MaterialsTest, RoundBarLinesByTheGradeChoice) {
    // Main bars go to SR235 only with MatOpt 101 = 1, shear and wall bars to
    // SR295 only with 101 = 2; SR235 is listed first.
    const QString all235 = QStringLiteral("SR235 :  梁の主筋 梁のせん断補強筋 柱の主筋 柱のせん断補強筋 壁筋");
    const QString all295 = QStringLiteral("SR295 :  梁の主筋 梁のせん断補強筋 柱の主筋 柱のせん断補強筋 壁筋");
    struct {
        int opt, used;
        QStringList lines;
    } cases[] = {
        {1, 1, {all235}},
        {2, 1, {all295}},
        {0, 1,
         {QStringLiteral("SR235 :  梁のせん断補強筋 柱のせん断補強筋 壁筋"), QStringLiteral("SR295 :  梁の主筋 柱の主筋")}},
        {0, 0, {}}, // round bars chosen but none counted in the run
    };
    for (const auto& c : cases) {
        SetUp();
        DesignOptA[kDesRCBeams] = 1;
        Keys({24});
        // Options 96 to 100 switch the five uses to round bars: main and shear bars of beams, the
        // same of columns, and wall bars. The grade choice is the next option, 101.
        for (int m = 96; m <= 100; ++m) MatOpt[static_cast<size_t>(m)] = 1;
        MatOpt[kMatRoundBarGrade] = static_cast<int16_t>(c.opt);
        form->UsedBar[15] = c.used;
        Run(&TPrintForm::PrintMaterialsList);
        // Keeps only the lines that begin with SR, in drawing order, so the comparison checks
        // their wording, their order and that there are no others.
        const QStringList round = Texts().filter(QRegularExpression(QStringLiteral("^SR")));
        EXPECT_EQ(round, c.lines) << c.opt << " " << c.used;
    }
}

TEST_F(MaterialsTest, HighStrengthBarsAndSteelOnlyBuilding) {
    DesignOptA[kDesRCColumns] = 1;
    Keys({24});
    form->UsedBar[12] = 1;
    nHiBarMat = 1;
    HiBarMatList[0].Name = QStringLiteral("HB785");
    // The stored 295 must not reach the paper; the last check on this row expects 195 in its
    // place.
    HiBarMatList[0].Data = {1000, 78, 295, 590, 0, 0, 0, 0};
    Run(&TPrintForm::PrintMaterialsList);
    EXPECT_TRUE(Has(QStringLiteral("高強度せん断補強筋の使用 : あり")));
    EXPECT_TRUE(Has(QStringLiteral("高強度せん断補強筋の詳細")));
    const auto r = Row(QStringLiteral("HB785"), 3);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (std::pair<QString, double>{QStringLiteral("  10.00"), 14}));
    EXPECT_EQ(r[1], (std::pair<QString, double>{QStringLiteral("      78"), 25}));
    // A standard product's allowable stresses are reset before printing.
    EXPECT_EQ(r[2], (std::pair<QString, double>{QStringLiteral("     195"), 41}));

    SetUp();
    DesignOptA[kDesSteelColumns] = 1;
    form->UsedSteel[7][2] = 1;
    Run(&TPrintForm::PrintMaterialsList);
    // Compares the whole list of texts, so it also proves that no concrete, bar or high-strength
    // section is drawn for a steel-only building.
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("鉄骨の使用材料"), QStringLiteral("柱         :  BCP325")}));
}

TEST_F(MaterialsTest, HighStrengthBarCountBeyondTheListStopsAtItsEnd) {
    // Far more than HiBarMatList holds. The loop has to be limited by the size of the list, not by
    // this count, or it would read past the end.
    nHiBarMat = 30000;
    Run(&TPrintForm::PrintHiBarDetails);
    int rows = 0;
    // Every detail row has one text at column 6, so counting those counts the rows.
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
        if (Col(r) == 6) ++rows;
    EXPECT_EQ(rows, static_cast<int>(HiBarMatList.size()));
}

// ---------------------------------------------------------------------------
// The chapter writer
// ---------------------------------------------------------------------------

class PolicyChapterTest : public MaterialsTest {
protected:
    void SetUp() override {
        // Has to run first, since it creates the form that PrintForm points to below.
        MaterialsTest::SetUp();
        strCommentFile = strWorkBase + QStringLiteral("_0.txt");
        strCommentSave = strWorkBase + QStringLiteral("_2.txt");
        PageIndexList.clear();
        bPrnStandard = true;
        PrintForm = form.get();
    }
    void TearDown() override {
        // PrintForm does not own the form. It is cleared here because the fixture destroys the
        // form right after the test, which would leave the global dangling.
        PrintForm = nullptr;
        PageIndexList.clear();
        bPrnStandard = false;
    }
    // Writes the comment file in the ANSI code page with CRLF line ends, replacing an earlier one,
    // and sets nHasComment only once the file is written. A failed ASSERT leaves just this helper,
    // not the calling test.
    static void WriteComments(const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines) bytes += kv::ToAnsi(l) + "\r\n";
        QFile f(strCommentFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        nHasComment = 1;
    }
    // The texts of every page of the chapter, to its end (at most 20 pages).
    std::vector<QStringList> Pages() {
        std::vector<QStringList> pages;
        // The position in the chapter lives in the form, not in the canvas: PageOutPolicy
        // continues from JobID and PrnDone, so both are cleared once here and then left alone
        // between pages.
        form->JobID = form->PrnDone = 0;
        for (int p = 0; p < 20; ++p) {
            // Every page gets its own canvas, so the cell sizes are set again and y goes back to
            // the top. The last page stays in canvas after the loop.
            canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
            form->SetTextCell(*canvas, Th, Tw, L);
            y = form->PrnTop;
            const int r = form->PageOutPolicy(*canvas, form->PrnLeft, y, L, Th, Tw);
            pages.push_back(canvas->Texts());
            // No text may reach below the bottom margin, measured at its lower edge, y + Th.
            for (const auto& rec : canvas->RecordsOf(kv::TDrawOp::Text))
                EXPECT_LE(rec.Points[0].y() + Th, form->PrnBottom) << rec.Text.toStdString();
            // -1 asks for another page, and 1 ends the chapter.
            if (r != -1) {
                EXPECT_EQ(r, 1);
                break;
            }
        }
        return pages;
    }
};

TEST_F(PolicyChapterTest, CommentsContinueOverAPageThenStandardsAndMaterials) {
    QStringList lines{QStringLiteral("// 2.1.1 構造設計方針")};
    for (int i = 1; i <= 90; ++i) lines << QStringLiteral("policy %1").arg(i);
    WriteComments(lines);
    // Reads the file just written, so it has to come after WriteComments and before the pages are
    // drawn.
    form->ReadPrnComment();
    DesignOptA[kDesRCBeams] = 1;
    Keys({24, 24, 21});
    form->UsedBar[0] = 1;
    const auto pages = Pages();
    ASSERT_GE(pages.size(), 4u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2. 設計方針と使用材料")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("policy 1")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("policy 90")));
    // The next page resumes with the first unprinted line, without headings.
    const int last = static_cast<int>(pages[0].filter(QStringLiteral("policy ")).size());
    EXPECT_EQ(pages[1].first(), QStringLiteral("policy %1").arg(last + 1));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("policy 90")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("□ 建築基準法・同施行令・同告示")));
    // The materials begin a page; the tables follow on the next.
    size_t m = 0;
    while (m < pages.size() && !pages[m].contains(QStringLiteral("2.3 使用材料・許容応力度"))) ++m;
    // If the heading is not found, m equals the page count and this stops the test. It also
    // guarantees that page m + 1 exists.
    ASSERT_LT(m + 1, pages.size());
    EXPECT_EQ(pages[m].first(), QStringLiteral("2.3 使用材料・許容応力度"));
    EXPECT_TRUE(pages[m].contains(QStringLiteral("Fc21 : Z2階の柱からZ3階の梁まで")));
    EXPECT_EQ(pages[m + 1].first(), QStringLiteral("2.3.2 許容応力度・材料強度"));
    EXPECT_TRUE(pages[m + 1].contains(QStringLiteral("Fc24")));
    EXPECT_TRUE(pages[m + 1].contains(QStringLiteral("SD295")));
    EXPECT_FALSE(pages[m + 1].join('|').contains(QStringLiteral("鉄骨の許容応力度")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("2.4 特別な調査又は研究の結果による場合")));
}

TEST_F(PolicyChapterTest, SteelTableGoesToTheNextPageWhenTheBarTableLeavesTooLittle) {
    nHasComment = 0;
    DesignOptA[kDesSRCColumns] = 1;
    Keys({24});
    form->UsedBar[0] = 1;
    form->UsedSteel[0][2] = 1;
    form->SetTextCell(*canvas, Th, Tw, L);
    // Step 8 started low on the page: the steel table opens the next one.
    form->JobID = 8;
    form->PrnDone = 0;
    // Leaves 20 lines: enough for the bar table, but not for the steel table after it.
    y = form->PrnBottom - 20 * L;
    ASSERT_EQ(form->PageOutPolicy(*canvas, form->PrnLeft, y, L, Th, Tw), -1);
    EXPECT_TRUE(Has(QStringLiteral("SD295")));
    EXPECT_FALSE(Texts().join('|').contains(QStringLiteral("鉄骨の許容応力度")));
    // A new canvas drops the first page's texts, so the checks below see only the second page.
    canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    form->SetTextCell(*canvas, Th, Tw, L);
    y = form->PrnTop;
    // JobID and PrnDone are deliberately not reset here: the call has to go on from where the
    // first one stopped, with the steel table and without repeating the heading or the bar table.
    form->PageOutPolicy(*canvas, form->PrnLeft, y, L, Th, Tw);
    const QStringList t = Texts();
    EXPECT_TRUE(t.first().startsWith(QStringLiteral("鉄骨の許容応力度")));
    EXPECT_FALSE(t.contains(QStringLiteral("SD295")));
    EXPECT_FALSE(t.contains(QStringLiteral("2.3.2 許容応力度・材料強度")));
}

TEST_F(PolicyChapterTest, SteelOnlyBuildingPrintsTheSteelTableAlone) {
    nHasComment = 0;
    DesignOptA[kDesSteelBeams] = 1;
    form->UsedSteel[0][0] = 1;
    const auto pages = Pages();
    bool steel = false;
    for (const auto& p : pages) {
        // Joining the page into one string lets contains find part of a text; on the list itself
        // it would match whole texts only.
        const QString all = p.join('|');
        EXPECT_FALSE(all.contains(QStringLiteral("コンクリートの"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("鉄筋の"))) << all.toStdString();
        // The steel table may be on any page, so the flag gathers over all of them, while the two
        // checks above must hold on each page.
        steel = steel || all.contains(QStringLiteral("鉄骨の許容応力度"));
    }
    EXPECT_TRUE(steel);
}

} // namespace
