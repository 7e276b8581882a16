// KV6's variables of the dialogs it shares with the wall-type edition
// (common/gui), each set while its form exists.
#include "dialogs/InpSlab.h"
#include "dialogs/InpSpan.h"
#include "dialogs/InpSpanDef.h"
#include "dialogs/SetViewOpt.h"
#include "dialogs/SortKai.h"
#include "dialogs/SubSpan0.h"
#include "dialogs/SubSpan1.h"

namespace kv6 {

TSortKaiDlg* SortKaiDlg = nullptr;
TSetViewOptDlg* SetViewOptDlg = nullptr;
TInpSpanDefDlg* InpSpanDefDlg = nullptr;
TSubSpan0Dlg* SubSpan0Dlg = nullptr;
TSubSpan1Dlg* SubSpan1Dlg = nullptr;
TInpSlabDlg* InpSlabDlg = nullptr;

TInpSpanDlg::TInpSpanDlg(QWidget* parent) : kv::TInpSpanDlg(parent, QStringLiteral("Kelvane(*.kve)")) {
    SharedSpanDef = [] { return InpSpanDefDlg; };
}

} // namespace kv6
