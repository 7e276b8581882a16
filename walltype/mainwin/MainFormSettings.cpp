// KVW2's settings in the registry: LoadSettings and SaveSettings, the
// recent-file items of the File menu, the plan colours and font, and the
// zoom menu.
#include "common/PrintRanges.h"
#include "common/RecentFiles.h"
#include "common/ViewRanges.h"
#include "common/gui/SetViewOpt.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QAction>
#include <QScrollArea>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

// Carries the settings between the registry and the running program and puts the stored colours
// and font into effect. Loading and saving go through the keys one after another under the same
// value names, so a name changed on one side must be changed on the other. The values are spread
// over fSettings, the plan view, the documents and variables shared with the report. Loading just
// stores the colour and font numbers: ApplyColors and ApplyViewFont turn them into what the plan
// draws with, and have to run afterwards. The recent files have a key of their own and end up as
// items of the File menu.
const QString kKeyStartup = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Startup");
const QString kKeyDisplay = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Display");
const QString kKeyPrinter = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Printer");
const QString kKeyRecent = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\RecentFiles");
// Lies one level above the others and is read but not written here.
const QString kKeyShared = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

// Numbers into the palette of ApplyColors, one for each slot in the order wall, beam, sub-beam,
// slab, frame wall, selection. They serve for missing values and for those outside 0 to 19.
constexpr std::array<int16_t, 6> kColorIDDefaults{9, 12, 2, 18, 18, 14};
constexpr std::array<bool, 9> kPlanDefaults{true, true, true, false, false, false, false, false, false};
constexpr std::array<bool, 8> kPrnFrameFixed{true, true, true, true, true, true, false, true};

// A report scale as stored: tenths, rounded to the nearest (halves to even).
int ScaleTenths(float scale) {
    // The inverse of the division by 10 in LoadSettings. Rounding matters because a float rarely
    // holds a tenth exactly: 4.7 is stored slightly low, and cutting off its tenfold would give 46
    // instead of 47.
    return static_cast<int>(std::nearbyint(static_cast<double>(scale) * 10.0));
}

} // namespace

