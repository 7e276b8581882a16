// Check summaries of the section-design results (W55 to W58, W69, W70,
// W202), the building-wide check statistics in CalcCond2 and the largest
// check value per direction.
#include "section/CalcMat.h"

#include "common/MatHandOff.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace kv6 {

namespace {

constexpr float kNC = kMatNotComputed;

// The test is exact equality, so a marker must reach it just as it was read; once scaled or added
// to, it is no longer recognised.
bool Computed(float v) {
    return v != kNC;
}

// The larger of two values of which either may be not computed.
float Larger(float a, float b) {
    // When a is the marker, b is returned even if it is the marker too, so the result is "not
    // computed" only when both values are.
    if (!Computed(a)) return b;
    if (!Computed(b)) return a;
    return std::max(a, b);
}

// CalcCond2 items kStatFirst..kStatLast hold Singles.
float Cond2(int i) {
    // CalcCond2 is an integer array, so the Single's bit pattern is stored in the int32 element. A
    // numeric conversion here or in SetCond2 would destroy the value.
    return std::bit_cast<float>(CalcCond2[static_cast<std::size_t>(i)]);
}
void SetCond2(int i, float v) {
    CalcCond2[static_cast<std::size_t>(i)] = std::bit_cast<int32_t>(v);
}
// The comparison starts from whatever the item already holds and nothing here resets it, so the
// statistic builds up over members and over calls. A NaN fails the comparison and is ignored.
void KeepLargest(int item, float v) {
    if (Computed(v) && v > Cond2(item)) SetCond2(item, v);
}
// Zero and negative values do not count as a minimum. The item must start from a large value,
// because a start of 0 could never be undercut by a positive v.
void KeepSmallest(int item, float v) {
    if (Computed(v) && v > 0 && v < Cond2(item)) SetCond2(item, v);
}

// One result file read record by record: the key at byte 22 and runs of
// Singles at given offsets.
class TResultReader {
public:
    // The first count records only: the program may leave more after them.
    TResultReader(const QString& path, int size, int count) : FSize(size) {
        FFile.OpenBytes(kv::ReadMatRecords(path, count, size), path);
    }
    TMemberKey Key(int n) {
        TMemberKey k;
        // Records are numbered from 0. The cast comes before the multiplication so that the offset
        // is computed in 64 bits and cannot overflow an int.
        FFile.Seek(static_cast<qint64>(n) * FSize + kMatNameBytes);
        FFile.ReadInt16s(k.Item);
        return k;
    }
    // Each read seeks to an absolute position first, so keys, integers and runs of one record can
    // be fetched in whatever order suits the caller.
    std::vector<float> Singles(int n, int at, int count) {
        std::vector<float> v(static_cast<std::size_t>(count));
        FFile.Seek(static_cast<qint64>(n) * FSize + at);
        FFile.ReadSingles(v);
        return v;
    }
    int16_t Int16(int n, int at) {
        FFile.Seek(static_cast<qint64>(n) * FSize + at);
        return FFile.ReadInt16();
    }

private:
    kv::TBinaryFile FFile;
    int FSize;
};

// Writes summary records after what the file holds (append) or into a new
// file.
template <class Rec> class TSummaryWriter {
public:
    // With append the present content is copied into FOld here, at construction. Two writers open
    // on the same file at once would therefore lose records: the later Close writes back its own
    // older copy.
    TSummaryWriter(int fileNo, bool append) : FPath(WorkFileName(fileNo)) {
        if (append && QFile::exists(FPath)) {
            kv::TBinaryFile in;
            in.OpenRead(FPath);
            FOld = in.Bytes();
        }
        // New records collect in memory under the file's name; the work file itself is written
        // only in Close, so a writer that is dropped without Close adds nothing to it.
        FOut.CreateInMemory(FPath);
    }
    void Add(const Rec& r) { r.Write(FOut); }
    void Close() {
        kv::TBinaryFile f;
        f.Create(FPath);
        // Old records go first, so the file keeps the order in which members were summarised.
        // SetKenteiStat depends on that order when two members have equal values.
        f.WriteBytes(FOld);
        f.WriteBytes(FOut.Bytes());
        f.Close();
    }

private:
    QString FPath;
    QByteArray FOld;
    kv::TBinaryFile FOut;
};

template <class Rec> Rec EmptyRecord(const TMemberKey& key) {
    Rec r;
    r.Key = key;
    // -1 marks an empty place. The summaries fill in only the items that apply to the member, and
    // SetKenteiStat passes over -1 because its maxima start at 0.
    r.Item.fill(-1);
    return r;
}

// The integer item of a record (S[23]): truncated after adding 0.1.
int16_t IntegerItem(float v) {
    // The marker is tested first because it would otherwise be converted like a real number.
    if (!Computed(v)) return -1;
    if (!std::isfinite(v)) return 32767;
    // Adding 0.1 lifts a Single lying just under a whole number: 3.95 gives 4.05 and so 4, while
    // 3.85 gives 3.95 and so 3. The clamp keeps the result within int16_t, where the cast is well
    // defined.
    return static_cast<int16_t>(std::clamp(std::trunc(static_cast<double>(v) + 0.1), -32767.0, 32767.0));
}

// The check values of one member kind: a place the section program was
// asked to check keeps kKenteiNotComputed where the program did not compute
// it, and the first such value of each check is said once in the message
// list, at its member.
class TKenteiMarks {
public:
    explicit TKenteiMarks(int kind) : FKind(kind) {}
    // Must be called for each record before its ratios are converted, since a message takes its
    // location from the key stored here.
    void Member(const TMemberKey& key) { FKey = key; }
    int16_t operator()(float ratio, int check) {
        if (Computed(ratio)) return TCalcMat::Ratio100(ratio);
        // check indexes FSaid directly and so must lie below kNcChecks. Snow ratios use the same
        // long-term check numbers as the ordinary ones, so the two share one message.
        auto& said = FSaid[static_cast<std::size_t>(check)];
        if (!said) {
            said = true;
            const auto& k = FKey.Item;
            AddCheckMessage(NotComputedCode(FKind, check), k[1], k[2], k[3], k[4]);
        }
        return kKenteiNotComputed;
    }

private:
    int FKind;
    TMemberKey FKey;
    // Member does not clear these flags: they last as long as the object, which is one run of a
    // summary function for one kind.
    std::array<bool, kNcChecks> FSaid{};
};

template <class Rec> std::vector<Rec> ReadSummary(int fileNo) {
    std::vector<Rec> out;
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(fileNo));
    // Adding 1 to the size also counts a last record that is one byte short. With records of 100
    // bytes, 299 bytes give 3 records and 298 give 2.
    const qint64 count = (f.Size() + 1) / Rec::kBytes;
    for (qint64 i = 0; i < count; ++i) {
        Rec r;
        // Seeking to each record's own start keeps the records aligned however many bytes Read
        // consumes.
        f.Seek(i * Rec::kBytes);
        r.Read(f);
        out.push_back(r);
    }
    return out;
}

} // namespace

