// The recent-document list both editions keep.
#include "common/RecentFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(RecentFilesTest, AddMovesAndDropsTheOldest) {
    std::array<QString, 5> files;
    int32_t n = 0;
    // The list runs from oldest to newest. The second "a" moves to the end without taking a new
    // slot, giving b, c, a, d, e before "f" pushes "b" off the front.
    for (const char* p : {"a", "b", "c", "a", "d", "e", "f"})
        kv::AddRecentFile(files, n, QString::fromLatin1(p));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(files, (std::array<QString, 5>{"c", "a", "d", "e", "f"}));
    kv::AddRecentFile(files, n, "f"); // already the newest
    EXPECT_EQ(files[4], "f");
    EXPECT_EQ(files[3], "e");
}

TEST(RecentFilesTest, Captions) {
    // Folder and extension go; the archive name before a backslash stays.
    EXPECT_EQ(kv::RecentFileCaption(1, "/home/u/house.kvw"), "&1. house");
    EXPECT_EQ(kv::RecentFileCaption(2, "/home/u/B.ZIP\\house.kvw"), "&2. B.ZIP\\house");
    EXPECT_EQ(kv::RecentFileCaption(3, "plan"), "&3. plan");
}

} // namespace
