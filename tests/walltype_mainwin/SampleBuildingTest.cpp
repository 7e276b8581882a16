// The sample building of KVW2 (samples/Sample.kvw): built here from the
// fixture and written with the program's own document writer, read back and
// calculated.  With KV_WRITE_SAMPLE=1 in the environment the test also
// writes the committed sample anew.
#include "common/CalcRun.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/DataFileIO.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/MatResults.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

using kvw2test::SetWall;

// Two general storeys on X1-X3 (4500 + 3600 mm) by Y1-Y2 (5400 mm) and a
// penthouse over the span X1-X2: floors 1F, 2F, RF and PRF.  Walls of 180 mm
// under the storeys and round the penthouse in both directions, a door and
// windows in the outer walls, a floor framing with a sub-beam in every
// span, office floors and a roof with their dead and live loads, a parapet
// load, bars for every wall beam and wall; every report item on.
void BuildSample() {
    kvw2test::TWallBuilding b;
    b.Axes({4500, 3600}, {5400}).Floors({"1F", "2F", "RF", "PRF"});
    const float heights[] = {2900, 2800, 2600, 0};
    for (int k = 0; k <= 3; ++k) SpanLen[kStoreyHeightBase + k] = heights[k];
    b.FloorKind(2, 2).FloorKind(3, 2);
    GlobalOpt[kOptGroundType] = 1;    // second soil kind
    GlobalOpt[kOptZoneFactor] = 1000; // Z x 1000
    GlobalOpt[kOptC0X] = 200;         // Co X x 1000
    GlobalOpt[kOptC0Y] = 200;         // Co Y x 1000

    // Floor loads (kN/m2 x 100).  Dead loads as their items (a plain value,
    // or thickness x unit weight); live loads for the floor, the sub-beams,
    // the frames and the seismic weight; the totals are dead + live.
    const auto entry = [](const char* room, int mark,
                          std::initializer_list<std::pair<const char*, std::array<int16_t, 2>>> dead,
                          std::array<int16_t, 4> live) {
        kv::SlabLoad s{};
        s.Room = QString::fromUtf8(room);
        s.Mark = {static_cast<int16_t>(mark), -1, -1};
        int i = 0, dl = 0;
        for (const auto& [name, v] : dead) {
            s.LoadName[static_cast<std::size_t>(i)] = QString::fromUtf8(name);
            s.DeadLoad[static_cast<std::size_t>(i)] = v;
            dl += v[1] != 0 ? v[0] * v[1] / 100 : v[0]; // a x b in hundredths: 15 x 2400 / 100 = 360
            ++i;
        }
        s.LiveLoad = live;
        s.TotalLoad[0] = static_cast<int16_t>(dl);
        for (int j = 0; j < 4; ++j)
            s.TotalLoad[static_cast<std::size_t>(j + 1)] =
                static_cast<int16_t>(dl + live[static_cast<std::size_t>(j)]);
        s.Thick = 150;
        return s;
    };
    SlabName = {QStringLiteral("S1;0"), QStringLiteral("S2;1")};
    // Office: slab 0.15 m x 24 kN/m3 = 3.60, finish 0.60, ceiling 0.40: DL
    // 4.60; live 2.90 / 2.90 / 1.80 / 0.80.
    SlabList[0] = entry("事務室", 0, {{"スラブ", {15, 2400}}, {"仕上げ", {60, 0}}, {"天井", {40, 0}}},
                        {290, 290, 180, 80});
    // Roof: slab 3.60, waterproofing with its protective concrete 1.30,
    // ceiling 0.40: DL 5.30; live (roof used as a terrace) 1.80 / 1.80 /
    // 1.30 / 0.60.
    SlabList[1] =
        entry("屋上", 1, {{"スラブ", {15, 2400}}, {"防水・押えコンクリート", {130, 0}}, {"天井", {40, 0}}},
              {180, 180, 130, 60});
    nSlabList = 1;

    // Wall bars: 180 mm walls with D10 @200 both ways in two layers and
    // 2-D16 at the wall ends.
    WallList1[1] = {180, 0, 200, 0, 200, 2, 2, 0, 0};
    nWallList1 = 1;

    for (int k = 0; k <= 3; ++k) {
        const int mark = kvw2test::StartFloor(b, k);
        // G1, 180 x 600: 3-D19 top and bottom along the whole beam, 2-D10
        // @150 stirrups (bar sizes 3 = D19, 0 = D10; counts x 100 + second
        // layer; legs x 1000 + pitch).
        auto& g = BeamList[static_cast<std::size_t>(mark)];
        g[7] = 3;
        g[8] = 0;
        for (int i = 9; i <= 14; ++i) g[static_cast<std::size_t>(i)] = 300;
        for (int i = 15; i <= 17; ++i) g[static_cast<std::size_t>(i)] = 2150;
        g[18] = 2;
        const bool roof = k >= 2;
        const bool penthouse = k == 3;
        // Beams: the perimeter and the middle line X2; on the roof the lines
        // Y1 and Y2 in two pieces, so that the penthouse walls stand on the
        // pieces X1-X2; on the penthouse roof only around the span X1-X2.
        std::vector<int> outer, inner;
        const int spans = penthouse ? 1 : 2;
        if (k == 2) {
            outer.push_back(b.Beam(0, 0, 0, 1, mark));
            outer.push_back(b.Beam(0, 1, 0, 1, mark));
            outer.push_back(b.Beam(1, 0, 0, 1, mark));
            outer.push_back(b.Beam(1, 1, 0, 1, mark));
        } else {
            outer.push_back(b.Beam(0, 0, 0, spans, mark));
            outer.push_back(b.Beam(0, 1, 0, spans, mark));
        }
        outer.push_back(b.Beam(0, 0, 1, 1, mark));
        if (penthouse)
            outer.push_back(b.Beam(1, 0, 1, 1, mark));
        else {
            inner.push_back(b.Beam(1, 0, 1, 1, mark));
            outer.push_back(b.Beam(2, 0, 1, 1, mark));
        }
        // The walls of the storey above the floor.
        if (k < 2) {
            for (int row : outer) SetWall(BeamInfo[row], 0, 180);
            for (int row : inner) SetWall(BeamInfo[row], 0, 180);
            // On Y1 a door in the ground storey, windows above it.
            if (k == 0)
                SetWall(BeamInfo[outer[0]], 1, 180, 900, 1800, 0, 2000);
            else // in the span X2-X3, clear of the penthouse wall above X1-X2
                SetWall(BeamInfo[outer[0]], 1, 180, 5700, 1500, 900, 1200);
            // A window in the Y2 wall of both storeys.
            SetWall(BeamInfo[outer[1]], 1, 180, 5400, 1800, 900, 1200);
        } else if (k == 2) {
            // The penthouse storey over the span X1-X2: walls on Y1 and Y2
            // (X direction) and on X1 and X2 (Y direction, a door in X2).
            SetWall(BeamInfo[outer[0]], 0, 180);
            SetWall(BeamInfo[outer[1]], 0, 180);
            SetWall(BeamInfo[outer[4]], 0, 180);
            SetWall(BeamInfo[inner[0]], 1, 180, 1800, 900, 0, 2000);
        }
        // A parapet on the roof's Y1 edge.
        if (k == 2) {
            const int load = b.MemberLoadEntry(QStringLiteral("パラペット"), 350);
            BeamInfo[outer[0]][kBeamLoad] = static_cast<int16_t>(load);
            BeamInfo[outer[2]][kBeamLoad] = static_cast<int16_t>(load);
        }
        // The floor framing of every span: slab S1 or, on the roofs, S2.
        for (int x = 0; x < spans; ++x) {
            const int p = b.Pattern(x, 0, 1, 1);
            SlabInfo[p].Slab[0] = roof ? 1 : 0;
        }
        WriteFloorFile(k);
    }
    // Every report item; 10, 11 and 40 are no items of this edition.
    PrnItem.fill(false);
    for (int i = 1; i <= 59; ++i) PrnItem[static_cast<std::size_t>(i)] = i != 10 && i != 11 && i != 40;
    // The sample opens set to run every stage to the section design.
    nCalcOpt = 3;
    nCurKai = 0;
    LoadFloor(0, 1);
    nModGeom = nModMemb = 0;
}

