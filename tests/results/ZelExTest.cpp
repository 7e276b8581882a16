// The ultimate-capacity results window: its scale, control states, legends,
// refusals and member painters on a recording canvas, over frames written by
// hand.
#include "results/ZelExCls.h"

#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QCheckBox>
#include <QRect>
#include <QStringList>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using namespace kv6;
using kv::TDrawOp;

constexpr kv::TColor kRed = kv::RGBColor(255, 0, 0);
constexpr kv::TColor kGreen = kv::RGBColor(0, 128, 0);

// A window drawing on a recording canvas over a frame of `positions` spans of
// 6000 mm and `floors` storeys of 3500 mm, every node present and empty.
class ZelExTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::ClearFrameData();
        AddCond.fill(0);
        AddCond[kAddMethod] = 1;
        nExStep = 0;
        for (auto& d : RsltEx3)
            for (auto& s : d) s.fill(0);
        RsltEx3[0][0][1] = RsltEx3[0][1][1] = RsltEx3[1][0][1] = RsltEx3[1][1][1] = 10;
        ExFrameSel.fill(0);
        z = std::make_unique<TZelExCls>();
        z->SetCanvas(&cv);
        z->BeamColor = Qt::black;
        z->ShowStatus = [this](const QString& t) { status = t; };
    }
    void TearDown() override {
        WorkBeamEx.clear();
        WorkColEx.clear();
        AddCond.fill(0);
    }
    void Frame(int positions, int floors) {
        nStrStat = 0;
        nStepNum = positions;
        JikuKaiNum[2] = floors;
        KaiLevel.fill(0);
        for (int f = 1; f <= floors; ++f) SpanLen[2][f] = 3500;
        for (int p = 1; p <= positions; ++p) SpanLen[0][p] = 6000;
        for (int p = 0; p <= positions; ++p)
            for (int f = 0; f <= floors; ++f) {
                FrameData[p][f][kFramePos] = 6000 * p;
                FrameData[p][f][kFrameNodeState] = 0;
            }
        z->ZoomNum = 2;
        z->UpdateScaleFrame();
        cv.Clear();
    }
    WorkForBeamEx& Girder(int p, int f) {
        const int m = static_cast<int>(WorkBeamEx.size());
        WorkBeamEx.push_back(WorkForBeamEx{});
        WorkForBeamEx& g = WorkBeamEx.back();
        g.Data.fill(0);
        g.Rslt.fill(0);
        FrameData[p][f][kFrameBeam] = m;
        FrameData[p][f][kFrameBeamLen] = 1;
        return g;
    }
    WorkForColEx& Column(int p, int f) {
        const int m = static_cast<int>(WorkColEx.size());
        WorkColEx.push_back(WorkForColEx{});
        WorkForColEx& c = WorkColEx.back();
        c.Data.fill(0);
        c.Rslt.fill(0);
        FrameData[p][f][kFrameColumn] = m;
        FrameData[p][f][kFrameColumnLen] = 1;
        return c;
    }
    void Mode(int mode, bool capacity = true) {
        z->ViewModeEx = mode;
        (capacity ? z->RadStrStat0 : z->RadStrStat1)->setChecked(true);
        cv.Clear();
        z->ReDrawFrame();
    }
    std::vector<kv::TDrawRecord> Texts() const { return cv.RecordsOf(TDrawOp::Text); }

    kv::TRecordingCanvas cv;
    std::unique_ptr<TZelExCls> z;
    QString status;
};

TEST_F(ZelExTest, ZoomStepsAndFramePoints) {
    Frame(3, 1);
    const float expected[] = {100, 67, 50, 40, 33, 28, 25, 20};
    for (int k = 0; k < 8; ++k) {
        z->ZoomNum = k;
        z->UpdateScaleFrame();
        EXPECT_EQ(z->CmPerPix, expected[k]) << k;
    }
    z->ZoomNum = 2;
    z->UpdateScaleFrame();
    // 18000 mm at 50 mm per pixel, 100 pixels of margin either side.
    EXPECT_EQ(z->ViewWidth(), 560);
    EXPECT_EQ(z->ViewOriginX, 100);
    EXPECT_EQ(z->ViewOrgSpan[3], 460);
    // 3500 mm: 70 pixels, 50 above and below.
    EXPECT_EQ(z->ViewHeight(), 170);
    EXPECT_EQ(z->ViewOrgKai[0], 120);
    EXPECT_EQ(z->ViewOrgKai[1], 50);
    // A cantilever tip 1500 mm left of the first axis widens the page by 30 px.
    for (int f = 0; f <= 1; ++f) FrameData[0][f][kFramePos] = -1500;
    z->UpdateScaleFrame();
    EXPECT_EQ(z->ViewWidth(), 590);
    EXPECT_EQ(z->ViewOriginX, 130);
    EXPECT_EQ(z->ViewFrame[0][0].x(), 100);
}

