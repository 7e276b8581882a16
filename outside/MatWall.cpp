// The shear-wall checks of the section-calculation stand-in.
#include "outside/MatWall.h"

#include "model/MatResultRecords.h"
#include "outside/MatCheck.h"
#include "outside/MatProgram.h"
#include "platform/BinaryFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvmat {

using kv6::kMatNotComputed;

namespace {

bool WallNumbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error) {
    const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.clear();
    if (t.size() < n) {
        error = QStringLiteral("%1: %2 items expected, %3 found").arg(what).arg(n).arg(t.size());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const double v = t[i].toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            error = QStringLiteral("%1: item %2 \"%3\" is not a number").arg(what).arg(i + 1).arg(t[i]);
            return false;
        }
        out.push_back(v);
    }
    return true;
}

} // namespace

bool ParseWallHeader(const QStringList& lines, TWallHeader& header, QString& error) {
    header = TWallHeader{};
    if (lines.size() < 2) {
        error = QStringLiteral("the header lines are missing");
        return false;
    }
    const QString grades = lines[0].trimmed();
    for (int i = 0; i < 11; ++i) {
        if (i >= grades.size() || !grades[i].isDigit()) {
            error = QStringLiteral("header line 1: bar grade %1 is missing").arg(i + 1);
            return false;
        }
        header.Grade[static_cast<std::size_t>(i)] = grades[i].digitValue();
    }
    std::vector<double> v;
    if (!WallNumbers(lines[1], 4, v, QStringLiteral("header line 2"), error)) return false;
    header.N = {v[0], v[2]};
    header.PsMin = {v[1], v[3]};
    return true;
}

double WallBarArea(int code) {
    static constexpr std::array<double, 9> kArea = {0.71, (0.71 + 1.27) / 2, 1.27, (1.27 + 1.99) / 2, 1.99,
                                                    (1.99 + 2.87) / 2, 2.87, 3.87, 5.07};
    return code >= 0 && code < 9 ? kArea[static_cast<std::size_t>(code)] : 0.0;
}

int WallBarSize(int code) {
    static constexpr std::array<int, 9> kSize = {0, 0, 1, 1, 2, 2, 3, 4, 5};
    return code >= 0 && code < 9 ? kSize[static_cast<std::size_t>(code)] : -1;
}

double WallQa(double r, double t, double L, double fs, double ps, double wft) {
    // cm x cm x N/mm2 = 100 mm2 x N/mm2 = 0.1 kN
    return r * std::max(t * L * fs, ps * t * L * wft) * 0.1;
}

bool CheckWall(const TWallHeader& header, const QStringList& block, bool src, QByteArray& record, QString& error) {
    kv6::TMatHead head;
    if (!ReadHead(block, head, error)) return false;
    // RC line 3 / SRC line 7: t (cm), L (m), the height (m), l0, h0 (m),
    // horizontal bar code and pitch (mm), Fc, the lightweight flag, Q (kN),
    // the flags; SRC: then the steel value, the single-layer flag and the
    // storey height.  Run line (RC 4, SRC 8): r is item 12.
    std::vector<double> v, run;
    const QString dataLine = src ? QStringLiteral("wall line 7") : QStringLiteral("wall line 3");
    if (!WallNumbers(block[src ? 6 : 2], src ? 17 : 15, v, dataLine, error)) return false;
    if (!WallNumbers(block[src ? 7 : 3], 12, run, src ? QStringLiteral("wall line 8") : QStringLiteral("wall line 4"),
                     error))
        return false;
    const double t = v[0], L = v[1] * 100.0, Fc = v[7], Q = v[9], r = run[11];
    const int bar = static_cast<int>(v[5]), pitch = static_cast<int>(v[6]);
    const bool light = v[8] >= 1.0;
    // The RC export does not say whether the bars are in one layer or two:
    // one is taken (the smaller strength).
    const int layers = src && v[15] < 0.5 ? 2 : 1;
    const int d = std::clamp<int>(head.Key.Item[1], 0, 1);
    const double n = std::max(header.N[static_cast<std::size_t>(d)], 1.0);
    const double psMin = std::max(header.PsMin[static_cast<std::size_t>(d)], 0.25); // %

    const int size = WallBarSize(bar);
    const bool sized = t > 0 && L > 0 && Fc > 0 && size >= 0 && pitch > 0;
    const double fs = ConcreteFs(Fc).Short * (light ? 0.9 : 1.0);
    const double ps = sized ? layers * WallBarArea(bar) / (t * pitch * 0.1) : 0.0;
    const double wft = size >= 0 ? ShearBarFt(header.Grade[static_cast<std::size_t>(size)]).Short : 0.0;
    const double Qa = sized ? WallQa(r, t, L, fs, ps, wft) : 0.0;
    const double Qd = n * std::abs(Q);
    const double ratio = CheckRatio(Qd, Qa);

    const int size0 = src ? 490 : 436;
    const int at = src ? kv6::kMatWallSRCResultAt : kv6::kMatWallRCResultAt;
    const int items = src ? 30 : 37;
    std::vector<float> res(static_cast<std::size_t>(items), kMatNotComputed);
    if (sized) {
        res[0] = static_cast<float>(t);
        res[1] = static_cast<float>(L);
        res[2] = static_cast<float>(r);
        res[3] = static_cast<float>(ps * 100.0);
        res[5] = static_cast<float>(fs);
        res[7] = static_cast<float>(wft);
        res[16] = static_cast<float>(Qa);
        res[17] = static_cast<float>(Qd);
        res[src ? 4 : 6] = static_cast<float>(ratio);
        if (src) res[20] = static_cast<float>(ratio);
        head.Flag[0] = ratio > 1.0 ? 1 : 0;
        head.Flag[1] = ps * 100.0 < psMin ? 1 : 0;
        head.Flag[2] = pitch > 450 ? 1 : 0;
    }
    kv::TBinaryFile f;
    f.CreateInMemory();
    head.Write(f);
    f.WriteZeros(size0 - kv6::TMatHead::kBytes);
    // The values this program does not compute.
    f.Seek(52);
    for (int i = 52; i + 4 <= at; i += 4) f.WriteSingle(kMatNotComputed);
    f.Seek(at);
    f.WriteSingles(res);
    record = f.Bytes();
    return true;
}

} // namespace kvmat
