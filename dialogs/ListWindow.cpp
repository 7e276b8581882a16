/*
 * Keeps a list window's table, links and selection in step with rows supplied by a callback. A
 * click on a link or a double click goes through Run to a handler, and a handler that returns true
 * has the list rebuilt. The selected row number lives in the state given to Attach. Attach,
 * MakeListView and MakeEditLinks must all come before the first FillList, which uses what each of
 * them sets.
 */
#include "dialogs/ListWindow.h"

#include "dialogs/DlgNumbers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv6 {

void TListWindowDlg::Attach(TListWindowState& state, std::function<std::vector<QStringList>()> rows) {
    FState = &state;
    FRows = std::move(rows);
}

void TListWindowDlg::MakeListView(const QStringList& headings, int minWidth) {
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels(headings);
    ListView1->setMinimumWidth(minWidth);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1Click(); });
    // FHandlers is read when the click comes, so MakeEditLinks may store the handlers after this
    // connection is made.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Run(FHandlers.Update, true); });
}

QHBoxLayout* TListWindowDlg::MakeEditLinks(const char* const (&names)[3], THandlers handlers,
                                           bool beepWithoutRow, QLabel*& add, QLabel*& update, QLabel*& del) {
    FHandlers = std::move(handlers);
    FBeepWithoutRow = beepWithoutRow;
    add = dlg::NewLink(this, names[0], "新規", [this] { Run(FHandlers.Add, false); });
    update = dlg::NewLink(this, names[1], "更新", [this] { Run(FHandlers.Update, true); });
    del = dlg::NewLink(this, names[2], "削除", [this] { Run(FHandlers.Delete, true); });
    FUpdateLink = update;
    FDeleteLink = del;
    // The layout has no parent yet; LayOut hands it to the window's main layout.
    auto* links = new QHBoxLayout;
    for (QLabel* l : {add, update, del}) links->addWidget(l);
    links->addStretch();
    return links;
}

QPushButton* TListWindowDlg::MakeCloseButton(const char* name) {
    auto* b = new QPushButton(QStringLiteral("閉じる"), this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this] { done(1); });
    return b;
}

void TListWindowDlg::LayOut(QHBoxLayout* links, QHBoxLayout* buttons) {
    auto* all = new QVBoxLayout(this);
    all->addWidget(ListView1);
    all->addLayout(links);
    all->addLayout(buttons);
}

void TListWindowDlg::FillList() {
    ListView1->clear();
    for (const QStringList& row : FRows()) ListView1->addTopLevelItem(new QTreeWidgetItem(row));
    // The old number could mean another row after the rebuild, so the selection is dropped and
    // both row links go grey.
    FState->Selected = -1;
    UpdateEditLinks();
}

void TListWindowDlg::ListView1Click() {
    const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
    // The number counts from 0 in the order of FRows: the third row gives 2, no selection gives
    // -1.
    FState->Selected = items.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(items.first());
    UpdateEditLinks();
}

void TListWindowDlg::UpdateEditLinks() {
    FUpdateLink->setEnabled(FState->Selected >= 0);
    FDeleteLink->setEnabled(FState->Selected >= 0);
}

void TListWindowDlg::reject() {
    // After an edit only "閉じる" leaves the window (with result 1).
    if (FState->CloseBoxEnabled) QDialog::reject();
}

void TListWindowDlg::Run(const std::function<bool()>& handler, bool needsRow) {
    // Without FBeepWithoutRow the handler runs even at Selected -1 and has to cope with it.
    if (needsRow && FBeepWithoutRow && FState->Selected < 0) {
        QApplication::beep();
        return;
    }
    // An empty handler, or one that returns false, leaves rows and selection as they are.
    if (!handler || !handler()) return;
    FillList();
}

} // namespace kv6
