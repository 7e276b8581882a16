#include "dialogs/InpFootA.h"

#include <memory>

namespace kv6 {

TInpFootADataDlg::TInpFootADataDlg(QWidget* parent) : TFootDataDlg(parent, kFootKindA) {
    setObjectName("InpFootADataDlg");
}

TInpFootADlg::TInpFootADlg(QWidget* parent) : TFootListDlg(parent, kFootKindA) {
    setObjectName("InpFootADlg");
    Form.EditEntry = [this](int stat, QString& name, TFootData& data) {
        auto d = std::make_unique<TInpFootADataDlg>(this);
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
