#pragma once
// What the floor-framing editor reads of an edition's lists: the sub-beam
// and slab marks, the additional member loads, and the two marks it
// remembers between openings.  Each edition implements it over its own
// tables.
#include "common/Records.h"

#include <QStringList>
#include <cstdint>
#include <span>

namespace kv {

class TFramingLists {
public:
    virtual ~TFramingLists() = default;
    // Entries "name;row" of the sub-beam sections and of the slab marks.
    virtual const QStringList& SubBeamNames() const = 0;
    virtual const QStringList& SlabNames() const = 0;
    // The additional member loads (UserNum -1: an empty entry).
    virtual std::span<const BeamLoad> MemberLoads() const = 0;
    // The sub-beam and slab marks last chosen (-1 none).
    virtual int32_t& LastSubBeamMark() const = 0;
    virtual int32_t& LastSlabMark() const = 0;
};

} // namespace kv
