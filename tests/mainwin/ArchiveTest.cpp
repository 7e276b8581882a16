// Documents inside ZIP archives: archive paths, the two archive dialogs, the
// archiver hand-off, and saving into an archive and opening from it again
// through the archiver stand-in, end to end.
#include "mainwin/Archive.h"

#include "MainFormFixture.h"
#include "mainwin/ReadZip.h"
#include "mainwin/WriteZip.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/ZipFile.h"
#include "support/TestEnv.h"
#include "support/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <sys/stat.h>

using kv::TBoxAnswer;
using kvtest::MainFormTest;

namespace {

// Looks beside the folder in KV_TEST_BIN first, then beside the test program's own folder, and
// returns the absolute path. The result is empty when neither holds an executable Pakzo; the tests
// that save and reopen documents assert on that first, since an empty path makes RunArchiver show
// its error box and return 0.
QString PakzoProgram() {
    const QStringList folders = {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                 QCoreApplication::applicationDirPath() + "/../bin"};
    for (const QString& folder : folders) {
        const QFileInfo info(folder + "/Pakzo");
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

// Names come in the order the archive lists them, with duplicates kept, which lets a test tell
// replacing a member from adding one.
QStringList MemberNames(const QString& archive) {
    kv::TZipFile zip;
    zip.LoadFromFile(archive);
    QStringList names;
    for (int i = 0; i < zip.Count(); ++i) names << zip.Name(i);
    return names;
}

// Runs the main window's archive commands with no person at the dialogs. A test sets openArchive,
// saveArchive, readRow and saveName, then runs a command; the hooks read them through this at that
// moment, so they may change between commands on one window. listed and offeredName record what
// the dialogs showed, boxes the message boxes.
class ArchiveTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // One folder for each test name, emptied first, so an archive left by an earlier run
        // cannot be added to.
        folder = kvtest::TempRoot() + "/archive-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    // A window with its archiver, whose archive dialogs are answered by
    // readRow (the row to open, -1 cancel) and saveName (empty: cancel).
    kv6::TMainForm& StartForm() {
        auto& f = Start();
        f.DocumentSide().InstallArchiveFolder();
        kvtest::Of(f).strPakzo() = PakzoProgram();
        f.Documents().ChooseOpenArchive = [this] { return openArchive; };
        f.Documents().ChooseSaveArchive = [this] { return saveArchive; };
        // Takes the place of running a dialog: the cast finds which one it is, its fields are
        // filled and the real BtnOkClick is called, so the dialogs' own checks still apply. A
        // dialog of another type is cancelled.
        kvtest::Of(f).ExecFloorDialog() = [this](QWidget& w) {
            if (auto* read = dynamic_cast<kv6::TReadZipDlg*>(&w)) {
                listed.clear();
                for (int i = 0; i < read->ListView1->topLevelItemCount(); ++i)
                    listed << read->ListView1->topLevelItem(i)->text(0);
                if (readRow < 0 || readRow >= listed.size()) return int(QDialog::Rejected);
                // The dialog comes with its first row already selected; this is cleared so that
                // readRow is the only choice.
                read->ListView1->clearSelection();
                read->ListView1->topLevelItem(readRow)->setSelected(true);
                read->BtnOkClick();
                return read->result();
            }
            if (auto* write = dynamic_cast<kv6::TWriteZipDlg*>(&w)) {
                offeredName = write->Edit1->text();
                if (saveName.isEmpty()) return int(QDialog::Rejected);
                write->Edit1->setText(saveName);
                write->BtnOkClick();
                // The dialog's own result is returned, since BtnOkClick leaves it unaccepted when
                // it refuses the name.
                return write->result();
            }
            return int(QDialog::Rejected);
        };
        return f;
    }
    QString Path(const QString& name) const { return folder + "/" + name; }
    // Files left in the window's private archive folder.
    static QStringList Leftovers(const kv6::TMainForm& f) {
        return QDir(kvtest::Of(f).strTempFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    kv::TBoxAnswerer boxes;
    QString folder, openArchive, saveArchive, saveName, offeredName;
    int readRow = 0;
    QStringList listed;
};

} // namespace

TEST(ArchivePath, ArchivesAndMembersAreRecognised) {
    struct TCase {
        const char* path;
        bool inside;
        const char* archive;
        const char* member;
    };
    // A backslash straight after a name ending in .zip, in upper or lower case, parts the archive
    // from the member; further backslashes become "/", so folder\plan.kve gives folder/plan.kve. A
    // .zipx file does not count, nor does an archive with no member after it, and both results are
    // then empty.
    const TCase cases[] = {
        {"/jobs/site.ZIP\\plan.kve", true, "/jobs/site.ZIP", "plan.kve"},
        {"/jobs/site.zip\\plan.kve", true, "/jobs/site.zip", "plan.kve"},
        {"/jobs/a.ZIP\\folder/plan.kve", true, "/jobs/a.ZIP", "folder/plan.kve"},
        {"/jobs/a.Zip\\folder\\plan.kve", true, "/jobs/a.Zip", "folder/plan.kve"},
        {"/jobs/a.zipx\\plan.kve", false, "", ""},
        {"/jobs/plan.kve", false, "", ""},
        {"/jobs/site.ZIP", false, "", ""},
        {"/jobs/site.ZIP\\", false, "", ""},
    };
    for (const TCase& c : cases) {
        QString archive, member;
        EXPECT_EQ(kv6::SplitArchivePath(c.path, archive, member), c.inside) << c.path;
        EXPECT_EQ(archive, QString(c.archive)) << c.path;
        EXPECT_EQ(member, QString(c.member)) << c.path;
    }
    EXPECT_TRUE(kv6::IsArchivePath("a.zip"));
    EXPECT_TRUE(kv6::IsArchivePath("/x/a.Zip"));
    EXPECT_FALSE(kv6::IsArchivePath("a.zipx"));
    EXPECT_FALSE(kv6::IsArchivePath("zip"));

    for (const char* safe : {"plan.kve", "folder/plan.kve", "a..b.kve"})
        EXPECT_TRUE(kv6::IsSafeMemberName(safe)) << safe;
    // Refused are an empty name, .. steps with either separator, paths from a root or a drive
    // letter, and a name ending in "/", which names no file.
    for (const char* unsafe : {"", "../evil.kve", "a/../../evil.kve", "..\\evil.kve", "/etc/x.kve", "\\x.kve",
                               "C:\\x.kve", "folder/"})
        EXPECT_FALSE(kv6::IsSafeMemberName(unsafe)) << unsafe;
    EXPECT_EQ(kv6::MemberFileName("folder/plan.kve"), QStringLiteral("plan.kve"));
}

TEST_F(ArchiveTest, ListShowsTheDataFilesByNameAndDate) {
    const QString archive = Path("a.ZIP");
    // plan.KVE is listed although .kve is asked for, so case is ignored; notes.txt is left out.
    // The 10 seconds do not show in the date.
    ASSERT_TRUE(kvtest::WriteZipArchive(archive,
                                        {{"plan.KVE", "x", kvtest::DosTime(2024, 5, 6, 7, 8, 10), 0},
                                         {"notes.txt", "y", 0, 0},
                                         {"folder/plan.kve", "z", kvtest::DosTime(2020, 1, 2, 3, 4, 0), 0}}));
    kv6::TReadZipDlg dlg;
    dlg.ShowFileList(archive, ".kve");
    ASSERT_EQ(dlg.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.ListView1->topLevelItem(0)->text(0), QStringLiteral("plan"));
    EXPECT_EQ(dlg.ListView1->topLevelItem(0)->text(1), QStringLiteral("2024/05/06 07:08"));
    // "/" is the archive's own separator and stays in the name shown.
    EXPECT_EQ(dlg.ListView1->topLevelItem(1)->text(0), QStringLiteral("folder/plan"));
    EXPECT_TRUE(dlg.ListView1->topLevelItem(0)->isSelected());
    EXPECT_TRUE(dlg.BtnOk->isEnabled());
    // isHidden is used because the dialog is not shown here; isVisible would be false in either
    // case.
    EXPECT_TRUE(dlg.LabelWarning->isHidden());
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.strFileName, QStringLiteral("plan"));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // No data file in it: the warning, and "開く" is disabled.
    const QString none = Path("none.zip");
    ASSERT_TRUE(kvtest::WriteZipArchive(none, {{"notes.txt", "y", 0, 0}}));
    // The same dialog is filled again, so the two rows from before have to go.
    dlg.ShowFileList(none, ".kve");
    EXPECT_EQ(dlg.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(dlg.LabelWarning->isHidden());
    EXPECT_FALSE(dlg.BtnOk->isEnabled());
}

TEST_F(ArchiveTest, NameDialogRefusesFolderSeparatorsAndEmptyNames) {
    kv6::TWriteZipDlg dlg;
    // Spaces alone count as empty, because the name is trimmed: "  house " is accepted below as
    // "house".
    for (const char* bad : {"", "   ", "a/b", "a\\b"}) {
        boxes.Clear();
        dlg.setResult(QDialog::Rejected);
        dlg.Edit1->setText(bad);
        dlg.BtnOkClick();
        EXPECT_EQ(boxes.LastText(), kv6::kMsgBadFileName) << bad;
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << bad;
    }
    boxes.Clear();
    dlg.Edit1->setText("  house ");
    dlg.BtnOkClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dlg.strFileName, QStringLiteral("house"));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(ArchiveTest, ArchiverHandOffThroughTheRegistry) {
    // Without the program: the error box and result 0, nothing written.
    EXPECT_EQ(kv6::RunArchiver(QString(), kv6::kArchiveAdd, "a.zip", "", "b.kve"), 0);
    EXPECT_EQ(boxes.LastText(), kv6::kMsgNoArchiver);
    EXPECT_FALSE(kv::RegValueExists(kv6::kArchiverKey, "File1"));
    // An unknown operation starts nothing and gives 0, the values written.
    EXPECT_EQ(kv6::RunArchiver(PakzoProgram(), 7, "a.zip", "t", "m"), 0);
    // The last two arguments change places in the registry: the member goes to File2 and the
    // argument before it to File3.
    EXPECT_EQ(kv::ReadRegString(kv6::kArchiverKey, "File2"), QStringLiteral("m"));
    EXPECT_EQ(kv::ReadRegString(kv6::kArchiverKey, "File3"), QStringLiteral("t"));
    // An unsafe member is refused before anything starts.
    boxes.Clear();
    EXPECT_EQ(kv6::ExtractFromArchive(PakzoProgram(), "a.zip", "../x.kve", "/tmp/x.kve"), 0);
    EXPECT_EQ(boxes.LastText(), kv6::kMsgBadFileName);
}

TEST_F(ArchiveTest, PrivateFolderForTheArchiveCopies) {
    auto& f = StartForm();
    // strTempFolder ends in "/", which cleanPath takes off for the comparison. dir is a separate
    // string, so it can still be used after form.reset, when f no longer refers to a window.
    const QString dir = QDir::cleanPath(kvtest::Of(f).strTempFolder());
    EXPECT_EQ(dir, kv6::strWorkBase + "_zip");
    EXPECT_TRUE(kvtest::Of(f).strTempFolder().endsWith('/'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    // The mask also covers the setuid, setgid and sticky bits: the folder is open to its owner
    // alone.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(ArchiveTest, SaveIntoAnArchiveAndOpenFromItThroughTheArchiver) {
    ASSERT_FALSE(PakzoProgram().isEmpty()) << "Pakzo is not built";
    auto& f = StartForm();
    kv6::SpanLen[0][1] = 7300.0f;
    kv6::nModify = 2;
    saveArchive = Path("site.ZIP");
    saveName = "house.KVE";
    kvtest::Of(f).CurName() = "draft";
    ASSERT_TRUE(f.Commands().Run("Zip1"));
    EXPECT_EQ(offeredName, QStringLiteral("draft"));
    // The extension test is exact: "house.KVE" is not a data file name yet.
    EXPECT_EQ(MemberNames(saveArchive), QStringList{"house.KVE.kve"});
    // The path joins archive and member with a backslash; CurName loses only the added .kve, so
    // house.KVE stays whole.
    EXPECT_EQ(kvtest::Of(f).CurPath(), saveArchive + "\\house.KVE.kve");
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("house.KVE"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("house.KVE - ") + kv6::strAppTitle);
    EXPECT_EQ(kv6::nModify, 0);
    EXPECT_EQ(kvtest::Of(f).NewFiles()[kvtest::Of(f).NumNewFiles() - 1], kvtest::Of(f).CurPath());
    EXPECT_TRUE(Leftovers(f).isEmpty());

    // A second document into the same archive keeps the first.
    saveName = "annex";
    ASSERT_TRUE(f.Commands().Run("Zip1"));
    EXPECT_EQ(MemberNames(saveArchive), (QStringList{"house.KVE.kve", "annex.kve"}));

    // Open the first one again.
    kv6::SpanLen[0][1] = 1000.0f;
    kv6::nModify = 0;
    openArchive = saveArchive;
    readRow = 0;
    ASSERT_TRUE(f.Commands().Run("Extract1"));
    EXPECT_EQ(listed, (QStringList{"house.KVE", "annex"}));
    // The span was set to 1000 after saving, so reading 7300 shows that the file was loaded. Both
    // members were saved with 7300, so it is CurPath that tells which one was opened.
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 7300.0f);
    EXPECT_EQ(kvtest::Of(f).CurPath(), saveArchive + "\\house.KVE.kve");
    EXPECT_EQ(kvtest::Of(f).CurName(), QStringLiteral("house.KVE"));
    EXPECT_EQ(kv6::nModify, 0);
    EXPECT_TRUE(Leftovers(f).isEmpty());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(ArchiveTest, ExtractingAHostileMemberWritesNothingOutside) {
    auto& f = StartForm();
    const QString archive = Path("evil.zip");
    ASSERT_TRUE(kvtest::WriteZipArchive(archive, {{"../evil.kve", "bad", 0, 0}}));
    openArchive = archive;
    readRow = 0;
    kv6::SpanLen[0][1] = 4400.0f;
    // Run does not report whether a document was opened: it returns true here although the member
    // is refused.
    ASSERT_TRUE(f.Commands().Run("Extract1"));
    EXPECT_EQ(listed, QStringList{"../evil"});
    EXPECT_EQ(boxes.LastText(), kv6::kMsgBadFileName);
    // The two places checked are where the .. could lead: beside the private folder and beside the
    // archive's own folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(kvtest::Of(f).strTempFolder() + "../evil.kve")));
    EXPECT_FALSE(QFileInfo::exists(Path("../evil.kve")));
    EXPECT_TRUE(Leftovers(f).isEmpty());
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 4400.0f);
    EXPECT_TRUE(kvtest::Of(f).CurPath().isEmpty());
}

TEST_F(ArchiveTest, WithoutTheArchiverNothingIsStoredAndTheDocumentStaysChanged) {
    auto& f = StartForm();
    kvtest::Of(f).strPakzo().clear();
    kv6::nModify = 1;
    saveArchive = Path("site.zip");
    saveName = "house";
    ASSERT_TRUE(f.Commands().Run("Zip1"));
    EXPECT_EQ(boxes.LastText(), kv6::kMsgNoArchiver);
    EXPECT_FALSE(QFileInfo::exists(saveArchive));
    // A failed save must not give the document a path or clear its count of changes, or the
    // changes would pass for stored.
    EXPECT_TRUE(kvtest::Of(f).CurPath().isEmpty());
    EXPECT_EQ(kv6::nModify, 1);
    EXPECT_TRUE(Leftovers(f).isEmpty());

    // Cancelling the name leaves everything as it was, without a box.
    boxes.Clear();
    // With the archiver back, the empty name is the only thing that stops the save.
    kvtest::Of(f).strPakzo() = PakzoProgram();
    saveName.clear();
    ASSERT_TRUE(f.Commands().Run("Zip1"));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(QFileInfo::exists(saveArchive));
}

TEST_F(ArchiveTest, AMemberInAFolderOfTheArchiveReopensAndSaves) {
    ASSERT_FALSE(PakzoProgram().isEmpty()) << "Pakzo is not built";
    auto& f = StartForm();
    // A document saved into one archive is moved into a folder of another.
    kv6::SpanLen[0][1] = 6100.0f;
    saveArchive = Path("first.zip");
    saveName = "plan";
    ASSERT_TRUE(f.Commands().Run("Zip1"));
    const QString copy = Path("plan.kve");
    // The member is taken out as a real document file, so that the archive built below holds
    // something the window can load.
    ASSERT_GT(kv6::ExtractFromArchive(PakzoProgram(), saveArchive, "plan.kve", copy), 0);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString archive = Path("site.zip");
    ASSERT_TRUE(kvtest::WriteZipArchive(archive, {{"folder/plan.kve", file.readAll(), 0, 0}}));

    // Reopened from the recent files.
    kv6::SpanLen[0][1] = 1000.0f;
    kv6::nModify = 0;
    // The list counts from 0 and OpenRecentFile from 1, so entry 0 is file 1. The backslash ends
    // the archive name, while the "/" belongs to the member.
    kvtest::Of(f).OldFiles()[0] = archive + "\\folder/plan.kve";
    kvtest::Of(f).NumOldFiles() = 1;
    f.Documents().OpenRecentFile(1);
    EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], 6100.0f);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    // Saved again: the archiver adds the file at the top of the archive, and
    // the document is that member from then on.
    kv6::nModify = 1;
    ASSERT_TRUE(f.Commands().Run("Save1"));
    EXPECT_EQ(kv6::nModify, 0);
    EXPECT_TRUE(MemberNames(archive).contains("plan.kve"));
    EXPECT_EQ(kvtest::Of(f).CurPath(), archive + "\\plan.kve");
    EXPECT_TRUE(Leftovers(f).isEmpty());
}

// A member in a folder of the archive is listed with its folder and opens;
// of two members of one name, the row chosen is the one opened.
TEST_F(ArchiveTest, TheRowChosenIsTheMemberOpened) {
    ASSERT_FALSE(PakzoProgram().isEmpty()) << "Pakzo is not built";
    auto& f = StartForm();
    // Two documents that differ in their first span.
    QList<QByteArray> docs;
    // docs.size() numbers the files: the first round makes doc0.zip and plan0.kve with 6100, the
    // second doc1.zip and plan1.kve with 7200. The append comes last, so both names in a round get
    // the same number.
    for (float span : {6100.0f, 7200.0f}) {
        kv6::SpanLen[0][1] = span;
        saveArchive = Path(QStringLiteral("doc%1.zip").arg(docs.size()));
        saveName = "plan";
        ASSERT_TRUE(f.Commands().Run("Zip1"));
        const QString copy = Path(QStringLiteral("plan%1.kve").arg(docs.size()));
        ASSERT_GT(kv6::ExtractFromArchive(PakzoProgram(), saveArchive, "plan.kve", copy), 0);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        docs << file.readAll();
    }
    openArchive = Path("site.zip");
    // Written directly because two members share one name. Rows 1 and 2 differ only in content,
    // 6100 and 7200, so finding the member by name alone would open the wrong one for one of them.
    ASSERT_TRUE(kvtest::WriteZipArchive(
        openArchive, {{"sub\\plan.kve", docs[1], 0, 0}, {"plan.kve", docs[0], 0, 0}, {"plan.kve", docs[1], 0, 0}}));
    struct Case {
        int row;
        float span;
    };
    // Row 1 comes again after row 2, so a choice kept from the command before would show.
    for (const Case c : {Case{0, 7200.0f}, Case{1, 6100.0f}, Case{2, 7200.0f}, Case{1, 6100.0f}}) {
        SCOPED_TRACE(c.row);
        kv6::SpanLen[0][1] = 1000.0f;
        kv6::nModify = 0;
        readRow = c.row;
        ASSERT_TRUE(f.Commands().Run("Extract1"));
        EXPECT_EQ(listed, QStringList({"sub\\plan", "plan", "plan"}));
        EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], c.span);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        EXPECT_TRUE(Leftovers(f).isEmpty());
    }
    // Rows 1 and 2 both give this path, so the path alone cannot say which member a later save has
    // to replace.
    EXPECT_EQ(kvtest::Of(f).CurPath(), openArchive + "\\plan.kve");

    // Saved, the member opened is replaced, not the other of its name.
    readRow = 2;
    ASSERT_TRUE(f.Commands().Run("Extract1"));
    ASSERT_FLOAT_EQ(kv6::SpanLen[0][1], 7200.0f);
    kv6::SpanLen[0][1] = 8300.0f;
    kv6::nModify = 1;
    ASSERT_TRUE(f.Commands().Run("Save1"));
    EXPECT_EQ(kv6::nModify, 0);
    // Still three names in the same order: the save replaced a member and added none.
    EXPECT_EQ(MemberNames(openArchive), QStringList({"sub\\plan.kve", "plan.kve", "plan.kve"}));
    // Row 1 with 6100 shows the other plan.kve unchanged, row 2 gives the new 8300, and row 0
    // still has its 7200.
    for (const Case c : {Case{1, 6100.0f}, Case{2, 8300.0f}, Case{0, 7200.0f}}) {
        SCOPED_TRACE(c.row);
        kv6::nModify = 0;
        readRow = c.row;
        ASSERT_TRUE(f.Commands().Run("Extract1"));
        EXPECT_FLOAT_EQ(kv6::SpanLen[0][1], c.span);
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}
