// The frame solver proper: one analysis run over the exchange files of a
// work path, assembly of the skyline stiffness, LDL^T factorisation, load
// vectors, member end forces and the result files.
#include "stress/Str3D.h"

#include "stress/Str3DText.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

static_assert(std::endian::native == std::endian::little, "result files are written in host byte order");

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void RemoveIfExists(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// out = A^T K A with A (rows x cols) and K (rows x rows), all row-major 16 x 16.
void Congruence(const double a[16][16], const double k[16][16], int rows, int cols, double out[16][16]) {
    double ka[16][16];
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            double s = 0;
            for (int l = 0; l < rows; ++l) s += k[i][l] * a[l][j];
            ka[i][j] = s;
        }
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < cols; ++j) {
            double s = 0;
            for (int l = 0; l < rows; ++l) s += a[l][i] * ka[l][j];
            out[i][j] = s;
        }
}

// y = A x (transpose: y = A^T x), A row-major 16 x 16 of rows x cols.
void MulVec(const double a[16][16], int rows, int cols, const double* x, double* y, bool transpose) {
    if (!transpose) {
        for (int i = 0; i < rows; ++i) {
            double s = 0;
            for (int j = 0; j < cols; ++j) s += a[i][j] * x[j];
            y[i] = s;
        }
    } else {
        for (int j = 0; j < cols; ++j) {
            double s = 0;
            for (int i = 0; i < rows; ++i) s += a[i][j] * x[i];
            y[j] = s;
        }
    }
}

} // namespace

void TStr3DArray::Allocate(std::size_t count) {
    Release();
    constexpr std::size_t huge = std::size_t(2) << 20;
    std::size_t bytes = count * sizeof(double);
    const bool large = bytes >= 8 * huge;
    if (large) bytes = (bytes + huge - 1) / huge * huge;
    void* mem = large ? std::aligned_alloc(huge, bytes) : std::malloc(bytes);
    if (mem == nullptr) throw std::bad_alloc();
#ifdef __linux__
    if (large) madvise(mem, bytes, MADV_HUGEPAGE);
#endif
    std::memset(mem, 0, count * sizeof(double));
    p = static_cast<double*>(mem);
    n = count;
}

void TStr3DArray::Release() {
    std::free(p);
    p = nullptr;
    n = 0;
}

int TStr3D::GatherDofs(int m, int dofs[16]) const {
    if (memid[m] == 1) {
        const int corners[4] = {noda[m], nodb[m], nodc[m], nodd[m]};
        for (int l = 0; l < 4; ++l) {
            for (int e = 0; e < 3; ++e) dofs[3 * l + e] = ndsp[6 * corners[l] + e];
            dofs[12 + l] = ndsp[6 * corners[l] + 5];
        }
        return 16;
    }
    for (int e = 0; e < 6; ++e) {
        dofs[e] = ndsp[6 * noda[m] + e];
        dofs[6 + e] = ndsp[6 * nodb[m] + e];
    }
    return 12;
}

void TStr3D::ReleaseArrays() {
    std::vector<int32_t>().swap(nodig);
    std::vector<int64_t>().swap(colp);
    sky.Release();
    std::vector<TMemberLoad>().swap(mload);
}

int TStr3D::Prepare(const std::string& workPath) {
    Stats = TStr3DStats();
    strError.clear();
    strWrk = workPath;
    if (strWrk.empty() || strWrk.back() != '.') strWrk += '.';
    for (auto& set : storyEq)
        for (auto& dir : set) dir.clear();
    ReleaseArrays();

    int rc = 1;
    try {
        auto t0 = Clock::now();
        rc = ReadControl();
        if (rc > 0) rc = ReadNodes();
        if (rc > 0) rc = ReadMembers();
        if (rc > 0) rc = ReadSprings();
        if (rc > 0 && nMode == 3)
            for (auto& set : storyEq)
                for (auto& dir : set)
                    for (int eq : dir)
                        if (eq > nEqu)
                            rc = Fail(-1, "story equation number out of range in " + strWrk + "In1");
        Stats.tRead = Seconds(t0);
        if (rc > 0) {
            t0 = Clock::now();
            Renumber();
            rc = BuildProfile();
            Stats.tRenumber = Seconds(t0);
        }
        if (rc > 0) {
            t0 = Clock::now();
            rc = Matrix();
            Stats.tAssembly = Seconds(t0);
        }
    } catch (const std::bad_alloc&) {
        ReleaseArrays();
        rc = Fail(-2, "out of memory");
    }
    return rc;
}

