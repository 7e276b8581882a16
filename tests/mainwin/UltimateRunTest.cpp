// The ultimate lateral capacity from F5: a three-storey RC frame (two by one
// bays of 6 m, storeys of 3.5 m) and the sample building run to "保有耐力計算まで";
// the progress lines, the saved results and their sizes, Qun = Ds Fes Qud,
// the comparison with Qu, and the results read back with the document.
#include "MainFormFixture.h"
#include "RunBuildings.h"
#include "RunFixture.h"
#include "common/ListEntry.h"
#include "mainwin/Forms.h"
#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/WorkFolder.h"
#include "platform/PagedDevice.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "results/ZelExCls.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"
#include "ultimate/ExStage.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/TheCalcStr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <limits>
#include <map>
#include <functional>
#include <set>

using kvtest::MainFormTest;

namespace {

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
        kvtest::ShowWithForms(f);
        EXPECT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
        kvtest::ChooseCalc(f, 3); // "保有耐力計算まで"
        f.Commands().Run("Calc1");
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

TEST_F(UltimateRun, ThreeStoreyFrameFromF5ByPlaneAndSpatialFrames) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    struct TCase {
        int method, bars, code;
        bool anyBelow;
    };
    // Two thin bars a face: the girders are too weak for the required strength.
    for (const TCase c : {TCase{0, 2, 1, true}, TCase{0, 4, 5, false}, TCase{1, 4, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << "method " << c.method << " bars " << c.bars);
        Start();
        const QString path = kvtest::TempRoot() + QStringLiteral("/Frame%1%2.kve").arg(c.method).arg(c.bars);
        kvtest::BuildUltimateFrame(path, c.bars, c.method, c.code);
        // A copy for a look at the document in the program itself.
        if (const QString keep = qEnvironmentVariable("KV_FRAME_DOCUMENT"); !keep.isEmpty() && c.bars == 4) {
            QFile::remove(keep);
            QFile::copy(path, keep);
        }
        const QStringList lines = RunToUltimate(path);
        CheckResults(lines);
        bool any = false;
        for (int i = 1; i <= kv6::nMsg; ++i)
            if (kv6::MsgList[size_t(i)].Code >= 1150 && kv6::MsgList[size_t(i)].Code <= 1153) any = true;
        EXPECT_EQ(any, c.anyBelow);
        // Saved, closed and opened again: the same values come back.
        const TStoryValues before = StoryValues();
        F().Documents().Save();
        EXPECT_EQ(kv6::nModify, 0);
        boxes.Clear();
        F().close();
        kv6::FreeForms();
        form.reset();
        kv6::ClearExResults();
        auto& again = Start();
        kvtest::Of(again).ChooseOpenFile() = [&path] { return path; };
        again.Documents().Open();
        ASSERT_EQ(kvtest::Of(again).CurPath(), path);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        EXPECT_TRUE(kv6::bRsltEx);
        EXPECT_EQ(StoryValues(), before);
        form.reset();
    }
}

// The stage run again on the frame's work files, with an engine the test
// may replace; the progress lines are recorded.
class TRecordingSink final : public kv6::TCalcSink {
public:
    void ShowMessage(const QString& Info, int) override { Lines << Info; }
    void ProcessEvents() override {}
    QStringList Lines;
};

class TTestStage final : public kv6::TExStage {
public:
    using TExStage::TExStage;
    // Called after the real engine ran: run number (from 1), base name.
    std::function<void(int, const QString&)> After;
    int Runs = 0;

protected:
    int RunEngine(kv6::TTheCalcStr& str, int nMethod, const QString& strWrk) override {
        const int r = TExStage::RunEngine(str, nMethod, strWrk);
        ++Runs;
        if (After) After(Runs, strWrk);
        return r;
    }
};

QString CaseBase(int d, int s) {
    QString name;
    kv6::StressFileName(0, d == 1, s == 1, name);
    return name;
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Listed(int code) {
    for (int i = 1; i <= kv6::nMsg; ++i)
        if (kv6::MsgList[size_t(i)].Code == code) return true;
    return false;
}

// A summary whose first step failed.
void FailFirstStep(const QString& base, int code) {
    TPlasSummary failed;
    failed.CapacityCode = code;
    failed.LastStep = 0;
    ASSERT_TRUE(WritePlasSummary(base, failed).Ok());
}

class UltimateStage : public UltimateRun {
protected:
    void SetUp() override {
        UltimateRun::SetUp();
        bin = std::make_unique<kvtest::TEnvSetting>(
            "KV_BIN_DIR", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
        Start();
        const QString path = kvtest::TempRoot() + QStringLiteral("/Stage.kve");
        kvtest::BuildUltimateFrame(path, 4, 0);
        RunToUltimate(path);
        ASSERT_TRUE(kv6::bRsltEx);
        kept = kv6::AddCond;
    }
    void TearDown() override {
        kv6::FreeForms();
        UltimateRun::TearDown();
    }
    // A fresh stage call: no results, no messages, the conditions of the run.
    void Fresh() {
        kv6::AddCond = kept;
        kv6::nMsg = 0;
        kv6::ExFrameSel.fill(0);
        QFile::remove(kv6::WorkFileName(kv6::kW63ExNode));
        QFile::remove(kv6::WorkFileName(kv6::kW65ExStory));
    }
    static bool Saved() {
        return QFile::exists(kv6::WorkFileName(kv6::kW63ExNode)) && QFile::exists(kv6::WorkFileName(kv6::kW65ExStory));
    }
    std::unique_ptr<kvtest::TEnvSetting> bin;
    std::array<int16_t, 60> kept{};
};

TEST_F(UltimateStage, PreconditionsStopBeforeAnyWork) {
    // Every X frame excluded from the plane frames.
    for (int frame = kv6::FirstFrame(false); frame <= kv6::LastFrame(false); ++frame) kv6::ExFrameSel[size_t(frame)] = 1;
    struct TCase {
        int method, dirs, material;
        int code; // 0: the stage runs
    };
    for (const TCase c : {TCase{0, 0, 1, 1123}, TCase{0, 2, 1, 0}, TCase{3, 0, 1, 1124}}) {
        SCOPED_TRACE(::testing::Message() << c.method << " " << c.dirs);
        Fresh();
        for (int frame = kv6::FirstFrame(false); frame <= kv6::LastFrame(false); ++frame)
            kv6::ExFrameSel[size_t(frame)] = 1;
        kv6::AddCond[kv6::kAddMethod] = static_cast<int16_t>(c.method);
        kv6::AddCond[kv6::kAddDirs] = static_cast<int16_t>(c.dirs);
        TRecordingSink sink;
        TTestStage stage(sink);
        EXPECT_EQ(stage.CalcEx(), c.code == 0);
        EXPECT_EQ(Saved(), c.code == 0);
        if (c.code != 0) {
            EXPECT_TRUE(Listed(c.code));
            EXPECT_TRUE(sink.Lines.isEmpty());
            EXPECT_EQ(stage.Runs, 0);
        } else {
            EXPECT_EQ(stage.Runs, 2); // Y+ and Y-
            EXPECT_EQ(kv6::RsltEx3[0][0][1], 0);
            EXPECT_GT(kv6::RsltEx3[1][1][1], 0);
        }
    }
}

TEST_F(UltimateStage, PositiveLoadingOnlyAndTheNotices) {
    Fresh();
    kv6::AddCond[kv6::kAddSignsX] = 1; // X+ only
    kv6::AddCond[kv6::kAddSlabAsDesign] = 0;
    kv6::AddCond[kv6::kAddSlabBarCount] = 0; // no slab bars in the girders
    TRecordingSink sink;
    TTestStage stage(sink);
    ASSERT_TRUE(stage.CalcEx());
    for (int code : {1125, 1127}) EXPECT_TRUE(Listed(code)) << code;
    EXPECT_FALSE(Listed(1126));
    EXPECT_GT(kv6::RsltEx3[0][0][1], 0);
    EXPECT_EQ(kv6::RsltEx3[0][1], (std::array<int32_t, 20>{}));
    EXPECT_EQ(QFileInfo(kv6::WorkFileName(kv6::kW65ExStory)).size(),
              624 * (kv6::JikuKaiNum[2] + 1) + 320 + CurveBytes());
    EXPECT_FALSE(sink.Lines.join('\n').contains(QStringLiteral("X方向・負荷重時")));

    // Slab bars counted: no 1127; both signs: no 1125; a given force
    // distribution is noted (its empty table then stops the model writer).
    Fresh();
    kv6::AddCond[kv6::kAddSlabAsDesign] = 0;
    kv6::AddCond[kv6::kAddSlabBarCount] = 1;
    kv6::AddCond[kv6::kAddGivenLoad] = 1;
    TTestStage again(sink);
    (void)again.CalcEx();
    EXPECT_TRUE(Listed(1126));
    EXPECT_FALSE(Listed(1127));
    EXPECT_FALSE(Listed(1125));
}

TEST_F(UltimateStage, ShortStepFileLowersTheLastStep) {
    Fresh();
    int last = 0;
    TRecordingSink sink;
    TTestStage stage(sink);
    stage.After = [&](int run, const QString& base) {
        if (run != 1) return;
        TPlasSummary sum;
        ASSERT_TRUE(ReadPlasSummary(base, sum).Ok());
        last = sum.LastStep;
        QFile st2(PlasFileName(base, TPlasFile::St2));
        ASSERT_TRUE(st2.resize(int64_t(last - 1) * sum.RecordLength));
    };
    ASSERT_TRUE(stage.CalcEx());
    ASSERT_GT(last, 2);
    EXPECT_EQ(kv6::RsltEx3[0][0][1], last - 1);
    EXPECT_TRUE(sink.Lines.contains(QStringLiteral("計%1ステップで計算を終了しました。").arg(last - 1)));
}

TEST_F(UltimateStage, FailedFirstStepEndsTheStage) {
    struct TCase {
        int code, message;
    };
    for (const TCase c : {TCase{0, 1110}, TCase{1, 1100}}) {
        Fresh();
        TRecordingSink sink;
        TTestStage stage(sink);
        stage.After = [&](int, const QString& base) { FailFirstStep(base, c.code); };
        EXPECT_FALSE(stage.CalcEx());
        EXPECT_TRUE(Listed(c.message)) << c.message;
        EXPECT_FALSE(Saved());
        EXPECT_EQ(stage.Runs, 1); // the remaining cases skipped
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s)
                EXPECT_FALSE(QFile::exists(PlasFileName(CaseBase(d, s), TPlasFile::In1)));
    }
}

TEST_F(UltimateStage, UpliftRerunKeepsTheFixedBaseSteps) {
    Fresh();
    kv6::AddCond[kv6::kAddUplift] = 2;
    std::array<QByteArray, 4> fixed;
    TRecordingSink sink;
    TTestStage stage(sink);
    stage.After = [&](int run, const QString& base) {
        if (run % 2 == 1) fixed[size_t(run / 2)] = FileBytes(PlasFileName(base, TPlasFile::St2));
    };
    ASSERT_TRUE(stage.CalcEx());
    EXPECT_EQ(stage.Runs, 8);
    EXPECT_TRUE(sink.Lines.contains(QStringLiteral("基礎の浮き上がりを考慮した保有水平耐力を計算しています。")));
    const std::array<std::pair<int, int>, 4> cases{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
    for (size_t i = 0; i < 4; ++i) {
        const QString st2 = PlasFileName(CaseBase(cases[i].first, cases[i].second), TPlasFile::St2);
        EXPECT_FALSE(fixed[i].isEmpty());
        EXPECT_TRUE(FileBytes(st2) == fixed[i]) << i;
        EXPECT_FALSE(QFile::exists(st2 + "_"));
    }

    // The uplift run fails and leaves no step file: the fixed-base one is
    // put back all the same.
    Fresh();
    kv6::AddCond[kv6::kAddUplift] = 2;
    TTestStage failing(sink);
    QByteArray first;
    failing.After = [&](int run, const QString& base) {
        const QString st2 = PlasFileName(base, TPlasFile::St2);
        if (run == 1) {
            first = FileBytes(st2);
            return;
        }
        QFile::remove(st2);
        FailFirstStep(base, 0);
    };
    EXPECT_FALSE(failing.CalcEx());
    EXPECT_TRUE(Listed(1110));
    const QString st2 = PlasFileName(CaseBase(0, 0), TPlasFile::St2);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(FileBytes(st2) == first);
    EXPECT_FALSE(QFile::exists(st2 + "_"));
}

TEST_F(UltimateStage, UpliftRunGivesTheCapacityState) {
    // Qu (element 31) of the X+ stories, the Ds-state strength (32) and the
    // capacity step kept for the case.
    struct TOutcome {
        std::vector<float> qu, quDs;
        int capacityStep = 0;
    };
    auto outcome = [] {
        TOutcome o;
        for (int f = 0; f < kv6::JikuKaiNum[2]; ++f) {
            o.qu.push_back(kv6::RsltEx[size_t(f)][0][0][31]);
            o.quDs.push_back(kv6::RsltEx[size_t(f)][0][0][32]);
        }
        o.capacityStep = kv6::RsltEx3[0][0][2];
        return o;
    };
    // A run whose engine run number `target` reports step 1 as its capacity.
    auto run = [&](int uplift, int target) {
        Fresh();
        kv6::AddCond[kv6::kAddUplift] = static_cast<int16_t>(uplift);
        TRecordingSink sink;
        TTestStage stage(sink);
        stage.After = [target](int r, const QString& base) {
            if (r != target) return;
            TPlasSummary sum;
            ASSERT_TRUE(ReadPlasSummary(base, sum).Ok());
            sum.CapacityStep = 1;
            ASSERT_TRUE(WritePlasSummary(base, sum).Ok());
        };
        EXPECT_TRUE(stage.CalcEx());
        return outcome();
    };
    const TOutcome plain = run(1, 0);
    const TOutcome firstStep = run(1, 1);
    ASSERT_GT(plain.capacityStep, 1);
    ASSERT_NE(plain.qu, firstStep.qu);
    // The uplift run (the second engine run) decides the capacity state; the
    // steps and the Ds state stay those of the fixed-base run.
    const TOutcome uplift = run(2, 2);
    EXPECT_EQ(uplift.qu, firstStep.qu);
    EXPECT_EQ(uplift.quDs, plain.quDs);
    EXPECT_EQ(uplift.capacityStep, plain.capacityStep);
}

TEST_F(UltimateStage, ShortSummaryEndsTheRunNamingIt) {
    // The engine's summary cut short, or missing: the file layer's error
    // names it and nothing is saved.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        Fresh();
        TRecordingSink sink;
        TTestStage stage(sink);
        QString st1;
        stage.After = [&](int, const QString& base) {
            st1 = PlasFileName(base, TPlasFile::St1);
            if (missing) {
                QFile::remove(st1);
                return;
            }
            QFile f(st1);
            ASSERT_TRUE(f.resize(90));
        };
        try {
            (void)stage.CalcEx();
            ADD_FAILURE() << "no error";
        } catch (const kv::EInOutError& e) {
            EXPECT_EQ(e.FileName(), st1);
        }
        EXPECT_FALSE(Saved());
    }
}

} // namespace

namespace {

// The results page after a run: the first frame (Y1) in mode 5 marks a
// yielded hinge exactly at the member ends whose positive-loading record
// (W61, W62) holds state 2 at the capacity step, leaving out the members
// the page draws without marks (a girder along a wall, a column taking no
// part in the direction), and the story shears at the left are the saved
// ones (RsltEx element 31, rounded).
void CheckYieldMarksOfTheFirstFrame(kv6::TMainForm& form) {
    form.Pages().ShowUltimatePage();
    ASSERT_NE(kv6::ZelExCls, nullptr);
    kv6::TZelExCls& z = *kv6::ZelExCls;
    ASSERT_EQ(kvtest::Of(form).CboTarget()->itemText(0), QStringLiteral("Y1"));
    kv::TRecordingCanvas cv(3000, 3000);
    z.SetCanvas(&cv);
    z.UpdateScaleFrame();
    z.RadModeM->click();
    ASSERT_EQ(z.ViewModeEx, 5);

    // The ends in state 2, read from the member files themselves; the walls
    // (a girder record with a wall, its foot and head marks at words 47 and
    // 48) are counted, their marks lying on the panel's centre line.
    std::vector<QPoint> yielded;
    std::size_t wallEnds = 0;
    {
        kv::TBinaryFile f;
        f.OpenRead(kv6::WorkFileName(kv6::kW61ExBeam));
        for (int p = 0; p < kv6::nStepNum; ++p)
            for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
                const kv6::FrameNode& c = kv6::FrameData[size_t(p)][size_t(k)];
                if (c[kv6::kFrameBeam] < 0 || c[kv6::kFrameCanti] != 0) continue;
                f.Seek(int64_t(c[kv6::kFrameBeamNumber] - 1) * kv6::nExBeamSize);
                kv6::TExBeamRec r;
                r.Read(f, kv6::bExSRC);
                if (r.Data[12] > 0) wallEnds += (r.Data[47] == 2 ? 1 : 0) + (r.Data[48] == 2 ? 1 : 0);
                if (r.Data[14] == 1) continue;
                if (r.Data[43] == 2) yielded.push_back(z.ViewFrame[size_t(p)][size_t(k)]);
                if (r.Data[44] == 2) yielded.push_back(z.ViewFrame[size_t(p + c[kv6::kFrameBeamLen])][size_t(k)]);
            }
    }
    {
        kv::TBinaryFile f;
        f.OpenRead(kv6::WorkFileName(kv6::kW62ExColumn));
        for (int p = 0; p <= kv6::nStepNum; ++p)
            for (int k = 0; k < kv6::JikuKaiNum[2]; ++k) {
                const kv6::FrameNode& c = kv6::FrameData[size_t(p)][size_t(k)];
                if (c[kv6::kFrameColumn] < 0) continue;
                f.Seek(int64_t(c[kv6::kFrameColumnNumber] - 1) * kv6::nExColSize);
                kv6::TExColRec r;
                r.Read(f, kv6::bExSRC);
                if (r.Data[4] == 1) continue; // the X frame: direction 0
                if (r.Data[38] == 2) yielded.push_back(z.ViewFrame[size_t(p)][size_t(k)]);
                if (r.Data[39] == 2) yielded.push_back(z.ViewFrame[size_t(p)][size_t(k + c[kv6::kFrameColumnLen])]);
            }
    }
    ASSERT_FALSE(yielded.empty());
    std::vector<QPoint> discs;
    for (const auto& e : cv.RecordsOf(kv::TDrawOp::Ellipse))
        if (e.Brush.Color == kv::RGBColor(255, 0, 0))
            discs.push_back(QPoint((e.Points[0].x() + e.Points[1].x()) / 2, (e.Points[0].y() + e.Points[1].y()) / 2));
    ASSERT_EQ(discs.size(), yielded.size() + wallEnds);
    // Each mark sits on its member a few pixels in from its node.
    for (const QPoint& node : yielded) {
        int near = 0;
        for (const QPoint& d : discs)
            if ((d - node).manhattanLength() <= 15) ++near;
        EXPECT_GE(near, 1) << node.x() << "," << node.y();
    }

