/*
 * Checks what a main window does between its construction and its end: the caption and empty model
 * of an untitled document, the menu tree, the folders taken from the registry, and the work files
 * made and removed. Construction settles paths and names, while the member panel and a file named
 * on the command line wait for the first FormPaint, which the tests call by hand. Tests about
 * message boxes set up an answerer beforehand and look at its record afterwards.
 */
#include "MainFormFixture.h"
#include "model/SettingsGlobals.h"
#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "platform/WorkFolder.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>

using kvtest::MainFormTest;

namespace {

// Returns bare names, hidden files included, of what belongs to one run's base. IsWorkBaseFile
// decides instead of a plain prefix test, because another run's base may begin with the same
// characters.
QStringList BaseFiles(const QString& folder, const QString& base) {
    QStringList files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (kv::IsWorkBaseFile(name, base)) files << name;
    return files;
}

QStringList TopMenus(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    return titles;
}

} // namespace

TEST_F(MainFormTest, NewDocumentCaptionAndEmptyBuilding) {
    auto& f = Start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("無題 - Kelvane Ver.6"));
    EXPECT_EQ(kv6::ApplicationTitle(), QStringLiteral("無題 - Kelvane Ver.6"));
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("無題"));
    EXPECT_TRUE(kvtest::Of(f).CurPath().isEmpty());
    EXPECT_EQ(kv6::nProgVer, 2119);
    EXPECT_EQ(kv6::nKaiFileVer, 302);
    EXPECT_EQ(kv6::JikuKaiNum[2], 0);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 1);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->itemText(0), QStringLiteral("Z1"));
    EXPECT_EQ(kvtest::Of(f).StatusPanel1()->text(),
              QStringLiteral("柱の数： 0,  大梁の数： 0,  定義済み床組の数： 0"));
    // The tables have 301 rows even with no member placed, so their size says nothing about the
    // number of members.
    EXPECT_EQ(kv6::BeamInfo.size(), 301u);
    EXPECT_EQ(kv6::ColumnInfo.size(), 301u);
    EXPECT_FALSE(kvtest::Of(f).Echo1()->isVisible());
    EXPECT_EQ(kv6::strCommentFile, kv6::strWorkBase + "_0.txt");
    EXPECT_EQ(kv6::strEchoFile, kv6::strWorkBase + "_1.txt");
    EXPECT_EQ(kv6::strCommentSave, kv6::strWorkBase + "_2.txt");
    EXPECT_EQ(kvtest::Of(f).HelpFileName(), kv6::strExeDir + "KV6.chm");
}

TEST_F(MainFormTest, FullMainMenu) {
    auto& f = Start();
    EXPECT_EQ(TopMenus(f.menuBar()),
              (QStringList{"ファイル(&F)", "建物(&B)", "階の編集(&S)", "軸の編集(&A)", "部材の編集(&M)",
                           "実行(&R)", "表示(&V)", "ツール(&T)", "ヘルプ(&H)"}));
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // A sample of items from several menus. An empty shortcut string gives an empty QKeySequence,
    // so those rows check that no shortcut is set.
    const Item items[] = {
        {"New1", "データの初期化(&N)", "Ctrl+N"},
        {"Ver521", "Ver.5.2", ""},
        {"Print1", "印刷(&P)...", "Ctrl+P"},
        {"AllStdColY1", "雑壁剛性の基準柱 ( Y )", ""},
        {"ColBar1", "RC･SRC柱配筋の一括入力(&C)...", ""},
        {"InpData1", "データ入力(&P)...", "F3"},
        {"DelMemb1", "部材削除(&D) Del", ""},
        {"ReCalc1", "最初から計算(&R)", "Ctrl+F5"},
        {"Scale7", "250%", ""},
        {"ToolBatCtr2", "拡張", ""},
        {"RunReport1", "耐震診断(&R)...", "Ctrl+F10"},
        {"ToolData1", "二次部材のデータ(&D)...", "F12"},
        {"About1", "バージョン情報(&A)...", ""},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = f.findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
    }
    // Counts the commands below a menu. A submenu adds its contents and not itself, so two
    // commands, a separator and a submenu of three give 5. The lambda gets itself as an argument
    // because it cannot use its own name while its auto type is being deduced.
    auto countItems = [](auto&& self, QMenu* menu) -> int {
        int n = 0;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            n += a->menu() ? self(self, a->menu()) : 1;
        }
        return n;
    };
    int commands = 0;
    for (QAction* top : f.menuBar()->actions()) commands += countItems(countItems, top->menu());
    // The count ignores visibility, so a recent-file item that is hidden at this point is still in
    // it. Adding or removing a command means changing this number.
    EXPECT_EQ(commands, 107); // every command item, the five recent-file items included
    EXPECT_FALSE(kvtest::Of(f).MenuRecent1()->isVisible());
    EXPECT_TRUE(kvtest::Of(f).Scale2()->isChecked()); // zoom step 2 of the defaults

    // A look at one menu as drawn, when asked for (KV_TEST_SHOT names a folder).
    if (!qEnvironmentVariableIsEmpty("KV_TEST_SHOT")) {
        f.show();
        // popup returns at once, unlike exec, so the test can go on and grab the menus while they
        // are open.
        kvtest::Of(f).InpKai1()->popup(f.pos());
        kvtest::Of(f).InpAllKai1()->popup(f.pos() + QPoint(200, 80));
        kvtest::Of(f).InpKai1()->grab().save(qEnvironmentVariable("KV_TEST_SHOT") + "/menu_kai.png");
        kvtest::Of(f).InpAllKai1()->grab().save(qEnvironmentVariable("KV_TEST_SHOT") + "/menu_allkai.png");
        kvtest::Of(f).File1()->popup(f.pos());
        kvtest::Of(f).File1()->grab().save(qEnvironmentVariable("KV_TEST_SHOT") + "/menu_file.png");
    }
}

