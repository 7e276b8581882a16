// The main window's settings in the registry: LoadSettings and SaveSettings,
// the recent-file menu, the drawing colours, the view font, the zoom menu and
// the environment dialog.
#include "common/PrintRanges.h"
#include "common/RecentFiles.h"
#include "common/ViewRanges.h"
#include "common/gui/SetViewOpt.h"
#include "dialogs/EnvSet.h"
#include "mainwin/MainForm.h"
#include "mainwin/DockSite.h"
#include "mainwin/MemberInput.h"
#include "mainwin/PlanDrawing.h"
#include "platform/PaintBox.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Text.h"

#include <QAction>
#include <QFileInfo>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Carries the window's settings between the registry and the program's state, and puts them to
// use. LoadSettings reads one key after another, with defaults for missing values and limits on
// many numbers; SaveSettings writes most of them back under the same names, so a renamed value
// must change in both. Loading merely stores the colour and font numbers; ApplyColors and
// ApplyViewFont turn them into what the views draw with. The recent-file menu is built from the
// list read at start-up, and the environment dialog changes capacities and the mouse setting.
const QString kKeyStartup = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
const QString kKeyDisplay = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display");
const QString kKeyPrinter = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
const QString kKeyRecent = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\RecentFiles");
// This key lies one level above the others. LoadSettings takes UserFile and Backup from it;
// SaveSettings leaves it alone.
const QString kKeyShared = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

// Defaults for the values Plan0 to Plan14, by the index of bViewContents.
constexpr std::array<bool, 15> kPlanDefaults{true,  true, true,  true,  true,  false, false, false,
                                             false, true, false, false, false, false, false};
// Serves the values Frame0 to Frame7 of both the display key and the printer key.
constexpr std::array<bool, 8> kFrameDefaults{true, true, true, true, true, true, false, true};

} // namespace

