// The SRC girder check of the section-calculation stand-in: the export
// block's lines read, the superposed allowable bending moments of the RC
// part and of the encased steel, and the 1068-byte record.
#include "outside/MatBeamSRC.h"

#include "outside/MatCheck.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kvmat {

using kv6::kMatNotComputed;

namespace {

// n numbers of a line; false when fewer or one is not a number.
bool SrcNumbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error) {
    const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.clear();
    if (t.size() < n) {
        error = QStringLiteral("%1: %2 items expected, %3 found").arg(what).arg(n).arg(t.size());
        return false;
    }
    for (int i = 0; i < t.size(); ++i) {
        bool ok = false;
        const double v = t[i].toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            error = QStringLiteral("%1: item %2 \"%3\" is not a number").arg(what).arg(i + 1).arg(t[i]);
            return false;
        }
        out.push_back(v);
    }
    return true;
}

int SrcBarCount(int code) {
    return code <= 99 ? 0 : code / 100 + code % 100;
}

// The record written by offset.
class TSrcRecord {
public:
    TSrcRecord() { FFile.CreateInMemory(); FFile.WriteZeros(kv6::kMatRecordSize[kv6::kJobBeamSRC]); }
    void Single(int at, double v) {
        FFile.Seek(at);
        FFile.WriteSingle(static_cast<float>(v));
    }
    void Int16(int at, int v) {
        FFile.Seek(at);
        FFile.WriteInt16(static_cast<int16_t>(std::clamp(v, -32768, 32767)));
    }
    void Bytes(int at, const QByteArray& b) {
        FFile.Seek(at);
        FFile.WriteBytes(b);
    }
    void Head(const kv6::TMatHead& h) {
        FFile.Seek(0);
        h.Write(FFile);
    }
    QByteArray Take() { return FFile.Bytes().left(kv6::kMatRecordSize[kv6::kJobBeamSRC]); }

private:
    kv::TBinaryFile FFile;
};

QByteArray SrcAxis(const QString& axis) {
    QByteArray bytes = kv::CutAnsiBytes(kv::ToAnsi(axis), 5);
    while (bytes.size() < 5) bytes.append('\0');
    return bytes;
}

} // namespace

bool ParseBeamSRCHeader(const QStringList& lines, TBeamSRCHeader& header, QString& error) {
    if (lines.size() < 5) {
        error = QStringLiteral("header lines missing");
        return false;
    }
    const QString grades = lines[0].trimmed();
    if (grades.size() != kBarSizes) {
        error = QStringLiteral("header line 1: eleven grade digits expected");
        return false;
    }
    for (int i = 0; i < kBarSizes; ++i) {
        const int g = grades[i].digitValue();
        if (g < 0 || g > kSD490) {
            error = QStringLiteral("header line 1: grade digit %1 is not 0..3").arg(i + 1);
            return false;
        }
        header.Grade[static_cast<std::size_t>(i)] = g;
    }
    std::vector<double> v;
    if (!SrcNumbers(lines[3], 2, v, QStringLiteral("header line 4"), error)) return false;
    header.SteelEnd = static_cast<int>(v[0]);
    header.SteelCentre = static_cast<int>(v[1]);
    return true;
}

namespace {

// One H section of the steel line: H, B, tw, tf, r (mm), its grade and F.
struct TSrcBeamSteel {
    double H, B, tw, tf, r;
    int Grade;
    double F;
};

// The lines of one SRC girder block read, with what the check derives from
// them before the positions.
struct TSrcBeamInput {
    std::vector<double> key, rc, st, span, s6, s7;
    int cantilever = 0;
    // RC part: B, D (cm), main bar size, shear bar code.
    double b = 0, D = 0;
    int mainSize = 0, shearCode = 0;
    double L = 0, Fc = 0;
    // The mean seismic increase factor of the columns at the girder's ends
    // by the walls' share (span line value 14; at least 1).
    double factor = 1;
    double stirrupDia = 0;
    TAllowable ft{};
    double aBar = 0;
    std::optional<TSrcBeamSteel> endSteel, centreSteel;

