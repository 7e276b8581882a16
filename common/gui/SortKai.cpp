/*
 * Lets the user reorder a list of floors one step at a time and records the resulting order.
 * FillList loads the names and resets the order table; each move then changes the visible list and
 * iWrk together, so that iWrk[new position] is the old index. The buttons follow the current row
 * through the list's signals. The caller reads iWrk and nDone after the dialog closes with 1.
 */
#include "common/gui/SortKai.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace kv {


TSortKaiDlg::TSortKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SortKaiDlg");
    setWindowTitle(QStringLiteral("階の並べ替え"));
    ListKai = new QListWidget(this);
    ListKai->setObjectName("ListKai");
    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName("LabelMsg");
    LabelMsg->setWordWrap(true);
    LabelMsg->setText(QStringLiteral("最上行を最下階とし、以下、階の並び順に指定して下さい"));
    BtnUp = new QPushButton(QStringLiteral("上へ"), this);
    BtnUp->setObjectName("BtnUp");
    BtnDown = new QPushButton(QStringLiteral("下へ"), this);
    BtnDown->setObjectName("BtnDown");
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName("BtnOK");
    BtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BtnCancel->setObjectName("BtnCancel");

    auto* side = new QVBoxLayout;
    side->addWidget(BtnUp);
    side->addWidget(BtnDown);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(ListKai);
    middle->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelMsg);
    all->addLayout(middle);
    all->addLayout(buttons);

    connect(BtnUp, &QPushButton::clicked, this, &TSortKaiDlg::BtnUpClick);
    connect(BtnDown, &QPushButton::clicked, this, &TSortKaiDlg::BtnDownClick);
    connect(ListKai, &QListWidget::currentRowChanged, this, [this] { SetButtons(); });
    connect(ListKai, &QListWidget::itemClicked, this, [this] { SetButtons(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetButtons();
}

bool TSortKaiDlg::FillList(const QStringList& items) {
    ListKai->clear();
    nDone = 0;
    iWrk.fill(0);
    // The table stores an old index in one byte: 256 entries use 0 to 255, and a 257th would not
    // fit. The table and list are cleared before this test, so a refusal leaves nothing of the
    // previous list.
    if (items.size() > kSortKaiMax) {
        SetButtons();
        return false;
    }
    ListKai->addItems(items);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) iWrk[i] = static_cast<uint8_t>(i);
    SetButtons();
    return true;
}

void TSortKaiDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetButtons();
}

void TSortKaiDlg::SetButtons() {
    const int row = ListKai->currentRow();
    // A position beyond the order table never moves.
    BtnUp->setEnabled(row > 0 && row < kSortKaiMax);
    // With three rows, row 1 can go down (1 < 2) but row 2 cannot. An empty list has row -1, which
    // disables both buttons.
    BtnDown->setEnabled(row >= 0 && row < ListKai->count() - 1 && row + 1 < kSortKaiMax);
}

// from and to must be neighbours, as both callers ensure: only then does swapping two table
// entries match taking a row out and inserting it. Moving row 2 up in {0, 1, 2} gives {0, 2, 1}.
void TSortKaiDlg::MoveEntry(int from, int to) {
    if (from < 0 || to < 0 || from >= ListKai->count() || to >= ListKai->count()) return;
    if (from >= static_cast<int>(iWrk.size()) || to >= static_cast<int>(iWrk.size())) return;
    // takeItem hands the item over to this method and insertItem gives it back to the list. The
    // current row may change in between, hence setCurrentRow and SetButtons at the end.
    QListWidgetItem* item = ListKai->takeItem(from);
    ListKai->insertItem(to, item);
    std::swap(iWrk[from], iWrk[to]);
    ListKai->setCurrentRow(to);
    // Counts moves, not differences: one step up and one back down leaves 2 with the order
    // unchanged.
    ++nDone;
    SetButtons();
}

void TSortKaiDlg::BtnUpClick() {
    const int row = ListKai->currentRow();
    if (row > 0) MoveEntry(row, row - 1);
}

void TSortKaiDlg::BtnDownClick() {
    const int row = ListKai->currentRow();
    if (row >= 0 && row < ListKai->count() - 1) MoveEntry(row, row + 1);
}

} // namespace kv
