// Sub-beams taken out of a floor-framing pattern for one load case, and the
// sub-beams those removals leave resting on nothing.
#include "common/SubBeamRemoval.h"

#include "common/SubGrid.h"

#include <gtest/gtest.h>

namespace {

// A pattern of 3 x 2 divisions (sub-grid points i + 5 j, i 0..4, j 0..3)
// with no sub-beams.
kv::SubFrame Grid() {
    kv::SubFrame p{};
    p.Data[kv::kSubCountX] = 3;
    p.Data[kv::kSubCountX + 1] = 2;
    for (auto& b : p.Beam) {
        b.fill(0);
        b[kv::kSubBeamMark] = -1;
    }
    return p;
}

void Put(kv::SubFrame& p, int k, int from, int to, int mark, int level = 0) {
    p.Beam[static_cast<std::size_t>(k)] = {
        static_cast<int16_t>(from), static_cast<int16_t>(to), static_cast<int16_t>(mark), 0, 0, 0, 0, 0, -1,
        static_cast<int16_t>(level)};
    ++p.Data[20];
}

bool Kept(const kv::SubFrame& p, int k) {
    return p.Beam[static_cast<std::size_t>(k)][kv::kSubBeamMark] >= 0;
}

// Two sub-beams along row 1 that meet at an inner point and run on to the
// borders stand as one line; a crossing one resting on them stays too.
TEST(SubBeamRemoval, ALineOfSubBeamsRestsOnItsFarEnds) {
    kv::SubFrame p = Grid();
    Put(p, 0, 5, 7, 1);   // (0,1)..(2,1)
    Put(p, 1, 7, 9, 1);   // (2,1)..(4,1)
    Put(p, 2, 2, 7, 0);   // (2,0)..(2,1), onto the line
    Put(p, 3, 16, 18, 0); // row 3 border line: never needs support
    kv::RemoveSubBeamsWithout(
        p, [](int mark) { return mark == 1; }, kv::TSubBeamRest::AcrossOrLine);
    EXPECT_TRUE(Kept(p, 0));
    EXPECT_TRUE(Kept(p, 1));
    EXPECT_FALSE(Kept(p, 2));
    EXPECT_FALSE(Kept(p, 3));
    EXPECT_EQ(p.Data[20], 2);
}

// Taking out a carrier takes out what rested on it; a cantilever needs only
// its root, and a line loses its support when its continuation goes.
TEST(SubBeamRemoval, WhatRestsOnARemovedSubBeamGoesToo) {
    kv::SubFrame p = Grid();
    Put(p, 0, 5, 9, 2);     // row 1, border to border: refused
    Put(p, 1, 1, 6, 1);     // column 1 from the bottom border up onto it
    Put(p, 2, 7, 17, 1);    // column 2 from it up to the top border
    Put(p, 3, 3, 13, 1, 1); // column 3 cantilever from the bottom border
    kv::RemoveSubBeamsWithout(
        p, [](int mark) { return mark == 1; }, kv::TSubBeamRest::AcrossOrLine);
    EXPECT_FALSE(Kept(p, 0));
    EXPECT_FALSE(Kept(p, 1));
    EXPECT_FALSE(Kept(p, 2));
    EXPECT_TRUE(Kept(p, 3));
    EXPECT_EQ(p.Data[20], 1);
    // The same pattern with nothing refused stays whole.
    kv::SubFrame q = Grid();
    Put(q, 0, 5, 9, 1);
    Put(q, 1, 1, 6, 1);
    kv::RemoveSubBeamsWithout(
        q, [](int) { return true; }, kv::TSubBeamRest::AcrossOrLine);
    EXPECT_TRUE(Kept(q, 0) && Kept(q, 1));

    kv::SubFrame r = Grid();
    Put(r, 0, 5, 7, 1);
    Put(r, 1, 7, 9, 2);
    EXPECT_EQ(kv::RemoveSubBeam(r, 1, kv::TSubBeamRest::AcrossOrLine), 0);
    EXPECT_EQ(kv::RemoveSubBeam(r, 0, kv::TSubBeamRest::AcrossOrLine), -1);
    EXPECT_EQ(r.Data[20], 0);
}

// Where only a sub-beam across an end supports it, two sub-beams that meet
// end to end at an inner point rest on nothing there: once any removal is
// made they go too, while a line crossed at the joint stays.
TEST(SubBeamRemoval, OnlyASubBeamAcrossSupportsWhereTheLineDoesNotCount) {
    kv::SubFrame p = Grid();
    Put(p, 0, 5, 7, 1);   // (0,1)..(2,1)
    Put(p, 1, 7, 9, 1);   // (2,1)..(4,1)
    Put(p, 2, 16, 18, 0); // refused, elsewhere
    kv::RemoveSubBeamsWithout(
        p, [](int mark) { return mark == 1; }, kv::TSubBeamRest::Across);
    EXPECT_FALSE(Kept(p, 0));
    EXPECT_FALSE(Kept(p, 1));
    EXPECT_EQ(p.Data[20], 0);

    kv::SubFrame q = Grid();
    Put(q, 0, 5, 7, 1);
    Put(q, 1, 7, 9, 1);
    Put(q, 2, 2, 17, 1);  // column 2 from border to border, through the joint
    Put(q, 3, 16, 18, 0); // refused
    kv::RemoveSubBeamsWithout(
        q, [](int mark) { return mark == 1; }, kv::TSubBeamRest::Across);
    EXPECT_TRUE(Kept(q, 0) && Kept(q, 1) && Kept(q, 2));
    EXPECT_FALSE(Kept(q, 3));

    // The same two without a crossing: one removed by hand leaves the other
    // resting on nothing at the joint.
    kv::SubFrame r = Grid();
    Put(r, 0, 5, 7, 1);
    Put(r, 1, 7, 9, 1);
    Put(r, 2, 16, 18, 1);
    EXPECT_EQ(kv::RemoveSubBeam(r, 2, kv::TSubBeamRest::Across), 0);
    EXPECT_EQ(kv::RemoveSubBeam(r, 2, kv::TSubBeamRest::AcrossOrLine), -1);
}

} // namespace
