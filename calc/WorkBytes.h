#pragma once
// A work file read whole into memory, patched there and written back in one
// piece by the stress-stage readers.
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kv6 {

// A work file held whole while it is patched.  With `grow` a missing or
// short file is extended by zero records to `records` of `size` bytes.
class TWorkBytes {
public:
    // The file as it is; it must exist.
    explicit TWorkBytes(int file) : TWorkBytes(file, 0, 0, false) {}
    TWorkBytes(int file, int size, int records, bool grow) : Name(WorkFileName(file)) {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        if (!grow || QFile::exists(Name)) {
            f.OpenRead(Name);
            Bytes = f.Bytes();
            f.Close();
        }
        const qint64 need = qint64(size) * std::max(records, 0);
        if (grow && Bytes.size() < need) Bytes.append(QByteArray(need - Bytes.size(), '\0'));
    }
    bool Has(qint64 pos, int n) const { return pos >= 0 && pos + n <= Bytes.size(); }
    float F(qint64 pos) const {
        float v = 0.0f;
        if (Has(pos, 4)) std::memcpy(&v, Bytes.constData() + pos, 4);
        return v;
    }
    void SetF(qint64 pos, double v) {
        const float x = static_cast<float>(v);
        if (Has(pos, 4)) std::memcpy(Bytes.data() + pos, &x, 4);
    }
    int16_t W(qint64 pos) const {
        int16_t v = 0;
        if (Has(pos, 2)) std::memcpy(&v, Bytes.constData() + pos, 2);
        return v;
    }
    void SetW(qint64 pos, int16_t v) {
        if (Has(pos, 2)) std::memcpy(Bytes.data() + pos, &v, 2);
    }
    void Save() const {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.Create(Name);
        f.WriteBytes(Bytes);
        if (!f.Close()) workfile::WriteFailed(Name);
    }
    QString Name;
    QByteArray Bytes;
};

} // namespace kv6
