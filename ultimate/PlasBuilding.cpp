// Push-over input of regular buildings.
#include "ultimate/PlasBuilding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Storey loads of the Ai distribution for nf equal floor weights w (kN),
// scaled as the model writers scale the unit load: a base shear of 0.02 of
// the weight; index k = 1 .. nf is the load at level k.
std::vector<double> PlasAiLoads(int nf, double heightCm, double w) {
    std::vector<double> q(std::size_t(nf) + 2, 0.0), p(std::size_t(nf) + 1, 0.0);
    const double t = 0.02 * nf * heightCm * 0.01; // natural period (s), RC
    const double total = w * nf;
    for (int k = 1; k <= nf; ++k) {
        const double alpha = double(nf - k + 1) / nf;
        const double ai = 1.0 + (1.0 / std::sqrt(alpha) - alpha) * 2.0 * t / (1.0 + 3.0 * t);
        q[std::size_t(k)] = 0.02 * ai * alpha * total;
    }
    for (int k = 1; k <= nf; ++k) p[std::size_t(k)] = q[std::size_t(k)] - q[std::size_t(k) + 1];
    return p;
}

// Share of a span on either side of grid line i of n spans.
double PlasTributary(int i, int n) {
    return i == 0 || i == n ? 0.5 : 1.0;
}

// One break point at each end, both sides, of moments mA and mB (kN m).
TPlasBending PlasOneBreak(double mA, double mB, double ratio) {
    TPlasBending b;
    b.Count = {1, 1, 1, 1};
    for (std::size_t k : {0u, 2u, 4u, 6u}) b.Ratio[k] = ratio;
    b.Moment[0] = b.Moment[1] = mA;
    b.Moment[2] = b.Moment[3] = mB;
    return b;
}

// Factor between 1 - spread and 1 + spread of a member end: a fixed scatter
// (an integer hash of the end's place), the same on every run.  The place
// is taken in the quarter of the plan, so that members in mirrored places
// get the same strength and a symmetric plan stays symmetric: a loading
// along an axis of symmetry then twists no floor.
//   kind: 0 column, 1 girder along X, 2 girder along Y; (x, y) its grid
//   point (girders: the first end's) and n its storey or floor; e the end
//   (columns: plane * 2 + end).
struct TPlasPlace {
    int nx, ny;
    uint32_t Key(int kind, int x, int y, int n, int e) const {
        if (kind == 1 && 2 * x + 1 > nx) x = nx - 1 - x, e = 1 - e; // girder span mirrored: ends swap
        if (kind == 1 && 2 * x + 1 == nx) e = 0;                    // the middle span: both ends alike
        if (kind == 2 && 2 * y + 1 > ny) y = ny - 1 - y, e = 1 - e;
        if (kind == 2 && 2 * y + 1 == ny) e = 0;
        if (kind != 1) x = std::min(x, nx - x);
        if (kind != 2) y = std::min(y, ny - y);
        return ((uint32_t(kind) * 64u + uint32_t(x)) * 64u + uint32_t(y)) * 4096u + uint32_t(n) * 8u +
               uint32_t(e);
    }
};

double PlasScatter(uint32_t key, double spread) {
    uint32_t h = key * 0x9e3779b1u;
    h ^= h >> 15, h *= 0x85ebca6bu, h ^= h >> 13, h *= 0xc2b2ae35u, h ^= h >> 16;
    return 1.0 + spread * (2.0 * (h >> 8) / 16777216.0 - 1.0);
}

// Girder end strength of each floor k = 1 .. nf (kN m): the portal method
// gives a girder end at floor k the share (Q[k-1] + Q[k]) h / (4 spans) of
// the storey shears below and above it, the same at inner and outer
// joints; scaled so that the most loaded floor has GirderMp.
std::vector<double> PlasGirderStrengths(const TPlasBuilding& g) {
    const std::vector<double> p = PlasAiLoads(g.nf, g.Height, 1.0);
    std::vector<double> q(std::size_t(g.nf) + 1, 0.0), mp(std::size_t(g.nf) + 1, 0.0);
    for (int s = g.nf - 1; s >= 0; --s) q[std::size_t(s)] = q[std::size_t(s) + 1] + p[std::size_t(s) + 1];
    double top = 0;
    for (int k = 1; k <= g.nf; ++k) top = std::max(top, q[std::size_t(k) - 1] + q[std::size_t(k)]);
    for (int k = 1; k <= g.nf; ++k)
        mp[std::size_t(k)] =
            g.GirderMp *
            std::max(g.MinGirderRatio, top > 0 ? (q[std::size_t(k) - 1] + q[std::size_t(k)]) / top : 1.0);
    return mp;
}

