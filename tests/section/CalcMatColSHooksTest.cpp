// The hooks of the steel column kinds on their own, against the lines the
// section-calculation program reads: the seismic export's header, story
// values, X-frame pass and column block, the wind export's block, and the
// exposed bases' header, grid points and block.
#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/FloorFile.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"
#include "section/CalcMat.h"
#include "section/SteelColumnKinds.h"

#include <QFile>

using namespace kv6;

namespace colshooks {

std::array<int16_t, 55>& Section() {
    return ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[0]))];
}

// The frame the walk hands to the hooks for frame index w (loaded).
TExportFrame Frame(int w) {
    const int nY = JikuKaiNum[1];
    EXPECT_NE(LoadFrame(w), 0) << w;
    TExportFrame frame;
    frame.W = w;
    frame.XFrame = w <= nY;
    frame.Dir = frame.XFrame ? 0 : 1;
    frame.Number = frame.XFrame ? w : w - nY - 1;
    frame.Name = JikuKaiName[static_cast<std::size_t>(frame.XFrame ? kYAxisNameBase + w : w - nY - 1)];
    return frame;
}

class SteelColumnHooks : public kvtest::StressModel {
protected:
    // One bay of 6 x 5 m, floors Z1..Z3, square tube columns [] 400 x 400 x
    // 19, r 47.5, BCR295; the W3 records with known forces.
    void SetUp() override {
        Build({6000}, {5000}, {0, 3500, 3500}, [](int) {
            auto& c = Section();
            c[kColListKind] = 1;
            c[kColListShape] = 2;
            c[kColListSize] = c[kColListSize + 1] = 4000;
            c[kColListSize + 2] = 190;
            c[kColListTubeRadius] = 475;
            c[kColListSizeLast] = 0;
            c[kColListTubeSteel] = 9;
            c[kColListBase] = 1;
        });
        for (auto& kind : KaiKind) kind[kKaiKindFraming] = kFramingSteel;
        ASSERT_TRUE(calc.CalcStr(0));
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.OpenUpdate(WorkFileName(kColumnWorkFile));
        for (int m = 1; m <= nW3Num; ++m) {
            TColWorkRec w = kvtest::ColRec(m);
            w.Data[0] = 1;
            w.Rslt[28] = 1000.0f + m; // long-term N
            w.Rslt[39] = 100.0f;      // X seismic N
            w.Rslt[31] = 50.0f;       // X seismic moment at the top
            w.Rslt[18] = -40.0f;      // long-term moment at the foot
            w.Rslt[50] = 80.0f;       // Y seismic N
            f.Seek(int64_t(m - 1) * TColWorkRec::kBytes);
            w.Write(f);
        }
        ASSERT_TRUE(f.Close());
        nMsg = 0;
        MatOpt.fill(0);
        MatOpt[kMatDetailAll] = 1;
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        DesignOptA.fill(0);
        mat.ExpFileName = WorkFileName(184);
        mat.ExpFile.Rewrite(mat.ExpFileName);
    }
    // The lines written since SetUp (or the last call).
    QStringList Written() {
        mat.ExpFile.Close();
        QFile f(mat.ExpFileName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        mat.ExpFile.Rewrite(mat.ExpFileName);
        return lines;
    }
    static QStringList Items(const QString& line) { return line.split(QLatin1Char(' ')); }
    TCalcMat mat;
};

TEST_F(SteelColumnHooks, SeismicHeaderAndStoryValues) {
    auto kind = MakeSteelColumnKind(mat, 0, 0, 0);
    MatOpt[kMatSteelTube] = 7;
    MatOpt[kMatColumnWebBending] = 1;
    MatOpt[kMatSteelColumn] = 3;
    MatOpt[kMatWebColumnFixed] = 100;
    MatOpt[kMatWebColumn] = 75;
    MatOpt[kMatAutoBuckling] = 1;
    kind->WriteHeader();
    EXPECT_EQ(Written(), (QStringList{"7 1 0 0 3", "1 0.75 1"}));
    // Route 2-1 in Y only, brace factors of the stress stage: the floor's own
    // and the largest of it and the floors above; the top floor is left.
    MatOpt[kMatBraceStress] = 1;
    GlobalOpt[kOptRouteY] = kRoute2_1;
    KaiLoad[0][kLoadBraceUpX + 1] = 1100;
    KaiLoad[1][kLoadBraceUpX + 1] = 1300;
    KaiStory[2].fill(-1.0f);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        LoadFloor(f, 1);
        kind->CollectFloor(f);
    }
    EXPECT_EQ(KaiStory[0][kMatStoryBraceX], 1.0f);
    EXPECT_EQ(KaiStory[0][kMatStoryBraceTopX], 1.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceX + kMatStoryBraceStep], 1.1f);
    EXPECT_FLOAT_EQ(KaiStory[0][kMatStoryBraceTopX + kMatStoryBraceStep], 1.3f);
    EXPECT_FLOAT_EQ(KaiStory[1][kMatStoryBraceX + kMatStoryBraceStep], 1.3f);
    EXPECT_EQ(KaiStory[2][kMatStoryBraceX], -1.0f);
    // Every floor's tube has its radius: no message.
    EXPECT_EQ(nMsg, 0);
}

