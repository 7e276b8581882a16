/*
 * Builds the list pages of a tab widget and reads or sets their row selection by index. The
 * widgets are handed to Qt parents, so the returned list and grid live as long as their page.
 */
#include "common/gui/ToolLists.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

QListWidget* AddToolPage(QTabWidget* pages, const char* caption, const char* heading, QGridLayout*& labels) {
    auto* page = new QWidget(pages);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QString::fromUtf8(heading), page));
    auto* list = new QListWidget(page);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list, 1);
    labels = new QGridLayout();
    layout->addLayout(labels);
    pages->addTab(page, QString::fromUtf8(caption));
    return list;
}

std::vector<int> SelectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->isSelected()) rows.push_back(k);
    return rows;
}

// Adds the row to the selection without clearing the others, since the pages use extended
// selection; an index of -1 is refused.
bool SelectEntry(QListWidget* list, int k) {
    if (k < 0 || k >= list->count()) return false;
    list->item(k)->setSelected(true);
    return true;
}

} // namespace kv
