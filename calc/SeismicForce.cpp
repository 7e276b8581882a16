// Design seismic force: CalcELoad (Ci = Z Rt Ai Co, basement and penthouse
// stories, entered Ci or Qi), CalcKi, WriteELoad (W5) and UpdateELoad (story
// stiffness from the stress stage, eigen period, exact Ai, drifts, twin
// towers).
#include "calc/SeismicForce.h"

#include "model/CheckNote.h"
#include "calc/SeismicLoads.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/TableItems.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv6 {

namespace {

// Floor kinds (first KaiKind byte) and the steel material (second byte).
constexpr int kBasement = 0;
constexpr int kGeneral = 1;
constexpr int kPenthouse = 2;
constexpr int kSteel = 0;

// Mass of a floor from its weight (kN): tf s2/cm.
constexpr double kGravityCm = 980.665;
// Dividing kN by this gives tf.
constexpr double kKiloNewtonPerTon = 9.80665;
// Story stiffness of the stress stage to tf/cm.
constexpr double kStiffnessToTon = 1.0197162129779282;

constexpr int kNodeValues = 20; // head of a W4 record

// Returns a reference, so callers both read and assign through it. Row i + 1 of the table belongs
// to the story whose kind is in KaiKind[i]. X and Y items are adjacent, which is why item + dir
// selects the direction.
float& S(int floor, int item) {
    return KaiStory[floor][item];
}

// The option is kept in thousandths: 200 gives 0.2.
float Co(int dir) {
    return GlobalOpt[dir == 0 ? kOptC0X : kOptC0Y] / 1000.0f;
}
float ZoneFactor() {
    return GlobalOpt[kOptZoneFactor] / 1000.0f;
}
float RtOf(float t) {
    return GlobalOpt[kOptRtOne] != 0 ? 1.0f : GetRt(GlobalOpt[kOptGroundType], t);
}

// Whether the seismic force is computed (not entered).
bool AutomaticForce() {
    // Methods 1 and 2 take Ci or Qi from the input; 3 is computed like 0 but refined with the
    // exact Ai in UpdateELoad.
    return GlobalOpt[kOptSeismicForce] == 0 || GlobalOpt[kOptSeismicForce] == 3;
}

[[noreturn]] void BadFile(const QString& file, const QString& what) {
    throw kv::EInOutError(kv::ioReadError, what, file);
}

// Treats a Close that returns false as a failed write; the name is taken beforehand for the
// message.
void CloseChecked(kv::TBinaryFile& f) {
    const QString name = f.FileName();
    if (!f.Close()) workfile::WriteFailed(name);
}

// Story table, constants, flag and twin part of W5.
void WriteStoryPart(kv::TBinaryFile& f, const std::array<float, 5>& consts, int flag, bool twinPart) {
    const int nF = JikuKaiNum[2];
    // Every table holds each item for all floors; a value that is no number
    // stops the run, named by its story.
    const qint64 start = f.Position(), table = 16 * int64_t(nF + 1) * 4, twin = table + 24;
    // The five constants and the flag fill the 24 bytes between the two tables, and a position
    // there gets no story name. With nF = 5 the first table takes 16 * 6 * 4 = 384 bytes; offset
    // 28 is value 7, and 7 % 6 names floor 1.
    f.RefuseNonFinite([=](qint64 pos) {
        const qint64 at = pos - start;
        if (at >= 0 && at < table) return workfile::StoryPlace(int(at / 4 % (nF + 1)));
        if (at >= twin) return workfile::StoryPlace(int((at - twin) / 4 % (nF + 1)));
        return QString();
    });
    // Written item by item, each over all floors. UpdateELoad reads the table back in this same
    // order, so both loops must change together.
    for (int k = 0; k <= 15; ++k)
        for (int floor = 0; floor <= nF; ++floor) f.WriteSingle(KaiStory[floor][k]);
    for (float v : consts) f.WriteSingle(v);
    f.WriteInt32(flag);
    if (twinPart)
        for (int k = 16; k <= 30; ++k)
            for (int floor = 0; floor <= nF; ++floor) f.WriteSingle(KaiStory[floor][k]);
}

// The story-stiffness file: sets blocks of nF doubles for X and Y.  False
// when it is missing or short of its blocks.
bool ReadStoryStiffness(const QString& path, int nF, int sets, std::vector<double>& values) {
    values.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    const qint64 count = qint64(nF) * 2 * sets;
    // A longer file is accepted and only its leading blocks are used.
    if (bytes.size() < count * 8) return false;
    values.resize(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        double v = 0.0;
        std::memcpy(&v, bytes.constData() + 8 * i, 8);
        // A value that is not finite becomes 0, which later counts as a story without stiffness:
        // it gets no drift and rules out the eigen analysis.
        values[static_cast<size_t>(i)] = std::isfinite(v) ? v : 0.0;
    }
    return true;
}

} // namespace