double TStr3D::SkylineEntry(int i, int j) const {
    if (i > j) std::swap(i, j);
    if (i < 1 || j > nEqu || static_cast<std::size_t>(j) >= nodig.size() || j - i + 1 > nodig[j]) return 0.0;
    return sky[colp[j] + (j - i)];
}

int TStr3D::StrMain(const std::string& workPath) {
    int rc = Prepare(workPath);
    try {
        if (rc > 0) {
            const auto t0 = Clock::now();
            rc = Gauss(0, nullptr);
            Stats.tFactor = Seconds(t0);
        }
        if (rc > 0) {
            const auto t0 = Clock::now();
            if (nMode == 3) {
                rc = StoryStiffness();
            } else {
                std::vector<double> vec;
                for (int i = 0; i < maxl && rc > 0; ++i) {
                    if (caseNode[i] <= 0 && caseMemb[i] <= 0 && i != nForceCase) continue;
                    rc = LoadInp(i, vec);
                    if (rc > 0) rc = Gauss(2, vec.data());
                    if (rc > 0) rc = Stress(i, vec);
                }
            }
            Stats.tSolve = Seconds(t0);
        }
    } catch (const std::bad_alloc&) {
        rc = Fail(-2, "out of memory");
    }
    ReleaseArrays();
    RemoveIfExists(strWrk + "WK1");
    RemoveIfExists(strWrk + "WK2");
    if (rc > 0) return nMode == 3 ? 0 : maxl;
    return rc;
}

int TStr3D::BuildProfile() {
    const int n = nEqu;
    nodig.assign(n + 1, 1);
    int dofs[16];
    for (int m = 1; m <= maxm; ++m) {
        const int nd = GatherDofs(m, dofs);
        int lo = 0;
        for (int k = 0; k < nd; ++k)
            if (dofs[k] > 0 && (lo == 0 || dofs[k] < lo)) lo = dofs[k];
        for (int k = 0; k < nd; ++k)
            if (dofs[k] > 0) nodig[dofs[k]] = std::max(nodig[dofs[k]], dofs[k] - lo + 1);
    }
    colp.assign(n + 2, 0);
    int64_t pos = 0;
    for (int j = 1; j <= n; ++j) {
        colp[j] = pos;
        pos += nodig[j];
    }
    colp[n + 1] = pos;
    int64_t macs = 0;
    for (int j = 1; j <= n; ++j) {
        const int fj = j - nodig[j] + 1;
        for (int i = fj + 1; i < j; ++i) macs += i - std::max(i - nodig[i] + 1, fj);
    }
    Stats.nFactorMacs = macs;
    Stats.nEquations = n;
    Stats.nProfile = pos;
    sky.Allocate(static_cast<std::size_t>(std::max<int64_t>(pos, 1)));
    return 1;
}

