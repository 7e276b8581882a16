// The section-design engine: the per-kind driver over the outside
// section-calculation program, its hand-off values and start, the scratch
// files, the export-file frame and the display of stored results.
#include "section/CalcMat.h"

#include "common/MatHandOff.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WallGirders.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Text.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
constexpr int kDefaultPrnFontSize = 10;

} // namespace

// ---------------------------------------------------------------------------
// The export file
// ---------------------------------------------------------------------------

void TMatExportFile::Rewrite(const QString& path) {
    FPath = path;
    FBytes.clear();
    FOpen = true;
}

void TMatExportFile::WriteLine(const QString& line) {
    FBytes += kv::ToAnsi(line);
    FBytes += "\r\n";
}

void TMatExportFile::Close() {
    if (!FOpen) return;
    FOpen = false;
    kv::TBinaryFile f;
    f.Create(FPath);
    f.WriteBytes(FBytes);
    f.Close();
    FBytes.clear();
}

// ---------------------------------------------------------------------------
// The table of the drivers
// ---------------------------------------------------------------------------

struct TCalcMat::TKindSpec {
    int Export;
    int Job;
    int Wind;
    int Result;
    int Size;
    int Snow;     // snow result file, -1 none
    int Base;     // message code of flag 0
    int SnowBase; // of the snow file's flag 0
    int Scratch;
    int (*Gate)();
    int16_t* (*Count)(); // the record count item; null: returned only
};

namespace {

int16_t& Des(int i) {
    return DesignOptA[static_cast<std::size_t>(i)];
}

template <int I> int GateOf() {
    return Des(I);
}
template <int I> int16_t* CountOf() {
    return &Des(I);
}
int AlwaysGate() {
    return 1;
}
int WallOpenGate() {
    return nWallOpen;
}
int16_t* WallOpenCount() {
    return &nWallOpen;
}
int16_t* BaseCount() {
    return &nExposedBase;
}

} // namespace

static const std::array<TCalcMat::TKindSpec, kMatKindCount>& KindSpecs() {
    using S = TCalcMat::TKindSpec;
    static const std::array<S, kMatKindCount> specs = {{
        {181, kJobBeamRC, 0, 11, 640, 33, 521, 530, 191, GateOf<kDesRCBeams>, CountOf<kDesRCBeamRecords>},
        {182, kJobBeamS, 0, 12, 800, 34, 561, 567, 192, GateOf<kDesSteelBeams>,
         CountOf<kDesSteelBeamRecords>},
        {187, kJobBeamSRC, 0, 50, 1068, 53, 701, 705, 191, GateOf<kDesSRCBeams>, CountOf<kDesSRCBeamRecords>},
        {183, kJobColRC, 0, 13, 958, 35, 541, 551, 193, GateOf<kDesRCColumns>, CountOf<kDesRCColumnRecords>},
        {184, kJobColS, 0, 14, 760, 36, 581, 585, 194, GateOf<kDesSteelColumns>,
         CountOf<kDesSteelColumnRecords>},
        {188, kJobColSRC, 0, 51, 1250, 54, 711, 718, 193, GateOf<kDesSRCColumns>,
         CountOf<kDesSRCColumnRecords>},
        {185, kJobWallRC, 0, 15, 436, -1, 592, 0, 198, GateOf<kDesRCWalls>, CountOf<kDesRCWallRecords>},
        {189, kJobWallSRC, 0, 52, 490, -1, 592, 0, 198, GateOf<kDesSRCWalls>, CountOf<kDesSRCWallRecords>},
        {185, kJobWallOpen, 0, 81, 474, -1, 741, 0, 198, WallOpenGate, WallOpenCount},
        {190, kJobPanelRC, 0, 66, 380, -1, 721, 0, 193, GateOf<kDesRCColumns>, CountOf<kDesJointRecords>},
        {186, kJobBrace, 0, 16, 142, -1, 596, 0, 198, GateOf<kDesBraces>, CountOf<kDesBraceRecords>},
        {184, kJobBaseS, 0, 80, 624, -1, 731, 0, 194, AlwaysGate, BaseCount},
        {182, kJobBeamS, 1, 47, 816, -1, 569, 0, 192, GateOf<kDesSteelBeams>, nullptr},
        {184, kJobColS, 1, 48, 622, -1, 587, 0, 194, GateOf<kDesSteelColumns>, nullptr},
        {186, kJobBrace, 1, 201, 142, -1, 622, 0, 198, GateOf<kDesBraces>, nullptr},
    }};
    return specs;
}

