// KVW2's new building from the wizard (axes named automatically, the first
// floor, the lists imported from another document), the opening of a
// document kept in an archive, and the help commands.
#include "common/gui/InpSpan.h"
#include "common/gui/InpSpanDef.h"
#include "common/gui/ReadZip.h"
#include "common/gui/SubSpan1.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "support/ZipArchive.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ProgressShow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

QString TempPath(const QString& name) {
    return QDir(kvtest::TempRoot()).filePath(name);
}

// One axis page filled through the automatic naming page.
void AutoAxes(kv::TInpSpanDlg& w, int style, int count, int length) {
    // Takes the place of running the naming page: it fills the page, presses OK and hands back the
    // page's own result. It has to be set before LabelInpDefClick, and a second call replaces it
    // with the values for the next direction.
    w.ExecSpanDef = [=](kv::TInpSpanDefDlg& d) {
        // The style goes straight in as the combo box index, so the kv::kName... constants must
        // keep the order of the box's entries.
        d.CboNameDef->setCurrentIndex(style);
        d.EditSpanNum->setText(QString::number(count));
        d.EditSpanLen->setText(QString::number(length));
        d.OkBtnClick();
        return d.result();
    };
    w.LabelInpDefClick();
    // Leaves the page just filled, so two calls in a row fill the X page and then the Y page.
    w.BtnNextClick();
}

// The wizard as an engineer fills it: X and Y axes, the first floor, and
// the import choice (0 none) from file.
struct TWizardInput {
    // The counts are spans, not axes: xCount 3 gives the four axes X1 to X4, and yCount 2 gives Y1
    // to Y3.
    int xStyle = kv::kNameX1, xCount = 3, xLength = 6000;
    int yStyle = kv::kNameY1, yCount = 2, yLength = 5000;
    QString floor = QStringLiteral("1F"), height = QStringLiteral("3000");
    // 1 and 3 choose RadImport1 and RadImport3; any other value falls back to RadImport0, no
    // import.
    int import = 0;
    QString file;
};

// The returned function keeps its own copy of the input. Callers pass temporaries such as
// FillWizard({}), and a captured reference would dangle by the time the dialog runs.
std::function<int(QDialog&)> FillWizard(const TWizardInput& in) {
    return [in](QDialog& d) {
        // The cast is to a reference, so a dialog of another type throws std::bad_cast instead of
        // being filled in wrongly.
        auto& w = dynamic_cast<kv::TInpSpanDlg&>(d);
        AutoAxes(w, in.xStyle, in.xCount, in.xLength);
        AutoAxes(w, in.yStyle, in.yCount, in.yLength);
        w.EditKaiName->setText(in.floor);
        w.EditKaiDaka->setText(in.height);
        w.BtnNextClick();
        // A refused page leaves nStage where it was. Returning 0 then ends the wizard as a cancel
        // would, because pressing Next again would only repeat the refusal.
        if (w.nStage != kv::kStageImport) return 0; // the floor page refused
        (in.import == 3 ? w.RadImport3 : in.import == 1 ? w.RadImport1 : w.RadImport0)->setChecked(true);
        w.EditImpFile1->setText(in.file);
        w.BtnNextClick();
        return w.result();
    };
}

TEST(WallNewBuildingTest, TheWizardMakesTheBuildingAndCountsAsAChange) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    // The model and its change counters are globals that outlive a test, so the counter is cleared
    // here for the check of 1 below to measure this command alone.
    nModify = 0;
    form.Hooks().ExecDialog = FillWizard({});
    form.Documents().NewBuilding();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(JikuKaiNum[0], 3);
    EXPECT_EQ(JikuKaiNum[1], 2);
    EXPECT_EQ(JikuKaiName[0], "X1");
    EXPECT_EQ(JikuKaiName[3], "X4");
    EXPECT_EQ(JikuKaiName[kYAxisNameBase + 2], "Y3");
    // Span lengths count from 1 in each direction: entries 1 to 3 hold the X spans and entry 4 is
    // the first unused one. Y does the same from kSpanRow, so its second span is at kSpanRow + 2.
    EXPECT_EQ(SpanLen[3], 6000.0f);
    EXPECT_EQ(SpanLen[4], 0.0f);
    EXPECT_EQ(SpanLen[kSpanRow + 2], 5000.0f);
    // For floors this is the highest floor index, not the number of floors: one floor gives 0, and
    // the two floors of a later test give 1.
    EXPECT_EQ(JikuKaiNum[2], 0);
    EXPECT_EQ(JikuKaiName[kFloorNameBase], "1F");
    EXPECT_EQ(SpanLen[kStoreyHeightBase], 3000.0f);
    EXPECT_EQ(form.Widgets().CboTarget->count(), 1);
    EXPECT_EQ(form.Widgets().CboTarget->itemText(0), "1F");
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModCalc, 1);
    EXPECT_EQ(nModGeom, 0);
    EXPECT_EQ(form.Documents().CurName, "無題");
    // The new floor 0 is in its file.
    NodeInfo[0][0][kNodeState] = 7;
    // The 7 was put in memory only, so it can return to 0 only if the load really replaces the
    // floor's data.
    LoadFloor(0, 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeState], 0);
}

