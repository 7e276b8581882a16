// The comment editor: the comment file's lines, the save count handed to the
// caller, the import and export commands, and the protection of headings.
#include "companions/KVCom1.h"
#include "companions/KVComFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

// Readable texts in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using kv::TBoxAnswer;
using kvcom::TCommentEdit;
using kvcom::TMainForm;

// The test sources are UTF-8, the comment files code page 932. Expected bytes and input files both
// pass through here.
QByteArray Sjis(const char* utf8) {
    return kv::ToAnsi(QString::fromUtf8(utf8));
}

// A file that cannot be opened gives a marker text, so it cannot be mistaken for an empty file.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns nothing because ASSERT_TRUE needs a void function. A failed open ends this helper, not
// the test that called it.
void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The default of -99 shows a value that is not there, apart from the -1 set before each case and
// the 0 of a close without saves.
int Saved() {
    return kv::ReadRegInt(kvcom::SavedKey(), kvcom::SavedValue(), -99);
}

// Delivers the key press directly and returns after the widget has handled it, so the result can
// be checked on the next line. The event stays on the stack, since sendEvent does not take it
// over.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

// Sends one press for each character with key code 0, so the editor has just the text to go by.
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) Key(w, 0, Qt::NoModifier, QString(c));
}

// A template, a comment file path and a fresh registry value per case.
class KVComTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // Stands for the template that a missing comment file starts from. It holds two headings
        // and no comment lines.
        PutFile(fDir.path() + "/KVCom.txt", Sjis("// 2.1.1 構造設計方針\r\n// 14 総合所見\r\n"));
        // -1 stays until a window closes and writes its count, so a test can tell a window still
        // open from one closed with 0 saves.
        ASSERT_TRUE(kv::WriteRegInt(kvcom::SavedKey(), kvcom::SavedValue(), -1));
        fComment = fDir.path() + "/KVE1_0.txt";
    }

    std::unique_ptr<TMainForm> Open(const QStringList& args) {
        auto form = std::make_unique<TMainForm>(args);
        form->show();
        return form;
    }

    // Puts the caret on a line at a column.
    static void Caret(TMainForm& f, int line, int column) {
        // Moves right from the start of the line. A column beyond the end of the line would run on
        // into the next one.
        QTextCursor c(f.EditorControl()->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        f.EditorControl()->setTextCursor(c);
    }

    static bool Modified(const TMainForm& f) { return f.EditorControl()->document()->isModified(); }

    // Must be declared before fBin, whose initialiser uses its path to point KV_BIN_DIR at the
    // folder with the template.
    QTemporaryDir fDir{kvtest::TempRoot() + "/kvcomXXXXXX"};
    kvtest::TEnvSetting fBin{"KV_BIN_DIR", fDir.path().toUtf8()};
    QString fComment;
    // Answers message boxes during the whole case. A test that expects no question checks that the
    // list is empty.
    kv::TBoxAnswerer fBoxes;
};

TEST(KVComFile, ReadsLinesWhateverTheirEnds) {
    QTemporaryDir dir(kvtest::TempRoot() + "/linesXXXXXX");
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\r\n", {"a", "b", ""}},
        {"", {}},
        {"\r\n", {""}},
        {Sjis("// 14 総合所見\r\n特記なし\r\n"),
         {QString::fromUtf8("// 14 総合所見"), QString::fromUtf8("特記なし")}},
    };
    // CR LF, a lone LF and a lone CR each end one line, so "a, CR, b, CR, CR LF" has an empty
    // third line. An end after the last line adds no further one.
    for (const auto& c : cases) {
        const QString path = dir.path() + "/in.txt";
        PutFile(path, c.bytes);
        // The old entry must be gone after a successful read, even for an empty file. After a
        // failed read, the list below keeps its entry.
        QStringList lines{"stale"};
        ASSERT_TRUE(kvcom::ReadCommentLines(path, &lines)) << c.bytes.toHex().constData();
        EXPECT_EQ(lines, c.lines) << c.bytes.toHex().constData();
    }
    QStringList kept{"kept"};
    const kv::TIOResult missing = kvcom::ReadCommentLines(dir.path() + "/none.txt", &kept);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.Text().contains("none.txt"));
    EXPECT_EQ(kept, QStringList{"kept"});
}