// ---------------------------------------------------------------------------
// Engine
// ---------------------------------------------------------------------------

TCalcMat::TCalcMat() {
    // The girder and column writers of the engine itself.
    SetExportWriter(kKindBeamRC, [](TCalcMat& m, int snow, int base) { return m.ExportBeam(0, snow, base); });
    SetExportWriter(kKindBeamS, [](TCalcMat& m, int snow, int base) { return m.ExportBeam(1, snow, base); });
    SetExportWriter(kKindBeamSRC, [](TCalcMat& m, int snow, int base) { return m.ExportBeamSRC(snow, base); });
    SetExportWriter(kKindColRC, [](TCalcMat& m, int snow, int base) { return m.ExportColRC(snow, base); });
    SetExportWriter(kKindColSRC, [](TCalcMat& m, int snow, int base) { return m.ExportColSRC(snow, base); });
    // Steel columns take the base floor CalcColS found (FBaseFloor); the
    // exposed bases get it as their first parameter.
    SetExportWriter(kKindColS,
                    [](TCalcMat& m, int snow, int base) { return m.ExportColS(snow, base, m.FBaseFloor); });
    SetExportWriter(kKindBaseS, [](TCalcMat& m, int baseFloor, int) { return m.ExportBaseS(baseFloor); });
    SetExportWriter(kKindWindColS, [](TCalcMat& m, int, int) { return m.ExportWindColS(); });
    SetExportWriter(kKindBrace, [](TCalcMat& m, int, int) { return m.ExportBrace(); });
    SetExportWriter(kKindWindBeamS, [](TCalcMat& m, int, int) { return m.ExportWindBeamS(); });
    SetExportWriter(kKindWindBrace, [](TCalcMat& m, int, int) { return m.ExportWindBrace(); });
    SetExportWriter(kKindSwall, [](TCalcMat& m, int, int) { return m.ExportSwall(); });
    SetExportWriter(kKindSwallSRC, [](TCalcMat& m, int, int) { return m.ExportSwallSRC(); });
    SetExportWriter(kKindWallOpen, [](TCalcMat& m, int, int) { return m.ExportWallOpen(); });
    SetExportWriter(kKindPanelRC, [](TCalcMat& m, int, int) { return m.ExportPanelRC(); });
}

TCalcMat::~TCalcMat() {
    UnlockHandOff();
}

void TCalcMat::SetExportWriter(TMatKind kind, TExportWriter writer) {
    FWriters[static_cast<std::size_t>(kind)] = std::move(writer);
}

int TCalcMat::LockHandOff() {
    if (FLock && FLock->Held()) return 0;
    // Another run hands its members over meanwhile: its holder is waited
    // for HandOffWaitMs, then nothing is handed over.
    FLock = std::make_unique<kv::TMatHandOffLock>(kv::RegistryFilePath() + QStringLiteral(".import.lock"),
                                                  HandOffWaitMs);
    if (FLock->Held()) return 1;
    FLock.reset();
    return -1;
}

void TCalcMat::UnlockHandOff() {
    FLock.reset();
}

void TCalcMat::SetMyFile() {
    kv::TBinaryFile f;
    f.Create(WorkFileName(kW196GirderEnds));
    f.WriteZeros(16 * (static_cast<qint64>(nW2Num) + 1));
    f.Close();
}

void TCalcMat::DeleteMyFile() {
    for (int n : {196, 195, 197}) DeleteWorkFile(n);
}

