/*
 * Takes a naming style, a span count and a span length for one building direction and hands them
 * to the code that fills an axis page. The captions follow XorY and are rewritten at every show,
 * so a caller sets XorY first. OK runs both typed entries through CheckSpanDef and closes only
 * when they hold, leaving the numbers in m_SpanNum and SpanLen. The chosen style is not copied to
 * a field; it stays in CboNameDef.
 */
#include "common/gui/InpSpanDef.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {


TInpSpanDefDlg::TInpSpanDefDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSpanDefDlg");
    setWindowTitle(QStringLiteral("X方向軸名称の自動作成"));
    CboNameDef = new QComboBox(this);
    CboNameDef->setObjectName("CboNameDef");
    // The rows stand in the order of TAxisNameStyle, so a row index is the style value: kNameX1
    // (2) selects the "X1，X2，X3.." row.
    CboNameDef->addItems({QStringLiteral("1，2，3.."), QStringLiteral("A，B，C.."),
                          QStringLiteral("X1，X2，X3.."), QStringLiteral("X0，X1，X2.."),
                          QStringLiteral("Y1，Y2，Y3.."), QStringLiteral("Y0，Y1，Y2..")});
    CboNameDef->setCurrentIndex(kNameX1);
    EditSpanNum = new QLineEdit(this);
    EditSpanNum->setObjectName("EditSpanNum");
    // Two digits reach the limit of 50 spans; 51 to 99 can still be typed and are refused by
    // CheckSpanDef.
    EditSpanNum->setMaxLength(2);
    EditSpanLen = new QLineEdit(this);
    EditSpanLen->setObjectName("EditSpanLen");
    LabelName = new QLabel(this);
    LabelNum = new QLabel(this);
    LabelLen = new QLabel(this);

    auto* grid = new QGridLayout;
    grid->addWidget(LabelName, 0, 0);
    grid->addWidget(CboNameDef, 0, 1);
    grid->addWidget(LabelNum, 1, 0);
    grid->addWidget(EditSpanNum, 1, 1);
    grid->addWidget(LabelLen, 2, 0);
    grid->addWidget(EditSpanLen, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 2, 2);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TInpSpanDefDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormActivate();
}

void TInpSpanDefDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Zero means X; every other value of XorY is captioned as Y.
void TInpSpanDefDlg::FormActivate() {
    const QString d = XorY == 0 ? QStringLiteral("X") : QStringLiteral("Y");
    setWindowTitle(d + QStringLiteral("方向軸名称の自動作成"));
    LabelName->setText(d + QStringLiteral("方向の軸名称"));
    LabelNum->setText(d + QStringLiteral("方向のスパン数"));
    LabelLen->setText(d + QStringLiteral("方向のスパン長"));
}

// CheckSpanDef has already shown its message when it names a field, so a refusal only moves the
// focus there and leaves the dialog open. The results go through locals: m_SpanNum and SpanLen
// keep their former values until both entries pass.
void TInpSpanDefDlg::OkBtnClick() {
    int32_t count = 0;
    float length = 0.0f;
    switch (CheckSpanDef(EditSpanNum->text(), EditSpanLen->text(), count, length)) {
    case TSpanDefField::Count:
        EditSpanNum->setFocus();
        return;
    case TSpanDefField::Length:
        EditSpanLen->setFocus();
        return;
    case TSpanDefField::None:
        break;
    }
    m_SpanNum = count;
    SpanLen = length;
    done(1);
}

} // namespace kv