TEST(WallNewBuildingTest, TheLevelBoxAndTheMessageListFollowANewDocument) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    // What a calculated document leaves: the level "断面計算まで" and its
    // messages.
    auto calculated = [&form] {
        // The level is set behind the window's back, so ShowCalcLevel is needed to bring the box
        // into line. The ASSERT below leaves only this lambda when it fails, not the whole test.
        nCalcOpt = 3;
        form.ShowCalcLevel();
        ASSERT_EQ(form.Widgets().CboCalcOpt->currentText(), "断面計算まで");
        form.Widgets().LvMessage->addTopLevelItem(
            new QTreeWidgetItem(QStringList{QStringLiteral("[警告] 前の建物")}));
        nModify = 0;
    };
    calculated();
    form.Hooks().ExecDialog = FillWizard({});
    form.Documents().NewBuilding();
    EXPECT_EQ(nCalcOpt, 0);
    EXPECT_EQ(form.Widgets().CboCalcOpt->currentText(), "準備計算のみ");
    EXPECT_EQ(form.Widgets().LvMessage->topLevelItemCount(), 0);

    // The same leftovers are set up again, because the first command has already cleared them and
    // New must be seen to do so by itself.
    calculated();
    form.Documents().New(); // データの初期化
    EXPECT_EQ(nCalcOpt, 0);
    EXPECT_EQ(form.Widgets().CboCalcOpt->currentText(), "準備計算のみ");
    EXPECT_EQ(form.Widgets().LvMessage->topLevelItemCount(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(WallNewBuildingTest, LettersRunOutAfterTheTwentySixthAxisAndABadHeightIsRefused) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    QStringList filled;
    int stageAfterNext = -1, heightStage = -1;
    QString refusal, heightRefusal;
    form.Hooks().ExecDialog = [&](QDialog& d) {
        auto& w = dynamic_cast<kv::TInpSpanDlg&>(d);
        // AutoAxes is not used for this page because it presses Next at once, and the names have
        // to be read before that.
        w.ExecSpanDef = [](kv::TInpSpanDefDlg& s) {
            s.CboNameDef->setCurrentIndex(kv::kNameLetters);
            s.EditSpanNum->setText(QStringLiteral("30"));
            s.EditSpanLen->setText(QStringLiteral("6000"));
            s.OkBtnClick();
            return s.result();
        };
        w.LabelInpDefClick();
        // 30 spans have 31 axes, hence <= 30. Letters cover indexes 0 to 25, A to Z, and indexes
        // 26 to 30 stay empty.
        for (int i = 0; i <= 30; ++i) filled << w.m_Jiku[0][i];
        // Unnamed axes are not taken; named by hand they are.
        w.BtnNextClick();
        stageAfterNext = w.nStage;
        // Read at once, since the refusal of the storey height further down replaces the last
        // text.
        refusal = boxes.LastText();
        // Axis i stands in grid row i + 1 with its name in column 1, so axis 26 is written to row
        // 27 as Z26.
        for (int i = 26; i <= 30; ++i) w.StringGrid1->item(i + 1, 1)->setText(QStringLiteral("Z%1").arg(i));
        w.BtnNextClick();
        AutoAxes(w, kv::kNameY1, 2, 5000);
        w.EditKaiName->setText(QStringLiteral("1F"));
        // Letters in the first storey height are refused as the spans are:
        // the page stays until a height is given.
        w.EditKaiDaka->setText(QStringLiteral("abc"));
        w.BtnNextClick();
        heightStage = w.nStage;
        heightRefusal = boxes.LastText();
        w.EditKaiDaka->setText(QStringLiteral("2900"));
        // With a valid height this press leaves the floor page; the next one finishes the import
        // page with its choice untouched.
        w.BtnNextClick();
        w.BtnNextClick();
        return w.result();
    };
    form.Documents().NewBuilding();
    ASSERT_EQ(filled.size(), 31);
    EXPECT_EQ(filled[0], "A");
    EXPECT_EQ(filled[25], "Z");
    for (int i = 26; i <= 30; ++i) EXPECT_TRUE(filled[i].isEmpty()) << i;
    EXPECT_EQ(stageAfterNext, kv::kStageX);
    EXPECT_EQ(refusal, "軸名称を空白にすることはできません");
    EXPECT_EQ(JikuKaiNum[0], 30);
    EXPECT_EQ(JikuKaiName[25], "Z");
    EXPECT_EQ(JikuKaiName[30], "Z30");
    EXPECT_EQ(SpanLen[30], 6000.0f);
    EXPECT_EQ(heightStage, kv::kStageFloor);
    EXPECT_EQ(heightRefusal, "正の実数値を入力してください");
    EXPECT_EQ(SpanLen[kStoreyHeightBase], 2900.0f);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST(WallNewBuildingTest, ABlankFloorNameOrACancelLeavesTheBuilding) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    kvw2test::TWallBuilding b;
    b.Axes({4000}, {4000}).Floors({"1F", "2F"});
    nModify = 0;
    TWizardInput in;
    // Spaces rather than an empty text, so a name that only looks filled in is covered. After the
    // refusal FillWizard returns 0, which is how this test also reaches the cancelled path.
    in.floor = QStringLiteral("  ");
    form.Hooks().ExecDialog = FillWizard(in);
    form.Documents().NewBuilding();
    EXPECT_EQ(boxes.LastText(), "階名称を入力して下さい");
    EXPECT_EQ(JikuKaiNum[2], 1);
    EXPECT_EQ(JikuKaiNum[0], 1);
    EXPECT_EQ(nModify, 0);
}

TEST(WallNewBuildingTest, ImportingBothListsKeepsFloorLoadsAndSubBeams) {
    kv::TBoxAnswerer boxes;
    const QString doc = TempPath(QStringLiteral("template.kvw"));
    {
        TMainForm writer({});
        kvw2test::TWallBuilding b;
        b.Axes({4000}, {4000}).Floors({"1F"});
        SlabName = QStringList{QStringLiteral("S1;0")};
        SlabList[0].Room = QStringLiteral("事務室");
        SlabList[0].Mark[0] = 0;
        // Holds the index of the last entry, so a list with one entry has 0; nSubBeamList below
        // works the same way.
        nSlabList = 0;
        SubBeamName = QStringList{QStringLiteral("B1;0")};
        SubBeamList[0][0] = 150;
        nSubBeamList = 0;
        WriteFloorFile(0);
        nModGeom = 0;
        ASSERT_TRUE(writer.DocumentSide().WriteDocument(doc));
    }
    TMainForm form({});
    // The lists are globals and still hold what the first window put there. Without this reset the
    // checks below would pass even if nothing were imported.
    ResetModelTables(0);
    ASSERT_TRUE(SlabName.isEmpty());
    TWizardInput in;
    in.import = 3;
    in.file = doc;
    form.Hooks().ExecDialog = FillWizard(in);
    form.Documents().NewBuilding();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(SlabName, QStringList{QStringLiteral("S1;0")});
    EXPECT_EQ(SlabList[0].Room, "事務室");
    EXPECT_EQ(SubBeamName, QStringList{QStringLiteral("B1;0")});
    EXPECT_EQ(SubBeamList[0][0], 150);
    // The building itself is the wizard's.
    EXPECT_EQ(JikuKaiNum[0], 3);
    EXPECT_EQ(nModify, 1);
}

TEST(WallNewBuildingTest, LengthsOfAnUnequalDivisionStayWithinTheSide) {
    kv::TBoxAnswerer boxes;
    kv::TSubSpan1Dlg d;
    d.method1 = 1;
    d.BeamLen = 6000;
    d.CboTotalSpan->setCurrentIndex(2); // three parts: two lengths, the rest
    d.SetStat();
    const struct {
        const char *a, *b;
        bool ok;
        const char* message;
    } cases[] = {
        {"2500", "3500", true, ""},
        {"2500", "3600", false, "スパン長の合計が大梁の長さを超えています"},
        {"2500", "", false, "正の整数値を入力して下さい"},
        {"30001", "1", false, "入力できる最大値は30000です"},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        // The dialog is reused for each case, so the result of an accepted case must not carry
        // over; show() brings it back after an accept has hidden it.
        d.setResult(0);
        d.show();
        d.Edits[0]->setText(c.a);
        d.Edits[1]->setText(c.b);
        d.BtnOkClick();
        EXPECT_EQ(d.result() == 1, c.ok) << c.a << "+" << c.b;
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.a << "+" << c.b;
        if (c.ok) {
            EXPECT_EQ(d.TempData[0] + d.TempData[1], 6000);
        }
    }
    // With ratios every part has its edit and the side's length is no limit.
    d.method1 = 2;
    d.SetStat();
    EXPECT_TRUE(d.Edits[2]->isEnabled());
    // The ratios add up to 8003, more than the 6000 of the beam, and must still be accepted.
    d.Edits[0]->setText("3");
    d.Edits[1]->setText("3000");
    d.Edits[2]->setText("5000");
    d.setResult(0);
    boxes.Clear();
    d.BtnOkClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A document written here, kept in an archive.
class WallExtractTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        kvw2test::TWallBuilding b;
        b.Axes({6000, 6000}, {5000}).Floors({"1F", "2F"});
        WriteFloorFile(1);
        WriteFloorFile(0);
        nModGeom = 0;
        source = TempPath(QStringLiteral("house.kvw"));
        ASSERT_TRUE(form->DocumentSide().WriteDocument(source));
        archive = TempPath(QStringLiteral("B.ZIP"));
        // The member's content is a dummy: the archive only has to list house.kvw, and the test
        // that succeeds supplies the real document through ExtractFromArchive.
        ASSERT_TRUE(kvtest::WriteZipArchive(archive, {kvtest::TZipMember{"house.kvw", "x"}}));
        // Empties the model that was just written, so the names and counts checked later can only
        // come from opening the document.
        form->ResetModel(0);
        form->Documents().ChooseOpenArchive = [this] { return archive; };
        form->Hooks().ExecDialog = [](QDialog& d) {
            auto& z = dynamic_cast<kv::TReadZipDlg&>(d);
            z.ListView1->setCurrentItem(z.ListView1->topLevelItem(0));
            z.BtnOkClick();
            return z.result();
        };
        nModify = 0;
        boxes.Clear();
    }
    // Declared before the window, so it exists when SetUp creates the window and is destroyed
    // after it.
    kv::TBoxAnswerer boxes;
    std::unique_ptr<TMainForm> form;
    QString source, archive;
};

