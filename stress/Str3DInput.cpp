// Reading of the solver exchange files: the line parser, the control, node,
// member and spring files. Every number that later serves as an index is
// range-checked here, so the solver proper can trust its tables.
#include "stress/Str3D.h"
#include "stress/Str3DText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

bool TStr3DText::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    text = buf.str();
    pos = 0;
    nLine = 0;
    return true;
}

bool TStr3DText::Next(std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    ++nLine;
    return true;
}

bool Str3DToInt(double value, int& out) {
    if (!std::isfinite(value)) return false;
    double r = std::nearbyint(value);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int>(r);
    return true;
}

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
}

// One token as a decimal real; the whole token must convert.
bool TokenToReal(std::string_view tok, double& value) {
    if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
    if (tok.empty() || tok.front() == '+') return false;
    const char* first = tok.data();
    const char* last = tok.data() + tok.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    return ec == std::errc() && ptr == last && std::isfinite(value);
}

} // namespace

int TStr3D::LineToData(std::string_view line, int n, std::vector<double>& data) {
    data.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    while (!line.empty() && IsBlankOrControl(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlankOrControl(line.back())) line.remove_suffix(1);
    if (line.empty() || line.starts_with("//")) return 0;
    std::size_t cut = line.find("//");
    if (cut != std::string_view::npos) line = line.substr(0, cut);

    int count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        // Blanks and commas separate; runs of them count as one.
        while (i < line.size() && (line[i] == ' ' || line[i] == ',')) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != ',') ++j;
        double v = 0;
        if (!TokenToReal(line.substr(i, j - i), v)) break;
        ++count;
        if (count <= n) data[count] = v;
        i = j;
    }
    return count;
}

int TStr3D::Fail(int code, const std::string& text) {
    strError = text;
    return code;
}

namespace {

// Reads the next record line of a file; a missing line or one without any
// number (a comment or blank line) is a broken file.
bool NextRecord(TStr3DText& file, int n, std::vector<double>& data, bool allowEmpty = false) {
    std::string_view line;
    if (!file.Next(line)) return false;
    int got = TStr3D::LineToData(line, n, data);
    return got > 0 || allowEmpty;
}

std::string Where(const std::string& path, const TStr3DText& file) {
    return path + " line " + std::to_string(file.LineNo() + 1);
}

} // namespace

