// The input echo from the main window: the file menu's command and the end
// of a calculation run, on the sample building.
#include "MainFormFixture.h"
#include "mainwin/Companions.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

using namespace kv6;

namespace {

using kvtest::MainFormTest;

// Reads the echo back as lines without their line ends. Splitting at LF leaves an empty last
// element when the file ends in LF, and that one is dropped so that the count equals the lines
// written. A file that cannot be opened gives an empty list, so the tests assert the size before
// they take first() or last().
QList<QByteArray> EchoLines() {
    QFile f(strEchoFile);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) {
        // The file is opened without the Text flag, so the CR of each CR LF is still there to be
        // checked and then cut off.
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

// What identifies the floor tables in memory.
struct TFloorPrint {
    // The fields are copies of the globals, so a print taken before a command keeps its values
    // while the command reads other floors into the same tables.
    std::array<int16_t, 35> Basic;
    int16_t Columns;
    int16_t Beams;
    QStringList Names;
    bool operator==(const TFloorPrint&) const = default;
};

TFloorPrint CurrentFloorPrint() {
    return {KaiBasic, nColumnInfo, nBeamInfo, BeamName};
}

class EchoCommandTest : public MainFormTest {
protected:
    // The sample open with floor `floor` current on the plan.
    TMainForm& OpenSample(int floor) {
        auto& f = Start();
        CreateForms(&f);
        f.show();
        f.FormPaint();
        const QString path = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
        // The chooser stays in the window after this function has returned, so it holds the path
        // by value.
        kvtest::Of(f).ChooseOpenFile() = [path] { return path; };
        f.Documents().Open();
        EXPECT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
        kvtest::Of(f).CboTarget()->setCurrentIndex(floor);
        f.Floors().Pick();
        EXPECT_EQ(nCurKai, floor);
        return f;
    }
    void TearDown() override {
        FreeForms();
        MainFormTest::TearDown();
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(EchoCommandTest, FileMenuWritesTheEchoAndKeepsTheFloor) {
    auto& f = OpenSample(1);
    const TFloorPrint before = CurrentFloorPrint();
    ASSERT_EQ(QFileInfo(strEchoFile).absolutePath(), QFileInfo(strWorkBase).absolutePath());
    // An echo left from before goes first, so that the lines read below can only come from this
    // command.
    QFile::remove(strEchoFile);
    ASSERT_TRUE(f.Commands().Run("Echo1")) << boxes.LastText().toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    const QList<QByteArray> lines = EchoLines();
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines.first(), QByteArray("<Kelvane>"));
    EXPECT_EQ(lines.last(), QByteArray("</Kelvane>"));
    // The counter takes in the two root tags as well, so it equals the number of lines in the
    // file.
    EXPECT_EQ(nEchoLine, lines.size());
    EXPECT_EQ(nCurKai, 1);
    EXPECT_TRUE(CurrentFloorPrint() == before);
}

TEST_F(EchoCommandTest, UnreadableFloorShowsItsErrorAndLeavesNoEcho) {
    auto& f = OpenSample(1);
    const TFloorPrint before = CurrentFloorPrint();
    // A first good run leaves an echo behind. The second run fails on the missing file of floor 2
    // and must then remove the old echo and set the line count back to 0, or stale output would
    // pass for current.
    ASSERT_TRUE(f.Commands().Run("Echo1"));
    ASSERT_TRUE(QFile::exists(strEchoFile));
    ASSERT_TRUE(QFile::remove(FloorFileName(2)));
    EXPECT_FALSE(f.Commands().Run("Echo1"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastText().contains(QFileInfo(FloorFileName(2)).fileName()))
        << boxes.LastText().toStdString();
    EXPECT_FALSE(QFile::exists(strEchoFile));
    EXPECT_EQ(nEchoLine, 0);
    EXPECT_EQ(nCurKai, 1);
    EXPECT_TRUE(CurrentFloorPrint() == before);
}

TEST_F(EchoCommandTest, RunFromF5WritesTheEchoOfTheSample) {
    auto& f = OpenSample(1);
    const TFloorPrint before = CurrentFloorPrint();
    bMakeEcho = true;
    kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1); // up to the stress analysis
    // The handler is called by hand because setCurrentIndex does not emit activated, the signal of
    // a user's choice.
    f.CboCalcOptClick();
    QFile::remove(strEchoFile);
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    QStringList messages;
    for (int i = 0; i < kvtest::Of(f).LvMessage()->topLevelItemCount(); ++i)
        messages << kvtest::Of(f).LvMessage()->topLevelItem(i)->text(0).trimmed();
    EXPECT_TRUE(messages.contains(QStringLiteral("エコーデータを作成しています。")))
        << messages.join('\n').toStdString();

    const QList<QByteArray> lines = EchoLines();
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines.first(), QByteArray("<Kelvane>"));
    EXPECT_EQ(lines.last(), QByteArray("</Kelvane>"));
    // JikuKaiNum[2] is the index of the top floor: 2 means the floors 0 to 2, and Story Order is
    // that index plus one, so 1 to 3 must appear and 4 must not.
    ASSERT_EQ(JikuKaiNum[2], 2);
    for (int z = 1; z <= 3; ++z)
        EXPECT_EQ(lines.count(QStringLiteral("<Story Order=\"%1\">").arg(z).toLatin1()), 1) << z;
    EXPECT_EQ(lines.count("</Story>"), 3);
    EXPECT_FALSE(lines.contains("<Story Order=\"4\">"));
    EXPECT_EQ(lines.contains("<Ultimate>"), GlobalOpt[kOptRouteX] == 6 || GlobalOpt[kOptRouteY] == 6);
    // Counted in bytes and without the CR LF that EchoLines took off: 97 passes, 98 does not.
    for (const QByteArray& l : lines) EXPECT_LE(l.size(), 97) << l.toStdString();
    EXPECT_EQ(nEchoLine, lines.size());
    EXPECT_EQ(nCurKai, 1);
    EXPECT_TRUE(CurrentFloorPrint() == before);
}

TEST_F(EchoCommandTest, RunEndReportsAnEchoThatCannotBeWritten) {
    auto& f = OpenSample(2);
    const TFloorPrint before = CurrentFloorPrint();
    bMakeEcho = true;
    kvtest::Of(f).CboCalcOpt()->setCurrentIndex(0); // the load calculation only
    f.CboCalcOptClick();
    // The echo's folder is a plain file: the echo cannot be made.
    const QString blocker = strWorkDir + QStringLiteral("/blocker");
    {
        QFile b(blocker);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    }
    const QString echo = strEchoFile;
    strEchoFile = blocker + QStringLiteral("/KVE_1.txt");
    // The run still returns true when its echo fails, unlike Echo1, which returns false; the
    // failure is looked for in the message list.
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    QStringList messages;
    for (int i = 0; i < kvtest::Of(f).LvMessage()->topLevelItemCount(); ++i)
        messages << kvtest::Of(f).LvMessage()->topLevelItem(i)->text(0).trimmed();
    EXPECT_TRUE(messages.contains(
        QStringLiteral("[致命的エラー] 作業ファイルの読み書きに失敗しました。 ( KVE_1.txt )")))
        << messages.join('\n').toStdString();
    // The load calculation stands; only the echo is missing.
    EXPECT_TRUE(bRsltCalc);
    EXPECT_EQ(nEchoLine, 0);
    EXPECT_EQ(nCurKai, 2);
    EXPECT_TRUE(CurrentFloorPrint() == before);
    strEchoFile = echo;
}

} // namespace
