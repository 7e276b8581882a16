// Building data file under faults: saves that fail half-way leave the
// previous document as it was; truncated, bit-flipped and over-counted files
// are refused (or lose only their results) without a crash, an overrun or a
// hang; the closing steps run after every partial read.
#include "DataFileTestSupport.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <csignal>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv6;
using namespace dftest;

namespace {

class DataFileFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHooks() = ResetModelHooks{};
        DataFileHooks() = TDataFileHooks{};
        kvtest::FreshModel();
        UseWorkFolder();
    }

    // A small document with results of the first two stages, a column-base
    // entry and a check message, so that damage can fall into every zone.
    static void BuildSmallDocument() {
        kvtest::SetSpans({6000, 4000}, {5000});
        kvtest::SetFloors({0});
        SaveFloorFile(0);
        nW4Num = 6;
        bRsltPre = bRsltCalc = true;
        PutWork(1, 160);
        PutWork(4, 288);
        PutWork(5, 21);
        nBaseList = 1;
        BaseList[1].Comment = QStringLiteral("MARKER");
        nMsg = 1;
        MsgList[1] = {101, 0, 0, 0, -1};
    }

    QString SaveDocument() {
        const QString path = DocFolder() + QStringLiteral("/doc.kve");
        WriteDataFile(path);
        return path;
    }

    bool Read(const QString& path, bool freshFolder = true) {
        if (freshFolder) UseWorkFolder();
        Boxes.Clear();
        return ReadDataFile(path);
    }

    QStringList BoxTexts() const {
        QStringList t;
        for (const kv::TBoxRecord& b : Boxes.Boxes()) t << b.text;
        return t;
    }

    // What any read must leave: tables within their capacities, the floor
    // layout version reset, floor 0's file readable.
    void ExpectSaneModel(bool loadFloor = true) {
        EXPECT_EQ(nKaiFileVer, 202);
        EXPECT_GE(JikuKaiNum[0], 1);
        EXPECT_LE(JikuKaiNum[0], 50);
        EXPECT_GE(JikuKaiNum[2], 0);
        EXPECT_LE(JikuKaiNum[2], 50);
        EXPECT_LE(nMsg, 100);
        EXPECT_LE(nBaseList, 20);
        EXPECT_LE(nHiBarMat, 4);
        if (loadFloor) {
            EXPECT_NO_THROW(LoadFloor(0, 1));
        }
    }

    kv::TBoxAnswerer Boxes;
};

// ---------------------------------------------------------------------------
// Saves that fail
// ---------------------------------------------------------------------------

TEST_F(DataFileFaultTest, FullDiskLeavesThePreviousDocument) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    const QByteArray previous = FileBytes(path);
    // The new document is larger than the file size limit of the child.
    for (int n = 6; n <= 10; ++n) PutWork(n, 4000);
    bRsltStr = true;

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        int code = 1;
        try {
            WriteDataFile(path);
        } catch (const kv::EInOutError&) {
            code = 0;
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save must raise";
    EXPECT_EQ(FileBytes(path), previous);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("doc.kve")});
}

struct TTargetCase {
    const char* Name;
    bool NeedsNonRoot;
    // Makes the target unwritable; returns the path to save to.
    std::function<QString(const QString& folder)> Prepare;
};

class DataFileTargetFault : public DataFileFaultTest, public ::testing::WithParamInterface<TTargetCase> {};

