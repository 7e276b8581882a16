// The load chapters of the report on the sample building after a calculation
// run: the seismic table and the weight breakdown print what the run wrote
// into W5, the wind tables what it wrote into W18.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"

#include <QDir>
#include <QFile>
#include <cmath>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// Rounds before the cast, which would otherwise cut the fraction off: 12.7 becomes 13, not 12. The
// format must take exactly one int.
QString IntText(const char* format, double v) {
    return QString::asprintf(format, static_cast<int>(std::nearbyint(v)));
}

// The texts of every page of the prepared run.
std::vector<QStringList> AllPages(TPrintForm& form) {
    std::vector<QStringList> pages;
    // Pages count from 1. The loop ends when DrawPageRun returns 0 or the next page's ID is
    // kPageEnd; the limit of 400 keeps a run that never reports its end from looping forever.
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
QStringList After(const std::vector<QStringList>& pages, const QString& head) {
    QStringList out;
    bool on = false;
    for (const QStringList& p : pages)
        for (const QString& t : p) {
            // Tested before the flag is set, so the first head is left out while later repeats
            // stay in: a, head, b, head gives b, head. Without any head the result is empty.
            if (on) out << t;
            if (t == head) on = true;
        }
    return out;
}

TEST_F(MainFormTest, SampleLoadChaptersPrintTheRunsWorkFiles) {
    kv::TBoxAnswerer boxes;
    const QString sample = kvtest::SamplePath();
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltCalc);
    boxes.Clear();
    for (int j : {19, 20, 21}) PrnItems[j] = 1;
    bPrnStandard = false;

    std::vector<QStringList> pages;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* form = dynamic_cast<TPrintForm*>(&d);
        if (!form) return 0;
        // Called directly, and before AllPages, which needs the run prepared.
        form->Timer1Timer();
        pages = AllPages(*form);
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("Preview1"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    ASSERT_FALSE(pages.empty());

    TELoadConsts consts;
    ReadELoad(consts);
    const int nF = JikuKaiNum[2];
    // The factor is stored in thousandths: 1000 stands for 1.0.
    const double z = GlobalOpt[kOptZoneFactor] / 1000.0;
    // Under these two settings the stored Ci still lacks the zone factor and consts.Value[3],
    // which are multiplied in below; otherwise it is compared as it is.
    const bool ai = GlobalOpt[kOptSeismicForce] == 0 || GlobalOpt[kOptSeismicForce] == 3;

    // Job 20: each level's row from the top down.
    const QStringList seismic = After(pages, QStringLiteral("建築物重量と地震力"));
    ASSERT_FALSE(seismic.isEmpty());
    for (int i = nF; i >= 0; --i) {
        // KaiStory serves the checks of jobs 20 and 21 and is then refilled from W18, so those
        // checks must stay ahead of ReadStoryFile.
        const auto& s = KaiStory[static_cast<size_t>(i)];
        const QString label = i == 0 ? QStringLiteral("基礎用")
                                     : JikuKaiName[static_cast<size_t>(kFloorNameBase + i - 1)].trimmed() +
                                           QStringLiteral("階柱用");
        // A row is found by its label and its cells by their distance from it. QStringList::value
        // gives an empty string past the end, so a cut-off table fails the comparison instead of
        // reading out of range.
        const auto at = seismic.indexOf(label);
        ASSERT_GE(at, 0) << label.toStdString();
        EXPECT_EQ(seismic.value(at + 1), IntText("%7d", s[kStoryWeight]));
        EXPECT_EQ(seismic.value(at + 2), IntText("%7d", s[kStoryWeightSum]));
        // For level 0 only the two weights are compared.
        if (i == 0) continue;
        // Values up to 0.001 are expected as a dash, larger ones with three decimals: 0.25 gives "
        // 0.250".
        auto real = [](double v) {
            return v <= 0.001 ? QStringLiteral("   -") : QString::asprintf("%6.3f", v);
        };
        EXPECT_EQ(seismic.value(at + 3), real(s[kStoryAlpha]));
        EXPECT_EQ(seismic.value(at + 4), real(s[kStoryAiX]));
        EXPECT_EQ(seismic.value(at + 5), real(s[kStoryAiY]));
        const double ciX = (ai ? z * consts.Value[3] : 1.0) * s[kStoryCiX];
        EXPECT_EQ(seismic.value(at + 6), real(ciX));
        // Ci times the weight above is the printed Qi (within the rounding).
        EXPECT_NEAR(ciX * s[kStoryWeightSum], s[kStoryShearX], 0.01 * s[kStoryShearX] + 1.0) << i;
    }

    // Job 21: every group's total is the level's Wi.
    const QStringList weights = After(pages, QStringLiteral("  建築物重量の内訳"));
    for (int i = nF; i >= 0; --i) {
        const QString label = i == 0
                                  ? QStringLiteral("* 基礎用")
                                  : QStringLiteral("* ") +
                                        JikuKaiName[static_cast<size_t>(kFloorNameBase + i - 1)].trimmed() +
                                        QStringLiteral("階柱用");
        const auto at = weights.indexOf(label);
        ASSERT_GE(at, 0) << label.toStdString();
        // The search starts at the level's own label, so the total of a group printed earlier
        // cannot match.
        const auto total = weights.indexOf(QStringLiteral("合計"), at);
        ASSERT_GT(total, at);
        EXPECT_EQ(weights.value(total + 1),
                  IntText("%10d", KaiStory[static_cast<size_t>(i)][kStoryWeight]) + QStringLiteral(" kN"));
    }

    // Job 19: areas and forces of W18 (the sample has storeys above ground).
    ASSERT_TRUE(QFile::exists(WorkFileName(kW18WindLoad)));
    ReadStoryFile(kW18WindLoad);
    const QStringList wind = After(pages, QStringLiteral("風荷重時受風面積"));
    ASSERT_FALSE(wind.isEmpty());
    // Runs from the top level down and stops at the first one whose floor kind is 0, so levels
    // below that are not looked up in the wind table.
    for (int h = nF; h >= 1 && KaiKind[static_cast<size_t>(h - 1)][kKaiKindFloor] != 0; --h) {
        const auto& v = KaiStory[static_cast<size_t>(h)];
        const QString label =
            JikuKaiName[static_cast<size_t>(kFloorNameBase + h - 1)].trimmed() + QStringLiteral("階柱用");
        const auto at = wind.indexOf(label);
        ASSERT_GE(at, 0) << label.toStdString();
        EXPECT_EQ(wind.value(at + 3), QString::asprintf("%7.1f", v[2]));
        EXPECT_EQ(wind.value(at + 5), IntText("%8d", v[4]));
    }
}

} // namespace
