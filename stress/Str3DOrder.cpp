// Internal renumbering of the equations. The skyline's size follows the
// equation numbers of the node file; a frame numbered floor by floor with
// the rigid-floor masters first keeps every column long. Here the nodes are
// ordered for a small profile (Sloan's algorithm on the node graph), and the
// equations shared by many nodes (rigid floors) are placed right after the
// last equation they couple with. The ordering with the smaller profile of
// the writers' numbering and this one is kept; the files keep the writers'
// numbers, only the matrix is stored in the other order.
#include "stress/Str3DOrder.h"

#include <algorithm>
#include <numeric>
#include <queue>
#include <utility>

namespace {

// Adjacency of the node graph in compressed rows.
struct TGraph {
    std::vector<int32_t> start, adj;
    int Degree(int v) const { return start[v + 1] - start[v]; }
};

// Breadth-first levels from root within its component; returns the
// eccentricity and leaves the last level in `last`.
int Levels(const TGraph& g, int root, std::vector<int32_t>& dist, std::vector<int32_t>& touched,
           std::vector<int32_t>& last) {
    for (int v : touched) dist[v] = -1;
    touched.clear();
    touched.push_back(root);
    dist[root] = 0;
    int depth = 0;
    for (std::size_t k = 0; k < touched.size(); ++k) {
        const int v = touched[k];
        for (int p = g.start[v]; p < g.start[v + 1]; ++p) {
            const int w = g.adj[p];
            if (dist[w] < 0) {
                dist[w] = dist[v] + 1;
                depth = std::max(depth, dist[w]);
                touched.push_back(w);
            }
        }
    }
    last.clear();
    for (int v : touched)
        if (dist[v] == depth) last.push_back(v);
    return depth;
}

// Sloan's profile-reducing order of the component of `seed`, appended to order.
void SloanComponent(const TGraph& g, int seed, std::vector<int32_t>& order, std::vector<int8_t>& status) {
    const int nv = static_cast<int>(g.start.size()) - 1;
    std::vector<int32_t> dist(nv, -1), touched, last;
    // Pseudo-peripheral pair: start at a node of least degree, move to the
    // far end while the eccentricity grows.
    Levels(g, seed, dist, touched, last);
    int start = seed;
    for (int v : touched)
        if (g.Degree(v) < g.Degree(start)) start = v;
    int ecc = Levels(g, start, dist, touched, last);
    int end = start;
    for (int guard = 0; guard < 32; ++guard) {
        std::sort(last.begin(), last.end(), [&](int a, int b) { return g.Degree(a) < g.Degree(b); });
        std::vector<int32_t> cand(last.begin(), last.begin() + std::min<std::size_t>(last.size(), 5));
        int best = -1, bestEcc = -1;
        std::vector<int32_t> tmpLast;
        for (int c : cand) {
            const int e = Levels(g, c, dist, touched, tmpLast);
            if (e > bestEcc) best = c, bestEcc = e;
        }
        end = best;
        if (bestEcc <= ecc) break;
        start = best;
        ecc = Levels(g, start, dist, touched, last);
    }
    Levels(g, end, dist, touched, last); // distances to the end node

    // Status: 0 inactive, 1 preactive, 2 active, 3 numbered.
    constexpr int W1 = 1, W2 = 2;
    std::vector<int64_t> prio(nv, 0);
    for (int v : touched)
        prio[v] = static_cast<int64_t>(W1) * dist[v] - static_cast<int64_t>(W2) * (g.Degree(v) + 1);
    std::priority_queue<std::pair<int64_t, int32_t>> queue;
    status[start] = 1;
    queue.push({prio[start], start});
    auto raise = [&](int v) {
        prio[v] += W2;
        queue.push({prio[v], v});
    };
    while (!queue.empty()) {
        auto [p, i] = queue.top();
        queue.pop();
        if (status[i] == 3 || p != prio[i]) continue;
        if (status[i] == 1)
            for (int q = g.start[i]; q < g.start[i + 1]; ++q) {
                const int j = g.adj[q];
                if (status[j] == 3) continue;
                raise(j);
                if (status[j] == 0) status[j] = 1;
            }
        status[i] = 3;
        order.push_back(i);
        for (int q = g.start[i]; q < g.start[i + 1]; ++q) {
            const int j = g.adj[q];
            if (status[j] != 1) continue;
            status[j] = 2;
            raise(j);
            for (int r = g.start[j]; r < g.start[j + 1]; ++r) {
                const int k = g.adj[r];
                if (status[k] == 3) continue;
                raise(k);
                if (status[k] == 0) status[k] = 1;
            }
        }
    }
}

} // namespace

