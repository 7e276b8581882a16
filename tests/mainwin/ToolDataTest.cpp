// The companion-tool dialog: the recent-file list of the registry, the file
// kinds, and starting a tool on a file without a shell.
#include "common/gui/ToolData.h"
#include "mainwin/Companions.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Tests the companion-tool dialog against a prepared registry and folder tree. A test creates
// files with Touch and enters them with Recent before it constructs the dialog, because the list
// is expected to be filled as soon as the dialog exists. Starting a tool is proved with a small
// child program linked under the tools' names: it writes its arguments to the file named by
// KV_CHILD_ARGS_FILE, and RecordedArguments waits for that file. ChildProgram looks in KV_TEST_BIN
// first, then beside the test binary, and returns an empty string if neither holds an executable.
QString ChildProgram() {
    const QStringList folders = {qEnvironmentVariable("KV_TEST_BIN"), QCoreApplication::applicationDirPath()};
    for (const QString& folder : folders) {
        const QFileInfo info(folder + "/kv_test_child");
        // An unset KV_TEST_BIN gives an empty folder, which would otherwise turn the candidate
        // into /kv_test_child at the file system root.
        if (!folder.isEmpty() && info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

using kvtest::TEnvSetting;

class ToolDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Recent files entered by an earlier test would otherwise turn up in this test's list.
        kv::DeleteRegKey("\\SOFTWARE");
        fDir = kvtest::TempRoot() + "/tooldata-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // QFile::link fails when the link name already exists, so links left by an earlier run
        // have to go first.
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir + "/bin/Tools");
        // The blank in this folder name puts a blank into every path that Touch returns.
        QDir().mkpath(fDir + "/data files");
    }
    QString Touch(const QString& name) const {
        const QString path = fDir + "/data files/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    // The number n also decides the row: a higher number is listed nearer the top.
    static void Recent(int n, const QString& path) {
        kv::WriteRegString(kv::kToolRecentKey, QStringLiteral("File%1").arg(n), path);
    }
    // Reads the arguments the child recorded, waiting for the detached start.
    static QStringList RecordedArguments(const QString& file) {
        QDeadlineTimer deadline(30000);
        // If the time runs out, the open below fails and the empty list makes the caller's
        // comparison fail.
        while (!QFileInfo::exists(file) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // A newline after the last argument leaves one empty piece: "a\nb\n" splits into a, b and
        // an empty string. Only that piece is dropped, so an empty last argument would survive.
        if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
        return lines;
    }
    kv::TBoxAnswerer boxes;
    QString fDir;
};

} // namespace

TEST_F(ToolDataTest, RecentFilesListedFromTheHighestNumberAndByKind) {
    const QString slab = Touch("slab one.r01");
    const QString pile = Touch("pile.R12");
    Recent(3, slab);
    // The blanks around the stored path must be trimmed, as the expected list holds the bare path.
    Recent(9, "  " + pile + "  ");
    Recent(5, Touch("notes.txt"));
    Recent(16, Touch("beyond.R17")); // only File1 .. File15 are read
    kv::TToolDataDlg dlg(kv6::ToolKinds());
    ASSERT_EQ(dlg.RecentFileName, (QStringList{pile, slab}));
    ASSERT_EQ(dlg.LvFiles->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = dlg.LvFiles->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("杭基礎の設計"));
    EXPECT_EQ(first->text(1), QStringLiteral("pile"));
    // The folder, shortened in its middle to the width of its column.
    EXPECT_TRUE(first->text(2).endsWith("/data files")) << first->text(2).toStdString();
    EXPECT_LE(QFontMetrics(dlg.font()).horizontalAdvance(first->text(2)), 240);
    EXPECT_EQ(first->toolTip(2), pile);
    EXPECT_EQ(dlg.LvFiles->topLevelItem(1)->text(0), QStringLiteral("スラブの設計"));
    EXPECT_EQ(dlg.LvFiles->topLevelItem(1)->text(1), QStringLiteral("slab one"));
    EXPECT_FALSE(dlg.LabelOpen2->isEnabled());
    dlg.LvFiles->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dlg.LabelOpen2->isEnabled());
}

