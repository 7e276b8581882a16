/*
 * Holds the result tables of the ultimate lateral capacity run and moves them to and from two work
 * files, one per grid point and one per story. InitExData prepares member tables, maps, story
 * heights and the general-floor range for a run; ClearExResults empties the results. WriteExRslt
 * and ReadExRslt walk the tables in the same nested order, and the files carry no sizes for the
 * fixed blocks, so a change in one needs the same change in the other. Both take the floor and
 * axis counts from the current model, which must therefore be the one the results belong to.
 */
#include "ultimate/ExResults.h"

#include "model/DataFile.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

TExStoryTable RsltEx{};
TExStoryDsTable RsltEx2{};
TExSummaryTable RsltEx3{};
TExNodeQTable ExNodeQ;
TExNodeNTable ExNodeN;
int16_t nExTop = 0;
std::vector<TExMemberMap> ExBeamMap;
std::vector<TExMemberMap> ExColMap;
std::array<int32_t, 2> nExMemb{};
std::array<int32_t, 2> nExSpring{};
// A view without data of its own: level 1 reads ExStoryHeight[0]. ExStoryH2 is a real array
// already indexed by level, with entry 0 left at 0.
const TExStoryHeights ExStoryH{};
std::array<float, kMaxFloor + 1> ExStoryH2{};

namespace {

constexpr uint8_t kKindGeneral = 1; // KaiKind byte 0 of a general floor

size_t Index(int i) {
    return static_cast<size_t>(i);
}

// Sizes the per-point tables to the current grid, every value 0.
void SizeNodeTables() {
    const size_t nx = Index(LastAxis(0) + 1), ny = Index(LastAxis(1) + 1);
    ExNodeQ.assign(nx, std::vector<std::array<std::array<float, 2>, kExNodeQValues>>(ny));
    ExNodeN.assign(nx, std::vector<std::array<std::array<int16_t, 2>, kExNodeNValues>>(ny));
    for (auto& column : ExNodeQ)
        for (auto& point : column)
            for (auto& pair : point) pair.fill(0.0f);
    for (auto& column : ExNodeN)
        for (auto& point : column)
            for (auto& pair : point) pair.fill(0);
}

// A file that does not hold what its own summary says ends the read as a
// read error of that file.
[[noreturn]] void ShortFile(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("結果ファイルが途中で終わっています。"),
                          f.FileName());
}

// A stored value that is no finite number: the results are damaged.
float FiniteSingle(kv::TBinaryFile& f) {
    // NaN and infinity are stopped here, before they can spread through later sums and
    // comparisons.
    const float v = f.ReadSingle();
    if (!std::isfinite(v))
        throw kv::EInOutError(kv::ioReadError, QStringLiteral("結果ファイルに数値でない値があります。"),
                              f.FileName());
    return v;
}

} // namespace

// Keeps the stored values when both tables already match the grid and otherwise rebuilds both as
// zeros. The row lengths are checked too, since a changed Y axis count leaves the outer size the
// same.
void FitExNodeTables() {
    const size_t nx = Index(LastAxis(0) + 1), ny = Index(LastAxis(1) + 1);
    bool fits = ExNodeQ.size() == nx && ExNodeN.size() == nx;
    for (size_t ix = 0; fits && ix < nx; ++ix) fits = ExNodeQ[ix].size() == ny && ExNodeN[ix].size() == ny;
    if (!fits) SizeNodeTables();
}

// Levels count from 1 while the array counts from 0; a level outside 1 to kMaxFloor gives 0
// instead of reading past the array.
float TExStoryHeights::operator[](int level) const {
    if (level <= 0 || level > kMaxFloor) return 0.0f;
    return ExStoryHeight[Index(level - 1)];
}

// s chooses the loading sign, 0 for the P tables and 1 for the N tables, and d the X or Y
// direction. The reference lets callers fill or clear the table itself.
QDTable& ExQDTable(int d, int s) {
    if (s == 0) return d == 0 ? QDTableXP : QDTableYP;
    return d == 0 ? QDTableXN : QDTableYN;
}

// An entry of -1 marks a member without a mapping. Maps whose size already fits are left
// untouched, so old entries survive unless the caller clears the maps first, as InitExData does.
void SizeExMaps() {
    TExMemberMap none;
    none.fill(-1);
    const size_t beams = Index(std::max(nW2Num, 0) + 1), cols = Index(std::max(nW3Num, 0) + 1);
    if (ExBeamMap.size() != beams) ExBeamMap.assign(beams, none);
    if (ExColMap.size() != cols) ExColMap.assign(cols, none);
}

