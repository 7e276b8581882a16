#pragma once
// Number and text helpers shared by the dialogs, the views and the report of
// both editions: validated conversion of typed numbers and section sizes,
// fixed-width texts, the guarded item update of the editing commands, and
// the number texts that both editions print alike.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kv {

// Strict decimal number: optional leading blanks, an optional sign, digits
// with an optional decimal point and an optional exponent, nothing after it.
bool ParseDecimal(const QString& text, double& value);

// Typed real number.  value is 0 first; an empty text gives true.  A text
// that is no number, or (with nonNegative) a value below -0.001, shows
// "正の実数値を入力して下さい" and gives false.
bool TextToReal(const QString& text, bool nonNegative, float& value);

// Section size text such as "H*B*tw*tf".  The text must hold stars1 or
// stars2 "*" separators (at most five are read); every part must be a
// number of at least 0.01.  values[0..5] are cleared first and receive the
// parts.  An invalid text shows "データの書式または入力値に誤りがあります"
// when showMessage is set and gives false.
bool ParseSizeText(const QString& text, int stars1, int stars2, bool showMessage,
                   std::array<float, 6>& values);

// Makes text exactly width + 1 bytes of code page 932: padded with blanks or
// cut (a double-byte character at the cut is split).
void PadAnsiText(QString& text, int width);

// Trims both texts and pads the shorter with leading blanks to the length of
// the longer; len is that common length.
void AlignTexts(QString& a, QString& b, int& len);

// The snow load factor of the load combinations, given in percent: 70 gives
// "0.7"; 100 (the whole snow load) gives the empty text, so that the
// combination reads "G + P + S".
QString SnowFactorText(int percent);

// The lines of the snow-load section "4.4.1" below its headings, from the
// snow kind (0 or less none, 1 ordinary, 2 heavy-snow region), the unit weight
// (N/m2 per cm), the vertical depth (cm), the roof-slope reduction (not 0 =
// applied) and the long- and short-term factor texts (SnowFactorText).
QStringList SnowSectionLines(int kind, int unit, int depth, int slope, const QString& longFactor,
                             const QString& shortFactor);

// Stores value in item only when it differs, and then raises counter by 1,
// so re-entering an unchanged value marks nothing as changed.
void SetShort(int& counter, int16_t& item, int16_t value);

// Raises n by 1 and returns the new value.
int IncCount(int& n);

inline int BoolToInt(bool b) {
    return b ? 1 : 0;
}
inline bool IntToBool(int i) {
    return i != 0;
}

// The value rounded to the nearest integer (halves to even), in decimal.
QString RealToIntStr(float value);
// "%11.1f" without the surrounding blanks.
QString RealToStr1(float value);
// Concrete strength: "Lc" for lightweight concrete, else "Fc", then the
// strength rounded to an integer.
QString FcToStr(bool lightweight, float strength);
// Rounded to three decimals in the shortest form ("2", "1.25"); empty below 0.1.
QString RealToStr3(float value);
// Date yyyymmdd and time hhmmss as "yyyy/mm/dd hh:mm:ss".
QString StampToStr(int date, int time);
// Wall-quantity formula of the report: kind 1 the first formula, any other
// kind the second.
QString WallFormulaText(int kind);
// "<n>"; empty below 1.
QString NoToStr(int n);

// The text, trimmed, cut so that it fits an ANSI (code page 932) field of
// limit bytes with its terminator: at most limit - 1 bytes, never half a
// double-byte character.  Also stored in result.
QString CutAnsi(const QString& text, int limit, QString& result);

} // namespace kv
