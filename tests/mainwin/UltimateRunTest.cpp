// The ultimate lateral capacity from F5: a three-storey RC frame (two by one
// bays of 6 m, storeys of 3.5 m) and the sample building run to "保有耐力計算まで";
// the progress lines, the saved results and their sizes, Qun = Ds Fes Qud,
// the comparison with Qu, and the results read back with the document.
#include "MainFormFixture.h"
#include "common/ListEntry.h"
#include "mainwin/Forms.h"
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <set>

using kvtest::MainFormTest;

namespace {

// Girder G1 40 x 70 with `bars` bars of code `code` (5: D25) top and bottom at the ends and the
// centre and D10 stirrups 2 legs @100; column C1 60 x 60 with 4-D25 a face
// and D10 hoops 2 legs @100.
void BuildFrame(const QString& path, int bars, int method, int code = 5) {
    kvtest::BuildRegularBuilding({6000, 6000}, {6000}, {0, 3500, 3500, 3500});
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        auto& g = kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
        g[7] = static_cast<int16_t>(code);
        g[8] = 0;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = static_cast<int16_t>(bars * 100);
        g[15] = g[16] = g[17] = 2100;
        auto& c = kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 4;
        c[16] = c[17] = 2100;
        kv6::SaveFloorFile(k);
    }
    kv6::MatOpt[kv6::kMatJointCheckX] = 0;
    kv6::MatOpt[kv6::kMatJointCheckY] = 0;
    kv6::AddCond[0] = static_cast<int16_t>(method);
    // Route 3 in both directions: the document keeps the ultimate results.
    kv6::GlobalOpt[kv6::kOptRouteX] = kv6::GlobalOpt[kv6::kOptRouteY] = kv6::kRoute3;
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    QFile::remove(path);
    kv6::WriteDataFile(path);
}

// Story results of every computed case, as the stage saved them.
using TStoryValues = std::vector<float>;
TStoryValues StoryValues() {
    TStoryValues v;
    for (int f = 0; f < kv6::JikuKaiNum[2]; ++f)
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s)
                for (int k : {3, 4, 5, 31}) v.push_back(kv6::RsltEx[size_t(f)][size_t(d)][size_t(s)][size_t(k)]);
    return v;
}

int64_t CurveBytes() {
    const int n = kv6::JikuKaiNum[2];
    int64_t sum = 0;
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s) {
            const int last = kv6::RsltEx3[size_t(d)][size_t(s)][1];
            if (last > 0) sum += 16 * int64_t(last + 1) * (n + 1);
        }
    return sum;
}

class UltimateRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;

    // Opens the document, runs F5 to the ultimate capacity, returns the lines.
    QStringList RunToUltimate(const QString& path) {
        auto& f = Start(path);
        kv6::CreateForms(&f);
        f.show();
        f.FormPaint();
        EXPECT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
        kvtest::Of(f).CboCalcOpt()->setCurrentIndex(3); // "保有耐力計算まで"
        f.CboCalcOptClick();
        f.RunCommand("Calc1");
        return kvtest::MessageLines(f);
    }

    // The saved results: sizes, finite values, Qun = Ds x Fes x Qud, the
    // comparison lines exactly for the cases whose Qu is below Qun.
    void CheckResults(const QStringList& lines) {
        const QString all = lines.join('\n');
        EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
        EXPECT_TRUE(kv6::bRsltEx);
        // The progress lines in their order.
        int at = 0;
        for (const QString& line : {QStringLiteral("部材耐力を計算しています。"),
                                    QStringLiteral("X方向・正荷重時の計算を行っています。"),
                                    QStringLiteral("ステップで計算を終了しました。"),
                                    QStringLiteral("耐力の集計と必要保有水平耐力の計算を行っています。"),
                                    QStringLiteral("Y方向・負荷重時の計算を行っています。")}) {
            const int next = [&] {
                for (int i = at; i < lines.size(); ++i)
                    if (lines[i].contains(line)) return i;
                return -1;
            }();
            ASSERT_GE(next, at) << line.toStdString() << "\n" << all.toStdString();
            at = next;
        }
        const int n = kv6::JikuKaiNum[2];
        const int64_t nx = kv6::JikuKaiNum[0] + 1, ny = kv6::JikuKaiNum[1] + 1;
        EXPECT_EQ(QFileInfo(kv6::WorkFileName(kv6::kW63ExNode)).size(), nx * ny * 80);
        EXPECT_EQ(QFileInfo(kv6::WorkFileName(kv6::kW65ExStory)).size(), 624 * (n + 1) + 320 + CurveBytes());
        const std::set<float> dsTable{0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f};
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) {
                EXPECT_GT(kv6::RsltEx3[size_t(d)][size_t(s)][1], 0) << d << s;
                bool below = false;
                for (int f = 0; f < n; ++f) {
                    const auto& e = kv6::RsltEx[size_t(f)][size_t(d)][size_t(s)];
                    EXPECT_TRUE(std::isfinite(e[31]) && std::fabs(e[31]) > 0.0f) << f << d << s;
                    EXPECT_TRUE(dsTable.count(std::round(e[3] * 100.0f) / 100.0f)) << e[3];
                    EXPECT_TRUE(std::isfinite(e[5]) && e[5] > 0.0f) << f << d << s;
                    EXPECT_NEAR(e[5], e[2] * e[3] * e[4], 1e-3f * e[5]) << f << d << s;
                    if (std::fabs(e[31]) < e[5]) below = true;
                }
                QString text;
                const int code = 1150 + 2 * d + s;
                bool listed = false;
                for (int i = 1; i <= kv6::nMsg; ++i)
                    if (kv6::MsgList[size_t(i)].Code == code) listed = true;
                EXPECT_EQ(listed, below) << code;
                if (below) {
                    kv6::CheckMessageText(code, text);
                    EXPECT_TRUE(all.contains(QStringLiteral("保有水平耐力が必要保有水平耐力を下回る階があります")))
                        << all.toStdString();
                }
            }
    }
};

TEST_F(UltimateRun, SampleWithItsStoredMethod) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    Start();
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    form.reset();
    const QStringList lines = RunToUltimate(path);
    EXPECT_EQ(kv6::AddCond[0], 1);
    CheckResults(lines);
    kv6::FreeForms();
}

TEST_F(UltimateRun, ThreeStoreyFrameFromF5ByPlaneAndSpatialFrames) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    struct TCase {
        int method, bars, code;
        bool anyBelow;
    };
    // Two thin bars a face: the girders are too weak for the required strength.
    for (const TCase c : {TCase{0, 2, 1, true}, TCase{0, 4, 5, false}, TCase{1, 4, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << "method " << c.method << " bars " << c.bars);
        Start();
        const QString path = kvtest::TempRoot() + QStringLiteral("/Frame%1%2.kve").arg(c.method).arg(c.bars);
        BuildFrame(path, c.bars, c.method, c.code);
        const QStringList lines = RunToUltimate(path);
        CheckResults(lines);
        bool any = false;
        for (int i = 1; i <= kv6::nMsg; ++i)
            if (kv6::MsgList[size_t(i)].Code >= 1150 && kv6::MsgList[size_t(i)].Code <= 1153) any = true;
        EXPECT_EQ(any, c.anyBelow);
        // Saved, closed and opened again: the same values come back.
        const TStoryValues before = StoryValues();
        Units(F()).Document.Save1Click();
        EXPECT_EQ(kv6::nModify, 0);
        boxes.Clear();
        F().close();
        kv6::FreeForms();
        form.reset();
        kv6::ClearExResults();
        auto& again = Start();
        kvtest::Of(again).ChooseOpenFile() = [&path] { return path; };
        Units(again).Document.Open1Click();
        ASSERT_EQ(kvtest::Of(again).CurPath(), path);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        EXPECT_TRUE(kv6::bRsltEx);
        EXPECT_EQ(StoryValues(), before);
        form.reset();
    }
}

} // namespace
