// KVW2's main beam input command on the box building: the groups applied to
// the selected beams through the dialog, the change counters they raise,
// the W2 records patched while the frames stay valid (and what marks the
// frames stale instead), and the end of the selection.
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/InpBeam.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kvw2;

namespace {

// The four beams of the box on floor 0: [x, y, direction].
constexpr int kBoxBeams[4][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};

BeamRow& BoxBeam(int line) {
    const auto& b = kBoxBeams[line];
    return BeamInfo[static_cast<std::size_t>(NodeInfo[b[0]][b[1]][kNodeBeamX + b[2]])];
}

// An unopenable file gives an empty array, which W2Word turns into -9999 rather than a read out of
// bounds.
QByteArray W2Bytes() {
    QFile f(WorkFileName(kBeamWorkFile));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records count from 1 and words from 0, two bytes each, low byte first: record 2, word 3 starts
// at kBeamWorkBytes + 6. A file too short for the word gives -9999. The record must be at least 1,
// as a lower one gives a negative offset.
int16_t W2Word(const QByteArray& bytes, int record, int word) {
    const qsizetype at = static_cast<qsizetype>(record - 1) * kBeamWorkBytes + 2 * word;
    return bytes.size() >= at + 2 ? qFromLittleEndian<int16_t>(bytes.constData() + at) : int16_t(-9999);
}

class WallInputBeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&cv, &cv);
        kvw2test::BoxBuilding();
        UpdateFloor();
        // The frames built and valid, floor 0 current.
        NumberMembers();
        // The frames are built from numbered members, and the W2 file written after them is the
        // baseline the tests compare with.
        MakeFrames();
        ASSERT_EQ(nMsg, 0);
        MakeBeamWorkFile();
        LoadFloor(0, 1);
        UpdateFloor();
        bRsltPre = true;
        // Zeroed last, so that whatever the tests read in the counters was raised by the command
        // and not by the setup.
        nModify = nModGeom = nModPre = nModCalc = nModMat = 0;
    }
    void TearDown() override { form.reset(); }

    // Selects the box's beams of the lines given, the last one picked.
    void Select(std::initializer_list<int> lines) {
        for (int line : lines) {
            const auto& b = kBoxBeams[line];
            kvw2::NodeView[b[0]][b[1]][3 + b[2]] = 2;
            form->Plan().SelectMembX = b[0];
            form->Plan().SelectMembY = b[1];
            form->Plan().SelectBeamXY = b[2];
        }
        // The count has to match the flags set above, so a line must not be given twice.
        form->Plan().SelectBeam = static_cast<int>(lines.size());
    }
    // Runs the command; fill sets the dialog, then "完了" (or "中止").
    int Run(const std::function<void(TInpBeamDlg&)>& fill, bool cancel = false) {
        // Counts the dialogs opened, which lets a test tell a cancelled dialog (1) from a command
        // that opened none (0).
        int shown = 0;
        form->Hooks().ExecDialog = [&](QDialog& d) {
            ++shown;
            auto& dlg = dynamic_cast<TInpBeamDlg&>(d);
            // Cleared first, so that the result returned below comes from BtnOkClick alone.
            dlg.setResult(0);
            if (fill) fill(dlg);
            if (cancel) return 0;
            dlg.BtnOkClick();
            return dlg.result();
        };
        InputBeam(*form);
        // The hook refers to locals of this call and must not outlive it.
        form->Hooks().ExecDialog = nullptr;
        return shown;
    }
    // With several beams selected, only ticked groups are applied. The tests that select a single
    // beam change it without ticking.
    static void Tick(TInpBeamDlg& dlg, int group) { dlg.ChkSel[group]->setChecked(true); }
    static void WallWithDoor(TInpBeamDlg& dlg) {
        dlg.ChkWallExist->setChecked(true);
        dlg.CboWallInput->setCurrentIndex(kWallOneOpening);
        dlg.Edit1->setText("180");
        dlg.Edit2->setText("0.4");
        const char* open[4] = {"1500", "900", "0", "2000"};
        for (int i = 0; i < 4; ++i) dlg.EditOpen1[i]->setText(open[i]);
        dlg.Edit30->setText("100");
        dlg.Edit31->setText("150");
    }

    kv::TRecordingCanvas cv{4000, 4000};
    kv::TBoxAnswerer boxes;
    std::unique_ptr<TMainForm> form;
};

