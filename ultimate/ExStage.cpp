// The ultimate lateral capacity stage driver.
#include "ultimate/ExStage.h"

#include "model/CheckMessages.h"
#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/UltimateShared.h"
#include "model/WorkFileIO.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "ultimate/ExResults.h"
#include "ultimate/PlasFiles.h"
#include "ultimate/PushModelShared.h"
#include "ultimate/TheCalcRC.h"
#include "ultimate/TheCalcS.h"
#include "ultimate/TheCalcStr.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>

namespace kv6 {

namespace {

// Drives the ultimate lateral capacity stage: CalcEx checks the conditions, loads the earlier
// stages' story data into RsltEx, has the member strengths computed and takes each enabled
// direction and sign through RunCase. A push-over case writes engine input, runs the engine, reads
// its summary file and hands the chosen steps to the post-processing, the ranking and the required
// strength. Results gather in global tables, so the call order matters: sizing before reading,
// strengths before the file copies, ranks before CalcQun. A fatal finding raises nExError, which
// stops further cases and keeps the results from being saved.
constexpr int kMethodNodal = 3;

// Scale block of CalcCond2: smallest and largest Fes, Rs-factor and Fe.
constexpr int kScaleFes = 44, kScaleFs = 46, kScaleFe = 48;

// Story data files.
constexpr int kW4Key = 20, kW4Body = 124;
// Counted from the end of the 20-byte key. Record 2 starts at 2 x 144 = 288, so its reaction lies
// at byte 288 + 20 + 84 = 392.
constexpr int kW4ReactionAt = 84; // long-term vertical reaction in the body
constexpr int kW9Record = 64;

size_t ExIx(int i) {
    return static_cast<size_t>(i);
}

// Setting 2 leaves out X and setting 1 leaves out Y. This looks at the direction alone;
// ExCaseEnabled adds the choice of signs.
bool ExComputed(int d) {
    return d == 0 ? AddCond[kAddDirs] != 2 : AddCond[kAddDirs] != 1;
}

// Whether sign s of direction d is computed.
bool ExCaseEnabled(int d, int s) {
    if (d == 0 ? AddCond[kAddDirs] >= 2 : AddCond[kAddDirs] == 1) return false;
    const int signs = AddCond[d == 0 ? kAddSignsX : kAddSignsY];
    if (signs == 1) return s == 0;
    if (signs == 2) return s == 1;
    return true;
}

QString ExCaseBase(int kind, int d, int s) {
    QString name;
    StressFileName(kind, d == 1, s == 1, name);
    return name;
}

// A work file shorter than its records: a read error of that file.
[[noreturn]] void ExShortFile(const kv::TBinaryFile& f) {
    throw kv::EInOutError(kv::ioReadError, QStringLiteral("作業ファイルが途中で終わっています。"), f.FileName());
}

// The count matters as much as the message: CalcEx saves the results while nExError is 0, so a
// fatal finding that left it alone would not block the save.
void ExFatal(int code) {
    AddCheckMessage(code, -1, -1, -1, -1);
    ++nExError;
}

// CalcCond2 holds integers, so the two floats are kept as bit patterns, the smallest at `at` and
// the largest at `at` + 1. A plain conversion would cut the factors to whole numbers. With 1.0 and
// 1.2 stored, v = 1.5 leaves 1.0 and raises the upper bound to 1.5.
void ExKeepRange(int at, float v) {
    CalcCond2[ExIx(at)] = std::bit_cast<int32_t>(std::min(std::bit_cast<float>(CalcCond2[ExIx(at)]), v));
    CalcCond2[ExIx(at + 1)] = std::bit_cast<int32_t>(std::max(std::bit_cast<float>(CalcCond2[ExIx(at + 1)]), v));
}

// Replaces file `to` by a copy of `from`; a failed copy is a write error of `to`.
void ExCopyWork(int from, int to) {
    const QString target = WorkFileName(to);
    // QFile::copy does not overwrite, so the old target has to go first. It goes even when the
    // source then proves missing, which leaves no stale copy to be read.
    if (QFile::exists(target) && !QFile::remove(target))
        throw kv::EInOutError(kv::ioWriteError, QStringLiteral("作業ファイルを削除できません。"), target);
    if (!QFile::exists(WorkFileName(from)))
        throw kv::EInOutError(kv::ioFileNotFound, QStringLiteral("作業ファイルがありません。"), WorkFileName(from));
    if (!QFile::copy(WorkFileName(from), target))
        throw kv::EInOutError(kv::ioWriteError, QStringLiteral("作業ファイルを複写できません。"), target);
}

} // namespace

void TExStage::ShowExProgress(const QString& text) {
    FSink.ShowMessage(text, -1);
    FSink.ProcessEvents();
}

void TExStage::DeleteExInput(int nDir, int nLoad) {
    if (AddCond[kAddMethod] == kMethodNodal) return;
    PlasDeleteInput(ExCaseBase(0, nDir, nLoad));
}

int TExStage::RunEngine(TTheCalcStr& str, int nMethod, const QString& strWrk) {
    return str.CalcStart(nMethod, strWrk);
}

bool TExStage::Preconditions() const {
    const int method = AddCond[kAddMethod];
    // In the plane-frame method an ExFrameSel value of 0 means that the frame takes part. A
    // computed direction without such a frame has nothing to push, so the stage stops before its
    // tables are touched.
    if (method == 0) {
        for (int d = 0; d < 2; ++d) {
            if (!ExComputed(d)) continue;
            bool any = false;
            for (int frame = FirstFrame(d == 1); frame <= LastFrame(d == 1); ++frame)
                if (frame >= 0 && frame < kFrameCount && ExFrameSel[ExIx(frame)] == 0) any = true;
            if (!any) {
                AddCheckMessage(1123, -1, -1, -1, -1);
                return false;
            }
        }
    }
    // One story with both kinds nonzero is enough to refuse the nodal method; a story with either
    // kind 0 passes.
    if (method == kMethodNodal)
        for (int f = 0; f < pushmodel::Top(); ++f)
            if (KaiKind[ExIx(f)][kKaiKindFloor] != 0 && KaiKind[ExIx(f)][kKaiKindFraming] != 0) {
                AddCheckMessage(1124, -1, -1, -1, -1);
                return false;
            }
    return true;
}

void TExStage::ReadStoryData() {
    const int n = pushmodel::Top();

    // Long-term vertical reactions of the lowest level's points.
    kv::TBinaryFile w4(kv::TIOCheck::Raise);
    workfile::OpenForRead(w4, WorkFileName(kW4NodeWork));
    if (w4.Size() < int64_t(std::max(nW4Num, 0)) * (kW4Key + kW4Body)) ExShortFile(w4);
    for (int r = 0; r < nW4Num; ++r) {
        w4.Seek(int64_t(r) * (kW4Key + kW4Body));
        const int level = w4.ReadInt16();
        const int ix = w4.ReadInt16();
        const int iy = w4.ReadInt16();
        w4.Seek(int64_t(r) * (kW4Key + kW4Body) + kW4Key + kW4ReactionAt);
        const float q = w4.ReadSingle();
        if (level != 0) continue;
        // The indices come from the file and go straight into vectors, so they are tested against
        // the table's actual size. An unsized table makes each lowest-level record fail here,
        // which is why CalcEx sizes ExNodeQ first.
        if (ix < 0 || iy < 0 || ExIx(ix) >= ExNodeQ.size() || ExIx(iy) >= ExNodeQ[ExIx(ix)].size())
            workfile::BadNumber(w4.FileName());
        ExNodeQ[ExIx(ix)][ExIx(iy)][0] = {q, q};
    }
    w4.Cancel();

    // Level n is cleared too, because the centre coordinates read further down fill n + 1 levels.
    for (int f = 0; f <= n; ++f) {
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) RsltEx[ExIx(f)][ExIx(d)][ExIx(s)].fill(0.0f);
        RsltEx2[ExIx(f)] = {};
    }
    RsltEx3 = {};