// Column end strength of storey s (between floors s and s + 1), kN m:
// ColumnFactor times the stronger floor of girders it joins.
double PlasColumnStrength(const TPlasBuilding& g, const std::vector<double>& mp, int s) {
    return g.ColumnFactor * std::max(mp[std::size_t(std::max(s, 1))], mp[std::size_t(s) + 1]);
}

struct TPlasColumnCurve {
    double a, b, c; // M = a N^2 + b N + c, kN and kN cm
    double At(double n) const { return a * n * n + b * n + c; }
    // The curve scaled so that it gives m (kN m) at the axial force n.
    TPlasColumnCurve Through(double n, double m) const {
        const double f = At(n) > 0 ? m * 100.0 / At(n) : 1.0;
        return {a * f, b * f, c * f};
    }
};

TPlasColumnCurve PlasCurve(const TPlasBuilding& g) {
    const double kappa = 4.0 * g.ColumnMmax * 100.0 / ((g.ColumnNt + g.ColumnNc) * (g.ColumnNt + g.ColumnNc));
    return {-kappa, kappa * (g.ColumnNc - g.ColumnNt), kappa * g.ColumnNt * g.ColumnNc};
}

TPlasMNBlock PlasBlock(const TPlasBuilding& g, const TPlasColumnCurve& c, double nl) {
    TPlasMNBlock b{};
    b[kPlasMNBoundary] = -g.ColumnNt;
    b[kPlasMNBoundary + 1] = g.ColumnNc;
    b[kPlasMNSegment] = c.a, b[kPlasMNSegment + 1] = c.b, b[kPlasMNSegment + 2] = c.c;
    b[kPlasMNCrack + 1] = c.At(nl) / 3.0;
    b[kPlasMNStiffness + 1] = 0.3;
    return b;
}

TPlasControl PlasControl(const TPlasBuilding& g) {
    TPlasControl c;
    c.tM = c.tN = c.tQ = g.Tolerance;
    return c;
}


// Appends a member from node a to node b, numbered after the others.
template <class TMember>
TMember& AddMember(std::vector<TMember>& members, int a, int b, int kind, double e, double poisson) {
    TMember m;
    m.No = int32_t(members.size()) + 1;
    m.Node = {a, b, 0, 0};
    m.Kind = kind;
    m.E = e, m.Poisson = poisson;
    members.push_back(m);
    return members.back();
}
} // namespace