QStringList Lines(TMainForm& form) {
    QStringList lines;
    for (int i = 0; i < form.Widgets().LvMessage->topLevelItemCount(); ++i)
        lines << form.Widgets().LvMessage->topLevelItem(i)->text(0);
    return lines;
}

QString ProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"})
        if (QFileInfo(folder + "/KVW2mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    return QString();
}

// Hands the printing dialog a target that draws on a recording target the
// caller keeps.
class TForwardTarget : public kv::TPrintTarget {
public:
    explicit TForwardTarget(kv::TRecordingPrintTarget& t) : T(t) {}
    kv::TCanvas& Canvas() override { return T.Canvas(); }
    int PageWidth() const override { return T.PageWidth(); }
    int PageHeight() const override { return T.PageHeight(); }
    double DotsPerMm() const override { return T.DotsPerMm(); }
    int DotsPerInch() const override { return T.DotsPerInch(); }
    void BeginDoc() override { T.BeginDoc(); }
    void NewPage() override { T.NewPage(); }
    void EndDoc() override { T.EndDoc(); }
    void Abort() override { T.Abort(); }
    kv::TRecordingPrintTarget& T;
};

float Item(int row, int item) {
    return FloorResult(row, item);
}

// Prints the report (standardized: the standardized one) and returns the
// pages' texts; with pdf set it goes to that PDF file instead.
std::vector<QStringList> PrintReport(bool standardized, const QString& pdf = QString()) {
    TPrintForm form;
    TPrintingDlg dlg(form);
    bStdReport = standardized;
    dlg.SetView();
    dlg.ChkPrnStandard->setChecked(standardized);
    dlg.cboPrinters->setCurrentIndex(dlg.cboPrinters->findText(kv::kPdfPrinterName));
    dlg.cboPrintersSelect();
    dlg.AskPdfFileName = [pdf] { return pdf.isEmpty() ? kvtest::TempRoot() + "/report.pdf" : pdf; };
    kv::TRecordingPrintTarget recording;
    dlg.OpenTarget = [&](const QString&, const QString& path) -> std::unique_ptr<kv::TPrintTarget> {
        if (!pdf.isEmpty()) return std::make_unique<kv::TPdfFileTarget>(path, &dlg.PageLayout);
        return std::make_unique<TForwardTarget>(recording);
    };
    dlg.btnPrintClick();
    std::vector<QStringList> pages;
    if (recording.Documents().empty()) return pages;
    for (const auto& page : recording.Documents()[0]) {
        QStringList t;
        for (const auto& r : page)
            if (r.Op == kv::TDrawOp::Text) t << r.Text;
        pages.push_back(t);
    }
    return pages;
}

} // namespace