void TMainForm::LoadSettings() {
    kv::TRegistry reg;
    bool opened = reg.OpenKeyReadOnly(kKeyStartup);
    // These readers hold reg and opened by reference, so they follow whichever key was opened
    // last. The same name can therefore mean two settings: DrawCurve, DispMc, CurveScale and
    // Frame0 to Frame7 exist under both the display and the printer key.
    auto readInt = [&](const char* name, int def) {
        return kv::ReadRegInt(reg, opened, QString::fromLatin1(name), def);
    };
    auto readBool = [&](const char* name, bool def) {
        return kv::ReadRegBool(reg, opened, QString::fromLatin1(name), def);
    };
    // Narrows to 16 bits without a range check: 70000 would arrive as 4464.
    auto readSmall = [&](const QString& name, int def) {
        return static_cast<int16_t>(kv::ReadRegInt(reg, opened, name, def));
    };

    // WeightRC, SteelMat, MaxCol and MaxBeam are read here but not written by SaveSettings.
    nWeightRC = readInt("WeightRC", 2400);
    nSteelMat = readInt("SteelMat", 20500);
    // SaveSettings writes WindOpt under these four names, so the wind values in force at saving
    // become the defaults of the next start.
    DefWind1 = readSmall("Wind1", 3000);
    DefWind2 = readSmall("Wind2", 0);
    DefWind3 = readSmall("Wind3", 0);
    DefWind4 = readSmall("Wind4", -40);
    // A hand-edited capacity outside what the model accepts is brought into range.
    nMaxCol = std::clamp(readInt("MaxCol", kDefaultMemberCapacity), 0, kMaxMemberCapacity);
    nMaxBeam = std::clamp(readInt("MaxBeam", kDefaultMemberCapacity), 0, kMaxMemberCapacity);
    bMakeEcho = readBool("MakeEcho", true);
    // Slot 0 is filler: the loops here and in SaveSettings run from 1 to 4, and so do the registry
    // names.
    static constexpr std::array<int, 5> kSlabBar{0, 1, 0, 0, 0};
    static constexpr std::array<int, 5> kSlabPitch{0, 200, 200, 250, 250};
    for (int i = 1; i <= 4; ++i) {
        SlabBar[i] = readSmall(QStringLiteral("SlabBar%1").arg(i), kSlabBar[i]);
        SlabPitch[i] = readSmall(QStringLiteral("SlabPitch%1").arg(i), kSlabPitch[i]);
    }
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kKeyDisplay);
    // Positions in the palette of ApplyColors, in its slot order: wall, beam, sub-beam, slab,
    // frame wall, selection. The first, 9, is the red (220, 20, 60).
    static constexpr std::array<int, 6> kColorID{9, 12, 2, 18, 18, 14};
    // Collects the values that TakeViewOptions stores in one step, so they must be set before that
    // call. The vertical margin isn't among them and is stored directly.
    kv::TViewOptions view;
    for (int i = 0; i < 6; ++i)
        view.ColorID[i] = static_cast<int16_t>(
            kv::ClampPrintIndex(kv::ReadRegInt(reg, opened, QStringLiteral("ColorID%1").arg(i), kColorID[i]),
                                kv::kLastViewColor));
    view.CustomColor = readInt("CustomColor", 0);
    // Each number kept to what its dialog or menu can set: a hand-edited
    // value would index a list or overflow the plan's pixel sums.
    const int font = readInt("ViewFont0", 0);
    view.FontID = font < 0 || font > kv::kLastViewFont ? 0 : font; // the first size, as before
    view.AxisLine = kv::ClampPrintIndex(readInt("AxisLine", 0), kv::kLastAxisLine);
    Plan().ZoomNum = kv::ClampPrintIndex(readInt("Zoom", 2), kv::kLastZoom);
    view.ViewMarginX = kv::ClampViewMargin(readInt("ViewMarginX", 50));
    TakeViewOptions(view);
    Drawing().ViewMarginY = kv::ClampViewMargin(readInt("ViewMarginY", 50));
    PreviewZoom = readInt("PreviewZoom", 0);
    // An unknown step falls back to 0 rather than to the nearest end: 7 gives 0, not 3.
    if (PreviewZoom < 0 || PreviewZoom > 3) PreviewZoom = 0;
    for (int i = 0; i < 15; ++i)
        Plan().bViewContents[i] =
            kv::ReadRegBool(reg, opened, QStringLiteral("Plan%1").arg(i), kPlanDefaults[i]);
    for (int i = 0; i < 8; ++i)
        ViewFrame[i] = kv::ReadRegBool(reg, opened, QStringLiteral("Frame%1").arg(i), kFrameDefaults[i]);
    for (int i = 0; i < 3; ++i) SubViewOpt[i] = readSmall(QStringLiteral("Sub%1").arg(i), 1);
    bDrawCurve = readBool("DrawCurve", true);
    bDispMc = readBool("DispMc", true);
    const bool docking = readBool("Docking1", true);
    const int32_t modeDlgTop = kv::ClampWindowCoordinate(readInt("ModeDlgTop", 0));
    const int32_t modeDlgLeft = kv::ClampWindowCoordinate(readInt("ModeDlgLeft", 0));
    // The registry holds top and left apart, while the point takes left first; SaveSettings splits
    // it the same way.
    fDock->RestoreSettings(docking, QPoint(modeDlgLeft, modeDlgTop));
    nDispScale = kv::ClampPrintIndex(readInt("DispScale", 1), 2);
    nViewCurveScale = kv::ClampPrintIndex(readInt("CurveScale", 1), 2);
    fInput->KeepSubToolPos(kv::ClampPrintIndex(readInt("SubToolPos", 0), 1));
    fState.nMouseStat = static_cast<int16_t>(kv::ClampPrintIndex(readInt("MouseStat", 0), 1));
    fState.MessageHeight = std::clamp(readInt("MsgHeight", 120), 50, kv::kMaxWindowCoordinate);
    fState.MessageWidth = std::clamp(readInt("MsgWidth", 560), 0, kv::kMaxWindowCoordinate);
    fState.FullScreen = readInt("FullScreen", 0);
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kKeyPrinter);
    nFontSize = readInt("FontSize", 9);
    nSmallFontSize = readInt("SmallFontSize", 7);
    nLeftMargin = readInt("LeftMargin", 20);
    nTopMargin = readInt("TopMargin", 15);
    nLineSpace = readInt("LineSpace", 1);
    // Scales are stored as whole tenths: the default 50 means 5.0.
    PrnScale1 = static_cast<float>(readInt("Scale1", 50)) / 10.0f;
    PrnScale2 = static_cast<float>(readInt("Scale2", 50)) / 10.0f;
    nNewPage = readInt("NewPage", 1);
    bPlanOrder = readBool("PlanOrder", false);
    bOutEmpty = readBool("OutEmpty", false);
    bOutSubMark = readBool("OutSubMark", true);
    bOutLoadCom = readBool("OutLoadCom", true);
    for (int i = 0; i < 8; ++i)
        PrnFrame[i] = kv::ReadRegBool(reg, opened, QStringLiteral("Frame%1").arg(i), kFrameDefaults[i]);
    nFrameWall = readInt("FrameWall", 1);
    nPlanAxis = readInt("PlanAxis", 0);
    nNormalLine = readInt("NormalLine", 1);
    nBoldLine = readInt("BoldLine", 3);
    bPrnDrawCurve = readBool("DrawCurve", true);
    bPrnDispMc = readBool("DispMc", true);
    bAllDir = readBool("AllDir", false);
    bPosMc = readBool("PosMc", false);
    bShapeList = readBool("ShapeList", true);
    bReverse = readBool("Reverse", true);
    nCurveScale = readInt("CurveScale", 1);
    nRankContents = readInt("RankContents", 1);
    nGrayColor = readInt("GrayColor", 1);
    ClampPrintSettings();
    // The wall setting decides item 2: the Frame2 value read in the loop above is overwritten, so
    // FrameWall 0 turns the item off even where Frame2 was true. This line must stay after both
    // the loop and the clamping.
    PrnFrame[2] = nFrameWall != 0;
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kKeyShared);
    const QString defFolder = kv::GetMyDocPath() + "/" + "KelvanePro2";
    // The value is looked up just when the key opened; a missing key or value gives the folder
    // under the user's documents.
    strProgDir = opened && reg.ValueExists("UserFile") ? reg.ReadString("UserFile", defFolder) : defFolder;
    Documents().nBackup = readInt("Backup", 0);
    reg.CloseKey();

    // Fixed values set together with the settings.
    nUnitSystem = 1;
    AwFactor = {250, 70, 180, 100, 200};

    // The menu is filled from this list, so the list has to be read first.
    Documents().ReadRecentFiles(kKeyRecent);
    BuildRecentMenu();
}