TEST_F(WallExtractTest, AMemberIsCopiedOutOpenedAndNamedAfterTheArchive) {
    QString asked, target;
    bool enabled = true;
    form->DocumentSide().ExtractFromArchive = [&](const QString& a, const QString& m, const QString& t) {
        asked = a + "|" + m;
        target = t;
        // Sampled during the extraction, because the window is enabled again once the command
        // returns. The variable starts as true, so the check also fails if this hook is never
        // called.
        enabled = form->isEnabled();
        return QFile::copy(source, t) ? 1 : 0;
    };
    form->Documents().OpenFromArchive();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(asked, archive + "|house.kvw");
    EXPECT_FALSE(enabled); // no second command while the archiver runs
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(target)); // the copy lives for the command only
    // The path recorded is the archive's with the member appended, not that of the temporary copy,
    // which is already gone.
    EXPECT_EQ(form->Documents().CurPath, archive + "\\house.kvw");
    EXPECT_EQ(form->Documents().CurName, "house");
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
    EXPECT_EQ(JikuKaiNum[0], 2);
    EXPECT_EQ(form->Documents().NewFiles[form->Documents().NumNewFiles - 1], archive + "\\house.kvw");
}

TEST_F(WallExtractTest, AFailedRunSaysSoAndChangesNothing) {
    // 0 reports failure, as against the 1 the previous test returns after a successful copy.
    form->DocumentSide().ExtractFromArchive = [](const QString&, const QString&, const QString&) { return 0; };
    form->Documents().OpenFromArchive();
    EXPECT_EQ(boxes.LastText(), "書庫ファイルからデータを取り出せませんでした");
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->Documents().CurName, "無題");
    EXPECT_EQ(form->Documents().NumNewFiles, 0);
    // Without the archiver only its own message is shown.
    form->DocumentSide().ExtractFromArchive = nullptr;
    form->DocumentSide().UseArchiver(QString());
    boxes.Clear();
    form->Documents().OpenFromArchive();
    // Exactly one box: the general extraction message must not follow the one about the missing
    // program.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "ファイル Pakzo.exe が見つかりません");
}

