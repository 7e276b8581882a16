#pragma once
// The girders above and below the shear walls that the section design does
// not check: the stress stage marks every girder bounding a shear wall
// panel (girder data word 14 = 1), and the RC and SRC girder exports leave
// them out, since the wall takes the storey's shear there.  The report
// names them in the girder list and in the girders' check chapter.
#include <QString>
#include <QStringList>

namespace kv6 {

// The reason the report gives for them.
QString WallGirderReason();

// The member names ("section:frame/floor/axis", as the check records name
// them) of the girders of section kind `kind` (0 RC, 2 SRC) that the
// section design leaves out as wall girders, frame by frame (the X frames
// first), floor by floor; an RC cantilever is checked all the same.  Empty
// when the frames or the girder work file are missing.  Loads the frames
// one by one (FrameData holds the last one afterwards).
QStringList WallGirdersNotDesigned(int kind);

} // namespace kv6
