#pragma once
// The result list window of the section-calculation stand-ins (/S=1): the
// problems found in the files above a read-only table of one row per
// member, shown until it is closed.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

namespace kvout {

inline int ShowResultList(QApplication& app, const QStringList& problems, const QStringList& headers,
                          const std::vector<QStringList>& rows, int width) {
    QDialog window;
    window.setWindowTitle(QStringLiteral("断面計算結果"));
    auto* layout = new QVBoxLayout(&window);
    for (const QString& p : problems) layout->addWidget(new QLabel(p, &window));
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), &window);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < cells.size(); ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    layout->addWidget(table);
    window.resize(width, 480);
    window.show();
    return app.exec() == 0 ? 0 : 1;
}

} // namespace kvout
