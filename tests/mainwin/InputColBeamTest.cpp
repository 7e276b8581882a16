// Column and girder input on the selected members: which groups a single
// and several selected members receive, the change counters each kind of
// change raises, the in-place patching of the member work files and the
// multi-opening walls.
#include "MainFormFixture.h"
#include "dialogs/InpBeam.h"
#include "dialogs/InpCol.h"
#include "mainwin/Forms.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// Snapshot of the eight change counters. The defaulted comparison covers all members, so one check
// also catches a counter that moved when it should have stood still. Expected values are given by
// position: {1, 1, 0, 1, 1, 0, 0, 0} means Modify, Geom, Pre and Calc.
struct TCounters {
    int Modify, Geom, Memb, Pre, Calc, Str, Mat, Ex;
    bool operator==(const TCounters&) const = default;
};

// The order here must follow the members of TCounters, since the values are assigned by position
// and are all of one type; a swap would compile.
TCounters Counters() {
    return {nModify, nModGeom, nModMemb, nModPre, nModCalc, nModStr, nModMat, nModEx};
}

// Called right before a command, so that the counters afterwards equal the increments of that
// command alone.
void ClearCounters() {
    nModify = nModGeom = nModMemb = nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
}

// GoogleTest finds this through the namespace of TCounters and prints the counters by name when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const TCounters& c) {
    return os << "Modify " << c.Modify << " Geom " << c.Geom << " Memb " << c.Memb << " Pre " << c.Pre
              << " Calc " << c.Calc << " Str " << c.Str << " Mat " << c.Mat << " Ex " << c.Ex;
}

// The values run from 0 to 250 and start again at byte 251, so neighbouring bytes differ and a
// write to the wrong place shows up when the file is compared.
QByteArray Pattern(int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>(i % 251);
    return b;
}

