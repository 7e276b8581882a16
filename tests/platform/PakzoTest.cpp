// The archiver stand-in, run as KV6 runs it: parameters in the registry key
// "Software\Tavrel\Common", the switch on the command line, the result back
// in "Result".
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "platform/ZipFile.h"
#include "support/TestEnv.h"
#include "support/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Software\\Tavrel\\Common");

// Pakzo is built into the suite's bin folder, beside the test folder.
QString PakzoProgram() {
    const QStringList folders = {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                 QCoreApplication::applicationDirPath() + "/../bin"};
    for (const QString& folder : folders) {
        const QFileInfo info(folder + "/Pakzo");
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

class PakzoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fPakzo = PakzoProgram();
        ASSERT_FALSE(fPakzo.isEmpty()) << "Pakzo is not built in the bin folder";
        fDir =
            kvtest::TempRoot() + "/pakzo-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir + "/out");
    }
    QString Path(const QString& name) const { return fDir + "/" + name; }
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Get(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Runs the archiver with the switch and the three values; its Result.
    int Run(const QString& option, const QString& file1, const QString& file2, const QString& file3 = {}) {
        kv::WriteRegInt(kKey, "Result", 0);
        kv::WriteRegString(kKey, "File1", file1);
        kv::WriteRegString(kKey, "File2", file2);
        kv::WriteRegString(kKey, "File3", file3);
        int code = -1;
        EXPECT_TRUE(kv::RunAndWait(fPakzo, {option}, &code));
        return kv::ReadRegInt(kKey, "Result", -100);
    }
    static QStringList Names(const QString& archive) {
        kv::TZipFile zip;
        zip.LoadFromFile(archive);
        QStringList names;
        for (int i = 0; i < zip.Count(); ++i) names << zip.Name(i);
        return names;
    }
    QString fPakzo;
    QString fDir;
};

} // namespace

TEST_F(PakzoTest, AddsFilesUnderTheirNamesAndReplacesAMemberOfTheSameName) {
    const QString archive = Path("site.ZIP");
    Put(Path("plan.kve"), QByteArray(20000, 'p'));
    Put(Path("構造 メモ.kve"), "memo");
    EXPECT_EQ(Run("-C", archive, Path("plan.kve")), 1);
    EXPECT_EQ(Run("-C", archive, Path("構造 メモ.kve")), 1);
    EXPECT_EQ(Names(archive), (QStringList{"plan.kve", "構造 メモ.kve"}));

    Put(Path("plan.kve"), "second version");
    EXPECT_EQ(Run("-C", archive, Path("plan.kve")), 1);
    EXPECT_EQ(Names(archive).count("plan.kve"), 1);
    EXPECT_EQ(Run("-E", archive, "plan.kve", Path("out/plan.kve")), 1);
    EXPECT_EQ(Get(Path("out/plan.kve")), "second version");
    EXPECT_EQ(Run("-E", archive, "構造 メモ.kve", Path("out/memo.kve")), 1);
    EXPECT_EQ(Get(Path("out/memo.kve")), "memo");
}

TEST_F(PakzoTest, ExtractsByNameWithoutRegardToCaseOrCodePage) {
    const QString archive = Path("a.zip");
    ASSERT_TRUE(kvtest::WriteZipArchive(archive, {{"plan.KVE", "upper", 0, 0},
                                                  {kv::ToAnsi(QStringLiteral("建物.kve")), "ansi", 0, 0},
                                                  {"folder/plan.kve", "inner", 0, 0}}));
    EXPECT_EQ(Run("-E", archive, "plan.kve", Path("out/1.kve")), 1);
    EXPECT_EQ(Get(Path("out/1.kve")), "upper");
    EXPECT_EQ(Run("-E", archive, QStringLiteral("建物.kve"), Path("out/2.kve")), 1);
    EXPECT_EQ(Get(Path("out/2.kve")), "ansi");
    EXPECT_EQ(Run("-E", archive, "folder/plan.kve", Path("out/3.kve")), 1);
    EXPECT_EQ(Get(Path("out/3.kve")), "inner");
}