// Kind 0 is RC, 1 steel and anything else SRC. All three are mapped to one layout of five places:
// S[0..4] long bending, S[5..9] long shear, S[10..14] short bending, S[15..19] short shear, S[23]
// the integer item, and S[24..28] and S[29..33] long bending and shear under snow.
void TCalcMat::SumBeamKentei(const QString& ResultFile, const QString& SnowFile, int RecordSize, int SnowFlag,
                             int Count, int Kind) {
    TResultReader res(ResultFile, RecordSize, Count);
    std::unique_ptr<TResultReader> snow;
    // The snow file is read with the same record size and count, and its record n is paired with
    // result record n by position; the keys are not compared.
    if (SnowFlag > 0) snow = std::make_unique<TResultReader>(SnowFile, RecordSize, Count);
    // Appending lets the girder kinds share W55 through separate calls. Running the same kind
    // twice would put its members in the file twice.
    TSummaryWriter<TBeamKenteiRec> out(kW55BeamKentei, true);
    const auto R = TCalcMat::Ratio100;
    // Relies on the message kinds for RC, steel and SRC girders being consecutive numbers in the
    // order of Kind; the column summary makes the same assumption.
    TKenteiMarks M(kNcBeamRC + Kind);
    for (int n = 0; n < Count; ++n) {
        TBeamKenteiRec rec = EmptyRecord<TBeamKenteiRec>(res.Key(n));
        M.Member(rec.Key);
        auto& S = rec.Item;
        if (Kind == 0) {
            // Three places of 21 Singles fill indices 0 to 62, and the integer item follows at 64.
            // For example, b(v, 2, 12) reads index 54.
            const auto v = res.Singles(n, kMatBeamRCResultAt, 73);
            const auto b = [&](const std::vector<float>& x, int p, int i) {
                return x[static_cast<std::size_t>(21 * p + i)];
            };
            // RC girders have three places, which go to slots 0, 2 and 4 of the five-place layout;
            // slots 1 and 3 keep -1. Place 2, for instance, writes S[4], S[14] and S[19].
            for (int p = 0; p < 3; ++p) {
                S[2 * p] = M(b(v, p, 6), kNcLongM);
                S[10 + 2 * p] = M(Larger(b(v, p, 7), b(v, p, 8)), kNcShortM);
                S[15 + 2 * p] = M(b(v, p, 13), kNcShortQ);
                KeepLargest(kStatRCGirderPtMax, b(v, p, 2));
                KeepSmallest(kStatRCGirderPtMin, b(v, p, 2));
                KeepLargest(kStatRCGirderPwMax, b(v, p, 9));
                KeepSmallest(kStatRCGirderPwMin, b(v, p, 9));
            }
            // Long-term shear is taken at the two ends only, so S[6] to S[8] remain empty.
            S[5] = M(b(v, 0, 12), kNcLongQ);
            S[9] = M(b(v, 2, 12), kNcLongQ);
            S[23] = IntegerItem(v[64]);
            if (snow) {
                // Only the ratios are taken from the snow record. The building-wide statistics
                // come from the main result file alone.
                const auto s = snow->Singles(n, kMatBeamRCResultAt, 73);
                for (int p = 0; p < 3; ++p) S[24 + 2 * p] = M(b(s, p, 6), kNcLongM);
                S[29] = M(b(s, 0, 12), kNcLongQ);
                S[33] = M(b(s, 2, 12), kNcLongQ);
            }
        } else {
            // Steel and SRC girders have five places: the ends (0, 4), the
            // splices (1, 3) and the centre (2).  The section program checks
            // no splice: those places stay empty, the others are asked for.
            const auto place = [&](int at, float ratio, int check) {
                return at == 1 || at == 3 ? R(ratio) : M(ratio, check);
            };
            if (Kind == 1) {
                const auto v = res.Singles(n, kMatBeamSResultAt, 68);
                const auto at = [&](const std::vector<float>& x, int i) {
                    return x[static_cast<std::size_t>(i)];
                };
                for (int p = 0; p < 5; ++p) S[p] = place(p, at(v, 21 + p), kNcLongM);
                // Shear and short bending come as four consecutive values without the centre, and
                // this table maps them back to the places. For k = 2 the place is 3, so v[32] goes
                // to S[8], v[28] to S[13] and v[36] to S[18].
                static constexpr std::array<int, 4> kSlots = {0, 1, 3, 4};
                for (int k = 0; k < 4; ++k) {
                    S[5 + kSlots[k]] = place(kSlots[k], at(v, 30 + k), kNcLongQ);
                    S[10 + kSlots[k]] = place(kSlots[k], at(v, 26 + k), kNcShortM);
                    S[15 + kSlots[k]] = place(kSlots[k], at(v, 34 + k), kNcShortQ);
                }
                S[23] = IntegerItem(at(v, 57));
                if (snow) {
                    const auto s = snow->Singles(n, kMatBeamSResultAt, 68);
                    for (int p = 0; p < 5; ++p) S[24 + p] = place(p, at(s, 21 + p), kNcLongM);
                    for (int k = 0; k < 4; ++k) S[29 + kSlots[k]] = place(kSlots[k], at(s, 30 + k), kNcLongQ);
                }
            } else {
                // Five places of 29 Singles each; b(v, 4, 16) reads index 132.
                const auto v = res.Singles(n, kMatBeamSRCResultAt, 5 * 29);
                const auto b = [&](const std::vector<float>& x, int p, int i) {
                    return x[static_cast<std::size_t>(29 * p + i)];
                };
                for (int p = 0; p < 5; ++p) {
                    S[p] = place(p, b(v, p, 13), kNcLongM);
                    KeepLargest(kStatSRCGirderMax, b(v, p, 24));
                    KeepSmallest(kStatSRCGirderMin, b(v, p, 24));
                }
                // j covers places 0 and 1 directly and places 3 and 4 through j + 3, so the
                // centre's shear and short bending slots keep -1. Each ratio is the larger of a
                // pair: for j = 1, S[9] takes the larger of indices 132 and 133.
                for (int j = 0; j < 2; ++j) {
                    S[5 + j] = place(j, Larger(b(v, j, 16), b(v, j, 17)), kNcLongQ);
                    S[8 + j] = place(j + 3, Larger(b(v, j + 3, 16), b(v, j + 3, 17)), kNcLongQ);
                    S[10 + j] = place(j, Larger(b(v, j, 14), b(v, j, 15)), kNcShortM);
                    S[13 + j] = place(j + 3, Larger(b(v, j + 3, 14), b(v, j + 3, 15)), kNcShortM);
                    S[15 + j] = place(j, Larger(b(v, j, 18), b(v, j, 19)), kNcShortQ);
                    S[18 + j] = place(j + 3, Larger(b(v, j + 3, 18), b(v, j + 3, 19)), kNcShortQ);
                }
                S[23] = IntegerItem(b(v, 0, 26));
                if (snow) {
                    const auto s = snow->Singles(n, kMatBeamSRCResultAt, 5 * 29);
                    for (int p = 0; p < 5; ++p) S[24 + p] = place(p, b(s, p, 13), kNcLongM);
                    for (int j = 0; j < 2; ++j) {
                        S[29 + j] = place(j, Larger(b(s, j, 16), b(s, j, 17)), kNcLongQ);
                        S[32 + j] = place(j + 3, Larger(b(s, j + 3, 16), b(s, j + 3, 17)), kNcLongQ);
                    }
                }
            }
        }
        out.Add(rec);
    }
    out.Close();
}