TEST(KVComFile, WritesCodePage932LinesWithCrLf) {
    QTemporaryDir dir(kvtest::TempRoot() + "/writeXXXXXX");
    const QString path = dir.path() + "/out.txt";
    // Starts as true to show that a clean write sets it back to false.
    bool lossy = true;
    ASSERT_TRUE(kvcom::WriteCommentLines(path, {QString::fromUtf8("// 12.2 地盤"), "", "N値?"}, &lossy));
    // Each line gets CR LF, the last and the empty one too.
    EXPECT_EQ(FileBytes(path), Sjis("// 12.2 地盤\r\n\r\nN値?\r\n"));
    EXPECT_FALSE(lossy);
    // A character without a code page 932 form is reported.
    ASSERT_TRUE(kvcom::WriteCommentLines(path, {QString::fromUtf8("杭 😀")}, &lossy));
    EXPECT_TRUE(lossy);
    // A folder that does not exist: an error, nothing written.
    const kv::TIOResult failed = kvcom::WriteCommentLines(dir.path() + "/no/out.txt", {"x"});
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.Text().isEmpty());
}

TEST(KVComFile, WindowSizeAndSmallRules) {
    const struct {
        QSize screen, window;
    } sizes[] = {{{1024, 576}, {800, 460}},
                 {{1920, 1080}, {800, 600}},
                 {{640, 480}, {512, 384}},
                 {{800, 600}, {800, 600}}};
    // A side of the screen below 800 or 600 gives 80 percent of itself, cut to whole pixels: 576 x
    // 0.8 = 460.8 becomes 460. From 800 or 600 on, the window takes that fixed size.
    for (const auto& s : sizes) EXPECT_EQ(kvcom::InitialWindowSize(s.screen), s.window) << s.screen.width();
    EXPECT_EQ(kvcom::CaretStatusText(3, 12), QString::fromUtf8("行:   3  桁:  12"));
    // ".txt" is added when the name has no extension; another extension is kept.
    EXPECT_EQ(kvcom::ExportPath("/d/memo"), "/d/memo.txt");
    EXPECT_EQ(kvcom::ExportPath("/d/memo.text"), "/d/memo.text");
    EXPECT_EQ(kvcom::PrintTitle("/w/kvpro2/KVE123_0.txt"), "KVE123_0");
    // Quotes around a path with spaces are taken off before the path is used.
    EXPECT_EQ(kvcom::ArgumentPath("\"/w/a b_0.txt\""), "/w/a b_0.txt");
    EXPECT_EQ(kvcom::ArgumentPath("/w/a_0.txt"), "/w/a_0.txt");
}

TEST_F(KVComTest, MissingFileStartsFromTheTemplateAndClosesWithoutAsking) {
    auto f = Open({fComment});
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("構造計算書のコメント"));
    EXPECT_EQ(f->Lines(),
              (QStringList{QString::fromUtf8("// 2.1.1 構造設計方針"), QString::fromUtf8("// 14 総合所見")}));
    EXPECT_FALSE(Modified(*f));
    EXPECT_TRUE(f->StatusText(1).isEmpty());
    const QTextDocument* doc = f->EditorControl()->document();
    EXPECT_TRUE(TCommentEdit::IsHeadingBlock(doc->firstBlock()));
    EXPECT_TRUE(doc->firstBlock().begin().fragment().charFormat().font().bold());
    // Below the last heading there is an empty line to type in.
    Caret(*f, 2, 0);
    EXPECT_FALSE(f->EditorControl()->isReadOnly());
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(fBoxes.Boxes().empty());
    EXPECT_EQ(Saved(), 0);
    // The file is created only by a save.
    EXPECT_FALSE(QFile::exists(fComment));
}

TEST_F(KVComTest, StartedWithoutAFileIsUnchanged) {
    auto f = Open({});
    EXPECT_TRUE(f->FileName().isEmpty());
    EXPECT_FALSE(Modified(*f));
    EXPECT_TRUE(f->StatusText(1).isEmpty());
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(fBoxes.Boxes().empty());
}

