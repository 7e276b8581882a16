/*
 * Gathers an element's equation numbers from the node table: six per end for a frame member, or
 * three per corner and then each corner's sixth for a wall.
 */
#include "stress/Str3DModel.h"

int TStr3DModel::ElementDofs(int m, int dofs[16]) const {
    if (memid[m] == 1) {
        const int corners[4] = {noda[m], nodb[m], nodc[m], nodd[m]};
        for (int l = 0; l < 4; ++l) {
            for (int e = 0; e < 3; ++e) dofs[3 * l + e] = ndsp[6 * corners[l] + e];
            dofs[12 + l] = ndsp[6 * corners[l] + 5];
        }
        return 16;
    }
    for (int e = 0; e < 6; ++e) {
        dofs[e] = ndsp[6 * noda[m] + e];
        dofs[6 + e] = ndsp[6 * nodb[m] + e];
    }
    return 12;
}
