// Reading of the solver exchange files: the line parser, the control, node,
// member, spring and load files, and the writing of the result files.
#include "stress/Str3DExchange.h"
#include "stress/Str3DText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

bool TStr3DText::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    // Copying an empty file sets the fail bit of buf, not of in, so an empty file still succeeds.
    if (in.bad()) return false;
    Assign(buf.str());
    return true;
}

bool TStr3DText::Load(const TStr3DSource& src, const std::string& ext) {
    std::string content;
    if (!src.Read(ext, content)) return false;
    Assign(std::move(content));
    return true;
}

void TStr3DText::Assign(std::string content) {
    text = std::move(content);
    pos = 0;
    nLine = 0;
}

// The view points into text and holds only until the next Assign. A '\r' before the newline stays
// in it and is left for Str3DParseLine to strip.
bool TStr3DText::Next(std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    ++nLine;
    return true;
}

// Counts the lines Next will hand out: "a\nb" and "a\nb\n" both give 2, since a final newline
// opens no further line.
std::size_t TStr3DText::LineCount() const {
    if (text.empty()) return 0;
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.back() != '\n' ? 1 : 0);
}

// wrk and ext are joined as they stand, so wrk must already end with any dot or slash that belongs
// between them.
bool TStr3DFileSource::Read(const std::string& ext, std::string& text) const {
    std::ifstream in(wrk + ext, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    text = buf.str();
    return true;
}

bool TStr3DMemorySource::Read(const std::string& ext, std::string& text) const {
    auto it = Texts.find(ext);
    if (it == Texts.end()) return false;
    text = it->second;
    return true;
}

// Rounds to nearest, halves to the even neighbour in the default rounding mode (2.5 gives 2). On
// failure out keeps its value.
bool Str3DToInt(double value, int& out) {
    if (!std::isfinite(value)) return false;
    double r = std::nearbyint(value);
    // The range is tested on the double, because converting an out-of-range double to int is
    // undefined behaviour.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int>(r);
    return true;
}

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
}

// One token as a finite decimal real; the whole token must convert.
bool TokenToReal(std::string_view tok, double& value) {
    if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
    if (tok.empty() || tok.front() == '+') return false;
    const char* first = tok.data();
    const char* last = tok.data() + tok.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Each test catches something else: ec an overflow such as 1e999, ptr a leftover such as the
    // "x" in "12x", and isfinite the words "inf" and "nan", which from_chars accepts.
    return ec == std::errc() && ptr == last && std::isfinite(value);
}

} // namespace

// Fields land in data[1..n], and those the line lacks stay 0. With n = 3, "7,,2.5 // x" gives
// count 2 and data {0, 7, 2.5, 0}. A tab is stripped at the ends of the line, but inside it
// belongs to a token and makes that token fail.
TStr3DLine Str3DParseLine(std::string_view line, int n, std::vector<double>& data) {
    TStr3DLine r;
    data.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    while (!line.empty() && IsBlankOrControl(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlankOrControl(line.back())) line.remove_suffix(1);
    if (line.empty() || line.starts_with("//")) return r;
    std::size_t cut = line.find("//");
    if (cut != std::string_view::npos) line = line.substr(0, cut);

    std::size_t i = 0;
    while (i < line.size()) {
        // Blanks and commas separate; runs of them count as one.
        while (i < line.size() && (line[i] == ' ' || line[i] == ',')) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != ',') ++j;
        double v = 0;
        // With n = 2, "5 1.5 kN" is accepted, as both fields are in before the text; with n = 3
        // the same line is bad.
        if (!TokenToReal(line.substr(i, j - i), v)) {
            // Reading stops here; a field the record needs is then unusable.
            r.bad = r.count < n;
            break;
        }
        ++r.count;
        if (r.count <= n) data[r.count] = v;
        i = j;
    }
    return r;
}