int TStr3D::Matrix() {
    double kg[16][16], kf[16][16];
    int dofs[16];
    for (int m = 1; m <= maxm; ++m) {
        int size;
        if (memid[m] == 1) {
            if (!WallMatrix(m)) return Fail(-4, "wall " + std::to_string(m) + " has zero length");
            TransMatrix1(1);
            Congruence(tranx, membx, 8, 12, kg);
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j)
                    if (std::fabs(kg[i][j]) < 1.0e-5) kg[i][j] = 0.0;
            for (int i = 0; i < 16; ++i)
                for (int j = 0; j < 16; ++j)
                    if (i >= 12 || j >= 12) kg[i][j] = 0.0;
            size = 12;
            if (TransMatrix2(m, 1)) {
                Congruence(tran2, kg, 16, 16, kf);
                std::memcpy(kg, kf, sizeof(kg));
                size = 16;
            }
        } else {
            if (!MembMatrix(m, 0)) return Fail(-4, "member " + std::to_string(m) + " has zero length");
            TransMatrix1(0);
            Congruence(tranx, membx, 12, 12, kg);
            size = 12;
            if (TransMatrix2(m, 0)) {
                Congruence(tran2, kg, 12, 12, kf);
                std::memcpy(kg, kf, sizeof(kg));
            }
        }
        GatherDofs(m, dofs);
        for (int r = 0; r < size; ++r) {
            const int er = dofs[r];
            if (er <= 0) continue;
            for (int c = 0; c < size; ++c) {
                const int ec = dofs[c];
                if (ec >= er) sky[colp[ec] + (ec - er)] += kg[r][c];
            }
        }
    }

    // Springs stiffen their equation; a forced value turns the spring into a
    // penalty: a very stiff diagonal and the matching load.
    penalty.assign(maxd + 1, 0.0);
    for (int s = 1; s <= maxd; ++s) {
        const int eq = nequ[s];
        if (eq <= 0) continue;
        double& diag = sky[colp[eq]];
        if (std::fabs(fdsp[s]) < 0.001) {
            diag += bane[s];
        } else {
            diag *= 1.0e7;
            penalty[s] = fdsp[s] * diag;
        }
    }

    for (int r = 1; r <= nEqu; ++r) {
        double& diag = sky[colp[r]];
        if (std::fabs(diag) >= 0.001) continue;
        if (bTrans[r]) return Fail(-3, "unstable frame: a translation has no stiffness");
        diag = 1.0; // a rotation nothing restrains, or a number no node uses
    }
    return 1;
}

int TStr3D::LoadInp(int lcase, std::vector<double>& load) {
    load.assign(static_cast<std::size_t>(nEqu) + 1, 0.0);
    if (lcase == nForceCase)
        for (int s = 1; s <= maxd; ++s)
            if (nequ[s] > 0 && std::fabs(penalty[s]) > 0.001) load[nequ[s]] = penalty[s];
    std::fill(lcmq.begin(), lcmq.end(), 0);
    std::vector<double> d;

    if (caseNode[lcase] > 0) {
        const std::string path = strWrk + std::to_string(1001 + lcase);
        TStr3DText file;
        if (!file.Open(path)) return Fail(-1, "cannot read " + path);
        for (int k = 0; k < caseNode[lcase]; ++k) {
            std::string_view line;
            int eq = 0;
            if (!file.Next(line) || TStr3D::LineToData(line, 2, d) == 0)
                return Fail(-1, "missing or empty node-load line in " + path);
            if (!Str3DToInt(d[1], eq) || eq < 0 || eq >= static_cast<int>(eqPos.size()))
                return Fail(-1, "equation number out of range in " + path + " line " + std::to_string(k + 1));
            load[eqPos[eq]] += d[2]; // position 0 (restrained) carries nothing
        }
        load[0] = 0.0;
    }

    if (caseMemb[lcase] > 0) {
        const std::string path = strWrk + std::to_string(2001 + lcase);
        TStr3DText file;
        if (!file.Open(path)) return Fail(-1, "cannot read " + path);
        mload.resize(static_cast<std::size_t>(maxm) + 1);
        for (int k = 0; k < caseMemb[lcase]; ++k) {
            std::string_view line;
            int m = 0;
            if (!file.Next(line) || TStr3D::LineToData(line, 16, d) == 0)
                return Fail(-1, "missing or empty member-load line in " + path);
            if (!Str3DToInt(d[1], m) || m < 1 || m > maxm)
                return Fail(-1, "member number out of range in " + path + " line " + std::to_string(k + 1));
            if (memid[m] == 1) continue; // wall panels take no member loads
            // Lines are keyed by member number; two lines for one member add up.
            TMemberLoad& ml = mload[m];
            if (!lcmq[m]) ml = TMemberLoad{};
            lcmq[m] = 1;
            const double f[12] = {-d[15], -d[10], -d[5], 0.0, -100.0 * d[2], -100.0 * d[7],
                                  -d[16], -d[11], -d[6], 0.0, -100.0 * d[3], -100.0 * d[8]};
            for (int e = 0; e < 12; ++e) ml.f[e] += f[e];
            ml.m0[0] += 100.0 * d[4];
            ml.m0[1] += 100.0 * d[9];
        }
        int dofs[16];
        double g[16], gs[16];
        for (int m = 1; m <= maxm; ++m) {
            if (!lcmq[m]) continue;
            if (!MembMatrix(m, 1)) return Fail(-4, "member " + std::to_string(m) + " has zero length");
            TransMatrix1(0);
            MulVec(tranx, 12, 12, mload[m].f, g, true);
            // At a node on a rigid floor the horizontal forces also turn the floor.
            if (TransMatrix2(m, 0)) {
                MulVec(tran2, 12, 12, g, gs, true);
                std::memcpy(g, gs, sizeof(double) * 12);
            }
            GatherDofs(m, dofs);
            for (int e = 0; e < 12; ++e)
                if (dofs[e] > 0) load[dofs[e]] += g[e];
        }
    }
    return 1;
}