// Fills the five fixed menu entries from the recent list and hides the unused ones. With two
// files, MenuRecent1 and MenuRecent2 get captions numbered 1 and 2, the other three are hidden and
// MenuRecentEnd shows; with no files that is hidden too.
void TMainForm::BuildRecentMenu() {
    std::array<QAction*, 5> items{};
    for (int i = 0; i < 5; ++i) items[static_cast<std::size_t>(i)] = Commands().Action(QStringLiteral("MenuRecent%1").arg(i + 1));
    for (int i = 0; i < 5; ++i) {
        if (i >= Documents().NumOldFiles) {
            items[i]->setVisible(false);
            continue;
        }
        items[i]->setText(kv::RecentFileCaption(i + 1, Documents().OldFiles[static_cast<std::size_t>(i)]));
        items[i]->setVisible(true);
    }
    Commands().Action("MenuRecentEnd")->setVisible(Documents().NumOldFiles > 0);
}

void TMainForm::SaveSettings() {
    // Some hundred values in one update of the registry file, not one
    // locked and flushed update each (that took seconds at every close).
    kv::TRegistryBatch batch;
    // Declared after the batch, so reg is destroyed first and the batch spans the whole method,
    // the recent files at the end included.
    kv::TRegistry reg;
    reg.OpenKey(kKeyStartup, true);
    for (int i = 1; i <= 4; ++i) reg.WriteInteger(QStringLiteral("Wind%1").arg(i), WindOpt[i]);
    reg.WriteBool("MakeEcho", bMakeEcho);
    for (int i = 1; i <= 4; ++i) {
        reg.WriteInteger(QStringLiteral("SlabBar%1").arg(i), SlabBar[i]);
        reg.WriteInteger(QStringLiteral("SlabPitch%1").arg(i), SlabPitch[i]);
    }
    reg.CloseKey();

    reg.OpenKey(kKeyDisplay, true);
    for (int i = 0; i < 6; ++i) reg.WriteInteger(QStringLiteral("ColorID%1").arg(i), fState.ColorID[i]);
    reg.WriteInteger("CustomColor", fState.CustomColor);
    reg.WriteInteger("ViewFont0", Drawing().FontID);
    reg.WriteInteger("AxisLine", Drawing().AxisLine);
    reg.WriteInteger("Zoom", Plan().ZoomNum);
    reg.WriteInteger("ViewMarginX", Drawing().ViewMarginX);
    reg.WriteInteger("ViewMarginY", Drawing().ViewMarginY);
    reg.WriteInteger("PreviewZoom", PreviewZoom);
    for (int i = 0; i < 15; ++i) reg.WriteBool(QStringLiteral("Plan%1").arg(i), Plan().bViewContents[i]);
    for (int i = 0; i < 8; ++i) reg.WriteBool(QStringLiteral("Frame%1").arg(i), ViewFrame[i]);
    for (int i = 0; i < 3; ++i) reg.WriteInteger(QStringLiteral("Sub%1").arg(i), SubViewOpt[i]);
    reg.WriteBool("DrawCurve", bDrawCurve);
    reg.WriteBool("DispMc", bDispMc);
    reg.WriteBool("Docking1", fDock->Docking());
    reg.WriteInteger("ModeDlgTop", fDock->FloatingPosition().y());
    reg.WriteInteger("ModeDlgLeft", fDock->FloatingPosition().x());
    reg.WriteInteger("DispScale", nDispScale);
    reg.WriteInteger("CurveScale", nViewCurveScale);
    reg.WriteInteger("SubToolPos", fInput->SubToolPos());
    reg.WriteInteger("MouseStat", fState.nMouseStat);
    // Panel sizes are the laid-out ones once the window is on screen.
    if (fWidgets.PanelBottom->isVisible()) fState.MessageHeight = fWidgets.PanelBottom->height();
    // The list's width counts only while the web panel is shown with it; otherwise the width
    // already held in fState is written back.
    if (fWidgets.LvMessage->isVisible() && fWidgets.PanelWeb->isVisible())
        fState.MessageWidth = fWidgets.LvMessage->width();
    reg.WriteInteger("MsgHeight", fState.MessageHeight);
    reg.WriteInteger("MsgWidth", fState.MessageWidth);
    // Taken from the window as it stands now, not from the value loaded into fState.
    reg.WriteInteger("FullScreen", isMaximized() ? 1 : 0);
    reg.CloseKey();

    reg.OpenKey(kKeyPrinter, true);
    reg.WriteInteger("FontSize", nFontSize);
    reg.WriteInteger("SmallFontSize", nSmallFontSize);
    reg.WriteInteger("LeftMargin", nLeftMargin);
    reg.WriteInteger("TopMargin", nTopMargin);
    reg.WriteInteger("LineSpace", nLineSpace);
    // Rounding matters: the float 2.3 times 10.0 is slightly below 23, and a bare cast would store
    // 22.
    reg.WriteInteger("Scale1", static_cast<int>(std::lround(PrnScale1 * 10.0)));
    reg.WriteInteger("Scale2", static_cast<int>(std::lround(PrnScale2 * 10.0)));
    reg.WriteInteger("NewPage", nNewPage);
    reg.WriteBool("PlanOrder", bPlanOrder);
    reg.WriteBool("OutEmpty", bOutEmpty);
    reg.WriteBool("OutSubMark", bOutSubMark);
    reg.WriteBool("OutLoadCom", bOutLoadCom);
    for (int i = 0; i < 8; ++i) reg.WriteBool(QStringLiteral("Frame%1").arg(i), PrnFrame[i]);
    reg.WriteInteger("FrameWall", nFrameWall);
    reg.WriteInteger("PlanAxis", nPlanAxis);
    reg.WriteInteger("NormalLine", nNormalLine);
    reg.WriteInteger("BoldLine", nBoldLine);
    reg.WriteBool("DrawCurve", bPrnDrawCurve);
    reg.WriteBool("DispMc", bPrnDispMc);
    reg.WriteBool("AllDir", bAllDir);
    reg.WriteBool("PosMc", bPosMc);
    reg.WriteBool("ShapeList", bShapeList);
    reg.WriteBool("Reverse", bReverse);
    reg.WriteInteger("CurveScale", nCurveScale);
    reg.WriteInteger("RankContents", nRankContents);
    reg.WriteInteger("GrayColor", nGrayColor);
    reg.CloseKey();

    // Recent files: this run's documents, newest first, then the list read
    // at start-up without them.
    Documents().WriteRecentFiles(kKeyRecent);
}

