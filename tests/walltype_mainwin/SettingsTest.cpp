// KVW2's settings in the registry: the defaults of an empty registry, the
// values taken only within their range, the report scales' rounding, the
// recent-file list and the plan colours.
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <limits>

using namespace kvw2;

namespace {

// Checks how settings travel between the registry and the running program. A test stores values
// under these keys and builds a TMainForm, which reads them at construction; SaveSettings takes
// the way back and LoadSettings reads again into a live form. Values must therefore be stored
// before the form is built, or be followed by LoadSettings. Screen settings live in the form's own
// objects, while the print settings are globals that outlast it.
const QString kDisplay = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Display");
const QString kPrinter = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Printer");
const QString kRecent = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\RecentFiles");

TEST(WallSettingsTest, EmptyRegistryGivesTheDefaults) {
    TMainForm form({});
    EXPECT_EQ(form.Plan().ZoomNum, 2);
    EXPECT_EQ(form.Settings().ViewMarginX, 50);
    EXPECT_EQ(form.Settings().ViewMarginY, 50);
    EXPECT_EQ(form.Settings().MessageHeight, 120);
    EXPECT_EQ(form.Settings().MessageWidth, 560);
    EXPECT_TRUE(form.Settings().bDocking1);
    // Colours are 0x00BBGGRR with red in the low byte: DC, 14 and 3C are 220, 20 and 60, and FF in
    // the third byte below is blue.
    EXPECT_EQ(form.Settings().WallColor, 0x003C14DC); // (220, 20, 60)
    EXPECT_EQ(form.Settings().BeamColor, 0x00FF0000); // blue
    EXPECT_EQ(form.Settings().SubBeamColor, 0x00008000);
    EXPECT_EQ(form.Settings().SlabColor, 0x00B9FFFF);
    EXPECT_EQ(form.Settings().SelectColor, 0x00FFFF00);
    EXPECT_EQ(nFontSize, 9);
    EXPECT_EQ(nSmallFontSize, 7);
    EXPECT_EQ(nLeftMargin, 20);
    EXPECT_EQ(nTopMargin, 15);
    EXPECT_FLOAT_EQ(PrnScale1, 5.0f);
    EXPECT_FLOAT_EQ(PrnScale2, 5.0f);
    EXPECT_EQ(nWeightRC, 2400);
    EXPECT_EQ(SlabPitch[3], 250);
    EXPECT_EQ(form.Plan().bViewContents,
              (std::array<bool, 9>{true, true, true, false, false, false, false, false, false}));
    EXPECT_EQ(bPrnFrame[6], false);
    EXPECT_EQ(strProgDir, kv::GetMyDocPath() + QStringLiteral("/KelvanePro2/"));
    EXPECT_EQ(form.Documents().NumOldFiles, 0);
    // This item is visible only when there is at least one recent file, as the test with a stored
    // File1 shows.
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("MenuRecentEnd"))->isVisible());
}

// Screen settings at the integer limits are kept to what their dialogs can
// set when they are read: the plan of the sample is scaled from them (a
// margin of INT_MIN overflowed the plan's width).
TEST(WallSettingsTest, ScreenSettingsAtTheirExtremesAreKeptToTheirRanges) {
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    kv::WriteRegInt(kDisplay, "ViewMarginX", lo);
    kv::WriteRegInt(kDisplay, "ViewMarginY", hi);
    kv::WriteRegInt(kDisplay, "AxisLine", hi);
    kv::WriteRegInt(kDisplay, "ModeDlgLeft", hi);
    kv::WriteRegInt(kDisplay, "MsgWidth", hi);
    kv::WriteRegInt(kDisplay, "DispScale", lo);
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    // Too low a margin gives 50, the value an empty registry gives as well; too high a one stops
    // at 100000.
    EXPECT_EQ(form.Settings().ViewMarginX, 50);
    EXPECT_EQ(form.Settings().ViewMarginY, 100000);
    EXPECT_EQ(form.Settings().AxisLine, 2);
    EXPECT_EQ(form.Settings().ModeDlgLeft, 100000);
    EXPECT_EQ(form.Settings().MessageWidth, 100000);
    EXPECT_EQ(form.Settings().nDispScale, 0);
    kv::TBoxAnswerer boxes;
    const QString sample = QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw");
    ASSERT_TRUE(form.DocumentSide().ReadDataFile(sample));
    form.Documents().AfterOpen(sample);
    // The scale and the origin are worked out from the margins read above, so a positive origin
    // shows that the arithmetic stayed in range.
    form.Drawing().UpdateScale();
    EXPECT_GT(form.Drawing().ViewOriginX(), 0);
    // Removed again, so that no later form reads these limits from the registry.
    for (const char* name : {"ViewMarginX", "ViewMarginY", "AxisLine", "ModeDlgLeft", "MsgWidth", "DispScale"})
        kv::DeleteRegValue(kDisplay, QString::fromLatin1(name));
}

