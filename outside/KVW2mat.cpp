// KVW2mat: the section-calculation program that the wall-type edition
// starts for its wall beams and bearing walls.
//   KVW2mat /S=0  reads the hand-off values of the registry key
//                 \SOFTWARE\Tavrel\KelvanePro2\KVW2\Import and the export
//                 file Export of job Job (0 wall beams, 1 walls), and writes
//                 the result file Work: one record per member block, in
//                 order (exit code 0).  On a failure it writes no result
//                 file, names the reason on stderr and ends with a code
//                 other than 0.
//   KVW2mat /S=1  shows the records of Data0 (wall beams) and Data1
//                 (walls) read-only until the window is closed.  With the
//                 environment variable KVW2MAT_LIST naming a file, it
//                 writes the rows there as text instead and ends.
#include "outside/KVW2matCheck.h"
#include "outside/ResultListWindow.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int Fail(const QString& error, int code) {
    std::fprintf(stderr, "KVW2mat: %s\n", error.toLocal8Bit().constData());
    return code;
}

int ShowList(int argc, char** argv) {
    QApplication app(argc, argv);
    kvw2mat::THandOff h;
    QString error;
    if (!kvw2mat::ReadHandOff(h, true, error)) return Fail(error, 2);
    const kvw2mat::TListing listing = kvw2mat::ListResults(h);
    const QString dump = qEnvironmentVariable("KVW2MAT_LIST");
    if (!dump.isEmpty()) {
        QFile f(dump);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Fail(QStringLiteral("list file"), 3);
        for (const QString& p : listing.Problems) f.write((p + QLatin1Char('\n')).toUtf8());
        for (const kvw2mat::TListRow& r : listing.Rows)
            f.write((QStringList{r.Kind, r.Name, r.Messages, r.Ratios}.join(QLatin1Char('\t')) +
                     QLatin1Char('\n'))
                        .toUtf8());
        return 0;
    }
    std::vector<QStringList> rows;
    for (const kvw2mat::TListRow& row : listing.Rows) rows.push_back({row.Kind, row.Name, row.Messages, row.Ratios});
    return kvout::ShowResultList(
        app, listing.Problems,
        {QStringLiteral("種別"), QStringLiteral("部材"), QStringLiteral("メッセージ"), QStringLiteral("検定比")}, rows,
        720);
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toUpper() : QString();
    if (mode == QLatin1String("/S=1")) return ShowList(argc, argv);
    if (mode != QLatin1String("/S=0")) return Fail(QStringLiteral("expected /S=0 or /S=1"), 1);
    const auto app = std::make_unique<QCoreApplication>(argc, argv);
    kvw2mat::THandOff h;
    QString error;
    if (!kvw2mat::ReadHandOff(h, false, error)) return Fail(error, 2);
    if (!kvw2mat::RunJob(h, error)) return Fail(error, 3);
    return 0;
}
