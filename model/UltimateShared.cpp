/*
 * Loads member strengths from the work files into the shared arrays and answers small questions
 * about push-over runs: table values, frame ranges, file names, member selection and end
 * strengths. ReadWorkEx walks the current frame and copies each member's record to its frame-local
 * slot. ReadBeamMu and ReadColMu instead fill the caller's arrays from directly given strengths,
 * and ReadColMu builds its curves through RowToCurve. The selectors at the end depend on the
 * global conditions in AddCond and nExStep.
 */
#include "model/UltimateShared.h"

#include "model/Queries.h"
#include "model/UltimateCurves.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

std::array<float, kMaxFloor> ExStoryHeight{};
int32_t nExSteel{};
int16_t nExError{};

namespace {

// The record of index m; the array grows to take it (the ultimate
// stage's own indices, not read from a file).
template <class T> T& GrownSlot(std::vector<T>& v, int m) {
    // m must not be negative: the cast would turn it into a huge size. Growing may move the
    // elements, so a reference from an earlier call must not be kept.
    if (static_cast<size_t>(m) >= v.size()) v.resize(static_cast<size_t>(m) + 1);
    return v[static_cast<size_t>(m)];
}

// One row of 8 values of a W68 record (N1..N5, M2, M3, M4) as a curve.
void RowToCurve(const TColMuRec& rec, int first, TCurve& c) {
    const float n1 = rec.Item[first], n2 = rec.Item[first + 1], n3 = rec.Item[first + 2];
    const float n4 = rec.Item[first + 3], n5 = rec.Item[first + 4];
    const float m2 = rec.Item[first + 5], m3 = rec.Item[first + 6], m4 = rec.Item[first + 7];
    c[0] = n1;
    c[1] = n2;
    // N3 is no break point; it only serves as the middle point of the parabola between N2 and N4.
    c[2] = n4;
    c[3] = n5;
    // Only slope and intercept are written. c4 and c10 are the quadratic terms of the outer
    // segments, so these are straight only if the caller has set both to 0.
    LineCoef(c[5], c[6], 0.0f, n1, m2, n2);
    ParabolaCoef(c[7], c[8], c[9], m2, n2, m3, n3, m4, n4);
    LineCoef(c[11], c[12], m4, n4, 0.0f, n5);
}

const QDTable& QDTableOf(bool dirY, bool negative) {
    if (dirY) return negative ? QDTableYN : QDTableYP;
    return negative ? QDTableXN : QDTableXP;
}

} // namespace

void ReadWorkEx(bool useCopies) {
    const bool src = bExSRC;
    // The record sizes come from the driver; they never fall below the parts read.
    const int beamBytes = std::max<int>(nExBeamSize, TExBeamRec::Bytes(src));
    const int colBytes = std::max<int>(nExColSize, TExColRec::Bytes(src));
    {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(useCopies ? kW71ExBeamCopy : kW61ExBeam));
        TExBeamRec rec;
        // Girders are looked up at every position but the last and on all floors including the
        // top; the columns below use every position but stop under the top floor.
        for (int p = 0; p < LastPosition(); ++p)
            for (int k = 0; k <= TopFloor(); ++k) {
                const FrameNode& cell = FrameData[p][k];
                if (cell[kFrameBeam] < 0) continue;
                // Record numbers in the file start at 1, while the slot index starts at 0. Seeking
                // for each member is needed because a record may be longer than the part read.
                f.Seek(int64_t(cell[kFrameBeamNumber] - 1) * beamBytes);
                rec.Read(f, src);
                WorkForBeamEx& w = GrownSlot(WorkBeamEx, cell[kFrameBeam]);
                // Only the length of rec.Data is copied, so w.Data must be at least that long.
                std::copy(rec.Data.begin(), rec.Data.end(), w.Data.begin());
                w.Rslt = rec.Rslt;
                if (src) std::copy(rec.DataSRC.begin(), rec.DataSRC.end(), w.DataSRC.begin());
            }
        f.Close();
    }
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(useCopies ? kW72ExColumnCopy : kW62ExColumn));
    TExColRec rec;
    for (int p = 0; p <= LastPosition(); ++p)
        for (int k = 0; k < TopFloor(); ++k) {
            const FrameNode& cell = FrameData[p][k];
            if (cell[kFrameColumn] < 0) continue;
            f.Seek(int64_t(cell[kFrameColumnNumber] - 1) * colBytes);
            rec.Read(f, src);
            WorkForColEx& w = GrownSlot(WorkColEx, cell[kFrameColumn]);
            std::copy(rec.Data.begin(), rec.Data.end(), w.Data.begin());
            w.Rslt = rec.Rslt;
            if (src) std::copy(rec.DataSRC.begin(), rec.DataSRC.end(), w.DataSRC.begin());
        }
    f.Close();
}

