// The wall-type section-calculation stand-in: hand-off values, the export
// blocks of wall beams and bearing walls, their allowable-stress checks and
// the W11 / W13 records.
#include "outside/KVW2matCheck.h"

#include "platform/Registry.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kvw2mat {

using kvw2::TMatWallBeamRec;
using kvw2::TMatWallRec;

namespace {

// Nominal areas (mm2) of D10 .. D41.
constexpr std::array<double, kBarSizes> kArea = {71.33, 126.7, 198.6, 286.5,  387.1, 506.7,
                                                 642.4, 794.2, 956.6, 1140.0, 1340.0};
// Diameters in mm under the same index as the areas: 0 is D10, 10 is D41. The grade digits of the
// export header use this index too, so the three must keep one order.
constexpr std::array<double, kBarSizes> kName = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41};
// Indices into the two tables above, not diameters: kArea[kD13] is 126.7 and kArea[kD16] is 198.6.
constexpr int kD13 = 1, kD16 = 2, kD29 = 6;
// Wall bar sizes: the two bar sizes of each entry (equal for a plain one).
constexpr std::array<std::array<int, 2>, 9> kWallBars = {
    {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 5}}};

// A plain ratio, not a percentage: 0.002 is 0.2 %. A wall's least ratio comes from its export
// block instead.
constexpr double kPwMinBeam = 0.002;     // least stirrup ratio of a wall beam
constexpr double kPwMax = 0.012;         // pw counted at most
constexpr double kDeflectionLimit = 250; // span / deflection at least
constexpr double kWallLever = 0.9;       // lever of the end bars, x L
constexpr double kWallDepth = 0.95;      // effective depth of a wall, x L

// Export block sizes.
constexpr int kHeaderLines = 2;
// Name, identification, section, length, force and snow line. RunJob cuts the export by this
// count, so it must agree with the block indices CheckWallBeam reads.
constexpr int kBeamLines = 6;
// Name, identification, wall and force line, as CheckWall reads them.
constexpr int kWallLines = 4;

// Message bases of the flags (for the list window).
constexpr int kBeamMessage = 521;
// Flag k of a record is listed as base + k, so a wall's flag 2 reads 543. Reordering the flags
// changes the meaning of the numbers.
constexpr int kWallMessage = 541;

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The numbers of a line: at least n, all of them numbers.
bool Numbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error) {
    // Runs of blanks count as one separator, so column alignment in the export does not matter.
    const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.clear();
    if (t.size() < n) {
        error = QStringLiteral("%1: %2 items expected, %3 found").arg(what).arg(n).arg(t.size());
        return false;
    }
    // Items beyond n are converted too and must also be numbers. ParseHeader relies on receiving
    // them: it asks for one item and then looks at how many came.
    for (int i = 0; i < t.size(); ++i) {
        const auto v = Number(t[i]);
        if (!v) {
            error = QStringLiteral("%1: item %2 \"%3\" is not a number").arg(what).arg(i + 1).arg(t[i]);
            return false;
        }
        out.push_back(*v);
    }
    return true;
}

// Whole values written as "3.0" pass, and -32768 does not. What passes fits an int16_t, which is
// what the records store.
bool IsSmallInt(double v) {
    return v == std::floor(v) && std::abs(v) <= 32767;
}

// A small integer item of a line, or the reason.
bool IntItem(const std::vector<double>& v, int i, int lo, int hi, int& out, const QString& what,
             QString& error) {
    // The caller must have read the line with Numbers for more than i items, since the index is
    // not checked here. The message counts items from 1.
    const double x = v[static_cast<std::size_t>(i)];
    if (!IsSmallInt(x) || x < lo || x > hi) {
        error =
            QStringLiteral("%1: item %2 is not an integer of %3..%4").arg(what).arg(i + 1).arg(lo).arg(hi);
        return false;
    }
    // The cast loses nothing, as x is known to be a whole number in range.
    out = static_cast<int>(x);
    return true;
}

