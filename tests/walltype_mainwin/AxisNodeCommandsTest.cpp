// KVW2's axis commands (insert, span change, removal, renaming), the node
// moves over every floor, the node load with its comment and the values of
// all floors in one table, with the all-or-nothing rewrite of the floor
// files when a floor cannot be written.
#include "common/FloorRewrite.h"
#include "common/SubGrid.h"
#include "common/gui/AddAxis.h"
#include "common/gui/AllSelCont.h"
#include "common/gui/DelAxis.h"
#include "common/gui/MoveAxis.h"
#include "common/gui/MoveNode1.h"
#include "common/gui/MoveNode2.h"
#include "common/gui/MoveNode3.h"
#include "common/gui/RenameAxis.h"
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AllKai.h"
#include "walltype/dialogs/InpNodeLoad.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ViewPages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

// Gives an empty array when the file cannot be opened, so a file that is absent and one without
// content look the same to the tests.
QByteArray AxisTestFloorBytes(int n) {
    QFile f(FloorFileName(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a header item straight from the file, past the tables in memory. Item n is the
// little-endian 16-bit number at byte 2n, so item 12 needs a file of at least 26 bytes. A shorter
// file gives -9999, a value the tests do not expect anywhere.
int16_t AxisTestFileItem(int floor, int item) {
    const QByteArray b = AxisTestFloorBytes(floor);
    return b.size() >= 2 * item + 2 ? qFromLittleEndian<int16_t>(b.constData() + 2 * item) : int16_t(-9999);
}

QStringList AxisTestNames(int xy) {
    QStringList out;
    // JikuKaiNum holds the number of the last axis, hence the inclusive bound: 2 means three
    // names.
    for (int i = 0; i <= JikuKaiNum[xy]; ++i) out << JikuKaiName[xy * kYAxisNameBase + i];
    return out;
}

std::vector<float> AxisTestSpans(int xy) {
    std::vector<float> out;
    // Span i lies between axes i - 1 and i, so the spans start at 1 and there is one fewer than
    // there are names.
    for (int i = 1; i <= JikuKaiNum[xy]; ++i) out.push_back(SpanLen[xy * kSpanRow + i]);
    return out;
}

// A building of `floors` floors on the grid given; floor f carries the
// beam depth 601 + f as its mark and more(f, b) may add to it.  Floor 0 is
// current.
class WallAxisNodeTest : public ::testing::Test {
protected:
    void SetUp() override { Build({5000, 3000}, {6000}, 2); }
    void TearDown() override { form.reset(); }

    void Build(std::initializer_list<float> xs, std::initializer_list<float> ys, int floors,
               const std::function<void(int, TWallBuilding&)>& more = {}) {
        // The old form goes first; assigning a new one directly would build it while the old one
        // still exists.
        form.reset();
        form = std::make_unique<TMainForm>(QStringList{});
        TWallBuilding b;
        b.Axes(xs, ys);
        b.Floors({"1F", "2F", "3F"});
        // Three names are always given, and this cuts the building down to the number of floors
        // asked for.
        JikuKaiNum[2] = floors - 1;
        // The plain grid is kept aside because a floor's beams and the changes made by more() go
        // into the same NodeInfo; without the copy they would carry over to the next floor.
        const auto grid = NodeInfo;
        // From the top down, so that floor 0 is written last and its tables are the ones left in
        // memory as the current floor.
        for (int f = floors - 1; f >= 0; --f) {
            NodeInfo = grid;
            for (auto& row : BeamInfo) row = EmptyBeamRow();
            nBeamInfo = -1;
            KaiBasic[kBasicBeamDepth] = static_cast<int16_t>(601 + f);
            if (more) more(f, b);
            // The derived tables are brought up to date before the floor is written, since more()
            // changes the tables directly.
            UpdateFloor();
            WriteFloorFile(f);
        }
        nCurKai = 0;
        form->Pages().ShowPlanPage(0);
        form->Floors().Select(0);
        // Building and selecting may count as changes; from here the counters show only what the
        // tested command does.
        nModify = nModGeom = nModPre = nModCalc = nModStr = nModMemb = 0;
        boxes.Clear();
    }

    // The next dialog: fill sets it up and gives its result.
    template <class D> void Next(std::function<int(D&)> fill) {
        // The hook replaces the modal run and stays in place until the next call sets another, so
        // a command run again meets the same answers. A dialog of another type makes the reference
        // cast throw.
        form->Hooks().ExecDialog = [fill](QDialog& d) { return fill(dynamic_cast<D&>(d)); };
    }
    // Side 0 puts the new axis to the right of the chosen one and side 1 to its left. The result 1
    // is returned without a click on OK, so the checks seen in these tests are those of the
    // command. The texts are captured by value because the hook runs after this function has
    // returned.
    void AddAxisAs(int axis, int side, const QString& distance, const QString& name) {
        Next<kv::TAddAxisDlg>([=](kv::TAddAxisDlg& d) {
            d.CboJiku->setCurrentIndex(axis);
            d.CboDir->setCurrentIndex(side);
            d.Edit1->setText(distance);
            d.Edit2->setText(name);
            return 1;
        });
    }
    void Select(std::initializer_list<QPoint> points) {
        // Writes the selected state 2 directly, as if the points had been picked in the view.
        // Earlier selections are not cleared.
        for (const QPoint& p : points) NodeView[p.x()][p.y()][0] = 2;
    }
    // Floor f's tables, loaded from its file.
    void Load(int f) {
        // One set of tables serves every floor, so loading one replaces whatever was in memory.
        // Changes that have not been saved are lost for the test.
        LoadFloor(f, 1);
        UpdateFloor();
    }

    kv::TBoxAnswerer boxes;
    std::unique_ptr<TMainForm> form;
};

// ---------------------------------------------------------------------------
// Axes
// ---------------------------------------------------------------------------

TEST_F(WallAxisNodeTest, FiftyOneAxesRefuseAnotherAndTwoRefuseADeletion) {
    // The last axis number is one less than the count, so this is a grid already at its maximum.
    // Only the number is changed, since the refusal has to come before any dialog or table is
    // used.
    JikuKaiNum[0] = kMaxAxis - 1;
    bool shown = false;
    form->Hooks().ExecDialog = [&](QDialog&) { return shown = true, 0; };
    form->Axes().Add(0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上軸を追加できません"));
    boxes.Clear();
    form->Axes().Delete(1); // Y1, Y2 only
    EXPECT_FALSE(shown);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上軸を削除できません"));
}

TEST_F(WallAxisNodeTest, PrependShiftsEveryAxisAndEveryFloorTakesTheNewColumn) {
    // The beam exists on floor 1 only and the load differs by floor, so a command that changed
    // just the current floor, or mixed the floors up, would be noticed.
    Build({5000, 3000}, {6000}, 2, [](int f, TWallBuilding& b) {
        if (f == 1) b.Beam(0, 0, 0, 1);
        NodeInfo[0][0][kNodeLoadV] = static_cast<int16_t>(10 + f);
    });
    AddAxisAs(0, 1, QStringLiteral("1500"), QStringLiteral("X0"));
    form->Axes().Add(0);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(AxisTestNames(0), (QStringList{"X0", "X1", "X2", "X3"}));
    // The distance becomes the new first span and the old ones move up by one. The positions start
    // again at 0, which puts the old X1 at 1500 and the last axis at 1500 + 5000 + 3000 = 9500.
    EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{1500, 5000, 3000}));
    EXPECT_FLOAT_EQ(AxisPos[0], 0);
    EXPECT_FLOAT_EQ(AxisPos[1], 1500);
    EXPECT_FLOAT_EQ(AxisPos[3], 9500);
    EXPECT_GT(nModify, 0);
    for (int f = 0; f < 2; ++f) {
        Load(f);
        EXPECT_EQ(KaiBasic[kBasicBeamDepth], 601 + f);
        EXPECT_EQ(NodeInfo[0][0][kNodeState], -1) << f; // the new axis: no points in use
        EXPECT_EQ(NodeInfo[1][0][kNodeLoadV], 10 + f) << f;
        EXPECT_EQ(NodeInfo[0][0][kNodeLoadV], 0) << f;
    }
    // The loop has left floor 1 in the tables, and these two lines rely on that.
    EXPECT_NE(NodeInfo[1][0][kNodeBeamX], -1); // floor 1's beam moved with its point
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamX], -1);
}

