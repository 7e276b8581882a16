// The check list's pages 2 to 18: what the program fills in from the
// model, the settings, the run's counters and the work files, drawn on a
// recording canvas with the installed templates.
#include "CheckListFixture.h"
#include "dialogs/Profile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/IOResult.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <map>

using namespace kv6;

namespace {

// Checks what the check list draws by reading the recorded canvas back. A test sets the global
// options, counters or work files, calls Draw for a page, then looks up texts by template row and
// column offset. Draw starts a new canvas, so the readers see only the page drawn last, while the
// form and the globals carry over from one Draw to the next within a test.
class CheckChapterTest : public kvtest::CheckListFixture {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it resets the model and creates the form, and it writes
        // W5 and W7 for the floors of that reset model. Storeys below then replaces the floors and
        // both files. The base clears CalcCond itself; the three arrays cleared here are the other
        // inputs the tests fill.
        kvtest::CheckListFixture::SetUp();
        DesignOptA.fill(0);
        CalcCond2.fill(0);
        AddCond.fill(0);
        nOptA = 1;
        Storeys({{1, 1}, {1, 1}, {1, 1}, {1, 1}}); // Z1..Z4 above floors Z1..Z5, RC
    }
    // Storey s of kind[s] = {storey kind, structural type}; W5 and W7 written
    // again for the floors.
    void Storeys(const std::vector<std::array<uint8_t, 2>>& kinds,
                 const std::vector<std::array<float, 2>>& shares = {}) {
        // A storey lies between two floors, so four storeys need five floor entries. The floors
        // are set before the files are written because WriteW5 and WriteW7 take their record
        // counts from the current floor number; a file left from another model would have the
        // wrong length. Index 0 is the lowest storey, Z1.
        kvtest::SetFloors(std::vector<float>(kinds.size() + 1, 3500.0f));
        for (std::size_t s = 0; s < kinds.size(); ++s) KaiKind[s] = kinds[s];
        WriteW5();
        WriteW7(shares);
    }

    // Made with a left edge of 0, so the columns are plain offsets and the helpers add PrnLeft
    // themselves. The 33 is the width of one character cell, the same step that MarksOn and
    // ValueAt use to turn a pixel position into an offset k.
    const TCheckGrid g = TCheckGrid::Make(0, 33, 67); // columns relative to x0

    // The helpers below take a negative y to mean that the current template has no such row, and
    // report nothing for it.
    int Row(int row) const { return form->CheckRowY(row); }
    // Offsets of the check marks on a row of the page drawn last.
    std::vector<int> MarksOn(int row) const {
        std::vector<int> k;
        if (Row(row) < 0) return k;
        // A mark sits 16 pixels into its cell, so that is taken off before dividing by the cell
        // width. A mark at x5 + 280 gives (280 - 16) / 33 = 8. The division truncates, so a shift
        // of a few pixels to the right still yields the same offset.
        const int x5 = form->PrnLeft + g.Col[5];
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Text == QStringLiteral("ﾚ") && r.Points[0].y() == Row(row)) k.push_back((r.Points[0].x() - x5 - 16) / 33);
        // Sorted so that the expected lists can be written left to right, whatever order the page
        // draws its marks in.
        std::sort(k.begin(), k.end());
        return k;
    }
    // Every text at a position on a row.
    QStringList At(int x, int row) const {
        // The match is on the exact pixel, unlike MarksOn. Texts drawn twice at one place come
        // back as two entries, which ValueAt joins with a bar, so a value printed over another
        // fails the comparison instead of passing unseen.
        QStringList t;
        if (Row(row) < 0) return t;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0] == QPoint(form->PrnLeft + x, Row(row))) t << r.Text;
        return t;
    }
    // The value at offset k of the entry column (k > 0: not the template text).
    QString ValueAt(int row, int k) const { return At(g.Col[5] + k * 33, row).join(QLatin1Char('|')); }
    // Looks for the cross among all texts of the cell, since the cell may hold others too. Only
    // Col[4] counts: a cross in Col[7], such as the one on row 36 of page 2, does not make a row
    // crossed.
    bool Crossed(int row) const { return At(g.Col[4], row).contains(QStringLiteral("×")); }
    std::vector<int> CrossedRows(int last = 70) const {
        std::vector<int> rows;
        for (int r = 1; r <= last; ++r)
            if (Crossed(r)) rows.push_back(r);
        return rows;
    }
    // Counts the marks on the whole page without regard to rows, so it also finds a mark that
    // MarksOn cannot reach because it lies off the template's rows.
    int MarkCount() const {
        int n = 0;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text)) n += r.Text == QStringLiteral("ﾚ");
        return n;
    }
    // The sub-item numbers of the page drawn last, top to bottom.
    QStringList Numbers() const {
        // Rows count from 1 and entry 0 of LineNum is no row, so a template of three lines gives a
        // size of 4. Rows without a number add nothing to the list.
        QStringList t;
        for (std::size_t r = 1; r < form->LineNum.size(); ++r)
            t += At(g.Col[3], static_cast<int>(r));
        return t;
    }
    // The assertion ends only this helper when it fails, not the calling test, whose later checks
    // then read whatever was recorded.
    void Draw(int page) { ASSERT_EQ(CheckPage(page), -1); }
    // CalcCond2 stores integers, and some of its entries carry the bit pattern of a Single. 15.0f
    // has to go in as 0x41700000; an ordinary conversion would store the integer 15, which reads
    // back as a tiny fraction.
    static void SetSingle(int i, float v) { CalcCond2[static_cast<std::size_t>(i)] = std::bit_cast<int32_t>(v); }
};

using Marks = std::vector<int>;

// ---------------------------------------------------------------------------
// Chapter Ⅰ, page 2
// ---------------------------------------------------------------------------