// Combines the modal story shears by the square root of the sum of squares and scales them to the
// lowest story. Index 1 is the top story and nmax the lowest. On false, ai is left untouched.
bool UpdateAi(const TArray1& sm, const TArray1& vtim, const TArray2& vmod, TArray1& ai, int nmax, int jiban) {
    const int n = nmax;
    if (n < 1 || n > kMaxEigen) return false;
    // Written as a negated comparison so that a NaN mass is refused along with zero and negative
    // ones.
    for (int i = 1; i <= n; ++i)
        if (!(sm[i] > 0.0)) return false;
    for (int j = 1; j <= n; ++j)
        if (vmod[j][n] == 0.0) return false;
    TArray1 sumSq{};
    for (int j = 1; j <= n; ++j) {
        TArray1 phi{};
        // Scaling by the lowest story's value requires it to be nonzero, hence the check above.
        // The scale itself has no effect on the result, because it cancels in beta * phi.
        for (int i = 1; i <= n; ++i) phi[i] = vmod[j][i] / vmod[j][n];
        double num = 0.0, den = 0.0;
        for (int i = 1; i <= n; ++i) {
            num += sm[i] * phi[i];
            den += sm[i] * phi[i] * phi[i];
        }
        const double beta = num / den;
        // The factor 100 is common to all modes and stories and cancels in the final division by
        // value[n].
        const double r = GetRt(jiban, static_cast<float>(vtim[j])) * 100.0;
        double q = 0.0;
        for (int i = 1; i <= n; ++i) {
            // q runs from the top down, so at story i it is the mode's shear from all masses at
            // and above i. Its square must be added inside the loop, while q still stands for that
            // story.
            q += sm[i] * beta * phi[i] * r;
            sumSq[i] += q * q;
        }
    }
    TArray1 value{};
    double mass = 0.0;
    for (int i = 1; i <= n; ++i) {
        mass += sm[i];
        // Shear divided by the mass carried gives a story coefficient; dividing by the lowest one
        // then makes ai[n] exactly 1.
        value[i] = std::sqrt(sumSq[i]) / mass;
    }
    if (!(value[n] > 0.0)) return false;
    for (int i = 1; i <= n; ++i) ai[i] = value[i] / value[n];
    return true;
}

