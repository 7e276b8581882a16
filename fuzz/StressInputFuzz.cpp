// Fuzz target of the frame solver's exchange-file parser. The input holds
// the texts of one run, separated by form feeds: "In1", "In2", "In3", "In4",
// then "1001", "2001", "1002", "2002" ... The texts are parsed from memory
// as a run reads them: control file, frame, the load lines of every case,
// and the equation order over the frame read.
#include "stress/Str3DExchange.h"
#include "stress/Str3DOrder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    TStr3DMemorySource src;
    std::size_t start = 0;
    for (int part = 0; start <= input.size(); ++part) {
        std::size_t end = input.find('\f', start);
        if (end == std::string::npos) end = input.size();
        std::string ext;
        if (part < 4)
            ext = "In" + std::to_string(part + 1);
        else
            ext = std::to_string((part % 2 == 0 ? 1001 : 2001) + (part - 4) / 2);
        src.Texts[ext] = input.substr(start, end - start);
        start = end + 1;
    }

    TStr3DModel model;
    std::string err;
    if (Str3DReadModel(src, model, err) < 0) return 0;
    if (model.nMode != 3) {
        std::vector<TStr3DNodeLoad> nodeLoads;
        std::vector<TStr3DMemberLoad> memberLoads;
        for (int i = 0; i < model.maxl; ++i)
            if (Str3DReadCaseLoads(src, model, i, nodeLoads, memberLoads, err) < 0) return 0;
    }
    const TStr3DOrder order = Str3DOrderEquations(model, true);
    Str3DApplyOrder(order, model);
    const std::vector<int32_t> heights = Str3DColumnHeights(model);
    return heights.empty() ? 0 : 0;
}
