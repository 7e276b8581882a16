// Document commands of the main window: save and save as, the daily backup,
// the recent files, opening (good and damaged files), the save question of
// every command that drops a document, and the new building with its
// template import.
#include "MainFormFixture.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
// The writer of older layouts that the data file tests use.
#include "support/OldLayoutWriter.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <functional>

using kv::TBoxAnswer;
using kvtest::MainFormTest;

namespace {

// A file that can't be opened reads as an empty array, the same as an empty file, so comparing two
// missing files would pass. Tests that compare contents need files they know were written.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Works on real files in a folder of its own, while the file choosers and message boxes answer
// from fields the test fills. A test sets the answers, runs a command, then checks the window, the
// model globals and the bytes on disk.
class DocumentTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // The counter goes up once per test, giving docs1, docs2 and so on, so tests in one run
        // don't see each other's files. Leftovers of an earlier run under the same number are
        // removed before the folder is made.
        folder = kvtest::TempRoot() + QStringLiteral("/docs%1").arg(++count);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    // A started window whose file choosers answer from the fields below and
    // whose backup folder starts empty.
    kv6::TMainForm& StartForm() {
        auto& f = Start();
        // The choosers read the answer fields when they are called, not when they are installed,
        // so a test may set openAnswer and saveAnswer after this method has returned.
        kvtest::Of(f).ChooseOpenFile() = [this] {
            ++openAsked;
            return openAnswer;
        };
        // The argument is the file name the window proposes. It is kept so that a test can check
        // the proposal as well as the answer.
        kvtest::Of(f).ChooseSaveFile() = [this](const QString& name) {
            ++saveAsked;
            saveAskedName = name;
            return saveAnswer;
        };
        // Tests compare the backup folder with an exact list of names, so a backup left there by
        // an earlier test would make them fail.
        QDir(kvtest::Of(f).BackupPath()).removeRecursively();
        QDir().mkpath(kvtest::Of(f).BackupPath());
        return f;
    }
    QString Path(const QString& name) const { return folder + "/" + name; }
    // Writes the model as it stands into path, outside the window.
    static void WriteModel(const QString& path) {
        // The current floor goes to its floor file before the data file is written, and is loaded
        // again afterwards, so the test continues on the floor it was on. The window's path isn't
        // set here.
        kv6::SaveFloorFile(kv6::nCurKai);
        kv6::WriteDataFile(path);
        kv6::LoadFloor(kv6::nCurKai, 1);
    }
    // A document of the window, saved at path and unchanged.
    void SavedDocument(kv6::TMainForm& f, const QString& path) {
        // The path must already end in .kve: the window adds a missing extension, and the
        // comparison of CurPath with path would then fail. The change counter is raised first, so
        // that its return to 0 shows that the save ran.
        saveAnswer = path;
        kv6::nModify = 1;
        f.Documents().SaveAs();
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_EQ(kvtest::Of(f).CurPath(), path);
        ASSERT_EQ(kv6::nModify, 0);
    }
    QStringList BackupFiles(const kv6::TMainForm& f) const {
        // Gives bare file names. To read a backup, put BackupPath() in front; it ends in a
        // separator, so plain joining works.
        return QDir(kvtest::Of(f).BackupPath()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // Answers the window's message boxes from the scripted list and records what they showed. Call
    // Clear before the step under test, so that Boxes()[0] is the first box of that step.
    kv::TBoxAnswerer boxes;
    QString folder;
    // An empty answer stands for a chooser the user cancelled.
    QString openAnswer, saveAnswer, saveAskedName;
    int openAsked = 0, saveAsked = 0;
    static int count;
};
int DocumentTest::count = 0;

TEST_F(DocumentTest, SaveOnNewDocumentIsSaveAs) {
    auto& f = StartForm();
    ASSERT_TRUE(kvtest::Of(f).CurPath().isEmpty());
    kv6::SpanLen[0][1] = 7200.0f;
    kv6::nModify = 3;
    saveAnswer = Path("First");
    f.Documents().Save();
    EXPECT_EQ(saveAsked, 1);
    // The document has no path yet, so the chooser is offered the name of an untitled document.
    EXPECT_EQ(saveAskedName, QStringLiteral("無題"));
    // The default extension is added.
    EXPECT_EQ(kvtest::Of(f).CurPath(), Path("First.kve"));
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("First"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("First - ") + kv6::strAppTitle);
    EXPECT_EQ(kv6::nModify, 0);
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), 1);
    EXPECT_EQ(kvtest::Of(f).NewFiles()[0], Path("First.kve"));
    ASSERT_TRUE(QFileInfo::exists(Path("First.kve")));
    // The second save writes the same file without asking.
    kv6::nModify = 1;
    // The path is known now, so saveAsked stays at 1, and the counter going back to 0 shows that
    // the file was written.
    f.Documents().Save();
    EXPECT_EQ(saveAsked, 1);
    EXPECT_EQ(kv6::nModify, 0);
}

