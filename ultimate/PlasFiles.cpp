// The push-over input files (text) and result files (binary) of one case.
#include "ultimate/PlasFiles.h"

#include "stress/Str3DExchange.h"
#include "stress/Str3DModel.h"
#include "stress/Str3DText.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

// --- Names ------------------------------------------------------------------

const char* PlasFileExt(TPlasFile file) {
    // St1 and St2 get lower-case extensions and the eight input files upper-case ones, so on a
    // file system that tells case apart the exact spelling matters to whatever opens them.
    switch (file) {
    case TPlasFile::In1:
        return "In1";
    case TPlasFile::In2:
        return "In2";
    case TPlasFile::In3:
        return "In3";
    case TPlasFile::In4:
        return "In4";
    case TPlasFile::In5:
        return "In5";
    case TPlasFile::I21:
        return "I21";
    case TPlasFile::I22:
        return "I22";
    case TPlasFile::I23:
        return "I23";
    case TPlasFile::St1:
        return "st1";
    case TPlasFile::St2:
        return "st2";
    }
    // Reached only by a value that is no enumerator; the name built from it then ends in a bare
    // dot.
    return "";
}

// The dot is added only when the base lacks one: "case" and "case." both give "case.In1". Nothing
// is cut off the base, so "run.2" gives "run.2.In1".
QString PlasFileName(const QString& base, TPlasFile file) {
    QString name = base;
    if (!name.endsWith(QLatin1Char('.'))) name += QLatin1Char('.');
    return name + QLatin1String(PlasFileExt(file));
}

namespace {

// The order matters: TPlasTexts indexes its array by the enumerator's value, while WriteInput
// pairs the same array with this list by position. If the two orders differed, a table would be
// saved under another table's extension.
constexpr TPlasFile kInputFiles[] = {TPlasFile::In1, TPlasFile::In2, TPlasFile::In3, TPlasFile::In4,
                                     TPlasFile::In5, TPlasFile::I21, TPlasFile::I22, TPlasFile::I23};

// Success means that the file is gone afterwards, not that remove() worked: a file that never
// existed counts as removed.
bool RemoveFile(const QString& path) {
    if (!QFile::exists(path)) return true;
    QFile::remove(path);
    return !QFile::exists(path);
}

} // namespace

// Removes the eight input files only and reports no failure; the two result files are left to
// PlasClearResults.
void PlasDeleteInput(const QString& base) {
    for (TPlasFile f : kInputFiles) RemoveFile(PlasFileName(base, f));
}

// Both removals run before their results are combined. Written as one && expression, a failure on
// st1 would skip the attempt on st2.
bool PlasClearResults(const QString& base) {
    const bool st1 = RemoveFile(PlasFileName(base, TPlasFile::St1));
    const bool st2 = RemoveFile(PlasFileName(base, TPlasFile::St2));
    return st1 && st2;
}

