// KV6's variables of the dialogs it shares with the wall-type edition
// (common/gui), each set while its form exists.
#include "dialogs/AddAxis.h"
#include "dialogs/DelAxis.h"
#include "dialogs/InpSlab.h"
#include "dialogs/InpSpan.h"
#include "dialogs/InpSpanDef.h"
#include "dialogs/MoveAxis.h"
#include "dialogs/MoveNode1.h"
#include "dialogs/MoveNode2.h"
#include "dialogs/MoveNode3.h"
#include "dialogs/RenameAxis.h"
#include "dialogs/SetViewOpt.h"
#include "dialogs/SortKai.h"
#include "dialogs/SubSpan0.h"
#include "dialogs/SubSpan1.h"

namespace kv6 {

// A null pointer means that the form does not exist, so code that can run without it has to test
// first.
TSortKaiDlg* SortKaiDlg = nullptr;
TSetViewOptDlg* SetViewOptDlg = nullptr;
TInpSpanDefDlg* InpSpanDefDlg = nullptr;
TSubSpan0Dlg* SubSpan0Dlg = nullptr;
TSubSpan1Dlg* SubSpan1Dlg = nullptr;
TInpSlabDlg* InpSlabDlg = nullptr;
TAddAxisDlg* AddAxisDlg = nullptr;
TMoveAxisDlg* MoveAxisDlg = nullptr;
TDelAxisDlg* DelAxisDlg = nullptr;
TRenameAxisDlg* RenameAxisDlg = nullptr;
TMoveNode1Dlg* MoveNode1Dlg = nullptr;
TMoveNode2Dlg* MoveNode2Dlg = nullptr;
TMoveNode3Dlg* MoveNode3Dlg = nullptr;

TInpSpanDlg::TInpSpanDlg(QWidget* parent) : kv::TInpSpanDlg(parent, QStringLiteral("Kelvane(*.kve)")) {
    // The function reads the global when it is called, not when this dialog is made. A span
    // definition form created later is therefore found, and before that the caller gets null.
    SharedSpanDef = [] { return InpSpanDefDlg; };
}

} // namespace kv6