TEST_P(DataFileTargetFault, FailedSaveRaisesAndChangesNothing) {
    if (GetParam().NeedsNonRoot && geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    BuildSmallDocument();
    const QString folder = DocFolder();
    const QString path = GetParam().Prepare(folder);
    const QByteArray before = FileBytes(path);
    EXPECT_THROW(WriteDataFile(path), kv::EInOutError);
    EXPECT_EQ(FileBytes(path), before);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DataFileTargetFault,
    ::testing::Values(TTargetCase{"TargetIsAFolder", false,
                                  [](const QString& folder) {
                                      const QString p = folder + QStringLiteral("/doc.kve");
                                      QDir().mkpath(p);
                                      return p;
                                  }},
                      TTargetCase{"ParentIsAFile", false,
                                  [](const QString& folder) {
                                      PutFile(folder + QStringLiteral("/plain"), QByteArray("x"));
                                      return folder + QStringLiteral("/plain/doc.kve");
                                  }},
                      TTargetCase{"ReadOnlyFolder", true,
                                  [](const QString& folder) {
                                      const QString p = folder + QStringLiteral("/doc.kve");
                                      PutFile(p, QByteArray("previous document"));
                                      QFile::setPermissions(folder,
                                                            QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                                      return p;
                                  }}),
    [](const ::testing::TestParamInfo<TTargetCase>& info) { return std::string(info.param.Name); });

TEST_F(DataFileFaultTest, VanishedFloorFileLeavesThePreviousDocument) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    const QByteArray previous = FileBytes(path);
    QFile::remove(FloorFileName(0));
    EXPECT_THROW(WriteDataFile(path), kv::EInOutError);
    EXPECT_EQ(FileBytes(path), previous);
}

// ---------------------------------------------------------------------------
// Damaged files
// ---------------------------------------------------------------------------

TEST_F(DataFileFaultTest, EveryTruncationIsRefusedOrLosesOnlyResults) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    const QByteArray whole = FileBytes(path);
    const QString cut = DocFolder() + QStringLiteral("/cut.kve");
    for (qsizetype len = 0; len < whole.size(); ++len) {
        SCOPED_TRACE(len);
        PutFile(cut, whole.left(len));
        const bool ok = Read(cut, false);
        const QStringList boxes = BoxTexts();
        if (ok) {
            // Only the tail can be cut off with the model kept: the end mark
            // (never read), or results that are then dropped with a warning.
            ASSERT_LE(boxes.size(), 1);
            if (boxes.isEmpty())
                EXPECT_GE(len, whole.size() - 2);
            else
                EXPECT_TRUE(boxes[0].startsWith(kMsgPartLost)) << boxes[0].toStdString();
        } else {
            EXPECT_EQ(boxes, QStringList{kMsgReadError});
            // Too short for a version word: refused before anything changed;
            // once reading began, an empty building is left.
            EXPECT_EQ(LastReadResetModel(), len >= 2);
            if (len >= 2) {
                EXPECT_EQ(nColumnInfo, -1);
            }
        }
        // Loading floor 0 back is slow; a sample of the lengths does it.
        ExpectSaneModel(len % 64 == 0);
        EXPECT_EQ(FileBytes(cut), whole.left(len));
        if (HasFatalFailure()) return;
    }
}

TEST_F(DataFileFaultTest, RandomByteFlipsNeverCrash) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    const QByteArray whole = FileBytes(path);
    const QString bad = DocFolder() + QStringLiteral("/flip.kve");
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<qsizetype> at(0, whole.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes = whole;
        const int flips = 1 + round % 3;
        for (int k = 0; k < flips; ++k) bytes[at(rng)] ^= static_cast<char>(1 << bit(rng));
        PutFile(bad, bytes);
        if (!Read(bad, false)) ++refused;
        ExpectSaneModel();
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DataFileFaultTest, OverCountedTablesAreRefused) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    const QByteArray whole = FileBytes(path);
    // nMsg sits 2 bytes before the single message entry {101, 0, 0, 0, -1}.
    const QByteArray entry = QByteArray::fromHex("6500000000000000ffff");
    const qsizetype at = whole.indexOf(entry.left(10));
    ASSERT_GT(at, 2);
    for (int16_t count : {int16_t(101), int16_t(-1), int16_t(30000)}) {
        QByteArray bytes = whole;
        bytes[at - 2] = static_cast<char>(count & 0xFF);
        bytes[at - 1] = static_cast<char>((count >> 8) & 0xFF);
        const QString bad = DocFolder() + QStringLiteral("/count.kve");
        PutFile(bad, bytes);
        EXPECT_FALSE(Read(bad)) << count;
        EXPECT_EQ(BoxTexts(), QStringList{kMsgReadError});
        EXPECT_EQ(nMsg, 0);
        ExpectSaneModel();
    }
    // An axis count beyond the table.
    QByteArray bytes = whole;
    bytes[18] = 51;
    const QString bad = DocFolder() + QStringLiteral("/axes.kve");
    PutFile(bad, bytes);
    EXPECT_FALSE(Read(bad));
    EXPECT_EQ(BoxTexts(), QStringList{kMsgReadError});
    ExpectSaneModel();
}