namespace {

// A failure of a push-over file; the message (the file, the line and what
// is wrong with it) is the detail, and the text of the error that Raise()
// throws.
kv::TIOResult Failure(int code, const QString& file, int line, const QString& message) {
    return kv::TIOResult::Failure(code, file, message).AtLine(line);
}

// --- Writing the text files -------------------------------------------------

// The text of one input file.  Each field keeps its fixed width; a field
// that fills its width gets a blank in front, so that it cannot run into the
// field before it.  A value that is not a finite number spoils the file.
class TPlasText {
public:
    // The width is a minimum, not a limit: a longer number is written in full, and Put then
    // supplies the blank that separates it from the field before.
    void Int(int32_t v, int width) { Put(Format("%*d", width, v)); }
    void Plain(int32_t v) { Put(Format("%d", 0, v)); }
    void Fix(double v, int width, int prec) { Real("%*.*f", width, prec, v); }
    // Five decimals of an exponent form keep six significant digits, so 1234567.8 is written as
    // 1.23457e+06. Input that is written and read back therefore agrees only to that precision.
    void Exp(double v, int width = 14, int prec = 5) { Real("%*.*e", width, prec, v); }
    // A real that the model writers give as a whole number ("%6d"): the
    // same text for whole numbers, the fraction kept for others.
    void Whole(double v, int width) { Real("%*.*g", width, 10, v); }
    // Setting first again keeps Put from adding a separating blank at the start of the next line.
    void End() {
        text += '\n';
        first = true;
    }
    bool Finite() const { return finite; }
    const QByteArray& Bytes() const { return text; }

private:
    // The format string must match the width: with a positive width it needs a star for the width
    // argument, otherwise (Plain passes 0) it takes the value alone.
    static QByteArray Format(const char* fmt, int width, int32_t v) {
        char buf[32];
        const int n = width > 0 ? std::snprintf(buf, sizeof buf, fmt, width, v)
                                : std::snprintf(buf, sizeof buf, fmt, v);
        // snprintf returns the length the text would have had, or a negative number on an error.
        // The clamp turns both into a length that lies inside the buffer.
        return QByteArray(buf, std::clamp(n, 0, static_cast<int>(sizeof buf) - 1));
    }
    void Real(const char* fmt, int width, int prec, double v) {
        // A zero takes the value's place so that formatting can go on, but the flag stays false
        // for good. WriteInput looks at it before it saves the first file, so the zero never
        // reaches the disk.
        if (!std::isfinite(v)) {
            finite = false;
            v = 0;
        }
        // The buffer must hold the largest double in fixed notation: 309 digits before the point,
        // plus sign, point and decimals.
        char buf[400];
        const int n = std::snprintf(buf, sizeof buf, fmt, width, prec, v);
        Put(QByteArray(buf, std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
    }
    void Put(const QByteArray& field) {
        // With width 3, 7 becomes "  7" and goes in as it is, whereas 1234 fills its field and
        // becomes " 1234". The first field of a line never gets the extra blank.
        if (!first && !field.startsWith(' ')) text += ' ';
        text += field;
        first = false;
    }
    QByteArray text;
    bool first = true;
    bool finite = true;
};

QString RefusedText(const QString& what) {
    return QStringLiteral("増分解析の入力データが正しくありません（%1）。").arg(what);
}

// The fault lies in the tables and not in a file already written, so the case's base stands as the
// file name and the line is 0.
kv::TIOResult Refused(const QString& base, const QString& what) {
    return Failure(kv::ioWriteError, base, 0, RefusedText(what));
}

// Written beside the target and renamed over it, so that a failed write
// never leaves half a file under the name the engine opens.
kv::TIOResult SaveText(const QString& path, const TPlasText& t) {
    // The temporary file lies in the target's own directory, which keeps the rename within one
    // file system.
    const QString tmp = path + QStringLiteral(".tmp");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure(kv::ioAccessDenied, path, 0,
                       QStringLiteral("ファイル %1 を作成できません。").arg(path));
    const QByteArray& bytes = t.Bytes();
    // QFile buffers its writes, so the flush is needed for a full disk to show here, before the
    // rename replaces the old file.
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    std::error_code ec;
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do; a
    // case could otherwise not be written twice under the same base.
    if (written && f.error() == QFileDevice::NoError)
        std::filesystem::rename(QFile::encodeName(tmp).toStdString(), QFile::encodeName(path).toStdString(),
                                ec);
    if (!written || ec) {
        QFile::remove(tmp);
        return Failure(kv::ioWriteError, path, 0, QStringLiteral("ファイル %1 に書き込めません。").arg(path));
    }
    return {};
}

// The files of one case, held as text until every table has been checked.
struct TPlasTexts {
    std::array<TPlasText, 8> File; // in the order of kInputFiles
    // Only the eight input kinds are valid indexes here; the array has no place for St1 and St2.
    TPlasText& operator[](TPlasFile f) { return File[static_cast<std::size_t>(f)]; }
};

// Writes 4 counts, 8 ratios and 8 moments, 20 numbers, and leaves the line open. WriteShear adds 5
// more, which completes the 25 numbers that TakeBending expects. The plane form ends the line
// between the two, the spatial form does not.
void WriteBending(TPlasText& t, const TPlasBending& b) {
    for (int32_t c : b.Count) t.Int(c, 3);
    for (double v : b.Ratio) t.Exp(v);
    for (double v : b.Moment) t.Exp(v);
}

void WriteShear(TPlasText& t, const TPlasBending& b) {
    t.Int(b.ShearCount, 3);
    for (double v : b.ShearRatio) t.Exp(v);
    for (double v : b.ShearStrength) t.Exp(v);
}

// Writes 8 numbers in the order TakeAxial reads them and, unlike WriteBending and WriteShear, ends
// the line itself. Tension has room for two break points, compression for one.
void WriteAxial(TPlasText& t, const TPlasAxial& a) {
    t.Int(a.TensionCount, 3);
    for (double v : a.TensionRatio) t.Exp(v);
    for (double v : a.TensionStrength) t.Exp(v);
    t.Int(a.CompressionCount, 3);
    t.Exp(a.CompressionRatio);
    t.Exp(a.CompressionStrength);
    t.End();
}

void WriteBlocks(TPlasText& t, const auto& blocks) {
    for (const TPlasMNBlock& b : blocks) {
        for (double v : b) t.Exp(v);
        t.End();
    }
}

// I23 of both forms: the member number, the bounds and NL, then a block a line.
void WriteColumns(TPlasText& t, const auto& columns) {
    // The columns keep the order of the table; the member number at the start of an entry ties it
    // to its member, so they need not be sorted.
    for (const auto& c : columns) {
        t.Int(c.No, 6);
        for (int32_t n : c.Bounds) t.Int(n, 3);
        t.Fix(c.NL, 10, 1);
        t.End();
        WriteBlocks(t, c.Block);
    }
}

// The tables of both forms that must fit each other; an empty text when
// they do.
template <typename Input> QString CheckTables(const Input& in) {
    // Numbers must equal the position plus one, because the other tables refer to nodes and
    // members by number and the reader stores number k at index k - 1. Nodes numbered 1, 3, 2 are
    // refused here, although ReadNumbered would accept such a file and sort it.
    for (std::size_t k = 0; k < in.Nodes.size(); ++k)
        if (in.Nodes[k].No != static_cast<int32_t>(k + 1)) return QStringLiteral("節点番号の順序");
    for (std::size_t k = 0; k < in.Members.size(); ++k)
        if (in.Members[k].No != static_cast<int32_t>(k + 1)) return QStringLiteral("部材番号の順序");
    // There is one break record per member, also for a member without break points, whose counts
    // are then 0.
    if (in.Breaks.size() != in.Members.size()) return QStringLiteral("部材の折れ点データの数");
    for (std::size_t k = 0; k < in.Breaks.size(); ++k)
        if (in.Breaks[k].No != static_cast<int32_t>(k + 1)) return QStringLiteral("折れ点データの部材番号");
    if (in.SpringCapacity.size() != in.Springs.size()) return QStringLiteral("ばねの耐力データの数");
    for (std::size_t k = 0; k < in.SpringCapacity.size(); ++k)
        if (in.SpringCapacity[k].No != static_cast<int32_t>(k + 1))
            return QStringLiteral("ばねの耐力データの番号");
    if (in.Control.DriftLimit.size() != in.Loads.size()) return QStringLiteral("変形制限値の数");
    for (const auto& c : in.Columns)
        if (c.No < 1 || c.No > static_cast<int32_t>(in.Members.size()))
            return QStringLiteral("M-N曲線の部材番号");
    // WriteCommon narrows these five sizes to int32_t for the first line of IN1.
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
    if (in.Nodes.size() > limit || in.Members.size() > limit || in.Springs.size() > limit ||
        in.Loads.size() > limit || in.Columns.size() > limit)
        return QStringLiteral("件数");
    return {};
}

// IN1, IN4, IN5 and I22: the same in both forms.
template <typename Input> void WriteCommon(TPlasTexts& f, const Input& in) {
    const TPlasControl& c = in.Control;
    TPlasText& in1 = f[TPlasFile::In1];
    // ReadControl takes these eight numbers back as fields 1 to 8, so a change of order here needs
    // the same change there.
    for (int32_t v : {static_cast<int32_t>(in.Nodes.size()), static_cast<int32_t>(in.Members.size()), c.maxl,
                      static_cast<int32_t>(in.Springs.size()), c.ndir, c.method,
                      static_cast<int32_t>(in.Loads.size()), static_cast<int32_t>(in.Columns.size())})
        in1.Int(v, 6);
    in1.End();
    // Three decimals are kept: 0.02 is written as 0.020, but a value such as 0.0004 would become
    // 0.000.
    for (double v : {c.tM, c.tN, c.tQ, c.rK}) in1.Fix(v, 7, 3);
    in1.Int(c.q_cont, 6);
    in1.Int(c.StepLimit, 6);
    in1.Int(c.u_cont, 6);
    in1.Whole(c.JumpLimit, 6);
    in1.Int(c.d_cont, 6);
    in1.End();
    // Drift angles need four decimals, displacements (cm) two.
    for (double v : c.DriftLimit) in1.Fix(v, 8, c.method == 1 ? 4 : 2);
    // The line is ended even when there are no load points, since ReadControl asks for three
    // lines.
    in1.End();

    // Without springs both spring texts stay empty, and WriteInput still saves them. That replaces
    // the spring files of an earlier run under the same base.
    for (const TPlasSpring& s : in.Springs) {
        TPlasText& t = f[TPlasFile::In4];
        t.Int(s.Equation, 6);
        t.Fix(s.Constant, 10, 1);
        t.Fix(s.Unused, 10, 1);
        t.End();
    }
    for (const TPlasLoad& l : in.Loads) {
        TPlasText& t = f[TPlasFile::In5];
        t.Int(l.Equation, 6);
        t.Exp(l.Load);
        t.End();
    }
    for (const TPlasSpringCapacity& s : in.SpringCapacity) {
        TPlasText& t = f[TPlasFile::I22];
        t.Int(s.No, 6);
        t.Exp(s.Positive);
        t.Exp(s.Negative);
        t.End();
    }
}

// Overload resolution in WriteInput picks the form. The field counts must stay in step with
// TPlasForm<TPlasInput2D>: 6 numbers per node and 16 per member.
void WriteForm(TPlasTexts& f, const TPlasInput2D& in) {
    for (const TPlasNode2D& n : in.Nodes) {
        TPlasText& t = f[TPlasFile::In2];
        t.Int(n.No, 6);
        t.Fix(n.X, 10, 2);
        t.Fix(n.Y, 10, 2);
        for (int32_t d : n.Dof) t.Int(d, 6);
        t.End();
    }
    for (const TPlasMember2D& m : in.Members) {
        TPlasText& t = f[TPlasFile::In3];
        t.Int(m.No, 6);
        for (int32_t n : m.Node) t.Int(n, 6);
        t.Int(m.Kind, 3);
        t.Fix(m.E, 9, 1);
        t.Fix(m.Poisson, 6, 3);
        t.Exp(m.A);
        t.Exp(m.I);
        t.Exp(m.As, 12, 5);
        for (int32_t c : m.EndCode) t.Int(c, 3);
        for (double r : m.Rigid) t.Fix(r, 7, 1);
        t.Exp(m.Spring);
        t.End();
    }
    // A member takes two lines: the number with 20 bending values (21), then 5 shear and 8 axial
    // values (13). Together they are the 34 numbers of FirstBreakNumbers. WriteAxial ends the
    // second line.
    for (const TPlasBreaks2D& b : in.Breaks) {
        TPlasText& t = f[TPlasFile::I21];
        t.Int(b.No, 6);
        WriteBending(t, b.Bending);
        t.End();
        WriteShear(t, b.Bending);
        WriteAxial(t, b.Axial);
    }
    WriteColumns(f[TPlasFile::I23], in.Columns);
}

// The field counts must stay in step with TPlasForm<TPlasInput3D>: a node has 1 + 3 + 6 + 1 = 11
// numbers and a member has 30.
void WriteForm(TPlasTexts& f, const TPlasInput3D& in) {
    for (const TPlasNode3D& n : in.Nodes) {
        TPlasText& t = f[TPlasFile::In2];
        t.Int(n.No, 6);
        for (double v : {n.X, n.Y, n.Z}) t.Fix(v, 10, 2);
        for (int32_t d : n.Dof) t.Int(d, 6);
        t.Int(n.Master, 6);
        t.End();
    }
    for (const TPlasMember3D& m : in.Members) {
        TPlasText& t = f[TPlasFile::In3];
        t.Int(m.No, 6);
        for (int32_t n : m.Node) t.Int(n, 6);
        t.Int(m.Kind, 3);
        t.Fix(m.CodeAngle, 10, 5);
        t.Fix(m.E, 10, 1);
        t.Fix(m.Poisson, 6, 3);
        for (double v : {m.A, m.ShearY, m.ShearZ, m.J, m.Iy, m.Iz}) t.Exp(v);
        // The codes go out in pairs of ends: torsion at fields 16 and 17, bending Y at 18 and 19,
        // bending Z at 20 and 21. The rigid lengths and springs that follow are paired the same
        // way, from field 22 on.
        for (const auto* codes : {&m.TorsionCode, &m.BendYCode, &m.BendZCode})
            for (int32_t c : *codes) t.Int(c, 3);
        for (const auto* r : {&m.RigidY, &m.RigidZ})
            for (double v : *r) t.Fix(v, 7, 1);
        for (const auto* s : {&m.SpringY, &m.SpringZ})
            for (double v : *s) t.Exp(v);
        t.Fix(m.ColumnLength, 7, 1);
        t.End();
    }
    // A member takes four lines of 1, 25, 25 and 8 numbers. The member number stands alone on the
    // first, so the fields of the other three count from 1.
    for (const TPlasBreaks3D& b : in.Breaks) {
        TPlasText& t = f[TPlasFile::I21];
        t.Plain(b.No);
        t.End();
        for (const TPlasBending* p : {&b.BendingY, &b.BendingZ}) {
            WriteBending(t, *p);
            WriteShear(t, *p);
            t.End();
        }
        WriteAxial(t, b.Axial);
    }
    WriteColumns(f[TPlasFile::I23], in.Columns);
}

template <typename Input> kv::TIOResult WriteInput(const QString& base, const Input& in) {
    // The tables are checked and turned into text completely before the first file is touched, so
    // refused input leaves the files of an earlier run as they were.
    const QString fault = CheckTables(in);
    if (!fault.isEmpty()) return Refused(base, fault);
    TPlasTexts texts;
    WriteCommon(texts, in);
    WriteForm(texts, in);
    for (const TPlasText& t : texts.File)
        if (!t.Finite()) return Refused(base, QStringLiteral("数値でない値"));
    // The files are replaced one after another, and the first failure ends the loop, so the caller
    // must not use the case unless the result is good.
    for (std::size_t k = 0; k < std::size(kInputFiles); ++k) {
        kv::TIOResult r = SaveText(PlasFileName(base, kInputFiles[k]), texts.File[k]);
        if (!r) return r;
    }
    return {};
}

// --- Reading the text files -------------------------------------------------

// Largest tables a case may ask for: those of the largest frame the linear
// solver takes (the push-over models are never larger).
constexpr int32_t kMaxNodes = TStr3DModel::MaxNodes;
constexpr int32_t kMaxMembers = TStr3DModel::MaxMembers;
constexpr int32_t kMaxSprings = TStr3DModel::MaxSprings;

// One input file being read, entry by entry, with its failures.
class TPlasReader {
public:
    TPlasReader(const QString& base, TPlasFile file) : path(PlasFileName(base, file)) {}

    kv::TIOResult Open() {
        if (!text.Open(QFile::encodeName(path).toStdString()))
            return Failure(QFile::exists(path) ? kv::ioReadError : kv::ioFileNotFound, path, 0,
                           QStringLiteral("ファイル %1 を開けません。").arg(path));
        return {};
    }
    // The file must hold count entries of `lines` lines each.
    kv::TIOResult Holds(int64_t count, int lines) const {
        // The product is formed in 64 bits. More lines than needed are accepted; with too few, the
        // error names the first missing line.
        if (count * lines <= static_cast<int64_t>(text.LineCount())) return {};
        return Failure(kv::ioReadError, path, static_cast<int>(text.LineCount()) + 1,
                       QStringLiteral("ファイル %1 の行数が件数に足りません。").arg(path));
    }
    // The next entry of `lines` lines, joined by one blank, parsed into at
    // most n numbers (1-based in d).  A line that is missing, or a token that
    // stops the reading before the n-th number, fails.
    kv::TIOResult Entry(int lines, int n, std::vector<double>& d) {
        // Joining the lines lets the fields of an entry be numbered straight through, wherever its
        // line breaks are. Each call overwrites d, so a caller must take its fields before it
        // reads the next entry.
        std::string joined;
        for (int k = 0; k < lines; ++k) {
            std::string_view line;
            // LineNo() is the last line that was read, so the missing one is the next.
            if (!text.Next(line)) return Fault(text.LineNo() + 1, QStringLiteral("行がありません"));
            while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
            if (k > 0) joined += ' ';
            joined.append(line);
        }
        const TStr3DLine r = Str3DParseLine(joined, n, d);
        if (r.bad) return Fault(text.LineNo(), QStringLiteral("数値を読み込めません"));
        return {};
    }
    // Field k of the last entry as an integer within [lo, hi].
    kv::TIOResult Int(const std::vector<double>& d, int k, int64_t lo, int64_t hi, int32_t& out) const {
        // The bounds are 64-bit so that a limit such as six times the node count can be passed
        // without overflow. The output is written only when the value passes both tests.
        int v = 0;
        if (!Str3DToInt(d[static_cast<std::size_t>(k)], v) || v < lo || v > hi)
            return Fault(text.LineNo(), QStringLiteral("値が範囲外です"));
        out = v;
        return {};
    }
    // A number 1..count not met before.
    kv::TIOResult Number(const std::vector<double>& d, int k, int32_t count, std::vector<uint8_t>& seen,
                         int32_t& out) const {
        // seen is indexed by the number itself, so it needs count + 1 elements, of which element 0
        // stays unused. The range test must come first, as it keeps the index inside.
        kv::TIOResult r = Int(d, k, 1, count, out);
        if (!r) return r;
        if (seen[static_cast<std::size_t>(out)])
            return Fault(text.LineNo(), QStringLiteral("番号が重複しています"));
        seen[static_cast<std::size_t>(out)] = 1;
        return {};
    }
    kv::TIOResult Fault(int line, const QString& what) const {
        return Failure(kv::ioReadError, path, line,
                       QStringLiteral("ファイル %1 の %2 行目：%3。").arg(path).arg(line).arg(what));
    }
    const QString& Path() const { return path; }

private:
    QString path;
    TStr3DText text;
};

// Leaves the calling function with the first failure, so it fits only in functions and lambdas
// that return kv::TIOResult. The do-while makes it a single statement, which lets it stand as the
// body of a for without braces.
#define PLAS_TRY(expr)                                                                                       \
    do {                                                                                                     \
        kv::TIOResult plasIo_ = (expr);                                                                      \
        if (!plasIo_) return plasIo_;                                                                        \
    } while (0)

// The table sizes named in IN1: nodes, members, springs, load points and columns, in this order.
// The files after IN1 carry no counts of their own and are read by these.
struct TPlasCounts {
    int32_t maxj = 0, maxm = 0, maxd = 0, npld = 0, ncol = 0;
};

// A file of count numbered entries of `lines` lines each, in any order,
// every number 1..count once; the record of number k goes to index k - 1.
// The first `firstLines` lines of an entry, parsed into `numbers` numbers,
// carry the number in field 1; take(record) reads the rest of the entry.
template <typename Record, typename Take>
kv::TIOResult ReadNumbered(TPlasReader& r, int32_t count, int lines, int firstLines, int numbers,
                           std::vector<Record>& table, std::vector<double>& d, Take take) {
    // The line count is checked before the table is sized, so a large count in IN1 with a short
    // file fails without allocating the table.
    PLAS_TRY(r.Open());
    PLAS_TRY(r.Holds(count, lines));
    table.assign(static_cast<std::size_t>(count), {});
    // Distinct numbers within 1..count, met count times, must fill every place. With a count of 3
    // the order 2, 1, 3 is good, while 2, 1, 2 stops at the third entry as a duplicate.
    std::vector<uint8_t> seen(static_cast<std::size_t>(count) + 1, 0);
    for (int32_t k = 0; k < count; ++k) {
        PLAS_TRY(r.Entry(firstLines, numbers, d));
        int32_t no = 0;
        PLAS_TRY(r.Number(d, 1, count, seen, no));
        Record& record = table[static_cast<std::size_t>(no - 1)];
        // The number is set before take runs, because the reader of the break points uses it to
        // find the member.
        record.No = no;
        PLAS_TRY(take(record));
    }
    return {};
}

// IN1: the counts and the control record.  Line 3 waits for IN5's line
// count, so it is read by ReadDriftLimits.
kv::TIOResult ReadControl(TPlasReader& in1, TPlasControl& c, TPlasCounts& n, std::vector<double>& d) {
    PLAS_TRY(in1.Open());
    PLAS_TRY(in1.Holds(3, 1));
    PLAS_TRY(in1.Entry(1, 8, d));
    PLAS_TRY(in1.Int(d, 1, 0, kMaxNodes, n.maxj));
    PLAS_TRY(in1.Int(d, 2, 0, kMaxMembers, n.maxm));
    // maxl, ndir and method only have to be integers; whether their values make sense is not
    // judged here.
    PLAS_TRY(in1.Int(d, 3, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), c.maxl));
    PLAS_TRY(in1.Int(d, 4, 0, kMaxSprings, n.maxd));
    PLAS_TRY(in1.Int(d, 5, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), c.ndir));
    PLAS_TRY(
        in1.Int(d, 6, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), c.method));
    PLAS_TRY(in1.Int(d, 7, 0, kMaxNodes, n.npld));
    // A column entry names a member and no member may come twice in I23, so there cannot be more
    // columns than members.
    PLAS_TRY(in1.Int(d, 8, 0, n.maxm, n.ncol));
    // A line of eight numbers (written before the drift stop had its field)
    // reads the ninth as 0: the run goes on past a drift limit.
    PLAS_TRY(in1.Entry(1, 9, d));
    c.tM = d[1];
    c.tN = d[2];
    c.tQ = d[3];
    c.rK = d[4];
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    PLAS_TRY(in1.Int(d, 5, lo, hi, c.q_cont));
    PLAS_TRY(in1.Int(d, 6, lo, hi, c.StepLimit));
    PLAS_TRY(in1.Int(d, 7, lo, hi, c.u_cont));
    // Taken as a real without a range test, matching the writer, which keeps a fraction of this
    // value.
    c.JumpLimit = d[8];
    PLAS_TRY(in1.Int(d, 9, 0, 1, c.d_cont));
    return {};
}

