#pragma once
// Element matrices of the frame solver: local axes, the 12 x 12 frame
// member stiffness (rigid zones, end springs, pins, shear deformation), the
// wall panel as an equivalent column, and the transformations to global
// axes and to the shared DOFs of a rigid floor. Each routine fills the
// work matrices of one element; nothing here allocates.
#include "stress/Str3DModel.h"

// Work matrices of one element (row-major).
struct TStr3DElement {
    double membx[16][16];  // local stiffness: frame 12 x 12, wall K8 8 x 8
    double tr[3][3];       // rows: local x, y, z in global axes
    double tranx[16][16];  // frame 12 x 12 or wall 8 x 12 transformation
    double tran2[16][16];  // rigid-floor transformation (12 x 12, 16 x 16 or 3 x 3)
    double skk[6][6];      // wall equivalent-column stiffness K6
    double trw[6][8];      // wall distribution T_w
    double fLength = 0;    // member length (walls: height) of the last MembMatrix
    double fCodeAngle = 0; // code angle used by the last MembMatrix (walls: set by WallMatrix)
};

namespace str3d {

// Local axes and length of member m; with mode 0 also its 12 x 12 local
// stiffness in membx (mode 1: axes only). False for a zero length.
bool MembMatrix(const TStr3DModel& model, int m, int mode, TStr3DElement& e);

// The 12 x 12 local stiffness in membx from its parts: axial E A / L,
// torsion G J / L (kept at an end whose torsion is not released), the
// bending terms about local y (bb) with the rigid lengths p, q and about
// local z (cz) with r, t.
void MembLocal(double ea, double gj, bool torI, bool torJ, const double bb[10], double p, double q,
               const double cz[10], double r, double t, TStr3DElement& e);

// Bending terms a0..a9 of one plane: end codes (0 rigid, 1 pin, 2 spring),
// end springs, rigid-zone lengths, second moment, shear area, G, E, length.
void MembStiff(int codeI, int codeJ, double springI, double springJ, double rigidI, double rigidJ,
               double inertia, double shearArea, double shearMod, double young, double length, double a[10]);
// The same terms from the end fixity factors (0 pin .. 1 rigid) and the
// shear factor w (1 = no shear deformation) as given: EI and the flexible
// length lf. All terms are 0 when both ends turn freely and w is 0.
void MembTerms(double alphaI, double alphaJ, double w, double ei, double lf, double a[10]);

// Wall panel m: its code angle (from the corner positions), axes, K6, T_w
// and the 8 x 8 in-plane stiffness in membx. False when edge a-b has no
// extent in plan or the panel no height.
bool WallMatrix(const TStr3DModel& model, int m, TStr3DElement& e);

// tranx from tr: mode 0 frame (12 x 12), 1 wall (8 x 12).
void TransMatrix1(int mode, TStr3DElement& e);

// tran2 for element m: mode 0 frame, 1 wall, 2 node (m = node). False when
// no node of it follows a master (tran2 is then the identity).
bool TransMatrix2(const TStr3DModel& model, int m, int mode, TStr3DElement& e);

} // namespace str3d