TEST_F(WallAxisNodeTest, InsertInsideASpanLengthensTheBeamOverIt) {
    int row = -1;
    Build({5000, 3000}, {6000}, 2, [&](int f, TWallBuilding& b) {
        if (f == 1) row = b.Beam(0, 0, 0, 2);
    });
    // 1000 mm left of X3 is 2000 mm right of X2.
    AddAxisAs(2, 1, QStringLiteral("1000"), QStringLiteral("X2a"));
    form->Axes().Add(0);
    EXPECT_EQ(AxisTestNames(0), (QStringList{"X1", "X2", "X2a", "X3"}));
    EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{5000, 2000, 1000}));
    Load(1);
    // The beam ran over two spans, X1 to X3; the new axis falls under it and makes them three. Its
    // end point stays the same.
    EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamSpans], 3);
    // The point under the beam is not in use: inserting an axis does not cut the beam in two.
    EXPECT_EQ(NodeInfo[2][0][kNodeState], -1);
}

// The limit is inclusive. The full 5000 is taken and leaves 0 for the rest of the span, whereas
// 5000.5 is refused in RefusedInsertsChangeNothing.
TEST_F(WallAxisNodeTest, ADistanceEqualToTheSpanGivesASpanOfZero) {
    AddAxisAs(0, 0, QStringLiteral("5000"), QStringLiteral("X1a"));
    form->Axes().Add(0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{5000, 0, 3000}));
}

// An edge of ten intervals is framed here, and with the eleventh the framing no longer holds. The
// beam is kept and lengthened; only the link to the pattern is dropped and the count of framed
// spans goes back to 0.
TEST_F(WallAxisNodeTest, AFramedSpanOfTenIntervalsBecomesElevenAndLosesItsPattern) {
    Build({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, {6000}, 1, [](int, TWallBuilding& b) {
        b.Rectangle(0, 0, 10, 1);
        b.Pattern(0, 0, 2, 2);
    });
    ASSERT_EQ(nSpanFramed, 1);
    AddAxisAs(4, 0, QStringLiteral("500"), QStringLiteral("X5a"));
    form->Axes().Add(0);
    Load(0);
    EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamSpans], 11);
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], -1);
    EXPECT_EQ(nSpanFramed, 0);
}

TEST_F(WallAxisNodeTest, HeaderPointNumbersFollowTheirPointsWhenAxesComeAndGo) {
    // Point (2, 1) of 3 Y axes is number 8; with 4 Y axes it is 11.
    Build({4000, 4000}, {3000, 3000}, 2, [](int, TWallBuilding&) { KaiBasic[kBasicRefPoint1] = 8; });
    AddAxisAs(0, 0, QStringLiteral("1000"), QStringLiteral("Y1a"));
    form->Axes().Add(1);
    for (int f = 0; f < 2; ++f) {
        Load(f);
        EXPECT_EQ(KaiBasic[kBasicRefPoint1], 11) << f;
    }
    // Removing the inserted axis again brings the number back.
    Next<kv::TDelAxisDlg>([](kv::TDelAxisDlg& d) { return d.CboJiku->setCurrentIndex(1), 1; });
    boxes.Script({kv::TBoxAnswer::Yes});
    form->Axes().Delete(1);
    EXPECT_EQ(JikuKaiNum[1], 2);
    EXPECT_EQ(KaiBasic[kBasicRefPoint1], 8);
}

TEST_F(WallAxisNodeTest, AHeaderPointOnARemovedAxisBecomesNone) {
    Build({4000, 4000}, {3000, 3000}, 2, [](int, TWallBuilding&) {
        // With three Y axes (2, 1) is 2 * 3 + 1 + 1 = 8 and (1, 0) is 1 * 3 + 0 + 1 = 4. Only the
        // first lies on the axis to be removed.
        KaiBasic[kBasicRefPoint1] = 8; // (2, 1)
        KaiBasic[kBasicRefPoint2] = 4; // (1, 0)
        // An axis can be removed only when its points are out of use on every floor.
        for (int y = 0; y <= 2; ++y) NodeInfo[2][y][kNodeState] = -1;
    });
    Next<kv::TDelAxisDlg>([](kv::TDelAxisDlg& d) { return d.CboJiku->setCurrentIndex(2), 1; });
    boxes.Script({kv::TBoxAnswer::Yes});
    form->Axes().Delete(0);
    EXPECT_EQ(JikuKaiNum[0], 1);
    for (int f = 0; f < 2; ++f) {
        Load(f);
        // 0 means no point, which is free for this because the numbers start at 1. The other
        // number stays 4, as the count of Y axes has not changed.
        EXPECT_EQ(KaiBasic[kBasicRefPoint1], 0) << f;
        EXPECT_EQ(KaiBasic[kBasicRefPoint2], 4) << f;
    }
}