void ReadBeamMu(int n, TExBeamData& data, TExBeamRslt& rslt) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW67BeamMu));
    TBeamMuRec rec;
    ReadWorkRecord(f, n, rec);
    f.Close();
    for (int i = 0; i < 5; ++i) rslt[51 + i] = static_cast<float>(rec.Item[i]);
    for (int i = 52; i <= 55; ++i) data[i] = 1;
}

void ReadColMu(int dir, int n, TExColData& data, TExColRslt& rslt, TCurve& foot, TCurve& head) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW68ColMu));
    TColMuRec rec;
    ReadWorkRecord(f, n, rec);
    f.Close();
    const int d = dir == 1 ? 1 : 0;
    // Rows of 8 values lie in the order foot X, foot Y, head X, head Y: direction Y reads its foot
    // from item 8 and its head from item 24.
    RowToCurve(rec, 8 * d, foot);
    RowToCurve(rec, 16 + 8 * d, head);
    const int s = nStrStat == 1 ? 1 : 0;
    // The limits keep the axial range that both ends can carry. Lower ends of -800 at the foot and
    // -600 at the head give 600, stored with the sign reversed. With nStrStat = 1 the pair goes to
    // 85 and 86 instead of 83 and 84.
    rslt[83 + 2 * s] = -std::max(foot[0], head[0]);
    rslt[84 + 2 * s] = std::min(foot[3], head[3]);
    rslt[79] = rslt[80] = static_cast<float>(rec.Item[32]);
    rslt[81] = rslt[82] = static_cast<float>(rec.Item[33]);
    data[47] = data[48] = 1;
    for (int i = 49; i <= 52; ++i) data[i] = 4;
    data[53] = 1;
}

float GetQDValue(bool dirY, bool negative, int step, int floor, int value) {
    const QDTable& t = QDTableOf(dirY, negative);
    if (step < 0 || static_cast<size_t>(step) >= t.size()) return 0.0f;
    const auto& row = t[static_cast<size_t>(step)];
    if (floor < 0 || static_cast<size_t>(floor) >= row.size() || value < 0 || value > 3) return 0.0f;
    return row[static_cast<size_t>(floor)][static_cast<size_t>(value)];
}

int FirstFrame(bool dirY) {
    // X and Y frames share one running index. With JikuKaiNum = {4, 3} the X frames are 0 to 3 and
    // the Y frames 4 to 8.
    return dirY ? JikuKaiNum[1] + 1 : 0;
}

int LastFrame(bool dirY) {
    return dirY ? JikuKaiNum[0] + JikuKaiNum[1] + 1 : JikuKaiNum[1];
}

QString StressFileName(int kind, bool dirY, bool negative, QString& name) {
    name = strWorkBase + (dirY ? QStringLiteral("y") : QStringLiteral("x")) +
           (negative ? QStringLiteral("-") : QStringLiteral("+"));
    if (kind == 1)
        name += QStringLiteral(".st1");
    else if (kind == 2)
        name += QStringLiteral(".st2");
    return name;
}

bool IsMembInCase(int kind, int dir, int j, int sign, std::span<const float> values) {
    // Kind 1 belongs to direction Y only and kind 2 to direction X only.
    if (kind == 1 && dir == 0) return false;
    if (kind == 2 && dir == 1) return false;
    if (kind != 3) return true;
    // For j = 2 and dir = 1 the index is 18 + 31 + 2 = 51. The 64-bit product cannot overflow for
    // a large j.
    const int64_t index = 9 * int64_t(j) + 31 + 2 * int64_t(dir);
    float force =
        index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : 0.0f;
    if (sign == 1) force = -force;
    // A brace without force is taken only once, in the negative loading.
    if (std::fabs(force) < 0.001f) return sign == 1;
    // A force of 5 is refused under sign 0 and accepted under sign 1, where it becomes -5, so a
    // brace takes part in exactly one of the two loadings.
    return force <= 0.0f;
}

float GetBeamExStrength(int kind, float s1, float s2, float s3) {
    // Kind 1 has its own hinge condition and knows just two outcomes, the face strength or 0;
    // other kinds follow the RC condition below.
    if (kind == 1) return AddCond[kAddHingeS] == 1 ? s1 : 0.0f;
    switch (AddCond[kAddHingeRC]) {
    case 0:
        return 0.0f;
    case 1:
        return s1;
    case 3:
        return s2;
    // Condition 2 and any value not listed use the strength at the rigid-zone end.
    default:
        return s3;
    }
}

float GetColExStrength(int kind, int floor, bool isTop, float s1, float s2, float s3) {
    // Steel: hinges at the face everywhere, or only at the foot of the lowest storey.
    if (kind == 1 && AddCond[kAddHingeS] == 2) return floor == nExStep && !isTop ? s1 : 0.0f;
    return GetBeamExStrength(kind, s1, s2, s3);
}

} // namespace kv6
