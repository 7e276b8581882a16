// Shared parts of the building data file: the progress sink, the hooks, the
// gate table of the older layouts and the converters of older data.
#include "common/ListEntry.h"
#include "model/DataFile.h"
#include "model/WorkFiles.h"
#include "platform/Text.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

// Rows 1 to 20 pair with BaseList entries of the same index. The readers fill this table from the
// file, and ConvertBaseSection then moves the values into BaseList.
std::array<std::array<int32_t, 10>, 21> BaseListOld{};
std::array<float, kMaxFloor> KaiLevel2{};

namespace {
TDataFileProgress* gProgress = nullptr;
} // namespace

void SetDataFileProgress(TDataFileProgress* sink) {
    gProgress = sink;
}
TDataFileProgress* DataFileProgress() {
    return gProgress;
}

void ReportDataFileProgress(int percent) {
    if (TDataFileProgress* p = DataFileProgress()) p->ShowProgress(percent);
}

void ReportDataFileStatus(const QString& text) {
    if (TDataFileProgress* p = DataFileProgress()) p->ShowStatus(text);
}

// The hooks object is a function-local static, created on the first call. Every caller gets a
// reference to that one object, so an installed hook is seen by the next read.
TDataFileHooks& DataFileHooks() {
    static TDataFileHooks hooks;
    return hooks;
}

// Derives each gate from the word or from v, the word less 14400. For word 14515, v is 115, which
// gives 105 material words, 20 sub-beam words and 9 wall-list words.
TDataFileGates DataFileGates(int word) {
    TDataFileGates g;
    const int v = word - kDataFileSubBase;
    g.Word = word;
    g.V = v;
    g.NewGen = word >= kDataFileVer51First;
    // The long names do not follow a single threshold: words 14515 to 14520 have them, 14521 to
    // 14525 do not, and 14526 onward do.
    g.LongNames = (word >= 14515 && word <= kDataFileVer51Last) || v > 125;
    g.ProgVer = v >= 6;
    g.Capacities = v >= 5;
    g.GlobalOptWords = v >= 105 ? 39 : 29;
    g.MatOptWords = v >= 112 ? 105 : (v >= 7 ? 96 : 80);
    g.SubBeamWords = v >= 114 ? 20 : 10;
    g.SlabThick = v >= 114;
    // From v 125 on, the record sizes set as defaults in TDataFileGates apply.
    if (v < 125) {
        g.W2Bytes = 292;
        g.W3Bytes = 308;
        g.W4Bytes = 120;
    }
    g.Options7 = v >= 7;
    g.Options114 = v >= 114;
    g.MatOptTailWords = v >= 120 ? 15 : 3;
    g.Options125 = v >= 125;
    g.SummarySlots = g.NewGen;
    g.ExInput = g.NewGen;
    g.OldBaseList = v < 122;
    g.ExCopySlots = v >= 113;
    g.SnowSrcSlots = v >= 7;
    g.WallListWords = v >= 123 ? 15 : (v >= 114 ? 9 : 6);
    g.RouteJudgeFull = v >= 108;
    if (g.NewGen) {
        g.PrnItemsRead = v >= 110 ? 128 : 0;
        g.PrnItemsDrop = v >= 110 ? 0 : 95;
    } else {
        g.PrnItemsRead = 0;
        g.PrnItemsDrop = v >= 7 ? 70 : 60;
    }
    g.MsgDrop25 = !g.NewGen && v >= 1;
    g.WindW201 = v > 200;
    g.W20Slot = g.NewGen && v >= 110;
    g.CalcCondBlocks = g.NewGen && v >= 102;
    g.W59Slot = g.NewGen;
    g.Tail111 = v >= 111;
    return g;
}

// Older floor records refer to member loads by their position in the list
// of defined load numbers, sorted as texts; current ones by the number.
void ConvertUserNum() {
    QStringList numbers;
    for (const BeamLoad& m : MemberLoad)
        if (m.UserNum != -1) numbers << QString::number(m.UserNum);
    // The sort must stay textual because stored positions were counted in that order. Numbers 2, 3
    // and 10 sort as 10, 2, 3, so position 1 means load 10.
    numbers.sort();
    numbers.removeDuplicates();
    // Each reference is a two-digit field: a number that does not fit one
    // (negative or above 99, as a damaged file may hold) becomes 0, no
    // load, so the packed items can never overflow.
    const auto number = [&](int r) {
        // Positions count from 1 while the list counts from 0; position 0 means no load.
        if (r < 1 || r > numbers.size()) return 0;
        const int n = numbers[r - 1].toInt();
        return n >= 0 && n <= 99 ? n : 0;
    };
    const auto convert = [&](int16_t& lo, int16_t& hi) {
        if (lo + hi == 0) return;
        // Each word packs two positions, the low two digits first. With the sorted list 10, 2, 3,
        // a word of 201 holds positions 1 and 2 and becomes 2 * 100 + 10 = 210.
        const int a = number(lo % 100), b = number(lo / 100), c = number(hi % 100), d = number(hi / 100);
        lo = static_cast<int16_t>(b * 100 + a);
        hi = static_cast<int16_t>(d * 100 + c);
    };
    // The count is the highest used index, so the loop includes it and the limit is the table size
    // less one.
    const int nCol = std::min<int>(nColumnInfo, static_cast<int>(ColumnInfo.size()) - 1);
    for (int i = 0; i <= nCol; ++i) convert(ColumnInfo[i][kColWindLoadX], ColumnInfo[i][kColWindLoadY]);
    const int nBeam = std::min<int>(nBeamInfo, static_cast<int>(BeamInfo.size()) - 1);
    for (int i = 0; i <= nBeam; ++i) convert(BeamInfo[i][kBeamWindLoad1], BeamInfo[i][kBeamWindLoad2]);
}

