// Fuzz target of the settings store.  Any file is either read or moved
// aside (never emptied in place); every value read can be read again after
// another program's write, which keeps every value it did not change.
#include "FuzzSupport.h"
#include "platform/Registry.h"

#include <QMap>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = kvfuzz::Root();
    for (const QString& name : QDir(root).entryList(QDir::Files | QDir::Hidden)) QFile::remove(root + "/" + name);
    const QString path = root + QStringLiteral("/registry.ini");
    kvfuzz::PutFile(path, data, size);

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
