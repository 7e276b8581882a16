// The section-design hand-off of the wall-type calculation: the exports of
// the box building, the hand-off values, runs with the section program (the
// messages, the copied ratios, the compaction), and the result files that
// must not be taken: stale, short, of a crashed program or naming no member.
#include "walltype/calc/CalcMat.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <gtest/gtest.h>

namespace kvw2 {
namespace {

class TMatSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString& Info, int) override { lines.append(Info); }
    void ProcessEvents() override {}
    // With stopAfterMs set, the user presses 中止 that long into each wait.
    void ShowStoppableWait(bool waiting, kv::TStoppableWait& wait) override {
        if (waiting) ++waits;
        if (waiting && stopAfterMs >= 0) QTimer::singleShot(stopAfterMs, [&wait] { wait.Stop(); });
    }
    QStringList lines;
    int stopAfterMs = -1;
    int waits = 0;
};

QString ProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"})
        if (QFileInfo(folder + "/KVW2mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    return QString();
}

QStringList Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

float BeamItem(int b, int item) {
    float v = 0;
    std::memcpy(&v, &WallBeamItem(b, item), 4);
    return v;
}
float WallItem(int w, int item) {
    float v = 0;
    std::memcpy(&v, &WallColItem(w, item), 4);
    return v;
}

// The box building after its stress stage, with bars for its walls.
class CalcMatTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE218"));
        for (const QString& f : QDir(kvtest::TempRoot()).entryList({"KVE218*"}, QDir::Files))
            QFile::remove(QDir(kvtest::TempRoot()).filePath(f));
        kv::DeleteRegKey(kMatImportKey);
        bRsltPre = false;
        nModPre = 0;
        bMergeMsg = bMakeEcho = false;
        kvw2test::BoxBuilding();
        MatOpt.fill(0);
        MatOpt[kvw2::kMatCover] = 400;
        MatOpt[kvw2::kMatCoverBase] = 500;
        MatOpt[kvw2::kMatEccentricity] = 1;
        MatOpt[kvw2::kMatWallShearN] = MatOpt[kvw2::kMatBeamShearN] = 200;
        MatOpt[kvw2::kMatDetailAll] = 1;
        // 180 mm walls: D10 @200 both ways, one D13 at the ends.
        WallList1[1] = {180, 0, 200, 0, 200, 1, 1, 0, 0};
        nWallList1 = 1;
        nCalcOpt = 1;
        Run(0);
        ASSERT_TRUE(doneStr);
        nCalcOpt = 3;
        fBin = ProgramFolder();
    }
    void TearDown() override {
        nCalcOpt = 0;
        nWallList1 = nWallList2 = 0;
        WallList1 = {};
    }
    void Run(int calcStat) {
        TTheCalc calc(sink, stages);
        calc.CalcStat = calcStat;
        calc.CalcControl();
        fatal = calc.bFatalErr;
        doneStr = calc.bDoneStr;
        doneMat = calc.bDoneMat;
    }
    // Codes and locations of the messages from 500 on.
    std::vector<std::array<int32_t, 5>> SectionMessages() const {
        std::vector<std::array<int32_t, 5>> out;
        for (int i = 1; i <= nMsg; ++i)
            if (MsgList[static_cast<std::size_t>(i)][0] > 500)
                out.push_back(MsgList[static_cast<std::size_t>(i)]);
        return out;
    }
    // A stand-in program written as a script into its own bin folder.
    QString FakeProgram(const QString& script) {
        const QString dir = kvtest::TempRoot() + "/fakebin";
        QDir().mkpath(dir);
        QFile f(dir + "/KVW2mat");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return dir;
    }

    TMatSink sink;
    TCalcStages stages;
    bool fatal = false, doneStr = false, doneMat = false;
    QString fBin;
};

