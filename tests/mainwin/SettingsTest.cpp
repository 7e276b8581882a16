/*
 * Checks how the main window loads, corrects, applies and saves its settings. Most tests write
 * values into the settings store, call Start() to build the form, and compare the kv6 globals and
 * the form state reached through kvtest::Of with the expected numbers. Stored values have to be
 * written before Start(), because they are read while the form starts. Going the other way,
 * SaveSettings() writes the live values back, and the environment dialog writes raised capacities
 * itself when OK is pressed. The kv6 globals are shared by the whole program, so they outlive any
 * single form.
 */
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "dialogs/EnvSet.h"
#include "model/SettingsGlobals.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <limits>

using kvtest::MainFormTest;
using namespace kvtest;

TEST_F(MainFormTest, EmptyStoreGivesEveryDefault) {
    auto& f = Start();
    // Startup
    EXPECT_EQ(kv6::nWeightRC, 2400);
    EXPECT_EQ(kv6::nSteelMat, 20500);
    EXPECT_EQ(kv6::DefWind1, 3000);
    EXPECT_EQ(kv6::DefWind2, 0);
    EXPECT_EQ(kv6::DefWind3, 0);
    EXPECT_EQ(kv6::DefWind4, -40);
    // The wind options start out as copies of the defaults: entry V0 equals DefWind1 (3000) and
    // entry Cpe2 equals DefWind4 (-40).
    EXPECT_EQ(kv6::WindOpt[kv6::kWindOptV0], 3000);
    EXPECT_EQ(kv6::WindOpt[kv6::kWindOptCpe2], -40);
    EXPECT_EQ(kv6::nMaxCol, 300);
    EXPECT_EQ(kv6::nMaxBeam, 300);
    EXPECT_TRUE(kv6::bMakeEcho);
    EXPECT_EQ(kv6::SlabBar, (std::array<int16_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(kv6::SlabPitch, (std::array<int16_t, 5>{0, 200, 200, 250, 250}));
    // Display
    EXPECT_EQ(kvtest::Of(f).ColorID(), (std::array<int16_t, 6>{9, 12, 2, 18, 18, 14}));
    EXPECT_EQ(kvtest::Of(f).CustomColor(), 0);
    EXPECT_EQ(kvtest::Of(f).FontID(), 0);
    EXPECT_EQ(kvtest::Of(f).AxisLine(), 0);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 2);
    EXPECT_EQ(kvtest::Of(f).ViewMarginX(), 50);
    EXPECT_EQ(kvtest::Of(f).ViewMarginY(), 50);
    EXPECT_EQ(kv6::PreviewZoom, 0);
    EXPECT_EQ(kvtest::Of(f).bViewContents(),
              (std::array<bool, 15>{1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kv6::ViewFrame, (std::array<bool, 8>{1, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(kv6::SubViewOpt, (std::array<int16_t, 3>{1, 1, 1}));
    EXPECT_TRUE(kv6::bDrawCurve);
    EXPECT_TRUE(kv6::bDispMc);
    EXPECT_TRUE(kvtest::Of(f).bDocking1());
    EXPECT_EQ(kvtest::Of(f).ModeDlgTop(), 0);
    EXPECT_EQ(kvtest::Of(f).ModeDlgLeft(), 0);
    EXPECT_EQ(kv6::nDispScale, 1);
    EXPECT_EQ(kv6::nViewCurveScale, 1);
    EXPECT_EQ(kvtest::Of(f).SubToolPos(), 0);
    EXPECT_EQ(kvtest::Of(f).nMouseStat(), 0);
    EXPECT_EQ(kvtest::Of(f).MessageHeight(), 120);
    EXPECT_EQ(kvtest::Of(f).MessageWidth(), 560);
    EXPECT_EQ(kvtest::Of(f).FullScreen(), 0);
    // Printer
    EXPECT_EQ(kv6::nFontSize, 9);
    EXPECT_EQ(kv6::nSmallFontSize, 7);
    EXPECT_EQ(kv6::nLeftMargin, 20);
    EXPECT_EQ(kv6::nTopMargin, 15);
    EXPECT_EQ(kv6::nLineSpace, 1);
    EXPECT_FLOAT_EQ(kv6::PrnScale1, 5.0f);
    EXPECT_FLOAT_EQ(kv6::PrnScale2, 5.0f);
    EXPECT_EQ(kv6::nNewPage, 1);
    EXPECT_FALSE(kv6::bPlanOrder);
    EXPECT_FALSE(kv6::bOutEmpty);
    EXPECT_TRUE(kv6::bOutSubMark);
    EXPECT_TRUE(kv6::bOutLoadCom);
    // Entry 2 is tied to the wall setting, so it has to agree with nFrameWall, which is 1 in the
    // next line.
    EXPECT_EQ(kv6::PrnFrame, (std::array<bool, 8>{1, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(kv6::nFrameWall, 1);
    EXPECT_EQ(kv6::nPlanAxis, 0);
    EXPECT_EQ(kv6::nNormalLine, 1);
    EXPECT_EQ(kv6::nBoldLine, 3);
    EXPECT_TRUE(kv6::bPrnDrawCurve);
    EXPECT_TRUE(kv6::bPrnDispMc);
    EXPECT_FALSE(kv6::bAllDir);
    EXPECT_FALSE(kv6::bPosMc);
    EXPECT_TRUE(kv6::bShapeList);
    EXPECT_TRUE(kv6::bReverse);
    EXPECT_EQ(kv6::nCurveScale, 1);
    EXPECT_EQ(kv6::nRankContents, 1);
    EXPECT_EQ(kv6::nGrayColor, 1);
    // Shared key: data folder and backups.
    EXPECT_EQ(kv6::strProgDir, kv::GetMyDocPath() + "/KelvanePro2/");
    EXPECT_EQ(kvtest::Of(f).nBackup(), 0);
    // Recent files and fixed values.
    EXPECT_EQ(kvtest::Of(f).NumOldFiles(), 0);
    EXPECT_FALSE(kvtest::Of(f).MenuRecentEnd()->isVisible());
    EXPECT_EQ(kv6::nUnitSystem, 1);
    EXPECT_EQ(kv6::AwFactor, (std::array<int16_t, 5>{250, 70, 180, 100, 200}));
    // Colours from the default palette indexes.
    EXPECT_EQ(kvtest::Of(f).WallColor(), QColor(220, 20, 60));
    // Entry 1 of ColorID selects this colour: 12 gives blue here, while a stored ColorID1 of 0
    // gives black in StoredValuesAreRead.
    EXPECT_EQ(kvtest::Of(f).BeamColor(), QColor(0, 0, 255));
    EXPECT_EQ(kvtest::Of(f).SubBeamColor(), QColor(0, 128, 0));
    // Entries 3 and 4 of ColorID are both 18, which is why slab and frame wall share one colour.
    EXPECT_EQ(kvtest::Of(f).SlabColor(), QColor(255, 255, 185));
    EXPECT_EQ(kvtest::Of(f).FrameWallColor(), QColor(255, 255, 185));
    EXPECT_EQ(kvtest::Of(f).SelectColor(), QColor(0, 255, 255));
    EXPECT_EQ(kvtest::Of(f).NodeColor(), QColor(220, 20, 60));
}

// Two kinds of correction occur: a message height of 30 is raised to the lower limit 50, while a
// preview zoom of 7 is replaced by 0 instead of being cut to the nearest valid step.
TEST_F(MainFormTest, ValuesOutOfRangeAreCorrected) {
    kv::WriteRegInt(kDisplayKey, "MsgHeight", 30);
    kv::WriteRegInt(kDisplayKey, "PreviewZoom", 7);
    kv::WriteRegInt(kDisplayKey, "ViewFont0", 9);
    auto& f = Start();
    EXPECT_EQ(kvtest::Of(f).MessageHeight(), 50);
    EXPECT_EQ(kv6::PreviewZoom, 0);
    // The font is applied explicitly so that the index and the font really set on the view can be
    // checked together: index 0 goes with 8 points.
    f.ApplyViewFont();
    EXPECT_EQ(kvtest::Of(f).FontID(), 0);
    EXPECT_EQ(kvtest::Of(f).TheView()->font().pointSize(), 8);
}

// Screen settings at the integer limits are kept to what their dialogs and
// menus can set when they are read: the plan of the sample is scaled and
// drawn from them (a margin of INT_MIN overflowed the plan's width).
TEST_F(MainFormTest, ScreenSettingsAtTheirExtremesAreKeptToTheirRanges) {
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    kv::WriteRegInt(kDisplayKey, "ViewMarginX", lo);
    kv::WriteRegInt(kDisplayKey, "ViewMarginY", hi);
    kv::WriteRegInt(kDisplayKey, "Zoom", hi);
    kv::WriteRegInt(kDisplayKey, "AxisLine", lo);
    kv::WriteRegInt(kDisplayKey, "ViewFont0", hi);
    kv::WriteRegInt(kDisplayKey, "ColorID0", hi);
    kv::WriteRegInt(kDisplayKey, "DispScale", lo);
    kv::WriteRegInt(kDisplayKey, "ModeDlgTop", lo);
    kv::WriteRegInt(kDisplayKey, "MsgWidth", lo);
    kv::WriteRegInt(kDisplayKey, "MsgHeight", hi);
    auto& f = Start();
    // The lowest integer comes back as 50, the same number as the default margin, while the
    // highest one is cut to 100000.
    EXPECT_EQ(kvtest::Of(f).ViewMarginX(), 50);
    EXPECT_EQ(kvtest::Of(f).ViewMarginY(), 100000);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 7);
    EXPECT_EQ(kvtest::Of(f).AxisLine(), 0);
    // An excessive font index falls back to 0, unlike the colour index below, which is cut to its
    // upper limit 19.
    EXPECT_EQ(kvtest::Of(f).FontID(), 0);
    EXPECT_EQ(kvtest::Of(f).ColorID()[0], 19);
    // The result is the lower limit 0, not the default 1, so the value was clamped and not reset.
    EXPECT_EQ(kv6::nDispScale, 0);
    EXPECT_EQ(kvtest::Of(f).MessageWidth(), 0);
    EXPECT_EQ(kvtest::Of(f).MessageHeight(), 100000);
    kvtest::ShowWithForms(f);
    kv::TBoxAnswerer boxes;
    kvtest::OpenThroughMenu(f, kvtest::SamplePath());
    // The scale is recomputed with the very uneven margins 50 and 100000; a positive origin shows
    // that the kept values get through that arithmetic.
    f.Drawing().UpdateScale();
    EXPECT_GT(kvtest::Of(f).ViewOriginX(), 0);
}

// Print settings beyond the print settings dialog's range are kept to it.
TEST_F(MainFormTest, PrintSettingsKeptToTheDialogsRange) {
    kv::WriteRegInt(kPrinterKey, "SmallFontSize", 2147450879);
    kv::WriteRegInt(kPrinterKey, "FontSize", 0);
    // This is 0x1000000F, whose low 16 bits are 15, a valid margin. The expected 100 therefore
    // requires the range check to see the full 32-bit value before it is narrowed.
    kv::WriteRegInt(kPrinterKey, "TopMargin", 268435471);
    kv::WriteRegInt(kPrinterKey, "LeftMargin", -2);
    kv::WriteRegInt(kPrinterKey, "Scale1", 2147483647);
    kv::WriteRegInt(kPrinterKey, "Scale2", 2);
    kv::WriteRegInt(kPrinterKey, "LineSpace", 9);
    kv::WriteRegInt(kPrinterKey, "FrameWall", std::numeric_limits<int32_t>::min());
    kv::WriteRegInt(kPrinterKey, "CurveScale", std::numeric_limits<int32_t>::max());
    Start();
    EXPECT_EQ(kv6::nSmallFontSize, 36);
    EXPECT_EQ(kv6::nFontSize, 4);
    EXPECT_EQ(kv6::nTopMargin, 100);
    EXPECT_EQ(kv6::nLeftMargin, 0);
    EXPECT_FLOAT_EQ(kv6::PrnScale1, 100.0f);
    // Scales are stored in tenths, so the stored 2 means 0.2 and is raised to the minimum 0.5; the
    // huge Scale1 is cut to 100.0.
    EXPECT_FLOAT_EQ(kv6::PrnScale2, 0.5f);
    EXPECT_EQ(kv6::nLineSpace, 2);
    EXPECT_EQ(kv6::nFrameWall, 0);
    EXPECT_FALSE(kv6::PrnFrame[2]); // follows the wall setting as kept
    // The highest integer must end at the upper limit 2. Narrowed to 16 bits first, it would be -1
    // and land at the other end of the range.
    EXPECT_EQ(kv6::nCurveScale, 2);
}

TEST_F(MainFormTest, StoredValuesAreRead) {
    kv::WriteRegInt(kDisplayKey, "MsgHeight", 200);
    kv::WriteRegInt(kDisplayKey, "PreviewZoom", 3);
    kv::WriteRegInt(kDisplayKey, "Zoom", 5);
    kv::WriteRegInt(kDisplayKey, "ColorID1", 0);
    // The store holds whole tenths: 75 is read as 7.5.
    kv::WriteRegInt(kPrinterKey, "Scale1", 75);
    kv::WriteRegInt(kPrinterKey, "FrameWall", 0);
    kv::WriteRegInt(kPrinterKey, "Frame2", 1);
    kv::WriteRegInt(kStartupKey, "Wind1", 2500);
    auto& f = Start();
    EXPECT_EQ(kvtest::Of(f).MessageHeight(), 200);
    EXPECT_EQ(kv6::PreviewZoom, 3);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 5);
    // The stored zoom step must also tick its menu item, not just set the number.
    EXPECT_TRUE(kvtest::Of(f).Scale5()->isChecked());
    EXPECT_EQ(kvtest::Of(f).BeamColor(), QColor(0, 0, 0));
    EXPECT_FLOAT_EQ(kv6::PrnScale1, 7.5f);
    EXPECT_FALSE(kv6::PrnFrame[2]); // follows FrameWall, whatever Frame2 holds
    EXPECT_EQ(kv6::WindOpt[kv6::kWindOptV0], 2500);
}

TEST_F(MainFormTest, RecentFileMenuCaptions) {
    kv::WriteRegString(kRecentKey, "File1", "/data/plan.kve");
    kv::WriteRegString(kRecentKey, "File2", "/data/site.ZIP\\house.kve");
    kv::WriteRegString(kRecentKey, "File4", "/data/skipped.kve"); // after a gap: not read
    auto& f = Start();
    // Reading stops at the first missing number: File3 is absent, so the count is 2 although File4
    // exists.
    EXPECT_EQ(kvtest::Of(f).NumOldFiles(), 2);
    EXPECT_EQ(kvtest::Of(f).MenuRecent1()->text(), QStringLiteral("&1. plan"));
    // Folder and extension are dropped, but for a document inside an archive the archive's name
    // stays in front of the backslash. The upper-case ZIP must be recognised too.
    EXPECT_EQ(kvtest::Of(f).MenuRecent2()->text(), QStringLiteral("&2. site.ZIP\\house"));
    EXPECT_TRUE(kvtest::Of(f).MenuRecent2()->isVisible());
    EXPECT_FALSE(kvtest::Of(f).MenuRecent3()->isVisible());
    EXPECT_TRUE(kvtest::Of(f).MenuRecentEnd()->isVisible());
}

TEST_F(MainFormTest, RecentFilesOfTheRunComeFirst) {
    kv::WriteRegString(kRecentKey, "File1", "C");
    kv::WriteRegString(kRecentKey, "File2", "D");
    auto& f = Start();
    f.Documents().AddRecentFile("A");
    f.Documents().AddRecentFile("B");
    // Adding A again moves it to the front instead of listing it twice, so the run's own files are
    // A, B. The stored C and D follow them on saving.
    f.Documents().AddRecentFile("A");
    f.SaveSettings();
    EXPECT_EQ(kv::ReadRegString(kRecentKey, "File1"), "A");
    EXPECT_EQ(kv::ReadRegString(kRecentKey, "File2"), "B");
    EXPECT_EQ(kv::ReadRegString(kRecentKey, "File3"), "C");
    EXPECT_EQ(kv::ReadRegString(kRecentKey, "File4"), "D");
    EXPECT_FALSE(kv::RegValueExists(kRecentKey, "File5"));
}

TEST_F(MainFormTest, RecentFilesKeepFiveNewestFirst) {
    const QStringList stored{"S1", "S2", "S3", "S4", "S5"};
    for (int i = 0; i < 5; ++i)
        kv::WriteRegString(kRecentKey, QStringLiteral("File%1").arg(i + 1), stored[i]);
    auto& f = Start();
    // Seven additions go into a list of five. N1 and N2 drop out, leaving N6, N5, N4, N3, S4; S4
    // counts as a file of this run although it was stored before, and no room is left for the
    // other stored names.
    for (const char* p : {"N1", "N2", "S4", "N3", "N4", "N5", "N6"}) f.Documents().AddRecentFile(p);
    EXPECT_EQ(kvtest::Of(f).NumNewFiles(), 5);
    f.SaveSettings();
    const QStringList expected{"N6", "N5", "N4", "N3", "S4"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kv::ReadRegString(kRecentKey, QStringLiteral("File%1").arg(i + 1)), expected[i]);
}

TEST_F(MainFormTest, SaveSettingsWritesWhatLoadSettingsReads) {
    auto& f = Start();
    kvtest::Of(f).ZoomNum() = 6;
    kvtest::Of(f).ColorID()[3] = 7;
    kv6::PrnScale2 = 6.5f;
    kv6::SlabPitch[2] = 150;
    // The current wind option is saved as Wind4 and becomes DefWind4 at the next start, so a
    // changed option turns into the new default.
    kv6::WindOpt[kv6::kWindOptCpe2] = -30;
    f.SaveSettings();
    // The fallback -1 differs from every value expected here, so a key that was not written cannot
    // pass as a match.
    EXPECT_EQ(kv::ReadRegInt(kDisplayKey, "Zoom", -1), 6);
    EXPECT_EQ(kv::ReadRegInt(kDisplayKey, "ColorID3", -1), 7);
    EXPECT_EQ(kv::ReadRegInt(kDisplayKey, "MsgHeight", -1), 120);
    EXPECT_EQ(kv::ReadRegInt(kDisplayKey, "FullScreen", -1), 0);
    EXPECT_EQ(kv::ReadRegInt(kPrinterKey, "Scale2", -1), 65);
    EXPECT_EQ(kv::ReadRegInt(kStartupKey, "SlabPitch2", -1), 150);
    EXPECT_EQ(kv::ReadRegInt(kStartupKey, "Wind4", -1), -30);
    // Never written by the settings: the capacities and the constants.
    EXPECT_FALSE(kv::RegValueExists(kStartupKey, "MaxBeam"));
    EXPECT_FALSE(kv::RegValueExists(kStartupKey, "WeightRC"));
    // The first form is destroyed before the second one starts, so f must not be used from here
    // on. Zoom and colours then have to come from the store and not from the old form.
    form.reset();
    auto& g = Start();
    EXPECT_EQ(kvtest::Of(g).ZoomNum(), 6);
    EXPECT_EQ(kvtest::Of(g).SlabColor(), QColor(128, 128, 128));
    EXPECT_EQ(kv6::DefWind4, -30);
}

TEST_F(MainFormTest, ZoomMenuSetsTheStep) {
    auto& f = Start();
    kvtest::Of(f).Scale4()->trigger();
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 4);
    EXPECT_TRUE(kvtest::Of(f).Scale4()->isChecked());
    // The steps exclude each other: 2 is the default step, and choosing 4 must clear its tick.
    EXPECT_FALSE(kvtest::Of(f).Scale2()->isChecked());
}

TEST_F(MainFormTest, CapacitiesOnlyGrow) {
    auto& f = Start();
    struct Case {
        const char* beam;
        const char* col;
        int32_t expBeam;
        int32_t expCol;
        bool beamWritten;
        bool colWritten;
    };
    // The cases build on each other, since the capacities persist in the globals. Beams go 300,
    // 400, 400: the 350 of the last case is below the 400 already reached, so it is neither
    // applied nor written. Columns stay at 300 for 299.95 and then rise to 500.
    const Case cases[] = {
        {"250", "300", 300, 300, false, false},
        {"400", "299.95", 400, 300, true, false},
        {"350", "500", 400, 500, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beam);
        // Both keys are removed so that the written flags reflect this pass alone, not a value
        // left by the previous one.
        kv::DeleteRegValue(kStartupKey, "MaxBeam");
        kv::DeleteRegValue(kStartupKey, "MaxCol");
        kv6::TEnvSetDlg dlg(&f, kvtest::Of(f).nMouseStat());
        dlg.Edit1->setText(c.beam);
        dlg.Edit2->setText(c.col);
        dlg.OKBtnClick();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        // OK has already written the raised capacity at this point; the live capacity and tables
        // are checked only after ApplyEnvSet.
        EXPECT_EQ(kv::RegValueExists(kStartupKey, "MaxBeam"), c.beamWritten);
        EXPECT_EQ(kv::RegValueExists(kStartupKey, "MaxCol"), c.colWritten);
        f.ApplyEnvSet(dlg);
        EXPECT_EQ(kv6::nMaxBeam, c.expBeam);
        EXPECT_EQ(kv6::nMaxCol, c.expCol);
        // The tables hold one entry more than the capacity, for example 401 for 400 beams, and
        // must be resized together with it.
        EXPECT_EQ(kv6::BeamInfo.size(), size_t(c.expBeam) + 1);
        EXPECT_EQ(kv6::ColumnInfo.size(), size_t(c.expCol) + 1);
    }
    EXPECT_EQ(kv::ReadRegInt(kStartupKey, "MaxCol", 0), 500);
}

TEST_F(MainFormTest, EnvironmentDialogRefusesBadValues) {
    auto& f = Start();
    kv::TBoxAnswerer answerer;
    for (const char* text : {"abc", "-5", "99999"}) {
        SCOPED_TRACE(text);
        // A new dialog for each text keeps the result of one attempt from carrying over to the
        // next.
        kv6::TEnvSetDlg dlg(&f, 0);
        dlg.Edit1->setText(text);
        dlg.OKBtnClick();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(kv::RegValueExists(kStartupKey, "MaxBeam"));
    }
    // One message box for each of the three refused texts: not a number, negative, and too large.
    EXPECT_EQ(answerer.Boxes().size(), 3u);
    EXPECT_EQ(kv6::nMaxBeam, 300);
}

TEST_F(MainFormTest, EnvironmentDialogMouseMode) {
    auto& f = Start();
    kv6::TEnvSetDlg dlg(&f, 1);
    EXPECT_TRUE(dlg.RadMouse1->isChecked());
    EXPECT_EQ(dlg.Edit1->text(), "300");
    dlg.RadMouse0->setChecked(true);
    dlg.OKBtnClick();
    f.ApplyEnvSet(dlg);
    EXPECT_EQ(kvtest::Of(f).nMouseStat(), 0);
    // ApplyEnvSet has put the choice into the form; saving then carries it from there into the
    // store.
    f.SaveSettings();
    EXPECT_EQ(kv::ReadRegInt(kDisplayKey, "MouseStat", -1), 0);
}
