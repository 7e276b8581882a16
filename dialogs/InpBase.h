#pragma once
// Form "露出柱脚リスト" (InpBaseDlg): the building's list of exposed
// column-base sections, BaseList entries 1..nBaseList (at most 20): new,
// update and delete through the entry dialog, and a link to the product
// table.  A deletion renumbers the base references (item 47) of the column
// sections of every floor.  Created on demand by the main window.
#include "dialogs/ListWindow.h"
#include "model/Globals.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace kv6 {

inline constexpr int kMaxBaseList = 20;
// Item of a column section entry that names its exposed column base.
inline constexpr int kColBaseItem = 47;

// The widget-free state of the dialog.
class TInpBaseForm : public TListWindowState {
public:
    // The entry dialog (building-list mode) on entry; true when confirmed.
    std::function<bool(BaseSection& entry, bool fresh)> EditEntry;
    // The product table in edit mode.
    std::function<void()> EditProducts;

    // One row per entry: number, comment, Data[1..9].
    std::vector<QStringList> Rows() const;
    // The handlers; each gives true when it changed the list.
    bool Add();
    bool Update();
    bool Delete();
};

// The opener fills the list (SetData); "更新" and "削除" without a selected
// row do nothing.
class TInpBaseDlg : public TListWindowDlg {
public:
    explicit TInpBaseDlg(QWidget* parent = nullptr);
    void SetData() { FillList(); }

    TInpBaseForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QLabel* LabelAdd1 = nullptr;
    QLabel* LabelUpdate1 = nullptr;
    QLabel* LabelDelete1 = nullptr;
    QLabel* LabelBaseProduct = nullptr;
    QPushButton* BtnOk = nullptr;
};

} // namespace kv6
