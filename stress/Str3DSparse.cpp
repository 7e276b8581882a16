// Pattern of the compressed-column store: equation -> elements, then per
// column the distinct rows of its elements' equations that lie above it.
#include "stress/Str3DSparse.h"

#include <algorithm>
#include <utility>

void TStr3DSparse::Build(const TStr3DModel& model) {
    Release();
    n = std::max(model.nEqu, 0);
    const int maxm = model.maxm;
    int dofs[16];

    // Elements of each equation (compressed rows: start[e] .. start[e + 1]).
    std::vector<int32_t> start(static_cast<std::size_t>(n) + 2, 0);
    for (int m = 1; m <= maxm; ++m) {
        const int nd = model.ElementDofs(m, dofs);
        for (int k = 0; k < nd; ++k)
            if (dofs[k] > 0) ++start[dofs[k] + 1];
    }
    for (int e = 1; e <= n + 1; ++e) start[e] += start[e - 1];
    std::vector<int32_t> elems(static_cast<std::size_t>(start[n + 1]));
    {
        std::vector<int32_t> fill(start.begin(), start.end() - 1);
        for (int m = 1; m <= maxm; ++m) {
            const int nd = model.ElementDofs(m, dofs);
            for (int k = 0; k < nd; ++k)
                if (dofs[k] > 0) elems[fill[dofs[k]]++] = m;
        }
    }

    // Column j (equation j + 1): rows below it found through its elements,
    // each once (mark holds the last column that took the row).
    std::vector<int32_t> mark(static_cast<std::size_t>(n) + 1, 0);
    colp.assign(static_cast<std::size_t>(n) + 1, 0);
    rows.clear();
    rows.reserve(static_cast<std::size_t>(start[n + 1]) * 4 + n);
    for (int c = 1; c <= n; ++c) {
        const std::size_t first = rows.size();
        mark[c] = c;
        for (int32_t t = start[c]; t < start[c + 1]; ++t) {
            const int nd = model.ElementDofs(elems[t], dofs);
            for (int k = 0; k < nd; ++k) {
                const int r = dofs[k];
                if (r <= 0 || r >= c || mark[r] == c) continue;
                mark[r] = c;
                rows.push_back(r - 1);
            }
        }
        std::sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
        rows.push_back(c - 1); // the diagonal, last
        colp[c] = static_cast<int32_t>(rows.size());
    }
    val.assign(rows.size(), 0.0);
}

void TStr3DSparse::Release() {
    n = 0;
    std::vector<int32_t>().swap(colp);
    std::vector<int32_t>().swap(rows);
    std::vector<double>().swap(val);
}

double& TStr3DSparse::At(int i, int j) {
    const auto b = rows.begin() + colp[j - 1], e = rows.begin() + colp[j];
    return val[static_cast<std::size_t>(std::lower_bound(b, e, i - 1) - rows.begin())];
}

double TStr3DSparse::Entry(int i, int j) const {
    if (i > j) std::swap(i, j);
    if (i < 1 || j > n) return 0.0;
    const auto b = rows.begin() + colp[j - 1], e = rows.begin() + colp[j];
    const auto p = std::lower_bound(b, e, i - 1);
    return p != e && *p == i - 1 ? val[static_cast<std::size_t>(p - rows.begin())] : 0.0;
}
