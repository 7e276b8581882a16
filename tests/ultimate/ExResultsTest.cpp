// The ultimate stage's data: the sizes and story heights of InitExData and
// the result files W63/W65.
#include "ultimate/ExResults.h"

#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace kv6;

namespace {

// The model and the result tables are globals that outlive a test, so each test begins by
// resetting both.
class ExResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        ClearExResults();
    }
};

// Floors with their kinds; heights[f] is the height below floor f.
void Building(const std::vector<float>& heights, const std::vector<uint8_t>& kinds) {
    // Sets the kinds of the floors listed in kinds and no others, so a caller passes one kind per
    // floor; heights[0] belongs to the lowest floor, which has no story below it.
    kvtest::SetFloors(heights);
    for (size_t f = 0; f < kinds.size(); ++f) KaiKind[f][kKaiKindFloor] = kinds[f];
}

TEST_F(ExResultsTest, InitSizesAndLevels) {
    struct TCase {
        const char* name;
        std::vector<uint8_t> kinds; // floors 0..n
        int16_t basement;           // AddCond[3]
        // Expected zero-based floor indexes. With kinds 0, 0, 1, 1 and the basements left out, the
        // first floor of kind 1 is 2, hence step 2. The last such floor is 3, but top stays at 2
        // because a story goes by its lower floor. Without any floor of kind 1 both fall back to
        // 0.
        int step, top;
    };
    const std::vector<TCase> cases = {
        {"AllGeneral", {1, 1, 1, 1}, 1, 0, 2},
        {"BasementsKeptWithoutTheOption", {0, 0, 1, 1}, 0, 0, 3 - 1},
        {"BasementsLeftOut", {0, 0, 1, 1}, 1, 2, 2},
        {"PenthouseOnTop", {1, 1, 2, 2}, 1, 0, 1},
        {"NoGeneralStory", {0, 0, 0, 0}, 1, 0, 0},
    };
    kvtest::SetSpans({6000, 6000, 6000}, {5000});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Building({0, 4000, 3500, 3500}, c.kinds);
        AddCond[kAddBasement] = c.basement;
        InitExData();
        EXPECT_EQ(nExStep, c.step);
        EXPECT_EQ(nExTop, c.top);
        // m = 3 (X axes), n = 3.
        EXPECT_EQ(WorkBeamEx.size(), 3u * 4u + 1u);
        // Beams take m spans on n + 1 floors, columns m + 1 axes on n stories, each with one
        // element more: 3 x 4 + 1 and 4 x 3 + 1, both 13.
        EXPECT_EQ(WorkColEx.size(), 4u * 3u + 1u);
    }
}

TEST_F(ExResultsTest, RecordSizesFollowTheSrcMembers) {
    for (int src : {0, 1}) {
        // Clears the other design options so that the SRC switch alone decides the sizes.
        DesignOptA.fill(0);
        DesignOptA[kDesSRCColumns] = static_cast<int16_t>(src);
        InitExData();
        EXPECT_EQ(bExSRC, src == 1);
        EXPECT_EQ(nExBeamSize, src ? 660 : 630);
        EXPECT_EQ(nExColSize, src ? 1040 : 990);
    }
}

TEST_F(ExResultsTest, StoryHeightsInCentimetres) {
    Building({0, 4000, 3500}, {1, 1, 1});
    KaiLevel[0] = 800.0f;
    KaiLevel[1] = 600.0f;
    KaiLevel[2] = 400.0f;
    KaiLevel2[0] = 80.0f;
    KaiLevel2[1] = 60.0f;
    KaiLevel2[2] = 40.0f;
    AddCond[kAddPlainHeight] = 0;
    InitExData();
    EXPECT_FLOAT_EQ(ExStoryH[0], 0.0f);
    // Half of each floor's KaiLevel shifts the story's ends: 800 / 2 is added at the lower floor
    // and 600 / 2 taken off at the upper one, so 4000 becomes 4100 mm, or 410 cm.
    EXPECT_FLOAT_EQ(ExStoryH[1], (4000 + 400 - 300) * 0.1f);
    EXPECT_FLOAT_EQ(ExStoryH[2], (3500 + 300 - 200) * 0.1f);
    EXPECT_FLOAT_EQ(ExStoryH[3], 0.0f); // no story above the top floor
    // The per-floor view of the model reads the same heights.
    EXPECT_FLOAT_EQ(ExStoryHeight[0], ExStoryH[1]);
    EXPECT_FLOAT_EQ(ExStoryHeight[1], ExStoryH[2]);
    EXPECT_FLOAT_EQ(ExStoryH2[0], 0.0f);
    // KaiLevel2 is halved in the same way but is already in centimetres: 80 / 2 and 60 / 2 turn
    // 400 into 410.
    EXPECT_FLOAT_EQ(ExStoryH2[1], 400.0f + 40 - 30);
    EXPECT_FLOAT_EQ(ExStoryH2[2], 350.0f + 30 - 20);

    // With the plain height chosen, ExStoryH2 drops the level corrections and keeps the floor
    // distance alone. InitExData has to run again for the option to take effect.
    AddCond[kAddPlainHeight] = 1;
    InitExData();
    EXPECT_FLOAT_EQ(ExStoryH2[1], 400.0f);
    EXPECT_FLOAT_EQ(ExStoryH2[2], 350.0f);
}