void InitExData() {
    // The member tables keep floor 0's rows in a building without floors.
    const int n = std::max(TopFloor(), 0);
    const int m = std::max(LastAxis(0), LastAxis(1));
    // Five floors and a larger last axis of 8 give 8 x 6 + 1 = 49 beam rows and 9 x 5 + 1 = 46
    // column rows.
    WorkBeamEx.assign(Index(m * (n + 1) + 1), WorkForBeamEx{});
    WorkColEx.assign(Index((m + 1) * n + 1), WorkForColEx{});
    ExBeamMap.clear();
    ExColMap.clear();
    SizeExMaps();
    nExMemb.fill(0);
    nExSpring.fill(0);

    // Encased steel in beams or columns alone switches both record sizes to the longer layout, so
    // this must be settled before the sizes are taken.
    const bool src = DesignOptA[kDesSRCBeams] + DesignOptA[kDesSRCColumns] >= 1;
    bExSRC = src;
    nExBeamSize = TExBeamRec::Bytes(src);
    nExColSize = TExColRec::Bytes(src);

    // The lowest general floor is searched only for a building with a basement; otherwise, or when
    // no floor is general, the start stays 0.
    nExStep = 0;
    if (AddCond[kAddBasement] > 0)
        for (int f = 0; f <= n; ++f)
            if (KaiKind[Index(f)][kKaiKindFloor] == kKindGeneral) {
                nExStep = f;
                break;
            }
    // Falls back to the starting floor when the search down from n - 1 finds no general floor.
    // General floors 2 to 6 in a 7-floor building with a basement give nExStep = 2 and nExTop = 6.
    nExTop = static_cast<int16_t>(nExStep);
    for (int f = n - 1; f >= 0; --f)
        if (KaiKind[Index(f)][kKaiKindFloor] == kKindGeneral) {
            nExTop = static_cast<int16_t>(f);
            break;
        }

    // Clearing first keeps heights of a taller, earlier model from remaining above the current
    // top.
    ExStoryHeight.fill(0.0f);
    ExStoryH2.fill(0.0f);
    const bool plain = AddCond[kAddPlainHeight] == 1;
    for (int f = 0; f < n; ++f) {
        const float h = SpanLen[2][Index(f + 1)];
        // Half of each floor's level value corrects the story height, all in mm before the factor
        // 0.1. 3500 with 600 below and 500 above gives (3500 + 300 - 250) x 0.1 = 355 cm.
        ExStoryHeight[Index(f)] = (h + KaiLevel[Index(f)] / 2.0f - KaiLevel[Index(f + 1)] / 2.0f) * 0.1f;
        // KaiLevel2 is added after the conversion, so it is already in cm. The story above floor f
        // is stored at f + 1 here but at f in ExStoryHeight.
        ExStoryH2[Index(f + 1)] =
            plain ? 0.1f * h : 0.1f * h + KaiLevel2[Index(f)] / 2.0f - KaiLevel2[Index(f + 1)] / 2.0f;
    }
}

// The fixed tables are zeroed, but the curve and point tables lose their size as well.
// SizeNodeTables or FitExNodeTables must run before a point is indexed again.
void ClearExResults() {
    for (auto& story : RsltEx)
        for (auto& dir : story)
            for (auto& sign : dir) sign.fill(0.0f);
    for (auto& story : RsltEx2)
        for (auto& dir : story)
            for (auto& sign : dir) sign.fill(0);
    for (auto& dir : RsltEx3)
        for (auto& sign : dir) sign.fill(0);
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < 2; ++d) ExQDTable(d, s).clear();
    ExNodeQ.clear();
    ExNodeN.clear();
}

