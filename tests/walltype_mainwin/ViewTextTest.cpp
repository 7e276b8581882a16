// KVW2's text result view: the weight make-up from W5 (labels, floor
// blocks, a damaged file), the seismic table, the wall-quantity table with
// its penthouse and basement rows, the eccentricity table, "なし", and the
// weight and seismic tables of the box building after a calculation.
#include "walltype/mainwin/ViewText.h"

#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/core/UserSettings.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

// Checks the text view through its own buttons: the tests put values into KaiWeight or write a W5
// file, click a radio button and compare the memo line by line. KaiWeight keeps raw bytes, so
// SetItem copies the four bytes of a float to offset 4 * item of the row. Row 0 is the foundation
// and row k carries the name of floor k - 1 in the tables. The last test fills the same tables by
// a real calculation instead, so it checks sums and line beginnings rather than fixed text.
void SetItem(int row, int item, float v) {
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
}

// W5 of the given per-floor counts and entries; cut drops bytes at the end.
void WriteW5(int32_t n, const std::vector<int32_t>& counts, const std::vector<TWeightEntry>& entries, int cut = 0) {
    // The layout is N, one count per floor, then a code and a value for each entry, all as
    // four-byte integers. N and the counts are written as given and not checked against the
    // entries, which lets a test build a contradictory file.
    QByteArray bytes;
    auto put = [&bytes](int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    put(n);
    for (int32_t c : counts) put(c);
    for (const TWeightEntry& e : entries) {
        put(e.code);
        put(e.value);
    }
    // A cut of 4 takes away the value of the last entry but leaves its code; 0 leaves the file
    // whole.
    bytes.chop(cut);
    QFile f(WorkFileName(5));
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when f goes out of scope, so the view reads it complete.
    f.write(bytes);
}

class WallViewTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ViewTextDlg);
        view = dynamic_cast<TViewTextForm*>(ViewTextDlg);
        ASSERT_TRUE(view);
        // KaiWeight is global and keeps the values of earlier tests; after this, an item that a
        // test does not set reads as 0.
        for (auto& r : KaiWeight) r.fill(0);
    }
    // An empty memo comes back as a list with one empty string, not as an empty list, because
    // splitting an empty text yields one part.
    QStringList Show(QRadioButton* button) {
        button->click();
        return form.Widgets().MemoRslt->toPlainText().split(QLatin1Char('\n'));
    }

    // Declared before the form, so it exists while the form is built and, as members are destroyed
    // in reverse order, until the form is gone.
    kv::TBoxAnswerer boxes;
    TMainForm form{{}};
    TViewTextForm* view = nullptr;
};

TEST_F(WallViewTextTest, WeightLabelsByKind) {
    SlabList[2].Room = QStringLiteral("事務室");
    // Index 2 must lie within the list for the room name to be found; a longer list keeps its
    // count.
    nSlabList = std::max(nSlabList, 2);
    const struct {
        int32_t code;
        const char* label;
    } cases[] = {
        {WeightCode(1, 1, 2), "床(事務室)"}, {WeightCode(1, 4, 0), "大梁"},
        {WeightCode(1, 5, 0), "小梁"},       {WeightCode(1, 6, 0), "壁(上)"},
        {WeightCode(1, 6, 180), "壁(W180上)"}, {WeightCode(1, 7, 0), "壁(下)"},
        {WeightCode(1, 7, 150), "壁(W150下)"}, {WeightCode(1, 10, 0), "追加荷重"},
        {WeightCode(1, 11, 0), "追加建物重量"}, {WeightCode(1, 12, 0), "積雪"},
        {WeightCode(1, 3, 0), "前"},         {WeightCode(1, 13, 0), "前"},
    };
    // The second argument is the label to fall back on. Kinds 3 and 13 have none of their own and
    // return it unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(WeightEntryLabel(c.code, QStringLiteral("前")), QString::fromUtf8(c.label)) << c.code;
}

