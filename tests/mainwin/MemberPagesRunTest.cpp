// Every member kind of the section-check chapter from F5 to paper: small
// buildings made by the shared fixture, run to the section design through
// the section-calculation program, the chapter printed into a PDF file and
// read back with pdftotext.  Each kind's page is checked against the
// program's own result record and against values worked by hand.
#include "MainFormFixture.h"
#include "RunBuildings.h"
#include "ReportPdf.h"
#include "RunFixture.h"
#include "section/CalcMat.h"
#include "common/ListEntry.h"
#include "dialogs/Profile.h"
#include "mainwin/Forms.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <initializer_list>

using kvtest::MainFormTest;

namespace {

const QString kBuildingName = QStringLiteral("試験棟");

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs of blanks and line ends made one blank, so that a printed line (or
// the cells of a table row, which pdftotext gives a line each) compares
// whatever the widths of its fixed fields.
QString Squeezed(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

class MemberPagesRun : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
    QString text;          // the PDF's text, blanks squeezed
    QStringList preview;   // the texts the preview drew
    QString header;        // the header line of the preview's first page
    QStringList printed;   // the first line of every printed page
    QString messages;      // the check messages of the run, a line each

    // Opens the document at path, names the building in the report
    // information, runs it to the section design from F5, previews and
    // prints the section-check items given.
    void RunAndPrint(const QString& path, std::initializer_list<int> items, const char* keep) {
        kvtest::KeepCopy(path, keep);
        auto& f = Start(path);
        kvtest::ShowWithForms(f);
        ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
        kv6::TProfile profile;
        profile.ReadProfile();
        profile.strTitle = kBuildingName;
        ASSERT_TRUE(profile.WriteProfile());
        kv6::bHasProfile = 1;
        kvtest::ChooseCalc(f, 2); // "断面計算まで"
        f.Commands().Run("Calc1");
        const QString lines = kvtest::MessageLines(f).join('\n');
        messages = lines;
        ASSERT_TRUE(kv6::bRsltMat) << lines.toStdString();
        ASSERT_FALSE(lines.contains(QStringLiteral("致命的エラー"))) << lines.toStdString();
        kv6::bPrnStandard = false;
        kv6::PrnItems.fill(0);
        for (int j : items) kv6::PrnItems[static_cast<std::size_t>(j)] = 1;
        kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
            auto* form = dynamic_cast<kv6::TPrintForm*>(&d);
            if (!form) return 0;
            form->Timer1Timer();
            for (int n = 1; n < 200; ++n) {
                kv::TRecordingCanvas c(4961, 7016, 600);
                form->CurPage = n;
                const int r = form->DrawPageRun(c);
                if (n == 1 && !c.Texts().isEmpty()) header = c.Texts().first();
                preview << c.Texts();
                if (r == 0 || form->PageID[n + 1][0] == kv6::kPageEnd) break;
            }
            return 2;
        };
        ASSERT_TRUE(f.Commands().Run("Preview1"));
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
        QString pdf = qEnvironmentVariable(keep) + QStringLiteral(".pdf");
        if (qEnvironmentVariable(keep).isEmpty()) pdf = QFileInfo(path).absolutePath() + "/pages.pdf";
        ASSERT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();
        const QString raw = PdfText(pdf);
        if (!qEnvironmentVariable(keep).isEmpty()) {
            QFile out(qEnvironmentVariable(keep) + QStringLiteral(".txt"));
            if (out.open(QIODevice::WriteOnly)) out.write(raw.toUtf8());
            QFile pv(qEnvironmentVariable(keep) + QStringLiteral(".preview.txt"));
            if (pv.open(QIODevice::WriteOnly)) pv.write(preview.join('\n').toUtf8());
        }
        for (const QString& page : raw.split(QLatin1Char('\f')))
            if (!page.trimmed().isEmpty()) printed << page.section(QLatin1Char('\n'), 0, 0);
        text = Squeezed(raw);
    }
    // Whether the PDF holds t (blanks squeezed).
    ::testing::AssertionResult Printed(const QString& t) const {
        if (text.contains(Squeezed(t))) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not printed: " << t.toStdString();
    }
};

// The result record of the member named `name` in work file `file`, read
// with layout Rec; a record with an empty name when there is none.
template <class Rec> Rec RecordOf(int file, const QString& name) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(kv6::WorkFileName(file));
    for (int64_t at = 0; at + Rec::kBytes <= f.Size(); at += Rec::kBytes) {
        f.Seek(at);
        Rec rec;
        rec.Read(f);
        if (kv6::kentei::MemberName(rec.Head) == name) return rec;
    }
    ADD_FAILURE() << "no record of " << name.toStdString() << " in W" << file;
    return Rec{};
}

