// Fuzz target of the archive listing the open-from-archive dialog shows: the
// input is a ZIP archive.  Whatever it holds, the listing ends, every member
// it lists has a name and a date (valid or not), and nothing is read beyond
// the input.
#include "FuzzSupport.h"
#include "platform/ZipFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvfuzz::Root();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return 0;
    kv::TZipFile zip;
    zip.LoadFromStream(buffer);
    KV_FUZZ_CHECK(zip.Count() >= 0);
    for (int i = 0; i < zip.Count(); ++i) {
        const QString name = zip.Name(i);
        (void)name.size();
        (void)zip.DateTime(i);
    }
    bool raised = false;
    try {
        (void)zip.Name(zip.Count());
    } catch (const std::out_of_range&) {
        raised = true;
    }
    KV_FUZZ_CHECK(raised);
    return 0;
}
