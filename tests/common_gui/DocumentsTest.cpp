// The documents service's own steps over a scripted edition: which member of
// an archive a save replaces, what a failed save leaves, the save question's
// answers, the open from and the save into an archive, and the new commands.
#include "common/gui/Documents.h"

#include "platform/MessageBox.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using kv::TBoxAnswer;

// An edition whose reads and writes succeed as scripted and are recorded.
class TScriptedEdition final : public kv::TDocumentHooks {
public:
    // Starts true so that a command meets an unsaved document unless a test clears it; MarkSaved
    // is what the service calls to clear it.
    bool modified = true;
    bool writeOk = true;
    // One log shared by the hooks, so a test can compare both which steps ran and their order.
    QStringList calls;
    // Neither a place in an archive nor the -1 passed for a new member, so a write that never
    // happened cannot look like either.
    int archiveIndex = -2;

    bool Modified() const override { return modified; }
    void MarkSaved() override { modified = false; }
    // Logs the attempt before giving its result, so a failed save still appears in calls.
    bool SaveForQuestion() override {
        calls << "save";
        return writeOk;
    }
    QString Extension() const override { return QStringLiteral(".kvx"); }
    QString BackupFolder() const override { return QString(); }
    void ShowPlanFirst() override {}
    bool BeforeSaveAs() override { return true; }
    bool WriteDocument(const QString& path) override {
        calls << "write " + path;
        return writeOk;
    }
    bool WriteIntoArchive(const QString& archive, const QString& fileName, int index) override {
        calls << "archive " + archive + " " + fileName;
        archiveIndex = index;
        return writeOk;
    }
    // Stands in for a successful read by reporting back through AfterOpen, with the document's own
    // path and not that of the copy read. Without docs set, the service's path and name would stay
    // as they were.
    bool ReadDocument(const QString& readPath, const QString& docPath) override {
        calls << "read " + readPath + " as " + docPath;
        if (readOk && docs) docs->AfterOpen(docPath);
        return readOk;
    }
    // The dialog hooks answer with an empty text, which means nothing chosen. Tests that need a
    // choice set the Choose functions of TDocuments instead.
    QString ExtractForOpen(const QString&, const QString&) override { return QString(); }
    QString OpenDialog(const QString&) override { return QString(); }
    QString SaveDialog(const QString&) override { return QString(); }
    void SetCaption() override {}
    void UpdateStatusBar() override {}
    void AfterOpenCommand() override { calls << "after open"; }
    void ShowOpenedDocument() override { calls << "shown"; }
    void MakeEmptyDocument() override { calls << "empty"; }
    bool HasBuildingWizard() const override { return wizard; }
    void MakeBuildingFromWizard() override { calls << "wizard"; }
    QString ArchiveDialog(bool) override { return QString(); }
    // The index travels with the name because the service hands it on to the extraction and keeps
    // it for a later save.
    QString ChooseArchiveMember(const QString& archive, int& index) override {
        calls << "list " + archive;
        index = memberIndex;
        return member;
    }
    QString MemberNameDialog(const QString&) override { return QString(); }
    QString ArchiveCopyFolder() override { return folder; }
    int ExtractMember(const QString& archive, const QString& m, const QString& target, int index) override {
        calls << QStringLiteral("extract %1 %2 %3 %4").arg(archive, m, target).arg(index);
        return extractResult;
    }
    bool HasArchiver() const override { return archiver; }

    // Not owned. It is set after construction because TDocuments itself needs the edition first;
    // the edition is declared before it and so outlives it.
    kv::TDocuments* docs = nullptr;
    bool readOk = true;
    bool wizard = true;
    bool archiver = true;
    QString member;
    int memberIndex = -1;
    // Ends with a slash, since the target path is this text followed directly by the bare member
    // name.
    QString folder = QStringLiteral("/tmp/copies/");
    int extractResult = 1;
};

TEST(DocumentsTest, ASaveReplacesTheMemberOpenedOnlyUnderItsOwnName) {
    struct Case {
        const char* path;
        int index;
        int expectedIndex;
        int indexAfter;
    };
    // The member opened (index 3) is replaced by its place; a member of
    // another name, or one inside a folder of the archive, goes to the top
    // under the document's name and the place is forgotten.
    for (const Case& c :
         {Case{"/d/site.ZIP\\House.KVX", 3, 3, 3}, Case{"/d/site.ZIP\\folder/house.kvx", 3, -1, -1},
          Case{"/d/site.ZIP\\other.kvx", 3, -1, -1}, Case{"/d/site.ZIP\\house.kvx", -1, -1, -1}}) {
        // A fresh edition and service for each case, as the log, the archive index and the recent
        // list would otherwise carry over.
        TScriptedEdition edition;
        kv::TDocuments docs(edition);
        // A document in an archive has the path of the archive, a backslash, then the member's
        // name; slashes after the backslash are folders inside the archive.
        docs.CurPath = c.path;
        docs.CurName = QStringLiteral("house");
        docs.ArchiveIndex = c.index;
        ASSERT_TRUE(docs.Save()) << c.path;
        // The name written is CurName plus the edition's extension in every case. House.KVX
        // therefore matches house.kvx without regard to case, and CurPath takes the new spelling
        // after the save.
        EXPECT_EQ(edition.calls, QStringList{"archive /d/site.ZIP house.kvx"}) << c.path;
        EXPECT_EQ(edition.archiveIndex, c.expectedIndex) << c.path;
        EXPECT_EQ(docs.ArchiveIndex, c.indexAfter) << c.path;
        EXPECT_EQ(docs.CurPath, "/d/site.ZIP\\house.kvx") << c.path;
        EXPECT_EQ(docs.NumNewFiles, 1) << c.path;
        EXPECT_FALSE(edition.modified) << c.path;
    }
}