    for (int k = std::max<int>(kv6::nExStep + 1, 1); k <= kv6::JikuKaiNum[2]; ++k) {
        const float q = kv6::RsltEx[size_t(k - 1)][0][0][31];
        const QString text = QStringLiteral("→ ") + QString::number(std::lround(q));
        const kv::TDrawRecord* r = cv.FindText(text);
        ASSERT_NE(r, nullptr) << text.toStdString();
        EXPECT_EQ(r->Points[0].y(), z.ViewOrgKai[size_t(k)] - z.CharH);
    }
    z.SetCanvas(nullptr);
}

TEST_F(UltimateStage, ResultsPageMarksTheYieldedEndsOfTheRecords) {
    CheckYieldMarksOfTheFirstFrame(F());
}

// The sample building (a wall panel and a brace on frame Y1) run from F5 to
// "保有耐力計算まで", on a copy of the document.
TEST_F(UltimateRun, SampleResultsPageMarksTheYieldedEndsOfTheRecords) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList lines = RunToUltimate(path);
    ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();
    CheckYieldMarksOfTheFirstFrame(F());
}

// The sample's wall panels (X frames, Fc 21) rank from their own Ds-state
// shear by the wall table: WA where tau/Fc < 0.2 and the margin is at
// least 1.25, D where the margin is below it.  The two walls with the
// smaller shear keep tau/Fc 0.078 and a margin of 1.68: WA.  The other two
// reach tau/Fc 0.132 with a margin of only 0.998 (below 1.25): D, which
// messages 1138/1139 report.  Storey 2 X takes Ds
// 0.40 under both loadings (frame group FA, wall group WA), and
// Qun = Ds x Fes x Qud with Qud at C0 = 1.0 five times the storey's shear
// and Fes = 1 for the symmetric plan: 0.40 x 1 x 2174.17 = 869.67 kN.
TEST_F(UltimateRun, SampleWallRankAndDsOfStoreyTwo) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList lines = RunToUltimate(path);
    ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();

    int wa = 0, d = 0;
    kv::TBinaryFile f;
    f.OpenRead(kv6::WorkFileName(kv6::kW61ExBeam));
    for (int64_t at = 0; at + kv6::nExBeamSize <= f.Size(); at += kv6::nExBeamSize) {
        f.Seek(at);
        kv6::TExBeamRec r;
        r.Read(f, kv6::bExSRC);
        if (r.Data[14] == 0 || r.Data[12] < 1 || r.Rslt[101] < 0.05f) continue;
        EXPECT_EQ(r.Data[50], 21);
        if (r.Rslt[103] >= 1.25f) {
            ++wa;
            EXPECT_EQ(r.Data[46], 0); // WA
            EXPECT_NEAR(r.Rslt[63], 0.0779, 0.0005);
            EXPECT_NEAR(r.Rslt[103], 1.68, 0.005);
        } else {
            ++d;
            EXPECT_EQ(r.Data[46], 3); // D
            EXPECT_NEAR(r.Rslt[63], 0.1321, 0.0005);
            EXPECT_NEAR(r.Rslt[103], 0.998, 0.005);
        }
    }
    EXPECT_EQ(wa, 2);
    EXPECT_EQ(d, 2);
    for (int s = 0; s < 2; ++s) {
        const auto& e = kv6::RsltEx[1][0][size_t(s)];
        EXPECT_FLOAT_EQ(e[3], 0.40f) << s;
        EXPECT_NEAR(e[2], 1.0f, 1e-4f) << s;
        EXPECT_NEAR(e[4], 5.0f * kv6::KaiStory[2][kv6::kStoryShearX], 0.05f) << s;
        EXPECT_NEAR(e[5], 0.40f * e[2] * e[4], 0.05f) << s;
        EXPECT_NEAR(e[5], 869.67, 0.05) << s;
        EXPECT_EQ(kv6::RsltEx2[1][0][size_t(s)][0], 0) << s; // frame group FA
        EXPECT_EQ(kv6::RsltEx2[1][0][size_t(s)][1], 0) << s; // wall group WA
    }
}

