// The ultimate-capacity tables of the text result view over results set by
// hand: a building of floors 1F, 2F, 3F and RF whose highest general floor
// is 3F.
#include "model/Globals.h"
#include "results/ViewText.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

// Checks the tables and details that the result dialog writes, by comparing the memo's text line
// by line with expected layouts. A test puts conditions in AddCond and figures in the global
// arrays RsltEx, RsltEx2 and RsltEx3, calls a Put method of the dialog, and reads the memo back
// through Lines(). Those globals outlive a test, so SetUp resets them and attaches the memo before
// a table is written. A test that writes again empties the memo first, since expected positions
// count from its first line. The declaration below lets GoogleTest print a QString readably when a
// comparison fails.
void PrintTo(const QString& s, std::ostream* os);

namespace viewtextex_test {

using namespace kv6;

class ViewTextUltimateTest : public ::testing::Test {
protected:
    // FreshModel comes first because the assignments after it set values on top of the fresh
    // model. Floor indexes count from 0: nExTop = 2 is 3F, and JikuKaiNum[2] = 3 makes index 3 the
    // roof level RF.
    void SetUp() override {
        kvtest::FreshModel();
        AddCond.fill(0);
        // With the share on, the FD and WD columns show a percentage; StrengthSumTable also runs
        // with it off.
        AddCond[kAddDRank] = 1;
        nOptA = 1;
        nExStep = 0;
        nExTop = 2;
        JikuKaiNum[2] = 3;
        const char* names[] = {"1F", "2F", "3F", "RF"};
        for (int f = 0; f < 4; ++f) JikuKaiName[size_t(kFloorNameBase + f)] = QString::fromLatin1(names[f]);
        for (auto& f : RsltEx)
            for (auto& d : f)
                for (auto& s : d) s.fill(0.0f);
        for (auto& f : RsltEx2)
            for (auto& d : f)
                for (auto& s : d) s.fill(0);
        for (auto& d : RsltEx3)
            for (auto& s : d) s.fill(0);
        dlg.MemoRslt = &memo;
    }
    // The conditions are cleared after the test too, so they do not linger in the global array;
    // the result arrays and nExStep keep their last values until they are next set.
    void TearDown() override { AddCond.fill(0); }
    // A line break at the end of the memo gives a last empty element, which is why some expected
    // lists end in "".
    QStringList Lines() const { return memo.toPlainText().split('\n'); }
    // Item k of floor f for every direction and sign.
    static void Set(int f, int k, float v) {
        // Because the value goes to each direction and sign, the figures expected do not depend on
        // which pair AddCond selects.
        for (auto& d : RsltEx[size_t(f)])
            for (auto& s : d) s[size_t(k)] = v;
    }
    // Item 0 holds the column group and item 1 the wall or brace group. Codes count from 0, so for
    // columns 0 is FA and 1 is FB.
    static void Group(int f, int item, int16_t code) {
        for (auto& d : RsltEx2[size_t(f)])
            for (auto& s : d) s[size_t(item)] = code;
    }
    static QString Label(const char* name) {
        // The name is padded to five characters between two blanks, so "RF" gives a row start of
        // seven characters.
        return QStringLiteral(" %1").arg(QString::fromLatin1(name), -5) + " ";
    }

