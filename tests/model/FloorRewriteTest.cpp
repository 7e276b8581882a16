// Passes over every floor file: the search stops at the first hit; the
// rewrite replaces the changed floors together or none of them.
#include "model/FloorRewrite.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace kv6;

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a comparison of two
// results can't tell these apart.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bound is inclusive because JikuKaiNum[2] is the index of the top floor, so the vector's
// index is the floor index.
std::vector<QByteArray> AllFloorFiles() {
    std::vector<QByteArray> files;
    for (int k = 0; k <= JikuKaiNum[2]; ++k) files.push_back(FileBytes(FloorFileName(k)));
    return files;
}

class FloorRewriteTest : public ::testing::Test {
protected:
    // The last list has four entries, giving floors 0 to 3; the expected counts in the tests
    // depend on this.
    void SetUp() override { kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500, 3500}); }
};

} // namespace

TEST_F(FloorRewriteTest, SearchStopsAtTheFirstHitAndReportsProgress) {
    std::vector<int> seen;
    int shown = 0;
    // The result is the floor index of the hit. Floors 0, 1 and 2 are visited and floor 3 is not,
    // and progress is shown once per visited floor, the hit included, while its total stays at 4.
    const int hit = FindOnAllFloors(
        [&](int k) {
            seen.push_back(k);
            return k == 2;
        },
        [&](int, int floors) {
            ++shown;
            EXPECT_EQ(floors, 4);
        });
    EXPECT_EQ(hit, 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(FindOnAllFloors([](int) { return false; }), -1);
}

TEST_F(FloorRewriteTest, RewritesOnlyTheFloorsThatChange) {
    const std::vector<QByteArray> before = AllFloorFiles();
    int changed = -1;
    // The callback edits the loaded floor in the globals, and its return value decides whether
    // that floor is rewritten. Floors 1 and 3 get 11 and 13, hence two changes.
    const TIOResult r = RewriteAllFloors(
        [](int k) {
            if (k % 2 == 0) return false;
            KaiBasic[kFloorStdRoom] = static_cast<int16_t>(10 + k);
            return true;
        },
        {}, &changed);
    ASSERT_TRUE(r.Ok()) << r.Message().toStdString();
    EXPECT_EQ(changed, 2);
    const std::vector<QByteArray> after = AllFloorFiles();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(after[1], before[1]);
    // Floor 3 is loaded again because the callback wrote to this same global, which alone would
    // not prove that the value reached the file.
    LoadFloor(3, 1);
    EXPECT_EQ(KaiBasic[kFloorStdRoom], 13);
    // Nothing is left beside the floor files.
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        EXPECT_FALSE(QFile::exists(FloorRewritePath(k)));
        EXPECT_FALSE(QFile::exists(FloorFileName(k) + ".old"));
    }
}

TEST_F(FloorRewriteTest, AFloorThatCannotBeWrittenLeavesEveryFileAsItWas) {
    const std::vector<QByteArray> before = AllFloorFiles();
    // A folder where floor 2's new record would go: its write fails after
    // floors 0 and 1 were written beside their files.
    ASSERT_TRUE(QDir().mkpath(FloorRewritePath(2)));
    // Each floor reports a change, so the pass has to write floor 2 and meets the folder in its
    // way.
    const TIOResult r = RewriteAllFloors([](int) {
        ++KaiBasic[kFloorStdRoom];
        return true;
    });
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Message().isEmpty());
    EXPECT_EQ(AllFloorFiles(), before);
    EXPECT_FALSE(QFile::exists(FloorRewritePath(0)));
    EXPECT_FALSE(QFile::exists(FloorRewritePath(1)));
}

TEST_F(FloorRewriteTest, AMissingFloorFileEndsTheSearchWithAnError) {
    QFile::remove(FloorFileName(1));
    // The predicate never hits, so the search has to go on to the missing floor 1. The search
    // throws, while ReloadCurrentFloor hands its failure back as a result.
    EXPECT_THROW(FindOnAllFloors([](int) { return false; }), kv::EInOutError);
    EXPECT_FALSE(ReloadCurrentFloor(1).Ok());
    EXPECT_TRUE(ReloadCurrentFloor(0).Ok());
}
