#pragma once
// Number reading shared by the input dialogs' form states: typed reals by
// TextToReal, scaled into SmallInt items with a range check, so that a value
// too large for its item is refused instead of wrapping.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class QPushButton;
class QTreeWidget;
class QStackedWidget;

namespace kv {

// Whole-number check of a typed value: 0 when an error was already found,
// for an empty text and for "0"; a text that is no whole number or a
// negative one shows "正の整数値を入力して下さい", one above 30000 shows
// "入力できる最大値は30000です", and both set error.
int CheckIntValue(const QString& text, bool& error);

// Real check of a typed value, as the beam dialogs of both editions read
// their edits: value 0 and true for an empty text or when error is already
// set (an empty edit means 0, and only the first error of a pass is
// reported); a text that is no number (with nonNegative, also a negative
// one) shows "正の実数値を入力して下さい", a value beyond +-30000 shows
// "入力できる最大値は30000です"; both set error and give false.
bool CheckRealValue(const QString& text, float& value, bool& error, bool nonNegative = false);

} // namespace kv

namespace kv::dlg {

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

// Named controls of the tree-and-pages dialogs, owned by parent.
QLineEdit* NewEdit(QWidget* parent, const char* name, int maxWidth);
QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items);
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text);
// Chooses item i of the combo, the first when it has no item i.
void SetIndex(QComboBox* combo, int i);
// The items of the combo, set again only when their number differs.
void SetChoices(QComboBox* combo, const QStringList& items);
// A label that acts as a link (MakeLink).
QLabel* NewLink(QWidget* parent, const char* name, const char* text, std::function<void()> fn);
// One group of radio buttons named <name>0, <name>1, ...; out[i] is button i.
QButtonGroup* NewRadios(QWidget* parent, QRadioButton** out, const char* name,
                        std::initializer_list<const char*> texts);
// The control makers of a dialog's pages: every control a child of parent.
struct TMaker {
    QWidget* parent;
    QLineEdit* edit(const char* name) const; // NewEdit, 100 wide at most
    QComboBox* combo(const char* name, const QStringList& items) const;
    QCheckBox* check(const char* name, const char* text) const;
    template <class TArray>
    void radios(TArray& arr, const char* name, std::initializer_list<const char*> texts) const {
        NewRadios(parent, arr.data(), name, texts);
    }
    QLabel* label(const char* text) const;
    QLabel* link(const char* name, const char* text, std::function<void()> fn) const;
    // A plain edit of up to maxLength characters (0: no limit).
    QLineEdit* text(const char* name, int maxLength = 0) const;
    // An editable combo with suggested items.
    QComboBox* freeCombo(const char* name, const QStringList& items) const;
    static void addAll(QFormLayout* form, std::initializer_list<QWidget*> widgets);
};
// The bottom row of a dialog: "OK" (default, OKBtn) and the cancel button
// (CancelBtn, captioned cancelText) at the right; the buttons are handed back.
QHBoxLayout* NewOkCancelRow(QWidget* parent, const QString& cancelText, QPushButton*& ok,
                            QPushButton*& cancel);
// The same row with both captions given and the buttons named BtnOk (the
// default) and BtnCancel.
QHBoxLayout* NewButtonRow(QWidget* parent, const QString& okText, const QString& cancelText, QPushButton*& ok,
                          QPushButton*& cancel);
// One page with a form layout in pages for every name (the page's object
// name); the layouts in page order.
std::vector<QFormLayout*> NewFormPages(QStackedWidget* pages, std::span<const char* const> names);

} // namespace kv::dlg