QString Fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}
QString Rounded(double v) {
    return QString::number(std::lround(v));
}

// The header is the plain one with the building name as entered, and the
// preview's is the one printed on every page, byte for byte.
void ExpectHeader(const QString& header, const QString& text, const QStringList& printed) {
    EXPECT_TRUE(header.startsWith(QStringLiteral("Kelvane Ver."))) << header.toStdString();
    EXPECT_TRUE(header.endsWith(QStringLiteral("/") + kBuildingName)) << header.toStdString();
    EXPECT_TRUE(text.startsWith(header + QStringLiteral(" "))) << text.left(200).toStdString();
    ASSERT_FALSE(printed.isEmpty());
    for (const QString& h : printed) EXPECT_EQ(h.toUtf8(), header.toUtf8());
}

TEST_F(MemberPagesRun, SteelGirdersColumnsBracesAndBases) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/SteelPages.kve";
    kvtest::BuildSteelPagesDocument(path);
    RunAndPrint(path, {70, 73, 77, 79}, "KV_STEEL_PAGES");
    if (HasFatalFailure() || IsSkipped()) return;
    ExpectHeader(header, text, printed);

    // The H column of floor Z2, H-400x400x13x21 (fillets left out):
    // A = 2 x 400 x 21 + 13 x 358 = 21454 mm2; Ix = (400 x 400^3 - 387 x
    // 358^3) / 12 = 65362 cm4, Zx = 3268 cm3; Iy = 2 x 21 x 400^3 / 12 +
    // 358 x 13^3 / 12 = 22407 cm4, Zy = 1120 cm3; lk = 3.50 m, ix = 17.45
    // cm, λx = 20.1; iy = 10.22 cm, λy = 34.2.
    const auto col = RecordOf<kv6::TMatColSRec>(14, QStringLiteral("Z2C1:X1/Z2/Y1"));
    EXPECT_TRUE(Printed("Z2C1:X1/Z2/Y1 部材断面 H-400x400x13x21x22(SS400)"));
    EXPECT_TRUE(Printed("Ae = 214.5, Zex = 3268, Zey = 1120"));
    EXPECT_TRUE(Printed("Ae = " + Fixed(col.P[45], 1) + ", Zex = " + Rounded(col.P[46]) + ", Zey = " + Rounded(col.P[47])));
    EXPECT_TRUE(Printed("lkx = 3.50, λx = 20.1"));
    EXPECT_TRUE(Printed("lky = 3.50, λy = 34.2"));
    // The combined bending-and-shear ratios are not computed: "-", never a
    // blank that reads as no combined stress.
    for (std::size_t i = 54; i <= 57; ++i) EXPECT_EQ(col.P[i], kv6::kMatNotComputed) << i;
    EXPECT_TRUE(Printed("曲げ・せん断の合成検定比"));
    EXPECT_TRUE(preview.contains(QStringLiteral("長期：  -  (X方向),   -  (Y方向)")));
    EXPECT_TRUE(preview.contains(QStringLiteral("短期：  -  (X方向),   -  (Y方向)")));
    // The tubes of floor Z1 on their bases, □-300x300x12 with corners of
    // r 30 outside, 18 inside: A = 300² - 276² - (4 - π)(30² - 18²) =
    // 13824 - 494.4 = 13330 mm2.
    EXPECT_TRUE(Printed("Z1C1:X1/Z1/Y1 部材断面 □-300x300x12x30(BCR295)"));
    const auto tube = RecordOf<kv6::TMatColSRec>(14, QStringLiteral("Z1C1:X1/Z1/Y1"));
    EXPECT_TRUE(Printed("Ae = 133.3, Zex = " + Rounded(tube.P[46])));
    EXPECT_EQ(Fixed(tube.P[45], 1), QStringLiteral("133.3"));

    // G1 H-600x200x11x17: Zx = (200 x 600^3 - 189 x 566^3) / (6 x 600) =
    // 2480.6 cm3 at both ends and the centre; lb 6 m, i of the flange with
    // a sixth of the web 5.056 cm, lb / i = 118.7, Λ = 119.8: fb = (1 - 0.4
    // x 0.9817) x 156.7 = 95.2 N/mm2 (89000 / (6000 x 600 / 3400) = 84.1
    // is the smaller).
    const auto girder = RecordOf<kv6::TMatBeamSRec>(12, QStringLiteral("Z1G1:Y1/Z1/X1"));
    EXPECT_TRUE(Printed("Z1G1:Y1/Z1/X1 部材断面 端部 H-600x200x11x17x13(SN400) 中央 H-600x200x11x17x13(SS400)"));
    EXPECT_TRUE(Printed("Ze 2480.6 2480.6 2480.6 ML"));
    EXPECT_TRUE(Printed("Ze " + Fixed(girder.V[43], 1) + " " + Fixed(girder.V[45], 1) + " " + Fixed(girder.V[47], 1)));
    EXPECT_TRUE(Printed("fb lb 95 6.00 95 6.00 95 6.00"));

    // The braces, L-100 of Ae 15.6 / 19.0 cm2, i 1.95 cm, SN400: tension Na
    // = 1560 x 235 = 366.6 kN; the diagonal lk = √(6² + 3.5²) = 6.946 m, λ
    // = 356.2, beyond Λ: fc = 1.5 x 0.277 x 235 / (356.2 / 119.8)² = 11.0,
    // Na = 1900 x 11.04 = 21.0 kN.  The ratio is Nd / Na of the record.
    const auto brace = RecordOf<kv6::TMatBraceRec>(16, QStringLiteral("Y1/Z1/X1(R)"));
    EXPECT_TRUE(Printed("Na = 366.6 > Nd = " + Fixed(brace.A[5], 1)));
    EXPECT_TRUE(Printed("Ae = 19.0cm2, i = 1.95cm, lk = 6.946m → λ= 356.2, fc = 11 Na = 21.0 > Nd = " +
                        Fixed(brace.A[5], 1)));
    EXPECT_NEAR(brace.R[1], brace.A[5] / brace.R[0], 0.005);

    // The base of the tube X1/Y1: the bolt shear 4 x 452.4 x 235 / √3 =
    // 245.5 kN in every case; NS of the record.
    const auto base = RecordOf<kv6::TMatBaseRec>(80, QStringLiteral("C1:Y1/Z1/X1"));
    EXPECT_TRUE(Printed("C1:Y1/Z1/X1 柱断面 : □-300x300x12x30(BCR295), 露出柱脚リスト番号 : 1"));
    EXPECT_TRUE(Printed("X方向正荷重 NS = " + Rounded(base.T[0])));
    EXPECT_TRUE(Printed("Qa = 246 > QS = " + Rounded(base.T[4])));
    EXPECT_EQ(Rounded(base.T[3]), QStringLiteral("246"));
}

