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

// The eleven bar grade digits at the start of a header line.
bool GradeDigits(const QString& line, const QString& what, std::array<int, 11>& grade, QString& error) {
    const QString grades = line.trimmed();
    for (int i = 0; i < 11; ++i) {
        if (i >= grades.size() || !grades[i].isDigit()) {
            error = QStringLiteral("%1: bar grade %2 is missing").arg(what).arg(i + 1);
            return false;
        }
        grade[static_cast<std::size_t>(i)] = grades[i].digitValue();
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
    if (!GradeDigits(lines[0], QStringLiteral("header line 1"), header.Grade, error)) return false;
    std::vector<double> v;
    if (!FirstNumbers(lines[1], 4, v, QStringLiteral("header line 2"), error)) return false;
    header.N = {v[0], v[2]};
    header.PsMin = {v[1], v[3]};
    // The r3 switch and the cover (cm), where the line carries them.
    const QStringList t = lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    header.R3 = t.size() > 4 && t[4].toInt() == 1;
    bool ok = false;
    const double cover = t.size() > 5 ? t[5].toDouble(&ok) : -1.0;
    header.Cover = ok && cover >= 0 ? cover : -1.0;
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

double WallQ1(double t, double L, double fs) {
    // cm x cm x N/mm2 = 100 mm2 x N/mm2 = 0.1 kN
    return t * L * fs * 0.1;
}

double WallQw(double ps, double t, double clear, double wft) {
    return ps * t * clear * wft * 0.1;
}

double WallColumnQc(const TWallColumn& c, double cover, double fs, const std::array<int, 11>& grade) {
    const bool hoopKnown = c.HoopSize >= 0 && c.HoopSize < kBarSizes;
    const bool mainKnown = c.MainSize >= 0 && c.MainSize < kBarSizes;
    if (c.B <= 0 || c.D <= 0 || cover < 0 || !hoopKnown || !mainKnown || c.Legs <= 0 || c.Pitch <= 0 || fs <= 0)
        return kMatNotComputed;
    const double d = c.D - (cover + BarDiameter(c.HoopSize) / 10.0 + BarDiameter(c.MainSize) / 20.0);
    if (d <= 0) return kMatNotComputed;
    const double pw = c.Legs * BarArea(c.HoopSize) / (c.B * c.Pitch * 0.1);
    const double wft = ShearBarFt(grade[static_cast<std::size_t>(c.HoopSize)]).Short;
    // b.j.(alpha.fs + 0.5.wft.(pw - 0.002)) with alpha 1.5, the bar term
    // never negative and pw used up to 1.2 %.
    return GirderQA(c.B, d, kWallColumnAlpha, fs, wft, pw);
}

namespace {

// The side columns of an RC wall's line 5: per column B, D (cm), the hoop
// legs, size and pitch and the main bar; false when the line is not that.
bool WallRCColumns(const QString& line, std::array<std::array<double, 6>, 2>& c) {
    std::vector<double> v;
    QString ignored;
    if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() != 12) return false;
    if (!FirstNumbers(line, 12, v, QString(), ignored)) return false;
    for (std::size_t l = 0; l < 2; ++l)
        for (std::size_t k = 0; k < 6; ++k) c[l][k] = v[6 * l + k];
    return true;
}

// An SRC wall's side-column text A: B, D (cm), the main bar, the hoop size
// and the hoop codes (legs x 1000 + pitch) of X and Y.
bool WallSRCColumn(const QString& line, std::array<double, 6>& c) {
    std::vector<double> v;
    QString ignored;
    if (!FirstNumbers(line, 6, v, QString(), ignored)) return false;
    for (std::size_t k = 0; k < 6; ++k) c[k] = v[k];
    return true;
}

int16_t WallInt16(double v) {
    return static_cast<int16_t>(std::lround(v));
}

} // namespace

bool CheckWall(const TWallHeader& header, const QStringList& block, bool src, QByteArray& record, QString& error) {
    kv6::TMatHead head;
    if (!ReadHead(block, head, error)) return false;
    // RC line 3 / SRC line 7: t (cm), L (m), the height (m), l0, h0 (m),
    // horizontal bar code and pitch (mm), Fc, the lightweight flag, Q (kN),
    // the flags (in a run after the first panel, a wall follows on the
    // right); RC: three flags (counted), then the single-layer flag and
    // the vertical bar code and pitch (a line without them, as older
    // exports wrote, is taken as one layer of bars with the vertical bars
    // not known); SRC: then a wall below and above, the steel value, the
    // single-layer flag and the storey height (m).  Run line (RC 4, SRC
    // 8): the run code (the first panel: its panel count, the others -1),
    // the intermediate-storey flag, the storeys behind Σh, l, lo, Σho, Σh
    // (m), λ, r1, r2, r3 and r.
    std::vector<double> v, run;
    const QString dataLine = src ? QStringLiteral("wall line 7") : QStringLiteral("wall line 3");
    const QString& data = block[src ? 6 : 2];
    const bool layerGiven = !src && data.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 18;
    if (!FirstNumbers(data, src ? 17 : layerGiven ? 18 : 15, v, dataLine, error)) return false;
    if (!FirstNumbers(block[src ? 7 : 3], 12, run, src ? QStringLiteral("wall line 8") : QStringLiteral("wall line 4"),
                     error))
        return false;
    const double t = v[0], L = v[1] * 100.0, Fc = v[7], Q = v[9], r = run[11];
    const int bar = static_cast<int>(v[5]), pitch = static_cast<int>(v[6]);
    const bool light = v[8] >= 1.0;
    const int layers = src ? (v[15] < 0.5 ? 2 : 1) : (layerGiven && v[15] < 0.5 ? 2 : 1);
    const int d = std::clamp<int>(head.Key.Item[1], 0, 1);
    const double n = std::max(header.N[static_cast<std::size_t>(d)], 1.0);
    const double psMin = std::max(header.PsMin[static_cast<std::size_t>(d)], 0.25); // %
    const bool left = v[10] >= 1.0, right = v[11] >= 1.0;

    // The side columns: B, D (cm) and the hoops; RC line 5 also the main bar.
    std::array<std::array<double, 6>, 2> col{};
    bool cols = false;
    if (!src) {
        cols = WallRCColumns(block[4], col);
    } else {
        cols = WallSRCColumn(block[2], col[0]) && WallSRCColumn(block[4], col[1]);
        for (auto& c : col) {
            // Legs, size and pitch in the RC column text's order.
            const int code = static_cast<int>(c[4 + static_cast<std::size_t>(d)]);
            c = {c[0], c[1], static_cast<double>(code / 1000), c[3], static_cast<double>(code % 1000), c[2]};
        }
    }

    const int size = WallBarSize(bar);
    const bool sized = t > 0 && L > 0 && Fc > 0 && size >= 0 && pitch > 0;
    const double fs = ConcreteFs(Fc).Short * (light ? 0.9 : 1.0);
    const double ps = sized ? layers * WallBarArea(bar) / (t * pitch * 0.1) : 0.0;
    const double wft = size >= 0 ? ShearBarFt(header.Grade[static_cast<std::size_t>(size)]).Short : 0.0;
    // RC: QA = max(Q1, Qw + ΣQc) with Qw over the clear length l' = L less
    // half of each column's depth, and each column's Qc halved where a
    // wall adjoins on its side (the column is shared).  Without both
    // columns' Qc, and for the SRC wall (whose columns' share is not
    // computed), QA = max(Q1, Qw) with Qw over L, a lower bound.
    std::array<double, 2> qc = {kMatNotComputed, kMatNotComputed};
    if (!src && cols)
        for (std::size_t l = 0; l < 2; ++l) {
            const auto& c = col[l];
            qc[l] = WallColumnQc({c[0], c[1], static_cast<int>(c[2]), static_cast<int>(c[3]), static_cast<int>(c[4]),
                                  static_cast<int>(c[5])},
                                 header.Cover, fs, header.Grade);
        }
    // (Columns deeper than the span leave no clear length: taken as not
    // known.)
    const bool withColumns = qc[0] >= 0 && qc[1] >= 0 && L - (col[0][1] + col[1][1]) / 2.0 > 0;
    const double clear = withColumns ? L - (col[0][1] + col[1][1]) / 2.0 : L;
    const double Q1 = WallQ1(t, L, fs), Qw = WallQw(ps, t, clear, wft);
    const double sumQc = withColumns ? qc[0] * (left ? 0.5 : 1.0) + qc[1] * (right ? 0.5 : 1.0) : 0.0;
    const double Q2 = Qw + sumQc;
    const double QA = std::max(Q1, Q2);
    const double Qa = sized ? r * QA : 0.0;
    const double Qd = n * std::abs(Q);
    const double ratio = CheckRatio(Qd, Qa);

    // The record: what the export lines give and what is computed here;
    // the rest stays -1 (not computed), the bar and flag items 0.
    std::array<float, 55> S1{};
    std::array<float, 37> S2{};
    std::array<int16_t, 35> H{};
    S1.fill(kMatNotComputed);
    S2.fill(kMatNotComputed);
    const auto put = [](float& at, double x) { at = static_cast<float>(x); };
    const auto s1 = [&](int i) -> float& { return S1[static_cast<std::size_t>(i)]; };
    const auto s2 = [&](int i) -> float& { return S2[static_cast<std::size_t>(i)]; };
    const auto h = [&](int i) -> int16_t& { return H[static_cast<std::size_t>(i)]; };
    // Shears: W15 in units of 10 kN, W52 in kN.
    const double qUnit = src ? 1.0 : 0.1;
    // S1 items: span, lop, hop, the design shear's base and factor, Fc,
    // the run's l, lo, Σho, Σh and λ; RC/SRC.
    const int iH = src ? 3 : 2, iFc = src ? 18 : 12, iL = src ? 41 : 13;
    put(s1(0), t);
    put(s1(1), v[1]);
    put(s1(iH), src ? v[16] : v[2]);
    put(s1(4), v[3]);
    put(s1(5), v[4]);
    put(s1(10), std::abs(Q));
    put(s1(11), n);
    put(s1(iFc), Fc);
    for (int k = 0; k < 5; ++k) put(s1(iL + k), run[static_cast<std::size_t>(3 + k)]);
    if (!src) put(s1(23), psMin);
    // S2: r1, r2, r3, r of the run.
    for (int k = 0; k < 4; ++k) put(s2(k), run[static_cast<std::size_t>(8 + k)]);
    // H: the horizontal bars; the neighbours, the span and r3 items.
    h(0) = WallInt16(v[5]);
    h(1) = WallInt16(v[6]);
    const bool single = run[0] == 1.0, intermediate = run[1] >= 1.0;
    h(src ? 2 : 19) = left ? 1 : 0;
    h(src ? 3 : 20) = right ? 1 : 0;
    h(src ? 4 : 25) = single ? 1 : 0;
    h(src ? 5 : 26) = intermediate ? 1 : 0;
    h(src ? 6 : 27) = WallInt16(run[2]);
    h(src ? 20 : 15) = light ? 1 : 0;
    h(22) = header.R3 ? 1 : 0;
    h(src ? 32 : 18) = layers == 1 ? 1 : 0;
    if (cols)
        for (int l = 0; l < 2; ++l) {
            const auto& c = col[static_cast<std::size_t>(l)];
            put(s1(6 + 2 * l), c[0]);
            put(s1(7 + 2 * l), c[1]);
            h(8 + 3 * l) = WallInt16(c[2]);
            h(9 + 3 * l) = WallInt16(c[3]);
            h(10 + 3 * l) = WallInt16(c[4]);
        }
    if (!src) {
        // The vertical bars, where the export gives them.
        h(16) = layerGiven ? WallInt16(v[16]) : int16_t{-1};
        h(17) = layerGiven ? WallInt16(v[17]) : int16_t{-1};
    }
    if (sized) {
        // l and le of the strength: the panel length L and the clear
        // length l' over which Qw is taken, cm (W15) or mm (W52).
        put(s2(src ? 16 : 4), src ? 10.0 * L : L);
        put(s2(src ? 17 : 5), src ? 10.0 * clear : clear);
        put(s2(src ? 4 : 6), ps);
        put(s2(src ? 6 : 7), Q1 * qUnit);
        put(s2(src ? 9 : 8), Qw * qUnit);
        if (withColumns) {
            // The columns' Qc in full; the sum halves a shared one.
            put(s2(11), qc[0] * qUnit);
            put(s2(12), qc[1] * qUnit);
            put(s2(14), Q2 * qUnit);
        }
        put(s2(src ? 12 : 15), QA * qUnit);
        put(s2(src ? 13 : 16), Qa * qUnit);
        put(s2(src ? 14 : 17), Qd * qUnit);
        // The SRC record keeps the ratio Qd / (r.Qa) for the summary.
        if (src) put(s2(20), ratio);
        head.Flag[0] = ratio > 1.0 ? 1 : 0;
        head.Flag[1] = ps * 100.0 < psMin ? 1 : 0;
        head.Flag[2] = pitch > 450 ? 1 : 0;
    }
    kv::TBinaryFile f;
    f.CreateInMemory();
    // The items are gathered in the larger SRC arrays; each layout takes
    // its own leading part of them.
    const auto write = [&](auto rec) {
        rec.Head = head;
        std::copy_n(S1.begin(), rec.S1.size(), rec.S1.begin());
        std::copy_n(S2.begin(), rec.S2.size(), rec.S2.begin());
        std::copy_n(H.begin(), rec.H.size(), rec.H.begin());
        for (std::size_t i = 0; i < rec.Grade.size(); ++i) rec.Grade[i] = static_cast<int16_t>(header.Grade[i]);
        rec.Write(f);
    };
    if (src)
        write(kv6::TMatWallSRCRec{});
    else
        write(kv6::TMatWallRCRec{});
    record = f.Bytes();
    return true;
}

bool ParsePanelHeader(const QStringList& lines, TPanelHeader& header, QString& error) {
    header = TPanelHeader{};
    if (lines.isEmpty()) {
        error = QStringLiteral("the header line is missing");
        return false;
    }
    return GradeDigits(lines[0], QStringLiteral("header line"), header.Grade, error);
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
    if (!FirstNumbers(line, 19, v,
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
    if (!FirstNumbers(line, 20, v,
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
    if (!FirstNumbers(block[1], 9, key, QStringLiteral("key line"), error)) return false;
    if (!FirstNumbers(block[2], 10, run, QStringLiteral("joint line"), error)) return false;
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
