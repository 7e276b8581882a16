// The section-design hand-off: the stage entry, the per-kind driver, the
// hand-off values, the program start and the result command.
#include "walltype/calc/CalcMat.h"

#include "common/MatHandOff.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

constexpr int MatkDefaultFontSize = 9;
constexpr int MatkBeamMessage = 521, MatkWallMessage = 541;

void MatSetSingle(int32_t& item, float v) {
    std::memcpy(&item, &v, 4);
}

[[noreturn]] void MatRaiseResult(const QString& file, const QString& why) {
    throw kv::EInOutError(kv::ioReadError, why, file);
}

} // namespace

QString MatHandOffLockPath() {
    return kv::RegistryFilePath() + QStringLiteral(".kvw2-import.lock");
}

// ---------------------------------------------------------------------------
// The stage
// ---------------------------------------------------------------------------

bool TCalcStages::CalcMat(TTheCalc& calc) {
    return calc.CalcMat();
}

bool TTheCalc::CalcMat() {
    // The results of an earlier run go with their files (CalcWallBeam and
    // CalcWallCol delete them), whatever this run comes to.
    bRsltMat = false;
    TCalcMat mat;
    const int kai = nCurKai;
    struct TRestore {
        int kai;
        ~TRestore() {
            // The exports load every floor; the edited one is loaded again.
            // A failure here must not replace an error on its way.
            try {
                if (kai >= 0 && kai <= JikuKaiNum[2]) LoadFloor(kai, 1);
            } catch (const kv::EInOutError&) {
            }
        }
    } restore{kai};
    OutInfo(QStringLiteral("壁梁の断面計算を行っています。"), kv::kImageNone);
    if (mat.CalcWallBeam() < 0) return false;
    OutInfo(QStringLiteral("耐力壁の断面計算を行っています。"), kv::kImageNone);
    if (mat.CalcWallCol() < 0) return false;
    return true;
}

// ---------------------------------------------------------------------------
// The driver
// ---------------------------------------------------------------------------

struct TCalcMat::TKind {
    int Export, Result, Temp, Job, Size, Members, Message, Keep;
    int32_t& Count;
    int (TCalcMat::*Write)();
    int32_t& (*Item)(int, int);
    // Copies the result values of a record into member g.
    void (*Copy)(const QByteArray& record, int g);
};

namespace {

// Where the Singles of a result record end (its S and T parts, from the end
// of the head): the bearing-wall record is the shorter one.
int MatSinglesEnd(int recordSize) {
    return recordSize == kW11RecordSize ? TMatWallBeamRec::kIAt : TMatWallRec::kIAt;
}

// Whether every Single of the record at start is a number.
bool MatFiniteRecord(const QByteArray& bytes, qsizetype start, int recordSize) {
    for (int at = TMatHeadW2::kBytes; at < MatSinglesEnd(recordSize); at += 4) {
        float v = 0;
        std::memcpy(&v, bytes.constData() + start + at, 4);
        if (!std::isfinite(v)) return false;
    }
    return true;
}

void MatCopyBeam(const QByteArray& b, int g) {
    TMatWallBeamRec r;
    r.FromBytes(b);
    const auto s = [&](int i) { return r.S[static_cast<std::size_t>(i)]; };
    const auto put = [&](int item, float v) { MatSetSingle(WallBeamItem(g, item), v); };
    // Long-term bending left, centre, right; long-term shear left, right;
    // the deflection's span ratio; short-term bending and shear left and
    // right (the larger of the top and bottom bars); the snow ratios.
    put(75, s(6));
    put(76, s(27));
    put(77, s(48));
    put(78, s(12));
    put(79, s(54));
    put(80, s(64));
    put(81, std::max(s(8), s(7)));
    put(82, std::max(s(50), s(49)));
    put(83, s(13));
    put(84, s(55));
    for (int i = 0; i < 5; ++i) put(85 + i, s(80 + i));
}

void MatCopyWall(const QByteArray& b, int g) {
    TMatWallRec r;
    r.FromBytes(b);
    const auto s = [&](int i) { return r.S[static_cast<std::size_t>(i)]; };
    MatSetSingle(WallColItem(g, 34), std::max(s(22), s(14)));
    MatSetSingle(WallColItem(g, 35), std::max(s(21), s(13)));
    MatSetSingle(WallColItem(g, 36), s(5));
}

} // namespace

int TCalcMat::CalcWallBeam() {
    const TKind kind{kW81,
                     kW11,
                     kW91,
                     0,
                     kW11RecordSize,
                     nWallBeam,
                     MatkBeamMessage,
                     kWbDetail,
                     nMatWallBeam,
                     &TCalcMat::ExpWallBeam,
                     &WallBeamItem,
                     &MatCopyBeam};
    return Calc(kind);
}

