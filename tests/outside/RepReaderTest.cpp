// The seismic-diagnosis stand-in's reader against the files KV6 writes:
// W75 from the model and W76 from the screening, accepted when consistent,
// refused when missing, short or of another version.
#include "outside/RepReader.h"

#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/MakeReport.h"
#include "support/Fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Each test starts from a matching pair of files in the work folder: SetUp writes the hand-over
// file from the global model, then the summary from a TMakeReport built by hand. The refusal test
// spoils this pair step by step.
class RepReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000}, {5000});
        kvtest::SetFloors({0, 3500, 3500});
        // The counts are globals, so they must be set before the hand-over file is written. The
        // six rows of ColRepList below make index 5 valid for nW3Num 5.
        nW3Num = 5;
        nZWall = 1;
        WriteReportHandOverFile();
        TMakeReport m;
        m.nRepFirst = 0;
        m.nRepLast = 1;
        m.nRepStory = 2;
        m.RepStory.assign(3, TRepStoryRow{});
        m.ColRepList.assign(6, TRepColumn{});
        m.ZWallRepList.assign(3, TRepZWall{});
        m.ColRepList[2].Data[33] = 1;
        m.ColRepList[4].Rslt[0] = 1.0f;
        m.ZWallRepList[1].Data[10] = 1;
        m.RepStory[1][1][17] = 0.75f;
        m.RepStory[1][1][5] = 0.5f;
        m.WriteRepFile(ReportSummaryFile());
    }
};

TEST_F(RepReaderTest, TakesWhatKv6Wrote) {
    kvrep::TRepReading r;
    QString error;
    ASSERT_TRUE(kvrep::ReadReport(strWorkBase, r, error)) << error.toStdString();
    EXPECT_EQ(r.nW3Num, 5);
    EXPECT_EQ(r.nZWall, 1);
    EXPECT_EQ(r.nF, 2);
    EXPECT_EQ(r.nColumns, 2);
    EXPECT_EQ(r.nWallsCounted, 1);
    ASSERT_EQ(r.Lines.size(), 4u);
    EXPECT_EQ(r.Lines[3].Storey, 1);
    EXPECT_EQ(r.Lines[3].Dir, 1);
    EXPECT_FLOAT_EQ(r.Lines[3].Is, 0.75f);
    EXPECT_FLOAT_EQ(r.Lines[3].CC, 0.5f);
    EXPECT_EQ(r.FloorNames.size(), 3u);
}

TEST_F(RepReaderTest, RefusesMissingShortOrForeignFiles) {
    kvrep::TRepReading r;
    QString error;
    EXPECT_FALSE(kvrep::ReadReport(QString(), r, error));
    {
        QFile w76(ReportSummaryFile());
        ASSERT_TRUE(w76.open(QIODevice::ReadWrite));
        w76.resize(w76.size() - 1);
    }
    EXPECT_FALSE(kvrep::ReadReport(strWorkBase, r, error));
    EXPECT_TRUE(error.contains(QStringLiteral("W76"))) << error.toStdString();
    QFile::remove(ReportSummaryFile());
    EXPECT_FALSE(kvrep::ReadReport(strWorkBase, r, error));
    // W76 written for another count of columns than W75 announces.
    nW3Num = 6;
    WriteReportHandOverFile();
    TMakeReport m;
    m.RepStory.assign(3, TRepStoryRow{});
    // The global goes back to 5 between the two writes, so the hand-over file was written under 6
    // and the summary under 5. Both files are complete, and only the comparison of the two can
    // refuse them.
    nW3Num = 5;
    m.WriteRepFile(ReportSummaryFile());
    EXPECT_FALSE(kvrep::ReadReport(strWorkBase, r, error));
    {
        QFile w75(ReportHandOverFile());
        ASSERT_TRUE(w75.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate, so just the first four bytes change and the length stays
        // right. The error must name W75, although the W76 beside it still disagrees too.
        w75.write(QByteArray(4, '\x7f'));
    }
    EXPECT_FALSE(kvrep::ReadReport(strWorkBase, r, error));
    EXPECT_TRUE(error.contains(QStringLiteral("W75"))) << error.toStdString();
}

} // namespace