    // Story seismic data: weights and distribution factors.
    kv::TBinaryFile w5(kv::TIOCheck::Raise);
    workfile::OpenForRead(w5, WorkFileName(kW5ELoad));
    // The count decides where the story table starts. With n = 5 and c = 3 it starts at word 5 + 2
    // + 6 = 13, byte 52.
    const int32_t c = w5.ReadInt32();
    if (c < 0 || (int64_t(n) + 2 + 2 * int64_t(c)) * 4 > w5.Size()) workfile::BadNumber(w5.FileName());
    w5.Seek((int64_t(n) + 2 + 2 * int64_t(c)) * 4);
    // The file keeps the n + 1 levels of one item together, so the item loop has to be the outer
    // one.
    for (int i = 0; i < 16; ++i)
        for (int f = 0; f <= n; ++f) KaiStory[ExIx(f)][ExIx(i)] = w5.ReadSingle();
    w5.Cancel();
    int first = -1; // first story that is not a basement
    // Stays -1 when every story has floor kind 0. The loop below then skips each story before
    // `first` is used as an index.
    for (int f = 0; f < n && first < 0; ++f)
        if (KaiKind[ExIx(f)][kKaiKindFloor] != 0) first = f;
    const bool relative = GlobalOpt[kOptSeismicForce] != 0 && GlobalOpt[kOptSeismicForce] != 3;
    for (int f = 0; f < n; ++f) {
        if (KaiKind[ExIx(f)][kKaiKindFloor] == 0) continue;
        // The values of story f sit at index f + 1 here, while RsltEx is indexed by the story
        // itself.
        const auto& story = KaiStory[ExIx(f + 1)];
        for (int d = 0; d < 2; ++d) {
            auto& e = RsltEx[ExIx(f)][ExIx(d)][0];
            e[0] = story[kStoryWeightSum];
            float a = story[ExIx(kStoryAiX + d)];
            // In the relative case the factor becomes the story's Ci over that of the first story
            // that is no basement: 0.30 over 0.20 gives 1.5, and that first story gets 1. A zero
            // base gives 0 instead of a division by zero.
            if (relative) {
                const float base = KaiStory[ExIx(first + 1)][ExIx(kStoryCiX + d)];
                a = base != 0.0f ? story[ExIx(kStoryCiX + d)] / base : 0.0f;
            }
            e[1] = e[23] = a;
        }
    }