// The ultimate strength that the strength figures and the results page
// print for a column end with an M-N curve (items 71 and 73 + 4d of the
// column record, kN m) is the curve's moment at the end's axial force of
// the Ds state: N = NL (item 28) + the Ds-state seismic axial force (item
// 183 + d), M = |a N^2 + b N + c| of the curve's segment at N (block at item
// 103 + 34d for the foot, 120 + 34d for the head: boundaries N1..Nnb, then
// (a, b, c) per segment, kN and kN cm), 0 beyond its strengths; never the
// moment where the loading line of some step met the curve far off in N
// (a steel corner base printed 763 kN m against its curve's 1090).
// Returns the number of ends checked.
int ExpectCurveStrengthsAtTheDsAxialForce(int file) {
    kv::TBinaryFile f;
    f.OpenRead(kv6::WorkFileName(file));
    int checked = 0;
    for (int64_t at = 0; at + kv6::nExColSize <= f.Size(); at += kv6::nExColSize) {
        f.Seek(at);
        kv6::TExColRec r;
        r.Read(f, kv6::bExSRC);
        for (int d = 0; d < 2; ++d) {
            const int code = r.Data[size_t(47 + d)];
            if (code != 1 && code != 2) continue;
            const double n = double(r.Rslt[28]) + double(r.Rslt[size_t(183 + d)]);
            for (int e = 0; e < 2; ++e) {
                const int nb = r.Data[size_t(49 + 2 * d + e)], block = 103 + 34 * d + 17 * e;
                if (nb < 2) continue;
                auto R = [&](int i) { return double(r.Rslt[size_t(block + i)]); };
                double want = 0;
                for (int k = 1; k < nb && k < 4; ++k)
                    if (R(k - 1) <= n && n <= R(k)) {
                        const double a = R(4 + 3 * (k - 1)), b = R(5 + 3 * (k - 1)), c = R(6 + 3 * (k - 1));
                        want = std::fabs((a * n + b) * n + c) / 100.0;
                        break;
                    }
                const float got = r.Rslt[size_t(71 + 4 * d + 2 * e)];
                EXPECT_NEAR(got, want, 0.01 + 1e-5 * want)
                    << "record " << at / kv6::nExColSize << " d " << d << " end " << e << " N " << n;
                ++checked;
            }
        }
    }
    return checked;
}