TEST_F(DocumentTest, SaveAsCancelledChangesNothing) {
    auto& f = StartForm();
    kv6::nModify = 1;
    saveAnswer.clear();
    f.Documents().SaveAs();
    EXPECT_TRUE(kvtest::Of(f).CurPath().isEmpty());
    EXPECT_EQ(kv6::nModify, 1);
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), 0);
}

TEST_F(DocumentTest, TwoSavesOnOneDayMakeOneBackupOfTheFirstState) {
    auto& f = StartForm();
    const QString path = Path("Bld.kve");
    kv6::SpanLen[0][1] = 6100.0f;
    // Puts a first state on disk that the window did not write itself. These are the bytes the
    // backup must hold later.
    WriteModel(path);
    const QByteArray before = Bytes(path);
    openAnswer = path;
    f.Documents().Open();
    ASSERT_EQ(kvtest::Of(f).CurPath(), path);
    // Opening alone makes no backup; the first save does.
    ASSERT_TRUE(BackupFiles(f).isEmpty());

    // The file holds 6100 when opened. The first save backs that up and writes 6200; the second,
    // on the same day, writes 6300 and must leave the backup at 6100 instead of replacing it with
    // 6200.
    kv6::SpanLen[0][1] = 6200.0f;
    kv6::nModify = 1;
    f.Documents().Save();
    kv6::SpanLen[0][1] = 6300.0f;
    kv6::nModify = 1;
    f.Documents().Save();

    const QString name = QStringLiteral("Bld-") + QDate::currentDate().toString("yyyy-MM-dd") + ".kve";
    EXPECT_EQ(BackupFiles(f), QStringList{name});
    // Comparing whole files proves that the backup is the state before the first save, which its
    // name alone can't show.
    EXPECT_EQ(Bytes(kvtest::Of(f).BackupPath() + name), before);
    EXPECT_NE(Bytes(path), before);
    // The document itself holds the last state.
    ASSERT_TRUE(kv6::ReadDataFile(path));
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 6300.0f);
}

TEST_F(DocumentTest, BackupsSwitchedOffWriteNothing) {
    auto& f = StartForm();
    // The value 1 switches backups off. Both ways of saving are tried, since Save would back up
    // the file opened and SaveAs the file newly written.
    kvtest::Of(f).nBackup() = 1;
    const QString path = Path("NoBak.kve");
    WriteModel(path);
    openAnswer = path;
    f.Documents().Open();
    kv6::nModify = 1;
    f.Documents().Save();
    saveAnswer = Path("NoBak2.kve");
    kv6::nModify = 1;
    f.Documents().SaveAs();
    ASSERT_EQ(kvtest::Of(f).CurPath(), Path("NoBak2.kve"));
    EXPECT_TRUE(BackupFiles(f).isEmpty());
}

TEST_F(DocumentTest, SaveAsBacksUpTheNewFile) {
    auto& f = StartForm();
    SavedDocument(f, Path("Fresh.kve"));
    const QString name = QStringLiteral("Fresh-") + QDate::currentDate().toString("yyyy-MM-dd") + ".kve";
    EXPECT_EQ(BackupFiles(f), QStringList{name});
    // For a file made by SaveAs the backup is a copy of what was just written. Save on an opened
    // file differs: there the backup holds the state before the save.
    EXPECT_EQ(Bytes(kvtest::Of(f).BackupPath() + name), Bytes(Path("Fresh.kve")));
}

TEST_F(DocumentTest, FailedWriteKeepsTheOldFileAndTheChange) {
    auto& f = StartForm();
    const QString path = Path("Keep.kve");
    SavedDocument(f, path);
    const QByteArray good = Bytes(path);
    // A count outside its table makes the writer refuse the whole file.
    const int16_t old = kv6::nBraceList;
    kv6::nBraceList = 99;
    // Set by hand, because the failed save must leave the counter at 1: the change is still not on
    // disk.
    kv6::nModify = 1;
    f.Documents().Save();
    // The count is a global shared with later code, so it is put back before the checks, whatever
    // their result.
    kv6::nBraceList = old;
    EXPECT_EQ(Bytes(path), good);
    EXPECT_EQ(kv6::nModify, 1);
    // The writing flag must be cleared on the failure path too, not just after a good save.
    EXPECT_FALSE(kvtest::Of(f).bWriting());
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("入出力エラー")));
}

// Both lists run from the oldest to the newest file, so the file opened last is expected at the
// end.
struct RecentCase {
    const char* name;
    std::vector<QString> opened;
    std::vector<QString> expected;
};

class RecentFilesTest : public DocumentTest, public ::testing::WithParamInterface<RecentCase> {};

