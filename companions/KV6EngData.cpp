/*
 * Reads the registry settings and the two work files into tables, and turns entries of those
 * tables into display texts and grid rows. The model file has to be read first: its counts in
 * JikuKaiNum bound the floor range of the result file and tell how many floor records that file
 * holds. Later calls pick values by direction (0 for X, 1 for Y), floor and item number. The row
 * functions index EngKai without a range test, so they rely on floors taken from Floors().
 */
#include "companions/KV6EngData.h"

#include "model/WorkFileIO.h"
#include "platform/BinaryFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"

#include <QFileInfo>
#include <algorithm>

namespace kveng {

const QString kAddInKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\AddIn");
const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");

const std::array<QString, 4> FrameTypeName = {QStringLiteral("FA"), QStringLiteral("FB"),
                                              QStringLiteral("FC"), QStringLiteral("FD")};
const std::array<QString, 3> BraceTypeName = {QStringLiteral("BA"), QStringLiteral("BB"),
                                              QStringLiteral("BC")};

namespace {

// Negative indices are refused before the cast to std::size_t, which would turn -1 into a huge
// value. With four names, 3 gives the last one and 4 an empty text.
template <std::size_t N> QString NameAt(const std::array<QString, N>& names, int index) {
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : QString();
}

void OpenForRead(kv::TBinaryFile& f, const QString& path) {
    f.SetCheck(kv::TIOCheck::Raise);
    f.OpenRead(path);
}

void CloseRead(kv::TBinaryFile& f) {
    f.Close();
}

} // namespace

// The member defaults double as fallback arguments of the reads. nFontSize, nLineSpace and
// nStartPage are not read here and keep 9, 1 and 1.
TEngSettings LoadSettings() {
    TEngSettings s;
    kv::TRegistry reg;
    if (reg.OpenKeyReadOnly(kAddInKey)) {
        s.strWorkBase = reg.ReadString(QStringLiteral("TempFile"), QString());
        reg.CloseKey();
    }
    const bool opened = reg.OpenKeyReadOnly(kPrinterKey);
    s.nSmallFontSize = kv::ReadRegInt(reg, opened, QStringLiteral("SmallFontSize"), s.nSmallFontSize);
    s.nLeftMargin = kv::ReadRegInt(reg, opened, QStringLiteral("LeftMargin"), s.nLeftMargin);
    s.nTopMargin = kv::ReadRegInt(reg, opened, QStringLiteral("TopMargin"), s.nTopMargin);
    s.nNormalLine = kv::ReadRegInt(reg, opened, QStringLiteral("NormalLine"), s.nNormalLine);
    s.nBoldLine = kv::ReadRegInt(reg, opened, QStringLiteral("BoldWidth"), s.nBoldLine);
    if (opened) reg.CloseKey();
    return s;
}

// The three rows lie end to end in one table, so floor 3 is entry 2 * 51 + 3 = 105. The test
// against kMaxAxis matters even inside the table: row 0 with index 51 would otherwise return the
// first Y axis.
QString TEngData::AxisName(int row, int index) const {
    if (row < 0 || row > 2 || index < 0 || index >= kMaxAxis) return QString();
    return JikuKaiName[static_cast<std::size_t>(row * kMaxAxis + index)];
}

// EngKaiStart 1 and EngKaiEnd 3 give 3, 2, 1. An end below the start, as in the initial 0 and -1,
// gives an empty list.
QList<int> TEngData::Floors() const {
    QList<int> floors;
    for (int k = EngKaiEnd; k >= EngKaiStart; --k) floors.append(k);
    return floors;
}

QString FrameTypeText(int index) {
    return NameAt(FrameTypeName, index);
}

QString BraceTypeText(int index) {
    return NameAt(BraceTypeName, index);
}

QString WorkFileName(const QString& workBase, int n) {
    return workBase + QStringLiteral(".W") + QString::number(n);
}

int CheckStart(const QString& workBase, const QStringList& arguments) {
    if (!QFileInfo::exists(WorkFileName(workBase, kEngModelFile))) return 1;
    if (!QFileInfo::exists(WorkFileName(workBase, kEngResultFile))) return 2;
    const bool debugMode = arguments.isEmpty();
    // The empty list is ruled out first, since first() must not be called on it.
    if (!debugMode && arguments.first() != QStringLiteral("/R")) return 3;
    return 0;
}

// The file is read straight through, so the order and width of the reads are its layout. Tables
// are filled in place: when a read throws, data keeps what was stored so far and the caller has to
// discard it.
void ReadEngModelFile(const QString& path, TEngData& data) {
    kv::TBinaryFile f;
    OpenForRead(f, path);
    const int32_t version = f.ReadInt32();
    f.ReadInt32s(data.JikuKaiNum);
    // The counts index fixed tables: a file that claims more is refused
    // before anything is read into them.
    for (const int32_t n : data.JikuKaiNum)
        if (n < -1 || n >= kMaxAxis) kv6::workfile::BadNumber(path);
    // The counts are highest indices, hence the inclusive loops: 3 reads four values, -1 reads
    // none.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= data.JikuKaiNum[row]; ++i) data.SpanLen[row][i] = f.ReadSingle();
    // The names come after the span lengths of all three rows, so the two passes cannot be merged.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= data.JikuKaiNum[row]; ++i)
            data.JikuKaiName[static_cast<std::size_t>(row * kMaxAxis + i)] = f.ReadText(kAxisNameBytes);
    f.ReadInt16s(data.EngDamageMember[0]);
    f.ReadInt16s(data.EngDamageMember[1]);
    f.ReadInt16s(data.EngOpt);
    for (int k = 0; k <= data.JikuKaiNum[2]; ++k) {
        for (auto& r : data.EngKaiType[k]) {
            // The short record sets just items 0, 3 and 4; the rest must not keep older values.
            r.fill(0);
            if (version == kEngModelOldVersion) {
                // The short record: collapse type, frame type, brace type and
                // two items that are no longer used.
                std::array<int16_t, 5> old{};
                // All five items are read, the two dropped ones included, to leave the file at the
                // start of the next record.
                f.ReadInt16s(old);
                r[0] = old[0];
                r[3] = old[1];
                r[4] = old[2];
            } else {
                f.ReadInt32s(r);
            }
        }
    }
    CloseRead(f);
}

// JikuKaiNum must already hold the model's counts: with its initial -1, an EngKaiEnd of 0 or more
// is refused.
void ReadEngResultFile(const QString& path, TEngData& data) {
    kv::TBinaryFile f;
    OpenForRead(f, path);
    f.ReadInt32(); // version, not tested
    data.EngKaiStart = f.ReadInt16();
    data.EngKaiEnd = f.ReadInt16();
    // The tables name every floor from EngKaiEnd down to EngKaiStart.
    if (data.EngKaiStart < 0 || data.EngKaiEnd > data.JikuKaiNum[2]) kv6::workfile::BadNumber(path);
    f.ReadSingles(data.EngSum[0]);
    f.ReadSingles(data.EngSum[1]);
    // Records exist for all floors of the model, not just EngKaiStart to EngKaiEnd; skipping some
    // would misplace the warning counters that follow.
    for (int k = 0; k <= data.JikuKaiNum[2]; ++k) {
        f.ReadSingles(data.EngKai[k][0]);
        f.ReadSingles(data.EngKai[k][1]);
    }
    f.ReadInt16s(data.EngWarn);
    CloseRead(f);
}

QStringList WarningLines(const TEngData& data) {
    static const std::array<QString, 6> kLines = {
        QStringLiteral("損傷限界時の作用エネルギー量が建物の吸収エネルギー量を上回っています ( X方向 )"),
        QStringLiteral("損傷限界時の作用エネルギー量が建物の吸収エネルギー量を上回っています ( Y方向 )"),
        QStringLiteral("損傷限界時の応答層間変形角が 1/200 を上回る階があります ( X方向 )"),
        QStringLiteral("損傷限界時の応答層間変形角が 1/200 を上回る階があります ( Y方向 )"),
        QStringLiteral(
            "安全限界時の必要累積塑性変形倍率が保有累積塑性変形倍率を上回る階があります ( X方向 )"),
        QStringLiteral(
            "安全限界時の必要累積塑性変形倍率が保有累積塑性変形倍率を上回る階があります ( Y方向 )")};
    QStringList lines;
    // Line i belongs to counter i, so the texts must keep their order. EngWarn has ten counters,
    // and the last four have no line here.
    for (std::size_t i = 0; i < kLines.size(); ++i)
        if (data.EngWarn[i] > 0) lines.append(kLines[i]);
    if (lines.isEmpty()) lines.append(QStringLiteral("警告メッセージはありません"));
    return lines;
}

QString MemberKindText(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("梁の曲げ応力");
    case 2:
        return QStringLiteral("梁のせん断力");
    case 3:
        return QStringLiteral("柱の曲げ応力");
    case 4:
        return QStringLiteral("柱のせん断力");
    case 5:
        return QStringLiteral("耐震壁のせん断力");
    case 6:
        return QStringLiteral("ブレースの軸力");
    default:
        return QString();
    }
}

