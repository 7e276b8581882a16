/*
 * Sets up the isolated-footing list and entry dialogs by giving the shared bases their kind and
 * names.
 */
#include "dialogs/InpFootA.h"

namespace kv6 {

TInpFootADataDlg::TInpFootADataDlg(QWidget* parent) : TFootDataDlg(parent, kFootKindA) {
    setObjectName("InpFootADataDlg");
}

TInpFootADlg::TInpFootADlg(QWidget* parent) : TFootListDlg(parent, kFootKindA) {
    setObjectName("InpFootADlg");
    UseEntryDialog<TInpFootADataDlg>();
}

} // namespace kv6
