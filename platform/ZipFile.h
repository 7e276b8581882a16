#pragma once
// A listing reader of ZIP archives: it walks the local file headers, the
// central directory and the end record, and never decompresses anything.
// Member data is skipped by seeking past it, so a large archive costs no
// memory, and a header whose lengths reach past the end of the archive ends
// the listing: what precedes the damage is kept.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

class QIODevice;

namespace kv {

// The part shared by the local and the central header (26 bytes).
struct TCommonFileHeader {
    uint16_t VersionNeededToExtract = 0;
    uint16_t GeneralPurposeBitFlag = 0;
    uint16_t CompressionMethod = 0;
    uint32_t LastModFileTimeDate = 0; // MS-DOS time in the low word, date in the high word
    uint32_t Crc32 = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint16_t FilenameLength = 0;
    uint16_t ExtraFieldLength = 0;
};

// A local file header.  The member's data is not kept: DataOffset is where
// it starts in the archive.
struct TLocalFile {
    uint32_t LocalFileHeaderSignature = 0;
    TCommonFileHeader CommonFileHeader;
    QByteArray filename;
    QByteArray extrafield;
    qint64 DataOffset = 0;
};

// A central directory record.
struct TFileHeader {
    uint32_t CentralFileHeaderSignature = 0;
    uint16_t VersionMadeBy = 0;
    TCommonFileHeader CommonFileHeader;
    uint16_t FileCommentLength = 0;
    uint16_t DiskNumberStart = 0;
    uint16_t InternalFileAttributes = 0;
    uint32_t ExternalFileAttributes = 0;
    uint32_t RelativeOffsetOfLocalHeader = 0;
    QByteArray filename;
    QByteArray extrafield;
    QByteArray fileComment;
};

// The end-of-central-directory record (22 bytes).
struct TEndOfCentralDir {
    uint32_t EndOfCentralDirSignature = 0;
    uint16_t NumberOfThisDisk = 0;
    uint16_t NumberOfTheDiskWithTheStart = 0;
    uint16_t TotalNumberOfEntriesOnThisDisk = 0;
    uint16_t TotalNumberOfEntries = 0;
    uint32_t SizeOfTheCentralDirectory = 0;
    uint32_t OffsetOfStartOfCentralDirectory = 0;
    uint16_t ZipfileCommentLength = 0;
};

inline constexpr uint32_t kZipLocalSignature = 0x04034B50;
inline constexpr uint32_t kZipCentralSignature = 0x02014B50;
inline constexpr uint32_t kZipEndSignature = 0x06054B50;

class TZipFile {
public:
    std::vector<TLocalFile> Files;
    std::vector<TFileHeader> CentralDirectory;
    TEndOfCentralDir EndOfCentralDirectory;
    QByteArray ZipFileComment;

    // Opens the file for reading and lists it; false when it cannot be
    // opened (the lists are then empty).  A file that is no archive, or a
    // damaged one, is not an error: it lists what could be read.
    bool LoadFromFile(const QString& fileName);
    // Lists the archive from the current position of a readable device.
    void LoadFromStream(QIODevice& stream);

    int Count() const { return static_cast<int>(Files.size()); }
    // The name of member i as stored (folder parts included, "/"-separated):
    // UTF-8 when the member says so (flag bit 11), else code page 932.
    // Raise std::out_of_range("Index out of range.") beyond the last member.
    QString Name(int i) const;
    // The modification time of member i (local time; invalid when the stored
    // MS-DOS date is not a date).
    QDateTime DateTime(int i) const;

private:
    void Clear();
    const TLocalFile& At(int i) const;
};

// An MS-DOS date and time word pair (time low, date high) as a date-time.
QDateTime DosDateTimeToDateTime(uint32_t timeDate);

} // namespace kv
