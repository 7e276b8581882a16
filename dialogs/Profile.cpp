#include "dialogs/Profile.h"

#include "model/WorkFiles.h"
#include "platform/Text.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace kv6 {

namespace {
QString TextAt(const QByteArray& bytes, int field) {
    const QByteArray part = bytes.mid(field * kProfileTextBytes, kProfileTextBytes);
    const int zero = part.indexOf('\0');
    return kv::FromAnsi(zero >= 0 ? part.left(zero) : part);
}
void PutText(QByteArray& bytes, int field, const QString& text) {
    const QByteArray ansi = kv::CutAnsiBytes(kv::ToAnsi(text.trimmed()), kProfileTextBytes - 2);
    char* p = bytes.data() + field * kProfileTextBytes;
    std::memset(p, 0, kProfileTextBytes);
    std::memcpy(p, ansi.constData(), static_cast<std::size_t>(ansi.size()));
}
} // namespace

void TProfile::InitProfile() {
    strTitle.clear();
    strOwner.clear();
}

bool TProfile::Exists() {
    return QFile::exists(WorkFileName(kProfileFile));
}

void TProfile::ReadProfile() {
    InitProfile();
    QFile f(WorkFileName(kProfileFile));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.read(kProfileBytes);
    strTitle = TextAt(bytes, 0);
    strOwner = TextAt(bytes, 1);
}

bool TProfile::WriteProfile() const {
    const QString name = WorkFileName(kProfileFile);
    QByteArray bytes(kProfileBytes, '\0');
    QFile old(name);
    if (old.open(QIODevice::ReadOnly)) {
        const QByteArray had = old.read(kProfileBytes);
        std::memcpy(bytes.data(), had.constData(), static_cast<std::size_t>(had.size()));
    } else {
        bytes[1150] = 2; // layout version
    }
    PutText(bytes, 0, strTitle);
    PutText(bytes, 1, strOwner);
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace kv6
