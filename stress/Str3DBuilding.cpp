/*
 * Builds the solver input of a regular frame in memory, in two passes over the same grid. The
 * first creates the nodes floor by floor, hands out equation numbers from one running counter and
 * records each node number in a grid table. The second joins those numbers into columns and
 * girders, so it can only run once every node exists. Each girder's number goes straight on to the
 * helper that adds its line load to case 0.
 */
#include "stress/Str3DBuilding.h"

#include <vector>

TStr3DInput TStr3DBuilding::Build() const {
    TStr3DInput in;
    in.Cases.resize(3);
    const int px = nx + 1, py = ny + 1;
    int eq = 0;
    // Node number of grid point (x, y) on floor f.
    std::vector<int> grid(static_cast<std::size_t>(px) * py * (nf + 1), 0);
    auto at = [&](int x, int y, int f) -> int& {
        return grid[(static_cast<std::size_t>(f) * px + x) * py + y];
    };

    for (int f = 0; f <= nf; ++f) {
        // Node numbers start at 1, so 0 means the floor has no master.
        int master = 0;
        std::array<int32_t, 3> shared{}; // X, Y, Z-rotation of the floor
        if (f > 0 && bRigidFloor) {
            TStr3DNode m;
            m.No = static_cast<int>(in.Nodes.size()) + 1;
            // Factor 0.005 halves the plan length and turns cm into m: 5 bays of 600 cm put the
            // master at 15 m.
            m.X = nx * SpanX * 0.005, m.Y = ny * SpanY * 0.005, m.Z = f * Height * 0.01;
            for (auto& d : shared) d = ++eq;
            m.Dof = {shared[0], shared[1], 0, 0, 0, shared[2]};
            m.Master = -1;
            in.Nodes.push_back(m);
            master = m.No;
            // Seismic forces grow with height (inverted triangle).
            const double force = 50.0 * f;
            // Node loads are addressed by equation number, not node number. Without rigid floors
            // cases 1 and 2 stay empty.
            in.Cases[1].NodeLoads.push_back({shared[0], force});
            in.Cases[2].NodeLoads.push_back({shared[1], force});
        }
        for (int x = 0; x < px; ++x)
            for (int y = 0; y < py; ++y) {
                TStr3DNode n;
                n.No = static_cast<int>(in.Nodes.size()) + 1;
                n.X = x * SpanX * 0.01, n.Y = y * SpanY * 0.01, n.Z = f * Height * 0.01;
                if (f > 0) {
                    if (master) {
                        n.Dof[0] = shared[0], n.Dof[1] = shared[1], n.Dof[5] = shared[2];
                        // Z and the rotations about X and Y stay the node's own; a rigid 5 x 5 bay
                        // floor thus takes 3 + 36 * 3 = 111 equations.
                        for (int d = 2; d < 5; ++d) n.Dof[d] = ++eq;
                        n.Master = master;
                    } else {
                        for (auto& d : n.Dof) d = ++eq;
                    }
                }
                in.Nodes.push_back(n);
                at(x, y, f) = n.No;
            }
    }

    auto member = [&](int a, int b, double width, double depth) {
        TStr3DMember m;
        m.No = static_cast<int>(in.Members.size()) + 1;
        m.Node = {a, b, 0, 0};
        m.Kind = 0;
        m.E = 2100.0, m.Poisson = 0.2;
        m.A = width * depth;
        m.ShearY = m.ShearZ = m.A / 1.2;
        const double b3 = width * width * width, d3 = depth * depth * depth;
        m.Iy = width * d3 / 12.0 * 1.0e-4; // about the horizontal axis for a girder
        m.Iz = depth * b3 / 12.0 * 1.0e-4;
        m.J = 0.2 * (m.Iy + m.Iz);
        in.Members.push_back(m);
        return m.No;
    };
    auto girderLoad = [&](int memberNo, double span) {
        const double w = FloorLoad, l = span;
        TStr3DMemberLoad ml;
        ml.Member = memberNo;
        // Fixed-end moments, kN cm to kN m: 0.3 kN/cm over 600 cm gives 90 at the ends and 135 at
        // mid-span.
        ml.Y[0] = -w * l * l / 12.0 * 0.01, ml.Y[1] = w * l * l / 12.0 * 0.01;
        ml.Y[2] = w * l * l / 8.0 * 0.01;
        ml.Y[3] = ml.Y[4] = w * l / 2.0;
        in.Cases[0].MemberLoads.push_back(ml);
    };
    for (int f = 1; f <= nf; ++f)
        for (int x = 0; x < px; ++x)
            for (int y = 0; y < py; ++y) member(at(x, y, f - 1), at(x, y, f), 60.0, 60.0);
    for (int f = 1; f <= nf; ++f) {
        for (int y = 0; y < py; ++y)
            for (int x = 0; x < nx; ++x) girderLoad(member(at(x, y, f), at(x + 1, y, f), 40.0, 80.0), SpanX);
        for (int x = 0; x < px; ++x)
            for (int y = 0; y < ny; ++y) girderLoad(member(at(x, y, f), at(x, y + 1, f), 40.0, 80.0), SpanY);
    }
    return in;
}
