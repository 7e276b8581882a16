// Fuzz target of the ultimate-capacity result files W63 and W65 of the
// default building: bit 0 of the first byte picks the file (0 W63, 1 W65),
// the rest replaces it (the other file stays as the stage wrote it).  The
// files are read or refused with the input/output error; a read leaves only
// numbers in the tables and curves no longer than the file held.
#include "FuzzSupport.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <cmath>

using namespace kv6;

namespace {

QByteArray Seed63, Seed65;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Seed63.isEmpty()) {
        kvfuzz::DefaultBuilding(false);
        InitExData();
        ClearExResults();
        FitExNodeTables();
        // One curve of three steps in X, positive loading, so the curve block
        // is part of the seed.
        RsltEx3[0][0][1] = 3;
        ExQDTable(0, 0).assign(4, std::vector<std::array<float, 4>>(size_t(JikuKaiNum[2] + 1)));
        for (size_t step = 0; step < ExQDTable(0, 0).size(); ++step)
            for (auto& row : ExQDTable(0, 0)[step]) row = {float(step), 10.0f * float(step), 0.5f, 1.0f};
        RsltEx[0][0][0][2] = 123.0f;
        WriteExRslt();
        Seed63 = Bytes(WorkFileName(kW63ExNode));
        Seed65 = Bytes(WorkFileName(kW65ExStory));
    }
    // An empty input keeps both files as written (with KV_FUZZ_KEEP, the
    // seeds: a byte 0 or 1 before the file).
    if (size == 0) return 0;
    const bool story = (data[0] & 1) != 0;
    const QByteArray& other = story ? Seed63 : Seed65;
    kvfuzz::PutFile(WorkFileName(story ? kW63ExNode : kW65ExStory),
                    reinterpret_cast<const uint8_t*>(other.constData()), size_t(other.size()));
    kvfuzz::PutFile(WorkFileName(story ? kW65ExStory : kW63ExNode), data + 1, size - 1);
    try {
        ReadExRslt();
    } catch (const kv::EInOutError&) {
        return 0;
    }
    for (const auto& story : RsltEx)
        for (const auto& dir : story)
            for (const auto& sign : dir)
                for (float v : sign) KV_FUZZ_CHECK(std::isfinite(v));
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s) {
            const QDTable& t = ExQDTable(d, s);
            KV_FUZZ_CHECK(t.size() <= size_t(size));
            for (const auto& step : t)
                for (const auto& row : step)
                    for (float v : row) KV_FUZZ_CHECK(std::isfinite(v));
        }
    for (const auto& column : ExNodeQ)
        for (const auto& point : column)
            for (const auto& values : point)
                for (float v : values) KV_FUZZ_CHECK(std::isfinite(v));
    return 0;
}