TEST_F(UltimateRun, SamplesPrintTheColumnCurvesAtTheDsAxialForce) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    for (const char* name : {"Sample.kve", "SteelSample.kve"}) {
        SCOPED_TRACE(name);
        const QString path = kvtest::TempRoot() + QLatin1Char('/') + QString::fromLatin1(name);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/samples/") + QString::fromLatin1(name), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QStringList lines = RunToUltimate(path);
        ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();
        for (int file : {kv6::kW62ExColumn, kv6::kW72ExColumnCopy})
            EXPECT_GT(ExpectCurveStrengthsAtTheDsAxialForce(file), 0) << file;
    }
}

// The frame with X braces in every bay, run from F5: the page draws both
// diagonals of each braced bay of the lowest storey with the axial forces of
// the capacity state.
TEST_F(UltimateRun, BracedFrameDrawsItsDiagonalsWithForces) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + QStringLiteral("/Braced.kve");
    kvtest::BuildUltimateFrame(path, 4, 0);
    kvtest::EditEveryFloor([] {
        for (auto& row : kv6::BeamInfo) {
            if (row[kv6::kBeamSection] < 0) continue;
            row[kv6::kBeamBrace] = 0;
            row[kv6::kBeamBraceList] = 1;
        }
    });
    // L-100 x 100 x 10: A 19.0, Ae 15.6 / 19.0 cm2, i 1.95 cm.
    kv6::nBraceList = 1;
    kv6::BraceList[1].Comment = QStringLiteral("L-100");
    kv6::BraceList[1].Data = {19000, 15600, 19000, 1950, 1000, 2};
    kvtest::SaveDocument(path);
    kvtest::KeepCopy(path, "KV_BRACE_DOCUMENT");
    const QStringList lines = RunToUltimate(path);
    ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();
    F().Pages().ShowUltimatePage();
    kv6::TZelExCls& z = *kv6::ZelExCls;
    kv::TRecordingCanvas cv(3000, 3000);
    z.SetCanvas(&cv);
    z.UpdateScaleFrame();
    z.RadModeQN->click();
    int braced = 0;
    for (int p = 0; p < kv6::nStepNum; ++p) {
        const int slot = kv6::FrameData[size_t(p)][0][kv6::kFrameBeam];
        if (slot < 0) continue;
        const auto& D = kv6::WorkBeamEx[size_t(slot)].Data;
        const auto& R = kv6::WorkBeamEx[size_t(slot)].Rslt;
        if (D[9] == -1 || D[13] <= 0) continue;
        ++braced;
        for (int q = 0; q < 2; ++q) {
            const float n = R[size_t(63 + q)];
            if (std::fabs(n) < 0.001f || D[size_t(46 + q)] == -1) continue;
            QString text = QString::number(std::lround(std::fabs(n))) + (n >= 0 ? "C" : "T");
            bool found = false;
            for (const QString& t : cv.Texts()) found = found || t.startsWith(text);
            EXPECT_TRUE(found) << text.toStdString();
        }
    }
    EXPECT_EQ(braced, 2);
    z.SetCanvas(nullptr);
}

