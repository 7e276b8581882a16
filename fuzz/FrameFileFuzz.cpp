// Fuzz target of the frame work file W1 as the frame page and the report read
// it: the input is W1 of the default building (four frames).  Each frame is
// loaded and its results read; a damaged file may only be refused with the
// input/output error, and a frame that was taken holds member indexes inside
// the frame, so that no table is ever sized by a damaged count, and lengths
// and coordinates a building can have, so that no drawing sum overflows.
#include "FuzzSupport.h"
#include "common/BuildingLength.h"
#include "model/ResetModel.h"
#include "model/ResultReaders.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"

#include <cmath>

using namespace kv6;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        kvfuzz::DefaultBuilding(true);
        // Empty member files: a record the frame names is beyond their end.
        kvfuzz::PutFile(WorkFileName(kW2BeamWork), nullptr, 0);
        kvfuzz::PutFile(WorkFileName(kW3ColumnWork), nullptr, 0);
        ready = true;
    }
    // An empty input leaves the default building's own W1 in place (with
    // KV_FUZZ_KEEP it is the seed of this target).
    if (size == 0) return 0;
    kvfuzz::PutFile(WorkFileName(kFramesFile), data, size);
    for (int frame = 0; frame < 4; ++frame) {
        try {
            if (LoadFrame(frame) == 0) continue;
        } catch (const kv::EInOutError&) {
            continue;
        }
        const int positions = std::min(nStepNum + 1, kMaxAxis);
        const int floors = std::min(JikuKaiNum[2] + 1, kMaxAxis);
        for (int p = 0; p < positions; ++p)
            for (int k = 0; k < floors; ++k)
                for (const int item : {kFrameBeam, kFrameColumn}) {
                    const int32_t m = FrameData[p][k][item];
                    KV_FUZZ_CHECK(m >= -1 && m < 2 * positions * floors);
                }
        // The drawings add lengths to positions and floors and coordinates up
        // in pixels: a frame taken keeps them to what a building can have.
        for (int p = 0; p < positions; ++p)
            for (int k = 0; k < floors; ++k) {
                const FrameNode& n = FrameData[p][k];
                for (const int item : {kFrameBeamLen, kFrameColumnLen})
                    KV_FUZZ_CHECK(n[item] >= 0 && n[item] <= kMaxAxis);
                for (const int item : {kFramePos, kFrameLevel})
                    KV_FUZZ_CHECK(std::abs(double(n[item])) <= kMaxAxis * kv::kMaxBuildingLength);
            }
        try {
            LoadFrameRslt(0);
        } catch (const kv::EInOutError&) {
        }
    }
    return 0;
}