// Values out of range are not all treated alike. A message height of 10 is raised to the least
// allowed, 50, and not to the default 120. A zoom of 8 goes back to the default 2 and not to 7,
// the nearest value that is accepted further down.
TEST(WallSettingsTest, ValuesOutsideTheirRange) {
    const struct {
        QString key, name;
        int stored;
    } values[] = {{kDisplay, "MsgHeight", 10}, {kDisplay, "PreviewZoom", 7}, {kDisplay, "Zoom", 8},
                  {kDisplay, "ColorID0", 20},  {kDisplay, "ColorID5", -1},   {kPrinter, "LineSpace", 3},
                  {kPrinter, "GrayColor", -1}};
    for (const auto& v : values) kv::WriteRegInt(v.key, v.name, v.stored);
    TMainForm form({});
    EXPECT_EQ(form.Settings().MessageHeight, 50);
    EXPECT_EQ(PreviewZoom, 0);
    EXPECT_EQ(form.Plan().ZoomNum, 2);
    EXPECT_EQ(form.Settings().ColorID[0], 9);
    EXPECT_EQ(form.Settings().ColorID[5], 14);
    EXPECT_EQ(nLineSpace, 1);
    EXPECT_EQ(nGrayColor, 1);
    // In range they are taken as they are.
    kv::WriteRegInt(kDisplay, "Zoom", 7);
    // Zero is a stored value like any other here, not a missing one, so ColorID[1] must become 0
    // and no default may take its place.
    kv::WriteRegInt(kDisplay, "ColorID1", 0);
    kv::WriteRegInt(kPrinter, "GrayColor", 2);
    // Reads the registry into the same form, replacing what its constructor took from the earlier
    // values.
    form.LoadSettings();
    EXPECT_EQ(form.Plan().ZoomNum, 7);
    EXPECT_EQ(form.Settings().ColorID[1], 0);
    EXPECT_EQ(nGrayColor, 2);
}

// Print settings beyond what the print settings dialog takes are kept to
// its range: no report is laid out with them.
TEST(WallSettingsTest, PrintSettingsKeptToTheDialogsRange) {
    const struct {
        const char* name;
        int stored;
    } values[] = {{"FontSize", 0},         {"SmallFontSize", 2147450879}, {"LeftMargin", -5},
                  {"TopMargin", 268435471}, {"Scale1", 2147483647},        {"Scale2", 1},
                  {"NormalLine", 9},        {"BoldLine", -1},              {"PlanAxis", 40},
                  {"CurveScale", 7}};
    for (const auto& v : values) kv::WriteRegInt(kPrinter, v.name, v.stored);
    TMainForm form({});
    // Print settings end at the nearer end of their range instead of going back to a default: font
    // size 0 becomes 4, where an empty registry gives 9.
    EXPECT_EQ(nFontSize, 4);
    EXPECT_EQ(nSmallFontSize, 36);
    EXPECT_EQ(nLeftMargin, 0);
    EXPECT_EQ(nTopMargin, 100);
    // Scales are stored in tenths. The stored 1 of Scale2 would be 0.1 and is raised to 0.5, while
    // Scale1 stops at 100.
    EXPECT_FLOAT_EQ(PrnScale1, 100.0f);
    EXPECT_FLOAT_EQ(PrnScale2, 0.5f);
    EXPECT_EQ(nNormalLine, 5);
    EXPECT_EQ(nBoldLine, 0);
    EXPECT_EQ(nPlanAxis, 3);
    EXPECT_EQ(nPrnCurveScale, 2);
}

// Scales are saved as whole tenths. 5.25 is exact in binary, so 52.5 is a true half and goes to
// the even 52. 5.35f lies slightly below 5.35; its product 53.499999 must be formed in more than
// float precision to give 53, because in float it becomes 53.5 and would round to 54.
TEST(WallSettingsTest, ReportScalesRoundHalvesToEven) {
    TMainForm form({});
    PrnScale1 = 5.25f;
    PrnScale2 = 5.35f;
    form.SaveSettings();
    EXPECT_EQ(kv::ReadRegInt(kPrinter, "Scale1", 0), 52);
    EXPECT_EQ(kv::ReadRegInt(kPrinter, "Scale2", 0), 53);
    form.LoadSettings();
    // The file of settings holds only 52, so the hundredth is gone for good: loading gives 5.2 and
    // not 5.25.
    EXPECT_FLOAT_EQ(PrnScale1, 5.2f);
}

TEST(WallSettingsTest, SettingsSurviveARun) {
    {
        // The block destroys this form before the next one is built, so the second can have its
        // zoom, margin and docking flag only from the registry.
        TMainForm form({});
        form.Plan().ZoomNum = 5;
        form.Settings().ViewMarginX = 80;
        form.Settings().bDocking1 = false;
        nFontSize = 11;
        nTopMargin = 25;
        form.SaveSettings();
    }
    TMainForm form({});
    EXPECT_EQ(form.Plan().ZoomNum, 5);
    EXPECT_EQ(form.Settings().ViewMarginX, 80);
    EXPECT_FALSE(form.Settings().bDocking1);
    EXPECT_EQ(nFontSize, 11);
    EXPECT_EQ(nTopMargin, 25);
    // The check mark in the zoom menu has to follow the loaded zoom, although no menu command was
    // run.
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("Scale5"))->isChecked());
}

