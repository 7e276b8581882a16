// The input echo file: value formats, line cuts, the groups of the tables
// and the failure rules.
#include "results/core/TheEcho.h"

#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kv6;

namespace {

// An unopenable file gives the same empty array as an empty one, so a caller that needs content
// has to check for it, as the golden test does before it compares.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a CR LF file (every line, the last one included, ends so).
QList<QByteArray> FileLines(const QString& path) {
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece after the last LF. The next line
    // drops that piece, so the list size equals the number of lines and can be compared with
    // nEchoLine.
    QList<QByteArray> lines = FileBytes(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) {
        // The check does not stop the function: a line without its CR is reported and still loses
        // its last byte below, so later mismatches on that line follow from this one.
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        l.chop(1);
    }
    return lines;
}

// The lines after the first line equal to open, up to the next equal to close.
QList<QByteArray> Group(const QList<QByteArray>& lines, const QByteArray& open, const QByteArray& close,
                        int from = 0) {
    // The markers must equal a whole line, Count attribute included. With from, the search can
    // start inside a later story, whose groups carry the same markers as those of the first.
    const qsizetype start = lines.indexOf(open, from);
    // A missing marker comes back as one telling line instead of an empty list, because an empty
    // list is a valid result: the group is there and has no lines.
    if (start < 0) return {QByteArray("<no ") + open + ">"};
    const qsizetype end = lines.indexOf(close, start + 1);
    if (end < 0) return {QByteArray("<no ") + close + ">"};
    return lines.mid(start + 1, end - start - 1);
}

// The records of a group's lines: a record cut into several lines is joined
// again (the test models have no ";" inside a value).
QList<QByteArray> Records(const QList<QByteArray>& lines) {
    QList<QByteArray> out;
    QByteArray record;
    for (const QByteArray& l : lines) {
        record += l;
        // The closing ";" decides where a record ends, not the line end: "ab" followed by "c;"
        // gives the one record "abc;". A line holding just ";" is a record of its own, without
        // values.
        if (record.endsWith(';')) {
            out << record;
            record.clear();
        }
    }
    // Text left without a closing ";" is kept as a last record, so a cut-off group, or the "<no
    // ...>" line from Group, still shows up in the counts and comparisons.
    if (!record.isEmpty()) out << record;
    return out;
}

// Takes one joined record, not a raw line of a longer one. The record ";" gives a list with one
// empty value, not an empty list, since splitting empty text yields one piece.
QList<QByteArray> Values(const QByteArray& record) {
    EXPECT_TRUE(record.endsWith(';')) << record.toStdString();
    return record.left(record.size() - 1).split(',');
}

// A building with every table empty or zero except what a case sets:
// axes X1, X2 / Y1, floors 1F, 2F, span 6000, storey 3500.
void SmallBuilding() {
    // The model lives in globals shared by the tests, so each case starts here and then changes
    // what it needs. The floor tables set below are just the current floor in memory; they reach
    // the echo after SaveFloor has stored them.
    kvtest::FreshModel();
    strEchoFile = strWorkBase + QStringLiteral("_1.txt");
    // These are last indexes, not counts: 1 stands for the two axes X1 and X2, 0 for the one axis
    // Y1, 1 for the two floors. A direction with nothing in it would hold -1.
    JikuKaiNum = {1, 0, 1};
    for (QString& n : JikuKaiName) n.clear();
    JikuKaiName[0] = QStringLiteral("X1");
    JikuKaiName[1] = QStringLiteral("X2");
    // X axes, Y axes and floors share this one name array; the base constants give the start of
    // the Y and floor parts.
    JikuKaiName[kYAxisNameBase] = QStringLiteral("Y1");
    JikuKaiName[kFloorNameBase] = QStringLiteral("1F");
    JikuKaiName[kFloorNameBase + 1] = QStringLiteral("2F");
    for (auto& row : SpanLen) row.fill(0.0f);
    // The length belonging to a pair of neighbours is stored at the index of the second one, so
    // X1-X2 is at [0][1] and 1F-2F at [2][1]. Row 1, for Y, stays zero because a single axis has
    // no span.
    SpanLen[0][1] = 6000.0f;
    SpanLen[2][1] = 3500.0f;
    for (auto& k : KaiKind) k = {0, 0};
    KaiKind[0] = {1, 1};
    KaiLevel.fill(0.0f);
    KaiLevel[0] = KaiLevel[1] = 600.0f;
    for (auto& l : KaiLoad) l.fill(0);
    KaiLoad2.fill(0);
    GlobalOpt.fill(0);
    MatOpt.fill(0);
    WindOpt.fill(0);
    SnowOpt.fill(0);
    BetaOpt.fill(0);
    AddCond.fill(0);
    for (auto& t : AddCond2)
        for (auto& f : t) f = {0, 0};
    for (HiBarMat& h : HiBarMatList) {
        h.Name.clear();
        h.Data.fill(0);
    }
    // Lists that start at row 0 store their last index, so -1 means empty.
    nSlabList = -1;
    SlabName.clear();
    nSubBeamList = -1;
    SubBeamName.clear();
    // The wall, brace and base lists start at row 1 and store a plain count, so 0 means empty
    // here. Mixing up the two conventions would add or lose a row.
    nWallList1 = nWallList2 = nWallList3 = 0;
    nBraceList = 0;
    nBaseList = 0;

    // The floor tables of both floors.
    KaiBasic.fill(0);
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) {
            p.fill(0);
            // These items start at -1 because 0 is a usable row index: GoldenBuilding places beam
            // row 0 and column row 0 at a node. Left at 0, an empty node would point to the first
            // rows.
            p[0] = p[1] = p[2] = p[3] = p[9] = -1;
        }
    nBeamList = -1;
    BeamName.clear();
    nColumnList = -1;
    ColumnName.clear();
    nMemberLoad = -1;
    nNodeLoad = -1;
    nWallOnSlab = 0;
    nBeamInfo = -1;
    nColumnInfo = -1;
    nSlabInfo = -1;
    // Item 23 is the last panel index of a framing pattern, so -1 leaves the pattern without slab
    // panels; 0 would mean one panel.
    for (SubFrame& s : SlabInfo) s.Data[23] = -1;
}

// Stores the same current tables as both floors. Call it after the floor tables are set, since
// MakeEchoPrint reads the floors back from their files. Settings for the whole building are taken
// from memory and may still change afterwards.
void SaveBothFloors() {
    kvtest::SaveFloor(0);
    kvtest::SaveFloor(1);
}