kv::TIOResult ReadLoads(const QString& base, TPlasInputBase& in, const TPlasCounts& n, int32_t neq,
                        std::vector<double>& d) {
    TPlasReader in5(base, TPlasFile::In5);
    PLAS_TRY(in5.Open());
    PLAS_TRY(in5.Holds(n.npld, 1));
    in.Loads.assign(static_cast<std::size_t>(n.npld), {});
    // Loads carry no number of their own and keep the file order. The equation must lie within
    // 1..neq, so IN2 has to be read first; a model whose highest equation is 0 can take no load.
    for (TPlasLoad& l : in.Loads) {
        PLAS_TRY(in5.Entry(1, 2, d));
        PLAS_TRY(in5.Int(d, 1, 1, neq, l.Equation));
        l.Load = d[2];
    }
    return {};
}

// IN4 and I22, opened only when there are springs.
kv::TIOResult ReadSprings(const QString& base, TPlasInputBase& in, const TPlasCounts& n, int32_t neq,
                          std::vector<double>& d) {
    in.Springs.assign(static_cast<std::size_t>(n.maxd), {});
    in.SpringCapacity.assign(static_cast<std::size_t>(n.maxd), {});
    if (n.maxd <= 0) return {};
    TPlasReader in4(base, TPlasFile::In4), i22(base, TPlasFile::I22);
    PLAS_TRY(in4.Open());
    PLAS_TRY(in4.Holds(n.maxd, 1));
    // A spring's number is its line in IN4, whereas the entries of I22 carry a number and may come
    // in any order. ReadNumbered puts them back, so both tables have spring k at index k - 1.
    for (TPlasSpring& s : in.Springs) {
        PLAS_TRY(in4.Entry(1, 3, d));
        PLAS_TRY(in4.Int(d, 1, 1, neq, s.Equation));
        s.Constant = d[2];
        s.Unused = d[3];
    }
    return ReadNumbered(i22, n.maxd, 1, 1, 3, in.SpringCapacity, d,
                        [&d](TPlasSpringCapacity& s) -> kv::TIOResult {
                            s.Positive = d[2];
                            s.Negative = d[3];
                            return {};
                        });
}

