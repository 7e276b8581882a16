/*
 * Formats the numbers and tags of the echo files and guards the writing of a whole file. The
 * scaled form passes through EchoReal, so both follow one notation. WriteEchoFile opens the file,
 * lets the caller's body fill it and closes it; an exception from any of these steps leads to one
 * cleanup and is then rethrown.
 */
#include "common/EchoRecords.h"

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstdio>

namespace kv {

QString EchoReal(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also catches negative zero, which would otherwise be written with a sign.
    if (v == 0) return QStringLiteral("0");
    // 15 significant digits, rounded once: "d.dddddddddddddde±x".
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.14e", std::fabs(v));
    const QByteArray s(buf);
    const int e = static_cast<int>(s.indexOf('e'));
    const int exp = s.mid(e + 1).toInt();
    // Drops the point, leaving 15 digits with the point implied after the first.
    QByteArray digits = s.left(1) + s.mid(2, e - 2);
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);

    QByteArray out = v < 0 ? QByteArray("-") : QByteArray();
    // The exponent is read after rounding, so 999999999999999.9 has become 1 with exponent 15 and
    // is written "1E15".
    if (exp < -5 || exp >= 15) {
        out += digits.left(1);
        if (digits.size() > 1) out += '.' + digits.mid(1);
        out += 'E' + QByteArray::number(exp);
    } else if (exp >= 0) {
        // 1500 has digits "15" and exponent 3, so two zeros are added; 12.5 has "125" and 1,
        // giving "12" and ".5".
        QByteArray whole = digits.left(exp + 1);
        whole += QByteArray(exp + 1 - whole.size(), '0');
        out += whole;
        if (digits.size() > exp + 1) out += '.' + digits.mid(exp + 1);
    } else {
        // 0.015 has digits "15" and exponent -2, so one zero goes between the point and the
        // digits.
        out += "0." + QByteArray(-exp - 1, '0') + digits;
    }
    return QString::fromLatin1(out);
}

QString EchoScaled(long long v, int divisor) {
    return EchoReal(static_cast<double>(v) / divisor);
}

QString BarCountText(int a) {
    // div and mod truncate toward zero, as the packed counts are read.
    if (a % 100 == 0) return QString::number(a / 100);
    // Both parts carry the sign: -402 gives "-4/-2".
    return QString::number(a / 100) + QLatin1Char('/') + QString::number(a % 100);
}

void WriteEchoFile(TBinaryFile& file, const QString& path, int32_t& lineCount,
                   const std::function<void()>& body) {
    lineCount = 0;
    try {
        file.SetCheck(TIOCheck::Raise);
        file.CreateAtomic(path);
        body();
        // The echo is replaced only here, by the complete file.
        if (!file.Close()) throw EInOutError(file.IOResult(), file.IOErrorText(), path);
    } catch (...) {
        file.Cancel();
        // The earlier echo goes too, even when the failure came before body ran.
        if (!path.isEmpty()) QFile::remove(path);
        lineCount = 0;
        throw;
    }
}

QString EchoListTag(const char* name, int count) {
    return QStringLiteral("<%1 Count=\"%2\">").arg(QLatin1String(name)).arg(count);
}

QString EchoEndTag(const char* name) {
    return QStringLiteral("</%1>").arg(QLatin1String(name));
}

} // namespace kv