// The steps depend on their order: weight sums and period feed the shears, penthouse and basement
// rows then replace or extend them, entered values override all of these, and CalcKi derives k
// from whatever shears remain.
void TSeismicForce::CalcELoad() {
    const int nF = JikuKaiNum[2];
    if (nF < 0 || nF >= kMaxFloor) return;
    ELoadWrk.fill(0.0f);

    // 1. Height of the general stories (cm), steel and other parts.
    float H = 0.0f, hS = 0.0f, hR = 0.0f;
    int nB = 0, nP = 0;
    for (int i = 0; i < nF; ++i) {
        // Story heights are in mm and become cm by the factor 0.1. Each story counts by its kind,
        // and only general ones add to H.
        const float h = SpanLen[2][i + 1];
        switch (KaiKind[i][kKaiKindFloor]) {
        case kGeneral:
            H += 0.1f * h;
            (KaiKind[i][kKaiKindFraming] == kSteel ? hS : hR) += 0.1f * h;
            break;
        case kBasement:
            ++nB;
            break;
        case kPenthouse:
            ++nP;
            break;
        default:
            break;
        }
    }
    H += GlobalOpt[kOptGroundLevel] / 10.0f;
    ELoadWrk[0] = H;

    // 2. Weights above each story.
    S(nF, kStoryWeightSum) = S(nF, kStoryWeight);
    // Each row adds its own weight to the sum above it, so the loop must run from the roof down.
    for (int i = nF - 1; i >= 0; --i) S(i, kStoryWeightSum) = S(i + 1, kStoryWeightSum) + S(i, kStoryWeight);

    // 3, 4. Period and Rt.
    std::array<float, 2> T{};
    if (GlobalOpt[kOptPeriod] == 1) {
        T = {GlobalOpt[kOptPeriodX] / 1000.0f, GlobalOpt[kOptPeriodY] / 1000.0f};
    } else {
        float t;
        // H is in cm, so the division by 100 gives metres. For a mixed building with H = 2000 and
        // a steel part of 500, the last branch gives (40 + 5) / 100 = 0.45 s.
        if (hS < 0.1f)
            t = 0.02f * H / 100.0f;
        else if (hR < 0.1f)
            t = 0.03f * H / 100.0f;
        else
            t = (0.02f * H + 0.01f * hS) / 100.0f;
        T = {t, t};
    }
    const std::array<float, 2> Rt = {RtOf(T[0]), RtOf(T[1])};
    ELoadWrk[1] = T[0];
    ELoadWrk[2] = T[1];
    ELoadWrk[3] = Rt[0];
    ELoadWrk[4] = Rt[1];

    // 5. Above-ground stories.
    const float Z = ZoneFactor();
    const int base = nB + 1;
    if (base <= nF) {
        const float w0 = S(base, kStoryWeightSum);
        for (int i = base; i <= nF; ++i) {
            // Share of the weight at the lowest story above the basement, which itself gets 1.
            // Without weight there the share is 0, which avoids a division by zero.
            const float alpha = w0 > 0.0f ? S(i, kStoryWeightSum) / w0 : 0.0f;
            S(i, kStoryAlpha) = alpha;
            // A story with almost no weight share is passed over, and its Ai, Ci and shear keep
            // what the table held.
            if (alpha <= 0.001f) continue;
            for (int j = 0; j < 2; ++j) {
                const float ai = ApproxAi(alpha, T[j]);
                S(i, kStoryAiX + j) = ai;
                S(i, kStoryCiX + j) = Co(j) * ai;
                // The stored Ci is only Co * Ai; Z and Rt enter with the shear. With Co 0.2, Ai
                // 1.5, Z 1, Rt 0.9 and a weight sum of 1000, Ci is 0.3 and the shear 270.
                S(i, kStoryShearX + j) = Z * Rt[j] * S(i, kStoryCiX + j) * S(i, kStoryWeightSum);
            }
        }
    }

    // 6. Penthouse stories: k = Z.
    for (int i = std::max(nF - nP + 1, 1); i <= nF; ++i) {
        // These rows also passed through step 5, so this step has to follow it to replace their Ci
        // and shear.
        S(i, kStorySeismicKX) = Z;
        S(i, kStoryCiX) = S(i, kStoryCiY) = 0.0f;
        S(i, kStoryShearX) = S(i, kStoryShearY) = Z * S(i, kStoryWeightSum);
        S(i, kStorySeismicKY) = Z;
    }

    // 7. Basement stories: k = 0.1 (1 - d/40 m) Z, d capped at 20 m.
    float d = -GlobalOpt[kOptGroundLevel] / 10.0f;
    // Runs downward because both the depth and the shear build on the story above. The uppermost
    // basement starts at the ground level offset; each lower one adds the height of the story over
    // it.
    for (int i = nB; i >= 1; --i) {
        if (i < nB) d += 0.1f * SpanLen[2][i + 1];
        // The lower clamp holds the depth at 0 when the ground level option is positive. At 400 cm
        // k is 0.09 Z, and from 2000 cm down it stays at 0.05 Z.
        const float depth = std::clamp(d, 0.0f, 2000.0f);
        const float k = (1.0f - depth / 4000.0f) * 0.1f * Z;
        S(i, kStorySeismicKX) = S(i, kStorySeismicKY) = k;
        for (int j = 0; j < 2; ++j)
            S(i, kStoryShearX + j) = k * S(i, kStoryWeight) + (i < nF ? S(i + 1, kStoryShearX + j) : 0.0f);
    }

    // 8. Entered Ci or Qi: every story takes its entered value; a zero is
    // reported once and kept as entered.
    const int method = GlobalOpt[kOptSeismicForce];
    // Runs over all rows, basement and penthouse included, and so replaces the shears of steps 5
    // to 7. Method 2 sets only the shears and leaves Ci as computed.
    if (method == 1 || method == 2) {
        bool zero = false;
        for (int i = 1; i <= nF; ++i) {
            float vx, vy;
            if (method == 1) {
                vx = KaiLoad[i - 1][kLoadCiX] / 1000.0f;
                vy = KaiLoad[i - 1][kLoadCiY] / 1000.0f;
                S(i, kStoryCiX) = vx;
                S(i, kStoryCiY) = vy;
                S(i, kStoryShearX) = S(i, kStoryWeightSum) * vx;
                S(i, kStoryShearY) = S(i, kStoryWeightSum) * vy;
            } else {
                vx = KaiLoad2[2 * (i - 1)] / 10.0f;
                vy = KaiLoad2[2 * (i - 1) + 1] / 10.0f;
                S(i, kStoryShearX) = vx;
                S(i, kStoryShearY) = vy;
            }
            // The test is made after scaling, so any value under 0.01 counts as zero.
            if ((vx < 0.01f || vy < 0.01f) && !zero) {
                zero = true;
                Note(205);
            }
        }
        Note(231);
    }

    // 9.
    CalcKi();
    if (GlobalOpt[kOptPeriod] == 1) Note(253);
}

