/*
 * Turns typed text into checked numbers and turns numbers back into fixed-form text for forms and
 * reports. Typed input passes through one strict scanner: TextToReal and ParseSizeText reach
 * ParseDecimal by way of ParseSingle, which adds the float range, and then set their own lower
 * limits and show the warning. The output side shares WholeText for rounded whole numbers. No
 * state is kept between calls.
 */
#include "common/TextNumbers.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace kv {

// value is written only on success, so a caller's default survives a false return. Trailing blanks
// are refused here; TextToReal strips them before it calls.
bool ParseDecimal(const QString& text, double& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    // Only ASCII is accepted, so the checked text can go to strtod as it is.
    QByteArray num;
    // Reading past the end gives a NUL, which matches no test below, so the scan needs no bounds
    // checks of its own.
    auto at = [&](qsizetype k) -> char16_t { return k < n ? text[k].unicode() : u'\0'; };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (at(i) == u'+' || at(i) == u'-') num.append(static_cast<char>(at(i++)));
    int digits = 0;
    while (isDigit(at(i))) {
        num.append(static_cast<char>(at(i++)));
        ++digits;
    }
    if (at(i) == u'.') {
        num.append('.');
        ++i;
        while (isDigit(at(i))) {
            num.append(static_cast<char>(at(i++)));
            ++digits;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "-" stop
    // here.
    if (digits == 0) return false;
    if (at(i) == u'e' || at(i) == u'E') {
        num.append('e');
        ++i;
        if (at(i) == u'+' || at(i) == u'-') num.append(static_cast<char>(at(i++)));
        if (!isDigit(at(i))) return false;
        while (isDigit(at(i))) num.append(static_cast<char>(at(i++)));
    }
    // Any character left over rejects the whole text, so "12mm" is not read as 12.
    if (i != n) return false;
    const double v = std::strtod(num.constData(), nullptr);
    // An exponent such as 1e999 makes strtod return infinity, which is refused.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

namespace {

// A number that also fits a Single.
bool ParseSingle(const QString& text, float& value) {
    double v = 0;
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined.
    if (!ParseDecimal(text, v) || std::fabs(v) > FLT_MAX) return false;
    value = static_cast<float>(v);
    return true;
}

} // namespace

QString SnowFactorText(int percent) {
    // Dividing by 100.0 keeps the fraction; integer division would turn 70 into 0.
    return percent == 100 ? QString() : FloatToStr(percent / 100.0);
}

QStringList SnowSectionLines(int kind, int unit, int depth, int slope, const QString& longFactor,
                             const QString& shortFactor) {
    if (kind <= 0) return {QStringLiteral("積雪荷重は考慮しない")};
    QStringList lines;
    lines << QStringLiteral("垂直積雪量 : %1cm").arg(depth) + (kind == 2 ? QStringLiteral(" ( 多雪区域 )") : QString());
    lines << QStringLiteral("雪の単位重量 : %1N/㎡/cm").arg(unit);
    // N/m2 per cm times cm gives N/m2, and 0.001 makes it kN/m2: unit 20 and depth 30 print 0.60.
    lines << QStringLiteral("積雪荷重： S = ") + FormatFloat("%7.2f", unit * 0.001 * depth).trimmed() +
                 QStringLiteral("kN/m2");
    // An empty factor text simply drops out, so a factor of 100 percent reads G+P+S.
    if (kind > 1)
        lines << QStringLiteral("( G+P+") + longFactor + QStringLiteral("S による長期の検定および G+P+S と G+P+") +
                     shortFactor + QStringLiteral("S+K による短期の検定を行う )");
    else
        lines << QStringLiteral("( G+P+S による短期の検定を行う )");
    lines << QStringLiteral("屋根勾配による積雪荷重の低減 : ") +
                 (slope != 0 ? QStringLiteral("行う") : QStringLiteral("行わない"));
    return lines;
}

bool TextToReal(const QString& text, bool nonNegative, float& value) {
    value = 0;
    // Only a truly empty text counts as 0; a text of blanks alone is not empty and fails the parse
    // below.
    if (text.isEmpty()) return true;
    // Blanks typed after the number are allowed as well as before it.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    if (!ParseSingle(text.left(end), value) || (nonNegative && value < -0.001f)) {
        ShowWarning(QStringLiteral("正の実数値を入力して下さい"));
        return false;
    }
    return true;
}

bool ParseSizeText(const QString& text, int stars1, int stars2, bool showMessage,
                   std::array<float, 6>& values) {
    values.fill(0.0f);
    std::array<QString, 6> parts;
    int stars = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('*')) {
            ++stars;
            // Stopping at the fifth star keeps stars, the index into parts, within the six
            // entries.
            if (stars == 5) break;
        } else {
            parts[stars].append(ch);
        }
    }
    bool ok = !text.trimmed().isEmpty() && (stars == stars1 || stars == stars2);
    // The loop ends at the first bad part, so values may hold the earlier parts when the result is
    // false. Blanks may precede a part but not follow it: "300* 150" passes and "300 *150" fails.
    for (int k = 0; ok && k <= stars; ++k) {
        float v = 0;
        if (!ParseSingle(parts[k], v) || v < 0.01f)
            ok = false;
        else
            values[k] = v;
    }
    if (!ok && showMessage) ShowWarning(QStringLiteral("データの書式または入力値に誤りがあります"));
    return ok;
}

