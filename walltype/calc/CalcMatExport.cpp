// The export files of the section-design hand-off: W81, the wall beams
// (two header lines, six lines a beam), and W82, the bearing walls (two
// header lines, four lines a wall).
#include "common/ListEntry.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "walltype/calc/CalcMat.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/Queries.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

constexpr int kExpMsgNoWallBars = 516;
// Grid point items of the detailed-output marks.
constexpr int kExpNodeMatBeamX = 15, kExpNodeMatBeamY = 16, kExpNodeMatWallX = 18, kExpNodeMatWallY = 19;
// KaiRslt item: the storey's minimum shear bar ratio (%).
constexpr int kExpShearBar = 35;

// JikuKaiNum holds the last axis number of each direction, counted from 0, hence the + 2: last
// axes 3 and 2 give 4 + 3 = 7 frames. The cap keeps a frame number valid as an index of FrameNo.
int ExpFrameCount() {
    return std::min(JikuKaiNum[0] + JikuKaiNum[1] + 2, kFrameCount);
}
// Frames are numbered through both directions, X-direction first. With LastAxis(1) = 3, frames
// 0..3 run in X, and frame 4 is the first Y-direction frame, on axis 4 - 3 - 1 = 0.
bool ExpIsYFrame(int f) {
    return f > LastAxis(1);
}
// The axis a frame lies on, and its name.
int ExpFrameAxis(int f) {
    return ExpIsYFrame(f) ? f - LastAxis(1) - 1 : f;
}
QString ExpAxisName(int i) {
    return i >= 0 && i < kAxisNameCount ? JikuKaiName[static_cast<std::size_t>(i)] : QString();
}
// A Y-direction frame stands on an X axis, whose names start at 0 of the list; an X-direction
// frame stands on a Y axis, named from kYAxisNameBase on. ExpPositionName takes the opposite
// group, since positions count the axes that cross the frame.
QString ExpFrameAxisName(int f) {
    return ExpIsYFrame(f) ? ExpAxisName(ExpFrameAxis(f)) : ExpAxisName(kYAxisNameBase + f);
}
// The axis at a position of the frame.
QString ExpPositionName(int f, int pos) {
    return ExpIsYFrame(f) ? ExpAxisName(kYAxisNameBase + pos) : ExpAxisName(pos);
}
QString ExpFloorName(int k) {
    return ExpAxisName(kFloorNameBase + k);
}

QString ExpNum(double v) {
    return kv::FloatToStr(v);
}

// The correction factor as exported: raised to 1.0 when MatOpt asks.
QString ExpFactorText(float factor) {
    if (factor < 1.0f && MatOpt[kMatFactorFloor] > 0) factor = 1.0f;
    return kv::FormatFloat("%5.2f", factor);
}

// Options 0..10 run together without a separator, so a digit keeps its place only while each value
// stays within 0..9.
QString ExpGradeDigits() {
    QString s;
    for (int i = 0; i <= 10; ++i) s += QString::number(MatOpt[static_cast<std::size_t>(i)]);
    return s;
}

// Per floor: Fc, RC unit weight (kN/m3) and the lightweight flag, from the
// floor headers.
struct ExpTFloorData {
    // Indexed by floor, filled for 0..TopFloor(). The wall export sets Fc and Light only and
    // leaves Weight at 0.
    std::array<float, kMaxFloor> Fc{}, Weight{}, Light{};
};

// Calls f(start, segment number j) for the segments of frame level g.
template <class Fn> void ExpSegments(int frame, int g, Fn&& fn) {
    // Segments count from 1 and carry only their length, so the start is summed up on the way:
    // lengths 1000 and 2500 call fn(0, 1) and fn(1000, 2). A return inside fn skips just that
    // segment; the sum goes on.
    const int c = SegCount(frame, g);
    float x = 0;
    for (int j = 1; j <= c; ++j) {
        fn(x, j);
        x += static_cast<float>(GetFrameSeg(frame, g, j, 1));
    }
}

} // namespace

