#pragma once
// Small ZIP archives built byte by byte for the tests: stored (not
// compressed) members with their central directory and end record, names
// exactly as given (so hostile and damaged archives can be made too).
#include "platform/ZipFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <array>
#include <vector>

namespace kvtest {

struct TZipMember {
    QByteArray Name;
    QByteArray Data;
    uint32_t TimeDate = 0; // MS-DOS time (low word) and date (high word)
    uint16_t Flags = 0;    // 0x0800: the name is UTF-8
};

inline uint32_t DosTime(int y, int mo, int d, int h, int mi, int s) {
    const uint32_t date = uint32_t((y - 1980) << 9 | mo << 5 | d);
    const uint32_t time = uint32_t(h << 11 | mi << 5 | s / 2);
    return date << 16 | time;
}

inline uint32_t Crc32(const QByteArray& data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ uint8_t(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace detail {
inline void Put16(QByteArray& b, uint16_t v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
inline void Put32(QByteArray& b, uint32_t v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
inline void PutCommon(QByteArray& b, const TZipMember& m) {
    Put16(b, 20);
    Put16(b, m.Flags);
    Put16(b, 0); // stored
    Put32(b, m.TimeDate);
    Put32(b, Crc32(m.Data));
    Put32(b, uint32_t(m.Data.size()));
    Put32(b, uint32_t(m.Data.size()));
    Put16(b, uint16_t(m.Name.size()));
    Put16(b, 0);
}
} // namespace detail

// Local headers with their data (30 + name + data bytes each), then the
// central directory and the end record.
inline QByteArray MakeZipArchive(const std::vector<TZipMember>& members, const QByteArray& comment = {}) {
    using namespace detail;
    QByteArray b;
    std::vector<uint32_t> offsets;
    for (const TZipMember& m : members) {
        offsets.push_back(uint32_t(b.size()));
        Put32(b, kv::kZipLocalSignature);
        PutCommon(b, m);
        b += m.Name;
        b += m.Data;
    }
    const uint32_t central = uint32_t(b.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const TZipMember& m = members[i];
        Put32(b, kv::kZipCentralSignature);
        Put16(b, 20);
        PutCommon(b, m);
        Put16(b, 0);
        Put16(b, 0);
        Put16(b, 0);
        Put32(b, 0);
        Put32(b, offsets[i]);
        b += m.Name;
    }
    const uint32_t size = uint32_t(b.size()) - central;
    Put32(b, kv::kZipEndSignature);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, uint16_t(members.size()));
    Put16(b, uint16_t(members.size()));
    Put32(b, size);
    Put32(b, central);
    Put16(b, uint16_t(comment.size()));
    b += comment;
    return b;
}

inline bool WriteZipArchive(const QString& path, const std::vector<TZipMember>& members) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(MakeZipArchive(members)) >= 0;
}

} // namespace kvtest
