/*
 * Checks how the report's profile travels between TProfile, the work file W59, the registry and
 * the pages of the global data dialog. WriteProfile stores a fixed binary record, and ReadProfile
 * takes it back only while bHasProfile is set; otherwise it falls back on defaults kept in the
 * registry. The dialog tests load in the order SetData, ReadProfile, SetProfile, and OK then
 * decides whether anything changed and has to be saved. The last tests start the separate comment
 * editor, which is found through an environment variable and reports its saves through a registry
 * value. Flags, work files, registry values and the comment path are shared state, so each test
 * sets those it depends on.
 */
#include "dialogs/Profile.h"

#include "DialogFixture.h"
#include "dialogs/GlobalData.h"
#include "model/WorkFiles.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtEndian>

using namespace kv6;
using kvtest::DialogTest;

namespace {

using kvtest::TEnvSetting;

// Key of the value "Saved", through which the dialog learns how often the comment editor saved.
const QString kStartup = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

// A file that cannot be opened gives the same empty array as an empty file, so callers check the
// size or compare with known bytes.
QByteArray W59Bytes() {
    QFile f(WorkFileName(kProfileFile));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failure leaves only this helper, and bHasProfile
// then keeps its old value.
void PutW59(const QByteArray& bytes) {
    QFile f(WorkFileName(kProfileFile));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Without the flag ReadProfile would ignore the bytes just written and take the registry
    // defaults.
    bHasProfile = 1;
}

// Reads by byte offset. The numbers follow texts of 51 bytes and so are not aligned, which rules
// out casting the pointer to an integer.
int32_t IntAt(const QByteArray& b, int at) {
    return qFromLittleEndian<int32_t>(b.constData() + at);
}
float SingleAt(const QByteArray& b, int at) {
    return qFromLittleEndian<float>(b.constData() + at);
}

// A profile in which each text carries its slot number, so a text read from the wrong place names
// the slot it came from.
TProfile Filled() {
    TProfile p;
    // Comes first, because it would overwrite the values set below.
    p.InitProfile();
    int i = 0;
    for (QString* s : p.TextFields()) *s = QStringLiteral("項目%1").arg(i++);
    p.fMenseki1 = 123.5f;
    p.fMenseki2 = 456.25f;
    p.fTakasa1 = 9.8f;
    p.fTakasa2 = 10.5f;
    p.fNeire = 1.5f;
    p.nShubetsu = 1;
    p.nZochiku = 2;
    p.nSpanX = 4;
    p.nSpanY = 3;
    p.fSpanX = 7.2f;
    p.fSpanY = 6.4f;
    return p;
}

// The texts are compared one by one so that a failure names the slot; the byte comparison then
// covers the numbers as well.
void ExpectSame(const TProfile& a, const TProfile& b) {
    const auto ta = a.TextFields(), tb = b.TextFields();
    for (std::size_t i = 0; i < ta.size(); ++i) EXPECT_EQ(*ta[i], *tb[i]) << i;
    EXPECT_EQ(a.ToBytes(), b.ToBytes());
}

} // namespace

TEST_F(DialogTest, ProfileRoundTripKeepsTheLayout) {
    const TProfile p = Filled();
    ASSERT_TRUE(p.WriteProfile());
    const QByteArray bytes = W59Bytes();
    ASSERT_EQ(bytes.size(), kProfileBytes);
    EXPECT_EQ(kv::FromAnsi(bytes.left(bytes.indexOf('\0'))), "項目0");
    // Slot 2 starts at 2 x 51 = 102. The text takes five bytes, two for each kanji and one for the
    // digit.
    EXPECT_EQ(kv::FromAnsi(bytes.mid(2 * kProfileTextBytes, 5)), "項目2"); // strRegist2
    // The 22 texts of 51 bytes end at 22 x 51 = 1122, where the first area is stored. Five floats
    // of four bytes follow, which puts the first integer at 1142. These offsets are the file
    // format, and moving one makes stored files unreadable.
    EXPECT_FLOAT_EQ(SingleAt(bytes, 1122), 123.5f);
    EXPECT_EQ(IntAt(bytes, 1142), 1);
    EXPECT_EQ(IntAt(bytes, 1146), 2);
    EXPECT_EQ(IntAt(bytes, 1150), 2);
    EXPECT_EQ(IntAt(bytes, 1154), 0);
    EXPECT_EQ(IntAt(bytes, 1162), 3);
    EXPECT_FLOAT_EQ(SingleAt(bytes, 1170), 6.4f);
    bHasProfile = 1;
    TProfile read;
    Boxes.Clear();
    read.ReadProfile();
    EXPECT_TRUE(Boxes.Boxes().empty());
    ExpectSame(read, p);
    EXPECT_EQ(read.strFuzoku, "項目21");
}

TEST_F(DialogTest, ProfileOlderVersions) {
    // The same record serves both old versions: only the version number is patched, so the other
    // bytes stay known.
    QByteArray bytes = Filled().ToBytes();
    // Version 1: the slots of the registration, machine and OS held other texts.
    qToLittleEndian<int32_t>(1, bytes.data() + kProfileVersionAt);
    PutW59(bytes);
    TProfile v1;
    v1.ReadProfile();
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_EQ(v1.strOwner, "項目1");
    // The slots do hold texts in these bytes, so they come out empty only if the reader checks the
    // version.
    for (const QString* s : {&v1.strRegist2, &v1.strRegist3, &v1.strMachine, &v1.strOS})
        EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(v1.strCompany2, "項目6");
    EXPECT_EQ(v1.nSpanX, 4);
    // Version 0 ends before the span block.
    qToLittleEndian<int32_t>(0, bytes.data() + kProfileVersionAt);
    // For version 0 this length is a complete file, so the missing span block must not raise the
    // error box.
    PutW59(bytes.left(kProfileSpansAt));
    TProfile v0;
    v0.ReadProfile();
    EXPECT_TRUE(Boxes.Boxes().empty());
    EXPECT_EQ(v0.nSpanX, 0);
    EXPECT_FLOAT_EQ(v0.fNeire, 1.5f);
    EXPECT_EQ(v0.nZochiku, 2);
}

TEST_F(DialogTest, ProfileShortFileKeepsWhatWasRead) {
    const QByteArray bytes = Filled().ToBytes();
    const QString message =
        QStringLiteral("「構造計算書の情報」読込み時にエラーが発生しました。一部のデータが失われます。");
    // Cut inside the 12th text, and inside the span block of version 2.
    PutW59(bytes.left(11 * kProfileTextBytes + 20));
    TProfile cut;
    cut.ReadProfile();
    EXPECT_EQ(Boxes.LastText(), message);
    EXPECT_EQ(cut.strPhone2, "項目9");
    EXPECT_EQ(cut.strCompany3, "項目10");
    EXPECT_TRUE(cut.strName3.isEmpty());
    EXPECT_EQ(cut.strKozoX, "ラーメン形式");
    EXPECT_FLOAT_EQ(cut.fMenseki1, 0.0f);
    // Otherwise the first message would still be there and satisfy the check for the second file.
    Boxes.Clear();
    // Six bytes of the block hold all of nSpanX but only half of nSpanY, so the first is kept and
    // the second stays 0.
    PutW59(bytes.left(kProfileSpansAt + 6));
    TProfile spans;
    spans.ReadProfile();
    EXPECT_EQ(Boxes.LastText(), message);
    EXPECT_EQ(spans.nSpanX, 4);
    EXPECT_EQ(spans.nSpanY, 0);
    EXPECT_EQ(spans.strFuzoku, "項目21");
}

// A field has 51 bytes, of which the writer fills at most 49, and it does not split a two-byte
// character to get there.
TEST_F(DialogTest, ProfileTextsCutAtWholeCharacters) {
    TProfile p;
    p.InitProfile();
    // 24 characters take 48 bytes and a 25th would need 50, so the text ends at 48 bytes and one
    // usable byte is left over.
    p.strTitle = QString(25, QChar(0x3042)); // 50 bytes
    // The blanks are trimmed before the cut. In the other order the two leading blanks would use
    // up two of the 49 bytes and only 47 letters would be left.
    p.strOwner = QStringLiteral("  ") + QString(49, QLatin1Char('A')) + QStringLiteral("B ");
    p.strBasho = QString(24, QChar(0x3042)) + QStringLiteral("A"); // exactly 49 bytes
    ASSERT_TRUE(p.WriteProfile());
    const QByteArray bytes = W59Bytes();
    EXPECT_EQ(bytes.at(48), '\0'); // 24 characters, then the zero
    bHasProfile = 1;
    TProfile read;
    read.ReadProfile();
    EXPECT_EQ(read.strTitle, QString(24, QChar(0x3042)));
    EXPECT_EQ(read.strOwner, QString(49, QLatin1Char('A')));
    EXPECT_EQ(read.strBasho, p.strBasho);
}

TEST_F(DialogTest, ProfileTextEndingInHalfACharacterDropsIt) {
    TProfile p;
    p.InitProfile();
    ASSERT_TRUE(p.WriteProfile());
    QByteArray bytes = W59Bytes();
    const QByteArray whole = kv::ToAnsi(QString(24, QChar(0x3042))); // 48 bytes
    // In the Japanese ANSI code page this byte opens a two-byte character, so alone it is half a
    // character.
    const QByteArray lead("\x82", 1);
    // Each field comes to 51 bytes, as in 48 + 1 + 2 for the first. The third has a half character
    // in its last byte and no closing zero, so the reader has to stop at the field's end. The last
    // two show that 25 characters are read back although the writer stores only 24.
    struct {
        QByteArray field; // the title field as an old writer left it
        QString read;
    } cases[] = {
        {whole + lead + QByteArray(2, '\0'), QString(24, QChar(0x3042))},
        {whole + kv::ToAnsi("A") + lead + QByteArray(1, '\0'), QString(24, QChar(0x3042)) + "A"},
        {whole + kv::ToAnsi(QString(QChar(0x3042))) + lead, QString(25, QChar(0x3042))},
        {whole + kv::ToAnsi(QString(QChar(0x3042))) + QByteArray(1, '\0'), QString(25, QChar(0x3042))},
    };
    for (const auto& c : cases) {
        // The title is the first field of the record. A field of any other length would shift
        // everything behind it when it is replaced.
        ASSERT_EQ(c.field.size(), kProfileTextBytes);
        bytes.replace(0, kProfileTextBytes, c.field);
        PutW59(bytes);
        TProfile read;
        read.ReadProfile();
        EXPECT_EQ(read.strTitle, c.read);
    }
}

TEST_F(DialogTest, ProfileDefaultsFromTheRegistry) {
    const QString key = ProfileDefaultsKey();
    // Values left by an earlier run would otherwise pass for defaults.
    kv::DeleteRegKey(key);
    bHasProfile = 0;
    TProfile none;
    none.ReadProfile(); // no key at all
    EXPECT_TRUE(none.strCompany2.isEmpty());
    EXPECT_EQ(none.strKiso, "直接基礎");
    ASSERT_TRUE(kv::WriteRegString(key, "Company2", "構造設計室"));
    ASSERT_TRUE(kv::WriteRegString(key, "Phone2", "03-1111-2222"));
    ASSERT_TRUE(kv::WriteRegString(key, "OS", "Linux"));
    // A W59 of another document does not count while bHasProfile is clear.
    ASSERT_TRUE(Filled().WriteProfile());
    TProfile p;
    p.ReadProfile();
    EXPECT_EQ(p.strCompany2, "構造設計室");
    // Only Company2 was stored, so the owner is filled from the same entry.
    EXPECT_EQ(p.strOwner, "構造設計室");
    EXPECT_EQ(p.strOS, "Linux");
    EXPECT_TRUE(p.strName2.isEmpty());
    EXPECT_TRUE(p.strTitle.isEmpty());

    // Stored as defaults: an empty entry keeps what was stored before.
    TGlobalDataDlg dlg;
    dlg.ReadProfile();
    dlg.SetProfile();
    EXPECT_EQ(dlg.EditPhone2->text(), "03-1111-2222");
    // Emptied in the dialog only. The stored number must survive, and an entry that never existed
    // must not be created as an empty one.
    dlg.EditPhone2->clear();
    // The blanks around the name must be gone in the registry.
    dlg.EditCompany2->setText(" 新事務所 ");
    dlg.EditName3->setText("担当");
    dlg.LabelDefaultClick();
    EXPECT_EQ(kv::ReadRegString(key, "Phone2"), "03-1111-2222");
    EXPECT_EQ(kv::ReadRegString(key, "Company2"), "新事務所");
    EXPECT_EQ(kv::ReadRegString(key, "Name3"), "担当");
    EXPECT_FALSE(kv::RegValueExists(key, "Address3"));
}

TEST_F(DialogTest, ProfilePagesShowAndReadTheFields) {
    TProfile p = Filled();
    // These three values look different on the page than in the record: 0.05 and the zero span
    // count show as empty, and 123.4567 shows as 123.457.
    p.fMenseki1 = 0.05f;     // below 0.1: empty
    p.fMenseki2 = 123.4567f; // three decimals
    p.nSpanY = 0;
    ASSERT_TRUE(p.WriteProfile());
    bHasProfile = 1;
    TGlobalDataDlg dlg;
    dlg.SetData();
    dlg.ReadProfile();
    dlg.SetProfile();
    EXPECT_EQ(dlg.EditTitle->text(), "項目0");
    EXPECT_EQ(dlg.EditMenseki1->text(), "");
    EXPECT_EQ(dlg.EditMenseki2->text(), "123.457");
    EXPECT_EQ(dlg.EditSpanNumX->text(), "4");
    EXPECT_EQ(dlg.EditSpanNumY->text(), "");
    EXPECT_EQ(dlg.CboShubetsu->currentIndex(), 1);
    EXPECT_EQ(dlg.CboKozoX->currentText(), "項目17");
    EXPECT_EQ(dlg.EditCompany2->maxLength(), 48);
    // An OK that changes nothing closes with the cancel result.
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // A changed report text is a change of the document.
    dlg.EditZochiku->setText(" 3 ");
    // A text that is no number does not hold up OK; it is stored as 0.
    dlg.EditMaxSpanX->setText("x");
    dlg.CboKiso->setEditText("杭基礎");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ModifiedGlobal, 1);
    TProfile read;
    read.ReadProfile();
    EXPECT_EQ(read.nZochiku, 3);
    EXPECT_FLOAT_EQ(read.fSpanX, 0.0f);
    EXPECT_EQ(read.strKiso, "杭基礎");
    // Once something else has changed, the value shown on the page is what gets saved, so the
    // fourth decimal is lost.
    EXPECT_FLOAT_EQ(read.fMenseki2, 123.457f);
}