// Distinct values in every table, curves for X+ (3 steps) and Y- (1 step).
void FillResults(int n) {
    // n is the top floor index and must match the model. The spans must be set beforehand too,
    // since the node tables further down are sized from JikuKaiNum.
    for (int f = 0; f <= n; ++f)
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) {
                for (int k = 0; k < kExStoryValues; ++k)
                    RsltEx[f][d][s][k] = 1000.0f * f + 100.0f * d + 10.0f * s + 0.25f * k;
                for (int i = 0; i < kExStoryDs; ++i)
                    RsltEx2[f][d][s][i] = static_cast<int16_t>(f * 100 + d * 20 + s * 10 + i);
            }
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < kExSummary; ++i) RsltEx3[d][s][i] = 7 * d + 3 * s + i + 1000;
    // Element 1 of a summary is the last step of its curve and must agree with the tables built
    // below: 3 for X+ means the four entries 0 to 3. Both 0 (Y+) and -1 (X-) stand for no curve.
    RsltEx3[0][0][1] = 3;
    RsltEx3[1][0][1] = 0;
    RsltEx3[0][1][1] = -1;
    RsltEx3[1][1][1] = 1;
    auto curve = [n](QDTable& t, int steps, float base) {
        t.assign(static_cast<size_t>(steps + 1),
                 std::vector<std::array<float, 4>>(static_cast<size_t>(n + 1)));
        for (int st = 0; st <= steps; ++st)
            for (int j = 0; j <= n; ++j)
                for (int c = 0; c < 4; ++c) t[st][j][c] = base + st + 0.5f * j + 0.125f * c;
    };
    curve(QDTableXP, 3, 10.0f);
    curve(QDTableYN, 1, 50.0f);
    // JikuKaiNum counts spans, and there is one axis more than spans.
    const size_t nx = static_cast<size_t>(JikuKaiNum[0] + 1), ny = static_cast<size_t>(JikuKaiNum[1] + 1);
    ExNodeQ.assign(nx, std::vector<std::array<std::array<float, 2>, kExNodeQValues>>(ny));
    ExNodeN.assign(nx, std::vector<std::array<std::array<int16_t, 2>, kExNodeNValues>>(ny));
    for (size_t x = 0; x < nx; ++x)
        for (size_t y = 0; y < ny; ++y)
            for (int s = 0; s < 2; ++s) {
                for (int j = 0; j < kExNodeQValues; ++j)
                    ExNodeQ[x][y][j][s] = 100.0f * x + 10.0f * y + j + 0.5f * s;
                for (int j = 0; j < kExNodeNValues; ++j)
                    ExNodeN[x][y][j][s] = static_cast<int16_t>(x * 100 + y * 20 + j * 2 + s);
            }
}

// QFileInfo gives size 0 for a file that does not exist, so an unwritten file shows up as a size
// mismatch.
qint64 FileSize(int n) {
    return QFileInfo(WorkFileName(n)).size();
}

