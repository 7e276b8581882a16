// The section lists of chapter 1.4 on the sample building, printed into a
// PDF file that poppler's pdftotext reads back: the column and girder lists
// name every section of every floor with its size, in block form and in
// table form.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "report/CellGrid.h"
#include "report/Printing.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// Text goes to standard output through the "-" argument. A program that fails to start or runs
// past 30 s gives a null string, which the caller's check for the list titles then reports.
QString SectionListPdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class SectionListSampleTest : public MainFormTest {
protected:
    // The test leaves the global bShapeList false after its second pass. Resetting it here also
    // covers a test that an ASSERT ended early.
    void TearDown() override {
        bShapeList = true;
        MainFormTest::TearDown();
    }
    QString Print(TMainForm& f, const QString& pdf) {
        EXPECT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();
        return SectionListPdfText(pdf);
    }
    kv::TBoxAnswerer boxes;
};

// The size texts of a column section as the two forms print them.
QString ColumnSize(const std::array<int16_t, 55>& s, bool blocks) {
    // With s[0] == 1 the text is the same in both forms and needs one dimension only.
    if (s[0] == 1) return TCellGrid::DimText(s[2]);
    // A nonzero s[1] also means a single dimension: s[2] = 600 gives "D：600" in blocks and "600"
    // in the table. Otherwise 600 and 700 give "Dx：600, Dy：700" or "600x700".
    if (s[1] != 0) return blocks ? QStringLiteral("D：%1").arg(s[2]) : QString::number(s[2]);
    return blocks ? QStringLiteral("Dx：%1, Dy：%2").arg(s[2]).arg(s[3]) : QStringLiteral("%1x%2").arg(s[2]).arg(s[3]);
}

// Unlike a column, an entry with s[0] == 1 prints two dimensions. For the rest, 400 and 550 give
// "B：400, D：550" in blocks and "400x550" in the table.
QString BeamSize(const std::array<int16_t, 45>& s, bool blocks) {
    if (s[0] == 1) return TCellGrid::DimText(s[2]) + QLatin1Char('x') + TCellGrid::DimText(s[3]);
    return blocks ? QStringLiteral("B：%1, D：%2").arg(s[2]).arg(s[3]) : QStringLiteral("%1x%2").arg(s[2]).arg(s[3]);
}

TEST_F(SectionListSampleTest, SampleListsEverySectionOfEveryFloor) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    PrnItems.fill(0);
    PrnItems[6] = PrnItems[7] = 1;
    bPrnStandard = false;

    for (bool blocks : {true, false}) {
        bShapeList = blocks;
        // KV_SECTION_LIST_PDF names a folder that keeps the two PDF files.
        QString dir = qEnvironmentVariable("KV_SECTION_LIST_PDF");
        if (dir.isEmpty()) dir = kvtest::TempRoot();
        const QString text = Print(f, dir + (blocks ? "/blocks.pdf" : "/table.pdf"));
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        ASSERT_TRUE(text.contains(QStringLiteral("柱リスト"))) << text.toStdString();
        ASSERT_TRUE(text.contains(QStringLiteral("大梁リスト")));
        // The first girder title splits the text, so a column entry cannot be satisfied by the
        // girder list. The girder part runs to the end, later repeats of the title included.
        const QString columns = text.section(QStringLiteral("大梁リスト"), 0, 0);
        const QString girders = text.section(QStringLiteral("大梁リスト"), 1);
        const int top = JikuKaiNum[2];
        int sections = 0;
        for (int k = 0; k <= top; ++k) {
            // LoadFloor refills the global name and section lists read below, so it has to come
            // first in each round.
            LoadFloor(k, 1);
            const QString floor = JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)];
            auto expectEntry = [&](const QString& part, const QString& entry, const QString& size) {
                const QString name = kv::ListEntryName(entry);
                const QString label = blocks ? floor + QLatin1Char(' ') + name : name;
                EXPECT_TRUE(part.contains(label)) << label.toStdString();
                EXPECT_TRUE(part.contains(size)) << name.toStdString() << " " << size.toStdString();
                ++sections;
            };
            // Columns stop one floor short of the girders: with top = 2 they are expected for k =
            // 0 and 1, girders for 0, 1 and 2.
            if (k < top) {
                if (!blocks) {
                    EXPECT_TRUE(columns.contains(floor)) << floor.toStdString();
                }
                for (const QString& e : ColumnName)
                    expectEntry(columns, e, ColumnSize(ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(e))], blocks));
            }
            for (const QString& e : BeamName) {
                const auto& s = BeamList[static_cast<std::size_t>(kv::ListEntryNumber(e))];
                // Entries with s[22] of 1 or more are neither looked for nor counted.
                if (s[22] >= 1) continue;
                expectEntry(girders, e, BeamSize(s, blocks));
            }
        }
        // Empty name lists would pass every check above, so the count, started afresh for each
        // form, must exceed four.
        EXPECT_GT(sections, 4);
    }
    // The loop leaves the top floor loaded; this brings back the current one.
    LoadFloor(nCurKai, 1);
}

} // namespace