// Fields first, first+1, ... of d as a bending record (25 numbers).
kv::TIOResult TakeBending(const TPlasReader& r, const std::vector<double>& d, int first, TPlasBending& b) {
    // Starting from first, the counts are at +0 to +3, ratios at +4 to +11, moments at +12 to +19,
    // the shear count at +20 and its values at +21 to +24. With first = 2 in the plane form this
    // ends at field 26, and the axial record begins at 27.
    for (int k = 0; k < 4; ++k) PLAS_TRY(r.Int(d, first + k, 0, 2, b.Count[static_cast<std::size_t>(k)]));
    for (int k = 0; k < 8; ++k) {
        b.Ratio[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(first + 4 + k)];
        b.Moment[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(first + 12 + k)];
    }
    PLAS_TRY(r.Int(d, first + 20, 0, 2, b.ShearCount));
    for (int k = 0; k < 2; ++k) {
        b.ShearRatio[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(first + 21 + k)];
        b.ShearStrength[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(first + 23 + k)];
    }
    return {};
}

kv::TIOResult TakeAxial(const TPlasReader& r, const std::vector<double>& d, int first, TPlasAxial& a) {
    // Takes 8 fields: the tension count, two ratios and two strengths, then the compression count,
    // ratio and strength. From 27 in the plane form they end at field 34, the last of the entry.
    PLAS_TRY(r.Int(d, first, 0, 2, a.TensionCount));
    for (int k = 0; k < 2; ++k) {
        a.TensionRatio[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(first + 1 + k)];
        a.TensionStrength[static_cast<std::size_t>(k)] = d[static_cast<std::size_t>(first + 3 + k)];
    }
    PLAS_TRY(r.Int(d, first + 5, 0, 1, a.CompressionCount));
    a.CompressionRatio = d[static_cast<std::size_t>(first + 6)];
    a.CompressionStrength = d[static_cast<std::size_t>(first + 7)];
    return {};
}

