// The brace checks of the section-calculation stand-in.
#include "outside/MatBrace.h"

#include "model/MatResultRecords.h"
#include "outside/MatCheck.h"
#include "outside/MatProgram.h"
#include "platform/BinaryFile.h"

#include <array>
#include <cmath>
#include <vector>

namespace kvmat {

using kv6::kMatNotComputed;

namespace {

// The items of a brace block's line (named line 3 in every message).
bool BraceNumbers(const QString& line, int n, std::vector<double>& out, QString& error) {
    return FirstNumbers(line, n, out, QStringLiteral("brace line 3"), error);
}

} // namespace

bool CheckBrace(const QStringList& block, bool wind, QByteArray& record, QString& error) {
    kv6::TMatBraceRec rec;
    if (!ReadHead(block, rec.Head, error)) return false;
    // A, Ae tension, Ae compression (cm2), i (cm), lk (m), N (kN), the
    // compression switch, the grade, the arrangement; with wind four forces.
    std::vector<double> v;
    if (!BraceNumbers(block[2], wind ? 13 : 9, v, error)) return false;
    const double A = v[0], At = v[1], Ac = v[2], i = v[3], lk = v[4];
    const int compression = static_cast<int>(v[6]);
    rec.S = {static_cast<int16_t>(compression), static_cast<int16_t>(v[7]), static_cast<int16_t>(v[8]), 0, 0};
    rec.A.fill(kMatNotComputed);
    rec.R.fill(kMatNotComputed);
    rec.A[0] = static_cast<float>(A);
    rec.A[1] = static_cast<float>(At);
    rec.A[2] = static_cast<float>(Ac);
    rec.A[3] = static_cast<float>(i);
    rec.A[4] = static_cast<float>(lk);
    const double F = SteelF(static_cast<int>(v[7]));
    // Short-term allowable forces (kN): F x Ae / 10 in tension (ft x 1.5 =
    // F), 1.5 fc x Ae / 10 in compression; fc by lambda = lk / i.
    const bool sized = F > 0 && i > 0;
    const double lambda = sized ? lk * 100.0 / i : 0.0;
    const double fcShort = sized ? 1.5 * SteelFc(F, lambda) : 0.0;
    const double Ta = F * At / 10.0;
    const double Ca = fcShort * Ac / 10.0;
    const auto ratio = [](double N, double allowed) { return allowed > 0 ? N / allowed : kMatNotComputed; };
    bool tension = false, pushed = false, slender = false;
    if (!wind) {
        const double N = std::abs(v[5]);
        rec.A[5] = static_cast<float>(N);
        if (F > 0 && At > 0) {
            rec.R[0] = static_cast<float>(Ta);
            rec.R[1] = static_cast<float>(ratio(N, Ta));
            tension = rec.R[1] > 1.0f;
        }
        if (compression != 0 && sized && Ac > 0) {
            rec.R[2] = static_cast<float>(Ca);
            rec.R[3] = static_cast<float>(ratio(N, Ca));
            rec.R[5] = static_cast<float>(fcShort);
            pushed = rec.R[3] > 1.0f;
            slender = lambda > 250.0;
        }
        if (sized) rec.R[4] = static_cast<float>(lambda);
    } else {
        // Case c: a force below 0 compresses the brace, else it pulls.
        for (int c = 0; c < 4; ++c) {
            const double N = v[static_cast<std::size_t>(9 + c)];
            rec.A[static_cast<std::size_t>(5 + c)] = static_cast<float>(N);
            const double allowed = N < 0 ? (sized ? Ca : 0.0) : Ta;
            if (allowed <= 0) continue;
            const double r = std::abs(N) / allowed;
            rec.R[static_cast<std::size_t>(4 + c)] = static_cast<float>(r);
            (N < 0 ? pushed : tension) |= r > 1.0;
            if (N < 0 && lambda > 250.0) slender = true;
        }
    }
    // Flags 0 tension, 1 compression above 1; 2 a compression brace more
    // slender than 250.
    rec.Head.Flag[0] = tension ? 1 : 0;
    rec.Head.Flag[1] = pushed ? 1 : 0;
    rec.Head.Flag[2] = slender ? 1 : 0;
    kv::TBinaryFile f;
    f.CreateInMemory();
    rec.Write(f);
    record = f.Bytes().left(kv6::TMatBraceRec::kBytes);
    return true;
}

bool CheckWindBeamS(int gradeEnd, int gradeCentre, const QStringList& block, QByteArray& record,
                    QString& error) {
    kv6::TMatHead head;
    if (!ReadHead(block, head, error)) return false;
    std::vector<double> sec, span;
    std::array<std::vector<double>, 5> lines; // long term, four wind cases
    if (!BraceNumbers(block[2], 17, sec, error)) return false;
    // Line 4: L and the four wind-on-the-span flags, read for their count.
    if (!BraceNumbers(block[3], 5, span, error)) return false;
    for (int k = 0; k < 5; ++k)
        if (!BraceNumbers(block[4 + k], 5, lines[static_cast<std::size_t>(k)], error)) return false;
    // H, B, tw, tf (mm) and F of the ends (0) and of the centre (1).
    struct TSec {
        double H, B, tw, tf, F;
    };
    const auto section = [&](int at, int gradeItem, int def) {
        const double g = sec[static_cast<std::size_t>(gradeItem)];
        return TSec{sec[static_cast<std::size_t>(at)], sec[static_cast<std::size_t>(at + 1)],
                    sec[static_cast<std::size_t>(at + 2)], sec[static_cast<std::size_t>(at + 3)],
                    SteelF(g > 0 ? static_cast<int>(g) - 1 : def)};
    };
    const std::array<TSec, 2> secs = {section(0, 12, gradeEnd), section(5, 13, gradeCentre)};
    for (const TSec& t : secs)
        if (t.H <= 0 || t.B <= 0 || t.tw <= 0 || t.tf <= 0 || 2 * t.tf >= t.H || t.F <= 0) {
            error = QStringLiteral("section line: no H section or no steel grade");
            return false;
        }
    kv::TBinaryFile f;
    f.CreateInMemory();
    f.WriteBytes(HeadOnlyRecord(head, kv6::kJobBeamS, true));
    const auto put = [&](int item, double v) {
        f.Seek(kv6::kMatWindBeamResultAt + 4 * item);
        f.WriteSingle(static_cast<float>(v));
    };
    // The export gives the start, the centre and the far end: moment slots
    // 0, 2, 4 and shear slots 5 (start) and 8 (far end); the splices stay
    // not computed.
    static constexpr std::array<int, 3> kMoment = {0, 2, 4};
    const std::vector<double>& L = lines[0];
    bool bending = false, shear = false;
    for (int c = 0; c < 4; ++c) {
        // The case's flag of line 4 only says whether the case loads the
        // girder's own span; the frame's wind stresses of lines 6 to 9 act
        // either way, so every case is checked.
        const std::vector<double>& W = lines[static_cast<std::size_t>(1 + c)];
        for (int i = 0; i < 3; ++i) {
            const TSec& t = secs[i == 1 ? 1 : 0];
            const double Z = HZx(t.H, t.B, t.tw, t.tf);
            const double lb = sec[static_cast<std::size_t>(14 + i)] * 1000.0; // mm
            const double iT = HFlangeI(t.H, t.B, t.tw, t.tf);
            const double fbS =
                1.5 * SteelFb(t.F, iT > 0 ? lb / iT : 0, 1.0, lb > 0 ? lb * t.H / (t.B * t.tf) : 0);
            const double M = L[static_cast<std::size_t>(i)] + W[static_cast<std::size_t>(i)];
            const double r = CheckRatio(std::abs(M) * 1e6 / Z, fbS);
            put(9 * c + kMoment[static_cast<std::size_t>(i)], r);
            put(65 + 9 * c + kMoment[static_cast<std::size_t>(i)], M / 10.0);
            bending = bending || r > 1.0;
        }
        for (int e = 0; e < 2; ++e) {
            const TSec& t = secs[0];
            const double Q = L[static_cast<std::size_t>(3 + e)] + W[static_cast<std::size_t>(3 + e)];
            const double r = CheckRatio(std::abs(Q) * 1e3 / HWebArea(t.H, t.tw, t.tf), 1.5 * SteelFs(t.F));
            put(9 * c + 5 + 3 * e, r);
            put(65 + 9 * c + 5 + 3 * e, Q / 10.0);
            shear = shear || r > 1.0;
        }
    }
    // Flags 0 bending, 1 shear.
    f.Seek(kv6::kMatNameBytes + kv6::TMemberKey::kBytes);
    f.WriteInt16(bending ? 1 : 0);
    f.WriteInt16(shear ? 1 : 0);
    record = f.Bytes().left(kv6::kMatWindBeamSize);
    return true;
}

} // namespace kvmat
