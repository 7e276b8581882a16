// The documents service's own steps over a scripted edition: which member of
// an archive a save replaces, what a failed save leaves, and the save
// question's answers.
#include "common/gui/Documents.h"

#include "platform/MessageBox.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using kv::TBoxAnswer;

// An edition whose reads and writes succeed as scripted and are recorded.
class TScriptedEdition final : public kv::TDocumentHooks {
public:
    bool modified = true;
    bool writeOk = true;
    QStringList calls;
    int archiveIndex = -2;

    bool Modified() const override { return modified; }
    void MarkSaved() override { modified = false; }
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
    bool ReadDocument(const QString&, const QString&) override { return true; }
    QString ExtractForOpen(const QString&, const QString&) override { return QString(); }
    QString OpenDialog(const QString&) override { return QString(); }
    QString SaveDialog(const QString&) override { return QString(); }
    void SetCaption() override {}
    void UpdateStatusBar() override {}
    void AfterOpenCommand() override {}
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
        TScriptedEdition edition;
        kv::TDocuments docs(edition);
        docs.CurPath = c.path;
        docs.CurName = QStringLiteral("house");
        docs.ArchiveIndex = c.index;
        ASSERT_TRUE(docs.Save()) << c.path;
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
    docs.ChooseSaveFile = [](const QString&) { return QStringLiteral("/d/new"); };
    edition.writeOk = false;
    // Untitled: the save goes to the save under a new name.
    EXPECT_FALSE(docs.Save());
    EXPECT_EQ(edition.calls, QStringList{"write /d/new.kvx"});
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

} // namespace
