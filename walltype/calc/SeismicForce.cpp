// Storey weights and the design seismic forces of the wall-type
// calculation, and the floor weight list written to W5.
//
// Units: weights and shears in kN, heights in mm, periods in s; the list
// holds whole N.
#include "walltype/calc/SeismicForce.h"

#include "common/SeismicShape.h"

#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/ZelEditW0.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

// Turns the floor weights into design seismic shears and passes the itemised weights through W5.
// CalcELoad expects each floor's own weight in item 0 of its row. It sums the weights from the top
// down, derives period, Rt and Z, and fills the shears in stages, where later stages overwrite or
// build on earlier ones. Its results stay in shared state: building-wide values in BldTotal,
// storey values in KaiWeight. Separately, WriteELoad sorts and saves the weight entries,
// ReadWeightList checks and loads them, and WeightEntryLabel names them.
constexpr int kMsgDirectZero = 206;
constexpr int kMsgDirectEntry = 231;
constexpr int kMsgPeriodEntry = 253;
constexpr int kWeightFile = 5;

// A row is raw bytes holding 50 floats, so item 41 starts at byte 164. Calls outside the table are
// ignored, as a write there would damage other data.
void SetRow(int floor, int item, float v) {
    if (floor < 0 || floor >= kMaxFloor || item < 0 || item >= 50) return;
    std::memcpy(KaiWeight[static_cast<std::size_t>(floor)].data() + 4 * item, &v, 4);
}

// Rt of period T for soil kind `soil` (0 first, 1 second, other third).
float StoreyHeight(int j) {
    const int at = kStoreyHeightBase + j;
    // An index outside SpanLen counts as a storey of height 0, which leaves the sums of heights
    // unchanged.
    return at >= 0 && at < static_cast<int>(SpanLen.size()) ? SpanLen[static_cast<std::size_t>(at)] : 0.0f;
}

} // namespace

float ELoadCoef(int item) {
    if (item < 0 || item >= static_cast<int>(BldTotal.size())) return 0;
    float v = 0;
    // The four bytes are copied, not converted, because the slot holds a float's bit pattern.
    // SetELoadCoef must store it the same way; a cast would cut a period of 0.18 s down to 0.
    std::memcpy(&v, &BldTotal[static_cast<std::size_t>(item)], 4);
    return v;
}

void SetELoadCoef(int item, float value) {
    if (item < 0 || item >= static_cast<int>(BldTotal.size())) return;
    std::memcpy(&BldTotal[static_cast<std::size_t>(item)], &value, 4);
}

void TCalcStages::CalcELoad(TTheCalc& calc) {
    calc.CalcELoad();
}

void TCalcStages::WriteELoad(TTheCalc& calc) {
    calc.WriteELoad();
}