bool TCalcMat::WriteImportKey(const QString& ResultFile, int Job, int Snow) {
    bool ok = true;
    {
        kv::TMatImportWriter handOff(kMatImportKey);
        const auto put = [&](const QString& name, const QString& value) { handOff.Put(name, value); };
        const auto num = [](int v) { return QString::number(v); };
        kv::TMatImportCommon common;
        common.Export = ExpFileName;
        common.Work = ResultFile;
        common.Temp = WorkFileName(kW199MatScratch);
        common.Job = Job;
        common.Snow = Snow;
        common.SnowOpt1 = MatOpt[kMatSnowLong] / 100.0;
        common.SnowOpt2 = MatOpt[kMatSnowShort] / 100.0;
        common.PrinterKey = kPrinterKey;
        common.DefaultFontSize = kDefaultPrnFontSize;
        handOff.PutCommon(common);
        put(QStringLiteral("Unit"), num(nUnitSystem));
        put(QStringLiteral("Opt1"), num(MatOpt[kMatColBiaxial]));
        put(QStringLiteral("Opt2"), QStringLiteral("0"));
        put(QStringLiteral("Opt3"), num(MatOpt[kMatGroundBeamQ]));
        // The deflection increase factor the conditions page prints
        // ("変形増大係数"), over the common 8 when it is set.
        if (MatOpt[kMatDeflectionFactor] > 0) put(QStringLiteral("Delta"), num(MatOpt[kMatDeflectionFactor]));
        for (int i = 0; i < 6; ++i)
            put(QStringLiteral("BarR%1").arg(i + 1), num(MatOpt[kMatRoundBeamBars + i]));
        static constexpr std::array<int, 7> kBarJobs = {0, 2, 3, 5, 6, 7, 9};
        if (std::find(kBarJobs.begin(), kBarJobs.end(), Job) != kBarJobs.end()) {
            put(QStringLiteral("BarUse"), num(nHiBarMat));
            for (int n = 1; n <= std::clamp<int>(nHiBarMat, 0, 4); ++n) {
                SetHiBarDefault(n - 1);
                const HiBarMat& m = HiBarMatList[static_cast<std::size_t>(n - 1)];
                put(QStringLiteral("BarName%1").arg(n), m.Name);
                const std::array<QString, 6> values = {kv::FloatToStr(m.Data[0] / 100.0),
                                                       kv::FloatToStr(m.Data[1] / 100.0),
                                                       num(m.Data[2]),
                                                       num(m.Data[3]),
                                                       kv::FloatToStr(m.Data[4] / 1000.0),
                                                       kv::FloatToStr(m.Data[5] / 100.0)};
                for (int k = 0; k < 6; ++k)
                    put(QStringLiteral("BarMat%1").arg(10 * n + k), values[static_cast<std::size_t>(k)]);
            }
        }
        ok = handOff.Flush() && ok;
    }
    return ok;
}

bool TCalcMat::StartMatProgram(int WindFlag, int* exitCode) {
    return kv::RunMatProgram(WindFlag == 1 ? kMatWindProgram : kMatProgram, exitCode, &FStopReason);
}

QString TCalcMat::GetRealText(std::span<const float> Values, int n) {
    QStringList parts;
    for (int i = 0; i <= n && i < static_cast<int>(Values.size()); ++i)
        parts << kv::FormatFloat("%10.1f", Values[static_cast<std::size_t>(i)]).trimmed();
    return parts.join(QLatin1Char(' ')).trimmed();
}

QString TCalcMat::GetKaiName(int nKai, const QString& strSuffix) {
    return FloorSectionName(nKai, strSuffix);
}

int16_t TCalcMat::Ratio100(double ratio) {
    if (ratio == static_cast<double>(kMatNotComputed)) return -1;
    if (!std::isfinite(ratio)) return 32767;
    const double v = std::nearbyint(ratio * 100.0); // halves to even
    return static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
}

// ---------------------------------------------------------------------------
// The per-kind driver
// ---------------------------------------------------------------------------