    // Declared before dlg, so the memo is destroyed after the dialog that holds a pointer to it.
    QPlainTextEdit memo;
    TViewTextDlg dlg;
};

// A pair is shown when the direction and sign choices both allow it, in the
// order X+, X-, Y+, Y-.
TEST_F(ViewTextUltimateTest, PairsOfTheConditions) {
    struct TCase {
        // For only, 0 means both directions, 1 X and 2 Y; for the signs, 0 means both, 1 positive
        // and 2 negative. The last case sets signX = 2 with Y alone, so the X sign must have no
        // effect.
        int only, signX, signY;
        QStringList titles;
    };
    const TCase cases[] = {
        {0,
         0,
         0,
         {QStringLiteral(" X方向（正荷重時）"), QStringLiteral(" X方向（負荷重時）"),
          QStringLiteral(" Y方向（正荷重時）"), QStringLiteral(" Y方向（負荷重時）")}},
        {1, 0, 0, {QStringLiteral(" X方向（正荷重時）"), QStringLiteral(" X方向（負荷重時）")}},
        {1, 2, 0, {QStringLiteral(" X方向（負荷重時）")}},
        {2, 2, 1, {QStringLiteral(" Y方向（正荷重時）")}},
    };
    for (const TCase& c : cases) {
        // Packs the case into three digits for the failure message: {2, 2, 1} reads 221.
        SCOPED_TRACE(c.only * 100 + c.signX * 10 + c.signY);
        AddCond[kAddDirs] = static_cast<int16_t>(c.only);
        AddCond[kAddSignsX] = static_cast<int16_t>(c.signX);
        AddCond[kAddSignsY] = static_cast<int16_t>(c.signY);
        dlg.ClearMemo();
        dlg.PutCapacityTable();
        QStringList titles;
        for (const QString& l : Lines())
            if (l.startsWith(QStringLiteral(" X方向")) || l.startsWith(QStringLiteral(" Y方向"))) titles << l;
        EXPECT_EQ(titles, c.titles);
        dlg.ClearMemo();
        dlg.PutUltimateDetail();
        QStringList details;
        for (const QString& l : Lines())
            if (l.startsWith(QStringLiteral(" * "))) details << l;
        // Details have a different heading from the table, so the number of pairs is compared here
        // and the wording once after the loop.
        EXPECT_EQ(details.size(), c.titles.size());
    }
    // The conditions of the last case, Y with positive loading, are still in force.
    dlg.ClearMemo();
    dlg.PutUltimateDetail();
    EXPECT_EQ(Lines().value(1), QStringLiteral(" * Y方向 正荷重時"));
}

// The strength ratio rows are floor levels: from the top level (the roof,
// where the top storey's column heads add to the sums) down to one floor
// above nExStep.
TEST_F(ViewTextUltimateTest, StrengthRatioTable) {
    AddCond[kAddDirs] = 1;
    AddCond[kAddSignsX] = 1;
    AddCond[kAddStrengthRatios] = 1;
    // Item 19 is the column sum and item 20 the beam and panel sum: 200 / 250 gives 0.80 for RF,
    // and 500 / 400 gives 1.25 for 3F.
    Set(3, 19, 200.0f);
    Set(3, 20, 250.0f);
    Set(2, 19, 500.0f);
    Set(2, 20, 400.0f);
    Set(1, 19, 300.0f);
    // 0.05 prints as 0 and the ratio column stays empty, instead of showing 300 / 0.05.
    Set(1, 20, 0.05f); // no ratio
    // Floor 0 has figures but gets no row: with nExStep = 0 the last row is index 1, 2F.
    Set(0, 19, 100.0f);
    Set(0, 20, 100.0f);
    dlg.PutStrengthRatioTable();
    const QString rule(72, '-');
    EXPECT_EQ(
        Lines(),
        (QStringList{"", QStringLiteral("柱/梁･パネルの耐力比  単位：kN･m"), "",
                     QStringLiteral(" X方向（正荷重時）"), rule,
                     QStringLiteral(" 階       ΣMpc   Σ{min(1.5Mpb,1.3Mpp)}  ΣMpc/Σ{min(1.5Mpb,1.3Mpp)}"),
                     rule, Label("RF") + QStringLiteral("      200           250               0.80"),
                     Label("3F") + QStringLiteral("      500           400               1.25"),
                     Label("2F") + QStringLiteral("      300             0"), rule, ""}));
    // The last row moves up to index 2, so 3F stays and 2F goes.
    nExStep = 1;
    dlg.ClearMemo();
    dlg.PutStrengthRatioTable();
    EXPECT_FALSE(Lines().join('\n').contains(Label("2F")));
    EXPECT_TRUE(Lines().join('\n').contains(Label("3F")));
}

// Without the ratio calculation the stage sums nothing: every row says
// 未計算 where a zero sum would read as a computed one.
TEST_F(ViewTextUltimateTest, StrengthRatioTableNotComputed) {
    AddCond[kAddDirs] = 1;
    AddCond[kAddSignsX] = 1;
    AddCond[kAddStrengthRatios] = 0;
    dlg.PutStrengthRatioTable();
    const QString rule(72, '-');
    const QString row = QStringLiteral("   未計算        未計算                  -");
    EXPECT_EQ(Lines(),
              (QStringList{"", QStringLiteral("柱/梁･パネルの耐力比  単位：kN･m"), "",
                           QStringLiteral(" X方向（正荷重時）"), rule,
                           QStringLiteral(" 階       ΣMpc   Σ{min(1.5Mpb,1.3Mpp)}  ΣMpc/Σ{min(1.5Mpb,1.3Mpp)}"),
                           rule, Label("RF") + row, Label("3F") + row, Label("2F") + row, rule, ""}));
    // No sum was set, so a zero printed by mistake in a row would show up here.
    EXPECT_FALSE(Lines().join('\n').contains(QStringLiteral(" 0")));
    // With it on, a level whose sum the stage did not gather (no square
    // tube there: -1) says so as well; the others show their sums.
    AddCond[kAddStrengthRatios] = 1;
    Set(3, 19, 200.0f);
    Set(3, 20, 250.0f);
    // Item 20 stays 0 on these two levels: -1 in item 19 alone turns both sums and the ratio into
    // the uncomputed form.
    Set(2, 19, -1.0f);
    Set(1, 19, -1.0f);
    dlg.ClearMemo();
    dlg.PutStrengthRatioTable();
    const QStringList lines = Lines();
    // Stops the test before the indexes up to 9 below could run past the list.
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[7], Label("RF") + QStringLiteral("      200           250               0.80"));
    EXPECT_EQ(lines[8], Label("3F") + row);
    EXPECT_EQ(lines[9], Label("2F") + row);
}

