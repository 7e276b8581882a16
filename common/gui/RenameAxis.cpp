/*
 * Builds the axis-renaming dialog, a list of axes above an edit for the new name with notes on
 * what a renaming may do, and words its title by axis direction.
 */
#include "common/gui/RenameAxis.h"

#include "common/gui/AxisForms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TRenameAxisDlg::TRenameAxisDlg(QWidget* parent, const TButtonCaptions& captions) : QDialog(parent) {
    setObjectName("RenameAxisDlg");
    setWindowTitle(QStringLiteral("軸名称の変更"));
    CboJiku = new QComboBox(this);
    CboJiku->setObjectName("CboJiku");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("変更する軸"), CboJiku);
    form->addRow(QStringLiteral("新しい軸名称"), Edit1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(SpecialAxisNamesNote(this));
    all->addWidget(NoteLabel(QStringLiteral("一般軸を片持梁の先端軸に変更することはできません"), this));
    all->addWidget(
        NoteLabel(QStringLiteral("片持梁の先端軸を一般軸に変更すると関連する床組が削除されます"), this));
    AddOkCancel(this, all, OKBtn, CancelBtn, captions);
}

// Reads xy, so the caller sets that first: 0 gives the vertical title, any other value the
// horizontal one. Until this runs, the neutral title from the constructor stands.
void TRenameAxisDlg::SetStat() {
    setWindowTitle(xy == 0 ? QStringLiteral("垂直軸の名称変更") : QStringLiteral("水平軸の名称変更"));
}

} // namespace kv