int TStr3D::Stress(int lcase, const std::vector<double>& disp) {
    const std::string path = strWrk + std::to_string(3001 + lcase);
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(maxm) * 28 + static_cast<std::size_t>(maxj) * 6 + 1);
    int dofs[16];
    double us[16], ue[16], dl[16], f[16], d6[6], f6[6], f8[8], g[16];
    for (int m = 1; m <= maxm; ++m) {
        double blockA[14] = {}, blockB[14] = {};
        const int nd = GatherDofs(m, dofs);
        for (int k = 0; k < nd; ++k) us[k] = dofs[k] > 0 ? disp[dofs[k]] : 0.0;
        if (memid[m] == 1) {
            if (!WallMatrix(m)) return Fail(-4, "wall " + std::to_string(m) + " has zero length");
            TransMatrix1(1);
            if (TransMatrix2(m, 1))
                MulVec(tran2, 16, 16, us, ue, false);
            else
                std::memcpy(ue, us, sizeof(double) * 12);
            MulVec(tranx, 8, 12, ue, dl, false);
            for (int i = 0; i < 6; ++i) {
                double s = 0;
                for (int j = 0; j < 8; ++j) s += trw[i][j] * dl[j];
                d6[i] = s;
            }
            for (int i = 0; i < 6; ++i) {
                double s = 0;
                for (int j = 0; j < 6; ++j) s += skk[i][j] * d6[j];
                f6[i] = s;
            }
            blockA[0] = -0.01 * f6[2];
            blockA[2] = -0.01 * f6[5];
            blockA[1] = (blockA[0] - blockA[2]) / 2.0;
            blockA[3] = f6[1];
            blockA[4] = f6[4];
            blockA[10] = f6[0];
            blockA[11] = f6[3];
            for (int j = 0; j < 8; ++j) {
                double s = 0;
                for (int i = 0; i < 6; ++i) s += trw[i][j] * f6[i];
                f8[j] = s;
            }
            MulVec(tranx, 8, 12, f8, g, true);
            for (int k = 0; k < 12; ++k) blockB[k] = g[k];
        } else {
            double m0[2] = {0.0, 0.0};
            for (int k = 0; k < 12; ++k) f[k] = 0.0;
            if (lcmq[m]) {
                for (int k = 0; k < 12; ++k) f[k] = -mload[m].f[k];
                m0[0] = mload[m].m0[0];
                m0[1] = mload[m].m0[1];
            }
            if (TransMatrix2(m, 0))
                MulVec(tran2, 12, 12, us, ue, false);
            else
                std::memcpy(ue, us, sizeof(double) * 12);
            if (!MembMatrix(m, 0)) return Fail(-4, "member " + std::to_string(m) + " has zero length");
            TransMatrix1(0);
            MulVec(tranx, 12, 12, ue, dl, false);
            for (int i = 0; i < 12; ++i) {
                double s = f[i];
                for (int j = 0; j < 12; ++j) s += membx[i][j] * dl[j];
                f[i] = s;
            }
            blockA[0] = 0.01 * f[4];
            blockA[2] = 0.01 * f[10];
            blockA[1] = ((f[4] - f[10]) / 2.0 + m0[0]) * 0.01;
            blockA[3] = f[2];
            blockA[4] = f[8];
            blockA[5] = 0.01 * f[5];
            blockA[7] = 0.01 * f[11];
            blockA[6] = ((f[5] - f[11]) / 2.0 + m0[1]) * 0.01;
            blockA[8] = f[1];
            blockA[9] = f[7];
            blockA[10] = f[0];
            blockA[11] = f[6];
            blockA[12] = f[3];
            blockA[13] = f[9];
            MulVec(tranx, 12, 12, f, g, true);
            for (int k = 0; k < 12; ++k) blockB[k] = g[k];
        }
        out.insert(out.end(), blockA, blockA + 14);
        out.insert(out.end(), blockB, blockB + 14);
    }

    std::vector<double> nodes(static_cast<std::size_t>(maxj) * 6);
    for (int j = 1; j <= maxj; ++j) {
        double u[6];
        for (int e = 0; e < 6; ++e) {
            const int eq = ndsp[6 * j + e];
            u[e] = eq > 0 ? disp[eq] : 0.0;
        }
        const int master = nodid[j];
        if (master > 0) {
            u[0] += (ycod[master] - ycod[j]) * u[5];
            u[1] += (xcod[j] - xcod[master]) * u[5];
        }
        std::memcpy(&nodes[6 * (static_cast<std::size_t>(j) - 1)], u, sizeof(u));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const int32_t count = maxj;
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * 8));
    file.write(reinterpret_cast<const char*>(&count), 4);
    file.write(reinterpret_cast<const char*>(nodes.data()), static_cast<std::streamsize>(nodes.size() * 8));
    file.close();
    if (!file) {
        RemoveIfExists(path);
        return Fail(-1, "cannot write " + path);
    }
    return 1;
}

