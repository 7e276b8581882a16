/*
 * Checks the byte layouts, error styles and atomic saves of kv::TBinaryFile, in memory and on real
 * files. Expected contents are written as hex and compared with bytes read through QFile, so a
 * mistake made alike in the class's reading and writing cannot hide. Failures are provoked for
 * real: forked children that exit in mid-save, a full tmpfs, a file size limit, folders that
 * refuse new entries. Where the system does not allow such a set-up, several of these tests skip.
 * The atomic saves are judged by two things together, the document's bytes and the list of files
 * left in its folder.
 */
#include "platform/BinaryFile.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <csignal>
#include <limits>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kv::EInOutError;
using kv::TBinaryFile;
using kv::TIOCheck;
using kv::TTextCut;

// QByteArray::fromHex skips characters that are not hex digits, so the literals may hold spaces
// between bytes.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Gives an empty folder under the test root, removing what an earlier run left there. A second
// call with the same name wipes the first one's files, so each test needs a name of its own.
QString Folder(const QString& name) {
    const QString path = kvtest::TempRoot() + "/binfile/" + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// ASSERT_TRUE returns from this helper alone: after a failed open the calling test is marked
// failed but runs on. The QFile destructor flushes and closes, so the bytes are on disk when the
// call returns.
void WriteWhole(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with empty bytes would not tell a
// missing file from an empty one.
QByteArray ReadWhole(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BinaryFile, NumbersAreLittleEndianAndRoundTrip) {
    const QString path = Folder("numbers") + "/n.bin";
    {
        TBinaryFile f;
        ASSERT_TRUE(f.Create(path));
        f.WriteInt16(0x1234);
        f.WriteInt16(-2);
        f.WriteInt16(std::numeric_limits<int16_t>::min());
        f.WriteInt32(0x12345678);
        f.WriteInt32(-1);
        f.WriteSingle(1.5f);
        f.WriteSingle(-0.1f);
        f.WriteDouble(1.5);
        f.WriteByte(0xAB);
        EXPECT_TRUE(f.Close());
    }
    // The low byte comes first: -2 is 0xFFFE and gives fe ff, the smallest int16 0x8000 gives 00
    // 80, and 1.5f is 0x3FC00000 and gives 00 00 c0 3f.
    EXPECT_EQ(ReadWhole(path), Hex("3412"
                                   "feff"
                                   "0080"
                                   "78563412"
                                   "ffffffff"
                                   "0000c03f"
                                   "cdcccc bd"
                                   "000000000000f83f"
                                   "ab"));
    TBinaryFile f;
    ASSERT_TRUE(f.OpenRead(path));
    // Three int16, two int32, two singles, a double and a byte: 6 + 8 + 8 + 8 + 1 = 31 bytes, with
    // no alignment padding before the double.
    EXPECT_EQ(f.Size(), 2 * 3 + 4 * 2 + 4 * 2 + 8 + 1);
    EXPECT_EQ(f.ReadInt16(), 0x1234);
    EXPECT_EQ(f.ReadInt16(), -2);
    EXPECT_EQ(f.ReadInt16(), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(f.ReadInt32(), 0x12345678);
    EXPECT_EQ(f.ReadInt32(), -1);
    EXPECT_EQ(f.ReadSingle(), 1.5f);
    EXPECT_EQ(f.ReadSingle(), -0.1f);
    EXPECT_EQ(f.ReadDouble(), 1.5);
    EXPECT_EQ(f.ReadByte(), 0xAB);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.IOResult(), kv::ioOk);
}

TEST(BinaryFile, ArraysOfFieldsHaveNoGaps) {
    const int16_t a[3] = {1, -1, 256};
    const int32_t b[2] = {7, -7};
    const float c[1] = {2.0f};
    TBinaryFile w;
    w.CreateInMemory();
    w.WriteInt16s(a);
    w.WriteInt32s(b);
    w.WriteSingles(c);
    // The arrays take 6 + 8 + 4 = 18 bytes, with neither an element count nor padding between the
    // int16 and the int32 items.
    EXPECT_EQ(w.Bytes(), Hex("0100ffff0001"
                             "07000000f9ffffff"
                             "00000040"));
    TBinaryFile r;
    r.OpenBytes(w.Bytes());
    int16_t a2[3];
    int32_t b2[2];
    float c2[1];
    r.ReadInt16s(a2);
    r.ReadInt32s(b2);
    r.ReadSingles(c2);
    EXPECT_EQ(a2[2], 256);
    EXPECT_EQ(b2[1], -7);
    EXPECT_EQ(c2[0], 2.0f);
}

struct TextCase {
    const char* name;
    QString text;
    bool zeroTerminated; // false: text[n]; true: width holds width - 1 bytes and a NUL
    int width;
    TTextCut cut;
    const char* bytes;
};

class TextFieldTest : public ::testing::TestWithParam<TextCase> {};

// Either way of writing must fill exactly the given width, whatever the length of the text,
// because fixed records depend on it. Both sides are compared as spaced hex so that a failure
// prints readable bytes.
TEST_P(TextFieldTest, WritesTheFieldBytes) {
    const TextCase& c = GetParam();
    TBinaryFile f;
    f.CreateInMemory();
    if (c.zeroTerminated)
        f.WriteTextZ(c.text, c.width, c.cut);
    else
        f.WriteText(c.text, c.width, c.cut);
    EXPECT_EQ(f.Bytes().toHex(' '), Hex(c.bytes).toHex(' '));
    EXPECT_EQ(f.Size(), c.width);
}

// Each kanji takes two bytes here, 92 8c and 97 c0. In a width of 3 the lone lead byte 97 would be
// half a character, so the Char cut drops it and pads with a NUL, while the Byte cut keeps it.
// With a terminator a width of 4 leaves 3 bytes for text, so the same cut occurs one byte earlier.
INSTANTIATE_TEST_SUITE_P(
    Fields, TextFieldTest,
    ::testing::Values(
        TextCase{"KanjiInFiveBytes", QStringLiteral("柱梁"), false, 5, TTextCut::Char, "928c97c000"},
        TextCase{"KanjiInFiveZ", QStringLiteral("柱梁"), true, 5, TTextCut::Char, "928c97c000"},
        TextCase{"ExactFitHasNoNul", QStringLiteral("柱梁"), false, 4, TTextCut::Char, "928c97c0"},
        TextCase{"ShortAsciiPadded", QStringLiteral("AB"), false, 5, TTextCut::Char, "4142000000"},
        TextCase{"EmptyText", QString(), true, 3, TTextCut::Char, "000000"},
        TextCase{"AsciiCutToWidth", QStringLiteral("ABCDEF"), false, 5, TTextCut::Char, "4142434445"},
        TextCase{"AsciiCutBeforeNul", QStringLiteral("ABCDEF"), true, 5, TTextCut::Char, "4142434400"},
        // A cut inside a double-byte character keeps the whole characters only.
        TextCase{"CutAtCharacter", QStringLiteral("柱梁"), false, 3, TTextCut::Char, "928c00"},
        TextCase{"CutAtCharacterZ", QStringLiteral("柱梁"), true, 4, TTextCut::Char, "928c0000"},
        TextCase{"MixedCutAtCharacter", QStringLiteral("A柱梁"), false, 4, TTextCut::Char, "41928c00"},
        TextCase{"HalfWidthKana", QStringLiteral("ｱｲｳ"), false, 2, TTextCut::Char, "b1b2"},
        // The byte-exact cut of layouts that ask for it.
        TextCase{"CutAtByte", QStringLiteral("柱梁"), false, 3, TTextCut::Byte, "928c97"},
        TextCase{"CutAtByteZ", QStringLiteral("柱梁柱"), true, 4, TTextCut::Byte, "928c9700"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(BinaryFile, ReadsTextUpToTheNulAndNeverHalfACharacter) {
    // Each read must consume its whole field even when the text ends sooner: the byte 58 after the
    // NUL is skipped, not returned. The fields add up to 4 + 3 + 4 + 4 = 15 bytes, which the
    // closing Eof confirms.
    TBinaryFile f;
    f.OpenBytes(Hex("41420058"    // "AB", NUL, a leftover byte
                    "928c97"      // a field cut inside its second character
                    "928c97c0"    // a full field without NUL
                    "00000000")); // empty
    EXPECT_EQ(f.ReadText(4), QStringLiteral("AB"));
    EXPECT_EQ(f.ReadText(3), QStringLiteral("柱"));
    EXPECT_EQ(f.ReadText(4), QStringLiteral("柱梁"));
    EXPECT_EQ(f.ReadText(4), QString());
    EXPECT_TRUE(f.Eof());
}

// A file of computed values refuses a value that is no number before any
// byte of it is written, in either error style; other files take it as it is.
TEST(BinaryFile, AFileOfComputedValuesRefusesValuesThatAreNoNumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (TIOCheck check : {TIOCheck::Raise, TIOCheck::Remember}) {
        TBinaryFile f(check);
        f.CreateInMemory(QStringLiteral("KV.W4"));
        // The function turns a byte position into a place the user can find. The two singles above
        // fill bytes 0 to 7, so the array's values stand at 8, 12 and 16; the NaN at 16 gives 16 /
        // 8 + 1 = 3.
        f.RefuseNonFinite([](qint64 pos) { return QStringLiteral("節点 %1").arg(pos / 8 + 1); });
        f.WriteSingle(1.5f);
        f.WriteSingle(2.5f);
        const std::array<float, 3> values = {1.0f, 2.0f, nan};
        try {
            // The array is refused as a whole: its first two values are finite but must not reach
            // the file, or a partial record would stay behind.
            f.WriteSingles(values);
            ADD_FAILURE() << "no error";
        } catch (const kv::ENonFiniteValue& e) {
            EXPECT_EQ(e.FileName(), QStringLiteral("KV.W4"));
            EXPECT_EQ(e.Where(), QStringLiteral("節点 3")); // byte 16 of records of 8
            EXPECT_EQ(e.ErrorCode(), kv::ioWriteError);
        }
        EXPECT_EQ(f.Bytes().size(), 8); // nothing of the refused values
        // The refusal raises again on the next bad value, and does so under Remember as well,
        // where other failures are merely noted.
        EXPECT_THROW(f.WriteDouble(-inf), kv::ENonFiniteValue);
        EXPECT_EQ(f.Bytes().size(), 8);
    }
    TBinaryFile plain;
    plain.CreateInMemory();
    plain.WriteSingle(nan);
    EXPECT_EQ(plain.Bytes().size(), 4);
}

TEST(BinaryFile, SeekPatchesAndZeroFillsGaps) {
    TBinaryFile f;
    f.CreateInMemory();
    f.WriteInt16(1);
    f.WriteInt16(2);
    f.Seek(0);
    f.WriteInt16(9);
    EXPECT_EQ(f.Position(), 2);
    // The file is 4 bytes long at this point, since overwriting the first item did not shorten it.
    // Writing at 6 therefore leaves bytes 4 and 5 to be filled with zeros.
    f.Seek(6);
    f.WriteInt16(3);
    EXPECT_EQ(f.Bytes(), Hex("0900020000000300"));
    EXPECT_EQ(f.Size(), 8);
}

TEST(BinaryFile, UpdatePatchesOneItemInPlace) {
    const QString path = Folder("update") + "/floor.bin";
    WriteWhole(path, Hex("0100020003000400"));
    {
        TBinaryFile f;
        ASSERT_TRUE(f.OpenUpdate(path));
        f.Seek(2 * 2); // item 2 of a header of int16 items
        EXPECT_EQ(f.ReadInt16(), 3);
        // The read moved the position on to byte 6, so without this second Seek the write would
        // hit item 3 instead of item 2.
        f.Seek(2 * 2);
        f.WriteInt16(-1);
        EXPECT_TRUE(f.Close());
    }
    EXPECT_EQ(ReadWhole(path), Hex("01000200ffff0400"));
}

TEST(BinaryFile, TruncatedFileRaisesWhenCheckingAtOnce) {
    const QString path = Folder("trunc-raise") + "/w.bin";
    // Six bytes: the first int32 fits and the second finds just two bytes left, so the failure
    // comes from a partly available value and not from a plain end of file.
    WriteWhole(path, Hex("010000000200"));
    TBinaryFile f(TIOCheck::Raise);
    ASSERT_TRUE(f.OpenRead(path));
    EXPECT_EQ(f.ReadInt32(), 1);
    try {
        f.ReadInt32();
        FAIL() << "a read past the end must raise";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), kv::ioReadError);
        EXPECT_EQ(e.FileName(), path);
        EXPECT_FALSE(e.Message().isEmpty());
        EXPECT_NE(std::string(e.what()).find("100"), std::string::npos);
    }
    // The code also stays in the file object after the exception, so a caller that caught it can
    // still ask for it.
    EXPECT_EQ(f.IOResult(), kv::ioReadError);
}

TEST(BinaryFile, TruncatedFileIsRememberedAndLaterReadsGiveZero) {
    const QString path = Folder("trunc-remember") + "/w.bin";
    WriteWhole(path, Hex("0100000002000300"));
    TBinaryFile f(TIOCheck::Remember);
    ASSERT_TRUE(f.OpenRead(path));
    EXPECT_EQ(f.ReadInt32(), 1);
    EXPECT_EQ(f.ReadInt16(), 2);
    // The failed read takes nothing: the position stays at 6, after the int32 and the int16.
    EXPECT_EQ(f.ReadInt32(), 0); // only 2 bytes left
    EXPECT_EQ(f.IOResult(), kv::ioReadError);
    // Everything after the failure does nothing, even what would fit.
    EXPECT_EQ(f.ReadInt16(), 0);
    EXPECT_EQ(f.ReadText(1), QString());
    // A failed ReadBytes still returns as many bytes as were asked for, all zero, so that callers
    // may index the result. A failed ReadText gives an empty string.
    EXPECT_EQ(f.ReadBytes(1), QByteArray(1, '\0'));
    // Seek is ignored after a failure too. If it took effect, a caller could read on from good
    // data with an error pending; the position must still be 6 below.
    f.Seek(0);
    EXPECT_EQ(f.Position(), 6);
    EXPECT_EQ(f.IOResult(), kv::ioReadError); // the first failure stays
    EXPECT_FALSE(f.Close());
}

TEST(BinaryFile, ChecksCanChangeWhileTheFileIsOpen) {
    TBinaryFile f(TIOCheck::Raise);
    f.OpenBytes(Hex("0100"), "mem");
    EXPECT_EQ(f.ReadInt16(), 1);
    // The new style applies from the next operation on: the following read is past the end and
    // would raise under the style the file was opened with.
    f.SetCheck(TIOCheck::Remember);
    EXPECT_EQ(f.ReadInt16(), 0);
    EXPECT_EQ(f.IOResult(), kv::ioReadError);
}

TEST(BinaryFile, OpenErrorsInBothStyles) {
    const QString dir = Folder("open");
    struct Case {
        QString path;
        int code;
    } cases[] = {{dir + "/missing.bin", kv::ioFileNotFound},
                 {dir + "/no/such/folder/x.bin", kv::ioPathNotFound}};
    // Both styles must give the same code for the same cause, and a missing file must differ from
    // a missing folder. Under Remember a read after the failed open gives zero and must not
    // replace the code of the open.
    for (const Case& c : cases) {
        TBinaryFile raise(TIOCheck::Raise);
        try {
            raise.OpenRead(c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << c.path.toStdString();
        }
        TBinaryFile remember(TIOCheck::Remember);
        EXPECT_FALSE(remember.OpenRead(c.path));
        EXPECT_EQ(remember.IOResult(), c.code);
        EXPECT_EQ(remember.ReadInt32(), 0);
        EXPECT_EQ(remember.IOResult(), c.code);
    }
    TBinaryFile w(TIOCheck::Remember);
    EXPECT_FALSE(w.Create(dir + "/no/such/folder/x.bin"));
    EXPECT_EQ(w.IOResult(), kv::ioPathNotFound);
}

TEST(BinaryFile, WritingAFileOpenForReadingFails) {
    TBinaryFile f(TIOCheck::Remember);
    f.OpenBytes(Hex("0000"));
    f.WriteInt16(5);
    EXPECT_EQ(f.IOResult(), kv::ioNotForOutput);
    // The refused write must leave the bytes as they were, beyond setting the error code.
    EXPECT_EQ(f.Bytes(), Hex("0000"));
}

TEST(BinaryFile, AFailedWriteToTheDiskIsReportedAtClose) {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        TBinaryFile f(TIOCheck::Raise);
        ASSERT_TRUE(f.Create("/dev/full"));
        // Every write to /dev/full fails with no space left, but these bytes stay in the buffer
        // and no error shows yet. Close has to flush and report it, so a caller that ignores the
        // result of Close would miss the loss.
        f.WriteZeros(4096);
        EXPECT_THROW(f.Close(), EInOutError);
    }
    TBinaryFile f(TIOCheck::Remember);
    ASSERT_TRUE(f.Create("/dev/full"));
    f.WriteInt32(1);
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.IOResult(), kv::ioWriteError);
}

class AtomicSaveTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so the tests cannot disturb one another's files.
    // Each starts with a good document in place, the one that a failed save must leave untouched.
    void SetUp() override {
        dir = Folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "/house.kve";
        WriteWhole(path, "old good copy");
    }
    // Hidden files are included so that a temporary file would be seen even if its name began with
    // a dot.
    QStringList FolderFiles() const { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

    QString dir;
    QString path;
};

TEST_F(AtomicSaveTest, ReplacesTheFileAfterACompleteWrite) {
    kv::SaveFileAtomically(path, [](TBinaryFile& f) {
        // 14602 is 0x390A, hence 0a 39 at the start of the expected bytes; the text follows as 92
        // 8c 97 c0 and one NUL.
        f.WriteInt16(14602);
        f.WriteText(QStringLiteral("柱梁"), 5);
    });
    EXPECT_EQ(ReadWhole(path), Hex("0a39928c97c000"));
    EXPECT_EQ(FolderFiles(), QStringList{"house.kve"});
}

TEST_F(AtomicSaveTest, AFailingWriterLeavesTheOldFile) {
    EXPECT_THROW(kv::SaveFileAtomically(path,
                                        [](TBinaryFile& f) {
                                            f.WriteZeros(1000);
                                            throw EInOutError(kv::ioWriteError, "disk full", f.FileName());
                                        }),
                 EInOutError);
    EXPECT_EQ(ReadWhole(path), QByteArray("old good copy"));
    EXPECT_EQ(FolderFiles(), QStringList{"house.kve"});
}

TEST_F(AtomicSaveTest, ARememberedErrorLeavesTheOldFile) {
    EXPECT_THROW(kv::SaveFileAtomically(path,
                                        [](TBinaryFile& f) {
                                            // With Remember set, the failing Seek raises nothing
                                            // and the WriteInt32 after it does nothing, so the
                                            // writer returns normally. The save must look at the
                                            // remembered error itself before it replaces the
                                            // document.
                                            f.SetCheck(TIOCheck::Remember);
                                            f.WriteInt32(1);
                                            f.Seek(-1); // a failure the writer does not test itself
                                            f.WriteInt32(2);
                                        }),
                 EInOutError);
    EXPECT_EQ(ReadWhole(path), QByteArray("old good copy"));
    EXPECT_EQ(FolderFiles(), QStringList{"house.kve"});
}

TEST_F(AtomicSaveTest, AnAbandonedWriteLeavesTheOldFile) {
    {
        TBinaryFile f;
        ASSERT_TRUE(f.CreateAtomic(path));
        // Only a Close may put the new bytes in place of the document; the destructor has to drop
        // them and remove the temporary file.
        f.WriteZeros(64);
        // destroyed without Close, as when an exception passes
    }
    EXPECT_EQ(ReadWhole(path), QByteArray("old good copy"));
    EXPECT_EQ(FolderFiles(), QStringList{"house.kve"});
}

// Saves killed half-way leave their temporary files; the next save of the
// document removes them, but never the temporary file of a save that is
// still being written.
TEST_F(AtomicSaveTest, TheNextSaveRemovesWhatKilledSavesLeft) {
    for (int kill = 0; kill < 5; ++kill) {
        // A child process is needed because _exit skips destructors, which would otherwise tidy up
        // the temporary file. Status 3 means that the file could not be created, and the parent
        // stops on it.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TBinaryFile f;
            if (!f.CreateAtomic(path)) _exit(3);
            f.WriteZeros(64);
            _exit(0); // as killed: no close, no clean-up
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    WriteWhole(dir + "/other.kve.tmp0badf00d", "another document's"); // not this document's
    // Each killed save swept the one before it: one is left.
    ASSERT_EQ(FolderFiles().size(), 3) << FolderFiles().join(' ').toStdString();
    EXPECT_EQ(ReadWhole(path), QByteArray("old good copy"));

    TBinaryFile running; // a save in progress holds its temporary file
    ASSERT_TRUE(running.CreateAtomic(path));
    // This save has one dead temporary file to remove and one live one to spare. Three files
    // remain: the document, the other document's temporary file and the one held by running.
    kv::SaveFileAtomically(path, [](TBinaryFile& f) { f.WriteInt32(7); });
    QStringList files = FolderFiles();
    EXPECT_EQ(files.size(), 3) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains("other.kve.tmp0badf00d"));
    running.WriteInt32(8);
    // The earlier save finishes last and so wins: its 8 replaces the 7 written in between. Had its
    // temporary file been swept away, this Close would have nothing to put in place.
    EXPECT_TRUE(running.Close());
    EXPECT_EQ(ReadWhole(path), Hex("08000000"));
    EXPECT_EQ(FolderFiles(), (QStringList{"house.kve", "other.kve.tmp0badf00d"}));
}

TEST_F(AtomicSaveTest, AReadOnlyFolderLeavesTheOldFile) {
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A privileged user such as root may write despite the permission bits, and then the save
    // would rightly succeed. The probe finds this out, and the folder is made writable again
    // before skipping.
    QFile probe(dir + "/probe");
    const bool canStillWrite = probe.open(QIODevice::WriteOnly);
    if (canStillWrite) {
        probe.remove();
        QFile::setPermissions(dir, writable);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    EXPECT_THROW(kv::SaveFileAtomically(path, [](TBinaryFile& f) { f.WriteInt16(1); }), EInOutError);
    // The permissions come back before the document is compared, so that a later run can empty the
    // folder. EXPECT_THROW does not leave the test on failure, so this line is still reached.
    QFile::setPermissions(dir, writable);
    EXPECT_EQ(ReadWhole(path), QByteArray("old good copy"));
}

// ---------------------------------------------------------------------------
// Saves onto a really full file system: a small tmpfs of the test's own,
// filled up to exactly 0, 4 or 12 KiB free, and documents below and above
// the 16 KiB that buffered writers hold back.  A save either completes or
// raises with the Japanese message and leaves the old document and nothing
// else; it never reports success with a short file.
// ---------------------------------------------------------------------------

struct TFullDiskCase {
    int DocBytes;
    int FreeKiB;
};

// All cases share one tmpfs, mounted once for the suite. SetUp empties it, writes a fresh old
// document and then fills the rest, so the order matters: the document must be there before the
// free space is measured out.
class FullDiskSave : public ::testing::TestWithParam<TFullDiskCase> {
protected:
    static void SetUpTestSuite() {
        mountPoint = kvtest::TempRoot() + "/fulldisk";
        QDir().mkpath(mountPoint);
        // Mounting needs privileges that many machines do not give. The failure is kept in
        // mountError for SetUp to skip with, and the size of 1 MiB keeps the filling quick.
        if (::mount("kvtest", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=1m,nr_inodes=1000,mode=0700") == 0)
            mounted = true;
        else
            mountError = QString::fromLocal8Bit(std::strerror(errno));
    }
    static void TearDownTestSuite() {
        // MNT_DETACH takes the mount out of the tree at once, even if something still holds a file
        // on it.
        if (mounted) ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        mounted = false;
    }

    void SetUp() override {
        if (!mounted) GTEST_SKIP() << "cannot mount a tmpfs here (" << mountError.toStdString() << ")";
        // The filler of the case before is among the files removed; without this there would be no
        // room for the old document.
        for (const QString& name : QDir(mountPoint).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(mountPoint + "/" + name);
        doc = mountPoint + "/house.kve";
        old = QByteArray(5000, 'o');
        WriteWhole(doc, old);
        ASSERT_EQ(ReadWhole(doc), old);
        FillLeaving(GetParam().FreeKiB * 1024);
    }

    // Fills the file system with a filler file until it is full, then gives
    // back exactly `free` bytes.
    void FillLeaving(qint64 free) {
        const QByteArray filler = QFile::encodeName(mountPoint + "/filler");
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), block.size());
            if (n <= 0) break;
            size += n;
        }
        // The size is first rounded down to whole pages, then cut by the space wanted. With free =
        // 4096 exactly the last full page is given back, and with 0 the file system stays full.
        ASSERT_EQ(::ftruncate(fd, size - size % 4096 - free), 0);
        ::close(fd);
        struct statvfs st {};
        ASSERT_EQ(::statvfs(QFile::encodeName(mountPoint).constData(), &st), 0);
        // Confirms the set-up with the system's own figure, since the expected outcome of each
        // case rests on this exact amount. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(qint64(st.f_bavail) * qint64(st.f_bsize), free);
    }

    static inline QString mountPoint;
    static inline bool mounted = false;
    static inline QString mountError;
    QString doc;
    QByteArray old;
};

TEST_P(FullDiskSave, CompletesOrRaisesAndKeepsTheOldDocument) {
    const TFullDiskCase c = GetParam();
    QByteArray fresh(c.DocBytes, '\0');
    // A running alphabet differs from the old document's bytes and from zeros, so a short, mixed
    // or zero-filled result cannot pass for the new one.
    for (int i = 0; i < fresh.size(); ++i) fresh[i] = char('a' + i % 26);
    // tmpfs gives whole pages of 4 KiB.
    const bool fits = (qint64(c.DocBytes) + 4095) / 4096 * 4096 <= qint64(c.FreeKiB) * 1024;
    bool raised = false;
    QString message;
    try {
        kv::SaveFileAtomically(doc, [&](TBinaryFile& f) { f.WriteBytes(fresh); });
    } catch (const EInOutError& e) {
        raised = true;
        message = e.Message();
    }
    // The old document keeps its pages until it is replaced, so the new one must fit into the free
    // space alone. 10000 bytes need three pages, 12288, and fit 12 KiB exactly; 15000 need 16384
    // and must raise.
    EXPECT_EQ(raised, !fits) << message.toStdString();
    if (raised) {
        EXPECT_TRUE(message.contains(QStringLiteral("ディスクの空き容量が不足しています"))) << message.toStdString();
        EXPECT_EQ(ReadWhole(doc), old);
    } else {
        EXPECT_EQ(ReadWhole(doc), fresh);
    }
    QStringList files = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"filler", "house.kve"}));
}