struct TAxisInsertRefusal {
    int axis, side;
    const char* distance;
    const char* name;
    const char* message;
};

// One case for each reason: a distance that is no number, a distance of 0, one beyond the span to
// the right or to the left of the axis, and a name of blanks alone. Names, spans, floor files and
// the change counter must all be as before.
TEST_F(WallAxisNodeTest, RefusedInsertsChangeNothing) {
    const TAxisInsertRefusal cases[] = {
        {0, 0, "abc", "X9", "距離の入力値が誤っています"},
        {0, 0, "0", "X9", "距離の入力値が誤っています"},
        {0, 0, "5000.5", "X9", "距離の入力値がが現在のスパン長をこえています"},
        {2, 1, "3001", "X9", "距離の入力値がが現在のスパン長をこえています"},
        {0, 0, "1000", "  ", "軸名称は必ず入力してください"},
    };
    const QByteArray f0 = AxisTestFloorBytes(0), f1 = AxisTestFloorBytes(1);
    // The files are compared once after the loop, which covers all cases because a write in any
    // one of them would still show there.
    for (const TAxisInsertRefusal& c : cases) {
        boxes.Clear();
        AddAxisAs(c.axis, c.side, QString::fromUtf8(c.distance), QString::fromUtf8(c.name));
        form->Axes().Add(0);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.distance;
        EXPECT_EQ(AxisTestNames(0), (QStringList{"X1", "X2", "X3"}));
        EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{5000, 3000}));
    }
    EXPECT_EQ(AxisTestFloorBytes(0), f0);
    EXPECT_EQ(AxisTestFloorBytes(1), f1);
    EXPECT_EQ(nModify, 0);
}

TEST_F(WallAxisNodeTest, ASpanChangedByAHundredthWritesNoFile) {
    const QByteArray f1 = AxisTestFloorBytes(1);
    QFile::remove(FloorFileName(1));
    // The temporary file object creates the file and closes it again at the end of the statement.
    // Any attempt to load or rewrite this floor would then bring up a box or change the file, and
    // both are checked below.
    ASSERT_TRUE(QFile(FloorFileName(1)).open(QIODevice::WriteOnly)); // an empty file would not load
    // The dialog starts on the first span, 5000. A difference of 0.01 counts as no change, so the
    // command ends without touching the floors.
    Next<kv::TMoveAxisDlg>([](kv::TMoveAxisDlg& d) { return d.Edit1->setText("5000.01"), 1; });
    form->Axes().Move(0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(AxisTestFloorBytes(1), QByteArray());
    EXPECT_EQ(nModify, 0);
    QFile f(FloorFileName(1));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(f1);
    // Closed here, so that the content is on disk before the next commands read the floor.
    f.close();
    Next<kv::TMoveAxisDlg>([](kv::TMoveAxisDlg& d) {
        d.CboJiku->setCurrentIndex(1);
        return d.Edit1->setText("x"), 1;
    });
    form->Axes().Move(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("入力値が誤っています"));
    // Entry 1 is the second span. It goes from 3000 to 3500, and the last axis moves with it to
    // 5000 + 3500 = 8500.
    Next<kv::TMoveAxisDlg>([](kv::TMoveAxisDlg& d) {
        d.CboJiku->setCurrentIndex(1);
        return d.Edit1->setText("3500"), 1;
    });
    form->Axes().Move(0);
    EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{5000, 3500}));
    EXPECT_FLOAT_EQ(AxisPos[2], 8500);
    EXPECT_GT(nModify, 0);
}

TEST_F(WallAxisNodeTest, AnAxisWithAPointInUseOnAFloorIsNamedAndKept) {
    const QByteArray f0 = AxisTestFloorBytes(0), f1 = AxisTestFloorBytes(1);
    Next<kv::TDelAxisDlg>([](kv::TDelAxisDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("軸の削除"));
        return d.CboJiku->setCurrentIndex(1), 1;
    });
    // The box names a floor whose points are still in use, and the removal ends there: no file is
    // written.
    form->Axes().Delete(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("1F階の節点が無効化されていません"));
    EXPECT_EQ(AxisTestNames(0), (QStringList{"X1", "X2", "X3"}));
    EXPECT_EQ(AxisTestFloorBytes(0), f0);
    EXPECT_EQ(AxisTestFloorBytes(1), f1);
}

// The spans on both sides add up, 5000 + 3000 = 8000, and a beam that passed over the axis loses
// one interval, from 2 to 1.
TEST_F(WallAxisNodeTest, RemovingAnInnerAxisMergesItsSpans) {
    Build({5000, 3000}, {6000}, 2, [](int f, TWallBuilding& b) {
        NodeInfo[1][0][kNodeState] = NodeInfo[1][1][kNodeState] = -1;
        if (f == 1) b.Beam(0, 0, 0, 2);
    });
    Next<kv::TDelAxisDlg>([](kv::TDelAxisDlg& d) { return d.CboJiku->setCurrentIndex(1), 1; });
    boxes.Script({kv::TBoxAnswer::Yes});
    form->Axes().Delete(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("指定された軸を削除します。よろしいですか？"));
    EXPECT_EQ(AxisTestNames(0), (QStringList{"X1", "X3"}));
    EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{8000}));
    Load(1);
    EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamSpans], 1);
    // Number 1 is now the former X3, whose points are in use. A -1 here would mean that the column
    // of the removed axis had stayed.
    EXPECT_EQ(NodeInfo[1][0][kNodeState], 0);
}