// ASSERT_TRUE needs a function returning void, and its failure leaves only this helper, not the
// calling test. The file is closed and flushed when f goes out of scope, so the command under test
// sees it complete.
void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, so callers compare the size first or compare
// whole contents.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a signed 16-bit word, low byte first. The casts to uint8_t stop a low byte of 0x80 or more
// from spreading its sign into the high byte: 0xE2, 0x04 gives 0x04E2 = 1250. Both at and at + 1
// must lie inside the array.
int16_t Word(const QByteArray& b, qint64 at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The tests follow one pattern: mark members as selected, install an answer that plays the user in
// the dialog, then call InputColumn or InputBeam. The command runs the answer through
// ExecFloorDialog, so no dialog waits for input, and the model, counters and work files are
// checked afterwards.
class InputColBeamTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        StartWithForms();
        // X1..X3, Y1..Y2 on floors Z1..Z3: columns on Z1 and Z2.
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        // C2 and G2 are second sections next to those of the building, so choosing item 1 of a
        // mark list is a real change.
        kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 700, 700);
        kvtest::AddBeamSection(QStringLiteral("G2"), 0, 450, 800);
        ClearCounters();
    }

    // Marks the columns at the points given as selected, the first clicked.
    void SelectColumns(std::initializer_list<std::pair<int, int>> points) {
        // Only the count is reset, not the marks of an earlier selection; those must have been
        // ended by the command before. The list must not be empty, as its first point is read
        // below, and a point given twice would be counted twice.
        kvtest::Of(F()).SelectCol() = 0;
        for (auto [x, y] : points) {
            // 2 marks a selected member and 1 a member that is there but not selected; the tests
            // expect 1 again after the command.
            kv6::NodeView[x][y][kLinkColumn] = 2;
            ++kvtest::Of(F()).SelectCol();
        }
        kvtest::Of(F()).SelectMembX() = points.begin()->first;
        kvtest::Of(F()).SelectMembY() = points.begin()->second;
    }
    // The same for girders starting at (x, y) in direction xy.
    void SelectGirders(std::initializer_list<std::array<int, 3>> girders) {
        kvtest::Of(F()).SelectBeam() = 0;
        for (const auto& g : girders) {
            // The direction is an offset, 0 for X and 1 for Y, used alike for the link fields here
            // and for the node's girder fields in Girder(). So {0, 0, 1} marks kLinkOutY of node
            // (0, 0).
            kv6::NodeView[g[0]][g[1]][kLinkOutX + g[2]] = 2;
            ++kvtest::Of(F()).SelectBeam();
        }
        kvtest::Of(F()).SelectMembX() = (*girders.begin())[0];
        kvtest::Of(F()).SelectMembY() = (*girders.begin())[1];
        kvtest::Of(F()).SelectBeamXY() = (*girders.begin())[2];
    }
    // Goes through the node's index into the table and returns a reference, so tests can change
    // the stored row. The node must have a column, because a negative index is not checked;
    // Girder() has the same condition.
    ColumnRow& Col(int x, int y) { return ColumnInfo[NodeInfo[x][y][kNodeColumn]]; }
    BeamRow& Girder(int x, int y, int xy) { return BeamInfo[NodeInfo[x][y][kNodeBeamX + xy]]; }

    // Answers the column dialog with edit, then OK (false: cancel).
    void AnswerColumn(const std::function<bool(TInpColDlg&)>& edit) {
        // The lambda keeps a copy of edit, but what edit captured by reference still belongs to
        // the test, so the command must run while those variables live. The result 2 stands for
        // cancel; a wrong dialog type also ends that way. After OK the result must be 1, which
        // shows that the dialog accepted the input.
        kvtest::Of(F()).ExecFloorDialog() = [edit](QWidget& w) {
            auto* d = dynamic_cast<TInpColDlg*>(&w);
            EXPECT_NE(d, nullptr);
            if (!d || !edit(*d)) return 2;
            d->OKBtnClick();
            EXPECT_EQ(d->result(), 1);
            return d->result();
        };
    }
    void AnswerGirder(const std::function<bool(TInpBeamDlg&)>& edit) {
        // Works as the column answer does and replaces whatever answer was installed before, so a
        // test can switch between the two kinds of members.
        kvtest::Of(F()).ExecFloorDialog() = [edit](QWidget& w) {
            auto* d = dynamic_cast<TInpBeamDlg*>(&w);
            EXPECT_NE(d, nullptr);
            if (!d || !edit(*d)) return 2;
            d->BtnOkClick();
            EXPECT_EQ(d->result(), 1);
            return d->result();
        };
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(InputColBeamTest, ColumnsSingleOnUpperFloorGetsAllButFoundationOnLowestAllEight) {
    // The foundation list is counted from 1, so item 0 of the combo box stands for entry 1, and
    // the check below expects 1.
    FootAList[1].Name = QStringLiteral("F1");
    FootAList[1].Data.fill(0);
    FootAList[1].Data[0] = 2000;
    nFootA = 1;
    for (int floor : {0, 1}) {
        SCOPED_TRACE(floor);
        nCurKai = floor;
        LoadFloor(floor, 1);
        UpdateFloor();
        // The floor's file holds the first section only.
        kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 700, 700);
        ClearCounters();
        SelectColumns({{1, 0}});
        // A copy, not a reference, so the values from before the command are still there to
        // compare with.
        const ColumnRow before = Col(1, 0);
        std::array<bool, kColGroups> ticked{}, enabled{};
        QString label;
        AnswerColumn([&](TInpColDlg& d) {
            label = d.LabelNumMemb->text();
            for (int g = 0; g < kColGroups; ++g) {
                ticked[g] = d.ChkSel[g]->isChecked();
                enabled[g] = d.ChkSel[g]->isEnabled();
            }
            d.CboMark->setCurrentIndex(1);
            // Angles are stored in hundredths and wind values in tenths: 15 becomes 1500 and 2.5
            // becomes 25.
            d.Edit2->setText(QStringLiteral("15"));
            d.EditW0->setText(QStringLiteral("2.5"));
            d.RadFoot1->setChecked(true);
            d.CboFoot1->setCurrentIndex(0);
            return true;
        });
        F().Input().InputColumn();
        EXPECT_EQ(label, QStringLiteral("1"));
        for (int g = 0; g < kColGroups; ++g) {
            // On floor 0 the condition holds for all groups, on floor 1 for all but the
            // foundation. The boxes are disabled in both cases, so with one member the user cannot
            // change which groups apply.
            EXPECT_EQ(ticked[g], g != kColGroupFoot || floor == 0) << g;
            EXPECT_FALSE(enabled[g]) << g;
        }
        const ColumnRow& c = Col(1, 0);
        EXPECT_EQ(ColumnName[c[kColSection]].section(';', 0, 0), QStringLiteral("C2"));
        EXPECT_EQ(c[kColAngle], 1500);
        EXPECT_EQ(c[kColWind], 25);
        // The dialog gets the same foundation input on both floors, but the upper floor must keep
        // its old values because that group is not ticked there.
        EXPECT_EQ(c[kColFoundation], floor == 0 ? 1 : before[kColFoundation]);
        EXPECT_EQ(c[kColFoundEntry], floor == 0 ? 1 : before[kColFoundEntry]);
        // The command ends the selection itself: the mark returns to 1, the count to 0 and the
        // clicked point to -1.
        EXPECT_EQ(kv6::NodeView[1][0][kLinkColumn], 1);
        EXPECT_EQ(kvtest::Of(F()).SelectCol(), 0);
        EXPECT_EQ(kvtest::Of(F()).SelectMembX(), -1);
        // One increment per command whatever changed.
        EXPECT_EQ(Counters(), (TCounters{1, 1, 0, 1, 1, 1, 0, 0}));
    }
}