    // The distance from the face to the tension bars' centroid: the
    // section's own dt when it gives one, else the cover of the span line,
    // the stirrup and the bars of that face (both layers).
    double Centroid(int code) const {
        if (rc[13] > 0) return rc[13] / 10.0;
        return BarCentroid(span[9], stirrupDia, mainSize, code <= 99 ? 0 : code / 100,
                           code <= 99 ? 0 : code % 100);
    }
};

// The name, identification and number lines of the block.
bool ReadSrcBeamLines(const QStringList& block, kv6::TMatHead& head, TSrcBeamInput& in, QString& error) {
    head.Name = NameField(block[0]);
    if (!SrcNumbers(block[1], 7, in.key, QStringLiteral("identification line"), error)) return false;
    for (int i = 0; i < 5; ++i) {
        const double k = in.key[static_cast<std::size_t>(i)];
        if (k != std::floor(k) || std::abs(k) > 32767) {
            error = QStringLiteral("identification line: item %1 is not a small integer").arg(i + 1);
            return false;
        }
        head.Key.Item[static_cast<std::size_t>(i)] = static_cast<int16_t>(k);
    }
    if (!SrcNumbers(block[2], 17, in.rc, QStringLiteral("RC section line"), error)) return false;
    if (!SrcNumbers(block[3], 19, in.st, QStringLiteral("steel section line"), error)) return false;
    if (!SrcNumbers(block[4], 14, in.span, QStringLiteral("span line"), error)) return false;
    if (!SrcNumbers(block[5], 10, in.s6, QStringLiteral("stress line"), error)) return false;
    if (!SrcNumbers(block[6], 10, in.s7, QStringLiteral("snow line"), error)) return false;
    in.cantilever = static_cast<int>(in.key[5]);
    in.factor = std::max(1.0, in.span[13]);
    return true;
}

// The RC part (six bar counts, three stirrups, dt in mm, 0: the cover of the
// span line) and the steel part (the end and the centre section, grades + 1,
// 0: the header's default).
bool SrcBeamSections(const TBeamSRCHeader& header, const THandOff& h, TSrcBeamInput& in, QString& error) {
    const auto& rc = in.rc;
    in.b = rc[0], in.D = rc[1];
    in.mainSize = static_cast<int>(rc[2]);
    in.shearCode = static_cast<int>(rc[3]);
    if (in.b <= 0 || in.D <= 0 || in.mainSize < 0 || in.mainSize >= kBarSizes) {
        error = QStringLiteral("RC section line: no section size or bar size");
        return false;
    }
    in.L = in.span[0], in.Fc = in.span[7];
    if (in.shearCode >= 0 && in.shearCode < kBarSizes)
        in.stirrupDia = BarDiameter(in.shearCode);
    else if (in.shearCode >= 11 && in.shearCode - 11 < static_cast<int>(h.HiBar.size()))
        in.stirrupDia = h.HiBar[static_cast<std::size_t>(in.shearCode - 11)].Diameter;
    double dtMax = 0;
    for (int i = 4; i < 10; ++i)
        dtMax = std::max(dtMax, in.Centroid(static_cast<int>(rc[static_cast<std::size_t>(i)])));
    if (in.Fc <= 0 || in.D - dtMax <= 0) {
        error = QStringLiteral("span line: no concrete strength or no effective depth");
        return false;
    }
    int mainGrade = header.Grade[static_cast<std::size_t>(in.mainSize)];
    if (h.BarR[0] == 1) mainGrade = h.BarR[5] == 1 ? kSR235 : kSR295;
    in.ft = MainBarFt(mainGrade, in.mainSize);
    in.aBar = BarArea(in.mainSize);

    const auto steel = [&](int at, int gradeItem, int def) -> std::optional<TSrcBeamSteel> {
        const double g = in.st[static_cast<std::size_t>(gradeItem)];
        const int grade = g > 0 ? static_cast<int>(g) - 1 : def;
        const auto x = [&](int i) { return in.st[static_cast<std::size_t>(at + i)]; };
        const TSrcBeamSteel s{x(0), x(1), x(2), x(3), x(4), grade, SteelF(grade)};
        if (s.H <= 0 || s.B <= 0 || s.tw <= 0 || s.tf <= 0 || 2 * s.tf >= s.H || s.F <= 0)
            return std::nullopt;
        return s;
    };
    in.endSteel = steel(0, 12, header.SteelEnd);
    in.centreSteel = steel(5, 13, header.SteelCentre);
    if (!in.endSteel || !in.centreSteel) {
        error = QStringLiteral("steel section line: no H section or no steel grade");
        return false;
    }
    return true;
}

// What the record carries of the input; every result of the five
// positions not computed.
void WriteSrcBeamInput(TSrcRecord& rec, const TBeamSRCHeader& header, const QStringList& block,
                       const TSrcBeamInput& in, bool snow) {
    const auto& span = in.span;
    rec.Single(src::kB, in.b);
    rec.Single(src::kD, in.D);
    rec.Single(src::kLength, in.L / 100.0);
    rec.Single(src::kFaceLeft, span[1] / 100.0);
    rec.Single(src::kFaceRight, span[2] / 100.0);
    rec.Single(src::kClear, (in.L - span[1] - span[2]) / 100.0);
    rec.Single(src::kFc, in.Fc);
    rec.Single(src::kFactor, in.factor);
    rec.Single(src::kSpliceLeft, kMatNotComputed);
    rec.Single(src::kSpliceRight, kMatNotComputed);
    for (int J = 0; J < 2; ++J) {
        const TSrcBeamSteel& s = J == 0 ? *in.endSteel : *in.centreSteel;
        const std::array<double, 5> dims = {s.H, s.B, s.tw, s.tf, s.r};
        for (int i = 0; i < 5; ++i)
            rec.Single(src::kSteel + src::kSteelStep * J + 4 * i, dims[static_cast<std::size_t>(i)]);
        rec.Int16(src::kSteelGrade + 2 * J, s.Grade);
    }
    rec.Int16(src::kConcrete, static_cast<int>(span[10]) == 1 ? 1 : 0);
    rec.Int16(src::kBolt, -1);
    rec.Int16(src::kBoltFlag, 0);
    rec.Int16(src::kMainBar, in.mainSize);
    rec.Int16(src::kStirrup, in.shearCode);
    rec.Int16(src::kCantilever, in.cantilever != 0 ? 1 : 0);
    for (int i = 0; i < kBarSizes; ++i) rec.Int16(src::kGrades + 2 * i, header.Grade[static_cast<std::size_t>(i)]);
    const QStringList names = block[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (names.size() >= 3) {
        rec.Bytes(src::kAxisLeft, SrcAxis(names[1]));
        rec.Bytes(src::kAxisRight, SrcAxis(names[2]));
    }
    const std::vector<double>& lt = snow ? in.s7 : in.s6;
    rec.Single(src::kQLLeft, lt[3]);
    rec.Single(src::kQLRight, lt[4]);
    rec.Single(src::kQE, snow ? 0.0 : in.factor * in.s6[8]);

    // The splice positions 1 and 3 are not in the export and stay so.
    for (int P = 0; P < 5; ++P) {
        for (int i = 0; i < 29; ++i) rec.Single(src::kResult + src::kResultStep * P + 4 * i, kMatNotComputed);
        rec.Int16(src::kPresent + 2 * P, P % 2 == 0 ? 1 : -1);
    }
}

// The check of position 2 i (the left end, the centre, the right end);
// whether a ratio there is over 1.
bool CheckSrcBeamPosition(TSrcRecord& rec, const TSrcBeamInput& in, int i, bool snow) {
    const auto& rc = in.rc;
    const auto& s6 = in.s6;
    const std::vector<double>& lt = snow ? in.s7 : in.s6;
    const double D = in.D, aBar = in.aBar;
    const TAllowable& ft = in.ft;
    bool fails = false;
    const int P = 2 * i;
    const auto R = [&](int item, double v) { rec.Single(src::kResult + src::kResultStep * P + 4 * item, v); };
    const int top = static_cast<int>(rc[static_cast<std::size_t>(4 + 2 * i)]);
    const int bottom = static_cast<int>(rc[static_cast<std::size_t>(5 + 2 * i)]);
    const int stirrup = static_cast<int>(rc[static_cast<std::size_t>(10 + i)]);
    const std::array<int, 6> bars = {top <= 99 ? 0 : top / 100,
                                     top <= 99 ? 0 : top % 100,
                                     bottom <= 99 ? 0 : bottom / 100,
                                     bottom <= 99 ? 0 : bottom % 100,
                                     stirrup / 1000,
                                     stirrup % 1000};
    for (int k = 0; k < 6; ++k)
        rec.Int16(src::kBars + src::kBarsStep * i + 2 * k, bars[static_cast<std::size_t>(k)]);
    // The seismic moments times the wall-share factor, with the export's
    // signs at the ends; at the centre the one the check takes (positive
    // sagging).
    const double k = in.factor;
    if (!snow)
        rec.Single(src::kME + src::kMEStep * i,
                   i == 1 ? 0.5 * k * (s6[5] - s6[7]) : k * s6[static_cast<std::size_t>(5 + i)]);

    const TSrcBeamSteel& s = i == 1 ? *in.centreSteel : *in.endSteel;
    const double Z = HZx(s.H, s.B, s.tw, s.tf); // mm3
    const double sMaLong = Z * SteelFt(s.F) * 1e-6, sMaShort = Z * s.F * 1e-6;
    const double atTop = SrcBarCount(top) * aBar, atBottom = SrcBarCount(bottom) * aBar;
    const double dTop = D - in.Centroid(top), dBottom = D - in.Centroid(bottom);
    const double rMaLongTop = GirderMa(atTop, ft.Long, dTop),
                 rMaLongBottom = GirderMa(atBottom, ft.Long, dBottom);
    const double rMaShortTop = GirderMa(atTop, ft.Short, dTop);
    const double rMaShortBottom = GirderMa(atBottom, ft.Short, dBottom);
    R(src::kSMoLong, sMaLong);
    R(src::kRMoLongBottom, rMaLongBottom);
    R(src::kRMoLongTop, rMaLongTop);

    // The export carries member-end forces: a hogging moment is negative
    // at the start and positive at the far end, the centre positive
    // sagging.  hog: the top bars in tension positive.  The seismic
    // case's centre moment is read off the straight line between its end
    // moments, (ME2 - ME1) / 2 as hog.
    const double ml = lt[static_cast<std::size_t>(i)];
    const double hog = i == 2 ? ml : -ml;
    const double maLong = sMaLong + (hog > 0 ? rMaLongTop : rMaLongBottom);
    R(src::kML, ml);
    const double rl = CheckRatio(ml, maLong);
    R(src::kRatioLong, rl);
    fails = fails || rl > 1.0;
    if (snow) return fails;
    // Short term: hog + |ME| on the top, |ME| - hog on the bottom.
    const double me =
        k * (i == 1 ? 0.5 * std::abs(s6[7] - s6[5]) : std::abs(s6[static_cast<std::size_t>(5 + i)]));
    const double msTop = std::max(0.0, hog + me), msBottom = std::max(0.0, me - hog);
    R(src::kSMoShort, sMaShort);
    R(src::kRMoShortTop, rMaShortTop);
    R(src::kRMoShortBottom, rMaShortBottom);
    R(src::kMSTop, msTop);
    R(src::kMSBottom, msBottom);
    const double rTop = CheckRatio(msTop, sMaShort + rMaShortTop);
    const double rBottom = CheckRatio(msBottom, sMaShort + rMaShortBottom);
    R(src::kRatioShortTop, rTop);
    R(src::kRatioShortBottom, rBottom);
    return fails || rTop > 1.0 || rBottom > 1.0;
}

} // namespace

bool CheckBeamSRC(const TBeamSRCHeader& header, const THandOff& h, const QStringList& block, bool snow,
                  QByteArray& record, QString& error) {
    TSrcRecord rec;
    kv6::TMatHead head;
    TSrcBeamInput in;
    if (!ReadSrcBeamLines(block, head, in, error) || !SrcBeamSections(header, h, in, error)) return false;
    WriteSrcBeamInput(rec, header, block, in, snow);
    bool fails = false;
    for (int i = 0; i < 3; ++i) fails = CheckSrcBeamPosition(rec, in, i, snow) || fails;
    head.Flag[0] = fails ? 1 : 0;
    rec.Head(head);
    record = rec.Take();
    return true;
}

} // namespace kvmat
