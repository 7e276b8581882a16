// The text page after a run of the sample building to the stress stage: the
// result tables an engineer reads first, from the run's own work files.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "mainwin/Forms.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "results/ViewText.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>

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
    ASSERT_TRUE(f.RunCommand("Calc1"));
    ASSERT_TRUE(bRsltStr);
    f.ShowTextPage();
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
    EXPECT_EQ(Starting(text, "*"), (QStringList{QStringLiteral("*Z2階柱用 (合計荷重 765)"),
                                                QStringLiteral("*Z1階柱用 (合計荷重 960)"),
                                                QStringLiteral("*基礎用 (合計荷重 817)")}))
        << text.toStdString();
    EXPECT_EQ(Starting(text, QStringLiteral(" 柱(下)")).value(0).right(8), QStringLiteral("     181"));
    EXPECT_EQ(Starting(text, QStringLiteral(" 大梁")).value(0).right(8), QStringLiteral("     563"));
    EXPECT_EQ(Starting(text, QStringLiteral(" 壁(W15下)")).value(0).right(8), QStringLiteral("      20"));

    t.RadPre11->click();
    text = memo->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral(" 建物の固有周期(sec)：0.140(X),"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("振動特性係数：1.000(X),1.000(Y)")));
    const QString z2 = Starting(text, QStringLiteral(" Z2階柱用")).value(0);
    EXPECT_EQ(z2.mid(25, 24), QStringLiteral(" 0.443 1.209 1.209 0.242")) << z2.toStdString();
    EXPECT_TRUE(z2.contains(QStringLiteral("    185"))) << z2.toStdString();
    EXPECT_TRUE(Starting(text, QStringLiteral(" Z1階柱用")).value(0).contains(QStringLiteral("    345")));

    t.RadRslt2->click();
    t.RadStr10->click();
    text = memo->toPlainText();
    EXPECT_EQ(Starting(text, QStringLiteral(" Z2")).value(0),
              QStringLiteral(" Z2           29( 15.7)      156( 84.3)"))
        << text.toStdString();

    t.RadStr11->click();
    text = memo->toPlainText();
    const QStringList drift = Starting(text, QStringLiteral(" Z"));
    ASSERT_GE(drift.size(), 2);
    EXPECT_TRUE(drift[0].endsWith(QStringLiteral("1/ 8413"))) << text.toStdString();
    EXPECT_TRUE(drift[1].endsWith(QStringLiteral("1/ 4439"))) << text.toStdString();

    t.RadStr12->click();
    text = memo->toPlainText();
    const QStringList rigidity = Starting(text, QStringLiteral(" Z"));
    ASSERT_GE(rigidity.size(), 2);
    EXPECT_TRUE(rigidity[0].endsWith(QStringLiteral("18016 11408.2   1.579  1.00"))) << text.toStdString();
    EXPECT_TRUE(rigidity[1].endsWith(QStringLiteral(" 4801           0.421  1.30"))) << text.toStdString();

    t.RadStr13->click();
    text = memo->toPlainText();
    EXPECT_TRUE(Starting(text, QStringLiteral(" Z2")).value(0).endsWith(QStringLiteral("    0.998  1.50")))
        << text.toStdString();

    t.RadStr14->click();
    text = memo->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral(" 剛性率              ≧ 0.60    0.421"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" 偏心率              ≦ 0.15    0.998"))) << text.toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    FreeForms();
}

} // namespace
