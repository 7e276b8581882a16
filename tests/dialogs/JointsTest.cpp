// Girder splice tables: the list dialog's commands over both tables, the
// detail dialog's reading and checks, the strengths it stores and shows.
#include "DialogFixture.h"
#include "dialogs/InpJoint.h"
#include "dialogs/InpJointDetail.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Both splice tables are globals that the cases write to directly, so each test starts from counts
// of zero and zero-filled records.
class JointsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        nJoint400 = nJoint490 = 0;
        for (auto& r : Joint400) r.fill(0);
        for (auto& r : Joint490) r.fill(0);
    }
};

// H-400x200x8x13, flange 8-M20 in two rows with plates 9x410x200 outside
// and 12x410x80 inside, web 6-M20 in two rows with 6x250x280 plates, e 40.
void FillJoint(TInpJointDetailForm& f) {
    // InitData has to run first because it resets the edits: it empties Edit[0] and puts "40" in
    // Edit[15]. Values written before it would be lost.
    f.InitData();
    const char* const edits[16] = {"400", "200", "8",   "13", "8", "6",   "9",   "410",
                                   "200", "12",  "410", "80", "6", "250", "280", "40"};
    for (int i = 0; i < 16; ++i) f.Edit[static_cast<std::size_t>(i)] = QString::fromLatin1(edits[i]);
    // Row 1 of the diameter boxes is stored as 20, that is M20. Below, row 1 of the column boxes
    // is stored as 2 and row 0 as 1, so the stored count is the row plus one.
    f.CboBolt1 = f.CboBolt2 = 1;
    f.CboCol1 = f.CboCol2 = 1;
}

// Section sizes are kept in tenths of a millimetre: 65 and 90 read as 6.5 and 9, so Sized(2000,
// 1000) is listed as H-200x100x6.5x9. Bolts, plates and strengths stay zero.
TJointRecord Sized(int h, int b) {
    TJointRecord r{};
    r[0] = h;
    r[1] = b;
    r[2] = 65;
    r[3] = 90;
    return r;
}

} // namespace

TEST_F(JointsTest, ListAddsUpToNinetyNineAndDeletesAndSorts) {
    TInpJointForm form;
    int edits = 0;
    // Takes the place of the detail dialog. Returning true accepts the record, and adding nMat to
    // the depth shows which table was asked for: table 1 gives 3001.
    form.EditJoint = [&edits](int nMat, TJointRecord& rec, bool fresh) {
        ++edits;
        EXPECT_TRUE(fresh);
        rec = Sized(3000 + nMat, 1500);
        return true;
    };
    // With the count at 98, one place is left, index 98. The records below it can stay zero
    // because Add only appends.
    nJoint490 = 98;
    EXPECT_TRUE(form.Add(1));
    EXPECT_EQ(nJoint490, 99);
    EXPECT_EQ(Joint490[98][0], 3001);
    // The full table is refused before the editor is called, so edits and Modified both stay at 1.
    EXPECT_FALSE(form.Add(1));
    EXPECT_EQ(Boxes.LastText(), "これ以上リストを追加することは出来ません");
    EXPECT_EQ(nJoint490, 99);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(form.Modified, 1);
    EXPECT_FALSE(form.CloseBoxEnabled);

    // An empty list is not sorted, and nothing is asked.
    bool asked = false;
    // The assignment's value is also the return value, so this callback would accept the order if
    // it were ever called.
    form.AskOrder = [&asked](const QStringList&, std::vector<int>&) { return asked = true; };
    Boxes.Clear();
    EXPECT_FALSE(form.Sort(0));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(Boxes.Boxes().empty());

    nJoint400 = 3;
    for (int i = 0; i < 3; ++i) Joint400[static_cast<std::size_t>(i)] = Sized(2000 + 1000 * i, 1000);
    // Selected holds one row index for each table. Deleting the middle of three records moves the
    // last one down to index 1 and clears the place it leaves, hence the check that record 2 has
    // depth 0.
    form.Selected[0] = 1;
    Boxes.Script({kv::TBoxAnswer::Yes});
    EXPECT_TRUE(form.Delete(0));
    EXPECT_EQ(nJoint400, 2);
    EXPECT_EQ(Joint400[0][0], 2000);
    EXPECT_EQ(Joint400[1][0], 4000);
    EXPECT_EQ(Joint400[2][0], 0);

    QStringList offered;
    // The callback gets the size texts in table order and answers with record indices counted from
    // 0. {1, 0} swaps the two records, so the 400 mm girder comes first.
    form.AskOrder = [&offered](const QStringList& sizes, std::vector<int>& order) {
        offered = sizes;
        order = {1, 0};
        return true;
    };
    EXPECT_TRUE(form.Sort(0));
    EXPECT_EQ(offered, (QStringList{"H-200x100x6.5x9", "H-400x100x6.5x9"}));
    EXPECT_EQ(Joint400[0][0], 4000);
    // An order that does not name every record once moves nothing.
    form.AskOrder = [](const QStringList&, std::vector<int>& order) {
        order = {0, 0};
        return true;
    };
    EXPECT_FALSE(form.Sort(0));
    EXPECT_EQ(Joint400[0][0], 4000);
    // One add, one delete and one accepted sort make 3. The refused add and the two refused sorts
    // are not counted.
    EXPECT_EQ(form.Modified, 3);
}

