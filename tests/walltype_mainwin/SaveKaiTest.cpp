// Writing a floor back: the current floor only when its plan changed (after
// the derivation when members changed), an explicit floor always; floor 0's
// file is there from the start.
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/MainForm.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

TEST(WallSaveKai, WritesOnlyWhatTheCountersAsk) {
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    EXPECT_TRUE(QFileInfo::exists(FloorFileName(0)));

    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1", "2"});
    b.Rectangle(0, 0, 1, 1);
    nCurKai = 1;
    const QString path = FloorFileName(1);
    QFile::remove(path);

    nModGeom = 0;
    nModMemb = 3;
    form.DocumentSide().SaveKai(-1);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(nModMemb, 3);

    nModGeom = 2;
    nSpanList = -1;
    form.DocumentSide().SaveKai(-1);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(nModGeom, 0);
    EXPECT_EQ(nModMemb, 0);
    EXPECT_EQ(nSpanList, 0); // derived before writing

    // The span count is in the file: read it back into a changed floor.
    nSpanList = -1;
    LoadFloor(1, 1);
    EXPECT_EQ(nSpanList, 0);

    // An explicit floor always writes, whatever the counters say.
    nModGeom = 0;
    form.DocumentSide().SaveKai(2);
    EXPECT_TRUE(QFileInfo::exists(FloorFileName(2)));
}

} // namespace
