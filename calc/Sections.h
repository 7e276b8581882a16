#pragma once
// Section properties of members from the current floor's header KaiBasic:
// weight per length w (N/cm), area ga (cm2), moment of inertia gi about the
// bending axis (cm4) and shear area gas (cm2).  Shapes without a section leave
// ga, gi and gas as the caller set them (callers zero them first).
namespace kv6 {

// Reinforced concrete.  memb 0 column, 1 girder, 2 sub-beam; shape 0
// rectangle p0 x p1, 1 circle of diameter p0 (p1 when p0 < 1); sizes in mm;
// mat > 0 an SRC member; slab >= 1: the floor slab is taken off the girder's
// depth (a slab thicker than the girder leaves the weight at 0).
void CalcRC(int memb, int shape, int mat, float p0, float p1, int slab, float& w, float& ga, float& gi,
            float& gas);

// Steel.  memb 0 column, other girder; shape 0 H about its strong axis (p0
// H, p1 B, p2 tw, p3 tf, p4 r), 1 the same about the weak axis, 2 box (H, B,
// t, corner radius R), 3 pipe (D, t); sizes in 0.1 mm; fill 1: box or pipe
// filled with concrete.
void CalcS(int memb, int shape, float p0, float p1, float p2, float p3, float p4, int fill, float& w,
           float& ga, float& gi, float& gas);

} // namespace kv6
