// KVW2's document commands: save of an unnamed document, the extension of a
// typed name, the current floor after a save, the daily backup, the save
// back into an archive through the archiver and the recent files.
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kvw2;

namespace {

// Exercises saving, backing up, archiving and opening documents through a window, with the file
// choosers and the archiver replaced by callbacks. The building lives in global tables outside the
// window, so a test first creates a form, then fills the tables, and then runs a command. Floor
// files in the work folder hold the data of each floor, while KaiBasic holds the current one.
// After a command the tests compare the path, name, change counter and current floor with the
// files on disk.
QString TempFile(const QString& name) {
    return QDir(kvtest::TempRoot()).filePath(name);
}

// A file that can't be opened reads as empty, the same as an empty file, so callers that need to
// know it was there check for that separately.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A two-floor house in the window's tables, floor 2F (depth 700) current.
void BuildHouse() {
    kvw2test::TWallBuilding b;
    b.Axes({5000, 4000}, {6000}).Floors({"1F", "2F"});
    // WriteFloorFile stores whatever KaiBasic holds at that moment, so each depth must be set just
    // before its write. The last write leaves 700 in the table, which agrees with nCurKai being 1.
    KaiBasic[kBasicBeamDepth] = 600;
    WriteFloorFile(0);
    KaiBasic[kBasicBeamDepth] = 700;
    WriteFloorFile(1);
    nCurKai = 1;
    nModGeom = 0;
}

TEST(WallDocumentCommandsTest, UnnamedSaveRunsSaveAsAndKeepsTheFloor) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    BuildHouse();
    // With no path the save has to ask ChooseSaveFile for one.
    form.Documents().CurPath.clear();
    const QString typed = TempFile(QStringLiteral("plain"));
    form.Documents().ChooseSaveFile = [&typed](const QString&) { return typed; };
    nModify = 1;
    ASSERT_TRUE(form.Documents().Save());
    // The typed name "plain" has no extension: the file and CurPath get ".kvw", while CurName
    // stays without it.
    EXPECT_TRUE(QFileInfo(typed + ".kvw").isFile());
    EXPECT_EQ(form.Documents().CurPath, typed + ".kvw");
    EXPECT_EQ(form.Documents().CurName, "plain");
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(nCurKai, 1);
    // 700 is the depth of 2F; 600 here would mean the tables still held 1F after the save.
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 700);
    EXPECT_EQ(form.Documents().NewFiles[form.Documents().NumNewFiles - 1], typed + ".kvw");
    // A cancelled choice saves nothing and keeps the change.
    form.Documents().CurPath.clear();
    // An empty name stands for a cancelled chooser.
    form.Documents().ChooseSaveFile = [](const QString&) { return QString(); };
    nModify = 1;
    EXPECT_FALSE(form.Documents().Save());
    EXPECT_EQ(nModify, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(WallDocumentCommandsTest, TwoSavesADayKeepOneBackupOfTheStateBefore) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    BuildHouse();
    const QString path = TempFile(QStringLiteral("daily.kvw"));
    form.Documents().ChooseSaveFile = [&path](const QString&) { return path; };
    form.Documents().CurPath.clear();
    ASSERT_TRUE(form.Documents().Save());
    // Taken before backups are switched on; this is the state the day's copy has to hold after
    // both later saves.
    const QByteArray before = Bytes(path);
    form.Documents().BackupPath = TempFile(QStringLiteral("BAK"));
    // 0 switches the daily backup on, and 1, used further down, switches it off.
    form.Documents().nBackup = 0;
    // Each save gets its own floor name so that the files differ. The first backed-up save copies
    // the "2F" state; if the second replaced that copy, it would hold "RF" and no longer equal
    // before.
    JikuKaiName[kFloorNameBase + 1] = QStringLiteral("RF");
    ASSERT_TRUE(form.Documents().Save());
    JikuKaiName[kFloorNameBase + 1] = QStringLiteral("PH");
    ASSERT_TRUE(form.Documents().Save());
    const QString copy = form.Documents().BackupPath + "/daily-" + QDate::currentDate().toString("yyyy-MM-dd") + ".kvw";
    EXPECT_EQ(Bytes(copy), before);
    EXPECT_EQ(QDir(form.Documents().BackupPath).entryList(QDir::Files).size(), 1);
    EXPECT_NE(Bytes(path), before);
    // Backups switched off: no copy is taken.
    QFile::remove(copy);
    // The copy was removed first, so a file under that name now could only come from this save.
    form.Documents().nBackup = 1;
    ASSERT_TRUE(form.Documents().Save());
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST(WallDocumentCommandsTest, SaveOfAnArchiveMemberGoesThroughTheArchiver) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    BuildHouse();
    const QString archive = TempFile(QStringLiteral("B.ZIP"));
    // A path inside an archive is the archive's path, a backslash and the member's name; this form
    // is what sends the save to the archiver.
    form.Documents().CurPath = archive + "\\house.kvw";
    form.Documents().CurName = QStringLiteral("house");
    QString gotArchive, gotFile;
    QByteArray gotBytes;
    bool enabled = true;
    // Captured by reference, so setting it to 0 later makes the same callback report failure.
    int result = 1;
    form.DocumentSide().AddToArchive = [&](const QString& a, const QString& f) {
        gotArchive = a;
        gotFile = f;
        // The bytes have to be read inside the callback, because the temporary file is removed
        // before Save returns.
        gotBytes = Bytes(f);
        enabled = form.isEnabled();
        return result;
    };
    nModify = 1;
    ASSERT_TRUE(form.Documents().Save());
    EXPECT_EQ(gotArchive, archive);
    EXPECT_EQ(QFileInfo(gotFile).fileName(), "house.kvw");
    EXPECT_FALSE(gotBytes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gotFile)); // the temporary file is gone
    EXPECT_FALSE(enabled);                    // no second command meanwhile
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(form.Documents().NewFiles[form.Documents().NumNewFiles - 1], archive + "\\house.kvw");
    EXPECT_EQ(nCurKai, 1);
    // A failed archiver run says so and leaves the document unsaved.
    result = 0;
    nModify = 1;
    EXPECT_FALSE(form.Documents().Save());
    EXPECT_EQ(boxes.LastText(), "書庫ファイルに保存できませんでした");
    EXPECT_EQ(nModify, 1);
    EXPECT_TRUE(form.isEnabled());
    // A run that breaks off gives the window back too.
    form.DocumentSide().AddToArchive = [](const QString&, const QString&) -> int { throw std::runtime_error("archiver broke off"); };
    boxes.Clear();
    // Triggered through the menu action, not by calling Save directly, so the exception passes
    // through the command's own handling, which must show a box and enable the window again.
    form.Commands().Action(QStringLiteral("Save1"))->trigger();
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(nModify, 1);
}

