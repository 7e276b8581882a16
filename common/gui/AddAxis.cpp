/*
 * Lays out the dialog that asks for a new axis: a reference axis, a side, a distance and a name.
 * The constructor leaves both combo boxes empty; a caller fills CboJiku, sets xy and calls
 * SetStat, which words the title and the sides for that direction. Nothing here checks or applies
 * the input.
 */
#include "common/gui/AddAxis.h"

#include "common/gui/AxisForms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TAddAxisDlg::TAddAxisDlg(QWidget* parent, const TButtonCaptions& captions) : QDialog(parent) {
    setObjectName("AddAxisDlg");
    setWindowTitle(QStringLiteral("軸の追加"));
    CboJiku = new QComboBox(this);
    CboJiku->setObjectName("CboJiku");
    CboDir = new QComboBox(this);
    CboDir->setObjectName("CboDir");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setMaxLength(4);
    LabelDir = new QLabel(QStringLiteral("追加する位置"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("基準とする軸"), CboJiku);
    form->addRow(LabelDir, CboDir);
    form->addRow(QStringLiteral("基準軸からの距離 (mm)"), Edit1);
    form->addRow(QStringLiteral("追加する軸の名称"), Edit2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(SpecialAxisNamesNote(this));
    all->addWidget(NoteLabel(QStringLiteral("この指定は各階共通に適用されます"), this));
    all->addWidget(NoteLabel(QStringLiteral("この軸上の節点は「無効な節点」として初期化されます"), this));
    AddOkCancel(this, all, OKBtn, CancelBtn, captions);
}

void TAddAxisDlg::SetStat() {
    setWindowTitle(xy == 0 ? QStringLiteral("垂直軸の追加") : QStringLiteral("水平軸の追加"));
    // The dialog is reused, so the old sides must go before new ones are added. Index 0 means
    // right or upper and index 1 left or lower.
    CboDir->clear();
    if (xy == 0)
        CboDir->addItems({QStringLiteral("右側"), QStringLiteral("左側")});
    else
        CboDir->addItems({QStringLiteral("上側"), QStringLiteral("下側")});
    CboDir->setCurrentIndex(0);
}

} // namespace kv