TEST_F(KVComTest, EverySaveToTheCommentFileCounts) {
    PutFile(fComment, Sjis("// 14 総合所見\r\n特記なし\r\n"));
    // The path is passed in quotes, as on a command line, and must come out without them.
    auto f = Open({"\"" + fComment + "\""});
    ASSERT_EQ(f->FileName(), fComment);
    // The comment has four characters, so column 4 is the end of the line.
    Caret(*f, 1, 4);
    Type(f->EditorControl(), QString::fromUtf8("事項"));
    EXPECT_TRUE(Modified(*f));
    EXPECT_EQ(f->StatusText(1), QString::fromUtf8("変更あり"));
    f->Action("SaveItem")->trigger();
    EXPECT_FALSE(Modified(*f));
    EXPECT_TRUE(f->StatusText(1).isEmpty());
    EXPECT_EQ(FileBytes(fComment), Sjis("// 14 総合所見\r\n特記なし事項\r\n"));
    // Text typed in the line below the last one becomes a line of the file.
    Caret(*f, 2, 0);
    Type(f->EditorControl(), "B");
    f->Action("SaveItem")->trigger();
    EXPECT_EQ(FileBytes(fComment), Sjis("// 14 総合所見\r\n特記なし事項\r\nB\r\n"));
    EXPECT_TRUE(f->close());
    // The registry gets the count when the window closes: two saves, so 2.
    EXPECT_EQ(Saved(), 2);
}

TEST_F(KVComTest, ExportCountsOnlyWhenItWritesTheCommentFile) {
    auto f = Open({fComment});
    Caret(*f, 1, 0);
    // Opens an empty line above the second heading, because a heading itself takes no typing.
    f->InsertItemClick();
    Type(f->EditorControl(), "x");
    QString chosen = fDir.path() + "/copy";
    // chosen is captured by reference, so the second export below goes to the comment file without
    // a new callback.
    f->ChooseFile = [&](bool forSave) {
        EXPECT_TRUE(forSave);
        return chosen;
    };
    f->ExportItemClick();
    EXPECT_EQ(FileBytes(fDir.path() + "/copy.txt"), Sjis("// 2.1.1 構造設計方針\r\nx\r\n// 14 総合所見\r\n"));
    // A copy elsewhere leaves the comment file behind the text, so the text stays modified and the
    // count stays 0.
    EXPECT_TRUE(Modified(*f));
    EXPECT_EQ(f->SavedCount(), 0);
    chosen = fComment;
    f->ExportItemClick();
    EXPECT_FALSE(Modified(*f));
    EXPECT_EQ(f->SavedCount(), 1);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Saved(), 1);
}

TEST_F(KVComTest, ImportMarksModifiedSoClosingAsks) {
    const QString other = fDir.path() + "/other.txt";
    PutFile(other, Sjis("// 12.1 基礎・杭\r\n直接基礎\r\n"));
    auto f = Open({fComment});
    f->ChooseFile = [&](bool forSave) {
        EXPECT_FALSE(forSave);
        return other;
    };
    // Nothing has been changed yet, so the import asks no question first.
    f->ImportItemClick();
    EXPECT_EQ(f->Lines().value(1), QString::fromUtf8("直接基礎"));
    EXPECT_TRUE(Modified(*f));
    // The import brings in the text but not its path. A later save still goes to the comment file.
    EXPECT_EQ(f->FileName(), fComment);
    // Cancel keeps the window; No closes without saving.
    fBoxes.Script({TBoxAnswer::Cancel, TBoxAnswer::No});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(fBoxes.LastText(), QString::fromUtf8("文書が変更されています。保存しますか？"));
    // Cancel stopped the close, so the count has not been written. After No, the close writes 0.
    EXPECT_EQ(Saved(), -1);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Saved(), 0);
    EXPECT_FALSE(QFile::exists(fComment));
}

TEST_F(KVComTest, ImportAfterChangesAsksFirstAndYesSaves) {
    auto f = Open({fComment});
    Caret(*f, 1, 0);
    f->InsertItemClick();
    Type(f->EditorControl(), "a");
    bool chosen = false;
    // Returning an empty name stands for a file dialog that was cancelled. The flag shows whether
    // the dialog was reached at all.
    f->ChooseFile = [&](bool) {
        chosen = true;
        return QString();
    };
    fBoxes.Script({TBoxAnswer::Cancel});
    f->ImportItemClick();
    EXPECT_FALSE(chosen);
    fBoxes.Script({TBoxAnswer::Yes});
    f->ImportItemClick();
    // Yes saves the changed text first and then opens the file dialog, so the save counts even
    // though no file is chosen.
    EXPECT_TRUE(chosen);
    EXPECT_EQ(f->SavedCount(), 1);
    EXPECT_EQ(FileBytes(fComment), Sjis("// 2.1.1 構造設計方針\r\na\r\n// 14 総合所見\r\n"));
}