QString DamageStateText(const TEngData& data, int d) {
    if (data.EngOpt[0] != 0) return QStringLiteral("一次設計の地震力が作用している状態を損傷限界とみなす");
    return QStringLiteral("一次設計の地震力を") + kv::FormatFloat("%5.2f", data.EngSum[d][2]) +
           QStringLiteral(" 倍したものを損傷限界とみなす");
}

// For d = 0, m[1] = 2 and m[3] = 4, the frame is JikuKaiName[53] (row 1) and the crossing axis
// JikuKaiName[4] (row 0). An index out of range leaves its name blank while the words around it
// stay.
QString GoverningMemberText(const TEngData& data, int d) {
    if (data.EngOpt[0] != 0) return QString();
    const auto& m = data.EngDamageMember[d];
    // The frame lies on an axis across the direction; the crossing axis runs along it.
    const QString frame = d == 0 ? data.AxisName(1, m[1]) : data.AxisName(0, m[1]);
    return frame + QStringLiteral("フレーム・") + data.FloorName(m[2]) + QStringLiteral("階・") +
           data.AxisName(d, m[3]) + QStringLiteral("軸の") + MemberKindText(m[4]) +
           QStringLiteral("が最初に短期許容応力度に達する");
}

QString Trimmed(const char* format, double v) {
    return kv::FormatFloat(format, v).trimmed();
}

