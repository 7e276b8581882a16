#include "dialogs/InpLL.h"

#include "dialogs/DefSlab.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace kv6 {

TInpLLDlg* InpLLDlg = nullptr;

void ApplyLiveLoads(TDefSlabDlg& slab, const QString& row, int method) {
    std::array<QString, 4> fields;
    for (std::size_t j = 0; j < fields.size(); ++j) fields[j] = slab.EditLL[j]->text();
    if (!FillLiveLoads(row, method, fields)) return;
    for (std::size_t j = 0; j < fields.size(); ++j) slab.EditLL[j]->setText(fields[j]);
    slab.LabelCalcClick();
}

void RunInpLLDlg(TDefSlabDlg& slab) {
    std::unique_ptr<TInpLLDlg> own;
    if (!InpLLDlg) own = std::make_unique<TInpLLDlg>(&slab);
    TInpLLDlg& d = InpLLDlg ? *InpLLDlg : *own;
    d.SetData();
    d.move(slab.pos() + QPoint(100, 100));
    if (d.exec() != 1) return;
    ApplyLiveLoads(slab, d.CboLL->currentText(), d.CboMethod->currentIndex());
}

} // namespace kv6