TEST_P(RecentFilesTest, List) {
    auto& f = StartForm();
    // The names go straight into the list, so no such files have to exist.
    for (const QString& p : GetParam().opened) f.Documents().AddRecentFile(p);
    // Must be an ASSERT: the loop below uses the window's count as an index into the expected
    // list.
    ASSERT_EQ(kvtest::Of(f).NumNewFiles(), static_cast<int>(GetParam().expected.size()));
    for (int i = 0; i < kvtest::Of(f).NumNewFiles(); ++i)
        EXPECT_EQ(kvtest::Of(f).NewFiles()[i], GetParam().expected[i]) << i;
}

// Reopening a listed file moves it to the end: A B C D A gives B C D A. The list holds five, so a
// sixth file pushes out the oldest, A. Reopening C in a full list drops nothing, as C leaves its
// old place first.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesTest,
    ::testing::Values(RecentCase{"Reopened", {"A", "B", "C", "D", "A"}, {"B", "C", "D", "A"}},
                      RecentCase{"Six", {"A", "B", "C", "D", "E", "F"}, {"B", "C", "D", "E", "F"}},
                      RecentCase{"SameTwice", {"A", "A"}, {"A"}},
                      RecentCase{
                          "FullReopenMiddle", {"A", "B", "C", "D", "E", "C"}, {"A", "B", "D", "E", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, OpeningAddsToTheRecentFiles) {
    auto& f = StartForm();
    std::vector<QString> paths;
    for (const char* n : {"A", "B", "C", "D"}) {
        paths.push_back(Path(QString::fromLatin1(n) + ".kve"));
        WriteModel(paths.back());
    }
    // The same order as the Reopened case, but through the real open command: the first file moves
    // to the end, which leaves the second one in front.
    for (int i : {0, 1, 2, 3, 0}) {
        openAnswer = paths[i];
        f.Documents().Open();
    }
    ASSERT_EQ(kvtest::Of(f).NumNewFiles(), 4);
    EXPECT_EQ(kvtest::Of(f).NewFiles()[0], paths[1]);
    EXPECT_EQ(kvtest::Of(f).NewFiles()[3], paths[0]);
}

TEST_F(DocumentTest, MissingRecentFileWarnsAndKeepsTheLists) {
    auto& f = StartForm();
    const QString doc = Path("Here.kve");
    SavedDocument(f, doc);
    // OldFiles is the list that OpenRecentFile picks from, and its argument counts from 1: 1 means
    // OldFiles()[0]. NewFiles is the separate list that opening and saving add to.
    kvtest::Of(f).OldFiles()[0] = Path("Gone.kve");
    kvtest::Of(f).OldFiles()[1] = doc;
    kvtest::Of(f).NumOldFiles() = 2;
    // A copy, taken after SavedDocument has added its own entry, to compare with the list after
    // the failed open.
    const auto newFiles = kvtest::Of(f).NewFiles();
    const int numNew = kvtest::Of(f).NumNewFiles();
    boxes.Clear();
    f.Documents().OpenRecentFile(1);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("このファイルは移動または削除されています。"));
    EXPECT_EQ(kvtest::Of(f).NumOldFiles(), 2);
    EXPECT_EQ(kvtest::Of(f).OldFiles()[0], Path("Gone.kve"));
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), numNew);
    EXPECT_EQ(kvtest::Of(f).NewFiles(), newFiles);
    EXPECT_EQ(kvtest::Of(f).CurPath(), doc);
}

TEST_F(DocumentTest, RecentFileOpensWithoutJoiningTheList) {
    auto& f = StartForm();
    const QString doc = Path("Old.kve");
    kv6::JikuKaiName[0] = QStringLiteral("XA");
    WriteModel(doc);
    // The model gets another name than the file, so that finding XA later proves the file was
    // read.
    kv6::JikuKaiName[0] = QStringLiteral("X1");
    kvtest::Of(f).OldFiles()[0] = doc;
    kvtest::Of(f).NumOldFiles() = 1;
    f.Documents().OpenRecentFile(1);
    EXPECT_EQ(kvtest::Of(f).CurPath(), doc);
    EXPECT_EQ(kv6::JikuKaiName[0], QStringLiteral("XA"));
    // A file opened from the old list isn't added to the new one, unlike one opened through the
    // chooser.
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), 0);
}

