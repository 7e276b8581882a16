// Fuzz target of the floor record readers.  The first input byte picks the
// layout version (one of each gate of the current reader, or a Ver.3.5
// version for the older reader) and the name width; the rest is the record.
// A record is read whole or refused leaving the floor tables unchanged; a
// record that was read is written in the current layout and reads back to
// the same bytes.
#include "FuzzSupport.h"
#include "model/FloorFile.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

using namespace kv6;

namespace {

// One version of every gate of the floor record reader.
constexpr int16_t kVersions[] = {0, 4, 7, 103, 107, 111, 114, 202, 203};

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static bool ready = false;
    if (!ready) {
        kvfuzz::DefaultBuilding(false);
        ready = true;
    }
    const uint8_t pick = data[0];
    const bool old = (pick & 0x80) != 0;
    const int mode = (pick & 0x40) ? 1 : 0;
    const QByteArray record(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // The tables before the read, as a floor file.
    LoadFloor(0, 1);
    const QByteArray before = Bytes(FloorFileName(0));
    nKaiFileVer = old ? int16_t(pick % 100) : kVersions[(pick & 0x3F) % std::size(kVersions)];
    FileVar1.SetCheck(kv::TIOCheck::Remember);
    FileVar1.OpenBytes(record, QStringLiteral("fuzz"));
    const bool read = old ? ReadFloorDataOld() : ReadFloorData(mode);
    FileVar1.Cancel();
    FileVar1.ResetIOResult();
    FileVar1.SetCheck(kv::TIOCheck::Raise);
    nKaiFileVer = kFloorLayoutVersion;

    SaveFloorFile(0);
    const QByteArray after = Bytes(FloorFileName(0));
    if (!read) {
        KV_FUZZ_CHECK(after == before); // a refused record changes nothing
        return 0;
    }
    // The current layout reads back to the same record.
    KV_FUZZ_CHECK(kvfuzz::LoadsFloor(0));
    SaveFloorFile(0);
    KV_FUZZ_CHECK(Bytes(FloorFileName(0)) == after);
    return 0;
}
