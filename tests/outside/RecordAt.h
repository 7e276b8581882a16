#pragma once
// Values read back from a record the section program wrote.
#include "platform/BinaryFile.h"

#include <QByteArray>
#include <cstdint>

namespace kvtest {
// The 4-byte single at byte `at` of rec.
inline float SingleAt(const QByteArray& rec, int at) {
    kv::TBinaryFile f;
    f.OpenBytes(rec);
    f.Seek(at);
    return f.ReadSingle();
}
// The 2-byte integer at byte `at` of rec.
inline int16_t IntAt(const QByteArray& rec, int at) {
    kv::TBinaryFile f;
    f.OpenBytes(rec);
    f.Seek(at);
    return f.ReadInt16();
}
} // namespace kvtest