// Works like SumBeamKentei, but per end and direction: read brings the three record layouts into
// one table t, and everything after it except the statistics is independent of Kind.
void TCalcMat::SumColKentei(const QString& ResultFile, const QString& SnowFile, int RecordSize, int SnowFlag,
                            int Count, int Kind) {
    TResultReader res(ResultFile, RecordSize, Count);
    std::unique_ptr<TResultReader> snow;
    if (SnowFlag > 0) snow = std::make_unique<TResultReader>(SnowFile, RecordSize, Count);
    TSummaryWriter<TColKenteiRec> out(kW56ColKentei, true);
    TKenteiMarks M(kNcColRC + Kind);
    // Per end e and direction d: long bending, long shear, short bending,
    // short shear.
    struct TDir {
        float LongM, LongQ, ShortM, ShortQ;
    };
    // Fills out with the ratios and also returns the raw Singles, so that the statistics can use
    // them without reading the record again.
    const auto read = [&](TResultReader& r, int n, std::array<std::array<TDir, 2>, 2>& out) {
        if (Kind == 0) {
            const auto v = r.Singles(n, kMatColRCResultAt, 2 * 42);
            for (int e = 0; e < 2; ++e)
                for (int d = 0; d < 2; ++d) {
                    // Ends are 42 Singles apart and directions 16: the long shear of end 1,
                    // direction 1 is at 42 + 16 + 12 = 70.
                    const auto x = [&](int i) { return v[static_cast<std::size_t>(42 * e + 16 * d + i)]; };
                    out[e][d] = {x(6), x(12), Larger(x(7), x(8)), x(13)};
                }
            return v;
        }
        if (Kind == 1) {
            const auto v = r.Singles(n, kMatColSResultAt, 2 * 58);
            for (int e = 0; e < 2; ++e)
                for (int d = 0; d < 2; ++d) {
                    // In the steel record the two directions lie side by side, so d is added
                    // without a stride: the long shear of end 1, direction 1 is at 58 + 30 + 1 =
                    // 89.
                    const auto x = [&](int i) { return v[static_cast<std::size_t>(58 * e + i + d)]; };
                    out[e][d] = {x(18), x(30), Larger(x(24), x(28)), x(32)};
                }
            return v;
        }
        const auto v = r.Singles(n, kMatColSRCResultAt, 2 * 2 * 40);
        for (int e = 0; e < 2; ++e)
            for (int d = 0; d < 2; ++d) {
                // Each end has a block of 40 Singles per direction; end 1, direction 1 starts at
                // index 120.
                const auto x = [&](int i) { return v[static_cast<std::size_t>(80 * e + 40 * d + i)]; };
                out[e][d] = {x(22), x(25), Larger(x(23), x(24)), Larger(x(26), x(27))};
            }
        return v;
    };
    for (int n = 0; n < Count; ++n) {
        TColKenteiRec rec = EmptyRecord<TColKenteiRec>(res.Key(n));
        M.Member(rec.Key);
        auto& C = rec.Item;
        std::array<std::array<TDir, 2>, 2> t{};
        const auto v = read(res, n, t);
        // An RC column direction whose bending the walls take is not
        // checked by the section program (none of its ratios computed while
        // the other direction's are): its places stay empty, not "not
        // computed".
        std::array<bool, 2> held{};
        // The other direction must have a computed ratio at one end at least. If neither direction
        // has one, nothing is held, and M marks the places and gives the message.
        if (Kind == 0)
            for (int d = 0; d < 2; ++d)
                held[static_cast<std::size_t>(d)] = !Computed(t[0][d].LongM) && !Computed(t[1][d].LongM) &&
                                                    (Computed(t[0][1 - d].LongM) || Computed(t[1][1 - d].LongM));
        for (int e = 0; e < 2; ++e)
            for (int d = 0; d < 2; ++d) {
                if (held[static_cast<std::size_t>(d)]) continue;
                // End 0 fills C[0..7] and end 1 C[8..15], with direction 0 at even and direction 1
                // at odd indices. Short shear at end 1, direction 1 is C[15]. SetKenteiStat picks
                // its items by this layout.
                const int b = 8 * e + d;
                C[b] = M(t[e][d].LongM, kNcLongM);
                C[b + 2] = M(t[e][d].LongQ, kNcLongQ);
                C[b + 4] = M(t[e][d].ShortM, kNcShortM);
                C[b + 6] = M(t[e][d].ShortQ, kNcShortQ);
            }
        const auto x = [&](int i) { return v[static_cast<std::size_t>(i)]; };
        if (Kind == 0) {
            // There is no end offset in these indices, so this statistic uses the values of end 0
            // only.
            for (int d = 0; d < 2; ++d) {
                KeepLargest(kStatRCColumnPwMax, x(16 * d + 9));
                KeepSmallest(kStatRCColumnPwMin, x(16 * d + 9));
            }
            // The value is tested before it is scaled by 0.01, because KeepSmallest could not
            // recognise a scaled marker. The two ends are read at indices 40 and 82.
            for (int e = 0; e < 2; ++e)
                if (Computed(x(42 * e + 40))) KeepSmallest(kStatRCColumnPgMin, 0.01f * x(42 * e + 40));
        } else if (Kind == 2) {
            for (int d = 0; d < 2; ++d) {
                KeepLargest(kStatSRCColumnPwMax, x(40 * d + 29));
                KeepSmallest(kStatSRCColumnPwMin, x(40 * d + 29));
            }
            // Here the value is used unscaled, so the marker test inside KeepSmallest is enough.
            for (int e = 0; e < 2; ++e) KeepSmallest(kStatSRCColumnPgMin, x(80 * e + 30));
        }
        if (snow) {
            // The returned Singles are discarded on purpose: snow results supply ratios but do not
            // enter the statistics.
            std::array<std::array<TDir, 2>, 2> s{};
            (void)read(*snow, n, s);
            for (int e = 0; e < 2; ++e) {
                // The snow items have their own order, both directions of bending and then both of
                // shear: C[16..19] for end 0 and C[21..24] for end 1. C[20] keeps -1.
                const int b = e == 0 ? 16 : 21;
                C[b] = M(s[e][0].LongM, kNcLongM);
                C[b + 1] = M(s[e][1].LongM, kNcLongM);
                C[b + 2] = M(s[e][0].LongQ, kNcLongQ);
                C[b + 3] = M(s[e][1].LongQ, kNcLongQ);
            }
        }
        out.Add(rec);
    }
    out.Close();
}

