#pragma once
// The frame as the solver holds it after reading the exchange files: the
// counts of the control file and the node, member and spring tables, all
// 1-based (index 0 exists and carries nothing). Units: cm, kN, radian.
#include <cstdint>
#include <vector>

struct TStr3DModel {
    // Largest tables the control file may ask for.
    static constexpr int MaxLoadCases = 256;
    static constexpr int MaxStories = 50;
    // Largest frame the building model can hand over: 51 x 51 grid points on
    // 51 floors and two rigid-floor masters per floor; per floor 5,000 girder
    // and 5,000 column rows and a wall or a diagonal pair in every span of
    // both directions; at most one spring per equation.
    static constexpr int MaxNodes = 51 * 51 * 51 + 2 * 51;
    static constexpr int MaxMembers = 51 * (5000 + 5000 + 2 * 2 * 50 * 51);
    static constexpr int MaxSprings = 6 * MaxNodes;

    // Counts from the control file.
    int maxj = 0, maxm = 0, maxl = 0, maxd = 0;
    int nForceCase = 0, nUnitSwitch = 0, nMode = 0, nStory = 0, nTwin = 0;
    int nEqu = 0; // number of equations: the largest equation number of the node file

    // Node data (index 1..maxj). ndsp holds 6 equation numbers per node at
    // 6 * node + dof (dof 0..5).
    std::vector<int32_t> ndsp, nodid;
    std::vector<double> xcod, ycod, zcod;

    // Member data (index 1..maxm; the two-per-member arrays at 2 * m + end).
    std::vector<int32_t> noda, nodb, nodc, nodd, memid;
    std::vector<int32_t> mcnd_x, mcnd_y, mcnd_z;
    std::vector<double> engm, porm, area_x, area_y, area_z, gint_x, gint_y, gint_z, coda;
    std::vector<double> rigd_y, rigd_z, zban_y, zban_z;

    // Springs (index 1..maxd).
    std::vector<int32_t> nequ;
    std::vector<double> bane, fdsp;

    // Per load case (0..maxl-1): node-load and member-load line counts.
    std::vector<int32_t> caseNode, caseMemb;
    // Story-stiffness mode: [set][direction] equation numbers of the stories.
    std::vector<int32_t> storyEq[2][2];

    bool IsWall(int m) const { return memid[m] == 1; }
    // Equation numbers of the element DOFs: a frame member's six DOFs of
    // nodes a and b (12), or a wall's translations of a, b, c, d followed by
    // their rotations about Z (16). Returns the count.
    int ElementDofs(int m, int dofs[16]) const;
};
