/*
 * Edits one wall on a slab, with the values and checks in a widget-free form and the dialog only
 * moving text to and from it. SetValues turns the stored integers into texts; OK passes the texts
 * back through the form, which replaces iw only when all of them are accepted.
 */
#include "dialogs/UpdateZWall.h"

#include "dialogs/DlgNumbers.h"
#include "platform/Text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TUpdateZWallDlg* UpdateZWallDlg = nullptr;

void TUpdateZWallForm::SetValues(const TZWallValues& wall) {
    iw = wall;
    Edit[0] = QString::number(wall[0]);
    // Dividing by 100.0 keeps the fraction: a stored 1250 is shown as 12.5.
    for (std::size_t i = 1; i < 5; ++i) Edit[i] = kv::FloatToStr(wall[i] / 100.0);
    Focus = -1;
}

bool TUpdateZWallForm::OKClick() {
    Focus = -1;
    // Read into a local array so that a refused input leaves iw at its previous values.
    TZWallValues r{};
    if (!ReadZWallEdits(Edit, r, Focus)) return false;
    iw = r;
    return true;
}

TUpdateZWallDlg::TUpdateZWallDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("UpdateZWallDlg");
    setWindowTitle(QStringLiteral("雑壁のデータ"));
    static const char* const kNames[5] = {"Edit0", "Edit1", "Edit2", "Edit3", "Edit4"};
    // Edit0 to Edit4 are references into Edits, so this loop must run before the grid takes them.
    for (std::size_t i = 0; i < 5; ++i) Edits[i] = dlg::NewEdit(this, kNames[i], 80);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("壁厚"), this), 0, 0);
    grid->addWidget(Edit0, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("壁始端の位置"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 1, 1);
    grid->addWidget(Edit1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), this), 1, 3);
    grid->addWidget(Edit2, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("m"), this), 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("壁終端の位置"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 2, 1);
    grid->addWidget(Edit3, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), this), 2, 3);
    grid->addWidget(Edit4, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("m"), this), 2, 5);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Result 2 is non-zero too, while Escape gives 0, so a caller has to test for exactly 1.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

void TUpdateZWallDlg::SetValues(const TZWallValues& wall) {
    Form.SetValues(wall);
    for (std::size_t i = 0; i < 5; ++i) Edits[i]->setText(Form.Edit[i]);
}

void TUpdateZWallDlg::OKBtnClick() {
    for (std::size_t i = 0; i < 5; ++i) Form.Edit[i] = Edits[i]->text();
    if (Form.OKClick()) {
        done(1);
        return;
    }
    // Focus stays outside 0 to 4 when no edit is singled out; the test then prevents indexing
    // Edits with -1.
    if (Form.Focus >= 0 && Form.Focus < 5) Edits[static_cast<std::size_t>(Form.Focus)]->setFocus();
}

} // namespace kv6
