// The hooks of the girder, column, brace, wind-girder, wall, opening and
// joint kinds of the export skeleton, each driven on its own (not through RunMemberExport)
// against the lines the section-calculation program reads: which points a
// kind takes, the header lines, and the block one member writes.
#include "section/ExportKinds.h"

#include "calc/StressModelFixture.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"
#include "section/CalcMat.h"

#include <QFile>
#include <cmath>

using namespace kv6;

namespace {

class KindHooks : public kvtest::StressModel {
protected:
    // Steps 1 to 3 by hand: every floor collected, the files opened, the
    // export begun and the header written.
    void Begin(TMemberExport& kind, int file) {
        for (int f = 0; f <= JikuKaiNum[2]; ++f) {
            LoadFloor(f, 1);
            kind.CollectFloor(f);
        }
        kind.OpenFiles();
        mat.ExpFileName = WorkFileName(file);
        mat.ExpFile.Rewrite(mat.ExpFileName);
        kind.WriteHeader();
    }
    // Frame w loaded and begun, as the walk gives it to the hooks.
    TExportFrame Frame(TMemberExport& kind, int w) {
        EXPECT_NE(LoadFrame(w), 0);
        const int nY = JikuKaiNum[1];
        TExportFrame frame;
        frame.W = w;
        frame.XFrame = w <= nY;
        frame.Dir = frame.XFrame ? 0 : 1;
        frame.Number = frame.XFrame ? w : w - nY - 1;
        frame.Name = JikuKaiName[static_cast<std::size_t>(frame.XFrame ? kYAxisNameBase + w : w - nY - 1)];
        kind.BeginFrame(frame);
        return frame;
    }
    // The lines written so far; the export begun anew.
    QStringList Written() {
        mat.ExpFile.Close();
        QFile f(mat.ExpFileName);
        QStringList lines;
        if (f.open(QIODevice::ReadOnly)) lines = kv::FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        mat.ExpFile.Rewrite(mat.ExpFileName);
        return lines;
    }
    // The points of the loaded frame the kind takes, "p:f".
    static QStringList Taken(const TMemberExport& kind, const TExportFrame& frame) {
        QStringList taken;
        for (int p = 0; p < kind.PosEnd(); ++p)
            for (int f = 0; f < kind.FloorEnd(); ++f)
                if (kind.Takes(frame, p, f)) taken << QStringLiteral("%1:%2").arg(p).arg(f);
        return taken;
    }
    static QStringList Split(const QString& line) { return line.split(QLatin1Char(' ')); }
    TCalcMat mat;
};

// A kind that asks for floors outer and records the points it is given.
class TFloorsOuterKind final : public TMemberExport {
public:
    explicit TFloorsOuterKind(TCalcMat& mat) : TMemberExport(mat) {}
    void CollectFloor(int) override {}
    void WriteHeader() override {}
    bool FloorsOuter() const override { return true; }
    int PosEnd() const override { return 2; }
    int FloorEnd() const override { return 2; }
    bool Takes(const TExportFrame&, int p, int) const override { return p == 0 || p == 1; }
    bool WriteMember(const TExportFrame& frame, int p, int f) override {
        Points << QStringLiteral("%1 %2:%3").arg(frame.W).arg(p).arg(f);
        return p == 0;
    }
    void EndFrame(const TExportFrame& frame) override { Points << QStringLiteral("end %1").arg(frame.W); }
    QStringList Points;
};

TEST_F(KindHooks, TheWalkGoesFloorsOuterForTheKindsThatAskSo) {
    Build({6000}, {5000}, {0, 3500});
    ASSERT_TRUE(calc.CalcStr(0));
    mat.SetMyFile();
    mat.ExpFileName = WorkFileName(186);
    TFloorsOuterKind kind(mat);
    // Two X frames and two Y frames; a block at position 0 of each floor.
    EXPECT_EQ(RunMemberExport(mat, kind), 8);
    mat.ExpFile.Close();
    QStringList expected;
    for (int w = 0; w <= 3; ++w) {
        for (int f = 0; f < 2; ++f)
            for (int p = 0; p < 2; ++p) expected << QStringLiteral("%1 %2:%3").arg(w).arg(p).arg(f);
        expected << QStringLiteral("end %1").arg(w);
    }
    EXPECT_EQ(kind.Points, expected);
}

// ---------------------------------------------------------------------------
// Braces and wind girders: one bay of 6 x 5 m of steel, floors Z1..Z3
// ---------------------------------------------------------------------------

class BraceHooks : public KindHooks {
protected:
    void SetUp() override {
        Build({6000}, {5000}, {0, 3500, 3500}, [](int) {
            // H-600 x 200 x 11 x 17, r 13 (mm x 10), SN400.
            auto& e = BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[0]))];
            e[0] = 1;
            e[2] = 6000;
            e[3] = 2000;
            e[4] = 110;
            e[5] = 170;
            e[6] = 130;
            e[18] = 1;
            e[23] = 2;
        });
        for (auto& kind : KaiKind) kind[1] = 0;
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(kvtest::MessageCodes());
        for (float& level : KaiLevel) level = 700.0f;
        nMsg = 0;
        MatOpt.fill(0);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
        for (int m = 1; m <= nW2Num; ++m) {
            TBeamWorkRec r = kvtest::BeamRec(m);
            r.Data[9] = -1;
            r.Data[13] = 0;
            kvtest::PutBeamRec(m, r);
        }
        nBraceList = 1;
        BraceList[1].Data = {20000, 15000, 20000, 4000, 1000, 2};
        // W44 and W19 of every girder: no wind, no unbraced lengths.
        kv::TBinaryFile w44;
        w44.Create(WorkFileName(kW44WindBeam));
        for (int m = 1; m <= nW2Num; ++m) w44.WriteZeros(65 * 4);
        w44.Close();
        kv::TBinaryFile w19;
        w19.Create(WorkFileName(kW19BeamLb));
        for (int m = 1; m <= nW2Num; ++m) w19.WriteZeros(50);
        w19.Close();
        LoadFrame(0);
        girder = FrameData[0][0][kFrameBeamNumber];
    }
    void SetBrace(int kind, int section) {
        TBeamWorkRec r = kvtest::BeamRec(girder);
        r.Data[9] = static_cast<int16_t>(kind);
        r.Data[13] = 1;
        r.Data[27] = static_cast<int16_t>(section);
        r.Rslt[31] = 12.0f;
        r.Rslt[33] = -20.0f;
        kvtest::PutBeamRec(girder, r);
    }
    int girder = 0;
};

