/*
 * Builds a modal form that offers one axis for deletion through a combo box the caller fills. It
 * only collects the choice and removes nothing itself.
 */
#include "common/gui/DelAxis.h"

#include "common/gui/AxisForms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TDelAxisDlg::TDelAxisDlg(QWidget* parent, const TButtonCaptions& captions) : QDialog(parent) {
    setObjectName("DelAxisDlg");
    setWindowTitle(QStringLiteral("軸の削除"));
    CboJiku = new QComboBox(this);
    CboJiku->setObjectName("CboJiku");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("削除する軸"), CboJiku);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(NoteLabel(QStringLiteral("この指定は各階共通に適用されます"), this));
    all->addWidget(NoteLabel(
        QStringLiteral("この軸上にある各階の全節点が「無効な節点」になっている必要があります"), this));
    AddOkCancel(this, all, OKBtn, CancelBtn, captions);
}

// Set xy before calling this; any value other than 0 gives the horizontal caption. Until then the
// constructor's neutral title stays.
void TDelAxisDlg::SetStat() {
    setWindowTitle(xy == 0 ? QStringLiteral("垂直軸の削除") : QStringLiteral("水平軸の削除"));
}

} // namespace kv