TEST_F(CalcMatTest, ExportsOfTheBoxBuilding) {
    ASSERT_GT(nWallBeam, 0);
    TCalcMat mat;
    mat.ExpFileName = WorkFileName(kW81);
    const int beams = mat.ExpWallBeam();
    ASSERT_GT(beams, 0);
    const QStringList b = Lines(WorkFileName(kW81));
    ASSERT_EQ(b.size(), 2 + 6 * beams);
    EXPECT_EQ(b[0], "00000000000");
    EXPECT_EQ(b[1], "0 0 2 1 0.15");
    for (int k = 0; k < beams; ++k) {
        SCOPED_TRACE(k);
        const QStringList id = b[2 + 6 * k + 1].split(' ');
        ASSERT_EQ(id.size(), 8);
        const int floor = id[3].toInt(), E = id[5].toInt();
        EXPECT_TRUE(E >= 1 && E <= nWallBeam);
        EXPECT_TRUE(b[2 + 6 * k].endsWith(QStringLiteral("(%1)").arg(E))) << b[2 + 6 * k].toStdString();
        // G1 without bars: stirrups default to 2 legs at no pitch.
        EXPECT_EQ(b[2 + 6 * k + 2], "18 60 0 0 0 0 0 0 0 0 2000 2000 2000 0 0");
        // Length, items 1..6 at 0, Fc 21, 24 kN/m3, the floor's cover, plain concrete.
        EXPECT_EQ(b[2 + 6 * k + 3], QStringLiteral("%1.0 0.0 0.0 0.0 0.0 0.0 0.0 21.0 24.0 %2 0.1")
                                        .arg(WallBeamItem(E, 2))
                                        .arg(floor == 0 ? "5.0" : "4.0"));
        EXPECT_EQ(b[2 + 6 * k + 4].split(' ', Qt::SkipEmptyParts).size(), 11);
        EXPECT_EQ(b[2 + 6 * k + 5].split(' ').size(), 5);
    }

    mat.ExpFileName = WorkFileName(kW82);
    const int walls = mat.ExpWallCol();
    ASSERT_GT(walls, 0);
    const QStringList w = Lines(WorkFileName(kW82));
    ASSERT_EQ(w.size(), 2 + 4 * walls);
    EXPECT_EQ(w[1], "2");
    for (int k = 0; k < walls; ++k) {
        SCOPED_TRACE(k);
        const QStringList id = w[2 + 4 * k + 1].split(' ');
        ASSERT_EQ(id.size(), 6);
        const QStringList c = w[2 + 4 * k + 2].split(' ');
        ASSERT_EQ(c.size(), 13);
        // Two general storeys (N = 2): rule code 2 on both rows, walls
        // without a second opening take the pair 2, 1.
        EXPECT_EQ(c.mid(4).join(' '), "0 200 0 200 1 1 2 1 0");
        EXPECT_EQ(c[2], "21");
        EXPECT_TRUE(w[2 + 4 * k + 3].endsWith(" 0.15") || w[2 + 4 * k + 3].endsWith(" 0.20") ||
                    w[2 + 4 * k + 3].endsWith(" 0.25"))
            << w[2 + 4 * k + 3].toStdString();
    }
}

TEST_F(CalcMatTest, WallWithoutBarsIsReportedAndSkipped) {
    // Every wall without bars: none is exported, each has message 516, and
    // the export still ends normally.
    nWallList1 = 0;
    TCalcMat mat;
    mat.ExpFileName = WorkFileName(kW82);
    EXPECT_EQ(mat.ExpWallCol(), 0);
    int messages = 0;
    for (const auto& m : SectionMessages()) messages += m[0] == 516 ? 1 : 0;
    EXPECT_EQ(messages, nWallColMain);
    for (int w = 1; w <= nWallColMain; ++w) // the storeys' walls; the foundation line's are none
        for (int item : {34, 35, 36}) EXPECT_EQ(WallItem(w, item), -1.0f) << w << " " << item;
}