TPlasInput3D TPlasBuilding::Spatial() const {
    TPlasInput3D in;
    in.Control = PlasControl(*this);
    in.Control.ndir = Dir == 1 ? 1 : 0;
    in.Control.method = Method == 2 ? 1 : 0;
    const int gx = nx + 1, gy = ny + 1;
    auto gridNode = [&](int ix, int iy, int k) {
        // Level 0 has the grid points only; each level above its master first
        // (method 2).
        const int perLevel = gx * gy + (Method == 2 ? 1 : 0);
        if (k == 0) return 1 + iy * gx + ix;
        return gx * gy + (k - 1) * perLevel + (Method == 2 ? 1 : 0) + 1 + iy * gx + ix;
    };
    int eq = 0;
    std::vector<int32_t> levelEq(std::size_t(nf) + 1, 0);
    for (int iy = 0; iy < gy; ++iy)
        for (int ix = 0; ix < gx; ++ix) {
            TPlasNode3D n;
            n.No = int32_t(in.Nodes.size()) + 1;
            n.X = ix * SpanX * 0.01, n.Y = iy * SpanY * 0.01;
            in.Nodes.push_back(n);
        }
    for (int k = 1; k <= nf; ++k) {
        std::array<int32_t, 6> shared{};
        int32_t master = 0;
        if (Method == 2) {
            shared[0] = ++eq, shared[1] = ++eq, shared[5] = ++eq;
            TPlasNode3D n;
            n.No = int32_t(in.Nodes.size()) + 1;
            n.X = nx * SpanX * 0.005, n.Y = ny * SpanY * 0.005, n.Z = k * Height * 0.01;
            n.Dof = shared;
            n.Master = -1;
            master = n.No;
            in.Nodes.push_back(n);
            levelEq[std::size_t(k)] = shared[Dir == 1 ? 1 : 0];
        } else {
            shared[Dir == 1 ? 1 : 0] = ++eq;
            levelEq[std::size_t(k)] = eq;
        }
        for (int iy = 0; iy < gy; ++iy)
            for (int ix = 0; ix < gx; ++ix) {
                TPlasNode3D n;
                n.No = int32_t(in.Nodes.size()) + 1;
                n.X = ix * SpanX * 0.01, n.Y = iy * SpanY * 0.01, n.Z = k * Height * 0.01;
                n.Dof = shared;
                n.Dof[2] = ++eq, n.Dof[3] = ++eq, n.Dof[4] = ++eq;
                n.Master = master;
                in.Nodes.push_back(n);
            }
    }

    const TPlasColumnCurve curve = PlasCurve(*this);
    const std::vector<double> mp = PlasGirderStrengths(*this);
    const TPlasPlace place{nx, ny};
    const double colI = std::pow(ColumnB, 4) / 12.0, girI = 2.0 * GirderB * std::pow(GirderD, 3) / 12.0;
    auto addMember = [&](int a, int b, int kind) -> TPlasMember3D& {
        return AddMember(in.Members, a, b, kind, E, Poisson);
    };
    for (int iy = 0; iy < gy; ++iy)
        for (int ix = 0; ix < gx; ++ix)
            for (int s = 0; s < nf; ++s) {
                TPlasMember3D& m = addMember(gridNode(ix, iy, s), gridNode(ix, iy, s + 1), kPlasColumn);
                m.A = ColumnB * ColumnB;
                m.ShearY = m.ShearZ = m.A / 1.2;
                m.Iy = m.Iz = colI * 1.0e-4;
                m.ColumnLength = Height;
                const double nl = FloorWeight * PlasTributary(ix, nx) * SpanX * 0.01 * PlasTributary(iy, ny) *
                                  SpanY * 0.01 * (nf - s);
                // Ends per plane: local y end A, end B, local z end A, end B.
                const double mc = PlasColumnStrength(*this, mp, s);
                double me[4];
                for (int e = 0; e < 4; ++e) me[e] = mc * PlasScatter(place.Key(0, ix, iy, s, e), Spread);
                TPlasBreaks3D br;
                br.No = m.No;
                br.BendingY = PlasOneBreak(me[0], me[1], HingeRatio);
                br.BendingZ = PlasOneBreak(me[2], me[3], HingeRatio);
                in.Breaks.push_back(br);
                TPlasColumnMN3D c;
                c.No = m.No;
                c.Bounds = {2, 2, 2, 2};
                c.NL = nl;
                for (std::size_t e = 0; e < 4; ++e)
                    c.Block[e] = PlasBlock(*this, curve.Through(nl, me[e]), nl);
                in.Columns.push_back(c);
            }
    auto addGirder = [&](int a, int b, int k, int kind, int x, int y) {
        TPlasMember3D& m = addMember(a, b, kPlasGirder);
        m.A = GirderB * GirderD;
        m.ShearZ = m.A / 1.2;
        m.Iy = girI * 1.0e-4;
        TPlasBreaks3D br;
        br.No = m.No;
        const double g = mp[std::size_t(k)];
        br.BendingY = PlasOneBreak(g * PlasScatter(place.Key(kind, x, y, k, 0), Spread),
                                   g * PlasScatter(place.Key(kind, x, y, k, 1), Spread), HingeRatio);
        in.Breaks.push_back(br);
    };
    for (int iy = 0; iy < gy; ++iy)
        for (int ix = 0; ix < nx; ++ix)
            for (int k = 1; k <= nf; ++k)
                addGirder(gridNode(ix, iy, k), gridNode(ix + 1, iy, k), k, 1, ix, iy);
    for (int ix = 0; ix < gx; ++ix)
        for (int iy = 0; iy < ny; ++iy)
            for (int k = 1; k <= nf; ++k)
                addGirder(gridNode(ix, iy, k), gridNode(ix, iy + 1, k), k, 2, ix, iy);

    const std::vector<double> p =
        PlasAiLoads(nf, Height, FloorWeight * nx * SpanX * 0.01 * ny * SpanY * 0.01);
    for (int k = 1; k <= nf; ++k) {
        in.Loads.push_back({levelEq[std::size_t(k)], p[std::size_t(k)]});
        in.Control.DriftLimit.push_back(Method == 2 ? 0.01 : Height / 100.0);
    }
    return in;
}

