/*
 * Shows the frames as a check list and writes the ticks back to ExFrameSel on OK. An item's
 * position in the list is its frame number, so the order of filling must match the table. Cancel
 * leaves the table untouched, and ModifiedFlag tells the caller how many entries OK changed.
 */
#include "dialogs/SelFrame.h"

#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TSelFrameDlg::TSelFrameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SelFrameDlg");
    setWindowTitle(QStringLiteral("計算から除外するフレーム"));
    auto* note = new QLabel(QStringLiteral("片持梁の先端軸 ( 軸名 * ) は計算から除外されます"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    // X-direction frames (one per Y axis), then Y-direction frames.
    auto add = [this](const QString& name, int frame) {
        auto* item = new QListWidgetItem(name, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ExFrameSel[static_cast<std::size_t>(frame)] > 0 ? Qt::Checked : Qt::Unchecked);
    };
    // JikuKaiNum holds last indices. With nY = 2 the Y axes take frames 0 to 2, and the first X
    // axis gets frame 3.
    const int nY = JikuKaiNum[1];
    for (int i = 0; i <= nY; ++i) add(JikuKaiName[kYAxisNameBase + i], i);
    for (int i = 0; i <= JikuKaiNum[0]; ++i) add(JikuKaiName[i], nY + 1 + i);
    ModifiedFlag = 0;
    QPushButton *ok = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("キャンセル"), ok, cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(note);
    all->addWidget(CheckListBox1);
    all->addLayout(buttons);
    resize(300, 400);
    connect(ok, &QPushButton::clicked, this, &TSelFrameDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelFrameDlg::OKBtnClick() {
    ModifiedFlag = 0;
    for (int i = 0; i < CheckListBox1->count() && i < kFrameCount; ++i) {
        const int16_t v = CheckListBox1->item(i)->checkState() == Qt::Checked ? 1 : 0;
        // Entries that already match are not counted. A stored 2 shows as ticked, so OK turns it
        // into 1 and counts a change.
        if (ExFrameSel[static_cast<std::size_t>(i)] != v) {
            ExFrameSel[static_cast<std::size_t>(i)] = v;
            ++ModifiedFlag;
        }
    }
    done(QDialog::Accepted);
}

} // namespace kv6
