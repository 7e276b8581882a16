// The girders the section design leaves out beside the shear walls.
#include "model/WallGirders.h"

#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

#include <QFile>

namespace kv6 {

QString WallGirderReason() {
    return QStringLiteral("耐震壁の上下の梁は耐震壁と一体として扱い、断面検定を行わない");
}

QStringList WallGirdersNotDesigned(int kind) {
    QStringList names;
    if (!QFile::exists(WorkFileName(kFramesFile)) || !QFile::exists(WorkFileName(kBeamWorkFile))) return names;
    kv::TBinaryFile w2(kv::TIOCheck::Remember);
    if (!w2.OpenRead(WorkFileName(kBeamWorkFile))) return names;
    const int nY = JikuKaiNum[1], nF = JikuKaiNum[2];
    const int frames = JikuKaiNum[0] + nY + 1;
    const auto at = [](int p, int f, int item) {
        return FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)][static_cast<std::size_t>(item)];
    };
    for (int w = 0; w <= frames; ++w) {
        if (LoadFrame(w) == 0) continue;
        const bool xFrame = w <= nY;
        const QString frame = JikuKaiName[static_cast<std::size_t>(xFrame ? kYAxisNameBase + w : w - nY - 1)];
        const int pEnd = std::min(nStepNum, kMaxAxis);
        for (int p = 0; p < pEnd; ++p)
            for (int f = 0; f <= nF && f < kMaxFloor; ++f) {
                if (at(p, f, kFrameBeam) == -1 || at(p, f, kFrameContinuity) != 0) continue;
                const int member = at(p, f, kFrameBeamNumber);
                const qint64 pos = qint64(member - 1) * kBeamRecordBytes;
                if (member < 1 || pos + kBeamRecordBytes > w2.Size()) continue;
                w2.Seek(pos);
                const int16_t section = w2.ReadInt16();
                w2.Seek(pos + 2 * 14);
                const int16_t word14 = w2.ReadInt16();
                if (section != kind || word14 != 1) continue;
                // An RC cantilever is exported all the same.
                if (kind == 0 && at(p, f, kFrameCanti) != 0) continue;
                const int nameIndex = at(p, f, kFrameBeamName);
                const QString sectionName =
                    nameIndex >= 0 && nameIndex < WallName.size() ? WallName[nameIndex] : QString();
                QString floor = JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)];
                const QString floorName = floor;
                if (floor.endsWith(QLatin1Char('F'))) floor.chop(1);
                const QString axis = JikuKaiName[static_cast<std::size_t>((xFrame ? 0 : kYAxisNameBase) + p)];
                names << floor + sectionName + QLatin1Char(':') + frame + QLatin1Char('/') + floorName +
                             QLatin1Char('/') + axis;
            }
    }
    return names;
}

} // namespace kv6
