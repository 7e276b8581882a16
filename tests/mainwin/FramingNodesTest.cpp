// Floor-framing, node-load and support-strength input on the plan's
// selection: the editor and the dialogs answered in place of a person, the
// patterns and entries they leave, the refusals and the change counters.
#include "MainFormFixture.h"
#include "dialogs/InpBaseLoad.h"
#include "dialogs/InpNodeLoad.h"
#include "dialogs/SubForm.h"
#include "mainwin/Forms.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <ostream>
#include <utility>

using namespace kv6;

namespace {

const QString kCantiMismatch =
    QStringLiteral("片持梁に関する情報が異なった床組を同時に指定することはできません");

// The eight stage counters, in one record for comparing.
struct TCounters {
    // The expected rows in CounterRows are written in this order, so {1, 1, 0, 0, 1, 0, 0, 0}
    // means Modify, Geom and Calc. Now() has to list the globals in the same order, as the fields
    // are filled by position.
    int32_t Modify, Geom, Memb, Pre, Calc, Str, Mat, Ex;
    static TCounters Now() {
        return {nModify, nModGeom, nModMemb, nModPre, nModCalc, nModStr, nModMat, nModEx};
    }
    bool operator==(const TCounters&) const = default;
};
TCounters operator-(const TCounters& a, const TCounters& b) {
    return {a.Modify - b.Modify, a.Geom - b.Geom, a.Memb - b.Memb, a.Pre - b.Pre,
            a.Calc - b.Calc,     a.Str - b.Str,   a.Mat - b.Mat,   a.Ex - b.Ex};
}
// GoogleTest prints a failed comparison through this operator. It finds it by the type's
// namespace, so it has to stay beside TCounters.
std::ostream& operator<<(std::ostream& os, const TCounters& c) {
    return os << "{Modify " << c.Modify << ", Geom " << c.Geom << ", Memb " << c.Memb << ", Pre " << c.Pre
              << ", Calc " << c.Calc << ", Str " << c.Str << ", Mat " << c.Mat << ", Ex " << c.Ex << "}";
}

// Drives the input commands without a person. A test marks spans or nodes as selected, installs
// the answer to the dialog with Answer, and then runs the command through F().Input(). The
// selection has to be made again before each command, because a command ends it.
class FramingNodesTest : public kvtest::PlanRecordingTest {
public:
    using PlanRecordingTest::F; // the cases' preparations drive the window
    void SetUp() override {
        PlanRecordingTest::SetUp();
        StartRecording();
        MakeForms();
        // X1..X4 by Y1..Y3: six spans framed by girders on the lower floor.
        kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500});
        // The indexes of these two entries are kept, because the tests write them into patterns as
        // sub-beam and slab marks.
        subBeam = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
        slab = kvtest::AddSlabLoad(QStringLiteral("S1"), 500, 400);
        Layout();
        // The counters are cleared last, so that nothing raised by the preparation is counted and
        // the value after a command is what that command moved.
        nModify = nModGeom = nModMemb = nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
    }
    // Has to follow a change to the grid, the axis names or the patterns, since the span list and
    // the span counts that the commands and tests read are derived from them. The drawing recorded
    // so far is dropped as well.
    void Layout() {
        kvtest::Derive();
        F().Drawing().UpdateScale();
        view.Clear();
    }
    // The span whose lower-left grid point is (x, y).
    static int SpanAt(int x, int y) {
        // nSpanList is the last valid index and not a count, hence the <=. An absent span records
        // a failure and yields 0, which keeps the caller's index usable while the test still
        // fails.
        for (int n = 0; n <= nSpanList; ++n)
            if (SpanList[n][0] == x && SpanList[n][2] == y) return n;
        ADD_FAILURE() << "no span at " << x << "," << y;
        return 0;
    }
    // Returns a reference, so tests also assign slots through it. The value is an index into
    // SlabInfo, and -1 means that the span has no pattern.
    static int16_t& PatternOf(int x, int y) { return NodeInfo[x][y][kNodeSlab]; }
    // Selects the spans as the plan does; the last one is the clicked one.
    void SelectSpans(std::initializer_list<std::pair<int, int>> corners) {
        for (auto [x, y] : corners) {
            const int n = SpanAt(x, y);
            // Mark 2 means selected. The command is expected to take the mark away again, to bring
            // SelectSubFrame back to 0 and to set SelectMembX to -1.
            SpanList[n][4] = 2;
            kvtest::Of(F()).SelectMembX() = n;
            ++kvtest::Of(F()).SelectSubFrame();
        }
    }
    void SelectNodes(std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points) {
            // Nodes use the same mark 2, kept in the column field of the view. SelectCol counts
            // the picks, and the last point given is left as the clicked node.
            kv6::NodeView[x][y][kLinkColumn] = 2;
            kvtest::Of(F()).SelectMembX() = x;
            kvtest::Of(F()).SelectMembY() = y;
            ++kvtest::Of(F()).SelectCol();
        }
    }
    // Answers the next dialog of type D with fn (its modal result).
    template <class D> void Answer(std::function<int(D&)> fn) {
        // Counting starts again with each answer, so shown tells how many dialogs the following
        // command opened. The answer stays installed until the next call replaces it.
        shown = 0;
        kvtest::Of(F()).ExecFloorDialog() = [this, fn](QWidget& w) {
            // A dialog of another type fails the test and is answered with 0, so the command ends
            // as if it had been cancelled.
            auto* d = dynamic_cast<D*>(&w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            ++shown;
            return fn(*d);
        };
    }
    // Node-load dialog: the edits given (by name) and OK.
    void AnswerNodeLoad(std::vector<std::pair<QLineEdit * TInpNodeLoadDlg::*, QString>> edits,
                        const QString* comment = nullptr) {
        // The edits are copied because the answer runs later, when the command opens its dialog.
        // The comment is held only as a pointer, so the caller's string has to live until then.
        Answer<TInpNodeLoadDlg>([edits, comment](TInpNodeLoadDlg& d) {
            for (const auto& [edit, text] : edits) (d.*edit)->setText(text);
            if (comment) d.EditCom->setText(*comment);
            // Going through the dialog's own OK handler lets it read the edits and set the result,
            // which is then handed on unchanged.
            d.BtnOkClick();
            return d.result();
        });
    }
    void PlaceNodeLoad(int x, int y, const QString& value) {
        SelectNodes({{x, y}});
        AnswerNodeLoad({{&TInpNodeLoadDlg::EditV, value}});
        F().Input().InputNodeLoad();
    }
    // Every value "0": the load is removed.
    void RemoveNodeLoad(int x, int y) {
        SelectNodes({{x, y}});
        Answer<TInpNodeLoadDlg>([](TInpNodeLoadDlg& d) {
            // All eleven values are cleared, whichever of them the load used. The comment is not
            // touched: it does not keep an entry alive.
            for (QLineEdit* e : {d.EditV, d.EditX, d.EditY, d.EditMX, d.EditMY, d.EditVX, d.EditVY, d.EditXM,
                                 d.EditXV, d.EditYM, d.EditYV})
                e->setText(QStringLiteral("0"));
            d.BtnOkClick();
            return d.result();
        });
        F().Input().InputNodeLoad();
    }

    kv::TBoxAnswerer boxes;
    int subBeam = -1;
    int slab = -1;
    int shown = 0;
};

