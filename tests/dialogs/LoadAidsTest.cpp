// The floor load input aids: the dead-load names kept in "ZelEdit.Ini", the
// live loads of the building code and the wind coefficients.
#include "DialogFixture.h"
#include "dialogs/DefSlab.h"
#include "dialogs/InpLL.h"
#include "dialogs/InpWindLoad.h"
#include "dialogs/LoadName.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Gives each test its own program directory under the temporary root, named after the test, so
// that the names file of one case is not seen by another. The global strProgDir is put back
// afterwards.
class LoadAidsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fOldProgDir = strProgDir;
        strProgDir =
            kvtest::TempRoot() + "/aids-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run may have left. Some cases check that no file exists yet, and
        // an old one would break them.
        QDir(strProgDir).removeRecursively();
        QDir().mkpath(strProgDir);
    }
    void TearDown() override { strProgDir = fOldProgDir; }

    static QStringList Items(const QComboBox* c) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        return items;
    }
    // Runs the name dialog's modal loop with drive acting inside it.
    static void WithNameDialog(TDefSlabDlg& slab, const std::function<void(TLoadNameDlg&)>& drive) {
        bool seen = false;
        // EditLoadNames does not return while the dialog is open, so the work is queued
        // beforehand. The timer fires once the dialog's own loop is running, when it is the active
        // modal window.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<TLoadNameDlg*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = true;
            drive(*d);
            // If drive left the dialog open, it is closed here. Otherwise the modal loop would not
            // end and the test would hang.
            if (d->isVisible()) d->done(2);
        });
        slab.EditLoadNames();
        // Fails when the dialog did not come up, as drive and its checks would then have been
        // skipped silently.
        EXPECT_TRUE(seen);
    }

    QString fOldProgDir;
};

} // namespace

TEST_F(LoadAidsTest, NamesDefaultWithoutFileAndCompleteWritesEveryName) {
    TDefSlabDlg slab;
    slab.SetLoadList();
    for (QComboBox* c : slab.CboDL) EXPECT_EQ(Items(c), DefaultLoadNames());
    ASSERT_EQ(DefaultLoadNames().size(), 6);
    EXPECT_EQ(DefaultLoadNames()[1], "ﾓﾙﾀﾙ");      // half-width, as the file holds them
    EXPECT_FALSE(QFile::exists(ZelEditIniPath())); // nothing written before an edit

    slab.CboDL[0]->setCurrentText("天井");
    // A text that is not in the list has to survive when the combos are refilled after the dialog,
    // as does the chosen name above.
    slab.CboDL[1]->setCurrentText("特注の仕上げ"); // typed, not in the list
    WithNameDialog(slab, [](TLoadNameDlg& d) {
        d.EditName->setText("押えｺﾝｸﾘｰﾄ");
        // The form is driven directly here, so ToForm has to follow before its state can be
        // checked on the labels.
        d.Form.EditNameChange("押えｺﾝｸﾘｰﾄ");
        d.ToForm();
        EXPECT_TRUE(d.LabelAdd->isEnabled());
        d.Form.AddClick();
        d.ToForm();
        // Once the name is in the list, adding it again is disabled.
        EXPECT_FALSE(d.LabelAdd->isEnabled());
        d.OKBtn->click();
    });
    const kv::TIniFile ini(ZelEditIniPath());
    QStringList expected = DefaultLoadNames();
    expected << "押えｺﾝｸﾘｰﾄ";
    // The keys are numbered from 1 without gaps: six default names plus the one added give Name1
    // to Name7.
    EXPECT_EQ(ini.ReadSection("LoadName"),
              QStringList({"Name1", "Name2", "Name3", "Name4", "Name5", "Name6", "Name7"}));
    EXPECT_EQ(ReadLoadNames(ini), expected);
    for (QComboBox* c : slab.CboDL) EXPECT_EQ(Items(c), expected);
    EXPECT_EQ(slab.CboDL[0]->currentText(), "天井");
    EXPECT_EQ(slab.CboDL[1]->currentText(), "特注の仕上げ");

    // A later opening reads the file.
    TDefSlabDlg again;
    again.SetLoadList();
    EXPECT_EQ(Items(again.CboDL[6]), expected);
}

TEST_F(LoadAidsTest, CancelDropsDeletionsAndTheOnlyNameStays) {
    TDefSlabDlg slab;
    slab.SetLoadList();
    WithNameDialog(slab, [](TLoadNameDlg& d) {
        d.Form.ListNameClick(0);
        EXPECT_TRUE(d.Form.DeleteClick());
        // After the first deletion the second name has moved up to row 0, so the same row is
        // chosen again. Six names less two leave 4.
        d.Form.ListNameClick(0);
        EXPECT_TRUE(d.Form.DeleteClick());
        d.ToForm();
        EXPECT_EQ(d.ListName->count(), 4);
        d.CancelBtn->click();
    });
    EXPECT_EQ(Items(slab.CboDL[0]), DefaultLoadNames());
    EXPECT_FALSE(QFile::exists(ZelEditIniPath()));
    // The next opening starts from the combos again.
    WithNameDialog(slab, [](TLoadNameDlg& d) {
        // The cancelled deletions are gone, and with no row chosen yet the delete label is
        // disabled.
        EXPECT_EQ(d.Form.ListName, DefaultLoadNames());
        EXPECT_FALSE(d.LabelDelete->isEnabled());
    });

    TLoadNameForm f;
    f.Start({"天井"});
    f.ListNameClick(0);
    // The list may not become empty, so a deletion that would remove its last name is refused with
    // a message.
    EXPECT_FALSE(f.DeleteClick());
    EXPECT_EQ(Boxes.LastText(), "唯一の項目を削除することは出来ません");
    EXPECT_EQ(f.ListName, QStringList({"天井"}));
}