void TCalcMat::SumWallKentei(const QString& ResultFile, int Kind, int RecordSize, int Count) {
    TResultReader res(ResultFile, RecordSize, Count);
    // RC and SRC walls are appended to the same W57, one call per kind.
    TSummaryWriter<TWallKenteiRec> out(kW57WallKentei, true);
    for (int n = 0; n < Count; ++n) {
        TWallKenteiRec rec = EmptyRecord<TWallKenteiRec>(res.Key(n));
        if (Kind == 0) {
            const auto v = res.Singles(n, kMatWallRCResultAt, 37);
            // The order of the tests below matters: demand is looked at before strength, so a wall
            // with neither gives 0 and not 32767, and the division is reached only with both
            // positive. With qd = 300 and qa = 400, 0.75 goes to Ratio100.
            const float qa = v[16], qd = v[17];
            // Qd / (r.Qa); a wall without strength against a demand counts
            // as the largest value, one without demand as 0.
            if (!Computed(qa) || !Computed(qd))
                rec.Item[0] = -1;
            else if (qd <= 0)
                rec.Item[0] = 0;
            else if (qa <= 0)
                rec.Item[0] = 32767;
            else
                rec.Item[0] = Ratio100(static_cast<double>(qd) / qa);
            KeepLargest(kStatRCWallPsMax, v[6]);
            KeepSmallest(kStatRCWallPsMin, v[6]);
            KeepSmallest(kStatRCWallRMin, v[3]);
        } else {
            const auto v = res.Singles(n, kMatWallSRCResultAt, 30);
            // The SRC record already holds the finished ratio, so no division or special case is
            // needed here.
            rec.Item[0] = Ratio100(v[20]);
            KeepLargest(kStatSRCWallPsMax, v[4]);
            KeepSmallest(kStatSRCWallPsMin, v[4]);
            KeepSmallest(kStatSRCWallRMin, v[3]);
        }
        out.Add(rec);
    }
    out.Close();
}

