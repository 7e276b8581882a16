/*
 * Builds small widgets for the axis and node forms and wires their closing buttons. The widgets
 * belong to the parent passed in, so callers need not delete them.
 */
#include "common/gui/AxisForms.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

QWidget* NoteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QWidget* SpecialAxisNamesNote(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("特殊な軸名称"), parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("*  片持梁の先端軸"), box));
    layout->addWidget(new QLabel(QStringLiteral("-  名称を表示しない軸"), box));
    return box;
}

TButtonCaptions DoneCancelCaptions() {
    return {QStringLiteral("完了"), QStringLiteral("中止")};
}

// Sets ok and cancel to the new buttons, which dialog owns. Pressing Enter triggers OK through its
// default state. The results differ, 1 for OK and QDialog's 0 for cancel, so callers such as TAxes
// go on only when they get 1.
void AddOkCancel(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                 const TButtonCaptions& captions) {
    ok = new QPushButton(captions.Ok, dialog);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    cancel = new QPushButton(captions.Cancel, dialog);
    cancel->setObjectName("CancelBtn");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    // The row joins layout at its present end, so the call's place among the caller's other
    // additions decides where the buttons stand.
    layout->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace kv
