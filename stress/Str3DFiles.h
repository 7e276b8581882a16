#pragma once
// The solver exchange files as records: a writer of the input family
// ("In1" to "In4", "1001"+i, "2001"+i) and a reader of the result files
// ("3001"+i and the story-stiffness file). Every field written is separated
// from the one before by a blank, so no two numbers can run together
// whatever their width.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One line of the node file. Coordinates in m; Dof holds the equation
// numbers of translations X, Y, Z and rotations about X, Y, Z (0 = restrained);
// Master is -1 for a rigid-floor master, the master's number for a node
// that follows one, 0 otherwise.
struct TStr3DNode {
    int32_t No = 0;
    double X = 0, Y = 0, Z = 0;
    std::array<int32_t, 6> Dof{};
    int32_t Master = 0;
};

// One line of the member file (kind 1 = wall panel with corners a, b, c, d;
// otherwise a frame member from a to b). Units as the member file carries
// them: kN/cm2, cm2, 10^4 cm4, cm, 10^4 kN cm/rad.
struct TStr3DMember {
    int32_t No = 0;
    std::array<int32_t, 4> Node{};
    int32_t Kind = 0;
    double CodeAngle = 0, E = 0, Poisson = 0, A = 0, ShearY = 0, ShearZ = 0, J = 0, Iy = 0, Iz = 0;
    std::array<int32_t, 2> TorsionCode{}, BendYCode{}, BendZCode{}; // at end i, j
    std::array<double, 2> RigidY{}, RigidZ{}, SpringY{}, SpringZ{};
};

struct TStr3DSpring {
    int32_t Equation = 0;
    double Constant = 0; // 10^4 kN/cm (or kN cm/rad)
    double Forced = 0;   // prescribed displacement when |value| >= 0.001
};

struct TStr3DNodeLoad {
    int32_t Equation = 0;
    double Value = 0; // kN, or kN cm for a rotation
};

// One member-load line: per bending plane the fixed-end moments at i and j,
// the simple-beam moment at mid-span (kN m), the fixed-end shears at i and j
// (kN); Y = bending about local y (loads along local z), Z = about local z.
struct TStr3DMemberLoad {
    int32_t Member = 0;
    double Y[5] = {}, Z[5] = {};
    double AxialI = 0, AxialJ = 0; // axial fixed-end forces (kN)
};

struct TStr3DLoadCase {
    std::vector<TStr3DNodeLoad> NodeLoads;
    std::vector<TStr3DMemberLoad> MemberLoads;
};

struct TStr3DInput {
    int ForcedCase = 0;  // case that takes the forced values of the springs
    int InertiaUnit = 0; // 0: second moments in 10^4 cm4
    int Mode = 0;        // 3 = story-stiffness mode
    int Twin = 0;
    int Stories = 0; // story-stiffness mode: number of stories
    std::vector<TStr3DNode> Nodes;
    std::vector<TStr3DMember> Members;
    std::vector<TStr3DSpring> Springs;
    std::vector<TStr3DLoadCase> Cases;
    std::vector<int32_t> StoryX[2], StoryY[2]; // story-stiffness mode, per set

    // Writes the files of the work path (a "." is appended when missing).
    // False when a file cannot be written.
    bool Write(const std::string& workPath) const;
    // The same in parts, for runs that change only the members and loads of
    // one model: "In1"; "In2" and "In4"; "In3"; the load files of the cases
    // ("1001"+i node loads, "2001"+i member loads; a case without lines
    // writes no file).
    bool WriteControl(const std::string& workPath) const;
    bool WriteNodes(const std::string& workPath) const;
    bool WriteMembers(const std::string& workPath) const;
    bool WriteCaseFiles(const std::string& workPath, bool nodeLoads, bool memberLoads) const;
};

// Work path with its trailing dot, as the solver forms it.
std::string Str3DWorkPath(const std::string& workPath);

// A result file of one load case.
struct TStr3DResult {
    struct TMember {
        std::array<double, 14> A{}; // local end forces, moments in kN m
        std::array<double, 14> B{}; // global end forces, kN and kN cm
    };
    std::vector<TMember> Members;             // index 0 = member 1
    std::vector<std::array<double, 6>> Nodes; // index 0 = node 1; cm and rad

    // Reads the file; the member count must be known. False when the file
    // is missing or its size does not fit the counts.
    bool Read(const std::string& path, int memberCount);
};

// The story-stiffness file: V values for X, then V for Y, per set.
bool Str3DReadStoryStiffness(const std::string& path, int stories, int sets, std::vector<double>& values);