TEST_F(BraceHooks, TakesTheGirdersBetweenJointsFloorsOuterAndWritesNoHeader) {
    for (const bool wind : {false, true}) {
        const auto kind = MakeBraceExport(mat, wind);
        Begin(*kind, 186);
        EXPECT_TRUE(Written().isEmpty()) << wind;
        EXPECT_TRUE(kind->FloorsOuter());
        // Floors 0 and 1 carry braces (floor 2 is the roof); the last
        // position has no girder to its right.
        EXPECT_EQ(kind->FloorEnd(), 2);
        const TExportFrame frame = Frame(*kind, 0);
        EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "0:1"})) << wind;
        // A cantilever girder carries none.
        FrameData[0][0][kFrameCanti] = 1;
        EXPECT_EQ(Taken(*kind, frame), QStringList({"0:1"}));
        FrameData[0][0][kFrameCanti] = 0;
        // A girder without a brace writes nothing.
        EXPECT_FALSE(kind->WriteMember(frame, 0, 1));
        EXPECT_TRUE(Written().isEmpty());
        kind->CloseFiles();
    }
}

TEST_F(BraceHooks, ABlockPerDiagonalInTheProgramsLayout) {
    SetBrace(0, 1);
    const auto seismic = MakeBraceExport(mat, false);
    Begin(*seismic, 186);
    TExportFrame frame = Frame(*seismic, 0);
    ASSERT_TRUE(seismic->WriteMember(frame, 0, 0));
    QStringList lines = Written();
    // Name, "section dir frame floor position", then A, Ae, Ae', i (cm2,
    // cm), lk (m), N (kN), single, grade, the diagonal.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "/(R)");
    EXPECT_EQ(lines[3], "/(L)");
    EXPECT_EQ(lines[1], "1 0 0 0 0");
    EXPECT_EQ(lines[4], lines[1]);
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 12.0 1 1 1");
    EXPECT_EQ(lines[5], "20.000 15.000 20.000 4.000 6.946 20.0 1 1 2");
    seismic->CloseFiles();

    // The wind kind: no seismic force, then the four wind cases.
    const auto wind = MakeBraceExport(mat, true);
    Begin(*wind, 186);
    frame = Frame(*wind, 0);
    ASSERT_TRUE(wind->WriteMember(frame, 0, 0));
    lines = Written();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], "20.000 15.000 20.000 4.000 6.946 0.0 1 1 1 0.000 0.000 0.000 0.000");
    EXPECT_EQ(Split(lines[5]).size(), 13);
    wind->CloseFiles();
    // An X brace: one block, both diagonals.
    SetBrace(3, 1);
    const auto x = MakeBraceExport(mat, true);
    Begin(*x, 186);
    frame = Frame(*x, 0);
    ASSERT_TRUE(x->WriteMember(frame, 0, 0));
    lines = Written();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "/");
    EXPECT_EQ(Split(lines[2]).mid(5, 4), QStringList({"0.0", "0", "1", "3"}));
    x->CloseFiles();
}

TEST_F(BraceHooks, ABraceWithoutASectionIsReportedAndNotWritten) {
    SetBrace(0, 2);
    const auto kind = MakeBraceExport(mat, false);
    Begin(*kind, 186);
    const TExportFrame frame = Frame(*kind, 0);
    EXPECT_FALSE(kind->WriteMember(frame, 0, 0));
    EXPECT_TRUE(Written().isEmpty());
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1].Code, 517);
    kind->CloseFiles();
}