// A span that is no number, infinite or longer than any building is a
// damaged document: refused with the read error before anything is built.
TEST_F(DataFileFaultTest, NonFiniteOrAbsurdSpansAreRefused) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    const QByteArray whole = FileBytes(path);
    auto single = [](float v) {
        QByteArray b(4, '\0');
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    const qsizetype at = whole.indexOf(single(6000.0f));
    ASSERT_GT(at, 0);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), 1e30f, 1.0001e7f, 100001.0f, -1.0f}) {
        QByteArray bytes = whole;
        bytes.replace(at, 4, single(bad));
        const QString damaged = DocFolder() + QStringLiteral("/span.kve");
        PutFile(damaged, bytes);
        EXPECT_FALSE(Read(damaged)) << bad;
        EXPECT_EQ(BoxTexts(), QStringList{kMsgReadError}) << bad;
        ExpectSaneModel();
    }
    // The longest length a building may have is still read.
    QByteArray bytes = whole;
    bytes.replace(at, 4, single(100000.0f));
    const QString longest = DocFolder() + QStringLiteral("/long.kve");
    PutFile(longest, bytes);
    EXPECT_TRUE(Read(longest));
    EXPECT_FLOAT_EQ(SpanLen[0][1], 100000.0f);
}

// ---------------------------------------------------------------------------
// Partial reads still end with the closing steps
// ---------------------------------------------------------------------------

TEST_F(DataFileFaultTest, LostResultsStillRebuildAxesAndFrames) {
    BuildSmallDocument();
    const QString path = SaveDocument();
    QByteArray whole = FileBytes(path);

    // -1: the file ends inside the record count of the W4 slot.
    const qsizetype w4 = whole.lastIndexOf(WorkBytes(4, 288).left(16));
    ASSERT_GT(w4, 4);
    const QString cut = DocFolder() + QStringLiteral("/w4.kve");
    PutFile(cut, whole.left(w4 - 2));
    ASSERT_TRUE(Read(cut));
    EXPECT_EQ(BoxTexts(), QStringList{kMsgPartLost + QStringLiteral("(-1)")});
    EXPECT_FLOAT_EQ(AxisPos[2], 10000.0f);
    EXPECT_GT(FrameNo[0], 0);
    EXPECT_FALSE(bRsltPre || bRsltCalc);

    // -2: more than 20 column-base entries.
    const qsizetype marker = whole.indexOf(QByteArray("MARKER"));
    ASSERT_GT(marker, 4);
    whole[marker - 4] = 21;
    const QString many = DocFolder() + QStringLiteral("/bases.kve");
    PutFile(many, whole);
    ASSERT_TRUE(Read(many));
    EXPECT_EQ(BoxTexts(), QStringList{kMsgPartLost + QStringLiteral("(-2)")});
    EXPECT_EQ(nBaseList, 0);
    EXPECT_EQ(AddCond2[3][0][0], 100);
    EXPECT_EQ(AddCond2[4][50][1], 0);
    EXPECT_FLOAT_EQ(AxisPos[2], 10000.0f);
    EXPECT_GT(FrameNo[0], 0);
    EXPECT_FALSE(bRsltPre || bRsltCalc);
    EXPECT_EQ(nKaiFileVer, 202);
}

} // namespace

// ---------------------------------------------------------------------------
// Member rows the grid refers to
// ---------------------------------------------------------------------------