    // Story checks of the stress stage: the Fs and Fe factors.  They are kept
    // apart from the story table, whose W5 values the views go on using.
    std::vector<std::array<float, 4>> factor(ExIx(n + 1));
    kv::TBinaryFile w9(kv::TIOCheck::Raise);
    workfile::OpenForRead(w9, WorkFileName(kW9StoryCheck));
    if (w9.Size() < int64_t(n) * 192 + int64_t(n) * kW9Record) ExShortFile(w9);
    for (int f = 0; f < n; ++f) {
        // Story f uses the second of its two 64-byte records, from word 12 on. For f = 2 that is
        // byte 5 x 64 + 48 = 368, with X first and Y after it.
        w9.Seek((int64_t(f) * 2 + 1) * kW9Record + 12 * 4);
        factor[ExIx(f)][0] = w9.ReadSingle();
        factor[ExIx(f)][1] = w9.ReadSingle();
    }
    for (int f = 0; f < n; ++f) {
        // This block starts after 192 bytes per story and has one record per story, X at word 5
        // and Y at word 11. With n = 5 and f = 2 the bytes are 960 + 128 + 20 = 1108 and 1132.
        w9.Seek(int64_t(n) * 192 + int64_t(f) * kW9Record + 5 * 4);
        factor[ExIx(f)][2] = w9.ReadSingle();
        w9.Seek(int64_t(n) * 192 + int64_t(f) * kW9Record + 11 * 4);
        factor[ExIx(f)][3] = w9.ReadSingle();
    }
    w9.Cancel();
    for (int f = 0; f < n; ++f) {
        // Stories of another kind keep the Fes of 0 from the clearing above and stay out of the
        // scale ranges.
        if (KaiKind[ExIx(f)][kKaiKindFloor] != 1) continue;
        for (int d = 0; d < 2; ++d) {
            const float fs = factor[ExIx(f)][ExIx(d)], fe = factor[ExIx(f)][ExIx(2 + d)];
            RsltEx[ExIx(f)][ExIx(d)][0][2] = fs * fe;
            // Fes is stored for both directions, but a direction that is not computed must not
            // widen the scales.
            if (!ExComputed(d)) continue;
            ExKeepRange(kScaleFes, fs * fe);
            ExKeepRange(kScaleFs, fs);
            ExKeepRange(kScaleFe, fe);
        }
    }

    // Shear share data: the centre of every level (cm).
    kv::TBinaryFile w7(kv::TIOCheck::Raise);
    workfile::OpenForRead(w7, WorkFileName(kW7ShearShare));
    w7.Seek((int64_t(n) + 1) * 4);
    for (int d = 0; d < 2; ++d)
        for (int f = 0; f <= n; ++f) RsltEx[ExIx(f)][ExIx(d)][0][26] = w7.ReadSingle();
    w7.Cancel();

    // The RsltEx values above were filled for positive loading, so this copy has to come last; a
    // value set after it would be missing for negative loading.
    for (int f = 0; f <= n; ++f)
        for (int d = 0; d < 2; ++d) RsltEx[ExIx(f)][ExIx(d)][1] = RsltEx[ExIx(f)][ExIx(d)][0];
}

