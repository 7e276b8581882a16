/*
 * Loads the two work files W75 and W76 into one TRepReading and reports the first problem found as
 * text in error. The work base comes from the registry, and each file name is that base plus an
 * extension. W75 is read first because its floor, column and wall counts fix how large W76 must be
 * and how its records are walked. Both readers skip what the report does not show, so each skip
 * must match the layout byte for byte.
 */
#include "outside/RepReader.h"

#include "platform/BinaryFile.h"
#include "platform/Registry.h"

#include <QFile>

namespace kvrep {

namespace {

const QString kAddInKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\AddIn");
constexpr int kAxisNameBytes = 5;
constexpr int kListNameBytes = 11;
// Highest index accepted, not a count: index 0 is used too, so an axis list can hold 51 entries.
constexpr int kMaxIndex = 50;

bool ReadHandOver(const QString& path, TRepReading& r, QString& error) {
    kv::TBinaryFile f;
    if (!QFile::exists(path) || !f.OpenRead(path)) {
        error = QStringLiteral("W75 がありません: %1").arg(path);
        return false;
    }
    try {
        if (const int v = f.ReadInt32(); v != kHandOverVersion) {
            error = QStringLiteral("W75 の版 %1 は読めません").arg(v);
            return false;
        }
        r.nX = f.ReadInt32();
        r.nY = f.ReadInt32();
        r.nF = f.ReadInt32();
        // Checked before use, since these values size the skips and the floor name loop below.
        if (r.nX < 0 || r.nX > kMaxIndex || r.nY < 0 || r.nY > kMaxIndex || r.nF < 0 || r.nF > kMaxIndex) {
            error = QStringLiteral("W75 の軸数・階数が誤っています");
            return false;
        }
        // Skips one 4-byte value per X axis, Y axis and floor. With nX 3, nY 2 and nF 4 that is 4
        // * (4 + 3 + 5) = 48 bytes, and the axis names after it take 5 * (4 + 3) = 35.
        f.Seek(f.Position() + 4LL * (r.nX + 1 + r.nY + 1 + r.nF + 1));
        f.Seek(f.Position() + kAxisNameBytes * (r.nX + 1 + r.nY + 1));
        r.FloorNames.clear();
        for (int i = 0; i <= r.nF; ++i) r.FloorNames.push_back(f.ReadText(kAxisNameBytes).trimmed());
        const int names = f.ReadInt32();
        if (names < 0 || names > 100000) {
            error = QStringLiteral("W75 の断面名の数が誤っています");
            return false;
        }
        f.Seek(f.Position() + static_cast<qint64>(kListNameBytes) * names);
        r.nW3Num = f.ReadInt32();
        r.nZWall = f.ReadInt16();
        if (r.nW3Num < 0 || r.nZWall < 0) {
            error = QStringLiteral("W75 の部材数が誤っています");
            return false;
        }
        f.Seek(f.Position() + 60 * 2); // the diagnosis information, not needed here
        // Catches a file that ends inside the block just skipped, where no read follows to notice
        // it; ending exactly here is accepted.
        if (f.Position() > f.Size()) throw kv::EInOutError(kv::ioReadError, QString(), path);
    } catch (const kv::EInOutError&) {
        error = QStringLiteral("W75 が短すぎます");
        return false;
    }
    f.Close();
    return true;
}

bool ReadSummary(const QString& path, TRepReading& r, QString& error) {
    kv::TBinaryFile f;
    if (!QFile::exists(path) || !f.OpenRead(path)) {
        error = QStringLiteral("W76 がありません: %1").arg(path);
        return false;
    }
    // Four leading 32-bit integers make the 16. With 10 columns, 2 walls and nF 3 the size is 16 +
    // 4200 + 240 + 640 = 5096 bytes. An exact match means the record loops below stay inside the
    // file.
    const qint64 expected = 16 + static_cast<qint64>(kColumnBytes) * r.nW3Num +
                            static_cast<qint64>(kZWallBytes) * r.nZWall +
                            static_cast<qint64>(kStoryBytes) * (r.nF + 1);
    if (f.Size() != expected) {
        error = QStringLiteral("W76 の大きさ %1 が W75 と合いません (%2 バイトのはず)").arg(f.Size()).arg(expected);
        return false;
    }
    if (const int v = f.ReadInt32(); v != kSummaryVersion) {
        error = QStringLiteral("W76 の版 %1 は読めません").arg(v);
        return false;
    }
    r.nRepFirst = f.ReadInt32();
    r.nRepLast = f.ReadInt32();
    r.nRepStory = f.ReadInt32();
    // -1, -1, 0 stands for no storeys screened; otherwise the range must lie within 0..nF-1 and
    // agree with its count, as 1..3 with 3.
    const bool none = r.nRepFirst == -1 && r.nRepLast == -1 && r.nRepStory == 0;
    if (!none && (r.nRepFirst < 0 || r.nRepLast < r.nRepFirst || r.nRepLast >= r.nF ||
                  r.nRepStory != r.nRepLast - r.nRepFirst + 1)) {
        error = QStringLiteral("W76 の階の範囲が誤っています");
        return false;
    }
    r.nColumns = 0;
    for (int n = 1; n <= r.nW3Num; ++n) {
        const QByteArray rec = f.ReadBytes(kColumnBytes);
        // A record KV6 filled carries the column's place (floor, grid) or
        // its data; one that no column filled is all zeros.
        if (rec.count('\0') != rec.size()) ++r.nColumns;
    }
    r.nWallsCounted = 0;
    for (int w = 1; w <= r.nZWall; ++w) {
        std::array<int32_t, 20> data{};
        f.ReadInt32s(data);
        // The 80 bytes of integers plus these 40 make up kZWallBytes.
        f.ReadBytes(40);
        if (data[10] == 1) ++r.nWallsCounted;
    }
    r.Lines.clear();
    for (int s = 0; s <= r.nF; ++s)
        for (int d = 0; d < 2; ++d) {
            std::array<float, 20> it{};
            f.ReadSingles(it);
            // Skipped only after the read, so the position still advances by 80 bytes per
            // direction.
            if (none || s < r.nRepFirst || s > r.nRepLast) continue;
            r.Lines.push_back({s, d, it[4], it[5], it[6], it[14], it[15], it[16], it[17]});
        }
    f.Close();
    return true;
}

} // namespace

bool ReadReport(const QString& workBase, TRepReading& r, QString& error) {
    if (workBase.isEmpty()) {
        error = QStringLiteral("作業ファイルの名前 (TempFile) がありません");
        return false;
    }
    // Clears results of an earlier call; after a failure r may be partly filled.
    r = TRepReading{};
    return ReadHandOver(workBase + QStringLiteral(".W75"), r, error) &&
           ReadSummary(workBase + QStringLiteral(".W76"), r, error);
}

QString WorkBaseFromRegistry() {
    kv::TRegistry reg;
    QString base;
    if (reg.OpenKeyReadOnly(kAddInKey)) {
        base = reg.ReadString(QStringLiteral("TempFile"), QString());
        reg.CloseKey();
    }
    return base;
}

} // namespace kvrep