// The text is converted to ANSI before it is cut because the field is measured in bytes, and a
// Japanese character may take two. Unused bytes stay zero.
std::array<char, kvw2::kMatNameBytes> NameField(const QString& nameLine) {
    std::array<char, kvw2::kMatNameBytes> field{};
    // One byte stays NUL, so that the name always ends inside the field.
    const QByteArray bytes = kv::CutAnsiBytes(kv::ToAnsi(nameLine.trimmed()), kvw2::kMatNameBytes - 1);
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

QString NameText(const std::array<char, kvw2::kMatNameBytes>& name) {
    const QByteArray bytes(name.data(), kvw2::kMatNameBytes);
    // A field without a NUL is taken at its full length, so a record written elsewhere with a full
    // name can still be read.
    const qsizetype end = bytes.indexOf('\0');
    return kv::FromAnsi(end < 0 ? bytes : bytes.left(end));
}

// The identification line: the first n integers go into the head's Id.
bool ReadId(const QString& line, int n, std::vector<double>& v, kvw2::TMatHeadW2& head, QString& error) {
    // n must be at least kMatIdItems, as the copy below indexes that far. v stays filled for the
    // caller: CheckWallBeam takes its cantilever and snow kinds from items 6 and 7 of it.
    if (!Numbers(line, n, v, QStringLiteral("identification line"), error)) return false;
    for (int i = 0; i < n; ++i)
        if (!IsSmallInt(v[static_cast<std::size_t>(i)])) {
            error = QStringLiteral("identification line: item %1 is not a small integer").arg(i + 1);
            return false;
        }
    for (int i = 0; i < kvw2::kMatIdItems; ++i)
        head.Id[static_cast<std::size_t>(i)] = static_cast<int16_t>(v[static_cast<std::size_t>(i)]);
    return true;
}

float F(double v) {
    return static_cast<float>(v);
}
// A value of a check that was not made (KVW2 prints 未計算 or "-").
constexpr float kNotComputed = -1.0f;
// Beam records hold moments and shears at a tenth of the kN.m and kN used in the calculation: 250
// kN.m is stored as 25. Wall results go through F undivided.
float F10(double v) {
    return static_cast<float>(v / 10.0);
}

// A bar code packs two counts, hundreds and remainder, which are added: 402 gives 4 + 2 = 6 bars.
// Zero means no bars.
int BarCount(int code) {
    return code <= 0 ? 0 : code / 100 + code % 100;
}

bool ParseHeader(const QStringList& lines, TExportHeader& header, QString& error) {
    if (lines.size() < kHeaderLines) {
        error = QStringLiteral("the export has no header");
        return false;
    }
    // The digits stand without separators and their position is the bar size, so the length must
    // match the size table exactly.
    const QString grades = lines[0].trimmed();
    if (grades.size() != kBarSizes) {
        error = QStringLiteral("header line 1: 11 grade digits expected");
        return false;
    }
    for (int i = 0; i < kBarSizes; ++i) {
        // digitValue gives -1 for a character that is no digit, which the lower bound catches
        // together with real digits above 3.
        const int g = grades[i].digitValue();
        if (g < 0 || g > 3) {
            error = QStringLiteral("header line 1: grade %1 is not 0..3").arg(i + 1);
            return false;
        }
        header.Grade[static_cast<std::size_t>(i)] = g;
    }
    std::vector<double> v;
    if (!Numbers(lines[1], 1, v, QStringLiteral("header line 2"), error)) return false;
    // Wall beams: "0 0 n 1 0.15"; walls: "n".
    const double n = v.size() >= 3 ? v[2] : v[0];
    // The increase factor never reduces the seismic shear.
    header.ShearFactor = std::max(n, 1.0);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Hand-off
// ---------------------------------------------------------------------------

bool InsideWorkFolder(const QString& path, const QString& temp) {
    // True when path names a file directly in the folder that holds temp. Both folders are
    // compared in canonical form, so "..", links and relative parts are resolved first.
    if (path.isEmpty() || temp.isEmpty()) return false;
    // Just the folder has to exist, not temp itself. canonicalFilePath is empty for a missing
    // folder, which the next line refuses.
    const QString folder = QFileInfo(QFileInfo(temp).absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) return false;
    const QFileInfo file(path);
    // An existing file (or link) counts where it really is.
    const QString dir = file.exists() ? QFileInfo(file.canonicalFilePath()).absolutePath()
                                      : QFileInfo(file.absolutePath()).canonicalFilePath();
    // Equality, not a common prefix, so a file in a subfolder is refused. The name test refuses a
    // path that ends in a separator.
    return !dir.isEmpty() && dir == folder && !file.fileName().isEmpty();
}

// Fills h from the registry and then checks the paths its mode needs: the two result files for the
// list, the export and work files for a job. After a false return h may be partly filled and
// should not be used.
bool ReadHandOff(THandOff& h, bool showList, QString& error) {
    if (!kv::RegKeyExists(kImportKey)) {
        error = QStringLiteral("the hand-off key is missing");
        return false;
    }
    h = THandOff{};
    const auto str = [](const char* name) {
        return kv::ReadRegString(kImportKey, QString::fromLatin1(name));
    };
    // A missing or blank value takes the default, but text that is no number fails the hand-off,
    // so a damaged value is not mistaken for an absent one.
    const auto num = [&](const char* name, double def, double& out) {
        const QString text = str(name);
        if (text.trimmed().isEmpty()) {
            out = def;
            return true;
        }
        const auto v = Number(text);
        if (!v) {
            error = QStringLiteral("hand-off value %1 is not a number").arg(QString::fromLatin1(name));
            return false;
        }
        out = *v;
        return true;
    };
    h.Export = str("Export");
    h.Work = str("Work");
    h.Temp = str("Temp");
    h.Data0 = str("Data0");
    h.Data1 = str("Data1");
    // Temp comes before the path checks because its folder is the reference for them.
    if (h.Temp.isEmpty()) {
        error = QStringLiteral("hand-off value Temp is missing");
        return false;
    }
    double job = 0, snow = 0;
    // The chain stops at the first bad value, so error names that one.
    if (!num("Job", -1, job) || !num("Snow", 0, snow) || !num("SnowOpt1", 0, h.SnowOpt1) ||
        !num("SnowOpt2", 0, h.SnowOpt2) || !num("Delta", 8, h.Delta))
        return false;
    // A job that is fractional or too large becomes -1, the same as an absent one, and is refused
    // below when a job is to run. A snow value of that sort becomes 0, which switches the snow
    // checks off.
    h.Job = IsSmallInt(job) ? static_cast<int>(job) : -1;
    h.Snow = IsSmallInt(snow) ? static_cast<int>(snow) : 0;
    const auto inside = [&](const QString& path, const char* name) {
        if (InsideWorkFolder(path, h.Temp)) return true;
        error = QStringLiteral("hand-off value %1 is not a file of the work folder")
                    .arg(QString::fromLatin1(name));
        return false;
    };
    // The list does not need a valid job, and either result file may be absent: an empty path
    // passes here and ListResults skips it.
    if (showList) {
        if (!h.Data0.isEmpty() && !inside(h.Data0, "Data0")) return false;
        if (!h.Data1.isEmpty() && !inside(h.Data1, "Data1")) return false;
        return true;
    }
    if (h.Job != 0 && h.Job != 1) {
        // The message quotes the registry text, since h.Job may already have been turned into -1.
        error = QStringLiteral("job %1 is not one of this program's").arg(str("Job"));
        return false;
    }
    // Here an empty path fails, as InsideWorkFolder refuses it; a job needs both files.
    return inside(h.Export, "Export") && inside(h.Work, "Work");
}

// ---------------------------------------------------------------------------
// Materials and formulas
// ---------------------------------------------------------------------------

double BarArea(int size) {
    // A size outside the table has no area, so it adds no strength to a check.
    return size >= 0 && size < kBarSizes ? kArea[static_cast<std::size_t>(size)] : 0.0;
}

double BarName(int size) {
    return size >= 0 && size < kBarSizes ? kName[static_cast<std::size_t>(size)] : 0.0;
}

// Mean area of an alternating pair: entry 1 is D10 with D13, (71.33 + 126.7) / 2 = 99.015 mm2. An
// unknown entry gives -1, unlike BarArea's 0. CheckWall limits the entry to 0..8 before calling.
double WallBarArea(int size) {
    if (size < 0 || size >= static_cast<int>(kWallBars.size())) return -1;
    const auto& p = kWallBars[static_cast<std::size_t>(size)];
    return (BarArea(p[0]) + BarArea(p[1])) / 2.0;
}

// The first size is never the thicker of the pair. CheckWall uses the result directly as an index
// into the grades, so the entry must have been range-checked before.
int WallBarFirstSize(int size) {
    return size >= 0 && size < static_cast<int>(kWallBars.size())
               ? kWallBars[static_cast<std::size_t>(size)][0]
               : -1;
}

// Strengths in N/mm2. Grade 0 and unknown grades fall to the lowest value.
double GradeStrength(int grade) {
    switch (grade) {
    case 1:
        return 345;
    case 2:
        return 390;
    case 3:
        return 490;
    default:
        return 295;
    }
}

// Long term, the higher grades give 215 only up to D25; from D29 on the value is 195 again. Grade
// 1 with D25 gives 215 / 345, and with D29 gives 195 / 345.
TAllowable MainBarFt(int grade, int size) {
    const double longTerm = grade == 0 || size >= kD29 ? 195 : 215;
    return {longTerm, GradeStrength(grade)};
}

// The short-term value is capped at 390, so grade 3 gains nothing over grade 2 in shear.
TAllowable ShearBarFt(int grade) {
    return {195, std::min(GradeStrength(grade), 390.0)};
}

// Fc 24 gives 8 N/mm2 long term and 16 short term.
TAllowable ConcreteFc(double Fc) {
    return {Fc / 3.0, 2.0 * Fc / 3.0};
}

TAllowable ConcreteFs(double Fc, bool lightweight) {
    // The two lines cross at Fc 21, where both give 0.7. Above it the second governs: Fc 24 gives
    // min(0.8, 0.73) = 0.73, and 1.095 short term.
    double fs = std::min(Fc / 30.0, Fc / 100.0 + 0.49);
    if (lightweight) fs *= 0.9;
    return {fs, 1.5 * fs};
}

double ConcreteE(double Fc, double gamma) {
    // Written as a negation so that a NaN is replaced as well as zero and negative values.
    if (!(gamma > 0)) gamma = 24;
    // With gamma 24 and Fc 24 this is 33500 x cbrt(0.4), about 24700 N/mm2. A negative Fc is
    // raised to 0 and gives E = 0, for which BeamDeflection returns 0.
    return 3.35e4 * (gamma / 24.0) * (gamma / 24.0) * std::cbrt(std::max(Fc, 0.0) / 60.0);
}

// Distance in mm from the concrete face to the centre of the main bars: cover 40 with D10 stirrups
// and D25 bars gives 40 + 10 + 12.5 = 62.5.
double BarCentre(double cover, int stirrupSize, int mainSize) {
    // A high-strength stirrup (beyond D41) is taken as a D10.
    const double st = stirrupSize >= 0 && stirrupSize < kBarSizes ? BarName(stirrupSize) : 10.0;
    return cover + st + BarName(mainSize) / 2.0;
}

double LeverArm(double d) {
    return 7.0 * d / 8.0;
}

// Three D25 of grade 0 have 1520.1 mm2; with 295 N/mm2 and j = 560 mm they give about 251 kN.m.
double BeamMa(double at, double ft, double j) {
    return at * ft * j * 1e-6; // N.mm -> kN.m
}

double ShearAlpha(double M, double Q, double d) {
    M = std::abs(M);
    Q = std::abs(Q);
    // Without shear or depth M / (Q d) has no value, so the factor falls to its least, which
    // claims no extra strength.
    if (Q <= 0 || d <= 0) return 1.0;
    const double ratio = M * 1e3 / (Q * d); // kN.m / (kN x mm)
    // M = 120 kN.m, Q = 100 kN and d = 640 mm give a ratio of 1.875 and a factor of 4 / 2.875 =
    // 1.39. Ratios of 3 and more end at 1, ratios of 1 and less at 2.
    return std::clamp(4.0 / (ratio + 1.0), 1.0, 2.0);
}

double ShearQa(double b, double j, double alpha, double fs, double wft, double pw) {
    // Bars count only for the part of pw above 0.002, and the max keeps a lower pw from reducing
    // the concrete's share. With wft 295 and pw 0.004 the term is 0.5 x 295 x 0.002 = 0.295 N/mm2.
    // Long-term callers pass zero for wft and pw to leave it out.
    const double bars = std::max(0.0, 0.5 * wft * (std::min(pw, kPwMax) - 0.002));
    return b * j * (alpha * fs + bars) * 1e-3; // N -> kN
}

// Two legs of D10 at 200 mm in a width of 200 mm give 142.66 / 40000 = 0.00357. Missing legs,
// pitch or width give 0 instead of a division by zero.
double ShearPw(int legs, double area, double b, double pitch) {
    if (!(pitch > 0) || !(b > 0) || legs <= 0) return 0;
    return legs * area / (b * pitch);
}

// No demand is always a ratio of 0, even with no capacity. A demand against no capacity gives
// kNoCapacity, which also caps finite ratios so that a tiny capacity cannot produce a huge number.
double Ratio(double demand, double capacity) {
    demand = std::abs(demand);
    if (demand <= 0) return 0;
    if (!(capacity > 0)) return kNoCapacity;
    return std::min(demand / capacity, kNoCapacity);
}

// M1 and M2 are end moments, positive when hogging, and Mc is positive when sagging, in kN.m; L is
// in mm. A result of 0 also stands for missing length or stiffness.
double BeamDeflection(double L, double E, double I, double M1, double Mc, double M2, bool cantilever,
                      double factor) {
    if (!(L > 0) || !(E > 0) || !(I > 0)) return 0;
    double d = 0;
    if (cantilever) {
        // The sign of a cantilever's moment does not matter. The larger end is taken as the fixed
        // one, so the caller need not say which end is free.
        const double M = std::max(std::abs(M1), std::abs(M2)) * 1e6;
        d = M * L * L / (4.0 * E * I);
    } else {
        const double Me = (M1 + M2) / 2.0 * 1e6;
        // M0 is the moment of the same span with free ends. Ends of 40 and a centre of 30 give Me
        // = 40, M0 = 70 and 5 x 70 - 6 x 40 = 110. Strong end moments could make the term
        // negative; an upward deflection counts as 0.
        const double M0 = Mc * 1e6 + Me;
        d = std::max(0.0, (5.0 * M0 - 6.0 * Me) * L * L / (48.0 * E * I));
    }
    return factor * d;
}

double WallMa(double at, double ft, double L, double N) {
    const double l = kWallLever * L;
    // Compression is positive and adds to the bars' moment, tension takes from it. With at 253.4,
    // ft 295 and L 3000 the bars give 201.8 kN.m; N = 100 kN adds 135, while N = -200 kN takes 270
    // and leaves 0. Ratio then reports no capacity.
    return std::max(0.0, at * ft * l * 1e-6 + 0.5 * N * l * 1e-3);
}

// Gross section without the bars: 180 x 3000 mm with Fc 24 gives 540000 x 16 N, or 8640 kN.
double WallNa(double t, double L, double Fc) {
    return t * L * ConcreteFc(Fc).Short * 1e-3;
}

// A higher known code asks for more area: 126.7, 253.4, then 397.2 mm2. CheckWall depends on that
// order when it takes the larger of two codes.
TMinBars RuleMinimum(int code) {
    switch (code) {
    case 1:
        return {1, kD13};
    case 2:
        return {2, kD13};
    case 3:
        return {2, kD16};
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------
// Wall beams
// ---------------------------------------------------------------------------

namespace {

// What the snow combinations of one position take: the long-term and snow
// moments and shears, the position's allowable moments and the section.
struct TWallBeamSnowCase {
    int p, snowKind;
    // These refer to arrays of CheckWallBeam and are valid only while that call runs. The struct
    // is filled by position, so the member order must match the braced list there.
    const std::array<double, 3>&hog, &snowHog, &QL, &snowQ;
    double MaTop, MaLongTop, MaBottom, MaLongBottom;
    double b, j, depth, pw;
    bool stKnown;
    TAllowable fs, wft;
};

// The snow combinations of position p: a general region short term
// (G + P + S), a heavy-snow region long term (G + P + SnowOpt1 S) and short
// term (G + P + SnowOpt2 S).  Raises the verdicts they exceed.
void WallBeamSnow(const TWallBeamSnowCase& s, const THandOff& h, TMatWallBeamRec& rec, bool& longM,
                  bool& longQ, bool& shortM, bool& shortQ) {
    const int p = s.p, snowKind = s.snowKind;
    const auto P = static_cast<std::size_t>(p);
    const std::array<double, 3>&hog = s.hog, &snowHog = s.snowHog, &QL = s.QL, &snowQ = s.snowQ;
    const double MaTop = s.MaTop, MaLongTop = s.MaLongTop, MaBottom = s.MaBottom,
                 MaLongBottom = s.MaLongBottom;
    const double b = s.b, j = s.j, depth = s.depth, pw = s.pw;
    const bool stKnown = s.stKnown;
    const TAllowable &fs = s.fs, &wft = s.wft;
    auto& S = rec.S;
    double rM = 0, rQ = 0, Md = 0, Qs = 0;
    bool snowQMissing = false;
    const auto check = [&](double sf, bool shortTerm) {
        const double M = hog[P] + sf * snowHog[P];
        const double Q = QL[P] + sf * snowQ[P];
        // Snow is added with its sign and may turn the moment over, so the side of the bars is
        // chosen from the sum: hog 20 with snow -50 gives -30 and is checked against the bottom
        // bars.
        const double Ma = M >= 0 ? (shortTerm ? MaTop : MaLongTop) : (shortTerm ? MaBottom : MaLongBottom);
        const double r = Ratio(M, Ma);
        // Computed anew for each combination, since snow changes the moment and the shear in
        // different proportions.
        const double a = ShearAlpha(M, Q, depth);
        // A short-term shear check with a high-strength stirrup is not
        // made (as in CheckWallBeam): the kept ratio is then unknown.
        const bool made = stKnown || !shortTerm;
        const double rq = !made       ? 0.0
                          : shortTerm ? Ratio(Q, ShearQa(b, j, a, fs.Short, wft.Short, pw))
                                      : Ratio(Q, ShearQa(b, j, a, fs.Long, 0.0, 0.0));
        if (r > 1.0) (shortTerm ? shortM : longM) = true;
        if (rq > 1.0) (shortTerm ? shortQ : longQ) = true;
        // With >= the first combination is always taken, even at ratio 0, so Md belongs to the
        // ratio stored beside it. On a tie the later one wins.
        if (r >= rM) {
            rM = r;
            Md = std::abs(M);
        }
        // The long-term part of a heavy-snow check can still raise its verdict; this mark affects
        // just the ratio that is stored.
        if (!made) snowQMissing = true;
        if (rq >= rQ) {
            rQ = rq;
            Qs = Q;
        }
    };
    // Kind 1 is the general region; other positive kinds are treated as heavy-snow regions and get
    // both checks.
    if (snowKind == 1) {
        check(1.0, true);
    } else {
        check(h.SnowOpt1, false);
        check(h.SnowOpt2, true);
    }
    S[static_cast<std::size_t>(TMatWallBeamRec::kSSnowRatio + p)] = F(rM);
    S[static_cast<std::size_t>(TMatWallBeamRec::kSSnowMd + p)] = F10(Md);
    // The centre has no shear slot: the record keeps two, for position 0 and position 2.
    if (p != 1) {
        const int side = p == 0 ? 0 : 1;
        S[static_cast<std::size_t>(TMatWallBeamRec::kSSnowQRatio + side)] =
            snowQMissing ? kNotComputed : F(rQ);
        S[static_cast<std::size_t>(TMatWallBeamRec::kSSnowQd + side)] = F10(Qs);
    }
}

// The record's copy of position p's section and forces: its dt, the export's
// moments and shears, the snow moment, and its bars and stirrups.
void CopyWallBeamPosition(TMatWallBeamRec& rec, int p, const std::vector<double>& e,
                          const std::vector<double>& f, const std::array<double, 3>& QL, double dt,
                          int topCode, int bottomCode, int legs, int pitch) {
    const auto P = static_cast<std::size_t>(p);

    auto& T = rec.T;
    // The depth is stored in cm. The T values of a position lie 10 apart, with the snow moments in
    // a separate run.
    T[static_cast<std::size_t>(10 * p + TMatWallBeamRec::kTDt)] = F(dt / 10.0);
    T[static_cast<std::size_t>(10 * p + TMatWallBeamRec::kTML)] = F(e[static_cast<std::size_t>(p)]);
    T[static_cast<std::size_t>(10 * p + TMatWallBeamRec::kTME)] = F(e[static_cast<std::size_t>(5 + p)]);
    // The end shears are copied with the export's sign; the centre, which has no shear of its own
    // in the export, gets the larger magnitude of the two ends.
    T[static_cast<std::size_t>(10 * p + TMatWallBeamRec::kTQL)] = F(p == 2 ? e[4] : p == 0 ? e[3] : QL[P]);
    T[static_cast<std::size_t>(TMatWallBeamRec::kTSnowM + p)] = F(f[P]);
    auto& I = rec.I;
    // The packed codes are split again: 402 is stored as 4 and 2.
    I[6 * P + 0] = static_cast<int16_t>(topCode / 100);
    I[6 * P + 1] = static_cast<int16_t>(topCode % 100);
    I[6 * P + 2] = static_cast<int16_t>(bottomCode / 100);
    I[6 * P + 3] = static_cast<int16_t>(bottomCode % 100);
    I[6 * P + 4] = static_cast<int16_t>(legs);
    I[6 * P + 5] = static_cast<int16_t>(pitch);
}

// The record's copy of the beam's section, concrete, length and factors,
// the bar and stirrup sizes and the grades.
void CopyWallBeamSection(TMatWallBeamRec& rec, const TExportHeader& header, const std::vector<double>& c,
                         const std::vector<double>& e, const std::vector<double>& f, double Fc, double L,
                         double factor, int mainSize, int stSize, bool light, int snowKind) {

    auto& T = rec.T;
    // Width and depth stay in the export's cm, while the length goes from mm to m. Factored forces
    // are not stored here, just the factor itself.
    T[TMatWallBeamRec::kTB] = F(c[0]);
    T[TMatWallBeamRec::kTD] = F(c[1]);
    T[TMatWallBeamRec::kTQE] = F(e[8]);
    T[TMatWallBeamRec::kTFc] = F(Fc);
    T[TMatWallBeamRec::kTLength] = F(L / 1000.0);
    T[TMatWallBeamRec::kTSnowQ] = F(f[3]);
    T[TMatWallBeamRec::kTSnowQ + 1] = F(f[4]);
    T[TMatWallBeamRec::kTFactor] = F(factor);
    rec.I[TMatWallBeamRec::kIMainSize] = static_cast<int16_t>(mainSize);
    rec.I[TMatWallBeamRec::kIStirrupSize] = static_cast<int16_t>(stSize);
    rec.J[TMatWallBeamRec::kJConcrete] = light ? 1 : 0;
    rec.J[TMatWallBeamRec::kJSnow] = static_cast<int16_t>(snowKind);
    for (int i = 0; i < kBarSizes; ++i)
        rec.G[static_cast<std::size_t>(i)] = static_cast<int16_t>(header.Grade[static_cast<std::size_t>(i)]);
}

} // namespace

bool CheckWallBeam(const TExportHeader& header, const THandOff& h, const QStringList& block,
                   TMatWallBeamRec& rec, QString& error) {
    // Cleared first, so slots that are not written, such as the snow results without snow, read 0.
    // After a false return rec is incomplete, and RunJob drops it.
    rec = TMatWallBeamRec{};
    if (block.size() < kBeamLines) {
        error = QStringLiteral("a wall-beam block is incomplete");
        return false;
    }
    rec.Head.Name = NameField(block[0]);
    std::vector<double> id, c, d, e, f;
    if (!ReadId(block[1], 8, id, rec.Head, error)) return false;
    // The counts cover the highest index read below, so the direct indexing of c, d, e and f needs
    // no further test.
    if (!Numbers(block[2], 15, c, QStringLiteral("section line"), error) ||
        !Numbers(block[3], 11, d, QStringLiteral("length line"), error) ||
        !Numbers(block[4], 11, e, QStringLiteral("force line"), error) ||
        !Numbers(block[5], 5, f, QStringLiteral("snow line"), error))
        return false;
    int mainSize = 0, stSize = 0;
    // The main size must lie in the bar table, because it indexes the grades. Stirrup sizes 11 to
    // 14 are allowed beyond it and mean high-strength bars.
    if (!IntItem(c, 2, 0, kBarSizes - 1, mainSize, QStringLiteral("section line"), error) ||
        !IntItem(c, 3, 0, 14, stSize, QStringLiteral("section line"), error))
        return false;
    // Top and bottom codes alternate for end 1, centre and end 2. A stirrup code is legs x 1000 +
    // pitch, so 2200 means 2 legs at 200 mm.
    std::array<int, 6> bars{};
    std::array<int, 3> st{};
    for (int i = 0; i < 6; ++i)
        if (!IntItem(c, 4 + i, 0, 32767, bars[static_cast<std::size_t>(i)], QStringLiteral("section line"),
                     error))
            return false;
    for (int i = 0; i < 3; ++i)
        if (!IntItem(c, 10 + i, 0, 32767, st[static_cast<std::size_t>(i)], QStringLiteral("section line"),
                     error))
            return false;

    // From here on lengths are in mm and stresses in N/mm2. The span d[0] is already in mm.
    const double b = c[0] * 10.0, D = c[1] * 10.0; // cm -> mm
    const double L = d[0], Fc = d[7], gamma = d[8], cover = d[9] * 10.0;
    const bool light = d[10] >= 1.0;
    // A missing or negative factor counts as 1, so it cannot cancel the seismic forces.
    const double factor = e[10] > 0 ? e[10] : 1.0;
    const int canti = static_cast<int>(id[6]);
    // Snow is checked when both the hand-off and the member ask for it; the member's own kind then
    // selects the combinations.
    const int snowKind = h.Snow > 0 && id[7] > 0 ? static_cast<int>(id[7]) : 0;
    const int mainGrade = header.Grade[static_cast<std::size_t>(mainSize)];
    const bool stKnown = stSize < kBarSizes;
    // For an unknown stirrup the grade is just a filler: the checks that would use its strength
    // are skipped.
    const int stGrade = stKnown ? header.Grade[static_cast<std::size_t>(stSize)] : 0;
    const TAllowable ft = MainBarFt(mainGrade, mainSize);
    const TAllowable wft = ShearBarFt(stGrade);
    const TAllowable fs = ConcreteFs(Fc, light);
    // One distance serves the three positions and both faces, so depth and j are common to the
    // whole beam.
    const double dt = BarCentre(cover, stSize, mainSize);
    const double depth = D - dt;
    const double j = LeverArm(depth);
    const double n = header.ShearFactor;

    // Moments with the top bars in tension positive: end 1 is given
    // negative when hogging, end 2 positive; the centre positive sagging.
    const std::array<double, 3> hog = {-e[0], -e[1], e[2]};
    // Seismic forces act both ways, so magnitudes are kept and the loop applies them to either
    // face.
    const std::array<double, 3> ME = {std::abs(e[5]) * factor, std::abs(e[6]) * factor,
                                      std::abs(e[7]) * factor};
    // The centre is checked with the larger end shear, for long-term, seismic and snow forces
    // alike.
    const std::array<double, 3> QL = {std::abs(e[3]), std::max(std::abs(e[3]), std::abs(e[4])),
                                      std::abs(e[4])};
    const std::array<double, 3> QE = {
        std::abs(e[8]) * factor, std::max(std::abs(e[8]), std::abs(e[9])) * factor, std::abs(e[9]) * factor};
    const std::array<double, 3> snowHog = {-f[0], -f[1], f[2]};
    const std::array<double, 3> snowQ = {std::abs(f[3]), std::max(std::abs(f[3]), std::abs(f[4])),
                                         std::abs(f[4])};

    // Verdicts gather over the three positions and are only ever raised, so one failing position
    // marks the beam.
    bool longM = false, longQ = false, shortM = false, shortQ = false, single = false, lowPw = false;
    for (int p = 0; p < 3; ++p) {
        const auto P = static_cast<std::size_t>(p);
        const int topCode = bars[2 * P], bottomCode = bars[2 * P + 1];
        const double atTop = BarCount(topCode) * BarArea(mainSize);
        const double atBottom = BarCount(bottomCode) * BarArea(mainSize);
        if (BarCount(topCode) == 0 || BarCount(bottomCode) == 0) single = true;
        const int legs = st[P] / 1000, pitch = st[P] % 1000;
        const double pw = stKnown ? ShearPw(legs, BarArea(stSize), b, pitch) : 0.0;

        const double MaLongTop = BeamMa(atTop, ft.Long, j), MaLongBottom = BeamMa(atBottom, ft.Long, j);
        const double MaTop = BeamMa(atTop, ft.Short, j), MaBottom = BeamMa(atBottom, ft.Short, j);
        const double Mlong = hog[P];
        // The sign of the long-term moment decides which bars resist it; the stored long-term
        // capacity is that of this side alone.
        const double MaLong = Mlong >= 0 ? MaLongTop : MaLongBottom;
        const double rLong = Ratio(Mlong, MaLong);
        // A hogging moment of 60 with a seismic 100 gives 160 at the top and 40 at the bottom.
        // With 120 the bottom would be -20 and counts as 0.
        const double MdTop = std::max(0.0, hog[P] + ME[P]);
        const double MdBottom = std::max(0.0, ME[P] - hog[P]);
        const double rTop = Ratio(MdTop, MaTop), rBottom = Ratio(MdBottom, MaBottom);
        // The increase factor applies to the seismic part alone: 50 + 1.5 x 40 = 110 kN. Moments
        // do not get it.
        const double Qd = QL[P] + n * QE[P];
        const double aLong = ShearAlpha(Mlong, QL[P], depth);
        // The larger moment gives the smaller factor and so the lower shear capacity, which then
        // serves both directions.
        const double aShort = ShearAlpha(std::max(MdTop, MdBottom), Qd, depth);
        // Results of a position take 21 slots in S; ListResults reads them back with the same
        // step.
        const int g = 21 * p;
        auto& S = rec.S;
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSMdTop)] = F10(MdTop);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSMdBottom)] = F10(MdBottom);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSMaLong)] = F10(MaLong);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSMaTop)] = F10(MaTop);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSMaBottom)] = F10(MaBottom);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSMLong)] = F10(std::abs(Mlong));
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSRatioLong)] = F(rLong);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSRatioTop)] = F(rTop);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSRatioBottom)] = F(rBottom);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQdShort)] = F10(Qd);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQLong)] = F10(QL[P]);
        longM = longM || rLong > 1.0;
        shortM = shortM || rTop > 1.0 || rBottom > 1.0;
        // The long-term shear has no bar term: it is checked whatever the
        // stirrups are.  The short-term one needs the stirrups' area and
        // strength, which the export does not give for a high-strength bar:
        // pw, Qa and the ratio are then not computed (-1) and raise nothing.
        const double QaLong = ShearQa(b, j, aLong, fs.Long, 0.0, 0.0);
        const double qLong = Ratio(QL[P], QaLong);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQaLong)] = F10(QaLong);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQRatioLong)] = F(qLong);
        S[static_cast<std::size_t>(g + TMatWallBeamRec::kSAlpha)] = F(aShort);
        longQ = longQ || qLong > 1.0;
        if (stKnown) {
            const double QaShort = ShearQa(b, j, aShort, fs.Short, wft.Short, pw);
            const double qShort = Ratio(Qd, QaShort);
            S[static_cast<std::size_t>(g + TMatWallBeamRec::kSPw)] = F(pw);
            S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQaShort)] = F10(QaShort);
            S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQRatioShort)] = F(qShort);
            shortQ = shortQ || qShort > 1.0;
            // Judged only where pw is known, because the 0 held for a high-strength stirrup would
            // otherwise raise the flag.
            lowPw = lowPw || pw < kPwMinBeam;
        } else {
            for (int k : {TMatWallBeamRec::kSPw, TMatWallBeamRec::kSQaShort, TMatWallBeamRec::kSQRatioShort})
                S[static_cast<std::size_t>(g + k)] = kNotComputed;
        }

        // Must run before the flags are written at the end, since snow can raise the same four
        // verdicts.
        if (snowKind > 0)
            WallBeamSnow({p, snowKind, hog, snowHog, QL, snowQ, MaTop, MaLongTop, MaBottom, MaLongBottom, b,
                          j, depth, pw, stKnown, fs, wft},
                         h, rec, longM, longQ, shortM, shortQ);
        CopyWallBeamPosition(rec, p, e, f, QL, dt, topCode, bottomCode, legs, pitch);
    }

    // The long-term deflection.
    const double E = ConcreteE(Fc, gamma);
    // Gross rectangular section; bars do not add to the stiffness.
    const double I = b * D * D * D / 12.0;
    // The ends come from hog, where hogging is positive, but the centre comes straight from e[1],
    // because BeamDeflection wants it positive when sagging and hog[1] has the opposite sign.
    const double delta = BeamDeflection(L, E, I, hog[0], e[1], hog[2], canti == 1 || canti == 2, h.Delta);
    // Without a deflection the ratio is 0, which the last flag below takes as "nothing to judge".
    // A span of 6000 mm with 30 mm gives 200 and raises it.
    const double spanRatio = delta > 0 ? L / delta : 0.0;
    rec.S[TMatWallBeamRec::kSDeflection] = F(delta / 10.0);
    rec.S[TMatWallBeamRec::kSSpanRatio] = F(spanRatio);

    CopyWallBeamSection(rec, header, c, e, f, Fc, L, factor, mainSize, stSize, light, snowKind);

    auto& flag = rec.Head.Flag;
    // The order fixes the listed numbers: long-term bending is 521 and the deflection 528.
    flag[0] = longM;
    flag[1] = longQ;
    flag[2] = shortM;
    flag[3] = shortQ;
    flag[4] = mainSize == 0;
    flag[5] = single;
    flag[6] = lowPw;
    flag[7] = spanRatio > 0 && spanRatio < kDeflectionLimit;
    return true;
}