TEST_F(ZelExTest, ControlStatesAndLegends) {
    Frame(1, 1);
    QWidget before, next, in, out;
    QComboBox target;
    target.addItems({"X1", "X2", "Y1"});
    z->SBBefore = &before;
    z->SBNext = &next;
    z->SBZoomIn = &in;
    z->SBZoomOut = &out;
    z->CboTarget = &target;

    z->CurFrame = 0;
    z->ZoomNum = 7;
    z->SetStat();
    EXPECT_FALSE(before.isEnabled());
    EXPECT_TRUE(next.isEnabled());
    EXPECT_FALSE(in.isEnabled());
    EXPECT_TRUE(out.isEnabled());
    z->CurFrame = 2;
    z->ZoomNum = 0;
    z->SetStat();
    EXPECT_TRUE(before.isEnabled());
    EXPECT_FALSE(next.isEnabled());
    EXPECT_TRUE(in.isEnabled());
    EXPECT_FALSE(out.isEnabled());

    // The moment-line controls only in mode 5, the scale only when ticked;
    // the state radios in modes 5-7.
    struct Case {
        int mode;
        bool ticked, chk, cbo, states;
    };
    for (const Case c : {Case{0, true, false, false, false}, Case{4, true, false, false, false},
                         Case{5, false, true, false, true}, Case{5, true, true, true, true},
                         Case{6, true, false, false, true}, Case{7, false, false, false, true}}) {
        z->ViewModeEx = c.mode;
        z->ChkCurve->setChecked(c.ticked);
        z->SetStat();
        EXPECT_EQ(z->ChkCurve->isEnabled(), c.chk) << c.mode;
        EXPECT_EQ(z->CboCurve->isEnabled(), c.cbo) << c.mode;
        EXPECT_EQ(z->RadStrStat0->isEnabled(), c.states) << c.mode;
        EXPECT_EQ(z->RadStrStat1->isEnabled(), c.states) << c.mode;
    }
    // The nodal distribution method has no steps: the four links are off.
    for (int method : {1, 3}) {
        AddCond[kAddMethod] = static_cast<int16_t>(method);
        z->SetStat();
        for (QLabel* l : {z->LabelGraphQD, z->LabelTxtQD, z->LabelXmlQD, z->LabelOutStep})
            EXPECT_EQ(l->isEnabled(), method < 3) << method;
    }

    EXPECT_TRUE(TZelExCls::Legend(0, true, false).isEmpty());
    EXPECT_EQ(TZelExCls::Legend(1, true, false),
              QStringLiteral("柱･梁･耐震壁の終局曲げ耐力(kN･m). 末尾に * があるのは直接入力値"));
    EXPECT_EQ(TZelExCls::Legend(3, true, false),
              QStringLiteral("柱･梁･耐震壁のひび割れ曲げ耐力(kN･m),  耐震壁のひび割れせん断耐力(kN)"));
    EXPECT_TRUE(TZelExCls::Legend(4, true, false).startsWith(QStringLiteral("柱･梁･耐震壁の部材ランクと判定値.")));
    EXPECT_EQ(TZelExCls::Legend(4, true, true),
              QStringLiteral("部材ランクと幅厚比 (Ｈ形鋼の場合はフランジ-ウェブ). ( ) 内は梁を考慮した柱のランク. "
                             "プレースの場合は有効細長比. 末尾に * のあるのは直接入力によるランク"));
    EXPECT_EQ(TZelExCls::Legend(5, true, false),
              QStringLiteral("保有耐力時の曲げモーメント(kN･m). ● 降伏曲げ耐力を超過, □ ひび割れ曲げ耐力を超過"));
    EXPECT_TRUE(TZelExCls::Legend(6, false, false).startsWith(QStringLiteral("最終崩壊時のせん断力・軸力(kN).")));
    EXPECT_TRUE(TZelExCls::Legend(7, false, false).endsWith(QStringLiteral(". < >内は塑性化したステップ番号")));
    z->ViewModeEx = 2;
    z->SetStat();
    EXPECT_EQ(status, TZelExCls::Legend(2, true, false));
    // Choosing the Ds state renames the state in the legend.
    z->ViewModeEx = 6;
    z->RadStrStat1->setChecked(true);
    z->RadStrStatClick();
    EXPECT_EQ(status, TZelExCls::Legend(6, false, false));
}