void TExStage::Notices() const {
    for (int d = 0; d < 2; ++d)
        if (ExComputed(d) && AddCond[d == 0 ? kAddSignsX : kAddSignsY] != 0) AddCheckMessage(1125, -1, -1, -1, -1);
    if (AddCond[kAddGivenLoad] == 1) AddCheckMessage(1126, -1, -1, -1, -1);
    const bool rcColumns = DesignOptA[kDesRCColumns] + DesignOptA[kDesSRCColumns] > 0;
    const bool rcGirders = DesignOptA[kDesRCBeams] + DesignOptA[kDesSRCBeams] > 0;
    const bool noSlabBars = AddCond[kAddSlabAsDesign] != 0 ? (MatOpt[kMatSlabBars] < 100 || MatOpt[kMatSlabBars + kMatDirStep] < 100)
                                                      : AddCond[kAddSlabBarCount] == 0;
    if (rcColumns && rcGirders && noSlabBars) AddCheckMessage(1127, -1, -1, -1, -1);
}

bool TExStage::ReadSummary(int d, int s, bool checkSteps, std::array<int32_t, 20>& ints) const {
    const QString base = ExCaseBase(0, d, s);
    kv::TBinaryFile st1(kv::TIOCheck::Raise);
    st1.OpenRead(PlasFileName(base, TPlasFile::St1));
    st1.ReadInt32s(ints);
    std::array<int32_t, 6> rest{}; // the three reals that follow
    st1.ReadInt32s(rest);
    st1.Cancel();
    if (checkSteps) {
        // A step file too short for its last record: that step is not used.
        const int64_t size = QFileInfo(PlasFileName(base, TPlasFile::St2)).size();
        // The last record starts at (last step - 1) x record bytes. With 10 steps of 400 bytes
        // that is 3600, so a file of 3600 bytes holds nine records and the last step becomes 9.
        // One step with an empty file gives 0 >= 0, and the resulting step 0 is fatal below.
        if ((int64_t(ints[1]) - 1) * ints[3] >= size) --ints[1];
    }
    // Has to follow the correction above, or the capacity step could lie beyond the last usable
    // record.
    if (ints[1] < ints[2]) ints[2] = ints[1];
    // Tested before the general case, which would otherwise report the same zero step count under
    // code 1110.
    if (ints[0] == 1 && ints[1] == 0 && AddCond[kAddMethod] == 0) {
        ExFatal(1100);
        return false;
    }
    if (ints[1] == 0 || ints[2] == 0) {
        ExFatal(1110);
        return false;
    }
    return true;
}

bool TExStage::UpliftRerun(TTheCalcStr& str, int d, int s) {
    ShowExProgress(QStringLiteral("基礎の浮き上がりを考慮した保有水平耐力を計算しています。"));
    const QString base = ExCaseBase(0, d, s);
    // The rerun writes under the base name of the first run, with base argument 0 where CalcEx
    // passed 1. The first run's step file is therefore moved aside before the engine starts.
    const bool written = AddCond[kAddMethod] != 0 ? str.PreStr3D(base, d, s, 0) : str.PreStr2D(base, d, s, 0);
    if (!written || nExError > 0) return false;
    const QString st2 = PlasFileName(base, TPlasFile::St2);
    const QString saved = st2 + QStringLiteral("_");
    // QFile::rename does not overwrite, so a leftover of an earlier run would make the rename
    // fail.
    QFile::remove(saved);
    if (QFile::exists(st2) && !QFile::rename(st2, saved))
        throw kv::EInOutError(kv::ioWriteError, QStringLiteral("結果ファイルを退避できません。"), st2);
    // The fixed-base run's step records go back whatever the rerun left.
    struct TPutBack {
        QString st2, saved;
        // Runs on each way out from here on, exceptions included, and so after PostStr has used
        // the rerun's steps. The rerun's file is removed first so that the rename can succeed.
        ~TPutBack() {
            if (!QFile::exists(saved)) return;
            QFile::remove(st2);
            QFile::rename(saved, st2);
        }
    } putBack{st2, saved};
    RunEngine(str, AddCond[kAddMethod], base);
    std::array<int32_t, 20> ints{};
    if (!ReadSummary(d, s, false, ints)) return false;
    // Processes the capacity state (0) again from the rerun. The last-step state, the shear-drift
    // curve and RsltEx3 are not redone here.
    str.PostStr(-1, d, s, ints[2], 0);
    return true;
}

