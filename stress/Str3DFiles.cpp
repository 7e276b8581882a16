/*
 * Turns the input records into text files of blank-separated fields, and reads binary result files
 * back into records. Each text file is composed whole in memory and then saved under its final
 * name by a rename. The full write runs its parts in sequence and stops at the first failure, so
 * files saved before that point stay. Both readers load the whole file and compare its byte size
 * with the expected counts before they copy any value.
 */
#include "stress/Str3DFiles.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <type_traits>

namespace {

// Text of one file, written to a temporary name and renamed over the old file.
class TLineWriter {
public:
    void Int(int32_t v) { Field(v); }
    void Real(double v) { Field(v); }
    void End() {
        text += '\n';
        first = true;
    }
    // The old file keeps its content until the rename, so a failed write of the temporary file
    // leaves it as it was.
    bool Save(const std::string& path) const {
        const std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // Closing flushes the buffered text, so the test after it also catches a write that
            // fails only then. It also comes before the rename, which should not meet an open
            // file.
            out.close();
            if (!out) return false;
        }
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        return !ec;
    }

private:
    // std::to_chars with a precision formats as printf's "%.12g" does, and
    // the integers are right-aligned in six places as "%6d": the same text
    // as the formatted output, without its per-call parsing of the format.
    template <typename T> void Field(T v) {
        // Twelve significant digits with sign, point and exponent need about 20 characters and a
        // 32-bit integer at most 11, so the conversion always fits and its error code needs no
        // test.
        char buf[64];
        std::to_chars_result r;
        if constexpr (std::is_floating_point_v<T>) {
            r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
        } else {
            r = std::to_chars(buf, buf + sizeof buf, v);
        }
        // The separator comes on top of the padding: 42 as a second field gives one blank, four
        // padding blanks and the digits. A seven-digit number gets no padding but still keeps its
        // separator.
        if (!first) text += ' ';
        if constexpr (!std::is_floating_point_v<T>) {
            const std::ptrdiff_t width = r.ptr - buf;
            if (width < 6) text.append(static_cast<std::size_t>(6 - width), ' ');
        }
        text.append(buf, r.ptr);
        first = false;
    }
    std::string text;
    bool first = true;
};

} // namespace

std::string Str3DWorkPath(const std::string& workPath) {
    // A path that already ends in a dot is returned unchanged, so applying this twice does no
    // harm: "job" and "job." both lead to "job.In1".
    if (!workPath.empty() && workPath.back() == '.') return workPath;
    return workPath + '.';
}

bool TStr3DInput::Write(const std::string& workPath) const {
    return WriteControl(workPath) && WriteNodes(workPath) && WriteMembers(workPath) &&
           WriteCaseFiles(workPath, true, true);
}

bool TStr3DInput::WriteControl(const std::string& workPath) const {
    const std::string wrk = Str3DWorkPath(workPath);
    TLineWriter in1;
    // Story-stiffness mode announces no cases even if some are present, in step with
    // WriteCaseFiles, which then writes none.
    const int cases = Mode == 3 ? 0 : static_cast<int>(Cases.size());
    for (int v : {static_cast<int>(Nodes.size()), static_cast<int>(Members.size()), cases,
                  static_cast<int>(Springs.size()), ForcedCase, InertiaUnit, Mode, Stories, Twin})
        in1.Int(v);
    in1.End();
    if (Mode == 3) {
        // Three empty lines hold their places ahead of the story lists.
        for (int k = 0; k < 3; ++k) in1.End();
        // The lines run X then Y for set 0, followed by the same for set 1 when Twin is nonzero.
        // An empty list still ends its line, so the later lists keep their positions.
        for (int s = 0; s <= (Twin ? 1 : 0); ++s)
            for (const auto* list : {&StoryX[s], &StoryY[s]}) {
                for (int eq : *list) in1.Int(eq);
                in1.End();
            }
    } else {
        for (const auto& c : Cases) {
            in1.Int(static_cast<int>(c.NodeLoads.size()));
            in1.Int(static_cast<int>(c.MemberLoads.size()));
            in1.End();
        }
    }
    return in1.Save(wrk + "In1");
}

bool TStr3DInput::WriteNodes(const std::string& workPath) const {
    const std::string wrk = Str3DWorkPath(workPath);
    TLineWriter in2;
    for (const auto& n : Nodes) {
        in2.Int(n.No);
        in2.Real(n.X), in2.Real(n.Y), in2.Real(n.Z);
        for (int d : n.Dof) in2.Int(d);
        in2.Int(n.Master);
        in2.End();
    }
    if (!in2.Save(wrk + "In2")) return false;

    // Without springs In4 is not touched; the spring count in In1 is then 0.
    if (!Springs.empty()) {
        TLineWriter in4;
        for (const auto& s : Springs) {
            in4.Int(s.Equation);
            in4.Real(s.Constant);
            in4.Real(s.Forced);
            in4.End();
        }
        if (!in4.Save(wrk + "In4")) return false;
    }
    return true;
}

