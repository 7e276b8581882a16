// The companion and outside program commands: their preconditions, the
// start protocol with the hand-over file and the registry values, the
// window set aside while the program runs, and what comes back.  The
// started programs are the test child under the programs' names.
#include "mainwin/Companions.h"

#include "mainwin/Commands.h"
#include "support/NullCommandHost.h"
#include "mainwin/ToolDlg.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/WorkFiles.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
const QString kAddInKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\AddIn");
const QString kImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Import");

// Takes the first folder that holds an executable child: the one named by KV_TEST_BIN, then the
// test program's own folder, then its platform/child. An empty result means none was found, which
// SetUp turns into a failed assertion.
QString ChildProgram() {
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN"), app, app + "/platform/child"}) {
        // An unset variable gives an empty folder, which would otherwise turn into a search at the
        // root of the file system.
        if (folder.isEmpty()) continue;
        const QFileInfo info(folder + "/kv_test_child");
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

// Holds an environment variable at a value for the life of the object, then puts back the former
// state. Holders of the same variable must end in the reverse order of their making, because each
// one restores what it found. The name is kept as a pointer, so it must outlive the object; string
// literals do.
class TEnv {
public:
    TEnv(const char* name, const QString& value)
        : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value.toUtf8());
    }
    ~TEnv() {
        // An unset variable and an empty one both leave FOld empty, so the flag decides between
        // setting it back and removing it.
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TEnv(const TEnv&) = delete;
    TEnv& operator=(const TEnv&) = delete;

private:
    const char* FName;
    QByteArray FOld;
    bool FHad;
};

// The window as the commands see it: a widget, messages and a cursor.
class TFakeHost final : public kvtest::TNullWindowHost {
public:
    QWidget* HostWindow() override { return &Window; }
    int ViewPage() const override { return 0; }
    void RefreshPlan() override {}
    void RedrawPlan() override {}
    void RefreshStatus() override {}
    // Icon number and text go into one string, so a test compares both at once, as in "5:" before
    // a failure line.
    void AddMessage(const QString& text, int icon) override {
        Messages << QStringLiteral("%1:%2").arg(icon).arg(text);
    }
    void ClearMessages() override { Messages << QStringLiteral("clear"); }
    void WaitCursor(bool wait) override { Cursor << wait; }
    TIOResult SaveCurrentFloor() override { return TIOResult(); }
    // The dialog is not run; its present result is returned at once, so no test waits for input.
    int ExecDialog(QDialog& dialog) override { return dialog.result(); }
    bool RunCommand(const char*) override { return false; }
    void DrawPlan(bool) override {}
    void SetNodeSubMode(int) override {}
    void SetResultView(int, bool) override {}
    void SetMatView(int) override {}
    bool DisplayItem(int) const override { return false; }
    void SetDisplayItem(int, bool) override {}
    void SetPlaceColumnMark(int) override {}
    void SetPlaceBeamMark(int) override {}
    QColor NodeMarkColor() const override { return {}; }
    bool ToggleNodeState(int, int) override { return false; }
    bool PlaceColumn(int, int, int) override { return false; }
    bool PlaceBeam(int, int, int, int, int) override { return false; }
    QString DocumentName() const override { return {}; }
    void ShowPlanFirst() override {}
    bool WriteOldVersion(const QString&, int) override { return false; }

    QWidget Window;
    QStringList Messages;
    QList<bool> Cursor;
};

// What one start looked like from inside.
struct TRunSeen {
    QString program;
    QStringList arguments;
    bool windowVisible = true;
    bool windowEnabled = true;
    QByteArray exchange; // the exchange file at the work base path, when present
    bool exchangeExists = false;
    bool toolVisible = false;
};

