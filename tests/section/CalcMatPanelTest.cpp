// The export of the RC beam-column joints, on an RC frame after the stress
// stage: the members around each joint, their lengths and the columns'
// shear terms.
#include "section/CalcMat.h"
#include "calc/StressModelFixture.h"
#include "model/CalcShared.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <QFile>
#include <functional>

using namespace kv6;

namespace {

QStringList JExportLines(int n) {
    QFile f(WorkFileName(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

class JointExport : public kvtest::StressModel {
protected:
    // Two bays of 5 m in X, one of 6 m in Y, floors Z1..Z3 of 3.5 m.
    void SetUp() override { Make({}); }
    void Make(const std::function<void(int)>& edit) {
        Build({5000, 5000}, {6000}, {0, 3500, 3500}, edit);
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(kvtest::MessageCodes());
        MatOpt.fill(0);
        MatOpt[kMatDetailAll] = 1;
        for (float& level : KaiLevel) level = 700.0f;
        // Column m: seismic X shear 10 m, long-term X shears m (foot), 2 m (top).
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.OpenUpdate(WorkFileName(kColumnWorkFile));
        for (int m = 1; m <= nW3Num; ++m) {
            const int64_t at = int64_t(m - 1) * TColWorkRec::kBytes + TColWorkRec::kDataBytes;
            f.Seek(at + 21 * 4);
            f.WriteSingle(static_cast<float>(m));
            f.WriteSingle(static_cast<float>(2 * m));
            f.Seek(at + 32 * 4);
            f.WriteSingle(static_cast<float>(-10 * m));
        }
        f.Close();
    }
    int Export() {
        mat.ExpFileName = WorkFileName(190);
        const int n = mat.ExportPanelRC();
        mat.ExpFile.Close();
        lines = JExportLines(190);
        return n;
    }
    // The block of the joint (p, h) of X frame w.
    QStringList Block(int w, int h, int p) const {
        const QString key = QStringLiteral("0 0 %1 %2 %3").arg(w).arg(h).arg(p);
        for (int i = 1; i + 6 < lines.size(); i += 7)
            if (lines[i + 1].startsWith(key + ' ')) return lines.mid(i, 7);
        return {};
    }
    TCalcMat mat;
    QStringList lines;
};

TEST_F(JointExport, BothDirectionsOffWriteTheHeaderOnly) {
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(lines, QStringList{"00000000000"});
}

TEST_F(JointExport, MembersLengthsAndShearTerms) {
    MatOpt[kMatJointCheckX] = 1;
    // Two X frames, three positions, floors 1 and 2.
    ASSERT_EQ(Export(), 12);
    ASSERT_EQ(lines.size(), 1 + 12 * 7);
    ASSERT_NE(LoadFrame(0), 0);
    const auto col = [](int p, int f) { return FrameData[p][f][kFrameColumnNumber]; };
    // The inner joint of floor 1: both girders, both columns, the mean.
    const QStringList b = Block(0, 1, 1);
    ASSERT_EQ(b.size(), 7);
    EXPECT_EQ(b[0], "Y1/Z2/X2");
    const QStringList l3 = b[2].split(' ');
    ASSERT_EQ(l3.size(), 10);
    EXPECT_EQ(l3.mid(0, 5), QStringList({"1", "1", "1", "1", "0"}));
    const int lo = col(1, 0), up = col(1, 1);
    EXPECT_EQ(l3[8], kv::FormatFloat("%7.1f", (10.0 * lo + 10.0 * up) / 2).trimmed());
    EXPECT_EQ(l3[9], kv::FormatFloat("%7.1f", (2.0 * lo + 1.0 * up) / 2).trimmed());
    // The left girder from X1: 500 cm; the columns: 350 cm between the
    // girder centres.
    const QStringList left = b[3].split(' ');
    EXPECT_EQ(left[left.size() - 4], "500.0");
    const QStringList lower = b[5].split(' ');
    EXPECT_EQ(lower[lower.size() - 2], "350.0");
    EXPECT_NE(b[6], "0");
    // The roof joint: no upper column, the lower one's own terms.
    const QStringList roof = Block(0, 2, 1);
    ASSERT_EQ(roof.size(), 7);
    EXPECT_EQ(roof[6], "0");
    const QStringList r3 = roof[2].split(' ');
    EXPECT_EQ(r3.mid(0, 4), QStringList({"1", "1", "1", "0"}));
    EXPECT_EQ(r3[8], kv::FormatFloat("%7.1f", 10.0 * up).trimmed());
    EXPECT_EQ(r3[9], kv::FormatFloat("%7.1f", 2.0 * up).trimmed());
    // The last position: no right girder; the first: no left one.
    const QStringList end = Block(0, 1, 2);
    ASSERT_EQ(end.size(), 7);
    EXPECT_EQ(end[4], "0");
    EXPECT_EQ(end[2].split(' ').mid(0, 2), QStringList({"1", "0"}));
    EXPECT_EQ(Block(0, 1, 0)[3], "0");
}

// A joint whose column is not taken in the direction is left out.
TEST_F(JointExport, ColumnNotTakenLeavesTheJointOut) {
    MatOpt[kMatJointCheckX] = 1;
    ASSERT_NE(LoadFrame(0), 0);
    const int up = FrameData[1][1][kFrameColumnNumber];
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(WorkFileName(kColumnWorkFile));
    f.Seek(int64_t(up - 1) * TColWorkRec::kBytes + 2 * 4);
    f.WriteInt16(1);
    f.Close();
    // That column meets the joints at both of its ends.
    EXPECT_EQ(Export(), 10);
    EXPECT_TRUE(Block(0, 1, 1).isEmpty());
    EXPECT_TRUE(Block(0, 2, 1).isEmpty());
}

// The girder X1-X2 of floor 1 in frame Y1 made a cantilever (in W1): the
// joint at X2 counts only the girder X2-X3; the one at X1 has no girder
// left and is not written.
TEST_F(JointExport, CantileverBesideAGirderCountsOnlyTheGirder) {
    MatOpt[kMatJointCheckX] = 1;
    {
        kv::TBinaryFile w1(kv::TIOCheck::Raise);
        w1.OpenUpdate(WorkFileName(kFramesFile));
        w1.Seek(((int64_t(1) * (JikuKaiNum[0] + 1) + 0) * 20 + kFrameCanti) * 4);
        w1.WriteInt32(2);
        w1.Close();
    }
    EXPECT_EQ(Export(), 11);
    EXPECT_TRUE(Block(0, 1, 0).isEmpty());
    const QStringList b = Block(0, 1, 1);
    ASSERT_EQ(b.size(), 7);
    EXPECT_EQ(b[2].split(' ').mid(0, 4), QStringList({"0", "1", "1", "1"}));
    EXPECT_EQ(b[3], "0");
}

// The X girders of floor 1 continue through X2 of Y1: one design span from
// X1 to X3.  The joint at X3 finds the span's first member as its left
// girder, 1000 cm long (its second member ends there too, by its own
// length); the joint at X2 has none.
class JointExportSpan : public JointExport {
protected:
    void SetUp() override {
        Make([](int k) {
            if (k == 1) NodeInfo[1][0][kNodeContinuityX] = 1;
        });
    }
};

TEST_F(JointExportSpan, LeftGirderByItsDesignSpan) {
    MatOpt[kMatJointCheckX] = 1;
    ASSERT_NE(LoadFrame(0), 0);
    ASSERT_EQ(FrameData[0][1][kFrameRun], 2);
    Export();
    const QStringList end = Block(0, 1, 2);
    ASSERT_EQ(end.size(), 7);
    EXPECT_EQ(end[2].split(' ').mid(0, 2), QStringList({"1", "0"}));
    const QStringList left = end[3].split(' ');
    ASSERT_GE(left.size(), 4);
    EXPECT_EQ(left[left.size() - 4], "1000.0");
    const QStringList mid = Block(0, 1, 1);
    ASSERT_EQ(mid.size(), 7);
    EXPECT_EQ(mid[3], "0");
}

} // namespace

namespace {

// A missing column work file ends the export with the error naming it.
TEST_F(JointExport, MissingWorkFileNamesIt) {
    MatOpt[kMatJointCheckX] = 1;
    QFile::remove(WorkFileName(kColumnWorkFile));
    try {
        Export();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(".W3")) << e.FileName().toStdString();
    }
}

} // namespace