TEST(WallHelpTest, MissingHelpFileAndMessagesWithoutATopic) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    form.Settings().HelpFileName = TempPath(QStringLiteral("none.chm"));
    MenuHelp1Click(form);
    EXPECT_EQ(boxes.LastText(), "ヘルプファイルが見つかりません");
    QUrl opened;
    // Catches the address instead of opening a viewer. An empty file is therefore enough below, as
    // it only has to exist.
    form.Hooks().OpenHelpUrl = [&opened](const QUrl& u) { opened = u; };
    form.Settings().HelpFileName = TempPath(QStringLiteral("KVW2.Chm"));
    {
        QFile f(form.Settings().HelpFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    boxes.Clear();
    MenuHelp1Click(form);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(opened, QUrl::fromLocalFile(form.Settings().HelpFileName));

    // A progress line and a damaged-mark line have no topic.
    form.Messages().Clear();
    form.Messages().Add(QStringLiteral("計算開始"), 0);
    form.Messages().Add(QStringLiteral("壊れたマーク"), 5);
    for (int row : {0, 1}) {
        boxes.Clear();
        form.Widgets().LvMessage->setCurrentItem(form.Widgets().LvMessage->topLevelItem(row));
        form.Messages().ShowTopic();
        EXPECT_EQ(boxes.LastText(), "このメッセージに関連付けられたトピックはありません") << row;
    }
}

TEST(WallHelpTest, ACheckMessageOpensItsTopicUnderTheConfiguredBase) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    // The first code that has a topic.
    int code = 0, topic = 0;
    // Looks the code up instead of fixing one, so the test survives changes to the message table;
    // the ASSERT below stops it if no code under 1000 has a topic.
    for (int c = 1; c < 1000 && topic == 0; ++c)
        if (CheckMessageGroup(c) != 0) {
            code = c;
            topic = CheckMessageGroup(c);
        }
    ASSERT_NE(topic, 0);
    nMsg = 1;
    // MsgList counts from 1, so the single message is entry 1. In the list on screen the progress
    // line takes row 0 and the message row 1.
    MsgList[1] = {code, 0, 0, 0, 0};
    form.Messages().Clear();
    form.Messages().Add(QStringLiteral("計算開始"), 0);
    form.Messages().Add(QStringLiteral("メッセージ"), 3);
    form.Widgets().LvMessage->setCurrentItem(form.Widgets().LvMessage->topLevelItem(1));
    const QString folder = QDir(kvtest::TempRoot()).filePath(QStringLiteral("helppages"));
    QDir().mkpath(folder);
    const QString page = folder + QStringLiteral("/%1.html").arg(topic);
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>topic</p>");
    }
    kv::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Startup"), true));
    // The base ends in a slash so that the page name, the topic number with .html, can follow it
    // directly. It must be stored before ShowTopic is called.
    reg.WriteString(QStringLiteral("HelpBase"), QUrl::fromLocalFile(folder + "/").toString());
    reg.CloseKey();
    // A child widget counts as visible only while its window is shown, so PanelWeb could not pass
    // the check without this.
    form.show();
    form.Messages().ShowTopic();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(form.Widgets().PanelWeb->isVisible());
    EXPECT_EQ(form.Widgets().wbMessage->source(), QUrl::fromLocalFile(page));
}

TEST(WallHelpTest, TheMenusCarryTheBuildingArchiveAndHelpCommands) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    EXPECT_EQ(form.Commands().Action(QStringLiteral("NewBld1"))->text(), "建物の新規作成(&N)...");
    EXPECT_EQ(form.Commands().Action(QStringLiteral("Extract1"))->text(), "書庫ファイルから開く(&T)...");
    EXPECT_EQ(form.Commands().Action(QStringLiteral("MenuHelp1"))->text(), "トピックの検索(&H)...");
    EXPECT_EQ(form.Commands().Action(QStringLiteral("About1"))->text(), "バージョン情報(&A)...");
    QString shown;
    // Records which dialog was asked for and returns at once, so no modal loop waits for a user.
    form.Hooks().ExecDialog = [&shown](QDialog& d) {
        shown = d.objectName();
        return 1;
    };
    About1Click(form);
    EXPECT_EQ(shown, "AboutDlg");
}

} // namespace
