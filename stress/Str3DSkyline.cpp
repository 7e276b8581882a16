// Skyline store: column heights, column pointers and the array of entries.
#include "stress/Str3DSkyline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

// The old block goes first, so a failed allocation leaves the array empty and the two never
// coexist.
void TStr3DArray::Allocate(std::size_t count) {
    Release();
    constexpr std::size_t huge = std::size_t(2) << 20;
    std::size_t bytes = count * sizeof(double);
    const bool large = bytes >= 8 * huge;
    // aligned_alloc needs a size that is a multiple of the alignment: 17 MiB becomes 18 MiB.
    if (large) bytes = (bytes + huge - 1) / huge * huge;
    void* mem = large ? std::aligned_alloc(huge, bytes) : std::malloc(bytes);
    if (mem == nullptr) throw std::bad_alloc();
#ifdef __linux__
    // Must precede the memset, whose first touch brings the pages in.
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

void TStr3DSkyline::Build(std::vector<int32_t> heights) {
    Release();
    if (heights.empty()) heights.push_back(1);
    n = static_cast<int>(heights.size()) - 1;
    // Every column keeps at least its diagonal.
    for (auto& h : heights) h = std::max<int32_t>(h, 1);
    nodig = std::move(heights);
    colp.assign(static_cast<std::size_t>(n) + 2, 0);
    int64_t pos = 0;
    // Heights 1, 2, 3 give diagonals at 0, 1, 3 and the end mark 6, which is the profile.
    for (int j = 1; j <= n; ++j) {
        colp[j] = pos;
        pos += nodig[j];
    }
    colp[n + 1] = pos;
    sky.Allocate(static_cast<std::size_t>(std::max<int64_t>(pos, 1)));
}

void TStr3DSkyline::Release() {
    n = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<int32_t>().swap(nodig);
    std::vector<int64_t>().swap(colp);
    sky.Release();
}

int64_t TStr3DSkyline::FactorMacs() const {
    int64_t macs = 0;
    for (int j = 1; j <= n; ++j) {
        const int fj = j - nodig[j] + 1;
        // Entry (i, j) costs one multiply-add per row above i stored in both columns; the top
        // entry fj has none.
        for (int i = fj + 1; i < j; ++i) macs += i - std::max(i - nodig[i] + 1, fj);
    }
    return macs;
}

double TStr3DSkyline::Entry(int i, int j) const {
    if (i > j) std::swap(i, j);
    // The range test must come before nodig[j] is read. With height 2, column 5 holds rows 4 and
    // 5, so (3, 5) gives 0.
    if (i < 1 || j > n || j - i + 1 > nodig[j]) return 0.0;
    return sky[colp[j] + (j - i)];
}