// ---------------------------------------------------------------------------
// Bearing walls
// ---------------------------------------------------------------------------

bool CheckWall(const TExportHeader& header, const QStringList& block, TMatWallRec& rec, QString& error) {
    // As for beams, rec starts empty and is of use only after a true return.
    rec = TMatWallRec{};
    if (block.size() < kWallLines) {
        error = QStringLiteral("a wall block is incomplete");
        return false;
    }
    rec.Head.Name = NameField(block[0]);
    std::vector<double> id, c, d;
    if (!ReadId(block[1], 6, id, rec.Head, error)) return false;
    if (!Numbers(block[2], 13, c, QStringLiteral("wall line"), error) ||
        !Numbers(block[3], 7, d, QStringLiteral("force line"), error))
        return false;
    int vSize = 0, vPitch = 0, hSize = 0, hPitch = 0, bendCount = 0, bendSize = 0, codeA = 0, codeB = 0,
        single = 0;
    const QString what = QStringLiteral("wall line");
    // Wall bar sizes are entries 0..8 of kWallBars, while the end bars use the plain size table.
    // The last item may be negative, as it is just tested against zero.
    if (!IntItem(c, 4, 0, 8, vSize, what, error) || !IntItem(c, 5, 0, 32767, vPitch, what, error) ||
        !IntItem(c, 6, 0, 8, hSize, what, error) || !IntItem(c, 7, 0, 32767, hPitch, what, error) ||
        !IntItem(c, 8, 0, 32767, bendCount, what, error) ||
        !IntItem(c, 9, 0, kBarSizes - 1, bendSize, what, error) ||
        !IntItem(c, 10, 0, 32767, codeA, what, error) || !IntItem(c, 11, 0, 32767, codeB, what, error) ||
        !IntItem(c, 12, -32767, 32767, single, what, error))
        return false;

    // Wall dimensions come in mm, unlike the beam's cm, and are used as they are.
    const double t = c[0], L = c[1], Fc = c[2];
    const bool light = c[3] >= 1.0;
    const double factor = d[5] > 0 ? d[5] : 1.0;
    // The least ratio is given in percent: 0.25 becomes 0.0025, comparable with pw.
    const double pwMin = d[6] / 100.0;
    const TAllowable fs = ConcreteFs(Fc, light);
    // The grade of the pair's first size stands for both bars of an alternating entry.
    const int hGrade = header.Grade[static_cast<std::size_t>(WallBarFirstSize(hSize))];
    const TAllowable wft = ShearBarFt(hGrade);
    const TAllowable ft = MainBarFt(header.Grade[static_cast<std::size_t>(bendSize)], bendSize);
    // A wall counts two layers of bars unless it is marked as single; the layers act as stirrup
    // legs in ShearPw.
    const int legs = single != 0 ? 1 : 2;
    const double pw = ShearPw(legs, WallBarArea(hSize), t, hPitch);
    const double at = bendCount * BarArea(bendSize);
    // The larger code is the stricter one, so the wall has to meet the harder of its two rules.
    const TMinBars minBars = RuleMinimum(std::max(codeA, codeB));

    const double NL = d[0], NE = std::abs(d[1]) * factor, QE = std::abs(d[2]) * factor;
    const double MdTop = std::abs(d[3]) * factor, MdBottom = std::abs(d[4]) * factor;
    // Seismic axial force acts both ways: 300 long term with 400 seismic gives 700 and -100 kN.
    // The second case may be tension, which lowers the bending capacity, so both are checked.
    const double Npos = NL + NE, Nneg = NL - NE;
    const double MaPos = WallMa(at, ft.Short, L, Npos), MaNeg = WallMa(at, ft.Short, L, Nneg);
    // The increase factor comes on top of the member's own factor already in QE; the moments used
    // for alpha do not get it.
    const double Qd = header.ShearFactor * QE;
    const double depth = kWallDepth * L;
    const double alpha = ShearAlpha(std::max(MdTop, MdBottom), Qd, depth);
    const double Qa = ShearQa(t, LeverArm(depth), alpha, fs.Short, wft.Short, pw);
    const double Na = WallNa(t, L, Fc);
    const double nRatio = Ratio(std::max(Npos, Nneg), Na);

    auto& S = rec.S;
    S[TMatWallRec::kSPw] = F(pw);
    S[TMatWallRec::kSPwMin] = F(pwMin);
    S[TMatWallRec::kSAt0] = F(at);
    S[TMatWallRec::kSQd] = F(Qd);
    S[TMatWallRec::kSQa] = F(Qa);
    S[TMatWallRec::kSQRatio] = F(Ratio(Qd, Qa));
    S[TMatWallRec::kSMdTop] = F(MdTop);
    S[TMatWallRec::kSMdBottom] = F(MdBottom);
    S[TMatWallRec::kSNdPos] = F(Npos);
    S[TMatWallRec::kSMaPos] = F(MaPos);
    S[TMatWallRec::kSRatioTopPos] = F(Ratio(MdTop, MaPos));
    S[TMatWallRec::kSRatioBottomPos] = F(Ratio(MdBottom, MaPos));
    S[TMatWallRec::kSNdNeg] = F(Nneg);
    S[TMatWallRec::kSMaNeg] = F(MaNeg);
    S[TMatWallRec::kSRatioTopNeg] = F(Ratio(MdTop, MaNeg));
    S[TMatWallRec::kSRatioBottomNeg] = F(Ratio(MdBottom, MaNeg));
    S[TMatWallRec::kSAlpha] = F(alpha);
    S[TMatWallRec::kSNRatio] = F(nRatio);
    S[TMatWallRec::kSNa] = F(Na);
    auto& T = rec.T;
    T[TMatWallRec::kTWidth] = F(t);
    T[TMatWallRec::kTDepth] = F(L);
    T[TMatWallRec::kTFc] = F(Fc);
    T[TMatWallRec::kTNL] = F(NL);
    // The seismic forces are kept as exported, with sign and without the factor; the factored
    // magnitudes are in S.
    T[TMatWallRec::kTNE] = F(d[1]);
    T[TMatWallRec::kTQE] = F(d[2]);
    T[TMatWallRec::kTMETop] = F(d[3]);
    T[TMatWallRec::kTMEBottom] = F(d[4]);
    T[TMatWallRec::kTShearFactor] = F(header.ShearFactor);
    T[TMatWallRec::kTFactor] = F(factor);
    T[TMatWallRec::kTPwMin] = F(d[6]);
    auto& I = rec.I;
    I[TMatWallRec::kIVSize] = static_cast<int16_t>(vSize);
    I[TMatWallRec::kIVPitch] = static_cast<int16_t>(vPitch);
    I[TMatWallRec::kIHSize] = static_cast<int16_t>(hSize);
    I[TMatWallRec::kIHPitch] = static_cast<int16_t>(hPitch);
    I[TMatWallRec::kIBendCount] = static_cast<int16_t>(bendCount);
    I[TMatWallRec::kIBendSize] = static_cast<int16_t>(bendSize);
    I[TMatWallRec::kIMinCount] = static_cast<int16_t>(minBars.Count);
    I[TMatWallRec::kIMinSize] = static_cast<int16_t>(minBars.Size);
    I[TMatWallRec::kIConcrete] = light ? 1 : 0;
    I[TMatWallRec::kISingle] = static_cast<int16_t>(single != 0 ? 1 : 0);
    for (int i = 0; i < kBarSizes; ++i)
        rec.G[static_cast<std::size_t>(i)] = static_cast<int16_t>(header.Grade[static_cast<std::size_t>(i)]);

    auto& flag = rec.Head.Flag;
    // Areas are compared, not counts, so one D16 (198.6 mm2) satisfies one D13 (126.7), while two
    // D13 (253.4) do not satisfy two D16 (397.2).
    flag[0] = minBars.Count > 0 && at < minBars.Count * BarArea(minBars.Size);
    flag[1] = pw < pwMin;
    // The stored float ratios are compared, so this flag agrees with the numbers a reader of the
    // record sees.
    flag[2] = std::max({S[TMatWallRec::kSRatioTopPos], S[TMatWallRec::kSRatioBottomPos],
                        S[TMatWallRec::kSRatioTopNeg], S[TMatWallRec::kSRatioBottomNeg]}) > 1.0f;
    flag[3] = S[TMatWallRec::kSQRatio] > 1.0f;
    flag[4] = nRatio > 1.0;
    return true;
}

