#pragma once
// List entries of the name lists: a name, a semicolon and the number of the
// table row the entry stands for ("C1;3").  Combo boxes and lists show the
// name part; members refer to the entry, the entry to the table row.
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace kv {

// Raised when a text that must be a number is not one.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The text before the first ";"; the whole text when it holds none.
QString ListEntryName(const QString& entry);
// The decimal integer after the first ";"; -1 when the entry holds no ";".
// Raises EConvertError when the text after the ";" is no integer.
int ListEntryNumber(const QString& entry);
// The same number without raising: -1 when the entry holds no ";", nothing
// when the text after the ";" is no integer.
std::optional<int> TryListEntryNumber(const QString& entry);
// Index of the first entry whose name part equals the trimmed name exactly
// (case matters); -1 when none.
int FindListEntry(const QStringList& list, const QString& name);
// The table row an entry stands for: its number; -1 when it holds no number
// or the text after the ";" is no integer.
int ListEntryRow(const QString& entry);
// The same, and -1 as well when the number lies outside 0..rows-1.
int ListEntryRow(const QString& entry, int rows);
// The row that item `entry` of a name list stands for; -1 when the item lies
// outside the list, or its entry names no row of 0..rows-1.
int ListEntryRow(const QStringList& names, int entry, int rows);
// The entry text of a name and a row: name + ";" + number.
QString MakeListEntry(const QString& name, int number);

// Strict decimal integer: optional leading blanks, an optional sign, digits,
// nothing after them, within 32 bits.  False when the text is none.
bool ParseInteger(const QString& text, int& value);

} // namespace kv