TEST(WallSampleBuildingTest, WrittenReadBackAndCalculated) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    BuildSample();
    UpdateFloor();
    const QString path = kvtest::TempRoot() + "/Sample.kvw";
    ASSERT_TRUE(form.DocumentSide().WriteDocument(path));
    if (qEnvironmentVariable("KV_WRITE_SAMPLE") == QLatin1String("1")) {
        ASSERT_TRUE(form.DocumentSide().WriteDocument(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw")));
    }
    const QString bin = ProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KVW2mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());

    for (const QString& doc : {path, QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw")}) {
        SCOPED_TRACE(doc.toStdString());
        ASSERT_TRUE(form.DocumentSide().ReadDataFile(doc)) << doc.toStdString();
        form.Documents().AfterOpen(doc);
        EXPECT_EQ(JikuKaiNum[2], 3);
        EXPECT_EQ(JikuKaiName[kFloorNameBase + 3], QStringLiteral("PRF"));
        EXPECT_EQ(KaiKind[2][kKaiKindFloor], 2);
        // Every stage to the section design, from the start, as the sample
        // is set to run.
        EXPECT_EQ(nCalcOpt, 3);
        bMakeEcho = false;
        ReCalc1Click(form);
        const QStringList lines = Lines(form);
        const std::string all = lines.join('\n').toStdString();
        EXPECT_TRUE(bRsltCalc && bRsltStr && bRsltMat) << all;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
            return l.endsWith(kv::kCalcEndMessages);
        })) << all;
        // No refusal and nothing to check by hand but the note that no
        // snow was asked for.
        for (const QString& l : lines)
            EXPECT_FALSE(l.contains(QStringLiteral("[適用範囲外]")) ||
                         l.contains(QStringLiteral("[致命的エラー]")) ||
                         l.contains(QStringLiteral("[警告]")) || l.contains(kv::kCalcInterrupted))
                << l.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral(" [注意] 積雪荷重が考慮されていません。"))) << all;

        // The floor loads are the sums of their items (a x b in hundredths
        // is a x b / 100: 0.15 x 24.00 = 3.60): office DL 3.60 + 0.60 +
        // 0.40 = 4.60, roof 3.60 + 1.30 + 0.40 = 5.30 kN/m2.
        const std::array<std::array<int16_t, 5>, 2> totals = {{{460, 750, 750, 640, 540},
                                                                {530, 710, 710, 660, 590}}};
        for (int r = 0; r <= 1; ++r) {
            const auto& e = SlabList[static_cast<std::size_t>(r)];
            EXPECT_EQ(e.TotalLoad, totals[static_cast<std::size_t>(r)]) << r;
            int dl = 0;
            for (const auto& [a, b] : e.DeadLoad) dl += b != 0 ? a * b / 100 : a;
            EXPECT_EQ(e.TotalLoad[0], dl) << r;
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(e.TotalLoad[static_cast<std::size_t>(j + 1)], dl + e.LiveLoad[static_cast<std::size_t>(j)]);
        }
        // Storey weights: the floors' seismic loads (office 4.60 + 0.80 =
        // 5.40, roof 5.30 + 0.60 = 5.90 kN/m2) over 2F (8.1 x 5.4 = 43.74
        // m2 office), RF (43.74 m2 roof) and PRF (4.5 x 5.4 = 24.30 m2
        // roof), worked by hand, on the rest (walls, beams, parapet), which
        // is taken from the run and not worked by hand: 756.5726 kN for the
        // storeys from 1F, 395.1181 from 2F, 95.6448 the penthouse.
        // 1F: 756.5726 + 43.74 x 5.40 + 68.04 x 5.90 = 756.5726 + 236.196 +
        // 401.436 = 1394.20; 2F: 395.1181 + 401.436 = 796.55; PRF: 95.6448
        // + 24.30 x 5.90 = 95.6448 + 143.37 = 239.01.
        // Storey shears, Z 1.0, Rt 1 (T = 0.02 x 5.7 m = 0.114 s), Co 0.2:
        // 1F Q = 0.2 x 1394.20 = 278.84 kN; 2F alpha = 796.55 / 1394.20 =
        // 0.57133, Ai = 1 + (1/sqrt(0.57133) - 0.57133) x 2 x 0.114 / (1 +
        // 3 x 0.114) = 1.1277, Q = 0.2 x 1.1277 x 796.55 = 179.66 kN; the
        // penthouse takes its whole weight, K = 1.0: 239.01 kN.
        EXPECT_NEAR(Item(1, 2), 1394.20f, 0.01f);
        EXPECT_NEAR(Item(2, 2), 796.55f, 0.01f);
        const double alpha = Item(2, 2) / Item(1, 2), T = 0.02 * 5.7;
        const double A2 = 1 + (1 / std::sqrt(alpha) - alpha) * 2 * T / (1 + 3 * T);
        EXPECT_NEAR(A2, 1.1277, 0.00005);
        EXPECT_NEAR(Item(2, 4), A2, 0.00005);
        for (int d = 0; d < 2; ++d) {
            EXPECT_NEAR(Item(1, 9 + d), 278.84f, 0.005f);
            EXPECT_NEAR(Item(2, 9 + d), 0.2 * A2 * Item(2, 2), 0.005);
            EXPECT_NEAR(Item(2, 9 + d), 179.66f, 0.01f);
            EXPECT_NEAR(Item(3, 9 + d), Item(3, 2), 0.005f);
        }
        EXPECT_NEAR(Item(3, 2), 239.01f, 0.01f);
        // Wall quantity of 1F, floor area 8.1 x 5.4 = 43.74 m2.  Y: three
        // walls of 5400 mm, Lw = 16200 / 43.74 = 370.4 mm/m2, formula (2)
        // 370.4 / (120 - 50) = 5.29.  X: 12600 mm of walls, Lw = 288.1,
        // alpha = 12600 x 150 / 2,268,000 = 0.833, beta = sqrt(18/21) =
        // 0.926, formula (1) 288.1 / (120 x 0.833 x 0.926 x 1.0) = 3.11.
        EXPECT_NEAR(Item(1, 13), 43.74f, 0.005f);
        EXPECT_NEAR(Item(1, 17), 16200.0f, 0.5f);
        EXPECT_NEAR(Item(1, 19), 370.4f, 0.05f);
        EXPECT_NEAR(Item(1, 26), 5.29f, 0.005f);
        EXPECT_NEAR(Item(1, 16), 12600.0f, 0.5f);
        EXPECT_NEAR(Item(1, 27), 2268000.0f, 0.5f);
        EXPECT_NEAR(Item(1, 23), 3.11f, 0.005f);
        // The penthouse has walls both ways: its mean shear stresses are
        // numbers, 239.01 kN / 1,620,000 mm2 = 0.148 N/mm2 in X.
        EXPECT_NEAR(Item(3, 31), 0.148f, 0.0005f);

        // A wall-beam check by hand: the 2F beams G1 180 x 600, 3-D19 (SD345)
        // top and bottom, cover 40 mm, D10 stirrups: dt = 40 + 10 + 9.5 =
        // 59.5 mm, d = 540.5, j = 472.94 mm; at = 3 x 286.5 = 859.5 mm2:
        // Ma = 859.5 x 215 x 472.94 = 87.40 kN.m long term, x 345 = 140.24
        // short term; the long-term ratio is |ML| / Ma of the record's ML.
        const QByteArray w11 = [] {
            QFile f(WorkFileName(kvw2::datafile::kW11));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_EQ(w11.size(), nMatWallBeam * kW11RecordSize);
        int checked = 0;
        for (int r = 0; r < nMatWallBeam; ++r) {
            TMatWallBeamRec rec;
            rec.FromBytes(w11.mid(r * kW11RecordSize, kW11RecordSize));
            if (rec.Head.Id[kMatIdFloor] != 1) continue;
            SCOPED_TRACE(r);
            EXPECT_NEAR(rec.T[TMatWallBeamRec::kTDt], 5.95f, 1e-4f);
            for (int p : {0, 2}) {
                const auto S = [&](int k) {
                    return rec.S[static_cast<std::size_t>(TMatWallBeamRec::kGroup * p + k)];
                };
                EXPECT_NEAR(S(TMatWallBeamRec::kSMaLong) * 10, 87.40f, 0.005f);
                EXPECT_NEAR(S(TMatWallBeamRec::kSMaTop) * 10, 140.24f, 0.005f);
                const float ML = rec.T[static_cast<std::size_t>(10 * p + TMatWallBeamRec::kTML)];
                EXPECT_NEAR(S(TMatWallBeamRec::kSRatioLong), std::fabs(ML) / 87.395f, 0.0005f);
                EXPECT_LT(S(TMatWallBeamRec::kSRatioLong), 1.0f);
                EXPECT_GE(S(TMatWallBeamRec::kSPw), 0.0f);
            }
            ++checked;
        }
        EXPECT_GT(checked, 0);

        // The header is the certified one: nothing out of scope.
        QString header, started, ended;
        int reason = -1;
        MakeReportHeader(true, header, started, reason, ended);
        EXPECT_EQ(reason, 0) << header.toStdString();
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    // The report, normal and standardized.
    // Every page of the normal report holds more than its header and
    // footer, and more than a no-data line: no page without its section.
    const std::vector<QStringList> normal = PrintReport(false);
    ASSERT_GT(normal.size(), 40u);
    for (std::size_t p = 0; p < normal.size(); ++p) {
        QStringList body;
        for (const QString& t : normal[p])
            if (!t.startsWith(QStringLiteral("Kelvane/W")) && !t.startsWith(QStringLiteral("計算開始")) &&
                !t.startsWith(QStringLiteral("計算終了")) && !t.startsWith(QStringLiteral("- ")) &&
                t != QStringLiteral("該当するデータが存在しない"))
                body << t;
        EXPECT_FALSE(body.isEmpty()) << "page " << p + 1 << ": " << normal[p].join('|').toStdString();
        ASSERT_FALSE(normal[p].isEmpty());
        EXPECT_TRUE(normal[p][0].startsWith(QStringLiteral("Kelvane/W Ver.")) &&
                    !normal[p][0].contains(QStringLiteral("適用範囲外")))
            << normal[p][0].toStdString();
    }
    // The standardized one, as a file: the cover and the contents first,
    // every contents entry with its page.
    const std::vector<QStringList> standardized = PrintReport(true);
    ASSERT_GT(standardized.size(), normal.size());
    ASSERT_FALSE(PageIndexList.isEmpty());
    for (const QString& entry : PageIndexList)
        EXPECT_TRUE(entry.contains(QLatin1Char(';'))) << entry.toStdString();
    EXPECT_TRUE(std::any_of(standardized[0].begin(), standardized[0].end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("構造計算書（ 計 "));
    }));
    EXPECT_TRUE(standardized[2].contains(QStringLiteral("目次")));
    const QString out = qEnvironmentVariable("KV_SAMPLE_PDF");
    if (!out.isEmpty()) {
        PrintReport(false, out + "/sample-normal.pdf");
        PrintReport(true, out + "/sample-standard.pdf");
    }
    bStdReport = false;
}
