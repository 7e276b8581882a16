// The shared floor-framing editing reads the marks and loads of the lists
// its edition hands it, never another edition's.
#include "common/gui/SubFrameEdit.h"

#include "common/SubGrid.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class TListsOfTest final : public kv::TFramingLists {
public:
    const QStringList& SubBeamNames() const override { return SubBeams; }
    const QStringList& SlabNames() const override { return Slabs; }
    std::span<const kv::BeamLoad> MemberLoads() const override { return Loads; }
    int32_t& LastSubBeamMark() const override { return LastBeam; }
    int32_t& LastSlabMark() const override { return LastSlab; }

    QStringList SubBeams{"B1;0", "B2;1"};
    // The empty middle entry is a row that exists but names no slab, a different case from an
    // index past the end.
    QStringList Slabs{"S1;0", "", "S3;2"};
    std::vector<kv::BeamLoad> Loads = std::vector<kv::BeamLoad>(3);
    // The accessors are const yet hand out a writable reference, which compiles only because these
    // two marks are mutable.
    mutable int32_t LastBeam = 1;
    mutable int32_t LastSlab = 2;
};

TEST(FramingEditTest, DefaultMarksComeFromTheGivenLists) {
    TListsOfTest lists;
    kv::SubFrame pattern{};
    kv::SubFrameWork work{};
    int32_t modified = 0;
    kv::TSubFrameEdit edit(pattern, work, modified, lists);
    EXPECT_EQ(edit.DefaultSubBeamMark(), 1);
    EXPECT_EQ(edit.DefaultSlabMark(), 2);
    // An empty slab entry or a row beyond the list is no default.
    lists.LastSlab = 1;
    EXPECT_EQ(edit.DefaultSlabMark(), -1);
    // The sub-beam list has rows 0 and 1, so 2 is the first index past its end.
    lists.LastBeam = 2;
    EXPECT_EQ(edit.DefaultSubBeamMark(), -1);
}

TEST(FramingEditTest, SubBeamInputTakesOnlyLoadsOfTheGivenList) {
    TListsOfTest lists;
    kv::SubFrame pattern{};
    kv::SubFrameWork work{};
    int32_t modified = 0;
    kv::TSubFrameEdit edit(pattern, work, modified, lists);
    kv::TSubFrameEdit::EmptyPattern(pattern);
    // The four corners of one bay of 6000 by 4000, listed along x first and then along y.
    work.MainGrid = {kv::SinglePoint{0, 0}, {6000, 0}, {0, 4000}, {6000, 4000}};
    pattern.Data[kv::kSubCountX] = 1;
    ASSERT_TRUE(edit.Build());
    kv::TBoxAnswerer boxes;
    ASSERT_EQ(edit.PlaceSubBeams(true, 1, 0, edit.CountY() + 1, 0), 1);
    edit.SelectAll();
    // Exactly one beam must be selected, or front() below would be undefined or might name another
    // beam.
    ASSERT_EQ(edit.SelectedBeams().size(), 1u);
    const int k = edit.SelectedBeams().front();

    kv::TSubBeamAttrs attrs;
    attrs.bLoad = true;
    // Three loads have the indices 0 to 2, so this is the highest one accepted.
    attrs.Temp[5] = 2; // within the three loads
    edit.ApplySubBeamInput(attrs);
    EXPECT_EQ(pattern.Beam[k][kv::kSubBeamLoad], 2);
    // The first index past the end. The beam keeps the 2 from the input before, so a refused load
    // leaves the old value rather than clearing it; without that first input this could not be
    // seen.
    attrs.Temp[5] = 3; // beyond them: not taken
    edit.ApplySubBeamInput(attrs);
    EXPECT_EQ(pattern.Beam[k][kv::kSubBeamLoad], 2);
}

} // namespace
