#include "platform/Text.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdio>
#include <iconv.h>
#include <mutex>

namespace kv {

namespace {

// One converter per direction, opened once; iconv descriptors are not
// shareable between threads, so the conversions are serialised.
struct TConverter {
    iconv_t cd;
    std::mutex lock;
    TConverter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~TConverter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

TConverter& Encoder() {
    static TConverter c("CP932", "UTF-8");
    return c;
}

TConverter& Decoder() {
    static TConverter c("UTF-8", "CP932");
    return c;
}

// Characters typed on Linux that code page 932 only has in another form.
QString MapToCp932Forms(const QString& text) {
    QString s = text;
    for (QChar& ch : s) {
        switch (ch.unicode()) {
        case 0x301C: ch = QChar(0xFF5E); break; // WAVE DASH -> FULLWIDTH TILDE
        case 0x2212: ch = QChar(0xFF0D); break; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
        case 0x2016: ch = QChar(0x2225); break; // DOUBLE VERTICAL LINE -> PARALLEL TO
        case 0x00A2: ch = QChar(0xFFE0); break; // CENT SIGN
        case 0x00A3: ch = QChar(0xFFE1); break; // POUND SIGN
        case 0x00AC: ch = QChar(0xFFE2); break; // NOT SIGN
        case 0x2014: ch = QChar(0x2015); break; // EM DASH -> HORIZONTAL BAR
        default: break;
        }
    }
    return s;
}

// Runs iconv over the whole input; an unconvertible or invalid sequence is
// replaced by `bad` and skipped (`skip` gives the length of the sequence).
template <typename Skip>
QByteArray Convert(TConverter& c, const QByteArray& in, const QByteArray& bad, Skip skip) {
    std::lock_guard<std::mutex> guard(c.lock);
    QByteArray out;
    if (in.isEmpty() || c.cd == reinterpret_cast<iconv_t>(-1)) return out;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char buf[4096];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof(buf);
        size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<int>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut at the end): replace it.
            size_t n = skip(reinterpret_cast<const unsigned char*>(src), srcLeft);
            src += n;
            srcLeft -= n;
            out.append(bad);
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
    size_t n = 1;
    if (p[0] >= 0xF0) n = 4;
    else if (p[0] >= 0xE0) n = 3;
    else if (p[0] >= 0xC0) n = 2;
    return n < left ? n : left;
}

} // namespace

bool IsShiftJisLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QByteArray ToAnsi(const QString& text) {
    return Convert(Encoder(), MapToCp932Forms(text).toUtf8(), QByteArray("?"), Utf8SequenceLength);
}

QString FromAnsi(const QByteArray& bytes) {
    QByteArray utf8 = Convert(Decoder(), bytes, QByteArray("?"), [](const unsigned char* p, size_t left) {
        return (IsShiftJisLeadByte(p[0]) && left >= 2) ? size_t(2) : size_t(1);
    });
    return QString::fromUtf8(utf8);
}

int AnsiLength(const QString& text) { return static_cast<int>(ToAnsi(text).size()); }

QByteArray CutAnsiBytes(const QByteArray& bytes, int maxBytes) {
    if (maxBytes <= 0) return QByteArray();
    // A lead byte left alone at the end (a writer that cut a character in
    // half) is dropped as well: it would be shown as "?".
    const int limit = static_cast<int>(std::min<qsizetype>(bytes.size(), maxBytes));
    int i = 0;
    while (i < limit) {
        int n = IsShiftJisLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + n > limit) break;
        i += n;
    }
    return bytes.left(i);
}

QByteArray ToShiftJisXml(const QString& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            out += "\r\n";
            continue;
        }
        if (c < 0x80) {
            if (c != U'\r') out += static_cast<char>(c);
            continue;
        }
        const QByteArray bytes = ToAnsi(QString::fromUcs4(&c, 1));
        const auto lead = bytes.isEmpty() ? 0u : static_cast<unsigned char>(bytes[0]);
        const bool missing = bytes.isEmpty() || bytes == "?";
        const bool extension = lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA;
        if (missing || extension)
            out += "&#x" + QByteArray::number(static_cast<uint>(c), 16).toUpper() + ';';
        else
            out += bytes;
    }
    return out;
}

namespace {
// An integral double held inside the int range; NaN gives 0.
int Saturate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
} // namespace

int Round(double v) { return Saturate(std::nearbyint(v)); }

int Trunc(double v) { return Saturate(std::trunc(v)); }

QString FormatFloat(const char* format, double v) {
    char buf[128];
    std::snprintf(buf, sizeof(buf), format, v);
    return QString::fromLatin1(buf);
}

QString FormatInt(const char* format, long long v) {
    // Accept "%6d" as written in the screens' formats.
    QByteArray f(format);
    if (f.endsWith('d') && !f.endsWith("lld")) f.insert(f.size() - 1, "ll");
    char buf[128];
    std::snprintf(buf, sizeof(buf), f.constData(), v);
    return QString::fromLatin1(buf);
}

QString FloatToStr(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    double a = std::fabs(v);
    if (a >= 1e15 || a < 1e-4) {
        // Scientific form with the exponent written without padding: 1E-5.
        std::snprintf(buf, sizeof(buf), "%.14E", v);
        QString s = QString::fromLatin1(buf);
        int e = s.indexOf('E');
        QString mant = s.left(e);
        int exp = s.mid(e + 1).toInt();
        if (mant.contains('.')) {
            while (mant.endsWith('0')) mant.chop(1);
            if (mant.endsWith('.')) mant.chop(1);
        }
        return mant + "E" + QString::number(exp);
    }
    std::snprintf(buf, sizeof(buf), "%.15g", v);
    return QString::fromLatin1(buf);
}

} // namespace kv
