/*
 * Gives a window test a main window of its own, started on an emptied registry tree and deleted
 * again when the test ends. A test first writes the registry values it wants, then calls Start,
 * and after that MakeForms if it needs the other forms; tear-down frees the forms before the
 * window. Fields and Of reach into the window's parts, so a test can read or set state by one
 * short name without knowing which part holds it. The recording variant changes the drawing
 * targets, so that a test can look at what was drawn. The free functions read back floor files and
 * message lines.
 */
#pragma once
// A main window on an empty registry, as a fresh user starts it.
#include "mainwin/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/Forms.h"
#include "mainwin/ListEditors.h"
#include "mainwin/MainForm.h"
#include "mainwin/MemberInput.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ViewPages.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvtest {

// These keys all lie below \SOFTWARE, the tree that SetUp deletes, so a value written through one
// of them lasts for one test.
inline const QString kStartupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
inline const QString kDisplayKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display");
inline const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
inline const QString kRecentKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\RecentFiles");
inline const QString kSharedKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

// Order matters: SetUp empties the registry, the test writes its settings, and Start then builds
// the window that takes them up. A value written after Start comes too late for what the
// constructor works out, such as the data folder and the backup path.
class MainFormTest : public ::testing::Test {
public:
    // The command units of window w, whose handlers the menu runs.
    static kv6::TCommandSet& Units(kv6::TMainForm& w) { return w.Units(); }
    // The widgets and fields of window w that the tests read and set; the
    // mode, the page, the panels' marks and the placing marks are set in
    // their owners, as a stored window would have them.
    struct Fields {
        // Fields owns nothing. The reference is good for as long as the window lives, so a Fields
        // kept in a variable must not be used once form has been reset.
        kv6::TMainForm& w;
        // Accessors with auto& hand back the member itself, so a test can assign through them, as
        // in Of(f).nPlaceColMark() = 0. Where the member is a pointer, an assignment replaces the
        // pointer in the window and not what it points to.
        auto& AxisLine() { return w.Drawing().AxisLine; }
        auto& AxisPix() { return w.Drawing().AxisPix; }
        auto& BackupPath() { return w.Documents().BackupPath; }
        auto& BeamColor() { return w.Drawing().BeamColor; }
        auto& BeamOld() { return w.Editing().BeamOld; }
        auto& BeamSwitch() { return w.Editing().BeamSwitch; }
        auto& BeginMessagePrint() { return w.State().BeginMessagePrint; }
        auto& BtnMode() { return w.Widgets().BtnMode; }
        auto& CboCalcOpt() { return w.Widgets().CboCalcOpt; }
        auto& CboTarget() { return w.Widgets().CboTarget; }
        auto& CboViewMode() { return w.Widgets().CboViewMode; }
        auto& CharH() { return w.Drawing().CharH; }
        auto& CharW() { return w.Drawing().CharW; }
        auto& ChooseOpenFile() { return w.Documents().ChooseOpenFile; }
        auto& ChooseSaveFile() { return w.Documents().ChooseSaveFile; }
        auto& CmPerPix() { return w.Plan().CmPerPix; }
        auto& ColScale() { return w.Plan().ColScale; }
        auto& ColorID() { return w.State().ColorID; }
        auto& CurName() { return w.Documents().CurName; }
        auto& CurPath() { return w.Documents().CurPath; }
        auto& CustomColor() { return w.State().CustomColor; }
        auto& DefBeamList() { return w.ListEditors().DefBeamList; }
        auto& DefColList() { return w.ListEditors().DefColList; }
        // Commands are looked up at run time by a string name, so a misspelt name still compiles.
        // The pointer comes back by value: a test can trigger or inspect the action but not
        // exchange it.
        QAction* DelMemb1() { return w.Commands().Action("DelMemb1"); }
        QAction* Docking1() { return w.Commands().Action("Docking1"); }
        auto& DragRectSwitch() { return w.Editing().DragRectSwitch; }
        QAction* Echo1() { return w.Commands().Action("Echo1"); }
        auto& EndMessagePrint() { return w.State().EndMessagePrint; }
        auto& ExecFloorDialog() { return w.State().ExecFloorDialog; }
        QMenu* File1() { return w.Commands().Menu("File1"); }
        auto& FontID() { return w.Drawing().FontID; }
        auto& FrameWallColor() { return w.State().FrameWallColor; }
        auto& FullScreen() { return w.State().FullScreen; }
        QMenu* Help1() { return w.Commands().Menu("Help1"); }
        auto& HelpFileName() { return w.State().HelpFileName; }
        QMenu* InpAllKai1() { return w.Commands().Menu("InpAllKai1"); }
        QMenu* InpAxis1() { return w.Commands().Menu("InpAxis1"); }
        QMenu* InpBld1() { return w.Commands().Menu("InpBld1"); }
        QAction* InpData1() { return w.Commands().Action("InpData1"); }
        QMenu* InpKai1() { return w.Commands().Menu("InpKai1"); }
        QMenu* InpMemb1() { return w.Commands().Menu("InpMemb1"); }
        auto& LabelTarget() { return w.Widgets().LabelTarget; }
        auto& LvMessage() { return w.Widgets().LvMessage; }
        auto& MatView() { return w.Modes().fMatView; }
        QAction* MenuRecent1() { return w.Commands().Action("MenuRecent1"); }
        QAction* MenuRecent2() { return w.Commands().Action("MenuRecent2"); }
        QAction* MenuRecent3() { return w.Commands().Action("MenuRecent3"); }
        QAction* MenuRecentEnd() { return w.Commands().Action("MenuRecentEnd"); }
        auto& MessageHeight() { return w.State().MessageHeight; }
        auto& MessageWidth() { return w.State().MessageWidth; }
        auto& ModeDlgLeft() { return w.DockSite().fModeDlgLeft; }
        auto& ModeDlgTop() { return w.DockSite().fModeDlgTop; }
        QAction* MsgPrint1() { return w.Commands().Action("MsgPrint1"); }
        QAction* MsgView1() { return w.Commands().Action("MsgView1"); }
        auto& NewFiles() { return w.Documents().NewFiles; }
        QAction* NewZel1() { return w.Commands().Action("NewZel1"); }
        auto& NodeColor() { return w.Drawing().NodeColor; }
        auto& NodeView() { return w.Modes().fNodeView; }
        auto& NumNewFiles() { return w.Documents().NumNewFiles; }
        auto& NumOldFiles() { return w.Documents().NumOldFiles; }
        auto& OldFiles() { return w.Documents().OldFiles; }
        auto& PageControl1() { return w.Widgets().PageControl1; }
        auto& PageControlView() { return w.Widgets().PageControlView; }
        auto& PanelBar() { return w.Widgets().PanelBar; }
        auto& PanelMode() { return w.Widgets().PanelMode; }
        auto& PanelTool() { return w.Widgets().PanelTool; }
        auto& PanelWeb() { return w.Widgets().PanelWeb; }
        QAction* PlaceCol1() { return w.Commands().Action("PlaceCol1"); }
        auto& PopupMenu1() { return w.Widgets().PopupMenu1; }
        QAction* ReDraw1() { return w.Commands().Action("ReDraw1"); }
        auto& RsltView() { return w.Modes().fRsltView; }
        QMenu* Run1() { return w.Commands().Menu("Run1"); }
        auto& SBBefore() { return w.Widgets().SBBefore; }
        auto& SBNext() { return w.Widgets().SBNext; }
        auto& SBReCalc() { return w.Widgets().SBReCalc; }
        QAction* Save1() { return w.Commands().Action("Save1"); }
        QAction* Scale0() { return w.Commands().Action("Scale0"); }
        QAction* Scale2() { return w.Commands().Action("Scale2"); }
        QAction* Scale4() { return w.Commands().Action("Scale4"); }
        QAction* Scale5() { return w.Commands().Action("Scale5"); }
        QAction* Scale6() { return w.Commands().Action("Scale6"); }
        QAction* Scale7() { return w.Commands().Action("Scale7"); }
        auto& ScrollBox1() { return w.Widgets().ScrollBox1; }
        QAction* SelAllMemb1() { return w.Commands().Action("SelAllMemb1"); }
        QAction* SelEnd1() { return w.Commands().Action("SelEnd1"); }
        QAction* SelMode1() { return w.Commands().Action("SelMode1"); }
        QAction* SelMode3() { return w.Commands().Action("SelMode3"); }
        auto& SelectBeam() { return w.Plan().SelectBeam; }
        auto& SelectBeamXY() { return w.Plan().SelectBeamXY; }
        auto& SelectCol() { return w.Plan().SelectCol; }
        auto& SelectColor() { return w.Drawing().SelectColor; }
        auto& SelectMembX() { return w.Plan().SelectMembX; }
        auto& SelectMembY() { return w.Plan().SelectMembY; }
        auto& SelectSubFrame() { return w.Plan().SelectSubFrame; }
        // ShowEx, ShowMemb and ShowNode share the array fShown and differ just in the index.
        auto& ShowEx() { return w.DockSite().fShown[kv6::TDockSite::kExWindow]; }
        auto& ShowMemb() { return w.DockSite().fShown[kv6::TDockSite::kMembPanel]; }
        auto& ShowNewBuildingDialog() { return w.DocumentSide().fShowNewBuildingDialog; }
        auto& ShowNode() { return w.DockSite().fShown[kv6::TDockSite::kNodePanel]; }
        auto& SlabColor() { return w.Drawing().SlabColor; }
        auto& StatusPanel0() { return w.Widgets().StatusPanel0; }
        auto& StatusPanel1() { return w.Widgets().StatusPanel1; }
        auto& SubBeamColor() { return w.Drawing().SubBeamColor; }
        // Returned by value from a method, so this one can be read but not set. The same holds for
        // bAutoPopup.
        int32_t SubToolPos() { return w.Input().SubToolPos(); }
        auto& TheView() { return w.Widgets().TheView; }
        auto& TheViewEx() { return w.Widgets().TheViewEx; }
        auto& TheViewFrame() { return w.Widgets().TheViewFrame; }
        QAction* ToolWin1() { return w.Commands().Action("ToolWin1"); }
        auto& ViewContents() { return w.Pages().fViewContents; }
        auto& ViewMarginX() { return w.Drawing().ViewMarginX; }
        auto& ViewMarginY() { return w.Drawing().ViewMarginY; }
        auto& ViewMode() { return w.Modes().fViewMode; }
        QAction* ViewOpt1() { return w.Commands().Action("ViewOpt1"); }
        auto& ViewOriginX() { return w.Drawing().ViewOriginX; }
        auto& ViewOriginY() { return w.Drawing().ViewOriginY; }
        auto& WallColor() { return w.Drawing().WallColor; }
        QAction* ZoomIn1() { return w.Commands().Action("ZoomIn1"); }
        auto& ZoomNum() { return w.Plan().ZoomNum; }
        QAction* ZoomOut1() { return w.Commands().Action("ZoomOut1"); }
        bool bAutoPopup() { return w.Editing().AutoPopup(); }
        auto& bCalcRunning() { return w.State().bCalcRunning; }
        auto& bDocking1() { return w.DockSite().fDocking; }
        auto& bFromFile() { return w.State().bFromFile; }
        auto& bInitialized() { return w.State().bInitialized; }
        auto& bReDraw() { return w.Plan().bReDraw; }
        auto& ExecReportDialog() { return w.Units().Report.ExecDialog; }
        auto& bShowTool() { return w.DockSite().fShowTool; }
        auto& bSplash() { return w.State().bSplash; }
        auto& bViewContents() { return w.Plan().bViewContents; }
        // DocumentSide and Documents are two different parts: fWriting, fTempFolder and
        // fShowNewBuildingDialog sit in the first, the paths and file lists in the second.
        auto& bWriting() { return w.DocumentSide().fWriting; }
        auto& nBackup() { return w.Documents().nBackup; }
        auto& nMouseStat() { return w.State().nMouseStat; }
        auto& nPlaceBeamMark() { return w.Editing().fPlaceBeamMark; }
        auto& nPlaceColMark() { return w.Editing().fPlaceColMark; }
        auto& pbHorz() { return w.Widgets().pbHorz; }
        auto& pbVert() { return w.Widgets().pbVert; }
        auto& strPakzo() { return w.State().strPakzo; }
        auto& strTempFolder() { return w.DocumentSide().fTempFolder; }
    };

protected:
    // The whole \SOFTWARE tree goes, not just the program's branch, so nothing an earlier test
    // stored there can change how the next window starts.
    void SetUp() override { kv::DeleteRegKey(QStringLiteral("\\SOFTWARE")); }
    // googletest calls this after a fatal failure in the test body as well, so a test that stops
    // early still has its forms and its window removed, in this order.
    void TearDown() override {
        // Also the forms a test made itself: no global may point at a form
        // of a window that is gone.
        if (fForms || !kv6::CreatedForms().empty()) kv6::FreeForms();
        fForms = false;
        // A test may already have reset form to watch what the window's end does; a second reset
        // on the null pointer does nothing. Such a test must not leave forms behind, as the call
        // above would free them after their window.
        form.reset();
    }
    // Builds the window with file as the command line file; the default null string starts an
    // untitled document. Work that waits for the first paint, such as opening that file, needs a
    // call of FormPaint afterwards.
    kv6::TMainForm& Start(const QString& file = QString()) {
        // make_unique finishes the new window before the assignment deletes an old one, so a
        // second Start in one test has two windows alive for a moment.
        form = std::make_unique<kv6::TMainForm>(file);
        return *form;
    }
    // The program's forms made for the started window (CreateForms); they
    // are freed before the window at tear-down.
    void MakeForms() {
        // Start has to come first; until then form.get() is a null pointer.
        kv6::CreateForms(form.get());
        fForms = true;
    }
    kv6::TMainForm& StartWithForms() {
        auto& f = Start();
        MakeForms();
        return f;
    }
    // Dereferences form without a check, so it may be used only after Start and before a reset.
    kv6::TMainForm& F() { return *form; }
    std::unique_ptr<kv6::TMainForm> form;

private:
    bool fForms = false;
};