namespace {

// One record line of a file being read, with its failures as messages.
class TReader {
public:
    // Keeps references to src and err, so both must outlive the reader.
    TReader(const TStr3DSource& src, std::string ext, std::string& err)
        : src(src), ext(std::move(ext)), err(err) {}

    bool Open() {
        if (file.Load(src, ext)) return true;
        return Fail("cannot read " + src.Name(ext));
    }
    std::size_t Lines() const { return file.LineCount(); }

    // The next record of at most n fields into d. A missing line, a line
    // without numbers (unless allowEmpty) or a field that is not a finite
    // number fails.
    bool Record(int n, std::vector<double>& d, const char* what, bool allowEmpty = false) {
        std::string_view line;
        if (!file.Next(line))
            return Fail(std::string("missing ") + what + " line in " + Where(file.LineNo() + 1));
        const TStr3DLine r = Str3DParseLine(line, n, d);
        if (r.bad) return Fail("bad number in " + Here());
        // Blank and comment lines are not skipped: one standing where a record belongs ends the
        // read with this message.
        if (r.count == 0 && !allowEmpty) return Fail(std::string("empty ") + what + " line in " + Here());
        return true;
    }
    bool Skip() {
        std::string_view line;
        return file.Next(line);
    }

    // The current line, for messages.
    std::string Here() const { return Where(file.LineNo()); }
    std::string Name() const { return src.Name(ext); }
    bool Fail(const std::string& text) {
        err = text;
        return false;
    }
    int Error(const std::string& text) {
        err = text;
        return -1;
    }

private:
    std::string Where(int line) const { return src.Name(ext) + " line " + std::to_string(line); }

    const TStr3DSource& src;
    std::string ext;
    std::string& err;
    TStr3DText file;
};

// A count of the control file against the lines its file has.
bool CountFits(TReader& r, int count, const char* what) {
    // Only an upper bound: blank and comment lines count too, so Record may still fail later. The
    // cast needs count >= 0, which Str3DReadControl checks for the control file's counts.
    if (static_cast<std::size_t>(count) <= r.Lines()) return true;
    return r.Fail(std::to_string(count) + " " + what + " in the control file, but " + r.Name() + " has " +
                  std::to_string(r.Lines()) + " lines");
}

} // namespace

// Must run before Str3DReadFrame, which takes its table sizes and the mode from here. Fields are
// stored before they are checked, so after -1 the model may hold rejected values and must not be
// used.
int Str3DReadControl(const TStr3DSource& src, TStr3DModel& model, std::string& err) {
    TReader file(src, "In1", err);
    if (!file.Open()) return -1;
    std::vector<double> d;
    if (!file.Record(9, d, "count")) return -1;
    int v[10] = {};
    for (int k = 1; k <= 9; ++k)
        if (!Str3DToInt(d[k], v[k])) return file.Error("bad number in " + file.Here());
    model.maxj = v[1];
    model.maxm = v[2];
    model.maxl = v[3];
    model.maxd = v[4];
    model.nForceCase = v[5];
    model.nUnitSwitch = v[6];
    model.nMode = v[7];
    model.nStory = v[8];
    model.nTwin = v[9];
    const std::string name = file.Name();
    if (model.maxj < 0 || model.maxm < 0 || model.maxd < 0 || model.maxl < 0)
        return file.Error("negative count in " + name);
    if (model.maxl > TStr3DModel::MaxLoadCases)
        return file.Error("more than " + std::to_string(TStr3DModel::MaxLoadCases) + " load cases in " +
                          name);
    if (model.maxj > TStr3DModel::MaxNodes || model.maxm > TStr3DModel::MaxMembers ||
        model.maxd > TStr3DModel::MaxSprings)
        return file.Error("count beyond the largest frame in " + name);

    // Zeroed in both modes: with nMode 3 no load-case lines are read, so Str3DReadCaseLoads finds
    // counts of 0 and opens no file.
    model.caseNode.assign(model.maxl, 0);
    model.caseMemb.assign(model.maxl, 0);
    if (model.nMode == 3) {
        const int nStory = model.nStory;
        if (nStory < 0 || nStory > TStr3DModel::MaxStories)
            return file.Error("story count outside 0.." + std::to_string(TStr3DModel::MaxStories) + " in " +
                              name);
        if (model.nTwin != 0 && model.nTwin != 1) return file.Error("twin flag not 0 or 1 in " + name);
        for (int k = 0; k < 3; ++k)
            if (!file.Skip()) return file.Error("missing lines in " + name);
        for (int s = 0; s <= model.nTwin; ++s) {
            for (int dir = 0; dir < 2; ++dir) {
                // With no stories the line may be empty, but it must exist, so that each direction
                // keeps its own line.
                if (!file.Record(nStory, d, "story", nStory == 0)) return -1;
                auto& list = model.storyEq[s][dir];
                list.assign(nStory, 0);
                // d is 1-based and the list 0-based. Only the lower bound can be tested yet, as
                // nEqu comes from In2; Str3DReadFrame tests the upper one.
                for (int k = 1; k <= nStory; ++k)
                    if (!Str3DToInt(d[k], list[k - 1]) || list[k - 1] < 0)
                        return file.Error("bad equation number in " + file.Here());
            }
        }
    } else {
        for (int i = 0; i < model.maxl; ++i) {
            if (!file.Record(2, d, "load-case")) return -1;
            if (!Str3DToInt(d[1], model.caseNode[i]) || !Str3DToInt(d[2], model.caseMemb[i]) ||
                model.caseNode[i] < 0 || model.caseMemb[i] < 0)
                return file.Error("bad load-case counts in " + file.Here());
        }
    }
    return 1;
}

