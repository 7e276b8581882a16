#pragma once
// A main window on an empty registry, as a fresh user starts it.
#include "mainwin/Commands.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/Forms.h"
#include "mainwin/MainForm.h"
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
        auto& AxisLine() { return w.AxisLine; }
        auto& AxisPix() { return w.AxisPix; }
        auto& BackupPath() { return w.Documents().BackupPath; }
        auto& BeamColor() { return w.BeamColor; }
        auto& BeamOld() { return w.BeamOld; }
        auto& BeamSwitch() { return w.BeamSwitch; }
        auto& BeginMessagePrint() { return w.BeginMessagePrint; }
        auto& BtnMode() { return w.BtnMode; }
        auto& CboCalcOpt() { return w.CboCalcOpt; }
        auto& CboTarget() { return w.CboTarget; }
        auto& CboViewMode() { return w.CboViewMode; }
        auto& CharH() { return w.CharH; }
        auto& CharW() { return w.CharW; }
        auto& ChooseOpenFile() { return w.Documents().ChooseOpenFile; }
        auto& ChooseSaveFile() { return w.Documents().ChooseSaveFile; }
        auto& CmPerPix() { return w.Plan().CmPerPix; }
        auto& ColScale() { return w.Plan().ColScale; }
        auto& ColorID() { return w.ColorID; }
        auto& CurName() { return w.Documents().CurName; }
        auto& CurPath() { return w.Documents().CurPath; }
        auto& CustomColor() { return w.CustomColor; }
        auto& DefBeamList() { return w.DefBeamList; }
        auto& DefColList() { return w.DefColList; }
        auto& DelMemb1() { return w.DelMemb1; }
        auto& Docking1() { return w.Docking1; }
        auto& DragRectSwitch() { return w.DragRectSwitch; }
        auto& Echo1() { return w.Echo1; }
        auto& EndMessagePrint() { return w.EndMessagePrint; }
        auto& ExecFloorDialog() { return w.ExecFloorDialog; }
        auto& File1() { return w.File1; }
        auto& FontID() { return w.FontID; }
        auto& FrameWallColor() { return w.FrameWallColor; }
        auto& FullScreen() { return w.FullScreen; }
        auto& Help1() { return w.Help1; }
        auto& HelpFileName() { return w.HelpFileName; }
        auto& InpAllKai1() { return w.InpAllKai1; }
        auto& InpAxis1() { return w.InpAxis1; }
        auto& InpBld1() { return w.InpBld1; }
        auto& InpData1() { return w.InpData1; }
        auto& InpKai1() { return w.InpKai1; }
        auto& InpMemb1() { return w.InpMemb1; }
        auto& LabelTarget() { return w.LabelTarget; }
        auto& LvMessage() { return w.LvMessage; }
        auto& MatView() { return w.MatView; }
        auto& MenuRecent1() { return w.MenuRecent1; }
        auto& MenuRecent2() { return w.MenuRecent2; }
        auto& MenuRecent3() { return w.MenuRecent3; }
        auto& MenuRecentEnd() { return w.MenuRecentEnd; }
        auto& MessageHeight() { return w.MessageHeight; }
        auto& MessageWidth() { return w.MessageWidth; }
        auto& ModeDlgLeft() { return w.ModeDlgLeft; }
        auto& ModeDlgTop() { return w.ModeDlgTop; }
        auto& MsgPrint1() { return w.MsgPrint1; }
        auto& MsgView1() { return w.MsgView1; }
        auto& NewFiles() { return w.Documents().NewFiles; }
        auto& NewZel1() { return w.NewZel1; }
        auto& NodeColor() { return w.NodeColor; }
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
        auto& PlaceCol1() { return w.PlaceCol1; }
        auto& PopupMenu1() { return w.PopupMenu1; }
        auto& ReDraw1() { return w.ReDraw1; }
        auto& RsltView() { return w.RsltView; }
        auto& Run1() { return w.Run1; }
        auto& SBBefore() { return w.SBBefore; }
        auto& SBNext() { return w.SBNext; }
        auto& SBReCalc() { return w.SBReCalc; }
        auto& Save1() { return w.Save1; }
        auto& Scale0() { return w.Scale0; }
        auto& Scale2() { return w.Scale2; }
        auto& Scale4() { return w.Scale4; }
        auto& Scale5() { return w.Scale5; }
        auto& Scale6() { return w.Scale6; }
        auto& Scale7() { return w.Scale7; }
        auto& ScrollBox1() { return w.ScrollBox1; }
        auto& SelAllMemb1() { return w.SelAllMemb1; }
        auto& SelEnd1() { return w.SelEnd1; }
        auto& SelMode1() { return w.SelMode1; }
        auto& SelMode3() { return w.SelMode3; }
        auto& SelectBeam() { return w.Plan().SelectBeam; }
        auto& SelectBeamXY() { return w.Plan().SelectBeamXY; }
        auto& SelectCol() { return w.Plan().SelectCol; }
        auto& SelectColor() { return w.SelectColor; }
        auto& SelectMembX() { return w.Plan().SelectMembX; }
        auto& SelectMembY() { return w.Plan().SelectMembY; }
        auto& SelectSubFrame() { return w.Plan().SelectSubFrame; }
        auto& ShowEx() { return w.ShowEx; }
        auto& ShowMemb() { return w.ShowMemb; }
        auto& ShowNewBuildingDialog() { return w.DocumentSide().ShowNewBuildingDialog; }
        auto& ShowNode() { return w.ShowNode; }
        auto& SlabColor() { return w.SlabColor; }
        auto& StatusPanel0() { return w.StatusPanel0; }
        auto& StatusPanel1() { return w.StatusPanel1; }
        auto& SubBeamColor() { return w.SubBeamColor; }
        auto& SubToolPos() { return w.SubToolPos; }
        auto& TheView() { return w.TheView; }
        auto& TheViewEx() { return w.TheViewEx; }
        auto& TheViewFrame() { return w.TheViewFrame; }
        auto& ToolWin1() { return w.ToolWin1; }
        auto& ViewContents() { return w.ViewContents; }
        auto& ViewMarginX() { return w.ViewMarginX; }
        auto& ViewMarginY() { return w.ViewMarginY; }
        auto& ViewMode() { return w.ViewMode; }
        auto& ViewOpt1() { return w.ViewOpt1; }
        auto& ViewOriginX() { return w.ViewOriginX; }
        auto& ViewOriginY() { return w.ViewOriginY; }
        auto& WallColor() { return w.WallColor; }
        auto& ZoomIn1() { return w.ZoomIn1; }
        auto& ZoomNum() { return w.Plan().ZoomNum; }
        auto& ZoomOut1() { return w.ZoomOut1; }
        auto& bAutoPopup() { return w.bAutoPopup; }
        auto& bCalcRunning() { return w.bCalcRunning; }
        auto& bDocking1() { return w.bDocking1; }
        auto& bFromFile() { return w.bFromFile; }
        auto& bInitialized() { return w.bInitialized; }
        auto& bReDraw() { return w.Plan().bReDraw; }
        auto& ExecReportDialog() { return w.ExecReportDialog; }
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
        f.SetViewCanvas(plan ? plan : &view);
        f.SetRulerCanvases(&horz, &vert);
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
