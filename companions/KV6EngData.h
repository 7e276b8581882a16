#pragma once
// KV6Eng's data: the print settings and the work base that KV6 leaves in the
// registry, the two work files KV6 writes just before it starts the program
// (W77, the building's axes and member-type tables; W78, the energy-method
// quantities), and the texts the screens and the printed pages make of them.
// KV6Eng computes nothing: every number shown comes from W78 as it stands,
// only a storey's absorbed energy Wfi is turned from kN·mm into kN·m.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kveng {

// Registry keys that KV6 writes before it starts the program.
extern const QString kAddInKey;   // string value "TempFile": the work base name
extern const QString kPrinterKey; // print settings

// Work file numbers and the model file's current version.
inline constexpr int kEngModelFile = 77;
inline constexpr int kEngResultFile = 78;
inline constexpr int kEngModelVersion = 101;
inline constexpr int kEngModelOldVersion = 100;

// Axes a direction and floors (indices 0..50), as in KV6's model.
inline constexpr int kMaxAxis = 51;
inline constexpr int kYAxisNameBase = 51;
inline constexpr int kFloorNameBase = 102;
inline constexpr int kAxisNameBytes = 5;

// Settings read once at start.
struct TEngSettings {
    QString strWorkBase;    // work base name (KV6's temporary folder and base)
    int nFontSize = 9;      // body font, points
    int nSmallFontSize = 7; // points
    int nLeftMargin = 20;   // mm
    int nTopMargin = 15;    // mm
    int nLineSpace = 1;     // line spacing index
    int nNormalLine = 1;    // thin line width index
    int nBoldLine = 5;      // bold line width index
    int nStartPage = 1;     // number of the first printed page
};

// Reads the settings; a key that does not open leaves its values at their
// defaults.  Nothing is created.
TEngSettings LoadSettings();

// Tables of both work files, in the shapes of KV6's model globals.
struct TEngData {
    // W77
    std::array<int32_t, 3> JikuKaiNum{-1, -1, -1}; // highest X axis, Y axis, floor index
    std::array<std::array<float, kMaxAxis>, 3> SpanLen{};
    std::array<QString, 3 * kMaxAxis> JikuKaiName; // X 0..50, Y 51..101, floors 102..152
    // [direction][item]: 1 frame axis, 2 floor, 3 crossing axis, 4 member kind
    std::array<std::array<int16_t, 10>, 2> EngDamageMember{};
    std::array<int16_t, 10> EngOpt{};
    // [floor][direction][item]: 0 column collapse, 3 frame type, 4 brace type
    std::array<std::array<std::array<int32_t, 10>, 2>, kMaxAxis> EngKaiType{};
    // W78
    int16_t EngKaiStart = 0;
    int16_t EngKaiEnd = -1;
    std::array<std::array<float, 20>, 2> EngSum{};                       // [direction][item]
    std::array<std::array<std::array<float, 30>, 2>, kMaxAxis> EngKai{}; // [floor][direction][item]
    std::array<int16_t, 10> EngWarn{};

    // Names by index; an index outside the table gives an empty text.
    QString AxisName(int row, int index) const;
    QString FloorName(int floor) const { return AxisName(2, floor); }
    // The floors of the tables, top floor first.
    QList<int> Floors() const;
};

// Member-type names.
extern const std::array<QString, 4> FrameTypeName;
extern const std::array<QString, 3> BraceTypeName;
// The name of a type index; an index outside the table gives an empty text.
QString FrameTypeText(int index);
QString BraceTypeText(int index);

// Work base + ".W" + n: numbered work file n.  Nothing is tested for existence.
QString WorkFileName(const QString& workBase, int n);

// Start failures: 0 none, 1 W77 missing, 2 W78 missing, 3 an argument other
// than "/R" (skipped in debug mode, when the program has no argument).
[[nodiscard]] int CheckStart(const QString& workBase, const QStringList& arguments);

// Readers of the two files.  An input/output failure, and a count or floor
// index that would reach outside the tables, throw kv::EInOutError.  The
// result file needs the floor count of the model file, so it is read second.
void ReadEngModelFile(const QString& path, TEngData& data);
void ReadEngResultFile(const QString& path, TEngData& data);

// The message page: one line per warning counter above 0, or the line that
// says there is none.
QStringList WarningLines(const TEngData& data);

// Texts shared by the screens and the printed pages.
QString MemberKindText(int kind);
// "一次設計の地震力を … 倍したものを損傷限界とみなす" or the first-design state itself.
QString DamageStateText(const TEngData& data, int d);
// The member that first reaches its short-term allowable stress; empty when
// the damage limit is the first-design state itself.
QString GoverningMemberText(const TEngData& data, int d);
// A number by a printf format, blanks removed at both ends.
QString Trimmed(const char* format, double v);
// Vd or Vs with its period adjustment factor: "0.512 ( 周期調整係数 r = 1.00 )".
QString VelocityText(float velocity, float factor);
// We against Ed: "  > Ed" when We is greater, else "  < Ed".
QString WeCompareText(float we, float ed);
// The damage concentration factor of a direction: "8" or "4".
QString ConcentrationText(const TEngData& data, int d);
// The width of the drift-angle denominators of the printed floors: "%4d", "%5d" or "%6d".
const char* DriftFieldFormat(const TEngData& data, int d);
// Wfi of one floor and direction (EngKai item 8) in kN·m.  W78 keeps it in
// kN·mm, ½·Qfi(kN)·δfi(mm), as KV6 sums it; We beside it is in kN·m, and so
// are the column heads of the screen and the page.
double AbsorbedEnergyKNm(const std::array<float, 30>& f);

// Grid rows of one floor (the first cell is the floor name and two blanks).
QStringList DamageLimitRow(const TEngData& data, int floor, int d);
QStringList SafetyEnergyRow(const TEngData& data, int floor, int d);
QStringList SafetyCheckRow(const TEngData& data, int floor, int d);

// The brace ratio counts when it is above 0.1; compared in double
// precision, so a stored single-precision 0.1 counts as above.
inline bool HasBraces(float ratio) {
    return static_cast<double>(ratio) > 0.1;
}

} // namespace kveng
