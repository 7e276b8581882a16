// The story shear-drift exports of the ultimate-capacity page: the XML file
// (QGammaXml) and the text file (QDeltaText) from shear-drift tables written
// by hand, read back, and written through the page's two links.
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "results/ZelExCls.h"
#include "results/ZelExXml.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <vector>

namespace qdexport_test {

using namespace kv6;

// One story row of a step: shear (kN), drift (cm), reciprocal drift angle.
struct TRow {
    // g is the denominator of the angle: 400 stands for 1/400, which the exports print as 0.0025.
    // A g of 0 marks a story that has no angle.
    float q, delta, g;
};

// Floors named by `names` (floor 0 first, the top floor last); the tables of
// both directions of loading `s` with `steps` steps, rows[n - 1][k - 1] for
// step n and story k (all stories the same in both directions unless the
// Y rows are given).
class QDExportTest : public ::testing::Test {
protected:
    // Conditions, step counts and shear-drift tables are globals shared by the tests. TearDown
    // leaves nExStep and RsltEx3 as they are, so the reset here is what keeps a step count of the
    // previous test out of the next one.
    void SetUp() override {
        kvtest::FreshModel();
        AddCond.fill(0);
        nExStep = 0;
        for (auto& d : RsltEx3)
            for (auto& s : d) s.fill(0);
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) ExQDTable(d, s).clear();
    }
    void TearDown() override {
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) ExQDTable(d, s).clear();
        AddCond.fill(0);
    }
    // JikuKaiNum[2] is the index of the top floor, one less than the number of names. A story
    // takes the name of the floor under it, so {"1F", "RF"} makes one story, "1F", and the last
    // name never labels a story.
    void Building(const QStringList& names) {
        JikuKaiNum[2] = static_cast<int16_t>(names.size() - 1);
        for (int f = 0; f < names.size(); ++f) JikuKaiName[size_t(kFloorNameBase + f)] = names[f];
    }
    // Reads nExStep to place the stories, so a test that needs another lowest floor must set it
    // before this call. Empty rows give a table with the unused step 0 alone and a step count of
    // 0.
    static void Table(int d, int s, const std::vector<std::vector<TRow>>& rows) {
        QDTable& t = ExQDTable(d, s);
        const int stories = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        // Steps and stories count from 1 and the stories start above floor nExStep. With nExStep =
        // 2 and five stories a step has 8 entries: 0 to 2 stay zero and 3 to 7 take the rows.
        t.assign(rows.size() + 1, std::vector<std::array<float, 4>>(size_t(nExStep + stories + 1)));
        for (size_t n = 0; n < rows.size(); ++n)
            for (int k = 0; k < stories; ++k) {
                const TRow& r = rows[n][size_t(k)];
                t[n + 1][size_t(nExStep + 1 + k)] = {r.q, r.delta, r.g, 0.0f};
            }
        // The step count is kept apart from the table and has to agree with its length, less the
        // unused step 0.
        RsltEx3[size_t(d)][size_t(s)][1] = static_cast<int32_t>(rows.size());
    }
    static void BothDirections(int s, const std::vector<std::vector<TRow>>& rows) {
        Table(0, s, rows);
        Table(1, s, rows);
    }
    static QString Xml(int s = 0) {
        TMakeXml xml;
        return xml.MakeXmlText(s);
    }
    // A file that cannot be opened reads as empty, so a missing export fails the content checks of
    // the tests instead of stopping them.
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(QDExportTest, OneStoryGivesItsValuesInBothForms) {
    Building({QStringLiteral("1F"), QStringLiteral("RF")});
    // The braces nest as steps, then stories, then the three values of a row: here one step of one
    // story.
    BothDirections(0, {{{123.4f, 0.5f, 400.0f}}});
    const QString xml = Xml();
    EXPECT_TRUE(
        xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n<Q-γの出力>\n")))
        << xml.toStdString();
    // Shear has one decimal, drift two and the angle four: 123.4, 0.50 and 1/400 = 0.0025. The XML
    // keeps the drift in cm, unlike the text below.
    for (const char* line :
         {"  <Direction Name=\"X\" MaxStory=\"1\" MaxStep=\"1\">\n", "    <Step>\n",
          "      <Story Name=\"1F\">\n", "        <Q>123.4</Q>\n", "        <Delta>0.50</Delta>\n",
          "        <Gamma>0.0025</Gamma>\n", "      </Story>\n"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(line))) << line << "\n" << xml.toStdString();
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</Q-γの出力>\n")));

    const QStringList text = MakeQDText(0);
    // Stops the test here if lines are missing, because the checks below index the list up to 7.
    ASSERT_GE(text.size(), 8);
    EXPECT_EQ(text[0], QStringLiteral(" 各ステップの層せん断力(kN)と層間変位(mm)・層間変形角"));
    EXPECT_EQ(text[1], QString());
    EXPECT_EQ(text[2], QStringLiteral(" * X方向"));
    // 18 blanks and the two letters of the name are the ten blanks of the label and one column ten
    // wide.
    EXPECT_EQ(text[3], QString(18, QLatin1Char(' ')) + QStringLiteral("1F"));
    EXPECT_EQ(text[4], QStringLiteral(" Step = 1"));
    EXPECT_EQ(text[5], QStringLiteral(" 層せん断力  ") + QStringLiteral("     123.4"));
    // The tables hold cm, the text gives mm.
    EXPECT_EQ(text[6], QStringLiteral(" 層間変位    ") + QStringLiteral("      5.00"));
    EXPECT_EQ(text[7], QStringLiteral(" 層間変形角  ") + QStringLiteral("    0.0025"));
}

// A reciprocal of 0 cannot be turned into an angle, so the XML leaves the Gamma element out and
// the text line ends before that story.
TEST_F(QDExportTest, StoryWithoutDriftHasNoAngle) {
    Building({QStringLiteral("1F"), QStringLiteral("2F"), QStringLiteral("RF")});
    BothDirections(0, {{{200.0f, 0.5f, 400.0f}, {100.0f, 0.0f, 0.0f}}});
    const QString xml = Xml();
    // Two stories in two directions make four Story elements, of which only the two for 1F carry
    // an angle.
    EXPECT_EQ(xml.count(QStringLiteral("<Gamma>")), 2) << xml.toStdString(); // one story of each direction
    EXPECT_TRUE(xml.contains(QStringLiteral("<Story Name=\"2F\">\n        <Q>100.0</Q>\n        "
                                            "<Delta>0.00</Delta>\n      </Story>")))
        << xml.toStdString();
    const QStringList text = MakeQDText(0);
    // The list is searched for whole lines, so this also proves that nothing, not even padding,
    // follows the value of 1F.
    EXPECT_TRUE(text.contains(QStringLiteral(" 層間変形角  ") + QStringLiteral("    0.0025")));
    EXPECT_FALSE(text.contains(QStringLiteral(" 層間変形角  ") + QStringLiteral("    0.0025") +
                               QStringLiteral("    0.0000")));
}

TEST_F(QDExportTest, DirectionsOfTheConditions) {
    Building({QStringLiteral("1F"), QStringLiteral("RF")});
    // Only the tables of loading 1 are filled. An export that read loading 0 by mistake would find
    // no steps and fail the MaxStep checks.
    BothDirections(1, {{{10.0f, 0.1f, 3500.0f}}, {{20.0f, 0.2f, 1750.0f}}});
    struct TCase {
        int only;
        bool x, y;
    };
    // The condition value 0 exports both directions, 1 only X and 2 only Y. Both tables hold data
    // in all three cases, so a direction can be absent only because of the condition.
    for (const TCase c : {TCase{0, true, true}, TCase{1, true, false}, TCase{2, false, true}}) {
        SCOPED_TRACE(c.only);
        AddCond[kAddDirs] = static_cast<int16_t>(c.only);
        const QString xml = Xml(1);
        EXPECT_EQ(xml.count(QStringLiteral("<Direction ")), int(c.x) + int(c.y));
        EXPECT_EQ(xml.contains(QStringLiteral("<Direction Name=\"X\" MaxStory=\"1\" MaxStep=\"2\">")), c.x);
        EXPECT_EQ(xml.contains(QStringLiteral("<Direction Name=\"Y\" MaxStory=\"1\" MaxStep=\"2\">")), c.y);
        const QStringList text = MakeQDText(1);
        EXPECT_EQ(text.contains(QStringLiteral(" * X方向")), c.x);
        EXPECT_EQ(text.contains(QStringLiteral(" * Y方向")), c.y);
        // Each exported direction has its own block with one line for step 2, so the count is 2, 1
        // and 1 over the cases.
        EXPECT_EQ(text.count(QStringLiteral(" Step = 2")), int(c.x) + int(c.y));
    }
}

TEST_F(QDExportTest, StoriesAboveTheLowestFloorTopFirst) {
    Building({QStringLiteral("B2"), QStringLiteral("B1"), QStringLiteral("1F"), QStringLiteral("2F"),
              QStringLiteral("3F"), QStringLiteral("4F"), QStringLiteral("PH"), QStringLiteral("RF")});
    // The lowest floor is now index 2, "1F". With the top floor at index 7 this leaves the five
    // stories 3 to 7, named "1F" to "PH". It must be set before the tables are built, as their
    // layout depends on it.
    nExStep = 2;
    std::vector<TRow> step;
    // Shear falls from 500 in the lowest story to 100 in the top one, so a value in the output
    // tells which story it came from.
    for (int k = 0; k < 5; ++k) step.push_back({100.0f * float(5 - k), 0.1f * float(k + 1), 100.0f});
    BothDirections(0, {step, step});
    const QString xml = Xml();
    EXPECT_EQ(xml.count(QStringLiteral("MaxStory=\"5\"")), 2);
    // Every step starts with the top story (the penthouse, above floor PH)
    // and ends with the story above floor 1F.
    EXPECT_EQ(xml.count(QStringLiteral("<Step>\n      <Story Name=\"PH\">\n        <Q>100.0</Q>")), 4)
        << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<Story Name=\"1F\">\n        <Q>500.0</Q>")), 4);
    EXPECT_FALSE(xml.contains(QStringLiteral("\"B1\"")));
    const QStringList text = MakeQDText(0);
    // The text runs the other way from the XML: its columns go from the lowest story on the left
    // to the top one on the right.
    EXPECT_EQ(text[3], QStringLiteral("          ") +
                           QStringLiteral("        1F        2F        3F        4F        PH"));
    EXPECT_EQ(text[5], QStringLiteral(" 層せん断力  ") +
                           QStringLiteral("     500.0     400.0     300.0     200.0     100.0"));
}