bool TExStage::RunCase(TTheCalcRC& rc, TTheCalcStr& str, int d, int s, int nBase) {
    ShowExProgress(QString(d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向")) +
                   (s == 0 ? QStringLiteral("・正荷重時") : QStringLiteral("・負荷重時")) +
                   QStringLiteral("の計算を行っています。"));
    const int method = AddCond[kAddMethod];
    if (method == kMethodNodal) {
        str.Furiwake(d, s);
    } else {
        const QString base = ExCaseBase(0, d, s);
        const bool written = method != 0 ? str.PreStr3D(base, d, s, nBase) : str.PreStr2D(base, d, s, nBase);
        if (!written || nExError > 0) return false;
        // The return value is not used; whether the run gave usable steps is judged from its
        // summary file.
        RunEngine(str, method, base);
        std::array<int32_t, 20> ints{};
        if (!ReadSummary(d, s, true, ints)) return false;
        RsltEx3[ExIx(d)][ExIx(s)] = ints;
        ShowExProgress(QStringLiteral("計") + QString::number(ints[1]) + QStringLiteral("ステップで計算を終了しました") +
                       QStringLiteral("。"));
        str.PostStr(-1, d, s, ints[2], 0);
        str.PostStr(-1, d, s, ints[1], 1);
        str.GetRsltQD(d, s);
        if (AddCond[kAddUplift] == 2 && !UpliftRerun(str, d, s)) return false;
    }
    ShowExProgress(QStringLiteral("耐力の集計と必要保有水平耐力の計算を行っています。"));
    // CalcRank writes the member ranks of the Ds state into the member files and CalcQun forms the
    // group ranks in RsltEx2, so their order is fixed.
    rc.CalcRank(d, s);
    str.CalcQun(d, s);
    DeleteExInput(d, s);
    return nExError <= 0;
}

bool TExStage::CalcEx() {
    if (!Preconditions()) return false;
    InitExData();
    // Fresh per-point tables of the current grid.
    ExNodeQ.clear();
    // FitExNodeTables leaves a table of the right size alone, so without the clearing the values
    // of a previous run would remain. The sizing has to precede ReadStoryData, which writes into
    // ExNodeQ.
    ExNodeN.clear();
    FitExNodeTables();
    ReadStoryData();
    ExBeamMap.clear();
    ExColMap.clear();
    SizeExMaps();
    Notices();
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < 2; ++d) ExQDTable(d, s).clear();

    auto rc = std::make_unique<TTheCalcRC>();
    auto steel = std::make_unique<TTheCalcS>();
    auto str = std::make_unique<TTheCalcStr>();
    // Both counters restart before the first CalcMat, because the loops below branch on them.
    nExError = 0;
    nExSteel = 0;
    AddCond[kAddSideBars] = 1;
    AddCond[kAddBoxMN] = 0;
    AddCond[kAddCompressionBreak] = 1;
    AddCond[kAddLongShear] = 1;
    AddCond[kAddTransformed] = 1;
    AddCond[kAddCleared] = 0;

    ShowExProgress(QStringLiteral("部材耐力を計算しています。"));
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 2; ++s) {
            // The break leaves the sign loop alone, so after an error in X the positive strengths
            // of Y are still computed and their findings listed.
            if (s == 1 && nExError > 0) break;
            rc->CalcMat(d, s, s + 1);
            if (nExSteel > 0) steel->CalcMat(d, s, s + 1);
        }
    // The copies give negative loading its own member files. They are made after the strengths and
    // before CalcRank writes the ranks of one sign.
    ExCopyWork(kW61ExBeam, kW71ExBeamCopy);
    ExCopyWork(kW62ExColumn, kW72ExColumnCopy);

    const int nBase = AddCond[kAddUplift] >= 1 ? 1 : 0;
    bool go = true;
    for (int d = 0; d < 2 && go; ++d)
        for (int s = 0; s < 2 && go; ++s)
            if (ExCaseEnabled(d, s)) go = RunCase(*rc, *str, d, s, nBase) && nExError <= 0;
    rc.reset();
    steel.reset();
    str.reset();
    if (nExError < 1) {
        WriteExRslt();
        return true;
    }
    // RunCase removes its input at its end, which an early return skips, so the files of all four
    // cases are removed here.
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < 2; ++d) DeleteExInput(d, s);
    return false;
}

} // namespace kv6