void WriteExRslt() {
    const int n = TopFloor();
    const size_t nx = Index(LastAxis(0) + 1), ny = Index(LastAxis(1) + 1);

    kv::TBinaryFile w63(kv::TIOCheck::Raise);
    w63.CreateAtomic(WorkFileName(kW63ExNode));
    for (size_t ix = 0; ix < nx; ++ix)
        for (size_t iy = 0; iy < ny; ++iy) {
            // A point the tables do not reach (they were sized for another
            // grid) is written as zeros, so the layout stays that of the model.
            const bool held = ix < ExNodeQ.size() && iy < ExNodeQ[ix].size();
            const bool heldN = ix < ExNodeN.size() && iy < ExNodeN[ix].size();
            for (int j = 0; j < kExNodeQValues; ++j)
                for (int s = 0; s < 2; ++s)
                    w63.WriteSingle(held ? ExNodeQ[ix][iy][Index(j)][Index(s)] : 0.0f);
            for (int j = 0; j < kExNodeNValues; ++j)
                for (int s = 0; s < 2; ++s)
                    w63.WriteInt16(heldN ? ExNodeN[ix][iy][Index(j)][Index(s)] : int16_t(0));
        }
    workfile::CloseWritten(w63);

    kv::TBinaryFile w65(kv::TIOCheck::Raise);
    w65.CreateAtomic(WorkFileName(kW65ExStory));
    // The file puts both loading signs of a value side by side, while the table keeps the sign as
    // the outer index.
    for (int f = 0; f <= n; ++f)
        for (int d = 0; d < 2; ++d)
            for (int k = 0; k < kExStoryValues; ++k)
                for (int s = 0; s < 2; ++s) w65.WriteSingle(RsltEx[Index(f)][Index(d)][Index(s)][Index(k)]);
    for (int f = 0; f <= n; ++f)
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < kExStoryDs; ++i)
                for (int s = 0; s < 2; ++s) w65.WriteInt16(RsltEx2[Index(f)][Index(d)][Index(s)][Index(i)]);
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < kExSummary; ++i) w65.WriteInt32(RsltEx3[Index(d)][Index(s)][Index(i)]);
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < 2; ++d) {
            // Summary entry 1 is the number of the last step, and the only record of the curve's
            // length. At 0 or below no block is written, and the reader skips it by the same test.
            const int last = RsltEx3[Index(d)][Index(s)][1];
            if (last <= 0) continue;
            const QDTable& table = ExQDTable(d, s);
            for (int step = 0; step <= last; ++step)
                for (int j = 0; j <= n; ++j) {
                    // Steps or rows the run did not fill are written as zeros:
                    // the reader takes the block's size from the last step.
                    const bool held = Index(step) < table.size() && Index(j) < table[Index(step)].size();
                    for (int c = 0; c < 4; ++c)
                        w65.WriteSingle(held ? table[Index(step)][Index(j)][Index(c)] : 0.0f);
                }
        }
    workfile::CloseWritten(w65);
}

void ReadExRslt() {
    const int n = TopFloor();
    try {
        // Clearing has to come before sizing, because it empties the point tables whose sizes
        // drive the read loops below.
        ClearExResults();
        SizeNodeTables();
        kv::TBinaryFile w63(kv::TIOCheck::Raise);
        workfile::OpenForRead(w63, WorkFileName(kW63ExNode));
        for (size_t ix = 0; ix < ExNodeQ.size(); ++ix)
            for (size_t iy = 0; iy < ExNodeQ[ix].size(); ++iy) {
                for (int j = 0; j < kExNodeQValues; ++j)
                    for (int s = 0; s < 2; ++s) ExNodeQ[ix][iy][Index(j)][Index(s)] = FiniteSingle(w63);
                for (int j = 0; j < kExNodeNValues; ++j)
                    for (int s = 0; s < 2; ++s) ExNodeN[ix][iy][Index(j)][Index(s)] = w63.ReadInt16();
            }
        w63.Cancel();

        kv::TBinaryFile w65(kv::TIOCheck::Raise);
        workfile::OpenForRead(w65, WorkFileName(kW65ExStory));
        for (int f = 0; f <= n; ++f)
            for (int d = 0; d < 2; ++d)
                for (int k = 0; k < kExStoryValues; ++k)
                    for (int s = 0; s < 2; ++s)
                        RsltEx[Index(f)][Index(d)][Index(s)][Index(k)] = FiniteSingle(w65);
        for (int f = 0; f <= n; ++f)
            for (int d = 0; d < 2; ++d) {
                auto& positive = RsltEx[Index(f)][Index(d)][0];
                // Value 23 of the positive sign is not kept from the file: it is overwritten with
                // value 1 once the whole block has been read.
                positive[23] = positive[1];
            }
        for (int f = 0; f <= n; ++f)
            for (int d = 0; d < 2; ++d)
                for (int i = 0; i < kExStoryDs; ++i)
                    for (int s = 0; s < 2; ++s)
                        RsltEx2[Index(f)][Index(d)][Index(s)][Index(i)] = w65.ReadInt16();
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s)
                for (int i = 0; i < kExSummary; ++i) RsltEx3[Index(d)][Index(s)][Index(i)] = w65.ReadInt32();
        const qint64 rowBytes = 4 * 4;
        for (int s = 0; s < 2; ++s)
            for (int d = 0; d < 2; ++d) {
                // Taken as 64 bits so that a huge step number in a damaged file cannot overflow
                // the size below.
                const qint64 last = RsltEx3[Index(d)][Index(s)][1];
                if (last <= 0) continue;
                // The curve block must be in the file before it is sized.
                const qint64 need = (last + 1) * (n + 1) * rowBytes;
                if (need > w65.Size() - w65.Position()) ShortFile(w65);
                QDTable& table = ExQDTable(d, s);
                table.assign(Index(static_cast<int>(last) + 1),
                             std::vector<std::array<float, 4>>(Index(n + 1)));
                for (auto& step : table)
                    for (auto& row : step)
                        for (float& v : row) v = FiniteSingle(w65);
            }
        w65.Cancel();
    } catch (...) {
        // Half-read tables would show another model's values.
        ClearExResults();
        throw;
    }
}

} // namespace kv6
