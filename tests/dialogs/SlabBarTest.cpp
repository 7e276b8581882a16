// The slab bar list: its section of the settings file, the entry dialog's
// checks, entries edited by hand, the default set and the edge distance.
#include "DialogFixture.h"
#include "dialogs/AllSelCont.h"
#include "dialogs/InpSlabBar.h"
#include "dialogs/LoadName.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/IniFile.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Gives each test its own settings folder under the test root, so the ini file one test writes is
// not seen by the next. Tests that need a file write it with WriteFile; the others start with
// none.
class SlabBarTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Static because gtest builds a new fixture object for each test; a plain member would
        // restart and give every test the folder slabbar-1.
        static int n = 0;
        strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("slabbar-%1/").arg(++n));
        QDir().mkpath(strProgDir);
    }
    // A file that cannot be opened reads as a null string, so a check that some text is absent
    // also passes when there is no file.
    static QString FileText() {
        QFile f(ZelEditIniPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Replaces the whole file and closes it on return. The ASSERT leaves only this function: after
    // a failed open the calling test still goes on.
    static void WriteFile(const QByteArray& text) {
        QFile f(ZelEditIniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// The entry dialog's form after typing the texts and "完了".
bool Confirm(TInpSlabBarDataForm& d, const QString& mark, const std::array<QString, 4>& pitches) {
    // The texts go in after SetData, which fills the controls from the form's members and would
    // overwrite them. Bar choices 0, 1, 2 and 4 are D10, D10D13, D13 and D16; 3, left out here, is
    // D13D16.
    d.Clear();
    d.SetData();
    d.EditMark = mark;
    d.CboBar = {0, 1, 2, 4};
    d.EditPitch = pitches;
    return d.OKClick();
}

void ClickLink(QLabel* label) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
}

} // namespace

// Confirming an empty list must not create a file, but must drop the bare [SlabList] header from
// an existing one. The ini object is still alive when FileText reads, so the change has to be on
// disk when OKClick returns.
TEST_F(SlabBarTest, NoFileOrEmptySectionGivesAnEmptyListAndLeavesNoSection) {
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        QFile::remove(ZelEditIniPath());
        if (withFile) WriteFile("[LoadName]\r\nName1=abc\r\n[SlabList]\r\n");
        TInpSlabBarForm f;
        kv::TIniFile ini(ZelEditIniPath());
        f.Create(ini);
        EXPECT_TRUE(f.strSlabBar.isEmpty());
        EXPECT_TRUE(f.OKClick(ini));
        EXPECT_FALSE(FileText().contains("SlabList"));
        EXPECT_EQ(QFile::exists(ZelEditIniPath()), withFile);
    }
}

TEST_F(SlabBarTest, DeleteRewritesTheSectionWithoutGaps) {
    WriteFile("[SlabList]\r\nList1=S1;D10@200;D10@200;D13@250;D13@250\r\nList2=S2;D13@150;D13@150;D13@200;"
              "D13@200\r\nList3=S3;D16@100;D16@100;D16@100;D16@100\r\n[Other]\r\nKey=1\r\n");
    TInpSlabBarForm f;
    f.Create(kv::TIniFile(ZelEditIniPath()));
    ASSERT_EQ(f.strSlabBar.size(), 3);
    EXPECT_EQ(f.Rows()[1], (QStringList{"S2", "D13@150", "D13@150", "D13@200", "D13@200"}));
    f.ListFocused = true;
    f.Select(1);
    EXPECT_TRUE(f.UpdateEnabled && f.DeleteEnabled);
    ASSERT_TRUE(f.DeleteClick());
    EXPECT_EQ(Boxes.LastText(), "選択されたリストを削除してもよろしいですか？");
    kv::TIniFile ini(ZelEditIniPath());
    ASSERT_TRUE(f.OKClick(ini));
    const kv::TIniFile back(ZelEditIniPath());
    // Deleting index 1 leaves S1 and S3, renumbered List1 and List2, so S3 moves from List3 to
    // List2. Reading through a new TIniFile checks what reached the disk, and [Other] must survive
    // the rewrite.
    EXPECT_EQ(back.ReadSection("SlabList"), (QStringList{"List1", "List2"}));
    EXPECT_TRUE(back.ReadString("SlabList", "List2").startsWith("S3;"));
    EXPECT_EQ(back.ReadString("Other", "Key"), "1");
    EXPECT_EQ(ReadSlabBarList(back).size(), 2);
}

TEST_F(SlabBarTest, EntryDialogChecksMarkAndPitches) {
    TInpSlabBarDataForm d;
    ASSERT_TRUE(Confirm(d, "  S1 ", {"200.95", "200", "250", "100"}));
    EXPECT_EQ(d.strResult, "S1;D10@201;D10D13@200;D13@250;D16@100");
    EXPECT_EQ(d.nPitch, (std::array<int32_t, 4>{201, 200, 250, 100}));

    struct Case {
        QString mark;
        std::array<QString, 4> pitches;
        const char* message;
    };
    // Each row has one fault, so the expected message does not depend on the order of the checks.
    // A blank mark counts as empty, and a ";" would split the stored entry, where it separates the
    // fields.
    const Case refused[] = {
        {" ", {"200", "200", "200", "200"}, "符号は必ず入力してください"},
        {"S;2", {"200", "200", "200", "200"}, "符号に「;」は使用出来ません"},
        {"S2", {"200", "0.05", "200", "200"}, "鉄筋間隔の入力値に誤りがあります"},
        {"S2", {"200", "200", "", "200"}, "鉄筋間隔の入力値に誤りがあります"},
        {"S2", {"200", "200", "200", "40000"}, "鉄筋間隔の入力値に誤りがあります"},
        {"S2", {"-5", "200", "200", "200"}, "鉄筋間隔の入力値に誤りがあります"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE((c.mark + "/" + c.pitches[1] + "/" + c.pitches[2] + "/" + c.pitches[3]).toStdString());
        Boxes.Clear();
        EXPECT_FALSE(Confirm(d, c.mark, c.pitches));
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
        // The same form accepted S1 before the first refusal, so this also shows that no old
        // result is left behind.
        EXPECT_TRUE(d.strResult.isEmpty());
    }
}

TEST_F(SlabBarTest, HandEditedEntriesOpenWithSafeValues) {
    struct Case {
        const char* entry;
        std::array<int32_t, 4> bar;
        std::array<int32_t, 4> pitch;
    };
    // An unknown name such as D19 becomes bar 0 but keeps its pitch of 150. A pitch that is no
    // whole number (abc, 200.5), is negative or is as large as 99999 becomes 0 while the name
    // stays. A field with no "@", or a missing one, gives 0 for both.
    const Case cases[] = {
        {"S1;D13D16@150;D16@100;D13@200;D10D13@300", {3, 4, 2, 1}, {150, 100, 200, 300}},
        {"S1;D19@150;D13@abc;D13@200.5;D13", {0, 2, 2, 0}, {150, 0, 0, 0}},
        {"S1;D13@-20;D13@99999", {2, 2, 0, 0}, {0, 0, 0, 0}},
        {"S1", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const TSlabBarSet set = ParseSlabBarEntry(QString::fromLatin1(c.entry));
        EXPECT_EQ(set.Mark, "S1");
        EXPECT_EQ(set.Bar, c.bar);
        EXPECT_EQ(set.Pitch, c.pitch);
    }
    // Opened in the entry dialog through "更新": the unknown name shows as D10.
    WriteFile("[SlabList]\r\nList1=S1;D19@150;D13@abc;D13@200;D13@200\r\n");
    TInpSlabBarForm f;
    f.Create(kv::TIniFile(ZelEditIniPath()));
    TInpSlabBarDataForm shown;
    f.EditEntry = [&shown](TSlabBarSet& set, bool markEnabled) {
        EXPECT_TRUE(markEnabled);
        shown.strMark = set.Mark;
        shown.nBar = set.Bar;
        shown.nPitch = set.Pitch;
        shown.SetData();
        // False means cancelled: UpdateClick reports no change and the stored text keeps D19 and
        // abc, although the dialog shows D10 and 0.
        return false;
    };
    f.Select(0);
    EXPECT_FALSE(f.UpdateClick());
    EXPECT_EQ(shown.EditMark, "S1");
    EXPECT_EQ(shown.CboBar[0], 0);
    EXPECT_EQ(shown.EditPitch[1], "0");
    EXPECT_EQ(f.strSlabBar[0], "S1;D19@150;D13@abc;D13@200;D13@200");
}

TEST_F(SlabBarTest, DefaultSetAndDistanceCountTheirChanges) {
    // Four bar indexes come first, then four pitches, so the first pitch sits at place 4 here and
    // in SlabPitch[1].
    SetSlabBarDefault({0, 1, 0, 0, 200, 200, 250, 250});
    MatOpt[kMatSlabBarDepth] = 40;
    TInpSlabBarForm f;
    f.Create(kv::TIniFile(ZelEditIniPath()));
    EXPECT_EQ(f.Edit1, "40");
    std::array<int32_t, 4> typedPitch{};
    bool answer = true;
    f.EditEntry = [&](TSlabBarSet& set, bool markEnabled) {
        EXPECT_FALSE(markEnabled);
        EXPECT_EQ(set.Mark, "初期設定値");
        EXPECT_EQ(set.Bar, (std::array<int32_t, 4>{0, 1, 0, 0}));
        set.Pitch = typedPitch;
        return answer;
    };
    // Confirmed unchanged, or cancelled: nothing counted.
    typedPitch = {200, 200, 250, 250};
    EXPECT_FALSE(f.DefaultClick());
    typedPitch = {150, 200, 250, 250};
    answer = false;
    EXPECT_FALSE(f.DefaultClick());
    EXPECT_EQ(f.ModifiedFlag, 0);
    answer = true;
    EXPECT_TRUE(f.DefaultClick());
    EXPECT_EQ(SlabPitch[1], 150);
    EXPECT_EQ(SlabBarDefault()[4], 150);
    EXPECT_EQ(f.ModifiedFlag, 1);

    // The distance: 0, empty, refused or unchanged leave MatOpt alone.
    kv::TIniFile ini(ZelEditIniPath());
    // OKClick still returns true for abc: a bad distance is ignored and does not hold the dialog
    // open. 0.1 is positive but has the same effect as 0.
    for (const char* text : {"0", "", "abc", "40", "0.1"}) {
        SCOPED_TRACE(text);
        f.Edit1 = QString::fromLatin1(text);
        EXPECT_TRUE(f.OKClick(ini));
        EXPECT_EQ(MatOpt[kMatSlabBarDepth], 40);
        EXPECT_EQ(f.ModifiedFlag, 1);
    }
    f.Edit1 = "45.95";
    EXPECT_TRUE(f.OKClick(ini));
    EXPECT_EQ(MatOpt[kMatSlabBarDepth], 46);
    // One for the default set and one for the distance: the flag counts changes, not clicks.
    EXPECT_EQ(f.ModifiedFlag, 2);
}

TEST_F(SlabBarTest, UnwritableFileKeepsTheDialogOpen) {
    // The settings folder is a file: the list cannot be written.
    strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("slabbar-blocked"));
    QFile blocker(strProgDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    strProgDir += QLatin1Char('/');
    TInpSlabBarForm f;
    // The list must not be empty, since confirming an empty list without a file writes nothing and
    // succeeds.
    f.strSlabBar = {"S1;D10@200;D10@200;D13@250;D13@250"};
    f.Edit1 = "50";
    kv::TIniFile ini(ZelEditIniPath());
    EXPECT_FALSE(f.OKClick(ini));
    EXPECT_FALSE(Boxes.LastText().isEmpty());
    EXPECT_NE(MatOpt[kMatSlabBarDepth], 50);
}

TEST_F(SlabBarTest, WindowsListTheEntriesAndFillTheEntryDialog) {
    WriteFile("[SlabList]\r\nList1=S1;D10@200;D10@200;D13@250;D13@250\r\n");
    TInpSlabBarDlg d;
    d.SetData();
    ASSERT_EQ(d.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(d.ListView1->topLevelItem(0)->text(3), "D13@250");
    EXPECT_EQ(d.Edit1->text(), QString::number(MatOpt[kMatSlabBarDepth]));
    EXPECT_FALSE(d.LabelUpdate->isEnabled());
    d.ListView1->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(d.LabelUpdate->isEnabled());

    TInpSlabBarDataDlg e;
    e.SetSet(ParseSlabBarEntry("S2;D16@100;D13D16@125;D13@150;D10@175"), false);
    e.SetData();
    EXPECT_EQ(e.EditMark->text(), "S2");
    EXPECT_FALSE(e.EditMark->isEnabled());
    // EditPitch counts from 0 and nPitch2 from 1: both are the second bar, which goes from 125 to
    // 130 while the other three fields come back as given.
    e.EditPitch[1]->setText("130");
    e.OKBtnClick();
    EXPECT_EQ(e.result(), 1);
    EXPECT_EQ(e.strResult, "S2;D16@100;D13D16@130;D13@150;D10@175");
    EXPECT_EQ(e.nPitch2, 130);
}

// Uses the plain DialogTest fixture, as no settings folder is needed. Labels are counted from 1.
// Closing gives result 2, which is neither Accepted nor Rejected.
TEST_F(DialogTest, AllSelContLinkRunsItsCommandAndStaysOpen) {
    TAllSelContDlg d;
    std::vector<QString> ran;
    d.RunCommand = [&ran](const char* name) {
        ran.push_back(QString::fromLatin1(name));
        return true;
    };
    d.show();
    ASSERT_NE(d.Labels[1], nullptr);
    EXPECT_EQ(d.Labels[1]->text(), "階高");
    ClickLink(d.Labels[1]);
    EXPECT_EQ(ran, (std::vector<QString>{"AllKaidaka1"}));
    EXPECT_TRUE(d.isVisible());
    ClickLink(d.Labels[15]);
    EXPECT_EQ(ran.back(), "AllStdColY1");
    EXPECT_EQ(d.Labels[15]->text(), "雑壁剛性の基準柱 ( Y方向 )");
    d.CloseBtn->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 2);
    for (int i = 1; i <= kAllSelLinkCount; ++i)
        EXPECT_NE(d.Labels[static_cast<std::size_t>(i)], nullptr) << i;
}