TEST_F(BraceHooks, WindGirdersHeaderAndNineLinesAGirder) {
    MatOpt[kMatSteelBeam] = 2;
    MatOpt[kMatSteelBeamCentre] = 1;
    MatOpt[kMatScallop] = 1;
    MatOpt[kMatWebBeamFixed] = 100;
    MatOpt[kMatWebBeamEnd] = 75;
    MatOpt[kMatWebSplice] = 50;
    const auto kind = MakeWindBeamExport(mat);
    Begin(*kind, 182);
    EXPECT_FALSE(kind->FloorsOuter());
    EXPECT_EQ(Written(), QStringList({"2 1 0 1", "1 0.75 0.5 0 0"}));
    const TExportFrame frame = Frame(*kind, 0);
    // Every floor's girder, the roof's too; a girder continued from the
    // left is part of its span.
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "0:1", "0:2"}));
    FrameData[0][1][kFrameContinuity] = 1;
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "0:2"}));
    FrameData[0][1][kFrameContinuity] = 0;
    ASSERT_TRUE(kind->WriteMember(frame, 0, 0));
    const QStringList lines = Written();
    ASSERT_EQ(lines.size(), 9);
    // Left out of the detailed output: "/", then the axes of its ends.
    EXPECT_EQ(lines[0], "/ X1 X2");
    // The section index, the direction, the frame, floor, position and the
    // cantilever mark.
    const QStringList id = Split(lines[1]);
    ASSERT_EQ(id.size(), 6);
    EXPECT_EQ(id.mid(1), QStringList({"0", "0", "0", "0", "0"}));
    // The section, three unbraced lengths (the span, m) and the reference.
    EXPECT_TRUE(lines[2].endsWith(" 6.00 6.00 6.00 0")) << lines[2].toStdString();
    // No wind on the span in any case.
    EXPECT_EQ(lines[3], "600.0 0.1 0.1 0.1 0.1");
    for (int i = 4; i < 9; ++i) EXPECT_EQ(Split(lines[i]).size(), 5) << i;
    kind->CloseFiles();
}

TEST_F(BraceHooks, SteelGirdersHeaderSevenLinesAGirderAndTheirEndStrengths) {
    mat.SetMyFile();
    MatOpt[kMatSteelBeam] = 2;
    MatOpt[kMatSteelBeamCentre] = 1;
    MatOpt[kMatScallop] = 1;
    MatOpt[kMatWebBeamFixed] = 100;
    MatOpt[kMatWebBeamEnd] = 75;
    MatOpt[kMatWebSplice] = 50;
    const auto kind = MakeGirderExport(mat, 1, 0, 0);
    Begin(*kind, 182);
    // WriteSteelGirderHeader: the end grade, the centre grade, 0 and the
    // scallop switch; the web ratios (x 100 in MatOpt) and the two switches.
    EXPECT_EQ(Written(), QStringList({"2 1 0 1", "1 0.75 0.5 0 0"}));
    EXPECT_FALSE(kind->FloorsOuter());
    const TExportFrame frame = Frame(*kind, 0);
    // Every floor's girder, the roof's too (Takes: a girder not continued).
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "0:1", "0:2"}));
    ASSERT_TRUE(kind->WriteMember(frame, 0, 0));
    const QStringList lines = Written();
    // Name, identification, section, span, stresses, snow, steel settings.
    ASSERT_EQ(lines.size(), 7);
    // Nothing designated: "/", then the axes of the ends.
    EXPECT_EQ(lines[0], "/ X1 X2");
    // Name index, then direction X, frame 0, floor 0, position 0, no
    // cantilever, design mark 0 (route 0, ends not pinned), no snow.
    const QStringList id = Split(lines[1]);
    ASSERT_EQ(id.size(), 8);
    EXPECT_EQ(id.mid(1), QStringList({"0", "0", "0", "0", "0", "0", "0"}));
    // SteelGirderText of the list entry: H B tw tf r (0.1 mm / 10) at the
    // ends, the same at the centre (entry word 18 = 1 copies them), words 14
    // and 15 (0) / 100, grade word 23 = 2, centre grade 0; then the three unbraced
    // lengths (W19 all zero: the span, 6 m) and the reference 0.
    EXPECT_EQ(lines[2], "600 200 11 17 13 600 200 11 17 13 0 0 2 0 6.00 6.00 6.00 0");
    // The span in cm first, then the two node faces.
    const QStringList span = Split(lines[3]);
    ASSERT_EQ(span.size(), 3);
    EXPECT_EQ(span[0], "600.0");
    EXPECT_EQ(Split(lines[4]).size(), 10);
    // No snow: ten zeros.
    EXPECT_EQ(lines[5], "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    // Route 0 (< 2): the three checks off, then W19 words 4..24, all zero.
    EXPECT_EQ(lines[6], QStringList(24, QStringLiteral("0")).join(QLatin1Char(' ')));
    kind->CloseFiles();
    // W196: the plastic moment Zp F of the section at all four ends, with
    // H 60, B 20, tw 1.1, tf 1.7, r 1.3 cm (CalcBeamMpS) and the grade of
    // word 23 (2, i.e. index 1: F 2.35), the product x 0.1:
    // Zp = tf B (H - tf) + hw^2 tw / 4 + 0.4292 r^2 (hw - 0.4467 r), hw = H - 2 tf.
    const double hw = 60.0 - 2 * 1.7;
    const double Zp =
        1.7 * 20.0 * (60.0 - 1.7) + hw * hw * 1.1 / 4.0 + 0.4292 * 1.3 * 1.3 * (hw - 0.4467 * 1.3);
    kv::TBinaryFile w196;
    w196.OpenRead(WorkFileName(kW196GirderEnds));
    w196.Seek(int64_t(girder - 1) * 16);
    std::array<float, 4> mp{};
    w196.ReadSingles(mp);
    w196.Close();
    for (float m : mp) EXPECT_NEAR(m, Zp * 2.35 * 0.1, 0.05);
}