TEST_F(ZelExTest, RefusalsReplaceTheDrawing) {
    Frame(1, 1);
    Girder(0, 1);
    const QString noDir = QStringLiteral("この方向に関する計算指定がありません");
    // X direction only, a Y frame: refused in mode 1, drawn in mode 0.
    AddCond[kAddDirs] = 1;
    nStrStat = 1;
    Mode(1);
    ASSERT_EQ(cv.Records().size() > 0, true);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Text, noDir);
    EXPECT_EQ(Texts()[0].Points[0], QPoint(0, 0));
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Line).empty());
    Mode(0);
    EXPECT_FALSE(cv.RecordsOf(TDrawOp::Line).empty());
    EXPECT_EQ(cv.FindText(noDir), nullptr);
    AddCond[kAddDirs] = 0;
    nStrStat = 0;

    struct Case {
        const char* text;
        std::function<void()> set, reset;
    };
    const Case cases[] = {
        {"この荷重方向に関する計算指定がありません", [] { AddCond[kAddSignsX] = 2; },
         [] { AddCond[kAddSignsX] = 0; }},
        {"このフレームは計算から除外されています",
         [] {
             AddCond[kAddMethod] = 0;
             ExFrameSel[0] = 1;
         },
         [] {
             AddCond[kAddMethod] = 1;
             ExFrameSel[0] = 0;
         }},
        {"この方向に関する計算は異常終了しています", [] { RsltEx3[0][0][1] = 0; },
         [] { RsltEx3[0][0][1] = 10; }},
    };
    for (const Case& c : cases) {
        c.set();
        Mode(5);
        ASSERT_EQ(Texts().size(), 1u) << c.text;
        EXPECT_EQ(Texts()[0].Text, QString::fromUtf8(c.text));
        EXPECT_TRUE(cv.RecordsOf(TDrawOp::Line).empty()) << c.text;
        c.reset();
    }
}

TEST_F(ZelExTest, GirderMarksMomentLinesAndCollapse) {
    Frame(1, 1);
    WorkForBeamEx& g = Girder(0, 1);
    // Set-backs: 30 cm at 50 mm per pixel is 6 px; below a pixel, 3 px.
    EXPECT_EQ(z->SetBackPx(30.0f), 6);
    EXPECT_EQ(z->SetBackPx(0.0f), 3);

    // Capacity state: left end yielded (red disc), right end cracked (white
    // square); end moments shown with the sign of the positive loading.
    g.Data[43] = 2;
    g.Data[44] = 1;
    g.Rslt[56] = 25.0f;
    g.Rslt[57] = -25.0f;
    z->ChkCurve->setChecked(true);
    z->CboCurve->setCurrentIndex(2);
    Mode(5);
    const QPoint a = z->ViewFrame[0][1], b = z->ViewFrame[1][1];
    const auto discs = cv.RecordsOf(TDrawOp::Ellipse);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0].Brush.Color, kRed);
    EXPECT_EQ(discs[0].Points[0], QPoint(a.x() + 3 - 3, a.y() - 3));
    const auto squares = cv.RecordsOf(TDrawOp::Rectangle);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].Brush.Color, kv::clWhite);
    EXPECT_NE(cv.FindText(QStringLiteral("-25")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("25")), nullptr);
    // 0.04 x 4 x 25 = 4 px, the negative end to the other side.
    const auto lines = cv.RecordsOf(TDrawOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const QPolygon& pl = lines[0].Points;
    ASSERT_EQ(pl.size(), 4);
    EXPECT_EQ(pl[1], QPoint(a.x() + 3, a.y() - 4));
    EXPECT_EQ(pl[2], QPoint(b.x() - 3, b.y() - 4));
    g.Rslt[57] = 25.0f;
    Mode(5);
    EXPECT_EQ(cv.RecordsOf(TDrawOp::Polyline)[0].Points[2], QPoint(b.x() - 3, b.y() + 4));

    // Shear failure at step 12, in red.
    g.Data[45] = 2;
    g.Data[72] = 12;
    Mode(7);
    const kv::TDrawRecord* cross = cv.FindText(QStringLiteral("×"));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->Font.Color, kRed);
    const kv::TDrawRecord* shear = cv.FindText(QStringLiteral("せん断<12>"));
    ASSERT_NE(shear, nullptr);
    EXPECT_EQ(shear->Font.Color, kRed);

    // Mode 4 draws the Ds-state values even with the capacity state chosen.
    g.Data[42] = 1;
    g.Rslt[50] = 0.123f;
    g.Rslt[102] = 12.0f;
    Mode(4, true);
    EXPECT_NE(cv.FindText(QStringLiteral("FB")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("0.123:τu/Ｆc")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral(" 9.999: Qu'/Qm")), nullptr);
    // A rank outside FA-FD gives an empty name, never a read outside the list.
    g.Data[42] = 9;
    Mode(4);
    EXPECT_EQ(cv.FindText(QStringLiteral("FB")), nullptr);

    // A cantilever girder draws nothing, not even its line.
    FrameData[0][1][kFrameCanti] = 1;
    Mode(5);
    EXPECT_TRUE(cv.RecordsOf(TDrawOp::Line).empty());
}