void TakeBlocks(const std::vector<double>& d, int first, auto& blocks) {
    // The index runs on from one block to the next, so d must hold the numbers of all blocks in
    // one row from first on.
    int k = first;
    for (TPlasMNBlock& b : blocks)
        for (double& v : b) v = d[static_cast<std::size_t>(k++)];
}

// A pin code at an end removes the flexural break points of that end.
void ApplyPins(const std::array<int32_t, 2>& codes, TPlasBending& b) {
    // Count holds both ends for one side of bending and then both ends for the other, so end e
    // owns elements e and e + 2. A pin at the second end (e = 1) clears elements 1 and 3. Ratios
    // and moments stay as read; with a count of 0 they no longer describe a break point.
    for (std::size_t e = 0; e < 2; ++e)
        if (codes[e] == kPlasEndPin) b.Count[e] = b.Count[e + 2] = 0;
}

// Member nodes: a and b always, c and d for walls (ignored otherwise).
kv::TIOResult TakeMemberNodes(const TPlasReader& r, const std::vector<double>& d, int32_t maxj, int32_t& kind,
                              std::array<int32_t, 4>& node) {
    // The kind in field 6 is read before the nodes in fields 2 to 5, because it decides how many
    // of them must be valid numbers.
    PLAS_TRY(r.Int(d, 6, kPlasGirder, kPlasWall, kind));
    const int ends = kind == kPlasWall ? 4 : 2;
    // The two places a girder or column does not use stay 0, whatever the file holds there.
    node = {};
    for (int e = 0; e < ends; ++e) PLAS_TRY(r.Int(d, 2 + e, 1, maxj, node[static_cast<std::size_t>(e)]));
    return {};
}

// Line 3 of IN1: one drift limit per load point.
kv::TIOResult ReadDriftLimits(TPlasReader& in1, TPlasControl& c, int32_t npld, std::vector<double>& d) {
    PLAS_TRY(in1.Entry(1, npld, d));
    // Parsed numbers start at d[1], hence the offset of one in the copied range.
    c.DriftLimit.assign(d.begin() + 1, d.begin() + 1 + npld);
    return {};
}

const int32_t kIntMin = std::numeric_limits<int32_t>::min();
const int32_t kIntMax = std::numeric_limits<int32_t>::max();

// What the plane and the spatial form of a record differ in: the fields of
// IN2 and IN3 (the node's equations are fields FirstDof .. FirstDof + Dofs
// - 1), and the lines of an I21 entry (its first FirstBreakLines lines hold
// FirstBreakNumbers numbers, the member number first).
template <typename Input> struct TPlasForm;

template <> struct TPlasForm<TPlasInput2D> {
    static constexpr int NodeFields = 6, FirstDof = 4, Dofs = 3;
    static constexpr int MemberFields = 16;
    // Both lines are parsed as one entry of 1 + 25 + 8 = 34 numbers, so TakeBreaks finds its
    // fields already in d and reads no further line.
    static constexpr int BreakLines = 2, FirstBreakLines = 2, FirstBreakNumbers = 34;

    static kv::TIOResult TakeNode(const TPlasReader&, const std::vector<double>& v, int32_t,
                                  TPlasNode2D& node) {
        node.X = v[2];
        node.Y = v[3];
        return {};
    }
    static kv::TIOResult TakeMember(const TPlasReader& r, const std::vector<double>& v, TPlasMember2D& m) {
        m.E = v[7];
        m.Poisson = v[8];
        m.A = v[9];
        m.I = v[10];
        m.As = v[11];
        PLAS_TRY(r.Int(v, 12, kIntMin, kIntMax, m.EndCode[0]));
        PLAS_TRY(r.Int(v, 13, kIntMin, kIntMax, m.EndCode[1]));
        m.Rigid = {v[14], v[15]};
        m.Spring = v[16];
        return {};
    }
    static kv::TIOResult TakeBreaks(TPlasReader& r, std::vector<double>& d, const TPlasMember2D& m,
                                    TPlasBreaks2D& b) {
        PLAS_TRY(TakeBending(r, d, 2, b.Bending));
        PLAS_TRY(TakeAxial(r, d, 27, b.Axial));
        // Needs the member's end codes, which is why IN3 is read before I21.
        ApplyPins(m.EndCode, b.Bending);
        return {};
    }
};