// ---------------------------------------------------------------------------
// Walls and their openings: one bay of 5 x 5 m of RC, floors Z1..Z3
// ---------------------------------------------------------------------------

class WallHooks : public KindHooks {
protected:
    void SetUp() override {
        Build({5000}, {5000}, {0, 3500, 3500});
        MatOpt.fill(0);
        MatOpt[kMatDetailAll] = 1;
        GlobalOpt[kOptWallModel] = 0;
        DesignOptA.fill(0);
        CalcCond2[8] = 0;
        nWallOpen = 0;
        for (int m = 1; m <= nW2Num; ++m) {
            TBeamWorkRec r = kvtest::BeamRec(m);
            r.Data[12] = 0;
            kvtest::PutBeamRec(m, r);
        }
        for (int m = 1; m <= nW3Num; ++m)
            for (int word = 0; word < 3; ++word) PutColumnWord(m, word, 0);
        for (float& level : KaiLevel) level = 700.0f;
        nWallList1 = 1;
        WallList1[1] = {150, 0, 150, 0, 150, 0, 1, 2, 1, 2, 1, 2, 1, 0, 0};
        ASSERT_NE(LoadFrame(0), 0);
    }
    static void PutColumnWord(int member, int word, int16_t v) {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.OpenUpdate(WorkFileName(kColumnWorkFile));
        f.Seek(int64_t(member - 1) * TColWorkRec::kBytes + 2 * word);
        f.WriteInt16(v);
        f.Close();
    }
    // A wall of 150 mm under the girder at (0, 0) of X frame 0, Q 100 kN,
    // between columns 60 cm wide; with an opening of 900 x 1500 mm when
    // opening is set.
    void Wall(bool opening) {
        for (int p = 0; p <= 1; ++p) PutColumnWord(FrameData[p][0][kFrameColumnNumber], 1, 600);
        const int member = FrameData[0][0][kFrameBeamNumber];
        TBeamWorkRec r = kvtest::BeamRec(member);
        r.Data[12] = 1;
        r.Data[3] = 150;
        r.Data[1] = 700;
        r.Rslt[32] = 60.0f;
        r.Rslt[34] = -160.0f;
        if (opening) {
            r.Rslt[14] = 0.3f;
            r.Data[2] = 1;
            r.Data[5] = 1000;
            r.Data[6] = 900;
            r.Data[8] = 1500;
            r.Data[28] = 900;
            r.Data[29] = 1500;
        }
        kvtest::PutBeamRec(member, r);
    }
};

TEST_F(WallHooks, TheWallKindsTakeTheirPanelsOfFramesWithWalls) {
    Wall(true);
    const auto rc = MakeWallExport(mat, false);
    Begin(*rc, 185);
    // The bar grades, then n1 and pw min in X and Y, the r3 switch, the cover.
    EXPECT_EQ(Written(), QStringList({"00000000000", "0 0 0 0 0 0.0"}));
    EXPECT_TRUE(rc->FloorsOuter());
    TExportFrame frame = Frame(*rc, 0);
    EXPECT_EQ(Taken(*rc, frame), QStringList({"0:0"}));
    // The RC panel is not the SRC kind's.
    const auto src = MakeWallExport(mat, true);
    Begin(*src, 189);
    Written();
    frame = Frame(*src, 0);
    EXPECT_TRUE(Taken(*src, frame).isEmpty());
    src->EndFrame(frame);
    // The opening kind visits every point of a frame with walls.
    const auto open = MakeWallOpenExport(mat);
    Begin(*open, 185);
    EXPECT_EQ(Written(), QStringList({"00000000000", "0 0"}));
    frame = Frame(*open, 0);
    EXPECT_EQ(Taken(*open, frame).size(), open->PosEnd() * open->FloorEnd());
    // A frame without walls: none taken.
    frame = Frame(*rc, 1);
    EXPECT_TRUE(Taken(*rc, frame).isEmpty());
    frame = Frame(*open, 1);
    EXPECT_TRUE(Taken(*open, frame).isEmpty());
    rc->EndFrame(frame);
}