// A tool window on the screen for the length of a test.
class TShownToolWindow {
public:
    TShownToolWindow() : FOld(ToolDlg) {
        FTool.show();
        ToolDlg = &FTool;
    }
    // This body runs before the members are destroyed, so the global pointer has left FTool by the
    // time the window goes.
    ~TShownToolWindow() { ToolDlg = FOld; }
    TShownToolWindow(const TShownToolWindow&) = delete;
    TShownToolWindow& operator=(const TShownToolWindow&) = delete;
    bool Visible() const { return FTool.isVisible(); }

private:
    TToolDlg* FOld;
    TToolDlg FTool;
};

// Runs the commands against a fake host and a temporary folder where each companion's name is a
// link to the test child. Starts are seen from two sides: runs holds what the wrapper around
// RunAndWait noticed just before a start, and Record gives what the child wrote while it ran.
// SetUp can be called again within one test, and Preconditions relies on that.
class CompanionsTest : public ::testing::Test {
public:
    void SetUp() override {
        child = ChildProgram();
        ASSERT_FALSE(child.isEmpty()) << "kv_test_child is not built next to the test program";
        // Values left by an earlier case would spoil the checks that a key does not exist, so the
        // whole branch goes first.
        kv::DeleteRegKey(QStringLiteral("\\SOFTWARE"));
        kvtest::FreshModel();
        ResetCompanionServices();
        ASSERT_TRUE(bin.isValid());
        // All five links are made anew each time, because a case may have removed one or put a
        // broken file in its place.
        for (const char* name : {"KV6View", "KV6Tools", "KV6Wind", "KV6Rep", "KV6Eng"}) Link(name);
        record = bin.path() + "/record.txt";
        // These three values stay the same for the life of the fixture, so a repeated SetUp keeps
        // the holders it has.
        if (!binEnv) {
            binEnv = std::make_unique<TEnv>("KV_BIN_DIR", bin.path());
            recordEnv = std::make_unique<TEnv>("KV_CHILD_RECORD", record);
            // The two keys are parted by a semicolon; the child records their values as lines that
            // begin with "reg:".
            keysEnv = std::make_unique<TEnv>("KV_CHILD_KEYS", kPrinterKey + ";" + kAddInKey);
        }
        // The work folder is new for every case.
        existsEnv.reset();
        // The old holder had to go first. With a plain assignment the new one would be built while
        // the old still lived, and the old one's destructor would then put the former value back
        // over the new path.
        existsEnv = std::make_unique<TEnv>("KV_CHILD_EXISTS", strWorkBase);
        strExeDir = bin.path() + "/";
        // Notes the state before the real start, when the window has been set aside and the
        // exchange file is written. After the run both are gone, so a look from the test body
        // would come too late.
        CompanionServices().RunAndWait = [this](const QString& program, const QStringList& args) {
            TRunSeen s;
            s.program = program;
            s.arguments = args;
            s.windowVisible = host.Window.isVisible();
            s.windowEnabled = host.Window.isEnabled();
            s.toolVisible = ToolDlg && ToolDlg->isVisible();
            QFile f(strWorkBase);
            s.exchangeExists = f.exists();
            if (f.open(QIODevice::ReadOnly)) s.exchange = f.readAll();
            runs.push_back(s);
            // The real start follows and its return value is passed on, so a program that cannot
            // start fails for the command as well.
            return kv::RunAndWait(program, args);
        };
        host.Window.show();
        // Results current up to the ultimate capacity.
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = true;
        // With the flags true and these counts zero no stage is stale. A case makes one stale by
        // raising its count, or missing by clearing its flag.
        nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
    }
    // The lambdas set by the tests capture the fixture or locals of a test body, so they must not
    // stay in the global services after the case.
    void TearDown() override { ResetCompanionServices(); }