// The box a text record takes by the recording canvas's metric rule: a text
// turned to read upwards runs up from its point, one cell to the right.
QRect TextBox(const kv::TDrawRecord& r) {
    const int w = kv::TRecordingCanvas::RuleTextWidth(r.Font, r.Text);
    const int h = kv::TRecordingCanvas::RuleTextHeight(r.Font);
    const QPoint p = r.Points[0];
    return r.Font.Angle == 900 ? QRect(p.x(), p.y() - w, h, w) : QRect(p.x(), p.y(), w, h);
}

// The pairs of texts whose boxes meet, as "text / text" lines.
QStringList Overlaps(const std::vector<kv::TDrawRecord>& texts) {
    QStringList out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (TextBox(texts[i]).intersects(TextBox(texts[j]))) out << texts[i].Text + " / " + texts[j].Text;
    return out;
}

TEST_F(ZelExTest, RankAndStrengthFiguresKeepEveryTextClearOfTheOthers) {
    // Two spans of 6 m, three storeys of 3.5 m at the default zoom: RC
    // girders with their rank and two values, RC columns with their ranks
    // and five values, which at their places would cover the girders'.
    Frame(2, 3);
    for (int f = 1; f <= 3; ++f)
        for (int p = 0; p < 2; ++p) {
            WorkForBeamEx& g = Girder(p, f);
            g.Data[42] = 1;
            g.Data[51] = 1;
            g.Rslt[50] = 0.123f;
            g.Rslt[102] = 0.456f;
            for (int i : {51, 52, 53, 54, 74, 75, 76, 77}) g.Rslt[static_cast<std::size_t>(i)] = 1234.0f;
        }
    for (int f = 0; f < 3; ++f)
        for (int p = 0; p <= 2; ++p) {
            WorkForColEx& c = Column(p, f);
            c.Data[34] = c.Data[36] = 2;
            for (int i : {63, 65, 69, 187}) c.Rslt[static_cast<std::size_t>(i)] = 0.321f;
            c.Rslt[67] = 0.00321f; // pt, shown in %
            for (int i : {71, 72, 73, 74}) c.Rslt[static_cast<std::size_t>(i)] = 4321.0f;
        }
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        Mode(mode);
        std::vector<kv::TDrawRecord> members;
        // The member texts (the span and storey texts stand in the margins).
        for (const auto& r : Texts())
            if (r.Font.Color != kv::RGBColor(128, 128, 128)) members.push_back(r);
        EXPECT_TRUE(Overlaps(members).isEmpty()) << Overlaps(members).join('\n').toStdString();
    }
    // Every value of the rank figure is still written: five per column,
    // with their names where they fit, else alone.
    Mode(4);
    int values = 0;
    for (const auto& r : Texts()) values += r.Text.trimmed().startsWith(QStringLiteral("0.321")) ? 1 : 0;
    EXPECT_EQ(values, 9 * 5);
}