TEST_F(DocumentTest, OpenRunsAfterOpen) {
    auto& f = StartForm();
    // Two spans in X, one in Y and three floors. The checks below follow from this: 3 entries in
    // the floor box and JikuKaiNum[0] equal to 2, a count of spans and not of axes.
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3000});
    const QString path = Path("Tower.kve");
    WriteModel(path);
    // Whatever the window held before.
    kv6::nCurKai = 2;
    // Every counter starts above 0, so a zero after the open can only come from the reset.
    kv6::nModify = kv6::nModGeom = kv6::nModPre = kv6::nModCalc = kv6::nModMat = kv6::nModEx = kv6::nModRep =
        5;
    f.Messages().Add(QStringLiteral("old"), 0);
    openAnswer = path;
    // The raised nModify makes Open ask first; No lets it go on without saving.
    boxes.Script({TBoxAnswer::No});
    f.Documents().Open();
    EXPECT_EQ(kv6::nCurKai, 0);
    for (int32_t c :
         {kv6::nModify, kv6::nModGeom, kv6::nModPre, kv6::nModCalc, kv6::nModMat, kv6::nModEx, kv6::nModRep})
        EXPECT_EQ(c, 0);
    EXPECT_EQ(kvtest::Of(f).CurPath(), path);
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("Tower"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tower - ") + kv6::strAppTitle);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 3);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 0);
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItemCount(), 0);
    EXPECT_EQ(kv6::JikuKaiNum[0], 2);
    // Floor 0 is loaded with its derived data: a column at every point.
    EXPECT_EQ(kv6::nColumnNum, 6);
}

// A file that is not a building, or a document cut short, is refused and
// the window keeps the building it had: its name, floor, page, the edits
// not yet saved and their save question.
struct BadFile {
    const char* name;
    // Makes the damaged content out of the bytes of a good file, so that a case can cut down a
    // real document.
    std::function<QByteArray(const QByteArray& good)> bytes;
    // The refusal's text for the file at this path.
    std::function<QString(const QString& path)> refusal;
};

class FailedOpenTest : public DocumentTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FailedOpenTest, KeepsTheDocument) {
    auto& f = StartForm();
    const QString good = Path("Good.kve");
    kvtest::BuildRegularBuilding({6000, 7000}, {5000}, {0, 3500, 3200});
    WriteModel(good);
    // With no change pending the first open asks nothing, so no answer has to be scripted for it.
    kv6::nModify = 0;
    openAnswer = good;
    ASSERT_TRUE(f.Documents().Open());
    const QByteArray goodBytes = Bytes(good);
    const QString bad = Path(QStringLiteral("%1.kve").arg(GetParam().name));
    {
        // The block closes the file, which puts its bytes on disk before they are read back and
        // opened.
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(GetParam().bytes(goodBytes));
    }
    const QByteArray badBytes = Bytes(bad);
    // On the second floor, with an edit not saved: a renamed axis.
    f.Floors().Step(1);
    ASSERT_EQ(kv6::nCurKai, 1);
    kv6::JikuKaiName[0] = QStringLiteral("XQ");
    kv6::nModify = 1;
    openAnswer = bad;
    boxes.Clear();
    // No gives up the edit only if the open succeeds. This one is refused, so the renamed axis and
    // the counter must both still be there afterwards.
    boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(f.Documents().Open());
    EXPECT_GE(boxes.Boxes().size(), 2u); // the save question and the refusal
    EXPECT_EQ(boxes.Boxes()[1].text, GetParam().refusal(bad));
    EXPECT_EQ(kvtest::Of(f).CurPath(), good);
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("Good"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Good - ") + kv6::strAppTitle);
    // X spans, last floor index (three floors, so 2), current floor and column count together show
    // that neither the building's frame nor the loaded floor was replaced.
    EXPECT_EQ(kv6::JikuKaiNum[0], 2);
    EXPECT_EQ(kv6::JikuKaiNum[2], 2);
    EXPECT_EQ(kv6::JikuKaiName[0], QStringLiteral("XQ"));
    EXPECT_EQ(kv6::nCurKai, 1);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 3);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
    EXPECT_EQ(kv6::nColumnNum, 6);
    EXPECT_EQ(kv6::nModify, 1);
    EXPECT_EQ(Bytes(bad), badBytes);
    EXPECT_EQ(Bytes(good), goodBytes);
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), 1); // only the good one
    auto* log = kvtest::Of(f).LvMessage();
    ASSERT_GT(log->topLevelItemCount(), 0);
    // Joins both columns of the last log line, so the check doesn't depend on which of them holds
    // the text.
    const QString last = log->topLevelItem(log->topLevelItemCount() - 1)->text(1) +
                         log->topLevelItem(log->topLevelItemCount() - 1)->text(0);
    EXPECT_TRUE(last.contains(QStringLiteral("開いていたデータはそのままです"))) << last.toStdString();
    // The edit is still there to be saved over the good file.
    boxes.Clear();
    f.Documents().Save();
    // The path of the good file survived the refusal, so Save writes there without asking for a
    // name.
    EXPECT_EQ(saveAsked, 0);
    EXPECT_NE(Bytes(good), goodBytes);
    // Changes the name in memory, so that XQ after the read can only come from the saved file.
    kv6::JikuKaiName[0] = QStringLiteral("X1");
    ASSERT_TRUE(kv6::ReadDataFile(good));
    EXPECT_EQ(kv6::JikuKaiName[0], QStringLiteral("XQ"));
}