TEST_F(DialogTest, ProfileLongTitleWritesNothing) {
    TProfile p = Filled();
    ASSERT_TRUE(p.WriteProfile());
    bHasProfile = 1;
    const QByteArray before = W59Bytes();
    TGlobalDataForm f;
    f.SetData();
    // The form's profile is set directly, without the widgets, so no edit's length limit can
    // shorten the title first.
    f.Profile = p;
    // The title may have 40 characters here, so 41 are refused before anything is written. 40
    // pass, but the field of the record still cuts them to 24.
    f.Profile.strTitle = QString(41, QChar(0x5DE5));
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "「工事名称」の文字列が長すぎます");
    EXPECT_EQ(W59Bytes(), before);
    f.Profile.strTitle = QString(40, QChar(0x5DE5));
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    TProfile read;
    read.ReadProfile();
    EXPECT_EQ(read.strTitle, QString(24, QChar(0x5DE5))); // 49 bytes at most
}

// The record goes to a temporary file that then replaces W59, so a failure at either step must
// keep the dialog open and report it.
TEST_F(DialogTest, ProfileFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Filled().WriteProfile());
    bHasProfile = 1;
    const QByteArray before = W59Bytes();
    // The work folder cannot take the temporary file.
    const QString folder = QFileInfo(WorkFileName(kProfileFile)).absolutePath();
    // Without write permission no new file can be made in the folder, while the existing W59 can
    // still be read for the comparison.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Permission bits do not hold back a privileged user, so the test tries them out before
    // relying on them.
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        // Running with privileges: the folder stays writable, so a folder in
        // place of W59 makes the replacement fail instead.
        probe.close();
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::remove(WorkFileName(kProfileFile)));
        // A file cannot take the place of a folder, so here the replacement step fails instead of
        // the creation of the temporary file.
        ASSERT_TRUE(QDir().mkdir(WorkFileName(kProfileFile)));
        const auto global = GlobalOpt;
        TGlobalDataForm f;
        f.SetData();
        // A changed option beside the profile: when the profile cannot be saved, GlobalOpt must
        // not take it over either.
        f.Edit0 = "1200";
        EXPECT_EQ(f.Ok(), TOkResult::Stay);
        EXPECT_EQ(Boxes.LastText(), "「構造計算書の情報」を保存できませんでした");
        EXPECT_EQ(GlobalOpt, global);
        // Other tests need to write W59 at this path again.
        QDir().rmdir(WorkFileName(kProfileFile));
        return;
    }
    TGlobalDataForm f;
    f.SetData();
    f.Profile.strTitle = "新しい工事";
    // The result is kept and the permissions restored before any check, so the folder is usable
    // again whatever the outcome.
    const TOkResult r = f.Ok();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(r, TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "「構造計算書の情報」を保存できませんでした");
    EXPECT_EQ(W59Bytes(), before);
}