TEST_F(SteelColumnHooks, SeismicXFramePassAndColumnBlock) {
    auto kind = MakeSteelColumnKind(mat, 0, 0, 0);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        LoadFloor(f, 1);
        kind->CollectFloor(f);
    }
    kind->OpenFiles();
    // The X frame 0: columns at both positions of floors 0 and 1, none on
    // the top floor; the pass writes no line and marks the base floor.
    const TExportFrame x0 = Frame(0);
    EXPECT_EQ(kind->FloorEnd(), 2);
    EXPECT_TRUE(kind->Takes(x0, 0, 0));
    EXPECT_TRUE(kind->Takes(x0, 1, 1));
    EXPECT_FALSE(kind->Takes(x0, 0, 2));
    for (int p = 0; p < 2; ++p)
        for (int f = 0; f < 2; ++f) EXPECT_FALSE(kind->WriteMember(x0, p, f));
    EXPECT_EQ(mat.NodeInt[0][0][10], FramePt(0, 0, kFrameColumnNumber));
    EXPECT_EQ(mat.NodeInt[1][0][10], FramePt(1, 0, kFrameColumnNumber));
    EXPECT_GT(mat.NodeInt[0][0][10], 0);
    const int member = FramePt(0, 0, kFrameColumnNumber);
    const float lengthX = TCalcMat::ColumnLength(TCalcMat::StoryLengths(), 0, 0);
    EXPECT_TRUE(Written().isEmpty());
    // The Y frame of X axis 0: position 0 is the same column.
    const TExportFrame y0 = Frame(JikuKaiNum[1] + 1);
    ASSERT_EQ(FramePt(0, 0, kFrameColumnNumber), member);
    ASSERT_TRUE(kind->WriteMember(y0, 0, 0));
    kind->CloseFiles();
    const QStringList b = Written();
    ASSERT_EQ(b.size(), 7);
    EXPECT_EQ(b[0], "Z1C1:X1/Z1/Y1");
    // Section index, 1, X axis, floor, position, pin flag, snow kind.
    EXPECT_EQ(Items(b[1]).mid(1), (QStringList{"1", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(b[2].startsWith("2 400 400 19 47.5 0 1 1 0 9 0 ")) << b[2].toStdString();
    // The X line: the length kept by the X pass, N, the long-term foot
    // moment, the seismic N and top moment, tube factors 1.
    const QStringList x = Items(b[3]);
    ASSERT_EQ(x.size(), 18);
    EXPECT_NEAR(x[0].toFloat(), lengthX, 0.051f);
    EXPECT_EQ(x[1], QString::number(1000 + member) + ".0");
    EXPECT_EQ(x[3], "-40.0");
    EXPECT_EQ(x[6], "100.0");
    EXPECT_EQ(x[7], "50.0");
    EXPECT_EQ(x[15], "1.0");
    EXPECT_EQ(Items(b[5])[6], "80.0");
    // No snow: the length and zeros.
    EXPECT_EQ(b[4], x[0] + QString(" 0.0").repeated(17));
    // W197 of the cold-formed tube, and its count.
    EXPECT_EQ(DesignOptA[kDesColdTubes], 1);
    EXPECT_FALSE(QFile::exists(WorkFileName(199)));
}

TEST_F(SteelColumnHooks, SeismicBlockSkipsOtherKindsAndLeavesOutUndesignated) {
    auto kind = MakeSteelColumnKind(mat, 0, 0, 0);
    MatOpt[kMatDetailAll] = 0;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        LoadFloor(f, 1);
        kind->CollectFloor(f);
    }
    // An RC record in W3 at position 0, floor 0 of the Y frame of X axis 0.
    const TExportFrame y0 = Frame(JikuKaiNum[1] + 1);
    const int rc = FramePt(0, 0, kFrameColumnNumber);
    {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.OpenUpdate(WorkFileName(kColumnWorkFile));
        TColWorkRec w = kvtest::ColRec(rc);
        w.Data[0] = 0;
        f.Seek(int64_t(rc - 1) * TColWorkRec::kBytes);
        w.Write(f);
        ASSERT_TRUE(f.Close());
    }
    kind->OpenFiles();
    ASSERT_TRUE(kind->WriteMember(y0, 1, 1));
    EXPECT_FALSE(kind->WriteMember(y0, 0, 0));
    kind->CloseFiles();
    const QStringList b = Written();
    ASSERT_EQ(b.size(), 7);
    EXPECT_EQ(b[0], "/");
    EXPECT_EQ(Items(b[1]).mid(2, 3), (QStringList{"0", "1", "1"}));
}

TEST_F(SteelColumnHooks, WindBlock) {
    auto kind = MakeWindColumnKind(mat);
    SnowOpt[kSnowKind] = 0;
    kind->WriteHeader();
    EXPECT_EQ(Written().size(), 2);
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW45WindColumn));
        for (int m = 1; m <= nW3Num; ++m) {
            std::array<float, 95> r{};
            r[17] = 0.5f; // case 1, second set: pressure
            r[40 + 11] = 7.0f;
            f.WriteSingles(r);
        }
        f.Close();
    }
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        LoadFloor(f, 1);
        kind->CollectFloor(f);
    }
    kind->OpenFiles();
    const TExportFrame y0 = Frame(JikuKaiNum[1] + 1);
    ASSERT_TRUE(kind->WriteMember(y0, 0, 0));
    kind->CloseFiles();
    const QStringList b = Written();
    ASSERT_EQ(b.size(), 10);
    EXPECT_EQ(Items(b[1]).size(), 5);
    // Directions: L, N, moments top, centre, bottom, shears top, bottom.
    EXPECT_EQ(Items(b[3]).size(), 7);
    EXPECT_EQ(Items(b[4]).size(), 7);
    EXPECT_EQ(Items(b[4])[1].toFloat(), 1000.0f + FramePt(0, 0, kFrameColumnNumber));
    EXPECT_EQ(b[5], "0.1 0.1 0.1 1.1 0.1 0.1 0.1 0.1");
    for (int i = 6; i < 10; ++i) EXPECT_EQ(Items(b[i]).size(), 11) << i;
    // Case 1: the values 51 + 10, 2, 1, 0, ...
    EXPECT_EQ(Items(b[7])[3], "7.0");
}

