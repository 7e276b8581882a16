// The archive listing reader: members in file order with their names and
// dates, the central directory and end record, and damaged archives that
// list what precedes the damage.
#include "platform/ZipFile.h"

#include "platform/Text.h"
#include "support/TestEnv.h"
#include "support/ZipArchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <stdexcept>

using kv::TZipFile;

namespace {

using kvtest::DosTime;
using TMember = kvtest::TZipMember;

QByteArray MakeArchive(const std::vector<TMember>& members, const QByteArray& comment = QByteArray()) {
    return kvtest::MakeZipArchive(members, comment);
}

// The buffer ends with this function, so the returned listing must not need the stream any more.
TZipFile List(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TZipFile zip;
    zip.LoadFromStream(buffer);
    return zip;
}

} // namespace

TEST(ZipFile, ListsMembersInFileOrderWithNamesAndDates) {
    // DOS times count in steps of two seconds, so the seconds here are even and come back exactly.
    const std::vector<TMember> members = {
        {"plan.KVE", QByteArray(5000, 'x'), DosTime(2024, 3, 9, 14, 25, 36)},
        {"notes.txt", "hello", DosTime(1999, 12, 31, 23, 59, 58)},
        {"folder/plan.kve", "abc", DosTime(2010, 1, 2, 3, 4, 6)},
    };
    const TZipFile zip = List(MakeArchive(members, "site"));
    ASSERT_EQ(zip.Count(), 3);
    EXPECT_EQ(zip.Name(0), QStringLiteral("plan.KVE"));
    EXPECT_EQ(zip.Name(1), QStringLiteral("notes.txt"));
    EXPECT_EQ(zip.Name(2), QStringLiteral("folder/plan.kve"));
    EXPECT_EQ(zip.DateTime(0), QDateTime(QDate(2024, 3, 9), QTime(14, 25, 36)));
    EXPECT_EQ(zip.DateTime(1), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    // The data is stored uncompressed, so this size equals the 5000 bytes put in.
    EXPECT_EQ(zip.Files[0].CommonFileHeader.CompressedSize, 5000u);
    // The central directory and the end record are read behind the data.
    ASSERT_EQ(zip.CentralDirectory.size(), 3u);
    EXPECT_EQ(zip.CentralDirectory[2].filename, QByteArray("folder/plan.kve"));
    EXPECT_EQ(zip.EndOfCentralDirectory.TotalNumberOfEntries, 3);
    EXPECT_EQ(zip.ZipFileComment, QByteArray("site"));
}

TEST(ZipFile, NamesInCodePage932OrMarkedUtf8) {
    const QString name = QStringLiteral("構造計算書.kve");
    // The first name has no flag and is read as code page 932. The flag 0x0800 marks the second as
    // UTF-8, and both must give the same text.
    const std::vector<TMember> members = {
        {kv::ToAnsi(name), "a", 0, 0},
        {name.toUtf8(), "b", 0, 0x0800},
    };
    const TZipFile zip = List(MakeArchive(members));
    ASSERT_EQ(zip.Count(), 2);
    EXPECT_EQ(zip.Name(0), name);
    EXPECT_EQ(zip.Name(1), name);
}

TEST(ZipFile, IndexBeyondTheMembersRaises) {
    const TZipFile zip = List(MakeArchive({{"a.kve", "1", 0, 0}}));
    // Written out because EXPECT_THROW cannot check the message. With a single member, index 1 is
    // the first one out of range.
    try {
        (void)zip.Name(1);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Index out of range.");
    }
    EXPECT_THROW((void)zip.DateTime(-1), std::out_of_range);
    // A date word that is no date gives an invalid time, not a made-up one.
    EXPECT_FALSE(kv::DosDateTimeToDateTime(0).isValid());
}

TEST(ZipFile, DamagedArchivesListWhatPrecedesTheDamage) {
    const std::vector<TMember> members = {
        {"first.kve", QByteArray(100, 'a'), 0, 0},
        {"second.kve", QByteArray(100, 'b'), 0, 0},
    };
    const QByteArray whole = MakeArchive(members);
    // A local header has 30 fixed bytes, followed by the name and the data. The second header
    // therefore starts at 30 + 9 + 100 = 139, and its data at 139 + 30 + 10 = 179.
    const int secondData = 30 + 9 + 100 + 30 + 10; // second member's data starts here

    struct TCase {
        const char* what;
        QByteArray bytes;
        int count;
    };
    // The compressed size stands at offset 18 of the local header, here byte 139 + 18 = 157. Read
    // as a signed 32-bit number the value would be -16 and would lead backwards in the stream.
    QByteArray hugeSize = whole;
    // The second member claims 4 GB of data.
    qToLittleEndian<uint32_t>(0xFFFFFFF0u, hugeSize.data() + 30 + 9 + 100 + 18);
    QByteArray hugeName = whole;
    // The name length stands at offset 26 of the header, here byte 165. A name of 65535 bytes
    // reaches far past the end of the archive.
    qToLittleEndian<uint16_t>(0xFFFF, hugeName.data() + 30 + 9 + 100 + 26);
    // A member counts only if its header, name and data are complete. The cut at 179 + 50
    // therefore leaves one member, while the cut 20 bytes into the central directory still leaves
    // both.
    const TCase cases[] = {
        {"cut inside the second member's data", whole.left(secondData + 50), 1},
        {"cut inside the second header", whole.left(30 + 9 + 100 + 12), 1},
        {"cut inside the central directory", whole.left(secondData + 100 + 20), 2},
        {"second data length past the end", hugeSize, 1},
        {"second name length past the end", hugeName, 1},
        {"no archive at all", QByteArray("just some text, no archive here"), 0},
        {"empty", QByteArray(), 0},
        {"whole", whole, 2},
    };
    for (const TCase& c : cases) {
        // Damage must end the listing quietly: an exception here would fail the test.
        const TZipFile zip = List(c.bytes);
        EXPECT_EQ(zip.Count(), c.count) << c.what;
        if (c.count > 0) {
            EXPECT_EQ(zip.Name(0), QStringLiteral("first.kve")) << c.what;
        }
    }
}

TEST(ZipFile, LoadFromFile) {
    const QString dir = kvtest::TempRoot() + "/zipfile";
    QDir().mkpath(dir);
    QFile f(dir + "/a.ZIP");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(MakeArchive({{"plan.kve", "data", 0, 0}}));
    // Closing writes out the buffered bytes. Without it the reader could meet an incomplete
    // archive.
    f.close();
    TZipFile zip;
    ASSERT_TRUE(zip.LoadFromFile(dir + "/a.ZIP"));
    EXPECT_EQ(zip.Count(), 1);
    // The same object is used again on purpose: a failed load must also drop the member listed
    // before, so the count falls from 1 to 0.
    EXPECT_FALSE(zip.LoadFromFile(dir + "/missing.zip"));
    EXPECT_EQ(zip.Count(), 0);
}