// Has side effects beyond the file: nEchoLine is set and the current floor's tables are replaced
// by those read from the floor files. Set up the model again before building a second case.
QList<QByteArray> Echo() {
    TTheEcho echo;
    echo.MakeEchoPrint();
    return FileLines(strEchoFile);
}

// ---------------------------------------------------------------------------
// Value formats
// ---------------------------------------------------------------------------

TEST(EchoFormats, RealsScaledAndBarCounts) {
    struct TCase {
        QString got;
        const char* want;
    };
    // A float widened to double shows its real value to 15 significant digits, hence
    // 0.100000001490116 for 0.1f. Plain notation holds down to 0.00001 and up to 15 integer
    // digits; 0.000001 and 1e15 switch to the exponent form without "+" or padding. Negative zero
    // loses its sign. Bar counts pack two numbers as first x 100 + second: 402 is "4/2", and a
    // second number of 0 drops the slash.
    const TCase cases[] = {
        {EchoReal(static_cast<double>(0.1f)), "0.100000001490116"},
        {EchoReal(static_cast<double>(3.5f)), "3.5"},
        {EchoReal(static_cast<double>(6000.0f)), "6000"},
        {EchoScaled(2400, 1000), "2.4"},
        {EchoScaled(1200, 100), "12"},
        {EchoScaled(5, 100), "0.05"},
        {EchoScaled(-15, 10), "-1.5"},
        {EchoScaled(0, 100), "0"},
        {EchoScaled(32767, 10000), "3.2767"},
        {EchoReal(0.00005), "0.00005"},
        {EchoReal(0.00001), "0.00001"},
        {EchoReal(-0.00001), "-0.00001"},
        {EchoReal(0.000001), "1E-6"},
        {EchoReal(-0.0000015), "-1.5E-6"},
        {EchoReal(123456789012345.0), "123456789012345"},
        {EchoReal(1e15), "1E15"},
        {EchoReal(1.0 / 3.0), "0.333333333333333"},
        {EchoReal(2.0 / 3.0 * 1000), "666.666666666667"},
        {EchoReal(-0.0), "0"},
        {BarCountText(402), "4/2"},
        {BarCountText(400), "4"},
        {BarCountText(0), "0"},
        {BarCountText(1225), "12/25"},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.got, QString::fromLatin1(c.want));
}

// ---------------------------------------------------------------------------
// The whole file
// ---------------------------------------------------------------------------

// The small building with a value in most groups; the file is compared
// byte for byte with the one kept in tests/data.
void GoldenBuilding() {
    // A change to a value set here changes the echo, so the kept golden file has to change with
    // it. Floor tables are filled after the settings for the whole building and stored one floor
    // at a time.
    SmallBuilding();
    GlobalOpt[kOptPeriodX] = 2400;    // natural period X, 2.4 s
    GlobalOpt[kOptZoneFactor] = 1000; // Z = 1
    GlobalOpt[kOptRouteX] = 1;        // route X
    GlobalOpt[kOptRouteY] = 3;        // route Y
    MatOpt[kMatCover] = 300;          // cover 30 mm
    MatOpt[kMatBeamN1] = 5;           // 0.05
    MatOpt[kMatSlabBars] = 410;       // slab bars 4 D10
    KaiLoad[0][kLoadCiX] = 1500;      // 1.5
    KaiLoad2[0] = 25;     // 2.5
    SnowOpt = {1, 30, 2, 0, 0, 0};
    HiBarMatList[0].Name = QStringLiteral("ＳＰ785");
    HiBarMatList[0].Data[0] = 78500;
    nSlabList = 0;
    SlabLoad& s = SlabList[0];
    s = SlabLoad{};
    s.Room = QStringLiteral("事務室");
    // One mark is used, pointing to row 0; the two others are -1, as 0 would name that row again.
    s.Mark = {0, -1, -1};
    s.LoadName[0] = QStringLiteral("床仕上げ");
    s.DeadLoad[0] = {150, 0};
    s.LiveLoad = {290, 180, 80, 0};
    s.TotalLoad = {440, 330, 230, 0, 0};
    s.XY = 3;
    SlabName = {QStringLiteral("S1;0")};
    nBraceList = 1;
    BraceList[1].Comment = QStringLiteral("L-65x6");
    BraceList[1].Data = {753, 0, 0, 0, 0, 2};

    KaiBasic[kFloorColumnWeight] = 2400; // 24 kN/m3
    nBeamList = 0;
    BeamList[0].fill(0);
    BeamList[0][2] = 400;
    BeamList[0][3] = 700;
    BeamList[0][9] = 402;
    BeamList[0][15] = -1234;
    BeamName = {QStringLiteral("G1;0")};
    nColumnList = 0;
    ColumnList[0].fill(0);
    ColumnList[0][2] = ColumnList[0][3] = 600;
    ColumnName = {QStringLiteral("C1;0")};
    nBeamInfo = 0;
    BeamInfo[0].fill(0);
    // The section is a row of BeamList, so 0 refers to the G1 girder above, while -1 for the wall,
    // brace and load means that the girder has none.
    BeamInfo[0][kBeamSection] = 0;
    BeamInfo[0][kBeamSpan] = 1;
    BeamInfo[0][kBeamWall] = -1;
    BeamInfo[0][kBeamBrace] = -1;
    BeamInfo[0][kBeamLoad] = -1;
    BeamInfo[0][kBeamWeight] = 100;
    NodeInfo[0][0][kNodeBeamX] = 0;
    nColumnInfo = 1;
    // One column at X1/Y1 and one at X2/Y1. The node stores the column's row, so table and node
    // have to be filled together.
    for (int c = 0; c <= 1; ++c) {
        ColumnInfo[c].fill(0);
        ColumnInfo[c][kColLoad] = -1;
        NodeInfo[c][0][kNodeColumn] = static_cast<int16_t>(c);
    }
    // The lower floor must be stored before the columns are taken out below, or it would lose them
    // too.
    kvtest::SaveFloor(0);
    // The top floor: girder only.
    nColumnInfo = -1;
    // The node references go together with the column rows; otherwise the top floor would be
    // stored with nodes pointing to rows beyond its table. The girder and its reference stay as
    // they were.
    NodeInfo[0][0][kNodeColumn] = NodeInfo[1][0][kNodeColumn] = -1;
    kvtest::SaveFloor(1);
}