void TMainForm::LoadSettings() {
    kv::TRegistry reg;
    bool opened = reg.OpenKeyReadOnly(kKeyStartup);
    // The readers hold reg and opened by reference, so the same ones serve each key in turn.
    // opened has to be assigned anew with each key, or they would go by the state of the previous
    // one.
    auto readInt = [&](const QString& name, int def) { return kv::ReadRegInt(reg, opened, name, def); };
    auto readBool = [&](const QString& name, bool def) { return kv::ReadRegBool(reg, opened, name, def); };
    // A value outside its list (only by editing the registry) is taken as
    // the default.
    auto readRange = [&](const QString& name, int def, int lo, int hi) {
        // The default is taken, not the nearest limit: a stored Zoom of 9 gives 2 and not 7.
        const int v = readInt(name, def);
        return v < lo || v > hi ? def : v;
    };

    nWeightRC = readInt(QStringLiteral("WeightRC"), 2400);
    bMakeEcho = readBool(QStringLiteral("MakeEcho"), true);
    // Entry 0 is a filler, so that the index equals the number in the names SlabBar1 to SlabBar4.
    static constexpr std::array<int, 5> kSlabBar{0, 1, 0, 0, 0};
    static constexpr std::array<int, 5> kSlabPitch{0, 200, 200, 250, 250};
    for (int i = 1; i <= 4; ++i) {
        SlabBar[i] = static_cast<int16_t>(readInt(QStringLiteral("SlabBar%1").arg(i), kSlabBar[i]));
        SlabPitch[i] = static_cast<int16_t>(readInt(QStringLiteral("SlabPitch%1").arg(i), kSlabPitch[i]));
    }
    // Set from the constant and not read from the registry.
    nMaxBeam = kDefaultMaxBeam;
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kKeyDisplay);
    // Collected first and handed over in one piece, the same way the display dialog delivers its
    // options.
    kv::TViewOptions view;
    for (int i = 0; i < 6; ++i)
        view.ColorID[i] =
            static_cast<int16_t>(readRange(QStringLiteral("ColorID%1").arg(i), kColorIDDefaults[i], 0, 19));
    view.CustomColor = readInt(QStringLiteral("CustomColor"), 0);
    view.FontID = 0;
    fSettings.nViewFont1 = fSettings.nViewFont2 = 0;
    // Each number kept to what its dialog or menu can set: a hand-edited
    // value would index a list or overflow the plan's pixel sums.
    view.AxisLine = kv::ClampPrintIndex(readInt(QStringLiteral("AxisLine"), 0), kv::kLastAxisLine);
    // The limits are the steps of the commands Scale0 to Scale7.
    Plan().ZoomNum = readRange(QStringLiteral("Zoom"), 2, 0, 7);
    view.ViewMarginX = kv::ClampViewMargin(readInt(QStringLiteral("ViewMarginX"), 50));
    // Just stores the values; nothing is drawn while the settings are being read.
    TakeViewOptions(view);
    fSettings.ViewMarginY = kv::ClampViewMargin(readInt(QStringLiteral("ViewMarginY"), 50));
    PreviewZoom = readRange(QStringLiteral("PreviewZoom"), 0, 0, 3);
    for (int i = 0; i < 9; ++i)
        Plan().bViewContents[i] = readBool(QStringLiteral("Plan%1").arg(i), kPlanDefaults[i]);
    for (int i = 0; i < 2; ++i) fSettings.bShowSubMark[i] = readBool(QStringLiteral("Sub%1").arg(i), true);
    // Continues the numbering of Sub0 and Sub1 but has a field of its own, so it stands outside
    // the loop.
    fSettings.bShowSubWall = readBool(QStringLiteral("Sub2"), true);
    const bool drawCurve = readBool(QStringLiteral("DrawCurve"), true);
    const bool docking = readBool(QStringLiteral("Docking1"), true);
    const int modeDlgTop = kv::ClampWindowCoordinate(readInt(QStringLiteral("ModeDlgTop"), 0));
    const int modeDlgLeft = kv::ClampWindowCoordinate(readInt(QStringLiteral("ModeDlgLeft"), 0));
    // QPoint takes the horizontal value first, so left goes before top although they are read the
    // other way round.
    fDockSite->RestoreSettings(docking, QPoint(modeDlgLeft, modeDlgTop));
    fSettings.nDispScale = kv::ClampPrintIndex(readInt(QStringLiteral("DispScale"), 1), 2);
    // DrawCurve and CurveScale occur under the display key and again under the printer key. These
    // are the ones for the screen; bPrnDrawCurve and nPrnCurveScale below are separate values for
    // the report.
    KeepCurveSettings(drawCurve, kv::ClampPrintIndex(readInt(QStringLiteral("CurveScale"), 1), 2));
    KeepSubToolPos(kv::ClampPrintIndex(readInt(QStringLiteral("SubToolPos"), 0), 1));
    nMouseStat = static_cast<int16_t>(kv::ClampPrintIndex(readInt(QStringLiteral("MouseStat"), 0), 1));
    // The lower limit of 50 is also the height the splitter gives back to a collapsed message
    // panel.
    fSettings.MessageHeight = std::clamp(readInt(QStringLiteral("MsgHeight"), 120), 50, kv::kMaxWindowCoordinate);
    fSettings.MessageWidth = std::clamp(readInt(QStringLiteral("MsgWidth"), 560), 0, kv::kMaxWindowCoordinate);
    fSettings.FullScreen = readInt(QStringLiteral("FullScreen"), 0);
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kKeyPrinter);
    nFontSize = readInt(QStringLiteral("FontSize"), 9);
    nSmallFontSize = readInt(QStringLiteral("SmallFontSize"), 7);
    nLeftMargin = readInt(QStringLiteral("LeftMargin"), 20);
    nTopMargin = readInt(QStringLiteral("TopMargin"), 15);
    nLineSpace = readRange(QStringLiteral("LineSpace"), 1, 0, 2);
    // Scales are kept as whole tenths: the default 50 stands for 5.0.
    PrnScale1 = static_cast<float>(readInt(QStringLiteral("Scale1"), 50)) / 10.0f;
    PrnScale2 = static_cast<float>(readInt(QStringLiteral("Scale2"), 50)) / 10.0f;
    nNewPage = readInt(QStringLiteral("NewPage"), 1);
    bPlanOrder = readBool(QStringLiteral("PlanOrder"), false);
    bOutEmpty = readBool(QStringLiteral("OutEmpty"), false);
    bOutSubMark = readBool(QStringLiteral("OutSubMark"), true);
    bOutLoadCom = readBool(QStringLiteral("OutLoadCom"), true);
    bPrnFrame = kPrnFrameFixed;
    nPlanAxis = readInt(QStringLiteral("PlanAxis"), 0);
    nNormalLine = readInt(QStringLiteral("NormalLine"), 1);
    nBoldLine = readInt(QStringLiteral("BoldLine"), 3);
    bPrnDrawCurve = readBool(QStringLiteral("DrawCurve"), true);
    bDispMc = readBool(QStringLiteral("DispMc"), true);
    bAllDir = readBool(QStringLiteral("AllDir"), false);
    bPosMc = readBool(QStringLiteral("PosMc"), false);
    bReverse = readBool(QStringLiteral("Reverse"), true);
    nPrnCurveScale = readInt(QStringLiteral("CurveScale"), 1);
    nGrayColor = readRange(QStringLiteral("GrayColor"), 1, 0, 2);
    // Several of the numbers above are taken as they were stored, so this call has to stay behind
    // the last of them.
    ClampPrintSettings();
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kKeyShared);
    // The folder below the documents path holds unless the shared key names another one. The
    // opened flag is tested first, so that no value is looked for without a key.
    strProgDir = kv::GetMyDocPath() + QStringLiteral("/KelvanePro2");
    if (opened && reg.ValueExists(QStringLiteral("UserFile")))
        strProgDir = reg.ReadString(QStringLiteral("UserFile"), strProgDir);
    Documents().nBackup = readInt(QStringLiteral("Backup"), 0);
    reg.CloseKey();

    Documents().ReadRecentFiles(kKeyRecent);
    BuildRecentMenu();
}