int TCalcMat::CalcWallCol() {
    const TKind kind{kW82,
                     kW13,
                     kW92,
                     1,
                     kW13RecordSize,
                     nWallCol,
                     MatkWallMessage,
                     kWallDetail,
                     nMatWallCol,
                     &TCalcMat::ExpWallCol,
                     &WallColItem,
                     &MatCopyWall};
    return Calc(kind);
}

// One kind's hand-off to the section program.  KV6's stage
// (kv6::TCalcMat::RunKind) makes the same sequence over the blocks of
// common/MatHandOff, but differs at nearly every step, so each edition keeps
// its own driver:
// - the lock: here held for the call by a lock of its own, busy returns -1
//   with the count at 0; KV6 takes it through its engine (re-entrant, the
//   stop reason recorded);
// - the count: here cleared first; KV6 leaves it until its export sets it
//   (clearing it when the lock or the values fail);
// - old results: here the one result file is deleted; KV6 deletes its snow
//   result too;
// - the export: here a negative count gives -1 and 0 ends as an empty kind;
//   KV6 ends the kind on any count of 0 or less with that count;
// - the program: one program for every kind; KV6 starts a wind program for
//   its wind kinds;
// - the records: here exactly n records, each checked to name a member and
//   to hold numbers, kept by the member's detail item, the flag codes one
//   range a kind with the member by its number, and each record copied into
//   its member; KV6 accepts more records (AtLeast), reads only the heads,
//   drops a record whose name starts with '/', has flag codes per kind and
//   case, names the member by its key and counts into CalcCond and Des;
// - KV6 alone has the snow case and the summaries of the records;
// - compaction: here from the records already read, a failed move a write
//   error; KV6 reads the moved file back, a failed move an access error.
int TCalcMat::Calc(const TKind& kind) {
    const QString result = WorkFileName(kind.Result);
    // 1: a result left by an earlier run is never taken for this one's.
    kind.Count = 0;
    // The values are one set for every running program: another run must
    // not replace them before the program has read them and written its
    // result.
    const kv::TMatHandOffLock lock(MatHandOffLockPath(), HandOffWaitMs);
    if (!lock.Held()) return -1;
    QFile::remove(result);
    ExpFileName = WorkFileName(kind.Export);
    if (!WriteImport(result, kind.Job)) {
        // The program would read another run's values.
        kv::ShowWarning(kMatHandOffFailed);
        return -1;
    }

    // 2: the export.
    const int n = (this->*kind.Write)();
    if (n < 0) {
        QFile::remove(ExpFileName);
        kind.Count = -1;
        return -1;
    }
    kind.Count = n;
    if (n > 0) {
        // 3: the program.
        int code = 0;
        if (!RunMatProgram(&code)) {
            // No result of this run exists (the old one was deleted).
            kind.Count = 0;
            return -1;
        }

        // 4: the records, all of them checked before anything is copied; a
        // refused result leaves no count that claims it.
        kind.Count = 0;
        kv::CheckMatExit(result, code);
        const QByteArray bytes = kv::ReadMatResultFile(kMatProgram, result, n, kind.Size, kv::TMatRecords::Exact);
        std::vector<int> member(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            const int g = kvw2::matrec::GetInt16(bytes, r * kind.Size + TMatHeadW2::kIdAt + 2 * kMatIdRecord);
            if (g < 1 || g > kind.Members) MatRaiseResult(result, QStringLiteral("a record names no member"));
            if (!MatFiniteRecord(bytes, static_cast<qsizetype>(r) * kind.Size, kind.Size))
                MatRaiseResult(result, QStringLiteral("a result value is no number"));
            member[static_cast<std::size_t>(r)] = g;
        }
        kind.Count = n;
        std::vector<bool> keep(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            const QByteArray rec = bytes.mid(static_cast<qsizetype>(r) * kind.Size, kind.Size);
            TMatHeadW2 head;
            head.Get(rec);
            const int g = member[static_cast<std::size_t>(r)];
            keep[static_cast<std::size_t>(r)] = kind.Item(g, kind.Keep) == 1;
            // KVW2's flag messages: one code range a kind, the member by its
            // number (negative).  KV6's stage has codes per kind and case,
            // names the member by its key and counts some flags, so each
            // edition keeps its own loop.
            for (int k = 0; k < kMatFlags; ++k)
                if (head.Flag[static_cast<std::size_t>(k)] > 0)
                    AddCheckMessage(kind.Message + k, head.Id[kMatIdDir], head.Id[kMatIdAxis],
                                    head.Id[kMatIdFloor], -g);
            kind.Copy(rec, g);
        }

        // 5: only the detailed members stay in the result file.
        if (MatOpt[kMatDetailAll] == 0) {
            const QString temp = WorkFileName(kind.Temp);
            // The move aside is KVW2's own: a failed one is a write error
            // (KV6's stage reports an access error); the records are those
            // already read and checked.
            QFile::remove(temp);
            if (!QFile::rename(result, temp))
                throw kv::EInOutError(kv::ioWriteError, QStringLiteral("rename"), result);
            kv::TBinaryFile out;
            out.Create(result);
            out.WriteBytes(kv::KeptMatRecords(bytes, kind.Size, n,
                                              [&](int r) { return keep[static_cast<std::size_t>(r)]; }));
            out.Close();
            QFile::remove(temp);
            kind.Count = static_cast<int>(std::count(keep.begin(), keep.end(), true));
        }
    }

    // The walls the export left out follow the program's records: every
    // wall chosen for the detailed output is listed, these with their
    // checks not computed (the same choice as step 5 for the others).
    std::vector<QByteArray> unchecked;
    if (kind.Job == 1)
        for (const QByteArray& r : UncheckedWalls) {
            TMatWallRec rec;
            rec.FromBytes(r);
            const int g = rec.Head.Id[kMatIdRecord];
            if (MatOpt[kMatDetailAll] != 0 || (g >= 1 && g <= kind.Members && kind.Item(g, kind.Keep) == 1))
                unchecked.push_back(r);
        }
    if (!unchecked.empty()) {
        kv::TBinaryFile out(kv::TIOCheck::Raise);
        if (kind.Count > 0 && QFile::exists(result)) {
            out.OpenUpdate(result);
            out.Seek(out.Size());
        } else {
            out.Create(result);
        }
        for (const QByteArray& r : unchecked) out.WriteBytes(r);
        out.Close();
        kind.Count += static_cast<int>(unchecked.size());
    }

    // 6.
    QFile::remove(ExpFileName);
    return kind.Count;
}