TEST_F(ExResultsTest, FilesRoundTripInTheirLayout) {
    kvtest::SetSpans({6000, 6000}, {5000});
    Building({0, 4000, 3500}, {1, 1, 1});
    const int n = 2, nx = 3, ny = 2;
    FillResults(n);
    // Copies are needed because ClearExResults wipes the globals before the files are read back.
    const TExStoryTable written = RsltEx;
    const TExStoryDsTable written2 = RsltEx2;
    const TExSummaryTable written3 = RsltEx3;
    const QDTable xp = QDTableXP, yn = QDTableYN;
    WriteExRslt();

    // W63: 40 + 40 bytes a point; W65: stories, Ds data, summaries, curves.
    EXPECT_EQ(FileSize(kW63ExNode), qint64(nx * ny * 80));
    // For n = 2 this is 1728 + 144 + 320 + 288 = 2480 bytes. The factor 4 + 2 counts the steps of
    // the X+ and Y- curves; the two absent curves take no space.
    EXPECT_EQ(FileSize(kW65ExStory),
              qint64((n + 1) * 144 * 4 + (n + 1) * 24 * 2 + 80 * 4 + (4 + 2) * (n + 1) * 16));
    {
        // The sign runs fastest: the second value of W65 is the negative
        // loading's; the Y axis runs fastest in W63, so point (0, 1)'s first
        // state integer of the negative sign is at 80 + 40 + 2.
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW65ExStory));
        EXPECT_FLOAT_EQ(f.ReadSingle(), written[0][0][0][0]);
        EXPECT_FLOAT_EQ(f.ReadSingle(), written[0][0][1][0]);
        EXPECT_FLOAT_EQ(f.ReadSingle(), written[0][0][0][1]);
        kv::TBinaryFile g;
        g.OpenRead(WorkFileName(kW63ExNode));
        g.Seek(80 + 40 + 2);
        EXPECT_EQ(g.ReadInt16(), ExNodeN[0][1][0][1]);
    }

    // Stale tables of another model are replaced or emptied by the read.
    ClearExResults();
    // X- has no curve in the file, so this leftover table must come back empty, not merely keep
    // its old size.
    QDTableXN.assign(5, std::vector<std::array<float, 4>>(9));
    ReadExRslt();
    for (int f = 0; f <= n; ++f)
        for (int d = 0; d < 2; ++d) {
            std::array<float, kExStoryValues> positive = written[f][d][0];
            // The read overwrites element 23 for the positive sign only: at floor 0 in X the file
            // holds 5.75 there, yet 0.25 comes back. The negative sign keeps its stored value.
            positive[23] = positive[1]; // the copy of the distribution factor
            EXPECT_EQ(RsltEx[f][d][0], positive);
            EXPECT_EQ(RsltEx[f][d][1], written[f][d][1]);
        }
    EXPECT_EQ(RsltEx2, written2);
    EXPECT_EQ(RsltEx3, written3);
    EXPECT_EQ(QDTableXP, xp);
    EXPECT_EQ(QDTableYN, yn);
    EXPECT_TRUE(QDTableXN.empty());
    EXPECT_TRUE(QDTableYP.empty());
    ASSERT_EQ(ExNodeQ.size(), size_t(nx));
    ASSERT_EQ(ExNodeQ[2].size(), size_t(ny));
    // The last value of the last point, which a wrong axis order or record length would shift.
    EXPECT_FLOAT_EQ(ExNodeQ[2][1][4][1], 200.0f + 10.0f + 4 + 0.5f);
    EXPECT_EQ(ExNodeN[2][1][9][0], 2 * 100 + 20 + 18);
}

TEST_F(ExResultsTest, UnreadableFilesLeaveNoTables) {
    kvtest::SetSpans({6000}, {5000});
    Building({0, 4000}, {1, 1});
    FillResults(1);
    WriteExRslt();
    // The intact bytes serve as the template for the spoiled versions; FillResults is
    // deterministic, so they stay valid for all cases.
    const QByteArray w65 = [] {
        QFile f(WorkFileName(kW65ExStory));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto rewriteW65 = [](const QByteArray& bytes) {
        QFile f(WorkFileName(kW65ExStory));
        // A failed ASSERT leaves just this lambda, not the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Bytes before the summaries for two floors: 1152 + 96 = 1248. The last step of X+ is the
    // second integer after that, at byte 1252.
    const qint64 summaries = 2 * 144 * 4 + 2 * 24 * 2;
    auto summaryLastStep = [&](int d, int s) { return summaries + ((d * 2 + s) * kExSummary + 1) * 4; };

    struct TCase {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<TCase> cases = {
        {"NoW63", [] { QFile::remove(WorkFileName(kW63ExNode)); }},
        {"W65CutInTheCurves", [&] { rewriteW65(w65.left(w65.size() - 4)); }},
        {"W65CutInTheStories", [&] { rewriteW65(w65.left(100)); }},
        // A run summary asking for a billion steps: refused before sizing.
        // A curve value and a story value that are no numbers.
        {"NaNInTheCurves",
         [&] {
             QByteArray b = w65;
             const float nan = std::numeric_limits<float>::quiet_NaN();
             // The final four bytes are the last value of the Y- curve.
             memcpy(b.data() + b.size() - 4, &nan, 4);
             rewriteW65(b);
         }},
        {"InfiniteStoryValue",
         [&] {
             QByteArray b = w65;
             const float inf = std::numeric_limits<float>::infinity();
             // Byte 8 is the third value, element 1 of floor 0 in X+, because the two signs
             // alternate.
             memcpy(b.data() + 8, &inf, 4);
             rewriteW65(b);
         }},
        {"AbsurdLastStep",
         [&] {
             QByteArray b = w65;
             const int32_t huge = 1000000000;
             memcpy(b.data() + summaryLastStep(0, 0), &huge, 4);
             rewriteW65(b);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling gives each case full tables and good files, so the emptiness checked below is
        // the work of the failed read.
        FillResults(1);
        WriteExRslt();
        c.spoil();
        EXPECT_THROW(ReadExRslt(), kv::EInOutError);
        EXPECT_TRUE(QDTableXP.empty());
        EXPECT_TRUE(ExNodeQ.empty());
        // These held 3 and 1001.25 before the read. They must be zero even when W63 alone is
        // missing and W65 is intact, so a failure never leaves half a result.
        EXPECT_EQ(RsltEx3[0][0][1], 0);
        EXPECT_FLOAT_EQ(RsltEx[1][0][0][5], 0.0f);
    }
}

} // namespace