namespace {

template <typename Pos> std::vector<int32_t> HeightsOf(const TStr3DModel& model, int n, Pos pos) {
    std::vector<int32_t> h(static_cast<std::size_t>(n) + 1, 1);
    int dofs[16];
    for (int m = 1; m <= model.maxm; ++m) {
        const int nd = model.ElementDofs(m, dofs);
        int lo = 0;
        for (int k = 0; k < nd; ++k)
            if (dofs[k] > 0 && (lo == 0 || pos(dofs[k]) < lo)) lo = pos(dofs[k]);
        for (int k = 0; k < nd; ++k)
            if (dofs[k] > 0) h[pos(dofs[k])] = std::max(h[pos(dofs[k])], pos(dofs[k]) - lo + 1);
    }
    return h;
}

} // namespace

std::vector<int32_t> Str3DColumnHeights(const TStr3DModel& model, const std::vector<int32_t>& pos) {
    return HeightsOf(model, model.nEqu, [&pos](int e) { return pos[e]; });
}

std::vector<int32_t> Str3DColumnHeights(const TStr3DModel& model) {
    return HeightsOf(model, model.nEqu, [](int e) { return e; });
}

TStr3DOrder Str3DOrderEquations(const TStr3DModel& model, bool reorder) {
    const int n = model.nEqu;
    const int maxj = model.maxj, maxm = model.maxm;
    const auto& ndsp = model.ndsp;
    const auto &noda = model.noda, &nodb = model.nodb, &nodc = model.nodc, &nodd = model.nodd;
    const auto& memid = model.memid;
    int dofs[16];
    auto GatherDofs = [&model](int m, int* d) { return model.ElementDofs(m, d); };

    // Sum of column heights when writers' equation e is stored at pos[e].
    auto profileOf = [&](const std::vector<int32_t>& pos) {
        const std::vector<int32_t> h = Str3DColumnHeights(model, pos);
        int64_t sum = 0;
        for (int j = 1; j <= n; ++j) sum += h[j];
        return sum;
    };

    TStr3DOrder order;
    auto& eqPos = order.eqPos;
    eqPos.resize(static_cast<std::size_t>(n) + 1);
    std::iota(eqPos.begin(), eqPos.end(), 0);
    const int64_t natural = profileOf(eqPos);
    order.nProfileWriters = natural;

    if (reorder && n > 64) {
        // Equations that many nodes share are the rigid floors' master DOFs.
        std::vector<int32_t> refs(n + 1, 0);
        for (int j = 1; j <= maxj; ++j)
            for (int e = 0; e < 6; ++e) ++refs[ndsp[6 * j + e]];
        std::vector<uint8_t> dense(n + 1, 0);
        for (int e = 1; e <= n; ++e) dense[e] = refs[e] > 4;
        auto ownDofs = [&](int j) {
            int count = 0;
            for (int e = 0; e < 6; ++e) {
                const int eq = ndsp[6 * j + e];
                count += eq > 0 && !dense[eq];
            }
            return count;
        };

        // Builds the full order from an order of the sparse equations:
        // dense ones follow the last sparse equation of any element they
        // belong to; numbers no node uses go last.
        auto complete = [&](std::vector<int32_t> sparse) {
            std::vector<int32_t> pos(n + 1, 0);
            for (std::size_t k = 0; k < sparse.size(); ++k) pos[sparse[k]] = static_cast<int32_t>(k + 1);
            std::vector<int32_t> after(n + 1, 0);
            for (int m = 1; m <= maxm; ++m) {
                const int nd = GatherDofs(m, dofs);
                int hi = 0;
                for (int k = 0; k < nd; ++k)
                    if (dofs[k] > 0 && !dense[dofs[k]]) hi = std::max(hi, pos[dofs[k]]);
                for (int k = 0; k < nd; ++k)
                    if (dofs[k] > 0 && dense[dofs[k]]) after[dofs[k]] = std::max(after[dofs[k]], hi);
            }
            std::vector<std::pair<int32_t, int32_t>> denseList;
            for (int e = 1; e <= n; ++e)
                if (dense[e]) denseList.push_back({after[e], e});
            std::sort(denseList.begin(), denseList.end());
            std::vector<int32_t> full;
            full.reserve(n);
            std::size_t d = 0;
            for (std::size_t k = 0; k <= sparse.size(); ++k) {
                while (d < denseList.size() && denseList[d].first <= static_cast<int32_t>(k))
                    full.push_back(denseList[d++].second);
                if (k < sparse.size()) full.push_back(sparse[k]);
            }
            std::vector<int32_t> result(n + 1, 0);
            int next = 0;
            for (int e : full) result[e] = ++next;
            for (int e = 1; e <= n; ++e)
                if (result[e] == 0) result[e] = ++next;
            return result;
        };

        // Candidate 1: the writers' order with the shared equations moved.
        std::vector<int32_t> sparse;
        std::vector<uint8_t> used(n + 1, 0);
        for (int j = 1; j <= maxj; ++j)
            for (int e = 0; e < 6; ++e) used[ndsp[6 * j + e]] = 1;
        for (int e = 1; e <= n; ++e)
            if (used[e] && !dense[e]) sparse.push_back(e);
        std::vector<int32_t> best = eqPos;
        int64_t bestProfile = natural;
        auto consider = [&](std::vector<int32_t> pos) {
            const int64_t p = profileOf(pos);
            if (p < bestProfile) best = std::move(pos), bestProfile = p;
        };
        consider(complete(sparse));

        // Candidate 2: Sloan's order of the nodes that have own equations.
        TGraph g;
        g.start.assign(maxj + 2, 0);
        std::vector<std::pair<int32_t, int32_t>> edges;
        for (int m = 1; m <= maxm; ++m) {
            const int corner[4] = {noda[m], nodb[m], nodc[m], nodd[m]};
            const int nc = memid[m] == 1 ? 4 : 2;
            for (int a = 0; a < nc; ++a)
                for (int b = 0; b < nc; ++b)
                    if (corner[a] != corner[b] && ownDofs(corner[a]) > 0 && ownDofs(corner[b]) > 0)
                        edges.push_back({corner[a], corner[b]});
        }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (auto& e : edges) ++g.start[e.first + 1];
        for (int v = 0; v <= maxj; ++v) g.start[v + 1] += g.start[v];
        g.adj.resize(edges.size());
        for (std::size_t k = 0; k < edges.size(); ++k)
            g.adj[k] = edges[k].second; // edges are sorted by first
        std::vector<int8_t> status(maxj + 1, 0);
        std::vector<int32_t> nodeOrder;
        nodeOrder.reserve(maxj);
        for (int v = 1; v <= maxj; ++v)
            if (status[v] == 0 && ownDofs(v) > 0) SloanComponent(g, v, nodeOrder, status);
        sparse.clear();
        std::vector<uint8_t> taken(n + 1, 0);
        for (int v : nodeOrder)
            for (int e = 0; e < 6; ++e) {
                const int eq = ndsp[6 * v + e];
                if (eq > 0 && !dense[eq] && !taken[eq]) taken[eq] = 1, sparse.push_back(eq);
            }
        consider(complete(sparse));

        if (bestProfile < natural) {
            eqPos = std::move(best);
            order.bReordered = true;
        }
    }

    return order;
}

void Str3DApplyOrder(const TStr3DOrder& order, TStr3DModel& model) {
    const auto& eqPos = order.eqPos;
    for (auto& eq : model.ndsp) eq = eqPos[eq];
    for (auto& eq : model.nequ) eq = eqPos[eq];
    for (auto& set : model.storyEq)
        for (auto& dir : set)
            for (auto& eq : dir) eq = eqPos[eq];
}