TEST_F(LoadAidsTest, HandEditedFileIsReadAndOtherSectionsSurvive) {
    {
        // The inner block ends the life of the file object, which closes it and writes it out
        // before anything reads it.
        QFile f(ZelEditIniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is converted to the ANSI code page because the file is read in that encoding
        // and not as UTF-8.
        f.write(kv::ToAnsi(
            "[WallList]\r\nWall1=W15\r\n[LoadName]\r\nName1=床仕上げ\r\nName2=\r\nName3=天井\r\n"));
    }
    TDefSlabDlg slab;
    slab.SetLoadList();
    EXPECT_EQ(Items(slab.CboDL[3]), QStringList({"床仕上げ"})); // up to the first empty name
    // Two names replace a section with three keys. If Name3 were left behind, 天井 would follow the
    // two new names on the next reading, since reading goes on to the first empty name.
    ASSERT_TRUE(StoreLoadNames(slab, {"床仕上げ", "ﾓﾙﾀﾙ"}));
    const kv::TIniFile ini(ZelEditIniPath());
    EXPECT_EQ(ini.ReadString("WallList", "Wall1"), "W15");
    EXPECT_FALSE(ini.ValueExists("LoadName", "Name3"));
    EXPECT_EQ(ReadLoadNames(ini), QStringList({"床仕上げ", "ﾓﾙﾀﾙ"}));

    // A file that cannot be replaced: the warning, the old file, the names
    // still offered for this session.
    ASSERT_TRUE(QDir().mkpath(ZelEditIniPath() + ".new"));
    // A directory now occupies the name of the new file, so it cannot be written and the old file
    // stays. The combos still take the names.
    EXPECT_FALSE(StoreLoadNames(slab, {"天井"}));
    EXPECT_FALSE(Boxes.LastText().isEmpty());
    EXPECT_EQ(ReadLoadNames(kv::TIniFile(ZelEditIniPath())), QStringList({"床仕上げ", "ﾓﾙﾀﾙ"}));
    EXPECT_EQ(Items(slab.CboDL[0]), QStringList({"天井"}));
}

TEST_F(LoadAidsTest, LiveLoadRowsFillTheFourFields) {
    const QStringList rows = LiveLoadRows();
    ASSERT_EQ(rows.size(), 7);
    struct Case {
        int method;
        std::array<QString, 4> want;
    };
    // Row 1 holds 2900, 1800 and 800 N/m2, shown divided by 1000. The second field depends on the
    // method: the average is (2.9 + 1.8) / 2 = 2.35, the same value repeats 2.9, and direct input
    // leaves it alone.
    const Case cases[] = {
        {kLLAverage, {"2.9", "2.35", "1.8", "0.8"}},
        {kLLSame, {"2.9", "2.9", "1.8", "0.8"}},
        {kLLDirect, {"2.9", "typed", "1.8", "0.8"}},
    };
    for (const Case& c : cases) {
        // The second field starts with a marker text, to show whether the method wrote to it.
        std::array<QString, 4> fields{"", "typed", "", ""};
        ASSERT_TRUE(FillLiveLoads(rows[1], c.method, fields));
        EXPECT_EQ(fields, c.want) << c.method;
    }
    std::array<int, 3> v{};
    ASSERT_TRUE(LiveLoadValues(rows[3], v)); // a use with "・" in its name
    EXPECT_EQ(v, (std::array<int, 3>{2900, 2400, 1300}));
    std::array<QString, 4> untouched{"1", "2", "3", "4"};
    // A row with "-" in place of a number does not give three values, so it is refused and the
    // fields keep what they had.
    EXPECT_FALSE(FillLiveLoads("事務室 2900 - 1800", kLLSame, untouched));
    EXPECT_EQ(untouched[0], "1");

    // Into the editor, with the totals shown again.
    TDefSlabDlg slab;
    slab.EditDL[0]->setText("3");
    ApplyLiveLoads(slab, rows[1], kLLAverage);
    EXPECT_EQ(slab.EditLL[1]->text(), "2.35");
    // The dead load of 3 plus the live load of 2.35.
    EXPECT_EQ(slab.LabelTL[1]->text(), "5.35");
    // The editor keeps live loads in hundredths, so 0.8 is held as 80.
    EXPECT_EQ(slab.Form.TempLL[3], 80);

    TInpLLDlg table;
    table.SetData();
    EXPECT_EQ(table.LabelUnit->text(), "N/m2");
    EXPECT_EQ(table.CboMethod->currentText(), "床用と同じ値");
    table.show();
    EXPECT_EQ(table.CboLL->currentIndex(), 0);
    table.hide();
}

TEST_F(LoadAidsTest, WindCoefficientsStoreHundredthsAndRefuseWhatIsNoNumber) {
    // An empty field counts as 0 without a message. 1.005 has no exact binary form and lies just
    // below that value, so it becomes 100 and not 101.
    EXPECT_EQ(WindValues({"-0.4", "0.8", "", "1.005"}), (std::array<int16_t, 4>{-40, 80, 0, 100}));
    EXPECT_TRUE(Boxes.Boxes().empty());
    // In hundredths 400 would be 40000, which does not fit in 16 bits. It becomes 0 with a
    // message, as the text does, while the two valid fields are kept.
    EXPECT_EQ(WindValues({"abc", "0.7", "400", "-0.35"}), (std::array<int16_t, 4>{0, 70, 0, -35}));
    EXPECT_EQ(Boxes.Boxes().size(), 2u); // the text and the value too large
    // The way back from hundredths drops trailing zeros: -40 reads "-0.4" and 5 reads "0.05".
    EXPECT_EQ(WindTexts({-40, 80, 0, 5}), (std::array<QString, 4>{"-0.4", "0.8", "0", "0.05"}));
}
