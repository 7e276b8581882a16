// The column size across a drawing direction: what it gives for sections
// that are not there.
#include "model/ColumnSize.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

TEST(ColumnSizeTest, MissingSectionsHaveNoSize) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000}, {5000});
    const int steel = kvtest::AddColumnSection(QStringLiteral("SC"), 1, 2, 3500, 3000);
    const int row = kvtest::PlaceColumn(0, 0, steel);
    EXPECT_EQ(GetColSize(row, 0), 35);
    EXPECT_EQ(GetColSize(row, 7), 30); // any direction but 0 is Y
    // A negative material kind: no section.
    const int negative = kvtest::AddColumnSection(QStringLiteral("N"), -1, 0, 600, 600);
    const int r2 = kvtest::PlaceColumn(1, 0, negative);
    EXPECT_EQ(GetColSize(r2, 0), 0);
    // An entry beyond the name list, a row beyond the table.
    ColumnInfo[r2][kColSection] = 40;
    EXPECT_EQ(GetColSize(r2, 0), 0);
    EXPECT_EQ(GetColSize(static_cast<int>(ColumnInfo.size()), 0), 0);
}

} // namespace