bool TStr3DInput::WriteMembers(const std::string& workPath) const {
    const std::string wrk = Str3DWorkPath(workPath);
    TLineWriter in3;
    for (const auto& m : Members) {
        in3.Int(m.No);
        for (int n : m.Node) in3.Int(n);
        in3.Int(m.Kind);
        for (double v : {m.CodeAngle, m.E, m.Poisson, m.A, m.ShearY, m.ShearZ, m.J, m.Iy, m.Iz}) in3.Real(v);
        for (const auto* codes : {&m.TorsionCode, &m.BendYCode, &m.BendZCode})
            for (int c : *codes) in3.Int(c);
        for (const auto* vals : {&m.RigidY, &m.RigidZ, &m.SpringY, &m.SpringZ})
            for (double v : *vals) in3.Real(v);
        in3.End();
    }
    return in3.Save(wrk + "In3");
}

bool TStr3DInput::WriteCaseFiles(const std::string& workPath, bool nodeLoads, bool memberLoads) const {
    const std::string wrk = Str3DWorkPath(workPath);
    for (std::size_t i = 0; i < Cases.size() && Mode != 3; ++i) {
        const auto& c = Cases[i];
        if (nodeLoads && !c.NodeLoads.empty()) {
            TLineWriter f;
            for (const auto& l : c.NodeLoads) {
                f.Int(l.Equation);
                f.Real(l.Value);
                f.End();
            }
            // The index starts at 0, so the first case goes to 1001 and the second to 1002, even
            // when a case between them has no lines and writes no file.
            if (!f.Save(wrk + std::to_string(1001 + i))) return false;
        }
        if (memberLoads && !c.MemberLoads.empty()) {
            TLineWriter f;
            for (const auto& l : c.MemberLoads) {
                f.Int(l.Member);
                for (double v : l.Y) f.Real(v);
                for (double v : l.Z) f.Real(v);
                // Three zero fields stand between the bending values and the axial forces, which
                // makes 16 fields per line: the member, five for each plane and these five.
                for (double v : {0.0, 0.0, 0.0, l.AxialI, l.AxialJ}) f.Real(v);
                f.End();
            }
            if (!f.Save(wrk + std::to_string(2001 + i))) return false;
        }
    }
    return true;
}

namespace {

// An empty file counts as read, so the callers must check the size.
bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// The old contents are cleared first, so a failed read leaves both lists empty.
bool TStr3DResult::Read(const std::string& path, int memberCount) {
    Members.clear();
    Nodes.clear();
    std::string bytes;
    if (!ReadAll(path, bytes) || memberCount < 0) return false;
    // A member takes 28 doubles, 224 bytes: 112 for block A, then 112 for block B.
    const std::size_t memberBytes = static_cast<std::size_t>(memberCount) * 224;
    if (bytes.size() < memberBytes + 4) return false;
    int32_t nodes = 0;
    std::memcpy(&nodes, bytes.data() + memberBytes, 4);
    // The size must match exactly, so a cut or overlong file is refused before anything is sized.
    // Two members and three nodes need 448 + 4 + 144 = 596 bytes.
    if (nodes < 0 || bytes.size() != memberBytes + 4 + static_cast<std::size_t>(nodes) * 48) return false;
    Members.resize(memberCount);
    for (int m = 0; m < memberCount; ++m) {
        std::memcpy(Members[m].A.data(), bytes.data() + 224 * static_cast<std::size_t>(m), 112);
        std::memcpy(Members[m].B.data(), bytes.data() + 224 * static_cast<std::size_t>(m) + 112, 112);
    }
    // The node values start 4 bytes past a multiple of 8, so they are copied bytewise and not read
    // through a double pointer.
    Nodes.resize(nodes);
    for (int j = 0; j < nodes; ++j)
        std::memcpy(Nodes[j].data(), bytes.data() + memberBytes + 4 + 48 * static_cast<std::size_t>(j), 48);
    return true;
}

bool Str3DReadStoryStiffness(const std::string& path, int stories, int sets, std::vector<double>& values) {
    values.clear();
    std::string bytes;
    if (!ReadAll(path, bytes)) return false;
    // Five stories in two sets give 20 values, a file of 160 bytes.
    const std::size_t count = static_cast<std::size_t>(stories) * 2 * sets;
    if (bytes.size() != count * 8) return false;
    values.resize(count);
    // With no values the vector's data pointer may be null, which memcpy does not allow even for
    // zero bytes.
    if (count > 0) std::memcpy(values.data(), bytes.data(), count * 8);
    return true;
}