// Shows as many of the five items as there are recent files. With 2 files, items 1 and 2 get their
// captions, 3 to 5 are hidden and the end entry is visible; with none the whole group disappears.
void TMainForm::BuildRecentMenu() {
    // Stands for the whole group: once it exists, the five items are used without a check of their
    // own.
    QAction* end = fCommands.Action(QStringLiteral("MenuRecentEnd"));
    if (!end) return; // the menu is built after the settings are read
    const kv::TDocuments& docs = Documents();
    for (int i = 0; i < 5; ++i) {
        QAction* item = fCommands.Action(QStringLiteral("MenuRecent%1").arg(i + 1));
        // The test keeps OldFiles from being read beyond the files it holds.
        if (i < docs.NumOldFiles) item->setText(kv::RecentFileCaption(i + 1, docs.OldFiles[i]));
        item->setVisible(i < docs.NumOldFiles);
    }
    end->setVisible(docs.NumOldFiles > 0);
}

void TMainForm::SaveSettings() {
    // One update of the registry file for all values.
    kv::TRegistryBatch batch;
    // Declared after the batch and so destroyed before it; the batch has to last until the recent
    // files at the end are written.
    kv::TRegistry reg;
    reg.OpenKey(kKeyStartup, true);
    reg.WriteBool(QStringLiteral("MakeEcho"), bMakeEcho);
    for (int i = 1; i <= 4; ++i) {
        reg.WriteInteger(QStringLiteral("SlabBar%1").arg(i), SlabBar[i]);
        reg.WriteInteger(QStringLiteral("SlabPitch%1").arg(i), SlabPitch[i]);
    }
    reg.CloseKey();

    reg.OpenKey(kKeyDisplay, true);
    for (int i = 0; i < 6; ++i) reg.WriteInteger(QStringLiteral("ColorID%1").arg(i), fSettings.ColorID[i]);
    reg.WriteInteger(QStringLiteral("CustomColor"), fSettings.CustomColor);
    reg.WriteInteger(QStringLiteral("ViewFont0"), fSettings.FontID);
    reg.WriteInteger(QStringLiteral("ViewFont1"), fSettings.nViewFont1);
    reg.WriteInteger(QStringLiteral("ViewFont2"), fSettings.nViewFont2);
    reg.WriteInteger(QStringLiteral("AxisLine"), fSettings.AxisLine);
    reg.WriteInteger(QStringLiteral("Zoom"), Plan().ZoomNum);
    reg.WriteInteger(QStringLiteral("ViewMarginX"), fSettings.ViewMarginX);
    reg.WriteInteger(QStringLiteral("ViewMarginY"), fSettings.ViewMarginY);
    reg.WriteInteger(QStringLiteral("PreviewZoom"), PreviewZoom);
    for (int i = 0; i < 9; ++i) reg.WriteBool(QStringLiteral("Plan%1").arg(i), Plan().bViewContents[i]);
    for (int i = 0; i < 2; ++i) reg.WriteBool(QStringLiteral("Sub%1").arg(i), fSettings.bShowSubMark[i]);
    reg.WriteBool(QStringLiteral("Sub2"), fSettings.bShowSubWall);
    reg.WriteBool(QStringLiteral("DrawCurve"), fSettings.bDrawCurve);
    reg.WriteBool(QStringLiteral("Docking1"), fSettings.bDocking1);
    reg.WriteInteger(QStringLiteral("ModeDlgTop"), fSettings.ModeDlgTop);
    reg.WriteInteger(QStringLiteral("ModeDlgLeft"), fSettings.ModeDlgLeft);
    reg.WriteInteger(QStringLiteral("DispScale"), fSettings.nDispScale);
    reg.WriteInteger(QStringLiteral("CurveScale"), fSettings.nCurveScale);
    reg.WriteInteger(QStringLiteral("SubToolPos"), SubToolPos());
    reg.WriteInteger(QStringLiteral("MouseStat"), nMouseStat);
    // Panel sizes are the laid-out ones once the window is on screen.
    if (fWidgets.PanelBottom && fWidgets.PanelBottom->isVisible())
        fSettings.MessageHeight = fWidgets.PanelBottom->height();
    // The list's width counts only beside the topic pane: alone it fills the
    // window, which is no width to open with.
    if (fWidgets.LvMessage && fWidgets.LvMessage->isVisible() && fWidgets.PanelWeb &&
        fWidgets.PanelWeb->isVisible())
        fSettings.MessageWidth = fWidgets.LvMessage->width();
    // While a panel is hidden its size is not taken, and the value loaded or kept before is
    // written back.
    reg.WriteInteger(QStringLiteral("MsgHeight"), fSettings.MessageHeight);
    reg.WriteInteger(QStringLiteral("MsgWidth"), fSettings.MessageWidth);
    // Asked of the window itself, so the user's last maximizing or restoring counts and not the
    // value loaded at the start.
    reg.WriteInteger(QStringLiteral("FullScreen"), isMaximized() ? 1 : 0);
    reg.CloseKey();

    reg.OpenKey(kKeyPrinter, true);
    reg.WriteInteger(QStringLiteral("FontSize"), nFontSize);
    reg.WriteInteger(QStringLiteral("SmallFontSize"), nSmallFontSize);
    reg.WriteInteger(QStringLiteral("LeftMargin"), nLeftMargin);
    reg.WriteInteger(QStringLiteral("TopMargin"), nTopMargin);
    reg.WriteInteger(QStringLiteral("LineSpace"), nLineSpace);
    reg.WriteInteger(QStringLiteral("Scale1"), ScaleTenths(PrnScale1));
    reg.WriteInteger(QStringLiteral("Scale2"), ScaleTenths(PrnScale2));
    reg.WriteInteger(QStringLiteral("NewPage"), nNewPage);
    reg.WriteBool(QStringLiteral("PlanOrder"), bPlanOrder);
    reg.WriteBool(QStringLiteral("OutEmpty"), bOutEmpty);
    reg.WriteBool(QStringLiteral("OutSubMark"), bOutSubMark);
    reg.WriteBool(QStringLiteral("OutLoadCom"), bOutLoadCom);
    for (int i = 0; i < 8; ++i) reg.WriteBool(QStringLiteral("Frame%1").arg(i), bPrnFrame[i]);
    reg.WriteInteger(QStringLiteral("PlanAxis"), nPlanAxis);
    reg.WriteInteger(QStringLiteral("NormalLine"), nNormalLine);
    reg.WriteInteger(QStringLiteral("BoldLine"), nBoldLine);
    reg.WriteBool(QStringLiteral("DrawCurve"), bPrnDrawCurve);
    reg.WriteBool(QStringLiteral("DispMc"), bDispMc);
    reg.WriteBool(QStringLiteral("AllDir"), bAllDir);
    reg.WriteBool(QStringLiteral("PosMc"), bPosMc);
    reg.WriteBool(QStringLiteral("Reverse"), bReverse);
    reg.WriteInteger(QStringLiteral("CurveScale"), nPrnCurveScale);
    reg.WriteInteger(QStringLiteral("GrayColor"), nGrayColor);
    reg.CloseKey();

    // Gets the key's path and not reg, whose last key is closed by now.
    Documents().WriteRecentFiles(kKeyRecent);
}