void TCalcMat::ReadFlags(const TKindSpec& spec, const QString& file, int n, bool snow,
                         std::vector<bool>& dropped) {
    // The file may hold more than the n records (only the first n are
    // read); its size is checked before anything of it is read.
    kv::TBinaryFile f;
    f.OpenBytes(kv::ReadMatResultFile(spec.Wind == 1 ? kMatWindProgram : kMatProgram, file, n, spec.Size,
                                      kv::TMatRecords::AtLeast),
                file);
    const bool colS = spec.Job == kJobColS && spec.Wind == 0 && !snow;
    for (int i = 0; i < n; ++i) {
        const qint64 at = static_cast<qint64>(i) * spec.Size;
        TMemberKey key;
        if (!snow) {
            f.Seek(at);
            const QByteArray name = f.ReadBytes(kMatNameBytes);
            dropped[static_cast<std::size_t>(i)] = name.startsWith('/');
        } else {
            f.Seek(at + kMatNameBytes);
        }
        f.ReadInt16s(key.Item);
        std::array<int16_t, 10> flags{};
        f.ReadInt16s(flags);
        // KV6's flag messages: the codes per kind (the steel girders' last
        // flags have codes of their own), the member named by its key and the
        // counts of CalcCond.  KVW2's stage names the member by its number
        // and counts nothing, so each edition keeps its own loop.
        for (int j = 0; j < 10; ++j) {
            if (flags[static_cast<std::size_t>(j)] <= 0) continue;
            int code = (snow ? spec.SnowBase : spec.Base) + j;
            if (!snow && spec.Job == kJobBeamS && spec.Wind == 0 && j > 5) code = 565 + j;
            AddCheckMessage(code, key.Item[1], key.Item[2], key.Item[3], key.Item[4]);
            if (!snow && spec.Wind == 0 && spec.Job == kJobBeamRC && j == 5) ++CalcCond[kSumRCGirderStirrup];
            if (!snow && spec.Wind == 0 && spec.Job == kJobColRC && j == 4) ++CalcCond[kSumRCColumnSlender];
        }
        if (colS) {
            const int16_t shape = f.ReadInt16();
            if (shape == 0) ++Des(kDesHColumnRecords);
            if (shape == 1) ++Des(kDesTubeColumnRecords);
        }
    }
}

void TCalcMat::Compact(const QString& file, int scratch, int size, const std::vector<bool>& dropped) {
    // The move aside is KV6's own: a failed one is an access error (KVW2's
    // stage reports a write error), and the records are read back from the
    // moved file, which may hold more than the exported members.
    DeleteWorkFile(scratch);
    const QString scratchPath = WorkFileName(scratch);
    if (!QFile::rename(file, scratchPath))
        throw kv::EInOutError(kv::ioAccessDenied, QStringLiteral("result file cannot be moved"), file);
    // Only the exported members' records are read back: whatever the
    // program left after them is not.
    const int n = static_cast<int>(dropped.size());
    const QByteArray records = kv::ReadMatRecords(scratchPath, n, size);
    kv::TBinaryFile out;
    out.Create(file);
    out.WriteBytes(kv::KeptMatRecords(records, size, n, [&](int i) { return !dropped[static_cast<std::size_t>(i)]; }));
    out.Close();
    kv::DeleteFile(scratchPath);
}

// Step 7 of a kind's run: the summaries of every record, dropped ones
// included.
static void SumKindRecords(TCalcMat& mat, TMatKind kind, const QString& result, const QString& snowArg, int size,
                           int sf, int n) {
    switch (kind) {
    case kKindBeamRC:
    case kKindBeamS:
    case kKindBeamSRC:
        mat.SumBeamKentei(result, snowArg, size, sf, n, kind - kKindBeamRC);
        break;
    case kKindColRC:
    case kKindColS:
    case kKindColSRC:
        mat.SumColKentei(result, snowArg, size, sf, n, kind - kKindColRC);
        break;
    case kKindSwall:
        mat.SumWallKentei(result, 0, size, n);
        break;
    case kKindSwallSRC:
        mat.SumWallKentei(result, 2, size, n);
        break;
    case kKindBrace:
        mat.SumBraceKentei(result, n, size);
        break;
    case kKindWindBeamS:
        mat.SumWindBeamKentei(result, n, size);
        break;
    case kKindWindColS:
        mat.SumWindColKentei(result, n, size);
        break;
    case kKindWindBrace:
        mat.SumWindBraceKentei(result, n, size);
        break;
    default:
        break;
    }
}

// Steps 4 and 5 (and 6 for the snow case): the program writes n records of
// the kind's size into `file`; their flags become check messages and drop
// marks.  False when the program could not be started.  A failed program or
// a short result file leaves the count at 0, so that none claims the file.
bool TCalcMat::RunAndReadFlags(const TKindSpec& spec, const QString& file, bool snow, int n,
                               std::vector<bool>& dropped, int16_t* count) {
    int code = 0;
    if (!StartMatProgram(spec.Wind, &code)) return false;
    if (code != 0) {
        // The result file is gone or unfinished: no count may claim it.
        if (count) *count = 0;
        kv::CheckMatExit(file, code);
    }
    try {
        ReadFlags(spec, file, n, snow, dropped);
    } catch (...) {
        if (count) *count = 0;
        throw;
    }
    return true;
}

