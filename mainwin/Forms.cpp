/*
 * Builds the program's dialogs from one table and takes them down again. The table binds each form
 * variable at compile time to a pair of functions, one that creates the form and one that clears
 * the variable, so a single loop handles forms of different classes. CreateForms runs the table
 * forwards, records each form both as a plain pointer and as a guarded one, and then connects the
 * parts that need the main window. FreeForms deletes through the guards in reverse and then clears
 * the variables. A new form needs one row in the table, placed after the forms its constructor
 * uses.
 */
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
#include "mainwin/Archive.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/Commands.h"
#include "mainwin/MakeBeam.h"
#include "mainwin/MakeCol.h"
#include "mainwin/NewBuildingDialog.h"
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
#include <iterator>
#include <type_traits>

namespace kv6 {

namespace {

// One row per form: how it is made and how its variable is cleared.
struct TFormEntry {
    // Hands the new form back as a QDialog, so that CreateForms can list it without knowing its
    // class.
    QDialog* (*Create)(QWidget* owner);
    void (*Release)();
};

// Var is the form variable itself, not a copy, so each variable gets its own instance of this
// function and the class to create is read from the variable's pointer type. Var is set only when
// the constructor has returned; a constructor cannot reach its own form through it.
template <auto& Var> QDialog* CreateForm(QWidget* owner) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(Var)>>;
    Var = new T(owner);
    return Var;
}
// Only clears the variable; deleting the form is left to FreeForms.
template <auto& Var> void ReleaseForm() {
    Var = nullptr;
}

#define FORM(var) TFormEntry{&CreateForm<var>, &ReleaseForm<var>}

// The forms in their order of creation; they are released in reverse.
const TFormEntry kForms[] = {
    FORM(InpColDlg),
    FORM(RenameAxisDlg),
    FORM(MoveAxisDlg),
    FORM(DelAxisDlg),
    FORM(InpSpanDefDlg),
    FORM(MoveNode1Dlg),
    FORM(AddKaiDlg),
    FORM(SortKaiDlg),
    FORM(AboutDlg),
    FORM(SubForm),
    FORM(SubSpan0Dlg),
    FORM(SubSpan1Dlg),
    FORM(InpSlabDlg),
    FORM(InpBeamDlg),
    FORM(InpSubBeamDlg),
    FORM(InpLLDlg),
    FORM(LoadNameDlg),
    FORM(InpNodeLoadDlg),
    FORM(MoveNode2Dlg),
    FORM(AllKaiDlg),
    FORM(SetViewOptDlg),
    FORM(PrintForm),
    FORM(FrameViewOptDlg),
    FORM(OverViewDlg),
    FORM(ProgressShowDlg),
    FORM(StdSlabDlg),
    FORM(InpRoomDlg),
    FORM(InpSupDlg),
    FORM(CalcOptDlg),
    FORM(UpdateZWallDlg),
    FORM(AllSelContDlg),
    FORM(InpSlitDlg),
    FORM(ModeNodeDlg),
    FORM(ModeRsltDlg),
    FORM(ModeMatDlg),
    FORM(MoveNode3Dlg),
    FORM(InpWallOpenDlg),
    FORM(InpNodeSameDlg),
    FORM(InpWallBarDlg),
    FORM(InpBrace1Dlg),
    FORM(ViewTextDlg),
    FORM(AddAxisDlg),
    FORM(InpWindLoadDlg),
    FORM(ViewFrameDlg),
    FORM(ZelExCls),
    FORM(InpBaseLoadDlg),
    FORM(OutStepDlg),
    FORM(GraphQDDlg),
    FORM(InpSlabBarDataDlg),
    FORM(InpBaseDetailDlg),
    FORM(BaseProductDlg),
    FORM(TwinTowerDlg),
    FORM(ReadZipDlg),
    FORM(WriteZipDlg),
    FORM(PrintingDlg),
    FORM(MakeColDlg),
    FORM(MakeBeamDlg),
};

#undef FORM

// Both lists are filled together and hold the same forms in the same order. The plain pointers
// serve CreatedForms; a guard turns null when its form is deleted elsewhere, which a plain pointer
// cannot show.
std::vector<QDialog*> gForms;
std::vector<QPointer<QDialog>> gGuards;

} // namespace

void CreateForms(QWidget* owner) {
    FreeForms();
    for (const TFormEntry& e : kForms) {
        QDialog* form = e.Create(owner);
        gForms.push_back(form);
        gGuards.emplace_back(form);
    }
    // The wizard of the new-building command is made on demand.
    if (auto* main = dynamic_cast<TMainForm*>(owner)) InstallNewBuildingDialog(*main);
    // The private folder of the archive commands' copies.
    if (auto* main = dynamic_cast<TMainForm*>(owner)) main->DocumentSide().InstallArchiveFolder();
    // The per-floor panel's links run the main menu's commands.
    AllSelContDlg->RunCommand = [](const char* name) {
        // The host is looked up at each click, not kept, so the link follows the host of that
        // moment; without one the command reports false.
        TCommandHost* host = WindowHost();
        return host && host->RunCommand(name);
    };
}

// Deleting a null guard does nothing, so this works after the owner has gone and also when no form
// was ever created, as in the first call from CreateForms.
void FreeForms() {
    // A form whose owner was deleted first is gone already; the guards know.
    for (auto it = gGuards.rbegin(); it != gGuards.rend(); ++it) delete it->data();
    gGuards.clear();
    gForms.clear();
    // Walks the table and not the guards, so every form variable ends up null whoever deleted its
    // form.
    for (auto it = std::rbegin(kForms); it != std::rend(kForms); ++it) it->Release();
}

// The reference is to the live list: the next CreateForms or FreeForms changes what the caller
// sees.
const std::vector<QDialog*>& CreatedForms() {
    return gForms;
}

} // namespace kv6