void ConvertBaseSection(bool toOld) {
    const int n = std::clamp<int32_t>(nBaseList, 0, 20);
    if (toOld) {
        for (int i = 1; i <= n; ++i) {
            const auto& d = BaseList[i].Data;
            auto& old = BaseListOld[i];
            old[0] = d[1] * 10;
            old[1] = d[4] * 10;
            old[2] = d[2] * 10;
            old[3] = d[5] * 10;
            // Bolt area in mm2, the unit the reverse conversion takes.
            const double r = d[8] / 2.0;
            // Word 7 gives 2 for 4, 3 for 8 and 4 for 12.
            const int k = (d[7] - 4) / 4 + 2;
            // With word 7 at 4 and word 8 at 30, the area is 2 * pi * 15 * 15, stored as 1414.
            old[4] = old[5] = kv::Round(k * std::numbers::pi * r * r);
            old[6] = d[9] * 100;
        }
        return;
    }
    // The whole list is cleared, so entries above n keep nothing from before.
    for (BaseSection& b : BaseList) {
        b.Comment.clear();
        b.Data.fill(0);
        for (auto& row : b.Res1) row.fill(0.0f);
        for (auto& row : b.Res2) row.fill(0.0f);
    }
    for (int i = 1; i <= n; ++i) {
        const auto& old = BaseListOld[i];
        auto& d = BaseList[i].Data;
        d[1] = old[0] / 10;
        d[2] = old[2] / 10;
        // Equal first words mean both directions share their sizes; otherwise word 0 is set to 1
        // and the second pair is taken from the old row.
        if (old[0] == old[1]) {
            d[4] = d[1];
            d[5] = d[2];
        } else {
            d[0] = 1;
            d[4] = old[1] / 10;
            d[5] = old[3] / 10;
        }
        d[7] = 4;
        const double c = old[4] / 2.0;
        // Reverses the area for word 7 = 4: 1414 / 2 = 707 gives a diameter of 30. An area of zero
        // falls back to 30.
        d[8] = c <= 0.1 ? 30 : kv::Round(2 * std::sqrt(c / std::numbers::pi));
        d[9] = old[6] / 100;
    }
}

void ReadExWork() {
    for (int n : {64, 61, 62, 65})
        if (!QFileInfo::exists(WorkFileName(n))) return;
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    if (!f.OpenRead(WorkFileName(64))) return;
    const int nF = JikuKaiNum[2];
    f.ReadInt32();
    f.ReadInt16s(AddCond);
    for (int t = 0; t < 10; ++t)
        for (int fl = 0; fl <= nF; ++fl) {
            f.ReadInt32s(AddCond2[t][fl]);
            // In these four tables a stored zero is replaced by 100.
            if (t == 3 || t == 5 || t == 6 || t == 7)
                for (int32_t& x : AddCond2[t][fl])
                    if (x == 0) x = 100;
        }
    for (int w : {kAddSideBars, kAddCompressionBreak, kAddLongShear, kAddTransformed}) AddCond[w] = 1;
    AddCond[kAddBoxMN] = 0;
    AddCond[kAddCleared] = 0;
    // The bytes read without a target keep the position right for the fields that follow.
    f.ReadBytes(25);
    f.ReadBytes(5 * 4);
    const int32_t mark = f.ReadInt32();
    f.ReadBytes(4 * 4);
    f.ReadBytes(51 * 2);
    for (auto& e : BaseListOld) f.ReadInt32s(e);
    for (int k = 0; k < 2; ++k)
        for (int x = 0; x <= JikuKaiNum[0]; ++x)
            for (int y = 0; y <= JikuKaiNum[1]; ++y) SupportCap[x][y][k] = f.ReadInt32();
    // The frame selection is present only with mark 2, the X frames first and then the Y frames.
    if (mark == 2) {
        const int frames = (JikuKaiNum[0] + 1) + (JikuKaiNum[1] + 1);
        for (int i = 0; i < frames; ++i) ExFrameSel[i] = f.ReadInt16();
    }
    f.Close();
}

} // namespace kv6