TEST_F(WallInputBeamTest, WallEditKeepsTheFramesAndPatchesW2AsARebuildWould) {
    Select({0, 1, 2, 3});
    ASSERT_EQ(Run([](TInpBeamDlg& dlg) {
                  Tick(dlg, kGrpWall);
                  Tick(dlg, kGrpWeight);
                  WallWithDoor(dlg);
                  dlg.Edit23->setText("1.2");
              }),
              1);
    EXPECT_EQ(nModPre, 0);
    EXPECT_GT(nModify, 0);
    EXPECT_GT(nModCalc, 0);
    EXPECT_EQ(nModMat, 0);
    // Read before the rebuild below overwrites the file.
    const QByteArray patched = W2Bytes();
    for (int line = 0; line < 4; ++line) {
        const BeamRow& b = BoxBeam(line);
        EXPECT_EQ(b[kBeamWall], kWallOneOpening);
        EXPECT_EQ(b[3], 180);
        EXPECT_EQ(b[4], 400);
        EXPECT_EQ(b[24], 100);
        EXPECT_EQ(b[25], 150);
        EXPECT_EQ(b[kBeamWeight], 120);
        const int n = b[kBeamNumber];
        // Words 2 to 8 and 16 to 19 sit at the same index in the record as in the beam row; the
        // later words do not, such as item 30 in word 26.
        for (int w = 2; w <= 8; ++w) EXPECT_EQ(W2Word(patched, n, w), b[w]) << line << " " << w;
        for (int w = 16; w <= 19; ++w) EXPECT_EQ(W2Word(patched, n, w), b[w]) << line << " " << w;
        // The end distances stay in mm.
        EXPECT_EQ(W2Word(patched, n, 20), 100);
        EXPECT_EQ(W2Word(patched, n, 21), 150);
        // The weight is stored in hundredths: 1.2 typed in the dialog becomes 120.
        EXPECT_EQ(W2Word(patched, n, 22), 120);
        EXPECT_EQ(W2Word(patched, n, 26), b[30]);
    }
    // A rebuild from the floor files writes the same records.
    form->DocumentSide().SaveKai(-1);
    // The rebuild reads the floor files, so the edited floor has to be saved first.
    MakeBeamWorkFile();
    EXPECT_EQ(W2Bytes(), patched);
    // The selection has ended.
    EXPECT_EQ(form->Plan().SelectBeam, 0);
    EXPECT_EQ(form->Plan().SelectMembX, -1);
    EXPECT_EQ(kvw2::NodeView[0][0][3], 1);
}