// Column and wall sums with their shares; a floor without column strength
// shows its name alone; without the FD/WD share the two groups show "-";
// a group code outside the list has no name.
TEST_F(ViewTextUltimateTest, StrengthSumTable) {
    AddCond[kAddDirs] = 1;
    AddCond[kAddSignsX] = 1;
    const float columns[] = {400.0f, 300.0f, 200.0f, 100.0f};
    for (int k = 0; k < 4; ++k) {
        // Items 6 to 9 are the column groups and 10 to 13 the wall groups, with items 15 and 16 as
        // their totals. So 400 / 1000 and 200 / 500 both give 40.0 %.
        Set(2, 6 + k, columns[k]);
        Set(2, 10 + k, columns[k] / 2);
        Set(0, 6 + k, columns[k]);
    }
    Set(2, 15, 1000.0f);
    Set(2, 16, 500.0f);
    // A column total of 0.1 counts as no strength, so 2F shows just its name.
    Set(1, 15, 0.1f);
    Set(0, 15, 1000.0f);
    Group(2, 0, 1);
    Group(2, 1, 3);
    // Code 7 is outside the list, so the 1F row ends in blanks where the group name would stand.
    Group(0, 0, 7);
    for (const int share : {1, 0}) {
        SCOPED_TRACE(share);
        AddCond[kAddDRank] = static_cast<int16_t>(share);
        dlg.ClearMemo();
        dlg.PutStrengthSumTable();
        const QStringList lines = Lines();
        const QString fd = share == 1 ? QStringLiteral(" ( 10.0)") : QStringLiteral(" (  -  )");
        const QString wd = share == 1 ? QStringLiteral(" ( 10.0)") : QStringLiteral(" (  -  )");
        const QString top = Label("3F") +
                            QStringLiteral("    400 ( 40.0)    300 ( 30.0)    200 ( 20.0)    100") + fd +
                            QStringLiteral("      FB");
        EXPECT_TRUE(lines.contains(top)) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(Label("2F")));
        EXPECT_TRUE(lines.contains(Label("1F") +
                                   QStringLiteral("    400 ( 40.0)    300 ( 30.0)    200 ( 20.0)    100") +
                                   fd + QStringLiteral("      ")));
        EXPECT_TRUE(lines.contains(Label("3F") +
                                   QStringLiteral("    200 ( 40.0)    150 ( 30.0)    100 ( 20.0)     50") +
                                   wd + QStringLiteral("      WD")));
        EXPECT_TRUE(lines.contains(
            QStringLiteral(" 壁の耐力(kN)の集計と部材群種別  ( )内は全体の耐力に対する比(%)")));
    }

    // A steel building sums its braces, always with their shares.
    nOptA = 0;
    // The share switch is off, yet the brace percentages must remain. Item 13 still holds 50 of
    // the total 500 but has no brace column, so the three shares shown add up to 90 %.
    AddCond[kAddDRank] = 0;
    Group(2, 1, 2);
    dlg.ClearMemo();
    dlg.PutStrengthSumTable();
    const QStringList lines = Lines();
    EXPECT_TRUE(lines.contains(
        QStringLiteral(" プレースの耐力(kN)の集計と部材群種別  ( )内は全体の耐力に対する比(%)")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral(" 階            BA             BB             BC        部材群種別")));
    EXPECT_TRUE(
        lines.contains(Label("3F") + QStringLiteral("    200 ( 40.0)    150 ( 30.0)    100 ( 20.0)      BC")))
        << lines.join('\n').toStdString();
}

