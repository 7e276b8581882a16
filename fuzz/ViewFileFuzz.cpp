// Fuzz target of KV6View's exchange file: the input is the file as KV6
// writes it for the default building.  It is read or refused with a message;
// a file taken leaves counts inside the model's tables and only spans,
// storey heights and a girder depth that a building can have, so that no
// drawing sums overflow and no picture is sized beyond them.
#include "FuzzSupport.h"
#include "model/HandOver.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "viewer/ViewFile.h"

#include <QFile>

using namespace kv6;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        kvfuzz::DefaultBuilding(true);
        MakeBeamWorkFile();
        MakeColWorkFile();
        MakeNodeWorkFile();
        WriteViewExchangeFile();
        ready = true;
    }
    // An empty input keeps the file KV6 wrote (with KV_FUZZ_KEEP, the seed).
    if (size == 0) return 0;
    const QString path = kv6::strWorkBase + QStringLiteral(".fuzz");
    kvfuzz::PutFile(path, data, size);
    kv6view::ResetModel();
    int newLength = -1;
    bool ok = false;
    try {
        ok = kv6view::ReadViewFile(path, newLength);
    } catch (const kv::EInOutError&) {
        return 0;
    }
    if (!ok) return 0;
    for (int d = 0; d < 3; ++d) {
        KV_FUZZ_CHECK(JikuKaiNum[d] >= -1 && JikuKaiNum[d] < kMaxAxis);
        for (int i = 0; i <= JikuKaiNum[d]; ++i) KV_FUZZ_CHECK(IsBuildingLength(SpanLen[d][i]));
    }
    KV_FUZZ_CHECK(newLength == 0 || newLength == 1);
    // The frame views size their pictures by the girder depth below the
    // lowest level.
    KV_FUZZ_CHECK(IsBuildingLength(kv6view::nBaseBeamDepth));
    return 0;
}