// ---------------------------------------------------------------------------
// Floor framing
// ---------------------------------------------------------------------------

TEST_F(FramingNodesTest, SharedPatternsSplitAndOwnPatternsStay) {
    // (0,0) and (1,0) share slot 5; (2,0) has slot 7 of its own.  Slot 0 is
    // used by the unselected span (0,1) with a sub-beam only in its second row,
    // so its free marks are set: it must not be handed out.
    kvtest::PutPattern(0, 0, 5, 1, 1);
    // Writing the slot number directly makes two spans share one pattern, without a second
    // PutPattern.
    PatternOf(1, 0) = 5;
    kvtest::PutPattern(2, 0, 7, 2, 0);
    kvtest::PutPattern(0, 1, 0, 0, 1);
    SlabInfo[0].Data[23] = -1;
    // Only the second row is filled, so a check that looks at the first row alone would take slot
    // 0 for empty. The third number of a row is the sub-beam mark.
    SlabInfo[0].Beam[1] = {2, 3, static_cast<int16_t>(subBeam), 0, 0, 0, 0, 0, -1, 0};
    SlabInfo[0].Data[20] = 1;
    const auto slotZero = SlabInfo[0].Beam;
    Layout();
    // The four spans with a pattern are (0,0), (1,0), (2,0) and (0,1). The command moves patterns
    // between slots but adds no span, so the count is checked again at the end.
    ASSERT_EQ(nSpanSlab, 4);
    // The span (1,0) comes last and is therefore the clicked one. It runs from x = 6000 to 12000
    // in the plan, so corners of 0 and 6000 in the dialog show that its own corner was subtracted.
    SelectSpans({{0, 0}, {2, 0}, {1, 0}});

    Answer<TSubForm>([&](TSubForm& d) {
        // The clicked span's pattern, its corners relative to its lower-left one.
        EXPECT_EQ(d.SubData.Data[2], 1);
        EXPECT_FLOAT_EQ(d.SubWork.MainGrid[0].x, 0.0f);
        EXPECT_FLOAT_EQ(d.SubWork.MainGrid[3].x, 6000.0f);
        EXPECT_FLOAT_EQ(d.SubWork.MainGrid[3].y, 5000.0f);
        EXPECT_EQ(d.SubWork.CantiLine, (std::array<int32_t, 4>{0, 0, 0, 0}));
        EXPECT_TRUE(d.CboBeamXY->isEnabled());
        EXPECT_EQ(d.ModifiedFlag, 0);
        // The clicked pattern goes to the selected spans as a whole, not just the edited value:
        // span (2,0) starts with Data[2] = 2 and ends with 1, along with the new Data[3] = 3.
        d.SubData.Data[3] = 3; // the edit
        d.SubData.Slab[0] = static_cast<int8_t>(slab);
        d.SubData.Data[23] = 0;
        return 1;
    });
    F().Input().InputSubFrame();
    ASSERT_EQ(shown, 1);

    const int a = PatternOf(0, 0), b = PatternOf(1, 0), c = PatternOf(2, 0);
    // Two selected spans shared slot 5. One of them may keep it and the other has to get a free
    // slot, while (2,0) was the only user of slot 7 and stays there.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a == 5 || b == 5);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_EQ(c, 7);
    for (int slot : {a, b, c}) {
        EXPECT_EQ(SlabInfo[slot].Data[2], 1) << slot;
        EXPECT_EQ(SlabInfo[slot].Data[3], 3) << slot;
        EXPECT_EQ(SlabInfo[slot].Slab[0], slab) << slot;
    }
    EXPECT_EQ(PatternOf(0, 1), 0);
    // Slot 0 belongs to a span outside the selection, so its rows must come through the command
    // unchanged.
    EXPECT_EQ(SlabInfo[0].Beam, slotZero);
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}})
        EXPECT_EQ(SpanList[SpanAt(x, y)][4], 1);
    EXPECT_EQ(kvtest::Of(F()).SelectSubFrame(), 0);
    EXPECT_EQ(kvtest::Of(F()).SelectMembX(), -1);
    EXPECT_EQ(nSpanSlab, 4);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The side of the framing dialog's tools comes from the settings, is the one
