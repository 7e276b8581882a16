#pragma once
// LDL^T factorisation and substitution over the skyline store (Crout, by
// columns). The store holds D on the diagonal and L^T above it afterwards.
#include "stress/Str3DSkyline.h"

#include <cstdint>

// Any diagonal below 0.001 in magnitude (checked before factorising).
bool Str3DHasZeroDiagonal(const TStr3DSkyline& k);

// Factorises in place, eliminating over the first `limit` equations (n for a
// full factorisation). A pivot below 0.001 at an equation flagged in
// `trans` (a translation) means a mechanism: returns -(that equation).
// Any other tiny pivot is set to 1. Returns 1 on success. `blocked` picks
// the kernel over blocks of columns (full factorisations only). `pivot`, when
// given, is the work array of n + 1 pivots (else one is allocated), so a
// caller that factorises again and again allocates nothing.
int Str3DFactor(TStr3DSkyline& k, int limit, const uint8_t* trans, bool blocked, double* pivot = nullptr);

// Forward and backward substitution with a factorised store; b[1..n] is
// replaced by the solution.
void Str3DSolve(const TStr3DSkyline& k, double* b);
