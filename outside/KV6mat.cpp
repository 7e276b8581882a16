// KV6mat: the section-calculation program that the section-design stage of
// KV6 starts for every member kind.
//   KV6mat /S=0   reads the hand-off values of the registry key
//                 \SOFTWARE\Tavrel\KelvanePro2\KV6\Import, the export file
//                 Export of job Job, and writes the result file Work: one
//                 record per member block, in order (exit code 0).  On a
//                 failure it writes no result file, names the reason on
//                 stderr and ends with a code other than 0.
//   KV6mat /S=1   shows the records of the result files Data0 .. Data17 in
//                 a list window until it is closed.
#include "model/CheckMessages.h"
#include "outside/MatProgram.h"
#include "outside/ResultListWindow.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int ShowList(int argc, char** argv) {
    QApplication app(argc, argv);
    // The messages read as the main window's list words them.
    const kvmat::TListing listing = kvmat::ListResults(kv6::CheckMessageBaseText);
    std::vector<QStringList> rows;
    for (const kvmat::TListRow& row : listing.Rows)
        rows.push_back({row.Kind, row.Name, row.Key, row.Messages, row.Ratios});
    return kvout::ShowResultList(app,
                                 listing.Problems,
                                 {QStringLiteral("種別"), QStringLiteral("部材"), QStringLiteral("番号"),
                                  QStringLiteral("メッセージ"), QStringLiteral("検定比 (長期 / 短期)")},
                                 rows, 760);
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toUpper() : QString();
    if (mode == QLatin1String("/S=1")) return ShowList(argc, argv);
    if (mode != QLatin1String("/S=0")) {
        std::fprintf(stderr, "KV6mat: expected /S=0 or /S=1\n");
        return 1;
    }
    const auto app = std::make_unique<QCoreApplication>(argc, argv);
    kvmat::THandOff h;
    QString error;
    if (!kvmat::ReadHandOff(h, false, error)) {
        std::fprintf(stderr, "KV6mat: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    if (!kvmat::RunJob(h, false, error)) {
        std::fprintf(stderr, "KV6mat: %s\n", error.toLocal8Bit().constData());
        return 3;
    }
    return 0;
}