void TCalcMat::SumBraceKentei(const QString& ResultFile, int Count, int RecordSize) {
    TResultReader res(ResultFile, RecordSize, Count);
    // W58 is written anew on each call, unlike the girder, column and wall summaries, which
    // append.
    TSummaryWriter<TBraceKenteiRec> out(kW58BraceKentei, false);
    for (int n = 0; n < Count; ++n) {
        TBraceKenteiRec rec = EmptyRecord<TBraceKenteiRec>(res.Key(n));
        const int16_t code = res.Int16(n, kMatBraceCodeAt + 4);
        const auto v = res.Singles(n, kMatBraceResultAt, 10);
        rec.Item[0] = code;
        // The code decides which places are filled: 2 uses items 3 and 4, 1 uses items 1 and 2,
        // and other codes use item 1 only. The rest keep -1.
        if (code == 2) {
            rec.Item[3] = Ratio100(v[1]);
            rec.Item[4] = Ratio100(v[3]);
        } else {
            rec.Item[1] = Ratio100(v[1]);
            if (code == 1) rec.Item[2] = Ratio100(v[3]);
        }
        out.Add(rec);
    }
    out.Close();
}

namespace {

// The largest of the cases' values and 0; not computed when no case was.
float LargestOfCases(const std::vector<float>& v, int i, int step) {
    float m = kNC;
    for (int c = 0; c < 4; ++c) {
        const float x = v[static_cast<std::size_t>(i + step * c)];
        // The first computed case is compared with the marker still in m, so kNC must not be above
        // 0 or it would win over the real values.
        if (Computed(x)) m = std::max({m, x, 0.0f});
    }
    return m;
}

} // namespace