TEST(WallSettingsTest, AKeptMessagePanelFitsTheScreenItOpensOn) {
    // A list width wider than the screen and a panel height below the
    // least: the window still fits, the panel opens as high as the
    // settings allow.
    kv::WriteRegInt(kDisplay, "MsgWidth", 2142);
    kv::WriteRegInt(kDisplay, "MsgHeight", 30);
    TMainForm form({});
    form.show();
    // The splitter gets its real sizes only once the window is shown and laid out, so events are
    // processed before anything is measured.
    QApplication::processEvents();
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_LE(form.minimumSizeHint().width(), screen.width());
    EXPECT_LE(form.width(), screen.width());
    EXPECT_EQ(form.Settings().MessageHeight, 50);
    EXPECT_EQ(form.Widgets().Splitter1->sizes().value(1), 50);
    // The topic pane is hidden at start; the list alone fills the panel, and
    // that width is not kept as the list's.
    EXPECT_TRUE(form.Widgets().PanelWeb->isHidden());
    form.SaveSettings();
    // The stored 2142 survives although no such width fits on the screen: a save with the topic
    // pane hidden leaves the entry alone.
    EXPECT_EQ(kv::ReadRegInt(kDisplay, "MsgWidth", 0), 2142);
    // Beside the pane, its width is.
    form.Widgets().PanelWeb->show();
    // QSplitter takes these as proportions when they do not add up to its width, so the checks
    // below compare with the list's actual width and not with 300.
    form.Widgets().SplitterMsg->setSizes({300, 300});
    QApplication::processEvents();
    form.SaveSettings();
    EXPECT_EQ(kv::ReadRegInt(kDisplay, "MsgWidth", 0), form.Widgets().LvMessage->width());
    EXPECT_LT(form.Widgets().LvMessage->width(), screen.width());
}

// Entries are read from File1 upwards until one is missing. File2 is absent, so File3 is not
// reached and the count stays 1.
TEST(WallSettingsTest, RecentFilesStopAtTheFirstGap) {
    kv::WriteRegString(kRecent, "File1", "/d/a.kvw");
    kv::WriteRegString(kRecent, "File3", "/d/c.kvw");
    TMainForm form({});
    EXPECT_EQ(form.Documents().NumOldFiles, 1);
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("MenuRecent1"))->isVisible());
    // The menu text is the number and the bare file name, without folder or extension; the
    // ampersand makes the digit the shortcut key.
    EXPECT_EQ(form.Commands().Action(QStringLiteral("MenuRecent1"))->text(), "&1. a");
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("MenuRecent2"))->isVisible());
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("MenuRecentEnd"))->isVisible());
}

// The run's own documents go first, the newest at the top, and the older entries follow without
// repeats. A and then B are opened, which gives B, A, C, D, E; A is not listed a second time, and
// F is pushed out of the five places read back.
TEST(WallSettingsTest, DocumentsOfTheRunComeFirst) {
    const QStringList before{"/d/A.kvw", "/d/C.kvw", "/d/D.kvw", "/d/E.kvw", "/d/F.kvw"};
    for (int i = 0; i < 5; ++i) kv::WriteRegString(kRecent, QStringLiteral("File%1").arg(i + 1), before[i]);
    TMainForm form({});
    form.Documents().AddRecentFile("/d/A.kvw");
    form.Documents().AddRecentFile("/d/B.kvw");
    form.SaveSettings();
    QStringList after;
    for (int i = 1; i <= 5; ++i) after << kv::ReadRegString(kRecent, QStringLiteral("File%1").arg(i));
    EXPECT_EQ(after, (QStringList{"/d/B.kvw", "/d/A.kvw", "/d/C.kvw", "/d/D.kvw", "/d/E.kvw"}));
}

TEST(WallSettingsTest, ZoomMenuAndViewFont) {
    TMainForm form({});
    form.Commands().Action(QStringLiteral("Scale6"))->trigger();
    EXPECT_EQ(form.Plan().ZoomNum, 6);
    EXPECT_EQ(form.Commands().Action(QStringLiteral("Scale6"))->text(), "200%");
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("Scale2"))->isChecked());
    // A font number that is not accepted: ApplyViewFont must set it to 1 in the settings
    // themselves, not just draw with another font.
    form.Settings().FontID = 9;
    form.ApplyViewFont();
    EXPECT_EQ(form.Settings().FontID, 1);
    EXPECT_EQ(form.Widgets().ScrollBox1->font().pointSize(), 9);
}

} // namespace