TEST(WallDocumentCommandsTest, ZipKeepsATypedExtensionThatIsNotExactlyKvw) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    BuildHouse();
    const QString archive = TempFile(QStringLiteral("b.zip"));
    form.Documents().ChooseSaveArchive = [&archive] { return archive; };
    QString proposed;
    form.Documents().ChooseMemberName = [&proposed](const QString& name) {
        proposed = name;
        return QStringLiteral("house.KVW");
    };
    QString stored;
    form.DocumentSide().AddToArchive = [&stored](const QString&, const QString& f) {
        stored = QFileInfo(f).fileName();
        return 1;
    };
    nModify = 1;
    ASSERT_TRUE(form.Documents().SaveIntoArchive());
    EXPECT_EQ(proposed, "無題"); // the dialog proposes the document name
    // The extension check is case-sensitive: "house.KVW" does not count as ending in ".kvw", so it
    // gets a second extension, and CurName drops only that last one.
    EXPECT_EQ(stored, "house.KVW.kvw");
    EXPECT_EQ(form.Documents().CurPath, archive + "\\house.KVW.kvw");
    EXPECT_EQ(form.Documents().CurName, "house.KVW");
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(nCurKai, 1);
}

// The archive chooser answered as a user does: it offers ZIP archives, and
// the name "B" typed into it names the archive B.zip.
TEST(WallDocumentCommandsTest, ArchiveSaveChooserGivesATypedNameTheZipExtension) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    BuildHouse();
    form.Documents().ChooseMemberName = [](const QString&) { return QStringLiteral("house"); };
    QString gotArchive;
    form.DocumentSide().AddToArchive = [&gotArchive](const QString& a, const QString&) {
        gotArchive = a;
        return 1;
    };
    QString name, title, suffix;
    QStringList filters;
    bool asked = false;
    // The chooser blocks inside SaveIntoArchive, so it is answered from a timer that looks every
    // 10 ms until a visible file dialog turns up.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QFileDialog* dialog = nullptr;
        for (QFileDialog* d : form.findChildren<QFileDialog*>())
            if (d->isVisible()) dialog = d;
        if (!dialog) return;
        // Stopped before accept so that a later tick cannot answer the dialog a second time.
        answer.stop();
        name = dialog->objectName();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        asked = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDirectory(kvtest::TempRoot());
        dialog->selectFile(QStringLiteral("B"));
        // QFileDialog makes accept protected while QDialog has it public; the call is virtual, so
        // the file dialog's own version still runs and adds the suffix.
        static_cast<QDialog*>(dialog)->accept(); // as its save button does
    });
    answer.start();
    nModify = 1;
    ASSERT_TRUE(form.Documents().SaveIntoArchive());
    EXPECT_EQ(name, "SaveDialog2");
    EXPECT_EQ(title, "書庫ファイルに保存");
    EXPECT_EQ(filters, QStringList{QStringLiteral("書庫ファイル(*.ZIP)")});
    EXPECT_EQ(suffix, "zip");
    EXPECT_FALSE(asked); // the document is only added to an archive that exists
    EXPECT_EQ(QFileInfo(gotArchive).absoluteFilePath(), QDir(kvtest::TempRoot()).absoluteFilePath("B.zip"));
    EXPECT_EQ(form.Documents().CurPath, gotArchive + "\\house.kvw");
    EXPECT_EQ(nModify, 0);
}

