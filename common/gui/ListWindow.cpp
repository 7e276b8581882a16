/*
 * Keeps one or more list views in step with rows supplied by callbacks and with selected-row
 * fields held outside the dialog. Attach has to come first because it creates pane 0; views and
 * links are added next, and FillList then draws the rows. A link or a double click goes through
 * Run, which calls the pane's handler and refills that pane if the handler reports a change.
 * Callbacks carry the pane index instead of a pointer, since FPanes may move its elements when it
 * grows.
 */
#include "common/gui/ListWindow.h"

#include "common/gui/DlgNumbers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv {

// Only the address of state is kept, so it must live as long as the window uses it. assign leaves
// a single pane, so a pane added earlier would be lost.
void TListWindowDlg::Attach(TListWindowState& state, TRows rows) {
    FState = &state;
    FPanes.assign(1, TPane{});
    FPanes[0].Rows = std::move(rows);
    FPanes[0].Selected = &state.Selected;
}

QTreeWidget* TListWindowDlg::NewView(int pane, const char* name, const QStringList& headings, int minWidth) {
    auto* view = new QTreeWidget(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHeaderLabels(headings);
    view->setMinimumWidth(minWidth);
    connect(view, &QTreeWidget::itemSelectionChanged, this, [this, pane] { PaneClick(pane); });
    // The handler is looked up at the time of the double click, so the links may be made after the
    // view.
    connect(view, &QTreeWidget::itemDoubleClicked, this,
            [this, pane] { Run(pane, FPanes[static_cast<std::size_t>(pane)].Handlers.Update, true); });
    FPanes[static_cast<std::size_t>(pane)].View = view;
    return view;
}

void TListWindowDlg::MakeListView(const QStringList& headings, int minWidth) {
    ListView1 = NewView(0, "ListView1", headings, minWidth);
}

int TListWindowDlg::AddListPane(const char* name, const QStringList& headings, int minWidth, TRows rows,
                                int& selected, QTreeWidget*& view) {
    // The size before the push is the new index: with only pane 0 present it is 1. The pane must
    // exist before NewView stores the view in it.
    const int pane = static_cast<int>(FPanes.size());
    FPanes.push_back(TPane{});
    FPanes.back().Rows = std::move(rows);
    FPanes.back().Selected = &selected;
    view = NewView(pane, name, headings, minWidth);
    return pane;
}

QHBoxLayout* TListWindowDlg::MakeEditLinks(const char* const (&names)[3], THandlers handlers,
                                           bool beepWithoutRow, QLabel*& add, QLabel*& update, QLabel*& del) {
    return MakePaneLinks(0, names, std::move(handlers), beepWithoutRow, add, update, del);
}

QHBoxLayout* TListWindowDlg::MakePaneLinks(int pane, const char* const (&names)[3], THandlers handlers,
                                           bool beepWithoutRow, QLabel*& add, QLabel*& update, QLabel*& del) {
    TPane& p = FPanes[static_cast<std::size_t>(pane)];
    p.Handlers = std::move(handlers);
    p.BeepWithoutRow = beepWithoutRow;
    // Builds the callback of one link from a pointer to the THandlers member, so that one lambda
    // serves all three.
    auto run = [this, pane](std::function<bool()> THandlers::*which, bool needsRow) {
        return [this, pane, which, needsRow] {
            Run(pane, FPanes[static_cast<std::size_t>(pane)].Handlers.*which, needsRow);
        };
    };
    add = dlg::NewLink(this, names[0], "新規", run(&THandlers::Add, false));
    update = dlg::NewLink(this, names[1], "更新", run(&THandlers::Update, true));
    del = dlg::NewLink(this, names[2], "削除", run(&THandlers::Delete, true));
    p.UpdateLink = update;
    p.DeleteLink = del;
    auto* links = new QHBoxLayout;
    for (QLabel* l : {add, update, del}) links->addWidget(l);
    links->addStretch();
    return links;
}

QPushButton* TListWindowDlg::MakeCloseButton(const char* name) {
    auto* b = new QPushButton(QStringLiteral("閉じる"), this);
    b->setObjectName(QString::fromLatin1(name));
    // done bypasses reject(), so the button still closes the window after an edit has disabled the
    // close box.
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
    for (std::size_t i = 0; i < FPanes.size(); ++i) FillPane(static_cast<int>(i));
}

void TListWindowDlg::FillPane(int pane) {
    TPane& p = FPanes[static_cast<std::size_t>(pane)];
    if (!p.View) return;
    p.View->clear();
    // The view owns the new items, and the next clear() deletes them. Row order is kept, so a view
    // index is also an index into the supplied rows.
    for (const QStringList& row : p.Rows()) p.View->addTopLevelItem(new QTreeWidgetItem(row));
    *p.Selected = -1;
    // With the selection back at -1 this disables the two links; an old index could point at
    // another row after the refill.
    UpdatePaneLinks(p);
}

void TListWindowDlg::ListView1Click() {
    PaneClick(0);
}

void TListWindowDlg::PaneClick(int pane) {
    TPane& p = FPanes[static_cast<std::size_t>(pane)];
    // All items are top-level, so the index found is the row number: selecting the third row
    // stores 2.
    const QList<QTreeWidgetItem*> items = p.View->selectedItems();
    *p.Selected = items.isEmpty() ? -1 : p.View->indexOfTopLevelItem(items.first());
    UpdatePaneLinks(p);
}

void TListWindowDlg::UpdateEditLinks() {
    for (const TPane& p : FPanes) UpdatePaneLinks(p);
}

void TListWindowDlg::UpdatePaneLinks(const TPane& p) {
    const bool row = *p.Selected >= 0;
    // A pane whose links were not made has null pointers here.
    if (p.UpdateLink) p.UpdateLink->setEnabled(row);
    if (p.DeleteLink) p.DeleteLink->setEnabled(row);
}

void TListWindowDlg::reject() {
    // After an edit only "閉じる" leaves the window (with result 1).
    if (FState->CloseBoxEnabled) QDialog::reject();
}

// Without BeepWithoutRow the handler is also called when no row is selected and must cope with -1
// itself. An empty handler counts as no change.
void TListWindowDlg::Run(int pane, const std::function<bool()>& handler, bool needsRow) {
    if (needsRow && FPanes[static_cast<std::size_t>(pane)].BeepWithoutRow &&
        *FPanes[static_cast<std::size_t>(pane)].Selected < 0) {
        QApplication::beep();
        return;
    }
    if (!handler || !handler()) return;
    // Reached only after a change, so a cancelled edit keeps its selection. Other panes are not
    // refilled.
    FillPane(pane);
}

} // namespace kv