TEST_F(WallHooks, APanelsBlocksInTheProgramsLayout) {
    Wall(true);
    const auto rc = MakeWallExport(mat, false);
    Begin(*rc, 185);
    Written();
    TExportFrame frame = Frame(*rc, 0);
    ASSERT_TRUE(rc->WriteMember(frame, 0, 0));
    rc->EndFrame(frame);
    QStringList lines = Written();
    // Name, numbers, the wall line, the run line, the two side columns.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Y1/Z1/X1");
    EXPECT_EQ(lines[1], "0 0 0 0 0");
    // The wall line ends with the single-layer flag of the wall bars (item
    // 6 of the entry: 1) and the vertical bars (D10 @ 150).
    EXPECT_EQ(Split(lines[2]).size(), 18);
    EXPECT_EQ(Split(lines[2]).mid(15), QStringList({"1", "0", "150"}));
    EXPECT_EQ(Split(lines[3]).size(), 12);
    EXPECT_EQ(nWallOpen, 1);

    // The opening kind: six lines of the panel with its opening; none for
    // the points without a panel.
    const auto open = MakeWallOpenExport(mat);
    Begin(*open, 185);
    Written();
    frame = Frame(*open, 0);
    EXPECT_FALSE(open->WriteMember(frame, 0, 1));
    ASSERT_TRUE(open->WriteMember(frame, 0, 0));
    lines = Written();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Y1/Z1/X1");
    EXPECT_EQ(Split(lines[4]).size(), 11);
    EXPECT_EQ(Split(lines[5]).size(), 17);
}

// ---------------------------------------------------------------------------
// RC beam-column joints: two bays of 5 m in X, one of 6 m in Y
// ---------------------------------------------------------------------------

class PanelHooks : public KindHooks {
protected:
    void SetUp() override {
        Build({5000, 5000}, {6000}, {0, 3500, 3500});
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(kvtest::MessageCodes());
        MatOpt.fill(0);
        MatOpt[kMatDetailAll] = 1;
        for (float& level : KaiLevel) level = 700.0f;
    }
};

TEST_F(PanelHooks, TheJointsOfCheckedDirectionsAboveTheBase) {
    const auto kind = MakePanelExport(mat);
    Begin(*kind, 190);
    EXPECT_EQ(Written(), QStringList({"00000000000"}));
    EXPECT_FALSE(kind->FloorsOuter());
    // The check off in X: no joint of an X frame.
    TExportFrame frame = Frame(*kind, 0);
    EXPECT_TRUE(Taken(*kind, frame).isEmpty());
    // On: every point of floors 1 and 2 of the three positions.
    MatOpt[kMatJointCheckX] = 1;
    frame = Frame(*kind, 0);
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:1", "0:2", "1:1", "1:2", "2:1", "2:2"}));
    // The Y frames keep to their own switch.
    frame = Frame(*kind, JikuKaiNum[1] + 1);
    EXPECT_TRUE(Taken(*kind, frame).isEmpty());
    frame = Frame(*kind, 0);
    ASSERT_TRUE(kind->WriteMember(frame, 1, 1));
    const QStringList lines = Written();
    // Name, numbers, the members met and the shear terms, then the left and
    // right girders and the columns below and above.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Y1/Z2/X2");
    EXPECT_TRUE(lines[1].startsWith("0 0 0 1 1 ")) << lines[1].toStdString();
    EXPECT_EQ(Split(lines[2]).mid(0, 4), QStringList({"1", "1", "1", "1"}));
    for (int i = 3; i < 7; ++i) EXPECT_NE(lines[i], "0") << i;
    kind->CloseFiles();
}

// ---------------------------------------------------------------------------
// Girders and RC/SRC columns: one bay of 6 x 5 m of RC, floors Z1 and Z2
// ---------------------------------------------------------------------------