namespace {

// Takes maxj records in any node order. Numbers must lie in 1..maxj and not repeat, so on success
// every node has been filled exactly once. It also works out nEqu, which the spring and load
// checks rely on.
int ReadNodes(TReader& file, TStr3DModel& model) {
    const int maxj = model.maxj;
    model.ndsp.assign(6 * (static_cast<std::size_t>(maxj) + 1), 0);
    model.nodid.assign(maxj + 1, 0);
    model.xcod.assign(maxj + 1, 0.0);
    model.ycod.assign(maxj + 1, 0.0);
    model.zcod.assign(maxj + 1, 0.0);
    std::vector<uint8_t> seen(maxj + 1, 0);
    std::vector<double> d;
    model.nEqu = 0;
    for (int k = 0; k < maxj; ++k) {
        if (!file.Record(11, d, "node")) return -1;
        int no = 0, master = 0;
        if (!Str3DToInt(d[1], no) || no < 1 || no > maxj || seen[no])
            return file.Error("node number missing, out of range or repeated in " + file.Here());
        seen[no] = 1;
        model.xcod[no] = d[2] * 100.0;
        model.ycod[no] = d[3] * 100.0;
        model.zcod[no] = d[4] * 100.0;
        for (int e = 0; e < 6; ++e) {
            int eq = 0;
            // Six equations per node is the most there can be, so 10 nodes allow numbers up to 60.
            // This also bounds nEqu. 0 is accepted and marks a DOF without an equation.
            if (!Str3DToInt(d[5 + e], eq) || eq < 0 || eq > 6 * maxj)
                return file.Error("equation number out of range in " + file.Here());
            model.ndsp[6 * no + e] = eq;
            model.nEqu = std::max(model.nEqu, eq);
        }
        if (!Str3DToInt(d[11], master) || master < -1 || master > maxj)
            return file.Error("master node out of range in " + file.Here());
        model.nodid[no] = master;
    }
    return 1;
}

int ReadMembers(TReader* file, TStr3DModel& model) {
    const int maxm = model.maxm, maxj = model.maxj;
    auto sized = [maxm](auto& v, std::size_t per) {
        v.assign(per * (static_cast<std::size_t>(maxm) + 1), {});
    };
    sized(model.noda, 1), sized(model.nodb, 1), sized(model.nodc, 1), sized(model.nodd, 1);
    sized(model.memid, 1);
    sized(model.mcnd_x, 2), sized(model.mcnd_y, 2), sized(model.mcnd_z, 2);
    sized(model.engm, 1), sized(model.porm, 1), sized(model.area_x, 1), sized(model.area_y, 1);
    sized(model.area_z, 1), sized(model.gint_x, 1), sized(model.gint_y, 1), sized(model.gint_z, 1);
    sized(model.coda, 1);
    sized(model.rigd_y, 2), sized(model.rigd_z, 2), sized(model.zban_y, 2), sized(model.zban_z, 2);
    // Without members In3 has not been opened, so this return must come before the first Record,
    // but after the tables have their row 0.
    if (maxm == 0) return 1;
    std::vector<uint8_t> seen(maxm + 1, 0);
    std::vector<double> d;
    for (int k = 0; k < maxm; ++k) {
        if (!file->Record(29, d, "member")) return -1;
        int iv[30] = {};
        for (int f : {1, 2, 3, 4, 5, 6, 16, 17, 18, 19, 20, 21})
            if (!Str3DToInt(d[f], iv[f])) return file->Error("bad number in " + file->Here());
        const int m = iv[1];
        if (m < 1 || m > maxm || seen[m])
            return file->Error("member number missing, out of range or repeated in " + file->Here());
        seen[m] = 1;
        // A wall has four corners, so nodes c and d are checked and kept; for other members they
        // are stored as 0, whatever the record says.
        const bool wall = iv[6] == 1;
        for (int f = 2; f <= (wall ? 5 : 3); ++f)
            if (iv[f] < 1 || iv[f] > maxj) return file->Error("node number out of range in " + file->Here());
        model.noda[m] = iv[2];
        model.nodb[m] = iv[3];
        model.nodc[m] = wall ? iv[4] : 0;
        model.nodd[m] = wall ? iv[5] : 0;
        model.memid[m] = iv[6];
        model.coda[m] = d[7];
        model.engm[m] = d[8];
        model.porm[m] = d[9];
        model.area_x[m] = d[10];
        model.area_y[m] = d[11];
        model.area_z[m] = d[12];
        // Walls ignore the switch and use 1.0e4; other members use 1.0e4 for switch 0, 100 for 1
        // and 1 otherwise. An entry of 0.5 thus becomes 5000, 50 or 0.5.
        const double unit = (wall || model.nUnitSwitch == 0) ? 1.0e4 : (model.nUnitSwitch == 1 ? 100.0 : 1.0);
        model.gint_x[m] = d[13] * unit;
        model.gint_y[m] = d[14] * unit;
        model.gint_z[m] = d[15] * unit;
        for (int e = 0; e < 2; ++e) {
            // Both ends sit side by side: for member 5, fields 18 and 19 go to mcnd_y[10] and
            // mcnd_y[11].
            model.mcnd_x[2 * m + e] = iv[16 + e];
            model.mcnd_y[2 * m + e] = iv[18 + e];
            model.mcnd_z[2 * m + e] = iv[20 + e];
            model.rigd_y[2 * m + e] = d[22 + e];
            model.rigd_z[2 * m + e] = d[24 + e];
            model.zban_y[2 * m + e] = d[26 + e] * 1.0e4;
            model.zban_z[2 * m + e] = d[28 + e] * 1.0e4;
        }
    }
    return 1;
}

// A spring record carries no number of its own; its place in the file is its index. ReadNodes must
// run first to set nEqu.
int ReadSprings(TReader* file, TStr3DModel& model) {
    const int maxd = model.maxd;
    model.nequ.assign(maxd + 1, 0);
    model.bane.assign(maxd + 1, 0.0);
    model.fdsp.assign(maxd + 1, 0.0);
    if (maxd <= 0) return 1;
    std::vector<double> d;
    for (int s = 1; s <= maxd; ++s) {
        if (!file->Record(3, d, "spring")) return -1;
        int eq = 0;
        if (!Str3DToInt(d[1], eq) || eq < 0 || eq > model.nEqu)
            return file->Error("equation number out of range in " + file->Here());
        model.nequ[s] = eq;
        model.bane[s] = d[2] * 1.0e4;
        model.fdsp[s] = d[3];
    }
    return 1;
}

} // namespace

