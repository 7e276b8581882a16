// KVW2's secondary-member commands: the hand-over file of KVW2Tools, the run
// of the tools stand-in with what it reports back, and the files of the
// companion design programs.
#include "common/gui/ToolData.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTreeWidget>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Registry key of the BeamGroup value. One test leaves a stale number here before the command
// runs, another checks that nothing appears here.
const QString kImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Import");

// Little-endian bytes of the expected file.
struct TBytes {
    // Each writer appends at the end, so the order of the calls is the field order of the file,
    // and b.size() is the offset of the next field.
    QByteArray b;
    void I16(int v) { Raw(static_cast<int16_t>(v)); }
    void I32(int v) { Raw(static_cast<int32_t>(v)); }
    void F32(float v) { Raw(v); }
    void U8(int v) { b.append(static_cast<char>(v)); }
    // A zero-terminated text of width bytes (ASCII or code page 932 given).
    void Text(const QByteArray& s, int width) {
        // s must not be longer than width, or the fields behind it shift. At exactly width there
        // is no room left for the closing zero. "B1;0" in 11 bytes is four characters and seven
        // zeros.
        b.append(s);
        b.append(QByteArray(width - s.size(), '\0'));
    }
    template <class T> void Raw(T v) {
        // T fixes the field width, which is why I16 and I32 cast first. The bytes come out in the
        // host's own order, so they match the file on a little-endian machine.
        char c[sizeof(T)];
        std::memcpy(c, &v, sizeof(T));
        b.append(c, sizeof(T));
    }
};

// Tries the folders in order and returns the first that holds an executable KVW2Tools. An empty
// result means none was found; callers assert on it before they use the path.
QString BinFolder() {
    for (const QString& folder :
         {qEnvironmentVariable("KV_TEST_BIN"), qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
          QCoreApplication::applicationDirPath() + "/../bin"})
        if (!folder.isEmpty() && QFileInfo(folder + "/KVW2Tools").isExecutable())
            return QFileInfo(folder).absoluteFilePath();
    return QString();
}