INSTANTIATE_TEST_SUITE_P(SizesAndFreeSpace, FullDiskSave,
                         ::testing::Values(TFullDiskCase{1000, 0}, TFullDiskCase{1000, 4}, TFullDiskCase{1000, 12},
                                           TFullDiskCase{10000, 0}, TFullDiskCase{10000, 4},
                                           TFullDiskCase{10000, 12}, TFullDiskCase{15000, 12},
                                           TFullDiskCase{17000, 0}, TFullDiskCase{17000, 4},
                                           TFullDiskCase{17000, 12}, TFullDiskCase{200000, 0},
                                           TFullDiskCase{200000, 4}, TFullDiskCase{200000, 12}),
                         [](const ::testing::TestParamInfo<TFullDiskCase>& info) {
                             // The test names may hold only letters and digits and must be unique,
                             // so both numbers go in, as in 10000BytesWith12KiBFree.
                             return std::to_string(info.param.DocBytes) + "BytesWith" +
                                    std::to_string(info.param.FreeKiB) + "KiBFree";
                         });

// A folder whose entries may only be added to: a temporary file there could
// be neither renamed over the document nor removed, so none is made.
TEST(BinaryFile, AnAppendOnlyFolderRefusesTheSaveAndGainsNoFile) {
    const QString dir = Folder("appendonly");
    const QString doc = dir + "/house.kve";
    WriteWhole(doc, "old good copy");
    const QByteArray native = QFile::encodeName(dir);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        ::close(fd);
        GTEST_SKIP() << "this file system has no file attributes (" << std::strerror(errno) << ")";
    }
    // The flags read before are kept unchanged beside the new ones, so that restoring brings back
    // exactly the folder's former state.
    int appendOnly = flags | FS_APPEND_FL;
    if (::ioctl(fd, FS_IOC_SETFLAGS, &appendOnly) != 0) {
        ::close(fd);
        GTEST_SKIP() << "cannot make a folder append-only here (" << std::strerror(errno) << ")";
    }
    // Restores the folder's flags and closes fd on every way out of the test. If the folder stayed
    // append-only, the next run could not empty it.
    struct TRestore {
        int fd, flags;
        ~TRestore() {
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            ::close(fd);
        }
    } restore{fd, flags};
    QString message;
    try {
        kv::SaveFileAtomically(doc, [](TBinaryFile& f) { f.WriteZeros(100); });
        ADD_FAILURE() << "the save must raise";
    } catch (const EInOutError& e) {
        message = e.Message();
    }
    EXPECT_FALSE(message.isEmpty());
    // Plain ASCII has as many UTF-8 bytes as UTF-16 units, while Japanese characters take more
    // bytes than units. A greater byte count thus shows that the message is not bare English.
    EXPECT_GT(message.toUtf8().size(), message.size()) << "a Japanese message: " << message.toStdString();
    EXPECT_EQ(ReadWhole(doc), QByteArray("old good copy"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"house.kve"});
}