int Str3DReadFrame(const TStr3DSource& src, TStr3DModel& model, std::string& err) {
    // Every file is opened and its lines counted before any table is sized:
    // a count is never trusted beyond the records that back it.
    TReader nodes(src, "In2", err), members(src, "In3", err), springs(src, "In4", err);
    if (!nodes.Open() || !CountFits(nodes, model.maxj, "nodes")) return -1;
    if (model.maxm > 0 && (!members.Open() || !CountFits(members, model.maxm, "members"))) return -1;
    if (model.maxd > 0 && (!springs.Open() || !CountFits(springs, model.maxd, "springs"))) return -1;
    int rc = ReadNodes(nodes, model);
    if (rc > 0) rc = ReadMembers(&members, model);
    if (rc > 0) rc = ReadSprings(&springs, model);
    // nEqu is final only now, so the story numbers taken from In1 get their upper check here.
    if (rc > 0 && model.nMode == 3)
        for (const auto& set : model.storyEq)
            for (const auto& dir : set)
                for (int eq : dir)
                    if (eq > model.nEqu)
                        return nodes.Error("story equation number out of range in " + src.Name("In1"));
    return rc;
}

int Str3DReadModel(const TStr3DSource& src, TStr3DModel& model, std::string& err) {
    int rc = Str3DReadControl(src, model, err);
    if (rc > 0) rc = Str3DReadFrame(src, model, err);
    return rc;
}