// Used by LoadSettings and handed to the frame form as a callback, so both store the curve
// settings for the screen in the same place.
void TMainForm::KeepCurveSettings(bool drawCurve, int curveScale) {
    fSettings.bDrawCurve = drawCurve;
    fSettings.nCurveScale = curveScale;
}

// Stores without drawing, which lets LoadSettings use it as well. ViewMarginY is not among the
// options and keeps its value.
void TMainForm::TakeViewOptions(const kv::TViewOptions& options) {
    fSettings.FontID = options.FontID;
    fSettings.AxisLine = options.AxisLine;
    fSettings.ViewMarginX = options.ViewMarginX;
    fSettings.ColorID = options.ColorID;
    fSettings.CustomColor = options.CustomColor;
}

// The options have to be stored first, since the calls after it read them from fSettings. The
// scale is renewed before the redraw, so that the page is drawn with the new values.
void TMainForm::ApplyViewOptions(const kv::TViewOptions& options) {
    TakeViewOptions(options);
    ApplyColors();
    ApplyViewFont();
    fDrawing->UpdateScale();
    ReDraw1Click();
}

void TMainForm::ApplyColors() {
    // TColor values ($00BBGGRR); index 9 is the highlight colour.
    static constexpr std::array<int32_t, 20> kPalette{
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, -1,
        0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xB9FFFF, 0xA4A0A0};
    // A number outside the palette falls back to the slot's default. Slot 1 with 25 gets 12, which
    // is 0xFF0000 and, with blue in the high byte, pure blue. Number 9 is answered with
    // HighlightColor, so the -1 in the palette is a placeholder that is not returned.
    auto colour = [this](int slot) {
        int id = fSettings.ColorID[slot];
        if (id < 0 || id > 19) id = kColorIDDefaults[slot];
        return id == 9 ? HighlightColor : kPalette[id];
    };
    fSettings.WallColor = colour(0);
    fSettings.BeamColor = colour(1);
    fSettings.SubBeamColor = colour(2);
    fSettings.SlabColor = colour(3);
    fSettings.FrameWallColor = colour(4);
    fSettings.SelectColor = colour(5);
    // Has no slot of its own and follows the highlight colour.
    fSettings.NodeColor = HighlightColor;
}

void TMainForm::ApplyViewFont() {
    // The corrected number is written back, so a later save stores a valid one. This happens even
    // if there is no scroll box yet.
    if (fSettings.FontID < 0 || fSettings.FontID > 3) fSettings.FontID = 1;
    if (!fWidgets.ScrollBox1) return;
    QFont font = fWidgets.ScrollBox1->font();
    // Numbers 0 to 3 give 8 to 11 points; an invalid 7 has become 1 above and gives 9.
    font.setPointSize(fSettings.FontID + 8);
    fWidgets.ScrollBox1->setFont(font);
}

} // namespace kvw2