// Each case spoils a single field of a joint that is otherwise accepted, so the message seen can
// only come from that field.
TEST_F(JointsTest, DetailChecks) {
    struct TCase {
        const char* name;
        // Counted from 1, so the loop subtracts 1 to index the zero-based Edit array.
        int edit; // Edit1..Edit16
        const char* text;
        const char* message; // nullptr: accepted
    };
    // The first two rows sit exactly on the limit: 2 x 200 equals the depth of 400, and a web of
    // 200 equals the width of 200. Equality is therefore already refused. Zero web bolts or an
    // empty inner plate thickness is accepted, as those parts may be absent.
    const std::vector<TCase> cases = {
        {"2 tf = H", 4, "200", "H形鋼の寸法に誤りがあります"},
        {"tw = B", 3, "200", "H形鋼の寸法に誤りがあります"},
        {"no H", 1, "", "H形鋼の寸法に誤りがあります"},
        {"H not a number", 1, "abc", "H形鋼の寸法に誤りがあります"},
        {"one flange bolt", 5, "1", "フランジのボルト本数に誤りがあります"},
        {"no outer plate", 7, "0", "フランジの外添板の寸法に誤りがあります"},
        {"no web plate", 13, "", "ウェブの添板の寸法に誤りがあります"},
        {"no web bolts", 6, "0", nullptr},
        {"no inner plates", 10, "", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInpJointDetailForm f;
        FillJoint(f);
        // A marker placed where Ok stores a strength. If it is still -5 after a refusal, the
        // record was not written.
        f.f[20] = -5;
        f.Edit[static_cast<std::size_t>(c.edit - 1)] = QString::fromUtf8(c.text);
        Boxes.Clear();
        const bool ok = f.Ok();
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
            EXPECT_EQ(f.f[20], -5); // nothing stored
        }
    }
}

TEST_F(JointsTest, DetailStoresTheJointWithItsStrengths) {
    TInpJointDetailForm f;
    f.nStat = 1;
    FillJoint(f);
    // 299.96 mm is 2999.6 tenths and must round to 3000. Cutting the fraction off would store
    // 2999.
    f.Edit[0] = "299.96";
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.f[0], 3000);
    // The thickness of 13 is stored in tenths as 130, while bolt counts and the distance of 40 are
    // stored as whole numbers.
    EXPECT_EQ(f.f[3], 130);
    EXPECT_EQ(f.f[4], 8);
    EXPECT_EQ(f.f[13], 6);
    EXPECT_EQ(f.f[5], 20);
    EXPECT_EQ(f.f[6], 2);
    EXPECT_EQ(f.f[15], 2);
    EXPECT_EQ(f.f[19], 40);
    std::array<float, 20> v{};
    ASSERT_TRUE(CalcJoint(1, f.f, v));
    // The two strengths are stored crosswise: field 20 takes result 19 and field 21 takes result
    // 18.
    EXPECT_EQ(f.f[20], kv::Round(v[19]));
    EXPECT_EQ(f.f[21], kv::Round(v[18]));
    // Without this check the two comparisons above would also hold if the calculation returned
    // only zeros.
    EXPECT_GT(f.f[20], 0);
    EXPECT_EQ(JointRowTexts(f.f),
              (QStringList{"H-300x200x8x13", "8-M20", "9x410x200", "12x410x80", "6-M20", "6x250x280", "40"}));

    // A stored diameter outside the list opens as M20 and is stored so.
    f.f[5] = 18;
    // A column count of 7 has no row, so the box falls back to row 0, stored as 1. The diameter
    // falls back to row 1 instead.
    f.f[15] = 7;
    f.SetData();
    EXPECT_EQ(f.Edit[0], "300");
    EXPECT_EQ(f.CboBolt1, 1);
    EXPECT_EQ(f.CboCol2, 0);
    EXPECT_EQ(f.LabelMat, "490N級");
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.f[5], 20);
    EXPECT_EQ(f.f[15], 1);

    f.nStat = 0;
    f.InitData();
    EXPECT_EQ(f.Edit[15], "40");
    EXPECT_TRUE(f.Edit[0].isEmpty());
    // This label has a space before the last character and the 490 one has none. The texts are
    // compared exactly.
    EXPECT_EQ(f.LabelMat, "400N 級");
}

