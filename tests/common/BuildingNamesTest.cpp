// The shared routines over given axis names, floor kinds and work bases.
#include "common/BuildingNames.h"
#include "common/FloorRewrite.h"
#include "common/SubGrid.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

TEST(BuildingNamesTest, NumberFramesSkipsTipAxesYFirst) {
    const std::vector<QString> x{"X1", "*", "X3"};
    const std::vector<QString> y{"Y1", "Y2"};
    std::vector<int16_t> frameNo(8, 9);
    // The table holds the Y axes first and the X axes behind them. Y1 and Y2 take 1 and 2, X1
    // takes 3, the "*" gets 0 without using up a number, and X3 takes 4. The three slots past the
    // five axes are cleared from 9 to 0.
    kv::NumberFrames(x, y, frameNo);
    EXPECT_EQ(frameNo, (std::vector<int16_t>{1, 2, 3, 0, 4, 0, 0, 0}));
    // A table shorter than the axes takes what fits.
    std::vector<int16_t> shortTable(3, 9);
    kv::NumberFrames(x, y, shortTable);
    EXPECT_EQ(shortTable, (std::vector<int16_t>{1, 2, 3}));
}

TEST(BuildingNamesTest, CantiLineMarksTipAxesAndIgnoresIndicesOutside) {
    const std::vector<QString> x{"*", "X2", "X3"};
    const std::vector<QString> y{"Y1", "*"};
    kv::SubFrameWork work{};
    // The first two indices pick Y axes and the last two X axes: y[0] "Y1" gives 0, y[1] "*" gives
    // 1, x[0] "*" gives 1 and x[2] "X3" gives 0.
    kv::SetCantiLine(x, y, 0, 1, 0, 2, work);
    EXPECT_EQ(work.CantiLine, (std::array<int32_t, 4>{0, 1, 1, 0}));
    // The same work is used again, so the two flags set above must be cleared, not just left
    // alone, when an index lies outside its list.
    kv::SetCantiLine(x, y, -1, 5, 7, -3, work);
    EXPECT_EQ(work.CantiLine, (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST(BuildingNamesTest, FloorOrderNamesTheFirstOffence) {
    struct TCase {
        // Kinds run from the lowest floor up: 0 is a basement, 1 a general floor, 2 a penthouse.
        std::vector<uint8_t> kinds;
        bool ok;
        const char* message;
    };
    const TCase cases[] = {
        {{0, 1, 1, 2}, true, ""},
        {{}, true, ""},
        {{2, 0}, true, ""}, // no general floor: nothing to compare with
        {{1, 0, 1}, false, "一般階の上に地下階があります"},
        {{1, 2, 1}, false, "一般階の下に塔屋階があります"},
    };
    for (const TCase& c : cases) {
        // A new answerer for each case keeps LastText() empty when no box is shown, which is what
        // the passing cases compare with.
        kv::TBoxAnswerer answers;
        EXPECT_EQ(kv::CheckKaiOrder(c.kinds), c.ok);
        EXPECT_EQ(answers.LastText(), QString::fromUtf8(c.message));
    }
}

TEST(BuildingNamesTest, FileNamesOfABase) {
    EXPECT_EQ(kv::FloorFileName("/w/KVE7", 3), "/w/KVE7.3");
    EXPECT_EQ(kv::WorkFileName("/w/KVE7", 12), "/w/KVE7.W12");
}

TEST(BuildingNamesTest, SlabMarksFollowTheGivenList) {
    std::vector<kv::SlabLoad> rows(3);
    for (auto& r : rows) r.Mark = {-1, -1, -1};
    // A mark is an index into the names and -1 names nothing. Row 2 points at entry 1, so "S2;0"
    // becomes "S2;2".
    rows[2].Mark = {1, -1, -1};
    QStringList names{"S1;0", "S2;0", "S3"};
    kv::RenumberSlabList(names, rows);
    EXPECT_EQ(names, (QStringList{"S1;0", "S2;2", "S3"}));
    // S1 is named by no row: emptied; an entry without a number stays.
    kv::ClearSlabList(names, rows);
    EXPECT_EQ(names, (QStringList{"", "S2;2", "S3"}));
}

// Floors held in files of a folder; a floor's tables are one byte string.
class TFakeFloors final : public kv::TFloorAccess {
public:
    explicit TFakeFloors(QString folder) : fFolder(std::move(folder)) {}
    int FloorCount() const override { return 3; }
    void LoadFloor(int k) override {
        QFile f(FloorFile(k));
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no floor");
        // Current is the one buffer shared by loading, editing and writing, so each load discards
        // the edits made to the floor before.
        Current = f.readAll();
    }
    QString FloorFile(int k) const override { return fFolder + "/F." + QString::number(k); }
    void WriteFloor(const QString& path) override {
        // Thrown before the file is opened, so a refused write neither creates nor truncates
        // anything.
        if (FailWrites) throw kv::EInOutError(kv::ioWriteError, QStringLiteral("disk full"), path);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(Current) != Current.size())
            throw kv::EInOutError(kv::ioWriteError, QStringLiteral("write"), path);
    }
    QByteArray Current;
    bool FailWrites = false;

private:
    QString fFolder;
};

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FloorRewriteTest, ChangedFloorsAreReplacedTogetherOrNotAtAll) {
    const QString folder = kvtest::TempRoot() + "/floors";
    ASSERT_TRUE(QDir().mkpath(folder));
    TFakeFloors floors(folder);
    for (int k = 0; k < 3; ++k) {
        QFile f(floors.FloorFile(k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("floor") + QByteArray::number(k));
    }
    EXPECT_EQ(kv::FindOnAllFloors(floors, [&](int) { return floors.Current == "floor1"; }), 1);

    // Floors 0 and 2 change; a failing write leaves every file as it was.
    auto edit = [&](int k) {
        if (k == 1) return false;
        floors.Current += "+";
        return true;
    };
    floors.FailWrites = true;
    int changed = -1;
    EXPECT_FALSE(kv::RewriteAllFloors(floors, edit, {}, &changed).Ok());
    // Floor 0 was already edited when its write failed, yet the count is set from -1 to 0 because
    // no file was replaced.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Bytes(floors.FloorFile(0)), "floor0");
    // Still three files: the failed run leaves no extra file in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

    floors.FailWrites = false;
    std::vector<int> seen;
    EXPECT_TRUE(kv::RewriteAllFloors(floors, edit, [&](int k, int n) { seen.push_back(k * 10 + n); }, &changed).Ok());
    EXPECT_EQ(changed, 2);
    // Each entry packs floor and total as k * 10 + n, so 13 is floor 1 of 3. Progress is reported
    // for the unchanged floor too.
    EXPECT_EQ(seen, (std::vector<int>{3, 13, 23}));
    // A single "+" shows that the floor was loaded again and the edit of the failed run was not
    // carried over.
    EXPECT_EQ(Bytes(floors.FloorFile(0)), "floor0+");
    EXPECT_EQ(Bytes(floors.FloorFile(1)), "floor1");
    EXPECT_EQ(Bytes(floors.FloorFile(2)), "floor2+");
}

} // namespace