TEST_F(CalcMatTest, OneWallWithoutBarsKeepsTheOtherChecks) {
    ASSERT_FALSE(fBin.isEmpty()) << "KVW2mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", fBin.toUtf8());
    // Wall 1 names an empty entry of the numbered bar list.
    ASSERT_GE(nWallColMain, 2);
    WallList2[1] = {};
    nWallList2 = 1;
    WallColItem(1, 3) = 1;
    Run(2);
    ASSERT_FALSE(fatal) << sink.lines.join('\n').toStdString();
    EXPECT_TRUE(doneMat);
    const auto messages = SectionMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const auto& m) { return m[0] == 516; }), 1);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const auto& m) { return m[0] == 503; }), 0);
    // Its checks read not computed; the other walls' and the wall beams'
    // checks are kept.
    for (int item : {34, 35, 36}) EXPECT_EQ(WallItem(1, item), -1.0f) << item;
    for (int w = 2; w <= nWallColMain; ++w) EXPECT_GT(WallItem(w, 36), 0.0f) << w;
    // It is still listed: its record follows the program's, with its
    // position, section and forces, every check value not computed (-1).
    EXPECT_EQ(nMatWallCol, nWallColMain);
    QFile w13(WorkFileName(kW13));
    ASSERT_TRUE(w13.open(QIODevice::ReadOnly));
    const QByteArray all = w13.readAll();
    ASSERT_EQ(all.size(), nMatWallCol * kW13RecordSize);
    TMatWallRec last;
    last.FromBytes(all.right(kW13RecordSize));
    EXPECT_TRUE(TCalcMat::Unchecked(last));
    EXPECT_EQ(last.Head.Id[kMatIdRecord], 1);
    EXPECT_EQ(last.T[TMatWallRec::kTWidth], static_cast<float>(WallColItem(1, 0)));
    EXPECT_EQ(last.T[TMatWallRec::kTDepth], static_cast<float>(WallColItem(1, 15)));
    EXPECT_EQ(last.T[TMatWallRec::kTNL], WallItem(1, 22));
    EXPECT_EQ(last.S[TMatWallRec::kSQRatio], -1.0f);
    TMatWallRec first;
    first.FromBytes(all.left(kW13RecordSize));
    EXPECT_FALSE(TCalcMat::Unchecked(first));
    EXPECT_EQ(nMatWallBeam, nWallBeam);
    EXPECT_GT(BeamItem(1, 81), 0.0f);
    EXPECT_TRUE(std::any_of(sink.lines.begin(), sink.lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("[警告] 耐力壁の配筋が定義されていません。"));
    }));
    EXPECT_FALSE(sink.lines.contains(kv::kCalcInterrupted));
}

// A wall without bars is listed as the others are: with every member
// printed in detail always, with only the designated ones when its storey's
// walls are designated, and not at all when they are not.
TEST_F(CalcMatTest, AWallWithoutBarsIsListedOnlyWhenChosenForTheDetailedOutput) {
    ASSERT_FALSE(fBin.isEmpty()) << "KVW2mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", fBin.toUtf8());
    WallList2[1] = {};
    nWallList2 = 1;
    WallColItem(1, 3) = 1;
    const auto records = [] {
        std::vector<TMatWallRec> out;
        const QByteArray all = Bytes(WorkFileName(kW13));
        for (qsizetype at = 0; at + kW13RecordSize <= all.size(); at += kW13RecordSize) {
            out.emplace_back();
            out.back().FromBytes(all.mid(at, kW13RecordSize));
        }
        return out;
    };
    const auto listed = [](const std::vector<TMatWallRec>& recs) {
        return std::any_of(recs.begin(), recs.end(),
                           [](const TMatWallRec& r) { return r.Head.Id[kMatIdRecord] == 1; });
    };
    // Every member in detail: wall 1 is listed; its storey is that of its
    // record.
    Run(2);
    ASSERT_TRUE(doneMat) << sink.lines.join('\n').toStdString();
    auto recs = records();
    ASSERT_EQ(static_cast<int>(recs.size()), nMatWallCol);
    ASSERT_TRUE(listed(recs));
    const int storey = recs.back().Head.Id[kMatIdFloor];
    ASSERT_TRUE(storey == 0 || storey == 1);

    // Only the designated members, none designated: nothing is listed.
    MatOpt[kvw2::kMatDetailAll] = 0;
    Run(2);
    ASSERT_TRUE(doneMat);
    EXPECT_EQ(nMatWallCol, 0);
    EXPECT_TRUE(records().empty());

    // The walls of the other storey designated: they are listed, wall 1 not.
    const auto designate = [](int floor) {
        LoadFloor(floor, 1);
        for (auto& row : NodeInfo)
            for (auto& p : row) p[18] = p[19] = 1;
        WriteFloorFile(floor);
        LoadFloor(0, 1);
    };
    designate(1 - storey);
    Run(2);
    ASSERT_TRUE(doneMat);
    recs = records();
    EXPECT_GT(nMatWallCol, 0);
    EXPECT_EQ(static_cast<int>(recs.size()), nMatWallCol);
    EXPECT_FALSE(listed(recs));
    for (const auto& r : recs) EXPECT_EQ(r.Head.Id[kMatIdFloor], 1 - storey);

    // Its own storey designated as well: it is listed after the program's
    // records, its checks not computed.
    designate(storey);
    Run(2);
    ASSERT_TRUE(doneMat);
    recs = records();
    EXPECT_EQ(nMatWallCol, nWallColMain);
    ASSERT_EQ(static_cast<int>(recs.size()), nMatWallCol);
    EXPECT_EQ(recs.back().Head.Id[kMatIdRecord], 1);
    EXPECT_TRUE(TCalcMat::Unchecked(recs.back()));
}