// Text is no building at all; Truncated keeps the first third of a good file, so its start is
// genuine and the error comes up during reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOpenTest,
    ::testing::Values(
        // Another format names the file it refused; a document cut short
        // is a read error of the building's own format.
        BadFile{"Text", [](const QByteArray&) { return QByteArray("Floor list\r\n1F 3500\r\n"); },
                [](const QString& path) {
                    return QStringLiteral("このデータ形式は互換性がありません\n") + QDir::toNativeSeparators(path);
                }},
        BadFile{"Truncated", [](const QByteArray& good) { return good.left(good.size() / 3); },
                [](const QString&) { return QStringLiteral("データ読込み時にエラーが発生しました。"); }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Without a private copy of the open document no file is read over it:
// the open is refused with a message and the window keeps its building.
TEST_F(DocumentTest, OpenWithoutACopyOfTheDocumentIsRefused) {
    auto& f = StartForm();
    const QString other = Path("Other.kve");
    // The two buildings differ in X spans (1 against 2) and in last floor index (1 against 2), so
    // the counts at the end tell which one the window holds.
    kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500});
    WriteModel(other);
    const QString good = Path("Good.kve");
    kvtest::BuildRegularBuilding({6000, 7000}, {5000}, {0, 3500, 3200});
    WriteModel(good);
    openAnswer = good;
    ASSERT_TRUE(f.Documents().Open());
    // Keeps the save question away, so the last box is the refusal.
    kv6::nModify = 0;
    {
        // A folder for temporary files where nothing can be made (even by
        // the superuser; a missing one would fall back to /tmp).
        const kvtest::TEnvSetting tmp("TMPDIR", QByteArray("/proc"));
        openAnswer = other;
        boxes.Clear();
        EXPECT_FALSE(f.Documents().Open());
    }
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("控えを作れないため"))) << boxes.LastText().toStdString();
    EXPECT_EQ(kvtest::Of(f).CurPath(), good);
    EXPECT_EQ(kv6::JikuKaiNum[0], 2);
    EXPECT_EQ(kv6::JikuKaiNum[2], 2);
    // The list holds the good file alone: a refused open doesn't add its file.
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), 1);
}

// The save question of every command that drops a document.
struct DropCommand {
    const char* name;
    std::function<void(kv6::TMainForm&)> run;
};

// Runs each of the four commands with each of the three answers, which makes 12 tests.
class SaveQuestionTest : public DocumentTest,
                         public ::testing::WithParamInterface<std::tuple<DropCommand, TBoxAnswer>> {};

TEST_P(SaveQuestionTest, AnswerDecides) {
    const auto& [command, answer] = GetParam();
    auto& f = StartForm();
    const QString doc = Path("Doc.kve");
    const QString other = Path("Other.kve");
    // Written before the document is saved, so that Open and Recent have a real second file to go
    // to.
    WriteModel(other);
    SavedDocument(f, doc);
    const QByteArray saved = Bytes(doc);
    openAnswer = other;
    kvtest::Of(f).OldFiles()[0] = other;
    kvtest::Of(f).NumOldFiles() = 1;
    bool dialogShown = false;
    // Accepts the dialog with the values the window passes in, so NewBuilding can run to its end
    // when the answer allows it.
    kvtest::Of(f).ShowNewBuildingDialog() = [&dialogShown](kv6::TNewBuildingInput&) {
        dialogShown = true;
        return true;
    };
    // This span marks the unsaved edit. Cancel must keep it in memory, No must leave the file as
    // it was, and Yes must bring it into the file before the document is dropped.
    kv6::SpanLen[0][1] = 8100.0f;
    kv6::nModify = 1;
    boxes.Clear();
    boxes.Script({answer});
    command.run(f);
    // Must be an ASSERT, since the next lines read the first box.
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("データが変更されています。このデータを保存しますか？"));
    EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::QuestionCancel);
    if (answer == TBoxAnswer::Cancel) {
        EXPECT_EQ(kvtest::Of(f).CurPath(), doc);
        EXPECT_EQ(kv6::nModify, 1);
        EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 8100.0f);
        EXPECT_EQ(Bytes(doc), saved);
        // For NewBuilding this fixes the order: the question comes before the dialog, and Cancel
        // stops the command before the dialog opens.
        EXPECT_FALSE(dialogShown);
        return;
    }
    EXPECT_NE(kvtest::Of(f).CurPath(), doc); // the command went on
    if (answer == TBoxAnswer::No) {
        EXPECT_EQ(Bytes(doc), saved);
    } else {
        EXPECT_NE(Bytes(doc), saved);
        // Reads the saved file over the model, which by now belongs to the document the command
        // went on to.
        ASSERT_TRUE(kv6::ReadDataFile(doc));
        EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 8100.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SaveQuestionTest,
    ::testing::Combine(
        ::testing::Values(
            DropCommand{"New",
                        [](kv6::TMainForm& f) { f.Documents().New(); }},
            DropCommand{"Open",
                        [](kv6::TMainForm& f) { f.Documents().Open(); }},
            DropCommand{"Recent", [](kv6::TMainForm& f) { f.Documents().OpenRecentFile(1); }},
            DropCommand{"NewBuilding",
                        [](kv6::TMainForm& f) { f.Documents().NewBuilding(); }}),
        ::testing::Values(TBoxAnswer::Cancel, TBoxAnswer::No, TBoxAnswer::Yes)),
    [](const auto& info) {
        // Joins command and answer into names such as NewCancel, which keeps the names different
        // across all combinations.
        const TBoxAnswer a = std::get<1>(info.param);
        const char* answer = a == TBoxAnswer::Cancel ? "Cancel" : a == TBoxAnswer::No ? "No" : "Yes";
        return std::string(std::get<0>(info.param).name) + answer;
    });