// Turns story shears back into a coefficient per floor: the difference to the shear above, divided
// by the floor's own weight. A shear of 300 with 180 above and a weight of 400 gives 0.3. Rows
// with hardly any weight or weight share keep their k; CalcELoad assigns no share to basement
// rows, so it is step 7 that sets theirs.
void TSeismicForce::CalcKi() {
    const int nF = JikuKaiNum[2];
    for (int i = nF; i >= 1; --i) {
        const float w = S(i, kStoryWeight);
        if (w <= 0.001f || S(i, kStoryAlpha) <= 0.001f) continue;
        const float qx = i < nF ? S(i + 1, kStoryShearX) : 0.0f;
        const float qy = i < nF ? S(i + 1, kStoryShearY) : 0.0f;
        S(i, kStorySeismicKX) = (S(i, kStoryShearX) - qx) / w;
        S(i, kStorySeismicKY) = (S(i, kStoryShearY) - qy) / w;
    }
}

// Writes the first state of W5, which UpdateELoad later reads and rewrites. The joined entries
// replace the plain keys in ELoadName, so the list must be filled afresh before another call.
void TSeismicForce::WriteELoad() {
    const int nF = JikuKaiNum[2];
    if (nF < 0 || nF >= kMaxFloor) return;
    // "key;value" entries, sorted as text: the keys all have eight digits.
    for (int i = 0; i < fLoad.ELoadName.size(); ++i)
        fLoad.ELoadName[i] = fLoad.ELoadName[i] + QStringLiteral(";") +
                             (i < fLoad.ELoadVal.size() ? fLoad.ELoadVal[i] : QString("0"));
    // Key and value are joined before this, because sorting the names alone would lose their match
    // by index with ELoadVal.
    fLoad.ELoadName.sort();

    std::vector<TELoadEntry> entries;
    std::vector<int32_t> perFloor(static_cast<size_t>(nF) + 1, 0);
    for (const QString& e : fLoad.ELoadName) {
        const int semi = e.indexOf(QLatin1Char(';'));
        TELoadEntry entry;
        entry.Key = e.left(semi).toInt();
        entry.Value = e.mid(semi + 1).toInt();
        // The three leading digits of the key are the floor plus 100: 10312345 gives 103 - 100 =
        // 3. A key beyond the floors is still written but not counted.
        const int floor = entry.Key / 100000 - 100;
        if (floor >= 0 && floor <= nF) ++perFloor[static_cast<size_t>(floor)];
        entries.push_back(entry);
    }

    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(kW5ELoad));
    // The entry count, one count per floor and the key and value pairs form the head. UpdateELoad
    // finds the story table behind it from nF and this count, so a change of layout must also be
    // made in ELoadTableOffset.
    f.WriteInt32(static_cast<int32_t>(entries.size()));
    for (int32_t c : perFloor) f.WriteInt32(c);
    for (const TELoadEntry& e : entries) {
        f.WriteInt32(e.Key);
        f.WriteInt32(e.Value);
    }
    WriteStoryPart(f, ELoadWrk, 0, false);
    CloseChecked(f);
}