// The ultimate page after a print or a preview: the frame, its box entry and
// its step buttons as before, whatever floor was current when the page was
// entered (the floor's own buttons must not take over) and whatever frame
// the report run left in the tables.
// Every file of the work base, by name, with its bytes.
std::map<QString, QByteArray> WorkFiles() {
    std::map<QString, QByteArray> files;
    const QDir dir(QFileInfo(kv6::strWorkBase).absolutePath());
    const QString base = QFileInfo(kv6::strWorkBase).fileName();
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!kv::IsWorkBaseFile(name, base)) continue;
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
    }
    return files;
}

// A file that is not a building and a document cut short, opened over a
// building with its ultimate results shown: the building stays as it was,
// its results, the push-over's step files and every other work file, the
// page with its frame and mode, the change counters; the private copy made
// for the read is gone.
TEST_F(UltimateRun, FailedOpenKeepsTheResultsStepFilesAndTheFrameShown) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/SampleKept.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList lines = RunToUltimate(path);
    ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();
    auto& f = F();
    f.Pages().PageControlViewChange(kv6::kPageFrameEx);
    ASSERT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrameEx);
    ASSERT_NE(kv6::ZelExCls, nullptr);
    kvtest::Of(f).CboTarget()->setCurrentIndex(1);
    f.Floors().Pick();
    ASSERT_EQ(kv6::ZelExCls->CurFrame, 1);
    ASSERT_NE(kv6::ZelExCls->RadModeQu, nullptr);
    kv6::ZelExCls->RadModeQu->setChecked(true);
    kv6::ZelExCls->RadModeClick(2);
    const int modeEx = kv6::ZelExCls->ViewModeEx;
    const auto files = WorkFiles();
    int steps = 0;
    for (const auto& [name, bytes] : files)
        if (name.endsWith(QStringLiteral(".st1")) || name.endsWith(QStringLiteral(".st2"))) ++steps;
    ASSERT_GE(steps, 8) << "four cases, each with its summary and step records";
    const auto storey = kv6::RsltEx;
    kv6::nModify = 1;
    kv6::nModStr = 0;
    kv6::nModEng = 2;
    kv6::nModRep = 3;
    const QByteArray good = [&] {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    for (const Bad& bad : {Bad{"Text.kve", QByteArray("Floor list\r\n1F 3500\r\n")},
                           Bad{"Truncated.kve", good.left(good.size() / 3)}}) {
        SCOPED_TRACE(bad.name);
        const QString badPath = kvtest::TempRoot() + "/" + bad.name;
        {
            QFile out(badPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bad.bytes);
        }
        const QString temp = kvtest::TempRoot() + QStringLiteral("/keptTemp");
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        {
            const kvtest::TEnvSetting tmp("TMPDIR", temp.toUtf8());
            kvtest::Of(f).ChooseOpenFile() = [&] { return badPath; };
            boxes.Clear();
            boxes.Script({kv::TBoxAnswer::No});
            EXPECT_FALSE(f.Documents().Open());
        }
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_EQ(kvtest::Of(f).CurPath(), path);
        EXPECT_TRUE(kv6::bRsltPre && kv6::bRsltCalc && kv6::bRsltStr && kv6::bRsltMat && kv6::bRsltEx);
        EXPECT_TRUE(WorkFiles() == files);
        EXPECT_TRUE(kv6::RsltEx == storey);
        EXPECT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrameEx);
        EXPECT_EQ(kv6::ZelExCls->CurFrame, 1);
        EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
        EXPECT_TRUE(kvtest::Of(f).SBBefore()->isEnabled());
        EXPECT_TRUE(kv6::ZelExCls->RadModeQu->isChecked());
        EXPECT_EQ(kv6::ZelExCls->ViewModeEx, modeEx);
        EXPECT_EQ(kv6::nModify, 1);
        EXPECT_EQ(kv6::nModEx, 0);
        EXPECT_EQ(kv6::nModEng, 2);
        EXPECT_EQ(kv6::nModRep, 3);
    }
}

