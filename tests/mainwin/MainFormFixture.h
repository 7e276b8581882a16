#pragma once
// A main window on an empty registry, as a fresh user starts it.
#include "mainwin/Commands.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/Forms.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/DockSite.h"
#include "mainwin/ListEditors.h"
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

inline const QString kStartupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
inline const QString kDisplayKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display");
inline const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
inline const QString kRecentKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\RecentFiles");
inline const QString kSharedKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

class MainFormTest : public ::testing::Test {
public:
    // The command units of window w, whose handlers the menu runs.
    static kv6::TCommandSet& Units(kv6::TMainForm& w) { return *w.fCommands; }
    // The widgets and fields of window w that the tests read and set.
    struct Fields {
        kv6::TMainForm& w;
        auto& AxisLine() { return w.Drawing().AxisLine; }
        auto& AxisPix() { return w.Drawing().AxisPix; }
        auto& BackupPath() { return w.Documents().BackupPath; }
        auto& BeamColor() { return w.Drawing().BeamColor; }
        auto& BeamOld() { return w.BeamOld; }
        auto& BeamSwitch() { return w.BeamSwitch; }
        auto& BeginMessagePrint() { return w.BeginMessagePrint; }
        auto& BtnMode() { return w.BtnMode; }
        auto& CboCalcOpt() { return w.CboCalcOpt; }
        auto& CboTarget() { return w.CboTarget; }
        auto& CboViewMode() { return w.CboViewMode; }
        auto& CharH() { return w.Drawing().CharH; }
        auto& CharW() { return w.Drawing().CharW; }
        auto& ChooseOpenFile() { return w.Documents().ChooseOpenFile; }
        auto& ChooseSaveFile() { return w.Documents().ChooseSaveFile; }
        auto& CmPerPix() { return w.Plan().CmPerPix; }
        auto& ColScale() { return w.Plan().ColScale; }
        auto& ColorID() { return w.ColorID; }
        auto& CurName() { return w.Documents().CurName; }
        auto& CurPath() { return w.Documents().CurPath; }
        auto& CustomColor() { return w.CustomColor; }
        auto& DefBeamList() { return w.ListEditors().DefBeamList; }
        auto& DefColList() { return w.ListEditors().DefColList; }
        QAction* DelMemb1() { return w.Commands().Action("DelMemb1"); }
        QAction* Docking1() { return w.Commands().Action("Docking1"); }
        auto& DragRectSwitch() { return w.DragRectSwitch; }
        QAction* Echo1() { return w.Commands().Action("Echo1"); }
        auto& EndMessagePrint() { return w.EndMessagePrint; }
        auto& ExecFloorDialog() { return w.ExecFloorDialog; }
        QMenu* File1() { return w.Commands().Menu("File1"); }
        auto& FontID() { return w.Drawing().FontID; }
        auto& FrameWallColor() { return w.FrameWallColor; }
        auto& FullScreen() { return w.FullScreen; }
        QMenu* Help1() { return w.Commands().Menu("Help1"); }
        auto& HelpFileName() { return w.HelpFileName; }
        QMenu* InpAllKai1() { return w.Commands().Menu("InpAllKai1"); }
        QMenu* InpAxis1() { return w.Commands().Menu("InpAxis1"); }
        QMenu* InpBld1() { return w.Commands().Menu("InpBld1"); }
        QAction* InpData1() { return w.Commands().Action("InpData1"); }
        QMenu* InpKai1() { return w.Commands().Menu("InpKai1"); }
        QMenu* InpMemb1() { return w.Commands().Menu("InpMemb1"); }
        auto& LabelTarget() { return w.LabelTarget; }
        auto& LvMessage() { return w.LvMessage; }
        auto& MatView() { return w.MatView; }
        QAction* MenuRecent1() { return w.Commands().Action("MenuRecent1"); }
        QAction* MenuRecent2() { return w.Commands().Action("MenuRecent2"); }
        QAction* MenuRecent3() { return w.Commands().Action("MenuRecent3"); }
        QAction* MenuRecentEnd() { return w.Commands().Action("MenuRecentEnd"); }
        auto& MessageHeight() { return w.MessageHeight; }
        auto& MessageWidth() { return w.MessageWidth; }
        auto& ModeDlgLeft() { return w.DockSite().ModeDlgLeft; }
        auto& ModeDlgTop() { return w.DockSite().ModeDlgTop; }
        QAction* MsgPrint1() { return w.Commands().Action("MsgPrint1"); }
        QAction* MsgView1() { return w.Commands().Action("MsgView1"); }
        auto& NewFiles() { return w.Documents().NewFiles; }
        QAction* NewZel1() { return w.Commands().Action("NewZel1"); }
        auto& NodeColor() { return w.Drawing().NodeColor; }
        auto& NodeView() { return w.NodeView; }
        auto& NumNewFiles() { return w.Documents().NumNewFiles; }
        auto& NumOldFiles() { return w.Documents().NumOldFiles; }
        auto& OldFiles() { return w.Documents().OldFiles; }
        auto& PageControl1() { return w.PageControl1; }
        auto& PageControlView() { return w.PageControlView; }
        auto& PanelBar() { return w.PanelBar; }
        auto& PanelMode() { return w.PanelMode; }
        auto& PanelTool() { return w.PanelTool; }
        auto& PanelWeb() { return w.PanelWeb; }
        QAction* PlaceCol1() { return w.Commands().Action("PlaceCol1"); }
        auto& PopupMenu1() { return w.PopupMenu1; }
        QAction* ReDraw1() { return w.Commands().Action("ReDraw1"); }
        auto& RsltView() { return w.RsltView; }
        QMenu* Run1() { return w.Commands().Menu("Run1"); }
        auto& SBBefore() { return w.SBBefore; }
        auto& SBNext() { return w.SBNext; }
        auto& SBReCalc() { return w.SBReCalc; }
        QAction* Save1() { return w.Commands().Action("Save1"); }
        QAction* Scale0() { return w.Commands().Action("Scale0"); }
        QAction* Scale2() { return w.Commands().Action("Scale2"); }
        QAction* Scale4() { return w.Commands().Action("Scale4"); }
        QAction* Scale5() { return w.Commands().Action("Scale5"); }
        QAction* Scale6() { return w.Commands().Action("Scale6"); }
        QAction* Scale7() { return w.Commands().Action("Scale7"); }
        auto& ScrollBox1() { return w.ScrollBox1; }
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
        auto& ShowEx() { return w.ShowEx; }
        auto& ShowMemb() { return w.ShowMemb; }
        auto& ShowNewBuildingDialog() { return w.DocumentSide().ShowNewBuildingDialog; }
        auto& ShowNode() { return w.ShowNode; }
        auto& SlabColor() { return w.Drawing().SlabColor; }
        auto& StatusPanel0() { return w.StatusPanel0; }
        auto& StatusPanel1() { return w.StatusPanel1; }
        auto& SubBeamColor() { return w.Drawing().SubBeamColor; }
        auto& SubToolPos() { return w.SubToolPos; }
        auto& TheView() { return w.TheView; }
        auto& TheViewEx() { return w.TheViewEx; }
        auto& TheViewFrame() { return w.TheViewFrame; }
        QAction* ToolWin1() { return w.Commands().Action("ToolWin1"); }
        auto& ViewContents() { return w.ViewContents; }
        auto& ViewMarginX() { return w.Drawing().ViewMarginX; }
        auto& ViewMarginY() { return w.Drawing().ViewMarginY; }
        auto& ViewMode() { return w.ViewMode; }
        QAction* ViewOpt1() { return w.Commands().Action("ViewOpt1"); }
        auto& ViewOriginX() { return w.Drawing().ViewOriginX; }
        auto& ViewOriginY() { return w.Drawing().ViewOriginY; }
        auto& WallColor() { return w.Drawing().WallColor; }
        QAction* ZoomIn1() { return w.Commands().Action("ZoomIn1"); }
        auto& ZoomNum() { return w.Plan().ZoomNum; }
        QAction* ZoomOut1() { return w.Commands().Action("ZoomOut1"); }
        auto& bAutoPopup() { return w.bAutoPopup; }
        auto& bCalcRunning() { return w.bCalcRunning; }
        auto& bDocking1() { return w.DockSite().Docking; }
        auto& bFromFile() { return w.bFromFile; }
        auto& bInitialized() { return w.bInitialized; }
        auto& bReDraw() { return w.Plan().bReDraw; }
        auto& ExecReportDialog() { return w.fCommands->Report.ExecDialog; }
        auto& bShowTool() { return w.bShowTool; }
        auto& bSplash() { return w.bSplash; }
        auto& bViewContents() { return w.Plan().bViewContents; }
        auto& bWriting() { return w.bWriting; }
        auto& nBackup() { return w.Documents().nBackup; }
        auto& nMouseStat() { return w.nMouseStat; }
        auto& nPlaceBeamMark() { return w.nPlaceBeamMark; }
        auto& nPlaceColMark() { return w.nPlaceColMark; }
        auto& pbHorz() { return w.pbHorz; }
        auto& pbVert() { return w.pbVert; }
        auto& strPakzo() { return w.strPakzo; }
        auto& strTempFolder() { return w.DocumentSide().strTempFolder; }
    };

protected:
    void SetUp() override { kv::DeleteRegKey(QStringLiteral("\\SOFTWARE")); }
    void TearDown() override {
        // Also the forms a test made itself: no global may point at a form
        // of a window that is gone.
        if (fForms || !kv6::CreatedForms().empty()) kv6::FreeForms();
        fForms = false;
        form.reset();
    }
    kv6::TMainForm& Start(const QString& file = QString()) {
        form = std::make_unique<kv6::TMainForm>(file);
        return *form;
    }
    // The program's forms made for the started window (CreateForms); they
    // are freed before the window at tear-down.
    void MakeForms() {
        kv6::CreateForms(form.get());
        fForms = true;
    }
    kv6::TMainForm& StartWithForms() {
        auto& f = Start();
        MakeForms();
        return f;
    }
    kv6::TMainForm& F() { return *form; }
    std::unique_ptr<kv6::TMainForm> form;

private:
    bool fForms = false;
};

