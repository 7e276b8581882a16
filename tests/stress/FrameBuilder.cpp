/*
 * Collects a small frame model in memory, then writes it out, solves it and reads the results
 * back. Nodes come first, because members, loads and springs refer to them by the 1-based numbers
 * handed out here, and loads and springs look up their equation numbers at once. Run comes last
 * and fills the results that the accessors read.
 */
#include "FrameBuilder.h"

#include "support/TestEnv.h"

#include <QDir>
#include <atomic>
#include <filesystem>
#include <fstream>

namespace frametest {

TStr3DMemberLoad UniformLoad(int member, double w, double l) {
    TStr3DMemberLoad ml;
    ml.Member = member;
    // The factor 0.01 turns kN cm into kN m: w = 0.1 and l = 600 give end moments of 30, 45 at
    // midspan and end shears of 30 kN.
    ml.Y[0] = -w * l * l / 12.0 * 0.01; // kN m
    ml.Y[1] = w * l * l / 12.0 * 0.01;
    ml.Y[2] = w * l * l / 8.0 * 0.01;
    ml.Y[3] = ml.Y[4] = w * l / 2.0; // kN
    return ml;
}

TFrameBuilder::TFrameBuilder() {
    static std::atomic<int> counter{0};
    // The file prefix is the same for every builder, so the counter keeps their folders apart.
    const QString dir = kvtest::TempRoot() + QString("/frame%1").arg(++counter);
    QDir().mkpath(dir);
    Work = (dir + "/KVE1.").toStdString();
}

int TFrameBuilder::Node(double x, double y, double z, unsigned free) {
    TStr3DNode n;
    n.No = static_cast<int>(In.Nodes.size()) + 1;
    n.X = x / 100.0, n.Y = y / 100.0, n.Z = z / 100.0;
    // Equation numbers start at 1; 0 marks a fixed DOF.
    for (int d = 0; d < 6; ++d) n.Dof[d] = (free >> d) & 1u ? ++nEq : 0;
    In.Nodes.push_back(n);
    return n.No;
}

int TFrameBuilder::Master(double x, double y, double z) {
    const int no = Node(x, y, z, UX | UY | RZ);
    In.Nodes[no - 1].Master = -1;
    return no;
}

int TFrameBuilder::FloorNode(int master, double x, double y, double z, unsigned own) {
    // Masking out the shared DOFs keeps them from using up equation numbers that the master's
    // would then replace.
    const int no = Node(x, y, z, own & (UZ | RX | RY));
    TStr3DNode& n = In.Nodes[no - 1];
    const TStr3DNode& m = In.Nodes[master - 1];
    n.Dof[0] = m.Dof[0], n.Dof[1] = m.Dof[1], n.Dof[5] = m.Dof[5];
    n.Master = master;
    return no;
}

TStr3DMember& TFrameBuilder::Member(int a, int b, const TSection& s) {
    TStr3DMember m;
    m.No = static_cast<int>(In.Members.size()) + 1;
    m.Node = {a, b, 0, 0};
    m.Kind = 0;
    m.E = s.E, m.Poisson = s.Poisson, m.A = s.A, m.ShearY = s.ShearY, m.ShearZ = s.ShearZ;
    m.J = s.J * 1.0e-4, m.Iy = s.Iy * 1.0e-4, m.Iz = s.Iz * 1.0e-4;
    In.Members.push_back(m);
    return In.Members.back();
}

TStr3DMember& TFrameBuilder::Wall(int a, int b, int c, int d, const TSection& s) {
    TStr3DMember& m = Member(a, b, s);
    m.Node = {a, b, c, d};
    m.Kind = 1;
    return m;
}

void TFrameBuilder::EnsureCase(int lcase) {
    // Case indices are 0-based, so loading case 2 first also creates empty cases 0 and 1.
    if (static_cast<int>(In.Cases.size()) <= lcase) In.Cases.resize(lcase + 1);
}

void TFrameBuilder::Load(int lcase, int node, int dof, double value) {
    EnsureCase(lcase);
    In.Cases[lcase].NodeLoads.push_back({Eq(node, dof), value});
}

void TFrameBuilder::Spring(int node, int dof, double k, double forced) {
    In.Springs.push_back({Eq(node, dof), k * 1.0e-4, forced});
}

void TFrameBuilder::MemberLoad(int lcase, const TStr3DMemberLoad& l) {
    EnsureCase(lcase);
    In.Cases[lcase].MemberLoads.push_back(l);
}

int TFrameBuilder::Run() {
    if (!In.Write(Work)) return -100;
    const int rc = Solver.StrMain(Work);
    Results.assign(In.Cases.size(), {});
    // Case 0 is read from extension 3001, whatever rc says; ok records each read's outcome.
    for (std::size_t i = 0; i < In.Cases.size(); ++i)
        Results[i].ok =
            Results[i].r.Read(Work + std::to_string(3001 + i), static_cast<int>(In.Members.size()));
    return rc;
}

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

} // namespace frametest