// lcase is 0-based and must be below maxl; it is not checked here. Equation numbers are returned
// as the file has them: Str3DApplyOrder does not touch these lists, so after a reordering they
// still need mapping through eqPos.
int Str3DReadCaseLoads(const TStr3DSource& src, const TStr3DModel& model, int lcase,
                       std::vector<TStr3DNodeLoad>& nodeLoads, std::vector<TStr3DMemberLoad>& memberLoads,
                       std::string& err) {
    nodeLoads.clear();
    memberLoads.clear();
    std::vector<double> d;
    const int cn = model.caseNode[lcase], cm = model.caseMemb[lcase];
    if (cn > 0) {
        // Case 0 reads 1001 and 2001, case 2 reads 1003 and 2003. A count of 0 needs no file.
        TReader file(src, std::to_string(1001 + lcase), err);
        if (!file.Open() || !CountFits(file, cn, "node loads")) return -1;
        nodeLoads.reserve(cn);
        for (int k = 0; k < cn; ++k) {
            int eq = 0;
            if (!file.Record(2, d, "node-load")) return -1;
            if (!Str3DToInt(d[1], eq) || eq < 0 || eq > model.nEqu)
                return file.Error("equation number out of range in " + file.Here());
            nodeLoads.push_back({eq, d[2]});
        }
    }
    if (cm > 0) {
        TReader file(src, std::to_string(2001 + lcase), err);
        if (!file.Open() || !CountFits(file, cm, "member loads")) return -1;
        memberLoads.reserve(cm);
        for (int k = 0; k < cm; ++k) {
            int m = 0;
            if (!file.Record(16, d, "member-load")) return -1;
            if (!Str3DToInt(d[1], m) || m < 1 || m > model.maxm)
                return file.Error("member number out of range in " + file.Here());
            TStr3DMemberLoad l;
            l.Member = m;
            // Fields 2..6 go to Y and 7..11 to Z. Fields 12..14 are not stored, but text there
            // still fails the record, as 16 fields are asked for.
            for (int e = 0; e < 5; ++e) {
                l.Y[e] = d[2 + e];
                l.Z[e] = d[7 + e];
            }
            l.AxialI = d[15];
            l.AxialJ = d[16];
            memberLoads.push_back(l);
        }
    }
    return 1;
}

