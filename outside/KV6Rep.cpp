// KV6Rep: the seismic-diagnosis program as the suite starts it.
//   KV6Rep /R  reads the work base from the AddIn key's "TempFile", then W75
//              and W76, checks their versions and that W76 holds the records
//              W75 announces, and shows per storey and direction the
//              first-level screening KV6 computed and the numbers of column
//              and wall records.  It makes no diagnosis report and so writes
//              none of the page values back.  Missing or inconsistent files:
//              a message and exit code 1.
#include "outside/RepReader.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString mode = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toUpper() : QString();
    if (mode != QLatin1String("/R")) {
        std::fprintf(stderr, "KV6Rep: expected /R\n");
        return 1;
    }
    kvrep::TRepReading r;
    QString error;
    if (!kvrep::ReadReport(kvrep::WorkBaseFromRegistry(), r, error)) {
        QMessageBox::warning(nullptr, QStringLiteral("KV6Rep"), error);
        return 1;
    }
    QWidget window;
    window.setObjectName("KV6RepMain");
    window.setWindowTitle(QStringLiteral("耐震診断 (第1次診断法の指標)"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("柱のレコード %1 件 (W3 の %2 件中)、雑壁のレコード %3 件 (%4 件中)")
                                     .arg(r.nColumns)
                                     .arg(r.nW3Num)
                                     .arg(r.nWallsCounted)
                                     .arg(r.nZWall),
                                 &window));
    const QStringList heads = {QStringLiteral("階"),  QStringLiteral("方向"), QStringLiteral("C_W"),
                               QStringLiteral("C_C"), QStringLiteral("C_SC"), QStringLiteral("E0"),
                               QStringLiteral("SD"),  QStringLiteral("T"),    QStringLiteral("Is")};
    auto* table = new QTableWidget(static_cast<int>(r.Lines.size()), heads.size(), &window);
    table->setHorizontalHeaderLabels(heads);
    table->verticalHeader()->hide();
    for (int row = 0; row < static_cast<int>(r.Lines.size()); ++row) {
        const auto& l = r.Lines[row];
        const QString floor = l.Storey < static_cast<int>(r.FloorNames.size()) ? r.FloorNames[l.Storey]
                                                                               : QString::number(l.Storey);
        const QStringList cells = {floor,
                                   l.Dir == 0 ? QStringLiteral("X") : QStringLiteral("Y"),
                                   QString::number(l.CW, 'f', 3),
                                   QString::number(l.CC, 'f', 3),
                                   QString::number(l.CSC, 'f', 3),
                                   QString::number(l.E0, 'f', 3),
                                   QString::number(l.SD, 'f', 3),
                                   QString::number(l.T, 'f', 3),
                                   QString::number(l.Is, 'f', 3)};
        for (int c = 0; c < cells.size(); ++c) table->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);
    window.resize(560, 320);
    window.show();
    return app.exec() == 0 ? 0 : 1;
}
