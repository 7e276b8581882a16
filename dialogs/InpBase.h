#pragma once
// Form "露出柱脚リスト" (InpBaseDlg): the building's list of exposed
// column-base sections, BaseList entries 1..nBaseList (at most 20): new,
// update and delete through the entry dialog, and a link to the product
// table.  A deletion renumbers the base references (item 47) of the column
// sections of every floor.  Created on demand by the main window.
#include "model/Globals.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv6 {

inline constexpr int kMaxBaseList = 20;
// Item of a column section entry that names its exposed column base.
inline constexpr int kColBaseItem = 47;

// The widget-free state of the dialog.
class TInpBaseForm {
public:
    int32_t ModifiedFlag = 0;
    int Selected = -1;           // first selected row, -1 none
    bool CloseBoxEnabled = true; // greyed after the first edit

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

class TInpBaseDlg : public QDialog {
public:
    explicit TInpBaseDlg(QWidget* parent = nullptr);
    void SetData();

    TInpBaseForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QTreeWidget* ListView1 = nullptr;
    QLabel* LabelAdd1 = nullptr;
    QLabel* LabelUpdate1 = nullptr;
    QLabel* LabelDelete1 = nullptr;
    QLabel* LabelBaseProduct = nullptr;
    QPushButton* BtnOk = nullptr;

    void UpdateEditLinks();
    void reject() override; // the close box, while it is enabled

private:
    void Run(const std::function<bool()>& handler);
};

} // namespace kv6
