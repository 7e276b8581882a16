#pragma once
// Report information of the building data dialog (cover, designers, building
// overview), kept in work file W59 and read by the report engine.  Widget
// free: the dialog puts the fields into its controls and reads them back.
//
// W59, 1174 bytes, little-endian:
//   0     22 text fields of 51 bytes (code page 932, at most 49 bytes, zero
//         terminated), in the order of TextFields()
//   1122  Single fMenseki1, fMenseki2, fTakasa1, fTakasa2, fNeire
//   1142  Integer nShubetsu, 1146 nZochiku, 1150 layout version (2),
//   1154  Integer reserved (0)
//   1158  Integer nSpanX, nSpanY; 1166 Single fSpanX, fSpanY (version > 0)
#include "common/TextNumbers.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace kv6 {

inline constexpr int kProfileFile = 59;
inline constexpr int kProfileBytes = 1174;
inline constexpr int kProfileTextBytes = 51;
inline constexpr int kProfileTextCount = 22;
inline constexpr int kProfileTextMax = 49; // bytes of a text before its zero
inline constexpr int kProfileNumbersAt = 1122;
inline constexpr int kProfileVersionAt = 1150;
inline constexpr int kProfileSpansAt = 1158; // first byte of the span block
inline constexpr int kProfileVersion = 2;

// Registry key of the per-user defaults of the office and environment entries.
QString ProfileDefaultsKey();

class TProfile {
public:
    QString strTitle, strOwner, strUser;
    QString strCompany2, strName2, strAddress2, strPhone2, strRegist2;
    QString strCompany3, strName3, strAddress3, strPhone3, strRegist3;
    QString strBasho, strShikichi, strYoto, strKozoX, strKozoY, strKiso, strShiage, strFuzoku;
    QString strMachine, strOS;
    float fMenseki1 = 0, fMenseki2 = 0, fTakasa1 = 0, fTakasa2 = 0, fNeire = 0, fSpanX = 0, fSpanY = 0;
    int32_t nShubetsu = 0, nZochiku = 0, nSpanX = 0, nSpanY = 0;

    // Every text empty except the forms ("ラーメン形式", "直接基礎"), every number 0.
    void InitProfile();
    // From W59 when it belongs to the document (bHasProfile) and exists, else
    // the starting values with the registry defaults and strOwner preset with
    // the office name.  A short or unreadable W59 shows
    // "「構造計算書の情報」読込み時にエラーが発生しました。一部のデータが失われます。"
    // and keeps the fields read before the fault.
    void ReadProfile();
    // Parses W59 bytes into the fields (InitProfile first); false when the
    // bytes end before the layout does, the fields read so far kept.
    bool FromBytes(const QByteArray& bytes);
    // The 1174 bytes WriteProfile writes.
    QByteArray ToBytes() const;
    // Whether W59 belongs to the document and is on disk.
    static bool Exists();
    // Whether W59 is missing, or these fields give other bytes than
    // baseline (when given: the bytes of the fields as the dialog showed
    // them) or than the file holds.
    bool DiffersFromFile(const QByteArray& baseline = QByteArray()) const;
    // Writes W59 through a temporary file that then replaces it; false when
    // it could not be written (the old W59 then stays).
    [[nodiscard]] bool WriteProfile() const;

    // The office and environment entries from / into the registry defaults;
    // an empty field is not written, so the stored default stays.
    void ReadDefaults();
    [[nodiscard]] bool WriteDefaults() const;

    // The 22 text fields in their file order.
    std::array<QString*, kProfileTextCount> TextFields();
    std::array<const QString*, kProfileTextCount> TextFields() const;
};

// The number texts of the report pages: a real rounded to 3 decimals, empty
// below 0.1 (kv::RealToStr3); a typed real or integer, empty or not a number
// giving 0.
using kv::RealToStr3;
float EditToReal(const QString& text);
int32_t EditToInt(const QString& text);

} // namespace kv6