// the user last chose (a cancelled dialog too) and is written back.
TEST_F(FramingNodesTest, ToolSideComesFromTheSettingsAndIsKeptForTheNextDialog) {
    kv::WriteRegInt(kvtest::kDisplayKey, "SubToolPos", 1);
    F().LoadSettings();
    int seen = -1;
    SelectSpans({{0, 0}});
    Answer<TSubForm>([&](TSubForm& d) {
        seen = d.ToolPos;
        // The side is changed and the dialog then answered with 0. The next dialog must still open
        // with side 0, so the choice is kept even when the input is dropped.
        d.SetToolPos(0);
        return 0;
    });
    F().Input().InputSubFrame();
    EXPECT_EQ(seen, 1);
    SelectSpans({{0, 0}});
    Answer<TSubForm>([&](TSubForm& d) {
        seen = d.ToolPos;
        return 0;
    });
    F().Input().InputSubFrame();
    EXPECT_EQ(seen, 0);
    F().SaveSettings();
    // The default of -1 tells a value that was written as 0 from one that is not there.
    EXPECT_EQ(kv::ReadRegInt(kvtest::kDisplayKey, "SubToolPos", -1), 0);
}

TEST_F(FramingNodesTest, PatternSharedWithASpanBeyondTheListIsNotOverwritten) {
    // 15 x 14 spans of long girders: the list holds the first 201 spans
    // (corners X1..X14 and X15/Y1..Y5); X15/Y14 is a span beyond it, which
    // keeps its pattern.  It shares slot 5 with the span at X1/Y1.
    kvtest::SetSpans(std::vector<float>(15, 1000.0f), std::vector<float>(14, 1000.0f));
    // Clears the columns, girders and patterns of the building made in SetUp, as -1 means that
    // nothing is placed at a grid point.
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) p[kNodeColumn] = p[kNodeBeamX] = p[kNodeBeamY] = p[kNodeSlab] = -1;
    nColumnInfo = nBeamInfo = -1;
    // One girder covers the full length of each axis, 15 along X and 16 along Y, so 31 girders
    // frame all the spans.
    for (int iy = 0; iy <= 14; ++iy) kvtest::PlaceGirderX(0, iy, 15, 0);
    for (int ix = 0; ix <= 15; ++ix) kvtest::PlaceGirderY(ix, 0, 14, 0);
    kvtest::PutPattern(0, 0, 5, 1, 1);
    PatternOf(14, 13) = 5;
    Layout();
    // There are 15 x 14 = 210 spans. The list takes 14 x 14 + 5 = 201 of them, which leaves 9
    // over.
    ASSERT_EQ(nSpanOverflow, 9);
    ASSERT_EQ(PatternOf(14, 13), 5);
    const auto kept = SlabInfo[5];
    SelectSpans({{0, 0}});

    Answer<TSubForm>([&](TSubForm& d) {
        d.SubData.Slab[0] = static_cast<int8_t>(slab); // the edit
        return 1;
    });
    F().Input().InputSubFrame();
    ASSERT_EQ(shown, 1);

    // The edited span takes a slot of its own; the other span's pattern
    // stays as it was.
    const int own = PatternOf(0, 0);
    // Slot 5 must not be edited in place, although no other span in the list uses it. Its second
    // user shows only in NodeInfo, so whether a slot is shared has to be decided from the grid and
    // not from SpanList.
    EXPECT_NE(own, 5);
    ASSERT_GE(own, 0);
    EXPECT_EQ(SlabInfo[own].Slab[0], slab);
    EXPECT_EQ(PatternOf(14, 13), 5);
    EXPECT_EQ(SlabInfo[5].Data, kept.Data);
    EXPECT_EQ(SlabInfo[5].Slab, kept.Slab);
}