// Every line, the last one included, ends in CR LF. The lines are dropped after writing, and both
// exports also clear them on entry, so a run that broke off leaves nothing behind for the next
// file.
void TCalcMat::WriteExport() {
    QByteArray bytes;
    for (const QString& l : fLines) bytes += kv::ToAnsi(l) + "\r\n";
    kv::TBinaryFile f;
    f.Create(ExpFileName);
    f.WriteBytes(bytes);
    f.Close();
    fLines.clear();
}

// Works in two passes because the section tables are loaded floor by floor, while the beams are
// written frame by frame: the first pass keeps the section lines of all floors and sets the detail
// marks, the second looks them up. The result counts the beams written, which can be fewer than
// nWallBeam.
int TCalcMat::ExpWallBeam() {
    fLines.clear();
    const int n = TopFloor();
    const bool all = MatOpt[kMatDetailAll] == 1;
    // Set afresh on each export, so a mark from an earlier run does not survive a change of the
    // options or of the grid point marks.
    for (int g = 1; g <= nWallBeam; ++g) WallBeamItem(g, kWbDetail) = all ? 1 : 0;

    // 2, 3: the section lines of every floor, and the designated beams.
    QStringList keys, sections;
    ExpTFloorData fd;
    for (int B = 0; B <= n; ++B) {
        // Must come before KaiBasic, BeamName and BeamList are read: they hold the floor loaded
        // last.
        LoadFloor(B, 1);
        const auto b = static_cast<std::size_t>(B);
        fd.Fc[b] = KaiBasic[kBasicFc];
        // Stored in hundredths: 2400 becomes 24 kN/m3.
        fd.Weight[b] = static_cast<float>(KaiBasic[kBasicWeightRC] * 0.01);
        fd.Light[b] = KaiBasic[kBasicLightConcrete];
        for (const QString& entry : BeamName) {
            const int F = kv::TryListEntryNumber(entry).value_or(-1);
            if (F < 0 || F >= kListCount) continue;
            auto& row = BeamList[static_cast<std::size_t>(F)];
            // row is a reference, so the default of 2000 goes into the loaded table as well as
            // into the export. It must precede the copies below, which then take over an item 15
            // that is already filled in.
            for (int i : {15, 16, 17})
                if (row[static_cast<std::size_t>(i)] == 0) row[static_cast<std::size_t>(i)] = 2000;
            // Item 18 above 0 makes 13, 14 and 17 follow 9, 10 and 15; the value 2 makes 11, 12
            // and 16 follow too. With item 15 = 1500, item 17 = 0 and item 18 = 1, item 17 first
            // becomes 2000 and then 1500.
            if (row[18] > 0) {
                row[13] = row[9];
                row[14] = row[10];
                row[17] = row[15];
            }
            if (row[18] == 2) {
                row[11] = row[9];
                row[12] = row[10];
                row[16] = row[15];
            }
            QStringList line = {ExpNum(row[2] / 10.0), ExpNum(row[3] / 10.0)};
            for (int i = 7; i <= 17; ++i) line << QString::number(row[static_cast<std::size_t>(i)]);
            line << QString::number(row[19]) << QString::number(row[18]);
            // The floor number is part of the key because the same section name may stand for
            // different sizes on different floors. keys and sections grow together, so an index
            // found in one is valid in the other.
            keys << QString::number(B) + QLatin1Char(':') + kv::ListEntryName(entry);
            sections << line.join(QLatin1Char(' '));
        }
        // With everything in detail the marks are already 1; only the search for marked grid
        // points is skipped, after the floor's sections have been collected.
        if (all) continue;
        for (int f = 0; f < ExpFrameCount(); ++f) {
            if (FrameNo[static_cast<std::size_t>(f)] <= 0) continue;
            ExpSegments(f, B, [&](float, int j) {
                const int E = GetFrameSeg(f, B, j, 6);
                if (E <= 0 || E > nWallBeam) return;
                const int F = WallBeamItem(E, 5);
                const int w = ExpFrameAxis(f);
                if (F < 0 || w < 0 || w >= kMaxAxis) return;
                // NodeInfo is indexed by X axis, then Y axis, so the frame's axis and the position
                // change places with the direction. The last axis of the direction is not looked
                // up.
                const bool marked = ExpIsYFrame(f)
                                        ? F < JikuKaiNum[1] && NodeInfo[w][F][kExpNodeMatBeamY] > 0
                                        : F < JikuKaiNum[0] && NodeInfo[F][w][kExpNodeMatBeamX] > 0;
                if (marked) WallBeamItem(E, kWbDetail) = 1;
            });
        }
    }

    // 4: the header.
    fLines << ExpGradeDigits();
    fLines << QStringLiteral("0 0 ") + ExpNum(MatOpt[kMatBeamShearN] / 100.0) + QStringLiteral(" 1 0.15");

    // 5: the beams, frame by frame, floor by floor.
    int count = 0;
    for (int f = 0; f < ExpFrameCount(); ++f) {
        // LoadFrame fills what FindFrameMember, WallName and FrameData give below, so a frame that
        // does not load is passed over whole.
        if (FrameNo[static_cast<std::size_t>(f)] <= 0 || !LoadFrame(f)) continue;
        for (int B = 0; B <= n; ++B) {
            const auto b = static_cast<std::size_t>(B);
            ExpSegments(f, B, [&](float c, int j) {
                const int E = GetFrameSeg(f, B, j, 6);
                if (E <= 0 || E > nWallBeam) return;
                const int M = FindFrameMember(B, c, true);
                if (M < 0 || M >= WallName.size()) return;
                const QString section = WallName[M];
                // Has to be built exactly as in the first pass. A beam whose section is not in its
                // floor's list is left out before the count, so the count matches the groups of
                // lines written.
                const qsizetype key = keys.indexOf(QString::number(B) + QLatin1Char(':') + section);
                if (key < 0) return;
                ++count;
                // Used as an index of FrameData, hence the clamp.
                const int pos = std::clamp(WallBeamItem(E, 5), 0, kMaxAxis - 1);
                // A: the name of a detailed beam.
                fLines << (WallBeamItem(E, kWbDetail) == 1
                               ? GetKaiName(B, section) + QLatin1Char(':') + ExpFrameAxisName(f) +
                                     QLatin1Char('/') + ExpFloorName(B) + QLatin1Char('/') +
                                     ExpPositionName(f, pos) + QLatin1Char('(') + QString::number(E) +
                                     QLatin1Char(')')
                               : QStringLiteral("/"));
                // B: identification.
                const int snow = WallBeamItem(E, 18) != 0 ? SnowOpt[kSnowKind] : 0;
                fLines << QStringList{QString::number(
                                          FrameData[static_cast<std::size_t>(pos)][b][kFpSection]),
                                      QString::number(ExpIsYFrame(f) ? 1 : 0),
                                      QString::number(ExpFrameAxis(f)),
                                      QString::number(B),
                                      QString::number(pos),
                                      QString::number(E),
                                      QString::number(WallBeamItem(E, 4)),
                                      QString::number(snow)}
                              .join(QLatin1Char(' '));
                // C: the section.
                fLines << sections[key];
                // D: length, concrete and cover; items 1..6 are not used.
                std::array<float, 11> d{};
                d[0] = static_cast<float>(WallBeamItem(E, 2));
                d[7] = fd.Fc[b];
                d[8] = fd.Weight[b];
                d[9] = static_cast<float>(MatOpt[B == 0 ? kMatCoverBase : kMatCover] * 0.01);
                // Flags 0 and 1 are written as 0.1 and 1.1 here; the wall export rounds the same
                // sum to 0 or 1.
                d[10] = fd.Light[b] + 0.1f;
                fLines << GetRealText(d, 10);
                // E: long-term set (with the foundation set on a foundation
                // beam), seismic moments at the wall faces and the shear.
                std::array<float, 10> e{};
                const bool foundation = WallBeamItem(E, 19) == 1;
                // Items 45..49, plus 70..74 on a foundation beam: 30 in item 45 and 12 in item 70
                // give 42. e[6] is not filled and goes out as 0.
                for (int i = 0; i < 5; ++i)
                    e[static_cast<std::size_t>(i)] =
                        BeamValue(E, 45 + i) + (foundation ? BeamValue(E, 70 + i) : 0.0f);
                e[5] = BeamValue(E, 52);
                e[7] = BeamValue(E, 53);
                // With item 23 above 0 the larger of items 92 and 93 replaces item 54. The one
                // value fills both shear places.
                const float qe =
                    WallBeamItem(E, 23) > 0 ? std::max(BeamValue(E, 92), BeamValue(E, 93)) : BeamValue(E, 54);
                e[8] = e[9] = qe;
                // The index given is the last one, so 9 writes ten values; the correction factor
                // follows as the eleventh.
                fLines << GetRealText(e, 9) + QLatin1Char(' ') + ExpFactorText(BeamValue(E, 44));
                // F: the snow set.
                std::array<float, 5> s{};
                for (int i = 0; i < 5; ++i) s[static_cast<std::size_t>(i)] = BeamValue(E, 60 + i);
                fLines << GetRealText(s, 4);
            });
        }
    }
    WriteExport();
    return count;
}

