#pragma once
// Small frames for the solver tests, built in engineering terms (cm, kN,
// cm4) and written as exchange files into a fresh work folder.
#include "stress/Str3D.h"
#include "stress/Str3DFiles.h"

#include <array>
#include <string>
#include <vector>

namespace frametest {

// Free DOFs of a node, as a bit mask.
enum : unsigned { UX = 1, UY = 2, UZ = 4, RX = 8, RY = 16, RZ = 32, AllDofs = 63 };

// A member section in engineering units: kN/cm2, cm2, cm4.
struct TSection {
    double E = 2050.0, Poisson = 0.3, A = 100.0, ShearY = 0.0, ShearZ = 0.0;
    double J = 1000.0, Iy = 10000.0, Iz = 10000.0;
    double G() const { return E / (2.0 * (1.0 + Poisson)); }
};

// Fixed-end values of a uniform line load w (kN/cm) across a span l (cm),
// acting against local z (downwards on a girder).
TStr3DMemberLoad UniformLoad(int member, double w, double l);

class TFrameBuilder {
public:
    TFrameBuilder();

    // A node at (x, y, z) cm; each free DOF gets the next equation number.
    int Node(double x, double y, double z, unsigned free = AllDofs);
    // A rigid-floor master with free X, Y and Z rotation.
    int Master(double x, double y, double z);
    // A node that follows master: X, Y, Z rotation shared, own DOFs by mask.
    int FloorNode(int master, double x, double y, double z, unsigned own = UZ | RX | RY);
    // A frame member from a to b; the returned record can be adjusted.
    TStr3DMember& Member(int a, int b, const TSection& s);
    TStr3DMember& Wall(int a, int b, int c, int d, const TSection& s);

    // A fresh equation number (for nodes numbered by hand).
    int NewEq() { return ++nEq; }
    int Eq(int node, int dof) const { return In.Nodes[node - 1].Dof[dof]; }
    void Load(int lcase, int node, int dof, double value);
    void Spring(int node, int dof, double k, double forced = 0.0); // k in kN/cm or kN cm/rad
    void MemberLoad(int lcase, const TStr3DMemberLoad& l);

    // Writes the files and runs the solver; results of solved cases are read.
    int Run();
    bool Solved(int lcase) const { return lcase < static_cast<int>(Results.size()) && Results[lcase].ok; }
    double U(int lcase, int node, int dof) const { return Results[lcase].r.Nodes[node - 1][dof]; }
    const TStr3DResult::TMember& End(int lcase, int member) const {
        return Results[lcase].r.Members[member - 1];
    }
    std::string Path(const std::string& ext) const { return Work + ext; }

    TStr3DInput In;
    TStr3D Solver;
    std::string Work; // work path with trailing dot

private:
    struct TCaseResult {
        bool ok = false;
        TStr3DResult r;
    };
    std::vector<TCaseResult> Results;
    int nEq = 0;
    void EnsureCase(int lcase);
};

// Raw text into a file of the work path (for malformed-input tests).
void WriteText(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

} // namespace frametest
