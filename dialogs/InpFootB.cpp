/*
 * Sets up the pile-foundation list and entry dialogs by giving the shared bases their kind and
 * names.
 */
#include "dialogs/InpFootB.h"

namespace kv6 {

TInpFootBDataDlg::TInpFootBDataDlg(QWidget* parent) : TFootDataDlg(parent, kFootKindB) {
    setObjectName("InpFootBDataDlg");
}

TInpFootBDlg::TInpFootBDlg(QWidget* parent) : TFootListDlg(parent, kFootKindB) {
    setObjectName("InpFootBDlg");
    UseEntryDialog<TInpFootBDataDlg>();
}

} // namespace kv6