TEST_F(ToolDataTest, FileKindsByTheLastThreeCharacters) {
    kv::TToolDataDlg dlg(kv6::ToolKinds());
    struct TCase {
        const char* path;
        int kind;
        const char* name;
    };
    // No dot is needed: "/d/xR01" is kind 0 and keeps its whole name, while "a.R01" loses dot and
    // ending. "R0" is shorter than three characters, and "noext01" ends in "t01", which is no
    // kind.
    const TCase cases[] = {
        {"/d/a.R01", 0, "a"},   {"/d/a.r17", 1, "a"},   {"/d/b.s01", 2, "b"}, {"/d/c.d.R10", 3, "c.d"},
        {"/d/e.R12", 4, "e"},   {"/d/a.txt", -1, ""},   {"", -1, ""},         {"R0", -1, ""},
        {"/d/noext01", -1, ""}, {"/d/xR01", 0, "xR01"},
    };
    for (const TCase& c : cases) {
        QString folder, kindName, name;
        // 99 is neither a kind nor -1, so a call that leaves the value unset fails the comparison.
        int kind = 99;
        dlg.ClassifyToolFile(c.path, folder, kind, kindName, name);
        EXPECT_EQ(kind, c.kind) << c.path;
        EXPECT_EQ(name, QString(c.name)) << c.path;
        EXPECT_EQ(kindName.isEmpty(), c.kind < 0) << c.path;
    }
    // A long folder is shortened for the list, its path kept behind the row.
    QString folder, kindName, name;
    int kind = -1;
    // 1 + 20 x 19 + 5 = 386 characters, far too wide for the list; the shortened folder must show
    // the ellipsis character U+2026.
    const QString deep = "/" + QString("verylongfoldername/").repeated(20) + "x.R01";
    dlg.ClassifyToolFile(deep, folder, kind, kindName, name);
    EXPECT_LT(folder.size(), deep.size());
    EXPECT_TRUE(folder.contains(QChar(0x2026)));
}

TEST_F(ToolDataTest, ToolStartsOnAPathWithBlanksAsOneArgument) {
    const QString child = ChildProgram();
    ASSERT_FALSE(child.isEmpty());
    ASSERT_TRUE(QFile::link(child, fDir + "/bin/Tools/__Qelar01"));
    ASSERT_TRUE(QFile::link(child, fDir + "/bin/__Qesar01"));
    const TEnvSetting bin("KV_BIN_DIR", (fDir + "/bin").toUtf8());
    const QString record = fDir + "/args.txt";
    const TEnvSetting argsFile("KV_CHILD_ARGS_FILE", record.toUtf8());

    // A shell would split this name at the blank, end the command at the semicolon and expand
    // $HOME; the child must receive it unchanged.
    const QString slab = Touch("my slab; $HOME.R01");
    Recent(1, slab);
    kv::TToolDataDlg dlg(kv6::ToolKinds());
    dlg.LvFiles->topLevelItem(0)->setSelected(true);
    dlg.LabelOpen2Click();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(RecordedArguments(record), (QStringList{dlg.ToolArgument(0), slab}));

    // Through the file dialog of the kind chosen: the steel sub-beam tool.
    QFile::remove(record);
    const QString steel = Touch("steel beam.S01");
    QStringList offered;
    dlg.ChooseFile = [&](const QStringList& filters) {
        offered = filters;
        return steel;
    };
    dlg.RadTool[2]->setChecked(true);
    dlg.LabelOpen1Click();
    EXPECT_EQ(offered.value(0), QStringLiteral("S小梁の設計(*.S01 *.s01)"));
    // The record of the first start was removed, so this waits for the second child and cannot
    // read the first one's lines.
    EXPECT_EQ(RecordedArguments(record), (QStringList{dlg.ToolArgument(2), steel}));
}

TEST_F(ToolDataTest, MissingToolOrFileIsReported) {
    const TEnvSetting bin("KV_BIN_DIR", (fDir + "/bin").toUtf8());
    const QString footing = Touch("base.R10");
    Recent(1, footing);
    // This file is never created, yet it is listed: the kind comes from the name alone, and its
    // absence is reported only on opening.
    Recent(2, fDir + "/data files/gone.R17");
    kv::TToolDataDlg dlg(kv6::ToolKinds());
    ASSERT_EQ(dlg.LvFiles->topLevelItemCount(), 2);
    dlg.LvFiles->topLevelItem(0)->setSelected(true); // gone.R17 (File2 first)
    dlg.LabelOpen2Click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("このファイルは削除または移動されています"));
    boxes.Clear();
    dlg.LvFiles->clearSelection();
    dlg.LvFiles->topLevelItem(1)->setSelected(true);
    dlg.LabelOpen2Click();
    // This file exists, so the start gets as far as the program, and this test puts no tool into
    // the bin folder.
    EXPECT_EQ(boxes.LastText(), QStringLiteral("実行ファイルが見つかりません"));
    // A file chooser that was cancelled starts nothing and says nothing.
    boxes.Clear();
    dlg.ChooseFile = [](const QStringList&) { return QString(); };
    dlg.LabelOpen1Click();
    EXPECT_TRUE(boxes.Boxes().empty());
}
