/*
 * XORs bytes with a four-byte pattern and applies the same operation to whole files. Each buffer
 * call looks the constant up afresh, in the environment and then in the registry, and mixes it
 * with the caller's key before touching a byte. The file copy reads its source completely into
 * memory, scrambles it there with key 0 and only then opens the target, which is why both may be
 * one file.
 */
#include "platform/Scramble.h"

#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

namespace kv {

std::uint32_t ScrambleConstant() {
    const QByteArray env = qgetenv("KV_SCRAMBLE_KEY");
    if (!env.isEmpty()) {
        bool ok = false;
        const qulonglong v = env.trimmed().toULongLong(&ok, 0);
        // Base 0 lets the prefix choose the notation, so "0x10" is 16. A value above 32 bits is
        // refused, not cut, and the registry is asked instead.
        if (ok && v <= 0xFFFFFFFFull) return std::uint32_t(v);
        qWarning("KV_SCRAMBLE_KEY=%s is not a 32-bit number; it is ignored", env.constData());
    }
    const int stored = ReadRegInt(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup"),
                                  QStringLiteral("ScrambleKey"), int(kDefaultScrambleConstant));
    // The registry holds signed integers, so a constant above 0x7FFFFFFF is stored as a negative
    // number; -1 comes back as 0xFFFFFFFF.
    return std::uint32_t(stored);
}

std::uint32_t ScramblePattern(std::int32_t key) {
    const std::uint32_t constant = ScrambleConstant();
    const std::uint32_t k = std::uint32_t(key);
    // A key equal to the constant would XOR to 0 and leave the text readable. With the default
    // constant, key 1 gives 0x3CA5569A.
    return k == 0 || k == constant ? constant : k ^ constant;
}

void ScrambleBuffer(void* buffer, int count, std::int32_t key) {
    if (!buffer || count <= 0) return;
    const std::uint32_t pattern = ScramblePattern(key);
    // Shifts fix the byte order whatever the processor; the default constant gives 9B 56 A5 3C.
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(pattern), static_cast<unsigned char>(pattern >> 8),
        static_cast<unsigned char>(pattern >> 16), static_cast<unsigned char>(pattern >> 24)};
    auto* p = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < count; ++i) p[i] ^= bytes[i % 4];
}

void ScrambleBuffer(QByteArray& bytes, std::int32_t key) {
    if (bytes.size() > 0x7FFFFFFF) return;
    ScrambleBuffer(bytes.data(), int(bytes.size()), key);
}

bool CopyFileScrambled(const QString& source, const QString& target, QString* error) {
    const QFileInfo sourceInfo(source), targetInfo(target);
    // Decided before anything is written. Both must exist, because the canonical path of a missing
    // file is empty and two empty paths would compare equal.
    const bool sameFile = sourceInfo.exists() && targetInfo.exists() &&
                          sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath();
    // When source and target are one file it is kept on failure, since it is the only copy.
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        // A failed copy leaves no target, as if it had been deleted first.
        if (!sameFile && (QFileInfo(target).isFile() || QFileInfo(target).isSymLink())) QFile::remove(target);
        return false;
    };

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(source, in.errorString()));
    const qint64 size = in.size();
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || bytes.size() != size)
        return fail(QStringLiteral("%1: short read").arg(source));
    in.close();
    if (bytes.size() > 0x7FFFFFFF) return fail(QStringLiteral("%1: too large").arg(source));
    ScrambleBuffer(bytes, 0);

    // A link at the target is replaced, never written through.
    if (!sameFile && targetInfo.isSymLink()) QFile::remove(target);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("%1: %2").arg(target, out.errorString()));
    if (out.write(bytes) != bytes.size() || !out.commit())
        return fail(QStringLiteral("%1: %2").arg(target, out.errorString()));
    return true;
}

} // namespace kv