// Runs after WriteELoad, since it starts from the W5 file. A floor count out of range is no error
// and returns true; false means that the run has to stop.
bool TSeismicForce::UpdateELoad() {
    const int nF = JikuKaiNum[2];
    if (nF < 1 || nF >= kMaxFloor) return true;
    const bool twin = GlobalOpt[kOptTwinTower] > 0;

    // 1, 2. Story stiffness of the stress stage.
    const QString path = strWorkBase + QStringLiteral(".3001");
    QFile::remove(path); // never read a file of an earlier run
    std::vector<double> k;
    bool ok = fCalc.Stages().CalcStr(fCalc, 3);
    if (ok) ok = ReadStoryStiffness(path, nF, twin ? 2 : 1, k);
    // Removed whether or not the read succeeded, so the file does not outlive this step.
    QFile::remove(path);
    if (!ok) {
        Note(260);
        fCalc.bFatalErr = true;
        return false;
    }

    // 3. Story table and constants back from W5; the count is checked
    // against the file before it moves the read.
    QByteArray head;
    {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.OpenRead(WorkFileName(kW5ELoad));
        const int32_t n = f.ReadInt32();
        const int64_t offset = ELoadTableOffset(nF, n);
        // Sixteen items of nF + 1 Singles, then 20 bytes for the five constants.
        const int64_t table = int64_t(16) * (nF + 1) * 4 + 20;
        if (n < 0 || offset + table > f.Size())
            BadFile(f.FileName(), QStringLiteral("地震力ファイルの内訳の数が範囲外です。"));
        // The head is kept as raw bytes because W5 is created anew at the end, and the entries
        // have to go back unchanged.
        head = f.Bytes().left(offset);
        f.Seek(offset);
        for (int item = 0; item <= 15; ++item)
            for (int floor = 0; floor <= nF; ++floor) KaiStory[floor][item] = f.ReadSingle();
        for (float& v : ELoadWrk) v = f.ReadSingle();
        f.Close();
    }

    // 4.
    for (int s = 1; s <= nF; ++s) {
        // Items 16 to 30 are the ones written with the twin part; clearing them keeps values of an
        // earlier run out of the file.
        for (int item = 16; item <= 30; ++item) S(s, item) = 0.0f;
        const size_t at = static_cast<size_t>(s - 1);
        S(s, kStoryStiffX) = static_cast<float>(k[at]);
        // The blocks follow each other as X, Y and, with twin towers, X and Y of the zone. With nF
        // = 5, story 2 reads places 1, 6, 11 and 16.
        S(s, kStoryStiffY) = static_cast<float>(k[nF + at]);
        if (twin) {
            S(s, kStoryTwinStiffX) = static_cast<float>(k[2 * nF + at]);
            S(s, kStoryTwinStiffY) = static_cast<float>(k[3 * nF + at]);
        }
    }

    // 5. Eigenvalue period and exact Ai.
    if (GlobalOpt[kOptPeriod] == 2) {
        int lo = -1, hi = -1;
        for (int i = 0; i < nF; ++i)
            if (KaiKind[i][kKaiKindFloor] == kGeneral) {
                if (lo < 0) lo = i + 1;
                hi = i + 1;
            }
        // Counts from the lowest to the highest general story. With none, or more than kMaxEigen,
        // the loop below does not run and the values from W5 stay.
        const int n = lo > 0 ? hi - lo + 1 : 0;
        const float Z = ZoneFactor();
        for (int dir = 0; dir < 2 && n > 0 && n <= kMaxEigen; ++dir) {
            const QString dirName = dir == 0 ? QStringLiteral("X") : QStringLiteral("Y");
            TArray1 m{}, ks{};
            bool valid = true;
            for (int s = 1; s <= n; ++s) {
                // The eigen arrays count from the top: with hi = 5, index 1 is story 5.
                const int floor = hi - s + 1;
                // kN to tf, then divided by gravity: 980.665 kN is 100 tf and gives about 0.102 tf
                // s2/cm.
                m[s] = S(floor, kStoryWeight) / kGravityCm / kKiloNewtonPerTon;
                ks[s] = kStiffnessToTon * S(floor, kStoryStiffX + dir);
                if (!(m[s] > 0.0) || !(ks[s] > 0.0)) valid = false;
            }
            TArray2 K{}, vmod{};
            TArray1 eigv{}, vtim{}, ai{};
            // Starting from the singular code sends a story without mass or stiffness to the same
            // message and fallback as a failed analysis.
            int rc = eigenSingular;
            if (valid) {
                SetKMat(n, ks, K);
                const TCalcTimer timer(fCalc.Times, "load: eigen analysis");
                rc = EigenS(K, m, eigv, vtim, vmod, n);
            }
            // Only method 3 needs the exact Ai. If it cannot be formed, the direction also gives
            // up its eigen period, so that period and Ai stay consistent.
            if (rc == eigenOk && GlobalOpt[kOptSeismicForce] == 3 &&
                !UpdateAi(m, vtim, vmod, ai, n, GlobalOpt[kOptGroundType]))
                rc = eigenSingular;
            if (rc != eigenOk) {
                fCalc.OutInfo(
                    dirName +
                        (rc == eigenNoConvergence
                             ? QStringLiteral(
                                   "方向の固有値解析が収束しませんでした。略算による固有周期を用います。")
                             : QStringLiteral(
                                   "方向の固有値解析ができません (剛性または重量が0の階があります)。"
                                   "略算による固有周期を用います。")),
                    kImageCaution);
                // Nothing of this direction has been changed yet, so its approximate values
                // remain; the other direction is still tried.
                continue;
            }
            const float T = static_cast<float>(vtim[1]);
            const float Rt = RtOf(T);
            ELoadWrk[1 + dir] = T;
            ELoadWrk[3 + dir] = Rt;
            // Ai is renewed up to the roof with the new period, but Ci and shear only up to the
            // highest general story, which leaves the penthouse rows as they were.
            for (int i = lo; i <= nF; ++i) {
                const float alpha = S(i, kStoryAlpha);
                if (alpha <= 0.001f) continue;
                S(i, kStoryAiX + dir) = ApproxAi(alpha, T);
                // Entered Ci or Qi stay as entered.
                if (i <= hi && AutomaticForce()) {
                    S(i, kStoryCiX + dir) = Co(dir) * S(i, kStoryAiX + dir);
                    S(i, kStoryShearX + dir) = Z * Rt * S(i, kStoryCiX + dir) * S(i, kStoryWeightSum);
                }
            }
            if (GlobalOpt[kOptSeismicForce] == 3)
                for (int t = 0; t < n; ++t) {
                    const int floor = lo + t;
                    // Turns the top-down order round: the lowest story lo takes ai[n], which is 1.
                    // This must follow the loop above, whose approximate Ai it replaces.
                    S(floor, kStoryAiX + dir) = static_cast<float>(ai[n - t]);
                    S(floor, kStoryCiX + dir) = Co(dir) * S(floor, kStoryAiX + dir);
                    S(floor, kStoryShearX + dir) =
                        Z * Rt * S(floor, kStoryCiX + dir) * S(floor, kStoryWeightSum);
                }
            // The basement stories below carry the refined shear of the
            // story above them: k w + Q above, from the top down.
            if (AutomaticForce())
                for (int i = lo - 1; i >= 1; --i) {
                    // Stops at the first row that is not a basement. The sum needs the final shear
                    // of story lo, so it comes after the exact Ai.
                    if (KaiKind[i - 1][kKaiKindFloor] != kBasement) break;
                    S(i, kStoryShearX + dir) =
                        S(i, kStorySeismicKX) * S(i, kStoryWeight) + S(i + 1, kStoryShearX + dir);
                }
        }
    }

    // 6. Drifts.
    for (int i = 1; i <= nF; ++i)
        for (int dir = 0; dir < 2; ++dir) {
            const float stiff = S(i, kStoryStiffX + dir);
            // A stiffness of 0.1 or less gives a drift of 0 instead of a division by nearly
            // nothing.
            S(i, kStoryDriftX + dir) = stiff > 0.1f ? S(i, kStoryShearX + dir) / stiff : 0.0f;
        }

    // 7, 8.
    CalcKi();
    // Comes after CalcKi and the drifts, because it distributes forces by the new k and replaces
    // some of the drifts.
    const int flag = CalcTwinELoad();
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.Create(WorkFileName(kW5ELoad));
    f.WriteBytes(head);
    WriteStoryPart(f, ELoadWrk, flag, true);
    CloseChecked(f);
    // The twin-tower step can set the fatal flag and still return normally, so W5 is written first
    // and the flag is checked here.
    return !fCalc.bFatalErr;
}

