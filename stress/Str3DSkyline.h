#pragma once
// Skyline store of the symmetric stiffness matrix: column j of the upper
// triangle is stored contiguously from its diagonal upwards; entry (i, j),
// i <= j, lies at Column(j)[j - i] when j - i < Height(j). Equations 1..n.
#include <cstddef>
#include <cstdint>
#include <vector>

// Zeroed array of doubles. Large arrays are placed on huge pages where the
// system offers them: touching hundreds of megabytes page by page costs
// more than the assembly.
class TStr3DArray {
public:
    TStr3DArray() = default;
    TStr3DArray(const TStr3DArray&) = delete;
    TStr3DArray& operator=(const TStr3DArray&) = delete;
    ~TStr3DArray() { Release(); }
    void Allocate(std::size_t count); // throws std::bad_alloc
    void Release();
    double* data() { return p; }
    const double* data() const { return p; }
    double& operator[](std::size_t i) { return p[i]; }
    const double& operator[](std::size_t i) const { return p[i]; }
    std::size_t size() const { return n; }

private:
    double* p = nullptr;
    std::size_t n = 0;
};

class TStr3DSkyline {
public:
    // Sizes the store for heights[1..n] (heights[0] unused; a height below 1
    // counts as 1) and zeroes it. Throws std::bad_alloc.
    void Build(std::vector<int32_t> heights);
    void Release();

    int Size() const { return n; }
    int32_t Height(int j) const { return nodig[j]; }
    int64_t Profile() const { return n > 0 ? colp[n + 1] : 0; } // entries stored
    // Multiply-adds of a full factorisation of this profile.
    int64_t FactorMacs() const;

    double& Diagonal(int j) { return sky[colp[j]]; }
    double Diagonal(int j) const { return sky[colp[j]]; }
    // Entry (i, j) with i <= j inside the profile.
    double& At(int i, int j) { return sky[colp[j] + (j - i)]; }
    // Entry (i, j) in either order; 0 outside the profile.
    double Entry(int i, int j) const;

    // Raw access for the kernels.
    double* Data() { return sky.data(); }
    const double* Data() const { return sky.data(); }
    const int64_t* ColumnPointers() const { return colp.data(); }
    const int32_t* Heights() const { return nodig.data(); }

private:
    int n = 0;
    std::vector<int32_t> nodig; // column heights, index 1..n
    std::vector<int64_t> colp;  // position of each column's diagonal, index 1..n+1
    TStr3DArray sky;
};