void TCalcMat::SumWindBeamKentei(const QString& ResultFile, int Count, int RecordSize) {
    TResultReader res(ResultFile, RecordSize, Count);
    TSummaryWriter<TWindBeamKenteiRec> out(kW69WindBeamKentei, false);
    for (int n = 0; n < Count; ++n) {
        TWindBeamKenteiRec rec = EmptyRecord<TWindBeamKenteiRec>(res.Key(n));
        const auto v = res.Singles(n, kMatWindBeamResultAt, 110);
        // Nine values for each of four cases take up the first 36 of the Singles read.
        for (int i = 0; i < 9; ++i) rec.Item[static_cast<std::size_t>(i)] = Ratio100(LargestOfCases(v, i, 9));
        out.Add(rec);
    }
    out.Close();
}

void TCalcMat::SumWindColKentei(const QString& ResultFile, int Count, int RecordSize) {
    TResultReader res(ResultFile, RecordSize, Count);
    TSummaryWriter<TWindColKenteiRec> out(kW70WindColKentei, false);
    for (int n = 0; n < Count; ++n) {
        TWindColKenteiRec rec = EmptyRecord<TWindColKenteiRec>(res.Key(n));
        const auto v = res.Singles(n, kMatWindColResultAt, 50);
        // Seven values per case here, so the step is 7 and the first 28 Singles are used.
        for (int i = 0; i < 7; ++i) rec.Item[static_cast<std::size_t>(i)] = Ratio100(LargestOfCases(v, i, 7));
        out.Add(rec);
    }
    out.Close();
}

