/*
 * Exercises list entries of the form "name;number", which tie a name to a row of a table. The text
 * is split at the first ";", and the number part is then read strictly, by a call that raises or
 * one that returns nothing. Search and row lookup build on that split and answer -1 when there is
 * no usable result.
 */
#include "common/ListEntry.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(ListEntry, NameAndNumber) {
    struct {
        const char* entry;
        const char* name;
        int number;
    } cases[] = {
        {"C1;3", "C1", 3}, {"C1", "C1", -1},    {"", "", -1},       {"G1;0", "G1", 0},
        {";12", "", 12},   {"柱;-2", "柱", -2}, {"C1; 7", "C1", 7}, {"B2;2147483647", "B2", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(ListEntryName(QString::fromUtf8(c.entry)), QString::fromUtf8(c.name));
        // An entry without ";" gives -1 and does not raise. A blank before the number is accepted,
        // as in "C1; 7".
        EXPECT_EQ(ListEntryNumber(QString::fromUtf8(c.entry)), c.number);
        EXPECT_EQ(TryListEntryNumber(QString::fromUtf8(c.entry)), c.number);
    }
}

TEST(ListEntry, NumberThatIsNoIntegerRaisesOrIsNothing) {
    // "A;B;2" leaves "B;2" as its number, "C1;" has a separator but no digits, a trailing blank is
    // refused, and 2147483648 is one more than an int holds.
    for (const char* entry : {"A;B;2", "C1;", "C1;3 ", "C1;3.5", "C1;x", "C1;2147483648", "C1;+"}) {
        SCOPED_TRACE(entry);
        EXPECT_THROW(ListEntryNumber(QString::fromUtf8(entry)), EConvertError);
        EXPECT_EQ(TryListEntryNumber(QString::fromUtf8(entry)), std::nullopt);
    }
    // The name part of such an entry is still the text before the first ";".
    EXPECT_EQ(ListEntryName("A;B;2"), QString("A"));
}

TEST(ListEntry, FindMatchesTheTrimmedNameExactly) {
    const QStringList list{"G1;0", "C1;3", "C1;4", "c2;5", "C10;6"};
    // Only the searched text has blanks around it here; the result is an index into the list, not
    // the entry's number 3.
    EXPECT_EQ(FindListEntry(list, "  C1 "), 1); // the first of two equal names
    EXPECT_EQ(FindListEntry(list, "c1"), -1);   // case matters
    EXPECT_EQ(FindListEntry(list, "C"), -1);    // no prefix match
    EXPECT_EQ(FindListEntry(list, "C10"), 4);
    EXPECT_EQ(FindListEntry(list, ""), -1);
    EXPECT_EQ(FindListEntry(QStringList(), "C1"), -1);
    // An entry without a number is found by its whole text.
    EXPECT_EQ(FindListEntry(QStringList{"X", "Y"}, "Y"), 1);
}

TEST(ListEntry, MakeEntryRoundTrips) {
    const QString e = MakeListEntry("SB1", 12);
    EXPECT_EQ(e, QString("SB1;12"));
    EXPECT_EQ(ListEntryName(e), QString("SB1"));
    EXPECT_EQ(ListEntryNumber(e), 12);
}

TEST(ListEntry, RowOfAnEntryInsideTheRowsOrMinusOne) {
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1;3")), 3);
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1")), -1);
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1;x")), -1);
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1;-2")), -2); // unbounded: the number as it stands
    // The bound is a row count, so 51 allows rows 0 to 50.
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1;50"), 51), 50);
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1;51"), 51), -1);
    EXPECT_EQ(ListEntryRow(QStringLiteral("C1;-2"), 51), -1);
    const QStringList names{QStringLiteral("C1;4"), QStringLiteral("C2"), QStringLiteral("C3;60")};
    // Here the first number is the position in the names and the second the row count; a position
    // outside the list gives -1 as well.
    EXPECT_EQ(ListEntryRow(names, 0, 51), 4);
    EXPECT_EQ(ListEntryRow(names, 1, 51), -1); // no number
    EXPECT_EQ(ListEntryRow(names, 2, 51), -1); // a row past the list
    EXPECT_EQ(ListEntryRow(names, 2, 61), 60);
    EXPECT_EQ(ListEntryRow(names, -1, 51), -1);
    EXPECT_EQ(ListEntryRow(names, 3, 51), -1);
}
