// The sub-beam dialog "小梁の入力" run from KVW2's floor-framing editor:
// what is typed reaches the sub-beam records of the span's pattern group by
// group, the member load list is edited from it, and the plan draws a wall
// entered there.
#include "common/SubGrid.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeamLoad.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/InputSubFrame.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

using Row = std::array<int16_t, 10>;

class WallSubBeamInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        CreateForms(form.get(), [this](QDialog& d) { return form->RunDialog(d); });
    }
    void TearDown() override {
        FreeForms();
        form.reset();
    }

    // One 6000 x 5000 span closed by beams, with the sub-beam sections B1
    // and B2, the slab mark S1 and a pattern of n x m divisions; returns the pattern's slot.
    int Start(int n, int m) {
        b = std::make_unique<TWallBuilding>();
        b->Axes({6000}, {5000}).Floors({"1F"});
        b->Section(QStringLiteral("G1"));
        B1 = static_cast<int>(SubBeamName.size());
        SubBeamName.append(QStringLiteral("B1;0"));
        SubBeamName.append(QStringLiteral("B2;1"));
        SlabName.append(QStringLiteral("S1;0"));
        b->Rectangle(0, 0, 1, 1);
        return b->Pattern(0, 0, n, m);
    }
    // Runs the framing command on the span with every sub-beam selected and
    // "入力"; fill answers the sub-beam dialog (return false to cancel it).
    void Input(const std::function<bool(kv::TInpSubBeamDlg&)>& fill) {
        UpdateFloor();
        ASSERT_EQ(nSpanList, 0);
        SpanList[0][4] = 2;
        form->Plan().SelectSubFrame = 1;
        form->Plan().SelectMembX = 0;
        shown = 0;
        form->Hooks().ExecDialog = [this, fill](QDialog& d) {
            if (auto* sub = dynamic_cast<kv::TInpSubBeamDlg*>(&d)) {
                ++shown;
                if (!fill(*sub)) return 2;
                sub->BtnOkClick();
                return sub->result();
            }
            if (auto* editor = dynamic_cast<kv::TSubForm*>(&d)) {
                editor->Edit.SelectAll();
                editor->InputSelected();
                editor->BtnOkClick();
                return editor->result();
            }
            if (loadList) return loadList(d);
            return 2;
        };
        InputSubFrame(*form);
        form->Hooks().ExecDialog = nullptr;
    }
    const Row& SubBeam(int k) const { return SlabInfo[NodeInfo[0][0][kNodeFraming]].Beam[k]; }

    void Draw() {
        form->Drawing().UpdateScale();
        form->Plan().bReDraw = true;
        form->Modes().SelectViewMode(1);
        cv.Clear();
        form->Drawing().ReDraw();
    }
    std::vector<QLine> Lines(kv::TColor c) const {
        std::vector<QLine> out;
        for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::Line))
            if (r.Pen.Color == c) out.emplace_back(r.Points[0], r.Points[1]);
        return out;
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TWallBuilding> b;
    kv::TRecordingCanvas cv{4000, 4000};
    kv::TBoxAnswerer boxes;
    std::function<int(QDialog&)> loadList; // the member load list editor's answer
    int B1 = -1;
    int shown = 0;
};

TEST_F(WallSubBeamInputTest, APartWallTypedInMillimetresIsStoredAsTypedAndDrawn) {
    // One sub-beam along X through the middle (points 2 and 3 of a 0 x 1
    // division), 6000 mm = 120 pixels at 50 mm a pixel.
    const int p = Start(0, 1);
    SlabInfo[p].Beam[1] = Row{2, 3, static_cast<int16_t>(B1), 0, 0, 0, 0, 0, -1, 0};
    Input([](kv::TInpSubBeamDlg& d) {
        // One sub-beam: every group applies and cannot be unticked.
        EXPECT_TRUE(d.chkWall->isChecked());
        EXPECT_FALSE(d.chkWall->isEnabled());
        EXPECT_EQ(d.CboBeamMark->currentText(), "B1");
        d.CboBeamMark->setCurrentIndex(1);
        d.ChkWallExist->setChecked(true);
        EXPECT_TRUE(d.Edit3->isEnabled());
        d.Edit1->setText("150");
        d.Edit2->setText("0.5");
        d.Edit3->setText("1000");
        d.Edit4->setText("2500");
        return true;
    });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(SubBeam(1), (Row{2, 3, static_cast<int16_t>(B1 + 1), 1, 150, 500, 1000, 2500, -1, 0}));

    Draw();
    const std::vector<QLine> sub = Lines(form->Settings().SubBeamColor);
    ASSERT_EQ(sub.size(), 1u);
    const std::vector<QLine> walls = Lines(form->Settings().WallColor);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].p1().x() - sub[0].p1().x(), 20);
    EXPECT_EQ(walls[0].p2().x() - sub[0].p1().x(), 70);
    EXPECT_EQ(walls[0].p1().y(), sub[0].p1().y());
}