// Stores the options without applying them: colours and font take effect once ApplyColors and
// ApplyViewFont run. ViewMarginY isn't touched and keeps its value.
void TMainForm::TakeViewOptions(const kv::TViewOptions& options) {
    fState.ColorID = options.ColorID;
    fState.CustomColor = options.CustomColor;
    Drawing().FontID = options.FontID;
    Drawing().AxisLine = options.AxisLine;
    Drawing().ViewMarginX = options.ViewMarginX;
}

void TMainForm::ApplyColors() {
    // ColorID holds positions in this table, and the registry keeps them between runs, so moving
    // an entry would change the colours of saved settings. A new entry also needs the limit of 20
    // in the lookup below raised.
    static const std::array<QColor, 20> kPalette{
        QColor(0, 0, 0),       QColor(128, 0, 0),     QColor(0, 128, 0),     QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128),   QColor(0, 128, 128),   QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(220, 20, 60),   QColor(0, 255, 0),     QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255),   QColor(0, 255, 255),   QColor(255, 255, 255),
        QColor(192, 220, 192), QColor(166, 202, 240), QColor(255, 255, 185), QColor(160, 160, 164)};
    // An index outside the palette (a hand-edited registry) draws in black.
    auto colour = [](int id) { return id >= 0 && id < 20 ? kPalette[id] : QColor(0, 0, 0); };
    Drawing().WallColor = colour(fState.ColorID[0]);
    Drawing().BeamColor = colour(fState.ColorID[1]);
    Drawing().SubBeamColor = colour(fState.ColorID[2]);
    Drawing().SlabColor = colour(fState.ColorID[3]);
    fState.FrameWallColor = colour(fState.ColorID[4]);
    Drawing().SelectColor = colour(fState.ColorID[5]);
    // The node colour has no slot in ColorID; it follows fState.MarkColor, which must be set
    // before this call.
    Drawing().NodeColor = fState.MarkColor;
}

