#pragma once
// Report information of the building data dialogs of both editions (cover,
// designers, building overview), kept in work file W59 and read by the
// reports.  Widget free: a dialog puts the fields into its controls and
// reads them back.  Each edition names its own W59, whether that file
// belongs to the open document, its registry key of the designer defaults
// and the starting text of the two structure forms (TProfileSite).
//
// W59, 1174 bytes, little-endian:
//   0     22 text fields of 51 bytes (code page 932, at most 49 bytes, zero
//         terminated), in the order of TextFields()
//   1122  Single fMenseki1, fMenseki2, fTakasa1, fTakasa2, fNeire
//   1142  Integer nShubetsu, 1146 nZochiku, 1150 layout version (2),
//   1154  Integer reserved (0)
//   1158  Integer nSpanX, nSpanY; 1166 Single fSpanX, fSpanY (version > 0)
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>

namespace kv {

inline constexpr int kProfileFile = 59;
inline constexpr int kProfileBytes = 1174;
inline constexpr int kProfileTextBytes = 51;
inline constexpr int kProfileTextCount = 22;
inline constexpr int kProfileTextMax = 49; // bytes of a text before its zero
inline constexpr int kProfileNumbersAt = 1122;
inline constexpr int kProfileVersionAt = 1150;
inline constexpr int kProfileSpansAt = 1158; // first byte of the span block
inline constexpr int kProfileVersion = 2;

// "「構造計算書の情報」読込み時にエラーが発生しました。一部のデータが失われます。"
QString ProfileReadErrorText();
// "「構造計算書の情報」を保存できませんでした"
QString ProfileWriteErrorText();

// Where an edition keeps its report information.
struct TProfileSite {
    QString path;         // the W59 of this run
    bool belongs = false; // W59 belongs to the open document
    QString defaultsKey;  // registry key of the designer defaults
};

class TProfile {
public:
    // kozoFirst: the text both structure forms start with.
    explicit TProfile(QString kozoFirst = QString()) : fKozoFirst(std::move(kozoFirst)) {}

    QString strTitle, strOwner, strUser;
    QString strCompany2, strName2, strAddress2, strPhone2, strRegist2;
    QString strCompany3, strName3, strAddress3, strPhone3, strRegist3;
    QString strBasho, strShikichi, strYoto, strKozoX, strKozoY, strKiso, strShiage, strFuzoku;
    QString strMachine, strOS;
    float fMenseki1 = 0, fMenseki2 = 0, fTakasa1 = 0, fTakasa2 = 0, fNeire = 0, fSpanX = 0, fSpanY = 0;
    int32_t nShubetsu = 0, nZochiku = 0, nSpanX = 0, nSpanY = 0;

    // Every text empty except the structure forms (the starting text) and
    // the foundation form ("直接基礎"), every number 0.
    void InitProfile();
    // Parses W59 bytes into the fields (InitProfile first); false when the
    // bytes end before the layout does, the fields read so far kept.  A
    // version below 2 empties the qualifications, the machine and the OS.
    bool FromBytes(const QByteArray& bytes);
    // The 1174 bytes WriteProfile writes.
    QByteArray ToBytes() const;

    // Whether W59 belongs to the document and is on disk.
    static bool Exists(const TProfileSite& site);
    // From W59 when it belongs to the document and exists, else the
    // starting values with the registry defaults and strOwner preset with
    // the office name.  A short or unreadable W59 shows ProfileReadErrorText
    // and keeps the fields read before the fault.
    void ReadProfile(const TProfileSite& site);
    // Whether W59 is missing, or these fields give other bytes than
    // baseline (when given: the bytes of the fields as the dialog showed
    // them) or than the file holds.
    bool DiffersFromFile(const TProfileSite& site, const QByteArray& baseline = QByteArray()) const;
    // Writes W59 through a temporary file that then replaces it; false when
    // it could not be written (the old W59 then stays).
    [[nodiscard]] bool WriteProfile(const TProfileSite& site) const;

    // The thirteen office and environment entries from / into the registry
    // defaults; a missing key or value reads empty; an empty field is not
    // written, so the stored default stays.
    void ReadDefaults(const QString& key);
    [[nodiscard]] bool WriteDefaults(const QString& key) const;

    // The 22 text fields in their file order.
    std::array<QString*, kProfileTextCount> TextFields();
    std::array<const QString*, kProfileTextCount> TextFields() const;

private:
    QString fKozoFirst;
};

// The number edits of the report information: a typed real or integer,
// empty or not a number giving 0.
float EditToReal(const QString& text);
int32_t EditToInt(const QString& text);

} // namespace kv
