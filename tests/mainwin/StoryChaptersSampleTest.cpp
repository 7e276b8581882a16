// The story-check chapters of the report on the sample building after a
// calculation run to the stress stage: the shear shares print what the run
// wrote into W7, the drift angles and the eccentricity ratios what the story
// checks wrote into W9.
#include "MainFormFixture.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"

#include <QComboBox>
#include <QDir>
#include <cmath>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

std::vector<QStringList> StoryReportPages(TPrintForm& form) {
    std::vector<QStringList> pages;
    for (int n = 1; n < 400; ++n) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        form.CurPage = n;
        const int r = form.DrawPageRun(c);
        pages.push_back(c.Texts());
        if (r == 0 || form.PageID[n + 1][0] == kPageEnd) break;
    }
    return pages;
}

// The texts after the first one equal to head, over all pages.
QStringList StoryTextsAfter(const std::vector<QStringList>& pages, const QString& head) {
    QStringList out;
    bool on = false;
    for (const QStringList& p : pages)
        for (const QString& t : p) {
            if (on) out << t;
            if (t == head) on = true;
        }
    return out;
}

int StoryNear(double v) {
    return static_cast<int>(std::nearbyint(v));
}

TEST_F(MainFormTest, SampleStoryChaptersPrintTheStressStagesFiles) {
    kv::TBoxAnswerer boxes;
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1); // "応力計算まで"
    f.CboCalcOptClick();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltStr) << boxes.LastText().toStdString();
    boxes.Clear();
    for (int j : {52, 81, 83, 85, 87}) PrnItems[j] = 1;
    bPrnStandard = false;

    std::vector<QStringList> pages;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* form = dynamic_cast<TPrintForm*>(&d);
        if (!form) return 0;
        form->Timer1Timer();
        pages = StoryReportPages(*form);
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("Preview1"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    ASSERT_FALSE(pages.empty());
    const int nF = JikuKaiNum[2];
    auto label = [](int s) { return JikuKaiName[static_cast<size_t>(kFloorNameBase + s)]; };
    auto general = [](int s) { return KaiKind[static_cast<size_t>(s)][kKaiKindFloor] == 1; };

    // Job 52: the shears of W7, every storey.
    ReadStoryFile(kW7ShearShare);
    const QStringList share = StoryTextsAfter(pages, QStringLiteral("  地震荷重時のせん断力分担率の集計表"));
    ASSERT_FALSE(share.isEmpty());
    for (int s = nF - 1; s >= 0; --s) {
        const auto& t = KaiStory[static_cast<size_t>(s)];
        const auto at = share.indexOf(label(s));
        ASSERT_GE(at, 0) << s;
        EXPECT_EQ(share.value(at + 1).left(8), QString::asprintf("%8d", StoryNear(t[kStressColumnShearX])));
        EXPECT_EQ(share.value(at + 2).left(8), QString::asprintf("%8d", StoryNear(t[kStressBraceShearX])));
        EXPECT_EQ(share.value(at + 3).left(8), QString::asprintf("%8d", StoryNear(t[kStressColumnShearY])));
    }

    // Job 83: the angles of the drift blocks (rigid floor 1, walls ignored).
    ReadStoryDrift();
    const QStringList drift = StoryTextsAfter(pages, QStringLiteral("X方向の層間変形角"));
    ASSERT_FALSE(drift.isEmpty());
    int rows = 0;
    for (int s = nF - 1; s >= 0; --s) {
        if (!general(s)) continue;
        const float* B = StoryView[static_cast<size_t>(s)].data();
        const auto at = drift.indexOf(label(s));
        ASSERT_GE(at, 0) << s;
        EXPECT_EQ(drift.value(at + 1).left(7), QString::asprintf("%7d", StoryNear(B[0] * 10.0)));
        ASSERT_GT(B[6], 0.00001f);
        const double inv = 1.0 / B[6];
        const QString angle =
            inv > 99999.0 ? QStringLiteral("1/99999") : QString::asprintf("1/%5d", kv6::DriftDenominator(inv));
        EXPECT_TRUE(drift.value(at + 3).startsWith(angle)) << drift.value(at + 3).toStdString();
        ++rows;
    }
    EXPECT_GT(rows, 0);

    // Job 85: Rex and Fe of X, Rey and Fe of Y of the first step (rigid
    // floor 1, walls considered).
    ReadHenshin();
    for (int d = 0; d < 2; ++d) {
        const QString title = (d == 0 ? QStringLiteral("X方向の偏心率") : QStringLiteral("Y方向の偏心率"));
        QStringList ecc;
        for (const QString& head : {title, title + QStringLiteral("（雑壁考慮）")})
            if (ecc.isEmpty()) ecc = StoryTextsAfter(pages, head);
        ASSERT_FALSE(ecc.isEmpty()) << d;
        for (int s = nF - 1; s >= 0; --s) {
            if (!general(s)) continue;
            const float* B = StoryView[static_cast<size_t>(s)].data() + 16;
            const auto at = ecc.indexOf(label(s));
            ASSERT_GE(at, 0) << s;
            EXPECT_EQ(ecc.value(at + 5), QString::asprintf("%7.3f", B[10 + d])) << s << " " << d;
            EXPECT_EQ(ecc.value(at + 6), QString::asprintf("%7.3f", B[12 + d])) << s << " " << d;
        }
    }
    // Job 87 follows with its tables.
    EXPECT_FALSE(StoryTextsAfter(pages, QStringLiteral("剛性率")).isEmpty());
}

} // namespace