// ---------------------------------------------------------------------------
// The job and the list
// ---------------------------------------------------------------------------

bool RunJob(const THandOff& h, QString& error) {
    // The whole export is checked in memory and written at the end, so one bad block means no new
    // result file.
    QFile in(h.Export);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the export file cannot be read");
        return false;
    }
    // Split at the line feed with one carriage return removed, which accepts both kinds of line
    // ending.
    QStringList lines = kv::FromAnsi(in.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    TExportHeader header;
    if (!ParseHeader(lines, header, error)) return false;
    const int per = h.Job == 0 ? kBeamLines : kWallLines;
    // Not negative, because ParseHeader has refused fewer than two lines. An export with a header
    // alone passes and gives an empty result file.
    const qsizetype body = lines.size() - kHeaderLines;
    // Blocks have no marks of their own and are found by counting, so a remainder means the cut is
    // wrong somewhere. Blank lines at the end were removed before; blank lines inside still count.
    if (body % per != 0) {
        error = QStringLiteral("the last member block is incomplete");
        return false;
    }
    QByteArray out;
    for (qsizetype at = kHeaderLines; at < lines.size(); at += per) {
        const QStringList block = lines.mid(at, per);
        QString why;
        bool ok = false;
        if (h.Job == 0) {
            TMatWallBeamRec rec;
            ok = CheckWallBeam(header, h, block, rec, why);
            if (ok) out += rec.ToBytes();
        } else {
            TMatWallRec rec;
            ok = CheckWall(header, block, rec, why);
            if (ok) out += rec.ToBytes();
        }
        if (!ok) {
            error = QStringLiteral("export line %1: %2").arg(at + 1).arg(why);
            return false;
        }
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier result as
    // it was.
    QSaveFile file(h.Work);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        error = QStringLiteral("the result file cannot be written");
        return false;
    }
    return true;
}

