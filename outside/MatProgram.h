#pragma once
// The section-calculation stand-in's work: the hand-off values it reads from
// the registry, the export files it parses, the result records it writes,
// and the rows of its list window.
#include "model/MatResultRecords.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kvmat {

inline const QString kImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Import");

// A high-strength shear bar material of the hand-off (BarName n, BarMat 10n..).
struct THiBar {
    QString Name;
    double Diameter = 0; // mm
    double Area = 0;     // cm2
    double FtLong = 0;   // N/mm2
    double FtShort = 0;  // N/mm2
    double PwOffset = 0; // ratio
    double PwLimit = 0;  // %
};

struct THandOff {
    QString Export;
    QString Work;
    QString Temp;
    int Job = -1;
    int Snow = 0;
    int Unit = 0;
    int Opt1 = 0;
    int Opt3 = 0;
    double SnowOpt1 = 0;
    double SnowOpt2 = 0;
    double Delta = 8; // the long-term deflection increase factor of RC girders
    std::array<int, 6> BarR{};
    std::vector<THiBar> HiBar;
};

// The hand-off values of a /S=0 run; false with the reason when a value is
// missing or not a number, or the job is not one of this program's.
bool ReadHandOff(THandOff& h, bool wind, QString& error);

// Header lines and lines per member block of each job's export file.
struct TExportFrame {
    int Header = 0;
    int Lines = 0;
};
TExportFrame ExportFrame(int job, bool wind);

// Parses the export file of the hand-off and writes its result file (Work):
// one record of the job's size per member block, in order.  False with the
// reason when the export cannot be read, a block is incomplete or an item is
// missing or not a number; the result file is then not written.
bool RunJob(const THandOff& h, bool wind, QString& error);

// The export file's lines (code page 932, CR LF or LF); false when the file
// cannot be read.
bool ReadExportLines(const QString& path, QStringList& lines);

// One RC girder block (six lines) with the header of its file, checked into
// a record.  snow: the check of the snow lines (line 6) for the snow file.
struct TBeamRCHeader {
    std::array<int, 11> Grade{};
    std::array<int, 2> Method{};
    std::array<double, 2> N1{};
    std::array<double, 2> PwMin{}; // %
};
bool ParseBeamRCHeader(const QStringList& lines, TBeamRCHeader& header, QString& error);
bool CheckBeamRC(const TBeamRCHeader& header, const THandOff& h, const QStringList& block, bool snow,
                 kv6::TMatBeamRCRec& rec, QString& error);

// One steel girder block (seven lines) with the default steel grades of
// header line 1 (end, centre section).
struct TBeamSHeader {
    int GradeEnd = 0;
    int GradeCentre = 0;
};
bool ParseBeamSHeader(const QStringList& lines, TBeamSHeader& header, QString& error);
bool CheckBeamS(const TBeamSHeader& header, const QStringList& block, bool snow, kv6::TMatBeamSRec& rec,
                QString& error);

// The head of a record from a block's name and key lines (five integers
// first); false with the reason when the key is short or not integers.
bool ReadHead(const QStringList& block, kv6::TMatHead& head, QString& error);
// A record of the job's size holding the head and -1 (not computed) in the
// result values that the stage, the views and the report read.
QByteArray HeadOnlyRecord(const kv6::TMatHead& head, int job, bool wind);

// The numbers of an export line: at least n of them, all numbers; else
// false with the reason ("what: ..." naming the line).
bool Numbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error);
// The same for the first n items only: what follows them is not looked at.
bool FirstNumbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error);

// A result record patched by byte offset over the head-only record of the
// job (wind: of the wind program).
class TPatchedRecord {
public:
    TPatchedRecord(const kv6::TMatHead& head, int job, bool wind) : FSize(kv6::MatRecordSize(job, wind)) {
        FFile.CreateInMemory();
        FFile.WriteBytes(HeadOnlyRecord(head, job, wind));
    }
    void Single(int at, double v) {
        FFile.Seek(at);
        FFile.WriteSingle(static_cast<float>(v));
    }
    void Int16(int at, int v) {
        FFile.Seek(at);
        FFile.WriteInt16(static_cast<int16_t>(v));
    }
    // Check flag j raised (a flag not raised stays 0).
    void Flag(int j, bool raised) {
        if (raised) Int16(kv6::kMatNameBytes + kv6::TMemberKey::kBytes + 2 * j, 1);
    }
    QByteArray Take() { return FFile.Bytes().left(FSize); }

private:
    kv::TBinaryFile FFile;
    int FSize;
};

// The name field of a record: the name line up to its first blank, cut to
// 22 bytes on a character boundary; "\" ends a shorter one.
std::array<char, kv6::kMatNameBytes> NameField(const QString& nameLine);
// The name of a record's name field: up to the "\" end mark or a NUL,
// both looked for on character boundaries only (0x5C can be the second
// byte of a two-byte character).
QString NameText(const std::array<char, kv6::kMatNameBytes>& name);

// The list window of /S=1: one row per record of the result files named by
// Data0..Data17, and a line for each file that is missing or short.
struct TListRow {
    QString Kind;
    QString Name;
    QString Key;
    QString Messages; // each code with its text, " / " between them
    QString Ratios;
};
struct TListing {
    std::vector<TListRow> Rows;
    QStringList Problems;
};
// The text of a check message code; false when the code has none.
using TMessageText = std::function<bool(int code, QString& text)>;
// The records of the result files the hand-off names; a message is its code
// followed by the text messageText gives it (the code alone without one).
TListing ListResults(const TMessageText& messageText = {});
// The text of a check ratio in the list: two decimals, "未計算" for a value
// that was not computed.
QString RatioText(double r);

} // namespace kvmat