// Gives the three drawing views the same point size, 8 to 11 for steps 0 to 3. FontID itself is
// not corrected here.
void TMainForm::ApplyViewFont() {
    // A step outside 0..3 draws at the first size (the drawing mends its
    // FontID the same way when it lays the plan out).
    const int32_t step = Drawing().FontID < 0 || Drawing().FontID > 3 ? 0 : Drawing().FontID;
    for (QWidget* view :
         {static_cast<QWidget*>(fWidgets.TheView), static_cast<QWidget*>(fWidgets.TheViewFrame),
          static_cast<QWidget*>(fWidgets.TheViewEx)}) {
        // Starting from the view's own font keeps its family and style; the size alone changes.
        QFont font = view->font();
        font.setPointSize(step + 8);
        view->setFont(font);
    }
}

// The dialog is modal, and unless it is accepted nothing is taken over.
void TMainForm::EditEnvironment() {
    TEnvSetDlg dlg(this, fState.nMouseStat);
    if (dlg.exec() == QDialog::Accepted) ApplyEnvSet(dlg);
}

// GrowCapacity takes the beams before the columns. The mouse setting lands in fState, from where
// SaveSettings writes it as MouseStat.
void TMainForm::ApplyEnvSet(const TEnvSetDlg& dlg) {
    GrowCapacity(dlg.nBeam, dlg.nCol);
    fState.nMouseStat = dlg.nMouseStat;
}

} // namespace kv6