    void Link(const QString& name) {
        // QFile::link does not replace an existing file, so the old entry is removed first.
        QFile::remove(bin.path() + "/" + name);
        ASSERT_TRUE(QFile::link(child, bin.path() + "/" + name));
    }
    // The program's file exists but cannot be started.
    void Broken(const QString& name) {
        // Without this the name would still be a link, and the write below would go through it
        // into the child program itself.
        QFile::remove(bin.path() + "/" + name);
        QFile f(bin.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a program\n");
        f.close();
        // With the execute right the file still passes for a program, so the command gets beyond
        // its check for a missing one and fails only at the start.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Reads the child's record and deletes it, so the next call sees only what later starts have
    // written. The list is empty when no record exists.
    QStringList Record() {
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QFile::remove(record);
        return lines;
    }
    // Gives the texts of the boxes shown since the last Clear. Comparing the whole list with one
    // text therefore also proves that no second box came up.
    QStringList Boxes() const {
        QStringList out;
        for (const auto& b : boxes.Boxes()) out << b.text;
        return out;
    }
    // A building the energy method accepts: general floors in steel.
    void EnergyReady() {
        kvtest::SetSpans({6000}, {5000});
        kvtest::SetFloors({0, 3500, 3500, 3500});
        KaiKind[0] = {1, 0};
        KaiKind[1] = {1, 0};
        KaiKind[2] = {1, 0};
        KaiKind[3] = {1, 1};
        // Each setting from here on is undone by one row of Preconditions: seismic force 2, period
        // 1, directions 1 and a zero check value each bring a refusal of their own. All of them
        // must hold for the computation to run.
        GlobalOpt[kOptSeismicForce] = 0;
        GlobalOpt[kOptPeriod] = 2;
        AddCond[kAddDirs] = 0;
        KenteiMax[0][0] = 80;
        KenteiMax[1][0] = 75;
    }

    QString child;
    // Declared before the environment holders, so it is destroyed after them: the variables are
    // restored before the folder they name is deleted.
    QTemporaryDir bin;
    QString record;
    std::unique_ptr<TEnv> binEnv, recordEnv, keysEnv, existsEnv;
    TFakeHost host;
    // Built from host, so it must stay declared after it.
    TCommandSet units{host};
    kv::TBoxAnswerer boxes;
    std::vector<TRunSeen> runs;
};

// One row of the table: setup changes the ready state in one respect, command runs one menu
// command, and message is the full text of the only box expected.
struct PreconditionCase {
    const char* name;
    std::function<void(CompanionsTest&)> setup;
    std::function<void(TCommandSet&)> command;
    const char* message; // UTF-8; empty: no refusal
};

// Each row starts from the ready state and spoils it. A refusal must show one box, start nothing,
// prepare nothing and leave no hand-over file; a row without a message must start its program
// once.
TEST_F(CompanionsTest, Preconditions) {
    const auto viewer = [](TCommandSet& u) { u.Outside.Viewer1Click(); };
    const auto tools = [](TCommandSet& u) { u.Outside.Tools1Click(); };
    const auto wind = [](TCommandSet& u) { u.Outside.Wind1Click(); };
    const auto report = [](TCommandSet& u) { u.Outside.RunReport1Click(); };
    const auto energy = [](TCommandSet& u) { u.Outside.Energy1Click(); };
    // The option asks for wind and the second entry says that wind results exist. Both are needed,
    // and the first two wind rows clear one each.
    const auto windOn = [](CompanionsTest&) {
        GlobalOpt[kOptWindCase] = 1;
        DesignOptA[kDesWindCase] = 1;
    };
    // The texts are compared whole, so punctuation counts: some end with a full stop and others,
    // such as the one for the missing wind program, do not.
    const PreconditionCase cases[] = {
        {"viewer without loads", [](CompanionsTest&) { bRsltCalc = false; }, viewer,
         "準備計算まで実行してください。"},
        {"viewer after an edit", [](CompanionsTest&) { nModPre = 1; }, viewer,
         "データが変更されています。再度計算を実行してください。"},
        {"viewer missing", [](CompanionsTest& t) { QFile::remove(t.bin.path() + "/KV6View"); }, viewer,
         "KV6View.exe が見つかりません。"},
        {"tools after a load edit", [](CompanionsTest&) { nModCalc = 2; }, tools,
         "データが変更されています。再度計算を実行してください。"},
        {"tools without stresses", [](CompanionsTest&) { nModStr = 1; }, tools,
         "応力計算まで実行してください。"},
        {"tools missing", [](CompanionsTest& t) { QFile::remove(t.bin.path() + "/KV6Tools"); }, tools,
         "KV6Tools.exe が見つかりません。"},
        // Wind switched off: only its own message, even with older wind results and stale stages.
        {"wind off",
         [](CompanionsTest&) {
             GlobalOpt[kOptWindCase] = 0;
             DesignOptA[kDesWindCase] = 1;
             bRsltStr = false;
         },
         wind, "風荷重の計算を「行わない」とされています ( 建物の基本情報 ) 。"},
        {"wind without its results",
         [](CompanionsTest&) {
             GlobalOpt[kOptWindCase] = 1;
             DesignOptA[kDesWindCase] = 0;
         },
         wind, "風荷重時の計算結果がありません。"},
        {"wind without stresses",
         [windOn](CompanionsTest& t) {
             windOn(t);
             bRsltStr = false;
         },
         wind, "応力計算まで実行してください。"},
        {"wind after an edit",
         [windOn](CompanionsTest& t) {
             windOn(t);
             nModStr = 1;
         },
         wind, "データが変更されています。再度計算を実行してください。"},
        {"wind missing",
         [windOn](CompanionsTest& t) {
             // Wind is made ready first, so that the removed program is the only thing left to
             // refuse.
             windOn(t);
             QFile::remove(t.bin.path() + "/KV6Wind");
         },
         wind, "KV6Wind.exe が見つかりません"},
        {"diagnosis with stale frames", [](CompanionsTest&) { nModPre = 1; }, report,
         "応力計算まで実行してください"},
        {"diagnosis without RC columns", [](CompanionsTest&) { DesignOptA[kDesRCColumns] = 0; }, report,
         "RC柱が一つもありません"},
        {"energy without ultimate",
         [](CompanionsTest& t) {
             // The accepted building comes first and one condition is broken after it; in the
             // other order EnergyReady could set the broken value right again.
             t.EnergyReady();
             nModEx = 1;
         },
         energy, "保有水平耐力の計算まで実行してください"},
        {"energy with Ci",
         [](CompanionsTest& t) {
             t.EnergyReady();
             GlobalOpt[kOptSeismicForce] = 2;
         },
         energy, "1次設計の地震力はAi分布としてください"},
        {"energy with entered period",
         [](CompanionsTest& t) {
             t.EnergyReady();
             GlobalOpt[kOptPeriod] = 1;
         },
         energy, "固有周期は「自動計算（固有値解析）」としてください"},
        {"energy one direction",
         [](CompanionsTest& t) {
             t.EnergyReady();
             AddCond[kAddDirs] = 1;
         },
         energy, "保有水平耐力の計算はXYの両方向行ってください"},
        {"energy without check values",
         [](CompanionsTest& t) {
             t.EnergyReady();
             KenteiMax[1][0] = 0;
         },
         energy, "再度計算を実行してください"},
        {"energy RC basement, steel floors, RC top",
         [](CompanionsTest& t) {
             t.EnergyReady();
             // RC on floor 0 is let through, as is the RC of floor 3 that EnergyReady sets, so
             // this row expects a start.
             KaiKind[0] = {0, 1};
         },
         energy, ""},
        {"energy RC penthouse below the top",
         [](CompanionsTest& t) {
             t.EnergyReady();
             // Floor 2 has floor 3 above it, so RC is refused here although the row before passes
             // with RC on floors 0 and 3.
             KaiKind[2] = {2, 1};
         },
         energy, "一般階がS造以外になっている建物は計算できません"},
        {"energy without a steel general floor",
         [](CompanionsTest& t) {
             t.EnergyReady();
             // With these three changed, no floor is left with the pair {1, 0} of a steel general
             // floor, and the refusal has a text of its own.
             KaiKind[0] = {0, 0};
             KaiKind[1] = {0, 0};
             KaiKind[2] = {0, 0};
         },
         energy, "S造以外の建物は計算できません"},
    };
    for (const PreconditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows change globals, links and services, so each needs a full new start. The fresh
        // work folder also gives the file checks below their meaning.
        SetUp();
        // Must come before the row's setup: the diagnosis row without RC columns sets it back to
        // 0, and the other diagnosis row needs it above 0 to reach its own refusal.
        DesignOptA[kDesRCColumns] = 4;
        int prepared = 0;
        // Counts the calls and reports success, so the accepted energy row starts its program
        // without a real computation.
        CompanionServices().StartEng = [&] { return ++prepared > 0; };
        c.setup(*this);
        boxes.Clear();
        runs.clear();
        c.command(units);
        // Tests the first character, so an empty text marks the row that must be accepted.
        if (*c.message) {
            EXPECT_EQ(Boxes(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(runs.empty());
            EXPECT_EQ(prepared, 0);
            EXPECT_FALSE(QFileInfo::exists(strWorkBase));
            EXPECT_FALSE(QFileInfo::exists(WindHandOverFile()));
            EXPECT_FALSE(QFileInfo::exists(EngModelFile()));
        } else {
            EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('|').toStdString();
            EXPECT_EQ(runs.size(), 1u);
        }
    }
}

TEST_F(CompanionsTest, ViewerGetsTheBasePathAndItsFileOnlyWhileItRuns) {
    // Shown beforehand, so that its hiding during the run and its return afterwards can both be
    // seen.
    TShownToolWindow tool;

    units.Outside.Viewer1Click();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arguments, QStringList{strWorkBase});
    EXPECT_FALSE(runs[0].windowVisible);
    EXPECT_FALSE(runs[0].windowEnabled);
    EXPECT_FALSE(runs[0].toolVisible);
    EXPECT_TRUE(runs[0].exchangeExists);
    // The low byte comes first: 0x0a + 0x39 * 256 = 10 + 14592 = 14602.
    EXPECT_EQ(runs[0].exchange.left(2), QByteArray("\x0a\x39", 2)); // 14602
    const QStringList seen = Record();
    EXPECT_TRUE(seen.contains("arg=" + strWorkBase));
    EXPECT_TRUE(seen.contains("exists:" + strWorkBase + "=1"));
    // The base path is the only argument; a second one would add another "arg=" line.
    EXPECT_EQ(seen.filter("arg=").size(), 1);
    EXPECT_FALSE(QFileInfo::exists(strWorkBase));
    EXPECT_TRUE(host.Window.isVisible());
    EXPECT_TRUE(host.Window.isEnabled());
    EXPECT_TRUE(tool.Visible());
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(CompanionsTest, FailedStartRestoresTheWindowAndDeletesTheFile) {
    // A broken program is used because a missing one is refused before the exchange file is
    // written. Here the file exists when the start fails, so its removal is put to the test.
    Broken("KV6View");
    units.Outside.Viewer1Click();
    EXPECT_EQ(Boxes(), QStringList{"プロセスの起動に失敗しました"});
    // The wrapper notes a run before it tries the start, so a failed start counts too.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].exchangeExists);
    EXPECT_FALSE(QFileInfo::exists(strWorkBase));
    EXPECT_TRUE(host.Window.isVisible());
    EXPECT_TRUE(host.Window.isEnabled());

    // The tools program's value is read back after a failed start as well.
    Broken("KV6Tools");
    // Written by the test, since the broken program cannot reply. The value is 65536 + 7, so a
    // read of the full width would not give 7.
    ASSERT_TRUE(kv::WriteRegInt(kImportKey, "BeamGroup", 0x10007)); // low 16 bits: 7
    boxes.Clear();
    units.Outside.Tools1Click();
    EXPECT_EQ(Boxes(), QStringList{"プロセスの起動に失敗しました"});
    EXPECT_EQ(nBeamGroup, 7);
    EXPECT_FALSE(QFileInfo::exists(strWorkBase));
}

TEST_F(CompanionsTest, ToolsGroupComesBackAndGoesIntoTheNextFile) {
    nFootA = nFootB = 0;
    nBeamGroup = 1;
    // The form is key, value name and value parted by bars; the child writes it to the registry as
    // its answer.
    TEnv reply("KV_CHILD_REPLY", kImportKey + "|BeamGroup|3");
    units.Outside.Tools1Click();
    EXPECT_TRUE(Boxes().isEmpty());
    // The answer is taken over after the run, while the file of that same run still holds the old
    // group 1.
    EXPECT_EQ(nBeamGroup, 3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].windowVisible);
    // Without foundations the group is the file's last field.
    EXPECT_EQ(runs[0].exchange.right(2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(runs[0].exchange.left(2), QByteArray("\x65\x00", 2)); // 101

    // An empty reply makes the child write nothing. This holder saved the reply above and is
    // destroyed before it, so the variable ends as it was before the test.
    TEnv silent("KV_CHILD_REPLY", "");
    // The first run left its 3 here; without the deletion the second read would find it, and the
    // case of a missing value would not be tried.
    ASSERT_TRUE(kv::DeleteRegKey(kImportKey));
    units.Outside.Tools1Click();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].exchange.right(2), QByteArray("\x03\x00", 2));
    // No value, no key: the group stays and the key is not created.
    EXPECT_EQ(nBeamGroup, 3);
    EXPECT_FALSE(kv::RegKeyExists(kImportKey));
    EXPECT_FALSE(QFileInfo::exists(strWorkBase));
}

// The registry values the wind, diagnosis and energy programs see.
void ExpectPrinterValues(const QStringList& seen) {
    const QString p = "reg:" + kPrinterKey + "\\";
    const QStringList expected = {p + "FontSize=int:11",  p + "SmallFontSize=int:8", p + "LeftMargin=int:20",
                                  p + "TopMargin=int:15", p + "LineSpace=int:3",     p + "Reverse=int:1",
                                  p + "Scale1=int:2",     p + "Scale2=int:8",        p + "PrnNewPage=int:4",
                                  p + "BoldWidth=int:5",  p + "FrameWall=int:6",     p + "Frame2=int:1",
                                  p + "Frame5=int:0"};
    for (const QString& line : expected) EXPECT_TRUE(seen.contains(line)) << line.toStdString();
    // The list above has 13 entries, so a further value under the printer key would fail here.
    EXPECT_EQ(seen.filter(p).size(), 13);
    // These programs get only a switch as argument; the path of the work files reaches them
    // through this value.
    EXPECT_TRUE(seen.contains("reg:" + kAddInKey + "\\TempFile=str:" + strWorkBase));
}

// Gives the printer settings the values that ExpectPrinterValues looks for, so the two must be
// changed together. The base SetUp runs first because it makes a new model.
class CompanionsRegistryTest : public CompanionsTest {
protected:
    void SetUp() override {
        CompanionsTest::SetUp();
        nFontSize = 11;
        nSmallFontSize = 8;
        nLeftMargin = 20;
        nTopMargin = 15;
        nLineSpace = 3;
        bReverse = true;
        // Both factors are exact in binary, so ten times the value is a true half and the rounding
        // rule itself is tested.
        PrnScale1 = 0.25f; // 2.5: the half goes to the even 2
        PrnScale2 = 0.75f; // 7.5: to the even 8
        nNewPage = 4;
        nBoldLine = 5;
        nFrameWall = 6;
        PrnFrame.fill(false);
        // One frame on and the rest off: Frame2 must arrive as 1 and Frame5 as 0.
        PrnFrame[2] = true;
    }
};

TEST_F(CompanionsRegistryTest, WindProgramSeesThePrinterValuesAndItsFile) {
    GlobalOpt[kOptWindCase] = 1;
    DesignOptA[kDesWindCase] = 1;
    units.Outside.Wind1Click();
    EXPECT_TRUE(Boxes().isEmpty());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arguments, QStringList{"/W"});
    EXPECT_FALSE(runs[0].windowVisible);
    const QStringList seen = Record();
    ExpectPrinterValues(seen);
    EXPECT_TRUE(QFileInfo::exists(WindHandOverFile())); // stays after the run
}

TEST_F(CompanionsRegistryTest, DiagnosisPreparesOnceAndTakesThePageValuesBack) {
    TShownToolWindow tool;
    DesignOptA[kDesRCColumns] = 2;
    int prepared = 0;
    CompanionServices().StartRep = [&] {
        ++prepared;
        return true;
    };
    // The values that come back go into 54 to 57; this neighbour must keep its 41.
    RepCond[53] = 41;
    // Several answers are parted by semicolons. Contents0 to Contents2 end in RepCond 54 to 56 and
    // Page in 57.
    TEnv reply("KV_CHILD_REPLY", kAddInKey + "|Contents0|1;" + kAddInKey + "|Contents1|0;" + kAddInKey +
                                     "|Contents2|1;" + kAddInKey + "|Page|12");
    units.Outside.RunReport1Click();
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(bRsltRep);
    EXPECT_EQ(nModRep, 0);
    EXPECT_EQ(host.Messages,
              (QStringList{"clear", "0:耐震診断を行っています。", "1:耐震診断を終了しました。"}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arguments, QStringList{"/R"});
    // Only disabled: the window stays on the screen.
    EXPECT_TRUE(runs[0].windowVisible);
    EXPECT_FALSE(runs[0].windowEnabled);
    EXPECT_TRUE(runs[0].toolVisible);
    ExpectPrinterValues(Record());
    EXPECT_EQ(RepCond[54], 1);
    EXPECT_EQ(RepCond[55], 0);
    EXPECT_EQ(RepCond[56], 1);
    EXPECT_EQ(RepCond[57], 12);
    EXPECT_EQ(RepCond[53], 41);
    EXPECT_TRUE(QFileInfo::exists(ReportHandOverFile()));

    // Without change: no second preparation, the program starts again.
    TEnv silent("KV_CHILD_REPLY", "");
    RepCond[54] = 9;
    // The silent child writes nothing, so the first run's values are still in the registry. Only
    // this one is removed, which is why item 54 keeps its 9 while item 56 is read again as 1.
    ASSERT_TRUE(kv::DeleteRegValue(kAddInKey, "Contents0"));
    units.Outside.RunReport1Click();
    // The first run left the result valid and nModRep at 0, so the preparation is skipped and only
    // the program starts.
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(RepCond[54], 9); // a missing value leaves the item as it was
    EXPECT_EQ(RepCond[56], 1);

    // A change of the information prepares again.
    nModRep = 1;
    units.Outside.RunReport1Click();
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(CompanionsRegistryTest, FailedPreparationStartsNothingWithoutEarlierResults) {
    DesignOptA[kDesRCColumns] = 2;
    bRsltRep = false;
    CompanionServices().StartRep = [] { return false; };
    units.Outside.RunReport1Click();
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(bRsltRep);
    EXPECT_EQ(host.Messages.last(), "5:耐震診断中にエラーが発生しました。");
    // The wait cursor is taken back after a failure as well.
    EXPECT_EQ(host.Cursor, (QList<bool>{true, false}));

    // An earlier success is handed over again.
    bRsltRep = true;
    nModRep = 1;
    units.Outside.RunReport1Click();
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(bRsltRep);
    // The count stays up because the preparation failed again; the older result was handed over,
    // and the next command will prepare once more.
    EXPECT_EQ(nModRep, 1);
}

TEST_F(CompanionsRegistryTest, EnergyComputesThenStartsWithW77) {
    EnergyReady();
    int computed = 0;
    // Takes the place of the real computation and counts its calls, so the second click below can
    // show that a current result is not computed again.
    CompanionServices().StartEng = [&] { return ++computed > 0; };
    units.Outside.Energy1Click();
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(computed, 1);
    EXPECT_TRUE(bRsltEng);
    EXPECT_EQ(host.Messages, (QStringList{"clear", "0:エネルギー法による検証を行っています。",
                                          "1:エネルギー法の計算を終了しました。"}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arguments, QStringList{"/R"});
    EXPECT_TRUE(runs[0].windowVisible);
    ExpectPrinterValues(Record());
    EXPECT_TRUE(QFileInfo::exists(EngModelFile()));
    units.Outside.Energy1Click();
    EXPECT_EQ(computed, 1);
}

// The program's own computation with a work file missing: the I/O message
// once, the failure line, nothing started; with an earlier result its W78
// stays as it was and is handed over again.
TEST_F(CompanionsRegistryTest, EnergyFileErrorIsShownOnceAndReportedAsFailure) {
    EnergyReady();
    bRsltEng = false;
    units.Outside.Energy1Click();
    EXPECT_EQ(Boxes().size(), 1) << Boxes().join('\n').toStdString();
    EXPECT_FALSE(bRsltEng);
    EXPECT_EQ(host.Messages.last(), "5:エネルギー法の計算中にエラーが発生しました。");
    EXPECT_TRUE(runs.empty());

    const QString w78 = WorkFileName(kEngResultFile);
    {
        // The block closes the file at its end, so the bytes are written out before the command
        // runs.
        QFile f(w78);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier result");
    }
    bRsltEng = true;
    // Marks the earlier result as stale; with a count of 0 the computation would be skipped and
    // its failure not reached.
    nModEng = 1;
    units.Outside.Energy1Click();
    // The boxes were not cleared in between, so two means one for each click.
    EXPECT_EQ(Boxes().size(), 2);
    EXPECT_EQ(host.Messages.last(), "5:エネルギー法の計算中にエラーが発生しました。");
    QFile f(w78);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier result"));
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(CompanionsTest, AFailedHandOverWriteStartsNothing) {
    GlobalOpt[kOptWindCase] = 1;
    DesignOptA[kDesWindCase] = 1;
    // The folder "missing" is not created, so the hand-over file cannot be opened for writing.
    strWorkBase = kvtest::UseFreshWorkFolder() + "/missing/KVE1";
    EXPECT_THROW(units.Outside.Wind1Click(), kv::EInOutError);
    EXPECT_THROW(units.Outside.Viewer1Click(), kv::EInOutError);
    EXPECT_TRUE(runs.empty());
    // The file is written before the registry values, so a failed write leaves no key behind that
    // names it.
    EXPECT_FALSE(kv::RegKeyExists(kAddInKey));
    EXPECT_TRUE(host.Window.isEnabled());
}

TEST_F(CompanionsTest, ReportInformationNeedsAStoreyAndCountsItsChange) {
    int shown = 0;
    bool changes = false;
    // The answer is captured by reference, so the test can turn it from no change to a change
    // without setting the service again.
    CompanionServices().EditReportInfo = [&](QWidget* owner) {
        EXPECT_EQ(owner, &host.Window);
        ++shown;
        return changes;
    };
    ASSERT_EQ(JikuKaiNum[2], 0);
    units.Input.RepData1Click();
    EXPECT_EQ(Boxes(), QStringList{"階数が 0 になっています"});
    EXPECT_EQ(shown, 0);

    kvtest::SetFloors({0, 3500});
    nModRep = 0;
    nModify = 0;
    units.Input.RepData1Click();
    EXPECT_EQ(shown, 1);
    // Closing the dialog without a change must not mark the diagnosis results as stale.
    EXPECT_EQ(nModRep, 0);
    changes = true;
    units.Input.RepData1Click();
    EXPECT_EQ(nModRep, 1);
    EXPECT_EQ(nModify, 1);
}

TEST_F(CompanionsTest, EchoWritesAndReloadsTheCurrentFloor) {
    int written = 0;
    // A counter takes the place of the service, so this shows only that the command calls it once
    // and brings up no box.
    CompanionServices().MakeEchoPrint = [&] { ++written; };
    units.Document.Echo1Click();
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(Boxes().isEmpty());
}

} // namespace
