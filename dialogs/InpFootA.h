#pragma once
// Forms "独立基礎リスト" (InpFootADlg) and "独立基礎リストの定義" (InpFootADataDlg): the
// list is created on demand by the main window, the entry dialog by the list
// for each new or changed entry (dialogs/InpFootList.h).
#include "dialogs/InpFootList.h"

namespace kv6 {

class TInpFootADataDlg : public TFootDataDlg {
public:
    explicit TInpFootADataDlg(QWidget* parent = nullptr);
};

class TInpFootADlg : public TFootListDlg {
public:
    explicit TInpFootADlg(QWidget* parent = nullptr);
};

} // namespace kv6
