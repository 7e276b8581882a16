// The text page after a run of the sample building to the stress stage: the
// result tables an engineer reads first, from the run's own work files.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "mainwin/EditModes.h"
#include "mainwin/Forms.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "results/ViewText.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QToolButton>

using kvtest::MainFormTest;
using namespace kv6;

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The lines of the memo that start with start.
QStringList Starting(const QString& text, const QString& start) {
    QStringList out;
    for (const QString& l : text.split('\n'))
        if (l.startsWith(start)) out << l;
    return out;
}

TEST_F(MainFormTest, SampleTablesOnTheTextPage) {
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    kvtest::ShowWithForms(f);
    const QString path = kvtest::SamplePath();
    kvtest::OpenThroughMenu(f, path);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 1); // "応力計算まで"
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltStr);
    f.Pages().ShowTextPage();
    ASSERT_TRUE(ViewTextDlg);
    TViewTextDlg& t = *ViewTextDlg;
    auto* memo = f.findChild<QPlainTextEdit*>("MemoRslt");
    ASSERT_TRUE(memo);
    EXPECT_TRUE(t.RadRslt1->isEnabled());
    EXPECT_TRUE(t.RadRslt2->isEnabled());
    EXPECT_FALSE(t.RadRslt3->isEnabled());
    EXPECT_EQ(memo->toPlainText(), QString());

    t.RadRslt1->click();
    t.RadPre10->click();
    QString text = memo->toPlainText();
    // The office slab 5.40 kN/m2 and the roof 5.90 over 18.6 x 10.6 m (to
    // the outer faces), girders 83.8 m clear x 0.40 x 0.55 x 24 = 442.5 kN,
    // twelve columns 0.6 x 0.6 x 24 a half storey of 1.75 m = 181.4 kN; the
    // two walls with doors below the roof 2 x (5.4 x 1.05 - 0.9 x 0.25) x 3.6
    // = 39.2 kN.  (1827 of the same terms and 4 kN of the braces make 1828.)
    EXPECT_EQ(Starting(text, "*"), (QStringList{QStringLiteral("*Z2階柱用 (合計荷重 1828)"),
                                                QStringLiteral("*Z1階柱用 (合計荷重 1971)"),
                                                QStringLiteral("*基礎用 (合計荷重 1820)")}))
        << text.toStdString();
    EXPECT_EQ(Starting(text, QStringLiteral(" 柱(下)")).value(0).right(8), QStringLiteral("     181"));
    EXPECT_EQ(Starting(text, QStringLiteral(" 大梁")).value(0).right(8), QStringLiteral("     442"));
    EXPECT_EQ(Starting(text, QStringLiteral(" 壁(W15下)")).value(0).right(8), QStringLiteral("      39"));

    t.RadPre11->click();
    text = memo->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral(" 建物の固有周期(sec)：0.140(X),"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("振動特性係数：1.000(X),1.000(Y)")));
    const QString z2 = Starting(text, QStringLiteral(" Z2階柱用")).value(0);
    // alpha = 1827.41 / 3797.75 = 0.481, Ai = 1 + (1 / sqrt(0.481) - 0.481) x
    // 0.28 / 1.42 = 1.189, Ci = 0.238, Q = 0.238 x 1827 = 435 kN; the base
    // shear 0.2 x 3797.75 = 760 kN.
    EXPECT_EQ(z2.mid(25, 24), QStringLiteral(" 0.481 1.189 1.189 0.238")) << z2.toStdString();
    EXPECT_TRUE(z2.contains(QStringLiteral("    435"))) << z2.toStdString();
    EXPECT_TRUE(Starting(text, QStringLiteral(" Z1階柱用")).value(0).contains(QStringLiteral("    760")));

    t.RadRslt2->click();
    t.RadStr10->click();
    text = memo->toPlainText();
    EXPECT_EQ(Starting(text, QStringLiteral(" Z2")).value(0),
              QStringLiteral(" Z2           54( 12.4)      381( 87.6)"))
        << text.toStdString();

    t.RadStr11->click();
    text = memo->toPlainText();
    const QStringList drift = Starting(text, QStringLiteral(" Z"));
    ASSERT_GE(drift.size(), 2);
    // The denominator is h / δ cut to a whole number (16543.x), so the
    // printed drift is never smaller than the computed one.
    EXPECT_TRUE(drift[0].endsWith(QStringLiteral("1/16543"))) << text.toStdString();
    EXPECT_TRUE(drift[1].endsWith(QStringLiteral("1/12154"))) << text.toStdString();

    // Rigidity ratio: each storey's stiffness over their mean,
    // 12252 / ((16190 + 12252) / 2) = 0.862; the plan is symmetric about
    // Y2, the eccentricity in X 0.
    t.RadStr12->click();
    text = memo->toPlainText();
    const QStringList rigidity = Starting(text, QStringLiteral(" Z"));
    ASSERT_GE(rigidity.size(), 2);
    EXPECT_TRUE(rigidity[0].endsWith(QStringLiteral("16190 14221.4   1.138  1.00"))) << text.toStdString();
    EXPECT_TRUE(rigidity[1].endsWith(QStringLiteral("12252           0.862  1.00"))) << text.toStdString();

    t.RadStr13->click();
    text = memo->toPlainText();
    EXPECT_TRUE(Starting(text, QStringLiteral(" Z2")).value(0).endsWith(QStringLiteral("    0.000  1.00")))
        << text.toStdString();

    t.RadStr14->click();
    text = memo->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral(" 剛性率              ≧ 0.60    0.862"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" 偏心率              ≦ 0.15    0.000"))) << text.toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    FreeForms();
}

} // namespace

namespace {

// On the text page the floor box and both step buttons are off, whatever
// floor the plan showed, also after a command refreshed the window's states
// (a companion program's run, a list clean-up); back on the plan they follow
// the floor again.
TEST_F(MainFormTest, TextPageTurnsTheFloorButtonsOff) {
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    kvtest::ShowWithForms(f);
    kvtest::OpenThroughMenu(f, kvtest::SamplePath());
    ASSERT_GE(JikuKaiNum[2], 2);
    ASSERT_EQ(nCurKai, 0);
    f.Pages().PageControlViewChange(kPageText);
    ASSERT_EQ(kvtest::Of(f).ViewContents(), kPageText);
    f.Modes().SetStat();
    EXPECT_FALSE(kvtest::Of(f).CboTarget()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).SBBefore()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
    f.Pages().PageControlViewChange(kPagePlan);
    EXPECT_TRUE(kvtest::Of(f).CboTarget()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).SBBefore()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).SBNext()->isEnabled());
}

} // namespace