TEST_F(WallViewTextTest, WeightTableTakesEachFloorsEntriesFromTheTopDown) {
    TWallBuilding b;
    b.Floors({"1F", "2F", "RF"});
    SetItem(0, 0, 1.5f);
    SetItem(1, 0, 58.024f);
    SetItem(2, 0, 0.499f);
    // The counts share out the entries in file order, foundation first: one for row 0, the next
    // three for row 1, none for row 2. Values are a thousand times the printed kN, so 36288 prints
    // 36 and 20736 prints 21. The entry of kind 3 repeats the label of the line before it, hence
    // the second "壁(下)".
    WriteW5(4, {1, 3, 0},
            {{WeightCode(0, 5, 0), 1500},
             {WeightCode(1, 6, 180), 36288},
             {WeightCode(1, 7, 0), 20736},
             {WeightCode(1, 3, 0), 1000}});
    const QStringList want = {
        "",
        "*2F階柱用 (合計荷重 0)",
        QString(35, '-'),
        " 荷重名称             荷重の値(kN)",
        QString(35, '-'),
        "",
        "",
        "*1F階柱用 (合計荷重 58)",
        QString(35, '-'),
        " 荷重名称             荷重の値(kN)",
        QString(35, '-'),
        " 壁(W180上)                   36",
        " 壁(下)                       21",
        " 壁(下)                        1",
        "",
        "",
        "*基礎用 (合計荷重 2)",
        QString(35, '-'),
        " 荷重名称             荷重の値(kN)",
        QString(35, '-'),
        " 小梁                          2",
        "",
        "",
    };
    EXPECT_EQ(Show(view->RadRslt1), want);
    EXPECT_TRUE(boxes.Boxes().empty());
    // "なし" empties the memo.
    view->RadRslt0->click();
    EXPECT_TRUE(form.Widgets().MemoRslt->toPlainText().isEmpty());
}

TEST_F(WallViewTextTest, DamagedWeightListGivesTheIOBoxAndNoTable) {
    TWallBuilding b;
    b.Floors({"1F", "2F", "RF"});
    const std::vector<TWeightEntry> two = {{WeightCode(0, 4, 0), 1000}, {WeightCode(1, 4, 0), 2000}};
    // Each case breaks one rule. With {1, -1, 2} the counts still add up to N = 2, so comparing
    // the sum alone would not notice the negative count. With {1, 1, 1} and N = 3 the counts agree
    // with N, but the file holds only two entries.
    const struct {
        int32_t n;
        std::vector<int32_t> counts;
        int cut;
        const char* what;
    } cases[] = {
        {2, {1, 1, 1}, 0, "the counts add up to more than N"},
        {3, {1, 1, 1}, 0, "N beyond the entries"},
        {2, {1, -1, 2}, 0, "a negative count"},
        {2, {1, 1, 0}, 4, "the file cut short"},
    };
    for (const auto& c : cases) {
        // Without this the boxes of earlier cases would be counted too, and the size check below
        // would fail from the second case on.
        boxes.Clear();
        WriteW5(c.n, c.counts, two, c.cut);
        EXPECT_EQ(Show(view->RadRslt1), QStringList{""}) << c.what;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(boxes.LastText(), kv::IOErrorBoxText(kv::ioReadError, WorkFileName(5))) << c.what;
        EXPECT_TRUE(boxes.LastText().startsWith("入出力エラー: ファイルを読み込めませんでした。"));
        // Moves the selection away, so that the next click on RadRslt1 changes it again; a radio
        // button that is already checked stays checked.
        view->RadRslt0->click();
    }
}

