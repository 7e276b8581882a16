// The section-calculation stand-in: hand-off values, export parsing, the RC
// girder check, the job dispatch and the head-only records of the kinds it
// does not check.
#include "outside/MatProgram.h"

#include "outside/MatBeamSRC.h"
#include "outside/MatBrace.h"
#include "outside/MatWall.h"
#include "outside/MatCheck.h"
#include "outside/MatColumn.h"
#include "outside/MatColumnS.h"
#include "platform/BinaryFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace kvmat {

using kv6::kMatNotComputed;
using kv6::TMatBeamRCRec;

namespace {

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QStringList Tokens(const QString& line) {
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool RegNumber(const QString& name, bool required, double def, double& out, QString& error) {
    if (!kv::RegValueExists(kImportKey, name)) {
        if (required) {
            error = QStringLiteral("hand-off value %1 is missing").arg(name);
            return false;
        }
        out = def;
        return true;
    }
    const auto v = Number(kv::ReadRegString(kImportKey, name));
    if (!v) {
        error = QStringLiteral("hand-off value %1 is not a number").arg(name);
        return false;
    }
    out = *v;
    return true;
}

bool RegInt(const QString& name, bool required, int def, int& out, QString& error) {
    double v = 0;
    if (!RegNumber(name, required, def, v, error)) return false;
    if (v != std::floor(v)) {
        error = QStringLiteral("hand-off value %1 is not an integer").arg(name);
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Bar-count code first layer x 100 + second layer: the number of bars.
int BarCount(int code) {
    return code <= 99 ? 0 : code / 100 + code % 100;
}

float Stored(double v) {
    return static_cast<float>(v);
}

// Moments and shears are stored in units of 10 kN.m and 10 kN.
float Stored10(double v) {
    return static_cast<float>(v / 10.0);
}

// The items of a line as numbers: at least n of them; all of them, or with
// `all` false only the first n (the rest not looked at).
bool LineNumbers(const QString& line, int n, bool all, std::vector<double>& out, const QString& what,
                 QString& error) {
    const QStringList t = Tokens(line);
    out.clear();
    if (t.size() < n) {
        error = QStringLiteral("%1: %2 items expected, %3 found").arg(what).arg(n).arg(t.size());
        return false;
    }
    const int read = all ? static_cast<int>(t.size()) : n;
    for (int i = 0; i < read; ++i) {
        const auto v = Number(t[i]);
        if (!v) {
            error = QStringLiteral("%1: item %2 \"%3\" is not a number").arg(what).arg(i + 1).arg(t[i]);
            return false;
        }
        out.push_back(*v);
    }
    return true;
}

} // namespace

bool Numbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error) {
    return LineNumbers(line, n, true, out, what, error);
}

bool FirstNumbers(const QString& line, int n, std::vector<double>& out, const QString& what, QString& error) {
    return LineNumbers(line, n, false, out, what, error);
}

bool ReadHandOff(THandOff& h, bool wind, QString& error) {
    if (!kv::RegKeyExists(kImportKey)) {
        error = QStringLiteral("the hand-off key is missing");
        return false;
    }
    h = THandOff{};
    for (const auto& [name, target] :
         {std::pair{QStringLiteral("Export"), &h.Export}, std::pair{QStringLiteral("Work"), &h.Work}}) {
        *target = kv::ReadRegString(kImportKey, name);
        if (target->isEmpty()) {
            error = QStringLiteral("hand-off value %1 is missing").arg(name);
            return false;
        }
    }
    h.Temp = kv::ReadRegString(kImportKey, QStringLiteral("Temp"));
    if (!RegInt(QStringLiteral("Job"), true, 0, h.Job, error)) return false;
    const bool known = wind ? (h.Job == kv6::kJobBeamS || h.Job == kv6::kJobColS || h.Job == kv6::kJobBrace)
                            : (h.Job >= 0 && h.Job < kv6::kMatJobCount);
    if (!known) {
        error = QStringLiteral("job %1 is not one of this program's").arg(h.Job);
        return false;
    }
    if (!RegInt(QStringLiteral("Snow"), false, 0, h.Snow, error)) return false;
    if (!RegInt(QStringLiteral("Unit"), false, 0, h.Unit, error)) return false;
    if (!RegInt(QStringLiteral("Opt1"), false, 0, h.Opt1, error)) return false;
    if (!RegInt(QStringLiteral("Opt3"), false, 0, h.Opt3, error)) return false;
    if (!RegNumber(QStringLiteral("SnowOpt1"), false, 0, h.SnowOpt1, error)) return false;
    if (!RegNumber(QStringLiteral("SnowOpt2"), false, 0, h.SnowOpt2, error)) return false;
    if (!RegNumber(QStringLiteral("Delta"), false, 8, h.Delta, error)) return false;
    if (h.Delta <= 0) h.Delta = 8;
    for (int i = 0; i < 6; ++i)
        if (!RegInt(QStringLiteral("BarR%1").arg(i + 1), false, 0, h.BarR[static_cast<std::size_t>(i)],
                    error))
            return false;
    // The high-strength shear bars are handed only with the jobs that use them.
    static constexpr std::array<int, 7> kBarJobs = {0, 2, 3, 5, 6, 7, 9};
    if (!wind && std::find(kBarJobs.begin(), kBarJobs.end(), h.Job) != kBarJobs.end()) {
        int use = 0;
        if (!RegInt(QStringLiteral("BarUse"), false, 0, use, error)) return false;
        for (int n = 1; n <= std::clamp(use, 0, 4); ++n) {
            THiBar bar;
            bar.Name = kv::ReadRegString(kImportKey, QStringLiteral("BarName%1").arg(n));
            std::array<double, 6> v{};
            for (int k = 0; k < 6; ++k)
                if (!RegNumber(QStringLiteral("BarMat%1").arg(10 * n + k), true, 0,
                               v[static_cast<std::size_t>(k)], error))
                    return false;
            bar.Diameter = v[0];
            bar.Area = v[1];
            bar.FtLong = v[2];
            bar.FtShort = v[3];
            bar.PwOffset = v[4];
            bar.PwLimit = v[5];
            h.HiBar.push_back(bar);
        }
    }
    return true;
}

TExportFrame ExportFrame(int job, bool wind) {
    if (wind) {
        switch (job) {
        case kv6::kJobBeamS:
            return {2, 9};
        case kv6::kJobColS:
            return {2, 10};
        case kv6::kJobBrace:
            return {0, 3};
        default:
            return {};
        }
    }
    static constexpr std::array<TExportFrame, kv6::kMatJobCount> kFrames = {
        {{2, 6}, {2, 7}, {5, 7}, {3, 10}, {2, 7}, {4, 11}, {2, 5}, {2, 8}, {2, 6}, {1, 7}, {0, 3}, {1, 6}}};
    return job >= 0 && job < kv6::kMatJobCount ? kFrames[static_cast<std::size_t>(job)] : TExportFrame{};
}

bool ReadExportLines(const QString& path, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = kv::FromAnsi(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    return true;
}

std::array<char, kv6::kMatNameBytes> NameField(const QString& nameLine) {
    std::array<char, kv6::kMatNameBytes> field{};
    const QString name = nameLine.trimmed().section(QLatin1Char(' '), 0, 0);
    QByteArray bytes = kv::CutAnsiBytes(kv::ToAnsi(name), kv6::kMatNameBytes);
    if (bytes.size() < kv6::kMatNameBytes) bytes.append('\\');
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

QString NameText(const std::array<char, kv6::kMatNameBytes>& name) {
    const QByteArray bytes(name.data(), kv6::kMatNameBytes);
    int end = 0;
    while (end < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[end]);
        if (b == 0 || b == '\\') break;
        // A lead byte of code page 932 takes the next byte with it.
        end += (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
    }
    return kv::FromAnsi(bytes.left(std::min<int>(end, static_cast<int>(bytes.size()))));
}

namespace {

std::array<char, 5> AxisField(const QString& axis) {
    std::array<char, 5> field{};
    const QByteArray bytes = kv::CutAnsiBytes(kv::ToAnsi(axis), 5);
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

} // namespace

// Head of a record from the block's name and key lines.
bool ReadHead(const QStringList& block, kv6::TMatHead& head, QString& error) {
    head = kv6::TMatHead{};
    head.Name = NameField(block[0]);
    std::vector<double> key;
    if (!Numbers(block[1], 5, key, QStringLiteral("key line"), error)) return false;
    for (int i = 0; i < 5; ++i) {
        const double k = key[static_cast<std::size_t>(i)];
        if (k != std::floor(k) || std::abs(k) > 32767) {
            error = QStringLiteral("key line: item %1 is not a small integer").arg(i + 1);
            return false;
        }
        head.Key.Item[static_cast<std::size_t>(i)] = static_cast<int16_t>(k);
    }
    return true;
}

namespace {

// The runs of Singles of a kind's record that the stage and the views read;
// a record this program does not check holds -1 (not computed) there.
struct TRun {
    int At;
    int Count;
};
std::vector<TRun> ResultRuns(int job, bool wind) {
    using namespace kv6;
    if (wind) {
        if (job == kJobBeamS) return {{kMatWindBeamResultAt, 110}};
        if (job == kJobColS) return {{54, 70}, {kMatWindColResultAt, 50}};
        return {{52, 10}, {kMatBraceResultAt, 10}};
    }
    switch (job) {
    case kJobBeamS:
        return {{52, 31}, {kMatBeamSResultAt, 68}};
    case kJobBeamSRC:
        return {{kMatBeamSRCResultAt, 5 * 29}};
    case kJobColRC:
        return {{52, 55}, {272, 55}, {kMatColRCResultAt, 2 * 42}};
    case kJobColS:
        return {{54, 41}, {kMatColSResultAt, 2 * 58}};
    case kJobColSRC:
        return {{52, 2 * 45}, {412, 2 * 8}, {kMatColSRCResultAt, 2 * 2 * 40}};
    case kJobWallRC:
        return {{52, 38}, {kMatWallRCResultAt, 37}};
    case kJobWallSRC:
        return {{52, 55}, {kMatWallSRCResultAt, 30}};
    case kJobWallOpen:
        return {{52, 30}, {172, 50}};
    case kJobPanelRC:
        return {{kMatPanelDAt, 30}, {kMatPanelEAt, 30}};
    case kJobBrace:
        return {{52, 10}, {kMatBraceResultAt, 10}};
    case kJobBaseS:
        return {{54, 65}, {376, 60}};
    default:
        return {};
    }
}
// 16-bit items of a head-only record set to -1: the steel column's shape
// kind and the brace arrangement codes (wind braces too: 0 would claim a
// tension-only arrangement), so that no reader counts them.
std::vector<TRun> ResultInts(int job, bool wind) {
    using namespace kv6;
    // Steel columns also: the cold-formed tube factors G[1..4] and the
    // width-thickness classes, not computed.
    if (!wind && job == kJobColS) return {{kMatColSShapeAt, 1}, {278, 4}, {750, 2}};
    if (job == kJobBrace) return {{kMatBraceCodeAt, 5}};
    return {};
}

} // namespace

QByteArray HeadOnlyRecord(const kv6::TMatHead& head, int job, bool wind) {
    const int size = kv6::MatRecordSize(job, wind);
    kv::TBinaryFile f;
    f.CreateInMemory();
    head.Write(f);
    f.WriteZeros(size - kv6::TMatHead::kBytes);
    for (const TRun& r : ResultRuns(job, wind)) {
        f.Seek(r.At);
        for (int i = 0; i < r.Count; ++i) f.WriteSingle(kMatNotComputed);
    }
    for (const TRun& r : ResultInts(job, wind)) {
        f.Seek(r.At);
        for (int i = 0; i < r.Count; ++i) f.WriteInt16(-1);
    }
    return f.Bytes().left(size);
}

bool ParseBeamRCHeader(const QStringList& lines, TBeamRCHeader& header, QString& error) {
    if (lines.size() < 2) {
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
    if (!Numbers(lines[1], 5, v, QStringLiteral("header line 2"), error)) return false;
    for (int d = 0; d < 2; ++d) {
        // Without the Y settings the Y direction takes those of X.
        const std::size_t at = v.size() >= 10 && d == 1 ? 5 : 0;
        header.Method[static_cast<std::size_t>(d)] = static_cast<int>(v[at + 1]);
        header.N1[static_cast<std::size_t>(d)] = v[at + 2];
        header.PwMin[static_cast<std::size_t>(d)] = v[at + 4];
    }
    return true;
}

namespace {

// What the three positions (start, centre, end) of an RC girder's check
// share: the section and materials, the long-term and seismic stresses with
// their hogging moments and shear diagrams, and the design shear method.
struct TBeamRCSpan {
    bool snow;
    double b, D, aBar, aw, wftShort, pwOffset, pwLimit, pwMin, n1;
    int method;
    TAllowable fs, ft;
    std::array<int, 6> bars;
    std::array<int, 3> stirrups;
    std::array<double, 3> ML, ME, hogL, hogE, qlDiagram, qeDiagram;
    std::array<double, 2> QL, QE;
    // The distance (cm) from the face to the centroid of a face's bars.
    std::function<double(int)> centroid;
};

// The verdicts gathered over the positions: the check messages' flags.
struct TBeamRCVerdicts {
    bool bendingFails = false, shearFails = false, pwLow = false, spacingFails = false;
};

// Position i's bars, bending (long term, and short term outside the snow
// run) and shear into the record.
void CheckBeamRCPosition(const TBeamRCSpan& p, int i, TMatBeamRCRec& rec, TBeamRCVerdicts& v) {
    const bool snow = p.snow;
    const double b = p.b, D = p.D, aBar = p.aBar, aw = p.aw, wftShort = p.wftShort, pwOffset = p.pwOffset,
                 pwLimit = p.pwLimit, pwMin = p.pwMin, n1 = p.n1;
    const int method = p.method;
    const TAllowable &fs = p.fs, &ft = p.ft;
    const std::array<int, 6>& bars = p.bars;
    const std::array<int, 3>& stirrups = p.stirrups;
    const std::array<double, 3>&ML = p.ML, &ME = p.ME, &hogL = p.hogL, &hogE = p.hogE,
                             &qlDiagram = p.qlDiagram, &qeDiagram = p.qeDiagram;
    const std::array<double, 2>&QL = p.QL, &QE = p.QE;
    const std::function<double(int)>& centroid = p.centroid;
    bool& bendingFails = v.bendingFails;
    bool& shearFails = v.shearFails;
    bool& pwLow = v.pwLow;
    bool& spacingFails = v.spacingFails;

    const auto I = static_cast<std::size_t>(i);
    auto& st = rec.Stress[I];
    auto& r = rec.Result[I];
    r.fill(kMatNotComputed);
    rec.Present[I] = 1;
    const int top = bars[2 * I], bottom = bars[2 * I + 1];
    const int legs = stirrups[I] / 1000, pitch = stirrups[I] % 1000;
    rec.Bars[I] = {static_cast<int16_t>(top <= 99 ? 0 : top / 100),
                   static_cast<int16_t>(top <= 99 ? 0 : top % 100),
                   static_cast<int16_t>(bottom <= 99 ? 0 : bottom / 100),
                   static_cast<int16_t>(bottom <= 99 ? 0 : bottom % 100),
                   static_cast<int16_t>(legs),
                   static_cast<int16_t>(pitch)};
    const double atTop = BarCount(top) * aBar, atBottom = BarCount(bottom) * aBar;
    const double dTop = D - centroid(top), dBottom = D - centroid(bottom);
    const bool topTension = hogL[I] > 0;
    const double atLong = topTension ? atTop : atBottom;
    // The record's dt and the shear's d are those of the long-term
    // tension bars.
    const double d = topTension ? dTop : dBottom;
    // The record keeps the values as the export gives them (member-end
    // forces; at the centre the long-term moment positive sagging).
    st[TMatBeamRCRec::kDt] = Stored(D - d);
    st[TMatBeamRCRec::kML] = Stored(ML[I]);
    st[TMatBeamRCRec::kME] = snow ? 0.0f : Stored(i == 1 ? -hogE[I] : ME[I]);
    const double maLong = GirderMa(atLong, ft.Long, d);
    const double maTop = GirderMa(atTop, ft.Short, dTop), maBottom = GirderMa(atBottom, ft.Short, dBottom);
    r[TMatBeamRCRec::kPt] = Stored(atLong / (b * d));
    r[TMatBeamRCRec::kMALong] = Stored10(maLong);
    const double ratioLong = CheckRatio(ML[I], maLong);
    r[TMatBeamRCRec::kRatioLong] = Stored(ratioLong);
    bendingFails = bendingFails || ratioLong > 1.0;
    if (!snow) {
        // The seismic moment acts either way.
        const double msTop = std::max(0.0, hogL[I] + std::abs(hogE[I]));
        const double msBottom = std::max(0.0, std::abs(hogE[I]) - hogL[I]);
        r[TMatBeamRCRec::kMSTop] = Stored10(msTop);
        r[TMatBeamRCRec::kMSBottom] = Stored10(msBottom);
        r[TMatBeamRCRec::kMAShortTop] = Stored10(maTop);
        r[TMatBeamRCRec::kMAShortBottom] = Stored10(maBottom);
        const double rTop = CheckRatio(msTop, maTop), rBottom = CheckRatio(msBottom, maBottom);
        r[TMatBeamRCRec::kRatioShortTop] = Stored(rTop);
        r[TMatBeamRCRec::kRatioShortBottom] = Stored(rBottom);
        bendingFails = bendingFails || rTop > 1.0 || rBottom > 1.0;
    }
    // Shear bars: ratio, minimum and spacing (at most 250 mm and D/2).
    const double pw = pitch > 0 ? legs * aw / (b * pitch * 0.1) : 0.0;
    r[TMatBeamRCRec::kPw] = Stored(pw);
    if (pw * 100.0 < pwMin) pwLow = true;
    if (pitch <= 0 || pitch > 250 || pitch > D * 10.0 / 2.0) spacingFails = true;
    const double ql = std::abs(qlDiagram[I]);
    const double alphaL = ShearAlpha(ML[I], ql, d);
    const double qaLong = GirderQA(b, d, alphaL, fs.Long, 0, 0);
    // The record's QL: the end shears as the export gives them (member-end
    // forces), at the centre the shear diagram's value.
    st[TMatBeamRCRec::kQL] = Stored(i == 0 ? QL[0] : i == 2 ? QL[1] : qlDiagram[1]);
    // The girder's seismic shear, one magnitude for the span.
    if (i == 0 && !snow) st[TMatBeamRCRec::kQE] = Stored(std::abs(QE[0]));
    r[TMatBeamRCRec::kAlphaLong] = Stored(alphaL);
    r[TMatBeamRCRec::kQALong] = Stored10(qaLong);
    const double rql = CheckRatio(ql, qaLong);
    r[TMatBeamRCRec::kShearRatioLong] = Stored(rql);
    shearFails = shearFails || rql > 1.0;
    // Short term: method 0 the design shear QL + n1.QE against
    // b.j.(alpha.fs + 0.5.wft.(pw - 0.002)); method 3, damage control,
    // the short-term shear QL + QE against b.j.(2/3.alpha.fs + 0.5.wft.
    // (pw - 0.002)).  Either way alpha = 4 / (M / (Q d) + 1) within 1..2
    // takes M and Q of one loading, the short-term L + E: the moment
    // |ML| + |ME| with the shear QL + QE; the increased design shear is
    // only the demand.  The other design shear methods are not computed
    // here.
    if (!snow && (method == 0 || method == kShearDamageControl)) {
        const double qs = ql + std::abs(qeDiagram[I]);
        const double qd = ql + (method == 0 ? n1 : 1.0) * std::abs(qeDiagram[I]);
        const double alphaS = ShearAlpha(std::abs(hogL[I]) + std::abs(hogE[I]), qs, d);
        const double concrete = method == 0 ? alphaS : 2.0 / 3.0 * alphaS;
        const double qaShort = GirderQA(b, d, concrete, fs.Short, wftShort, pw, pwOffset, pwLimit);
        r[TMatBeamRCRec::kQS] = Stored10(qd);
        r[TMatBeamRCRec::kAlphaShort] = Stored(alphaS);
        r[TMatBeamRCRec::kQAShort] = Stored10(qaShort);
        const double rqs = CheckRatio(qd, qaShort);
        r[TMatBeamRCRec::kShearRatioShort] = Stored(rqs);
        shearFails = shearFails || rqs > 1.0;
    }
}

} // namespace

bool CheckBeamRC(const TBeamRCHeader& header, const THandOff& h, const QStringList& block, bool snow,
                 TMatBeamRCRec& rec, QString& error) {
    rec = TMatBeamRCRec{};
    if (!ReadHead(block, rec.Head, error)) return false;
    const QStringList names = Tokens(block[0]);
    if (names.size() >= 3) {
        rec.AxisLeft = AxisField(names[1]);
        rec.AxisRight = AxisField(names[2]);
    }
    std::vector<double> key, sec, span, s5, s6;
    if (!Numbers(block[1], 6, key, QStringLiteral("identification line"), error)) return false;
    if (!Numbers(block[2], 17, sec, QStringLiteral("section line"), error)) return false;
    if (!Numbers(block[3], 13, span, QStringLiteral("span line"), error)) return false;
    if (!Numbers(block[4], 10, s5, QStringLiteral("stress line"), error)) return false;
    if (!Numbers(block[5], 10, s6, QStringLiteral("snow line"), error)) return false;
    const int dir = static_cast<int>(key[1]) == 1 ? 1 : 0;
    const int cantilever = static_cast<int>(key[5]);

    const double b = sec[0], D = sec[1];
    const int mainSize = static_cast<int>(sec[2]);
    const int shearCode = static_cast<int>(sec[3]);
    std::array<int, 6> bars{};
    for (int i = 0; i < 6; ++i) bars[static_cast<std::size_t>(i)] = static_cast<int>(sec[4 + i]);
    std::array<int, 3> stirrups{};
    for (int i = 0; i < 3; ++i) stirrups[static_cast<std::size_t>(i)] = static_cast<int>(sec[10 + i]);
    const double dtSection = sec[13];
    if (b <= 0 || D <= 0 || mainSize < 0 || mainSize >= kBarSizes) {
        error = QStringLiteral("section line: no section size or bar size");
        return false;
    }
    // The main bars: deformed bars by the grade digit of their size, round
    // bars when the hand-off says so.
    int mainGrade = header.Grade[static_cast<std::size_t>(mainSize)];
    if (h.BarR[0] == 1) mainGrade = h.BarR[5] == 1 ? kSR235 : kSR295;
    // The shear bars: a deformed size, or a high-strength material 11..14.
    double aw = 0, wftShort = 0, pwOffset = 0.002, pwLimit = 0.012, stirrupDia = 0;
    if (shearCode >= 0 && shearCode < kBarSizes) {
        int g = header.Grade[static_cast<std::size_t>(shearCode)];
        if (h.BarR[1] == 1) g = h.BarR[5] == 2 ? kSR295 : kSR235;
        aw = BarArea(shearCode);
        stirrupDia = BarDiameter(shearCode);
        wftShort = ShearBarFt(g).Short;
    } else if (shearCode >= 11 && shearCode - 11 < static_cast<int>(h.HiBar.size())) {
        const THiBar& hb = h.HiBar[static_cast<std::size_t>(shearCode - 11)];
        aw = hb.Area;
        stirrupDia = hb.Diameter;
        wftShort = hb.FtShort;
        pwOffset = hb.PwOffset;
        pwLimit = hb.PwLimit / 100.0;
    } else {
        error = QStringLiteral("section line: shear bar code %1 is not defined").arg(shearCode);
        return false;
    }
    const double L = span[0];
    const double Fc = span[7];
    // The distance from the face to the tension bars' centroid: the
    // section's own dt when it gives one, else worked out from the cover of
    // the span line, the stirrup and the bars of that face (both layers).
    const double cover = span[9];
    const auto centroid = [&](int code) {
        if (dtSection > 0) return dtSection / 10.0;
        return BarCentroid(cover, stirrupDia, mainSize, code <= 99 ? 0 : code / 100, code <= 99 ? 0 : code % 100);
    };
    double dtMax = 0;
    for (int code : bars) dtMax = std::max(dtMax, centroid(code));
    if (Fc <= 0 || D - dtMax <= 0) {
        error = QStringLiteral("span line: no concrete strength or no effective depth");
        return false;
    }
    const bool light = static_cast<int>(span[10]) == 1;
    TAllowable fs = ConcreteFs(Fc);
    if (light) fs = {0.9 * fs.Long, 0.9 * fs.Short};
    const TAllowable ft = MainBarFt(mainGrade, mainSize);
    const double aBar = BarArea(mainSize);

    // Stresses: the long-term ones (with the snow load in the snow run) and
    // the seismic ones; the snow run has no seismic part.
    std::array<double, 3> ML{}, ME{};
    std::array<double, 2> QL{}, QE{};
    const std::vector<double>& lt = snow ? s6 : s5;
    for (int i = 0; i < 3; ++i) ML[static_cast<std::size_t>(i)] = lt[static_cast<std::size_t>(i)];
    QL = {lt[3], lt[4]};
    // The seismic increase factor of the columns at the girder's ends (span
    // line value 14; at least 1, 1 when absent) on the seismic moments and
    // shears.
    const double factor = span.size() > 14 ? std::max(1.0, span[14]) : 1.0;
    if (!snow) {
        for (int i = 0; i < 3; ++i) ME[static_cast<std::size_t>(i)] = factor * s5[static_cast<std::size_t>(5 + i)];
        QE = {factor * s5[8], factor * s5[9]};
    } else {
        for (int i = 0; i < 3; ++i)
            rec.SnowM[static_cast<std::size_t>(i)] = Stored(s6[static_cast<std::size_t>(5 + i)]);
        rec.SnowQ = {Stored(s6[8]), Stored(s6[9])};
    }

    rec.B = Stored(b);
    rec.D = Stored(D);
    rec.MainBarSize = static_cast<int16_t>(mainSize);
    rec.StirrupSize = static_cast<int16_t>(shearCode);
    rec.ConcreteKind = light ? 1 : 0;
    rec.Cantilever = cantilever != 0 ? 1 : 0;
    rec.ClearLength = Stored((L - span[1] - span[2]) / 100.0);
    rec.SeismicFactor = Stored(factor);
    rec.LimitRatio = {kMatNotComputed, kMatNotComputed};
    rec.TauA1Long = {kMatNotComputed, kMatNotComputed};
    for (int i = 0; i < kBarSizes; ++i)
        rec.Grade[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(header.Grade[static_cast<std::size_t>(i)]);
    rec.LimitFlag = 0;

    const int method = header.Method[static_cast<std::size_t>(dir)];
    const double n1 = header.N1[static_cast<std::size_t>(dir)];
    const double pwMin = header.PwMin[static_cast<std::size_t>(dir)];
    // The export carries the solver's member-end forces: a hogging moment
    // is negative at the start and positive at the far end, the centre
    // moment is positive sagging; an end shear is positive upward on the
    // member at both ends, so the shear diagram is +Q at the start and -Q at
    // the far end.  Here every moment is turned into "top bars in tension
    // positive" (hog) and the shear diagram is taken straight between the
    // ends for the centre: (Q1 - Q2) / 2, about 0 under a symmetric gravity
    // load and the whole constant shear of the seismic case.  The seismic
    // case has no load on the span, so its centre moment is read off the
    // straight line between its end moments, (ME2 - ME1) / 2 as hog.
    const std::array<double, 3> hogL = {-ML[0], -ML[1], ML[2]};
    const std::array<double, 3> hogE = {-ME[0], 0.5 * (ME[2] - ME[0]), ME[2]};
    const std::array<double, 3> qlDiagram = {QL[0], 0.5 * (QL[0] - QL[1]), -QL[1]};
    const std::array<double, 3> qeDiagram = {QE[0], 0.5 * (QE[0] - QE[1]), -QE[1]};
    const TBeamRCSpan span3{snow,  b,    D,      aBar,      aw,        wftShort, pwOffset, pwLimit,
                            pwMin, n1,   method, fs,        ft,        bars,     stirrups, ML,
                            ME,    hogL, hogE,   qlDiagram, qeDiagram, QL,       QE,       centroid};
    TBeamRCVerdicts verdicts;
    for (int i = 0; i < 3; ++i) CheckBeamRCPosition(span3, i, rec, verdicts);
    const bool bendingFails = verdicts.bendingFails, shearFails = verdicts.shearFails, pwLow = verdicts.pwLow,
               spacingFails = verdicts.spacingFails;
    // The long-term deflection of the rectangular section (the slab left
    // out), times the hand-off's increase factor; the centre of a girder,
    // the tip of a cantilever.  With the exact method the stress line's
    // 11th value, the simple beam's deflection of the actual long-term
    // loads, stands in for the uniform load's; the snow run's loads hold
    // the snow the main program's sum leaves out, so it keeps the uniform
    // load.
    {
        const double gamma = span[8] > 1 ? span[8] - 1 : 23; // the concrete's weight (kN/m3)
        const double E = ConcreteE(gamma, Fc);
        const double I = b * D * D * D / 12.0 * 1e4; // mm4
        const auto simple = snow ? std::nullopt : SimpleBeamDeflection(s5, E, I);
        const double delta =
            h.Delta * GirderDeflection(L * 10.0, E, I, hogL[0], ML[1], hogL[2], cantilever != 0, simple);
        rec.Deflection = Stored(delta / 10.0); // cm
        rec.DeflectionRatio = delta > 0 ? Stored(L * 10.0 / delta) : kMatNotComputed;
    }
    rec.Stress[0][TMatBeamRCRec::kLength] = Stored(L / 100.0);
    rec.Stress[0][TMatBeamRCRec::kFace] = Stored(span[1] / 100.0);
    rec.Stress[2][TMatBeamRCRec::kFace] = Stored(span[2] / 100.0);
    rec.Stress[2][TMatBeamRCRec::kFc] = Stored(Fc);
    rec.Head.Flag[0] = bendingFails ? 1 : 0;
    rec.Head.Flag[1] = shearFails ? 1 : 0;
    if (!snow) {
        rec.Head.Flag[2] = pwLow ? 1 : 0;
        rec.Head.Flag[5] = spacingFails ? 1 : 0;
    }
    return true;
}

bool ParseBeamSHeader(const QStringList& lines, TBeamSHeader& header, QString& error) {
    std::vector<double> v;
    if (lines.size() < 2 || !Numbers(lines[0], 2, v, QStringLiteral("header line 1"), error)) {
        if (error.isEmpty()) error = QStringLiteral("header lines missing");
        return false;
    }
    header.GradeEnd = static_cast<int>(v[0]);
    header.GradeCentre = static_cast<int>(v[1]);
    return true;
}

bool CheckBeamS(const TBeamSHeader& header, const QStringList& block, bool snow, kv6::TMatBeamSRec& rec,
                QString& error) {
    rec = kv6::TMatBeamSRec{};
    if (!ReadHead(block, rec.Head, error)) return false;
    const QStringList names = Tokens(block[0]);
    if (names.size() >= 3) {
        rec.NoteLeft = AxisField(names[1]);
        rec.NoteRight = AxisField(names[2]);
    }
    std::vector<double> key, sec, span, s5, s6;
    if (!Numbers(block[1], 6, key, QStringLiteral("identification line"), error)) return false;
    if (!Numbers(block[2], 18, sec, QStringLiteral("section line"), error)) return false;
    if (!Numbers(block[3], 3, span, QStringLiteral("span line"), error)) return false;
    if (!Numbers(block[4], 10, s5, QStringLiteral("stress line"), error)) return false;
    if (!Numbers(block[5], 10, s6, QStringLiteral("snow line"), error)) return false;
    std::vector<double> settings;
    if (!Numbers(block[6], 3, settings, QStringLiteral("settings line"), error)) return false;

    // Sections of the ends and of the centre (H, B, tw, tf, r in mm).
    struct TSec {
        double H, B, tw, tf;
        double F;
    };
    const auto section = [&](int at, int gradeItem, int def) -> std::optional<TSec> {
        const int g = sec[static_cast<std::size_t>(gradeItem)] > 0
                          ? static_cast<int>(sec[static_cast<std::size_t>(gradeItem)]) - 1
                          : def;
        const TSec t{sec[static_cast<std::size_t>(at)], sec[static_cast<std::size_t>(at + 1)],
                     sec[static_cast<std::size_t>(at + 2)], sec[static_cast<std::size_t>(at + 3)], SteelF(g)};
        if (t.H <= 0 || t.B <= 0 || t.tw <= 0 || t.tf <= 0 || 2 * t.tf >= t.H || t.F <= 0)
            return std::nullopt;
        return t;
    };
    const auto endSec = section(0, 12, header.GradeEnd), centreSec = section(5, 13, header.GradeCentre);
    if (!endSec || !centreSec) {
        error = QStringLiteral("section line: no H section or no steel grade");
        return false;
    }
    for (int k = 0; k < 5; ++k) {
        rec.Sec[0][static_cast<std::size_t>(k)] = Stored(sec[static_cast<std::size_t>(k)]);
        rec.Sec[1][static_cast<std::size_t>(k)] = Stored(sec[static_cast<std::size_t>(5 + k)]);
    }
    rec.V.fill(kMatNotComputed);
    rec.B.fill(kMatNotComputed);
    rec.WT.fill(-1);
    rec.B[0] = Stored(span[0] / 100.0);
    for (int i = 0; i < 3; ++i)
        rec.B[static_cast<std::size_t>(3 + i)] = Stored(sec[static_cast<std::size_t>(14 + i)]);
    rec.Flag[12] = static_cast<int16_t>(static_cast<int>(key[5]) != 0 ? 1 : 0);
    rec.Grade[0] = static_cast<int16_t>(sec[12] > 0 ? sec[12] - 1 : header.GradeEnd);
    rec.Grade[5] = static_cast<int16_t>(sec[13] > 0 ? sec[13] - 1 : header.GradeCentre);

    const std::vector<double>& lt = snow ? s6 : s5;
    if (!snow) rec.B[16] = Stored(std::max(std::abs(s5[8]), std::abs(s5[9])));
    // Positions of the record: five along the girder (ends, splices, centre)
    // and four of the ends and splices; the export gives the ends and the
    // centre, so the splice slots stay not computed.
    static constexpr std::array<int, 3> kPos5 = {0, 2, 4};
    static constexpr std::array<int, 3> kPos4 = {0, -1, 3};
    bool bendingFails = false, shearFails = false;
    // The combined bending and shear at the ends: sqrt(sigma^2 + 3 tau^2)
    // over ft (long term F / 1.5, short term F), the larger end's.
    double combinedL = 0, combinedS = 0;
    for (int i = 0; i < 3; ++i) {
        const TSec& t = i == 1 ? *centreSec : *endSec;
        const double Z = HZx(t.H, t.B, t.tw, t.tf);
        const double lb = sec[static_cast<std::size_t>(14 + i)] * 1000.0; // mm
        const double iT = HFlangeI(t.H, t.B, t.tw, t.tf);
        const double fbL = SteelFb(t.F, iT > 0 ? lb / iT : 0, 1.0, lb > 0 ? lb * t.H / (t.B * t.tf) : 0);
        const double fbS = 1.5 * fbL;
        const double ml = lt[static_cast<std::size_t>(i)];
        const double sigmaL = std::abs(ml) * 1e6 / Z;
        const std::size_t p5 = static_cast<std::size_t>(kPos5[static_cast<std::size_t>(i)]);
        rec.V[0 + p5] = Stored10(ml);
        const double rl = CheckRatio(sigmaL, fbL);
        rec.V[21 + p5] = Stored(rl);
        rec.V[43 + p5] = Stored(Z / 1000.0);
        rec.V[static_cast<std::size_t>(38 + i)] = Stored(fbL / 100.0);
        bendingFails = bendingFails || rl > 1.0;
        const int p4 = kPos4[static_cast<std::size_t>(i)];
        if (p4 < 0) continue;
        const std::size_t P = static_cast<std::size_t>(p4);
        const std::size_t e = i == 0 ? 0 : 1;
        const double Aw = HWebArea(t.H, t.tw, t.tf);
        const double fsL = SteelFs(t.F);
        const double ql = lt[3 + e];
        const double rql = CheckRatio(std::abs(ql) * 1e3 / Aw, fsL);
        rec.V[13 + P] = Stored10(ql);
        rec.V[30 + P] = Stored(rql);
        shearFails = shearFails || rql > 1.0;
        const double tauL = std::abs(ql) * 1e3 / Aw;
        combinedL = std::max(combinedL, std::sqrt(sigmaL * sigmaL + 3.0 * tauL * tauL) / SteelFt(t.F));
        if (snow) continue;
        const double me = s5[static_cast<std::size_t>(5 + i)], qe = s5[8 + e];
        const double ms = std::abs(ml) + std::abs(me), qs = std::abs(ql) + std::abs(qe);
        rec.V[5 + P] = Stored10(me);
        rec.V[9 + P] = Stored10(ms);
        rec.V[17 + P] = Stored10(qs);
        rec.V[static_cast<std::size_t>(41 + e)] = Stored(fbS / 100.0);
        const double rms = CheckRatio(ms * 1e6 / Z, fbS), rqs = CheckRatio(qs * 1e3 / Aw, 1.5 * fsL);
        rec.V[26 + P] = Stored(rms);
        rec.V[34 + P] = Stored(rqs);
        bendingFails = bendingFails || rms > 1.0;
        shearFails = shearFails || rqs > 1.0;
        const double sigmaS = ms * 1e6 / Z, tauS = qs * 1e3 / Aw;
        combinedS = std::max(combinedS, std::sqrt(sigmaS * sigmaS + 3.0 * tauS * tauS) / t.F);
    }
    rec.V[54] = Stored(combinedL);
    if (!snow) rec.V[55] = Stored(combinedS);
    // Width-thickness ratios of the end and the centre section: the
    // flange's (B / 2) / tf and the web's (H - 2 tf) / tw, and their
    // classes for girders, limits times sqrt(235 / F): flange 9, 11, 15.5,
    // web 60, 65, 71 for FA, FB, FC, above FD.
    for (int j = 0; j < 2; ++j) {
        const TSec& t = j == 0 ? *endSec : *centreSec;
        const double a = std::sqrt(235.0 / t.F);
        const double flange = t.B / 2.0 / t.tf, web = (t.H - 2.0 * t.tf) / t.tw;
        const auto rank = [&](double v, double A, double B, double C) {
            return static_cast<int16_t>(v <= A * a + 1e-9 ? 0 : v <= B * a + 1e-9 ? 1 : v <= C * a + 1e-9 ? 2 : 3);
        };
        rec.V[static_cast<std::size_t>(48 + 2 * j)] = Stored(flange);
        rec.V[static_cast<std::size_t>(49 + 2 * j)] = Stored(web);
        rec.WT[static_cast<std::size_t>(2 * j)] = rank(flange, 9, 11, 15.5);
        rec.WT[static_cast<std::size_t>(2 * j + 1)] = rank(web, 60, 65, 71);
    }
    // The long-term deflection of the centre section's stiffness (E 205000
    // N/mm2, no increase factor): at the centre, with the exact method's
    // simple-beam deflection as for RC girders, and a cantilever's tip.
    {
        const double L = span[0] * 10.0; // mm
        const TSec& t = *centreSec;
        const double I = HIx(t.H, t.B, t.tw, t.tf);
        const auto simple = snow ? std::nullopt : SimpleBeamDeflection(s5, 205000.0, I);
        const double delta =
            GirderDeflection(L, 205000.0, I, -lt[0], lt[1], lt[2], static_cast<int>(key[5]) != 0, simple);
        rec.V[56] = Stored(delta / 10.0); // cm
        rec.V[57] = delta > 0 ? Stored(L / delta) : kMatNotComputed;
    }
    rec.Head.Flag[0] = bendingFails ? 1 : 0;
    rec.Head.Flag[1] = shearFails ? 1 : 0;
    return true;
}

bool RunJob(const THandOff& h, bool wind, QString& error) {
    QStringList lines;
    if (!ReadExportLines(h.Export, lines)) {
        error = QStringLiteral("the export file %1 cannot be read").arg(h.Export);
        return false;
    }
    const TExportFrame frame = ExportFrame(h.Job, wind);
    if (frame.Lines <= 0) {
        error = QStringLiteral("job %1 is not one of this program's").arg(h.Job);
        return false;
    }
    if (lines.size() < frame.Header || (lines.size() - frame.Header) % frame.Lines != 0) {
        error = QStringLiteral("the export file %1 ends inside a member block").arg(h.Export);
        return false;
    }
    const bool beamRC = !wind && h.Job == kv6::kJobBeamRC;
    const bool beamS = !wind && h.Job == kv6::kJobBeamS;
    TBeamRCHeader header;
    if (beamRC && !ParseBeamRCHeader(lines, header, error)) return false;
    TBeamSHeader headerS;
    if (h.Job == kv6::kJobBeamS && !ParseBeamSHeader(lines, headerS, error)) return false;
    const bool beamSRC = !wind && h.Job == kv6::kJobBeamSRC;
    TBeamSRCHeader headerSRC;
    if (beamSRC && !ParseBeamSRCHeader(lines, headerSRC, error)) return false;
    const bool column = !wind && (h.Job == kv6::kJobColRC || h.Job == kv6::kJobColSRC);
    TColHeader headerCol;
    if (column && !ParseColHeader(lines, h.Job == kv6::kJobColSRC, headerCol, error)) return false;
    const bool columnS = h.Job == kv6::kJobColS;
    TColSHeader headerColS;
    if (columnS && !ParseColSHeader(lines, headerColS, error)) return false;
    const bool baseS = !wind && h.Job == kv6::kJobBaseS;
    TBaseHeader headerBase;
    if (baseS && !ParseBaseHeader(lines, headerBase, error)) return false;
    const bool brace = h.Job == kv6::kJobBrace;
    const bool wall = !wind && (h.Job == kv6::kJobWallRC || h.Job == kv6::kJobWallSRC);
    TWallHeader headerWall;
    if (wall && !ParseWallHeader(lines, headerWall, error)) return false;
    const bool panel = !wind && h.Job == kv6::kJobPanelRC;
    TPanelHeader headerPanel;
    if (panel && !ParsePanelHeader(lines, headerPanel, error)) return false;
    const bool snow = h.Snow == 1;

    kv::TBinaryFile out;
    out.CreateInMemory();
    const int blocks = static_cast<int>((lines.size() - frame.Header) / frame.Lines);
    for (int n = 0; n < blocks; ++n) {
        const QStringList block = lines.mid(frame.Header + n * frame.Lines, frame.Lines);
        QString why;
        if (beamRC) {
            TMatBeamRCRec rec;
            if (!CheckBeamRC(header, h, block, snow, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            rec.Write(out);
        } else if (beamS) {
            kv6::TMatBeamSRec rec;
            if (!CheckBeamS(headerS, block, snow, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            rec.Write(out);
        } else if (column) {
            QByteArray rec;
            if (!CheckColumn(headerCol, h, block, snow, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else if (columnS || baseS) {
            QByteArray rec;
            const bool ok = baseS  ? CheckBaseS(headerBase, block, rec, why)
                            : wind ? CheckWindColumnS(headerColS, h, block, rec, why)
                                   : CheckColumnS(headerColS, h, block, snow, rec, why);
            if (!ok) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else if (wind && h.Job == kv6::kJobBeamS) {
            QByteArray rec;
            if (!CheckWindBeamS(headerS.GradeEnd, headerS.GradeCentre, block, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else if (brace) {
            QByteArray rec;
            if (!CheckBrace(block, wind, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else if (wall) {
            QByteArray rec;
            if (!CheckWall(headerWall, block, h.Job == kv6::kJobWallSRC, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else if (panel) {
            QByteArray rec;
            if (!CheckPanelRC(headerPanel, block, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else if (beamSRC) {
            QByteArray rec;
            if (!CheckBeamSRC(headerSRC, h, block, snow, rec, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(rec);
        } else {
            kv6::TMatHead head;
            if (!ReadHead(block, head, why)) {
                error = QStringLiteral("member %1: %2").arg(n + 1).arg(why);
                return false;
            }
            out.WriteBytes(HeadOnlyRecord(head, h.Job, wind));
        }
    }
    // The result file appears only when every record was written.
    try {
        kv::TBinaryFile file;
        file.CreateAtomic(h.Work);
        file.WriteBytes(out.Bytes());
        file.Close();
    } catch (const kv::EInOutError&) {
        error = QStringLiteral("the result file %1 cannot be written").arg(h.Work);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The list window
// ---------------------------------------------------------------------------

namespace {

struct TDataKind {
    QString Kind;
    int Job;
    int Base;       // message code of flag 0
    bool SteelBeam; // flags above 5 are numbered from 565
};

TDataKind DataKind(int n) {
    static const std::array<TDataKind, 18> kinds = {{
        {QStringLiteral("RC梁"), 0, 521, false},
        {QStringLiteral("S梁"), 1, 561, true},
        {QStringLiteral("SRC梁"), 2, 701, false},
        {QStringLiteral("RC柱"), 3, 541, false},
        {QStringLiteral("S柱"), 4, 581, false},
        {QStringLiteral("SRC柱"), 5, 711, false},
        {QStringLiteral("RC耐震壁"), 6, 592, false},
        {QStringLiteral("SRC耐震壁"), 7, 592, false},
        {QStringLiteral("開口補強"), 8, 741, false},
        {QStringLiteral("柱梁接合部"), 9, 721, false},
        {QStringLiteral("ブレース"), 10, 596, false},
        {QStringLiteral("露出柱脚"), 11, 731, false},
        {QStringLiteral("RC梁 (積雪)"), 0, 530, false},
        {QStringLiteral("S梁 (積雪)"), 1, 567, false},
        {QStringLiteral("SRC梁 (積雪)"), 2, 705, false},
        {QStringLiteral("RC柱 (積雪)"), 3, 551, false},
        {QStringLiteral("S柱 (積雪)"), 4, 585, false},
        {QStringLiteral("SRC柱 (積雪)"), 5, 718, false},
    }};
    return kinds[static_cast<std::size_t>(n)];
}

QString LargestText(std::initializer_list<float> values) {
    double m = kMatNotComputed;
    for (float v : values) m = std::max(m, static_cast<double>(v));
    return RatioText(m);
}

QString MainRatios(int job, const QByteArray& record) {
    if (job == kv6::kJobBeamS && record.size() >= kv6::TMatBeamSRec::kBytes) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        kv6::TMatBeamSRec rec;
        rec.Read(f);
        const auto& V = rec.V;
        return QStringLiteral("M %1 / %2  Q %3 / %4")
            .arg(LargestText({V[21], V[22], V[23], V[24], V[25]}), LargestText({V[26], V[27], V[28], V[29]}),
                 LargestText({V[30], V[31], V[32], V[33]}), LargestText({V[34], V[35], V[36], V[37]}));
    }
    if (job == kv6::kJobBeamSRC && record.size() >= kv6::kMatRecordSize[kv6::kJobBeamSRC]) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        const auto largest = [&](std::initializer_list<int> items) {
            double m = kMatNotComputed;
            for (int P = 0; P < 5; ++P)
                for (int i : items) {
                    f.Seek(src::kResult + src::kResultStep * P + 4 * i);
                    m = std::max(m, static_cast<double>(f.ReadSingle()));
                }
            return m;
        };
        return QStringLiteral("M %1 / %2  Q %3 / %4")
            .arg(RatioText(largest({src::kRatioLong})),
                 RatioText(largest({src::kRatioShortTop, src::kRatioShortBottom})),
                 RatioText(largest({16, 17})), RatioText(largest({18, 19})));
    }
    if ((job == kv6::kJobColRC || job == kv6::kJobColSRC) &&
        record.size() >= kv6::kMatRecordSize[static_cast<std::size_t>(job)]) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        const bool rc = job == kv6::kJobColRC;
        using SRC = kv6::TMatColSRCRec;
        // The largest over both ends and directions.
        const auto largest = [&](std::initializer_list<int> items) {
            double m = kMatNotComputed;
            for (int e = 0; e < 2; ++e)
                for (int d = 0; d < 2; ++d)
                    for (int i : items) {
                        f.Seek(rc ? col::kRCResult + 4 * (col::kRCEnd * e + col::kRCDir * d + i)
                                  : kv6::kMatColSRCResultAt +
                                        4 * (2 * SRC::kResultDir * e + SRC::kResultDir * d + i));
                        m = std::max(m, static_cast<double>(f.ReadSingle()));
                    }
            return m;
        };
        if (rc)
            return QStringLiteral("M %1 / %2  Q %3 / %4")
                .arg(RatioText(largest({col::kRatioLong})),
                     RatioText(largest({col::kRatioShortPlus, col::kRatioShortMinus})),
                     RatioText(largest({col::kShearRatioLong})), RatioText(largest({col::kShearRatioShort})));
        return QStringLiteral("M %1 / %2  Q %3 / %4")
            .arg(RatioText(largest({SRC::kRatioLong})),
                 RatioText(largest({SRC::kRatioShortPlus, SRC::kRatioShortMinus})),
                 RatioText(largest({SRC::kShearRatioLong})), RatioText(largest({SRC::kSQdRatio, SRC::kRQdRatio})));
    }
    if (job == kv6::kJobColS && record.size() >= kv6::TMatColSRec::kBytes) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        const auto largest = [&](std::initializer_list<int> items) {
            double m = kMatNotComputed;
            for (int e = 0; e < 2; ++e)
                for (int i : items)
                    for (int d = 0; d < 2; ++d) {
                        f.Seek(cols::kEnd + cols::kEndStep * e + 4 * (i + d));
                        m = std::max(m, static_cast<double>(f.ReadSingle()));
                    }
            return m;
        };
        return QStringLiteral("M %1 / %2  Q %3 / %4")
            .arg(RatioText(largest({cols::kRatioLong})),
                 RatioText(largest({cols::kRatioShortPlus, cols::kRatioShortMinus})),
                 RatioText(largest({cols::kShearLong})), RatioText(largest({cols::kShearShort})));
    }
    if (job == kv6::kJobBrace && record.size() >= kv6::TMatBraceRec::kBytes) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        kv6::TMatBraceRec b;
        b.Read(f);
        // Short term: tension / compression.
        return QStringLiteral("T %1  C %2").arg(RatioText(b.R[1]), RatioText(b.R[3]));
    }
    if (job == kv6::kJobBaseS && record.size() >= kv6::TMatBaseRec::kBytes) {
        // Short term / ultimate: bending, shear.
        return QStringLiteral("M %1 / %2  Q %3 / %4")
            .arg(RatioText(BaseRatio(record, false, false)), RatioText(BaseRatio(record, true, false)),
                 RatioText(BaseRatio(record, false, true)), RatioText(BaseRatio(record, true, true)));
    }
    if (job == kv6::kJobPanelRC && record.size() >= kv6::TMatPanelRCRec::kBytes) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        kv6::TMatPanelRCRec rec;
        rec.Read(f);
        // QDj / QAj; with the design shear not computed, the strength.
        const float qd = rec.E[kv6::TMatPanelRCRec::kQDj], qa = rec.E[kv6::TMatPanelRCRec::kQAj];
        if (qd != kMatNotComputed && qa != kMatNotComputed)
            return QStringLiteral("Q %1").arg(RatioText(CheckRatio(qd, qa)));
        return QStringLiteral("Q 未計算  QAj %1")
            .arg(qa == kMatNotComputed ? QStringLiteral("未計算") : kv::FormatFloat("%.1f kN", qa));
    }
    if (job == kv6::kJobWallRC && record.size() >= kv6::TMatWallRCRec::kBytes) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        kv6::TMatWallRCRec rec;
        rec.Read(f);
        // Short-term shear Qd / (r.QA) of S2[17] and S2[16].
        const float qa = rec.S2[16], qd = rec.S2[17];
        if (qa == kMatNotComputed || qd == kMatNotComputed) return QStringLiteral("Q %1").arg(RatioText(kMatNotComputed));
        return QStringLiteral("Q %1").arg(RatioText(CheckRatio(qd, qa)));
    }
    if (job == kv6::kJobWallSRC && record.size() >= kv6::TMatWallSRCRec::kBytes) {
        kv::TBinaryFile f;
        f.OpenBytes(record);
        kv6::TMatWallSRCRec rec;
        rec.Read(f);
        // The ratio Qd / (r.QA) the record keeps at S2[20].
        return QStringLiteral("Q %1").arg(RatioText(rec.S2[20]));
    }
    if (job != kv6::kJobBeamRC) return RatioText(kMatNotComputed);
    kv::TBinaryFile f;
    f.OpenBytes(record);
    TMatBeamRCRec rec;
    rec.Read(f);
    // The largest bending and shear ratios over the three positions, long
    // term / short term; a value no position computed stays "未計算".
    const auto largest = [&](std::initializer_list<int> items) {
        double m = kMatNotComputed;
        for (const auto& r : rec.Result)
            for (int i : items) m = std::max(m, static_cast<double>(r[static_cast<std::size_t>(i)]));
        return m;
    };
    return QStringLiteral("M %1 / %2  Q %3 / %4")
        .arg(RatioText(largest({TMatBeamRCRec::kRatioLong})),
             RatioText(largest({TMatBeamRCRec::kRatioShortTop, TMatBeamRCRec::kRatioShortBottom})),
             RatioText(largest({TMatBeamRCRec::kShearRatioLong})),
             RatioText(largest({TMatBeamRCRec::kShearRatioShort})));
}

} // namespace

QString RatioText(double r) {
    if (r < 0) return QStringLiteral("未計算");
    return kv::FormatFloat("%.2f", r);
}

TListing ListResults(const TMessageText& messageText) {
    TListing listing;
    for (int n = 0; n < 18; ++n) {
        const QString path = kv::ReadRegString(kImportKey, QStringLiteral("Data%1").arg(n));
        if (path.isEmpty()) continue;
        const TDataKind kind = DataKind(n);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            listing.Problems << QStringLiteral("結果ファイルがありません: %1").arg(path);
            continue;
        }
        const QByteArray bytes = file.readAll();
        const int size = kv6::MatRecordSize(kind.Job, false);
        const qsizetype count = bytes.size() / size;
        if (bytes.size() % size != 0)
            listing.Problems << QStringLiteral("結果ファイルが途中で切れています: %1").arg(path);
        for (qsizetype i = 0; i < count; ++i) {
            const QByteArray record = bytes.mid(i * size, size);
            kv::TBinaryFile f;
            f.OpenBytes(record);
            kv6::TMatHead head;
            head.Read(f);
            TListRow row;
            row.Kind = kind.Kind;
            row.Name = NameText(head.Name);
            QStringList key, codes;
            for (int16_t k : head.Key.Item) key << QString::number(k);
            for (int j = 0; j < 10; ++j) {
                if (head.Flag[static_cast<std::size_t>(j)] <= 0) continue;
                const int code = kind.SteelBeam && j > 5 ? 565 + j : kind.Base + j;
                QString text;
                codes << (messageText && messageText(code, text) ? QStringLiteral("%1 %2").arg(code).arg(text)
                                                                 : QString::number(code));
            }
            row.Key = key.join(QLatin1Char(' '));
            row.Messages = codes.join(QStringLiteral(" / "));
            row.Ratios = MainRatios(kind.Job, record);
            listing.Rows.push_back(row);
        }
    }
    return listing;
}

} // namespace kvmat
