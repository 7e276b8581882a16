// The INI settings file: code page 932 on disk, hand-edited lines kept, and
// a write that fails leaving the previous file.
#include "platform/IniFile.h"

#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using kv::TIniFile;

namespace {

// Gives each test a folder of its own, named after the running test, so the files of one test
// can't reach another. Put() and Get() work on the disk directly, past TIniFile.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fDir = kvtest::TempRoot() + "/ini-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A folder left by an earlier run goes first; an INI file in it would make Loaded() true
        // where the first test expects false.
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir);
    }
    QString Path() const { return fDir + "/ZelEdit.Ini"; }
    void Put(const QByteArray& bytes) const {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Get() const {
        QFile f(Path());
        // The marker tells a file that can't be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString fDir;
};

} // namespace

TEST_F(IniFileTest, JapaneseKeysAndValuesRoundTripInCodePage932) {
    {
        TIniFile ini(Path());
        EXPECT_FALSE(ini.Loaded());
        EXPECT_EQ(ini.ReadString("LoadName", "Name1", "none"), "none");
        ini.WriteString("LoadName", "Name1", "ﾓﾙﾀﾙ");
        ini.WriteString("荷重", "名称", "軽量ｺﾝｸﾘｰﾄ");
        // Name2 is written after another section was begun, yet must land under [LoadName] behind
        // Name1 and not at the end of the file.
        ini.WriteString("LoadName", "Name2", "天井");
        ASSERT_TRUE(ini.UpdateFile());
    }
    const QByteArray bytes = Get();
    // Stored as code page 932 bytes, not UTF-8.
    EXPECT_TRUE(bytes.contains(kv::ToAnsi("名称=軽量ｺﾝｸﾘｰﾄ")));
    EXPECT_FALSE(bytes.contains(QString("天井").toUtf8()));
    EXPECT_EQ(bytes, kv::ToAnsi("[LoadName]\r\nName1=ﾓﾙﾀﾙ\r\nName2=天井\r\n[荷重]\r\n名称=軽量ｺﾝｸﾘｰﾄ\r\n"));

    // A second object reads the file from disk, so nothing can come from the memory of the first.
    const TIniFile back(Path());
    EXPECT_TRUE(back.Loaded());
    EXPECT_EQ(back.ReadString("loadname", "NAME2"), "天井"); // case does not matter
    EXPECT_EQ(back.ReadString("荷重", "名称"), "軽量ｺﾝｸﾘｰﾄ");
    EXPECT_TRUE(back.ValueExists("LoadName", "Name1"));
    EXPECT_FALSE(back.ValueExists("LoadName", "Name3"));
    EXPECT_EQ(back.ReadSection("LoadName"), QStringList({"Name1", "Name2"}));
}

TEST_F(IniFileTest, HandEditedLinesSurviveAWriteAndEraseTakesOneSectionWhole) {
    // The lines end in a bare LF here; the written file is expected with CR LF throughout.
    const QByteArray original = kv::ToAnsi("; 設定ファイル\n"
                                           "[WallList]\n"
                                           "Wall1 = W15 \n"
                                           "this line is broken\n"
                                           "[broken\n"
                                           "\n"
                                           "[LoadName]\n"
                                           "Name1=仕上げ\n"
                                           "# memo\n"
                                           "Name2=\"天井\"\n"
                                           "\n"
                                           "[SlabList]\n"
                                           "Slab1=S1\n");
    Put(original);
    TIniFile ini(Path());
    // Reading drops the blanks around name and value, and the quotes in the check below, while the
    // Wall1 line itself stays in the file as typed.
    EXPECT_EQ(ini.ReadString("WallList", "Wall1"), "W15");
    EXPECT_EQ(ini.ReadString("LoadName", "Name2"), "天井");
    EXPECT_EQ(ini.ReadSection("LoadName"), QStringList({"Name1", "Name2"}));

    ini.WriteString("WallList", "Wall2", "W18");
    // Erasing takes every line from the heading up to [SlabList], the memo and the blank line
    // included. The section written next is therefore a new one at the end of the file.
    ini.EraseSection("LoadName");
    EXPECT_FALSE(ini.SectionExists("LoadName"));
    ini.WriteString("LoadName", "Name1", "ﾃﾞｯｷﾌﾟﾚｰﾄ");
    ASSERT_TRUE(ini.UpdateFile());
    // "[broken" has no closing bracket, so it counts as a line of WallList and not as a heading.
    // Wall2 goes in after it, but before the blank line that ends the section.
    EXPECT_EQ(Get(), kv::ToAnsi("; 設定ファイル\r\n"
                                "[WallList]\r\n"
                                "Wall1 = W15 \r\n"
                                "this line is broken\r\n"
                                "[broken\r\n"
                                "Wall2=W18\r\n"
                                "\r\n"
                                "[SlabList]\r\n"
                                "Slab1=S1\r\n"
                                "[LoadName]\r\n"
                                "Name1=ﾃﾞｯｷﾌﾟﾚｰﾄ\r\n"));
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFile) {
    Put(kv::ToAnsi("[LoadName]\r\nName1=仕上げ\r\n"));
    // The temporary beside the file cannot be made: a folder has its name.
    ASSERT_TRUE(QDir().mkpath(Path() + ".new"));
    TIniFile ini(Path());
    ini.EraseSection("LoadName");
    ini.WriteString("LoadName", "Name1", "天井");
    // The erase and the new value have changed only the object in memory; the disk must still hold
    // the old text.
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(Get(), kv::ToAnsi("[LoadName]\r\nName1=仕上げ\r\n"));
    EXPECT_FALSE(QFile::exists(Path() + ".old"));
}