TEST_F(MainFormTest, FloorFileZeroDuringTheRunAndNothingAfter) {
    // Copied out of the window, because the last check runs after the window is gone.
    QString folder, base;
    {
        auto& f = Start();
        folder = f.WorkBase().Folder();
        base = f.WorkBase().Base();
        ASSERT_FALSE(base.isEmpty());
        EXPECT_TRUE(base.startsWith("KVE"));
        EXPECT_EQ(kv6::strWorkBase, folder + "/" + base);
        const QFileInfo floor0(kv6::FloorFileName(0));
        ASSERT_TRUE(floor0.exists());
        EXPECT_EQ(floor0.size(), 346);
        // A work file written during the run goes with the rest.
        QFile w2(kv6::WorkFileName(2));
        ASSERT_TRUE(w2.open(QIODevice::WriteOnly));
        w2.write("x");
        w2.close();
        kv::TBoxAnswerer answerer;
        EXPECT_TRUE(f.FormCloseQuery());
        f.FormClose();
        // The files have to be gone after FormClose, while the window still exists; the check
        // after the reset makes sure that destruction writes none back.
        EXPECT_TRUE(BaseFiles(folder, base).isEmpty()) << BaseFiles(folder, base).join(",").toStdString();
    }
    form.reset();
    EXPECT_TRUE(BaseFiles(folder, base).isEmpty());
}

TEST_F(MainFormTest, FilesOfAnotherRunStay) {
    auto& f = Start();
    // The name begins with this run's base: with a base of KVE1 it would be KVE10.0. Cleaning up
    // by prefix alone would take it away.
    const QString other = f.WorkBase().Folder() + "/" + f.WorkBase().Base() + "0.0"; // another run's base
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form.reset();
    EXPECT_TRUE(QFileInfo::exists(other));
    // The window leaves this file alone, so the test has to delete it. The check above is
    // non-fatal and lets this line run in either case.
    QFile::remove(other);
}

TEST_F(MainFormTest, DataFolderGetsTheDefaultTables) {
    const QString data = kvtest::TempRoot() + "/userdata";
    QDir(data).removeRecursively();
    // Written before Start, because the constructor turns it into strProgDir, with a slash added,
    // and creates the folder.
    kv::WriteRegString(kvtest::kSharedKey, "UserFile", data);
    auto& f = Start();
    EXPECT_EQ(kv6::strProgDir, data + "/");
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(kvtest::Of(f).BackupPath(), data + "/BAK/");
    EXPECT_TRUE(QFileInfo(data + "/BAK").isDir());
}

TEST_F(MainFormTest, BackupsOffMakesNoBackupFolder) {
    const QString data = kvtest::TempRoot() + "/nobackup";
    QDir(data).removeRecursively();
    kv::WriteRegString(kvtest::kSharedKey, "UserFile", data);
    // Here 1 means no backups: the path stays empty and no BAK folder is made, while the test
    // above, with no value stored, gets both.
    kv::WriteRegInt(kvtest::kSharedKey, "Backup", 1);
    auto& f = Start();
    EXPECT_EQ(kvtest::Of(f).nBackup(), 1);
    EXPECT_TRUE(kvtest::Of(f).BackupPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data + "/BAK"));
}