class GirderColumnHooks : public KindHooks {
protected:
    void SetUp() override {
        Build({6000}, {5000}, {0, 3500});
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(kvtest::MessageCodes());
        MatOpt.fill(0);
        nMsg = 0;
        mat.SetMyFile();
    }
    // The girders made SRC: their list entry on every floor (the building's
    // B 40 D 70, the bar words 7 and 9..14 set below) with H-600x200x11x17
    // r 13 encased (SN400), and their W2 records of kind 2.
    static void MakeGirdersSRC() {
        for (int k = 0; k <= JikuKaiNum[2]; ++k) {
            LoadFloor(k, 1);
            auto& e = BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[0]))];
            e[0] = 2;
            e[7] = 5;
            e[9] = e[10] = e[11] = e[12] = e[13] = e[14] = 400;
            e[23] = 6000;
            e[24] = 2000;
            e[25] = 110;
            e[26] = 170;
            e[27] = 130;
            e[33] = 100;
            e[34] = 100;
            e[35] = 3;
            e[37] = 1;
            e[38] = 2;
            SaveFloorFile(k);
        }
        for (int m = 1; m <= nW2Num; ++m) {
            TBeamWorkRec w2 = kvtest::BeamRec(m);
            w2.Data[0] = 2;
            kvtest::PutBeamRec(m, w2);
        }
    }
    // The columns made SRC: their list entry on every floor encasing an
    // H-400x400x13x21 in X (shape 1) and an H-300x300x10x15 in Y (shape 1),
    // and their W3 records of kind 2.
    static void MakeColumnsSRC() {
        for (int k = 0; k <= JikuKaiNum[2]; ++k) {
            LoadFloor(k, 1);
            auto& c = ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[0]))];
            c[kColListKind] = 2;
            c[kColListSRCShapeX] = c[kColListSRCShapeX + 1] = 1;
            const std::array<int16_t, 8> sizes = {4000, 4000, 130, 210, 3000, 3000, 100, 150};
            std::copy(sizes.begin(), sizes.end(), c.begin() + kColListSRCSizes);
            std::fill(c.begin() + kColListSRCSizesLast + 1, c.begin() + kColListSRCLast + 1, int16_t(0));
            SaveFloorFile(k);
        }
        for (int m = 1; m <= nW3Num; ++m) {
            kv::TBinaryFile f(kv::TIOCheck::Raise);
            f.OpenUpdate(WorkFileName(kColumnWorkFile));
            f.Seek(int64_t(m - 1) * TColWorkRec::kBytes);
            f.WriteInt16(2);
            f.Close();
        }
    }
    // NodeInfo item `item` of grid point (0, 0) of floor f set: its members
    // designated for the detailed output.
    static void Designate(int f, int item) {
        LoadFloor(f, 1);
        NodeInfo[0][0][static_cast<std::size_t>(item)] = 1;
        SaveFloorFile(f);
    }
};

TEST_F(GirderColumnHooks, GirderKindsTakeTheSpansAndNameOnlyDesignatedGirders) {
    Designate(1, kNodeBeamOutX);
    const auto kind = MakeGirderExport(mat, 0, 0, 0);
    Begin(*kind, 181);
    // The bar grades, then face, shear, n1, n2 and pw min in X and Y.
    EXPECT_EQ(Written(), QStringList({"00000000000", "0 0 0 0 0 0 0 0 0 0"}));
    EXPECT_FALSE(kind->FloorsOuter());
    TExportFrame frame = Frame(*kind, 0);
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "0:1"}));
    // A girder continued from the left is part of the span before it.
    FrameData[0][1][kFrameContinuity] = 1;
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0"}));
    FrameData[0][1][kFrameContinuity] = 0;
    // Six lines a girder; the X girder at the designated point is named
    // in full, the one of floor Z1 is "/", both followed by their axes.
    ASSERT_TRUE(kind->WriteMember(frame, 0, 0));
    ASSERT_TRUE(kind->WriteMember(frame, 0, 1));
    QStringList lines = Written();
    ASSERT_EQ(lines.size(), 12);
    const QString axes = " " + JikuKaiName[0] + " " + JikuKaiName[1];
    EXPECT_EQ(lines[0], "/" + axes);
    EXPECT_EQ(lines[6], TCalcMat::GetKaiName(1, "G1") + ":" + JikuKaiName[kYAxisNameBase] + "/" +
                            JikuKaiName[kFloorNameBase + 1] + "/" + JikuKaiName[0] + axes);
    EXPECT_EQ(Split(lines[8]).size(), 17);
    // The designation is of the X girders only: the Y girder there is "/".
    kind->EndFrame(frame);
    frame = Frame(*kind, JikuKaiNum[1] + 1);
    ASSERT_TRUE(kind->WriteMember(frame, 0, 1));
    lines = Written();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("/ ")) << lines[0].toStdString();
    kind->EndFrame(frame);
    kind->CloseFiles();
}

TEST_F(GirderColumnHooks, EachGirderKindWritesOnlyItsOwnGirders) {
    const auto steel = MakeGirderExport(mat, 1, 0, 0);
    Begin(*steel, 182);
    // The grades, centre grade and scallops; the web ratios and switches.
    EXPECT_EQ(Written(), QStringList({"0 0 0 0", "0 0 0 0 0"}));
    TExportFrame frame = Frame(*steel, 0);
    EXPECT_EQ(Taken(*steel, frame), QStringList({"0:0", "0:1"}));
    EXPECT_FALSE(steel->WriteMember(frame, 0, 0));
    EXPECT_TRUE(Written().isEmpty());
    steel->EndFrame(frame);
    steel->CloseFiles();

    const auto src = MakeSRCGirderExport(mat, 0, 0);
    Begin(*src, 187);
    EXPECT_EQ(Written(), QStringList({"00000000000", "0 0 0", "0 0 0", "0 0", "0 0 0 0 0 0"}));
    frame = Frame(*src, 0);
    EXPECT_EQ(Taken(*src, frame), QStringList({"0:0", "0:1"}));
    EXPECT_FALSE(src->WriteMember(frame, 0, 1));
    EXPECT_TRUE(Written().isEmpty());
    src->EndFrame(frame);
    src->CloseFiles();
}