TEST_F(FramingNodesTest, RefusalsOpenNothingAndChangeNothing) {
    struct TCase {
        const char* name;
        std::function<void(FramingNodesTest&)> prepare;
        QString message;
    };
    const std::vector<TCase> cases = {
        {"sub-beam mark beyond the list",
         [](FramingNodesTest& t) {
             kvtest::PutPattern(0, 0, 3);
             kvtest::AddSubBeam(3, 0, 2, 0);
             // The size is the first index past the end, the smallest mark that has no entry.
             SlabInfo[3].Beam[0][2] = static_cast<int16_t>(SubBeamName.size());
             t.SelectSpans({{0, 0}});
         },
         QStringLiteral("小梁符号に誤りがあります。この床組を削除して作成し直してください。")},
        {"slab mark beyond the list",
         [](FramingNodesTest& t) {
             kvtest::PutPattern(0, 0, 3);
             kvtest::SetSlabMark(3, 4, static_cast<int>(SlabName.size()) + 2);
             t.SelectSpans({{0, 0}});
         },
         QStringLiteral("スラブ符号に誤りがあります。この床組を削除して作成し直してください。")},
        {"differing cantilever sides",
         [](FramingNodesTest& t) {
             // X4 becomes a cantilever-tip axis: the span (2,0) is open on its right.
             kvtest::SetAxisName(0, 3, QStringLiteral("*"));
             // The new axis name only reaches the spans once the derived data is rebuilt. After
             // that (2,0) has an open side and (0,0) has none, so the two cannot be edited
             // together.
             t.Layout();
             t.SelectSpans({{2, 0}, {0, 0}});
         },
         kCantiMismatch},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window and model. Taking down first keeps the pairs balanced,
        // because the framework has already called SetUp once and calls TearDown once more at the
        // end.
        TearDown();
        SetUp();
        c.prepare(*this);
        // The copies are taken after the preparation, so that only changes made by the command
        // itself show up in the comparison.
        const auto before = SlabInfo;
        const auto grid = NodeInfo;
        const TCounters counters = TCounters::Now();
        boxes.Clear();
        // The answer would accept the dialog, so a refusal that came too late would be seen in
        // shown and in the counters.
        Answer<TSubForm>([](TSubForm&) { return 1; });
        F().Input().InputSubFrame();
        EXPECT_EQ(shown, 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.LastText(), c.message);
        EXPECT_EQ(TCounters::Now(), counters);
        EXPECT_TRUE(NodeInfo == grid);
        for (int k = 0; k < kSlabInfoCount; ++k) {
            EXPECT_EQ(SlabInfo[k].Data, before[k].Data);
            EXPECT_EQ(SlabInfo[k].Beam, before[k].Beam);
        }
    }
}

