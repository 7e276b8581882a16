// The girders the section design leaves out beside the shear walls, and
// the girder exports' rules they are found by.
#include "model/WallGirders.h"

#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace kv6 {

QString WallGirderReason() {
    return QStringLiteral("耐震壁の上下の梁は耐震壁と一体として扱い、断面検定を行わない");
}

namespace {

// Bounds-checked read of the loaded frame. A position or floor outside the table gives -1, the
// value that also stands for no girder, so callers need no range test of their own; item is not
// checked.
int32_t FrameAt(int p, int f, int item) {
    if (p < 0 || p >= kMaxAxis || f < 0 || f >= kMaxFloor) return -1;
    return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)]
                    [static_cast<std::size_t>(item)];
}

} // namespace

bool GirderSpanStartsAt(int p, int f) {
    // A girder that runs over several bays is taken once, at the point where its continuity item
    // is 0; the points that carry it on are passed over.
    return FrameAt(p, f, kFrameBeam) != -1 && FrameAt(p, f, kFrameContinuity) == 0;
}

int GirderEntryOfKind(const QString& entry, int kind) {
    // An entry without a number becomes -1 and leaves by the same test as a number outside the
    // list.
    const int t = kv::TryListEntryNumber(entry).value_or(-1);
    if (t < 0 || t >= kListCount) return -1;
    return BeamList[static_cast<std::size_t>(t)][0] == kind ? t : -1;
}

bool GirderBarsKnown(const std::array<int16_t, 45>& it) {
    // Item 8 is compared after taking off 10: with nHiBarMat = 5 a value of 15 still passes and 16
    // does not.
    return it[8] - 10 <= nHiBarMat;
}

bool WallGirderLeftOut(int kind, int16_t word14, int canti) {
    if (word14 != 1) return false;
    // The cantilever flag counts for kind 0 only: with word14 = 1 and canti = 1, kind 0 gives
    // false but kind 2 gives true.
    return kind == 2 || (kind == 0 && canti == 0);
}

QString FloorSectionName(int f, const QString& section) {
    QString name =
        f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] : QString();
    // Just one closing F is cut, so "2F" with "G1" gives "2G1", while a floor named "R" gives
    // "RG1".
    if (name.endsWith(QLatin1Char('F'))) name.chop(1);
    return name + section;
}

QString MemberRecordName(int f, const QString& section, const QString& frame, const QString& axis) {
    const QString floor =
        f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] : QString();
    return FloorSectionName(f, section) + QLatin1Char(':') + frame + QLatin1Char('/') + floor +
           QLatin1Char('/') + axis;
}

QStringList WallGirdersNotDesigned(int kind) {
    QStringList names;
    if (!QFile::exists(WorkFileName(kFramesFile)) || !QFile::exists(WorkFileName(kBeamWorkFile))) return names;
    kv::TBinaryFile w2(kv::TIOCheck::Remember);
    if (!w2.OpenRead(WorkFileName(kBeamWorkFile))) return names;
    const int nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    // Highest frame index, not the number of frames. With 3 as the last X axis and 2 as the last Y
    // axis it is 6: the X frames are 0..2 and the Y frames 3..6.
    const int frames = JikuKaiNum[0] + nY + 1;
    // The sections the export takes, "floor:name" as it keys them.
    QSet<QString> keys;
    // The names are gathered before the frames are walked, as BeamName holds one floor at a time.
    // The floor number in the key keeps a "G1" of one floor apart from the "G1" of another.
    for (int f = 0; f <= nF && f < kMaxFloor; ++f) {
        // A floor that cannot be read: no list, as without the frames.
        try {
            LoadFloor(f, 1);
        } catch (const kv::EInOutError&) {
            return names;
        }
        for (const QString& entry : BeamName) {
            const int t = GirderEntryOfKind(entry, kind);
            if (t >= 0 && GirderBarsKnown(BeamList[static_cast<std::size_t>(t)]))
                keys.insert(QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry));
        }
    }
    for (int w = 0; w <= frames; ++w) {
        // For a missing frame nothing is read and FrameData still holds the frame before it, so
        // going on would list those girders again.
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        const QString frame = JikuKaiName[static_cast<std::size_t>(xFrame ? kYAxisNameBase + w : w - nY - 1)];
        // LoadFrame sets nStepNum, so the limit is taken anew after each load.
        const int pEnd = std::min(nStepNum, kMaxAxis);
        for (int p = 0; p < pEnd; ++p)
            for (int f = 0; f <= nF && f < kMaxFloor; ++f) {
                if (!GirderSpanStartsAt(p, f)) continue;
                const int member = FrameAt(p, f, kFrameBeamNumber);
                const qint64 pos = qint64(member - 1) * kBeamRecordBytes;
                // Member numbers start at 1. A record that would reach past the end of the file is
                // skipped rather than read in part.
                if (member < 1 || pos + kBeamRecordBytes > w2.Size()) continue;
                w2.Seek(pos);
                const int16_t section = w2.ReadInt16();
                // The items are 16 bits wide, so word 14 lies 28 bytes into the record; item 0,
                // read just before, is the section kind that BeamWorkData stores.
                w2.Seek(pos + 2 * 14);
                const int16_t word14 = w2.ReadInt16();
                if (section != kind || !WallGirderLeftOut(kind, word14, FrameAt(p, f, kFrameCanti))) continue;
                const int nameIndex = FrameAt(p, f, kFrameBeamName);
                const QString sectionName =
                    nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
                if (!keys.contains(QString::number(f) + QLatin1Char(':') + sectionName)) continue;
                // Positions along an X frame are X axes and those along a Y frame are Y axes, the
                // reverse of the axis that names the frame.
                const QString axis = JikuKaiName[static_cast<std::size_t>((xFrame ? 0 : kYAxisNameBase) + p)];
                names << MemberRecordName(f, sectionName, frame, axis);
            }
    }
    return names;
}

} // namespace kv6