void PadAnsiText(QString& text, int width) {
    // A width of 3 gives 4 bytes, so "AB" gets two blanks. A negative width leaves no bytes and
    // empties the text.
    const int bytes = width + 1;
    if (bytes <= 0) {
        text.clear();
        return;
    }
    QByteArray a = ToAnsi(text);
    if (a.size() < bytes) a.append(QByteArray(bytes - a.size(), ' '));
    text = FromAnsi(a.left(bytes));
}

void AlignTexts(QString& a, QString& b, int& len) {
    a = a.trimmed();
    b = b.trimmed();
    // Lengths count UTF-16 units, not code page bytes, so a double-byte character counts as one
    // here, unlike in PadAnsiText.
    len = static_cast<int>(std::max(a.size(), b.size()));
    a = a.rightJustified(len, QLatin1Char(' '));
    b = b.rightJustified(len, QLatin1Char(' '));
}

void SetShort(int& counter, int16_t& item, int16_t value) {
    if (item == value) return;
    item = value;
    ++counter;
}

int IncCount(int& n) {
    return ++n;
}

namespace {

// Whole-number text of a rounded double; no "-0", no overflow for large values.
QString WholeText(double v) {
    // Negative zero also compares equal to 0, so this replaces it with plain zero; -0.3 rounds to
    // -0 and must print "0".
    if (v == 0) v = 0;
    return QString::number(v, 'f', 0);
}

} // namespace

QString RealToIntStr(float value) {
    // In the default rounding mode 2.5 gives "2" and 3.5 gives "4".
    return WholeText(std::nearbyint(static_cast<double>(value)));
}

QString RealToStr1(float value) {
    return FormatFloat("%11.1f", value).trimmed();
}

QString FcToStr(bool lightweight, float strength) {
    return (lightweight ? QStringLiteral("Lc") : QStringLiteral("Fc")) + RealToIntStr(strength);
}

QString RealToStr3(float value) {
    if (!(value >= 0.1f)) return QString(); // also a value that is no number
    // Rounding in double removes the error of the float: 1.1f widens to about 1.10000002 and comes
    // back as 1.1, and 1.2346 becomes 1.235.
    return FloatToStr(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

QString StampToStr(int date, int time) {
    const QString d = QString::number(date);
    // Leading zeros are lost in the integer, so 93005 is padded to 093005 before it is cut into
    // 09:30:05.
    const QString t = QString::number(time).rightJustified(6, QLatin1Char('0'));
    return d.mid(0, 4) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.mid(6, 2) + QLatin1Char(' ') +
           t.mid(0, 2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.mid(4, 2);
}

QString WallFormulaText(int kind) {
    if (kind == 1) return QStringLiteral("2.5αAw+0.7(1.0)αAc+0.7αAw'");
    return QStringLiteral("1.8(2.0)αAw+1.8(2.0)αAc");
}

QString NoToStr(int n) {
    if (n < 1) return QString();
    return QLatin1Char('<') + QString::number(n) + QLatin1Char('>');
}

QString CutAnsi(const QString& text, int limit, QString& result) {
    const QByteArray bytes = ToAnsi(text.trimmed());
    // One byte is reserved for the terminator. A limit of 6 leaves 5 bytes, which hold two
    // double-byte characters; a limit of 1 or less leaves none.
    const int room = std::max(limit - 1, 0);
    result = FromAnsi(bytes.size() > room ? CutAnsiBytes(bytes, room) : bytes);
    return result;
}

} // namespace kv
