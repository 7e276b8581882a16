// The run control of the wall-type calculation on the box building: the
// restart cuts of the message list, the calculation levels, the end lines,
// the merge note and the storey heights handed to the floor loads.
#include "walltype/calc/TheCalc.h"

#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TLines : public kv::TCalcSink {
public:
    void ShowMessage(const QString& Info, int nIndex) override {
        lines.append(Info);
        images.append(nIndex);
    }
    void ProcessEvents() override {}
    QStringList lines;
    QList<int> images;
};

// Stages that record what reached them.
class TProbe : public TCalcStages {
public:
    bool CalcStr(TTheCalc&) override {
        ++str;
        msgAtStr = nMsg;
        return strResult;
    }
    bool CalcMat(TTheCalc&) override {
        ++mat;
        return true;
    }
    void MakeEcho() override { ++echo; }
    int str = 0, mat = 0, echo = 0, msgAtStr = -1;
    bool strResult = true;
};

class RunControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE8"));
        FrameNo.fill(0);
        GlobalOpt.fill(0);
        SnowOpt.fill(0);
        BetaOpt.fill(0);
        bRsltPre = false;
        nModPre = 0;
        bMergeMsg = false;
        bMakeEcho = false;
        nCalcOpt = 0;
    }

    // The box building with a plain wall on Y1 (no door, so no finding but
    // the missing snow note).
    static void PlainBox() {
        kvw2test::BoxBuilding([](int floor, int line, BeamRow& row) {
            if (floor == 0 && line == 0) kvw2test::SetWall(row, 0, 180);
        });
    }

    void Run(int calcStat) {
        TTheCalc calc(sink, probe);
        calc.CalcStat = calcStat;
        calc.CalcControl();
        fatal = calc.bFatalErr;
        doneStr = calc.bDoneStr;
        doneMat = calc.bDoneMat;
        floorDaka = calc.FloorDaka;
    }

    static void SetMessages(std::initializer_list<int> codes) {
        nMsg = 0;
        for (int c : codes) MsgList[++nMsg] = {c, -1, -1, -1, -1};
    }

    TLines sink;
    TProbe probe;
    bool fatal = false, doneStr = false, doneMat = false;
    std::array<float, 9> floorDaka{};
};

TEST_F(RunControlTest, RestartFromTheStressStageDropsTheLaterMessages) {
    SetMessages({117, 234, 310, 118});
    nCalcOpt = 1;
    Run(1);
    EXPECT_EQ(probe.msgAtStr, 2);
    EXPECT_TRUE(doneStr);
    EXPECT_EQ(probe.mat, 0);
    EXPECT_EQ(sink.lines.last(), QStringLiteral("ユーザー指定により、断面計算は行いません。"));
}

TEST_F(RunControlTest, SectionOnlyKeepsMessagesUpTo500) {
    SetMessages({117, 310, 521, 118});
    nCalcOpt = 3;
    // The stresses of an earlier run with a design seismic force (100 kN
    // in X and Y on the one storey), which the section stage needs.
    JikuKaiNum[2] = 1;
    for (auto& r : KaiWeight) r.fill(0);
    const float shear = 100.0f;
    for (int d = 0; d < 2; ++d) std::memcpy(KaiWeight[1].data() + 4 * (41 + d), &shear, 4);
    Run(2);
    EXPECT_EQ(probe.str, 0);
    EXPECT_EQ(probe.mat, 1);
    EXPECT_TRUE(doneMat);
    EXPECT_EQ(nMsg, 2);
}

TEST_F(RunControlTest, LevelTwoWithANoteSkipsTheStressStage) {
    PlainBox();
    nCalcOpt = 2;
    Run(0);
    ASSERT_FALSE(fatal);
    EXPECT_EQ(probe.str, 0);
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1][0], 234);
    ASSERT_GE(sink.lines.size(), 3);
    const int n = static_cast<int>(sink.lines.size());
    EXPECT_TRUE(sink.lines[n - 3].endsWith(QStringLiteral(" ] に計算を終了しました。以下のメッセージがあります。")));
    EXPECT_EQ(sink.images[n - 3], 1);
    EXPECT_EQ(sink.lines[n - 2], QStringLiteral("[注意] 積雪荷重が考慮されていません。"));
    EXPECT_EQ(sink.images[n - 2], 4);
    EXPECT_EQ(sink.lines[n - 1], QStringLiteral("ユーザー指定により応力計算は行いません。"));
    // The top floor has no storey height of its own.
    EXPECT_FLOAT_EQ(floorDaka[0], 2800.0f);
    EXPECT_FLOAT_EQ(floorDaka[1], 2800.0f);
    EXPECT_FLOAT_EQ(floorDaka[2], 0.0f);
}

