#pragma once
// The forms KVW2 creates at start-up and keeps for the whole run, each in
// its form variable, in the program's order of creation.
#include "common/gui/AddAxis.h"
#include "common/gui/AllSelCont.h"
#include "common/gui/DelAxis.h"
#include "common/gui/InpLL.h"
#include "common/gui/InpSlab.h"
#include "common/gui/InpSlabBarData.h"
#include "common/gui/InpSpanDef.h"
#include "common/gui/InpSubBeam.h"
#include "common/gui/LoadName.h"
#include "common/gui/MoveAxis.h"
#include "common/gui/MoveNode1.h"
#include "common/gui/MoveNode2.h"
#include "common/gui/MoveNode3.h"
#include "common/gui/ReadZip.h"
#include "common/gui/RenameAxis.h"
#include "common/gui/SetViewOpt.h"
#include "common/gui/SortKai.h"
#include "common/gui/SubSpan0.h"
#include "common/gui/SubSpan1.h"
#include "common/gui/WriteZip.h"

#include <functional>
#include <span>

class QWidget;

namespace kvw2 {

class TAllKaiDlg;
class TInpBeamDlg;
class TInpNodeLoadDlg;

extern kv::TInpSpanDefDlg* InpSpanDefDlg;
extern kv::TSortKaiDlg* SortKaiDlg;
extern kv::TSubSpan0Dlg* SubSpan0Dlg;
extern kv::TSubSpan1Dlg* SubSpan1Dlg;
extern kv::TInpSlabDlg* InpSlabDlg;
// The floor load list's live-load table and load-name editor.
extern kv::TInpLLDlg* InpLLDlg;
extern kv::TLoadNameDlg* LoadNameDlg;
// The slab bar list's entry form.
extern kv::TInpSlabBarDataDlg* InpSlabBarDataDlg;

extern TInpBeamDlg* InpBeamDlg;
extern kv::TInpSubBeamDlg* InpSubBeamDlg;
extern kv::TSetViewOptDlg* SetViewOptDlg;
extern kv::TAllSelContDlg* AllSelContDlg;
extern kv::TReadZipDlg* ReadZipDlg;
extern kv::TWriteZipDlg* WriteZipDlg;
// The axis and node forms, with KVW2's button captions.
extern kv::TRenameAxisDlg* RenameAxisDlg;
extern kv::TMoveAxisDlg* MoveAxisDlg;
extern kv::TDelAxisDlg* DelAxisDlg;
extern kv::TAddAxisDlg* AddAxisDlg;
extern kv::TMoveNode1Dlg* MoveNode1Dlg;
extern kv::TMoveNode2Dlg* MoveNode2Dlg;
extern kv::TMoveNode3Dlg* MoveNode3Dlg;
extern TInpNodeLoadDlg* InpNodeLoadDlg;
extern TAllKaiDlg* AllKaiDlg;

// KVW2's nine links of the panel "各階情報の選択".
std::span<const kv::TAllSelLink> AllSelLinks();

// Creates the forms, owned by owner; FreeForms clears the variables (the
// owner deletes the forms).  runDialog: how the main window runs a dialog
// (TMainForm::RunDialog), for the sub-beam dialog and its load list.
void CreateForms(QWidget* owner, std::function<int(QDialog&)> runDialog);
void FreeForms();

} // namespace kvw2