TEST(DocumentsTest, AFailedSaveKeepsTheDocumentAsItWas) {
    TScriptedEdition edition;
    kv::TDocuments docs(edition);
    docs.SetUntitled();
    // The answer has no extension; the service adds the edition's, giving /d/new.kvx.
    docs.ChooseSaveFile = [](const QString&) { return QStringLiteral("/d/new"); };
    edition.writeOk = false;
    // Untitled: the save goes to the save under a new name.
    EXPECT_FALSE(docs.Save());
    EXPECT_EQ(edition.calls, QStringList{"write /d/new.kvx"});
    // Path, name, modified mark and recent list may change only once the write has succeeded.
    // After a failure the document must still be untitled, so that the next save asks for a name
    // again.
    EXPECT_TRUE(docs.CurPath.isEmpty());
    EXPECT_EQ(docs.CurName, "無題");
    EXPECT_TRUE(edition.modified);
    EXPECT_EQ(docs.NumNewFiles, 0);

    edition.writeOk = true;
    EXPECT_TRUE(docs.SaveAs());
    EXPECT_EQ(docs.CurPath, "/d/new.kvx");
    EXPECT_EQ(docs.CurName, "new");
    EXPECT_FALSE(edition.modified);
    EXPECT_EQ(docs.NewFiles[0], "/d/new.kvx");
}