namespace {
void RemoveResult(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
} // namespace

int TStr3D::ReadControl() {
    const std::string path = strWrk + "In1";
    TStr3DText file;
    if (!file.Open(path)) return Fail(-1, "cannot read " + path);
    std::vector<double> d;
    if (!NextRecord(file, 9, d)) return Fail(-1, "missing counts in " + path);
    int v[10] = {};
    for (int k = 1; k <= 9; ++k)
        if (!Str3DToInt(d[k], v[k])) return Fail(-1, "bad number in " + path + " line 1");
    maxj = v[1];
    maxm = v[2];
    maxl = v[3];
    maxd = v[4];
    nForceCase = v[5];
    nUnitSwitch = v[6];
    nMode = v[7];
    nStory = v[8];
    nTwin = v[9];
    // Result files of this run's cases are removed first, so no reader ever
    // takes a file of an earlier run for a result of this one, even when
    // the run fails.
    if (nMode == 3)
        RemoveResult(strWrk + "3001");
    else
        for (int i = 0; i < std::min(maxl, MaxLoadCases); ++i)
            RemoveResult(strWrk + std::to_string(3001 + i));
    if (maxj < 0 || maxm < 0 || maxd < 0 || maxl < 0) return Fail(-1, "negative count in " + path);
    if (maxl > MaxLoadCases)
        return Fail(-1, "more than " + std::to_string(MaxLoadCases) + " load cases in " + path);
    // Numbers derived from these counts must fit comfortably into 32 bits.
    if (maxj > 50'000'000 || maxm > 50'000'000 || maxd > 50'000'000)
        return Fail(-1, "count out of range in " + path);

    caseNode.assign(maxl, 0);
    caseMemb.assign(maxl, 0);
    if (nMode == 3) {
        if (nStory < 0 || nStory > MaxStories)
            return Fail(-1, "story count outside 0.." + std::to_string(MaxStories) + " in " + path);
        if (nTwin != 0 && nTwin != 1) return Fail(-1, "twin flag not 0 or 1 in " + path);
        std::string_view skip;
        for (int k = 0; k < 3; ++k)
            if (!file.Next(skip)) return Fail(-1, "missing lines in " + path);
        for (int s = 0; s <= nTwin; ++s) {
            for (int dir = 0; dir < 2; ++dir) {
                if (!NextRecord(file, nStory, d, nStory == 0))
                    return Fail(-1, "missing story line in " + Where(path, file));
                storyEq[s][dir].assign(nStory, 0);
                for (int k = 1; k <= nStory; ++k)
                    if (!Str3DToInt(d[k], storyEq[s][dir][k - 1]) || storyEq[s][dir][k - 1] < 0)
                        return Fail(-1, "bad equation number in " + Where(path, file));
            }
        }
    } else {
        for (int i = 0; i < maxl; ++i) {
            if (!NextRecord(file, 2, d)) return Fail(-1, "missing load-case line in " + Where(path, file));
            if (!Str3DToInt(d[1], caseNode[i]) || !Str3DToInt(d[2], caseMemb[i]) || caseNode[i] < 0 ||
                caseMemb[i] < 0)
                return Fail(-1, "bad load-case counts in " + Where(path, file));
        }
    }
    return 1;
}

int TStr3D::ReadNodes() {
    const std::string path = strWrk + "In2";
    TStr3DText file;
    if (!file.Open(path)) return Fail(-1, "cannot read " + path);
    ndsp.assign(6 * (static_cast<std::size_t>(maxj) + 1), 0);
    nodid.assign(maxj + 1, 0);
    xcod.assign(maxj + 1, 0.0);
    ycod.assign(maxj + 1, 0.0);
    zcod.assign(maxj + 1, 0.0);
    std::vector<uint8_t> seen(maxj + 1, 0);
    std::vector<double> d;
    nEqu = 0;
    for (int k = 0; k < maxj; ++k) {
        if (!NextRecord(file, 11, d)) return Fail(-1, "missing or empty node line in " + Where(path, file));
        int no = 0, master = 0;
        if (!Str3DToInt(d[1], no) || no < 1 || no > maxj || seen[no])
            return Fail(-1, "node number missing, out of range or repeated in " + Where(path, file));
        seen[no] = 1;
        xcod[no] = d[2] * 100.0;
        ycod[no] = d[3] * 100.0;
        zcod[no] = d[4] * 100.0;
        for (int e = 0; e < 6; ++e) {
            int eq = 0;
            if (!Str3DToInt(d[5 + e], eq) || eq < 0 || eq > 6 * maxj)
                return Fail(-1, "equation number out of range in " + Where(path, file));
            ndsp[6 * no + e] = eq;
            nEqu = std::max(nEqu, eq);
        }
        if (!Str3DToInt(d[11], master) || master < -1 || master > maxj)
            return Fail(-1, "master node out of range in " + Where(path, file));
        nodid[no] = master;
    }
    return 1;
}

int TStr3D::ReadMembers() {
    const std::string path = strWrk + "In3";
    TStr3DText file;
    std::vector<double> d;
    auto sized = [this](auto& v, std::size_t per) {
        v.assign(per * (static_cast<std::size_t>(maxm) + 1), {});
    };
    sized(noda, 1), sized(nodb, 1), sized(nodc, 1), sized(nodd, 1), sized(memid, 1), sized(lcmq, 1);
    sized(mcnd_x, 2), sized(mcnd_y, 2), sized(mcnd_z, 2);
    sized(engm, 1), sized(porm, 1), sized(area_x, 1), sized(area_y, 1), sized(area_z, 1);
    sized(gint_x, 1), sized(gint_y, 1), sized(gint_z, 1), sized(coda, 1);
    sized(rigd_y, 2), sized(rigd_z, 2), sized(zban_y, 2), sized(zban_z, 2);
    if (maxm == 0) return 1;
    if (!file.Open(path)) return Fail(-1, "cannot read " + path);
    std::vector<uint8_t> seen(maxm + 1, 0);
    for (int k = 0; k < maxm; ++k) {
        if (!NextRecord(file, 29, d)) return Fail(-1, "missing or empty member line in " + Where(path, file));
        int iv[30] = {};
        for (int f : {1, 2, 3, 4, 5, 6, 16, 17, 18, 19, 20, 21})
            if (!Str3DToInt(d[f], iv[f])) return Fail(-1, "bad number in " + Where(path, file));
        const int m = iv[1];
        if (m < 1 || m > maxm || seen[m])
            return Fail(-1, "member number missing, out of range or repeated in " + Where(path, file));
        seen[m] = 1;
        const bool wall = iv[6] == 1;
        for (int f = 2; f <= (wall ? 5 : 3); ++f)
            if (iv[f] < 1 || iv[f] > maxj)
                return Fail(-1, "node number out of range in " + Where(path, file));
        noda[m] = iv[2];
        nodb[m] = iv[3];
        nodc[m] = wall ? iv[4] : 0;
        nodd[m] = wall ? iv[5] : 0;
        memid[m] = iv[6];
        coda[m] = d[7];
        engm[m] = d[8];
        porm[m] = d[9];
        area_x[m] = d[10];
        area_y[m] = d[11];
        area_z[m] = d[12];
        const double unit = (wall || nUnitSwitch == 0) ? 1.0e4 : (nUnitSwitch == 1 ? 100.0 : 1.0);
        gint_x[m] = d[13] * unit;
        gint_y[m] = d[14] * unit;
        gint_z[m] = d[15] * unit;
        for (int e = 0; e < 2; ++e) {
            mcnd_x[2 * m + e] = iv[16 + e];
            mcnd_y[2 * m + e] = iv[18 + e];
            mcnd_z[2 * m + e] = iv[20 + e];
            rigd_y[2 * m + e] = d[22 + e];
            rigd_z[2 * m + e] = d[24 + e];
            zban_y[2 * m + e] = d[26 + e] * 1.0e4;
            zban_z[2 * m + e] = d[28 + e] * 1.0e4;
        }
    }
    return 1;
}

int TStr3D::ReadSprings() {
    nequ.assign(maxd + 1, 0);
    bane.assign(maxd + 1, 0.0);
    fdsp.assign(maxd + 1, 0.0);
    if (maxd <= 0) return 1;
    const std::string path = strWrk + "In4";
    TStr3DText file;
    if (!file.Open(path)) return Fail(-1, "cannot read " + path);
    std::vector<double> d;
    for (int s = 1; s <= maxd; ++s) {
        if (!NextRecord(file, 3, d)) return Fail(-1, "missing or empty spring line in " + Where(path, file));
        int eq = 0;
        if (!Str3DToInt(d[1], eq) || eq < 0 || eq > nEqu)
            return Fail(-1, "equation number out of range in " + Where(path, file));
        nequ[s] = eq;
        bane[s] = d[2] * 1.0e4;
        fdsp[s] = d[3];
    }
    return 1;
}
