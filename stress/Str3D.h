#pragma once
// Linear-elastic 3-D frame solver of the stress stage. The frame arrives as
// the exchange files of one work path (control "In1", nodes "In2", members
// "In3", springs "In4", loads "1001"+i / "2001"+i); each solved load case
// leaves a binary result file "3001"+i. Units inside: cm, kN, radian.
//
// Usage: create, call StrMain (once or several times), free. StrMain returns
// the load-case count (0 in story-stiffness mode) or a negative code:
//   -1  an exchange file is missing, unreadable, malformed or out of range
//   -2  the stiffness matrix does not fit into memory
//   -3  the frame is unstable (a translation nothing stiffens)
//   -4  a member or wall has zero length
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Zeroed array of doubles for the skyline. Large arrays are placed on huge
// pages where the system offers them: touching hundreds of megabytes page
// by page costs more than the assembly.
class TStr3DArray {
public:
    TStr3DArray() = default;
    TStr3DArray(const TStr3DArray&) = delete;
    TStr3DArray& operator=(const TStr3DArray&) = delete;
    ~TStr3DArray() { Release(); }
    void Allocate(std::size_t count); // throws std::bad_alloc
    void Release();
    double* data() { return p; }
    const double* data() const { return p; }
    double& operator[](std::size_t i) { return p[i]; }
    const double& operator[](std::size_t i) const { return p[i]; }
    std::size_t size() const { return n; }

private:
    double* p = nullptr;
    std::size_t n = 0;
};

// Figures of the last StrMain call, for the benchmark and diagnostics.
struct TStr3DStats {
    int64_t nEquations = 0;
    int64_t nProfile = 0;        // skyline entries (sum of column heights) used
    int64_t nProfileWriters = 0; // the same in the writers' equation numbering
    int64_t nFactorMacs = 0;     // multiply-adds of the factorisation
    bool bReordered = false;     // equations were renumbered internally
    // Seconds: reading the files, renumbering and sizing the skyline,
    // assembly, factorisation, loads + substitution + result files.
    double tRead = 0, tRenumber = 0, tAssembly = 0, tFactor = 0, tSolve = 0;
};

class TStr3D {
public:
    // Largest tables the control file may ask for.
    static constexpr int MaxLoadCases = 256;
    static constexpr int MaxStories = 50;

    int StrMain(const std::string& workPath);
    int StrMain(const char* workPath) { return StrMain(std::string(workPath)); }
    int StrMain(const QString& workPath) { return StrMain(std::string(workPath.toUtf8().constData())); }

    // The first half of StrMain: reads the files and assembles the matrix,
    // which stays for inspection (SkylineEntry, Gauss) until the next call.
    int Prepare(const std::string& workPath);
    // Entry (i, j) of the assembled or factorised matrix in internal
    // equation numbers (those in ndsp); 0 outside the profile.
    double SkylineEntry(int i, int j) const;
    // Internal number of an equation number of the files.
    int Position(int eq) const { return eq >= 0 && eq < static_cast<int>(eqPos.size()) ? eqPos[eq] : 0; }

    // Parses one text line into at most n numbers, stored 1-based in data
    // (data is resized to n + 1; fields the line does not supply are 0).
    // Returns how many numbers the line held.
    static int LineToData(std::string_view line, int n, std::vector<double>& data);

    // Internal renumbering of the equations for a smaller skyline; results
    // are the same either way. On by default.
    bool bReorder = true;
    // Factorisation over blocks of columns (false: one column at a time, the
    // reference kernel). Same results up to rounding. On by default.
    bool bBlockedFactor = true;

    // Text of the last failure (file and line), empty after success.
    std::string strError;
    TStr3DStats Stats;

    // Counts from the control file.
    int maxj = 0, maxm = 0, maxl = 0, maxd = 0;
    int nForceCase = 0, nUnitSwitch = 0, nMode = 0, nStory = 0, nTwin = 0;
    int nEqu = 0; // number of equations

    // Node data (index 1..maxj). ndsp holds 6 equation numbers per node at
    // 6 * node + dof (dof 0..5); in memory they are the internal numbers.
    std::vector<int32_t> ndsp, nodid;
    std::vector<double> xcod, ycod, zcod;

    // Member data (index 1..maxm; the two-per-member arrays at 2 * m + end).
    std::vector<int32_t> noda, nodb, nodc, nodd, memid, lcmq;
    std::vector<int32_t> mcnd_x, mcnd_y, mcnd_z;
    std::vector<double> engm, porm, area_x, area_y, area_z, gint_x, gint_y, gint_z, coda;
    std::vector<double> rigd_y, rigd_z, zban_y, zban_z;

    // Springs (index 1..maxd).
    std::vector<int32_t> nequ;
    std::vector<double> bane, fdsp;

    // Skyline profile: nodig[j] column height, colp[j] position of the
    // diagonal of column j in sky; entry (i, j), i <= j, at colp[j] + j - i.
    std::vector<int32_t> nodig;
    std::vector<int64_t> colp;
    TStr3DArray sky;

    // Element work matrices (row-major).
    double membx[16][16]; // local stiffness: frame 12 x 12, wall K8 8 x 8
    double tr[3][3];      // rows: local x, y, z in global axes
    double tranx[16][16]; // frame 12 x 12 or wall 8 x 12 transformation
    double tran2[16][16]; // rigid-floor transformation (12 x 12, 16 x 16 or 3 x 3)
    double skk[6][6];     // wall equivalent-column stiffness K6
    double trw[6][8];     // wall distribution T_w
    double fLength = 0;   // member length (walls: height) of the last MembMatrix

    // Element layer.
    bool MembMatrix(int m, int mode); // mode 0 full, 1 axes only; false = zero length
    static void MembStiff(int codeI, int codeJ, double springI, double springJ, double rigidI, double rigidJ,
                          double inertia, double shearArea, double shearMod, double young, double length,
                          double a[10]);
    bool WallMatrix(int m);
    void TransMatrix1(int mode);        // mode 0 frame (12 x 12), 1 wall (8 x 12)
    bool TransMatrix2(int m, int mode); // mode 0 frame, 1 wall, 2 node (m = node); false = no master involved

    // Solver steps.
    int Matrix();
    int Gauss(int mode, double* b);
    int LoadInp(int lcase, std::vector<double>& load);
    int Stress(int lcase, const std::vector<double>& disp);

private:
    struct TMemberLoad {
        double f[12]; // equivalent nodal loads in local axes, end i then end j
        double m0[2]; // mid-span moments of the y and z group (kN cm)
    };

    std::string strWrk;
    std::vector<int32_t> eqPos;  // writers' equation number -> internal number
    std::vector<uint8_t> bTrans; // internal equation is a translation of some node
    std::vector<int32_t> caseNode, caseMemb;
    std::vector<int32_t> storyEq[2][2]; // [set][direction] internal equation numbers
    std::vector<TMemberLoad> mload;     // per member, valid when lcmq is set
    std::vector<double> penalty;        // per spring, the forced-value load after assembly

    int ReadControl();
    int ReadNodes();
    int ReadMembers();
    int ReadSprings();
    int Fail(int code, const std::string& text);
    int BuildProfile();
    void Renumber();
    int GatherDofs(int m, int dofs[16]) const;
    int StoryStiffness();
    void ReleaseArrays();
};
