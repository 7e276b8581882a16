// The new-building wizard: its axis, floor and import pages as a state
// without widgets, the automatic axis page, and the form driven offscreen.
#include "dialogs/InpSpan.h"
#include "dialogs/InpSpanDef.h"
#include "dialogs/InpSpanPages.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <vector>

using kv6::TInpSpanPages;
using kv6::TSpanStep;

namespace {

// The three warnings of the axis page, named here because several tests compare them. The first is
// about a cell that is no usable number, the second about a page without any counted span, the
// third about a counted axis without a name.
const QString kNotPositive = QStringLiteral("正の実数値を入力してください");
const QString kNoSpan = QStringLiteral("スパン数が 0 になります");
const QString kBlankAxis = QStringLiteral("軸名称を空白にすることはできません");

// Puts names and spans (span i + 1 from spans[i]) into the grid texts.
void Type(TInpSpanPages& p, const std::vector<QString>& names, const std::vector<QString>& spans) {
    // All cells are emptied first, so texts from an earlier page or call cannot slip into a case.
    // Spans start at index 1 because span 1 lies between axes 0 and 1: {"6000", "", "5000"} fills
    // GridSpan[1] and GridSpan[3] and leaves GridSpan[2] empty.
    p.GridName.fill(QString());
    p.GridSpan.fill(QString());
    for (std::size_t i = 0; i < names.size(); ++i) p.GridName[i] = names[i];
    for (std::size_t i = 0; i < spans.size(); ++i) p.GridSpan[i + 1] = spans[i];
}

// One filled-in page and what reading it should give. showMessages is true for the way forward and
// false for the way back, where a missing span or name is not reported. The name becomes part of
// the test name, so it has to be unique and made of letters, digits or underscores.
struct AxisCase {
    const char* name;
    std::vector<QString> names;
    std::vector<QString> spans;
    bool showMessages;
    bool ok;
    QString message; // empty: no box
    int spanNum;     // -1: not checked
};

class AxisPageTest : public ::testing::TestWithParam<AxisCase> {
protected:
    // A new answerer is created with every case, so the boxes counted in it belong to that case
    // alone.
    kv::TBoxAnswerer boxes;
};

TEST_P(AxisPageTest, ReadsTheGrid) {
    const AxisCase& c = GetParam();
    TInpSpanPages p;
    p.InitialData();
    Type(p, c.names, c.spans);
    EXPECT_EQ(p.GetAxisPage(c.showMessages), c.ok);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    } else {
        // Exactly one box is expected, so a page with one mistake does not report it twice or add
        // a second complaint.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.LastText(), c.message);
        EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::Warning);
    }
    if (c.spanNum >= 0) {
        EXPECT_EQ(p.m_SpanNum[0], c.spanNum);
    }
}