void TTheCalc::CalcELoad() {
    const int n = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    // 1: height and the basement and penthouse counts.
    for (int i = 0; i < 6; ++i) SetELoadCoef(i, 0.0f);
    // The height starts from the ground level option and grows by storeys of kind 1. Basements
    // (kind 0) and penthouses (kind 2) are just counted, for the row ranges of steps 6 to 8.
    float H = static_cast<float>(GlobalOpt[kOptGroundLevel]);
    int b = 0, p = 0;
    for (int j = 0; j < n; ++j) {
        const int kind = KaiKind[static_cast<std::size_t>(j)][kKaiKindFloor];
        if (kind == 1) H += StoreyHeight(j);
        if (kind == 0) ++b;
        if (kind == 2) ++p;
    }
    SetELoadCoef(0, H);

    // 2: the weight carried by each storey.
    SetRow(n, 2, FloorResult(n, 0));
    // Runs downwards because a row needs the finished total of the row above. Floors of 800, 1000
    // and 1000 kN from the top give 800, 1800 and 2800.
    for (int j = n - 1; j >= 0; --j) SetRow(j, 2, FloorResult(j + 1, 2) + FloorResult(j, 0));

    // 3, 4, 5: period, Rt, Z.
    std::array<float, 2> T{}, Rt{};
    if (GlobalOpt[kOptPeriod] == 0) {
        // H is in mm, so a height of 9000 gives 0.18 s in both directions. Entered periods are in
        // thousandths of a second.
        T[0] = T[1] = 0.02f * H / 1000.0f;
    } else {
        T[0] = static_cast<float>(GlobalOpt[kOptPeriodX]) / 1000.0f;
        T[1] = static_cast<float>(GlobalOpt[kOptPeriodY]) / 1000.0f;
    }
    for (int d = 0; d < 2; ++d) Rt[d] = GlobalOpt[kOptRtOne] != 0 ? 1.0f : kv::GetRt(GlobalOpt[kOptGroundType], T[d]);
    const float Z = static_cast<float>(GlobalOpt[kOptZoneFactor]) / 1000.0f;
    SetELoadCoef(1, T[0]);
    SetELoadCoef(2, T[1]);
    SetELoadCoef(3, Rt[0]);
    SetELoadCoef(4, Rt[1]);
    SetELoadCoef(5, Z);
    const std::array<float, 2> Co{static_cast<float>(GlobalOpt[kOptC0X]) / 1000.0f,
                                  static_cast<float>(GlobalOpt[kOptC0Y]) / 1000.0f};

    // 6: the storeys above the basement.  A building without weight above
    // the basement has no alpha (and no shear) rather than a division by 0.
    const float base = FloorResult(b + 1, 2);
    for (int r = b + 1; r <= n; ++r) {
        // Alpha is the storey's share of the weight above the basement: 800 of 2800 kN gives
        // 0.286, and the lowest storey of this range has 1.
        const float W = FloorResult(r, 2);
        const float alpha = base > 0.0f ? W / base : 0.0f;
        SetRow(r, 3, alpha);
        // Written as a negated comparison so that a NaN is skipped too, before ApproxAi would get
        // an alpha near 0.
        if (!(alpha > 0.001f)) continue;
        for (int d = 0; d < 2; ++d) {
            const float Ai = kv::ApproxAi(alpha, T[d]);
            SetRow(r, 4 + d, Ai);
            SetRow(r, 7 + d, Co[d] * Ai);
            // With Z = 1, Rt = 1, Co = 0.2, Ai = 1.5 and W = 800 kN the shear is 240 kN.
            SetRow(r, 9 + d, Z * Rt[d] * Co[d] * Ai * W);
        }
    }

    // 7: penthouses with a coefficient of 1.0 Z.
    for (int r = n - p + 1; r <= n; ++r) {
        if (r < 1) continue;
        SetRow(r, 6, Z);
        SetRow(r, 7, 0.0f);
        SetRow(r, 8, 0.0f);
        SetRow(r, 9, Z * FloorResult(r, 2));
        SetRow(r, 10, Z * FloorResult(r, 2));
    }

    // 8: basements by their depth (cm), from the top one down; each adds
    // its own weight to the shear of the storey above, per direction.
    float D = -static_cast<float>(GlobalOpt[kOptGroundLevel]) / 10.0f;
    for (int r = b; r >= 1; --r) {
        // The top basement starts at ground level; each lower one adds the height of the storey
        // above it. StoreyHeight counts from 0 and rows from 1, so StoreyHeight(r) belongs to row
        // r + 1.
        if (r < b) D += StoreyHeight(r) * 0.1f;
        const float depth = std::min(D, 2000.0f);
        // The coefficient falls with depth, from 0.1 Z at ground level to 0.05 Z at 2000 cm, where
        // the limit above holds it. A depth of 300 cm gives 0.0925 Z.
        const float k = (1.0f - depth / 4000.0f) * 0.1f * Z;
        SetRow(r, 6, k);
        for (int d = 0; d < 2; ++d) {
            float Q = k * FloorResult(r, 0);
            // The shear above must be final by now, which is why this loop runs from the top down
            // and comes after steps 6 and 7.
            if (r < n) Q += FloorResult(r + 1, 9 + d);
            SetRow(r, 9 + d, Q);
        }
    }

    // 9: entered coefficients or shears.
    if (GlobalOpt[kOptSeismicForce] == 1 || GlobalOpt[kOptSeismicForce] == 2) {
        for (int j = 0; j < n; ++j) {
            const auto fj = static_cast<std::size_t>(j);
            std::array<float, 2> v{};
            for (int d = 0; d < 2; ++d) {
                const auto fd = static_cast<std::size_t>(d);
                // Coefficients are entered in thousandths (200 is 0.2) and multiplied by the
                // carried weight. Shears are entered in tenths of a kN (1500 is 150.0) and used
                // directly.
                if (GlobalOpt[kOptSeismicForce] == 1) {
                    v[fd] = static_cast<float>(KaiLoad[fj][kLoadCiX + fd]) / 1000.0f;
                    SetRow(j + 1, 7 + d, v[fd]);
                    SetRow(j + 1, 9 + d, FloorResult(j + 1, 2) * v[fd]);
                } else {
                    v[fd] = static_cast<float>(KaiLoad2[fj][fd]) / 10.0f;
                    SetRow(j + 1, 9 + d, v[fd]);
                }
            }
            // One missing value in either direction ends the calculation. Steps 10 to 12 are then
            // not reached, so items 41 and 42 are not set by this run.
            if (v[0] < 0.01f || v[1] < 0.01f) {
                AddCheckMessage(kMsgDirectZero, -1, -1, -1, -1);
                return;
            }
        }
        AddCheckMessage(kMsgDirectEntry, -1, -1, -1, -1);
    }

    // 10.
    if (GlobalOpt[kOptPeriod] == 1) AddCheckMessage(kMsgPeriodEntry, -1, -1, -1, -1);

    // 11, 12: increase factors above 1 and the horizontal forces added on
    // this floor and the floors above.
    for (int j = 0; j < n; ++j)
        for (int d = 0; d < 2; ++d) {
            // Storey row j + 1 takes its factor from record j. Factors of 1 or less, a blank 0
            // among them, leave the shear unchanged.
            const float f = KaiELoad[static_cast<std::size_t>(j)][static_cast<std::size_t>(d)];
            SetRow(j + 1, 41 + d, FloorResult(j + 1, 9 + d) * (f > 1.0f ? f : 1.0f));
        }
    for (int r = 1; r <= n; ++r)
        for (int d = 0; d < 2; ++d) {
            float add = 0;
            // Here the record number equals the row, unlike the factors above. Forces of 10, 20
            // and 30 on floors 1 to 3 add 60, 50 and 30 to rows 1 to 3.
            for (int m = r; m <= n; ++m) add += KaiELoad[static_cast<std::size_t>(m)][static_cast<std::size_t>(2 + d)];
            SetRow(r, 41 + d, FloorResult(r, 41 + d) + add);
        }
}

