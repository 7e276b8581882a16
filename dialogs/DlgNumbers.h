#pragma once
// Number reading shared by the input dialogs' form states: typed reals by
// TextToReal, scaled into SmallInt items with a range check, so that a value
// too large for its item is refused instead of wrapping.
#include <QString>
#include <cstdint>
#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QTreeWidget;
class QStackedWidget;

namespace kv6::dlg {

// "値が適用範囲内にありません"
QString RangeMessage();

// Typed real; false after TextToReal has shown its message.
bool ReadReal(const QString& text, bool nonNegative, float& v);

// v as a SmallInt; false with RangeMessage shown when it does not fit.
bool FitShort(double v, int16_t& out);
// Integer (32-bit) variant.
bool FitInt(double v, int32_t& out);

// The stored integer forms of a typed value.
double Rounded(float v, double factor);               // Round(v x factor)
double Truncated(float v, double factor, double add); // Trunc(v x factor + add)

// The value rounded to n decimals, printed without trailing zeros.
QString DecimalText(double v, int decimals);

// Makes a label act as a link: fn runs on a click while it is enabled.
void MakeLink(QLabel* label, std::function<void()> fn);

// Lays out a dialog of tree-chosen pages: the tree left of the pages, "OK"
// (default) and "キャンセル" at the bottom right; the buttons are handed back.
void LayoutTreePages(QDialog* dlg, QTreeWidget* tree, QStackedWidget* pages, QPushButton*& ok,
                     QPushButton*& cancel);

} // namespace kv6::dlg