TEST_F(WallAxisNodeTest, AFloorThatCannotBeWrittenLeavesEveryFileNameAndSpan) {
    // The points of X2 are out of use, so that the removal passes that check and fails where this
    // test wants it to, at the writing of the files.
    Build({5000, 3000}, {6000}, 2,
          [](int, TWallBuilding&) { NodeInfo[1][0][kNodeState] = NodeInfo[1][1][kNodeState] = -1; });
    // Floor 1's new file cannot be made: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(kv::FloorRewritePath(FloorFileName(1))));
    const QByteArray f0 = AxisTestFloorBytes(0), f1 = AxisTestFloorBytes(1);
    // The three commands that rewrite all floors. Floor 0 could be written each time, so the test
    // shows that its new content is not kept when floor 1 fails.
    const std::function<void()> commands[] = {
        [&] {
            AddAxisAs(0, 0, QStringLiteral("1000"), QStringLiteral("X9"));
            form->Axes().Add(0);
        },
        [&] {
            Next<kv::TMoveAxisDlg>([](kv::TMoveAxisDlg& d) { return d.Edit1->setText("4000"), 1; });
            form->Axes().Move(0);
        },
        [&] {
            Next<kv::TDelAxisDlg>([](kv::TDelAxisDlg& d) { return d.CboJiku->setCurrentIndex(1), 1; });
            // Two answers: Yes to the question about the removal and Ok to the message about the
            // failure.
            boxes.Script({kv::TBoxAnswer::Yes, kv::TBoxAnswer::Ok});
            form->Axes().Delete(0);
        },
    };
    for (const auto& command : commands) {
        boxes.Clear();
        command();
        EXPECT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(AxisTestNames(0), (QStringList{"X1", "X2", "X3"}));
        EXPECT_EQ(AxisTestSpans(0), (std::vector<float>{5000, 3000}));
        EXPECT_EQ(JikuKaiNum[0], 2);
        EXPECT_EQ(AxisTestFloorBytes(0), f0);
        EXPECT_EQ(AxisTestFloorBytes(1), f1);
        EXPECT_EQ(nModify, 0);
        // The tables in memory are shared by all floors and pass through each of them during the
        // rewrite, so after a failure floor 0 has to be loaded again. Its mark of 601 shows that
        // it was.
        EXPECT_EQ(KaiBasic[kBasicBeamDepth], 601); // the current floor is back
    }
}

TEST_F(WallAxisNodeTest, RenamingAxes) {
    // To "*" is refused; to its own name changes nothing.
    Next<kv::TRenameAxisDlg>([](kv::TRenameAxisDlg& d) { return d.Edit1->setText(" * "), 1; });
    form->Axes().Rename(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("一般軸を片持梁の先端軸に変更することはできません"));
    Next<kv::TRenameAxisDlg>([](kv::TRenameAxisDlg& d) { return d.Edit1->setText(" "), 1; });
    form->Axes().Rename(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("軸名称を省略することはできません"));
    // The old name again counts as no change, so nModify stays at 0 and the real renaming
    // afterwards brings it to exactly 1.
    Next<kv::TRenameAxisDlg>([](kv::TRenameAxisDlg& d) { return d.Edit1->setText("X1"), 1; });
    form->Axes().Rename(0);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(AxisTestNames(0)[0], QStringLiteral("X1"));
    Next<kv::TRenameAxisDlg>([](kv::TRenameAxisDlg& d) { return d.Edit1->setText("XA"), 1; });
    form->Axes().Rename(0);
    EXPECT_EQ(AxisTestNames(0)[0], QStringLiteral("XA"));
    EXPECT_EQ(nModify, 1);
}

// Making the tip axis plain changes what the span next to it is, so its pattern must go on every
// floor, while the span between the other two axes keeps its own.
TEST_F(WallAxisNodeTest, ACantileverTipAxisMadePlainFreesItsSpansPatternsOnEveryFloor) {
    // Patterns on both spans, one of them ending on the tip axis, on both floors.
    Build({5000, 1500}, {6000}, 2, [](int, TWallBuilding& b) {
        b.AxisName(0, 2, QStringLiteral("*"));
        for (int x : {0, 1})
            for (int y : {0, 1}) b.Beam(x, y, 0, 1);
        b.Beam(0, 0, 1, 1);
        b.Beam(1, 0, 1, 1);
        b.Pattern(0, 0, 2, 2);
        b.Pattern(1, 0, 2, 2);
    });
    // Confirms on floor 1 that a framed span ending on axis 2 exists. Without one the checks after
    // the renaming could pass with nothing to free.
    Load(1);
    int tipSpans = 0;
    for (int s = 0; s <= nSpanList; ++s)
        if (SpanList[s][1] == 2 && NodeInfo[SpanList[s][0]][SpanList[s][2]][kNodeFraming] >= 0) ++tipSpans;
    ASSERT_GT(tipSpans, 0);
    // Load(1) has left floor 1 in the shared tables, so floor 0 is selected again before the
    // command runs.
    form->Floors().Select(0);
    Next<kv::TRenameAxisDlg>([](kv::TRenameAxisDlg& d) {
        d.CboJiku->setCurrentIndex(2);
        return d.Edit1->setText("X3"), 1;
    });
    form->Axes().Rename(0);
    EXPECT_EQ(AxisTestNames(0)[2], QStringLiteral("X3"));
    for (int f = 0; f < 2; ++f) {
        Load(f);
        EXPECT_EQ(NodeInfo[1][0][kNodeFraming], -1) << f;
        EXPECT_NE(NodeInfo[0][0][kNodeFraming], -1) << f; // the span off the tip axis keeps its own
    }
    EXPECT_GT(nModify, 0);
}

TEST_F(WallAxisNodeTest, APatternTheTipSpanSharesWithAnInteriorSpanStaysWholeWhenTheTipAxisIsMadePlain) {
    Build({5000, 1500}, {6000}, 1, [](int, TWallBuilding& b) {
        b.AxisName(0, 2, QStringLiteral("*"));
        for (int x : {0, 1})
            for (int y : {0, 1}) b.Beam(x, y, 0, 1);
        b.Beam(0, 0, 1, 1);
        b.Beam(1, 0, 1, 1);
        const int p = b.Pattern(0, 0, 2, 2);
        // Both spans now point at the same pattern entry. Freeing that entry along with the tip
        // span would take the pattern from the interior span too.
        NodeInfo[1][0][kNodeFraming] = static_cast<int16_t>(p);
    });
    Load(0);
    const int p = NodeInfo[0][0][kNodeFraming];
    ASSERT_GE(p, 0);
    ASSERT_EQ(NodeInfo[1][0][kNodeFraming], p);
    // A copy and not a reference, as the entry itself may be changed by the command.
    const SubFrame before = SlabInfo[p];
    Next<kv::TRenameAxisDlg>([](kv::TRenameAxisDlg& d) {
        d.CboJiku->setCurrentIndex(2);
        return d.Edit1->setText("X3"), 1;
    });
    form->Axes().Rename(0);
    Load(0);
    EXPECT_EQ(NodeInfo[1][0][kNodeFraming], -1);
    // Only the link of the tip span is removed. The interior span keeps the same entry number, and
    // the entry has its old contents and is not marked as free by -1.
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], p);
    EXPECT_EQ(SlabInfo[p].Data[kv::kSubSlabTop], before.Data[kv::kSubSlabTop]);
    EXPECT_EQ(SlabInfo[p].Beam[0][kv::kSubBeamMark], before.Beam[0][kv::kSubBeamMark]);
    EXPECT_NE(SlabInfo[p].Data[kv::kSubSlabTop], -1);
}

