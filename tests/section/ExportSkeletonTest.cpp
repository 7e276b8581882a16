// The export skeleton's order of steps on a one-bay building after the
// stress stage: every floor collected before the files are opened, the
// header before any member, each loaded frame walked position by position
// (floors inside), and the blocks counted as the kind reports them.
#include "section/ExportSkeleton.h"

#include "calc/StressModelFixture.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"
#include "section/CalcMat.h"

#include <QFile>

using namespace kv6;

namespace {

// A kind that records the hooks' calls and writes one line a member on
// the even positions.
class TRecordingKind final : public TMemberExport {
public:
    explicit TRecordingKind(TCalcMat& mat) : TMemberExport(mat) {}
    void CollectFloor(int f) override { Calls << QStringLiteral("floor %1").arg(f); }
    void OpenFiles() override { Calls << QStringLiteral("open"); }
    void WriteHeader() override {
        Calls << QStringLiteral("header");
        Mat.ExpFile.WriteLine(QStringLiteral("HEADER"));
    }
    void BeginFrame(const TExportFrame& frame) override { Calls << QStringLiteral("begin %1").arg(frame.W); }
    void EndFrame(const TExportFrame& frame) override { Calls << QStringLiteral("end %1").arg(frame.W); }
    int PosEnd() const override { return 2; }
    int FloorEnd() const override { return 2; }
    bool Takes(const TExportFrame&, int p, int) const override { return p <= 1; }
    bool WriteMember(const TExportFrame& frame, int p, int f) override {
        Calls << QStringLiteral("member %1 %2 %3").arg(frame.W).arg(p).arg(f);
        if (p % 2 != 0) return false;
        Mat.ExpFile.WriteLine(
            QStringLiteral("%1 %2 %3 %4").arg(frame.W).arg(frame.Dir).arg(frame.Number).arg(f));
        return true;
    }
    void CloseFiles() override { Calls << QStringLiteral("close"); }
    QStringList Calls;
};

class ExportSkeleton : public kvtest::StressModel {};

TEST_F(ExportSkeleton, WalksTheStepsInOrderAndCountsTheBlocksWritten) {
    Build({6000}, {5000}, {0, 3500});
    ASSERT_TRUE(calc.CalcStr(0));
    TCalcMat mat;
    mat.SetMyFile();
    mat.ExpFileName = WorkFileName(181);
    TRecordingKind kind(mat);
    // One bay each way: X frames 0 and 1 (along the Y axes), Y frames 2, 3.
    ASSERT_EQ(JikuKaiNum[0], 1);
    ASSERT_EQ(JikuKaiNum[1], 1);
    ASSERT_EQ(JikuKaiNum[2], 1);
    const int n = RunMemberExport(mat, kind);
    mat.ExpFile.Close();

    QStringList expected = {QStringLiteral("floor 0"), QStringLiteral("floor 1"), QStringLiteral("open"),
                            QStringLiteral("header")};
    QStringList lines = {QStringLiteral("HEADER")};
    for (int w = 0; w <= 3; ++w) {
        expected << QStringLiteral("begin %1").arg(w);
        for (int p = 0; p < 2; ++p)
            for (int f = 0; f < 2; ++f) expected << QStringLiteral("member %1 %2 %3").arg(w).arg(p).arg(f);
        for (int f = 0; f < 2; ++f)
            lines << QStringLiteral("%1 %2 %3 %4").arg(w).arg(w <= 1 ? 0 : 1).arg(w <= 1 ? w : w - 2).arg(f);
        expected << QStringLiteral("end %1").arg(w);
    }
    expected << QStringLiteral("close");
    EXPECT_EQ(kind.Calls, expected);
    // Two blocks a frame: position 0 of both floors.
    EXPECT_EQ(n, 8);
    QFile f(WorkFileName(181));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList written = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!written.isEmpty() && written.back().isEmpty()) written.removeLast();
    EXPECT_EQ(written, lines);
}

} // namespace
