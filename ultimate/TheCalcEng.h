#pragma once
// The energy method of a steel building, computed after the ultimate lateral
// capacity: per direction the energy input at the damage limit against the
// storeys' elastic energy (with their response drifts), and at the safety
// limit each storey's required against its available cumulative plastic
// deformation ratio.  The results go to the work file W78 (kEngResultFile),
// which the companion program KV6Eng reads.
//
// Storey s lies between floors s and s + 1 and takes the values of floor
// s + 1.  Direction d: 0 X, 1 Y.  Units as the work files give them (kN,
// cm, t); energies in kN m.
#include "model/Globals.h"

#include <array>
#include <cstdint>

namespace kv6 {

inline constexpr int kEngHeadItems = 20;
inline constexpr int kEngStoryItems = 30;
inline constexpr int kEngFlagItems = 10;
inline constexpr int kEngResultVersion = 100; // W78 layout version

// [d][item]: 0 M, 1 T, 2 a, 3 Vd, 4 Ed, 5 We, 6 r(T), 7 Ts/T, 8 Ts, 9 Vs,
// 10 Es, 11 r(Ts), 12 Es - We, 13 n, 14 sum of p.
extern std::array<std::array<float, kEngHeadItems>, 2> EngHead;
// [storey][d][item]: 0 m, 1 Q, 2 delta, 3 K, 4 Ai, 5 Re, 6 aQ, 7 a delta,
// 8 elastic energy, 9 response drift, 10 drift denominator, 11 Qu, 12 delta u,
// 13 s, 14 mass from here up, 15 alpha, 16 alpha ratio over Ai, 17 pt, 18 p,
// 19 Es,j, 20 eta, 21 beta u, 22 eta u.
extern std::array<std::array<std::array<float, kEngStoryItems>, 2>, kMaxFloor> EngStory;
// [d] Ed > We; [2 + d] storeys with a drift denominator below 200; [4 + d]
// storeys whose eta exceeds eta u.
extern std::array<int16_t, kEngFlagItems> EngFlags;
// Storey heights in cm by the floor above the storey ([0] = 0).
extern std::array<float, kMaxFloor + 1> EngHeight;
// The lowest and highest general storey of the method.  Kept apart from the
// ultimate stage's nExStep, which its views and report go on using.
extern int16_t nEngExStep;
extern int16_t nExTopKai;

// Drift denominator of a storey without response drift.
inline constexpr float kEngNoDrift = 99999.0f;
// Eta of a storey without capacity (Qu delta u = 0): counted as exceeding.
inline constexpr float kEngNoCapacity = 9999.0f;

class TTheCalcEng {
public:
    // Reads W5, W9 and W65, computes both limits and writes W78 (beside the
    // old one, replacing it when complete).  File errors raise
    // kv::EInOutError and leave the old W78 as it was.
    bool StartEng();

    void ReadEngData();
    void CalcDamageLimit();
    void CalcSafetyLimit();
    void WriteEngResult();

    // Design velocity (m/s) at the damage (limit 0) or safety limit (1).
    static float GetDesignVelocity(int limit, float T);
    // Period adjustment factor r(T); 1 unless the condition switches it on.
    static float GetPeriodFactor(float T);
    // Eta u by the column group kind alone (beta u below 0.1).
    static float GetEtaLimit(int kind, int ductility);
    // Eta u by the column and the wall or brace group kinds and beta u.
    static float GetEtaLimitTable(int kind, int wallKind, float betaU);
    // pt by the eccentricity ratio.
    static float GetEccentricityFactor(float re);
};

} // namespace kv6