TEST_F(RunControlTest, AFrameMessageStopsBeforeTheWalls) {
    PlainBox();
    LoadFloor(1, 1);
    nBeamList = -1;
    WriteFloorFile(1);
    bMakeEcho = true;
    Run(0);
    EXPECT_TRUE(fatal);
    EXPECT_FALSE(sink.lines.contains(QStringLiteral("耐力壁の情報を検索しています。")));
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("以下のエラーのために計算を中断しました。")));
    EXPECT_EQ(sink.lines.last(), QStringLiteral("[致命的エラー] 梁リストが定義されていません。"));
    EXPECT_EQ(probe.echo, 0);
}

TEST_F(RunControlTest, NoWallStopsAfterTheWallsWithoutEcho) {
    kvw2test::BoxBuilding([](int, int, BeamRow& row) { kvw2test::SetWall(row, -1, 0); });
    bMakeEcho = true;
    Run(0);
    EXPECT_TRUE(fatal);
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("耐力壁の情報を検索しています。")));
    EXPECT_FALSE(sink.lines.contains(QStringLiteral("床の荷重を計算しています。")));
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("以下のエラーのために計算を中断しました。")));
    EXPECT_EQ(probe.echo, 0);
}

TEST_F(RunControlTest, MergeNoteOnlyWithMessages) {
    PlainBox();
    bMergeMsg = true;
    bMakeEcho = true;
    Run(0);
    EXPECT_EQ(probe.echo, 1);
    ASSERT_EQ(nMsg, 2);
    EXPECT_EQ(MsgList[2][0], 998);
    // The note is the last listed line, before the level's closing line.
    ASSERT_GE(sink.lines.size(), 2);
    EXPECT_EQ(sink.lines[sink.lines.size() - 2],
              QStringLiteral("[注意] 「同じ種類のエラーメッセージはまとめて出力する」と指定されています。"));

    // With snow there is no message, and no note either.
    sink.lines.clear();
    SnowOpt[kSnowKind] = 1;
    Run(0);
    EXPECT_EQ(nMsg, 0);
    ASSERT_GE(sink.lines.size(), 2);
    EXPECT_TRUE(sink.lines[sink.lines.size() - 2].endsWith(QStringLiteral(" ] に計算を終了しました。メッセージはありません。")));
}

TEST_F(RunControlTest, AFullListGetsNoMergeNote) {
    for (int i = 1; i < 100; ++i) MsgList[i] = {117, -1, -1, -1, -1};
    MsgList[100] = {999, 0, 0, 0, 0};
    nMsg = 100;
    bMergeMsg = true;
    TTheCalc calc(sink, probe);
    calc.ShowEndMessage();
    EXPECT_EQ(nMsg, 100);
    EXPECT_EQ(MsgList[100][0], 999);
}

TEST_F(RunControlTest, ASecondCallDoesNothing) {
    SetMessages({});
    nCalcOpt = 1;
    TTheCalc calc(sink, probe);
    calc.CalcStat = 1;
    calc.CalcControl();
    const auto lines = sink.lines.size();
    calc.CalcControl();
    EXPECT_EQ(sink.lines.size(), lines);
    EXPECT_EQ(probe.str, 1);
}

TEST_F(RunControlTest, AFailedStressStageEndsWithoutSection) {
    SetMessages({});
    nCalcOpt = 3;
    probe.strResult = false;
    Run(1);
    EXPECT_FALSE(fatal);
    EXPECT_FALSE(doneStr);
    EXPECT_EQ(probe.mat, 0);
}

} // namespace
