// Fuzz target of the settings store.  Any file is either read or moved
// aside (never emptied in place); every value read can be read again after
// another program's write, which keeps every value it did not change.  The
// viewer's settings read from it are kept to what its dialogs can set.
#include "FuzzSupport.h"
#include "common/PrintRanges.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "platform/Registry.h"
#include "viewer/ViewFile.h"

#include <QMap>
#include <cmath>

namespace {

// Every value of every key below path, as "key|name" -> typed text.
void Collect(const QString& path, int depth, QMap<QString, QString>& out) {
    if (depth > 8 || out.size() > 2000) return;
    for (const QString& name : kv::RegValueNames(path)) {
        const QString key = path.toCaseFolded() + QLatin1Char('|') + name.toCaseFolded();
        if (kv::RegValueExists(path, name))
            out[key] = QStringLiteral("i%1 s%2 b%3")
                           .arg(kv::ReadRegInt(path, name, -7))
                           .arg(kv::ReadRegString(path, name, QStringLiteral("-")),
                                QString::fromLatin1(kv::ReadRegBinary(path, name, "-").toHex()));
    }
    for (const QString& sub : kv::RegSubKeyNames(path))
        Collect(path.isEmpty() ? sub : path + QLatin1Char('\\') + sub, depth + 1, out);
}

// The viewer's settings as it reads them at its start: the member tables'
// sizes and the print settings inside their dialogs' ranges whatever the
// store holds.
void CheckViewerSettings() {
    kv6view::TViewSettings v;
    kv6view::LoadSettings(v);
    KV_FUZZ_CHECK(kv6::nMaxCol >= 0 && kv6::nMaxCol <= kv6::kMaxMemberCapacity);
    KV_FUZZ_CHECK(kv6::nMaxBeam >= 0 && kv6::nMaxBeam <= kv6::kMaxMemberCapacity);
    for (int pt : {v.nFontSize, v.nSmallFontSize}) KV_FUZZ_CHECK(pt == kv::ClampPrintFont(pt));
    for (int mm : {v.nLeftMargin, v.nTopMargin}) KV_FUZZ_CHECK(mm == kv::ClampPrintMargin(mm));
    KV_FUZZ_CHECK(std::isfinite(v.PrnScale1) && v.PrnScale1 == kv::ClampPrintScale(v.PrnScale1));
    KV_FUZZ_CHECK(v.nLineSpace == kv::ClampPrintIndex(v.nLineSpace, 2));
    KV_FUZZ_CHECK(v.nPlanAxis == kv::ClampPrintIndex(v.nPlanAxis, 3));
    KV_FUZZ_CHECK(v.nNormalLine == kv::ClampPrintIndex(v.nNormalLine, 5));
    KV_FUZZ_CHECK(v.nBoldLine == kv::ClampPrintIndex(v.nBoldLine, 5));
    KV_FUZZ_CHECK(v.nFrameWall == kv::ClampPrintIndex(v.nFrameWall, 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = kvfuzz::Root();
    for (const QString& name : QDir(root).entryList(QDir::Files | QDir::Hidden)) QFile::remove(root + "/" + name);
    const QString path = root + QStringLiteral("/registry.ini");
    kvfuzz::PutFile(path, data, size);

    CheckViewerSettings();
    QMap<QString, QString> before;
    Collect(QString(), 0, before);
    const bool written = kv::WriteRegInt(QStringLiteral("\\Software\\Fuzz"), QStringLiteral("Written"), 12345);
    KV_FUZZ_CHECK(written);
    KV_FUZZ_CHECK(kv::ReadRegInt(QStringLiteral("Software\\Fuzz"), QStringLiteral("Written"), 0) == 12345);
    QMap<QString, QString> after;
    Collect(QString(), 0, after);
    after.remove(QStringLiteral("software\\fuzz|written"));
    before.remove(QStringLiteral("software\\fuzz|written"));
    if (before.size() <= 2000 && after.size() <= 2000) KV_FUZZ_CHECK(before == after);
    return 0;
}
