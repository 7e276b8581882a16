#pragma once
// Form "ＲＣ・SRC柱の配筋の一括入力" (ColBarDlg): the bars and hoops of every RC
// and SRC column section of all floors (the top floor carries no columns) in
// one grid, two rows a section (head, foot).  "完了" writes the grid into
// every floor's column section list.  Created on demand by the main window.
#include "dialogs/BeamBarGrid.h"

namespace kv6 {

// The widget-free state of the dialog.
class TColBarForm : public TBarGridForm {
public:
    TColBarForm();

protected:
    int TopFloor() const override;
    void AddSectionRows(int floor, const QString& name, int row) override;
    bool IsConcrete(int row) const override;
    const QStringList& Names() const override;
    bool StoreSection(int first, int row) override;
    int ProgressAt(int floor) const override;
};

struct TColBarFormHolder {
    TColBarForm Form;
};

class TColBarDlg : private TColBarFormHolder, public TBarGridDlg {
public:
    explicit TColBarDlg(QWidget* parent = nullptr);
    using TColBarFormHolder::Form;

protected:
    void SetColumnWidths() override;
};

} // namespace kv6