TEST_F(WallInputBeamTest, WhatW2CannotFollowMarksTheFramesStale) {
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void(TInpBeamDlg&)> fill;
    };
    const Case cases[] = {
        {"support", nullptr, [](TInpBeamDlg& dlg) { dlg.ChkSup1->setChecked(true); }},
        {"mark", nullptr, [](TInpBeamDlg& dlg) { dlg.CboBeamMark->setCurrentIndex(1); }},
        {"beam not numbered", [] { BoxBeam(1)[kBeamNumber] = 0; },
         [](TInpBeamDlg& dlg) { dlg.Edit1->setText("200"); }},
        {"record beyond W2", [] { BoxBeam(1)[kBeamNumber] = 500; },
         [](TInpBeamDlg& dlg) { dlg.Edit1->setText("200"); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh building, valid frames and zeroed counters, since the case
        // before has left nModPre raised.
        SetUp();
        BeamName << QStringLiteral("G2;1");
        BeamList[1] = BeamList[0];
        // The second mark differs from the first in this column, so choosing it is a real change
        // of section.
        BeamList[1][3] = 700;
        // Taken before the beam's number is damaged, to show that a refused patch leaves no byte
        // changed.
        const QByteArray before = W2Bytes();
        if (c.before) c.before();
        Select({1});
        Run(c.fill);
        EXPECT_GT(nModPre, 0) << c.what;
        EXPECT_EQ(W2Bytes(), before) << c.what;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
    }
}

TEST_F(WallInputBeamTest, FailedW2PatchKeepsTheEditsAndTellsTheUser) {
    // W2 cannot be opened: a folder stands in its place.
    QFile::remove(WorkFileName(kBeamWorkFile));
    // The file has to be removed first, because mkdir fails on a name already taken.
    ASSERT_TRUE(QDir().mkdir(WorkFileName(kBeamWorkFile)));
    Select({0});
    Run([](TInpBeamDlg& dlg) { dlg.Edit1->setText("250"); });
    EXPECT_EQ(BoxBeam(0)[3], 250);
    EXPECT_EQ(nModPre, 1);
    EXPECT_GT(nModify, 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Left standing, the folder would block the W2 file of a later setup.
    QDir().rmdir(WorkFileName(kBeamWorkFile));
}

TEST_F(WallInputBeamTest, SeveralBeamsTakeOnlyTheGroupsTicked) {
    bRsltPre = false;
    MemberLoad[3].UserNum = 7;
    nMemberLoad = 3;
    std::array<BeamRow, 4> rows{};
    for (int line = 0; line < 4; ++line) rows[line] = BoxBeam(line);

    // No group ticked: nothing changes and no counter moves.
    Select({0, 1, 2});
    ASSERT_EQ(Run([](TInpBeamDlg& dlg) { dlg.Edit1->setText("300"); }), 1);
    for (int line = 0; line < 4; ++line) EXPECT_EQ(BoxBeam(line), rows[line]) << line;
    EXPECT_EQ(nModify + nModGeom + nModCalc + nModPre + nModMat, 0);

    // Only the load group: item 11 alone, the walls stay each beam's own.
    Select({0, 1, 2});
    Run([](TInpBeamDlg& dlg) {
        Tick(dlg, kGrpLoad);
        dlg.CboLoadNum->setCurrentIndex(1);
    });
    for (int line = 0; line < 4; ++line) {
        BeamRow expect = rows[line];
        // The row takes the load's table index 3, not the list position 1 or the user number 7.
        if (line < 3) expect[kBeamLoad] = 3;
        EXPECT_EQ(BoxBeam(line), expect) << line;
    }
    // Raised once for the whole command, not once for each of the three beams.
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
}

TEST_F(WallInputBeamTest, WallClearedWithTheWallGroupRemovesIt) {
    Select({0});
    const BeamRow before = BoxBeam(0);
    Run([](TInpBeamDlg& dlg) { dlg.ChkWallExist->setChecked(false); });
    // Comparing the whole row shows that -1 in the wall item is the only change.
    BeamRow expect = before;
    expect[kBeamWall] = -1;
    EXPECT_EQ(BoxBeam(0), expect);
    // The other wall items are kept for a wall put back later.
    EXPECT_EQ(BoxBeam(0)[5], 2100);
}

TEST_F(WallInputBeamTest, FootingChangeMakesTheDocumentAndCalculationStale) {
    nFootBMax = 1;
    FootBList[1].Name = QStringLiteral("FB1");
    Select({2});
    Run([](TInpBeamDlg& dlg) { dlg.CboBase->setCurrentIndex(1); });
    EXPECT_EQ(BoxBeam(2)[41], 1);
    EXPECT_GT(nModify, 0);
    EXPECT_GT(nModGeom, 0);
    EXPECT_GT(nModCalc, 0);
    // Unlike a changed support or beam mark, a changed footing leaves the frames valid.
    EXPECT_EQ(nModPre, 0);
}

TEST_F(WallInputBeamTest, CancelEndsTheSelectionAndAPointWithoutBeamOpensNothing) {
    Select({0, 3});
    const BeamRow before = BoxBeam(0);
    EXPECT_EQ(Run([](TInpBeamDlg& dlg) { dlg.Edit1->setText("300"); }, true), 1);
    EXPECT_EQ(BoxBeam(0), before);
    EXPECT_EQ(form->Plan().SelectBeam, 0);
    // Beam 3 starts at [1, 0] in direction 1, hence entry 4.
    EXPECT_EQ(kvw2::NodeView[1][0][4], 1);
    // [1, 1] starts no beam in +X (it lies on the last X axis).
    form->Plan().SelectMembX = 1;
    form->Plan().SelectMembY = 1;
    form->Plan().SelectBeamXY = 0;
    EXPECT_EQ(Run(nullptr), 0);
}

} // namespace
