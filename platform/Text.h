#pragma once
// Code page 932 text, rounding and the printf-style number texts used by the
// screens, files and the report.
#include <QByteArray>
#include <QString>

namespace kv {

// QString <-> code page 932.  Characters that Linux input methods produce but
// code page 932 lacks (WAVE DASH, MINUS SIGN, ...) are first mapped to their
// code page 932 forms; a character with no code page 932 form becomes "?".
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
// Bytes of a text in code page 932.
int AnsiLength(const QString& text);
// Whether a byte of code page 932 bytes starts a double-byte character.
bool IsShiftJisLeadByte(unsigned char b);
// Cuts code page 932 bytes to at most maxBytes without splitting a
// double-byte character.
QByteArray CutAnsiBytes(const QByteArray& bytes, int maxBytes);
// Code page 932 bytes of an XML text declared as Shift_JIS, its lines ended
// by CR LF: a character that Shift_JIS lacks (the code page's own additions,
// whose lead bytes are 0x87, 0xED, 0xEE and 0xFA to 0xFC, such as circled
// digits and Roman numerals, and any character code page 932 has no form
// for) is written as its character reference "&#xHHHH;", so that every
// Shift_JIS reader takes the file.  Such characters may stand only where a
// reference is allowed: in element texts and attribute values.
QByteArray ToShiftJisXml(const QString& text);

// Nearest integer, halves to the even one.  Both hold values beyond the int
// range at its limits and give 0 for NaN, so that a damaged number can never
// overflow the conversion.
int Round(double v);
// Toward zero.
int Trunc(double v);

// printf-style text of one number, as the screens and the report print them
// ("%8.1f", "%4.2f", "%6d", "%.0f").
QString FormatFloat(const char* format, double v);
QString FormatInt(const char* format, long long v);
// The shortest text of a number: up to 15 significant digits, no trailing
// zeros, no exponent for ordinary magnitudes ("2", "1.25", "0.001").
QString FloatToStr(double v);

} // namespace kv
