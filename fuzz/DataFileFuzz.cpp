// Fuzz target of the building data file reader.  Any input is either
// refused (an empty building remains) or read into a model whose tables
// hold their counts; the source file is never written; a model that was read
// can be numbered and framed as a run begins; and it can be saved and the
// saved document is read again.
#include "FuzzSupport.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

using namespace kv6;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CheckModel() {
    KV_FUZZ_CHECK(nKaiFileVer == kFloorLayoutVersion);
    KV_FUZZ_CHECK(JikuKaiNum[0] >= 1 && JikuKaiNum[0] < kMaxAxis);
    KV_FUZZ_CHECK(JikuKaiNum[1] >= 1 && JikuKaiNum[1] < kMaxAxis);
    KV_FUZZ_CHECK(JikuKaiNum[2] >= 0 && JikuKaiNum[2] < kMaxFloor);
    KV_FUZZ_CHECK(nMsg >= 0 && nMsg <= 100);
    KV_FUZZ_CHECK(nBaseList >= 0 && nBaseList <= 20);
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        KV_FUZZ_CHECK(kvfuzz::LoadsFloor(f));
        // Member loads the report and the load terms can take.
        for (const kv::BeamLoad& m : MemberLoad) KV_FUZZ_CHECK(kv::MemberLoadFits(m));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvfuzz::Root();
    kvfuzz::FreshWorkFolder();
    ResetHooks() = ResetModelHooks{};
    DataFileHooks() = TDataFileHooks{};
    ResetModel(0);
    SaveFloorFile(0);

    const QString doc = kvfuzz::Root() + QStringLiteral("/doc.kve");
    kvfuzz::PutFile(doc, data, size);
    const QByteArray source = Bytes(doc);
    const bool read = ReadDataFile(doc);
    KV_FUZZ_CHECK(Bytes(doc) == source);
    CheckModel();
    if (!read) return 0;

    // A run starts by numbering the members and building the frames: every
    // row the floors refer to must be one they hold.
    try {
        NumberMembers();
        MakeFrames();
    } catch (const kv::EInOutError&) {
    }
    CheckModel();

    // What was read is saved and read back.
    const QString again = kvfuzz::Root() + QStringLiteral("/again.kve");
    bool saved = true;
    try {
        WriteDataFile(again);
    } catch (const kv::EInOutError& e) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(e.Message()));
        saved = false;
    }
    KV_FUZZ_CHECK(saved);
    kvfuzz::FreshWorkFolder();
    KV_FUZZ_CHECK(ReadDataFile(again));
    CheckModel();
    return 0;
}
