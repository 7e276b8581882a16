#pragma once
// The girders above and below the shear walls that the section design does
// not check: the stress stage marks every girder bounding a shear wall
// panel (girder data word 14 = 1), and the RC and SRC girder exports leave
// them out, since the wall takes the storey's shear there.  The report
// names them in the girder list and in the girders' check chapter.
//
// The rules the girder exports walk by live here, so that the export and
// the report's list of the girders it leaves out apply the same ones.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kv6 {

// The reason the report gives for them.
QString WallGirderReason();

// Whether the point (p, f) of the loaded frame starts a girder's design
// span (a girder there that does not continue one from the left).
bool GirderSpanStartsAt(int p, int f);

// The list number of a girder list entry of the loaded floor when its
// section is of kind `kind` (0 RC, 1 steel, 2 SRC); -1 otherwise.
int GirderEntryOfKind(const QString& entry, int kind);

// Whether the section-calculation program takes the RC or SRC girder
// section `it` (a list entry): its main bars within the bar table.
bool GirderBarsKnown(const std::array<int16_t, 45>& it);

// Whether a girder of section kind `kind` with W2 data word 14 and the
// cantilever flag `canti` is left out beside a shear wall: RC and SRC
// girders marked by the stress stage, an RC cantilever checked all the
// same, a steel girder always checked.
bool WallGirderLeftOut(int kind, int16_t word14, int canti);

// A floor's name without its "F", followed by the section name: "2G1".
QString FloorSectionName(int f, const QString& section);

// A member's name as its check record gives it:
// "floor-section:frame/floor/axis".
QString MemberRecordName(int f, const QString& section, const QString& frame, const QString& axis);

// The member names of the girders of section kind `kind` (0 RC, 2 SRC)
// that the section design leaves out as wall girders, frame by frame (the
// X frames first), floor by floor; a girder whose section the export does
// not take (not in its floor's list of the kind, or its bars unknown) is
// not among them.  Empty when the frames, the girder work file or a floor
// file are missing.  Loads the floors and then the frames one by one (the last of
// each stays loaded).
QStringList WallGirdersNotDesigned(int kind);

} // namespace kv6