TEST(WallDocumentCommandsTest, RecentFilesOpenAndAMissingOneIsReported) {
    const QString path = TempFile(QStringLiteral("recent.kvw"));
    {
        // The scope destroys the writer before the next form is built, so the document has to come
        // back from the file.
        kv::TBoxAnswerer boxes;
        TMainForm writer({});
        BuildHouse();
        writer.Documents().ChooseSaveFile = [&path](const QString&) { return path; };
        writer.Documents().CurPath.clear();
        ASSERT_TRUE(writer.Documents().Save());
    }
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    form.Documents().OldFiles[0] = path;
    form.Documents().OldFiles[1] = TempFile(QStringLiteral("gone.kvw"));
    form.Documents().NumOldFiles = 2;
    nModify = 0;
    // Entries are numbered from 1, so 2 means OldFiles[1], the missing file.
    form.Documents().OpenRecentFile(2);
    EXPECT_EQ(boxes.LastText(), "このファイルは移動または削除されています。");
    form.Documents().OpenRecentFile(1);
    EXPECT_EQ(form.Documents().CurPath, path);
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
    // The document was saved with floor 1 current, but opening starts at floor 0.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(form.Documents().NumNewFiles, 0); // a recent file is not recorded again
}


// A file that is not a building, a frame building, or a document cut short
// is refused: the window keeps its building, name, floor and the edit not
// yet saved.
TEST(WallDocumentCommandsTest, FailedOpenKeepsTheDocument) {
    const QString good = TempFile(QStringLiteral("kept.kvw"));
    {
        kv::TBoxAnswerer boxes;
        TMainForm writer({});
        BuildHouse();
        writer.Documents().ChooseSaveFile = [&good](const QString&) { return good; };
        writer.Documents().CurPath.clear();
        ASSERT_TRUE(writer.Documents().Save());
    }
    const QByteArray goodBytes = Bytes(good);
    QByteArray frame(64, '\0');
    // The number 14602 is 0x390A, stored low byte first as 0x0A, 0x39. Those two bytes are enough
    // to get the file recognised as a frame building; the rest stays zero.
    frame[0] = static_cast<char>(14602 & 0xFF);
    frame[1] = static_cast<char>(14602 >> 8);
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"text.kvw", QByteArray("1F 2900\r\n2F 2800\r\n"), QStringLiteral("このデータ形式は互換性がありません")},
        {"frame.kve", frame, QStringLiteral("Kelvane Ver.6 の建物データ")},
        {"cut.kvw", goodBytes.left(goodBytes.size() / 3), QStringLiteral("データ読込み時にエラーが発生しました")},
    };
    // The three files fail at different points: the first two are refused for their kind, while
    // the cut one begins as a real document and fails during reading.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = TempFile(QString::fromLatin1(c.name));
        {
            QFile out(bad);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        kv::TBoxAnswerer boxes;
        TMainForm form({});
        form.Documents().ChooseOpenFile = [&good] { return good; };
        nModify = 0;
        ASSERT_TRUE(form.Documents().Open());
        // Opening leaves floor 0 current. Moving to floor 1 makes a kept floor distinguishable
        // from one reset by the failed open.
        form.Commands().Run(QStringLiteral("TargetNext"));
        ASSERT_EQ(nCurKai, 1);
        // This edit exists only in memory, so reloading the good file after the refusal would lose
        // it and fail the check below.
        JikuKaiName[0] = QStringLiteral("XQ");
        nModify = 1;
        // Different nonzero values, so that a counter cleared or mixed up with another shows.
        nModStr = 2;
        nModMat = 3;
        // A work file the data file does not hold (a result list of the
        // last run): it is still there after the refusal.
        const QString listed = QDir(strWorkDir).filePath(QFileInfo(strWorkBase).fileName() + "_9.txt");
        {
            QFile out(listed);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("listed");
        }
        form.Documents().ChooseOpenFile = [&bad] { return bad; };
        boxes.Clear();
        // Answers the question about the unsaved change with No, so the open goes on to the bad
        // file.
        boxes.Script({kv::TBoxAnswer::No});
        const QString temp = kvtest::TempRoot() + QStringLiteral("/keptTemp");
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        {
            // Qt takes its temporary folder from TMPDIR on Unix. Pointing it at an empty folder
            // for this one call shows whether the refused open leaves anything behind.
            const kvtest::TEnvSetting tmp("TMPDIR", temp.toUtf8());
            EXPECT_FALSE(form.Documents().Open());
        }
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_EQ(Bytes(listed), QByteArray("listed"));
        EXPECT_EQ(nModStr, 2);
        EXPECT_EQ(nModMat, 3);
        EXPECT_TRUE(boxes.LastText().contains(c.text)) << boxes.LastText().toStdString();
        // The two refusals by kind end with the path of the refused file; the reading error is
        // checked for its text only.
        if (c.text.startsWith(QStringLiteral("この")) || c.text.contains(QStringLiteral("Kelvane"))) {
            EXPECT_TRUE(boxes.LastText().endsWith(QDir::toNativeSeparators(bad)));
        }
        EXPECT_EQ(form.Documents().CurPath, good);
        EXPECT_EQ(form.Documents().CurName, QStringLiteral("kept"));
        EXPECT_EQ(JikuKaiName[0], QStringLiteral("XQ"));
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
        EXPECT_EQ(nCurKai, 1);
        EXPECT_EQ(KaiBasic[kBasicBeamDepth], 700);
        // The floor selector must agree with nCurKai, as both describe the current floor.
        EXPECT_EQ(form.Widgets().CboTarget->currentIndex(), 1);
        EXPECT_EQ(nModify, 1);
        EXPECT_EQ(Bytes(good), goodBytes);
    }
}

} // namespace