// Reads both result files back into rows. A file that cannot be read is noted under Problems and
// does not stop the other one.
TListing ListResults(const THandOff& h) {
    TListing list;
    const auto flags = [](const kvw2::TMatHeadW2& head, int base) {
        QStringList codes;
        for (int k = 0; k < kvw2::kMatFlags; ++k)
            if (head.Flag[static_cast<std::size_t>(k)] > 0) codes << QString::number(base + k);
        return codes.join(QLatin1Char(' '));
    };
    // A check not computed (-1, as the calculation writes it for a wall it
    // could not hand over) reads so, never as a ratio.
    const auto ratio = [](float r) { return r < -0.5f ? QStringLiteral("未計算") : kv::FormatFloat("%4.2f", r); };
    // Walks a file in steps of the record size; row turns the bytes of one record into text. The
    // two files differ just in size, kind and that function.
    const auto read = [&](const QString& path, int size, const QString& kind, auto row) {
        if (path.isEmpty()) return;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            list.Problems << QFileInfo(path).fileName() + QStringLiteral(" が読めません");
            return;
        }
        const QByteArray bytes = f.readAll();
        // A leftover tail is reported, but the complete records before it are still listed.
        if (bytes.size() % size != 0)
            list.Problems << QFileInfo(path).fileName() +
                                 QStringLiteral(" の大きさが記録の倍数ではありません");
        for (qsizetype at = 0; at + size <= bytes.size(); at += size) {
            TListRow r;
            r.Kind = kind;
            row(bytes.mid(at, size), r);
            list.Rows.push_back(r);
        }
    };
    read(h.Data0, kvw2::kW11RecordSize, QStringLiteral("壁梁"), [&](const QByteArray& b, TListRow& r) {
        TMatWallBeamRec rec;
        rec.FromBytes(b);
        r.Name = NameText(rec.Head.Name);
        r.Messages = flags(rec.Head, kBeamMessage);
        // Starting from 0 means that a short-term shear of -1 never wins, and the row shows the
        // largest ratio that was computed. Snow ratios are not among these; snow shows through the
        // messages.
        float rl = 0, rs = 0;
        for (int p = 0; p < 3; ++p) {
            const int g = 21 * p;
            rl = std::max({rl, rec.S[static_cast<std::size_t>(g + TMatWallBeamRec::kSRatioLong)],
                           rec.S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQRatioLong)]});
            rs = std::max({rs, rec.S[static_cast<std::size_t>(g + TMatWallBeamRec::kSRatioTop)],
                           rec.S[static_cast<std::size_t>(g + TMatWallBeamRec::kSRatioBottom)],
                           rec.S[static_cast<std::size_t>(g + TMatWallBeamRec::kSQRatioShort)]});
        }
        r.Ratios = QStringLiteral("長期 ") + ratio(rl) + QStringLiteral(" / 短期 ") + ratio(rs);
    });
    read(h.Data1, kvw2::kW13RecordSize, QStringLiteral("耐力壁"), [&](const QByteArray& b, TListRow& r) {
        TMatWallRec rec;
        rec.FromBytes(b);
        r.Name = NameText(rec.Head.Name);
        r.Messages = flags(rec.Head, kWallMessage);
        // No zero start here: if the four ratios are all -1 the maximum stays -1 and the row says
        // so instead of showing 0.00.
        const float m = std::max({rec.S[TMatWallRec::kSRatioTopPos], rec.S[TMatWallRec::kSRatioBottomPos],
                                  rec.S[TMatWallRec::kSRatioTopNeg], rec.S[TMatWallRec::kSRatioBottomNeg]});
        r.Ratios = QStringLiteral("曲げ ") + ratio(m) + QStringLiteral(" / せん断 ") +
                   ratio(rec.S[TMatWallRec::kSQRatio]) + QStringLiteral(" / 軸 ") +
                   ratio(rec.S[TMatWallRec::kSNRatio]);
    });
    return list;
}

} // namespace kvw2mat
