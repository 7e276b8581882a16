/*
 * Turns a chosen room-use row into load fields in kN/m2. The row text itself is the data:
 * LiveLoadRows supplies it, LiveLoadValues parses the numbers back out, and FillLiveLoads scales
 * them and applies the sub-beam method. The dialog only collects the row and the method; SetData
 * must run before it is shown, or the row list is empty.
 */
#include "common/gui/InpLL.h"

#include "common/ListEntry.h"
#include "common/gui/DlgNumbers.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

QStringList LiveLoadRows() {
    return {QStringLiteral("居住室 ： 1800 - 1300 - 600"),
            QStringLiteral("事務室 ： 2900 - 1800 - 800"),
            QStringLiteral("教室 ： 2300 - 2100 - 1100"),
            QStringLiteral("百貨店・商店の売場 ： 2900 - 2400 - 1300"),
            QStringLiteral("集会室 ( 固定席 ) ： 2900 - 2600 - 1600"),
            QStringLiteral("集会室 ( その他 ) ： 3500 - 3200 - 2100"),
            QStringLiteral("車庫 ： 5400 - 3900 - 2000")};
}

// On a false return values may already be partly overwritten. Only the full-width colon is found,
// and since "-" is the separator, a negative number yields an extra part and the row is refused.
bool LiveLoadValues(const QString& row, std::array<int, 3>& values) {
    const int colon = static_cast<int>(row.indexOf(QChar(0xFF1A))); // "："
    if (colon < 0) return false;
    const QStringList parts = row.mid(colon + 1).trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!kv::ParseInteger(parts[i].trimmed(), values[static_cast<std::size_t>(i)])) return false;
    return true;
}

bool FillLiveLoads(const QString& row, int method, std::array<QString, 4>& fields) {
    std::array<int, 3> v{};
    // Parsing into a local array first keeps fields unchanged when the row is refused.
    if (!LiveLoadValues(row, v)) return false;
    const auto [f, g, e] = v;
    fields[0] = kv::FloatToStr(f / 1000.0);
    fields[2] = kv::FloatToStr(g / 1000.0);
    fields[3] = kv::FloatToStr(e / 1000.0);
    // The mean is taken in whole N/m2 before scaling: 2900 and 1800 give 2350, so "2.35"; an odd
    // sum would lose its half.
    if (method == kLLSame)
        fields[1] = fields[0];
    else if (method == kLLAverage)
        fields[1] = kv::FloatToStr(((f + g) / 2) / 1000.0);
    return true;
}

TInpLLDlg::TInpLLDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpLLDlg");
    setWindowTitle(QStringLiteral("建築基準法による積載荷重"));
    CboLL = dlg::NewCombo(this, "CboLL", {});
    CboLL->setMinimumWidth(320);
    LabelUnit = new QLabel(this);
    LabelUnit->setObjectName("LabelUnit");
    CboMethod = dlg::NewCombo(
        this, "CboMethod",
        {QStringLiteral("直接入力"), QStringLiteral("床用と同じ値"), QStringLiteral("床用と架構用の平均")});
    CboMethod->setCurrentIndex(kLLSame);
    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    row->addWidget(CboLL);
    row->addWidget(LabelUnit);
    form->addRow(row);
    form->addRow(QStringLiteral("小梁用の積載荷重の値"), CboMethod);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    // Closing with Esc gives 0, not 2, so only 1 means accepted.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

void TInpLLDlg::SetData() {
    CboLL->clear();
    CboLL->addItems(LiveLoadRows());
    // Adding items to an empty combo box selects the first one; this clears that until showEvent.
    CboLL->setCurrentIndex(-1);
    LabelUnit->setText(QStringLiteral("N/m2"));
}

void TInpLLDlg::showEvent(QShowEvent* event) {
    // A row already selected is kept when the dialog is shown again.
    if (CboLL->currentIndex() < 0 && CboLL->count() > 0) CboLL->setCurrentIndex(0);
    QDialog::showEvent(event);
}

} // namespace kv
