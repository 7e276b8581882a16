// KV6's lists as the shared floor-framing editor reads them.
#include "dialogs/SubFrameEdit.h"
#include "model/Globals.h"

namespace kv6 {

namespace {

class TKv6FramingLists final : public kv::TFramingLists {
public:
    const QStringList& SubBeamNames() const override { return SubBeamName; }
    const QStringList& SlabNames() const override { return SlabName; }
    // The span only views MemberLoad and copies nothing, so it must not outlive a change of that
    // storage.
    std::span<const kv::BeamLoad> MemberLoads() const override { return MemberLoad; }
    // Returns the global itself, so a mark written through the reference is kept for the next use,
    // even though the method is const.
    int32_t& LastSubBeamMark() const override { return nLastSubBeamMark; }
    int32_t& LastSlabMark() const override { return nLastSlabMark; }
};

} // namespace

kv::TFramingLists& Kv6FramingLists() {
    static TKv6FramingLists lists;
    return lists;
}

int TSubFrameEdit::DefaultSubBeamMark() {
    return kv::TSubFrameEdit::DefaultSubBeamMark(Kv6FramingLists());
}

int TSubFrameEdit::DefaultSlabMark() {
    return kv::TSubFrameEdit::DefaultSlabMark(Kv6FramingLists());
}

} // namespace kv6