TEST_F(ZelExTest, ColumnForcesAndStoryResults) {
    Frame(1, 1);
    WorkForColEx& c = Column(0, 0);
    // Axial force exactly 0: tension, green; tensile cracking exceeded: ▲.
    c.Data[45] = 1;
    c.Rslt[94] = 40.0f;
    Mode(6);
    const kv::TDrawRecord* axial = cv.FindText(QStringLiteral("0T"));
    ASSERT_NE(axial, nullptr);
    EXPECT_EQ(axial->Font.Color, kGreen);
    // Column texts are written upwards in modes 1-3 and 5-6, the collapse
    // marks upright.
    EXPECT_EQ(axial->Font.Angle, 900);
    bool filled = false;
    for (const auto& r : cv.RecordsOf(TDrawOp::Polygon))
        filled = filled || (r.Brush.Style == kv::bsSolid && r.Brush.Color == kv::clBlack);
    EXPECT_TRUE(filled);
    EXPECT_NE(cv.FindText(QStringLiteral("40")), nullptr);

    c.Data[45] = 0;
    c.Data[42] = 2;
    c.Data[70] = 7;
    Mode(7);
    const kv::TDrawRecord* t = cv.FindText(QStringLiteral("×せん断<7>"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Font.Color, kRed);
    EXPECT_EQ(t->Font.Angle, 0);

    // Story shear of the capacity state (RsltEx 31) in blue, the drift
    // (cm) x 10 in green, none with the nodal distribution method.
    RsltEx[0][0][0][31] = 1234.4f;
    RsltEx[0][0][0][22] = 1.25f;
    RsltEx[0][0][0][27] = 280.4f; // the reciprocal drift angle, not h / drift
    Mode(5);
    EXPECT_NE(cv.FindText(QStringLiteral("1/280")), nullptr);
    const kv::TDrawRecord* q = cv.FindText(QStringLiteral("→ 1234"));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Font.Color, kv::clBlue);
    const kv::TDrawRecord* drift = cv.FindText(QStringLiteral("12.5"));
    ASSERT_NE(drift, nullptr);
    EXPECT_EQ(drift->Font.Color, kGreen);
    AddCond[kAddMethod] = 3;
    Mode(5);
    EXPECT_EQ(cv.FindText(QStringLiteral("→ 1234")), nullptr);
    RsltEx[0][0][0][31] = 0;
    RsltEx[0][0][0][22] = 0;
    RsltEx[0][0][0][27] = 0;
}

TEST_F(ZelExTest, StoryDriftIsTheDifferenceOfTheLevelDisplacements) {
    Frame(1, 2);
    // Displacements 1.25 cm and 2.0 cm of levels 1 and 2 (negative loading:
    // signs turned): story drifts 12.5 mm and 7.5 mm.
    AddCond[kAddMethod] = 1;
    RsltEx[0][0][1][22] = -1.25f;
    RsltEx[1][0][1][22] = -2.0f;
    RsltEx[1][0][1][31] = 600.0f;
    RsltEx[1][0][1][27] = 466.0f;
    z->CurLoad = 1;
    Mode(6);
    EXPECT_NE(cv.FindText(QStringLiteral("12.5")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("7.5")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("← -600")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("1/466")), nullptr);
    EXPECT_EQ(cv.FindText(QStringLiteral("20.0")), nullptr);
    for (int f = 0; f < 2; ++f) RsltEx[size_t(f)][0][1].fill(0);
}