TEST(EchoFile, SmallBuildingMatchesItsGoldenFile) {
    GoldenBuilding();
    const QList<QByteArray> lines = Echo();
    const QByteArray got = FileBytes(strEchoFile);
    // Counts physical lines, so a record cut in two counts twice.
    EXPECT_EQ(nEchoLine, lines.size());
    // One group is spelled out here so that a fault in the basic records reads clearly without the
    // golden file. The ";" after "6000;" is the Y span record: a single Y axis has no span.
    EXPECT_EQ(Group(lines, "<Building>", "</Building>"),
              (QList<QByteArray>{"1,0,1;", "X1,X2;", "Y1;", "1F,2F;", "6000;", ";", "3500;", "1;", "1;",
                                 "600,600;"}));
    const QString golden = QStringLiteral(KV_SOURCE_DIR "/tests/data/echo/SmallBuilding_1.txt");
    const QByteArray want = FileBytes(golden);
    // Without this stop, a missing golden file would read as empty, and the comparison would
    // report the echo as wrong instead of naming the absent file.
    ASSERT_FALSE(want.isEmpty()) << golden.toStdString();
    if (got != want) {
        // The first line that differs, for the log.
        const QList<QByteArray> wantLines = want.split('\n');
        const QList<QByteArray> gotLines = got.split('\n');
        // Runs to the end of the longer file, so a missing or surplus tail is shown against
        // "<end>". The pieces keep their CR, so a difference in line ends alone is found as well.
        for (qsizetype i = 0; i < std::max(wantLines.size(), gotLines.size()); ++i) {
            const QByteArray w = i < wantLines.size() ? wantLines[i] : QByteArray("<end>");
            const QByteArray g = i < gotLines.size() ? gotLines[i] : QByteArray("<end>");
            if (w != g) {
                ADD_FAILURE() << "line " << i + 1 << ": want " << w.toStdString() << ", got "
                              << g.toStdString();
                break;
            }
        }
    }
    EXPECT_EQ(got, want);
    // The current floor's tables are those of the last floor.
    EXPECT_EQ(nColumnInfo, -1);
}

