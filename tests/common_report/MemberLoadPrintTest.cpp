// The member load list of the report: entries in the order of their
// numbers, whatever the size of the numbers.
#include "common/ReportText.h"
#include "platform/RecordingCanvas.h"

#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <limits>

namespace {

kv::BeamLoad Numbered(int32_t number, const char* comment) {
    kv::BeamLoad l{};
    l.UserNum = number;
    l.Comment = QString::fromUtf8(comment);
    l.WLoad = 1500;
    return l;
}

// The entry lines printed ("* 1階 <n>  comment").
QStringList EntryLines(const kv::TRecordingCanvas& c) {
    QStringList out;
    for (const QString& t : c.Texts())
        if (t.startsWith(QStringLiteral("* "))) out << t;
    return out;
}

TEST(MemberLoadPrint, EntriesInNumberOrderWhateverTheirSize) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    std::array<kv::BeamLoad, 4> loads{Numbered(top, "last"), Numbered(2, "second"), Numbered(-1, ""),
                                      Numbered(2, "twin")};
    kv::TRecordingCanvas c(2000, 100000);
    int16_t done = 0;
    int y = 0;
    // The count is the highest number: the work follows the three entries.
    EXPECT_EQ(kv::PrintMemberLoads(c, loads, 3, QStringLiteral("1"), top, done, 100000, 1, 0, y, 40, 20, 10), 1);
    EXPECT_EQ(EntryLines(c), (QStringList{QStringLiteral("* 1階 <2>  second"),
                                          QStringLiteral("* 1階 <2147483647>  last")}));

    // A page ending before the entry resumes at it, the resume mark kept in
    // its SmallInt.
    c.Clear();
    done = 0;
    y = 0;
    EXPECT_EQ(kv::PrintMemberLoads(c, loads, 3, QStringLiteral("1"), top, done, 400, 1, 0, y, 40, 20, 10), -1);
    EXPECT_EQ(EntryLines(c), QStringList{QStringLiteral("* 1階 <2>  second")});
    EXPECT_EQ(done, 32767);
}

} // namespace
