// Member input on the current floor: the object the window hands out, and
// the inputs it starts by the editing mode and the node sub-mode.  The
// dialogs' own steps are in MemberInputColBeam.cpp, MemberInputFraming.cpp
// and MemberInputNodes.cpp.
#include "mainwin/MemberInput.h"

#include "mainwin/EditModes.h"
#include "mainwin/ModeNode.h"
#include "mainwin/PlanDrawing.h"
#include "model/TableItems.h"

#include <QRadioButton>
#include <utility>

namespace kv6 {

TMemberInput::TMemberInput(QWidget& window, kv::TPlanViewOf<15>& plan, TPlanDrawing& drawing,
                           TEditModes& modes, const TDockSite& dock, TListEditors& lists, TCommandHost& host,
                           kv::TStatusProgress& progress, TFormWidgets& widgets, const TFormState& state,
                           std::function<TIOResult(int)> saveKai)
    : fWindow(window), fPlan(plan), fDrawing(drawing), fModes(modes), fDock(dock), fLists(lists), fHost(host),
      fProgress(progress), fWidgets(widgets), fState(state), fSaveKai(std::move(saveKai)) {}

void TMemberInput::RunNodeInput(int subMode) {
    switch (subMode) {
    case kNodeModeLoad:
        InputNodeLoad();
        break;
    case kNodeModeMove:
        if (!ModeNodeDlg || ModeNodeDlg->RadMove1->isChecked())
            MoveNodePararel();
        else if (ModeNodeDlg->RadMove2->isChecked())
            MoveNodeRotate();
        else
            MoveNodeHeight();
        break;
    case kNodeModeSupport:
        InputNodeSup();
        break;
    case kNodeModeSame:
        InputNodeSame();
        break;
    case kNodeModeBase:
        InputNodeBase();
        break;
    default:
        break;
    }
}
void TMemberInput::InputSelected() {
    switch (fModes.ViewMode()) {
    case kModeColumn:
        InputColumn();
        break;
    case kModeBeam:
        InputBeam();
        break;
    case kModeSubFrame:
        InputSubFrame();
        break;
    default:
        break;
    }
}

} // namespace kv6