// ---------------------------------------------------------------------------
// Node moves
// ---------------------------------------------------------------------------

TEST_F(WallAxisNodeTest, DifferentMovesOpenTheParallelMoveWithCodeZeroAndEmptyEdits) {
    for (int x : {0, 1}) {
        NodeInfo[x][0][kNodeMoved] = 3;
        // The offsets are 100 and 200 with the same direction code, so the points agree in
        // direction but not in distance; that is enough for the dialog to show neither.
        NodeInfo[x][0][kNodeMoveX] = static_cast<int16_t>(100 * (x + 1));
    }
    Select({{0, 0}, {1, 0}});
    // Set inside the hook, because its checks would pass unnoticed if the dialog never opened.
    bool seen = false;
    Next<kv::TMoveNode1Dlg>([&](kv::TMoveNode1Dlg& d) {
        seen = true;
        EXPECT_EQ(d.CboDir->currentIndex(), 0);
        for (QLineEdit* e : {d.EditUp, d.EditRight, d.EditDown, d.EditLeft}) EXPECT_TRUE(e->text().isEmpty());
        EXPECT_EQ(d.CboDef->itemText(0), QStringLiteral("XY軸の交点からの距離"));
        return 0;
    });
    MoveNodePararel(*form);
    EXPECT_TRUE(seen);
    // The same move on both shows it.
    NodeInfo[1][0][kNodeMoveX] = 100;
    Select({{0, 0}, {1, 0}});
    Next<kv::TMoveNode1Dlg>([&](kv::TMoveNode1Dlg& d) {
        EXPECT_EQ(d.CboDir->currentIndex(), 3);
        EXPECT_EQ(d.EditRight->text(), QStringLiteral("100"));
        return 0;
    });
    MoveNodePararel(*form);
}

// The form is made once and first shown for points not moved (no edit in
// view); a direction chosen afterwards must bring its edits at full width,
// not squeezed into the size the form had without them.
TEST_F(WallAxisNodeTest, TheParallelMoveEditsKeepTheirWidthWhenTheyAppear) {
    kv::TMoveNode1Dlg dlg(nullptr, kv::DoneCancelCaptions(), QStringLiteral("XY軸の交点からの距離"));
    // Direction 0 shows no edits, so the first layout is made without them; this is the state the
    // later steps have to grow from.
    dlg.CboDirClick(0);
    dlg.show();
    // The layout is worked out when events are processed, so widths read before this call could be
    // old ones.
    QCoreApplication::processEvents();
    // The edits are expected to fill their maximum width, which makes it the measure for all
    // directions.
    const int full = dlg.EditRight->maximumWidth();
    // A single direction first and then two diagonal ones, so that the number of edits in view
    // changes from one step to the next.
    for (int dir : {3, 2, 6}) {
        dlg.CboDirClick(dir);
        QCoreApplication::processEvents();
        for (QLineEdit* e : {dlg.EditUp, dlg.EditRight, dlg.EditDown, dlg.EditLeft})
            if (e->isVisibleTo(&dlg)) {
                EXPECT_EQ(e->width(), full) << dir << " " << e->objectName().toStdString();
            }
    }
    dlg.hide();
    // Shown again with a direction already chosen.
    dlg.CboDirClick(0);
    dlg.show();
    QCoreApplication::processEvents();
    dlg.CboDirClick(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.EditDown->width(), full);
}

struct TParallelMoveCase {
    int dir;
    const char* up;
    const char* right;
    const char* down;
    const char* left;
    // 0 measures from the crossing of the axes and 1 from where the point is now.
    int def;
    int x, y; // offsets after two moves
};

TEST_F(WallAxisNodeTest, ParallelMovesGoOverEveryFloor) {
    // Each move is made twice to tell the two bases apart: 300 from the present position adds up
    // to 600, and 300 from the crossing stays at 300. Right and up are positive, left and down
    // negative, so code 6 with 300 down and 450 left gives -450 and -300.
    const TParallelMoveCase cases[] = {
        {3, "", "300", "", "", 1, 600, 0}, // from the present position: twice as far
        {3, "", "300", "", "", 0, 300, 0}, // from the crossing: where the first put it
        {2, "300", "450", "", "", 0, 450, 300},
        {6, "", "", "300", "450", 0, -450, -300},
    };
    for (const TParallelMoveCase& c : cases) {
        // A new building for each case, or the offsets of the previous one would be added to.
        Build({5000, 3000}, {6000}, 2);
        for (int run = 0; run < 2; ++run) {
            Select({{1, 0}, {1, 1}});
            Next<kv::TMoveNode1Dlg>([&](kv::TMoveNode1Dlg& d) {
                d.CboDir->setCurrentIndex(c.dir);
                d.CboDirClick(c.dir);
                d.CboDef->setCurrentIndex(c.def);
                d.EditUp->setText(c.up);
                d.EditRight->setText(c.right);
                d.EditDown->setText(c.down);
                d.EditLeft->setText(c.left);
                d.OKBtnClick();
                return d.result();
            });
            MoveNodePararel(*form);
        }
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        for (int f = 0; f < 2; ++f) {
            Load(f);
            for (int y : {0, 1}) {
                EXPECT_EQ(NodeInfo[1][y][kNodeMoveX], c.x) << c.dir << " floor " << f;
                EXPECT_EQ(NodeInfo[1][y][kNodeMoveY], c.y) << c.dir << " floor " << f;
                EXPECT_EQ(NodeInfo[1][y][kNodeMoved], c.dir);
            }
            // A point that was not selected stays where it is, on each floor.
            EXPECT_EQ(NodeInfo[0][0][kNodeMoveX], 0);
        }
        EXPECT_GT(nModify, 0);
    }
}