// The spans are counted from the first cell up to the first empty one, and n spans need n + 1
// named axes. With "6000" alone the count is 1, so the names at 0 and 1 are required, and one made
// of blanks counts as missing; a third name may be empty. A cell that cannot be converted gives
// its warning in both directions.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisPageTest,
    ::testing::Values(
        // An empty cell ends the spans; what follows it is ignored.
        AxisCase{"GapEndsTheSpans", {"X1", "X2"}, {"6000", "", "5000"}, true, true, {}, 1},
        AxisCase{"TwoSpans", {"X1", "X2", "X3"}, {"6000", "7000.5"}, true, true, {}, 2},
        AxisCase{"BlanksAroundANumber", {"A", "B"}, {" 6000 "}, true, true, {}, 1},
        AxisCase{"LastCountedAxisUnnamed", {"X1", "  "}, {"6000"}, true, false, kBlankAxis, 1},
        AxisCase{"FirstAxisUnnamed", {"", "X2"}, {"6000"}, true, false, kBlankAxis, 1},
        // Names after the last counted axis may be empty.
        AxisCase{"LaterNamesMayBeEmpty", {"X1", "X2", "", "X4"}, {"6000"}, true, true, {}, 1},
        AxisCase{"NoSpan", {"X1", "X2"}, {}, true, false, kNoSpan, 0},
        AxisCase{"NoSpanQuietBack", {"X1", "X2"}, {}, false, false, {}, -1},
        AxisCase{"BlankNameQuietBack", {"X1"}, {"6000"}, false, false, {}, -1},
        AxisCase{"TextInASpan", {"X1", "X2", "X3"}, {"6000", "abc"}, true, false, kNotPositive, -1},
        AxisCase{"ZeroSpan", {"X1", "X2"}, {"0"}, true, false, kNotPositive, -1},
        AxisCase{"BelowTheLeast", {"X1", "X2"}, {"0.0009"}, true, false, kNotPositive, -1},
        AxisCase{"Negative", {"X1", "X2"}, {"-6000"}, true, false, kNotPositive, -1},
        // The span check speaks also when going back.
        AxisCase{"TextInASpanBack", {"X1", "X2"}, {"abc"}, false, false, kNotPositive, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The least span, 0.001, converts but is not counted: no span is left.
TEST(AxisPage, TheLeastSpanIsNotCounted) {
    kv::TBoxAnswerer boxes;
    TInpSpanPages p;
    p.InitialData();
    // 0.001 lies exactly on the limit: it passes the conversion, where 0.0009 fails, but the count
    // asks for more than the limit. The message is therefore the one about missing spans, not the
    // one about a wrong number.
    Type(p, {"X1", "X2"}, {"0.001"});
    EXPECT_FALSE(p.GetAxisPage(true));
    EXPECT_EQ(boxes.LastText(), kNoSpan);
}

TEST(AxisPage, ValuesGoToTheirDirection) {
    kv::TBoxAnswerer boxes;
    TInpSpanPages p;
    p.InitialData();
    // The gap after the first span makes the count 1, although three names and a later length are
    // typed. The count, not the number of filled cells, tells how much of the page is used.
    Type(p, {"X1", "X2", "X3"}, {"6000", "", "5000"});
    // A successful step stores the page under its direction, 0 for X and 1 for Y, and then loads
    // the grid texts for the next page. The same text arrays serve both pages, so the Y page would
    // show the X values if they were not replaced.
    ASSERT_EQ(p.BtnNextClick(), TSpanStep::Moved);
    EXPECT_EQ(p.nStage, kv6::kStageY);
    EXPECT_EQ(p.XorY, 1);
    EXPECT_FLOAT_EQ(p.m_Span[0][1], 6000.0f);
    EXPECT_FLOAT_EQ(p.m_Span[0][2], 0.0f);
    EXPECT_EQ(p.m_SpanNum[0], 1);
    EXPECT_EQ(p.m_Jiku[0][0], QStringLiteral("X1"));
    // The Y page starts empty.
    EXPECT_TRUE(p.GridName[0].isEmpty());
    EXPECT_TRUE(p.GridSpan[1].isEmpty());
    Type(p, {"Y1", "Y2"}, {"5000"});
    ASSERT_EQ(p.BtnNextClick(), TSpanStep::Moved);
    EXPECT_EQ(p.m_SpanNum[1], 1);
    EXPECT_FLOAT_EQ(p.m_Span[1][1], 5000.0f);
    EXPECT_EQ(p.m_Jiku[1][1], QStringLiteral("Y2"));
    // Reading the Y page leaves the count of the other direction alone.
    EXPECT_EQ(p.m_SpanNum[0], 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(AxisPage, BadSpanKeepsThePage) {
    kv::TBoxAnswerer boxes;
    TInpSpanPages p;
    p.InitialData();
    Type(p, {"X1", "X2", "X3"}, {"6000", "abc"});
    // A refused step returns Stay and changes neither the stage nor the typed texts.
    EXPECT_EQ(p.BtnNextClick(), TSpanStep::Stay);
    EXPECT_EQ(p.nStage, kv6::kStageX);
    EXPECT_EQ(boxes.LastText(), kNotPositive);
    // The typed texts are still there to be mended.
    EXPECT_EQ(p.GridSpan[2], QStringLiteral("abc"));
}

TEST(AxisPage, BackKeepsWhatWasTypedAndNeverFails) {
    kv::TBoxAnswerer boxes;
    TInpSpanPages p;
    p.InitialData();
    Type(p, {"X1", "X2", "X3"}, {"6000", "7000"});
    ASSERT_EQ(p.BtnNextClick(), TSpanStep::Moved);
    // Y page half typed, with a bad cell in the middle, then back.
    Type(p, {"Y1", ""}, {"5000", "abc", "4000"});
    p.BtnBeforeClick();
    EXPECT_EQ(p.nStage, kv6::kStageX);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), kNotPositive);
    // The X texts are filled in again from the stored values, since the grid held the Y page in
    // the meantime.
    EXPECT_EQ(p.GridName[2], QStringLiteral("X3"));
    EXPECT_EQ(p.GridSpan[2], QStringLiteral("7000"));
    // Forward again: the Y page shows its good values, the cell after the
    // bad one included.
    ASSERT_EQ(p.BtnNextClick(), TSpanStep::Moved);
    EXPECT_EQ(p.GridName[0], QStringLiteral("Y1"));
    EXPECT_EQ(p.GridSpan[1], QStringLiteral("5000"));
    // The bad text itself is not stored, so its cell comes back empty while its neighbours keep
    // 5000 and 4000.
    EXPECT_TRUE(p.GridSpan[2].isEmpty());
    EXPECT_EQ(p.GridSpan[3], QStringLiteral("4000"));
    // The floor page: back with a blank name says so and still goes back.
    Type(p, {"Y1", "Y2"}, {"5000"});
    ASSERT_EQ(p.BtnNextClick(), TSpanStep::Moved);
    boxes.Clear();
    p.BtnBeforeClick();
    EXPECT_EQ(p.nStage, kv6::kStageY);
    // On the way back the floor page reports its missing name but, unlike on the way forward, lets
    // the user go.
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階名称を入力して下さい"));
    p.BtnBeforeClick();
    p.BtnBeforeClick(); // nothing before page 0
    EXPECT_EQ(p.nStage, kv6::kStageX);
}

TEST(FloorPage, NameRequiredHeightOptional) {
    kv::TBoxAnswerer boxes;
    TInpSpanPages p;
    p.InitialData();
    // The height is valid here, so the refusal can come only from the name, and a name made of
    // blanks counts as missing.
    p.KaiNameText = QStringLiteral("   ");
    p.KaiDakaText = QStringLiteral("3500");
    EXPECT_FALSE(p.GetFloorPage());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階名称を入力して下さい"));
    // An empty height is entered later (0); a text that is no storey height
    // ("4m", "abc", a negative one, one below the span cells' least value
    // 0.001 mm, 0 among them) is refused as the span cells are and the page
    // stays, so no storey of height 0 is made from a typing slip.
    struct {
        const char* text;
        bool taken;
        float height;
    } const heights[] = {{"3500", true, 3500.0f}, {"", true, 0.0f},    {" 2750.5 ", true, 2750.5f},
                         {"0", false, 0.0f},      {"4m", false, 0.0f}, {"abc", false, 0.0f},
                         {"-100", false, 0.0f},   {"1e9", false, 0.0f}, {"0.0005", false, 0.0f},
                         {"0.001", true, 0.001f}};
    p.KaiNameText = QStringLiteral("1F");
    for (const auto& h : heights) {
        boxes.Clear();
        // 99 is a value that no case expects. If an empty height left Kaidaka untouched instead of
        // setting it to 0, the comparison would notice it.
        p.Kaidaka = 99.0f;
        p.KaiDakaText = QString::fromUtf8(h.text);
        EXPECT_EQ(p.GetFloorPage(), h.taken) << h.text;
        if (h.taken) {
            EXPECT_FLOAT_EQ(p.Kaidaka, h.height) << h.text;
            EXPECT_TRUE(boxes.Boxes().empty()) << h.text;
        } else {
            EXPECT_EQ(boxes.LastText(), QStringLiteral("正の実数値を入力してください")) << h.text;
        }
    }
}

// Starts directly on the import page, without filling in the three pages before it, and supplies
// one file that really exists. Its content is a single letter, so finishing the page depends on
// the path and not on what the file holds.
class ImportPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // InitialData puts the wizard back to its first page, so the stage has to be set after it.
        p.InitialData();
        p.nStage = kv6::kStageImport;
        existing = kvtest::TempRoot() + QStringLiteral("/Template.kve");
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    kv::TBoxAnswerer boxes;
    TInpSpanPages p;
    QString existing;
};

TEST_F(ImportPageTest, NoImportFinishesAtOnce) {
    // With the choice left at 0, no import, the path is not looked at. A wrong one left in the
    // edit must not stop the wizard.
    p.ImpFileText = QStringLiteral("/no/such/file.kve");
    EXPECT_EQ(p.BtnNextClick(), TSpanStep::Finished);
    EXPECT_EQ(p.nImport, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ImportPageTest, PathRequiredAndMustExist) {
    p.ImportChoice = 3;
    EXPECT_EQ(p.BtnNextClick(), TSpanStep::Stay);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("インポートするファイル名を指定してください"));
    p.ImpFileText = QStringLiteral("  ");
    EXPECT_EQ(p.BtnNextClick(), TSpanStep::Stay);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("インポートするファイル名を指定してください"));
    // The second path is the temporary folder itself. It exists, so a plain test for existence
    // would accept it; the page asks for a file.
    for (const QString& missing : {kvtest::TempRoot() + QStringLiteral("/Missing.kve"), kvtest::TempRoot()}) {
        p.ImpFileText = missing; // a folder is no file either
        EXPECT_EQ(p.BtnNextClick(), TSpanStep::Stay);
        EXPECT_EQ(boxes.LastText(), QStringLiteral("指定されたインポートファイルが見つかりません"));
    }
    EXPECT_EQ(p.nStage, kv6::kStageImport);
}