TEST_F(ViewTextUltimateTest, CapacityTable) {
    AddCond[kAddDirs] = 1;
    AddCond[kAddSignsX] = 1;
    Set(2, 0, 1234.4f);
    Set(2, 33, 1.23f);
    // Must not appear: item 33 is given, so Ai is 1.23 and not 9.0.
    Set(2, 1, 9.0f);
    Set(2, 4, 456.7f);
    // A wall strength above zero is what makes the wall group WB appear on 3F.
    Set(2, 16, 50.0f);
    Set(2, 18, 0.5f);
    Set(2, 3, 0.4f);
    Set(2, 2, 1.0f);
    Set(2, 5, 300.0f);
    Set(2, 31, 450.0f);
    Group(2, 0, 0);
    Group(2, 1, 1);
    // Ai from item 1 when item 33 is not given; no wall strength; no Qun.
    Set(1, 1, 1.1f);
    Set(1, 31, 100.0f);
    Group(1, 0, 9);
    dlg.PutCapacityTable();
    const QStringList lines = Lines();
    EXPECT_EQ(lines.value(5),
              QStringLiteral(" 階       ΣWi    Ai     Qud     柱の種別     壁の種別  βu    Ds    Fes     "
                             "Qun      Qu     Qu/Qun"));
    // Forces are rounded to whole kN, 456.7 to 457, and the last column is item 31 over item 5:
    // 450 / 300 = 1.50.
    EXPECT_EQ(lines.value(7),
              Label("3F") + QStringLiteral("    1234  1.23     457        FA           WB     0.50  0.40  "
                                           "1.00     300     450      1.50"));
    // Code 9 adds no characters, while the missing wall group is filled with 13 blanks, so this
    // row is two characters shorter than that of 1F. With Qun at 0 the ratio is left out.
    EXPECT_EQ(lines.value(8), Label("2F") + QStringLiteral("       0  1.10       0        ") +
                                  QString(13, ' ') + QStringLiteral("     0.00  0.00  0.00       0     100"));
    // Nothing was set for 1F; its cleared group code 0 still reads as FA.
    EXPECT_EQ(lines.value(9), Label("1F") + QStringLiteral("       0  0.00       0        FA") +
                                  QString(13, ' ') + QStringLiteral("     0.00  0.00  0.00       0       0"));

    nOptA = 0;
    Group(2, 1, 3); // no brace group D
    dlg.ClearMemo();
    dlg.PutCapacityTable();
    EXPECT_EQ(Lines().value(5),
              QStringLiteral(" 階       ΣWi    Ai     Qud     柱の種別  ﾌﾞﾚｰｽの種別  βu    Ds    Fes     "
                             "Qun      Qu     Qu/Qun"));
    EXPECT_TRUE(Lines().value(7).startsWith(Label("3F") +
                                            QStringLiteral("    1234  1.23     457        FA           ") +
                                            QStringLiteral("     0.50")))
        << Lines().value(7).toStdString();
}

TEST_F(ViewTextUltimateTest, DetailOfThePushOver) {
    AddCond[kAddDirs] = 2;
    AddCond[kAddSignsY] = 2;
    // Indexes are direction Y and negative loading, matching the conditions above. Being a
    // reference, it also carries the later change of the reason code into the global array.
    auto& sum = RsltEx3[1][1];
    // Element 0 is the reason code; 4, 2 and 1 are the steps of the elastic limit, the capacity
    // and the end (6, 18, 25); 7, 8 and 10 are the matching drift angles as reciprocals, so 450
    // prints as 1/450.
    sum = {3, 25, 18, 0, 6, 0, 0, 450, 120, 0, 75};
    dlg.PutUltimateDetail();
    EXPECT_EQ(
        Lines(),
        (QStringList{"", QStringLiteral(" * Y方向 負荷重時"), "",
                     QStringLiteral("   保有水平耐力に達したとみなす理由：層間変形角が制限値を超えたため"),
                     "", QStringLiteral("   弾性限界とみなすステップ番号：6"),
                     QStringLiteral("   弾性限界時の最大層間変形角：1/450"), "",
                     QStringLiteral("   保有水平耐力とみなすステップ番号：18"),
                     QStringLiteral("   保有水平耐力時の最大層間変形角：1/120"), "",
                     QStringLiteral("   解析終了時のステップ番号：25"),
                     QStringLiteral("   解析終了時の最大層間変形角：1/75")}));
    // A reason code without a text leaves the line ending at its colon.
    sum[0] = 9;
    dlg.ClearMemo();
    dlg.PutUltimateDetail();
    EXPECT_EQ(Lines().value(3), QStringLiteral("   保有水平耐力に達したとみなす理由："));
}

// The group's buttons choose the tables.
TEST_F(ViewTextUltimateTest, ButtonsChooseTheTables) {
    dlg.RadRslt3->setChecked(true);
    const std::pair<QRadioButton*, QString> cases[] = {
        {dlg.RadEx10, QStringLiteral("柱/梁･パネルの耐力比  単位：kN･m")},
        {dlg.RadEx11, QStringLiteral(" 柱の耐力(kN)の集計と部材群種別  ( )内は全体の耐力に対する比(%)")},
        {dlg.RadEx12, QStringLiteral(" 必要保有水平耐力と保有水平耐力(kN)")},
        {dlg.RadEx13, QStringLiteral(" * X方向 正荷重時")}};
    for (const auto& [button, line] : cases) {
        button->setChecked(true);
        dlg.ShowResultText();
        EXPECT_EQ(Lines().value(1), line);
    }
}

} // namespace viewtextex_test