// A grid point that names a girder or column row the floor does not hold, or
// a girder of no interval, would send the numbering and the frames outside
// their tables: the document is refused with the read error and the
// preparation of a run (numbering, frames) never sees it.
TEST_F(DataFileFaultTest, MemberRowsOutsideTheFloorTablesAreRefused) {
    struct Case {
        const char* sample;
        qsizetype at;      // the SmallInt changed
        uint16_t was, now; // its value in the sample, and the damage
        const char* what;
    };
    const Case cases[] = {
        // Grid item 1 (the X girder row) of one point of the steel sample.
        {"SteelSample.kve", 13820, 8, 16384, "girder row 16384"},
        // Grid item 0 (the column row) of the same point: far past ColumnInfo.
        {"SteelSample.kve", 13818, 5, 30000, "column row 30000"},
        // Item 1 (the span in intervals) of a girder row of the RC sample.
        {"Sample.kve", 2598, 1, 0x8000, "girder span -32768"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = FileBytes(QStringLiteral(KV_SOURCE_DIR "/samples/") + QLatin1String(c.sample));
        ASSERT_GT(bytes.size(), c.at + 1) << c.what;
        ASSERT_EQ(uint8_t(bytes[c.at]) | uint8_t(bytes[c.at + 1]) << 8, c.was) << c.what;
        bytes[c.at] = static_cast<char>(c.now & 0xFF);
        bytes[c.at + 1] = static_cast<char>(c.now >> 8);
        const QString bad = DocFolder() + QStringLiteral("/rows.kve");
        PutFile(bad, bytes);
        EXPECT_FALSE(Read(bad)) << c.what;
        EXPECT_EQ(BoxTexts(), QStringList{kMsgReadError}) << c.what;
        ExpectSaneModel();
        EXPECT_NO_THROW(NumberMembers()) << c.what;
    }
    // The samples themselves are read and numbered.
    for (const char* sample : {"Sample.kve", "SteelSample.kve"}) {
        EXPECT_TRUE(Read(QStringLiteral(KV_SOURCE_DIR "/samples/") + QLatin1String(sample))) << sample;
        EXPECT_NO_THROW(NumberMembers()) << sample;
        EXPECT_GT(nW3Num, 0) << sample;
    }
}

// A member load numbered beyond what the report can resume at, or with more
// point loads than a member can carry (an older editor took any), is kept to
// them when the document is read, and the user told: the report and the load
// terms would loop over the number.  The rest of the entry stays.
TEST_F(DataFileFaultTest, MemberLoadNumbersAndCountsOutOfRangeAreMended) {
    BuildSmallDocument();
    const int row = kvtest::AddMemberLoad(7, QStringLiteral("LOADMARK"), 1500);
    MemberLoad[row].PLoad1 = 3;
    MemberLoad[row].PLoad2 = 40;
    SaveFloorFile(0);
    const QString path = SaveDocument();
    const QByteArray whole = FileBytes(path);
    const qsizetype comment = whole.indexOf(QByteArray("LOADMARK"));
    ASSERT_GT(comment, 4);
    const qsizetype number = comment - 4, points = comment + 21 + 4;
    ASSERT_EQ(whole[number], 7);
    struct Case {
        const char* what;
        qsizetype at;
        int32_t value;
        int32_t userNum, pload1, pload2; // the entry as read
    };
    const Case cases[] = {
        {"number 2147483647", number, std::numeric_limits<int32_t>::max(), 32767, 3, 40},
        {"number 32768", number, 32768, 32767, 3, 40},
        {"number -5", number, -5, 0, 3, 40},
        {"number 32767", number, 32767, 32767, 3, 40},
        {"2147483647 point loads", points, std::numeric_limits<int32_t>::max(), 7, 0, 0},
        {"20000000 point loads", points, 20000000, 7, 0, 0},
        {"1001 point loads", points, 1001, 7, 0, 0},
        {"-1 point loads", points, -1, 7, 0, 0},
        {"1000 point loads", points, 1000, 7, 1000, 40},
    };
    for (const Case& c : cases) {
        QByteArray bytes = whole;
        for (int i = 0; i < 4; ++i) bytes[c.at + i] = static_cast<char>((uint32_t(c.value) >> (8 * i)) & 0xFF);
        const QString damaged = DocFolder() + QStringLiteral("/load.kve");
        PutFile(damaged, bytes);
        ASSERT_TRUE(Read(damaged)) << c.what;
        const bool mended = c.userNum != c.value && c.pload1 != c.value;
        EXPECT_EQ(BoxTexts(), mended ? QStringList{kv::kMsgMemberLoadMended} : QStringList{}) << c.what;
        ExpectSaneModel();
        LoadFloor(0, 1);
        const BeamLoad& m = MemberLoad[row];
        EXPECT_EQ(m.Comment, QStringLiteral("LOADMARK")) << c.what;
        EXPECT_EQ(m.UserNum, c.userNum) << c.what;
        EXPECT_EQ(m.PLoad1, c.pload1) << c.what;
        EXPECT_EQ(m.PLoad2, c.pload2) << c.what;
        EXPECT_EQ(m.WLoad, 1500) << c.what;
    }
}