TEST_F(CalcMatTest, RunWithTheProgram) {
    ASSERT_FALSE(fBin.isEmpty()) << "KVW2mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", fBin.toUtf8());
    Run(2);
    ASSERT_FALSE(fatal) << sink.lines.join('\n').toStdString();
    EXPECT_TRUE(doneMat);
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("壁梁の断面計算を行っています。")));
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("耐力壁の断面計算を行っています。")));
    EXPECT_EQ(kv::ReadRegString(kMatImportKey, "Job"), "1");
    for (const char* name : {"Snow", "FontName"})
        EXPECT_EQ(kv::ReadRegString(kMatImportKey, name), "0") << name;
    EXPECT_EQ(kv::ReadRegString(kMatImportKey, "Delta"), "8");
    EXPECT_EQ(kv::ReadRegString(kMatImportKey, "Temp"), WorkFileName(kW99));
    EXPECT_FALSE(QFile::exists(WorkFileName(kW81)));
    EXPECT_FALSE(QFile::exists(WorkFileName(kW82)));

    // Every member is kept (all printed in detail); its ratios are the record's.
    ASSERT_EQ(nMatWallBeam, nWallBeam);
    const QByteArray w11 = Bytes(WorkFileName(kW11));
    ASSERT_EQ(w11.size(), nMatWallBeam * kW11RecordSize);
    std::vector<std::array<int32_t, 5>> expected;
    for (int r = 0; r < nMatWallBeam; ++r) {
        TMatWallBeamRec rec;
        rec.FromBytes(w11.mid(r * kW11RecordSize, kW11RecordSize));
        const int g = rec.Head.Id[kMatIdRecord];
        const auto s = [&](int i) { return rec.S[static_cast<std::size_t>(i)]; };
        EXPECT_EQ(BeamItem(g, 75), s(6));
        EXPECT_EQ(BeamItem(g, 77), s(48));
        EXPECT_EQ(BeamItem(g, 79), s(54));
        EXPECT_EQ(BeamItem(g, 80), s(64));
        EXPECT_EQ(BeamItem(g, 81), std::max(s(7), s(8)));
        EXPECT_EQ(BeamItem(g, 84), s(55));
        for (int k = 0; k < kMatFlags; ++k)
            if (rec.Head.Flag[static_cast<std::size_t>(k)] > 0)
                expected.push_back(
                    {521 + k, rec.Head.Id[kMatIdDir], rec.Head.Id[kMatIdAxis], rec.Head.Id[kMatIdFloor], -g});
    }
    ASSERT_EQ(nMatWallCol, nWallColMain > 0 ? nMatWallCol : 0);
    const QByteArray w13 = Bytes(WorkFileName(kW13));
    ASSERT_EQ(w13.size(), nMatWallCol * kW13RecordSize);
    for (int r = 0; r < nMatWallCol; ++r) {
        TMatWallRec rec;
        rec.FromBytes(w13.mid(r * kW13RecordSize, kW13RecordSize));
        const int g = rec.Head.Id[kMatIdRecord];
        EXPECT_EQ(WallItem(g, 34), std::max(rec.S[22], rec.S[14]));
        EXPECT_EQ(WallItem(g, 35), std::max(rec.S[21], rec.S[13]));
        EXPECT_EQ(WallItem(g, 36), rec.S[5]);
        for (int k = 0; k < kMatFlags; ++k)
            if (rec.Head.Flag[static_cast<std::size_t>(k)] > 0)
                expected.push_back(
                    {541 + k, rec.Head.Id[kMatIdDir], rec.Head.Id[kMatIdAxis], rec.Head.Id[kMatIdFloor], -g});
    }
    // The beams have no bars: D10 (525), no double bars (526), no stirrups (527).
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(SectionMessages(), expected);

    // Only designated members: none is, so W11 ends empty while every
    // message is given again.
    MatOpt[kvw2::kMatDetailAll] = 0;
    Run(2);
    ASSERT_FALSE(fatal);
    EXPECT_EQ(nMatWallBeam, 0);
    EXPECT_EQ(nMatWallCol, 0);
    EXPECT_EQ(Bytes(WorkFileName(kW11)).size(), 0);
    EXPECT_TRUE(QFile::exists(WorkFileName(kW11)));
    EXPECT_FALSE(QFile::exists(WorkFileName(kW91)));
    EXPECT_FALSE(QFile::exists(WorkFileName(kW92)));
    EXPECT_EQ(SectionMessages(), expected);
}