TEST_F(UltimateRun, ReportGivesTheUltimatePageItsFrameAndButtonsBack) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList lines = RunToUltimate(path);
    ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();
    auto& f = F();
    // The top floor current: its plan buttons would read "before" on and
    // "next" off.
    kvtest::Of(f).CboTarget()->setCurrentIndex(kv6::JikuKaiNum[2]);
    f.Floors().Pick();
    ASSERT_EQ(kv6::nCurKai, kv6::JikuKaiNum[2]);
    f.Pages().PageControlViewChange(kv6::kPageFrameEx);
    ASSERT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrameEx);
    ASSERT_NE(kv6::ZelExCls, nullptr);
    const int frames = kvtest::Of(f).CboTarget()->count();
    ASSERT_GE(frames, 3);
    for (int frame : {0, 1, frames - 1}) {
        SCOPED_TRACE(frame);
        kvtest::Of(f).CboTarget()->setCurrentIndex(frame);
        f.Floors().Pick();
        ASSERT_EQ(kv6::ZelExCls->CurFrame, frame);
        // The positions of the frame shown (a frame on a Y axis runs along
        // X); entries past them keep whatever a longer frame left.
        const int index = kv6::ZelExCls->ViewFrameIndex[size_t(frame)];
        const int positions = (index <= kv6::JikuKaiNum[1] ? kv6::JikuKaiNum[0] : kv6::JikuKaiNum[1]) + 1;
        const auto cells = [positions] {
            std::vector<kv6::FrameNode> v;
            for (int p = 0; p < positions; ++p)
                for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) v.push_back(kv6::FrameData[size_t(p)][size_t(k)]);
            return v;
        };
        const auto shown = cells();
        for (const char* command : {"Print1", "Preview1"}) {
            SCOPED_TRACE(command);
            kvtest::Of(f).ExecReportDialog() = [&](QDialog&) {
                // The run leaves another frame in the tables and the last
                // floor current.
                kv6::LoadFrame(kv6::ZelExCls->ViewFrameIndex[size_t(frame == 0 ? 1 : 0)]);
                kv6::nCurKai = 0;
                return 2;
            };
            ASSERT_TRUE(f.Commands().Run(command));
            EXPECT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrameEx);
            EXPECT_EQ(kv6::ZelExCls->CurFrame, frame);
            EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), frame);
            EXPECT_EQ(kvtest::Of(f).SBBefore()->isEnabled(), frame > 0);
            EXPECT_EQ(kvtest::Of(f).SBNext()->isEnabled(), frame < frames - 1);
            EXPECT_TRUE(cells() == shown);
            EXPECT_EQ(kv6::nCurKai, kv6::JikuKaiNum[2]);
        }
    }
}

} // namespace

