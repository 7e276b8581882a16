#include "dialogs/InpFootB.h"

#include <memory>

namespace kv6 {

TInpFootBDataDlg::TInpFootBDataDlg(QWidget* parent) : TFootDataDlg(parent, kFootKindB) {
    setObjectName("InpFootBDataDlg");
}

TInpFootBDlg::TInpFootBDlg(QWidget* parent) : TFootListDlg(parent, kFootKindB) {
    setObjectName("InpFootBDlg");
    Form.EditEntry = [this](int stat, QString& name, TFootData& data) {
        auto d = std::make_unique<TInpFootBDataDlg>(this);
        d->nStat = stat;
        d->BufName = name;
        d->BufData = data;
        d->SetData();
        const int offset = stat == 0 ? Form.Kind.NewOffset : Form.Kind.UpdateOffset;
        d->move(pos() + QPoint(offset, offset));
        if (d->exec() != 1) return false;
        name = d->BufName;
        data = d->BufData;
        return true;
    };
}

} // namespace kv6