int TStr3D::StoryStiffness() {
    const int v = nStory;
    std::vector<double> q(v + 1), out;
    for (int k = 1; k <= v; ++k) q[k] = 1000.0 * (v - k + 1);
    std::vector<double> b;
    int rc = 1;
    for (int s = 0; s <= nTwin; ++s) {
        for (int dir = 0; dir < 2; ++dir) {
            const std::vector<int32_t>& list = storyEq[s][dir];
            b.assign(static_cast<std::size_t>(nEqu) + 1, 0.0);
            for (int eq : list) b[eq] = 1000.0;
            b[0] = 0.0; // a listed 0 carries nothing
            rc = Gauss(2, b.data());
            if (rc < 1) break; // the rest of this set is skipped, the next set still runs
            std::vector<double> disp{0.0};
            for (int eq : list)
                if (eq > 0) disp.push_back(b[eq]);
            for (int k = 1; k <= v; ++k) {
                double value = 0.0;
                if (k < static_cast<int>(disp.size())) {
                    const double drift = disp[k] - disp[k - 1];
                    if (drift != 0.0) value = q[k] * 0.1 / drift;
                }
                out.push_back(value);
            }
        }
    }
    const std::string path = strWrk + "3001";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * 8));
    file.close();
    if (!file) {
        RemoveIfExists(path);
        return Fail(-1, "cannot write " + path);
    }
    return rc;
}