TEST_F(SteelColumnHooks, BaseHeaderPointsAndBlock) {
    nBaseList = 1;
    BaseSection& sec = BaseList[1];
    sec.Data.fill(0);
    sec.Data[kBaseSecBolts] = 4;
    sec.Data[kBaseSecBolts + 1] = 24;
    sec.Data[kBaseSecBolts + 2] = 235;
    sec.Data[kBaseSecUses] = 9;
    // The seismic export marks the columns of the base floor.
    ASSERT_EQ(mat.ExportColS(0, 0, 0), 8);
    mat.ExpFile.Rewrite(mat.ExpFileName);
    auto kind = MakeColumnBaseKind(mat, 0);
    EXPECT_EQ(kind->PointFloor(), 0);
    // Route 2-1 with the brace factor 1.25 above the base, the ultimate
    // check by stress increase; cold-formed tubes with inner diaphragms.
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = kRoute2_1;
    MatOpt[kMatBraceStress] = 1;
    MatOpt[kMatBaseStressCheck] = 1;
    MatOpt[kMatColdTubeStress] = 1;
    KaiLoad[0][kLoadBraceUpX] = 1000;
    KaiLoad[1][kLoadBraceUpX] = 1250;
    KaiLoad[0][kLoadBraceUpX + 1] = KaiLoad[1][kLoadBraceUpX + 1] = 0;
    kind->WriteHeader();
    EXPECT_EQ(Written(), (QStringList{"1 1 2.250 2.000 0 0 0"}));
    EXPECT_EQ(sec.Data[kBaseSecUses], 0);
    // The grid points of the base floor with a column that has a base.
    LoadFloor(0, 1);
    TExportFrame x1;
    x1.W = JikuKaiNum[1] + 2;
    x1.XFrame = false;
    x1.Dir = 1;
    x1.Number = 1;
    x1.Name = JikuKaiName[1];
    EXPECT_TRUE(kind->Takes(x1, 0, 0));
    EXPECT_FALSE(kind->Takes(x1, 0, 1));
    // A point whose column the seismic export did not mark.
    mat.NodeInt[1][1][10] = 0;
    EXPECT_FALSE(kind->Takes(x1, 1, 0));
    nBaseList = 0;
    EXPECT_FALSE(kind->Takes(x1, 0, 0));
    nBaseList = 1;
    kind->OpenFiles();
    ASSERT_TRUE(kind->WriteMember(x1, 0, 0));
    kind->CloseFiles();
    EXPECT_EQ(sec.Data[kBaseSecUses], 1);
    const QStringList b = Written();
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b[0], kv::ListEntryName(ColumnName[0]) + ":" + JikuKaiName[kYAxisNameBase] + "/" +
                        JikuKaiName[kFloorNameBase] + "/" + JikuKaiName[1]);
    EXPECT_EQ(b[1], "0 1 1 0 0");
    // BCR295 (code 8): the second tube factor; route 2-1 leaves it 1.
    EXPECT_EQ(b[2], "2 400 400 19 47.5 0 8 1 4 24 235 1.250 1.000 1.000 1.000");
    EXPECT_EQ(Items(b[3]).size(), 20);
    const QStringList f = Items(b[5]);
    ASSERT_EQ(f.size(), 13);
    EXPECT_EQ(f[1], "40.0");
    EXPECT_EQ(f[3], "100.0");
}

TEST_F(SteelColumnHooks, BaseWalkVisitsTheBaseFloorsGridPointsInOrder) {
    nBaseList = 1;
    BaseList[1].Data.fill(0);
    ASSERT_EQ(mat.ExportColS(0, 0, 0), 8);
    mat.ExpFile.Close();
    const int n = mat.ExportBaseS(0);
    const QStringList lines = Written();
    ASSERT_EQ(n, 4);
    ASSERT_EQ(lines.size(), 1 + 6 * 4);
    QStringList keys;
    for (int i = 0; i < 4; ++i) keys << lines[2 + 6 * i];
    EXPECT_EQ(keys, (QStringList{"0 1 0 0 0", "0 1 0 0 1", "0 1 1 0 0", "0 1 1 0 1"}));
    // Each base counted once in its list entry.
    EXPECT_EQ(BaseList[1].Data[kBaseSecUses], 4);
}

} // namespace colshooks