TEST_F(PakzoTest, RefusesNamesAndTargetsThatLeadOutOfTheFolder) {
    const QString archive = Path("evil.zip");
    ASSERT_TRUE(kvtest::WriteZipArchive(archive, {{"../evil.kve", "bad", 0, 0}, {"/abs.kve", "bad", 0, 0}}));
    for (const char* member : {"../evil.kve", "/abs.kve", "..\\evil.kve", "C:\\evil.kve"})
        EXPECT_LE(Run("-E", archive, member, Path("out/x.kve")), 0) << member;
    EXPECT_LE(Run("-E", archive, "../evil.kve", Path("out/../evil.kve")), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("evil.kve")));
    EXPECT_FALSE(QFileInfo::exists(Path("out/x.kve")));
    EXPECT_FALSE(QFileInfo::exists(fDir + "/../evil.kve"));
}

TEST_F(PakzoTest, FailuresGiveNoPositiveResultAndTouchNothing) {
    Put(Path("plan.kve"), "data");
    Put(Path("not-a-zip.zip"), "plain text");
    ASSERT_TRUE(kvtest::WriteZipArchive(Path("a.zip"), {{"plan.kve", "x", 0, 0}}));
    EXPECT_LE(Run("-E", Path("missing.zip"), "plan.kve", Path("out/p.kve")), 0);
    EXPECT_LE(Run("-E", Path("a.zip"), "other.kve", Path("out/p.kve")), 0);
    EXPECT_LE(Run("-C", Path("not-a-zip.zip"), Path("plan.kve")), 0);
    EXPECT_EQ(Get(Path("not-a-zip.zip")), "plain text");
    EXPECT_LE(Run("-C", Path("a.zip"), Path("missing.kve")), 0);
    EXPECT_LE(Run("-X", Path("a.zip"), Path("plan.kve")), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("out/p.kve")));
    EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// A deflated member of `zeros` zero bytes, made by hand: one fixed-Huffman
// block of a literal 0 and matches of 258 bytes at distance 1, 13 bits each,
// so a gigabyte takes under 7 MB.  The header declares `declared` bytes.
QByteArray ZeroBomb(const QByteArray& name, quint64 zeros, quint32 declared) {
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto put = [&](quint32 code, int length) { // Huffman code, first bit first
        for (int i = length - 1; i >= 0; --i) {
            acc |= ((code >> i) & 1u) << bits;
            if (++bits == 8) {
                data.append(char(acc));
                acc = 0;
                bits = 0;
            }
        }
    };
    auto putRaw = [&](quint32 v, int length) { // header bits, low bit first
        for (int i = 0; i < length; ++i) put((v >> i) & 1u, 1);
    };
    putRaw(1, 1); // last block
    putRaw(1, 2); // fixed Huffman codes
    put(0x30, 8); // literal 0
    for (quint64 left = zeros - 1; left >= 258; left -= 258) {
        put(0xC5, 8); // length 258
        put(0, 5);    // distance 1
    }
    put(0, 7); // end of block
    if (bits) data.append(char(acc));

    QByteArray b;
    auto p16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto p32 = [&](quint32 v) { p16(quint16(v & 0xFFFF)); p16(quint16(v >> 16)); };
    auto common = [&] {
        p16(20); p16(0); p16(8); p32(0); p32(0); // version, flags, deflate, time, CRC (never reached)
        p32(quint32(data.size())); p32(declared); p16(quint16(name.size())); p16(0);
    };
    p32(0x04034b50); common(); b += name; b += data;
    const quint32 central = quint32(b.size());
    p32(0x02014b50); p16(20); common(); p16(0); p16(0); p16(0); p32(0); p32(0); b += name;
    const quint32 size = quint32(b.size()) - central;
    p32(0x06054b50); p16(0); p16(0); p16(1); p16(1); p32(size); p32(central); p16(0);
    return b;
}

} // namespace

// An archive that unpacks a few megabytes into a gigabyte is refused, whether
// it declares the gigabyte or hides it behind a small declared size, and
// leaves no file behind.
TEST_F(PakzoTest, RefusesAnArchiveThatUnpacksFarBeyondADocument) {
    struct {
        const char* what;
        quint64 zeros;
        quint32 declared;
    } cases[] = {// the size is refused before anything is unpacked, so the stream may be short
                 {"declared", quint64(1) << 20, quint32(1) << 30},
                 {"hidden", quint64(64) << 20, 1u << 20}};
    for (const auto& c : cases) {
        const QString archive = Path(QStringLiteral("%1.zip").arg(c.what));
        Put(archive, ZeroBomb("plan.kve", c.zeros, c.declared));
        EXPECT_LT(QFileInfo(archive).size(), 8 << 20) << c.what;
        EXPECT_EQ(Run("-E", archive, "plan.kve", Path("out/plan.kve")), -5) << c.what;
        EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.what;
    }
}
