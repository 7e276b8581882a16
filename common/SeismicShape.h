#pragma once
// The two closed forms of the design seismic force that both editions use:
// the vibration characteristic Rt and the approximate Ai distribution.
namespace kv {

// Rt for soil kind jiban (0, 1, other: Tc = 0.4, 0.6, 0.8 s) and period t (s).
float GetRt(int jiban, float t);
// Ai = 1 + (1 / sqrt(alpha) - alpha) 2T / (1 + 3T).
float ApproxAi(float alpha, float t);

} // namespace kv