TEST_F(ImportPageTest, ExistingFileFinishesWithTheChoice) {
    p.ImpFileText = existing;
    for (int choice = 1; choice <= 3; ++choice) {
        p.ImportChoice = choice;
        // Finishing does not leave the import page, so the same object can be asked again with
        // another choice. The choice is taken over into nImport with each successful finish.
        EXPECT_EQ(p.BtnNextClick(), TSpanStep::Finished);
        EXPECT_EQ(p.nImport, choice);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(AutoAxisNames, EveryStyle) {
    struct {
        int style;
        // Axes are counted from 0. The digit style and the X1 and Y1 styles show the axis number
        // plus one, so axis 2 becomes Y3, while the X0 and Y0 styles show it as it is. The letters
        // end with axis 25 as Z, and axis 26 gets an empty name.
        int axis;
        const char* name;
    } const cases[] = {{kv6::kNameDigits, 0, "1"},  {kv6::kNameDigits, 50, "51"},
                       {kv6::kNameLetters, 0, "A"}, {kv6::kNameLetters, 25, "Z"},
                       {kv6::kNameLetters, 26, ""}, {kv6::kNameX1, 0, "X1"},
                       {kv6::kNameX0, 0, "X0"},     {kv6::kNameX0, 3, "X3"},
                       {kv6::kNameY1, 2, "Y3"},     {kv6::kNameY0, 0, "Y0"}};
    for (const auto& c : cases)
        EXPECT_EQ(kv6::AutoAxisName(c.style, c.axis), QString::fromUtf8(c.name)) << c.style << " " << c.axis;
}

TEST(AutoAxisPage, CountAndLengthChecks) {
    kv::TBoxAnswerer boxes;
    struct {
        const char* count;
        const char* length;
        kv6::TSpanDefField field;
        // The returned field names the entry that is wrong. Fifty spans are the most, as they need
        // 51 axes, which is what the grid can hold. The least length of 0.001 is accepted here,
        // while 0.0009 is refused.
        const char* message;
    } const cases[] = {
        {"51", "6000", kv6::TSpanDefField::Count, "スパン数が最大値を超えています"},
        {"50", "6000", kv6::TSpanDefField::None, ""},
        {"1", "6000", kv6::TSpanDefField::None, ""},
        {"0", "6000", kv6::TSpanDefField::Count, "スパン数の入力が間違っています"},
        {"", "6000", kv6::TSpanDefField::Count, "スパン数の入力が間違っています"},
        {"a", "6000", kv6::TSpanDefField::Count, "スパン数の入力が間違っています"},
        {"-3", "6000", kv6::TSpanDefField::Count, "スパン数の入力が間違っています"},
        {"3", "", kv6::TSpanDefField::Length, "スパン長の入力が間違っています"},
        {"3", "x", kv6::TSpanDefField::Length, "スパン長の入力が間違っています"},
        {"3", "0.0009", kv6::TSpanDefField::Length, "スパン長の入力が間違っています"},
        {"3", "0.001", kv6::TSpanDefField::None, ""},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        // Both outputs start at values no accepted input gives, so an accepted case has to write
        // the count for the comparison below to hold.
        int32_t count = -1;
        float length = -1.0f;
        EXPECT_EQ(kv6::CheckSpanDef(QString::fromUtf8(c.count), QString::fromUtf8(c.length), count, length),
                  c.field)
            << c.count << " " << c.length;
        // The list of boxes is cleared for each case, so an empty expected text also means that no
        // box was shown.
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.count << " " << c.length;
        if (c.field == kv6::TSpanDefField::None) {
            EXPECT_EQ(count, QString::fromUtf8(c.count).toInt());
        }
    }
}

// The form offscreen.
class WizardFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A wizard of its own: the start-up form variable stays unset.
        kv6::InpSpanDefDlg = nullptr;
        dlg.InitialData();
        // Replaces showing the automatic page: the hook fills in its fields, presses OK and
        // returns the result, so no window waits for a user. The test sets style, count and length
        // beforehand and reads afterwards what the page showed when it was opened.
        dlg.ExecSpanDef = [this](kv6::TInpSpanDefDlg& def) {
            ++defShown;
            // Read before the style is changed below, so it holds the preset the wizard chose and
            // not the choice of the test.
            defStyleOnShow = def.CboNameDef->currentIndex();
            defCaption = def.windowTitle();
            def.CboNameDef->setCurrentIndex(style >= 0 ? style : def.CboNameDef->currentIndex());
            def.EditSpanNum->setText(count);
            def.EditSpanLen->setText(length);
            // If OK refuses the input, the result stays 0. Without this line a 1 from an earlier
            // use could pass for an acceptance.
            def.setResult(0);
            def.OkBtnClick();
            return def.result();
        };
    }
    // Row 0 holds the headings, so axis i, counted from 0, is in row i + 1, and span n is in row n
    // of column 2. Cell and SetCell use the item without a check, so it has to exist.
    QTableWidget& Grid() { return *dlg.StringGrid1; }
    QString Cell(int r, int c) { return Grid().item(r, c)->text(); }
    void SetCell(int r, int c, const QString& t) { Grid().item(r, c)->setText(t); }

    // Declared before the dialog, so it is created first and destroyed last and is there for any
    // box shown during the dialog's life.
    kv::TBoxAnswerer boxes;
    kv6::TInpSpanDlg dlg;
    int defShown = 0;
    int defStyleOnShow = -1;
    QString defCaption;
    int style = -1; // -1: leave the style shown
    QString count = QStringLiteral("3");
    QString length = QStringLiteral("6000");
};