void TCalcMat::SumWindBraceKentei(const QString& ResultFile, int Count, int RecordSize) {
    TResultReader res(ResultFile, RecordSize, Count);
    TSummaryWriter<TBraceKenteiRec> out(kW202WindBraceKentei, false);
    for (int n = 0; n < Count; ++n) {
        TBraceKenteiRec rec = EmptyRecord<TBraceKenteiRec>(res.Key(n));
        const int16_t code = res.Int16(n, kMatBraceCodeAt + 4);
        const auto v = res.Singles(n, kMatBraceResultAt, 10);
        rec.Item[0] = code;
        float m = kNC;
        // Applies the rule of LargestOfCases to four adjacent values: the largest of the computed
        // ones and 0, or the marker when none is computed.
        for (int i = 4; i <= 7; ++i)
            if (Computed(v[static_cast<std::size_t>(i)]))
                m = std::max({m, v[static_cast<std::size_t>(i)], 0.0f});
        // A single ratio is kept per brace, in the first item that SumBraceKentei would use for
        // the same code.
        rec.Item[code == 2 ? 3 : 1] = Ratio100(m);
        out.Add(rec);
    }
    out.Close();
}

// Works from the summary files, so the member summaries must have been written before. Each
// KenteiMax row holds the largest value in [0], its location in [1..3] and its source in [4]: 1
// and 2 girder bending and shear, 3 and 4 the same for columns, 5 walls, 6 braces.
void TCalcMat::SetKenteiStat() {
    for (auto& row : KenteiMax) row.fill(0);
    // Raises row r by value v from source src; true when raised.
    const auto raise = [](int r, int16_t v, int src) {
        auto& row = KenteiMax[static_cast<std::size_t>(r)];
        // Only a strictly larger value replaces the maximum, so the first member read wins a tie,
        // and empty places (-1) never raise a row that starts at 0.
        if (v <= row[0]) return false;
        row[0] = v;
        row[4] = static_cast<int16_t>(src);
        return true;
    };
    // To be called only after raise has returned true; otherwise the row would name a member that
    // does not hold its maximum.
    const auto place = [](int r, int16_t a, int16_t b, int16_t c) {
        auto& row = KenteiMax[static_cast<std::size_t>(r)];
        row[1] = a;
        row[2] = b;
        row[3] = c;
    };
    // Rows are the frame directions; a key of another direction is skipped.
    const auto rowOf = [](const TMemberKey& k) { return k.Item[1] == 0 || k.Item[1] == 1 ? k.Item[1] : -1; };

    // Without W55 the function ends here with all rows at 0, and the other member kinds are not
    // looked at.
    if (!QFile::exists(WorkFileName(kW55BeamKentei))) return;
    for (const TBeamKenteiRec& rec : ReadSummary<TBeamKenteiRec>(kW55BeamKentei)) {
        const int r = rowOf(rec.Key);
        if (r < 0) continue;
        bool raised = false;
        // raise stands left of || so that it runs for every item. With raised first, the
        // short-circuit would skip the remaining values after the first hit. Only the short-term
        // items 10 to 19 are compared.
        for (int i = 10; i <= 14; ++i) raised = raise(r, rec.Item[static_cast<std::size_t>(i)], 1) || raised;
        for (int i = 15; i <= 19; ++i) raised = raise(r, rec.Item[static_cast<std::size_t>(i)], 2) || raised;
        if (raised) place(r, rec.Key.Item[2], rec.Key.Item[3], rec.Key.Item[4]);
    }

    // A missing W56 also ends the search, leaving the girder maxima as the result.
    if (!QFile::exists(WorkFileName(kW56ColKentei))) return;
    for (const TColKenteiRec& rec : ReadSummary<TColKenteiRec>(kW56ColKentei)) {
        const auto& C = rec.Item;
        const auto& k = rec.Key.Item;
        // A column belongs to both frame directions, so it is tried against both rows. Items 4 and
        // 12 are the short bending of the two ends in direction 0; the odd items 5 and 13 serve
        // row 1.
        bool raised = raise(0, std::max(C[4], C[12]), 3);
        raised = raise(0, std::max(C[6], C[14]), 4) || raised;
        // The column's position along its Y frame is the index of its X frame.
        if (raised) place(0, k[4], k[3], k[2]);
        raised = raise(1, std::max(C[5], C[13]), 3);
        raised = raise(1, std::max(C[7], C[15]), 4) || raised;
        if (raised) place(1, k[2], k[3], k[4]);
    }

    // The design's record counts are checked as well as the file, so a W57 that exists while there
    // are no wall records is not used.
    if (QFile::exists(WorkFileName(kW57WallKentei)) &&
        DesignOptA[kDesRCWallRecords] + DesignOptA[kDesSRCWallRecords] > 0) {
        for (const TWallKenteiRec& rec : ReadSummary<TWallKenteiRec>(kW57WallKentei)) {
            const int r = rowOf(rec.Key);
            if (r < 0) continue;
            if (raise(r, rec.Item[0], 5)) place(r, rec.Key.Item[2], rec.Key.Item[3], rec.Key.Item[4]);
        }
    }

    if (!QFile::exists(WorkFileName(kW58BraceKentei)) || DesignOptA[kDesBraceRecords] <= 0) return;
    for (const TBraceKenteiRec& rec : ReadSummary<TBraceKenteiRec>(kW58BraceKentei)) {
        const int r = rowOf(rec.Key);
        if (r < 0) continue;
        bool raised = false;
        // Item 0 is the brace code and not a ratio, so the comparison starts at item 1. Items the
        // code leaves empty hold -1 and have no effect.
        for (int i = 1; i <= 4; ++i) raised = raise(r, rec.Item[static_cast<std::size_t>(i)], 6) || raised;
        if (raised) place(r, rec.Key.Item[2], rec.Key.Item[3], rec.Key.Item[4]);
    }
}

} // namespace kv6
