#pragma once
// Form "RC・SRC大梁の配筋の一括入力" (BeamBarDlg): the bars of every RC and SRC
// girder section of all floors in one grid, three rows a section (first end
// or both ends, centre, second end).  "完了" writes the grid into every
// floor's girder section list.  Created on demand by the main window.
#include "dialogs/BeamBarGrid.h"

namespace kv6 {

// The widget-free state of the dialog.
class TBeamBarForm : public TBarGridForm {
public:
    TBeamBarForm();

protected:
    int TopFloor() const override;
    void AddSectionRows(int floor, const QString& name, int row) override;
    bool IsConcrete(int row) const override;
    const QStringList& Names() const override;
    bool StoreSection(int first, int row) override;
    int ProgressAt(int floor) const override;
    bool ExtraKey(int col, QChar key) const override;
};

struct TBeamBarFormHolder {
    TBeamBarForm Form;
};

class TBeamBarDlg : private TBeamBarFormHolder, public TBarGridDlg {
public:
    explicit TBeamBarDlg(QWidget* parent = nullptr);
    using TBeamBarFormHolder::Form;
};

} // namespace kv6
