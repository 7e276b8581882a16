#pragma once
// Forms "杭基礎リスト" (InpFootBDlg) and "杭基礎リストの定義" (InpFootBDataDlg): the
// list is created on demand by the main window, the entry dialog by the list
// for each new or changed entry (dialogs/InpFootList.h).
#include "dialogs/InpFootList.h"

namespace kv6 {

class TInpFootBDataDlg : public TFootDataDlg {
public:
    explicit TInpFootBDataDlg(QWidget* parent = nullptr);
};

class TInpFootBDlg : public TFootListDlg {
public:
    explicit TInpFootBDlg(QWidget* parent = nullptr);
};

} // namespace kv6