TEST_F(DocumentTest, YesWhoseSaveIsCancelledStays) {
    auto& f = StartForm();
    kv6::nModify = 1;
    // The document has no path, so Yes leads to the save chooser, and the empty answer cancels it.
    // The whole command must then stop, or the edit would be lost without having been saved.
    saveAnswer.clear();
    boxes.Script({TBoxAnswer::Yes});
    kv6::SpanLen[0][1] = 7700.0f;
    f.Documents().New();
    EXPECT_EQ(saveAsked, 1);
    EXPECT_EQ(kv6::nModify, 1);
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 7700.0f);
}

TEST_F(DocumentTest, UnchangedDocumentIsDroppedWithoutAQuestion) {
    auto& f = StartForm();
    SavedDocument(f, Path("Quiet.kve"));
    boxes.Clear();
    f.Documents().New();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(kvtest::Of(f).CurPath().isEmpty());
    EXPECT_EQ(kv6::nModify, 0);
    // The building of a fresh document has a single X span.
    EXPECT_EQ(kv6::JikuKaiNum[0], 1);
}

// A template document with two sub-beam sections and one slab load entry.
void WriteTemplate(const QString& path) {
    // Two floors with members, so the floor records must be passed over.
    kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500});
    // The list counters hold the last index, not the number of entries: 1 means two sections, 0
    // means one entry and -1 an empty list.
    kv6::nSubBeamList = 1;
    kv6::SubBeamList[0].fill(0);
    kv6::SubBeamList[0][0] = 1;
    // A value near the end of the entry, different from 0, shows whether an import brought the
    // whole entry or only its first items.
    kv6::SubBeamList[0][19] = 77;
    kv6::SubBeamList[1].fill(0);
    kv6::SubBeamList[1][0] = 2;
    kv6::SubBeamName = QStringList{QStringLiteral("b1;0"), QStringLiteral("b2;1")};
    kv6::nSlabList = 0;
    kv6::SlabList[0].Room = QStringLiteral("事務室");
    kv6::SlabList[0].Mark = {0, -1, -1};
    kv6::SlabList[0].LiveLoad = {2900, 1800, 800, 0};
    kv6::SlabList[0].Thick = 150;
    kv6::SlabName = QStringList{QStringLiteral("S1;0")};
    // Floor first, then data file, as in WriteModel. The lists stay in the model afterwards, so a
    // test expecting an empty list after a new building also proves that the old one was cleared.
    kv6::SaveFloorFile(0);
    kv6::WriteDataFile(path);
}

// The import value picks the lists taken from the file: 0 none, 1 the slab list, 2 the sub-beam
// list, 3 both.
kv6::TNewBuildingInput NewInput(int import, const QString& file) {
    kv6::TNewBuildingInput in;
    for (int i = 0; i < 51; ++i) {
        in.m_Jiku[0][i] = QStringLiteral("X%1").arg(i + 1);
        in.m_Jiku[1][i] = QStringLiteral("Y%1").arg(i + 1);
    }
    in.m_Span[0].fill(0);
    in.m_Span[1].fill(0);
    // Spans start at index 1, and index 0 stays 0. With m_SpanNum of 2 and 1, the entries used are
    // 1 and 2 in X and 1 in Y.
    in.m_Span[0][1] = 6000;
    in.m_Span[0][2] = 7000;
    in.m_Span[1][1] = 8000;
    in.m_SpanNum = {2, 1};
    in.EditKaiName = QStringLiteral("1FL");
    in.Kaidaka = 0;
    in.nImport = import;
    in.EditImpFile1 = file;
    return in;
}