namespace {

// The box a recorded text covers on the sheet (rotated texts run upwards
// from their point).
QRect RecordedTextBox(const kv::TDrawRecord& r) {
    const int w = kv::TRecordingCanvas::RuleTextWidth(r.Font, r.Text);
    const int h = kv::TRecordingCanvas::RuleTextHeight(r.Font);
    const QPoint p = r.Points[0];
    return r.Font.Angle == 900 ? QRect(p.x(), p.y() - w, h, w) : QRect(p.x(), p.y(), w, h);
}

} // namespace

// The rank figures of chapter 11 on the sample's own frames, as printed:
// no text of a figure overlaps another text (the next frame's caption and
// axis labels included), and none runs below the page's foot.  KV_REPORT_PDF names a PDF of the whole report to
// look at.
TEST_F(UltimateRun, SampleRankFiguresKeepEveryTextClear) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    const QString path = kvtest::TempRoot() + QStringLiteral("/Sample.kve");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(kvtest::SamplePath(), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList lines = RunToUltimate(path);
    ASSERT_TRUE(kv6::bRsltEx) << lines.join('\n').toStdString();
    auto& f = F();
    if (const QString pdf = qEnvironmentVariable("KV_REPORT_PDF"); !pdf.isEmpty()) {
        QFile::remove(pdf);
        kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
            auto* dlg = dynamic_cast<kv6::TPrintingDlg*>(&d);
            if (!dlg) return 0;
            dlg->cboPrinters->setCurrentText(kv::kPdfPrinterName);
            dlg->cboPrintersSelect();
            dlg->AskPdfFileName = [&] { return pdf; };
            dlg->btnPrintClick();
            return 1;
        };
        ASSERT_TRUE(f.Commands().Run("Print1"));
    }
    kv6::TPrintForm form;
    kv6::TPrintForm* const saved = kv6::PrintForm;
    kv6::PrintForm = &form;
    form.SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
    form.GetPrnJob(1);
    for (int job : {91, 98}) {
        SCOPED_TRACE(job);
        form.SetJobScale(job);
        form.JobID = form.PrnDone = form.PrnStartX = form.PrnStartY = 0;
        form.PrnCase = 0;
        int texts = 0;
        for (int p = 0; p < 40; ++p) {
            kv::TRecordingCanvas canvas(4961, 7016, 600);
            int Th = 0, Tw = 0, L = 0;
            form.SetTextCell(canvas, Th, Tw, L);
            int y0 = form.PrnTop;
            const int r = form.JobWriters[static_cast<std::size_t>(job)](canvas, job, form.PrnLeft, y0, L, Th, Tw);
            // The figures start at the first frame's caption; the legend
            // above it composes its sketch of overlaid texts.
            int first = std::numeric_limits<int>::max();
            for (const auto& rec : canvas.Records())
                if (rec.Op == kv::TDrawOp::Text && rec.Text.contains(QStringLiteral("通り")))
                    first = std::min(first, rec.Points[0].y());
            if (first == std::numeric_limits<int>::max()) first = 0;
            std::vector<QRect> boxes;
            QStringList names;
            for (const auto& rec : canvas.Records()) {
                if (rec.Op != kv::TDrawOp::Text || rec.Text.trimmed().isEmpty() || rec.Points[0].y() < first) continue;
                boxes.push_back(RecordedTextBox(rec));
                names << rec.Text;
            }
            texts += static_cast<int>(boxes.size());
            // Nothing is written below the page's foot, where the page
            // number stands.
            for (const auto& rec : canvas.Records()) {
                if (rec.Op != kv::TDrawOp::Text || rec.Text.trimmed().isEmpty()) continue;
                EXPECT_LE(RecordedTextBox(rec).bottom(), form.PrnBottom)
                    << "page " << p << ": " << rec.Text.toStdString();
            }
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                        << "page " << p << ": " << names[static_cast<int>(i)].toStdString() << " / "
                        << names[static_cast<int>(j)].toStdString();
            if (r != -1) break;
        }
        EXPECT_GT(texts, 0);
    }
    kv6::PrintForm = saved;
}