namespace {
// Looks below KV_TEST_BIN first and then beside the test program. The first folder with an
// executable editor wins, and an empty string means there is none.
QString EditorFolder() {
    for (const QString& base :
         {qEnvironmentVariable("KV_TEST_BIN"), QCoreApplication::applicationDirPath()}) {
        if (base.isEmpty()) continue;
        const QString folder = base + QStringLiteral("/kvcom");
        if (QFileInfo(folder + QStringLiteral("/KVCom")).isExecutable()) return folder;
    }
    return QString();
}
} // namespace

TEST_F(DialogTest, CommentEditorMissing) {
    const QString empty = kvtest::TempRoot() + QStringLiteral("/no-editor");
    QDir().mkpath(empty);
    // The folder exists but holds no editor, so the search must fail on the program and not on the
    // path.
    TEnvSetting bin("KV_BIN_DIR", empty.toUtf8());
    ASSERT_TRUE(kv::WriteRegInt(kStartup, "Saved", 7));
    TGlobalDataDlg dlg;
    dlg.BtnEditClick();
    EXPECT_EQ(Boxes.LastText(), "KVCom.exe が見つかりません");
    // The count is left alone when no editor is found, so it must not be reset before the search
    // has succeeded.
    EXPECT_EQ(kv::ReadRegInt(kStartup, "Saved", 0), 7);
    EXPECT_EQ(dlg.ModifiedComment, 0);
}

