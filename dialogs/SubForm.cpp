#include "dialogs/SubForm.h"

#include "dialogs/InpSlab.h"
#include "dialogs/InpSubBeam.h"
#include "dialogs/OverView.h"
#include "dialogs/SubSpan0.h"
#include "dialogs/SubSpan1.h"
#include "model/Globals.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kv6 {

TSubForm* SubForm = nullptr;

namespace {

// The member monitor lists the sub-beams or the slabs and its contents box
// says so.
void PointOverView(int status) {
    OverViewDlg->Status = status;
    {
        const QSignalBlocker block(OverViewDlg->CboContents);
        if (OverViewDlg->Status < OverViewDlg->CboContents->count())
            OverViewDlg->CboContents->setCurrentIndex(OverViewDlg->Status);
    }
    OverViewDlg->SetStat();
}

} // namespace

TSubForm::TSubForm(QWidget* parent) : kv::TSubForm(Kv6FramingLists(), parent) {
    // The dialogs are looked up at each use: they are created after the form.
    EqualSpanDialog = [this](int dir, int& count) { return RunEqualSpans(SubSpan0Dlg, this, dir, count); };
    UnequalSpanDialog = [this](TUnequalSpans& s) { return RunUnequalSpans(SubSpan1Dlg, this, s); };
    SlabDialog = [this](QString& name) { return RunSlabInput(InpSlabDlg, this, CboSlabMark, name); };
    SubBeamDialog = [this](TSubBeamAttrs& a, bool single) {
        return InpSubBeamDlg && InpSubBeamDlg->Input(this, CboSubBeamMark, Lists, a, single);
    };
    OverViewHook = [](int status, bool show) {
        if (!OverViewDlg) return;
        PointOverView(status);
        if (show) {
            OverViewDlg->SetData();
            OverViewDlg->show();
        } else if (bOverViewOpen) {
            OverViewDlg->SetData();
        }
    };
}

} // namespace kv6