TEST_F(WallAxisNodeTest, ARelativeMoveBeyondTheOffsetRangeOnAnotherFloorIsRefused) {
    Build({5000, 3000}, {6000}, 2, [](int f, TWallBuilding&) {
        // The point is far out on floor 1 only. On the current floor the move would give 3000, but
        // on floor 1 it gives 30000 + 3000 = 33000, past 32767.
        if (f == 1) NodeInfo[1][0][kNodeMoveX] = 30000;
    });
    const QByteArray f1 = AxisTestFloorBytes(1);
    Select({{1, 0}});
    Next<kv::TMoveNode1Dlg>([](kv::TMoveNode1Dlg& d) {
        d.CboDirClick(3);
        d.CboDef->setCurrentIndex(1);
        d.EditRight->setText("3000");
        d.OKBtnClick();
        return d.result();
    });
    MoveNodePararel(*form);
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("移動後の節点の位置が入力出来る範囲（±32767mm）をこえるため、移動できません"));
    // The refusal covers the whole command: the offset on the current floor also stays 0, though
    // that move alone would fit.
    EXPECT_EQ(AxisTestFloorBytes(1), f1);
    EXPECT_EQ(NodeInfo[1][0][kNodeMoveX], 0);
}

TEST_F(WallAxisNodeTest, ATurnOfAnXLineAboutItsRightEndOnEveryFloor) {
    Build({6000}, {6000}, 2);
    Select({{0, 0}, {1, 0}});
    Next<kv::TMoveNode2Dlg>([](kv::TMoveNode2Dlg& d) {
        EXPECT_EQ(d.DirXY, 0);
        // The pivot is the right end, (6000, 0). Turned by 30 degrees the left end comes to 6000 -
        // 6000 * cos 30 = 803.8, stored as 804, and to a height of 6000 * sin 30 = 3000.
        d.RadCenter1->setChecked(true);
        d.RadRotate1->setChecked(true);
        d.Edit1->setText("30");
        d.BtnOkClick();
        return d.result();
    });
    MoveNodeRotate(*form);
    for (int f = 0; f < 2; ++f) {
        Load(f);
        EXPECT_EQ(NodeInfo[0][0][kNodeMoveX], 804) << f;
        EXPECT_EQ(NodeInfo[0][0][kNodeMoveY], 3000) << f;
        // The code follows from the resulting offsets: right and up is 2, the same as in the
        // parallel move.
        EXPECT_EQ(NodeInfo[0][0][kNodeMoved], 2) << f;
        EXPECT_EQ(NodeInfo[1][0][kNodeMoveX], 0) << f; // the pivot stays
        EXPECT_EQ(NodeInfo[1][0][kNodeMoved], 0) << f;
    }
    // Angle 0 puts the line back.
    form->Floors().Select(0);
    Select({{0, 0}, {1, 0}});
    Next<kv::TMoveNode2Dlg>([](kv::TMoveNode2Dlg& d) {
        d.Edit1->setText("0");
        d.BtnOkClick();
        return d.result();
    });
    MoveNodeRotate(*form);
    for (int f = 0; f < 2; ++f) {
        Load(f);
        EXPECT_EQ(NodeInfo[0][0][kNodeMoveX], 0) << f;
        EXPECT_EQ(NodeInfo[0][0][kNodeMoveY], 0) << f;
        // With both offsets at 0 the direction code returns to 0 too, so the point counts as not
        // moved.
        EXPECT_EQ(NodeInfo[0][0][kNodeMoved], 0) << f;
    }
}

TEST_F(WallAxisNodeTest, ATurnNeedsTwoPointsOfOneLine) {
    Select({{0, 0}});
    MoveNodeRotate(*form);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("二つ以上の節点を選択してください"));
    // These two points share neither an X nor a Y axis.
    Select({{0, 0}, {1, 1}});
    NodeView[0][0][0] = 2;
    MoveNodeRotate(*form);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("同一軸上の節点を選択してください"));
    form->Modes().SelectEnd(true, 0);
    // Two points on one line are not enough when a third lies off it: every selected point has to
    // be on the same axis.
    Select({{0, 0}, {1, 0}, {2, 1}});
    MoveNodeRotate(*form);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("同一軸上の節点を選択してください"));
}

TEST_F(WallAxisNodeTest, OneFloorMovesWithoutTheProgressBar) {
    // The bar's width while the command runs, seen by a timer that fires at
    // the first event processing.
    auto widthDuringMove = [this] {
        int seen = -1;
        QTimer::singleShot(0, [&] { seen = form->Progress().Width(); });
        Select({{1, 0}});
        Next<kv::TMoveNode1Dlg>([](kv::TMoveNode1Dlg& d) {
            d.CboDirClick(3);
            d.CboDef->setCurrentIndex(0);
            d.EditRight->setText("100");
            d.OKBtnClick();
            return d.result();
        });
        MoveNodePararel(*form);
        // A command that handles no events itself would leave the timer waiting; this lets it fire
        // while the variable it writes to still exists.
        QCoreApplication::processEvents();
        return seen;
    };
    // The building from SetUp has two floors, so the bar is in view here; with one floor it must
    // stay at width 0 while the move is still carried out and saved.
    EXPECT_GT(widthDuringMove(), 0);
    Build({5000, 3000}, {6000}, 1);
    EXPECT_EQ(widthDuringMove(), 0);
    Load(0);
    EXPECT_EQ(NodeInfo[1][0][kNodeMoveX], 100);
}

TEST_F(WallAxisNodeTest, HeightMoveOfTheSelectedPoints) {
    NodeInfo[1][0][kNodeLevel] = -150;
    Select({{1, 0}, {1, 1}});
    Next<kv::TMoveNode3Dlg>([](kv::TMoveNode3Dlg& d) {
        // The dialog starts with the level of the point (1, 0), and the value entered then goes to
        // both selected points.
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("-150"));
        d.Edit1->setText("250.5");
        d.BtnOkClick();
        return d.result();
    });
    MoveNodeHeight(*form);
    // 250.5 lies halfway and goes to the even 250, not up to 251.
    EXPECT_EQ(NodeInfo[1][0][kNodeLevel], 250); // halves to even
    EXPECT_EQ(NodeInfo[1][1][kNodeLevel], 250);
    EXPECT_EQ(NodeView[1][0][0], 2); // the selection stays
    EXPECT_EQ(nModGeom, 1);
}

// ---------------------------------------------------------------------------
// Node loads
// ---------------------------------------------------------------------------