// Row C of the storey data belongs to the walls standing on floor C - 1, and the files carry the
// floor number. Walls without bars go to UncheckedWalls instead of the file and are not in the
// returned count.
int TCalcMat::ExpWallCol() {
    fLines.clear();
    UncheckedWalls.clear();
    const int n = TopFloor();
    const bool all = MatOpt[kMatDetailAll] == 1;
    for (int w = 1; w <= nWallCol; ++w) WallColItem(w, kWallDetail) = all ? 1 : 0;

    // 1: the floors' concrete and the designated walls.
    ExpTFloorData fd;
    for (int C = 0; C <= n; ++C) {
        LoadFloor(C, 1);
        const auto c = static_cast<std::size_t>(C);
        fd.Fc[c] = KaiBasic[kBasicFc];
        fd.Light[c] = KaiBasic[kBasicLightConcrete];
        // Floor C carries the walls of row C + 1, so the top floor has none to mark; its concrete
        // is still needed and is read above.
        if (all || C >= n) continue;
        for (int f = 0; f < ExpFrameCount(); ++f) {
            if (FrameNo[static_cast<std::size_t>(f)] <= 0) continue;
            ExpSegments(f, C + 1, [&](float x, int j) {
                const int V = GetFrameSeg(f, C + 1, j, 4);
                if (GetFrameSeg(f, C + 1, j, 2) != 1 || V <= 0 || V > nWallCol) return;
                const int K = FindFrameAxis(f, 0, x);
                const int a = ExpFrameAxis(f);
                if (K < 0 || K >= kMaxAxis || a < 0 || a >= kMaxAxis) return;
                if ((ExpIsYFrame(f) ? NodeInfo[a][K][kExpNodeMatWallY] : NodeInfo[K][a][kExpNodeMatWallX]) >
                    0)
                    WallColItem(V, kWallDetail) = 1;
            });
        }
    }

    // 2: the rule codes of every storey row.
    std::array<std::array<int, 4>, kMaxFloor> R{};
    // Four codes a row: 0 and 1 serve walls whose item 6 lies in 1..1000, 2 and 3 the others. All
    // start at 1, and the rules below only overwrite, so a later call wins where two meet.
    for (auto& r : R) r.fill(1);
    // Rows outside the building are ignored, because the patterns below may reach past it when a
    // taller building is assumed.
    const auto set = [&](int row, std::initializer_list<int> items, int v = 2) {
        if (row < 0 || row > n) return;
        for (int i : items) R[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] = v;
    };
    int r1 = -1, r2 = -1;
    for (int k = 0; k < n; ++k) {
        if (KaiKind[static_cast<std::size_t>(k)][kKaiKindFloor] == 0) set(k + 1, {0, 2, 3});
        if (KaiKind[static_cast<std::size_t>(k)][kKaiKindFloor] == 1) {
            if (r1 < 0) r1 = k + 1;
            r2 = k + 1;
        }
    }
    if (r1 > 0) {
        // The storey count picks the pattern; an assumed taller building raises it: two general
        // storeys with w = 3 are treated as N = 4. One storey, or more than five, matches no
        // pattern and keeps the codes set so far.
        int N = r2 - r1 + 1;
        const int w = GlobalOpt[kOptStoreys];
        if (w > 0 && w <= 4 && N < w + 1) N = w + 1;
        if (N == 2) {
            set(r2, {2});
            set(r1, {2});
        } else if (N == 3 || N == 4) {
            set(r2, {2});
            if (r2 >= 2) set(r2 - 1, {0, 2});
            set(r1, {0, 2, 3});
            if (N == 4) set(r1 + 1, {0, 2, 3});
        } else if (N == 5) {
            set(r2, {2});
            // Five storeys in rows 1..5 end as follows: row 5 has code 2 at 2; row 4 codes 0 and
            // 2; rows 3 and 2 codes 0, 2 and 3; row 1 codes 0 to 2 at 2 and code 3 at 3.
            if (r2 >= 2) set(r2 - 1, {0, 2});
            if (r2 >= 3) set(r2 - 2, {0, 2});
            set(r1 + 2, {0, 2, 3});
            set(r1 + 1, {0, 2, 3});
            set(r1, {0, 1, 2});
            set(r1, {3}, 3);
        }
    }

    // 3: the header.
    fLines << ExpGradeDigits();
    fLines << ExpNum(MatOpt[kMatWallShearN] / 100.0);

    // 4: the walls of every storey.
    int count = 0;
    for (int f = 0; f < ExpFrameCount(); ++f) {
        if (FrameNo[static_cast<std::size_t>(f)] <= 0 || !LoadFrame(f)) continue;
        for (int C = 1; C <= n; ++C) {
            const int segs = SegCount(f, C);
            float x = 0;
            for (int j = 1; j <= segs; ++j) {
                // The start is kept and x moved on before any continue, so segments that are
                // skipped still shift the ones after them.
                const float start = x;
                x += static_cast<float>(GetFrameSeg(f, C, j, 1));
                const int V = GetFrameSeg(f, C, j, 4);
                if (GetFrameSeg(f, C, j, 2) != 1 || V <= 0 || V > nWallCol) continue;
                const int K = std::max(FindFrameAxis(f, 0, start), 0);
                const QString position = ExpFrameAxisName(f) + QLatin1Char('/') + ExpFloorName(C - 1) +
                                         QLatin1Char('/') + ExpPositionName(f, K) + QLatin1Char('(') +
                                         QString::number(V) + QLatin1Char(')');
                const auto c = static_cast<std::size_t>(C);
                // The order is that of the record fields filled below: NL, NE, QE, METop,
                // MEBottom.
                std::array<float, 5> v = {WallValue(V, 22), WallValue(V, 30), WallValue(V, 27),
                                          WallValue(V, 29), WallValue(V, 28)};
                // Takes shear times distance off both moments, 0.001 turning mm into m. With q =
                // 100, KaiLevel[c] = 600 and item 13 = 400, the top moment loses (600 - 200) *
                // 0.001 * 100 = 40; KaiLevel[c - 1] = 500 takes 25 off the bottom one.
                if (MatOpt[kMatFaceMoment] == 1) {
                    const float q = v[2];
                    v[3] -= (KaiLevel[c] - static_cast<float>(WallColItem(V, 13)) / 2.0f) * 0.001f * q;
                    v[4] -= q * (KaiLevel[c - 1] / 2.0f) * 0.001f;
                }
                std::array<int, 7> bars{};
                if (!GetWallBar(WallColItem(V, 0), WallColItem(V, 3), bars)) {
                    // Reported and left out: its checks read not computed
                    // (-1), and the other walls are checked as usual.  It is
                    // still listed with the results, its checks not computed.
                    AddCheckMessage(kExpMsgNoWallBars, 2, f, C - 1, K);
                    for (int item : {34, 35, 36}) {
                        const float none = -1.0f;
                        // Copies the bits of the float, since these items are read back as floats;
                        // a plain assignment would convert the value to the item's own type.
                        std::memcpy(&WallColItem(V, item), &none, 4);
                    }
                    TMatWallRec r;
                    // One byte less than the field, leaving room for a closing zero.
                    const QByteArray name = kv::ToAnsi(position).left(kMatNameBytes - 1);
                    std::memcpy(r.Head.Name.data(), name.constData(), static_cast<std::size_t>(name.size()));
                    r.Head.Id = {0,
                                 static_cast<int16_t>(ExpIsYFrame(f) ? 1 : 0),
                                 static_cast<int16_t>(ExpFrameAxis(f)),
                                 static_cast<int16_t>(C - 1),
                                 static_cast<int16_t>(K),
                                 static_cast<int16_t>(V)};
                    // Everything is set to not computed first; the size, concrete and forces known
                    // without the program are then put over it, so this order matters.
                    r.S.fill(-1.0f);
                    r.T.fill(-1.0f);
                    r.I.fill(-1);
                    r.G.fill(-1);
                    r.T[TMatWallRec::kTWidth] = static_cast<float>(WallColItem(V, 0));
                    r.T[TMatWallRec::kTDepth] = static_cast<float>(WallColItem(V, 15));
                    r.T[TMatWallRec::kTFc] = fd.Fc[c];
                    r.I[TMatWallRec::kIConcrete] = static_cast<int16_t>(std::lround(fd.Light[c] + 0.1f));
                    r.T[TMatWallRec::kTNL] = v[0];
                    r.T[TMatWallRec::kTNE] = v[1];
                    r.T[TMatWallRec::kTQE] = v[2];
                    r.T[TMatWallRec::kTMETop] = v[3];
                    r.T[TMatWallRec::kTMEBottom] = v[4];
                    UncheckedWalls.push_back(r.ToBytes());
                    continue;
                }
                ++count;
                fLines << (WallColItem(V, kWallDetail) == 1 ? position : QStringLiteral("/"));
                fLines << QStringList{QStringLiteral("0"),
                                      QString::number(ExpIsYFrame(f) ? 1 : 0),
                                      QString::number(ExpFrameAxis(f)),
                                      QString::number(C - 1),
                                      QString::number(K),
                                      QString::number(V)}
                              .join(QLatin1Char(' '));
                // Picks the pair of rule codes. For codes 2, 2, 2, 3 in the row, an item 6 of 500
                // writes 2 2, while 0 or 1200 writes 2 3.
                const int open = WallColItem(V, 6);
                const auto& rc = R[c];
                QStringList line = {QString::number(WallColItem(V, 0)), QString::number(WallColItem(V, 15)),
                                    QString::number(std::lround(fd.Fc[c])),
                                    QString::number(std::lround(fd.Light[c] + 0.1f))};
                for (int i = 0; i < 6; ++i) line << QString::number(bars[static_cast<std::size_t>(i)]);
                line << QString::number(open >= 1 && open <= 1000 ? rc[0] : rc[2])
                     << QString::number(open >= 1 && open <= 1000 ? rc[1] : rc[3])
                     << QString::number(bars[6]);
                fLines << line.join(QLatin1Char(' '));
                // The ratio CheckWRC stores for the storey under the same item. Where that left 0,
                // as on a storey beyond its table, 0.15 is written.
                float pwMin = FloorResult(C, kExpShearBar);
                if (pwMin <= 0.01f) pwMin = 0.15f;
                fLines << GetRealText(v, 4) + QLatin1Char(' ') + ExpFactorText(WallValue(V, 38)) +
                              QLatin1Char(' ') + kv::FormatFloat("%5.2f", pwMin);
            }
        }
    }
    // Also reached when no wall was written; the file then holds the two header lines alone.
    WriteExport();
    return count;
}

} // namespace kvw2