TEST_F(WizardFormTest, ButtonsAndTitlesByPage) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("建物の新規作成"));
    EXPECT_FALSE(dlg.BtnBefore->isEnabled());
    EXPECT_EQ(dlg.BtnBefore->text(), QStringLiteral("<< 前へ"));
    EXPECT_EQ(dlg.BtnNext->text(), QStringLiteral("次へ >>"));
    EXPECT_EQ(dlg.LabelTitle->text(), QStringLiteral("X方向スパン長の入力"));
    EXPECT_EQ(dlg.LabelGuide->text(), QStringLiteral("左の軸から順次右へ入力"));
    EXPECT_TRUE(dlg.RadImport0->isChecked());

    // Two names and one span are the least that the page accepts, just enough to reach the next
    // one.
    SetCell(1, 1, QStringLiteral("X1"));
    SetCell(2, 1, QStringLiteral("X2"));
    SetCell(1, 2, QStringLiteral("6000"));
    dlg.BtnNext->click();
    EXPECT_TRUE(dlg.BtnBefore->isEnabled());
    EXPECT_EQ(dlg.LabelTitle->text(), QStringLiteral("Y方向スパン長の入力"));
    EXPECT_EQ(dlg.LabelGuide->text(), QStringLiteral("下の軸から順次上へ入力"));
    SetCell(1, 1, QStringLiteral("Y1"));
    SetCell(2, 1, QStringLiteral("Y2"));
    SetCell(1, 2, QStringLiteral("5000"));
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.LabelTitle->text(), QStringLiteral("階名称の入力"));
    dlg.EditKaiName->setText(QStringLiteral("1F"));
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.nStage, kv6::kStageImport);
    EXPECT_EQ(dlg.LabelTitle->text(), QStringLiteral("データのインポート"));
    EXPECT_EQ(dlg.BtnNext->text(), QStringLiteral("完了"));
    // The path edit and its button depend on the import choice: with no import chosen they are
    // disabled, and choosing an import enables them at once.
    EXPECT_FALSE(dlg.EditImpFile1->isEnabled());
    EXPECT_FALSE(dlg.BtnFile1->isEnabled());
    dlg.RadImport2->setChecked(true);
    EXPECT_TRUE(dlg.EditImpFile1->isEnabled());
    EXPECT_TRUE(dlg.BtnFile1->isEnabled());
    // Takes the place of the file selection window. The path it returns goes into the edit as it
    // is; whether the file exists is not asked at this point.
    dlg.ChooseImportFile = [] { return QStringLiteral("/tmp/Chosen.kve"); };
    dlg.BtnFile1->click();
    EXPECT_EQ(dlg.EditImpFile1->text(), QStringLiteral("/tmp/Chosen.kve"));
    dlg.BtnBefore->click();
    EXPECT_EQ(dlg.BtnNext->text(), QStringLiteral("次へ >>"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(WizardFormTest, GridLayout) {
    // One heading row and 51 axis rows, as the 50 spans at most lie between 51 axes.
    EXPECT_EQ(Grid().rowCount(), 52);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("順番"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("  軸名称"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral(" スパン長 mm"));
    // The numbers are padded with blanks to three characters, so one-digit and two-digit ones line
    // up.
    EXPECT_EQ(Cell(1, 0), QStringLiteral("  1"));
    EXPECT_EQ(Cell(9, 0), QStringLiteral("  9"));
    EXPECT_EQ(Cell(10, 0), QStringLiteral(" 10"));
    EXPECT_EQ(Cell(51, 0), QStringLiteral(" 51"));
    EXPECT_GE(Grid().columnWidth(0), 30);
    EXPECT_GE(Grid().columnWidth(1), 70);
    EXPECT_GE(Grid().columnWidth(2), 85);
    // No heading is cut.
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(Grid().fontMetrics().horizontalAdvance(Cell(0, c)), Grid().columnWidth(c)) << c;
    // and the grid shows all three columns whole.
    EXPECT_GE(Grid().width() - 2 * Grid().frameWidth() - Grid().verticalScrollBar()->sizeHint().width(),
              Grid().columnWidth(0) + Grid().columnWidth(1) + Grid().columnWidth(2));
    EXPECT_FALSE(Grid().item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(Grid().item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(Grid().item(51, 2)->flags() & Qt::ItemIsEditable); // no span after axis 50
}

TEST_F(WizardFormTest, AutomaticNamesPresetOncePerDirection) {
    // The default is 3 spans of 6000: four names, X1 to X4, but three lengths. Row 4 therefore has
    // a name and no span, and row 5 stays empty.
    dlg.LabelInpDefClick();
    EXPECT_EQ(defShown, 1);
    EXPECT_EQ(defStyleOnShow, kv6::kNameX1);
    EXPECT_EQ(defCaption, QStringLiteral("X方向軸名称の自動作成"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("X1"));
    EXPECT_EQ(Cell(4, 1), QStringLiteral("X4"));
    EXPECT_EQ(Cell(5, 1), QString());
    EXPECT_EQ(Cell(3, 2), QStringLiteral("6000"));
    EXPECT_EQ(Cell(4, 2), QString());
    dlg.BtnNext->click();
    ASSERT_EQ(dlg.nStage, kv6::kStageY);
    EXPECT_EQ(dlg.m_SpanNum[0], 3);

    // First use for Y: its own preset; the user takes the letters.
    style = kv6::kNameLetters;
    count = QStringLiteral("2");
    length = QStringLiteral("5000");
    dlg.LabelInpDefClick();
    EXPECT_EQ(defStyleOnShow, kv6::kNameY1);
    EXPECT_EQ(defCaption, QStringLiteral("Y方向軸名称の自動作成"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("A"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("C"));
    // Later uses keep the last style of their own direction: letters for Y,
    // the X box still its own.
    style = -1;
    dlg.LabelInpDefClick();
    EXPECT_EQ(defStyleOnShow, kv6::kNameLetters);
    dlg.BtnBefore->click();
    dlg.LabelInpDefClick();
    // The letters chosen for Y must not carry over to X, though both directions use the same page.
    // The style is therefore kept per direction.
    EXPECT_EQ(defStyleOnShow, kv6::kNameX1);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("X1"));
    // Letters chosen for X: the next X box shows them, the Y box its own.
    style = kv6::kNameLetters;
    dlg.LabelInpDefClick();
    style = -1;
    dlg.LabelInpDefClick();
    EXPECT_EQ(defStyleOnShow, kv6::kNameLetters);
    dlg.BtnNext->click();
    ASSERT_EQ(dlg.nStage, kv6::kStageY);
    dlg.LabelInpDefClick();
    EXPECT_EQ(defStyleOnShow, kv6::kNameLetters);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(WizardFormTest, LettersRunOutAfterZ) {
    style = kv6::kNameLetters;
    // Thirty spans need 31 axes, but the letters name 26. The names in rows 27 to 31 stay empty
    // while all 30 lengths are filled in, so the automatic page accepts what the axis page then
    // refuses.
    count = QStringLiteral("30");
    dlg.LabelInpDefClick();
    EXPECT_EQ(Cell(26, 1), QStringLiteral("Z"));
    for (int axis = 26; axis <= 30; ++axis) EXPECT_EQ(Cell(axis + 1, 1), QString()) << axis;
    EXPECT_EQ(Cell(30, 2), QStringLiteral("6000"));
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.nStage, kv6::kStageX);
    EXPECT_EQ(boxes.LastText(), kBlankAxis);
    // Named by hand, the page is taken.
    for (int axis = 26; axis <= 30; ++axis) SetCell(axis + 1, 1, QStringLiteral("Z%1").arg(axis));
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.nStage, kv6::kStageY);
    EXPECT_EQ(dlg.m_SpanNum[0], 30);
}

TEST_F(WizardFormTest, AutomaticPageLimitsAndZeroStyle) {
    count = QStringLiteral("51");
    dlg.LabelInpDefClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("スパン数が最大値を超えています"));
    // The page refused the count, so its result is 0 and the grid is left as it was.
    EXPECT_EQ(Cell(1, 1), QString()); // nothing filled
    // The largest page: 50 spans and 51 names. Counting from 0, the last axis in row 51 is X50,
    // and the last length is in row 50.
    style = kv6::kNameX0;
    count = QStringLiteral("50");
    dlg.LabelInpDefClick();
    EXPECT_EQ(Cell(1, 1), QStringLiteral("X0"));
    EXPECT_EQ(Cell(51, 1), QStringLiteral("X50"));
    EXPECT_EQ(Cell(50, 2), QStringLiteral("6000"));
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.m_SpanNum[0], 50);
    EXPECT_EQ(dlg.m_Jiku[0][0], QStringLiteral("X0"));
}

TEST_F(WizardFormTest, AutomaticFillReplacesThePage) {
    SetCell(1, 1, QStringLiteral("P"));
    // Ten old lengths against three new spans. Were rows 4 to 10 not emptied, the old lengths
    // would follow the new ones without a gap and be counted as further spans.
    for (int r = 1; r <= 10; ++r) SetCell(r, 2, QStringLiteral("1000"));
    dlg.LabelInpDefClick(); // three spans of 6000
    EXPECT_EQ(Cell(1, 1), QStringLiteral("X1"));
    EXPECT_EQ(Cell(4, 2), QString());
    EXPECT_EQ(Cell(10, 2), QString());
}

TEST_F(WizardFormTest, BadSpanKeepsTheTypedText) {
    SetCell(1, 1, QStringLiteral("X1"));
    SetCell(2, 1, QStringLiteral("X2"));
    SetCell(3, 1, QStringLiteral("X3"));
    SetCell(1, 2, QStringLiteral("6000"));
    SetCell(2, 2, QStringLiteral("abc"));
    dlg.BtnNext->click();
    EXPECT_EQ(boxes.LastText(), kNotPositive);
    EXPECT_EQ(dlg.nStage, kv6::kStageX);
    // After a refused step the grid still shows the typed text, so the form does not overwrite the
    // cell with a converted value.
    EXPECT_EQ(Cell(2, 2), QStringLiteral("abc"));
}

TEST_F(WizardFormTest, OkOnlyFromTheLastPage) {
    SetCell(1, 1, QStringLiteral("X1"));
    SetCell(2, 1, QStringLiteral("X2"));
    SetCell(1, 2, QStringLiteral("6000"));
    dlg.BtnNext->click();
    SetCell(1, 1, QStringLiteral("Y1"));
    SetCell(2, 1, QStringLiteral("Y2"));
    SetCell(1, 2, QStringLiteral("5000"));
    dlg.BtnNext->click();
    dlg.EditKaiName->setText(QStringLiteral("1F"));
    // Letters in the height keep the floor page; an empty height is taken
    // as one to be entered later.
    dlg.EditKaiDaka->setText(QStringLiteral("abc"));
    // Set to 0 so that the later checks show which click ends the dialog: the step onto the import
    // page leaves it at 0, and the next click, on that last page, makes it 1.
    dlg.setResult(0);
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.nStage, kv6::kStageFloor);
    dlg.EditKaiDaka->clear();
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_FLOAT_EQ(dlg.Kaidaka, 0.0f);
    dlg.BtnNext->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.nImport, 0);
    // A new run starts empty.
    dlg.InitialData();
    EXPECT_EQ(dlg.nStage, kv6::kStageX);
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(Cell(1, 2), QString());
    EXPECT_TRUE(dlg.EditKaiName->text().isEmpty());
    EXPECT_FLOAT_EQ(dlg.m_Span[1][1], 0.0f);
}

TEST(SpanGuide, DimensionLineOfEachDirection) {
    kv::TRecordingCanvas x(120, 120);
    kv6::DrawSpanGuide(x, 0);
    // Both ends have to match in the given order, so a line drawn the other way round is not
    // found. The colour separates the blue dimension line from the gray grid lines.
    auto hasLine = [](const kv::TRecordingCanvas& c, QPoint a, QPoint b, kv::TColor colour) {
        for (const auto& r : c.RecordsOf(kv::TDrawOp::Line))
            if (r.Points.size() == 2 && r.Points[0] == a && r.Points[1] == b && r.Pen.Color == colour)
                return true;
        return false;
    };
    EXPECT_TRUE(hasLine(x, {30, 100}, {90, 100}, kv::clBlue));
    EXPECT_FALSE(hasLine(x, {20, 90}, {20, 30}, kv::clBlue));
    // The dotted grid lines of both directions.
    for (int v : {30, 90}) {
        EXPECT_TRUE(hasLine(x, {v, 10}, {v, 110}, kv::clGray));
        EXPECT_TRUE(hasLine(x, {10, v}, {110, v}, kv::clGray));
    }
    EXPECT_EQ(x.RecordsOf(kv::TDrawOp::Line)[0].Pen.Style, kv::psDot);
    const auto* one = x.FindText(QStringLiteral("1"));
    const auto* two = x.FindText(QStringLiteral("2"));
    ASSERT_TRUE(one && two);
    // Canvas y grows downwards, so a larger y means lower on the picture.
    EXPECT_GT(one->Points[0].y(), 100); // under the line
    EXPECT_LT(one->Points[0].x(), two->Points[0].x());
    const auto frame = x.RecordsOf(kv::TDrawOp::Rectangle);
    // One rectangle is expected, so the filled background is drawn a single time.
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].Brush.Color, kv::clWhite);

    kv::TRecordingCanvas y(120, 120);
    kv6::DrawSpanGuide(y, 1);
    // For Y the line runs from 90 up to 30, in the order in which the axes are entered, from the
    // bottom upwards.
    EXPECT_TRUE(hasLine(y, {20, 90}, {20, 30}, kv::clBlue));
    const auto* low = y.FindText(QStringLiteral("1"));
    const auto* high = y.FindText(QStringLiteral("2"));
    ASSERT_TRUE(low && high);
    EXPECT_GT(low->Points[0].y(), high->Points[0].y()); // "1" at the bottom
}

} // namespace