TEST_F(KVComTest, DroppedFileReplacesTheTextAndCountsAsAChange) {
    const QString other = fDir.path() + "/dropped.txt";
    PutFile(other, Sjis("// 12.2 地盤\r\n"));
    auto f = Open({fComment});
    // Two files are dropped and the first one is taken. Its text is saved to the comment file
    // afterwards, not back to the dropped one.
    f->WMDropFiles({other, fDir.path() + "/second.txt"});
    EXPECT_EQ(f->Lines(), QStringList{QString::fromUtf8("// 12.2 地盤")});
    EXPECT_TRUE(Modified(*f));
    fBoxes.Script({TBoxAnswer::Yes});
    EXPECT_TRUE(f->close());
    EXPECT_EQ(FileBytes(fComment), Sjis("// 12.2 地盤\r\n"));
    EXPECT_EQ(Saved(), 1);
}

TEST_F(KVComTest, HeadingLinesTakeNoTyping) {
    auto f = Open({fComment});
    TCommentEdit* e = f->EditorControl();
    const QStringList before = f->Lines();
    Caret(*f, 0, 3);
    EXPECT_TRUE(e->isReadOnly());
    Type(e, "x");
    Key(e, Qt::Key_Backspace);
    Key(e, Qt::Key_Return);
    EXPECT_EQ(f->Lines(), before);
    EXPECT_FALSE(Modified(*f));
    EXPECT_FALSE(f->Action("PasteItem")->isEnabled());
    // The caret still moves with the keyboard.
    Key(e, Qt::Key_Right);
    EXPECT_EQ(e->textCursor().position(), 4);
    EXPECT_EQ(f->StatusText(0), kvcom::CaretStatusText(1, 5));

    // "行の挿入" on the second heading opens an editable line above it.
    Caret(*f, 1, 5);
    f->InsertItemClick();
    EXPECT_FALSE(e->isReadOnly());
    // The new line takes number 1 and pushes the heading to 2. It must not take over the heading's
    // mark or its bold font, or it would be locked as well.
    EXPECT_EQ(e->textCursor().blockNumber(), 1);
    Type(e, QString::fromUtf8("鉄筋"));
    const QTextBlock typed = e->document()->findBlockByNumber(1);
    EXPECT_FALSE(TCommentEdit::IsHeadingBlock(typed));
    EXPECT_FALSE(typed.begin().fragment().charFormat().font().bold());
    EXPECT_TRUE(TCommentEdit::IsHeadingBlock(typed.next()));
    EXPECT_EQ(f->Lines(), (QStringList{before[0], QString::fromUtf8("鉄筋"), before[1]}));
}

TEST_F(KVComTest, NoKeyPasteOrCutJoinsOrBreaksAHeading) {
    PutFile(fComment, Sjis("// 12.1 基礎・杭\r\n杭基礎\r\n// 12.2 地盤\r\n"));
    auto f = Open({fComment});
    TCommentEdit* e = f->EditorControl();
    const QStringList before = f->Lines();
    // Backspace at the start of the line would join it to the heading above, and Delete after its
    // third and last character would pull up the heading below.
    Caret(*f, 1, 0);
    Key(e, Qt::Key_Backspace);
    Caret(*f, 1, 3);
    Key(e, Qt::Key_Delete);
    EXPECT_EQ(f->Lines(), before);

    // A selection that reaches into a heading cannot be replaced.
    QTextCursor c(e->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 1);
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    // The selection starts inside the comment and ends at the start of the heading. Removing it
    // would leave the rest of the comment and the heading on one line.
    e->setTextCursor(c);
    EXPECT_TRUE(e->isReadOnly());
    Key(e, Qt::Key_Delete);
    EXPECT_FALSE(f->Action("CutItem")->isEnabled());
    EXPECT_EQ(f->Lines(), before);

    // Pasted text lands in the comment in its plain format.
    QApplication::clipboard()->setText(QString::fromUtf8("支持層\n"));
    // The clipboard text ends with a line break, so it becomes a line of its own and moves the old
    // comment down.
    Caret(*f, 1, 0);
    f->Action("PasteItem")->trigger();
    EXPECT_EQ(f->Lines(), (QStringList{before[0], QString::fromUtf8("支持層"), before[1], before[2]}));
    EXPECT_FALSE(TCommentEdit::IsHeadingBlock(e->document()->findBlockByNumber(1)));

    // Whole comment lines up to the start of the next heading can be cut or
    // deleted, but not typed over.
    const auto selectLines = [&](int line, int count) {
        // Runs from the start of one line to the start of the line count further down, so the last
        // line break is part of the selection.
        QTextCursor lines(e->document()->findBlockByNumber(line));
        lines.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, count);
        e->setTextCursor(lines);
    };
    selectLines(1, 1);
    Type(e, "z");
    EXPECT_EQ(f->Lines().value(2), before[2]);
    f->Action("CutItem")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("支持層\n"));
    selectLines(1, 1);
    Key(e, Qt::Key_Delete);
    EXPECT_EQ(f->Lines(), (QStringList{before[0], before[2]}));
    EXPECT_TRUE(TCommentEdit::IsHeadingBlock(e->document()->findBlockByNumber(1)));
}