TEST_F(WallViewTextTest, SeismicTable) {
    TWallBuilding b;
    b.Floors({"1F", "2F", "RF"});
    const float top[] = {600, 0.05f, 600, 0.0005f, 1.2f, 1.25f, 0.2f, 0.24f, 0.3f, 144.4f, 150.6f};
    const float mid[] = {800, 50, 1400, 1, 1, 1, 0.2f, 0.2f, 0.2f, 280, 280};
    for (int i = 0; i < 11; ++i) {
        SetItem(2, i, top[i]);
        SetItem(1, i, mid[i]);
    }
    // The foundation gets only its weight, floor area and summed weight. The columns between the
    // sum and Wi/A stay blank in its row.
    SetItem(0, 0, 1000);
    SetItem(0, 1, 100);
    SetItem(0, 2, 2400);
    // Height in mm (8400 prints 8.40 m), the periods for X and Y, the two vibration factors
    // (0.9875 prints 0.988) and the zone factor 0.9. That last one also scales the printed Ci:
    // 0.24 becomes 0.216.
    const float coef[] = {8400, 0.168f, 0.2f, 1, 0.9875f, 0.9f};
    for (int i = 0; i < 6; ++i) SetELoadCoef(i, coef[i]);
    GlobalOpt[kOptGroundType] = 1;
    const QStringList rows = {
        "",
        QString(88, '-'),
        "     階          Wi    ΣWi   αi  Ai(X) Ai(Y) 震度  Ci(X) Ci(Y)   Qi(X)   Qi(Y)   Wi/A",
        QString(88, '-'),
        // Area 0.05 m2: no Wi/A; α 0.0005: a dash; the Ci times Z 0.9.
        " 2F階用          600     600   -   1.200 1.250 0.200 0.216 0.270     144     151",
        " 1F階用          800    1400 1.000 1.000 1.000 0.200 0.180 0.180     280     280   16.00",
        // The foundation's floor area gives its Wi/A too, in its column.
        QStringLiteral(" 基礎用         1000    2400") + QString(52, ' ') + QStringLiteral("   10.00"),
        QString(88, '-'),
    };
    // The method changes only the heading: three lines of coefficients for 0, one line for direct
    // input of the coefficients or of the forces. The rows must come out the same in all three
    // cases.
    const struct {
        int method;
        QStringList head;
    } cases[] = {
        {0,
         {" 建物の高さ(m)：8.40, 地域係数：0.90", " 建物の固有周期(sec)：0.168(X),0.200(Y)",
          " 地盤種別：2種, 振動特性係数：1.000(X),0.988(Y)"}},
        {1, {"層せん断力係数の直接入力による"}},
        {2, {"層せん断力の直接入力による"}},
    };
    for (const auto& c : cases) {
        GlobalOpt[kOptSeismicForce] = static_cast<int16_t>(c.method);
        EXPECT_EQ(Show(view->RadRslt2), QStringList{""} + c.head + rows) << c.method;
    }
    // The option is global. EXPECT_EQ does not leave the test, so it is put back after a failed
    // comparison as well.
    GlobalOpt[kOptSeismicForce] = 0;
}

TEST_F(WallViewTextTest, WallQuantityJudgesByTheStoreysKind) {
    TWallBuilding b;
    b.Floors({"1F", "2F", "3F", "RF"});
    b.FloorKind(0, 0).FloorKind(1, 1).FloorKind(2, 2);
    // Row 3 penthouse, row 2 general with ③ below 1, row 1 basement with
    // no ③ at all.
    const std::pair<int, float> general[] = {{16, 24000}, {27, 4320000}, {13, 48}, {18, 500}, {14, 180}, {15, 250},
                                             {20, 1},     {22, 1},       {23, 1.2f}, {25, 1.1f}, {29, 0.9f}};
    for (auto [i, v] : general) {
        SetItem(2, i, v);
        SetItem(1, i, v);
    }
    // A zero here means that ③ does not exist: it prints "-" and does not count against the
    // storey, so 1F is OK. On 2F the 0.9 is below 1 and gives NO although ① and ② pass.
    SetItem(1, 29, 0);
    SetItem(3, 16, 12000);
    SetItem(3, 27, 2160000);
    SetItem(3, 13, 30); // never shown for a penthouse
    // A ratio of 0.1 would fail an ordinary storey; the penthouse row ends after ΣAw, without
    // ratios or a judgement.
    SetItem(3, 23, 0.1f);
    const QStringList lines = Show(view->RadRslt3);
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[1], " Σlw(mm)：耐力壁の長さの合計, A(m2)：床面積, Lw(mm/m2)：壁量,");
    EXPECT_EQ(lines[6], " X方向");
    EXPECT_EQ(lines[8], " 階    Σlw    ΣAw      A     Lw    t0    Lwo   α    β   ①式  ②式  ③式  判定");
    const QStringList rows = lines.mid(10, 3);
    const QStringList want = {
        " 3F     12000  21.60",
        " 2F     24000  43.20   48.00  500.0   180   250  1.00  1.00  1.20  1.10  0.90   NO",
        " 1F     24000  43.20   48.00  500.0   180   250  1.00  1.00  1.20  1.10  -      OK",
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(lines[13], QString(85, '-'));
}

