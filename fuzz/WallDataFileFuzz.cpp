// Fuzz target of the wall-type data file reader.  Any input is refused (the
// model as it was), read with one of the two damage outcomes, or read whole;
// every count stays inside its table; the source file is never written; and
// a building that was read saves and reads back.
#include "FuzzSupport.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

namespace {

QByteArray WallBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void FreshWallWorkFolder() {
    const QString folder = kvfuzz::Root() + QStringLiteral("/wallwork");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    kvw2::strWorkDir = folder;
    kvw2::strWorkBase = folder + QStringLiteral("/KVE1");
    kvw2::strCommentFile = kvw2::strWorkBase + QStringLiteral("_0.txt");
    kvw2::strCommentSave = kvw2::strWorkBase + QStringLiteral("_2.txt");
}

void CheckWallModel() {
    using namespace kvw2;
    KV_FUZZ_CHECK(nKaiFileVer == kWallDataVersion);
    KV_FUZZ_CHECK(JikuKaiNum[0] >= 0 && JikuKaiNum[0] < kMaxAxis);
    KV_FUZZ_CHECK(JikuKaiNum[1] >= 0 && JikuKaiNum[1] < kMaxAxis);
    KV_FUZZ_CHECK(JikuKaiNum[2] >= 0 && JikuKaiNum[2] < kMaxFloor);
    KV_FUZZ_CHECK(nMsg >= 0 && nMsg < kMsgCount);
    KV_FUZZ_CHECK(nFootBMax >= 0 && nFootBMax < kFootBCount);
    KV_FUZZ_CHECK(nSubBeamList >= -1 && nSubBeamList < kListCount);
    KV_FUZZ_CHECK(nSlabList >= -1 && nSlabList < kListCount);
    KV_FUZZ_CHECK(nWallList1 < kWallList1Rows && nWallList2 < kWallList2Rows);
    KV_FUZZ_CHECK(nWallBeam == 0 || static_cast<int>(WallBeamData.size()) == nWallBeam + 1);
    KV_FUZZ_CHECK(nWallCol == 0 || static_cast<int>(WallColData.size()) == nWallCol + 1);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        try {
            LoadFloor(f, 1);
        } catch (const kv::EInOutError&) {
            KV_FUZZ_CHECK(!"a floor file of the document does not read back");
        }
        // Member loads numbered and counted as the lists, the report and the
        // load shapes hold (an entry beyond them is mended when read).
        for (int m = 0; m <= nMemberLoad && m < static_cast<int>(MemberLoad.size()); ++m)
            KV_FUZZ_CHECK(kv::MemberLoadFits(MemberLoad[static_cast<std::size_t>(m)]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvfuzz::Root();
    // The beam table as the program sizes it when it starts: without it
    // every floor with a beam reads as damaged.
    kvw2::nMaxBeam = kvw2::kDefaultMaxBeam;
    kvw2::GrowBeamCapacity(0);
    FreshWallWorkFolder();
    kvw2::ResetModelTables(0);
    kvw2::nKaiFileVer = kvw2::kWallDataVersion;
    kvw2::WriteFloorFile(0);

    const QString doc = kvfuzz::Root() + QStringLiteral("/doc.kvw");
    kvfuzz::PutFile(doc, data, size);
    const QByteArray source = WallBytes(doc);
    const kvw2::TReadResult r = kvw2::ReadDataFileResult(doc);
    KV_FUZZ_CHECK(WallBytes(doc) == source);
    CheckWallModel();
    if (r == kvw2::TReadResult::Refused || r == kvw2::TReadResult::Damaged) return 0;

    const QString again = kvfuzz::Root() + QStringLiteral("/again.kvw");
    bool saved = true;
    try {
        kvw2::WriteDataFile(again);
    } catch (const kv::EInOutError& e) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(e.Message()));
        saved = false;
    }
    KV_FUZZ_CHECK(saved);
    FreshWallWorkFolder();
    kvw2::WriteFloorFile(0);
    KV_FUZZ_CHECK(kvw2::ReadDataFileResult(again) == kvw2::TReadResult::Read);
    CheckWallModel();
    return 0;
}