TEST_F(GirderColumnHooks, SRCGirdersHeaderSevenLinesAGirderAndTheLeftOutOnes) {
    MakeGirdersSRC();
    MatOpt[kMatSameXY] = 1;
    MatOpt[kMatBeamFace] = 1;
    MatOpt[kMatSRCBeamSteel] = 2;
    MatOpt[kMatSRCBeamRC] = 3;
    MatOpt[kMatSteelBeam] = 2;
    MatOpt[kMatSteelBeamCentre] = 1;
    MatOpt[kMatWebBeamFixed] = 100;
    MatOpt[kMatWebBeamEnd] = 75;
    MatOpt[kMatWebSplice] = 50;
    MatOpt[kMatScallop] = 1;
    LoadFrame(0);
    const int roof = FrameData[0][1][kFrameBeamNumber];
    TBeamWorkRec r = kvtest::BeamRec(roof);
    r.Data[14] = 1;
    kvtest::PutBeamRec(roof, r);
    const auto kind = MakeSRCGirderExport(mat, 0, 0);
    Begin(*kind, 187);
    // The bar grades; face, steel and RC switches of X, the same for Y
    // (kMatSameXY); the steel grades; the web ratios (x 100), the two
    // switches and the scallop switch last.
    EXPECT_EQ(Written(), QStringList({"00000000000", "1 2 3", "1 2 3", "2 1", "1 0.75 0.5 0 0 1"}));
    EXPECT_FALSE(kind->FloorsOuter());
    TExportFrame frame = Frame(*kind, 0);
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "0:1"}));
    ASSERT_TRUE(kind->WriteMember(frame, 0, 0));
    QStringList lines = Written();
    // Name, identification, RC text, steel text, span, stresses, snow.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "/ " + JikuKaiName[0] + " " + JikuKaiName[1]);
    // Seven values, no design mark: direction X, frame 0, floor 0,
    // position 0, no cantilever, no snow.
    const QStringList id = Split(lines[1]);
    ASSERT_EQ(id.size(), 7);
    EXPECT_EQ(id.mid(1), QStringList({"0", "0", "0", "0", "0", "0"}));
    // RC: B D (mm / 10), words 7..14 as entered, 15..17 zero -> 2000, words
    // 19 and 18; the continuity flags (one bay: none).
    EXPECT_EQ(lines[2], "40 70 5 0 400 400 400 400 400 400 2000 2000 2000 0 0 0 0");
    // Steel: H B tw tf r of the ends, copied to the centre (word 37 = 1),
    // words 33 and 34 / 100, grades 2 and 0, the joint default 3 and four
    // zeros (no joint table asked for).
    EXPECT_EQ(lines[3], "600 200 11 17 13 600 200 11 17 13 1 1 2 0 3 0 0 0 0");
    // Thirteen span values and the column factor: the span 600 cm, the slab
    // bar words 0 + 0.1, the factor 1 (no wall share increase).
    const QStringList span = Split(lines[4]);
    ASSERT_EQ(span.size(), 14);
    EXPECT_EQ(span[0], "600.0");
    EXPECT_EQ(span.mid(11), QStringList({"0.1", "0.1", "1.00"}));
    // The seismic values as the stress stage left them in W2 (no factor).
    const TBeamWorkRec w2 = kvtest::BeamRec(FrameData[0][0][kFrameBeamNumber]);
    const QStringList s = Split(lines[5]);
    ASSERT_EQ(s.size(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(s[5 + i].toFloat(), std::nearbyint(w2.Rslt[static_cast<std::size_t>(26 + i)])) << i;
    EXPECT_EQ(lines[6], "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    // The roof girder, left out of the design (W2 word 14), is taken but
    // writes nothing.
    EXPECT_FALSE(kind->WriteMember(frame, 0, 1));
    EXPECT_TRUE(Written().isEmpty());
    kind->EndFrame(frame);
    kind->CloseFiles();
    // Its end strengths in W196 are marked -999 (none designed).
    kv::TBinaryFile w196;
    w196.OpenRead(WorkFileName(kW196GirderEnds));
    w196.Seek(int64_t(roof - 1) * 16);
    std::array<float, 4> mu{};
    w196.ReadSingles(mu);
    w196.Close();
    EXPECT_EQ(mu, (std::array<float, 4>{-999, -999, -999, -999}));
}

TEST_F(GirderColumnHooks, ColumnKindsGatherOnXFramesAndWriteOnYFrames) {
    // W195 and W196 of the girder export.
    mat.ExpFileName = WorkFileName(181);
    mat.ExportBeam(0, 0, 0);
    mat.ExpFile.Close();
    mat.ColInfo.assign(static_cast<std::size_t>(nW3Num) + 1, {1.0f, 1.0f});
    Designate(0, kNodeColumnOut);
    const auto kind = MakeColumnExport(mat, false, 0, 0);
    Begin(*kind, 183);
    // The bar grades, then the settings of X and of Y.
    EXPECT_EQ(Written(), QStringList({"00000000000", "0 0 0 0 0 0", "0 0 0 0 0 0"}));
    // The columns below the roof, at both positions.
    TExportFrame frame = Frame(*kind, 0);
    EXPECT_EQ(kind->FloorEnd(), 1);
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "1:0"}));
    // An X frame keeps the column's values for its Y frame and writes none.
    EXPECT_FALSE(kind->WriteMember(frame, 0, 0));
    EXPECT_TRUE(Written().isEmpty());
    kind->EndFrame(frame);
    frame = Frame(*kind, JikuKaiNum[1] + 1);
    ASSERT_TRUE(kind->WriteMember(frame, 0, 0));
    ASSERT_TRUE(kind->WriteMember(frame, 1, 0));
    const QStringList lines = Written();
    // Ten lines a column; the designated column is named in full.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], TCalcMat::GetKaiName(0, "C1") + ":" + frame.Name + "/" + JikuKaiName[kFloorNameBase] +
                            "/" + frame.AxisName(0));
    EXPECT_EQ(lines[10], "/");
    EXPECT_EQ(Split(lines[2]).size(), 18);
    kind->EndFrame(frame);
    kind->CloseFiles();
    // The SRC kind takes the same points and writes no RC column.
    const auto src = MakeColumnExport(mat, true, 0, 0);
    Begin(*src, 188);
    Written();
    frame = Frame(*src, JikuKaiNum[1] + 1);
    EXPECT_EQ(Taken(*src, frame), QStringList({"0:0", "1:0"}));
    EXPECT_FALSE(src->WriteMember(frame, 0, 0));
    EXPECT_TRUE(Written().isEmpty());
    src->EndFrame(frame);
    src->CloseFiles();
}