TEST_F(MemberPagesRun, SRCGirdersColumnsAndWalls) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/SRCPages.kve";
    kvtest::BuildSRCPagesDocument(path);
    RunAndPrint(path, {71, 74, 76}, "KV_SRC_PAGES");
    if (HasFatalFailure() || IsSkipped()) return;
    ExpectHeader(header, text, printed);

    // The columns: H-400x200x8x13 both ways; 2-D10 hoops @100 in 600:
    // pw = 2 x 71.33 / (600 x 100) = 0.24 %.
    EXPECT_TRUE(Printed("Z1C1:X1/Z1/Y1 （ ｺﾝｸﾘｰﾄ：Fc21, 主筋：SD345, HOOP：SD295 ）"));
    EXPECT_TRUE(Printed("X方向：H-400x200x8x13 (SN400) 柱脚の指定：なし Y方向：H-400x200x8x13"));
    EXPECT_TRUE(Printed("ﾌｰﾌﾟ 2-D10@100 2-D10@100 柱脚： pw(%) 0.24 0.24"));
    using C = kv6::TMatColSRCRec;
    const auto col = RecordOf<C>(51, QStringLiteral("Z1C1:X1/Z1/Y1"));
    EXPECT_TRUE(Printed("pw(%) " + Fixed(100.0 * col.Result[0][C::kPw], 2) + " " +
                        Fixed(100.0 * col.Result[0][C::kPw + C::kResultDir], 2)));

    // The girders: sMo = Zx ft of H-400x200x8x13 SN400, 1148.2 cm3 x 156.7
    // = 179.9 kN·m long term and x 235 = 269.8 kN·m short term at the ends
    // and the centre.
    EXPECT_TRUE(Printed("Z1G1:Y1/Z1/X1 断面 主筋 ST. 鉄骨部材 （ ｺﾝｸﾘｰﾄ：Fc21, 主筋：SD345, ST：SD295 ） 400 x 700"));
    EXPECT_TRUE(Printed("端部 H-400x200x8x13x8(SN400)"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("180, \\d+ 180, \\d+ 180, \\d+")).match(text).hasMatch());
    EXPECT_TRUE(Printed("期 sMo (検定) 270 270 270"));
    // The SRC girders below and above the wall are left out of the design,
    // and the chapter says so after the blocks.
    const qsizetype chapter = text.indexOf(QStringLiteral("SRC梁の断面計算詳細"));
    ASSERT_GE(chapter, 0);
    EXPECT_GT(text.indexOf(QStringLiteral("断面検定を行わない梁（耐震壁の上下の梁 2本） "
                                          "耐震壁の上下の梁は耐震壁と一体として扱い、断面検定を行わない "
                                          "Z2G1:Y1/Z2/X1 Z3G1:Y1/Z3/X1"),
                           chapter),
              chapter);

    // The wall of Z2, 180 thick over the 6 m span with its 0.9 x 2.0 m
    // opening in a 6.6 x 3.5 m panel: Q1 = 180 x 6000 x 1.05 = 1134 kN; r1 =
    // 1 - 1.1 x 0.9 / 6.6 = 0.85, r2 = 1 - 1.1 √(0.9 x 2.0 / (3.5 x 6.6)) =
    // 0.69; Qd = n |Q| of the record.
    const auto wall = RecordOf<kv6::TMatWallSRCRec>(52, QStringLiteral("Y1/Z2/X1"));
    EXPECT_TRUE(Printed("壁厚 180, スパン長（柱芯間） 6.00m"));
    EXPECT_TRUE(Printed("Q1 = 1134kN"));
    EXPECT_TRUE(Printed("→ r1 = 0.85, r2 = 0.69"));
    EXPECT_TRUE(Printed("Qd = " + Fixed(wall.S1[11], 2) + " x " + Rounded(wall.S1[10]) + " = " +
                        Rounded(wall.S2[14]) + "kN"));
}