QString VelocityText(float velocity, float factor) {
    return Trimmed("%6.3f", velocity) + QStringLiteral(" ( 周期調整係数 r = ") + Trimmed("%5.2f", factor) +
           QStringLiteral(" )");
}

QString WeCompareText(float we, float ed) {
    return we > ed ? QStringLiteral("  > Ed") : QStringLiteral("  < Ed");
}

QString ConcentrationText(const TEngData& data, int d) {
    return data.EngOpt[1 + d] != 0 ? QStringLiteral("8") : QStringLiteral("4");
}

// One format serves all floors, so the column lines up. A largest value of 850 gives %4d, 2400
// gives %5d and 12000 gives %6d, each with a blank to spare; 999.7 rounds to 1000 and still fits
// four places.
const char* DriftFieldFormat(const TEngData& data, int d) {
    float widest = 0.0f;
    for (const int k : data.Floors()) widest = std::max(widest, data.EngKai[k][d][10]);
    if (widest < 1000.0f) return "%4d";
    if (widest >= 10000.0f) return "%6d";
    return "%5d";
}

double AbsorbedEnergyKNm(const std::array<float, 30>& f) {
    return static_cast<double>(f[8]) / 1000.0;
}

QStringList DamageLimitRow(const TEngData& data, int floor, int d) {
    const auto& f = data.EngKai[floor][d];
    return {data.FloorName(floor) + QStringLiteral("  "),
            kv::FormatInt("%10d", kv::Round(f[6])),
            kv::FormatFloat("%10.1f", f[7]),
            kv::FormatFloat("%10.1f", AbsorbedEnergyKNm(f)),
            kv::FormatFloat("%10.1f", f[9]),
            QStringLiteral(" 1 / ") + QString::number(kv::Round(f[10]))};
}

// The cells follow kEnergyHeads by position, not the item numbers, so both lists have to change
// together.
QStringList SafetyEnergyRow(const TEngData& data, int floor, int d) {
    const auto& f = data.EngKai[floor][d];
    return {data.FloorName(floor) + QStringLiteral("  "),
            kv::FormatInt("%8d", kv::Round(f[0])),
            kv::FormatFloat("%8.1f", f[3]),
            kv::FormatInt("%8d", kv::Round(f[11])),
            kv::FormatFloat("%8.1f", f[12]),
            kv::FormatFloat("%8.3f", f[15]),
            kv::FormatFloat("%8.3f", f[4]),
            kv::FormatFloat("%8.3f", f[13]),
            kv::FormatFloat("%8.3f", f[16]),
            kv::FormatFloat("%8.3f", f[17]),
            kv::FormatInt("%8d", kv::Round(f[19]))};
}

// The verdict compares unrounded values: 2.004 against 2.001 shows 2.00 twice and gives OK, while
// equal values give NO.
QStringList SafetyCheckRow(const TEngData& data, int floor, int d) {
    const auto& f = data.EngKai[floor][d];
    const auto& r = data.EngKaiType[floor][d];
    QString braceType, braceRatio;
    // Without braces both texts stay empty but still take their cells, which keeps the verdict in
    // the eighth column.
    if (HasBraces(f[21])) {
        braceType = BraceTypeText(r[4]) + QStringLiteral("  ");
        braceRatio = kv::FormatFloat("%10.2f", f[21]);
    }
    return {data.FloorName(floor) + QStringLiteral("  "),
            kv::FormatInt("%10d", kv::Round(f[19])),
            kv::FormatFloat("%10.2f", f[20]),
            FrameTypeText(r[3]) + QStringLiteral("  "),
            braceType,
            braceRatio,
            kv::FormatFloat("%10.2f", f[22]),
            f[22] > f[20] ? QStringLiteral("OK  ") : QStringLiteral("NO  ")};
}

} // namespace kveng