// Step 3 of a kind's run: the writer exports the kind's members and says
// how many.  The file is closed on every way out of the writer: on the
// normal way right after it, where a close error ends the run as it does
// everywhere; when the writer throws, by the guard on the way out.
int TCalcMat::WriteKindExport(const TExportWriter& writer, int SnowFlag, int BaseFlag) {
    struct TCloseExport {
        TMatExportFile& file;
        ~TCloseExport() {
            try {
                file.Close(); // nothing left to do once closed below
            } catch (...) {
                // The writer's error is the one that goes on.
            }
        }
    } closeExport{ExpFile};
    const int n = writer(*this, SnowFlag, BaseFlag);
    ExpFile.Close();
    return n;
}

// Step 8 of a kind's run: unless every member is output in detail, the
// result file (and the snow case's, when given) keeps only the records not
// dropped.  Returns the records kept.
int TCalcMat::CompactKind(const TKindSpec& spec, const QString& result, const QString& snowResult,
                          const std::vector<bool>& dropped) {
    if (MatOpt[kMatDetailAll] != 0) return static_cast<int>(dropped.size());
    Compact(result, spec.Scratch, spec.Size, dropped);
    if (!snowResult.isEmpty()) Compact(snowResult, spec.Scratch, spec.Size, dropped);
    return static_cast<int>(std::count(dropped.begin(), dropped.end(), false));
}

// One kind's hand-off to the section program.  KVW2's stage
// (kvw2::TCalcMat::Calc) makes the same sequence over the blocks of
// common/MatHandOff, but differs at nearly every step, so each edition keeps
// its own driver:
// - the lock: here taken through LockHandOff (already held by this engine
//   counts as taken; busy records FStopReason and clears the count); KVW2
//   holds a lock of its own for the call and leaves the count at 0;
// - the count: here left until the export sets it (cleared when the lock
//   or the values fail; the gate of a kind without members returns the
//   old one); KVW2 clears it first;
// - old results: here the result and the snow result are deleted; KVW2 has
//   no snow case;
// - the export: here a writer's 0 or less ends the kind with that count;
//   KVW2 gives -1 for a negative one and ends a 0 as an empty kind;
// - the program: here the wind kinds start the wind program;
// - the records: here the file may hold more records than exported
//   (AtLeast), only the heads are read, a name starting with '/' drops the
//   record, and the flag codes are per kind and case with counts into
//   CalcCond and Des; KVW2 wants exactly n records, checks each names a
//   member and holds numbers, keeps a record by the member's detail item,
//   names the member by its number and copies the record into the member;
// - the snow case (step 6) and the summaries (step 7) are KV6's only;
// - compaction: here read back from the moved file, a failed move an access
//   error; KVW2 writes the records it already read, a failed move a write
//   error.
int TCalcMat::RunKind(TMatKind kind, int SnowFlag, int BaseFlag) {
    const TKindSpec& spec = KindSpecs()[static_cast<std::size_t>(kind)];
    int16_t* count = spec.Count ? spec.Count() : nullptr;
    // 1. A kind without members: nothing is written.
    if (spec.Gate() <= 0) return count ? *count : 0;
    const TExportWriter& writer = FWriters[static_cast<std::size_t>(kind)];
    if (!writer) return -1;
    const bool snowKind = spec.Snow >= 0 && SnowFlag > 0;
    const QString result = WorkFileName(spec.Result);
    const QString snowResult = spec.Snow >= 0 ? WorkFileName(spec.Snow) : QString();
    const auto setCount = [&](int n) {
        if (count) *count = static_cast<int16_t>(n);
    };

    // The hand-off store is held from the write of the values to the
    // read-back of the results.  Each kind takes it for itself and lets it
    // go when it returns: CalcBaseS, called by CalcColS after the column
    // kind has returned, takes it anew.
    const int held = LockHandOff();
    if (held < 0) {
        FStopReason = kMatHandOffBusy;
        setCount(0);
        return -1;
    }
    const bool locked = held > 0;
    struct TUnlock {
        TCalcMat& mat;
        bool locked;
        ~TUnlock() {
            if (locked) mat.UnlockHandOff();
        }
    } unlock{*this, locked};

    // 2. Last run's records never pass for this run's.
    DeleteWorkFile(spec.Result);
    if (spec.Snow >= 0) DeleteWorkFile(spec.Snow);
    ExpFileName = WorkFileName(spec.Export);
    if (!WriteImportKey(result, spec.Job, 0)) {
        // The program would read another run's values.
        kv::ShowWarning(kMatHandOffFailed);
        FStopReason = kMatHandOffFailed;
        setCount(0);
        return -1;
    }

    // 3. The export.
    const int n = WriteKindExport(writer, SnowFlag, BaseFlag);
    setCount(n);
    if (n <= 0) {
        DeleteWorkFile(spec.Export);
        return n;
    }

    // 4. and 5. The program's records, their flags and drop marks.
    std::vector<bool> dropped(static_cast<std::size_t>(n), false);
    if (!RunAndReadFlags(spec, result, false, n, dropped, count)) {
        // No result file was written for the kind: no reader may look for one.
        setCount(0);
        return -1;
    }

    // 6. The snow case of girders and columns.
    if (snowKind) {
        if (!WriteImportKey(snowResult, spec.Job, 1)) {
            kv::ShowWarning(kMatHandOffFailed);
            FStopReason = kMatHandOffFailed;
            setCount(0);
            return -1;
        }
        if (!RunAndReadFlags(spec, snowResult, true, n, dropped, count)) {
            setCount(0);
            return -1;
        }
    }

    // 7. Summaries of every record, dropped ones included.
    SumKindRecords(*this, kind, result, snowKind ? snowResult : QString(), spec.Size, snowKind ? 1 : 0, n);

    // 8. Compaction to the members designated for detailed output.
    const int kept = CompactKind(spec, result, snowKind ? snowResult : QString(), dropped);
    setCount(kept);
    // 9.
    DeleteWorkFile(spec.Export);
    return kept;
}