TEST_F(MemberPagesRun, RCWallsAndJoints) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", kvtest::BuiltBinDir());
    Start();
    const QString path = kvtest::TempRoot() + "/RCPages.kve";
    kvtest::BuildRCPagesDocument(path);
    RunAndPrint(path, {7, 72, 75, 78}, "KV_RC_PAGES");
    if (HasFatalFailure() || IsSkipped()) return;
    ExpectHeader(header, text, printed);

    // The wall of Z2 as in the SRC building, 180 thick, its bars D13 @200
    // in two layers both ways, between two 60 x 60 columns (2-D10 @100
    // hoops, D25 bars, cover 40 mm), Fc 21 (fs 1.05), SD295 (wft 295):
    // ps = 2 x 127 / (180 x 200) = 0.71 % (taken as one layer it was 0.35
    // %).  Q1 = 180 x 6000 x 1.05 = 1134 kN; over the clear length l' =
    // 6000 - 600 = 5400 mm Qw = 0.0070556 x 180 x 5400 x 295 = 2023 kN;
    // each column d = 600 - (40 + 9.53 + 12.7) = 537.77 mm, j = 470.55,
    // pw = 2 x 71 / (600 x 100) = 0.237 %: Qc = 600 x 470.55 x (1.5 x
    // 1.05 + 0.5 x 295 x 0.000367) = 460 kN; Q2 = 2023 + 460 + 460 = 2943
    // kN = Qa; r = r3 = 1 - 2.0 / 4.2 = 0.524: r·Qa = 0.524 x 2943.0 =
    // 1542 kN.
    const auto wall = RecordOf<kv6::TMatWallRCRec>(15, QStringLiteral("Y1/Z2/X1"));
    EXPECT_TRUE(Printed("壁横筋 2-D13@200, 縦筋 2-D13@200 → ps = 0.71% > 0.25"));
    EXPECT_FALSE(text.contains(QStringLiteral("@-1")));
    EXPECT_NEAR(100.0 * wall.S2[6], 0.706, 5e-4);
    EXPECT_EQ(wall.H[18], 0);
    EXPECT_TRUE(Printed("耐力計算用の壁の全せい l = 6.00m, 有効せい le = 5.40m"));
    EXPECT_EQ(Rounded(10.0 * wall.S2[8]), QStringLiteral("2023"));
    EXPECT_EQ(Rounded(10.0 * wall.S2[11]), QStringLiteral("460"));
    EXPECT_EQ(Rounded(10.0 * wall.S2[12]), QStringLiteral("460"));
    EXPECT_EQ(Rounded(10.0 * wall.S2[14]), QStringLiteral("2943"));
    EXPECT_TRUE(Printed("Q1 = 1134kN, Q2 = Qw + ΣQc = 2023 + 460 + 460 = 2943kN → Qa = 2943kN"));
    EXPECT_TRUE(Printed("→ r1 = 0.85, r2 = 0.69"));
    EXPECT_FLOAT_EQ(wall.S2[3], 0.524f);
    EXPECT_EQ(Rounded(10.0 * wall.S2[16]), QStringLiteral("1542"));
    // The design shear Qd = n |Q|: n = 1.00, the wall factor the fixture's
    // design settings give (the header's n), and |Q| = 87 kN, the wall's
    // seismic shear from the run's frame analysis (the storey shear shared
    // by the frame's stiffnesses, not worked by hand; the value of this
    // fixture's run, as the record and the page give it).  Qd = 87 kN and
    // the ratio Qd / (r·Qa) = 87 / 1542.1 = 0.0564: neither message 592
    // (shear short) nor 593 (bar ratio low) raised.
    EXPECT_TRUE(Printed("Qa = 1542kN > Qd = 1.00 x 87 = 87kN"));
    EXPECT_FLOAT_EQ(wall.S1[11], 1.0f);
    EXPECT_FLOAT_EQ(wall.S1[10], 87.0f);
    EXPECT_NEAR(10.0 * wall.S2[17], 87.0, 0.05);
    EXPECT_NEAR(wall.S2[17] / wall.S2[16], 0.0564, 5e-5);
    EXPECT_EQ(wall.Head.Flag[0], 0);
    EXPECT_EQ(wall.Head.Flag[1], 0);
    EXPECT_FALSE(messages.contains(QStringLiteral("耐震壁のせん断耐力が不足しています。"))) << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("耐震壁のせん断補強筋比が規定値以下です。"))) << messages.toStdString();
    // The girders below and above the wall (Z2 and Z3 of Y1, X1-X2) bound
    // the shear wall: the section design leaves them out, and the girder
    // list and the RC girder chapter both say which and why.
    const QString leftOut = QStringLiteral("断面検定を行わない梁（耐震壁の上下の梁 2本） "
                                           "耐震壁の上下の梁は耐震壁と一体として扱い、断面検定を行わない "
                                           "Z2G1:Y1/Z2/X1 Z3G1:Y1/Z3/X1");
    EXPECT_TRUE(Printed(leftOut));
    const qsizetype list = text.indexOf(QStringLiteral("大梁リスト"));
    const qsizetype chapter = text.indexOf(QStringLiteral("RC梁の断面計算詳細"));
    ASSERT_GE(list, 0);
    ASSERT_GT(chapter, list);
    EXPECT_GT(text.indexOf(Squeezed(leftOut)), list);
    EXPECT_LT(text.indexOf(Squeezed(leftOut)), chapter);
    EXPECT_GT(text.indexOf(Squeezed(leftOut), chapter), chapter);
    // No check block of them, and the other girders of Y1 are checked.
    EXPECT_FALSE(text.mid(chapter).contains(QStringLiteral("Z2G1:Y1/Z2/X1 （")));
    EXPECT_TRUE(Printed("Z2G1:Y1/Z2/X2"));
    EXPECT_TRUE(Printed("Z3G1:X3/Z3/Y1"));

    // The opening's check is not made: its block says so and makes up no
    // bars and no second opening.
    EXPECT_TRUE(Printed("耐震壁の開口補強の計算"));
    EXPECT_TRUE(Printed("Y1/Z2/X1 未計算"));
    for (const char* made : {"D10@0", "0-D10", "計算対象以外"}) EXPECT_FALSE(text.contains(QString::fromUtf8(made))) << made;

    // The joint X3 of Z2 (┤, one girder 400 x 700 into the 600 x 600
    // columns): bj = 400 + 2 x min(100 / 2, 600 / 4) = 500 mm; QAj = κA (fs -
    // 0.5) bj D = 7 x 0.55 x 500 x 600 = 1155 kN.
    EXPECT_TRUE(Printed("Y1/Z2/X3 接合部の形式： ┤ 左の梁： 400 x 700"));
    EXPECT_TRUE(Printed("QAj = 1155kN ( κA = 7, fs = 1.05, bj = 500 )"));
    // The section program leaves the design shear QDj, ξ and the girder's dt
    // not computed: 未計算, never an empty cell; QL, QE and n are its own.
    const auto joint = RecordOf<kv6::TMatPanelRCRec>(66, QStringLiteral("Y1/Z2/X3"));
    for (int i : {5, 13, 17}) EXPECT_EQ(joint.E[static_cast<std::size_t>(i)], kv6::kMatNotComputed) << i;
    const auto near = [](float v) { return QString::number(kv6::kentei::Near(v)); };
    EXPECT_TRUE(Printed("左の梁： 400 x 700 ( 主筋 上 4-D25 下 4-D25, dt = 未計算 )"));
    EXPECT_TRUE(Printed("QDj =未計算 ( ξ = 未計算, QL = " + near(joint.D[29]) + ", QE = " + near(joint.D[27]) +
                        ", n = 1.50 )"));
    EXPECT_FALSE(text.contains(QStringLiteral("QDj = kN")));
}

} // namespace