TEST_F(JointsTest, StrengthDisplayMarksTheGoverningValues) {
    TInpJointDetailForm f;
    FillJoint(f);
    const TJointRecord before = f.f;
    f.lblCalcClick();
    std::array<float, 20> v{};
    TJointRecord rec;
    // Reads the edits into a separate record, so the expected strengths come from the same input
    // as the labels without touching f.f.
    ASSERT_TRUE(f.ReadJointEdits(rec));
    ASSERT_TRUE(CalcJoint(0, rec, v));
    // The labels are not in the order of the results: label 0 shows result 3, label 9 result 13,
    // and labels 13 and 14 show results 19 and 18.
    EXPECT_EQ(f.lblResf[0], QString::number(kv::Round(v[3])));
    EXPECT_EQ(f.lblResf[9], QString::number(kv::Round(v[13])));
    EXPECT_EQ(f.lblResf[12], QString::number(kv::Round(v[17])));
    EXPECT_EQ(f.lblResf[13], QString::number(kv::Round(v[19])));
    EXPECT_EQ(f.lblResf[14], QString::number(kv::Round(v[18])));
    EXPECT_EQ(f.lblResf[15], "-");
    EXPECT_EQ(f.lblResf[16], "-");
    std::vector<int> bold;
    for (int i = 0; i < kJointResults; ++i)
        if (f.lblResfBold[static_cast<std::size_t>(i)]) bold.push_back(i);
    // Mu 311.8 = flange plates 290.0 + web edge 21.8 (below the base
    // metal's 225.4 + 99.9); Qu 509.9 by the web plates.
    EXPECT_EQ(bold, (std::vector<int>{1, 8, 11}));
    // Shown only: the record changes through "完了".
    EXPECT_EQ(f.f, before);

    // Thicker flange plates: the base metal decides Mu.
    f.Edit[6] = "16";
    f.lblCalcClick();
    bold.clear();
    for (int i = 0; i < kJointResults; ++i)
        if (f.lblResfBold[static_cast<std::size_t>(i)]) bold.push_back(i);
    // The base metal's 225.4 + 99.9 = 325.3 is now the smaller sum, so bold moves from labels 1
    // and 8 to 0 and 5. Label 11 stays bold, as the web plates were not changed.
    EXPECT_EQ(bold, (std::vector<int>{0, 5, 11}));

    // A faulty joint shows its message and leaves the labels.
    f.Edit[4] = "1";
    f.lblCalcClick();
    EXPECT_EQ(Boxes.LastText(), "フランジのボルト本数に誤りがあります");
    EXPECT_EQ(f.lblResf[15], "-");
}

TEST_F(JointsTest, ListWindowShowsBothTables) {
    nJoint400 = 1;
    Joint400[0] = Sized(3000, 1500);
    // Sized leaves the bolts at zero. The count of 8 and diameter of 20 are what the second column
    // shows as 8-M20.
    Joint400[0][4] = 8;
    Joint400[0][5] = 20;
    TInpJointDlg dlg;
    dlg.SetData(-1);
    EXPECT_EQ(dlg.windowTitle(), "梁継手リスト");
    ASSERT_EQ(dlg.ListView400N->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.ListView490N->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.ListView400N->topLevelItem(0)->text(0), "H-300x150x6.5x9");
    EXPECT_EQ(dlg.ListView400N->topLevelItem(0)->text(1), "8-M20");
    EXPECT_EQ(dlg.ListView400N->headerItem()->text(0), "  形鋼サイズ");
    EXPECT_FALSE(dlg.LabelUpdate[0]->isEnabled());
    dlg.ListView400N->setCurrentItem(dlg.ListView400N->topLevelItem(0));
    // "更新" follows the selection in its own table, so a current row in the 400 list leaves the 490
    // one disabled.
    EXPECT_TRUE(dlg.LabelUpdate[0]->isEnabled());
    EXPECT_FALSE(dlg.LabelUpdate[1]->isEnabled());

    // "更新" through the detail window's controls.
    TInpJointDetailDlg detail;
    // Stands in for the modal run: the record goes into the detail window, its button handler is
    // called directly, and the result is copied back. Returning true lets Update store it.
    dlg.Form.EditJoint = [&](int nMat, TJointRecord& rec, bool) {
        detail.nStat = nMat;
        detail.f = rec;
        detail.SetData();
        EXPECT_EQ(detail.Edit[0]->text(), "300");
        EXPECT_EQ(detail.CboBolt1->currentText(), "M20");
        detail.Edit[0]->setText("350");
        detail.Edit[4]->setText("8");
        // The record came from Sized with no plates, and zero thicknesses for the outer flange
        // plate and the web plate would be refused.
        detail.Edit[6]->setText("9");
        detail.Edit[12]->setText("6");
        detail.OKBtnClick();
        EXPECT_EQ(detail.result(), 1);
        rec = detail.f;
        return true;
    };
    EXPECT_TRUE(dlg.Form.Update(0));
    EXPECT_EQ(Joint400[0][0], 3500);
}