TEST_F(WallAxisNodeTest, NodeLoadDialogTakesAtMost3000kN) {
    TInpNodeLoadDlg dlg;
    struct {
        const char* text;
        int result;
        const char* message;
    } const cases[] = {
        {"3000", 1, ""}, {"3000.5", 0, "値が大き過ぎます。"}, {"-5", 0, "正の実数値を入力して下さい"}};
    for (const auto& c : cases) {
        boxes.Clear();
        // The same dialog serves all cases, and the accepted result of the first would otherwise
        // hide the refusals after it.
        dlg.setResult(0);
        dlg.EditV->setText(c.text);
        dlg.BtnOkClick();
        EXPECT_EQ(dlg.result(), c.result) << c.text;
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.text;
    }
}

// The load is stored in the point and the comment in the list NodeLoadName, with the point holding
// the comment's index or -1 for none. The selection lasts from one entry to the next, so each
// give() goes to the same two points.
TEST_F(WallAxisNodeTest, NodeLoadsWithTheirComments) {
    auto give = [this](const QString& load, const QString& comment) {
        Next<TInpNodeLoadDlg>([=](TInpNodeLoadDlg& d) {
            d.EditV->setText(load);
            d.EditCom->setText(comment);
            d.BtnOkClick();
            return d.result();
        });
        InputNodeLoad(*form);
    };
    Select({{1, 0}, {2, 0}});
    give("50", QStringLiteral("設備荷重"));
    EXPECT_EQ(NodeLoadName, QStringList{QStringLiteral("設備荷重")});
    for (int x : {1, 2}) {
        // 50 kN is stored as 500 in tenths. Both points share comment 0 and the text is in the
        // list only once.
        EXPECT_EQ(NodeInfo[x][0][kNodeLoadV], 500);
        EXPECT_EQ(NodeInfo[x][0][kNodeLoad], 0);
    }
    EXPECT_GT(nModGeom, 0);
    // The dialog shows the first point's load and comment.
    Next<TInpNodeLoadDlg>([](TInpNodeLoadDlg& d) {
        EXPECT_EQ(d.EditV->text(), QStringLiteral("50"));
        EXPECT_EQ(d.EditCom->text(), QStringLiteral("設備荷重"));
        return 0;
    });
    InputNodeLoad(*form);
    // 0 with a comment: no comment index, the list unchanged.
    give("0", QStringLiteral("新しいコメント"));
    EXPECT_EQ(NodeInfo[1][0][kNodeLoad], -1);
    EXPECT_EQ(NodeInfo[1][0][kNodeLoadV], 0);
    EXPECT_EQ(NodeLoadName.size(), 1);
    // A comment of 25 characters keeps 19 bytes.
    give("12.34", QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ(NodeLoadName.value(1), QStringLiteral("abcdefghijklmnopqrs"));
    // 12.34 kN becomes 123 tenths, so the second decimal is lost. The cut comment is a new text
    // and takes index 1.
    EXPECT_EQ(NodeInfo[1][0][kNodeLoadV], 123);
    EXPECT_EQ(NodeInfo[1][0][kNodeLoad], 1);
    // The saved floor holds what was given.
    form->DocumentSide().SaveKai(-1);
    Load(0);
    EXPECT_EQ(NodeInfo[2][0][kNodeLoad], 1);
}

// ---------------------------------------------------------------------------
// Values of all floors
// ---------------------------------------------------------------------------

struct TAllKaiTableCase {
    int nStat;
    std::vector<const char*> cells; // the value cells of the first row
    int result;                     // of Ok: 0 stays, 1 OK, 2 Cancel
    const char* message;
    // Compared only when the table is accepted or unchanged; after a refusal the value from before
    // the press is expected.
    float stored; // KaiStory of the first row's first cell after OK
};

TEST_F(WallAxisNodeTest, TheTableChecksItsCells) {
    Build({5000}, {6000}, 3);
    // Some items are brought to their limit without a message: 45 is stored as 30, 0.8 as 1 and
    // 1.5 as 1. Others are refused, such as 60.02 or a blank in item 1, while a blank in item 6 is
    // stored as 0. The row with 2 in every cell equals what is stored and gives Cancel.
    const TAllKaiTableCase cases[] = {
        {1, {"45", "1"}, 1, "", 30.0f},
        {1, {"", "1"}, 0, "値を 0 にすることは出来ません", 2.0f},
        {6, {""}, 1, "", 0.0f},
        {15, {"0.8", "2"}, 1, "", 1.0f},
        {12, {"17.995"}, 1, "", 17.995f},
        {12, {"60.02"}, 0, "値が適用範囲内にありません", 2.0f},
        {16, {"-50", "2"}, 1, "", -50.0f},
        {16, {"2", "2"}, 2, "", 2.0f},
        {19, {"1.5", "0.5"}, 1, "", 1.0f},
    };
    for (const TAllKaiTableCase& c : cases) {
        boxes.Clear();
        // All values start at 2, which gives the cases a common base to be compared with and
        // clears what the previous case stored.
        for (int r = 0; r < 11; ++r)
            for (int cell = 0; cell < 21; ++cell) SetKaiStoryValue(r, cell, 2.0f);
        TAllKaiTable t;
        // nStat chooses the item; SetStat then prepares the table for it, and only after that does
        // SetData fill the cells.
        t.nStat = c.nStat;
        t.SetStat();
        t.SetData();
        ASSERT_FALSE(t.Cells.empty());
        // Every row takes the case's cells.
        for (QStringList& row : t.Cells)
            for (std::size_t i = 0; i < c.cells.size(); ++i) row[static_cast<int>(i)] = c.cells[i];
        const float before = KaiStoryValue(t.RowRecord(1), t.Slot(0));
        EXPECT_EQ(t.Ok(), c.result) << c.nStat << " " << c.cells[0];
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.nStat;
        EXPECT_FLOAT_EQ(KaiStoryValue(t.RowRecord(1), t.Slot(0)), c.result == 0 ? before : c.stored)
            << c.nStat << " " << c.cells[0];
        if (c.result == 1) {
            EXPECT_GE(t.ModifiedFlag, 1);
        }
    }
}

// Three floors have two storeys, so the height table has two rows, the upper one first: row 1 is
// 2F and row 2 is 1F, with row 0 taken by the headers.
TEST_F(WallAxisNodeTest, StoreyHeightsAndFloorNamesOfAllFloors) {
    Build({5000}, {6000}, 3);
    SpanLen[kStoreyHeightBase + 0] = 3100;
    SpanLen[kStoreyHeightBase + 1] = 3200;
    Next<TAllKaiDlg>([](TAllKaiDlg& d) {
        EXPECT_EQ(d.MaxLine, 2);
        EXPECT_EQ(d.Table.RowLabels, (QStringList{"2F", "1F"}));
        EXPECT_EQ(d.StringGrid1->item(2, 1)->text(), QStringLiteral("3100"));
        d.StringGrid1->item(2, 1)->setText("3350");
        d.BtnOkClick();
        return d.result();
    });
    form->Commands().Run(QStringLiteral("AllKaidaka1"));
    EXPECT_FLOAT_EQ(SpanLen[kStoreyHeightBase + 0], 3350);
    EXPECT_FLOAT_EQ(SpanLen[kStoreyHeightBase + 1], 3200);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModPre, 1);
    // Unchanged: Cancel, nothing counted.
    Next<TAllKaiDlg>([](TAllKaiDlg& d) {
        d.BtnOkClick();
        return d.result();
    });
    form->Commands().Run(QStringLiteral("AllKaidaka1"));
    EXPECT_EQ(nModify, 1);
    Next<TAllKaiDlg>([](TAllKaiDlg& d) {
        // The name table runs the other way: row 3 is the topmost floor, number 2. The blanks
        // around the name are cut off, and the floor list of the main window shows the new name at
        // once.
        d.StringGrid1->item(3, 1)->setText(" RF ");
        d.BtnOkClick();
        return d.result();
    });
    form->Commands().Run(QStringLiteral("AllKaiName1"));
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 2], QStringLiteral("RF"));
    EXPECT_EQ(form->Widgets().CboTarget->itemText(2), QStringLiteral("RF"));
}

