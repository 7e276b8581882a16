/*
 * Moves the report fields between memory, the fixed-size W59 record and the registry. ReadProfile
 * takes a file through FromBytes, or builds starting values from the registry defaults when no
 * usable file is there; ToBytes is the reverse and feeds both WriteProfile and DiffersFromFile, so
 * a comparison sees just what a save would write. TextFields() sets the order of the texts for
 * reading, writing and clearing alike. The numbers after the texts are listed separately in
 * FromBytes and ToBytes, which must stay in step.
 */
#include "common/Profile.h"

#include "common/TextNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Text.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace kv {

QString ProfileReadErrorText() {
    return QStringLiteral("「構造計算書の情報」読込み時にエラーが発生しました。一部のデータが失われます。");
}

QString ProfileWriteErrorText() {
    return QStringLiteral("「構造計算書の情報」を保存できませんでした");
}

namespace {

const QString kProfileKisoFirst = QStringLiteral("直接基礎");

// Sequential reader over the bytes of W59 that never reads past their end.
class TProfileReader {
public:
    explicit TProfileReader(const QByteArray& bytes) : fBytes(bytes) {}
    bool Text(QString& out) {
        // A full 51 bytes must remain even when the text is shorter, since the position moves by
        // whole fields.
        if (fPos + kProfileTextBytes > fBytes.size()) return Fail();
        QByteArray part = fBytes.mid(fPos, kProfileTextBytes);
        const qsizetype zero = part.indexOf('\0');
        if (zero >= 0) part.truncate(zero);
        // A field without its zero is taken whole, but never with half a
        // double-byte character at its end.
        out = FromAnsi(CutAnsiBytes(part, kProfileTextBytes));
        fPos += kProfileTextBytes;
        return true;
    }
    bool Int(int32_t& out) {
        if (fPos + 4 > fBytes.size()) return Fail();
        out = qFromLittleEndian<int32_t>(fBytes.constData() + fPos);
        fPos += 4;
        return true;
    }
    bool Single(float& out) {
        if (fPos + 4 > fBytes.size()) return Fail();
        out = qFromLittleEndian<float>(fBytes.constData() + fPos);
        if (!std::isfinite(out)) out = 0; // a damaged number is not shown as one
        fPos += 4;
        return true;
    }

private:
    bool Fail() {
        // Jumping to the end makes a later read fail too, so no field is filled from a wrong
        // offset.
        fPos = fBytes.size();
        return false;
    }
    // A reference, not a copy: the byte array must outlive the reader.
    const QByteArray& fBytes;
    qsizetype fPos = 0;
};

// There is no bounds check; the caller keeps at + 4 within the buffer.
void PutProfileInt(QByteArray& bytes, int at, int32_t v) {
    qToLittleEndian<int32_t>(v, bytes.data() + at);
}
void PutProfileSingle(QByteArray& bytes, int at, float v) {
    qToLittleEndian<float>(v, bytes.data() + at);
}

struct TProfileDefault {
    const char* name;
    QString TProfile::*field;
};
// One table drives both ReadDefaults and WriteDefaults. The names are the registry value names, so
// renaming one cuts it off from the value already stored.
const TProfileDefault kProfileDefaults[] = {
    {"Company2", &TProfile::strCompany2},
    {"Name2", &TProfile::strName2},
    {"Address2", &TProfile::strAddress2},
    {"Phone2", &TProfile::strPhone2},
    {"Company3", &TProfile::strCompany3},
    {"Name3", &TProfile::strName3},
    {"Address3", &TProfile::strAddress3},
    {"Phone3", &TProfile::strPhone3},
    {"User", &TProfile::strUser},
    {"Regist2", &TProfile::strRegist2},
    {"Regist3", &TProfile::strRegist3},
    {"Machine", &TProfile::strMachine},
    {"OS", &TProfile::strOS},
};

} // namespace

// The position in this list is the position in the file: entry i starts at byte 51 * i, so
// strOwner is at 51 and strFuzoku at 1071. Reordering it would make existing files read into the
// wrong fields.
std::array<QString*, kProfileTextCount> TProfile::TextFields() {
    return {&strTitle,    &strOwner,  &strRegist2,  &strRegist3, &strMachine,  &strOS,
            &strCompany2, &strName2,  &strAddress2, &strPhone2,  &strCompany3, &strName3,
            &strAddress3, &strPhone3, &strUser,     &strBasho,   &strYoto,     &strKozoX,
            &strKozoY,    &strKiso,   &strShiage,   &strFuzoku};
}

std::array<const QString*, kProfileTextCount> TProfile::TextFields() const {
    // Reuses the other overload so that the order is written down once. Only addresses are taken
    // here, and they are handed out as pointers to const.
    auto fields = const_cast<TProfile*>(this)->TextFields();
    std::array<const QString*, kProfileTextCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = fields[i];
    return out;
}

void TProfile::InitProfile() {
    for (QString* s : TextFields()) s->clear();
    // Cleared by itself because it is not among TextFields() and has no place in W59.
    strShikichi.clear();
    strKozoX = fKozoFirst;
    strKozoY = fKozoFirst;
    strKiso = kProfileKisoFirst;
    fMenseki1 = fMenseki2 = fTakasa1 = fTakasa2 = fNeire = fSpanX = fSpanY = 0;
    nShubetsu = nZochiku = nSpanX = nSpanY = 0;
}

