// The brace checks of the section-calculation stand-in.
#include "outside/MatBrace.h"

#include "model/MatResultRecords.h"
#include "outside/MatCheck.h"
#include "outside/MatProgram.h"
#include "platform/BinaryFile.h"

#include <cmath>
#include <vector>

namespace kvmat {

using kv6::kMatNotComputed;

namespace {

bool BraceNumbers(const QString& line, int n, std::vector<double>& out, QString& error) {
    const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.clear();
    if (t.size() < n) {
        error = QStringLiteral("brace line 3: %1 items expected, %2 found").arg(n).arg(t.size());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const double v = t[i].toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            error = QStringLiteral("brace line 3: item %1 \"%2\" is not a number").arg(i + 1).arg(t[i]);
            return false;
        }
        out.push_back(v);
    }
    return true;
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
    bool over = false;
    if (!wind) {
        const double N = std::abs(v[5]);
        rec.A[5] = static_cast<float>(N);
        if (F > 0 && At > 0) {
            rec.R[0] = static_cast<float>(Ta);
            rec.R[1] = static_cast<float>(ratio(N, Ta));
            over = over || rec.R[1] > 1.0f;
        }
        if (compression != 0 && sized && Ac > 0) {
            rec.R[2] = static_cast<float>(Ca);
            rec.R[3] = static_cast<float>(ratio(N, Ca));
            rec.R[5] = static_cast<float>(fcShort);
            over = over || rec.R[3] > 1.0f;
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
            over = over || r > 1.0;
        }
    }
    // Flag 0: a ratio above 1.
    if (over) rec.Head.Flag[0] = 1;
    kv::TBinaryFile f;
    f.CreateInMemory();
    rec.Write(f);
    record = f.Bytes().left(kv6::TMatBraceRec::kBytes);
    return true;
}

} // namespace kvmat