TEST(CopyDefaultTables, CopiesOnlyMissingFilesAndNeverIntoItsOwnFolder) {
    const QString root = kvtest::TempRoot() + "/tables";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/src");
    QDir().mkpath(root + "/dst");
    // ASSERT_TRUE leaves the lambda and not the test, and it needs a void return type here. The
    // file is closed when f goes out of scope, so the bytes are written before the copy starts.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    write(root + "/src/ShapeH.lst", "new");
    write(root + "/src/Joint-400N.tbl", "joint");
    write(root + "/dst/ShapeH.lst", "user's own");
    kv6::CopyDefaultTables(root + "/src/", root + "/dst/");
    EXPECT_EQ(read(root + "/dst/ShapeH.lst"), QByteArray("user's own"));
    EXPECT_EQ(read(root + "/dst/Joint-400N.tbl"), QByteArray("joint"));
    EXPECT_FALSE(QFileInfo::exists(root + "/dst/ShapeBox.lst")); // not installed, not made up

    // The data folder is the installed folder itself, also when written differently.
    kv6::CopyDefaultTables(root + "/src/", root + "/src/");
    // The two paths name one folder but differ as strings, so comparing their text would not
    // notice it.
    kv6::CopyDefaultTables(root + "/src/", root + "/dst/../src/");
    EXPECT_EQ(read(root + "/src/ShapeH.lst"), QByteArray("new"));
}

TEST_F(MainFormTest, FirstPaintDocksThePanelAndShowsTheToolWindow) {
    auto& f = Start();
    kv::TBoxAnswerer answerer;
    // The first paint finishes the start: it sets bInitialized, drops bSplash and puts the member
    // panel on show.
    f.FormPaint();
    EXPECT_TRUE(kvtest::Of(f).bInitialized());
    EXPECT_FALSE(kvtest::Of(f).bSplash());
    EXPECT_TRUE(kvtest::Of(f).bReDraw());
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1);
    EXPECT_TRUE(answerer.Boxes().empty());
    f.FormPaint(); // a later paint does nothing more
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1);
}

TEST_F(MainFormTest, CommandLineFileIsTakenAsItStands) {
    // A path with "/" in it is opened as it stands (no "/" becomes a blank).
    const QString path = kvtest::TempRoot() + "/a b/c.kve";
    QDir().mkpath(kvtest::TempRoot() + "/a b");
    // WriteDataFile gets nothing but a path and writes the global model, which is therefore reset
    // first.
    kvtest::FreshModel();
    kv6::WriteDataFile(path);
    auto& f = Start(path);
    EXPECT_TRUE(kvtest::Of(f).bFromFile());
    kv::TBoxAnswerer answerer;
    // After construction the file is merely noted in bFromFile; this paint opens it and lowers the
    // flag. For "/a b/c.kve" the document name becomes "c", without folder and ending.
    f.FormPaint();
    EXPECT_FALSE(kvtest::Of(f).bFromFile());
    EXPECT_TRUE(answerer.Boxes().empty()) << answerer.LastText().toStdString();
    EXPECT_EQ(kvtest::Of(f).CurPath(), path);
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("c"));
}

TEST_F(MainFormTest, MissingCommandLineFileIsIgnored) {
    auto& f = Start(kvtest::TempRoot() + "/missing.kve");
    kv::TBoxAnswerer answerer;
    // The flag must be down afterwards although nothing was opened, and no box may come up.
    f.FormPaint();
    EXPECT_FALSE(kvtest::Of(f).bFromFile());
    EXPECT_TRUE(answerer.Boxes().empty());
}

TEST_F(MainFormTest, HelpWithoutHelpFileWarns) {
    auto& f = Start();
    // Set after Start, because the constructor fills in the name of the installed help file.
    kvtest::Of(f).HelpFileName() = kvtest::TempRoot() + "/none.chm";
    kv::TBoxAnswerer answerer;
    Units(f).Help.MenuHelp1Click();
    EXPECT_EQ(answerer.LastText(), QStringLiteral("ヘルプファイルが見つかりません"));
}

TEST_F(MainFormTest, MessageWithoutTopicWarns) {
    auto& f = Start();
    auto* item =
        new QTreeWidgetItem(kvtest::Of(f).LvMessage(), QStringList{QStringLiteral("計算を開始します")});
    // A 0 in the user data means that the message has no topic. ShowTopic takes no argument and
    // works on the list's current item, which has to be set before the call.
    item->setData(0, Qt::UserRole, 0);
    kvtest::Of(f).LvMessage()->setCurrentItem(item);
    kv::TBoxAnswerer answerer;
    f.Messages().ShowTopic();
    EXPECT_EQ(answerer.LastText(), QStringLiteral("このメッセージに関連付けられたトピックはありません"));
}