// A started window whose plan and rulers draw on recording canvases (the
// plan on view unless another canvas is given).
class PlanRecordingTest : public MainFormTest {
protected:
    // A null plan means the member view. A canvas that is local to a test body ends before
    // TearDown deletes the window, so nothing may draw on it once the body is left.
    kv6::TMainForm& StartRecording(kv::TCanvas* plan = nullptr) {
        auto& f = Start();
        f.Drawing().SetViewCanvas(plan ? plan : &view);
        f.Drawing().SetRulerCanvases(&horz, &vert);
        Fields{f}.bReDraw() = true;
        return f;
    }
    // C++ destroys these members ahead of form, which belongs to the base class. The window is
    // nevertheless gone first, because TearDown resets form before the fixture itself is
    // destroyed; moving that reset into a destructor would turn the order round.
    kv::TRecordingCanvas view{2000, 2000};
    kv::TRecordingCanvas horz{2000, 25};
    kv::TRecordingCanvas vert{25, 2000};
};

// The bytes of floor k's file (empty when it cannot be read), and those of
// every floor's file, to check what a command wrote or left alone.
inline QByteArray FloorFileBytes(int floor) {
    // An unreadable file and an empty one give the same result, so two missing files compare
    // equal. A test that expects a file to be unchanged should also make sure that the bytes are
    // not empty.
    QFile f(kv6::FloorFileName(floor));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline std::vector<QByteArray> AllFloorFileBytes() {
    std::vector<QByteArray> out;
    // The bound is inclusive, as floor 0 has a file even in an empty building: JikuKaiNum[2] of 0
    // gives one entry, 3 gives four. The index in the result is the floor number, and an
    // unreadable file keeps its place as an empty entry.
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) out.push_back(FloorFileBytes(k));
    return out;
}

// The widgets and fields of window w (kvtest::Of(f).CurPath()).
inline MainFormTest::Fields Of(kv6::TMainForm& w) {
    // The Fields object is a temporary, but the references its accessors return point into the
    // window, so they stay usable after the full expression.
    return {w};
}
// The same for checks that hold the window read-only.
inline MainFormTest::Fields Of(const kv6::TMainForm& w) {
    // Casting const away is allowed because Start creates the window as non-const. The compiler
    // will not stop a write through the result, so the caller has to keep to reading.
    return {const_cast<kv6::TMainForm&>(w)};
}
// The lines of the window's message list, top to bottom.
inline QStringList MessageLines(const kv6::TMainForm& w) {
    QStringList out;
    // Walks the top-level items, so child items of a message do not appear, and takes the text of
    // column 0.
    for (int i = 0; i < Of(w).LvMessage()->topLevelItemCount(); ++i)
        out << Of(w).LvMessage()->topLevelItem(i)->text(0);
    return out;
}

} // namespace kvtest
