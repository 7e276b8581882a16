// The seismic-diagnosis command on the sample building: the screening is
// prepared from the stress results, W76 is written for the stand-in's
// reader, and the diagnosis program is started with "/R".
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "mainwin/Companions.h"
#include "model/Globals.h"
#include "model/MakeReport.h"
#include "model/WorkFiles.h"
#include "outside/RepReader.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <cstring>

using namespace kv6;
using kvtest::MainFormTest;

namespace {

// Runs the diagnosis command with the program start replaced by a handler, then checks the
// messages, the start arguments and the summary file. SummaryItem picks single values out of that
// file by their byte position, using the column and wall counts that the model holds after the
// run. A second test prepares the diagnosis on a building without calculation results and expects
// a failure that leaves no summary file.
float SummaryItem(const QByteArray& b, int storey, int dir, int item) {
    // Behind 16 bytes, the column records and the wall records, each storey has two blocks of 80
    // bytes, one for each direction. Storey 1, direction 1, item 2 lies (1 * 2 + 1) * 80 + 2 * 4 =
    // 248 bytes into that part.
    const int offset = 16 + nW3Num * 420 + nZWall * 120 + (storey * 2 + dir) * 80 + item * 4;
    float v = 0.0f;
    // A position past the end gives 0, so a file that is too short fails the checks for positive
    // values.
    if (offset + 4 <= b.size()) std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

TEST_F(MainFormTest, SampleDiagnosisWritesTheSummaryAndStartsTheProgram) {
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    CreateForms(&f);
    f.show();
    const QString path = kvtest::SamplePath();
    kvtest::OpenThroughMenu(f, path);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 1); // "応力計算まで"
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltStr) << boxes.LastText().toStdString();

    // The stand-in is built beside the other programs of the suite.
    const QByteArray oldBin = qgetenv("KV_BIN_DIR");
    qputenv("KV_BIN_DIR", (qEnvironmentVariable("KV_TEST_BIN", QStringLiteral(KV_SOURCE_DIR "/build")) +
                           QStringLiteral("/../bin"))
                              .toLocal8Bit());
    QStringList started;
    bool readerAccepted = false;
    QString readerError;
    // The file is read inside the handler, at the moment the program would start, which proves
    // that it is complete by then. Returning true reports a successful run.
    CompanionServices().RunAndWait = [&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        kvrep::TRepReading r;
        readerAccepted = kvrep::ReadReport(kvrep::WorkBaseFromRegistry(), r, readerError);
        return true;
    };
    ASSERT_TRUE(f.Commands().Run("RunReport1"));
    const QStringList lines = kvtest::MessageLines(f);
    const QString text = lines.join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("耐震診断を行っています。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("耐震診断を終了しました。"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("エラー"))) << text.toStdString();
    EXPECT_TRUE(bRsltRep);
    const QByteArray w76 = [] {
        QFile file(ReportSummaryFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The last term is two directions of 80 bytes for each storey from 0 to JikuKaiNum[2], the
    // same layout that SummaryItem uses.
    EXPECT_EQ(w76.size(), 16 + nW3Num * 420 + nZWall * 120 + (JikuKaiNum[2] + 1) * 160);
    EXPECT_EQ(w76.size(), 10576) << nW3Num << " columns, " << nZWall << " walls, top " << JikuKaiNum[2];
    EXPECT_FLOAT_EQ(SummaryItem(w76, 0, 0, 2), 1.0f);
    EXPECT_FLOAT_EQ(SummaryItem(w76, 1, 1, 2), 0.75f);
    // Every storey above ground has a weight and a positive index.
    for (int s = 0; s <= 1; ++s)
        for (int d = 0; d < 2; ++d) {
            EXPECT_GT(SummaryItem(w76, s, d, 0), 0.0f) << s << d;
            EXPECT_GT(SummaryItem(w76, s, d, 17), 0.0f) << s << d;
        }
    // The list takes the program and then its arguments, so two entries mean one start with one
    // argument.
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[1], QStringLiteral("/R"));
    EXPECT_TRUE(readerAccepted) << readerError.toStdString();
    // The handler refers to local variables of this test and must not outlive them.
    ResetCompanionServices();
    if (oldBin.isEmpty())
        qunsetenv("KV_BIN_DIR");
    else
        qputenv("KV_BIN_DIR", oldBin);
}

// A missing work file ends the preparation as failed after the I/O message.
TEST(ReportPreparationTest, MissingWorkFileFailsWithItsMessage) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000}, {5000});
    kvtest::SetFloors({0, 3500, 3500});
    kv::TBoxAnswerer boxes;
    ResetCompanionServices();
    // A summary left by an earlier run would hide whether the failed preparation wrote one.
    QFile::remove(ReportSummaryFile());
    EXPECT_FALSE(CompanionServices().StartRep());
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_FALSE(QFile::exists(ReportSummaryFile()));
}

} // namespace