void TTheCalc::WriteELoad() {
    const int n = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    std::vector<TWeightEntry> entries;
    // Names and values are paired by position, so the shorter list sets the count.
    const int count = static_cast<int>(std::min(ELoadName.size(), ELoadVal.size()));
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back({ELoadName[i].toInt(), static_cast<int32_t>(ELoadVal[i].toLongLong())});
    // Every code has eight digits, so text order is numeric order.
    std::sort(entries.begin(), entries.end(),
              [](const TWeightEntry& a, const TWeightEntry& c) { return a.code < c.code; });
    std::vector<int32_t> counts(static_cast<std::size_t>(n) + 1, 0);
    for (const TWeightEntry& e : entries) {
        // The integer division undoes WeightCode: 10306180 / 100000 is 103, which is floor 3.
        // Sorted by code, the entries of a floor stand together, so the counts tell where each
        // floor begins.
        const int floor = e.code / 100000 - 100;
        if (floor >= 0 && floor <= n) ++counts[static_cast<std::size_t>(floor)];
    }
    FileVar2.Create(WorkFileName(kWeightFile));
    FileVar2.WriteInt32(static_cast<int32_t>(entries.size()));
    FileVar2.WriteInt32s(counts);
    for (const TWeightEntry& e : entries) {
        FileVar2.WriteInt32(e.code);
        FileVar2.WriteInt32(e.value);
    }
    FileVar2.Close();
}

bool ReadWeightList(const QString& path, int n, TWeightList& list) {
    list = {};
    if (n < 0 || n >= kMaxFloor) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // One entry count comes first, then one count for each floor 0 to n: n = 3 makes 20 bytes, and
    // 5 entries bring the file to 60.
    const qint64 header = 4 + 4 * (static_cast<qint64>(n) + 1);
    if (bytes.size() < header) return false;
    auto at = [&bytes](qint64 pos) {
        int32_t v = 0;
        std::memcpy(&v, bytes.constData() + pos, 4);
        return v;
    };
    const int32_t N = at(0);
    // The exact size is checked before the entries are read, so the unchecked copies made by at()
    // stay within the bytes. The 64-bit product keeps a huge N from overflowing.
    if (N < 0 || bytes.size() != header + 8 * static_cast<qint64>(N)) return false;
    qint64 sum = 0;
    for (int j = 0; j <= n; ++j) {
        const int32_t c = at(4 + 4 * j);
        if (c < 0) return false;
        sum += c;
        list.counts.push_back(c);
    }
    if (sum != N) {
        list = {};
        return false;
    }
    list.entries.resize(static_cast<std::size_t>(N));
    for (int32_t i = 0; i < N; ++i)
        list.entries[static_cast<std::size_t>(i)] = {at(header + 8 * i), at(header + 8 * i + 4)};
    return true;
}

QString WeightEntryLabel(int32_t code, const QString& previous) {
    // Takes the code apart without its floor: 10306180 leaves 6180, which is kind 6 and detail
    // 180, and prints as the wall label with W180.
    const int kind = code % 100000 / 1000;
    const int detail = code % 1000;
    switch (kind) {
    case 1: {
        // The detail is used as an index into SlabList, so it is held against both the count and
        // the real size first.
        const QString room = detail >= 0 && detail <= nSlabList && detail < static_cast<int>(SlabList.size())
                                 ? SlabList[static_cast<std::size_t>(detail)].Room.trimmed()
                                 : QString();
        return QStringLiteral("床(") + room + QStringLiteral(")");
    }
    case 4:
        return QStringLiteral("大梁");
    case 5:
        return QStringLiteral("小梁");
    case 6:
        return detail == 0 ? QStringLiteral("壁(上)") : QStringLiteral("壁(W%1上)").arg(detail);
    case 7:
        return detail == 0 ? QStringLiteral("壁(下)") : QStringLiteral("壁(W%1下)").arg(detail);
    case 10:
        return QStringLiteral("追加荷重");
    case 11:
        return QStringLiteral("追加建物重量");
    case 12:
        return QStringLiteral("積雪");
    default:
        return previous;
    }
}

} // namespace kvw2