int TCalcMat::CalcBeamRC(int SnowFlag, int BaseFlag) {
    return RunKind(kKindBeamRC, SnowFlag, BaseFlag);
}
int TCalcMat::CalcBeamS(int SnowFlag, int BaseFlag) {
    return RunKind(kKindBeamS, SnowFlag, BaseFlag);
}
int TCalcMat::CalcBeamSRC(int SnowFlag, int BaseFlag) {
    return RunKind(kKindBeamSRC, SnowFlag, BaseFlag);
}
int TCalcMat::CalcColRC(int SnowFlag, int BaseFlag) {
    return RunKind(kKindColRC, SnowFlag, BaseFlag);
}

int TCalcMat::CalcColS(int SnowFlag, int BaseFlag) {
    // The tube count is kept by the document and not reset by the load
    // calculation: a building without steel columns must not keep the last
    // run's tubes (they would start the strength ratios and their messages).
    Des(kDesHColumnRecords) = Des(kDesTubeColumnRecords) = Des(kDesColdTubes) = 0;
    if (Des(kDesSteelColumns) <= 0) return Des(kDesSteelColumnRecords);
    for (auto& row : NodeInt)
        for (auto& point : row) point[kNodeBaseColumn] = 0;
    // The base floor: the lowest floor of steel construction.
    const int baseFloor = LowestSteelFloor();
    FBaseFloor = baseFloor;
    nExposedBase = 0;
    const int result = RunKind(kKindColS, SnowFlag, BaseFlag);
    if (result < 0) return result;
    if (nBaseList > 0 && baseFloor >= 0) CalcBaseS(baseFloor);
    // The base records are kept with the document.
    nW80Num = nExposedBase;
    if (Des(kDesColdTubes) == 0) DeleteWorkFile(197);
    return result;
}