TEST_F(FramingNodesTest, FullPatternTableIsReportedOnceAndCancelChangesNothing) {
    // A value of 0 here marks a slot as taken, so no free one is left in the whole table.
    for (int k = 0; k < kSlabInfoCount; ++k) SlabInfo[k].Data[23] = 0;
    // Three spans ask for a slot and none can have one, yet the message must come once and not
    // once per span.
    SelectSpans({{0, 0}, {1, 0}, {2, 1}});
    Answer<TSubForm>([](TSubForm& d) {
        d.SubData.Data[2] = 2;
        return 1;
    });
    F().Input().InputSubFrame();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上床組データを追加できません"));
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}})
        EXPECT_EQ(PatternOf(x, y), -1);
    EXPECT_EQ(kvtest::Of(F()).SelectSubFrame(), 0);

    // Cancel: no pattern, no counter, the selection ended.
    kvtest::PutPattern(0, 0, 4, 1, 1);
    const auto pattern = SlabInfo[4].Data;
    const TCounters counters = TCounters::Now();
    SelectSpans({{0, 0}});
    Answer<TSubForm>([](TSubForm& d) {
        d.SubData.Data[2] = 3;
        // The result 2 counts as a cancel, so the edit made just before must not reach slot 4.
        return 2;
    });
    F().Input().InputSubFrame();
    EXPECT_EQ(SlabInfo[4].Data, pattern);
    EXPECT_EQ(TCounters::Now(), counters);
    EXPECT_EQ(kvtest::Of(F()).SelectSubFrame(), 0);
    EXPECT_NE(SpanList[SpanAt(0, 0)][4], 2);
}

TEST_F(FramingNodesTest, MarkCombosFallBackToTheFirstEntry) {
    // Neither remembered mark has an entry to select, so the dialog has to fall back to the first
    // one in each combo box.
    nLastSubBeamMark = 40;
    nLastSlabMark = 99;
    SelectSpans({{0, 0}});
    Answer<TSubForm>([&](TSubForm& d) {
        EXPECT_EQ(d.CboSubBeamMark->currentIndex(), 0);
        EXPECT_EQ(d.CboSubBeamMark2->currentIndex(), 0);
        EXPECT_EQ(d.CboSlabMark->currentIndex(), 0);
        EXPECT_EQ(d.CboSubBeamMark->count(), SubBeamName.size());
        return 2;
    });
    F().Input().InputSubFrame();
    EXPECT_EQ(shown, 1);
    // The remembered marks are corrected even though the dialog was cancelled.
    EXPECT_EQ(nLastSubBeamMark, 0);
    // Slab entries can be unnamed, so the first entry offered is the first one with a name and its
    // index need not be 0. The search ends because SetUp added a named slab load.
    int firstSlab = 0;
    while (SlabName[firstSlab].isEmpty()) ++firstSlab;
    EXPECT_EQ(nLastSlabMark, firstSlab);
}

// ---------------------------------------------------------------------------
// Node loads and support strengths
// ---------------------------------------------------------------------------