TEST_F(WallViewTextTest, EccentricityTable) {
    TWallBuilding b;
    b.Floors({"1F", "RF"});
    const std::pair<int, float> items[] = {{36, 2000}, {37, 3000}, {38, 2600}, {39, 2500.4f},
                                           {44, 4000}, {45, 5000}, {46, 0.125f}, {47, 0.12f}};
    // Items 36 and 37 are the centre of gravity in x and y, 38 and 39 the centre of rigidity. The
    // X table uses the y values: ey = 3000 - 2500.4, printed as 500. In the Y table 2000 - 2600
    // prints as 600, so the distance is shown without its sign.
    for (auto [i, v] : items) SetItem(1, i, v);
    const QStringList want = {
        "",
        " X方向",
        QString(52, '-'),
        " 階       gy      ly      ey      rex       Rex",
        QString(52, '-'),
        " 1F        3000    2500     500      4000    0.125",
        QString(52, '-'),
        "",
        "",
        " Y方向",
        QString(52, '-'),
        " 階       gx      lx      ex      rey       Rey",
        QString(52, '-'),
        " 1F        2000    2600     600      5000    0.120",
        QString(52, '-'),
        "",
    };
    EXPECT_EQ(Show(view->RadRslt4), want);
}

TEST_F(WallViewTextTest, BoxBuildingAfterTheCalculation) {
    kvw2test::BoxBuilding();
    nModGeom = 0;
    // Cleared first, so that the assertion on bRsltCalc below can only be met by this run.
    bRsltPre = bRsltCalc = false;
    SnowOpt.fill(0);
    bMergeMsg = false;
    bMakeEcho = false;
    // Queued before CalcOpt1Click because the options have to be confirmed while that call is
    // running; the timer fires as soon as events are processed.
    QTimer::singleShot(0, &form, [this] {
        form.Widgets().CalcOptDlg->RadOpt0->setChecked(true);
        form.Widgets().CalcOptDlg->BtnCalc->click();
    });
    CalcOpt1Click(form);
    ASSERT_TRUE(bRsltCalc);
    form.Widgets().PageControlView->setCurrentIndex(2);
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(form.Widgets().MemoRslt->toPlainText().isEmpty());

    // Each floor's listed weights add up to its total (each rounded to kN).
    const QStringList weights = Show(view->RadRslt1);
    const QRegularExpression title(QStringLiteral("^\\*(.*) \\(合計荷重 (\\d+)\\)$"));
    QStringList titles;
    // The -1 says that no floor has been read yet, so the close() at the first title checks
    // nothing.
    double total = -1, sum = 0;
    int entries = 0;
    auto close = [&] {
        if (total >= 0) {
            // Each listed value and the total can be off by up to 0.5 through rounding. A floor
            // with three entries may therefore differ by 0.5 * 4 = 2.
            EXPECT_NEAR(sum, total, 0.5 * (entries + 1)) << titles.last().toStdString();
        }
    };
    for (const QString& line : weights) {
        if (const auto m = title.match(line); m.hasMatch()) {
            // The floor before must be judged here, ahead of its sums being overwritten.
            close();
            titles << m.captured(1);
            total = m.captured(2).toDouble();
            sum = 0;
            entries = 0;
        } else if (!line.isEmpty() && !line.startsWith(" 荷重名称") && !line.startsWith('-')) {
            sum += line.right(8).trimmed().toDouble();
            ++entries;
        }
    }
    // No title follows the last floor, so it is closed by hand.
    close();
    EXPECT_EQ(titles, (QStringList{"2F階柱用", "1F階柱用", "基礎用"}));
    // Guards against tables full of zeros, which would pass the sum check as well.
    EXPECT_GT(FloorResult(1, 0), 1.0f);

    const QStringList seismic = Show(view->RadRslt2);
    // The floor rows begin at index 8: an empty line, three heading lines, another empty line, and
    // the column heading between two rules.
    ASSERT_GE(seismic.size(), 12);
    EXPECT_TRUE(seismic[1].startsWith(" 建物の高さ(m)：")) << seismic[1].toStdString();
    EXPECT_TRUE(seismic[2].startsWith(" 建物の固有周期(sec)：")) << seismic[2].toStdString();
    EXPECT_TRUE(seismic[3].startsWith(" 地盤種別：2種, 振動特性係数：1.000(X)")) << seismic[3].toStdString();
    EXPECT_TRUE(seismic[8].startsWith(" 2F階用")) << seismic[8].toStdString();
    EXPECT_TRUE(seismic[9].startsWith(" 1F階用")) << seismic[9].toStdString();
    EXPECT_TRUE(seismic[10].startsWith(" 基礎用")) << seismic[10].toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    form.Widgets().PageControlView->setCurrentIndex(0);
    EXPECT_TRUE(view->isHidden());
}

} // namespace