TEST_F(KVComTest, WithoutAnArgumentNothingIsSavedOrAsked) {
    auto f = Open({});
    EXPECT_TRUE(f->FileName().isEmpty());
    EXPECT_TRUE(f->Lines().isEmpty());
    EXPECT_FALSE(f->Action("SaveItem")->isEnabled());
    Type(f->EditorControl(), "memo");
    // Without a name there is no file to write, so the save returns false. The typed text is
    // dropped at the close without a question.
    EXPECT_FALSE(f->SaveComment(QString()));
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(fBoxes.Boxes().empty());
    EXPECT_EQ(Saved(), 0);
}

TEST_F(KVComTest, FileErrorsAreShownAndTheTextKept) {
    auto f = Open({fComment});
    const QStringList before = f->Lines();
    // A failed load shows one error box and leaves the text in place. The failed save below adds a
    // second box and does not raise the count.
    EXPECT_FALSE(f->LoadComment(fDir.path() + "/none.txt"));
    ASSERT_EQ(fBoxes.Boxes().size(), 1u);
    EXPECT_EQ(fBoxes.Boxes()[0].kind, kv::TBoxKind::Error);
    EXPECT_EQ(f->Lines(), before);
    EXPECT_FALSE(f->SaveComment(fDir.path() + "/no/such/folder.txt"));
    EXPECT_EQ(fBoxes.Boxes().size(), 2u);
    EXPECT_EQ(f->SavedCount(), 0);
}

// A menu command whose work fails shows the general error box once and
// leaves the text and the window as they were: the next save works.
TEST_F(KVComTest, FailingMenuCommandShowsTheErrorBoxAndTheWindowGoesOn) {
    auto f = Open({fComment});
    const QStringList before = f->Lines();
    // The return type has to be written out, because a lambda that just throws would be taken to
    // return nothing.
    f->ChooseFile = [](bool) -> QString { throw std::runtime_error("file dialog lost"); };
    // Triggered through the menu action, so the exception passes through the command's own
    // handling and does not reach the test.
    f->Action("ImportItem")->trigger();
    ASSERT_EQ(fBoxes.Boxes().size(), 1u);
    EXPECT_EQ(fBoxes.Boxes()[0].kind, kv::TBoxKind::Error);
    EXPECT_EQ(fBoxes.LastText(), QString::fromUtf8("予期しないエラーが発生しました。"));
    EXPECT_EQ(f->Lines(), before);
    EXPECT_FALSE(Modified(*f));
    Caret(*f, 1, 0);
    f->InsertItemClick();
    Type(f->EditorControl(), "x");
    f->Action("SaveItem")->trigger();
    EXPECT_EQ(FileBytes(fComment), Sjis("// 2.1.1 構造設計方針\r\nx\r\n// 14 総合所見\r\n"));
    EXPECT_EQ(fBoxes.Boxes().size(), 1u);
    EXPECT_TRUE(f->close());
}

TEST_F(KVComTest, PrintsTheTextTitledAfterTheFile) {
    PutFile(fComment, Sjis("// 14 総合所見\r\n特記なし\r\n"));
    auto f = Open({fComment});
    QPrinter printer;
    // PDF output needs no installed printer. The document name must come from the comment file,
    // without folder and extension, not from the output file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fDir.path() + "/out.pdf");
    f->PrintTo(&printer);
    EXPECT_EQ(printer.docName(), "KVE1_0");
    EXPECT_GT(QFileInfo(fDir.path() + "/out.pdf").size(), 0);
}

} // namespace