bool TProfile::FromBytes(const QByteArray& bytes) {
    // Gives the fields that a short file does not reach their starting values instead of those of
    // an earlier read.
    InitProfile();
    TProfileReader r(bytes);
    for (QString* s : TextFields())
        if (!r.Text(*s)) return false;
    for (float* f : {&fMenseki1, &fMenseki2, &fTakasa1, &fTakasa2, &fNeire})
        if (!r.Single(*f)) return false;
    int32_t version = 0, reserved = 0;
    if (!r.Int(nShubetsu) || !r.Int(nZochiku) || !r.Int(version) || !r.Int(reserved)) return false;
    // A version 0 record is complete at 1158 bytes, so the span values keep the 0 from InitProfile
    // and the read still succeeds.
    if (version > 0 && (!r.Int(nSpanX) || !r.Int(nSpanY) || !r.Single(fSpanX) || !r.Single(fSpanY)))
        return false;
    // Before version 2 text slots 3 to 6 held other contents.
    if (version < 2) {
        strRegist2.clear();
        strRegist3.clear();
        strMachine.clear();
        strOS.clear();
    }
    return true;
}

QByteArray TProfile::ToBytes() const {
    // The zero fill supplies the terminator and padding of each text: at most 49 of its 51 bytes
    // are copied over.
    QByteArray bytes(kProfileBytes, '\0');
    int at = 0;
    for (const QString* s : TextFields()) {
        // Trimming happens before the cut, so outer spaces take up no bytes and do not count as a
        // change in DiffersFromFile.
        const QByteArray ansi = CutAnsiBytes(ToAnsi(s->trimmed()), kProfileTextMax);
        std::memcpy(bytes.data() + at, ansi.constData(), static_cast<std::size_t>(ansi.size()));
        at += kProfileTextBytes;
    }
    for (float f : {fMenseki1, fMenseki2, fTakasa1, fTakasa2, fNeire}) {
        PutProfileSingle(bytes, at, f);
        at += 4;
    }
    PutProfileInt(bytes, at, nShubetsu);
    PutProfileInt(bytes, at + 4, nZochiku);
    PutProfileInt(bytes, kProfileVersionAt, kProfileVersion);
    PutProfileInt(bytes, kProfileVersionAt + 4, 0);
    PutProfileInt(bytes, kProfileSpansAt, nSpanX);
    PutProfileInt(bytes, kProfileSpansAt + 4, nSpanY);
    PutProfileSingle(bytes, kProfileSpansAt + 8, fSpanX);
    PutProfileSingle(bytes, kProfileSpansAt + 12, fSpanY);
    return bytes;
}

bool TProfile::Exists(const TProfileSite& site) {
    return site.belongs && !site.path.isEmpty() && QFile::exists(site.path);
}

bool TProfile::DiffersFromFile(const TProfileSite& site, const QByteArray& baseline) const {
    if (!Exists(site)) return true;
    // A given baseline decides alone; the contents of the file are then not read.
    if (!baseline.isEmpty()) return ToBytes() != baseline;
    QFile f(site.path);
    if (!f.open(QIODevice::ReadOnly)) return true;
    return f.readAll() != ToBytes();
}

void TProfile::ReadProfile(const TProfileSite& site) {
    if (!Exists(site)) {
        InitProfile();
        // Must follow InitProfile, which clears the same texts, and precede the next line, which
        // takes the company just read.
        ReadDefaults(site.defaultsKey);
        strOwner = strCompany2;
        return;
    }
    QFile f(site.path);
    QByteArray bytes;
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        // Bytes beyond the known layout are ignored.
        bytes = f.read(kProfileBytes);
        ok = f.error() == QFileDevice::NoError;
        f.close();
    }
    // FromBytes stands first so that it runs even after a failed open or read; with no bytes it
    // leaves the starting values in place.
    if (!FromBytes(bytes) || !ok) ShowWarning(ProfileReadErrorText());
}

bool TProfile::WriteProfile(const TProfileSite& site) const {
    if (site.path.isEmpty()) return false;
    const QByteArray bytes = ToBytes();
    QSaveFile f(site.path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    // The existing file is replaced only here; the earlier returns leave it untouched.
    return f.commit();
}

void TProfile::ReadDefaults(const QString& key) {
    TRegistry reg;
    const bool opened = reg.OpenKeyReadOnly(key);
    for (const TProfileDefault& d : kProfileDefaults)
        this->*d.field = opened ? reg.ReadString(QString::fromLatin1(d.name)) : QString();
}

bool TProfile::WriteDefaults(const QString& key) const {
    TRegistryBatch batch;
    TRegistry reg;
    if (!reg.OpenKey(key, true)) return false;
    bool ok = true;
    // The write stands before "&& ok" below, so one failed value does not keep the following ones
    // from being written.
    for (const TProfileDefault& d : kProfileDefaults)
        if (!(this->*d.field).isEmpty())
            ok = reg.WriteString(QString::fromLatin1(d.name), this->*d.field) && ok;
    // Flush comes first for the same reason: it runs even when a value failed.
    return batch.Flush() && ok;
}

float EditToReal(const QString& text) {
    double v = 0;
    // The limit lies below the largest float, about 3.4e38, so the cast cannot overflow.
    if (!ParseDecimal(text.trimmed(), v) || !std::isfinite(v) || std::fabs(v) > 3.0e38) return 0;
    return static_cast<float>(v);
}

int32_t EditToInt(const QString& text) {
    const double v = static_cast<double>(EditToReal(text));
    // Keeps the value inside the 32-bit range, which ends at 2147483647, before it is rounded.
    if (v > 2.0e9 || v < -2.0e9) return 0;
    return Round(v);
}

} // namespace kv
