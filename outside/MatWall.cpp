// The shear-wall and beam-column joint checks of the section-calculation
// stand-in.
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

bool ParsePanelHeader(const QStringList& lines, TPanelHeader& header, QString& error) {
    header = TPanelHeader{};
    if (lines.isEmpty()) {
        error = QStringLiteral("the header line is missing");
        return false;
    }
    const QString grades = lines[0].trimmed();
    for (int i = 0; i < 11; ++i) {
        if (i >= grades.size() || !grades[i].isDigit()) {
            error = QStringLiteral("header line: bar grade %1 is missing").arg(i + 1);
            return false;
        }
        header.Grade[static_cast<std::size_t>(i)] = grades[i].digitValue();
    }
    return true;
}

int PanelFormOf(bool left, bool right, bool lower, bool upper) {
    if ((!left && !right) || (!lower && !upper)) return -1;
    static constexpr std::array<std::array<bool, 4>, 9> kForms = {{{true, true, true, true},
                                                                   {false, true, true, true},
                                                                   {true, false, true, true},
                                                                   {true, true, false, true},
                                                                   {true, true, true, false},
                                                                   {false, true, true, false},
                                                                   {true, false, true, false},
                                                                   {false, true, false, true},
                                                                   {true, false, false, true}}};
    const std::array<bool, 4> m = {left, right, lower, upper};
    for (int f = 0; f < 9; ++f)
        if (kForms[static_cast<std::size_t>(f)] == m) return f;
    return -1;
}

double PanelKappaA(int form) {
    if (form == 0) return 10.0;
    if (form >= 1 && form <= 4) return 7.0;
    return form >= 5 && form <= 8 ? 5.0 : 0.0;
}

double PanelBj(double bb, double bc, double D) {
    const double b = std::min(bb, bc);
    const double bi = std::max(0.0, (bc - bb) / 2.0);
    return b + 2.0 * std::min(bi / 2.0, D / 4.0);
}

namespace {

// A girder line: the RC girder text (B, D cm, main bar size, shear bar
// code, the six bar counts start top, start bottom, centre top, centre
// bottom, end top, end bottom, three stirrups, dt mm, the same-ends flag),
// then its length, slab bar count and size and its clear length (cm).
struct TPanelGirder {
    bool Present = false;
    double B = 0, D = 0, Length = 0, Clear = 0, Dt = 0;
    int BarSize = 0, Top = 0, Bottom = 0, Slab = 0, SlabSize = 0;
};
// A column line: the RC column text (shape, Dx, Dy cm, ...), then its
// length and clear length (cm).
struct TPanelColumn {
    bool Present = false;
    int Shape = 0;
    double Dx = 0, Dy = 0, Length = 0, Clear = 0;
};

bool PanelGirder(const QString& line, bool present, bool leftSide, TPanelGirder& g, QString& error) {
    g = TPanelGirder{};
    if (!present) return true;
    std::vector<double> v;
    if (!WallNumbers(line, 19, v,
                     leftSide ? QStringLiteral("left girder line") : QStringLiteral("right girder line"),
                     error))
        return false;
    g.Present = true;
    g.B = v[0];
    g.D = v[1];
    g.BarSize = static_cast<int>(v[2]);
    // The bars at the joint: the left girder's far end, the right one's start.
    g.Top = static_cast<int>(v[leftSide ? 8 : 4]);
    g.Bottom = static_cast<int>(v[leftSide ? 9 : 5]);
    g.Dt = v[13];
    g.Length = v[15];
    g.Slab = static_cast<int>(v[16]);
    g.SlabSize = static_cast<int>(v[17]);
    g.Clear = v[18];
    return true;
}

bool PanelColumn(const QString& line, bool present, bool lower, TPanelColumn& c, QString& error) {
    c = TPanelColumn{};
    if (!present) return true;
    std::vector<double> v;
    if (!WallNumbers(line, 20, v,
                     lower ? QStringLiteral("lower column line") : QStringLiteral("upper column line"),
                     error))
        return false;
    c.Present = true;
    c.Shape = static_cast<int>(v[0]);
    c.Dx = v[1];
    c.Dy = v[2];
    c.Length = v[18];
    c.Clear = v[19];
    return true;
}

// A bar-count code (first layer x 100 + second layer): the two counts.
std::array<int16_t, 2> PanelLayers(int code) {
    if (code <= 99) return {0, 0};
    return {static_cast<int16_t>(code / 100), static_cast<int16_t>(code % 100)};
}

} // namespace

