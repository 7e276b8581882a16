// Check of the standard girder depths and of the structural storey heights
// (between the girder centre lines) against the heights estimated from the
// girders actually placed.
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"

namespace kv6 {

namespace {

// Average girder depth of a floor (cm); 0 without girders.
float MeanGirderDepth(const std::array<int32_t, 2>& sum) {
    return sum[1] < 1 ? 0.0f : sum[0] * 0.1f / sum[1];
}

} // namespace

void TLoadStage::CheckKaidaka() {
    const int nF = JikuKaiNum[2];
    if (nF < 0 || nF >= kMaxFloor) return;
    for (int i = 0; i <= nF; ++i)
        if (KaiLine[i] < 0.1f) AddCheckMessage(232, -1, -1, i, -1);
    for (int i = 0; i < nF; ++i) {
        const float H = SpanLen[2][i + 1] * 0.1f;
        const float S = H + KaiLine[i] - KaiLine[i + 1];
        const float f = MeanGirderDepth(BeamHeight[i]);
        const float h = MeanGirderDepth(BeamHeight[i + 1]);
        const float T = H + f / 2.0f - h / 2.0f;
        if (0.95f * T > S) AddCheckMessage(233, -1, -1, i, -1);
        StrKaidaka[i] = S;
    }
}

// The run's hook: the default is the load stage's.
void TTheCalc::CheckKaidaka() {
    fLoad.CheckKaidaka();
}

} // namespace kv6