namespace {

bool WriteBinary(const std::string& path, const void* a, std::size_t na, const void* b, std::size_t nb,
                 const void* c, std::size_t nc) {
    // No test follows the opening: a stream that failed to open ignores the writes and keeps its
    // fail bit for the test after close.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(a), static_cast<std::streamsize>(na));
    if (nb > 0) file.write(static_cast<const char*>(b), static_cast<std::streamsize>(nb));
    if (nc > 0) file.write(static_cast<const char*>(c), static_cast<std::streamsize>(nc));
    // Closing flushes what is still buffered, so a full disk may show only here; the state must be
    // tested afterwards.
    file.close();
    if (file) return true;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
}

} // namespace

// The blocks follow each other without padding: after 28 member values the count stands at byte
// 224 and the nodes start at 228. nodeCount is not compared with nodes.size().
bool Str3DWriteResult(const std::string& path, const std::vector<double>& members, int32_t nodeCount,
                      const std::vector<double>& nodes) {
    return WriteBinary(path, members.data(), members.size() * 8, &nodeCount, 4, nodes.data(),
                       nodes.size() * 8);
}

bool Str3DWriteDoubles(const std::string& path, const std::vector<double>& values) {
    return WriteBinary(path, values.data(), values.size() * 8, nullptr, 0, nullptr, 0);
}

namespace {
constexpr std::size_t kResultBufferMembers = 4096;
} // namespace

// The source's file becomes null, so its Finish returns false and its Abandon does nothing; only
// one writer ever closes the handle.
TStr3DResultWriter::TStr3DResultWriter(TStr3DResultWriter&& other) noexcept
    : file(std::exchange(other.file, nullptr)), name(std::move(other.name)), buffer(std::move(other.buffer)),
      good(other.good) {}

bool TStr3DResultWriter::Open(const std::string& path) {
    // Must come before name changes, because Abandon deletes an unfinished file under the old
    // name. After Finish there is nothing left to delete.
    Abandon();
    name = path;
    good = true;
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    buffer.clear();
    buffer.reserve(kResultBufferMembers * 28);
    return true;
}

// A short write only clears good. The buffer is emptied all the same, so memory stays bounded, and
// Finish reports the failure.
void TStr3DResultWriter::Flush() {
    if (file != nullptr && !buffer.empty() &&
        std::fwrite(buffer.data(), 8, buffer.size(), file) != buffer.size())
        good = false;
    buffer.clear();
}

// Adds 28 values per call, so the buffer fills to exactly 4096 members (917,504 bytes) and is
// flushed without outgrowing its reserve.
void TStr3DResultWriter::Member(const double a[14], const double b[14]) {
    buffer.insert(buffer.end(), a, a + 14);
    buffer.insert(buffer.end(), b, b + 14);
    if (buffer.size() >= kResultBufferMembers * 28) Flush();
}

// Produces the same layout as Str3DWriteResult. It ends the writer's use of the file either way; a
// second call returns false.
bool TStr3DResultWriter::Finish(int32_t nodeCount, const std::vector<double>& nodes) {
    if (file == nullptr) return false;
    Flush();
    if (std::fwrite(&nodeCount, 4, 1, file) != 1) good = false;
    if (!nodes.empty() && std::fwrite(nodes.data(), 8, nodes.size(), file) != nodes.size()) good = false;
    // The file is closed even after a failed write, and before the removal, since some platforms
    // refuse to delete an open file.
    if (std::fclose(file) != 0) good = false;
    file = nullptr;
    if (good) return true;
    std::error_code ec;
    std::filesystem::remove(name, ec);
    return false;
}

// The result of fclose does not matter, as the file is deleted next. Calling this again does
// nothing.
void TStr3DResultWriter::Abandon() {
    if (file == nullptr) return;
    std::fclose(file);
    file = nullptr;
    std::error_code ec;
    std::filesystem::remove(name, ec);
}