// A replaced document keeps its permissions, and a linked one stays linked.
TEST(BinaryFile, AnAtomicSaveKeepsPermissionsAndLinks) {
    const QString dir = Folder("keepmode");
    const QString doc = dir + "/house.kve", link = dir + "/link.kve";
    WriteWhole(doc, "old");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(doc, mode));
    ASSERT_TRUE(QFile::link(doc, link));
    // The save goes through the link, and the file it points to must get the new bytes. Renaming a
    // temporary file over the link itself would turn it into a separate file and leave house.kve
    // old.
    kv::SaveFileAtomically(link, [](TBinaryFile& f) { f.WriteInt16(7); });
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWhole(doc), Hex("0700"));
    // The mask leaves out 0x0700, the bits Qt fills in for the current user, which depend on who
    // runs the test.
    EXPECT_EQ(QFile::permissions(doc) & 0x7077, mode & 0x7077); // owner, group and other bits
    // QDir::System makes the list include links whose target is missing, so a broken link would
    // still appear.
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.sort();
    EXPECT_EQ(files, (QStringList{"house.kve", "link.kve"}));
}

} // namespace

// The shared file variables are opened again and again: every open starts
// at the first byte of the new file.
TEST(BinaryFile, AReusedFileObjectStartsAtTheBeginning) {
    const QString dir = Folder("reuse");
    const QString a = dir + "/a.bin", b = dir + "/b.bin";
    for (const QString& p : {a, b}) {
        TBinaryFile w(TIOCheck::Raise);
        ASSERT_TRUE(w.Create(p));
        w.WriteInt32(p == a ? 11 : 22);
        w.WriteInt32(p == a ? 12 : 23);
        ASSERT_TRUE(w.Close());
    }
    TBinaryFile f(TIOCheck::Raise);
    ASSERT_TRUE(f.OpenRead(a));
    EXPECT_EQ(f.ReadInt32(), 11);
    f.Close();
    ASSERT_TRUE(f.OpenRead(b));
    // The first file was left at position 4. Had that offset been carried over, the next read
    // would give 23 instead of 22.
    EXPECT_EQ(f.Position(), 0);
    EXPECT_EQ(f.ReadInt32(), 22);
    EXPECT_EQ(f.ReadInt32(), 23);
    f.Close();
}