// A started window whose plan and rulers draw on recording canvases (the
// plan on view unless another canvas is given).
class PlanRecordingTest : public MainFormTest {
protected:
    kv6::TMainForm& StartRecording(kv::TCanvas* plan = nullptr) {
        auto& f = Start();
        f.Drawing().SetViewCanvas(plan ? plan : &view);
        f.Drawing().SetRulerCanvases(&horz, &vert);
        Fields{f}.bReDraw() = true;
        return f;
    }
    kv::TRecordingCanvas view{2000, 2000};
    kv::TRecordingCanvas horz{2000, 25};
    kv::TRecordingCanvas vert{25, 2000};
};

// The bytes of floor k's file (empty when it cannot be read), and those of
// every floor's file, to check what a command wrote or left alone.
inline QByteArray FloorFileBytes(int floor) {
    QFile f(kv6::FloorFileName(floor));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline std::vector<QByteArray> AllFloorFileBytes() {
    std::vector<QByteArray> out;
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) out.push_back(FloorFileBytes(k));
    return out;
}

// The widgets and fields of window w (kvtest::Of(f).CurPath()).
inline MainFormTest::Fields Of(kv6::TMainForm& w) {
    return {w};
}
// The same for checks that hold the window read-only.
inline MainFormTest::Fields Of(const kv6::TMainForm& w) {
    return {const_cast<kv6::TMainForm&>(w)};
}
// The lines of the window's message list, top to bottom.
inline QStringList MessageLines(const kv6::TMainForm& w) {
    QStringList out;
    for (int i = 0; i < Of(w).LvMessage()->topLevelItemCount(); ++i)
        out << Of(w).LvMessage()->topLevelItem(i)->text(0);
    return out;
}

} // namespace kvtest