TEST_F(WallSubBeamInputTest, SeveralSubBeamsWithOnlyTheLoadGroupChangeOnlyTheirLoad) {
    // Two sub-beams along X (points 2-3 and 4-5 of a 0 x 2 division), each
    // with a wall of its own; one member load, user number 1.
    const int p = Start(0, 2);
    const int load = b->MemberLoadEntry(QStringLiteral("設備"), 300);
    const Row first{2, 3, static_cast<int16_t>(B1), 2, 120, 250, 0, 0, -1, 0};
    const Row second{4, 5, static_cast<int16_t>(B1 + 1), 1, 150, 0, 500, 3000, -1, 0};
    SlabInfo[p].Beam[1] = first;
    SlabInfo[p].Beam[2] = second;
    Input([](kv::TInpSubBeamDlg& d) {
        // Several sub-beams: no group until ticked.
        EXPECT_TRUE(d.chkLoad->isEnabled());
        EXPECT_FALSE(d.CboLoadNum->isEnabled());
        EXPECT_FALSE(d.Edit1->isEnabled());
        d.chkLoad->click();
        EXPECT_EQ(d.CboLoadNum->itemText(1), "1");
        d.CboLoadNum->setCurrentIndex(1);
        d.CboBeamMark->setCurrentIndex(0);
        return true;
    });
    ASSERT_EQ(shown, 1);
    Row want1 = first, want2 = second;
    want1[kv::kSubBeamLoad] = want2[kv::kSubBeamLoad] = static_cast<int16_t>(load);
    EXPECT_EQ(SubBeam(1), want1);
    EXPECT_EQ(SubBeam(2), want2);

    // Cancelled: nothing changes.
    Input([](kv::TInpSubBeamDlg& d) {
        d.chkWall->click();
        d.ChkWallExist->setChecked(false);
        return false;
    });
    EXPECT_EQ(SubBeam(1), want1);
    EXPECT_EQ(SubBeam(2), want2);
}

TEST_F(WallSubBeamInputTest, ALoadAddedFromTheDialogIsOfferedCountedAndNotDeletable) {
    const int p = Start(0, 1);
    b->MemberLoadEntry(QStringLiteral("設備"), 300);
    SlabInfo[p].Beam[1] = Row{2, 3, static_cast<int16_t>(B1), 0, 0, 0, 0, 0, -1, 0};
    bool deleteOff = false;
    loadList = [&](QDialog& d) {
        auto& list = dynamic_cast<TDefBeamLoadDlg&>(d);
        deleteOff = !list.BtnDelete->isEnabled();
        EXPECT_EQ(list.Form.UserNum, 2);
        list.Form.EditWLoad = "2.5";
        EXPECT_TRUE(list.Form.Regist());
        return 1;
    };
    Input([&](kv::TInpSubBeamDlg& d) {
        // The list belongs to the floor: the change must reach the save
        // question even when the editor is cancelled afterwards.
        const int modify = nModify;
        d.LabelEditLoadClick();
        EXPECT_EQ(nModify, modify + 1);
        EXPECT_EQ(d.CboLoadNum->count(), 3);
        EXPECT_EQ(d.CboLoadNum->currentText(), "なし");
        EXPECT_EQ(d.CboLoadNum->itemText(2), "2");
        d.CboLoadNum->setCurrentIndex(2);
        return true;
    });
    EXPECT_TRUE(deleteOff);
    const int16_t added = SubBeam(1)[kv::kSubBeamLoad];
    ASSERT_GE(added, 0);
    EXPECT_EQ(MemberLoad[added].UserNum, 2);
    EXPECT_EQ(MemberLoad[added].WLoad, 250);
}

} // namespace