TEST_F(DocumentTest, NewBuildingImportsTheTemplateLists) {
    auto& f = StartForm();
    const QString tpl = Path("Template.kve");
    WriteTemplate(tpl);
    // A stale layout version, so the check below proves that making the building sets the current
    // one.
    kv6::nKaiFileVer = 302;
    f.DocumentSide().MakeNewBuilding(NewInput(3, tpl));
    EXPECT_EQ(kv6::nKaiFileVer, kv6::kFloorLayoutVersion);
    EXPECT_EQ(kv6::nSubBeamList, 1);
    EXPECT_EQ(kv6::SubBeamName, (QStringList{QStringLiteral("b1;0"), QStringLiteral("b2;1")}));
    EXPECT_EQ(kv6::SubBeamList[0][19], 77);
    EXPECT_EQ(kv6::nSlabList, 0);
    EXPECT_EQ(kv6::SlabList[0].Room, QStringLiteral("事務室"));
    EXPECT_EQ(kv6::SlabList[0].LiveLoad[0], 2900);
    EXPECT_EQ(kv6::SlabList[0].Thick, 150);
    EXPECT_EQ(kv6::SlabName, QStringList{QStringLiteral("S1;0")});
    // The building itself comes from the dialog.
    EXPECT_EQ(kv6::JikuKaiNum[0], 2);
    EXPECT_EQ(kv6::JikuKaiNum[1], 1);
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][2], 7000.0f);
    EXPECT_EQ(kv6::JikuKaiName[kv6::kFloorNameBase], QStringLiteral("1FL"));
    // A new building counts as changed and has its calculations due, while its geometry counter
    // starts at 0. It has no path either, so the first save will ask for one.
    EXPECT_EQ(kv6::nModify, 1);
    EXPECT_EQ(kv6::nModPre, 1);
    EXPECT_EQ(kv6::nModCalc, 1);
    EXPECT_EQ(kv6::nModGeom, 0);
    EXPECT_TRUE(kvtest::Of(f).CurPath().isEmpty());
}

TEST_F(DocumentTest, NewBuildingImportsOnlyTheChosenList) {
    auto& f = StartForm();
    const QString tpl = Path("Template.kve");
    WriteTemplate(tpl);
    f.DocumentSide().MakeNewBuilding(NewInput(1, tpl));
    EXPECT_EQ(kv6::nSlabList, 0);
    EXPECT_EQ(kv6::nSubBeamList, -1);
    EXPECT_TRUE(kv6::SubBeamName.isEmpty());
    // Runs on top of the first result, so the slab list imported before must be gone and not
    // merely left out of this import.
    f.DocumentSide().MakeNewBuilding(NewInput(2, tpl));
    EXPECT_EQ(kv6::nSlabList, -1);
    EXPECT_EQ(kv6::nSubBeamList, 1);
}

struct RefusedTemplate {
    const char* name;
    // Written over the first two bytes of a good template. 0 isn't written: it marks the case that
    // cuts the file short.
    int16_t word;
    const char* message;
};

class RefusedTemplateTest : public DocumentTest, public ::testing::WithParamInterface<RefusedTemplate> {};

