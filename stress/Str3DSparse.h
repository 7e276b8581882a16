#pragma once
// Compressed-column store of the upper triangle of the symmetric stiffness
// matrix, for the sparse factorisation: column j holds the rows i <= j that
// some element couples with j, in ascending order, the diagonal last.
// Equations 1..n in the store are columns 0..n-1 of the arrays.
#include "stress/Str3DModel.h"

#include <cstdint>
#include <vector>

class TStr3DSparse {
public:
    // The pattern of the model's elements (every element DOF pair) with a
    // diagonal in every column, all entries zero. Throws std::bad_alloc.
    void Build(const TStr3DModel& model);
    void Release();

    int Size() const { return n; }
    int64_t Entries() const { return n > 0 ? colp[n] : 0; }

    double& Diagonal(int j) { return val[colp[j] - 1]; }
    double Diagonal(int j) const { return val[colp[j] - 1]; }
    // Entry (i, j), i <= j, of the pattern.
    double& At(int i, int j);
    // Entry (i, j) in either order; 0 outside the pattern.
    double Entry(int i, int j) const;

    // Raw arrays: column pointers (n + 1), zero-based row numbers, values.
    const int32_t* ColumnPointers() const { return colp.data(); }
    const int32_t* Rows() const { return rows.data(); }
    double* Values() { return val.data(); }

private:
    int n = 0;
    std::vector<int32_t> colp, rows;
    std::vector<double> val;
};
