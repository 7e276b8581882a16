// Looking at a list changes nothing: every list editor of KV6 opened on the
// two samples, switched to データ更新, stepped through every entry and closed
// leaves the document as it was (no change counted, every list and its
// names as stored, the results kept).
#include "MainFormFixture.h"
#include "common/gui/ListEditorControls.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// A copy by value of the stored lists, so that one defaulted comparison finds a change in any of
// them. The test takes one Snapshot per floor and compares a new one with it after each editor
// command.
struct TLists {
    decltype(ColumnList) columns;
    decltype(BeamList) beams;
    decltype(SubBeamList) subBeams;
    QStringList names;
    std::vector<std::array<int16_t, 5>> totals;
    std::vector<int32_t> loads;
    bool operator==(const TLists&) const = default;
};

TLists Snapshot() {
    TLists l;
    l.columns = ColumnList;
    l.beams = BeamList;
    l.subBeams = SubBeamList;
    l.names = ColumnName + BeamName + SubBeamName + SlabName;
    // Of a slab only its name and TotalLoad enter the comparison.
    for (const auto& s : SlabList) l.totals.push_back(s.TotalLoad);
    // The loads are flattened in list order, so a reordered, added or dropped load shows up as
    // well as an edited value.
    for (const auto& m : MemberLoad) {
        l.loads.push_back(m.UserNum);
        l.loads.push_back(m.WLoad);
        l.loads.insert(l.loads.end(), m.Data.begin(), m.Data.end());
    }
    return l;
}

class ListLookTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(ListLookTest, EveryListEditorLookedThroughChangesNothing) {
    for (const char* name : {"Sample.kve", "SteelSample.kve"}) {
        SCOPED_TRACE(name);
        // Torn down by hand so that each sample starts on a fresh fixture; on the first pass this
        // undoes the fixture's own SetUp.
        TearDown();
        auto& f = Start(QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/") + QString::fromLatin1(name)));
        MakeForms();
        f.FormPaint();
        ASSERT_EQ(nModify, 0);
        int stepped = 0;
        kvtest::Of(f).ExecFloorDialog() = [&](QWidget& d) {
            auto* e = dynamic_cast<kv::TListEditorDlg*>(&d);
            if (!e) return 0;
            // データ更新, then every entry in turn, then 閉じる.
            if (e->CboName->count() > 0) e->CboModeClick(1);
            // Starts at 1 because one entry is already current: a list of four is stepped three
            // times.
            for (int i = 1; i < e->CboName->count(); ++i) {
                e->SBNextClick();
                ++stepped;
            }
            e->OkBtnClick();
            return e->result();
        };
        for (int floor = 0; floor <= JikuKaiNum[2]; ++floor) {
            SCOPED_TRACE(floor);
            f.Floors().Select(floor);
            // Taken after the floor switch, so a difference can only come from the editors.
            const TLists before = Snapshot();
            for (const char* command : {"DefCol1", "DefBeam1", "DefSubBeam1", "DefSlab1", "DefBeamLoad1"}) {
                SCOPED_TRACE(command);
                // The count before the command pins a message box on the editor that raised it.
                const std::size_t shown = boxes.Boxes().size();
                f.Commands().Run(command);
                EXPECT_EQ(boxes.Boxes().size(), shown) << boxes.LastText().toStdString();
                EXPECT_EQ(nModify, 0);
                EXPECT_EQ(nModGeom + nModPre + nModCalc + nModStr + nModMat, 0);
                EXPECT_TRUE(Snapshot() == before);
            }
        }
        // Without this the test would pass even if no editor had ever stepped.
        EXPECT_GT(stepped, 0);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    }
}

} // namespace