// Splits the floor forces between the zone and the rest by node weight, then forms shears and
// drifts for each part. The result is the flag stored in W5: 0 without twin towers, otherwise 1,
// even when a fatal error was noted.
int TSeismicForce::CalcTwinELoad() {
    const int nF = JikuKaiNum[2];
    for (int f = 0; f <= nF; ++f)
        for (int item = 16; item <= 19; ++item) S(f, item) = 0.0f;
    if (GlobalOpt[kOptTwinTower] == 0) return 0;

    // 1. Seismic node weights: W4 weights less the W20 deductions.
    const int nodes = std::max(nW4Num, 0);
    // Node numbers start at 1, so one extra place is kept and index 0 stays unused.
    fLoad.NodeELoadArray.assign(static_cast<size_t>(nodes) + 1, 0.0f);
    {
        kv::TBinaryFile w20(kv::TIOCheck::Raise);
        w20.OpenRead(WorkFileName(kW20NodeWeight));
        for (int n = 1; n <= nodes; ++n) fLoad.NodeELoadArray[static_cast<size_t>(n)] = w20.ReadSingle();
        w20.Close();
    }
    kv::TBinaryFile w4(kv::TIOCheck::Raise);
    w4.OpenRead(WorkFileName(kW4NodeWork));

    // 2. Floor forces of the part outside the zone (0) and of the zone (1).
    const int first = std::max<int>(GlobalOpt[kOptTwinFloor], 0);
    // Highest floor on which each part has a node; -1 means none was found.
    std::array<int, 2> last = {-1, -1};
    for (int f = first; f <= nF; ++f) {
        LoadFloor(f, 1);
        std::array<double, 2> sum = {0.0, 0.0};
        std::array<int, 2> count = {0, 0};
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) {
                if (KaiJikuFlag[ix][iy] >= 1) continue;
                const int n = NodeInfo[ix][iy][kNodeNumber];
                if (n <= 0) continue;
                // A larger number would index past the deduction array, so it stops the run as a
                // bad floor file.
                if (n > nodes) workfile::BadNumber(FloorFileName(f));
                // Records are numbered from 1, and the three values wanted follow the head of the
                // record.
                w4.Seek(int64_t(n - 1) * TNodeWorkRec::kBytes + kNodeValues);
                const float v0 = w4.ReadSingle(), v1 = w4.ReadSingle(), v2 = w4.ReadSingle();
                const int side = InTwinTower(ix, iy, f) ? 1 : 0;
                sum[side] += double(v0) + v1 + v2 - fLoad.NodeELoadArray[static_cast<size_t>(n)];
                ++count[side];
            }
        for (int side = 0; side < 2; ++side)
            if (count[side] > 0) last[side] = f;
        // The force is split only where both parts have weight. With w = 1000, k = 0.3 and sums of
        // 600 and 200, the parts get 225 and 75.
        if (sum[0] > 0.1 && sum[1] > 0.1) {
            const double total = sum[0] + sum[1];
            const double w = S(f, kStoryWeight);
            for (int side = 0; side < 2; ++side) {
                S(f, kStoryTwinOuterX + side) =
                    static_cast<float>(w * S(f, kStorySeismicKX) * sum[side] / total);
                S(f, kStoryTwinOuterY + side) =
                    static_cast<float>(w * S(f, kStorySeismicKY) * sum[side] / total);
            }
        }
    }
    w4.Close();

    // 3. Story shears of each part.
    for (int e = 0; e < 4; ++e) S(nF, kStoryTwinShearOuterX + e) = S(nF, kStoryTwinOuterX + e);
    for (int f = nF - 1; f >= 1; --f) {
        // Below the first twin floor the building is undivided, so both parts carry the whole
        // story shear.
        if (f < first) {
            S(f, kStoryTwinShearOuterX) = S(f, kStoryTwinShearInnerX) = S(f, kStoryShearX);
            S(f, kStoryTwinShearOuterY) = S(f, kStoryTwinShearInnerY) = S(f, kStoryShearY);
        } else {
            // The force and shear items must keep the same order of part and direction, since e
            // pairs them by offset alone.
            for (int e = 0; e < 4; ++e)
                S(f, kStoryTwinShearOuterX + e) =
                    S(f, kStoryTwinOuterX + e) + S(f + 1, kStoryTwinShearOuterX + e);
        }
    }

    // 4. Drifts of each part.
    for (int f = 1; f <= nF; ++f) {
        if (f < first) {
            S(f, kStoryTwinDriftX) = S(f, kStoryDriftX);
            S(f, kStoryTwinDriftY) = S(f, kStoryDriftY);
            continue;
        }
        // From the first twin floor up, the ordinary drift items are overwritten with those of the
        // part outside the zone. With too little stiffness the earlier value stays.
        if (S(f, kStoryStiffX) > 0.1f) S(f, kStoryDriftX) = S(f, kStoryTwinShearOuterX) / S(f, kStoryStiffX);
        if (S(f, kStoryStiffY) > 0.1f) S(f, kStoryDriftY) = S(f, kStoryTwinShearOuterY) / S(f, kStoryStiffY);
        if (S(f, kStoryTwinStiffX) > 0.1f)
            S(f, kStoryTwinDriftX) = S(f, kStoryTwinShearInnerX) / S(f, kStoryTwinStiffX);
        if (S(f, kStoryTwinStiffY) > 0.1f)
            S(f, kStoryTwinDriftY) = S(f, kStoryTwinShearInnerY) / S(f, kStoryTwinStiffY);
    }

    // 5.
    Note(270);
    // Both parts need nodes at or above the first twin floor and must end on the same floor;
    // otherwise the run is marked fatal.
    if (last[0] < 0 || last[1] < 0) {
        Note(271);
        fCalc.bFatalErr = true;
    } else if (last[0] != last[1]) {
        Note(272);
        fCalc.bFatalErr = true;
    }
    return 1;
}

// The run's hooks of the seismic force: the defaults are TSeismicForce's.
void TTheCalc::CalcELoad() {
    fLoad.Seismic().CalcELoad();
}
void TTheCalc::WriteELoad() {
    fLoad.Seismic().WriteELoad();
}
bool TTheCalc::UpdateELoad() {
    return fLoad.Seismic().UpdateELoad();
}

} // namespace kv6