TEST(EchoFile, RecordsAreCutInto96ByteLines) {
    struct TCase {
        const char* name;
        QString axis; // the only X axis: record A2 is the axis name and ";"
        std::vector<int> lengths;
    };
    // Lengths are in bytes and include the ";": 199 letters make 200 bytes, cut into 96 + 96 + 8.
    // A double-byte character is not split. After 95 letters it takes bytes 96 and 97, so that
    // line grows to 97 and leaves 2 + 2 + 1 = 5. After 94 letters it ends exactly at byte 96.
    const TCase cases[] = {
        {"96 bytes", QString(95, QLatin1Char('a')), {96}},
        {"97 single-byte", QString(96, QLatin1Char('a')), {96, 1}},
        {"200 single-byte", QString(199, QLatin1Char('a')), {96, 96, 8}},
        {"double-byte at byte 96", QString(95, QLatin1Char('a')) + QStringLiteral("あいう"), {97, 5}},
        {"double-byte before byte 96", QString(94, QLatin1Char('a')) + QStringLiteral("あいう"), {96, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmallBuilding();
        // With a last index of 0, X1 is the only X axis, and its name alone sets the length of the
        // second record.
        JikuKaiNum[0] = 0;
        JikuKaiName[0] = c.axis;
        SaveBothFloors();
        const QList<QByteArray> lines = Echo();
        // Stops before the fixed indexes below, the highest being 3 + 3 + 1 = 7, could run past a
        // short list.
        ASSERT_GT(lines.size(), 10);
        // <Kelvane>, <Building>, record A1, then record A2.
        std::vector<int> lengths;
        QByteArray joined;
        for (size_t k = 0; k < c.lengths.size(); ++k) {
            lengths.push_back(static_cast<int>(lines[3 + k].size()));
            joined += lines[3 + k];
        }
        EXPECT_EQ(lengths, c.lengths);
        // Compared as ANSI bytes, because the cut works on bytes: the joined pieces must give back
        // the name with nothing lost, doubled or inserted at a cut.
        EXPECT_EQ(joined, kv::ToAnsi(c.axis + ";"));
        // The next record starts on a line of its own, even though the last piece before it may be
        // far shorter than 96 bytes.
        EXPECT_EQ(lines[3 + c.lengths.size()], QByteArray("Y1;"));
        EXPECT_EQ(lines[3 + c.lengths.size() + 1], QByteArray("1F,2F;"));
        // 97 and not 96: one byte more is allowed for a double-byte character that starts at byte
        // 96.
        for (const QByteArray& l : lines) EXPECT_LE(l.size(), 97);
    }
}

TEST(EchoFile, NamesWithCommasAreWrittenAsTheyStand) {
    SmallBuilding();
    JikuKaiName[0] = QStringLiteral("A,B");
    JikuKaiName[kYAxisNameBase] = QStringLiteral("Y;1");
    SaveBothFloors();
    // Looks at raw lines and not at Records, since a name with ";" inside could be taken for the
    // end of a record. The records are short, so each stands on one line.
    const QList<QByteArray> building = Group(Echo(), "<Building>", "</Building>");
    ASSERT_GE(building.size(), 3);
    // Nothing is quoted or escaped: the two axes come out looking like three values, and the count
    // in the first record is what tells them apart.
    EXPECT_EQ(building[1], QByteArray("A,B,X2;"));
    EXPECT_EQ(building[2], QByteArray("Y;1;"));
}

// ---------------------------------------------------------------------------
// Edge cases of the tables
// ---------------------------------------------------------------------------

TEST(EchoFile, NoFloorsGiveEmptyRecordsAndNoStory) {
    SmallBuilding();
    // -1 is the last index of an empty list of floors. No floor is stored in this case, as there
    // is none for the echo to read.
    JikuKaiNum[2] = -1;
    GlobalOpt[kOptRouteY] = 6; // route 3 in Y: the ultimate group with its per-floor records
    const QList<QByteArray> lines = Echo();
    const QList<QByteArray> building = Group(lines, "<Building>", "</Building>");
    // Records made per floor shrink to a bare ";" but keep their place, so the group still has ten
    // records. The axis names and the X span of 6000 do not depend on floors and stay.
    EXPECT_EQ(building,
              (QList<QByteArray>{"1,0,-1;", "X1,X2;", "Y1;", ";", "6000;", ";", ";", ";", ";", ";"}));
    const QList<QByteArray> load = Records(Group(lines, "<Load>", "</Load>"));
    ASSERT_EQ(load.size(), 8);
    // Record 0 of the group holds settings for the whole building; records 1 to 4 have one value
    // per floor and are empty here.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(load[r], QByteArray(";")) << r;
    const QList<QByteArray> ultimate = Records(Group(lines, "<Ultimate>", "</Ultimate>"));
    ASSERT_EQ(ultimate.size(), 7);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(ultimate[r], QByteArray(";")) << r;
    for (const QByteArray& l : lines) EXPECT_FALSE(l.startsWith("<Story")) << l.toStdString();
    EXPECT_EQ(lines.last(), QByteArray("</Kelvane>"));
    // Empty lists: the count 0 and no records.
    EXPECT_EQ(Group(lines, "<SlabList Count=\"0\">", "</SlabList>"), QList<QByteArray>{});
    EXPECT_EQ(Group(lines, "<BaseList Count=\"0\">", "</BaseList>"), QList<QByteArray>{});
}

TEST(EchoFile, RouteThreeInYOnlyWritesTheUltimateGroupsAndTheBaseValues) {
    // 0 and 6 run on otherwise equal models, so a difference in the output comes from the Y route
    // alone; the X route stays 0 in both.
    for (int route : {0, 6}) {
        SCOPED_TRACE(route);
        SmallBuilding();
        GlobalOpt[kOptRouteY] = static_cast<int16_t>(route);
        // Indexed by X axis, then Y axis: this is the node X2/Y1. Both numbers are stored x 100,
        // so 12345 is written as 123.45 and 250000 as 2500.
        SupportCap[1][0] = {12345, 250000};
        AddCond[kAddGivenLoad] = 1;
        // Table 4, floor index 1, as {X, Y}. The echo turns this round and writes one record per
        // direction with a value per floor: 150 becomes the second value of "0,1.5;".
        AddCond2[4][1] = {150, 275};
        nBaseList = 1;
        BaseList[1].Data.fill(0);
        BaseList[1].Data[1] = 30; // plate width / 10 in the older layout
        BaseList[1].Data[9] = 2;
        SaveBothFloors();
        const QList<QByteArray> lines = Echo();
        EXPECT_EQ(lines.contains("<Ultimate>"), route == 6);
        EXPECT_EQ(lines.contains("<BaseList Count=\"1\">"), route == 6);
        const QList<QByteArray> floor0 = Records(Group(lines, "<NodeInformation>", "</NodeInformation>"));
        // Both stories contain the same markers, so the second story's node table is found by
        // starting the search at its opening line.
        const qsizetype second = lines.indexOf("<Story Order=\"2\">");
        ASSERT_GT(second, 0);
        const QList<QByteArray> floor1 =
            Records(Group(lines, "<NodeInformation>", "</NodeInformation>", second));
        ASSERT_EQ(floor0.size(), 2);
        ASSERT_EQ(floor1.size(), 2);
        // Two X axes and one Y axis give two node records, X1/Y1 and then X2/Y1, which is the one
        // with support values.
        const QList<QByteArray> node = Values(floor0[1]);
        ASSERT_EQ(node.size(), 21);
        EXPECT_EQ(node[0] + "," + node[1], QByteArray("1,0"));
        EXPECT_EQ(node[19], route == 6 ? QByteArray("123.45") : QByteArray("0"));
        EXPECT_EQ(node[20], route == 6 ? QByteArray("2500") : QByteArray("0"));
        const QList<QByteArray> upper = Values(floor1[1]);
        ASSERT_EQ(upper.size(), 21);
        // The upper floor was stored from the same tables, yet its support values are 0 under
        // either route: they are written for the lowest floor alone.
        EXPECT_EQ(upper[19], QByteArray("0"));
        EXPECT_EQ(upper[20], QByteArray("0"));
        if (route == 6) {
            const QList<QByteArray> ultimate = Records(Group(lines, "<Ultimate>", "</Ultimate>"));
            ASSERT_EQ(ultimate.size(), 7);
            EXPECT_EQ(Values(ultimate[0]).size(), 31);
            EXPECT_EQ(ultimate[1], QByteArray("0,1.5;"));  // table 4, X
            EXPECT_EQ(ultimate[2], QByteArray("0,2.75;")); // table 4, Y
            EXPECT_EQ(ultimate[3], QByteArray("0,0;"));    // table 1 not asked for
            const QList<QByteArray> bases = Records(Group(lines, "<BaseList Count=\"1\">", "</BaseList>"));
            ASSERT_EQ(bases.size(), 1);
            // Filled from the column-base list: B[0] = width x 10, B[6] = item 9 x 100.
            EXPECT_EQ(Values(bases[0]).value(0), QByteArray("1"));
            // The record number comes first, so B[k] is found at value k + 1: B[6] = 2 x 100 = 200
            // is value 7. value() yields an empty text for a short record, which fails the check
            // without reading past the end.
            EXPECT_EQ(Values(bases[0]).value(1), QByteArray("30"));
            EXPECT_EQ(Values(bases[0]).value(7), QByteArray("200"));
        }
    }
}

TEST(EchoFile, DesignBlockOfYRepeatsXWhenBothDirectionsAreAlike) {
    for (int same : {0, 1}) {
        SCOPED_TRACE(same);
        SmallBuilding();
        MatOpt[kMatSameXY] = static_cast<int16_t>(same);
        // Values are built from their item numbers, X items as 100 + i and Y items as 200 + i, so
        // a wrong item is easy to trace: 1.19 is item 19 as 119 / 100.
        for (int i = 16; i <= 28; ++i) MatOpt[i] = static_cast<int16_t>(100 + i);
        for (int i = 30; i <= 42; ++i) MatOpt[i] = static_cast<int16_t>(200 + i);
        // Must follow the loops, as this item lies in the range they fill. Its two numbers are
        // packed by 100 and the sign goes to both parts: -1234 is written as -12 and -34. The Y
        // counterpart, 239, gives 2 and 39.
        MatOpt[kMatSlabBars] = -1234;
        MatOpt[kMatWallN1] = 5;
        MatOpt[kMatWallPwMin] = 7;
        // The wall items of Y lie a fixed step after those of X and are set apart from them, so
        // 0.09 and 0.11 in the second half prove that the step is used.
        MatOpt[kMatWallN1 + kMatWallDirStep] = 9;
        MatOpt[kMatWallPwMin + kMatWallDirStep] = 11;
        SaveBothFloors();
        const QList<QByteArray> design = Records(Group(Echo(), "<Design>", "</Design>"));
        ASSERT_EQ(design.size(), 5);
        QByteArray record = design[2];
        const QList<QByteArray> v = Values(record);
        // 16 values for X followed by 16 for Y. The record keeps this length when the directions
        // are alike.
        ASSERT_EQ(v.size(), 32);
        const QList<QByteArray> x = v.mid(0, 16);
        EXPECT_EQ(x, (QList<QByteArray>{"116", "117", "118", "1.19", "1.2", "121", "1.22", "1.23", "1.24",
                                        "-12", "-34", "1.26", "1.27", "0.05", "0.07", "128"}));
        // The Y items still hold their own numbers here, so equal halves show that the setting
        // overrides them instead of the two just happening to match.
        if (same)
            EXPECT_EQ(v.mid(16), x);
        else
            EXPECT_EQ(v.mid(16),
                      (QList<QByteArray>{"230", "231", "232", "2.33", "2.34", "235", "2.36", "2.37", "2.38",
                                         "2", "39", "2.4", "2.41", "0.09", "0.11", "242"}));
    }
}

TEST(EchoFile, SectionsAndPlacedMembersByTheirKinds) {
    SmallBuilding();
    // Last index 2, so three rows. The kind in item 0 decides how many values a section record
    // has: 1 for the unknown kind, 20 for kind 0 and 29 for kind 1.
    nBeamList = 2;
    for (auto& p : BeamList) p.fill(0);
    BeamList[0][0] = 3; // unknown kind: its index alone
    BeamList[1][0] = 0;
    BeamList[1][9] = 402;
    BeamList[1][10] = 400;
    // This item is packed by 1000, unlike the bar counts in items 9 and 10, and the sign goes to
    // both parts: -1234 is written as -1 and -234, and 2005 as 2 and 5.
    BeamList[1][15] = -1234;
    BeamList[1][16] = 2005;
    BeamList[2][0] = 1;
    BeamList[2][2] = 4000; // H-400: 400 mm
    nBeamInfo = 1;
    BeamInfo[0].fill(0);
    BeamInfo[0][kBeamSection] = -1; // a free row
    BeamInfo[1].fill(0);
    BeamInfo[1][kBeamSection] = 1;
    BeamInfo[1][kBeamWall] = -1; // no wall: values 7-17 stay 0
    BeamInfo[1][kBeamWallThick] = 150;
    BeamInfo[1][kBeamJointStart] = 1;
    BeamInfo[1][kBeamSpringStart] = 2;
    BeamInfo[1][kBeamSpringEnd] = 500;
    BeamInfo[1][kBeamCanti] = 0; // values 28-32 stay 0
    BeamInfo[1][kBeamCantiSlab] = 9;
    nColumnInfo = 1;
    ColumnInfo[0].fill(0);
    ColumnInfo[0][kColSection] = 0;
    // Paired with the Y side below: there the joint item is set, so the spring share of 250 is
    // written as 250 / 1000 = 0.25. A spring item counts only together with its joint.
    ColumnInfo[0][kColSpringX] = 5; // a spring without a joint kind: value 5 stays 0
    ColumnInfo[0][kColPinTopY] = 1;
    ColumnInfo[0][kColSpringFracY] = 250;
    ColumnInfo[0][kColAngle] = 4500;
    ColumnInfo[1].fill(0);
    ColumnInfo[1][kColSection] = -1;
    SaveBothFloors();
    const QList<QByteArray> lines = Echo();

    const QList<QByteArray> beams = Records(Group(lines, "<BeamList Count=\"3\">", "</BeamList>"));
    ASSERT_EQ(beams.size(), 3);
    EXPECT_EQ(beams[0], QByteArray("0;"));
    const QList<QByteArray> g = Values(beams[1]);
    ASSERT_EQ(g.size(), 20);
    EXPECT_EQ(g.mid(6, 6), (QList<QByteArray>{"4/2", "4", "0", "0", "0", "0"}));
    EXPECT_EQ(g.mid(12, 4), (QList<QByteArray>{"-1", "-234", "2", "5"}));
    const QList<QByteArray> s = Values(beams[2]);
    ASSERT_EQ(s.size(), 29);
    EXPECT_EQ(s[2], QByteArray("400"));

    // The closing line of this group is not spelled like the opening one, and Group compares whole
    // lines, so the marker has to be given exactly as the echo writes it. The same goes for the
    // column group below.
    const QList<QByteArray> placed =
        Records(Group(lines, "<BeamInformation Count=\"2\">", "</BeamInformaion>"));
    ASSERT_EQ(placed.size(), 2);
    // A free row is still written, as its index and -1, so the rows after it keep the numbers by
    // which nodes refer to them.
    EXPECT_EQ(placed[0], QByteArray("0,-1;"));
    const QList<QByteArray> b = Values(placed[1]);
    ASSERT_EQ(b.size(), 32);
    EXPECT_EQ(b[5], QByteArray("2.5")); // (2 x 1000 + 500) / 1000
    EXPECT_EQ(b[6], QByteArray("0"));   // the wall kind is not written without a wall
    EXPECT_EQ(b[27], QByteArray("0"));  // R[21] only with R[20] > 0
    EXPECT_FALSE(lines.contains("</BeamInformation>"));

    const QList<QByteArray> columns =
        Records(Group(lines, "<ColumnInformation Count=\"2\">", "</ColumnInformaion>"));
    ASSERT_EQ(columns.size(), 2);
    const QList<QByteArray> c = Values(columns[0]);
    ASSERT_EQ(c.size(), 12);
    EXPECT_EQ(c[4], QByteArray("0"));    // C[6] = C[7] = 0
    EXPECT_EQ(c[7], QByteArray("0.25")); // C[10] > 0, C[13] = 250
    EXPECT_EQ(c[8], QByteArray("45"));
    EXPECT_EQ(columns[1], QByteArray("1,-1;"));
    EXPECT_FALSE(lines.contains("</ColumnInformation>"));
}

TEST(EchoFile, FloorFramingPatternsWithoutSlabsOrSubBeams) {
    SmallBuilding();
    // The pattern is placed first, and the items of its row are then changed in place.
    kvtest::PutPattern(0, 0, 0, 2, 1);
    SubFrame& f = SlabInfo[0];
    f.Data[0] = 1; // X divisions by given lengths: D[4..11] written
    f.Data[4] = 3000;
    f.Data[12] = 2500; // Y divisions in equal parts: D[12..19] not written
    f.Data[20] = -1;   // no sub-beam
    f.Data[23] = -1;   // no slab panel
    SaveBothFloors();
    const QList<QByteArray> lines = Echo();
    // Finds the first floor's group; the second floor has an equal one further down, because both
    // were stored from the same tables.
    const qsizetype at = lines.indexOf("<SlabInformaion>");
    ASSERT_GT(at, 0);
    // The two inner groups differ when empty: sub-beams have one record each and so leave no line,
    // while the slab panels share one record, which remains as a bare ";".
    const QList<QByteArray> want{"<SlabInformaion>", "",  "<SubBeam>", "</SubBeam>",
                                 "<Slab>",           ";", "</Slab>",   "</SlabInformaion>"};
    ASSERT_GE(lines.size(), at + want.size());
    for (qsizetype k = 0; k < want.size(); ++k) {
        if (k == 1) continue; // the pattern's record, below
        EXPECT_EQ(lines[at + k], want[k]) << k;
    }
    const QList<QByteArray> v = Values(lines[at + 1]);
    ASSERT_EQ(v.size(), 25);
    // Item D[k] of the pattern stands at value k + 3 up to D[20]: D[4] = 3000 is value 7, D[12] is
    // value 15 and D[20] is value 23. Value 24 is D[23]. The 2500 in D[12] therefore has to show
    // as 0.
    EXPECT_EQ(v.mid(0, 8), (QList<QByteArray>{"0", "1", "0", "3", "2", "0", "0", "3000"}));
    EXPECT_EQ(v[15], QByteArray("0"));
    EXPECT_EQ(v[23], QByteArray("-1"));
    EXPECT_EQ(v[24], QByteArray("-1"));

    // With two sub-beams and three slab panels.
    SmallBuilding();
    kvtest::PutPattern(0, 0, 0, 1, 1);
    // Last indexes again: 1 gives two sub-beams and 2 gives three panels.
    SlabInfo[0].Data[20] = 1;
    SlabInfo[0].Data[23] = 2;
    SlabInfo[0].Slab[0] = 0;
    SlabInfo[0].Slab[1] = -1;
    SlabInfo[0].Slab[2] = 1;
    SaveBothFloors();
    const QList<QByteArray> again = Echo();
    EXPECT_EQ(Records(Group(again, "<SubBeam>", "</SubBeam>")).size(), 2);
    // The panel without a slab stays in the record as -1, so the position of a panel keeps its
    // meaning.
    EXPECT_EQ(Group(again, "<Slab>", "</Slab>"), QList<QByteArray>{"0,-1,1;"});
}

TEST(EchoFile, DamagedCountsWriteOnlyWhatTheTablesHold) {
    SmallBuilding();
    SaveBothFloors();
    // The counts are damaged after the floors are stored, so the floor files are sound and the
    // echo alone has to cope with them.
    nWallList1 = 500;
    nBraceList = 99;
    nSlabList = 300;
    // SmallBuilding empties this list by its count alone, so the rows themselves are cleared
    // before the echo writes them.
    for (SlabLoad& s : SlabList) s = SlabLoad{};
    const QList<QByteArray> lines = Echo();
    // The Count attribute has to show the limited number as well, or it would disagree with the
    // records that follow. For slabs the stored 300 is a last index, and the table's 51 rows are
    // what is written.
    EXPECT_EQ(Records(Group(lines, "<WallList1 Count=\"10\">", "</WallList1>")).size(), 10);
    EXPECT_EQ(Records(Group(lines, "<BraceList Count=\"20\">", "</BraceList>")).size(), 20);
    EXPECT_EQ(Records(Group(lines, "<SlabList Count=\"51\">", "</SlabList>")).size(), 51);
}

// The values of record rec (from 0) of the group between open and close.
QList<QByteArray> RecordValues(const QList<QByteArray>& lines, const QByteArray& open,
                               const QByteArray& close, int rec = 0) {
    // Finds the first matching group, so for tables kept per floor the values are those of the
    // first story.
    const QList<QByteArray> recs = Records(Group(lines, open, close));
    if (rec >= recs.size()) return {"<none>"};
    return Values(recs[rec]);
}

// Every item set to a value of its own, so that a value taken from the wrong
// item or written in the wrong place shows.
TEST(EchoFile, ValuesOfEveryGroupInTheirOrder) {
    SmallBuilding();
    // The last digits name the item: 1004 appears as 1.004 and so is item 4 divided by 1000. The
    // order in the file is not the item order; item 10, as 1.01, comes before item 9.
    for (int i = 0; i < 39; ++i) GlobalOpt[i] = static_cast<int16_t>(1000 + i);
    for (int i = 0; i < 120; ++i) MatOpt[i] = static_cast<int16_t>(100 + i);
    MatOpt[kMatSameXY] = 0;
    for (int i = 0; i < 6; ++i) WindOpt[i] = static_cast<int16_t>(500 + i);
    for (int i = 0; i < 9; ++i) BetaOpt[i] = static_cast<int16_t>(600 + i);
    // The mirror of the earlier route test: here X alone has route 6, and the ultimate group must
    // be written too.
    GlobalOpt[kOptRouteX] = 6;
    GlobalOpt[kOptRouteY] = 0;
    for (int i = 0; i < 60; ++i) AddCond[i] = static_cast<int16_t>(2000 + i);
    AddCond[kAddGivenLoad] = 1;
    AddCond[kAddDirectAi] = 0;
    AddCond[kAddDirectDs] = 1;
    // Each pair is {X, Y} for one floor, stored x 100. The echo writes X of both floors as "1,3"
    // and then Y of both as "2,4".
    AddCond2[4][0] = {100, 200};
    AddCond2[4][1] = {300, 400};
    AddCond2[2][0] = {1000, 2000};
    AddCond2[2][1] = {3000, 4000};
    nSubBeamList = 1;
    // The kind decides which items count and how they are scaled. Kind 0 writes 250 and 500
    // unscaled and puts 0 for the 9 in item 4; kind 1 writes 2000 / 10 = 200, 15 / 10 = 1.5 and 7
    // / 10 = 0.7, and 0 for the -5 in item 3.
    SubBeamList[0].fill(0);
    SubBeamList[0][0] = 0;
    SubBeamList[0][2] = 250;
    SubBeamList[0][3] = 500;
    SubBeamList[0][4] = 9;
    SubBeamList[0][7] = 77;
    SubBeamList[1].fill(0);
    SubBeamList[1][0] = 1;
    SubBeamList[1][2] = 2000;
    SubBeamList[1][3] = -5;
    SubBeamList[1][4] = 15;
    SubBeamList[1][6] = 7;
    SubBeamList[1][7] = 88;
    // The table keeps a name and a second text joined by ";". The echo writes them as two values,
    // so "B2;x" becomes B2 and x and no ";" is left to end the record early.
    SubBeamName = {QStringLiteral("B1;0"), QStringLiteral("B2;x")};
    nWallList3 = 1;
    for (int k = 0; k < 25; ++k) WallList3[1][k] = static_cast<int16_t>(k * 3);
    nWallList1 = 1;
    // Just items 0 to 5, that is 40 to 45, appear after the record number; the items filled beyond
    // them must stay out.
    for (int k = 0; k < 15; ++k) WallList1[1][k] = static_cast<int16_t>(k + 40);

    nMemberLoad = 0;
    BeamLoad& m = MemberLoad[0];
    m.UserNum = 7;
    m.Comment = QStringLiteral("c");
    m.WLoad = 150;
    m.PLoad1 = 3;
    m.PLoad2 = 250;
    // The 255 is written as -1, the value the same byte has when read as signed.
    m.Used = {1, 255, 3, 0, 0, 9};
    m.Both = {0, 2, 0, 1, 0, 1};
    // Written divided by 100 from value 16 on: item 1 is 10 / 100 = 0.1 and item 24, the last, is
    // 240 / 100 = 2.4.
    for (int k = 0; k < 25; ++k) m.Data[k] = k * 10;
    nNodeLoad = 0;
    NodeLoad& n = NodeLoadList[0];
    n.Flag = 2;
    n.Comment = QStringLiteral("n");
    // Nine different numbers, since the nine loads are neighbours in the record and share the
    // factor 10; two swapped fields would go unnoticed with equal ones.
    n.PLoadX = 1;
    n.PLoadY = 2;
    n.PLoad = 3;
    n.XLoad = 4;
    n.XLoadV = 5;
    n.XLoadM = 6;
    n.YLoad = 7;
    n.YLoadV = 8;
    n.YLoadM = 9;
    nWallOnSlab = 1;
    WallOnSlab[1] = {4, 100, 200, 300, 400};
    for (int i = 0; i < 35; ++i) KaiBasic[i] = static_cast<int16_t>(i * 100);
    nBeamList = 0;
    // Multiples of 10 make the packed items visible: item 9 = 90 is written as the bar count 0/90,
    // item 11 = 110 as 1/10, and item 15 = 150, packed by 1000, as 0 and 150.
    for (int k = 0; k < 45; ++k) BeamList[0][k] = static_cast<int16_t>(k * 10);
    BeamList[0][0] = 2;
    nColumnList = 1;
    for (int k = 0; k < 55; ++k) ColumnList[0][k] = static_cast<int16_t>(k * 10);
    // The two columns hold the same numbers and differ in kind, so the 41 values of kind 2 and the
    // 14 of kind 1 come from the kind alone.
    ColumnList[0][0] = 2;
    for (int k = 0; k < 55; ++k) ColumnList[1][k] = static_cast<int16_t>(k * 10);
    ColumnList[1][0] = 1;
    SaveBothFloors();
    const QList<QByteArray> lines = Echo();

    // Turns a list of literals into byte arrays, so that a whole record is compared at once and a
    // failure prints both lists.
    const auto S = [](std::initializer_list<const char*> l) {
        QList<QByteArray> o;
        for (const char* c : l) o << QByteArray(c);
        return o;
    };
    EXPECT_EQ(RecordValues(lines, "<Load>", "</Load>", 0),
              S({"1000", "1001", "1002", "1003", "1.004", "1.005", "1006", "1.007", "1.008", "1.01", "1009",
                 "1015"}));
    EXPECT_EQ(RecordValues(lines, "<Load>", "</Load>", 6), S({"1025", "5.01", "502", "5.03", "5.04"}));
    EXPECT_EQ(RecordValues(lines, "<Load>", "</Load>", 7), S({"600", "601", "605", "606"}));
    EXPECT_EQ(RecordValues(lines, "<Material>", "</Material>", 0),
              S({"100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "11.1", "11.2",
                 "159", "160"}));
    EXPECT_EQ(RecordValues(lines, "<Material>", "</Material>", 2),
              S({"113", "114", "166", "115", "174", "180"}));
    EXPECT_EQ(RecordValues(lines, "<Design>", "</Design>", 1),
              S({"1011", "1012", "1013", "1014", "1019", "1021", "1023", "1027", "1028", "163", "164", "168",
                 "169"}));
    // The second half, for Y, taken from the Y items because kMatSameXY was set to 0 after the
    // loop had filled it.
    EXPECT_EQ(RecordValues(lines, "<Design>", "</Design>", 2).mid(16),
              S({"130", "131", "132", "1.33", "1.34", "135", "1.36", "1.37", "1.38", "1", "39", "1.4", "1.41",
                 "1.72", "1.73", "142"}));
    EXPECT_EQ(RecordValues(lines, "<Design>", "</Design>", 3),
              S({"150", "151", "1.45", "1.46", "165", "175", "176", "152", "1.48", "177", "153", "149", "154",
                 "162"}));
    EXPECT_EQ(RecordValues(lines, "<Design>", "</Design>", 4),
              S({"181", "182", "183", "184", "185", "186", "187", "188"}));
    EXPECT_EQ(RecordValues(lines, "<SubBeamList Count=\"2\">", "</SubBeamList>", 0),
              S({"0", "0", "250", "500", "0", "0", "0", "77"}));
    EXPECT_EQ(RecordValues(lines, "<SubBeamList Count=\"2\">", "</SubBeamList>", 1),
              S({"1", "1", "200", "0", "1.5", "0", "0.7", "88"}));
    EXPECT_EQ(RecordValues(lines, "<SubBeamName Count=\"2\">", "</SubBeamName>", 1), S({"1", "B2", "x"}));
    EXPECT_EQ(RecordValues(lines, "<WallList1 Count=\"1\">", "</WallList1>", 0),
              S({"1", "40", "41", "42", "43", "44", "45"}));
    {
        auto v = RecordValues(lines, "<WallList3 Count=\"1\">", "</WallList3>", 0);
        ASSERT_EQ(v.size(), 25);
        EXPECT_EQ(v[1], "3");
        EXPECT_EQ(v[24], "72");
    }
    EXPECT_EQ(
        RecordValues(lines, "<Ultimate>", "</Ultimate>", 0),
        S({"2000",  "2020", "2033",  "2034",  "0",      "1",      "2050",   "2035", "2036", "2017", "2038",
           "2039",  "20.4", "20.41", "20.42", "0.2045", "0.2046", "0.2047", "2003", "2001", "2002", "2055",
           "20.04", "2021", "2022",  "2012",  "2014",   "20.11",  "0",      "1",    "2029"}));
    EXPECT_EQ(RecordValues(lines, "<Ultimate>", "</Ultimate>", 1), S({"1", "3"}));
    EXPECT_EQ(RecordValues(lines, "<Ultimate>", "</Ultimate>", 2), S({"2", "4"}));
    EXPECT_EQ(RecordValues(lines, "<Ultimate>", "</Ultimate>", 3), S({"0", "0"}));
    EXPECT_EQ(RecordValues(lines, "<Ultimate>", "</Ultimate>", 5), S({"10", "30"}));
    EXPECT_EQ(RecordValues(lines, "<Ultimate>", "</Ultimate>", 6), S({"20", "40"}));
    EXPECT_EQ(RecordValues(lines, "<Basic>", "</Basic>", 0),
              S({"900",  "400", "1100", "1300", "2900", "0",    "1",    "12",   "10", "200",
                 "300",  "500", "600",  "700",  "8",    "14",   "15",   "16",   "17", "1800",
                 "1900", "20",  "21",   "22",   "23",   "2400", "2500", "2800", "26", "27"}));
    EXPECT_EQ(RecordValues(lines, "<BeamList Count=\"1\">", "</BeamList>", 0),
              S({"0",  "2",   "20", "30",  "70", "80",  "0/90", "1",   "1/10", "1/20", "1/30", "1/40",
                 "0",  "150", "0",  "160", "0",  "170", "180",  "190", "23",   "24",   "25",   "26",
                 "27", "28",  "29", "30",  "31", "32",  "3.3",  "3.4", "350",  "370",  "380",  "390"}));
    EXPECT_EQ(RecordValues(lines, "<ColumnList Count=\"2\">", "</ColumnList>", 1),
              S({"1", "1", "10", "2", "3", "4", "5", "6", "1.9", "2", "2.1", "230", "220", "470"}));
    {
        auto v = RecordValues(lines, "<ColumnList Count=\"2\">", "</ColumnList>", 0);
        // Stops the test before the fixed positions below are read from a record of another
        // length.
        ASSERT_EQ(v.size(), 41);
        EXPECT_EQ(v.mid(0, 18), S({"0", "2", "10", "20", "30", "80", "90", "100", "110", "120", "130", "140",
                                   "150", "0", "160", "0", "170", "180"}));
        EXPECT_EQ(v.mid(18, 11), S({"240", "250", "260", "27", "28", "29", "30", "31", "32", "33", "34"}));
        EXPECT_EQ(v[29], "350");
        EXPECT_EQ(v[40], "460");
    }
    {
        auto v = RecordValues(lines, "<MemberLoad Count=\"1\">", "</MemberLoad>", 0);
        ASSERT_EQ(v.size(), 41);
        EXPECT_EQ(v.mid(0, 16),
                  S({"0", "7", "c", "1.5", "3", "2.5", "1", "-1", "3", "0", "0", "0", "1", "0", "1", "0"}));
        EXPECT_EQ(v[16], "0");
        EXPECT_EQ(v[17], "0.1");
        EXPECT_EQ(v[40], "2.4");
    }
    EXPECT_EQ(RecordValues(lines, "<NodeLoad Count=\"1\">", "</NodeLoad>", 0),
              S({"0", "2", "n", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}));
    EXPECT_EQ(RecordValues(lines, "<WallOnSlab Count=\"1\">", "</WallOnSlab>", 0),
              S({"4", "1", "2", "3", "4"}));
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

TEST(EchoFailure, UnreadableFloorRemovesTheOldEcho) {
    SmallBuilding();
    SaveBothFloors();
    {
        TTheEcho echo;
        echo.MakeEchoPrint();
    }
    // Makes sure that a file and a line count exist first; without them the checks at the end
    // would pass even if nothing had been cleaned up.
    ASSERT_TRUE(QFile::exists(strEchoFile));
    ASSERT_GT(nEchoLine, 0);
    // The second floor is removed and the first stays readable, so the failure comes after the
    // echo has begun reading floors.
    const QString floor = FloorFileName(1);
    ASSERT_TRUE(QFile::remove(floor));
    TTheEcho echo;
    // Caught by hand and not with EXPECT_THROW, because the file named in the error is checked
    // too. Bare file names are compared, so the form of the path does not matter.
    try {
        echo.MakeEchoPrint();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(QFileInfo(e.FileName()).fileName(), QFileInfo(floor).fileName());
    }
    EXPECT_FALSE(QFile::exists(strEchoFile));
    EXPECT_EQ(nEchoLine, 0);
    // No temporary file stays behind either.
    EXPECT_EQ(QDir(strWorkDir).entryList({QStringLiteral("*_1.txt*")}, QDir::Files), QStringList{});
}

TEST(EchoFailure, UnwritableEchoFileWritesNothing) {
    SmallBuilding();
    SaveBothFloors();
    // The echo's folder is a file: no echo can be made, whoever runs.
    const QString blocker = strWorkDir + QStringLiteral("/plain");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    strEchoFile = blocker + QStringLiteral("/KVE1_1.txt");
    // A leftover count from an earlier echo: the 0 below shows that a failed run resets it.
    nEchoLine = 7;
    TTheEcho echo;
    EXPECT_THROW(echo.MakeEchoPrint(), kv::EInOutError);
    EXPECT_EQ(nEchoLine, 0);
    EXPECT_FALSE(QFile::exists(strEchoFile));
}

TEST(EchoFailure, ReadOnlyWorkFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    SmallBuilding();
    SaveBothFloors();
    const QFile::Permissions old = QFile::permissions(strWorkDir);
    // Reading and entering the folder stay allowed, so the floor files can still be read and it is
    // the writing that fails.
    QFile::setPermissions(strWorkDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TTheEcho echo;
    EXPECT_THROW(echo.MakeEchoPrint(), kv::EInOutError);
    // Restored before the remaining checks, and reached even if no error was thrown, since
    // EXPECT_THROW does not end the test. A folder left read-only would make later work in it
    // fail.
    QFile::setPermissions(strWorkDir, old);
    EXPECT_EQ(nEchoLine, 0);
    EXPECT_FALSE(QFile::exists(strEchoFile));
}

} // namespace