TEST_P(RefusedTemplateTest, NewBuildingWithoutLists) {
    auto& f = StartForm();
    const QString tpl = Path("Refused.kve");
    WriteTemplate(tpl);
    QByteArray bytes = Bytes(tpl);
    if (GetParam().word != 0) {
        // Low byte first: 14350 is 0x380E, so the file begins with 0E 38. The rest of the template
        // stays valid, so the word alone causes the refusal.
        bytes[0] = static_cast<char>(GetParam().word & 0xff);
        bytes[1] = static_cast<char>((GetParam().word >> 8) & 0xff);
    } else {
        bytes.truncate(40);
    }
    {
        QFile out(tpl);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    boxes.Clear();
    // 0 reports that nothing was imported. The reader is called directly first, to check its
    // message and that the floor layout version is still the current one.
    EXPECT_EQ(f.DocumentSide().ReadTemplateGlobals(3, tpl), 0);
    EXPECT_EQ(boxes.LastText(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(kv6::nKaiFileVer, kv6::kFloorLayoutVersion);
    f.DocumentSide().MakeNewBuilding(NewInput(3, tpl));
    // WriteTemplate left both lists filled in the model, so -1 means that a refused template ends
    // in empty lists and not in the old ones.
    EXPECT_EQ(kv6::nSubBeamList, -1);
    EXPECT_EQ(kv6::nSlabList, -1);
    // The floors of the new building save and load back.
    kvtest::PlaceColumn(0, 0, kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 500, 500));
    kv6::nModGeom = 1;
    // A wrong layout version left behind by the refused file would show here, when the floor is
    // written and read back.
    ASSERT_TRUE(f.SaveKai(-1).Ok());
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    // A section index of 0 or more at the first node means that the column placed above came back.
    EXPECT_GE(kv6::NodeInfo[0][0][kv6::kNodeColumn], 0);
}

// OldVersion and Foreign get different messages although both words are too low. TooNew is one
// above 14602, the newest word that the old-layout cases below import.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTemplateTest,
    ::testing::Values(RefusedTemplate{"OldVersion", 14350, "旧バージョンのデータはインポートできません。"},
                      RefusedTemplate{"Foreign", 12000, "このファイルのデータ形式は互換性がありません。"},
                      RefusedTemplate{"TooNew", 14603, "このファイルのデータ形式は互換性がありません。"},
                      RefusedTemplate{"Truncated", 0, "データ読込み時にエラーが発生しました。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Templates of older layouts, written field by field as the data file
// reader's gates say: the import must read them by the same gates.
struct OldTemplate {
    const char* name;
    int word;
    int16_t subBeamItem19; // the short entries of older files keep the default
    // Expected slab thickness: 0 where the layout doesn't bring the template's 150 through.
    int16_t thick;
};

class OldTemplateTest : public DocumentTest, public ::testing::WithParamInterface<OldTemplate> {};

TEST_P(OldTemplateTest, ListsComeThrough) {
    auto& f = StartForm();
    const QString tpl = Path("Old.kve");
    // Called for the lists it leaves in the model; the file it writes is replaced below by one in
    // the older layout.
    WriteTemplate(tpl);
    dftest::TOldLayout layout;
    layout.Word = GetParam().word;
    const QByteArray bytes = dftest::WriteOldLayout(layout);
    {
        QFile out(tpl);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    boxes.Clear();
    f.DocumentSide().MakeNewBuilding(NewInput(3, tpl));
    // An old layout that can be read must come in silently, without a warning.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    // The template's older version must not stay behind as the layout of the new building's
    // floors.
    EXPECT_EQ(kv6::nKaiFileVer, kv6::kFloorLayoutVersion);
    ASSERT_EQ(kv6::nSubBeamList, 1);
    EXPECT_EQ(kv6::SubBeamList[0][0], 1);
    EXPECT_EQ(kv6::SubBeamList[1][0], 2);
    EXPECT_EQ(kv6::SubBeamList[0][19], GetParam().subBeamItem19);
    EXPECT_EQ(kv6::SubBeamName, (QStringList{QStringLiteral("b1;0"), QStringLiteral("b2;1")}));
    ASSERT_EQ(kv6::nSlabList, 0);
    EXPECT_EQ(kv6::SlabList[0].Room, QStringLiteral("事務室"));
    EXPECT_EQ(kv6::SlabList[0].LiveLoad[1], 1800);
    EXPECT_EQ(kv6::SlabList[0].Thick, GetParam().thick);
    EXPECT_EQ(kv6::SlabName, QStringList{QStringLiteral("S1;0")});
}

// In the cases 14450 and 14513, item 19 comes back as 2 instead of 77 and the thickness as 0. From
// 14515 on, both values of the template arrive.
INSTANTIATE_TEST_SUITE_P(Cases, OldTemplateTest,
                         ::testing::Values(OldTemplate{"Version113", 14513, 2, 0},
                                           OldTemplate{"LongNames51", 14515, 77, 150},
                                           OldTemplate{"Ver40", 14450, 2, 0},
                                           OldTemplate{"Current", 14602, 77, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, EveryResetShowsTheLevelF5Runs) {
    auto& f = StartForm();
    // Both ways to an empty document are run through the same checks, the second without any
    // import.
    const std::function<void()> resets[] = {
        [&] { f.Documents().New(); },
        [&] { f.DocumentSide().MakeNewBuilding(NewInput(0, QString())); },
    };
    for (const auto& reset : resets) {
        kv6::nCalcOpt = 4;
        // Brings the box in line with level 4 first, so that the text checked below must come from
        // an update made by the reset itself.
        f.UpdateCboCalcOpt();
        // New would ask its save question if a change were pending, and no answer is scripted
        // here.
        kv6::nModify = 0;
        reset();
        EXPECT_EQ(kv6::nCalcOpt, 0);
        EXPECT_EQ(kvtest::Of(f).CboCalcOpt()->currentText(), QStringLiteral("準備計算のみ"));
    }
}

TEST_F(DocumentTest, NewBuildingCommandNeedsItsDialog) {
    auto& f = StartForm();
    kv6::nModify = 1;
    boxes.Clear();
    // No dialog is installed yet, so the command ends before the save question and leaves the
    // change pending.
    f.Documents().NewBuilding();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(kv6::nModify, 1);
    // A cancelled dialog leaves the document.
    kvtest::Of(f).ShowNewBuildingDialog() = [](kv6::TNewBuildingInput&) { return false; };
    // The question comes first and is answered with No, then the dialog is cancelled. The document
    // is dropped only after an accepted dialog, so the change is still pending.
    boxes.Script({TBoxAnswer::No});
    f.Documents().NewBuilding();
    EXPECT_EQ(kv6::nModify, 1);
}

} // namespace