// The file itself: the declaration, CR LF, characters Shift_JIS lacks as
// references and the names' special characters escaped; decoded by the
// encoding it declares it gives back every value.
TEST_F(QDExportTest, FileReadsBackThroughItsDeclaredEncoding) {
    // Holds the ampersand, the less-than sign and the double quote, which would break a Name
    // attribute if written as they are.
    const QString odd = QStringLiteral("A&B<\"");
    Building({QStringLiteral("①階"), odd, QStringLiteral("RF")});
    const std::vector<std::vector<TRow>> rows{{{250.5f, 0.25f, 1400.0f}, {120.3f, 0.0f, 0.0f}},
                                              {{300.0f, 1.5f, 233.3f}, {150.0f, 0.75f, 466.7f}}};
    BothDirections(0, rows);
    const QString path = kvtest::TempRoot() + QStringLiteral("/qd.xml");
    TMakeXml xml;
    ASSERT_TRUE(xml.WriteXmlFile(path, 0).Ok());
    const QByteArray bytes = Bytes(path);
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("&#x2460;"));
    EXPECT_TRUE(bytes.contains("Name=\"A&amp;B&lt;&quot;\""));
    // 0x87 is the lead byte of ① in code page 932 (87 40). Its absence shows that the character
    // was written as a reference and not as raw bytes as well.
    for (char b : bytes) EXPECT_NE(static_cast<unsigned char>(b), 0x87u);

    // The declared encoding, Shift_JIS, is read as code page 932, of which
    // it is a part.
    QXmlStreamReader r(kv::FromAnsi(bytes));
    struct TRead {
        QString direction, story;
        int step;
        float q, delta, gamma;
    };
    std::vector<TRead> read;
    QString direction, story;
    int step = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = r.name().toString();
        if (name == QStringLiteral("Direction")) {
            direction = r.attributes().value(QStringLiteral("Name")).toString();
            EXPECT_EQ(r.attributes().value(QStringLiteral("MaxStep")).toString(), QStringLiteral("2"));
            // Step elements carry no number here, so the step is counted from their order and
            // starts again with each direction.
            step = 0;
        } else if (name == QStringLiteral("Step")) {
            ++step;
        } else if (name == QStringLiteral("Story")) {
            story = r.attributes().value(QStringLiteral("Name")).toString();
            // The entry is added before its values are read, because Q, Delta and Gamma fill the
            // last one. The angle starts at -1, a value no angle has, so that a story without a
            // Gamma element can be recognised.
            read.push_back({direction, story, step, 0.0f, 0.0f, -1.0f});
        } else if (name == QStringLiteral("Q")) {
            read.back().q = r.readElementText().toFloat();
        } else if (name == QStringLiteral("Delta")) {
            read.back().delta = r.readElementText().toFloat();
        } else if (name == QStringLiteral("Gamma")) {
            read.back().gamma = r.readElementText().toFloat();
        }
    }
    // The loop also ends at a syntax error, so without this check a broken file would look like a
    // short one.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    // Two directions, two steps and two stories make 8 entries.
    ASSERT_EQ(read.size(), 8u);
    const QString names[] = {odd, QStringLiteral("①階")}; // top story first
    for (size_t i = 0; i < read.size(); ++i) {
        const TRead& e = read[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.direction, i < 4 ? QStringLiteral("X") : QStringLiteral("Y"));
        // The entries run by direction, step and story, the story changing fastest. Entry 5 is
        // direction Y, step 5 % 4 / 2 + 1 = 1, and the lower story.
        EXPECT_EQ(e.step, int(i % 4) / 2 + 1);
        EXPECT_EQ(e.story, names[i % 2]);
        // The rows are stored lowest story first but the file has the top story first, so even
        // entries compare with index 1.
        const TRow& src = rows[size_t(e.step - 1)][i % 2 == 0 ? 1 : 0];
        // The tolerances are half a unit of the last printed digit: 0.05 for one decimal, 0.005
        // for two and 0.00005 for four. 1/233.3 = 0.004286 is printed as 0.0043, which is within
        // the last one.
        EXPECT_NEAR(e.q, src.q, 0.05f);
        EXPECT_NEAR(e.delta, src.delta, 0.005f);
        if (src.g > 0.0f)
            EXPECT_NEAR(e.gamma, 1.0f / src.g, 0.00005f);
        else
            EXPECT_EQ(e.gamma, -1.0f);
    }

    // A stock XML parser takes the file as it stands.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The tool is optional on a test machine. Without it the test still passes on the checks above
    // and says what was left out.
    if (xmllint.isEmpty()) {
        std::cout << "xmllint not installed: the parser check is left out\n";
        return;
    }
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// The two links of the page: the save dialog's title, filter and suffix, a
// name without a suffix completed, and a failed write that shows the I/O
// box and leaves the earlier export in place.
TEST_F(QDExportTest, LinksWriteBesideAndKeepTheOldFileOnFailure) {
    Building({QStringLiteral("1F"), QStringLiteral("RF")});
    std::vector<std::vector<TRow>> rows;
    // Forty steps make both exports longer than the 600 bytes allowed further down, so the limit
    // cuts into them. Step 40 has 400 kN, 2 cm and 1/175.
    for (int n = 1; n <= 40; ++n) rows.push_back({{10.0f * n, 0.05f * n, 7000.0f / n}});
    BothDirections(0, rows);
    TZelExCls z;
    z.CurLoad = 0;
    QStringList asked;
    QString chosen;
    // Stands in for the save dialog. It captures by reference, so each later change of chosen is
    // the answer to the next click, and an empty name means cancelled.
    z.ChooseSaveFile = [&](const QString& title, const QString& filter, const QString& suffix) {
        asked << title << filter << suffix;
        return chosen;
    };
    kv::TBoxAnswerer boxes;
    const QString dir = kvtest::TempRoot();
    chosen = dir + QStringLiteral("/curves");
    z.LabelXmlQD->setEnabled(true);
    z.LabelXmlQDClick();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("「層せん断力-層間変形角」のXML出力"),
                                  QStringLiteral("XMLファイル(*.xml);;すべてのファイル(*.*)"),
                                  QStringLiteral("xml")}));
    // The name was given as "curves", so finding the file here shows that the suffix was added.
    const QByteArray first = Bytes(dir + QStringLiteral("/curves.xml"));
    EXPECT_TRUE(first.startsWith("<?xml")) << first.left(40).toStdString();
    asked.clear();
    chosen = dir + QStringLiteral("/curves.txt");
    z.LabelTxtQDClick();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("「層せん断力-層間変形角」のテクスト出力"),
                                  QStringLiteral("テクストファイル(*.txt);;すべてのファイル(*.*)"),
                                  QStringLiteral("txt")}));
    const QByteArray text = Bytes(chosen);
    // The text export is in the ANSI code page, so the expected start is converted before
    // comparing.
    EXPECT_TRUE(text.startsWith(kv::ToAnsi(QStringLiteral(" 各ステップの層せん断力"))))
        << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    // Cancelled: nothing written.
    chosen.clear();
    z.LabelTxtQDClick();
    // The pattern also matches names such as curves.txt.new, so the count of 2 rules out a
    // leftover temporary file too.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("curves*")}, QDir::Files).size(), 2);

    // A full disk (a file-size limit stands in for it) half-way through the
    // second export of each kind.
    rows.push_back({{500.0f, 2.0f, 150.0f}});
    // The extra step 41 makes the new export differ from the old one. Otherwise the comparison
    // with the earlier bytes could not tell a kept file from a rewritten one.
    BothDirections(0, rows);
    for (const QString& name : {QStringLiteral("/curves.xml"), QStringLiteral("/curves.txt")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = Bytes(dir + name);
        chosen = dir + name;
        boxes.Clear();
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the file-size limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it lets the write fail with an error the page can report.
        auto* handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        small.rlim_cur = 600;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        if (name.endsWith(QStringLiteral("xml")))
            z.LabelXmlQDClick();
        else
            z.LabelTxtQDClick();
        // The limit and the handler belong to the whole process. They are restored before the
        // checks, since a failing ASSERT leaves the test at once and would pass them on to later
        // tests.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(boxes.LastText().contains(chosen)) << boxes.LastText().toStdString();
        EXPECT_EQ(Bytes(chosen), before);
        // The export is written beside the target under this name, and a failed write has to
        // remove it again.
        EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".new")));
    }
}