// Same search for the helper program, but the result is the path of the file itself, not its
// folder.
QString ChildProgram() {
    for (const QString& folder :
         {qEnvironmentVariable("KV_TEST_BIN"), QCoreApplication::applicationDirPath()})
        if (!folder.isEmpty() && QFileInfo(folder + "/kv_test_child").isExecutable())
            return QFileInfo(folder + "/kv_test_child").absoluteFilePath();
    return QString();
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file shows up as a failed
    // comparison in the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FileLines(const QString& path) {
    QStringList l = QString::fromUtf8(FileBytes(path)).split('\n');
    // The newline that ends the last line makes split give one empty piece more: "a\nb\n" becomes
    // a, b and "". Dropping it also turns an empty file into an empty list.
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

// An executable file that no system can start.
void WriteUnstartable(const QString& path) {
    QFile f(path);
    // ASSERT leaves just this helper on failure; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(64, '\x7f'));
    f.close();
    // With the execute permission set, the file passes for a program and the failure comes from
    // the start itself, not from the search for it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The fixture's building: X1-X2 6000 mm, Y1-Y3 4000 + 3000 mm, floors 1F,
// 2F and RF, one sub-beam row, one floor-load row with snow 1 in direction
// 2, slab, section and footing entries.
class WallToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the main form is built, so that the form starts without values stored
        // by an earlier test.
        kv::DeleteRegKey("\\SOFTWARE");
        form = std::make_unique<TMainForm>(QStringList{});
        ASSERT_TRUE(form->Started());
        // The builder lives just through SetUp; the tests work on the global tables it has filled.
        kvw2test::TWallBuilding b;
        b.Axes({6000}, {4000, 3000}).Floors({"1F", "2F", "RF"});
        SpanLen[kStoreyHeightBase + 0] = 3100;
        SpanLen[kStoreyHeightBase + 1] = 2900;
        // Every item gets its own value, 1 to 39 and 100 to 138, so a skipped, swapped or shifted
        // item changes the file.
        for (int i = 0; i < 39; ++i) {
            MatOpt[i] = static_cast<int16_t>(i + 1);
            GlobalOpt[i] = static_cast<int16_t>(100 + i);
        }
        // The number is the highest index, not a count: 0 means one row. nSlabList below works the
        // same way.
        nSubBeamList = 0;
        SubBeamList[0].fill(0);
        SubBeamList[0][0] = 150;
        // The first and the last of the 20 items are set, the last one negative, so both ends of
        // the row and the sign are checked.
        SubBeamList[0][19] = -3;
        SubBeamName = {QStringLiteral("B1;0")};
        nSlabList = 0;
        SlabList[0] = kv::SlabLoad{};
        SlabList[0].Room = QStringLiteral("事務室");
        SlabList[0].Mark = {0, -1, -1};
        SlabList[0].LoadName[0] = QStringLiteral("仕上");
        SlabList[0].DeadLoad[0] = {120, 7};
        SlabList[0].LiveLoad = {290, 180, 80, 0};
        SlabList[0].TotalLoad = {410, 300, 200, 600, 400};
        SlabList[0].CalcOpt = true;
        SlabList[0].Snow = 1;
        SlabList[0].XY = 2;
        SlabList[0].Thick = 150;
        SlabName = {QStringLiteral("S1;0")};
        WallName = {QStringLiteral("W18;1"), QStringLiteral("W15;2")};
        // Lets the footing entries travel with the building; with 0 here the file carries none.
        BetaOpt[kBetaKind] = 1;
        // Footings are counted from 1: the single entry stands in FootBList[1], and the maximum is
        // also the count written to the file.
        nFootBMax = 1;
        FootBList[1].Name = QStringLiteral("F1");
        FootBList[1].Data.fill(0);
        FootBList[1].Data[0] = 1;
        FootBList[1].Data[2] = 450;
        FootBList[1].Data[7] = 80;
        nMaxBeam = 300;
        // Results present and nothing modified is the state in which the tools may start. The
        // refusal test spoils one of these conditions at a time.
        bRsltPre = bRsltCalc = bRsltStr = true;
        nModPre = nModCalc = nModStr = 0;
        nModGeom = 0;
        // Drops boxes raised while the form was set up, so that the tests see those of their own
        // command.
        boxes.Clear();
    }

    // The file the fixture's building must give, field by field.
    static QByteArray Expected(bool footings) {
        TBytes e;
        // The format version. The refusal test changes this first byte to 100.
        e.I16(101);
        e.I32(300);
        // Highest indexes for X, Y and floors: two X axes give 1, three Y axes and three floors
        // give 2 each.
        e.I32(1);
        e.I32(2);
        e.I32(2);
        // Each list begins with 0 and then holds the single spans, not running sums: Y3 is written
        // as 3000 although it lies at 7000.
        for (float v : {0.0f, 6000.0f}) e.F32(v);
        for (float v : {0.0f, 4000.0f, 3000.0f}) e.F32(v);
        for (float v : {0.0f, 3100.0f, 2900.0f}) e.F32(v);
        for (const char* n : {"X1", "X2", "Y1", "Y2", "Y3", "1F", "2F", "RF"}) e.Text(n, 5);
        for (int i = 0; i < 39; ++i) e.I16(i + 1);
        // Highest index of the sub-beam rows, as 16 bits; the 20 values of the one row follow.
        e.I16(0);
        e.I16(150);
        for (int i = 1; i < 19; ++i) e.I16(0);
        e.I16(-3);
        // Here a true count, 32 bits wide, unlike the highest index written for the rows above.
        e.I32(1);
        e.Text("B1;0", 11);
        e.I16(0);
        // The floor-load row: 224 bytes.
        const int rowStart = e.b.size();
        e.Text("\x8e\x96\x96\xb1\x8e\xba", 21); // 事務室
        for (int v : {0, -1, -1}) e.I16(v);
        e.Text("\x8e\x64\x8f\xe3", 21); // 仕上
        for (int i = 1; i < 7; ++i) e.Text("", 21);
        e.I16(120);
        e.I16(7);
        for (int i = 1; i < 7; ++i) {
            e.I16(0);
            e.I16(0);
        }
        for (int v : {290, 180, 80, 0}) e.I16(v);
        for (int v : {410, 300, 200, 600, 400}) e.I16(v);
        e.U8(1);
        e.U8(12); // snow 1, direction 2
        e.I16(150);
        // 21 for the room, 6 for the marks, 7 x 21 for the load names, 7 x 4 for the dead loads, 8
        // live, 10 total, two single bytes and 2 for the thickness make 224.
        EXPECT_EQ(e.b.size() - rowStart, 224);
        e.I32(1);
        e.Text("S1;0", 11);
        e.I32(2);
        e.Text("W18;1", 11);
        e.Text("W15;2", 11);
        for (int i = 0; i < 39; ++i) e.I16(100 + i);
        // The count is written in both cases; without footings it is 0 and ends the file.
        e.I32(footings ? 1 : 0);
        if (footings) {
            // Ten Integers: used, projections 0 and 450, ..., cover 80 at item 7.
            e.Text("F1", 11);
            for (int v : {1, 0, 450, 0, 0, 0, 0, 80, 0, 0}) e.I32(v);
        }
        return e.b;
    }

    kv::TBoxAnswerer boxes;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(WallToolsTest, HandOverFileByteForByte) {
    const QString path = kvtest::TempRoot() + "/handover";
    WriteWallToolsExchangeFile(path);
    // Compared as hex text, so that a failure prints readable bytes.
    EXPECT_EQ(FileBytes(path).toHex().toStdString(), Expected(true).toHex().toStdString());
    // Without continuous footings under the building no footing travels.
    BetaOpt[kBetaKind] = 0;
    // Writes to the same path again, so the shorter file must fully replace the longer one.
    WriteWallToolsExchangeFile(path);
    EXPECT_EQ(FileBytes(path).toHex().toStdString(), Expected(false).toHex().toStdString());
}

TEST_F(WallToolsTest, StandInReadsTheBuildingAndReportsTheBeamGroup) {
    const QString bin = BinFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KVW2Tools is not built";
    const kvtest::TEnvSetting binDir("KV_BIN_DIR", bin.toUtf8());
    const QString list = kvtest::TempRoot() + "/tools list.txt";
    const kvtest::TEnvSetting listing("KVW2TOOLS_LIST", list.toUtf8());
    const kvtest::TEnvSetting group("KVW2TOOLS_BEAMGROUP", "7");
    // A work base with blanks reaches the program as one argument.
    const QString folder = kvtest::TempRoot() + "/work base";
    QDir().mkpath(folder);
    strWorkBase = folder + "/KVE 1";
    // Cleared first, so the 7 expected below can only come from this run.
    nBeamGroup = 0;
    StartToolsProgram(*form);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    const QStringList lines = FileLines(list);
    // Axes are listed by position, the sum of the spans: Y3 is 4000 + 3000 = 7000. The top floor
    // has no storey above it and shows a dash for its height.
    for (const char* want : {"X軸\tX1\t0", "X軸\tX2\t6000", "Y軸\tY3\t7000", "階\t1F\t3100", "階\t2F\t2900",
                             "階\tRF\t-", "床荷重\t事務室", "連続基礎\tF1"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(want))) << want << "\n"
                                                             << lines.join('\n').toStdString();
    EXPECT_EQ(nBeamGroup, 7);
    // The hand-over file must be gone once the command is done.
    EXPECT_FALSE(QFileInfo::exists(strWorkBase));
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(WallToolsTest, RefusalsAndAFailedStart) {
    const QString dir = kvtest::TempRoot() + "/fakebin";
    QDir().mkpath(dir);
    const kvtest::TEnvSetting binDir("KV_BIN_DIR", dir.toUtf8());
    struct TCase {
        bool program;
        int modCalc, modStr;
        bool rsltStr;
        const char* message;
    };
    // Each row breaks one condition and leaves the others good, so the message names the check
    // that stopped the command. Changed and absent stress results share one message.
    const TCase cases[] = {
        {false, 0, 0, true, "KVW2Tools.exe が見つかりません。"},
        {true, 1, 0, true, "データが変更されています。再度計算を実行してください。"},
        {true, 0, 1, true, "応力計算まで実行してください。"},
        {true, 0, 0, false, "応力計算まで実行してください。"},
        // The file is there but cannot be started: an earlier run's value
        // is not taken.
        {true, 0, 0, true, "プロセスの起動に失敗しました"},
    };
    for (const TCase& c : cases) {
        // Removed in every round, so that a program from an earlier case cannot decide this one.
        QFile::remove(dir + "/KVW2Tools");
        if (c.program) WriteUnstartable(dir + "/KVW2Tools");
        nModCalc = c.modCalc;
        nModStr = c.modStr;
        bRsltStr = c.rsltStr;
        // A leftover of an earlier run. nBeamGroup must stay 0 below, which shows that a refused
        // or failed start does not pick up this 5.
        ASSERT_TRUE(kv::WriteRegInt(kImportKey, "BeamGroup", 5));
        nBeamGroup = 0;
        boxes.Clear();
        StartToolsProgram(*form);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(nBeamGroup, 0) << c.message;
        EXPECT_FALSE(QFileInfo::exists(strWorkBase)) << c.message;
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(WallToolsTest, StandInRefusesABadHandOverFile) {
    const QString bin = BinFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KVW2Tools is not built";
    const QString list = kvtest::TempRoot() + "/list.txt";
    const kvtest::TEnvSetting listing("KVW2TOOLS_LIST", list.toUtf8());
    const QString path = kvtest::TempRoot() + "/handover";
    const QByteArray good = Expected(true);
    struct TCase {
        const char* what;
        QByteArray bytes;
        int code;
    };
    QByteArray version = good, floors = good, footings = good;
    version[0] = 100;
    // Skips the version (2 bytes), the beam maximum (4) and the X and Y indexes (8) to byte 14,
    // the low byte of the highest floor index, which was 2.
    floors[2 + 4 + 8] = 9; // highest floor index 9: ten floors
    // Cuts into the last footing value, so everything up to there still reads well.
    footings.chop(1);
    const TCase cases[] = {{"good", good, 0},
                           {"version", version, 3},
                           {"floors", floors, 3},
                           {"short", footings, 3},
                           {"long", good + QByteArray(1, '\0'), 3}};
    for (const TCase& c : cases) {
        // A list left by the case before would hide a refusal that should write none.
        QFile::remove(list);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        int code = -1;
        // True tells that the program ran, even when it refuses the file; its verdict is in code,
        // preset to -1 so that an unset value matches no case.
        ASSERT_TRUE(kv::RunAndWait(bin + "/KVW2Tools", {path}, &code));
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(QFileInfo::exists(list), c.code == 0) << c.what;
    }
    int code = -1;
    ASSERT_TRUE(kv::RunAndWait(bin + "/KVW2Tools", {path + ".missing"}, &code));
    // A file that is not there has its own exit code, apart from the 3 for bad content.
    EXPECT_EQ(code, 2);
    // No run above reports a beam group, not even the good one, as this test does not set
    // KVW2TOOLS_BEAMGROUP.
    EXPECT_FALSE(kv::RegValueExists(kImportKey, "BeamGroup"));
}

// ---------------------------------------------------------------------------
// The companion design programs' files
// ---------------------------------------------------------------------------

namespace {

class WallToolDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::DeleteRegKey("\\SOFTWARE");
        // A folder named after the running test keeps the tests' files apart; what an earlier run
        // left is removed first.
        fDir = kvtest::TempRoot() + "/wtooldata-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(fDir).removeRecursively();
        QDir().mkpath(fDir + "/bin/Tools");
        // The blank in the name checks that paths reach the tools as one argument.
        QDir().mkpath(fDir + "/my data");
    }
    // Creates an empty file, enough where just the name and existence count, and returns its full
    // path. The file is closed when f goes out of scope.
    QString Touch(const QString& name) const {
        QFile f(fDir + "/my data/" + name);
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }
    static void Recent(int n, const QString& path) {
        kv::WriteRegString(kv::kToolRecentKey, QStringLiteral("File%1").arg(n), path);
    }
    static QStringList Recorded(const QString& file) {
        // The started tool runs on its own, so its record is awaited for up to 30 seconds while
        // events are handled. If none appears, the result is an empty list.
        QDeadlineTimer deadline(30000);
        while (!QFileInfo::exists(file) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return FileLines(file);
    }
    kv::TBoxAnswerer boxes;
    QString fDir;
};

} // namespace

TEST_F(WallToolDataTest, RecentFilesOfTheThreeKinds) {
    const QString slab = Touch("slab one.r01");
    const QString footing = Touch("base.R11");
    Recent(1, slab);
    Recent(2, Touch("beam.R02"));
    Recent(3, footing);
    kv::TToolDataDlg dlg(WallToolKinds());
    ASSERT_EQ(dlg.RadTool.size(), 3u);
    // The highest File number comes first, and the R02 file is left out since it belongs to none
    // of the three kinds. Extensions match in either case: .r01 and .R11.
    EXPECT_EQ(dlg.RecentFileName, (QStringList{footing, slab}));
    ASSERT_EQ(dlg.LvFiles->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.LvFiles->topLevelItem(0)->text(0), QStringLiteral("連続基礎の設計"));
    EXPECT_EQ(dlg.LvFiles->topLevelItem(1)->text(0), QStringLiteral("スラブの設計"));
    EXPECT_EQ(dlg.LvFiles->topLevelItem(1)->text(1), QStringLiteral("slab one"));
}

TEST_F(WallToolDataTest, WithoutTheKeyTheListIsEmptyAndTheFileDialogStartsTheTool) {
    const QString child = ChildProgram();
    ASSERT_FALSE(child.isEmpty());
    // The helper stands in for the slab program under the name the dialog starts, and records its
    // arguments.
    ASSERT_TRUE(QFile::link(child, fDir + "/bin/Tools/__Qelar01"));
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (fDir + "/bin").toUtf8());
    const QString record = fDir + "/args.txt";
    const kvtest::TEnvSetting argsFile("KV_CHILD_ARGS_FILE", record.toUtf8());
    // Through the main window's command, as the engineer opens it: both
    // commands in the one tools menu.
    TMainForm form({});
    const QList<QMenu*> menus = form.findChildren<QMenu*>("Tool1");
    ASSERT_EQ(menus.size(), 1);
    EXPECT_TRUE(menus.front()->actions().contains(form.Commands().Action(QStringLiteral("Tools1"))));
    EXPECT_TRUE(menus.front()->actions().contains(form.Commands().Action(QStringLiteral("ToolData1"))));
    // The menu bar shows that one menu, the settings command in it too.
    int shownMenus = 0;
    for (QAction* a : form.menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Tool1")) ++shownMenus;
    EXPECT_EQ(shownMenus, 1);
    QStringList names;
    for (QAction* a : menus.front()->actions()) names << a->objectName();
    EXPECT_TRUE(names.contains(QStringLiteral("EnvSet1"))) << names.join(' ').toStdString();
    QStringList shown;
    form.Hooks().ExecDialog = [&](QDialog& d) {
        // The cast to a reference throws if the command opens some other dialog.
        auto& dlg = dynamic_cast<kv::TToolDataDlg&>(d);
        shown << QString::number(dlg.LvFiles->topLevelItemCount());
        const QString slab = Touch("floor slab 2F.R01");
        // Replaces the file dialog: it notes the first filter offered and answers with a path that
        // has blanks.
        dlg.ChooseFile = [&](const QStringList& filters) {
            shown << filters.value(0);
            return slab;
        };
        dlg.LabelOpen1Click();
        shown << Recorded(record);
        return 0;
    };
    ToolData1Click(form);
    // In order: the count of listed files, the filter, then the two arguments the started program
    // recorded, the path with its blanks still in one piece.
    EXPECT_EQ(shown,
              (QStringList{"0", "スラブの設計(*.R01 *.r01)", "101", fDir + "/my data/floor slab 2F.R01"}));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(WallToolDataTest, AMissingProgramAndAFailedStartAreToldApart) {
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (fDir + "/bin").toUtf8());
    // Just this one program exists in the folder: kind 1 finds its file and fails to start it,
    // kind 2 finds no file at all.
    WriteUnstartable(fDir + "/bin/Tools/__Qelar17");
    const QString beam = Touch("beam.R17");
    kv::TToolDataDlg dlg(WallToolKinds());
    dlg.StartTool(1, beam);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("プロセスの起動に失敗しました"));
    // Cleared so that the second message cannot be mistaken for the first.
    boxes.Clear();
    dlg.StartTool(2, Touch("base.R11"));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("実行ファイルが見つかりません"));
}