TEST_F(GirderColumnHooks, SRCColumnsHeaderAndElevenLinesAColumn) {
    // W195 and W196 of the girder export.
    mat.ExpFileName = WorkFileName(181);
    mat.ExportBeam(0, 0, 0);
    mat.ExpFile.Close();
    mat.ColInfo.assign(static_cast<std::size_t>(nW3Num) + 1, {1.0f, 1.0f});
    MakeColumnsSRC();
    MatOpt[kMatSameXY] = 0;
    MatOpt[kMatColumnFace] = 1;
    MatOpt[kMatSRCColumnSteel] = 2;
    MatOpt[kMatSRCColumnRC] = 3;
    MatOpt[kMatSRCColumnSteel + kMatSRCDirStep] = 4;
    MatOpt[kMatSteelColumn] = 1;
    MatOpt[kMatWebColumn] = 50;
    const auto kind = MakeColumnExport(mat, true, 0, 0);
    Begin(*kind, 188);
    // The bar grades; face, steel and RC switches of X, then of Y (face and
    // RC of Y left 0); the steel grade, web bending switch, web ratio / 100.
    EXPECT_EQ(Written(), QStringList({"00000000000", "1 2 3", "0 4 0", "1 0 0.5"}));
    TExportFrame frame = Frame(*kind, 0);
    EXPECT_EQ(Taken(*kind, frame), QStringList({"0:0", "1:0"}));
    EXPECT_FALSE(kind->WriteMember(frame, 0, 0));
    EXPECT_TRUE(Written().isEmpty());
    kind->EndFrame(frame);
    frame = Frame(*kind, JikuKaiNum[1] + 1);
    ASSERT_TRUE(kind->WriteMember(frame, 0, 0));
    const QStringList lines = Written();
    // The RC column's ten lines and the steel text after the concrete one.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "/");
    // The identification without the RC bond marks: the five of the point,
    // the two ColInfo factors (1 here, %7.3f) and no snow.
    const QStringList id = Split(lines[1]);
    ASSERT_EQ(id.size(), 8);
    EXPECT_EQ(id.mid(5), QStringList({"1.000", "1.000", "0"}));
    // SteelText: the two shapes, the eight sizes (0.1 mm / 10), then the
    // grade and base items 35..46 as they are.
    EXPECT_EQ(lines[3], "1 1 400 400 13 21 300 300 10 15 0 0 0 0 0 0 0 0 0 0 0 0");
    // EndLine of SRC: fourteen values, without the RC ratio and factor.
    EXPECT_EQ(Split(lines[4]).size(), 14);
    EXPECT_EQ(Split(lines[5]).size(), 15);
    kind->EndFrame(frame);
    kind->CloseFiles();
}

} // namespace