TEST_F(DialogTest, CommentEditorRunAndSavedCount) {
    const QString folder = EditorFolder();
    ASSERT_FALSE(folder.isEmpty()) << "the stand-in editor is not built";
    TEnvSetting bin("KV_BIN_DIR", folder.toUtf8());
    const QString argsFile = kvtest::TempRoot() + QStringLiteral("/kvcom-args.txt");
    TEnvSetting args("KV_TEST_KVCOM_ARGS", argsFile.toUtf8());
    // Blanks and quotes in the path show whether it reaches the editor as one argument.
    const QString commentDir = kvtest::TempRoot() + QStringLiteral("/my comments \"x\"");
    QDir().mkpath(commentDir);
    strCommentFile = commentDir + QStringLiteral("/KVE 1_0.txt");
    nHasComment = 0;
    TGlobalDataDlg dlg;
    {
        TEnvSetting saves("KV_TEST_KVCOM_SAVES", "0");
        // A count left from before must be gone when the editor ends, or the 3 would be taken for
        // saves of this run.
        ASSERT_TRUE(kv::WriteRegInt(kStartup, "Saved", 3)); // from an earlier run
        dlg.BtnEditClick();
        EXPECT_TRUE(Boxes.Boxes().empty()) << Boxes.LastText().toStdString();
        EXPECT_EQ(dlg.ModifiedComment, 0);
        EXPECT_EQ(nHasComment, 0);
        EXPECT_EQ(kv::ReadRegInt(kStartup, "Saved", -1), 0);
    }
    QFile f(argsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole path on a single line: it was neither split at the blanks nor stripped of its
    // quotes.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), strCommentFile + QStringLiteral("\n"));
    f.close();
    {
        TEnvSetting saves("KV_TEST_KVCOM_SAVES", "1");
        dlg.BtnEditClick();
        EXPECT_EQ(dlg.ModifiedComment, 1);
        EXPECT_EQ(nHasComment, 1);
        // The dialog must accept input again once the editor has ended.
        EXPECT_TRUE(dlg.isEnabled());
    }
}

TEST_F(DialogTest, CommentEditorSaveIsAChange) {
    const QString folder = EditorFolder();
    ASSERT_FALSE(folder.isEmpty()) << "the stand-in editor is not built";
    TEnvSetting bin("KV_BIN_DIR", folder.toUtf8());
    TEnvSetting saves("KV_TEST_KVCOM_SAVES", "2");
    strCommentFile = kvtest::TempRoot() + QStringLiteral("/KVE1_0.txt");
    // The three steps that fill a dialog, in the order used before each OK below.
    auto opened = [](TGlobalDataDlg& dlg) {
        dlg.SetData();
        dlg.ReadProfile();
        dlg.SetProfile();
    };
    TGlobalDataDlg first;
    opened(first);
    // With no W59 to compare against, OK saves the record and is accepted although nothing was
    // typed.
    first.BtnOkClick(); // no W59 yet
    EXPECT_EQ(first.result(), QDialog::Accepted);
    // Lets the following dialogs read the record the first one wrote, so an unchanged OK can be
    // told from a changed one.
    bHasProfile = 1;
    TGlobalDataDlg same;
    opened(same);
    same.BtnOkClick();
    EXPECT_EQ(same.result(), QDialog::Rejected);
    TGlobalDataDlg edited;
    opened(edited);
    // No field is touched here. The only difference from the dialog before is the saved comment,
    // so that alone must turn OK into a change.
    edited.BtnEditClick();
    edited.BtnOkClick();
    EXPECT_EQ(edited.result(), QDialog::Accepted);
    EXPECT_EQ(edited.ModifiedGlobal, 1);
}