template <> struct TPlasForm<TPlasInput3D> {
    static constexpr int NodeFields = 11, FirstDof = 5, Dofs = 6;
    static constexpr int MemberFields = 30;
    // Four lines read one by one: each holds only its own numbers.
    static constexpr int BreakLines = 4, FirstBreakLines = 1, FirstBreakNumbers = 1;

    static kv::TIOResult TakeNode(const TPlasReader& r, const std::vector<double>& v, int32_t maxj,
                                  TPlasNode3D& node) {
        node.X = v[2];
        node.Y = v[3];
        node.Z = v[4];
        // Only the range is checked: -1, 0 or a node number of this case.
        return r.Int(v, 11, -1, maxj, node.Master);
    }
    static kv::TIOResult TakeMember(const TPlasReader& r, const std::vector<double>& v, TPlasMember3D& m) {
        m.CodeAngle = v[7];
        m.E = v[8];
        m.Poisson = v[9];
        m.A = v[10];
        m.ShearY = v[11];
        m.ShearZ = v[12];
        m.J = v[13];
        m.Iy = v[14];
        m.Iz = v[15];
        // Codes, rigid lengths and springs lie in pairs of ends. For the second end (e = 1) the
        // loop takes fields 17, 19 and 21 for the codes, 23 and 25 for the rigid lengths, and 27
        // and 29 for the springs.
        for (int e = 0; e < 2; ++e) {
            const auto i = static_cast<std::size_t>(e);
            PLAS_TRY(r.Int(v, 16 + e, kIntMin, kIntMax, m.TorsionCode[i]));
            PLAS_TRY(r.Int(v, 18 + e, kIntMin, kIntMax, m.BendYCode[i]));
            PLAS_TRY(r.Int(v, 20 + e, kIntMin, kIntMax, m.BendZCode[i]));
            m.RigidY[i] = v[22 + i];
            m.RigidZ[i] = v[24 + i];
            m.SpringY[i] = v[26 + i];
            m.SpringZ[i] = v[28 + i];
        }
        m.ColumnLength = v[30];
        return {};
    }
    static kv::TIOResult TakeBreaks(TPlasReader& r, std::vector<double>& d, const TPlasMember3D& m,
                                    TPlasBreaks3D& b) {
        // Entry 1 of the member held only its number and is already used up. Each further Entry
        // overwrites d, so a line's record must be taken before the next line is read.
        PLAS_TRY(r.Entry(1, 25, d));
        PLAS_TRY(TakeBending(r, d, 1, b.BendingY));
        PLAS_TRY(r.Entry(1, 25, d));
        PLAS_TRY(TakeBending(r, d, 1, b.BendingZ));
        PLAS_TRY(r.Entry(1, 8, d));
        PLAS_TRY(TakeAxial(r, d, 1, b.Axial));
        // A pin about one axis clears the counts of that axis only; the other axis keeps its break
        // points, and the torsion codes have no part in this.
        ApplyPins(m.BendYCode, b.BendingY);
        ApplyPins(m.BendZCode, b.BendingZ);
        return {};
    }
};

// I23: an entry per column, in file order, of 1 + B lines for B blocks:
// the member number, B bounds and NL, then one block a line.
template <typename Column>
kv::TIOResult ReadColumns(const QString& base, std::vector<Column>& columns, const TPlasCounts& n,
                          std::vector<double>& d) {
    // The number of blocks comes from the record type itself, so one function reads both forms.
    // The assertion holds the bounds to the same number, one for each block.
    constexpr int blocks = static_cast<int>(std::tuple_size_v<decltype(Column::Block)>);
    static_assert(blocks == static_cast<int>(std::tuple_size_v<decltype(Column::Bounds)>));
    columns.assign(static_cast<std::size_t>(n.ncol), {});
    if (n.ncol <= 0) return {};
    TPlasReader i23(base, TPlasFile::I23);
    PLAS_TRY(i23.Open());
    PLAS_TRY(i23.Holds(n.ncol, 1 + blocks));
    std::vector<uint8_t> seen(static_cast<std::size_t>(n.maxm) + 1, 0);
    for (Column& c : columns) {
        // The fields are the member number, B bounds, NL and B whole blocks, that is 2 + B x (1 +
        // block size). The first block therefore starts at field 3 + B, where TakeBlocks begins.
        PLAS_TRY(i23.Entry(1 + blocks, 2 + blocks * (1 + std::tuple_size_v<TPlasMNBlock>), d));
        // A member may have one entry at most, and the number is checked against the member count,
        // not against the member's kind.
        PLAS_TRY(i23.Number(d, 1, n.maxm, seen, c.No));
        // The upper limit 4 is also the last boundary that TPlasMNView::Moment looks at.
        for (int e = 0; e < blocks; ++e)
            PLAS_TRY(i23.Int(d, 2 + e, 0, 4, c.Bounds[static_cast<std::size_t>(e)]));
        c.NL = d[static_cast<std::size_t>(2 + blocks)];
        TakeBlocks(d, 3 + blocks, c.Block);
    }
    return {};
}

template <typename Input> kv::TIOResult ReadInput(const QString& base, Input& in) {
    using Form = TPlasForm<Input>;
    // One buffer of parsed numbers serves all the files. The lambdas below hold it by reference
    // and read the entry that ReadNumbered has just parsed into it.
    std::vector<double> d;
    TPlasCounts n;
    TPlasReader in1(base, TPlasFile::In1);
    PLAS_TRY(ReadControl(in1, in.Control, n, d));

    // Becomes the highest equation number met at the nodes and is the upper limit for the
    // equations of springs and loads, so IN2 must come before IN4 and IN5.
    int32_t neq = 0;
    TPlasReader in2(base, TPlasFile::In2);
    PLAS_TRY(ReadNumbered(in2, n.maxj, 1, 1, Form::NodeFields, in.Nodes, d, [&](auto& node) -> kv::TIOResult {
        for (int e = 0; e < Form::Dofs; ++e) {
            int32_t& dof = node.Dof[static_cast<std::size_t>(e)];
            // An equation number can be no higher than the count of node freedoms: 10 spatial
            // nodes allow 0 to 60. A 0 is accepted and leaves neq as it is.
            PLAS_TRY(in2.Int(d, Form::FirstDof + e, 0, int64_t(Form::Dofs) * n.maxj, dof));
            neq = std::max(neq, dof);
        }
        return Form::TakeNode(in2, d, n.maxj, node);
    }));

    // Without members the table is left empty and IN3 is not opened, so the file may be missing;
    // the same holds for I21 below.
    in.Members.assign(static_cast<std::size_t>(n.maxm), {});
    if (n.maxm > 0) {
        TPlasReader in3(base, TPlasFile::In3);
        PLAS_TRY(
            ReadNumbered(in3, n.maxm, 1, 1, Form::MemberFields, in.Members, d, [&](auto& m) -> kv::TIOResult {
                PLAS_TRY(TakeMemberNodes(in3, d, n.maxj, m.Kind, m.Node));
                return Form::TakeMember(in3, d, m);
            }));
    }
    PLAS_TRY(ReadSprings(base, in, n, neq, d));
    PLAS_TRY(ReadLoads(base, in, n, neq, d));
    PLAS_TRY(ReadDriftLimits(in1, in.Control, n.npld, d));

    in.Breaks.assign(static_cast<std::size_t>(n.maxm), {});
    if (n.maxm > 0) {
        TPlasReader i21(base, TPlasFile::I21);
        // Runs after the members are complete: TakeBreaks gets the member that belongs to the
        // entry's own number, not to its place in the file, because entries may be out of order.
        PLAS_TRY(ReadNumbered(i21, n.maxm, Form::BreakLines, Form::FirstBreakLines, Form::FirstBreakNumbers,
                              in.Breaks, d, [&](auto& b) -> kv::TIOResult {
                                  return Form::TakeBreaks(i21, d,
                                                          in.Members[static_cast<std::size_t>(b.No - 1)], b);
                              }));
    }
    return ReadColumns(base, in.Columns, n, d);
}

} // namespace

kv::TIOResult WritePlasInput(const QString& base, const TPlasInput2D& input) {
    return WriteInput(base, input);
}

kv::TIOResult WritePlasInput(const QString& base, const TPlasInput3D& input) {
    return WriteInput(base, input);
}

kv::TIOResult ReadPlasInput(const QString& base, TPlasInput2D& input) {
    // Clears what an earlier read left behind. After a failure the structure holds whatever was
    // read up to that point, so only the result tells whether it can be used.
    input = {};
    return ReadInput(base, input);
}

kv::TIOResult ReadPlasInput(const QString& base, TPlasInput3D& input) {
    input = {};
    return ReadInput(base, input);
}

// --- The summary ------------------------------------------------------------

