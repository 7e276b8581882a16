/*
 * Builds the dialog for a new span length and sets its caption by direction; the caller fills
 * CboJiku, sets xy and reads the fields back.
 */
#include "common/gui/MoveAxis.h"

#include "common/gui/AxisForms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TMoveAxisDlg::TMoveAxisDlg(QWidget* parent, const TButtonCaptions& captions) : QDialog(parent) {
    setObjectName("MoveAxisDlg");
    setWindowTitle(QStringLiteral("スパン長の変更"));
    CboJiku = new QComboBox(this);
    CboJiku->setObjectName("CboJiku");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("変更するスパン"), CboJiku);
    form->addRow(QStringLiteral("新しいスパン長 (mm)"), Edit1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(NoteLabel(QStringLiteral("この指定は各階共通に適用されます"), this));
    AddOkCancel(this, all, OKBtn, CancelBtn, captions);
}

// xy has to be set first, and SetStat called again whenever it changes; until then the
// constructor's caption without a direction stays.
void TMoveAxisDlg::SetStat() {
    setWindowTitle(xy == 0 ? QStringLiteral("X方向スパン長の変更") : QStringLiteral("Y方向スパン長の変更"));
}

} // namespace kv