TEST_F(ZelExTest, BraceDiagonalsAndTheirValues) {
    Frame(1, 1);
    WorkForBeamEx& b = Girder(0, 0);
    b.Data[9] = 1;
    b.Data[13] = 1;
    b.Data[46] = b.Data[47] = -1;
    const QPoint lowLeft = z->ViewFrame[0][0], lowRight = z->ViewFrame[1][0], upLeft = z->ViewFrame[0][1],
                 upRight = z->ViewFrame[1][1];
    auto hasSegment = [&](QPoint p, QPoint q) {
        for (const auto& r : cv.RecordsOf(TDrawOp::Line))
            if ((r.Points[0] == p && r.Points[1] == q) || (r.Points[0] == q && r.Points[1] == p)) return true;
        return false;
    };
    // Kind 1: only the lower-right to upper-left diagonal.
    Mode(0);
    EXPECT_TRUE(hasSegment(lowRight, upLeft));
    EXPECT_FALSE(hasSegment(lowLeft, upRight));
    b.Data[9] = 2;
    Mode(0);
    EXPECT_TRUE(hasSegment(lowLeft, upRight));
    EXPECT_FALSE(hasSegment(lowRight, upLeft));
    // A span reaching past the frame is left out.
    b.Data[9] = 0;
    b.Data[13] = 2;
    Mode(0);
    EXPECT_FALSE(hasSegment(lowLeft, upRight));
    b.Data[13] = 1;

    // Both diagonals: tension yielded at step 5 on the first (red), the
    // second in compression.
    b.Data[46] = 0;
    b.Data[47] = 2;
    b.Rslt[63] = -50.0f;
    b.Rslt[64] = 30.0f;
    b.Data[48] = 2;
    b.Data[73] = 5;
    Mode(6);
    const kv::TDrawRecord* t = cv.FindText(QStringLiteral("50T<5>"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Font.Color, kRed);
    // Three quarters up the first diagonal, less a character.
    EXPECT_EQ(t->Points[0], QPoint(lowLeft.x() + (upRight.x() - lowLeft.x()) * 3 / 4 - z->CharW,
                                   static_cast<int>(std::lround(lowLeft.y() + 0.75 * (upRight.y() - lowLeft.y()))) -
                                       z->CharH));
    const kv::TDrawRecord* c = cv.FindText(QStringLiteral("30C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Font.Color, kv::clBlack);
    Mode(7);
    EXPECT_NE(cv.FindText(QStringLiteral("×引張<5>")), nullptr);
    // Strengths, the compression one padded; none with kAddBraceNoCompression.
    b.Rslt[61] = 200.0f;
    b.Rslt[67] = 1500.0f;
    Mode(2);
    EXPECT_NE(cv.FindText(QStringLiteral(" 200T")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("1500C")), nullptr);
    AddCond[kAddBraceNoCompression] = 1;
    Mode(2);
    EXPECT_NE(cv.FindText(QStringLiteral("200T")), nullptr);
    EXPECT_EQ(cv.FindText(QStringLiteral("1500C")), nullptr);
    // Ranks BA-BC with the slenderness; a rank outside the list is empty.
    b.Rslt[59] = 85.24f;
    Mode(4);
    EXPECT_NE(cv.FindText(QStringLiteral("BA")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("BC")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("85.2")), nullptr);
    b.Data[47] = 7;
    Mode(4);
    EXPECT_EQ(cv.FindText(QStringLiteral("BC")), nullptr);
}

TEST_F(ZelExTest, WallPanelsOpeningsAndValues) {
    Frame(1, 2);
    z->FrameWallColor = QColor(0, 0, 255);
    const kv::TColor wallColor = kv::RGBColor(0, 0, 255);
    Column(0, 0);
    Column(1, 0);
    WorkForBeamEx& w = Girder(0, 0);
    w.Data[2] = 5;
    w.Data[3] = 150;
    w.Data[9] = -1;
    w.Data[12] = 1;
    w.Data[5] = 1000;
    w.Data[6] = 2000;
    // Kind 5: only the strip, filled and outlined yellow, 20 px from the
    // left axis (1000 mm at 50 mm a pixel), 40 px wide.
    Mode(0);
    auto polygons = cv.RecordsOf(TDrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].Pen.Color, kv::RGBColor(255, 255, 0));
    EXPECT_EQ(polygons[0].Brush.Color, wallColor);
    EXPECT_EQ(polygons[0].Points[0].x(), z->ViewFrame[0][0].x() + 20);
    EXPECT_EQ(polygons[0].Points[1].x(), z->ViewFrame[0][0].x() + 60);
    EXPECT_NE(cv.FindText(QStringLiteral("EW150")), nullptr);

    // Kind 6: the openings of the list entry up to the first of width 0; an
    // entry outside the list has none.
    w.Data[2] = 6;
    w.Data[86] = 1;
    nWallList3 = 1;
    WallList3[1] = {};
    WallList3[1][0] = 3;
    WallList3[1][1] = 500;
    WallList3[1][2] = 1000;
    WallList3[1][3] = 800;
    WallList3[1][4] = 1200;
    WallList3[1][5] = 2500; // second opening: no width
    WallList3[1][8] = 900;
    Mode(0);
    polygons = cv.RecordsOf(TDrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].Pen.Style, kv::psClear);
    EXPECT_EQ(polygons[0].Brush.Color, wallColor);
    ASSERT_EQ(cv.RecordsOf(TDrawOp::Rectangle).size(), 1u);
    const QPolygon r = cv.RecordsOf(TDrawOp::Rectangle)[0].Points;
    EXPECT_EQ(r[0].x(), z->ViewFrame[0][0].x() + 10);
    EXPECT_EQ(r[1].x() - r[0].x(), 20);
    EXPECT_EQ(r[1].y() - r[0].y(), 24);
    for (int entry : {2, -1, 300}) {
        w.Data[86] = static_cast<int16_t>(entry);
        Mode(0);
        EXPECT_TRUE(cv.RecordsOf(TDrawOp::Rectangle).empty()) << entry;
    }
    WallList3[1] = {};
    nWallList3 = 0;

    // A wall over two levels: the upper panel has no record of its own and
    // shows the values of the one below; the look-down stops at level 0.
    w.Data[2] = 0;
    w.Rslt[64] = 777.0f;
    WorkForBeamEx& up = Girder(0, 1);
    up.Data[2] = 0;
    up.Data[3] = 150;
    up.Data[9] = -1;
    Mode(1);
    int shown = 0;
    for (const auto& t : Texts())
        if (t.Text == QStringLiteral("777")) {
            ++shown;
            EXPECT_EQ(t.Font.Angle, 900);
        }
    EXPECT_EQ(shown, 4);
    WorkBeamEx[0].Data[12] = 0;
    Mode(1);
    EXPECT_EQ(cv.FindText(QStringLiteral("777")) != nullptr, true); // the lowest panel's own record

    // Shear cracking: a white triangle; shear failure at step 4 in red.
    WorkBeamEx[0].Data[12] = 1;
    WorkBeamEx[0].Data[49] = 1;
    WorkBeamEx[0].Rslt[70] = 321.0f;
    Mode(6);
    EXPECT_NE(cv.FindText(QStringLiteral("321")), nullptr);
    bool white = false;
    for (const auto& p : cv.RecordsOf(TDrawOp::Polygon))
        white = white || (p.Brush.Style == kv::bsSolid && p.Brush.Color == kv::clWhite);
    EXPECT_TRUE(white);
    WorkBeamEx[0].Data[49] = 2;
    WorkBeamEx[0].Data[73] = 4;
    Mode(7);
    const kv::TDrawRecord* x = cv.FindText(QStringLiteral("×せん断<4>"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Font.Color, kRed);
    // Ranks WA-WD upright.
    WorkBeamEx[0].Data[46] = 3;
    WorkBeamEx[0].Rslt[101] = 0.5f;
    WorkBeamEx[0].Rslt[103] = 11.0f;
    Mode(4);
    ASSERT_NE(cv.FindText(QStringLiteral("WD")), nullptr);
    EXPECT_EQ(cv.FindText(QStringLiteral("WD"))->Font.Angle, 0);
    EXPECT_NE(cv.FindText(QStringLiteral(" 9.999: Qu/Qm")), nullptr);
}

TEST_F(ZelExTest, SupportStrengthsReactionsAndFailures) {
    Frame(1, 1);
    Column(0, 0);
    JikuKaiNum[0] = 1;
    JikuKaiNum[1] = 0;
    z->ViewFrameIndex[0] = 0; // the X frame on Y axis 0
    ExNodeQ.assign(2, std::vector<std::array<std::array<float, 2>, kExNodeQValues>>(1));
    ExNodeN.assign(2, std::vector<std::array<std::array<int16_t, 2>, kExNodeNValues>>(1));
    for (auto& v : ExNodeQ[0][0]) v = {0, 0};
    for (auto& v : ExNodeN[0][0]) v = {0, 0};
    SupportCap[0][0] = {5000, 150000};
    // A long-term value below 0.1: nothing in any mode.
    ExNodeQ[0][0][0][0] = 0.05f;
    ExNodeN[0][0][2][0] = 1;
    ExNodeN[0][0][0][0] = 1;
    for (int mode : {2, 6, 7}) {
        Mode(mode);
        for (const auto& t : Texts()) EXPECT_FALSE(t.Text.contains(QStringLiteral("↑"))) << mode;
        // Supports are their values only: no symbol at the column foot.
        EXPECT_TRUE(cv.RecordsOf(TDrawOp::Polygon).empty()) << mode;
    }
    // Uplift 50 + 100 kN, compression 1500 kN, padded.
    ExNodeQ[0][0][0][0] = 100.0f;
    ExNodeN[0][0][0][0] = 0;
    Mode(2);
    EXPECT_NE(cv.FindText(QStringLiteral("↑  150")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("↓ 1500")), nullptr);
    // Reaction of the capacity state, downwards; an uplift failure at step 9.
    ExNodeQ[0][0][1][0] = -80.0f;
    Mode(6);
    ASSERT_NE(cv.FindText(QStringLiteral("↓80")), nullptr);
    EXPECT_EQ(cv.FindText(QStringLiteral("↓80"))->Font.Color, kv::clBlack);
    ExNodeN[0][0][0][0] = 1;
    ExNodeN[0][0][6][0] = 9;
    Mode(6);
    ASSERT_NE(cv.FindText(QStringLiteral("↓80<9>")), nullptr);
    EXPECT_EQ(cv.FindText(QStringLiteral("↓80<9>"))->Font.Color, kRed);
    Mode(7);
    EXPECT_NE(cv.FindText(QStringLiteral("×浮上り<9>")), nullptr);
    ExNodeN[0][0][0][0] = 2;
    Mode(7);
    EXPECT_NE(cv.FindText(QStringLiteral("×圧壊<9>")), nullptr);
    // Not a support acting in X: no reaction, no failure.
    ExNodeN[0][0][2][0] = 0;
    Mode(7);
    EXPECT_EQ(cv.FindText(QStringLiteral("×圧壊<9>")), nullptr);
    SupportCap[0][0] = {0, 0};
    ExNodeQ.clear();
    ExNodeN.clear();
}

TEST_F(ZelExTest, NegativeLoadingReadsTheCopiesAndAMissingFileIsReported) {
    Frame(1, 1);
    FrameData[0][1][kFrameBeam] = 0;
    FrameData[0][1][kFrameBeamNumber] = 1;
    FrameData[0][1][kFrameBeamLen] = 1;
    nExBeamSize = TExBeamRec::kBytes;
    nExColSize = TExColRec::kBytes;
    bExSRC = false;
    auto write = [](int file, float moment) {
        kv::TBinaryFile f;
        f.Create(WorkFileName(file));
        TExBeamRec rec;
        rec.Data[2] = rec.Data[9] = -1;
        rec.Rslt[56] = moment;
        rec.Write(f, false);
        f.Close();
        kv::TBinaryFile c;
        c.Create(WorkFileName(file + 1));
        c.Close();
    };
    write(kW61ExBeam, 11.0f);
    write(kW71ExBeamCopy, 22.0f);
    ReadWorkEx(false);
    z->ViewModeEx = 5;
    z->RadLoadStat1->setChecked(true);
    cv.Clear();
    z->RadLoadStatClick();
    EXPECT_EQ(z->CurLoad, 1);
    EXPECT_EQ(WorkBeamEx[0].Rslt[56], 22.0f);
    EXPECT_NE(cv.FindText(QStringLiteral("22")), nullptr);

    // W61 missing: the I/O message names it, the frame is drawn without
    // member records.
    QFile::remove(WorkFileName(kW61ExBeam));
    kv::TBoxAnswerer boxes;
    z->RadLoadStat0->setChecked(true);
    cv.Clear();
    z->RadLoadStatClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("W61"))) << boxes.LastText().toStdString();
    EXPECT_TRUE(WorkBeamEx.empty());
    QFile::remove(WorkFileName(kW71ExBeamCopy));
    QFile::remove(WorkFileName(kW62ExColumn));
    QFile::remove(WorkFileName(kW72ExColumnCopy));
}

} // namespace
