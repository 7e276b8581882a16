#include "mainwin/Forms.h"

#include "dialogs/About.h"
#include "dialogs/AddAxis.h"
#include "dialogs/AddKai.h"
#include "dialogs/AllKai.h"
#include "dialogs/AllSelCont.h"
#include "dialogs/BaseProduct.h"
#include "dialogs/CalcOpt.h"
#include "dialogs/DelAxis.h"
#include "dialogs/InpBaseDetail.h"
#include "dialogs/InpBaseLoad.h"
#include "dialogs/InpBeam.h"
#include "dialogs/InpBrace1.h"
#include "dialogs/InpCol.h"
#include "dialogs/InpLL.h"
#include "dialogs/InpNodeLoad.h"
#include "dialogs/InpNodeSame.h"
#include "dialogs/InpRoom.h"
#include "dialogs/InpSlab.h"
#include "dialogs/InpSlabBarData.h"
#include "dialogs/InpSlit.h"
#include "dialogs/InpSpanDef.h"
#include "dialogs/InpSubBeam.h"
#include "dialogs/InpSup.h"
#include "dialogs/InpWallBar.h"
#include "dialogs/InpWallOpen.h"
#include "dialogs/InpWindLoad.h"
#include "dialogs/LoadName.h"
#include "dialogs/MoveAxis.h"
#include "dialogs/MoveNode1.h"
#include "dialogs/MoveNode2.h"
#include "dialogs/MoveNode3.h"
#include "dialogs/OverView.h"
#include "dialogs/ProgressShow.h"
#include "dialogs/RenameAxis.h"
#include "dialogs/SetViewOpt.h"
#include "dialogs/SortKai.h"
#include "dialogs/StdSlab.h"
#include "dialogs/SubForm.h"
#include "dialogs/SubSpan0.h"
#include "dialogs/SubSpan1.h"
#include "dialogs/TwinTower.h"
#include "dialogs/UpdateZWall.h"
#include "mainwin/MakeBeam.h"
#include "mainwin/MakeCol.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/ReadZip.h"
#include "mainwin/WriteZip.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "results/FrameViewOpt.h"
#include "results/GraphQD.h"
#include "results/OutStep.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"
#include "results/ZelExCls.h"

#include <QPointer>

namespace kv6 {

namespace {

std::vector<QDialog*> gForms;
std::vector<QPointer<QDialog>> gGuards;
template <class T> void Make(T*& var, QWidget* owner) {
    var = new T(owner);
    gForms.push_back(var);
    gGuards.emplace_back(var);
}

template <class T> void Free(T*& var) {
    var = nullptr;
}

} // namespace

void CreateForms(QWidget* owner) {
    FreeForms();
    Make(InpColDlg, owner);
    Make(RenameAxisDlg, owner);
    Make(MoveAxisDlg, owner);
    Make(DelAxisDlg, owner);
    Make(InpSpanDefDlg, owner);
    Make(MoveNode1Dlg, owner);
    Make(AddKaiDlg, owner);
    Make(SortKaiDlg, owner);
    Make(AboutDlg, owner);
    Make(SubForm, owner);
    Make(SubSpan0Dlg, owner);
    Make(SubSpan1Dlg, owner);
    Make(InpSlabDlg, owner);
    Make(InpBeamDlg, owner);
    Make(InpSubBeamDlg, owner);
    Make(InpLLDlg, owner);
    Make(LoadNameDlg, owner);
    Make(InpNodeLoadDlg, owner);
    Make(MoveNode2Dlg, owner);
    Make(AllKaiDlg, owner);
    Make(SetViewOptDlg, owner);
    Make(PrintForm, owner);
    Make(FrameViewOptDlg, owner);
    Make(OverViewDlg, owner);
    Make(ProgressShowDlg, owner);
    Make(StdSlabDlg, owner);
    Make(InpRoomDlg, owner);
    Make(InpSupDlg, owner);
    Make(CalcOptDlg, owner);
    Make(UpdateZWallDlg, owner);
    Make(AllSelContDlg, owner);
    Make(InpSlitDlg, owner);
    Make(ModeNodeDlg, owner);
    Make(ModeRsltDlg, owner);
    Make(ModeMatDlg, owner);
    Make(MoveNode3Dlg, owner);
    Make(InpWallOpenDlg, owner);
    Make(InpNodeSameDlg, owner);
    Make(InpWallBarDlg, owner);
    Make(InpBrace1Dlg, owner);
    Make(ViewTextDlg, owner);
    Make(AddAxisDlg, owner);
    Make(InpWindLoadDlg, owner);
    Make(ViewFrameDlg, owner);
    Make(ZelExCls, owner);
    Make(InpBaseLoadDlg, owner);
    Make(OutStepDlg, owner);
    Make(GraphQDDlg, owner);
    Make(InpSlabBarDataDlg, owner);
    Make(InpBaseDetailDlg, owner);
    Make(BaseProductDlg, owner);
    Make(TwinTowerDlg, owner);
    Make(ReadZipDlg, owner);
    Make(WriteZipDlg, owner);
    Make(PrintingDlg, owner);
    Make(MakeColDlg, owner);
    Make(MakeBeamDlg, owner);
}

void FreeForms() {
    // A form whose owner was deleted first is gone already; the guards know.
    for (auto it = gGuards.rbegin(); it != gGuards.rend(); ++it) delete it->data();
    gGuards.clear();
    gForms.clear();
    Free(MakeBeamDlg);
    Free(MakeColDlg);
    Free(PrintingDlg);
    Free(WriteZipDlg);
    Free(ReadZipDlg);
    Free(TwinTowerDlg);
    Free(BaseProductDlg);
    Free(InpBaseDetailDlg);
    Free(InpSlabBarDataDlg);
    Free(GraphQDDlg);
    Free(OutStepDlg);
    Free(InpBaseLoadDlg);
    Free(ZelExCls);
    Free(ViewFrameDlg);
    Free(InpWindLoadDlg);
    Free(AddAxisDlg);
    Free(ViewTextDlg);
    Free(InpBrace1Dlg);
    Free(InpWallBarDlg);
    Free(InpNodeSameDlg);
    Free(InpWallOpenDlg);
    Free(MoveNode3Dlg);
    Free(ModeMatDlg);
    Free(ModeRsltDlg);
    Free(ModeNodeDlg);
    Free(InpSlitDlg);
    Free(AllSelContDlg);
    Free(UpdateZWallDlg);
    Free(CalcOptDlg);
    Free(InpSupDlg);
    Free(InpRoomDlg);
    Free(StdSlabDlg);
    Free(ProgressShowDlg);
    Free(OverViewDlg);
    Free(FrameViewOptDlg);
    Free(PrintForm);
    Free(SetViewOptDlg);
    Free(AllKaiDlg);
    Free(MoveNode2Dlg);
    Free(InpNodeLoadDlg);
    Free(LoadNameDlg);
    Free(InpLLDlg);
    Free(InpSubBeamDlg);
    Free(InpBeamDlg);
    Free(InpSlabDlg);
    Free(SubSpan1Dlg);
    Free(SubSpan0Dlg);
    Free(SubForm);
    Free(AboutDlg);
    Free(SortKaiDlg);
    Free(AddKaiDlg);
    Free(MoveNode1Dlg);
    Free(InpSpanDefDlg);
    Free(DelAxisDlg);
    Free(MoveAxisDlg);
    Free(RenameAxisDlg);
    Free(InpColDlg);
}

const std::vector<QDialog*>& CreatedForms() {
    return gForms;
}

} // namespace kv6
