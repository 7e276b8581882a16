// Removal of the slab and sub-beam marks that no floor uses: the counts over
// every floor file, deletion by the entries found, renumbering of the
// sub-beam marks once per pattern, and the floor files replaced together.
#include "mainwin/DelList.h"

#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

using kv::TBoxAnswer;
using namespace kv6;

namespace {

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

// A pattern at the span of grid point (ix, iy) in slot with the given
// sub-beam marks and slab marks.
void Pattern(int ix, int iy, int slot, const std::vector<int>& subBeams, const std::vector<int>& slabs = {}) {
    kvtest::PutPattern(ix, iy, slot);
    SubFrame& p = SlabInfo[slot];
    p.Data[20] = static_cast<int16_t>(subBeams.size());
    for (std::size_t b = 0; b < subBeams.size(); ++b) {
        p.Beam[b].fill(0);
        p.Beam[b][2] = static_cast<int16_t>(subBeams[b]);
    }
    p.Slab.fill(-1);
    p.Data[23] = static_cast<int16_t>(std::max<int>(0, int(slabs.size()) - 1));
    for (std::size_t k = 0; k < slabs.size(); ++k) p.Slab[k] = static_cast<int8_t>(slabs[k]);
}

// The sub-beam marks of a pattern as stored in floor f's file.
std::vector<int> StoredMarks(int f, int slot) {
    LoadFloor(f, 1);
    const SubFrame& p = SlabInfo[slot];
    std::vector<int> marks;
    for (int b = 0; b < p.Data[20] && b < kv::kSubFrameBeams; ++b) marks.push_back(p.Beam[b][2]);
    return marks;
}

class DelListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two X spans, one Y span, three floors.
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        SubBeamName = QStringList{"B1;0", "B2;1", "B3;2", "B4;3", "B5;4"};
        SlabName = QStringList{"S1;0", "S2;1", "S3;2", "", "S5;4"};
        nSlabList = 1;
        SlabList[0].Mark = {1, 0, -1};
        SlabList[1].Mark = {4, -1, 1};
    }
    // Changes floor f with edit and writes its file back.
    static void EditFloor(int f, const std::function<void()>& edit) {
        LoadFloor(f, 1);
        edit();
        SaveFloorFile(f);
    }
    kv::TBoxAnswerer boxes;
};

} // namespace

TEST_F(DelListTest, SlabMarkUsedOnlyByACantileverIsKept) {
    EditFloor(0, [] { Pattern(0, 0, 0, {}, {0}); });
    EditFloor(1, [] {
        // Girder X1-X2 on Y1 carries a cantilever slab S3.
        BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamCanti] = 1;
        BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamCantiSlab] = 2;
        // Counts beyond the pattern's tables and marks beyond the list count nothing.
        Pattern(1, 0, 1, {}, {4});
        SlabInfo[1].Data[23] = 70;
        Pattern(0, 0, 2, {}, {40});
    });
    LoadFloor(0, 1);
    TDelListDlg dlg;
    dlg.CurKai = 0;
    EXPECT_EQ(dlg.CountSlabUse(), 2);
    EXPECT_EQ(dlg.SlabInfo, (std::vector<int>{1, 0, 1, -1, 0}));

    dlg.btnSearchClick();
    EXPECT_EQ(Rows(dlg.lstMark), (QStringList{"S2", "S5"}));
    EXPECT_TRUE(dlg.btnDelete->isEnabled());
    boxes.Script({TBoxAnswer::Yes});
    dlg.btnDeleteClick();
    EXPECT_EQ(SlabName, (QStringList{"S1;0", "", "S3;2", "", ""}));
    EXPECT_EQ(dlg.Modified, 2);
    EXPECT_EQ(SlabList[0].Mark, (std::array<int16_t, 3>{-1, 0, -1}));
    EXPECT_EQ(SlabList[1].Mark, (std::array<int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(dlg.lstMark->count(), 0);

    // The emptied entries count -1 and are not found again.
    boxes.Clear();
    dlg.btnSearchClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("未使用の符号は検出されませんでした"));
    EXPECT_FALSE(dlg.btnDelete->isEnabled());
}

