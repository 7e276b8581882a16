/*
 * Checks an XOR scrambling of memory and files, whose four-byte pattern is a key combined with a
 * constant. The plain tests work on buffers, while the fixture tests copy files inside a folder
 * that is emptied before each test. The fixture also points KV_REGISTRY at a file in that folder,
 * so a constant stored by a test stays out of the caller's settings. Several expectations are
 * built from the default constant and hold only while neither the environment nor the registry
 * overrides it.
 */
#include "platform/Scramble.h"

#include "platform/Registry.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class ScrambleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fDir = kvtest::TempRoot() + "/scramble-" + info->name();
        // Files left by an earlier run would otherwise count as results of this one.
        QDir(fDir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(fDir));
        fOldRegistry = qgetenv("KV_REGISTRY");
        qputenv("KV_REGISTRY", (fDir + "/registry.ini").toUtf8());
    }
    void TearDown() override { qputenv("KV_REGISTRY", fOldRegistry); }

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile f(fDir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // An unreadable file gives a marker text instead of no bytes, so a missing copy cannot pass
    // for the copy of an empty file.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QString fDir;
    QByteArray fOldRegistry;
};

} // namespace

TEST(Scramble, PatternOfAKey) {
    const std::uint32_t c = ScrambleConstant();
    EXPECT_EQ(c, kDefaultScrambleConstant);
    EXPECT_EQ(ScramblePattern(0), c);
    // A key equal to the constant would cancel to 0 and leave the bytes as they are, so the
    // constant itself is expected, the same pattern as for key 0.
    EXPECT_EQ(ScramblePattern(std::int32_t(c)), c);
    EXPECT_EQ(ScramblePattern(12345), 12345u ^ c);
    EXPECT_EQ(ScramblePattern(-1), 0xFFFFFFFFu ^ c);
}

TEST(Scramble, BytesTakeThePatternLowestByteFirst) {
    QByteArray zeros(6, '\0');
    ScrambleBuffer(zeros, 0);
    const std::uint32_t c = kDefaultScrambleConstant;
    // Scrambled zeros show the pattern itself. It repeats after four bytes, so bytes 4 and 5 take
    // the two lowest pattern bytes again.
    const char expected[] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF),
                             char(c >> 24),  char(c & 0xFF),        char((c >> 8) & 0xFF)};
    EXPECT_EQ(zeros, QByteArray(expected, 6));
}

TEST(Scramble, TwiceRestoresTheBytes) {
    const QByteArray plain = QString("コメント：RC造 3階建\r\n").toUtf8() + QByteArray("\0\xff", 2);
    for (int key : {0, 1, 12345, -7, int(kDefaultScrambleConstant)}) {
        for (qsizetype size : {qsizetype(1), qsizetype(3), qsizetype(4), qsizetype(5), plain.size()}) {
            QByteArray b = plain.left(size);
            ScrambleBuffer(b.data(), int(b.size()), key);
            // A pattern other than 0 has at least one byte that is not 0 among its four, but a
            // shorter buffer may meet only zero bytes, so a change is certain only from four bytes
            // on.
            if (size >= 4) {
                EXPECT_NE(b, plain.left(size));
            }
            ScrambleBuffer(b.data(), int(b.size()), key);
            EXPECT_EQ(b, plain.left(size)) << "key " << key << " size " << size;
        }
    }
}

TEST(Scramble, NoBytesNoChange) {
    char b[4] = {1, 2, 3, 4};
    ScrambleBuffer(b, 0, 0);
    // A negative size counts as no bytes, and a null pointer must be tolerated even with a
    // positive size.
    ScrambleBuffer(b, -5, 0);
    EXPECT_EQ(QByteArray(b, 4), QByteArray("\x01\x02\x03\x04"));
    ScrambleBuffer(nullptr, 10, 0);
}

TEST_F(ScrambleFiles, CopyTwiceGivesBackTheSource) {
    const QByteArray plain = "ケルヴェイン check list\r\nline 2\r\n";
    const QString source = Write("KVE1_0.txt", plain);
    const QString scrambled = fDir + "/KVE1_2.txt";
    const QString back = fDir + "/KVE1_3.txt";
    ASSERT_TRUE(CopyFileScrambled(source, scrambled));
    EXPECT_NE(Read(scrambled), plain);
    EXPECT_EQ(Read(scrambled).size(), plain.size());
    ASSERT_TRUE(CopyFileScrambled(scrambled, back));
    EXPECT_EQ(Read(back), plain);

    // In place, over an existing target, and for an empty file.
    ASSERT_TRUE(CopyFileScrambled(back, back));
    // The file held the plain text before, so scrambling it onto itself gives the scrambled bytes.
    // Emptying the target before the source is read would lose them.
    EXPECT_EQ(Read(back), Read(scrambled));
    ASSERT_TRUE(CopyFileScrambled(source, back));
    EXPECT_EQ(Read(back), Read(scrambled));
    const QString empty = Write("empty", QByteArray());
    ASSERT_TRUE(CopyFileScrambled(empty, fDir + "/empty2"));
    EXPECT_EQ(Read(fDir + "/empty2"), QByteArray());
}

TEST_F(ScrambleFiles, FailedCopyLeavesNoTarget) {
    const QString target = Write("old-target", "old");
    QString error;
    EXPECT_FALSE(CopyFileScrambled(fDir + "/missing", target, &error));
    EXPECT_FALSE(error.isEmpty());
    // The old target has to go as well, or its stale content could be taken for the result of the
    // copy.
    EXPECT_FALSE(QFile::exists(target));

    const QString source = Write("src", "abc");
    ASSERT_TRUE(QDir().mkpath(fDir + "/a-folder"));
    EXPECT_FALSE(CopyFileScrambled(source, fDir + "/a-folder"));
    EXPECT_EQ(Read(source), QByteArray("abc"));
}

TEST_F(ScrambleFiles, TheConstantIsASetting) {
    ASSERT_TRUE(WriteRegInt("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup", "ScrambleKey", 0x01020304));
    EXPECT_EQ(ScrambleConstant(), 0x01020304u);
    qputenv("KV_SCRAMBLE_KEY", "0xA1B2C3D4");
    // The environment wins while the registry still holds the other value. The number is above the
    // signed 32-bit range, so it must be read as unsigned.
    EXPECT_EQ(ScrambleConstant(), 0xA1B2C3D4u);
    QByteArray b(4, '\0');
    ScrambleBuffer(b, 0);
    EXPECT_EQ(b, QByteArray("\xD4\xC3\xB2\xA1"));
    qunsetenv("KV_SCRAMBLE_KEY");
    // With both settings gone the default applies again. The checks after qputenv do not end the
    // test, so this cleanup is reached even when one fails.
    DeleteRegValue("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup", "ScrambleKey");
    EXPECT_EQ(ScrambleConstant(), kDefaultScrambleConstant);
}