std::array<int32_t, 20> TPlasSummary::Ints() const {
    // The places not set below stay 0. ReadPlasSummary takes the values from the same indexes, so
    // both functions must change together.
    std::array<int32_t, 20> v{};
    v[0] = CapacityCode;
    v[1] = LastStep;
    // The file never holds a capacity step below 1: a summary with 0 here comes back from
    // ReadPlasSummary with 1.
    v[2] = std::max(CapacityStep, 1);
    v[3] = RecordLength;
    v[4] = FirstHingeStep;
    v[6] = q_cont;
    v[9] = LastCode;
    return v;
}

kv::TIOResult WritePlasSummary(const QString& base, const TPlasSummary& summary) {
    const QString path = PlasFileName(base, TPlasFile::St1);
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    if (f.CreateAtomic(path)) {
        // The single writes are not checked; the outcome of Close decides for all of them. The
        // record is 20 integers and 3 zero reals, 80 + 24 = 104 bytes.
        const std::array<int32_t, 20> v = summary.Ints();
        f.WriteInt32s(v);
        for (int k = 0; k < 3; ++k) f.WriteDouble(0.0);
        if (f.Close()) return {};
    }
    // Reached both when the file could not be created and when closing it failed. If no error code
    // was recorded, the general write error stands in, so that the failure is not reported as a
    // success.
    f.Cancel();
    return Failure(f.IOResult() != kv::ioOk ? f.IOResult() : kv::ioWriteError, path, 0, f.IOErrorText());
}

kv::TIOResult ReadPlasSummary(const QString& base, TPlasSummary& summary) {
    summary = {};
    const QString path = PlasFileName(base, TPlasFile::St1);
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    if (!f.OpenRead(path)) return Failure(f.IOResult(), path, 0, f.IOErrorText());
    // The length is tested first so that a cut-off file gets its own message. The three reals at
    // the end are not read, but they count toward the length.
    if (f.Size() < TPlasSummary::kBytes)
        return Failure(kv::ioReadError, path, 0, QStringLiteral("ファイル %1 が短すぎます。").arg(path));
    std::array<int32_t, 20> v{};
    f.ReadInt32s(v);
    if (f.Failed()) return Failure(f.IOResult(), path, 0, f.IOErrorText());
    summary.CapacityCode = v[0];
    summary.LastStep = v[1];
    summary.CapacityStep = v[2];
    summary.RecordLength = v[3];
    summary.FirstHingeStep = v[4];
    summary.q_cont = v[6];
    summary.LastCode = v[9];
    return {};
}

// --- The step records -------------------------------------------------------

namespace {

// Copying the bytes avoids reading an integer at an address that may not be aligned for it. The
// pointer moves on, so the order of the calls is the layout of the record. There is no bounds test
// here: ReadAt has to supply enough bytes.
int32_t GetInt(const char*& p) {
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    p += 4;
    return qFromLittleEndian(v);
}

double GetReal(const char*& p) {
    // The byte order is turned on an integer holding the same bits, and only then are the bits
    // copied into a double; a double with swapped bytes is never handled as a number.
    uint64_t bits = 0;
    std::memcpy(&bits, p, 8);
    p += 8;
    bits = qFromLittleEndian(bits);
    double v = 0;
    std::memcpy(&v, &bits, 8);
    return v;
}

// Little-endian values at p, which moves on past them.
inline void PutIntAt(char*& p, int32_t v) {
    const int32_t le = qToLittleEndian(v);
    std::memcpy(p, &le, 4);
    p += 4;
}

inline void PutRealAt(char*& p, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    std::memcpy(p, &bits, 8);
    p += 8;
}

void PutMemberAt(char*& p, const TPlasMemberStep& m) {
    // Kind, I, F, V is the order on disk, and GetMember must follow it. Together they must fill
    // exactly kPlasMemberBytes, since ReadMember steps from member to member by that length.
    PutIntAt(p, m.Kind);
    for (int32_t v : m.I) PutIntAt(p, v);
    for (double v : m.F) PutRealAt(p, v);
    for (double v : m.V) PutRealAt(p, v);
}

void GetMember(const char*& p, TPlasMemberStep& m) {
    m.Kind = GetInt(p);
    for (int32_t& v : m.I) v = GetInt(p);
    for (double& v : m.F) v = GetReal(p);
    for (double& v : m.V) v = GetReal(p);
}

void GetLevels(const char*& p, int32_t npld, TPlasLevels& out) {
    // The order of the arrays must match TPlasStepWriter::Write. With the fifth one they take 5 x
    // 8 = 40 bytes per load point, so 3 points occupy 120 bytes.
    for (auto* v : {&out.Load, &out.Displacement, &out.MeanDrift, &out.MaxDrift}) {
        v->resize(static_cast<std::size_t>(npld));
        for (double& x : *v) x = GetReal(p);
    }
    p += 8 * int64_t(npld); // the fifth array holds zeros
}

bool LayoutValid(const TPlasStepLayout& l) {
    // Negative counts are ruled out before the length is computed from them. The upper limit is
    // that of int32_t, the type in which the summary stores the record length.
    return l.npld >= 0 && l.maxd >= 0 && l.maxm >= 0 && l.RecordLength() > 0 &&
           l.RecordLength() <= std::numeric_limits<int32_t>::max();
}

kv::TIOResult StepFault(const QString& path, const QString& what) {
    return Failure(kv::ioReadError, path, 0, QStringLiteral("ファイル %1：%2。").arg(path, what));
}

} // namespace

TPlasStepWriter::TPlasStepWriter() = default;
TPlasStepWriter::~TPlasStepWriter() = default;

kv::TIOResult TPlasStepWriter::Open(const QString& base, const TPlasStepLayout& layout) {
    // The old file is dropped before anything can fail, so after an unsuccessful Open the writer
    // is closed and Write answers with ioNotOpen.
    file.reset();
    nSteps = 0;
    fLayout = layout;
    const QString path = PlasFileName(base, TPlasFile::St2);
    if (!LayoutValid(layout))
        return Failure(kv::ioWriteError, path, 0, RefusedText(QStringLiteral("ステップ記録の件数")));
    if (!RemoveFile(path))
        return Failure(kv::ioAccessDenied, path, 0,
                       QStringLiteral("ファイル %1 を削除できません。").arg(path));
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure(kv::ioAccessDenied, path, 0,
                       QStringLiteral("ファイル %1 を作成できません。").arg(path));
    // Handed over only once the file is open; a set pointer therefore means an open file, which is
    // what Write and Close test.
    file = std::move(f);
    return {};
}