TEST_F(FramingNodesTest, NodeLoadOkWithoutChangeStillCountsTheDocument) {
    const int e = kvtest::AddNodeLoad(1, 1, QStringLiteral("設備"), 120, 30);
    SelectNodes({{1, 1}});
    Answer<TInpNodeLoadDlg>([](TInpNodeLoadDlg& d) {
        // Loads are stored in tenths of the unit shown: 120 appears as 12 and 30 as 3.
        EXPECT_EQ(d.EditV->text(), QStringLiteral("12"));
        EXPECT_EQ(d.EditX->text(), QStringLiteral("3"));
        EXPECT_EQ(d.EditMY->text(), QStringLiteral("0"));
        EXPECT_EQ(d.EditCom->text(), QStringLiteral("設備"));
        d.BtnOkClick();
        return d.result();
    });
    F().Input().InputNodeLoad();
    EXPECT_EQ(shown, 1);
    // OK counts as a change of the document even if no value differs, but no calculation stage is
    // raised.
    EXPECT_EQ(TCounters::Now() - TCounters{}, (TCounters{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(NodeInfo[1][1][kNodeLoad], e);
    EXPECT_EQ(NodeLoadList[e].PLoad, 120);
    EXPECT_EQ(kv6::NodeView[1][1][kLinkColumn], 1); // a column stands there
    EXPECT_EQ(kvtest::Of(F()).SelectCol(), 0);
}

TEST_F(FramingNodesTest, RemovedNodeLoadsAreReusedAndTheCommentIsCut) {
    // Placing and removing again and again never fills the list.
    for (int i = 0; i < 300; ++i) {
        PlaceNodeLoad(2, 1, QStringLiteral("5"));
        ASSERT_EQ(NodeInfo[2][1][kNodeLoad], 0) << i;
        RemoveNodeLoad(2, 1);
        ASSERT_EQ(NodeInfo[2][1][kNodeLoad], -1) << i;
        // Drops what was drawn in this round, so the recording does not grow over 300 rounds.
        view.Clear();
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(NodeLoadList[0].Flag, 0);
    EXPECT_EQ(NodeLoadList[0].PLoad, 0);
    // nNodeLoad is the last index in use and not a count. It stays at 0 here although entry 0 has
    // been released.
    EXPECT_EQ(nNodeLoad, 0);

    // Two nodes share an entry: removing one keeps it for the other.
    const QString comment = QStringLiteral("設備機器荷重（屋上）");
    SelectNodes({{0, 0}, {1, 0}});
    AnswerNodeLoad({{&TInpNodeLoadDlg::EditX, QStringLiteral("2.5")}}, &comment);
    F().Input().InputNodeLoad();
    const int shared = NodeInfo[0][0][kNodeLoad];
    ASSERT_GE(shared, 0);
    EXPECT_NE(NodeInfo[1][0][kNodeLoad], shared); // each node its own entry
    EXPECT_EQ(NodeLoadList[shared].XLoad, 25);
    // The comment has ten characters of two bytes each, 20 bytes in all. It is cut to 18 bytes,
    // which leaves the first nine characters.
    EXPECT_EQ(kv::ToAnsi(NodeLoadList[shared].Comment).size(), 18);
    EXPECT_EQ(NodeLoadList[shared].Comment, comment.left(9));
    // The command gives each node an entry of its own, so the sharing has to be set up by hand.
    NodeInfo[2][0][kNodeLoad] = static_cast<int16_t>(shared);
    RemoveNodeLoad(0, 0);
    // The values are zeroed with the first removal, but Flag stays at 1 while (2,0) still refers
    // to the entry. Only the second removal clears the flag and the comment.
    EXPECT_EQ(NodeLoadList[shared].Flag, 1);
    EXPECT_EQ(NodeLoadList[shared].XLoad, 0);
    RemoveNodeLoad(2, 0);
    EXPECT_EQ(NodeLoadList[shared].Flag, 0);
    EXPECT_TRUE(NodeLoadList[shared].Comment.isEmpty());
}

TEST_F(FramingNodesTest, FullNodeLoadListStopsAndKeepsWhatChanged) {
    // 15 by 15 axes: every entry is held by a node off the row picked below.
    kvtest::FreshModel();
    kvtest::SetSpans(std::vector<float>(14, 3000), std::vector<float>(14, 3000));
    kvtest::SetFloors({0, 3500});
    Layout();
    int k = 0;
    // Row y = 0 stays free of loads. The other rows offer 15 x 14 = 210 nodes, and the filling
    // stops when the list is full.
    for (int x = 0; x <= 14; ++x)
        for (int y = 1; y <= 14 && k < kNodeLoadCount; ++y) {
            NodeInfo[x][y][kNodeLoad] = static_cast<int16_t>(k);
            NodeLoadList[k++].Flag = 1;
        }
    nNodeLoad = kNodeLoadCount - 1;
    // Entry 7 is now used by (0,0) as well as by (0,8), which got it in the loop. An existing
    // entry is edited in place, so this node needs no free one.
    NodeInfo[0][0][kNodeLoad] = 7;
    NodeLoadList[7].PLoad = 10;
    // The picks run from right to left, but the command goes through the grid from x = 0. It
    // changes (0,0) first, finds no entry for (1,0) and stops there, so (2,0) is left alone too.
    SelectNodes({{2, 0}, {1, 0}, {0, 0}});
    AnswerNodeLoad({{&TInpNodeLoadDlg::EditV, QStringLiteral("4")}});
    F().Input().InputNodeLoad();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上リストを追加できません"));
    EXPECT_EQ(NodeLoadList[7].PLoad, 40); // visited first (X-major), kept
    EXPECT_EQ(NodeInfo[1][0][kNodeLoad], -1);
    EXPECT_EQ(NodeInfo[2][0][kNodeLoad], -1);
    for (int x = 0; x <= 2; ++x) EXPECT_NE(kv6::NodeView[x][0][kLinkColumn], 2) << x;
    EXPECT_EQ(kvtest::Of(F()).SelectCol(), 0);
    // The load changed before the stop still counts, so the calculation counter goes up once.
    EXPECT_EQ(nModCalc, 1);
}

TEST_F(FramingNodesTest, BadNodeLoadIndexOpensEmptyAndTakesAFreeEntry) {
    NodeInfo[1][1][kNodeLoad] = 500;
    // An entry an older removal left with its Flag, no node refers to it.
    NodeLoadList[0].Flag = 1;
    // The old 99 must not show up in the dialog. Entry 0 is handed out in spite of its flag, so
    // what makes an entry free is that no node refers to it.
    NodeLoadList[0].PLoad = 99;
    SelectNodes({{1, 1}});
    Answer<TInpNodeLoadDlg>([](TInpNodeLoadDlg& d) {
        EXPECT_EQ(d.EditV->text(), QStringLiteral("0"));
        EXPECT_TRUE(d.EditCom->text().isEmpty());
        d.EditY->setText(QStringLiteral("1"));
        d.BtnOkClick();
        return d.result();
    });
    F().Input().InputNodeLoad();
    EXPECT_EQ(NodeInfo[1][1][kNodeLoad], 0);
    EXPECT_EQ(NodeLoadList[0].YLoad, 10);
    EXPECT_EQ(NodeLoadList[0].Flag, 1);
}

TEST_F(FramingNodesTest, SupportStrengthsGoToEverySelectedNode) {
    // Strengths are stored in hundredths, so 12345 is shown as 123.45 and an input of 1500.5 is
    // stored as 150050. The dialog shows the values of (1,0), the clicked node.
    SupportCap[1][0] = {12345, 0};
    SelectNodes({{0, 0}, {1, 0}});
    Answer<TInpBaseLoadDlg>([](TInpBaseLoadDlg& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("123.45"));
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("0"));
        d.Edit1->setText(QStringLiteral("200"));
        d.Edit2->setText(QStringLiteral("1500.5"));
        d.OKBtnClick();
        return d.result();
    });
    F().Input().InputNodeBase();
    // Both selected nodes receive the two values, including (0,0), whose own strengths were not
    // the ones shown.
    for (int x = 0; x <= 1; ++x) {
        EXPECT_EQ(SupportCap[x][0][0], 20000) << x;
        EXPECT_EQ(SupportCap[x][0][1], 150050) << x;
        EXPECT_EQ(kv6::NodeView[x][0][kLinkColumn], 1) << x;
    }
    EXPECT_EQ(kvtest::Of(F()).SelectCol(), 0);
}

// Each command row moves exactly its counters, once per command.
TEST_F(FramingNodesTest, CounterRows) {
    struct TRow {
        const char* name;
        std::function<void(FramingNodesTest&)> run;
        TCounters moved;
    };
    auto nodeLoad = [](int x, int y, std::vector<std::pair<QLineEdit * TInpNodeLoadDlg::*, QString>> edits) {
        // Everything is captured by copy, because the returned function runs in the loop below,
        // long after this helper has returned.
        return [=](FramingNodesTest& t) {
            // Two neighbouring nodes are changed by one command, so a counter raised per node
            // would show 2 instead of 1.
            t.SelectNodes({{x, y}, {x + 1, y}});
            t.AnswerNodeLoad(edits);
            t.F().Input().InputNodeLoad();
        };
    };
    auto base = [](QString w1, QString w2) {
        return [=](FramingNodesTest& t) {
            t.SelectNodes({{0, 0}, {1, 1}});
            t.Answer<TInpBaseLoadDlg>([=](TInpBaseLoadDlg& d) {
                d.Edit1->setText(w1);
                d.Edit2->setText(w2);
                d.OKBtnClick();
                return d.result();
            });
            t.F().Input().InputNodeBase();
        };
    };
    // For node loads a vertical value raises Calc and a sideways one raises Str, while Modify and
    // Geom go up with every OK. Support strengths leave Geom alone and raise Ex only if a value
    // really changed.
    const std::vector<TRow> rows = {
        {"floor framing, nothing changed",
         [](FramingNodesTest& t) {
             // Slabbed patterns, which the plan keeps when it redraws.
             kvtest::PutPattern(0, 0, 2, 1, 1);
             kvtest::PutPattern(1, 1, 3, 1, 1);
             kvtest::SetSlabMark(3, 0, t.slab);
             t.SelectSpans({{0, 0}, {1, 1}});
             // The framing dialog is accepted without an edit, and Modify, Geom, Memb and Calc are
             // still expected to rise.
             t.Answer<TSubForm>([](TSubForm&) { return 1; });
             t.F().Input().InputSubFrame();
         },
         {1, 1, 1, 0, 1, 0, 0, 0}},
        {"node load, vertical on two nodes",
         nodeLoad(0, 0, {{&TInpNodeLoadDlg::EditV, "3"}}),
         {1, 1, 0, 0, 1, 0, 0, 0}},
        {"node load, horizontal",
         nodeLoad(0, 1, {{&TInpNodeLoadDlg::EditYM, "-2"}}),
         {1, 1, 0, 0, 0, 1, 0, 0}},
        {"node load, long-term sideways",
         nodeLoad(1, 1, {{&TInpNodeLoadDlg::EditVX, "1"}}),
         {1, 1, 0, 0, 0, 1, 0, 0}},
        {"node load, both",
         nodeLoad(1, 0, {{&TInpNodeLoadDlg::EditV, "1"}, {&TInpNodeLoadDlg::EditX, "1"}}),
         {1, 1, 0, 0, 1, 1, 0, 0}},
        {"node load, nothing given on unloaded nodes", nodeLoad(0, 0, {}), {1, 1, 0, 0, 0, 0, 0, 0}},
        {"node load removed",
         [](FramingNodesTest& t) {
             // The load has only a sideways value of 40, yet removing it raises both Calc and Str,
             // unlike an input of a sideways value alone.
             kvtest::AddNodeLoad(2, 2, QString(), 0, 40);
             t.SelectNodes({{2, 2}});
             t.AnswerNodeLoad({{&TInpNodeLoadDlg::EditX, "0"}});
             t.F().Input().InputNodeLoad();
         },
         {1, 1, 0, 0, 1, 1, 0, 0}},
        {"support strengths changed", base("10", "20"), {1, 0, 0, 0, 0, 0, 0, 1}},
        {"support strengths unchanged", base("0", "0"), {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        r.run(*this);
        // A row whose dialog did not open could otherwise pass or fail for the wrong reason.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(TCounters::Now() - TCounters{}, r.moved);
    }
}

} // namespace