TEST(DocumentsTest, TheSaveQuestionStopsTheCommandUnlessTheDocumentIsSafe) {
    struct Case {
        TBoxAnswer answer;
        bool saveOk;
        bool goesOn;
        bool saved;
    };
    // Yes alone is not enough to go on: in the last row the save is tried and fails, and the
    // command must stop or the changes would be lost. No goes on without saving, Cancel stops
    // without saving.
    for (const Case& c :
         {Case{TBoxAnswer::No, true, true, false}, Case{TBoxAnswer::Cancel, true, false, false},
          Case{TBoxAnswer::Yes, true, true, true}, Case{TBoxAnswer::Yes, false, false, true}}) {
        TScriptedEdition edition;
        edition.writeOk = c.saveOk;
        kv::TDocuments docs(edition);
        kv::TBoxAnswerer boxes;
        boxes.Script({c.answer});
        EXPECT_EQ(docs.AskSaveQuestion(), c.goesOn);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.LastText(), "データが変更されています。このデータを保存しますか？");
        EXPECT_EQ(edition.calls.contains("save"), c.saved);
    }
    // An unchanged document is dropped without a question.
    TScriptedEdition edition;
    edition.modified = false;
    kv::TDocuments docs(edition);
    kv::TBoxAnswerer boxes;
    EXPECT_TRUE(docs.AskSaveQuestion());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DocumentsTest, AnArchiveMemberIsReadFromACopyUnderItsBareName) {
    TScriptedEdition edition;
    kv::TDocuments docs(edition);
    edition.docs = &docs;
    edition.modified = false;
    docs.ChooseOpenArchive = [] { return QStringLiteral("/d/site.ZIP"); };
    edition.member = QStringLiteral("folder/plan.kvx");
    edition.memberIndex = 4;
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(docs.OpenFromArchive());
    // The copy drops the member's folder, so folder/plan.kvx is extracted to /tmp/copies/plan.kvx,
    // while the document path keeps it. The member's index 4 goes along to the extraction.
    EXPECT_EQ(edition.calls, (QStringList{"list /d/site.ZIP", "extract /d/site.ZIP folder/plan.kvx /tmp/copies/plan.kvx 4",
                                          "read /tmp/copies/plan.kvx as /d/site.ZIP\\folder/plan.kvx", "shown",
                                          "after open"}));
    EXPECT_EQ(docs.CurPath, "/d/site.ZIP\\folder/plan.kvx");
    EXPECT_EQ(docs.CurName, "plan");
    // A save replaces the member of that place.
    EXPECT_EQ(docs.ArchiveIndex, 4);
    EXPECT_EQ(docs.NumNewFiles, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DocumentsTest, AnArchiveMemberThatCannotBeHadLeavesTheDocument) {
    struct Case {
        const char* member;
        int extractResult;
        bool archiver;
        const char* message; // nullptr: no box
        bool extracted;
    };
    // A name that leads out of the copy folder is refused before any extraction. An extraction
    // result of 0 counts as failure, and an empty member name means the choice was cancelled,
    // which ends the command silently.
    for (const Case& c : {Case{"../evil.kvx", 1, true, "ファイル名が不正です", false},
                          Case{"plan.kvx", 0, true, "書庫ファイルからデータを取り出せませんでした", true},
                          // A missing archiver has told of itself.
                          Case{"plan.kvx", 0, false, nullptr, true}, Case{"", 1, true, nullptr, false}}) {
        SCOPED_TRACE(c.member);
        TScriptedEdition edition;
        kv::TDocuments docs(edition);
        edition.docs = &docs;
        edition.modified = false;
        // Making this the current document does not enter it in the recent list, so the count
        // checked at the end stays 0.
        docs.SetDocument(QStringLiteral("/d/old.kvx"));
        docs.ChooseOpenArchive = [] { return QStringLiteral("/d/a.zip"); };
        edition.member = c.member;
        edition.extractResult = c.extractResult;
        edition.archiver = c.archiver;
        kv::TBoxAnswerer boxes;
        EXPECT_FALSE(docs.OpenFromArchive());
        if (c.message)
            EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(edition.calls.filter("extract").size(), c.extracted ? 1 : 0);
        EXPECT_TRUE(edition.calls.filter("read").isEmpty());
        EXPECT_EQ(docs.CurPath, "/d/old.kvx");
        EXPECT_EQ(docs.NumNewFiles, 0);
    }
}

TEST(DocumentsTest, ASaveIntoAnArchiveMakesTheDocumentItsMember) {
    TScriptedEdition edition;
    kv::TDocuments docs(edition);
    docs.SetDocument(QStringLiteral("/d/house.kvx"));
    // Set to a real place to show that it is forgotten: the document becomes a new member, written
    // with -1, and must not replace whatever stands third in the chosen archive.
    docs.ArchiveIndex = 2;
    docs.ChooseSaveArchive = [] { return QStringLiteral("/d/site.zip"); };
    QString offered;
    QString typed = QStringLiteral("annex.KVX");
    docs.ChooseMemberName = [&](const QString& name) {
        offered = name;
        return typed;
    };
    // The extension test is exact: "annex.KVX" gets ".kvx".
    ASSERT_TRUE(docs.SaveIntoArchive());
    EXPECT_EQ(offered, "house");
    EXPECT_EQ(edition.calls, QStringList{"archive /d/site.zip annex.KVX.kvx"});
    EXPECT_EQ(edition.archiveIndex, -1);
    EXPECT_EQ(docs.ArchiveIndex, -1);
    EXPECT_EQ(docs.CurPath, "/d/site.zip\\annex.KVX.kvx");
    // One extension alone is taken off for the name, so annex.KVX.kvx leaves annex.KVX.
    EXPECT_EQ(docs.CurName, "annex.KVX");
    EXPECT_FALSE(edition.modified);
    EXPECT_EQ(docs.NewFiles[0], docs.CurPath);

    // A failed add, or a name not given, keeps the document as it was.
    edition.modified = true;
    edition.calls.clear();
    edition.writeOk = false;
    typed = QStringLiteral("plan");
    EXPECT_FALSE(docs.SaveIntoArchive());
    typed.clear();
    EXPECT_FALSE(docs.SaveIntoArchive());
    // One entry for two attempts: "plan" reached the edition and failed there, while the empty
    // name stopped the command before any write.
    EXPECT_EQ(edition.calls, QStringList{"archive /d/site.zip plan.kvx"});
    EXPECT_EQ(docs.CurPath, "/d/site.zip\\annex.KVX.kvx");
    EXPECT_TRUE(edition.modified);
    EXPECT_EQ(docs.NumNewFiles, 1);
}

TEST(DocumentsTest, TheNewCommandsAskFirstAndTheBuildingOneNeedsItsWizard) {
    kv::TBoxAnswerer boxes;
    TScriptedEdition edition;
    kv::TDocuments docs(edition);
    // Answers are used up in order, Cancel then No for each command, so each runs once. The
    // scripted edition never clears its modified mark here, which is why all four calls ask.
    boxes.Script({TBoxAnswer::Cancel, TBoxAnswer::No, TBoxAnswer::Cancel, TBoxAnswer::No});
    docs.New();
    docs.New();
    docs.NewBuilding();
    docs.NewBuilding();
    EXPECT_EQ(edition.calls, (QStringList{"empty", "wizard"}));
    EXPECT_EQ(boxes.Boxes().size(), 4u);
    // Without its wizard the command asks nothing.
    edition.wizard = false;
    edition.calls.clear();
    docs.NewBuilding();
    EXPECT_TRUE(edition.calls.isEmpty());
    EXPECT_EQ(boxes.Boxes().size(), 4u);
}

} // namespace