int TCalcMat::CalcColSRC(int SnowFlag, int BaseFlag) {
    return RunKind(kKindColSRC, SnowFlag, BaseFlag);
}
int TCalcMat::CalcSwall() {
    return RunKind(kKindSwall, 0, 0);
}
int TCalcMat::CalcSwallSRC() {
    return RunKind(kKindSwallSRC, 0, 0);
}
void TCalcMat::CalcWallOpen() {
    (void)RunKind(kKindWallOpen, 0, 0);
}
int TCalcMat::CalcBrace() {
    return RunKind(kKindBrace, 0, 0);
}
void TCalcMat::CalcPanelRC() {
    (void)RunKind(kKindPanelRC, 0, 0);
}
void TCalcMat::CalcBaseS(int BaseFloor) {
    // 1. The strength points of the bases on the concrete of the floor.
    LoadFloor(BaseFloor, 1);
    for (int b = 1; b <= nBaseList && b < static_cast<int>(BaseList.size()); ++b) {
        BaseSection& sec = BaseList[static_cast<std::size_t>(b)];
        if (sec.Data[11] == 0) {
            CalcBaseMN(sec, 0, static_cast<float>(KaiBasic[kFloorFc]));
            if (sec.Data[0] == 1) CalcBaseMN(sec, 1, static_cast<float>(KaiBasic[kFloorFc]));
        }
        // A square plate: the weak axis as the strong one.
        if (sec.Data[0] == 0)
            for (auto* res : {&sec.Res1, &sec.Res2})
                for (auto& point : *res) {
                    point[2] = point[0];
                    point[3] = point[1];
                }
    }
    // 2. to 4.
    (void)RunKind(kKindBaseS, BaseFloor, 0);
}
void TCalcMat::CalcWindBeamS() {
    (void)RunKind(kKindWindBeamS, 0, 0);
}
void TCalcMat::CalcWindColS() {
    (void)RunKind(kKindWindColS, 0, 0);
}
void TCalcMat::CalcWindBrace() {
    (void)RunKind(kKindWindBrace, 0, 0);
}

// ---------------------------------------------------------------------------
// Stored results in the program
// ---------------------------------------------------------------------------

bool TCalcMat::ShowMat() {
    const bool snow = SnowOpt[kSnowCaseDone] == 1;
    struct TData {
        int File;
        bool Present;
    };
    const std::array<TData, 18> data = {{
        {11, Des(kDesRCBeamRecords) > 0},
        {12, Des(kDesSteelBeamRecords) > 0},
        {50, Des(kDesSRCBeamRecords) > 0},
        {13, Des(kDesRCColumnRecords) > 0},
        {14, Des(kDesSteelColumnRecords) > 0},
        {51, Des(kDesSRCColumnRecords) > 0},
        {15, Des(kDesRCWallRecords) > 0},
        {52, Des(kDesSRCWallRecords) > 0},
        {81, nWallOpen > 0},
        {66, Des(kDesJointRecords) > 0},
        {16, Des(kDesBraceRecords) > 0},
        {80, nExposedBase > 0},
        {33, Des(kDesRCBeamRecords) > 0 && snow},
        {34, Des(kDesSteelBeamRecords) > 0 && snow},
        {53, Des(kDesSRCBeamRecords) > 0 && snow},
        {35, Des(kDesRCColumnRecords) > 0 && snow},
        {36, Des(kDesSteelColumnRecords) > 0 && snow},
        {54, Des(kDesSRCColumnRecords) > 0 && snow},
    }};
    // The program reads the values when it starts: the store is held from
    // their write until it ends, as a run holds it.
    const int held = LockHandOff();
    if (held < 0) return false;
    struct TUnlock {
        TCalcMat& mat;
        bool locked;
        ~TUnlock() {
            if (locked) mat.UnlockHandOff();
        }
    } unlock{*this, held > 0};
    bool ok = WriteImportKey(QString(), 0, snow ? 1 : 0);
    {
        kv::TMatImportWriter values(kMatImportKey);
        for (int i = 0; i < 18; ++i) {
            const TData& d = data[static_cast<std::size_t>(i)];
            values.Put(QStringLiteral("Data%1").arg(i), d.Present ? WorkFileName(d.File) : QString());
        }
        ok = values.Flush() && ok;
    }
    if (!ok) {
        // Nothing is started: the program would show another run's values.
        kv::ShowWarning(kMatHandOffFailed);
        return false;
    }
    kv::ShowMatProgram(kMatProgram, kMatShowMissing, EnableMainWindow);
    return true;
}

} // namespace kv6