kv::TIOResult TPlasStepWriter::Write(const TPlasStep& step) {
    if (!file)
        return Failure(kv::ioNotOpen, QString(), 0,
                       QStringLiteral("ステップ記録のファイルが開かれていません。"));
    const TPlasStepLayout& l = fLayout;
    const auto npld = static_cast<std::size_t>(l.npld);
    // A level array may be left empty, in which case zeros are written for it, but a partly filled
    // one is refused. Springs and members have to match the layout exactly, since a record of
    // another length would shift the steps after it.
    auto level = [npld](const std::vector<double>& v) { return v.empty() || v.size() == npld; };
    const bool fits = step.Springs.size() == static_cast<std::size_t>(l.maxd) &&
                      step.Members.size() == static_cast<std::size_t>(l.maxm) && level(step.Levels.Load) &&
                      level(step.Levels.Displacement) && level(step.Levels.MeanDrift) &&
                      level(step.Levels.MaxDrift);
    if (!fits)
        return Failure(kv::ioWriteError, file->fileName(), 0, RefusedText(QStringLiteral("ステップ記録の件数")));
    // The record is written in place into a buffer of its length (kept for
    // the whole run), then in one write.
    buffer.resize(static_cast<qsizetype>(l.RecordLength()));
    char* p = buffer.data();
    for (const std::vector<double>* v :
         {&step.Levels.Load, &step.Levels.Displacement, &step.Levels.MeanDrift, &step.Levels.MaxDrift})
        for (std::size_t k = 0; k < npld; ++k) PutRealAt(p, v->empty() ? 0.0 : (*v)[k]);
    // The fifth level array is not part of TPlasStep, but it has to take its space, as GetLevels
    // steps over it.
    for (std::size_t k = 0; k < npld; ++k) PutRealAt(p, 0.0);
    for (const TPlasSpringStep& s : step.Springs) {
        PutIntAt(p, s.State);
        PutIntAt(p, s.YieldStep);
        PutRealAt(p, s.Force);
    }
    for (const TPlasMemberStep& m : step.Members) PutMemberAt(p, m);
    const QString path = file->fileName();
    // The pointer must have ended exactly at the end of the buffer; otherwise the Put functions
    // and RecordLength() disagree about the layout. The step is counted only after the whole
    // record was accepted.
    if (p != buffer.data() + buffer.size() || file->write(buffer) != buffer.size())
        return Failure(kv::ioWriteError, path, 0, QStringLiteral("ファイル %1 に書き込めません。").arg(path));
    ++nSteps;
    return {};
}

kv::TIOResult TPlasStepWriter::Close() {
    // Closing a writer that is not open is no error, so Close may be called twice.
    if (!file) return {};
    const QString path = file->fileName();
    // Writes are buffered, so the last records may fail only at this flush; a run must not count
    // as saved until Close has succeeded.
    const bool ok = file->flush() && file->error() == QFileDevice::NoError;
    file->close();
    file.reset();
    if (!ok)
        return Failure(kv::ioWriteError, path, 0, QStringLiteral("ファイル %1 に書き込めません。").arg(path));
    return {};
}

TPlasStepReader::TPlasStepReader() = default;
TPlasStepReader::~TPlasStepReader() = default;

kv::TIOResult TPlasStepReader::Open(const QString& base, const TPlasStepLayout& layout,
                                    int64_t recordLength) {
    Close();
    const QString path = PlasFileName(base, TPlasFile::St2);
    fLayout = layout;
    // A length of 0 or less means that the records are packed as the layout gives them. A longer
    // one is accepted and becomes the distance between steps: with 1200 for a layout of 1000, step
    // 3 starts at byte 2400 and its last 200 bytes are ignored.
    nRecord = recordLength > 0 ? recordLength : layout.RecordLength();
    if (!LayoutValid(layout) || nRecord < layout.RecordLength())
        return StepFault(path, QStringLiteral("記録長が件数に合いません"));
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::ReadOnly))
        return Failure(f->exists() ? kv::ioAccessDenied : kv::ioFileNotFound, path, 0,
                       QStringLiteral("ファイル %1 を開けません。").arg(path));
    file = std::move(f);
    return {};
}

void TPlasStepReader::Close() {
    file.reset();
}

int32_t TPlasStepReader::StepCount() const {
    if (!file || nRecord <= 0) return 0;
    // Only whole records count: 2500 bytes with a record length of 1000 give 2 steps, and the
    // unfinished third cannot be read.
    return static_cast<int32_t>(
        std::min<int64_t>(file->size() / nRecord, std::numeric_limits<int32_t>::max()));
}

kv::TIOResult TPlasStepReader::CheckStep(int32_t step) const {
    // Steps count from 1. A closed reader has a step count of 0, so any step is refused here
    // before the file is touched.
    if (step >= 1 && step <= StepCount()) return {};
    return StepFault(file ? file->fileName() : QString(), QStringLiteral("指定のステップの記録がありません"));
}

kv::TIOResult TPlasStepReader::ReadAt(int64_t pos, int64_t count, QByteArray& bytes) {
    if (!file)
        return Failure(kv::ioNotOpen, QString(), 0,
                       QStringLiteral("ステップ記録のファイルが開かれていません。"));
    // Comparing count with what is left after pos avoids the sum pos + count, which could
    // overflow. The test for a negative pos has to come first.
    if (pos < 0 || count > file->size() - pos || !file->seek(pos))
        return StepFault(file->fileName(), QStringLiteral("指定のステップの記録がありません"));
    bytes = file->read(count);
    if (bytes.size() != count) return StepFault(file->fileName(), QStringLiteral("記録を読み込めません"));
    return {};
}

kv::TIOResult TPlasStepReader::ReadStep(int32_t step, TPlasStep& out) {
    out = {};
    PLAS_TRY(CheckStep(step));
    QByteArray bytes;
    // The step is widened before the multiplication, because positions go beyond 32 bits: step
    // 100001 at 100000 bytes a record starts at byte 10000000000. nRecord sets the distance, the
    // layout's own length the amount read.
    PLAS_TRY(ReadAt((int64_t(step) - 1) * nRecord, fLayout.RecordLength(), bytes));
    const char* p = bytes.constData();
    // Levels, springs, members: each part starts where the one before left p, so the order must be
    // that of TPlasStepWriter::Write.
    GetLevels(p, fLayout.npld, out.Levels);
    out.Springs.resize(static_cast<std::size_t>(fLayout.maxd));
    for (TPlasSpringStep& s : out.Springs) {
        s.State = GetInt(p);
        s.YieldStep = GetInt(p);
        s.Force = GetReal(p);
    }
    out.Members.resize(static_cast<std::size_t>(fLayout.maxm));
    for (TPlasMemberStep& m : out.Members) GetMember(p, m);
    return {};
}

kv::TIOResult TPlasStepReader::ReadLevels(int32_t step, TPlasLevels& out) {
    out = {};
    PLAS_TRY(CheckStep(step));
    QByteArray bytes;
    // Reads only the five level arrays at the head of the record, 40 bytes per load point, which
    // spares the members when just the load and drift curves are wanted.
    PLAS_TRY(ReadAt((int64_t(step) - 1) * nRecord, 40 * int64_t(fLayout.npld), bytes));
    const char* p = bytes.constData();
    GetLevels(p, fLayout.npld, out);
    return {};
}

kv::TIOResult TPlasStepReader::ReadMember(int32_t step, int32_t member, TPlasMemberStep& out) {
    out = {};
    PLAS_TRY(CheckStep(step));
    // Without this test a number past maxm would read bytes beyond the members of this step, which
    // may belong to the next record.
    if (member < 1 || member > fLayout.maxm)
        return StepFault(file ? file->fileName() : QString(), QStringLiteral("部材番号が範囲外です"));
    QByteArray bytes;
    // Goes straight to one member: start of the step, then MemberOffset() past levels and springs,
    // then one kPlasMemberBytes for each member before it. Member 3 lies two such lengths behind
    // the first.
    PLAS_TRY(ReadAt((int64_t(step) - 1) * nRecord + fLayout.MemberOffset() +
                        (int64_t(member) - 1) * kPlasMemberBytes,
                    kPlasMemberBytes, bytes));
    const char* p = bytes.constData();
    GetMember(p, out);
    return {};
}