TEST_F(DelListTest, DeleteAnsweredNoChangesNothing) {
    TDelListDlg dlg;
    dlg.btnSearchClick();
    ASSERT_EQ(dlg.lstMark->count(), 4); // nothing uses any slab mark
    boxes.Script({TBoxAnswer::No});
    dlg.btnDeleteClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("検出されたすべての符号を削除してもよろしいですか?"));
    EXPECT_EQ(SlabName.size(), 5);
    EXPECT_EQ(SlabName[1], QStringLiteral("S2;1"));
    EXPECT_EQ(dlg.Modified, 0);
}

TEST_F(DelListTest, SubBeamMarkRemovedAndTheHigherOnesRenumberedOncePerPattern) {
    // Floor 0: one pattern on both spans (marks B4, B1); floor 1: B5, B2;
    // floor 2: only marks below B3, and a pattern whose count is past its table.
    EditFloor(0, [] {
        Pattern(0, 0, 0, {3, 0});
        NodeInfo[1][0][kNodeSlab] = 0;
    });
    EditFloor(1, [] { Pattern(1, 0, 0, {4, 1}); });
    EditFloor(2, [] {
        Pattern(0, 0, 0, {0, 1});
        Pattern(1, 0, 1, {2});
        SlabInfo[1].Data[20] = 50;
    });
    std::array<ino_t, 3> before{};
    for (int f = 0; f < 3; ++f) before[f] = Inode(FloorFileName(f));
    LoadFloor(0, 1);

    TDelListDlg dlg;
    dlg.CurKai = 0;
    dlg.radBeam->setChecked(true);
    dlg.btnSearchClick();
    EXPECT_EQ(dlg.BeamInfo, (std::vector<int>{3, 2, 0, 2, 1}));
    EXPECT_EQ(Rows(dlg.lstMark), QStringList{"B3"});
    boxes.Script({TBoxAnswer::Yes});
    dlg.btnDeleteClick();
    EXPECT_EQ(SubBeamName, (QStringList{"B1;0", "B2;1", "B4;3", "B5;4"}));
    EXPECT_EQ(dlg.Modified, 1);

    EXPECT_EQ(StoredMarks(0, 0), (std::vector<int>{2, 0})); // lowered once, not twice
    EXPECT_EQ(StoredMarks(1, 0), (std::vector<int>{3, 1}));
    EXPECT_EQ(StoredMarks(2, 0), (std::vector<int>{0, 1}));
    EXPECT_NE(Inode(FloorFileName(0)), before[0]);
    EXPECT_NE(Inode(FloorFileName(1)), before[1]);
    EXPECT_EQ(Inode(FloorFileName(2)), before[2]);
    for (int f = 0; f < 3; ++f) {
        EXPECT_FALSE(QFile::exists(FloorFileName(f) + ".new"));
        EXPECT_FALSE(QFile::exists(FloorFileName(f) + ".old"));
    }

    // Every mark in use now: only the message.
    boxes.Clear();
    dlg.btnSearchClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("未使用の符号は検出されませんでした"));
    EXPECT_FALSE(dlg.btnDelete->isEnabled());
}

TEST_F(DelListTest, FloorFilesAreReplacedTogetherOrNotAtAll) {
    EditFloor(0, [] { Pattern(0, 0, 0, {3}); });
    EditFloor(1, [] { Pattern(1, 0, 0, {4}); });
    QByteArray floor0;
    {
        QFile f(FloorFileName(0));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        floor0 = f.readAll();
    }
    // Floor 1's new file cannot be written.
    ASSERT_TRUE(QDir().mkpath(FloorFileName(1) + ".new/blocked"));
    LoadFloor(0, 1);
    TDelListDlg dlg;
    dlg.CurKai = 0;
    EXPECT_THROW(dlg.DeleteSubBeamMark(2), kv::EInOutError);
    // The current floor is back in the tables, as its file holds it.
    EXPECT_EQ(NodeInfo[0][0][kNodeSlab], 0);
    EXPECT_EQ(SlabInfo[0].Beam[0][2], 3);
    EXPECT_EQ(SubBeamName.size(), 5);
    EXPECT_EQ(dlg.Modified, 0);
    QFile f(FloorFileName(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), floor0);
    EXPECT_FALSE(QFile::exists(FloorFileName(0) + ".new"));
    EXPECT_EQ(StoredMarks(1, 0), std::vector<int>{4});
    QDir(FloorFileName(1) + ".new").removeRecursively();
}