// A refused loading (X computed for the positive loading only) asks for no
// file.
TEST_F(QDExportTest, RefusedLoadingAsksForNoFile) {
    Building({QStringLiteral("1F"), QStringLiteral("RF")});
    // With X computed for the positive loading only, CurLoad = 1 below selects a loading that has
    // no results to export.
    AddCond[kAddSignsX] = 1;
    TZelExCls z;
    z.CurLoad = 1;
    int asked = 0;
    z.ChooseSaveFile = [&](const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    };
    kv::TBoxAnswerer boxes;
    z.LabelXmlQDClick();
    z.LabelTxtQDClick();
    // The refusal comes before the dialog, so the user is not asked for a name that would go
    // unused. Each link shows its own box, hence two.
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この荷重方向に関する計算指定がありません"));
}

// Characters of the code page's own additions, and those it lacks, become
// references; the others keep their code page 932 bytes.
TEST(QDExportEncoding, ShiftJisXmlReferences) {
    struct TCase {
        QString text;
        QByteArray bytes;
    };
    // The emoji is a surrogate pair in UTF-16 but must give one reference for the whole code
    // point. The half-width katakana keep their bytes, and a line feed becomes CR LF.
    const TCase cases[] = {
        {QStringLiteral("1F"), "1F"},
        {QStringLiteral("①"), "&#x2460;"},  // 87 40
        {QStringLiteral("Ⅱ"), "&#x2161;"},  // 87 55
        {QStringLiteral("㈱"), "&#x3231;"}, // 87 8D
        {QStringLiteral("ⅱ"), "&#x2171;"},  // FA 41
        {QStringLiteral("髙"), "&#x9AD9;"}, // FB FC
        {QStringLiteral("😀"), "&#x1F600;"}, // none at all
        {QStringLiteral("階γ"), kv::ToAnsi(QStringLiteral("階γ"))},
        {QStringLiteral("ｶﾅ"), kv::ToAnsi(QStringLiteral("ｶﾅ"))},
        {QStringLiteral("a\nb"), "a\r\nb"},
    };
    for (const TCase& c : cases) EXPECT_EQ(kv::ToShiftJisXml(c.text), c.bytes) << c.text.toStdString();
}

} // namespace qdexport_test