TPlasInput2D TPlasBuilding::Plane() const {
    TPlasInput2D in;
    in.Control = PlasControl(*this);
    const int gx = nx + 1;
    int eq = 0;
    std::vector<int32_t> levelEq(std::size_t(nf) + 1, 0);
    const TPlasColumnCurve curve = PlasCurve(*this);
    const std::vector<double> mp = PlasGirderStrengths(*this);
    const TPlasPlace place{nx, Frames - 1};
    const double colI = std::pow(ColumnB, 4) / 12.0, girI = 2.0 * GirderB * std::pow(GirderD, 3) / 12.0;
    for (int f = 0; f < Frames; ++f) {
        const int first = int(in.Nodes.size());
        auto node = [&](int p, int k) { return first + k * gx + p + 1; };
        for (int k = 0; k <= nf; ++k)
            for (int p = 0; p < gx; ++p) {
                TPlasNode2D n;
                n.No = int32_t(in.Nodes.size()) + 1;
                n.X = p * SpanX * 0.01, n.Y = k * Height * 0.01;
                if (k > 0) {
                    if (levelEq[std::size_t(k)] == 0) levelEq[std::size_t(k)] = ++eq;
                    n.Dof[0] = levelEq[std::size_t(k)];
                    n.Dof[1] = ++eq;
                    n.Dof[2] = ++eq;
                }
                in.Nodes.push_back(n);
            }
        auto addMember = [&](int a, int b, int kind) -> TPlasMember2D& {
            return AddMember(in.Members, a, b, kind, E, Poisson);
        };
        const double wy = Frames > 1 ? PlasTributary(f, Frames - 1) : 1.0;
        for (int p = 0; p < gx; ++p)
            for (int s = 0; s < nf; ++s) {
                TPlasMember2D& m = addMember(node(p, s), node(p, s + 1), kPlasColumn);
                m.A = ColumnB * ColumnB;
                m.As = m.A / 1.2;
                m.I = colI * 1.0e-4;
                const double nl =
                    FloorWeight * PlasTributary(p, nx) * SpanX * 0.01 * wy * SpanY * 0.01 * (nf - s);
                const double mc = PlasColumnStrength(*this, mp, s);
                const double mA = mc * PlasScatter(place.Key(0, p, f, s, 0), Spread),
                             mB = mc * PlasScatter(place.Key(0, p, f, s, 1), Spread);
                TPlasBreaks2D br;
                br.No = m.No;
                br.Bending = PlasOneBreak(mA, mB, HingeRatio);
                in.Breaks.push_back(br);
                TPlasColumnMN2D c;
                c.No = m.No;
                c.Bounds = {2, 2};
                c.NL = nl;
                c.Block[0] = PlasBlock(*this, curve.Through(nl, mA), nl);
                c.Block[1] = PlasBlock(*this, curve.Through(nl, mB), nl);
                in.Columns.push_back(c);
            }
        for (int p = 0; p < nx; ++p)
            for (int k = 1; k <= nf; ++k) {
                TPlasMember2D& m = addMember(node(p, k), node(p + 1, k), kPlasGirder);
                m.A = GirderB * GirderD;
                m.As = m.A / 1.2;
                m.I = girI * 1.0e-4;
                TPlasBreaks2D br;
                br.No = m.No;
                const double g = mp[std::size_t(k)];
                br.Bending = PlasOneBreak(g * PlasScatter(place.Key(1, p, f, k, 0), Spread),
                                          g * PlasScatter(place.Key(1, p, f, k, 1), Spread), HingeRatio);
                in.Breaks.push_back(br);
            }
    }
    double width = 0;
    for (int f = 0; f < Frames; ++f) width += Frames > 1 ? PlasTributary(f, Frames - 1) : 1.0;
    const std::vector<double> p =
        PlasAiLoads(nf, Height, FloorWeight * nx * SpanX * 0.01 * width * SpanY * 0.01);
    for (int k = 1; k <= nf; ++k) {
        in.Loads.push_back({levelEq[std::size_t(k)], p[std::size_t(k)]});
        in.Control.DriftLimit.push_back(Height / 100.0);
    }
    return in;
}
