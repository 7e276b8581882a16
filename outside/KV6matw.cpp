// KV6matw: the wind edition of the section-calculation program, started by
// the section-design stage for the steel girders (job 1), steel columns
// (job 4) and braces (job 10) under the wind cases.
//   KV6matw /S=0  reads the hand-off values and the export file as KV6mat
//                 does and writes the wind result file Work (W47, W48 or
//                 W201 records); exit code 0, or no file, the reason on
//                 stderr and a code other than 0.
#include "outside/MatProgram.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString mode = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toUpper() : QString();
    if (mode != QLatin1String("/S=0")) {
        std::fprintf(stderr, "KV6matw: expected /S=0\n");
        return 1;
    }
    kvmat::THandOff h;
    QString error;
    if (!kvmat::ReadHandOff(h, true, error)) {
        std::fprintf(stderr, "KV6matw: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    if (!kvmat::RunJob(h, true, error)) {
        std::fprintf(stderr, "KV6matw: %s\n", error.toLocal8Bit().constData());
        return 3;
    }
    return 0;
}