TEST_F(InputColBeamTest, ColumnsSelfWeightRaisedAtOpenEvenWhenCancelled) {
    // A weight factor of 0 is replaced by 100, shown as 1.0. The text is read inside the answer,
    // so the replacement must happen before the dialog runs; it stays after a cancel and moves no
    // counter.
    Col(0, 0)[kColWeight] = 0;
    SelectColumns({{0, 0}});
    QString shown;
    AnswerColumn([&](TInpColDlg& d) {
        shown = d.Edit1->text();
        return false;
    });
    F().Input().InputColumn();
    EXPECT_EQ(Col(0, 0)[kColWeight], 100);
    EXPECT_EQ(shown.toDouble(), 1.0);
    EXPECT_EQ(kv6::NodeView[0][0][kLinkColumn], 1); // the selection ended
    EXPECT_EQ(Counters(), (TCounters{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(InputColBeamTest, SeveralMembersWithNoGroupTickedChangeNothing) {
    SelectColumns({{0, 0}, {1, 0}, {2, 1}});
    // A copy of the whole table, so the later comparison also catches a change to a column that
    // was not selected.
    const auto columns = ColumnInfo;
    QString label;
    bool anyTicked = false;
    AnswerColumn([&](TInpColDlg& d) {
        label = d.LabelNumMemb->text();
        for (QCheckBox* c : d.ChkSel) anyTicked = anyTicked || c->isChecked();
        d.CboMark->setCurrentIndex(1);
        d.Edit2->setText(QStringLiteral("20"));
        // OK is pressed here, unlike in a cancelled dialog, so only the missing ticks keep the new
        // mark and angle from being stored.
        return true;
    });
    F().Input().InputColumn();
    EXPECT_EQ(label, QStringLiteral("3"));
    EXPECT_FALSE(anyTicked);
    EXPECT_EQ(ColumnInfo, columns);
    EXPECT_EQ(Counters(), (TCounters{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kv6::NodeView[2][1][kLinkColumn], 1);

    // Both girders start at the same node, one in X and one in Y, so their selection marks lie in
    // different fields of one node.
    SelectGirders({{0, 0, 0}, {0, 0, 1}});
    const auto girders = BeamInfo;
    AnswerGirder([](TInpBeamDlg& d) {
        d.CboBeamMark->setCurrentIndex(1);
        d.Edit23->setText(QStringLiteral("1.5"));
        return true;
    });
    F().Input().InputBeam();
    EXPECT_EQ(BeamInfo, girders);
    EXPECT_EQ(Counters(), (TCounters{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kv6::NodeView[0][0][kLinkOutY], 1);
}

// Each kind of change, made on two selected members with only its group
// ticked, raises its counters by one.
TEST_F(InputColBeamTest, CounterTableOfColumnsAndGirders) {
    FootAList[1].Name = QStringLiteral("F1");
    FootAList[1].Data.fill(0);
    FootAList[1].Data[0] = 2000;
    nFootA = 1;
    // Several rows below choose item 1 of a combo box, so the lists are given entries before the
    // dialogs open.
    kvtest::AddMemberLoad(5, QStringLiteral("L"), 10);
    kvtest::AddSlabLoad(QStringLiteral("S1"), 300, 200);
    nWallList2 = 1;
    // One row is one change: group is the index of the tick box in ChkSel, edit sets the controls,
    // and moved holds the counters that the change must raise on two members together.
    struct TRow {
        const char* what;
        bool column;
        int group;
        std::function<void(QDialog&)> edit;
        TCounters moved;
    };
    // The wrappers give column and girder edits one common type. The casts are unchecked, so the
    // column flag of a row must match the wrapper it uses.
    auto col = [](std::function<void(TInpColDlg&)> f) {
        return [f](QDialog& d) { f(static_cast<TInpColDlg&>(d)); };
    };
    auto beam = [](std::function<void(TInpBeamDlg&)> f) {
        return [f](QDialog& d) { f(static_cast<TInpBeamDlg&>(d)); };
    };
    // The three usual outcomes. A change that raises Pre raises Calc too, while str raises
    // neither. No row in the table expects Memb or Ex to move.
    const TCounters calc{1, 1, 0, 0, 1, 0, 0, 0}, pre{1, 1, 0, 1, 1, 0, 0, 0}, str{1, 1, 0, 0, 0, 1, 0, 0};
    const std::vector<TRow> rows = {
        {"column mark", true, kColGroupMark, col([](TInpColDlg& d) { d.CboMark->setCurrentIndex(1); }), pre},
        {"column load", true, kColGroupLoad, col([](TInpColDlg& d) { d.CboLoadNum->setCurrentIndex(1); }),
         calc},
        {"column weight", true, kColGroupWeight, col([](TInpColDlg& d) { d.Edit1->setText("1.2"); }), calc},
        {"column angle", true, kColGroupAngle, col([](TInpColDlg& d) { d.Edit2->setText("10"); }), str},
        {"column joints", true, kColGroupPin, col([](TInpColDlg& d) { d.CboPinUX->setCurrentIndex(1); }),
         str},
        {"column wind", true, kColGroupWind, col([](TInpColDlg& d) { d.EditW0->setText("3"); }), calc},
        {"column direct", true, kColGroupDirect, col([](TInpColDlg& d) {
             d.ChkZodaiX->setChecked(true);
             d.EditZodaiX->setText("1.5");
         }),
         calc},
        {"column foundation", true, kColGroupFoot, col([](TInpColDlg& d) { d.RadFoot1->setChecked(true); }),
         TCounters{1, 1, 0, 0, 0, 0, 0, 0}},
        {"girder mark", false, kGrpMark, beam([](TInpBeamDlg& d) { d.CboBeamMark->setCurrentIndex(1); }),
         pre},
        {"girder continuity", false, kGrpMark, beam([](TInpBeamDlg& d) { d.ChkMatCtrl->setChecked(true); }),
         pre},
        {"girder wall", false, kGrpWall, beam([](TInpBeamDlg& d) {
             d.ChkWallExist->setChecked(true);
             d.Edit1->setText("150");
         }),
         calc},
        {"girder wall bar", false, kGrpWall, beam([](TInpBeamDlg& d) { d.CboWallBar->setCurrentIndex(1); }),
         TCounters{1, 1, 0, 0, 0, 0, 1, 0}},
        {"girder load", false, kGrpLoad, beam([](TInpBeamDlg& d) { d.CboLoadNum->setCurrentIndex(1); }),
         calc},
        {"girder weight", false, kGrpWeight, beam([](TInpBeamDlg& d) { d.Edit23->setText("1.4"); }), calc},
        {"girder cantilever slab", false, kGrpCanti, beam([](TInpBeamDlg& d) {
             d.CboCantiInfo->setCurrentIndex(1);
             d.Edit22->setText("900");
         }),
         calc},
        {"girder joints", false, kGrpPin, beam([](TInpBeamDlg& d) { d.CboLeftPin->setCurrentIndex(1); }),
         str},
        {"girder wind", false, kGrpWind, beam([](TInpBeamDlg& d) {
             d.CboWind->setCurrentIndex(1);
             d.EditW[0]->setText("0.8");
         }),
         calc},
        {"girder direct", false, kGrpDirect, beam([](TInpBeamDlg& d) {
             d.ChkZodai->setChecked(true);
             d.EditZodai->setText("1.5");
         }),
         calc},
    };
    // The rows build on each other, as the model is not reset between them. An unchanged value in
    // a ticked group raises nothing: the wall bar row ticks the same group as the wall row before
    // it, but expects Mat without Calc because the wall of 150 is already there. A new row must
    // therefore set a value that differs from what earlier rows left.
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.what);
        ClearCounters();
        if (r.column) {
            SelectColumns({{0, 0}, {1, 1}});
            AnswerColumn([&](TInpColDlg& d) {
                // With several members no group starts ticked, so a single click ticks the one
                // under test and leaves the others out.
                d.ChkSel[r.group]->click();
                r.edit(d);
                return true;
            });
            F().Input().InputColumn();
        } else {
            SelectGirders({{0, 0, 0}, {1, 0, 0}});
            AnswerGirder([&](TInpBeamDlg& d) {
                d.ChkSel[r.group]->click();
                r.edit(d);
                return true;
            });
            F().Input().InputBeam();
        }
        EXPECT_EQ(Counters(), r.moved);
    }
    // The changes stand on both members.
    EXPECT_EQ(Col(1, 1)[kColPinTopX], 1);
    EXPECT_EQ(Girder(1, 0, 0)[kBeamWallBar], 1);
    EXPECT_EQ(Girder(1, 0, 0)[kBeamWallThick], 150);
    EXPECT_EQ(NodeInfo[1][0][kNodeContinuityX], 1);
}

// A girder's joints patch its W2 record in place; a record that does not
// lie wholly inside the file marks the analysis model for a rebuild and
// nothing later is patched.
TEST_F(InputColBeamTest, GirdersPatchTheirWorkFileRecordOrAskForARebuild) {
    const QString w2 = WorkFileName(kBeamWorkFile);
    struct TCase {
        const char* what;
        int fileBytes;
        int first, second; // W2 records of the two selected girders
        bool patched;
    };
    // Records count from 1, so record r starts at (r - 1) * kBeamRecordBytes. With three records
    // in the file, 2 and 3 fit and 9 starts past the end. In the third case record 3 starts
    // inside, but only 30 of its bytes exist. Record 0 would start before the file. The failing
    // cases name the bad record first, so the valid second one must stay unpatched.
    const std::vector<TCase> cases = {
        {"inside", 3 * kBeamRecordBytes, 2, 3, true},
        {"beyond the file", 3 * kBeamRecordBytes, 9, 2, false},
        {"starts inside, ends past the end", 2 * kBeamRecordBytes + 30, 3, 1, false},
        {"record 0", 3 * kBeamRecordBytes, 0, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = Pattern(c.fileBytes);
        PutFile(w2, before);
        // Set again for each case, so that no case depends on the state the previous command left.
        bRsltPre = true;
        ClearCounters();
        Girder(0, 0, 0)[kBeamNumber] = static_cast<int16_t>(c.first);
        Girder(1, 0, 0)[kBeamNumber] = static_cast<int16_t>(c.second);
        // The case before left the joints at 1; without this reset choosing 1 again would be no
        // change and nothing would be patched.
        Girder(0, 0, 0)[kBeamJointStart] = Girder(1, 0, 0)[kBeamJointStart] = 0;
        SelectGirders({{0, 0, 0}, {1, 0, 0}});
        AnswerGirder([](TInpBeamDlg& d) {
            d.ChkSel[kGrpPin]->click();
            d.CboLeftPin->setCurrentIndex(1);
            return true;
        });
        F().Input().InputBeam();
        // The model takes the new joint in all cases; only the way it reaches the work file
        // differs.
        EXPECT_EQ(Girder(1, 0, 0)[kBeamJointStart], 1);
        const QByteArray after = FileBytes(w2);
        ASSERT_EQ(after.size(), before.size());
        // A rebuild is asked for through nModPre, once for the command. nModStr rises in both
        // outcomes because the joints changed either way.
        EXPECT_EQ(nModPre, c.patched ? 0 : 1);
        EXPECT_EQ(nModStr, 1);
        if (!c.patched) {
            EXPECT_EQ(after, before);
            continue;
        }
        for (int r : {c.first, c.second}) {
            const qint64 at = qint64(r - 1) * kBeamRecordBytes;
            // Word 21 of the record, at byte 42, holds the left joint. Words 0 and 12 are samples
            // of data that a change of joints must leave alone.
            EXPECT_EQ(Word(after, at + 2 * 21), 1) << r; // left joint
            EXPECT_EQ(Word(after, at + 0), Word(before, at + 0));
            EXPECT_EQ(Word(after, at + 2 * 12), Word(before, at + 2 * 12));
        }
        // Outside the two data parts every byte stands.
        QByteArray masked = after;
        for (int r : {c.first, c.second})
            masked.replace(qint64(r - 1) * kBeamRecordBytes, 2 * kBeamDataItems,
                           before.mid(qint64(r - 1) * kBeamRecordBytes, 2 * kBeamDataItems));
        EXPECT_EQ(masked, before);
    }
}

TEST_F(InputColBeamTest, ColumnAngleIsPatchedIntoW3) {
    const QString w3 = WorkFileName(kColumnWorkFile);
    const QByteArray before = Pattern(2 * kColumnRecordBytes);
    PutFile(w3, before);
    bRsltPre = true;
    // Record 2 is used so that a write to the wrong record would hit record 1, which must stay the
    // same.
    Col(1, 0)[kColNumber] = 2;
    SelectColumns({{1, 0}});
    AnswerColumn([](TInpColDlg& d) {
        d.Edit2->setText("12.5");
        return true;
    });
    F().Input().InputColumn();
    const QByteArray after = FileBytes(w3);
    EXPECT_EQ(nModPre, 0);
    // The angle is word 7 of the record, at byte 14 from its start, and is stored in hundredths:
    // 12.5 becomes 1250.
    EXPECT_EQ(Word(after, kColumnRecordBytes + 2 * 7), 1250);
    EXPECT_EQ(after.left(kColumnRecordBytes), before.left(kColumnRecordBytes));
    // Checks the rest of record 2 behind its data part, so the patch may touch nothing but the
    // data words.
    EXPECT_EQ(after.mid(kColumnRecordBytes + 2 * kColumnDataItems),
              before.mid(kColumnRecordBytes + 2 * kColumnDataItems));
}

TEST_F(InputColBeamTest, MultiOpeningWallGetsItsOwnOpeningEntry) {
    // Starts with an empty list, so the new openings must land in entry 1, the first one, and the
    // count must go from 0 to 1.
    for (auto& e : WallList3) e.fill(0);
    nWallList3 = 0;
    // A stored reference beyond the list is taken as none.
    Girder(0, 0, 0)[kBeamWall] = kWallMultiOpen;
    Girder(0, 0, 0)[kBeamWallThick] = 150;
    // With no entries in the list, 77 refers to nothing; the dialog must open with reference 0 and
    // with all 25 opening values at zero.
    Girder(0, 0, 0)[kBeamWallOpen] = 77;
    SelectGirders({{0, 0, 0}});
    int16_t openAtOpen = -1;
    std::array<int16_t, 25> openings{};
    AnswerGirder([&](TInpBeamDlg& d) {
        // Both values are copied before the answer enters anything, so they show what the dialog
        // was opened with.
        openAtOpen = d.Temp[15];
        openings = d.TempWallOpen;
        std::array<int16_t, 25> o{};
        // The first value marks the entry as in use; the later loop that fills the list sets the
        // same field.
        o[0] = 1;
        o[1] = 500;
        o[2] = 900;
        d.Form.TempWallOpen = o;
        return true;
    });
    F().Input().InputBeam();
    EXPECT_EQ(openAtOpen, 0);
    EXPECT_EQ(openings, (std::array<int16_t, 25>{}));
    const BeamRow& g = Girder(0, 0, 0);
    EXPECT_EQ(g[kBeamWall], kWallMultiOpen);
    // Stops the test if the wall did not get entry 1, since the checks below read that entry
    // directly.
    ASSERT_EQ(g[kBeamWallOpen], 1);
    EXPECT_EQ(nWallList3, 1);
    EXPECT_EQ(WallList3[1][1], 500);
    EXPECT_EQ(WallList3[1][2], 900);

    // With every entry in use the wall cannot be kept: it is dropped, not
    // turned into a wall without openings.
    for (int i = 1; i <= 200; ++i) WallList3[i][0] = 1;
    nWallList3 = 200;
    // -1 means no wall. The girder starts without one, and the refused wall must leave it that
    // way.
    Girder(1, 0, 0)[kBeamWall] = -1;
    SelectGirders({{1, 0, 0}});
    AnswerGirder([](TInpBeamDlg& d) {
        d.ChkWallExist->setChecked(true);
        d.Edit1->setText("150");
        d.CboWallInput->setCurrentIndex(kWallMultiOpen);
        d.Form.TempWallOpen[0] = 1;
        return true;
    });
    F().Input().InputBeam();
    EXPECT_EQ(Girder(1, 0, 0)[kBeamWall], -1);
    EXPECT_EQ(Girder(1, 0, 0)[kBeamWallOpen], 0);
    // The dialog still closes with OK, so the message box is what tells the user that the wall was
    // dropped.
    EXPECT_FALSE(boxes.LastText().isEmpty());
}

// Stored references outside their lists preselect the first item.
TEST_F(InputColBeamTest, BadStoredIndexesPreselectTheFirstItem) {
    kvtest::AddSlabLoad(QStringLiteral("S1"), 300, 200);
    // The section, load and foundation references all point past their short lists. The foundation
    // kind itself is valid, but its entry 29 is not, so the dialog falls back to RadFoot0.
    Col(0, 0)[kColSection] = 40;
    Col(0, 0)[kColLoad] = 45;
    Col(0, 0)[kColFoundation] = 1;
    Col(0, 0)[kColFoundEntry] = 29;
    SelectColumns({{0, 0}});
    AnswerColumn([](TInpColDlg& d) {
        EXPECT_EQ(d.CboMark->currentIndex(), 0);
        EXPECT_EQ(d.CboLoadNum->currentIndex(), 0);
        EXPECT_TRUE(d.RadFoot0->isChecked());
        return false;
    });
    F().Input().InputColumn();

    // The negative section tests the lower bound, while the slab and load references test the
    // upper one.
    Girder(0, 0, 0)[kBeamSection] = -5;
    Girder(0, 0, 0)[kBeamCantiSlab] = 33;
    Girder(0, 0, 0)[kBeamLoad] = 60;
    SelectGirders({{0, 0, 0}});
    AnswerGirder([](TInpBeamDlg& d) {
        EXPECT_EQ(d.CboBeamMark->currentIndex(), 0);
        // The dialog's working value must be 0 as well as the list position; otherwise the bad
        // reference could come back with OK.
        EXPECT_EQ(d.Temp[21], 0);
        EXPECT_EQ(d.CboCantiSlab->currentIndex(), 0);
        EXPECT_EQ(d.CboLoadNum->currentIndex(), 0);
        return false;
    });
    F().Input().InputBeam();
    // Both dialogs were cancelled, so showing the first item in place of a bad reference must not
    // count as a change.
    EXPECT_EQ(Counters(), (TCounters{0, 0, 0, 0, 0, 0, 0, 0}));
    // The global girder dialog must hold no name pointer once the command is over.
    EXPECT_EQ(InpBeamDlg->TempName, nullptr);
}

} // namespace