TEST_F(CalcMatTest, HighStrengthStirrupsCopyNotComputed) {
    ASSERT_FALSE(fBin.isEmpty()) << "KVW2mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", fBin.toUtf8());
    // G1 with 2-D16 top and bottom and high-strength stirrups (size 11).
    kvw2test::BoxBuilding(nullptr, {6000}, [](int, kvw2test::TWallBuilding&, int mark) {
        auto& g = BeamList[static_cast<std::size_t>(mark)];
        g[7] = 2;
        g[8] = 11;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = 200;
        for (int i = 15; i <= 17; ++i) g[static_cast<std::size_t>(i)] = 2150;
        g[18] = 2;
    });
    nCalcOpt = 3;
    Run(0);
    ASSERT_FALSE(fatal) << sink.lines.join('\n').toStdString();
    ASSERT_TRUE(doneMat);
    ASSERT_GT(nWallBeam, 0);
    for (int b = 1; b <= nWallBeam; ++b) {
        SCOPED_TRACE(b);
        // The short-term shear ratios were not computed: -1, not 0.
        EXPECT_EQ(BeamItem(b, 83), -1.0f);
        EXPECT_EQ(BeamItem(b, 84), -1.0f);
        // The long-term shear and the bending checks were made.
        EXPECT_GE(BeamItem(b, 78), 0.0f);
        EXPECT_GT(BeamItem(b, 81), 0.0f);
    }
    for (const auto& m : SectionMessages()) EXPECT_NE(m[0], 527) << "pw flag from a check not made";
}