TEST_F(CheckChapterTest, ScaleFramingFormsPerDirectionFromTheWallShare) {
    // Rows 19 to 21 belong to X and rows 24 to 26 to Y. The names are those of the lowest and
    // highest storey of a run, and the second stays empty when the run is one storey long.
    struct Case {
        const char* name;
        std::vector<std::array<uint8_t, 2>> kinds;
        std::vector<std::array<float, 2>> shares; // X, Y per storey
        std::map<int, std::pair<QString, QString>> rows; // marked rows: first, last name
    };
    const std::array<uint8_t, 2> rc{1, 1}, steel{1, 0}, src{1, 2};
    // The sign of a share does not matter and a trace counts as none. In the last case -0.2 on the
    // SRC storey Z1 marks row 25 as walls, 0.3 on the steel storey Z2 marks row 26 as braces, and
    // 0.000001 on Z3 falls to row 24. In the second case Z4 has walls again after the gap at Z3,
    // but row 20 still ends at Z2.
    const std::vector<Case> cases{
        {"RC, walls in X only", {rc, rc, rc, rc}, {{0.4f, 0}, {0.3f, 0}, {0.2f, 0}, {0.1f, 0}},
         {{20, {"Z1", "Z4"}}, {24, {"Z1", "Z4"}}}},
        {"wall, wall, none, wall: the first run only", {rc, rc, rc, rc}, {{0.4f, 0}, {0.3f, 0}, {0, 0}, {0.1f, 0}},
         {{19, {"Z3", ""}}, {20, {"Z1", "Z2"}}, {24, {"Z1", "Z4"}}}},
        {"wall, none, wall", {rc, rc, rc}, {{0.4f, 0}, {0, 0}, {0.1f, 0}},
         {{19, {"Z2", ""}}, {20, {"Z1", ""}}, {24, {"Z1", "Z3"}}}},
        {"steel braces in Y over SRC walls", {src, steel, steel}, {{0, -0.2f}, {0, 0.3f}, {0, 0.000001f}},
         {{19, {"Z1", "Z3"}}, {25, {"Z1", ""}}, {26, {"Z2", ""}}, {24, {"Z3", ""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Storeys(c.kinds, c.shares);
        Draw(2);
        // All six rows are checked in each case, so a row left out of the map must have neither a
        // mark nor names.
        for (int row : {19, 20, 21, 24, 25, 26}) {
            const auto it = c.rows.find(row);
            EXPECT_EQ(MarksOn(row), it == c.rows.end() ? Marks{} : Marks{0}) << row;
            EXPECT_EQ(ValueAt(row, 25), it == c.rows.end() ? QString() : it->second.first) << row;
            EXPECT_EQ(ValueAt(row, 40), it == c.rows.end() ? QString() : it->second.second) << row;
        }
    }
}

TEST_F(CheckChapterTest, ScaleRoutesSoilTypesStoreysAndProfile) {
    struct Case {
        int nOptA, rx, ry;
        int row;                                 // marked row 41 or 42
        std::vector<std::pair<int, QString>> at; // (row 41: offset 31; row 43: offsets 19, 43)
    };
    // The route setting is a code, not the route's number, and its text depends on nOptA. Code 3
    // prints 2-1 with nOptA 1 but 2 with nOptA 0, and code 1 prints 1 or 1-1. Code 6 is route 3,
    // which moves the mark to row 41. Otherwise row 42 has the mark and row 43 the two texts, X at
    // offset 19 and Y at 43.
    const std::vector<Case> cases{
        {1, 6, 6, 41, {{31, "3"}}},
        {0, 6, 6, 41, {{31, "3"}}},
        {1, 3, 1, 42, {{19, "2-1"}, {43, "1"}}},
        {0, 3, 1, 42, {{19, "2"}, {43, "1-1"}}},
        {0, 2, 3, 42, {{19, "1-2"}, {43, "2"}}},
        {1, 5, 4, 42, {{19, "2-3"}, {43, "2-2"}}},
        {1, 2, 0, 42, {{19, ""}, {43, ""}}}, // route 1-2 is steel's only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nOptA << " " << c.rx << " " << c.ry);
        nOptA = static_cast<int16_t>(c.nOptA);
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c.rx);
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(c.ry);
        Draw(2);
        EXPECT_EQ(MarksOn(41), c.row == 41 ? Marks{0} : Marks{});
        EXPECT_EQ(MarksOn(42), c.row == 42 ? Marks{0} : Marks{});
        for (const auto& [k, text] : c.at) EXPECT_EQ(ValueAt(c.row == 41 ? 41 : 43, k), text) << k;
    }

    // The three soil types stand 11 cells apart on one row: offsets 10, 21 and 32.
    for (int soil = 0; soil <= 2; ++soil) {
        GlobalOpt[kOptGroundType] = static_cast<int16_t>(soil);
        Draw(2);
        EXPECT_EQ(MarksOn(36), Marks{10 + 11 * soil});
    }

    // Storeys: 2 basements, 3 general, 1 penthouse; RC and SRC, no steel.
    Storeys({{0, 1}, {0, 1}, {1, 2}, {1, 1}, {1, 1}, {2, 1}});
    TProfile p;
    p.InitProfile();
    p.fTakasa1 = 9.5f;
    p.fTakasa2 = 0.05f; // below 0.1: empty
    p.fMenseki1 = 120.25f;
    p.fMenseki2 = 480.0f;
    p.nSpanX = 3;
    p.nSpanY = 0;
    p.fSpanX = 7.2f;
    p.fSpanY = 0.001f;
    // The local profile is never handed to the form, so the page can only see it through what
    // WriteProfile stores, together with the flag set next.
    ASSERT_TRUE(p.WriteProfile());
    bHasProfile = 1;
    Draw(2);
    EXPECT_EQ(ValueAt(1, 13), QStringLiteral("9.5"));
    EXPECT_EQ(ValueAt(2, 13), QString());
    // Rows 4 to 6 are counted from the storey kinds and not from the profile: three of kind 1, two
    // of kind 0 and one of kind 2.
    EXPECT_EQ(ValueAt(4, 13), QStringLiteral("3"));
    EXPECT_EQ(ValueAt(5, 13), QStringLiteral("2"));
    EXPECT_EQ(ValueAt(6, 13), QStringLiteral("1"));
    EXPECT_EQ(ValueAt(7, 13), QStringLiteral("120.25"));
    EXPECT_EQ(ValueAt(8, 13), QStringLiteral("480"));
    EXPECT_EQ(ValueAt(9, 8), QStringLiteral("3"));
    EXPECT_EQ(ValueAt(9, 34), QString());
    EXPECT_EQ(ValueAt(10, 8), QStringLiteral("7.2"));
    EXPECT_EQ(ValueAt(10, 34), QString());
    EXPECT_EQ(MarksOn(12), Marks{0}); // RC
    EXPECT_EQ(MarksOn(13), Marks{});  // no steel
    EXPECT_EQ(MarksOn(14), Marks{0}); // SRC
    // Fixed parts: numbers 1..16, "□" on rows 28 and 37 only, "自動" on 36 and 41.
    EXPECT_EQ(Numbers().size(), 16);
    EXPECT_EQ(At(g.Col[3], 41), QStringList{QStringLiteral("  16")});
    EXPECT_EQ(At(g.Col[7], 28), QStringList{QStringLiteral("□")});
    EXPECT_EQ(At(g.Col[7], 36), QStringList{QStringLiteral("×")});
    EXPECT_EQ(At(g.Col[8], 41), QStringList{QStringLiteral("自動")});
    EXPECT_NE(Text(QStringLiteral("*2 計算ﾙｰﾄ3およびRC造のﾙｰﾄ2-3は適用外")), nullptr);
}

TEST_F(CheckChapterTest, GetFloorRunNames) {
    kvtest::SetFloors({0, 1, 1, 1, 1, 1}); // storeys Z1..Z5
    std::array<int, 51> classes{};
    classes.fill(-1);
    const int pattern[5] = {2, 1, 1, 1, 2};
    for (int s = 0; s < 5; ++s) classes[static_cast<std::size_t>(s)] = pattern[s];
    // The name of the last storey is passed before that of the first. Both start with junk so that
    // an output left unwritten shows up; by the final call they hold results of class 2, so the
    // empty strings prove that a class without storeys clears them.
    QString last = QStringLiteral("x"), first = QStringLiteral("y");
    TPrintForm::GetFloorRunNames(1, classes, last, first);
    EXPECT_EQ(first, QStringLiteral("Z2"));
    EXPECT_EQ(last, QStringLiteral("Z4"));
    // Class 2 occurs at Z1 and again at Z5. Only the first run is named, and as it is one storey
    // long, its last name is empty.
    TPrintForm::GetFloorRunNames(2, classes, last, first);
    EXPECT_EQ(first, QStringLiteral("Z1"));
    EXPECT_EQ(last, QString());
    TPrintForm::GetFloorRunNames(0, classes, last, first);
    EXPECT_EQ(first, QString());
    EXPECT_EQ(last, QString());
}

TEST_F(CheckChapterTest, MissingOrShortWorkFilesAreInputErrorsNamingTheFile) {
    auto expectError = [&](int page, int file) {
        try {
            CheckPage(page);
            // Reached only when the page was drawn without an exception. An exception of another
            // type is not caught here and fails the test by itself.
            ADD_FAILURE() << "no error on page " << page;
        } catch (const kv::EInOutError& e) {
            const QString m = kv::TIOResult::From(e).Message();
            EXPECT_TRUE(m.startsWith(QStringLiteral("入出力エラー: ファイルを読み込めませんでした。"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QDir::toNativeSeparators(WorkFileName(file)))) << m.toStdString();
        }
    };
    QFile::remove(WorkFileName(kW7ShearShare));
    expectError(2, kW7ShearShare);
    QFile w7(WorkFileName(kW7ShearShare));
    ASSERT_TRUE(w7.open(QIODevice::WriteOnly));
    // This leaves 316 of the 320 bytes. The shares themselves, items 11 and 14, end within the
    // first 300 bytes, so the expected error shows that the whole block of 16 items has to be
    // there, not just the two that matter.
    w7.write(QByteArray(4 * 16 * 5 - 4, '\0')); // one Single short of 16 values x 5 floors
    w7.close();
    expectError(2, kW7ShearShare);

    QFile::remove(WorkFileName(kW5ELoad));
    expectError(5, kW5ELoad);
    WriteW5();
    QFile w5(WorkFileName(kW5ELoad));
    // Opened for reading and writing because opening for writing alone would empty the file before
    // the resize.
    ASSERT_TRUE(w5.open(QIODevice::ReadWrite));
    // For five floors W5 is 368 bytes: 4 + 20 + 320, then five constants of 4 bytes and a closing
    // integer. Cutting 12 leaves 356, so the first three constants, the height among them, survive
    // and the page must still refuse the file.
    ASSERT_TRUE(w5.resize(w5.size() - 12)); // the constants cut
    w5.close();
    expectError(5, kW5ELoad);
}

// A mark whose row the template does not have is not drawn at the y an
// earlier page left.
TEST_F(CheckChapterTest, RowsTheTemplateLacksGetNoMarks) {
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 6;
    Draw(5); // every row of a long page set
    Install(QStringLiteral("Chk2-1.txt"), {QStringLiteral("高さ"), QString(), QString()});
    Install(QStringLiteral("Chk2-2.txt"), {QStringLiteral("軒の高さ"), QStringLiteral("建物高さ"), QString()});
    Draw(2);
    ASSERT_EQ(form->LineNum.size(), 4u);
    const int lastRow = form->CheckRowY(3);
    for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text)) {
        if (r.Text.startsWith(QStringLiteral("*"))) continue; // footnotes below the table
        EXPECT_LE(r.Points[0].y(), lastRow) << r.Text.toStdString();
    }
    // With both routes at code 6 the full template prints this 3 on row 41. Its absence shows that
    // values, and not only marks, are dropped with their row.
    EXPECT_EQ(Text(QStringLiteral("3")), nullptr);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Text(QStringLiteral("ﾙｰﾄ")), nullptr); // the label of row 5
}

// ---------------------------------------------------------------------------
// Chapters Ⅱ to Ⅴ, pages 3 to 5
// ---------------------------------------------------------------------------

TEST_F(CheckChapterTest, ShapeAndMaterialPagesNumberTheirItemsWithTheScopeReferences) {
    Draw(3);
    const QStringList n3 = Numbers();
    ASSERT_EQ(n3.size(), 21);
    // The list counts from 0, so n3[0] is item 1. The scope reference is part of the same text as
    // the number, not a cell of its own.
    EXPECT_EQ(n3[0], QStringLiteral("   1"));
    EXPECT_EQ(n3[1], QStringLiteral("   2 変2"));
    EXPECT_EQ(n3[3], QStringLiteral("   4 変4"));
    EXPECT_EQ(n3[4], QStringLiteral("   5"));
    EXPECT_EQ(n3[5], QStringLiteral("   6 変6"));
    EXPECT_EQ(n3[20], QStringLiteral("  21"));
    EXPECT_EQ(At(g.Col[7], 46), QStringList{QStringLiteral("×")});
    EXPECT_EQ(At(g.Col[9], 1), QStringList{QStringLiteral("XⅠ章")});
    EXPECT_EQ(MarkCount(), 0);

    Draw(4);
    // Two chapters share this page, so the numbering runs to 5 and starts again at 1 for eight
    // more items.
    EXPECT_EQ(Numbers(), (QStringList{"   1", "   2 変2", "   3 変3", "   4 変4", "   5 変5", "   1", "   2", "   3",
                                      "   4", "   5", "   6", "   7", "   8"}));
    EXPECT_EQ(At(g.Col[0], 22), QStringList{QStringLiteral("Ⅳ")});
    EXPECT_EQ(CrossedRows(), std::vector<int>{26});
}

TEST_F(CheckChapterTest, LoadsFromTheSettingsAndTheRun) {
    // The settings are scaled integers: 1000 prints as 1.00 here, and the wind speed 3400 as 34.0.
    // The height in W5 is in centimetres and prints in metres.
    GlobalOpt[kOptZoneFactor] = 1000;
    GlobalOpt[kOptPeriod] = 0;
    GlobalOpt[kOptSeismicForce] = 0;
    WindOpt[kWindOptV0] = 3400;
    WindOpt[kWindOptTerrain] = 2;
    nOptA = 0;
    // With 1.0 on all floors in both directions row 12 is marked. One floor above that is enough
    // to move the mark to row 13, where the raised value is printed.
    for (auto& t : form->KaiTmp) t[10] = t[11] = 1.0f;
    WriteW5(1250.0f); // 12.5 m
    Draw(5);
    EXPECT_EQ(ValueAt(10, 16), QStringLiteral("1.00"));
    EXPECT_EQ(MarksOn(12), Marks{0});
    EXPECT_EQ(MarksOn(13), Marks{});
    EXPECT_EQ(MarksOn(15), Marks{0});
    EXPECT_EQ(ValueAt(15, 18), QStringLiteral("12.500"));
    EXPECT_EQ(ValueAt(15, 38), QStringLiteral("1.00")); // steel
    EXPECT_EQ(MarksOn(18), Marks{0});
    EXPECT_EQ(MarksOn(22), Marks{}); // no basement:
    EXPECT_TRUE(Crossed(19));
    EXPECT_TRUE(Crossed(21));
    EXPECT_EQ(ValueAt(31, 16), QStringLiteral("34.0"));
    EXPECT_EQ(MarksOn(33), Marks{16});
    EXPECT_EQ(MarksOn(50), Marks{0});

    // One floor 1.10 in Y; eigenvalue period; exact Ai; a basement; loads.
    form->KaiTmp[2][11] = 1.1f;
    GlobalOpt[kOptPeriod] = 2;
    GlobalOpt[kOptSeismicForce] = 3;
    // Turns the lowest storey into a basement directly. The number of floors stays the same, so W5
    // and W7 still fit and need no rewriting. Rows 19 and 21 are crossed only while there is no
    // basement.
    KaiKind[0][kKaiKindFloor] = 0;
    form->PrnKaiWrk[3][6] = 1;
    Draw(5);
    EXPECT_EQ(MarksOn(12), Marks{});
    EXPECT_EQ(MarksOn(13), Marks{0});
    EXPECT_EQ(ValueAt(13, 10), QStringLiteral("1.100"));
    EXPECT_EQ(MarksOn(15), Marks{});
    EXPECT_EQ(MarksOn(16), Marks{0});
    EXPECT_EQ(ValueAt(16, 14), QStringLiteral("固有値解析"));
    EXPECT_EQ(MarksOn(18), Marks{12});
    EXPECT_EQ(ValueAt(18, 25), QStringLiteral("モード合成法による精算"));
    EXPECT_FALSE(Crossed(19));
    EXPECT_EQ(MarksOn(22), Marks{0});
    EXPECT_EQ(MarksOn(50), Marks{});
    EXPECT_EQ(MarksOn(51), Marks{0});

    // The wind rows are not applicable whether the wind stresses are on or off.
    for (int wind : {0, 1}) {
        GlobalOpt[kOptWindCase] = static_cast<int16_t>(wind);
        Draw(5);
        for (int row : {31, 32, 34, 36, 38, 40}) EXPECT_EQ(At(g.Col[4], row), QStringList{"×"}) << row << " " << wind;
    }
    EXPECT_TRUE(At(g.Col[2], 32).contains(QStringLiteral("*1")));
}

TEST_F(CheckChapterTest, SnowRowsByAreaAndUnitWeight) {
    struct Case {
        int area, unit, depth, roof;
        std::map<int, Marks> marks;
        std::vector<std::tuple<int, int, QString>> values;
        std::vector<int> crossed;
    };
    // The area setting decides which rows apply. Area 0 marks nothing and crosses the three rows.
    // Area 1 puts the depth of 30 on row 42, and area 2 puts 150 on row 44. A unit weight of 20
    // has its own box on row 43, whereas 30 is written out as a figure on row 45.
    const std::vector<Case> cases{
        {0, 20, 30, 0, {{42, {}}, {44, {}}, {47, {}}, {49, {}}}, {}, {42, 46, 48}},
        {1, 20, 30, 0, {{42, {0}}, {43, {13}}, {44, {}}, {47, {0}}, {49, {0}}}, {{42, 33, "30"}}, {}},
        {2, 30, 150, 1, {{42, {}}, {44, {0}}, {45, {28}}, {47, {8}}, {49, {0}}}, {{44, 33, "150"}, {45, 34, "30"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        SnowOpt = {static_cast<int16_t>(c.area), static_cast<int16_t>(c.unit), static_cast<int16_t>(c.depth),
                   static_cast<int16_t>(c.roof), 0, 0};
        Draw(5);
        for (const auto& [row, m] : c.marks) EXPECT_EQ(MarksOn(row), m) << row;
        for (const auto& [row, k, text] : c.values) EXPECT_EQ(ValueAt(row, k), text) << row;
        for (int row : {42, 46, 48})
            EXPECT_EQ(Crossed(row), std::find(c.crossed.begin(), c.crossed.end(), row) != c.crossed.end()) << row;
    }
}

// ---------------------------------------------------------------------------
// Chapter Ⅵ, pages 6 to 9
// ---------------------------------------------------------------------------

TEST_F(CheckChapterTest, StressesOfASteelBuildingCrossTheRCPart) {
    DesignOptA[kDesSteelBeams] = 8;
    DesignOptA[kDesSteelColumns] = 6;
    Draw(7);
    // With only steel members counted, the numbered rows from 15 down are crossed, and the loop
    // below makes sure that no crossed part also gets a mark.
    const std::vector<int> after15{15, 17, 19, 21, 26, 28, 30, 32, 34, 38, 40, 42, 44, 48, 51};
    EXPECT_EQ(CrossedRows(), after15);
    for (int row = 15; row <= 57; ++row) EXPECT_EQ(MarksOn(row), Marks{}) << row;
    EXPECT_EQ(MarksOn(9), Marks{0});
    Draw(8);
    EXPECT_EQ(CrossedRows(), (std::vector<int>{1, 3, 5, 11, 13, 15, 21, 23, 25, 29}));
    Draw(9);
    EXPECT_EQ(CrossedRows(), std::vector<int>{});
    EXPECT_EQ(MarksOn(24), Marks{0});
    EXPECT_EQ(MarksOn(26), Marks{0}); // no column base springs
    EXPECT_EQ(MarksOn(29), Marks{0});

    // Without steel members the steel rows are crossed instead.
    DesignOptA.fill(0);
    // Only RC columns are counted now, so pages 8 and 9 cross the opposite parts. Row 27 of page 9
    // stays unmarked even with two column base springs, because its steel part does not apply at
    // all.
    DesignOptA[kDesRCColumns] = 4;
    form->nColBane = 2;
    CalcCond[kSumReverseShear] = 1;
    Draw(8);
    EXPECT_EQ(CrossedRows(), (std::vector<int>{32, 39, 44, 47, 52}));
    Draw(9);
    EXPECT_EQ(CrossedRows(), (std::vector<int>{1, 6, 11, 14, 17, 20, 23, 25}));
    EXPECT_EQ(MarksOn(24), Marks{});
    EXPECT_EQ(MarksOn(27), Marks{});
    EXPECT_EQ(MarksOn(30), Marks{0});
}

TEST_F(CheckChapterTest, StressesOfRCShearWallsSlabsAndSprings) {
    DesignOptA[kDesRCColumns] = 4;
    DesignOptA[kDesRCBeams] = 6;
    struct Case {
        const char* name;
        int walls;
        float thin, thick;
        QString text; // at offset 23 of row 31
    };
    GlobalOpt[kOptWallModel] = 0;
    GlobalOpt[kOptRigidZone] = 0;
    // Entries 0 and 3 hold the thinnest and thickest wall. Different values print as a range, 15.0
    // - 20.0, and equal ones as the single figure 18.0.
    for (const Case& c : {Case{"15 and 20 cm", 2, 15.0f, 20.0f, "15.0 - 20.0"}, Case{"18 cm", 3, 18.0f, 18.0f, "18.0"}}) {
        SCOPED_TRACE(c.name);
        DesignOptA[kDesRCWalls] = static_cast<int16_t>(c.walls);
        SetSingle(0, c.thin);
        SetSingle(3, c.thick);
        Draw(7);
        EXPECT_EQ(MarksOn(31), Marks{8});
        EXPECT_EQ(ValueAt(31, 23), c.text);
        EXPECT_EQ(MarksOn(33), Marks{0}); // walls as braces
        EXPECT_EQ(MarksOn(45), Marks{0}); // no openings
    }
    DesignOptA[kDesRCWalls] = 0;
    Draw(7);
    EXPECT_EQ(MarksOn(31), Marks{0});
    for (int row = 32; row <= 56; ++row) EXPECT_EQ(MarksOn(row), Marks{}) << row;

    // Walls as wall elements, reduced stiffness on one floor, two openings.
    DesignOptA[kDesSRCWalls] = 1;
    GlobalOpt[kOptRigidZone] = 0;
    GlobalOpt[kOptWallModel] = 1;
    form->KaiTmp[2][15] = 0.5f;
    CalcCond[kSumOpenShearWalls] = 2;
    CalcCond[kSumTwoOpeningWalls] = 1;
    Draw(7);
    EXPECT_EQ(MarksOn(32), Marks{0});
    EXPECT_EQ(MarksOn(43), Marks{13});
    EXPECT_EQ(MarksOn(46), (Marks{0, 18}));
    EXPECT_EQ(MarksOn(52), Marks{});
    EXPECT_EQ(MarksOn(53), Marks{0});
    EXPECT_EQ(MarksOn(56), Marks{4});

    // The rows do not follow the order of the setting: 0 marks row 22, but 2 marks row 23 and 1
    // marks row 24.
    for (const auto& [setting, row] : std::vector<std::pair<int, int>>{{0, 22}, {2, 23}, {1, 24}}) {
        GlobalOpt[kOptSlabEffectRC] = static_cast<int16_t>(setting);
        Draw(7);
        for (int r : {22, 23, 24}) EXPECT_EQ(MarksOn(r), r == row ? Marks{0} : Marks{}) << setting << " " << r;
    }

    // Members with end springs: only the column bases nColBane counts, then one more.
    form->PrnKaiWrk[0][9] = 2;
    form->nColBane = 2;
    Draw(6);
    EXPECT_EQ(MarksOn(6), Marks{0});
    // The counts in item 9 are now 2 + 1 = 3, more than the two column bases, so at least one
    // other member has an end spring and the mark moves from offset 0 to 8.
    form->PrnKaiWrk[3][9] = 1;
    Draw(6);
    EXPECT_EQ(MarksOn(6), Marks{8});
    MatOpt[kMatLongNoAxial] = 1;
    Draw(6);
    EXPECT_EQ(MarksOn(35), Marks{21});
    EXPECT_EQ(MarksOn(36), Marks{13});

    // Wing walls with the exact stiffness increase, spandrels without it.
    CalcCond[kSumWingWalls] = 3;
    CalcCond[kSumSpandrelWalls] = 2;
    GlobalOpt[kOptWallStiffening] = 3;
    Draw(8);
    EXPECT_EQ(MarksOn(6), Marks{0});
    EXPECT_EQ(MarksOn(7), Marks{4});
    EXPECT_EQ(MarksOn(16), Marks{0});
    // The wall counts stay as they were; only the stiffening setting changes, which takes the
    // marks from rows 6 and 16 to rows 10 and 20.
    GlobalOpt[kOptWallStiffening] = 0;
    Draw(8);
    EXPECT_EQ(MarksOn(10), Marks{0});
    EXPECT_EQ(MarksOn(20), Marks{0});
    EXPECT_EQ(MarksOn(28), Marks{0}); // no rigid zones
    EXPECT_EQ(MarksOn(31), Marks{0});
}

// ---------------------------------------------------------------------------
// Chapter Ⅶ, pages 10 to 12
// ---------------------------------------------------------------------------

TEST_F(CheckChapterTest, SectionChecksOfSteelBuildings) {
    nOptA = 0;
    DesignOptA[kDesSteelBeams] = 8;
    DesignOptA[kDesSteelColumns] = 6;
    // The cold-formed tube settings are on from the start, yet rows 44 and 47 of page 11 stay
    // unmarked until there are tube column records: a setting alone must not mark a check for
    // members the building lacks.
    MatOpt[kMatColdTubeStress] = 1;
    MatOpt[kMatColdTubeRatio] = 1;
    Draw(10);
    EXPECT_EQ(CrossedRows(), (std::vector<int>{9, 12, 15, 17, 19, 23, 25, 27, 31, 37, 47, 50, 52}));
    EXPECT_EQ(MarksOn(4), Marks{0});
    // H-shaped columns only.
    Draw(11);
    EXPECT_EQ(CrossedRows(), (std::vector<int>{43, 46, 49, 51}));
    EXPECT_EQ(MarksOn(44), Marks{});
    EXPECT_EQ(MarksOn(47), Marks{});
    // Square-tube column results of the section design (not the count of
    // cold-formed tubes the panel check reads); bracing as end spacing; web
    // efficiency 0.70.
    DesignOptA[kDesTubeColumnRecords] = 2;
    MatOpt[kMatSteelBracingCheck] = 2;
    MatOpt[kMatWebBeamEnd] = 70;
    Draw(11);
    EXPECT_EQ(CrossedRows(), std::vector<int>{});
    EXPECT_EQ(MarksOn(44), Marks{0});
    EXPECT_EQ(MarksOn(47), Marks{0});
    EXPECT_EQ(MarksOn(25), Marks{0});
    EXPECT_EQ(MarksOn(26), Marks{});
    EXPECT_EQ(MarksOn(27), Marks{4});
    EXPECT_EQ(MarksOn(31), Marks{0});
    EXPECT_EQ(ValueAt(7, 29), QStringLiteral("0.70"));
    // No steel members at all: every numbered row crossed, nothing marked.
    DesignOptA.fill(0);
    Draw(11);
    // Page 11 holds items 19 to 34, which makes 16 numbered rows.
    EXPECT_EQ(CrossedRows().size(), 16u);
    EXPECT_EQ(MarkCount(), 0);
}

TEST_F(CheckChapterTest, SectionChecksOfRCShearWallsByTheirFactors) {
    DesignOptA[kDesRCColumns] = 4;
    DesignOptA[kDesRCBeams] = 4;
    DesignOptA[kDesRCWalls] = 2;
    struct Case {
        int fX, fY;
        Marks marks;
        QString value; // at offset 40
    };
    // The cases follow the lower of the two factors, stored in hundredths. A lower value of
    // exactly 200 marks offset 0, and one above it marks offset 14, as 201/300 does. One below 200
    // marks nothing and is printed instead, so 200/150 and 150/250 both give 1.50.
    for (const Case& c : {Case{200, 200, {0}, ""}, Case{200, 150, {}, "1.50"}, Case{150, 250, {}, "1.50"},
                          Case{250, 250, {14}, ""}, Case{201, 300, {14}, ""}}) {
        SCOPED_TRACE(testing::Message() << c.fX << "/" << c.fY);
        MatOpt[kMatWallN1] = static_cast<int16_t>(c.fX);
        // The value for Y lies a fixed step after that for X. The wall factors, the other section
        // settings and the SRC settings have steps of their own, which must not be mixed.
        MatOpt[kMatWallN1 + kMatWallDirStep] = static_cast<int16_t>(c.fY);
        Draw(10);
        EXPECT_EQ(MarksOn(26), c.marks);
        EXPECT_EQ(ValueAt(26, 40), c.value);
    }
    // Column share 0.5 or less with the increase by the wall share; biaxial
    // bending not considered; slab bars in Y; joints checked.
    SetSingle(7, 0.5f);
    MatOpt[kMatWallShareIncrease] = 1;
    MatOpt[kMatColBiaxial] = 0;
    MatOpt[kMatSlabBars + kMatDirStep] = 213;
    MatOpt[kMatJointCheckY] = 1;
    Draw(10);
    EXPECT_EQ(MarksOn(33), Marks{});
    EXPECT_EQ(MarksOn(34), Marks{0});
    EXPECT_EQ(MarksOn(35), Marks{4});
    EXPECT_EQ(MarksOn(5), Marks{0});
    EXPECT_EQ(MarksOn(18), Marks{8});
    EXPECT_EQ(MarksOn(38), Marks{0});
    EXPECT_EQ(CrossedRows(), (std::vector<int>{41, 44, 47, 50, 52}));
}

TEST_F(CheckChapterTest, SectionChecksOfSRCMarkEachDirectionsChoice) {
    Draw(12);
    const std::vector<int> numbered{1, 3, 7, 10, 18, 23, 26, 30, 41, 45, 48, 54, 58};
    EXPECT_EQ(CrossedRows(), numbered);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_NE(Text(QStringLiteral("*1 SRC造は認定適用外")), nullptr);
    EXPECT_EQ(At(g.Col[1], 3), QStringList{QStringLiteral("*1")});

    DesignOptA[kDesSRCColumns] = 4;
    SetSingle(7, 0.8f);
    // X: girder RC part 0, steel part 1; column RC part 2, steel 0.
    // Y: girder RC part 1, steel part 1; column RC part 2, steel 1.
    MatOpt[kMatSRCBeamRC] = 0;
    // The choices are picked so that X and Y agree on the girder's steel part and the column's RC
    // part but differ on the other two. One drawing thus covers both the shared mark and separate
    // marks for the two directions.
    MatOpt[kMatSRCBeamSteel] = 1;
    MatOpt[kMatSRCColumnRC] = 2;
    MatOpt[kMatSRCColumnSteel] = 0;
    MatOpt[kMatSRCBeamRC + kMatSRCDirStep] = 1;
    MatOpt[kMatSRCBeamSteel + kMatSRCDirStep] = 1;
    MatOpt[kMatSRCColumnRC + kMatSRCDirStep] = 2;
    MatOpt[kMatSRCColumnSteel + kMatSRCDirStep] = 1;
    Draw(12);
    std::vector<int> marked;
    for (int row = 1; row <= 61; ++row)
        if (!MarksOn(row).empty()) marked.push_back(row);
    EXPECT_EQ(marked, (std::vector<int>{4, 8, 14, 17, 20, 25, 27, 38, 43, 44, 47, 50, 60, 61}));
    EXPECT_EQ(MarksOn(61), Marks{8});
    EXPECT_EQ(MarksOn(38), Marks{0}); // X and Y agree: one mark
}

// ---------------------------------------------------------------------------
// Chapters Ⅷ to Ⅹ, pages 13 to 18
// ---------------------------------------------------------------------------

TEST_F(CheckChapterTest, DriftEccentricityAndRigidityByRoute) {
    struct Case {
        int nOptA, rx, ry, failed;
        std::vector<int> crossed;
        Marks row1;
    };
    // Row 5 stays open in the first case only because code 2 in Y means route 1-2 when nOptA is 0;
    // with nOptA 1, or with code 1 both ways, all three rows are crossed. In the last case a
    // failed drift check removes the mark on row 1 without crossing the row.
    for (const Case& c : {Case{0, 1, 2, 0, {1, 9}, {}}, Case{1, 1, 2, 0, {1, 5, 9}, {}}, Case{0, 1, 1, 0, {1, 5, 9}, {}},
                          Case{1, 6, 3, 0, {}, {0}}, Case{1, 6, 6, 1, {}, {}}}) {
        SCOPED_TRACE(testing::Message() << c.nOptA << " " << c.rx << " " << c.ry << " " << c.failed);
        nOptA = static_cast<int16_t>(c.nOptA);
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c.rx);
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(c.ry);
        CalcCond[kSumDriftFailed] = c.failed;
        Draw(13);
        EXPECT_EQ(CrossedRows(), c.crossed);
        EXPECT_EQ(MarksOn(1), c.row1);
    }
}

TEST_F(CheckChapterTest, UltimateCapacityOnlyWithRouteThree) {
    DesignOptA[kDesRCColumns] = 4;
    DesignOptA[kDesRCBeams] = 4;
    DesignOptA[kDesRCWalls] = 2;
    DesignOptA[kDesSRCColumns] = 2;
    CalcCond[kSumSpringSupports] = 1;
    CalcCond[kSumDRank] = 1;
    AddCond[kAddDriftEnd] = 1;
    // The drift limits are stored as denominators, X first and then Y. 100 is written out as 1/100
    // on row 27, while 75 has a box of its own on row 33, so no figure appears on row 35.
    AddCond[kAddDriftX] = 100;
    AddCond[kAddDriftX + 1] = 75;
    // Code 3 is not route 3, which is code 6. The members, counters and limits set above are all
    // in place, so only the route can keep pages 14 to 17 without marks.
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 3;
    for (int page = 14; page <= 17; ++page) {
        Draw(page);
        EXPECT_EQ(MarkCount(), 0) << page;
        EXPECT_FALSE(CrossedRows().empty()) << page;
        EXPECT_NE(Text(QStringLiteral("*1 保有水平耐力の計算は認定適用外")), nullptr) << page;
    }

    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 6;
    GlobalOpt[kOptWallModel] = 0;
    Draw(14);
    EXPECT_EQ(CrossedRows(), (std::vector<int>{1, 3, 6, 9, 14, 18, 21, 24, 27, 30, 38, 41, 45, 53, 56}));
    std::vector<int> marked;
    for (int row = 1; row <= 57; ++row)
        if (!MarksOn(row).empty()) marked.push_back(row);
    EXPECT_EQ(marked, (std::vector<int>{1, 4, 15, 19, 21, 27, 32, 47})); // walls as braces: not row 6
    EXPECT_EQ(MarksOn(32), Marks{2});
    Draw(15);
    EXPECT_EQ(MarksOn(2), Marks{8}); // members of member type FD
    EXPECT_EQ(MarksOn(4), Marks{0});
    EXPECT_EQ(MarksOn(19), Marks{0});
    EXPECT_EQ(MarksOn(23), Marks{0});
    EXPECT_EQ(MarksOn(24), Marks{0});
    EXPECT_EQ(MarksOn(27), Marks{2});
    EXPECT_EQ(ValueAt(27, 16), QStringLiteral("1/100"));
    EXPECT_EQ(MarksOn(33), Marks{2}); // Y at 1/75
    EXPECT_EQ(ValueAt(35, 16), QString());
    Draw(16);
    EXPECT_EQ(MarksOn(15), Marks{0}); // no slab bars
    EXPECT_EQ(ValueAt(25, 20), QStringLiteral("e関数法"));
    Draw(17);
    EXPECT_EQ(MarksOn(13), Marks{0});
    EXPECT_EQ(ValueAt(27, 20), QStringLiteral("e関数法"));

    // Slab bars taken from the section design settings (both directions).
    AddCond[kAddSlabAsDesign] = 1;
    MatOpt[kMatSlabBars] = MatOpt[kMatSlabBars + kMatDirStep] = 213;
    Draw(16);
    EXPECT_EQ(MarksOn(16), Marks{0});

    // The node distribution method: no push-over marks but the FD row.
    AddCond[kAddMethod] = 3;
    // Row 2 of page 15 depends on the count of members of type FD and not on the analysis method,
    // so it is the one mark left on these two pages.
    Draw(14);
    EXPECT_EQ(MarkCount(), 0);
    Draw(15);
    std::vector<int> rows15;
    for (int row = 1; row <= 40; ++row)
        if (!MarksOn(row).empty()) rows15.push_back(row);
    EXPECT_EQ(rows15, std::vector<int>{2});
}

TEST_F(CheckChapterTest, SubItemNumbersRunOnOverTheChaptersPages) {
    // Draws the page and leaves it on the canvas for the loop below to read again. Out of range
    // positions yield an empty string, so a page without numbers gives 0 and 0 and fails the
    // comparison instead of crashing.
    auto first_last = [&](int page) {
        Draw(page);
        const QStringList n = Numbers();
        return std::make_pair(n.value(0).trimmed().toInt(), n.value(n.size() - 1).trimmed().toInt());
    };
    // The count carries on from page to page within a chapter and starts again at 1 on pages 10,
    // 13, 14 and 18.
    const std::vector<std::tuple<int, int, int>> pages{
        {6, 1, 15},  {7, 16, 36},  {8, 37, 51},  {9, 52, 60},  {10, 1, 18}, {11, 19, 34},
        {12, 35, 47}, {13, 1, 3},  {14, 1, 10},  {15, 11, 18}, {16, 19, 28}, {17, 29, 40}, {18, 1, 10},
    };
    for (const auto& [page, first, last] : pages) {
        const auto [f, l] = first_last(page);
        EXPECT_EQ(f, first) << page;
        EXPECT_EQ(l, last) << page;
        // Every number in between, once, in row order, as "%4d".
        const QStringList n = Numbers();
        // Guards the indexing below and catches a missing or repeated number by the total: page 7
        // must have 36 - 16 + 1 = 21.
        ASSERT_EQ(n.size(), last - first + 1) << page;
        for (int i = 0; i < n.size(); ++i) EXPECT_EQ(n[i], kv::FormatInt("%4d", first + i)) << page;
    }
}

} // namespace