bool CheckPanelRC(const TPanelHeader& header, const QStringList& block, QByteArray& record, QString& error) {
    using kv6::TMatPanelRCRec;
    TMatPanelRCRec rec;
    if (!ReadHead(block, rec.Head, error)) return false;
    // Line 2: the key, the girder ends of the other direction, the ultimate
    // switch, the design shear method (1 the column shears), its factor n.
    // Line 3: the four members present, the direction, Fc, the lightweight
    // flag, the cover (mm), the columns' seismic and long-term shears (kN).
    std::vector<double> key, run;
    if (!WallNumbers(block[1], 9, key, QStringLiteral("key line"), error)) return false;
    if (!WallNumbers(block[2], 10, run, QStringLiteral("joint line"), error)) return false;
    const int d = std::clamp(static_cast<int>(run[4]), 0, 1);
    const int method = static_cast<int>(key[7]);
    const double Fc = run[5];
    const bool light = run[6] >= 1.0;
    std::array<TPanelGirder, 2> g;
    std::array<TPanelColumn, 2> c;
    for (int i = 0; i < 2; ++i) {
        if (!PanelGirder(block[3 + i], run[static_cast<std::size_t>(i)] >= 1.0, i == 0,
                         g[static_cast<std::size_t>(i)], error))
            return false;
        if (!PanelColumn(block[5 + i], run[static_cast<std::size_t>(2 + i)] >= 1.0, i == 0,
                         c[static_cast<std::size_t>(i)], error))
            return false;
    }
    rec.D.fill(kMatNotComputed);
    rec.E.fill(kMatNotComputed);
    const auto D = [&](int i) -> float& { return rec.D[static_cast<std::size_t>(i)]; };
    const auto S = [&](int i) -> int16_t& { return rec.S[static_cast<std::size_t>(i)]; };
    const auto E = [&](int i) -> float& { return rec.E[static_cast<std::size_t>(i)]; };
    const auto put = [](float& at, double v) { at = static_cast<float>(v); };
    const int form = PanelFormOf(g[0].Present, g[1].Present, c[0].Present, c[1].Present);
    S(TMatPanelRCRec::kForm) = static_cast<int16_t>(std::max(form, 0));
    for (int i = 0; i < 11; ++i)
        rec.Mat[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(header.Grade[static_cast<std::size_t>(i)]);

    // The girders: sizes (mm), bars at the joint, slab bars, lengths (m), dt.
    for (int i = 0; i < 2; ++i) {
        const TPanelGirder& G = g[static_cast<std::size_t>(i)];
        if (!G.Present) continue;
        const bool left = i == 0;
        const int b = left ? TMatPanelRCRec::kLeftB : TMatPanelRCRec::kRightB;
        put(D(b), 10.0 * G.B);
        put(D(b + 1), 10.0 * G.D);
        put(D(left ? TMatPanelRCRec::kLeftLength : TMatPanelRCRec::kRightLength), G.Length / 100.0);
        put(D(left ? TMatPanelRCRec::kLeftClear : TMatPanelRCRec::kRightClear), G.Clear / 100.0);
        const auto top = PanelLayers(G.Top), bottom = PanelLayers(G.Bottom);
        S(left ? TMatPanelRCRec::kLeftTop : TMatPanelRCRec::kRightTop) = top[0];
        S(left ? TMatPanelRCRec::kLeftTop2 : TMatPanelRCRec::kRightTop2) = top[1];
        S(left ? TMatPanelRCRec::kLeftBottom : TMatPanelRCRec::kRightBottom) = bottom[0];
        S(left ? TMatPanelRCRec::kLeftBottom2 : TMatPanelRCRec::kRightBottom2) = bottom[1];
        S(left ? TMatPanelRCRec::kLeftBarSize : TMatPanelRCRec::kRightBarSize) =
            static_cast<int16_t>(G.BarSize);
        S(left ? TMatPanelRCRec::kLeftSlab : TMatPanelRCRec::kRightSlab) = static_cast<int16_t>(G.Slab);
        S(left ? TMatPanelRCRec::kLeftSlabSize : TMatPanelRCRec::kRightSlabSize) =
            static_cast<int16_t>(G.SlabSize);
        // dt as the section gives it; 0 there leaves it to the girder's
        // cover, which this export does not carry.
        if (G.Dt > 0) put(E(left ? TMatPanelRCRec::kDtLeft : TMatPanelRCRec::kDtRight), G.Dt);
    }
    // The columns: width across and depth along the frame (mm); a circular
    // one (shape 1) width 0 and its diameter.
    for (int i = 0; i < 2; ++i) {
        const TPanelColumn& C = c[static_cast<std::size_t>(i)];
        if (!C.Present) continue;
        const bool lower = i == 0;
        const int b = lower ? TMatPanelRCRec::kLowerB : TMatPanelRCRec::kUpperB;
        if (C.Shape == 0) {
            put(D(b), 10.0 * (d == 0 ? C.Dy : C.Dx));
            put(D(b + 1), 10.0 * (d == 0 ? C.Dx : C.Dy));
        } else {
            put(D(b), 0.0);
            put(D(b + 1), 10.0 * C.Dx);
        }
        put(D(lower ? TMatPanelRCRec::kLowerLength : TMatPanelRCRec::kUpperLength), C.Length / 100.0);
        put(D(lower ? TMatPanelRCRec::kLowerClear : TMatPanelRCRec::kUpperClear), C.Clear / 100.0);
    }
    if (Fc > 0) put(D(TMatPanelRCRec::kFc), Fc);
    S(TMatPanelRCRec::kLightweight) = light ? 1 : 0;
    if (method == 1) {
        S(TMatPanelRCRec::kColumnShearMethod) = 1;
        put(D(TMatPanelRCRec::kColumnQE), run[8]);
        put(D(TMatPanelRCRec::kColumnQL), run[9]);
        put(D(TMatPanelRCRec::kQEFactor), key[8]);
    }

    // The allowable shear: the panel is the lower column's section (the
    // upper one's at a joint without a lower column), rectangular; bb the
    // narrower of the girders.
    const TPanelColumn& C = c[0].Present ? c[0] : c[1];
    const double depth = d == 0 ? C.Dx : C.Dy, width = d == 0 ? C.Dy : C.Dx;
    double bb = 0;
    for (const TPanelGirder& G : g)
        if (G.Present && G.B > 0) bb = bb > 0 ? std::min(bb, G.B) : G.B;
    if (form >= 0 && C.Shape == 0 && depth > 0 && width > 0 && bb > 0 && Fc > 0) {
        const double kappa = PanelKappaA(form);
        const double fs = ConcreteFs(Fc).Short * (light ? 0.9 : 1.0);
        const double bj = PanelBj(bb, width, depth);
        put(E(TMatPanelRCRec::kKappaA), kappa);
        put(E(TMatPanelRCRec::kFs), fs);
        put(E(TMatPanelRCRec::kBj), bj);
        put(E(TMatPanelRCRec::kDj), depth);
        put(E(TMatPanelRCRec::kQAj), JointQAOfFs(kappa, fs, bj, depth));
    }
    kv::TBinaryFile f;
    f.CreateInMemory();
    rec.Write(f);
    record = f.Bytes();
    return true;
}

} // namespace kvmat
