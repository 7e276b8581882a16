/*
 * Builds and reads texts of the form name;number. The number readers all rest on
 * TryListEntryNumber, which leaves the digits to ParseInteger, and differ in how they report a bad
 * number: an exception, an empty optional or -1. The row lookups that take a row count also check
 * the range, so "C1;3" with 3 rows gives -1.
 */
#include "common/ListEntry.h"

#include <limits>

namespace kv {

QString ListEntryName(const QString& entry) {
    const qsizetype p = entry.indexOf(QLatin1Char(';'));
    return p < 0 ? entry : entry.left(p);
}

int ListEntryNumber(const QString& entry) {
    if (const std::optional<int> value = TryListEntryNumber(entry)) return *value;
    const QString tail = entry.mid(entry.indexOf(QLatin1Char(';')) + 1);
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(tail));
}

std::optional<int> TryListEntryNumber(const QString& entry) {
    const qsizetype p = entry.indexOf(QLatin1Char(';'));
    if (p < 0) return -1;
    int value = 0;
    if (!ParseInteger(entry.mid(p + 1), value)) return std::nullopt;
    return value;
}

int FindListEntry(const QStringList& list, const QString& name) {
    // Only the searched name is trimmed; blanks in an entry's own name part still count.
    const QString key = name.trimmed();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (ListEntryName(list[i]) == key) return static_cast<int>(i);
    return -1;
}

int ListEntryRow(const QString& entry) {
    return TryListEntryNumber(entry).value_or(-1);
}

int ListEntryRow(const QString& entry, int rows) {
    const int row = ListEntryRow(entry);
    return row >= 0 && row < rows ? row : -1;
}

int ListEntryRow(const QStringList& names, int entry, int rows) {
    return entry >= 0 && entry < names.size() ? ListEntryRow(names[entry], rows) : -1;
}

QString MakeListEntry(const QString& name, int number) {
    return name + QLatin1Char(';') + QString::number(number);
}

bool ParseInteger(const QString& text, int& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        // Testing after each digit keeps v from overflowing, however long the text is. One above
        // the maximum is let through because -2147483648 needs it.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    // Reached only on success, so a failed call leaves value as it was.
    value = static_cast<int>(v);
    return true;
}

} // namespace kv