bool TCalcMat::Unchecked(const TMatWallRec& r) {
    // The program writes every ratio as a number of 0 or more.
    return r.S[TMatWallRec::kSQRatio] < -0.5f && r.S[TMatWallRec::kSRatioTopPos] < -0.5f &&
           r.S[TMatWallRec::kSNa] < -0.5f;
}

// ---------------------------------------------------------------------------
// Hand-off values, the program and the result command
// ---------------------------------------------------------------------------

bool TCalcMat::WriteImport(const QString& strWork, int nJob) {
    kv::TMatImportWriter values(kMatImportKey);
    kv::TMatImportCommon common;
    common.Export = ExpFileName;
    common.Work = strWork;
    common.Temp = WorkFileName(kW99);
    common.Job = nJob;
    common.Snow = SnowOpt[kSnowCaseDone] != 0 ? SnowOpt[kSnowKind] : 0;
    common.SnowOpt1 = GlobalOpt[kOptSnowLong] / 100.0;
    common.SnowOpt2 = GlobalOpt[kOptSnowShort] / 100.0;
    common.PrinterKey = kMatPrinterKey;
    common.DefaultFontSize = MatkDefaultFontSize;
    values.PutCommon(common);
    return values.Flush();
}

bool TCalcMat::RunMatProgram(int* exitCode) {
    return kv::RunMatProgram(kMatProgram, exitCode);
}

void TCalcMat::ShowMat() {
    // The program reads the values when it starts: they are held from their
    // write until it ends, as a run holds them.
    const kv::TMatHandOffLock lock(MatHandOffLockPath(), HandOffWaitMs);
    if (!lock.Held()) return;
    ExpFileName.clear();
    bool ok = WriteImport(QString(), 0);
    {
        kv::TMatImportWriter data(kMatImportKey);
        data.Put(QStringLiteral("Data0"), nMatWallBeam > 0 ? WorkFileName(kW11) : QString());
        data.Put(QStringLiteral("Data1"), nMatWallCol > 0 ? WorkFileName(kW13) : QString());
        ok = data.Flush() && ok;
    }
    if (!ok) {
        kv::ShowWarning(kMatHandOffFailed);
        return;
    }
    kv::ShowMatProgram(kMatProgram, kMatShowMissing, EnableMainWindow);
}

QString TCalcMat::GetRealText(std::span<const float> Values, int n) {
    QStringList parts;
    for (int i = 0; i <= n && i < static_cast<int>(Values.size()); ++i)
        parts << kv::FormatFloat("%10.1f", Values[static_cast<std::size_t>(i)]).trimmed();
    return parts.join(QLatin1Char(' '));
}

QString TCalcMat::GetKaiName(int nKai, const QString& strSuffix) {
    QString name = nKai >= 0 && nKai < kMaxFloor
                       ? JikuKaiName[static_cast<std::size_t>(kFloorNameBase + nKai)]
                       : QString();
    if (name.endsWith(QLatin1Char('F'))) name.chop(1);
    return name + strSuffix;
}

} // namespace kvw2
