/*
 * Builds the version dialog once, as a three-column grid with the icon at the left and the texts
 * beside it. The version label starts without text, and callers fill it through the public
 * pointer.
 */
#include "dialogs/About.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace kv6 {

TAboutDlg* AboutDlg = nullptr;

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutDlg");
    setWindowTitle(QStringLiteral("バージョン情報"));
    LabelVersion = new QLabel(this);
    auto* image = new QLabel(this);
    image->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* name = new QLabel(QStringLiteral("Kelvane"), this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    auto* closeBtn = new QPushButton(QStringLiteral("閉じる"), this);
    // Accepting only hides the dialog, so the same object can be shown again.
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* grid = new QGridLayout(this);
    // The icon spans both text rows, and the name spans the two columns that hold the version
    // caption and its value.
    grid->addWidget(image, 0, 0, 2, 1);
    grid->addWidget(name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Version"), this), 1, 1);
    grid->addWidget(LabelVersion, 1, 2);
    grid->addWidget(closeBtn, 2, 2, Qt::AlignRight);
    // Wide enough for the whole title beside the title bar's buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 200);
}

} // namespace kv6