namespace {

// A write that the system cuts short (here by the file size limit of a
// child) must fail and leave the old file, in both ways of writing.
class ShortWriteTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShortWriteTest, CutWriteFailsAndKeepsTheOldFile) {
    const bool atomic = GetParam();
    const QString path = Folder(atomic ? "shortatomic" : "shortplain") + "/f.bin";
    const QByteArray old(300, 'o');
    WriteWhole(path, old);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Passing the limit sends SIGXFSZ, which by default ends the process. Ignored, it lets the
        // write return an error that the class has to handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, RLIM_INFINITY};
        // Reads the present limits first so that just the soft one is lowered and the hard one is
        // passed back as it was.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        TBinaryFile f(TIOCheck::Remember);
        if (atomic ? !f.CreateAtomic(path) : !f.Create(path)) _exit(3);
        f.WriteZeros(4000);
        // The child reports by its exit status: 0 when Close admits the failure, 1 when it claims
        // success for 4000 bytes under a limit of 1024, and 3 above when the file could not be
        // created.
        _exit(f.Close() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write must fail";
    // A plain file is emptied by its creation; the atomic one keeps the old bytes.
    if (atomic) {
        EXPECT_EQ(ReadWhole(path), old);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ShortWriteTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Atomic") : std::string("Plain"); });

} // namespace
