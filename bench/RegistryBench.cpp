// Reading the settings store: one value read from stores of 1.25 to 20 MB
// in three shapes (many keys, many values in one key, long values).  The
// time per MB stays flat when the parse is linear.
#include "platform/Registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

enum TShape { ManyKeys, ManyValues, LongValues };

// A store of about mb megabytes in the given shape.
QByteArray Store(TShape shape, int mb) {
    QByteArray text = "KelvaneRegistry 1\n";
    const qsizetype target = qsizetype(mb) * 1024 * 1024;
    int n = 0;
    // The size is tested before each record, so the store overshoots by up to one record.
    // LongValues adds about 320 KiB a turn, so a 1 MB target ends after four turns at 1.25 MB.
    while (text.size() < target) {
        switch (shape) {
        case ManyKeys:
            text += "\n[Software\\Tavrel\\KelvanePro2\\KV6\\Key" + QByteArray::number(n) + "]\n";
            text += "\"Value\"=int:" + QByteArray::number(n) + "\n\"Name\"=\"テキスト\\t" +
                    QByteArray::number(n) + "\"\n";
            break;
        case ManyValues:
            // The key header goes in once, so every later value lands in the same key.
            if (n == 0) text += "[Software\\Tavrel\\KelvanePro2\\KV6\\Display]\n";
            text += "\"ColorID" + QByteArray::number(n) + "\"=int:" + QByteArray::number(n) + "\n";
            break;
        case LongValues:
            if (n == 0) text += "[Software\\Tavrel\\KelvanePro2\\KV6\\Printer]\n";
            text += "\"DevMode" + QByteArray::number(n) + "\"=hex:" + QByteArray(256 * 1024, 'a') + "\n";
            text += "\"Text" + QByteArray::number(n) + "\"=\"" + QByteArray(64 * 1024, 'x') + "\\n\"\n";
            break;
        }
        ++n;
    }
    return text;
}

void BM_ReadStore(benchmark::State& state) {
    const auto shape = static_cast<TShape>(state.range(0));
    const int mb = static_cast<int>(state.range(1));
    const QString path = QDir::tempPath() + QStringLiteral("/kv_bench_registry_%1.ini").arg(getpid());
    {
        // The inner scope closes the file, which flushes it before the first read below.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the store");
            return;
        }
        f.write(Store(shape, mb));
    }
    qputenv("KV_REGISTRY", QFile::encodeName(path));
    for (auto _ : state) {
        // ColorID7 exists only in the ManyValues store, whose Display key holds it from the eighth
        // record on; in the other two shapes the lookup goes for a key that is not there.
        benchmark::DoNotOptimize(kv::ReadRegInt(QStringLiteral("Software\\Tavrel\\KelvanePro2\\KV6\\Display"),
                                                QStringLiteral("ColorID7"), -1));
    }
    state.counters["MB"] = mb;
    // The rate is iterations times mb / 1000 over the time in seconds, and kInvert turns it into
    // milliseconds per MB: 20 MB read in 0.1 s gives 0.02 / 0.1 = 0.2, inverted 5.
    state.counters["ms_per_MB"] = benchmark::Counter(double(mb) * 1e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
    QFile::remove(path);
}

} // namespace

BENCHMARK(BM_ReadStore)
    ->ArgsProduct({{ManyKeys, ManyValues, LongValues}, {1, 5, 10, 20}})
    ->ArgNames({"shape", "MB"})
    ->Unit(benchmark::kMillisecond);