TEST_F(CalcMatTest, NoWallBeamRunsNothing) {
    for (auto& frame : FrameSeg)
        for (auto& s : frame) s.clear();
    nWallBeam = 0;
    const kvtest::TEnvSetting env("KV_BIN_DIR", (kvtest::TempRoot() + "/nobin").toUtf8());
    kv::TBoxAnswerer boxes;
    TCalcMat mat;
    EXPECT_EQ(mat.CalcWallBeam(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(QFile::exists(WorkFileName(kW81)));
}

TEST_F(CalcMatTest, ResultsThatAreNotThisRunsAreRefused) {
    // An old W11 of the right size, the program missing: nothing is read.
    {
        QFile old(WorkFileName(kW11));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(nWallBeam * kW11RecordSize, '\x01'));
    }
    {
        const kvtest::TEnvSetting env("KV_BIN_DIR", (kvtest::TempRoot() + "/nobin").toUtf8());
        kv::TBoxAnswerer boxes;
        sink.lines.clear();
        Run(2);
        EXPECT_FALSE(doneMat);
        EXPECT_EQ(boxes.LastText(), kMatProgramMissing);
        // A stopped stage: the end line says the run was interrupted, and
        // the fatal message says why there are no section results.
        EXPECT_FALSE(fatal);
        const qsizetype end = sink.lines.indexOf(kv::kCalcInterrupted);
        ASSERT_GE(end, 0) << sink.lines.join('\n').toStdString();
        // The messages of the stages before (kept) and last the stop.
        EXPECT_EQ(sink.lines.last(),
                  QStringLiteral("[致命的エラー] 断面計算を中断しました。断面計算の結果はありません。"));
        for (const QString& l : sink.lines) EXPECT_FALSE(l.contains(kv::kCalcEndMessages)) << l.toStdString();
        EXPECT_FALSE(QFile::exists(WorkFileName(kW11)));
        EXPECT_EQ(nMatWallBeam, 0);
        EXPECT_EQ(BeamItem(1, 75), 0.0f);
    }

    // Programs whose result is short, that crash, or whose record names no
    // member: the stage ends with the file-error line naming W11 and copies
    // nothing.
    const QString w11 = WorkFileName(kW11);
    TMatWallBeamRec bad;
    bad.Head.Id[kMatIdRecord] = static_cast<int16_t>(nWallBeam + 1);
    bad.S[6] = 2.0f;
    {
        QFile f(kvtest::TempRoot() + "/bad.w11");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < nWallBeam; ++i) f.write(bad.ToBytes());
    }
    // Whole files of one record per member: plain, and with a NaN or an
    // infinity among the values of the last record.
    for (const auto& [name, value] : {std::pair{"good", 0.5f}, std::pair{"nan", std::nanf("")},
                                      std::pair{"inf", std::numeric_limits<float>::infinity()}}) {
        QFile f(kvtest::TempRoot() + "/" + name + ".w11");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= nWallBeam; ++i) {
            TMatWallBeamRec rec;
            rec.Head.Id[kMatIdRecord] = static_cast<int16_t>(i);
            rec.S[6] = 0.5f;
            rec.T[TMatWallBeamRec::kTLength] = 3.0f;
            // The NaN among the ratios, the infinity among the values handed over.
            if (i == nWallBeam && std::string_view(name) == "nan") rec.S[6] = value;
            if (i == nWallBeam && std::string_view(name) == "inf") rec.T[44] = value;
            f.write(rec.ToBytes());
        }
    }
    const auto copyThen = [&](const char* name, const char* rest) {
        return QStringLiteral("cp '%1' '%2'%3").arg(kvtest::TempRoot() + "/" + name + ".w11", w11, rest);
    };
    const struct {
        const char* what;
        QString script;
    } cases[] = {
        {"one record too few",
         QStringLiteral("head -c %1 /dev/zero > '%2'").arg((nWallBeam - 1) * kW11RecordSize).arg(w11)},
        {"a crash", QStringLiteral("kill -SEGV $$")},
        {"a record naming no member",
         QStringLiteral("cp '%1' '%2'").arg(kvtest::TempRoot() + "/bad.w11", w11)},
        // Any exit code but 0 is a failed run, even with a whole file.
        {"exit code 1", copyThen("good", "; exit 1")},
        {"exit code 3", copyThen("good", "; exit 3")},
        // A value that is no number is refused like a short file.
        {"a NaN", copyThen("nan", "")},
        {"an infinity", copyThen("inf", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const kvtest::TEnvSetting env("KV_BIN_DIR", FakeProgram(c.script).toUtf8());
        sink.lines.clear();
        Run(2);
        EXPECT_TRUE(fatal);
        EXPECT_FALSE(doneMat);
        EXPECT_TRUE(
            sink.lines.contains(QStringLiteral("[致命的エラー] 作業ファイルの読み書きに失敗しました。 ( ") +
                                QFileInfo(w11).fileName() + " )"))
            << sink.lines.join('\n').toStdString();
        for (int b = 1; b <= nWallBeam; ++b) EXPECT_EQ(BeamItem(b, 75), 0.0f) << b;
        EXPECT_TRUE(SectionMessages().empty());
        // No count claims the refused file (the result command would show it).
        EXPECT_EQ(nMatWallBeam, 0);
    }
    // The whole plain file with code 0 is taken.
    const kvtest::TEnvSetting env("KV_BIN_DIR", FakeProgram(copyThen("good", "")).toUtf8());
    TCalcMat mat;
    EXPECT_EQ(mat.CalcWallBeam(), nWallBeam);
    EXPECT_EQ(BeamItem(nWallBeam, 75), 0.5f);
}

// A section program that never ends is ended by 中止: the run says so in its
// last line and the section results, the members' values, the messages and
// the result files are those before the stage.  Without 中止 the wait is
// the program's own.
TEST_F(CalcMatTest, HangingProgramEndedByTheUser) {
    ASSERT_FALSE(fBin.isEmpty()) << "KVW2mat is not built";
    {
        const kvtest::TEnvSetting env("KV_BIN_DIR", fBin.toUtf8());
        Run(2);
        ASSERT_TRUE(doneMat);
    }
    bRsltMat = true;
    const QByteArray w11 = Bytes(WorkFileName(kW11)), w13 = Bytes(WorkFileName(kW13));
    const int beams = nMatWallBeam, walls = nMatWallCol;
    const float ratio = BeamItem(1, 75);
    const auto messages = SectionMessages();
    ASSERT_FALSE(w11.isEmpty());

    for (const bool stressToo : {false, true}) {
        SCOPED_TRACE(stressToo ? "stress and section" : "section only");
        // The program also writes a part of a result before it hangs.
        const kvtest::TEnvSetting env(
            "KV_BIN_DIR", FakeProgram(QStringLiteral("head -c 100 /dev/zero > '%1'; exec sleep 60").arg(WorkFileName(kW11)))
                              .toUtf8());
        sink.lines.clear();
        sink.stopAfterMs = 200;
        sink.waits = 0;
        bRsltMat = true;
        TTheCalc calc(sink, stages);
        calc.CalcStat = stressToo ? 1 : 2;
        QElapsedTimer clock;
        clock.start();
        calc.CalcControl();
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(sink.waits, 1);
        EXPECT_TRUE(calc.bMatCancelled);
        EXPECT_FALSE(calc.bFatalErr);
        EXPECT_FALSE(calc.bDoneMat);
        ASSERT_FALSE(sink.lines.isEmpty());
        EXPECT_EQ(sink.lines.back(), QStringLiteral("断面計算は中止されました。断面計算の結果は計算前のままです。"));
        EXPECT_EQ(Bytes(WorkFileName(kW11)), w11);
        EXPECT_EQ(Bytes(WorkFileName(kW13)), w13);
        EXPECT_EQ(nMatWallBeam, beams);
        EXPECT_EQ(nMatWallCol, walls);
        EXPECT_FALSE(QFile::exists(WorkFileName(kW81)));
        // Section results of the stresses before this run's are kept only
        // when the stresses were not calculated again.
        EXPECT_EQ(bRsltMat, !stressToo);
        if (!stressToo) {
            EXPECT_EQ(BeamItem(1, 75), ratio);
            EXPECT_EQ(SectionMessages(), messages);
        } else {
            // A run from the stresses starts without the section messages.
            EXPECT_TRUE(SectionMessages().empty());
        }
        // The hand-off is free again.
        QLockFile lock(MatHandOffLockPath());
        EXPECT_TRUE(lock.tryLock(0));
    }
    // A program that ends by itself is waited for to its end.
    sink.stopAfterMs = -1;
    const kvtest::TEnvSetting env("KV_BIN_DIR", FakeProgram(QStringLiteral("sleep 1; exit 1")).toUtf8());
    TTheCalc calc(sink, stages);
    calc.CalcStat = 2;
    calc.CalcControl();
    EXPECT_FALSE(calc.bMatCancelled);
    EXPECT_TRUE(calc.bFatalErr);
}

// The Import values are one set for every running program: while another
// holds the hand-off, a run neither writes them nor starts the program, and
// the result command shows nothing.
TEST_F(CalcMatTest, HandOffInUseByAnotherRun) {
    const QString record = kvtest::TempRoot() + "/started.txt";
    QFile::remove(record);
    const kvtest::TEnvSetting env("KV_BIN_DIR", FakeProgram("echo started > '" + record + "'").toUtf8());
    QLockFile other(MatHandOffLockPath());
    ASSERT_TRUE(other.tryLock(0));
    kv::TBoxAnswerer boxes;
    TCalcMat mat;
    mat.HandOffWaitMs = 0;
    EXPECT_EQ(mat.CalcWallBeam(), -1);
    EXPECT_EQ(nMatWallBeam, 0);
    EXPECT_FALSE(kv::RegKeyExists(kMatImportKey));
    EXPECT_FALSE(QFile::exists(WorkFileName(kW81)));
    mat.ShowMat();
    EXPECT_FALSE(kv::RegKeyExists(kMatImportKey));
    EXPECT_FALSE(QFile::exists(record));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, kMatHandOffBusy);
    EXPECT_EQ(boxes.Boxes()[1].text, kMatHandOffBusy);

    // Once it is let go the hand-off goes on.
    other.unlock();
    mat.ShowMat();
    EXPECT_TRUE(QFile::exists(record));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

} // namespace
} // namespace kvw2