TEST_F(WallAxisNodeTest, UnitWeightsOfEveryFloorInTheirFiles) {
    Build({5000}, {6000}, 2, [](int f, TWallBuilding&) {
        // The wall weight differs by floor, 2300 and 2301, so a table with its rows in the wrong
        // order would show.
        KaiBasic[kBasicWallWeight] = static_cast<int16_t>(2300 + f);
        KaiBasic[kBasicWeightRC] = 2400;
        KaiBasic[kBasicSubBeamWeight] = 2500;
    });
    Next<TAllKaiDlg>([](TAllKaiDlg& d) {
        EXPECT_EQ(d.nStat, 8);
        EXPECT_EQ(d.Table.Headers, (QStringList{"階名", "壁", "大梁", "小梁"}));
        // Rows from the top floor down.
        EXPECT_EQ(d.StringGrid1->item(1, 1)->text(), QStringLiteral("23.01"));
        EXPECT_EQ(d.StringGrid1->item(2, 1)->text(), QStringLiteral("23"));
        EXPECT_EQ(d.StringGrid1->item(2, 2)->text(), QStringLiteral("24"));
        EXPECT_EQ(d.StringGrid1->item(2, 3)->text(), QStringLiteral("25"));
        // Row 1 is floor 1 and row 2 floor 0, so one cell is changed on each floor: 24.57 in the
        // second column becomes 2457 in item 1, and 23.5 in the third becomes 2350 in item 12.
        d.StringGrid1->item(1, 2)->setText("24.57");
        d.StringGrid1->item(2, 3)->setText("23.5");
        d.BtnOkClick();
        return d.result();
    });
    form->Commands().Run(QStringLiteral("AllGamma1"));
    EXPECT_EQ(AxisTestFileItem(1, 1), 2457);
    EXPECT_EQ(AxisTestFileItem(0, 12), 2350);
    // The column nobody edited keeps its own value on each floor.
    EXPECT_EQ(AxisTestFileItem(0, 10), 2300);
    EXPECT_EQ(AxisTestFileItem(1, 10), 2301);
    EXPECT_EQ(KaiBasic[kBasicSubBeamWeight], 2350); // the current floor's header too
    // Two changed cells on two floors still count as one change of the document.
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_EQ(nModStr, 0);
}

TEST_F(WallAxisNodeTest, HeaderItemsOfAllFloorsGoTogetherOrNotAtAll) {
    // A folder where floor 1's new file would go makes writing that floor fail, while floor 0
    // alone could be written.
    ASSERT_TRUE(QDir().mkpath(kv::FloorRewritePath(FloorFileName(1))));
    const QByteArray f0 = AxisTestFloorBytes(0), f1 = AxisTestFloorBytes(1);
    Next<TAllKaiDlg>([](TAllKaiDlg& d) {
        d.StringGrid1->item(1, 1)->setText("700");
        d.StringGrid1->item(2, 1)->setText("650");
        d.BtnOkClick();
        return d.result();
    });
    form->Commands().Run(QStringLiteral("AllStdBeam1"));
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(AxisTestFloorBytes(0), f0);
    EXPECT_EQ(AxisTestFloorBytes(1), f1);
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 601);
    EXPECT_EQ(nModify, 0);
    // With the folder gone the same command runs again. The hook is still set, so the dialog gets
    // the same two depths, and the success shows that the blocked file was the only obstacle.
    QDir(kv::FloorRewritePath(FloorFileName(1))).removeRecursively();
    form->Commands().Run(QStringLiteral("AllStdBeam1"));
    EXPECT_EQ(AxisTestFileItem(0, kBasicBeamDepth), 650);
    EXPECT_EQ(AxisTestFileItem(1, kBasicBeamDepth), 700);
    // The level derived from the beam depth is brought up to date along with the files.
    EXPECT_FLOAT_EQ(KaiLevel[1], 700);
}

TEST_F(WallAxisNodeTest, TheItemChooserRunsTheCommandsOfItsLinks) {
    int heights = 0;
    form->Hooks().ExecDialog = [&](QDialog& d) {
        // One hook serves two dialogs, the chooser and the table that its link opens. The pointer
        // cast gives null for the table, so that call goes on to the lines below, where it is
        // counted and must be the table of storey heights.
        if (auto* chooser = dynamic_cast<kv::TAllSelContDlg*>(&d)) {
            EXPECT_TRUE(chooser->RunCommand("AllKaidaka1"));
            return 2;
        }
        ++heights;
        EXPECT_EQ(dynamic_cast<TAllKaiDlg&>(d).nStat, 0);
        return 0;
    };
    form->Commands().Run(QStringLiteral("AllSelCont1"));
    EXPECT_EQ(heights, 1);
}

} // namespace
