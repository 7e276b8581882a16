/*
 * Lists a ZIP archive in one forward pass: local headers, then central directory records, then the
 * end record. A small reader takes little-endian fields off the device, and the signature word
 * read last decides which stage runs next. A failed read ends the pass and keeps the members
 * gathered so far. Names and times are decoded on request from the stored local headers, so
 * loading comes first.
 */
#include "platform/ZipFile.h"

#include "platform/Text.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

// Little-endian reads from a device; each one fails when the bytes are not all there.
class TReader {
public:
    explicit TReader(QIODevice& d) : FDevice(d) {}
    bool Bytes(QByteArray& out, qint64 n) {
        if (n == 0) {
            out.clear();
            return true;
        }
        out = FDevice.read(n);
        return out.size() == n;
    }
    bool U16(uint16_t& v) {
        uchar b[2];
        if (FDevice.read(reinterpret_cast<char*>(b), 2) != 2) return false;
        v = qFromLittleEndian<uint16_t>(b);
        return true;
    }
    bool U32(uint32_t& v) {
        uchar b[4];
        if (FDevice.read(reinterpret_cast<char*>(b), 4) != 4) return false;
        v = qFromLittleEndian<uint32_t>(b);
        return true;
    }
    // Read field by field because the struct is usually padded after its three 16-bit fields, so
    // its memory does not match the 26 stored bytes. The chain stops at the first short read.
    bool Common(TCommonFileHeader& h) {
        return U16(h.VersionNeededToExtract) && U16(h.GeneralPurposeBitFlag) && U16(h.CompressionMethod) &&
               U32(h.LastModFileTimeDate) && U32(h.Crc32) && U32(h.CompressedSize) &&
               U32(h.UncompressedSize) && U16(h.FilenameLength) && U16(h.ExtraFieldLength);
    }
    // Skips n bytes by seeking; false when they reach past the end.
    bool Skip(qint64 n) {
        const qint64 target = FDevice.pos() + n;
        if (!FDevice.isSequential()) {
            // A file may accept a seek beyond its end, so the size is checked first. Data ending
            // exactly at the end passes.
            if (target > FDevice.size()) return false;
            return FDevice.seek(target);
        }
        // A pipe cannot seek: read and drop in small pieces.
        char buffer[4096];
        // A read may return less than asked, so n drops by what came: 10000 bytes can go as 4096,
        // 4096 and 1808.
        while (n > 0) {
            const qint64 got = FDevice.read(buffer, std::min<qint64>(n, sizeof buffer));
            if (got <= 0) return false;
            n -= got;
        }
        return true;
    }
    qint64 Pos() const { return FDevice.pos(); }

private:
    // Not owned: the device must outlive the reader, and every read moves its position.
    QIODevice& FDevice;
};

} // namespace

// Seconds are stored halved. For example, 0x586F6DAF splits into date 0x586F (2024-03-15) and time
// 0x6DAF (13:45:30).
QDateTime DosDateTimeToDateTime(uint32_t timeDate) {
    const uint16_t time = timeDate & 0xFFFF;
    const uint16_t date = timeDate >> 16;
    const QDate d(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F);
    const QTime t((time >> 11) & 0x1F, (time >> 5) & 0x3F, (time & 0x1F) * 2);
    // A zero date word gives month 0 and day 0, which ends here as an invalid date-time.
    if (!d.isValid() || !t.isValid()) return QDateTime();
    return QDateTime(d, t);
}

void TZipFile::Clear() {
    Files.clear();
    CentralDirectory.clear();
    EndOfCentralDirectory = TEndOfCentralDir{};
    ZipFileComment.clear();
}

bool TZipFile::LoadFromFile(const QString& fileName) {
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    LoadFromStream(file);
    return true;
}

void TZipFile::LoadFromStream(QIODevice& stream) {
    Clear();
    TReader r(stream);
    uint32_t word = 0;
    // The first local header, looked for word by word.
    do {
        if (!r.U32(word)) return;
    } while (word != kZipLocalSignature);

    while (word == kZipLocalSignature) {
        TLocalFile f;
        f.LocalFileHeaderSignature = word;
        // Each break leaves word at the local signature, so the central and end stages below are
        // skipped too.
        if (!r.Common(f.CommonFileHeader)) break;
        if (!r.Bytes(f.filename, f.CommonFileHeader.FilenameLength)) break;
        if (!r.Bytes(f.extrafield, f.CommonFileHeader.ExtraFieldLength)) break;
        f.DataOffset = r.Pos();
        // A member whose data would reach past the end is damage: it and all
        // that follows are left out.
        if (!r.Skip(f.CommonFileHeader.CompressedSize)) break;
        Files.push_back(std::move(f));
        // Zero matches none of the signatures, so a device that ends here also ends the listing.
        if (!r.U32(word)) word = 0;
    }
    // One record for each listed member; those not reached below keep their zero defaults.
    CentralDirectory.resize(Files.size());

    std::size_t central = 0;
    while (word == kZipCentralSignature && central < Files.size()) {
        TFileHeader& h = CentralDirectory[central];
        h.CentralFileHeaderSignature = word;
        if (!r.U16(h.VersionMadeBy) || !r.Common(h.CommonFileHeader) || !r.U16(h.FileCommentLength) ||
            !r.U16(h.DiskNumberStart) || !r.U16(h.InternalFileAttributes) ||
            !r.U32(h.ExternalFileAttributes) || !r.U32(h.RelativeOffsetOfLocalHeader) ||
            !r.Bytes(h.filename, h.CommonFileHeader.FilenameLength) ||
            !r.Bytes(h.extrafield, h.CommonFileHeader.ExtraFieldLength) ||
            !r.Bytes(h.fileComment, h.FileCommentLength))
            return;
        ++central;
        if (!r.U32(word)) return;
    }

    if (word == kZipEndSignature) {
        TEndOfCentralDir& e = EndOfCentralDirectory;
        e.EndOfCentralDirSignature = word;
        if (!r.U16(e.NumberOfThisDisk) || !r.U16(e.NumberOfTheDiskWithTheStart) ||
            !r.U16(e.TotalNumberOfEntriesOnThisDisk) || !r.U16(e.TotalNumberOfEntries) ||
            !r.U32(e.SizeOfTheCentralDirectory) || !r.U32(e.OffsetOfStartOfCentralDirectory) ||
            !r.U16(e.ZipfileCommentLength))
            return;
        // Bytes overwrites its target even on a short read, so a local keeps a cut-off comment out
        // of ZipFileComment.
        QByteArray comment;
        if (r.Bytes(comment, e.ZipfileCommentLength)) ZipFileComment = comment;
    }
}

const TLocalFile& TZipFile::At(int i) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (i < 0 || i >= Count()) throw std::out_of_range("Index out of range.");
    return Files[static_cast<std::size_t>(i)];
}

QString TZipFile::Name(int i) const {
    const TLocalFile& f = At(i);
    if (f.CommonFileHeader.GeneralPurposeBitFlag & 0x0800) return QString::fromUtf8(f.filename);
    return FromAnsi(f.filename);
}

QDateTime TZipFile::DateTime(int i) const {
    return DosDateTimeToDateTime(At(i).CommonFileHeader.LastModFileTimeDate);
}

} // namespace kv
