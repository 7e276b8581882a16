/*
 * Turns text typed into dialog edits into range-checked numbers, and builds the named controls,
 * button rows and scrolling pages of such dialogs. CheckIntValue and CheckRealValue share an error
 * flag across a pass of fields: once it is set, later calls give 0 without another message. In
 * kv::dlg the steps fit together as a chain: ReadReal parses, Rounded or Truncated scales, and
 * FitShort or FitInt refuses what the integer type cannot hold. The builders tie their widgets to
 * a Qt parent, which deletes them, while a button row still has to be put into a layout by the
 * caller.
 */
#include "common/gui/DlgNumbers.h"

#include "common/TextNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <cmath>
#include <limits>

namespace kv {

namespace {
const QString kNotWhole = QStringLiteral("正の整数値を入力して下さい");
const QString kTooLarge = QStringLiteral("入力できる最大値は30000です");
// The limit is also written out in kTooLarge and as literals in CheckRealValue, so a change here
// has to be made there too.
constexpr int kMaxWhole = 30000;
} // namespace

// The result 0 is ambiguous: it stands for an empty text, a typed zero and a refused text alike,
// so the caller has to look at error to tell them apart.
int CheckIntValue(const QString& text, bool& error) {
    if (error) return 0;
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("0")) return 0;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    // A sign with no digit after it is refused here; the loop below would not run and would let it
    // pass as 0.
    if (i >= t.size()) {
        ShowWarning(kNotWhole);
        error = true;
        return 0;
    }
    // Once above the largest value the number stays above it, so that a
    // long run of digits cannot overflow.
    int value = 0;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            ShowWarning(kNotWhole);
            error = true;
            return 0;
        }
        // "30000" ends at exactly 30000 and passes. "300001" reaches 300000 at its sixth digit
        // less one step: from 30000 one more digit is still taken, after which further digits are
        // only checked for being digits.
        if (value <= kMaxWhole) value = value * 10 + (ch.unicode() - '0');
    }
    // The sign is judged only after all digits are read, so "-0" counts as 0 while "-5" is
    // refused.
    if (negative && value != 0) {
        ShowWarning(kNotWhole);
        error = true;
        return 0;
    }
    if (value > kMaxWhole) {
        ShowWarning(kTooLarge);
        error = true;
        return 0;
    }
    return value;
}

// True does not mean that the pass is free of errors, because a call with error already set also
// returns true. The value is cleared first, so it is 0 on each failing path as well.
bool CheckRealValue(const QString& text, float& value, bool& error, bool nonNegative) {
    value = 0;
    const QString t = text.trimmed();
    if (t.isEmpty() || error) return true;
    float v = 0;
    if (!TextToReal(t, nonNegative, v)) {
        error = true;
        return false;
    }
    if (v > 30000.0f || v < -30000.0f) {
        ShowWarning(kTooLarge);
        error = true;
        return false;
    }
    value = v;
    return true;
}

} // namespace kv

namespace kv::dlg {

QString RangeMessage() {
    return QStringLiteral("値が適用範囲内にありません");
}

bool ReadReal(const QString& text, bool nonNegative, float& v) {
    return kv::TextToReal(text.trimmed(), nonNegative, v);
}

// The range is tested before the fraction is cut off, so 32767.4 is refused although its whole
// part would fit. The test has to come before the cast, since converting a double outside the
// target's range is undefined in C++. On failure out keeps its old content.
bool FitShort(double v, int16_t& out) {
    if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() ||
        v > std::numeric_limits<int16_t>::max()) {
        kv::ShowWarning(RangeMessage());
        return false;
    }
    out = static_cast<int16_t>(v);
    return true;
}

bool FitInt(double v, int32_t& out) {
    if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max()) {
        kv::ShowWarning(RangeMessage());
        return false;
    }
    // The cast drops the fraction, 12.9 becoming 12, so a value that should be rounded has to go
    // through Rounded first.
    out = static_cast<int32_t>(v);
    return true;
}

double Rounded(float v, double factor) {
    const double x = static_cast<double>(v) * factor;
    // An infinite, NaN or very large product skips kv::Round and is returned as it is, leaving the
    // refusal to the Fit functions: 3.0e9 comes back unchanged and FitInt then reports it.
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9) return x;
    return kv::Round(x);
}

// The addend goes in after scaling and before the cut: 1.234 with factor 100 and add 0.5 gives
// about 123.9, which is cut to 123.
double Truncated(float v, double factor, double add) {
    const double x = static_cast<double>(v) * factor + add;
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9) return x;
    return kv::Trunc(x);
}

QString DecimalText(double v, int decimals) {
    const double p = std::pow(10.0, decimals);
    // Rounds by shifting the decimal point: 2.345 with one decimal becomes 23.45, then 23, then
    // 2.3.
    double r = std::round(v * p) / p;
    // Negative zero compares equal to 0.0, so -0.04 with one decimal, which rounds to -0.0, is
    // replaced by plain zero here.
    if (r == 0.0) r = 0.0; // no "-0"
    return kv::FloatToStr(r);
}

namespace {
class TLinkFilter : public QObject {
public:
    // The label is the filter's parent, so the filter and the captured fn live exactly as long as
    // the label does.
    TLinkFilter(QLabel* label, std::function<void()> fn)
        : QObject(label), fLabel(label), fFn(std::move(fn)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == fLabel && event->type() == QEvent::MouseButtonRelease && fLabel->isEnabled() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            fFn();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* fLabel;
    std::function<void()> fFn;
};
} // namespace

// On a second call for the same label the newer fn takes over, because Qt runs the last installed
// filter first and that filter consumes the click.
void MakeLink(QLabel* label, std::function<void()> fn) {
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("QLabel:enabled { color: blue; text-decoration: underline; }"));
    label->installEventFilter(new TLinkFilter(label, std::move(fn)));
}

// The dialog must not have a layout yet, as Qt refuses a second one. The buttons' clicked signals
// are not connected here.
void LayoutTreePages(QDialog* dlg, QTreeWidget* tree, QStackedWidget* pages, QPushButton*& ok,
                     QPushButton*& cancel) {
    ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName("BtnOk");
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("キャンセル"), dlg);
    cancel->setObjectName("BtnCancel");
    auto* body = new QHBoxLayout;
    body->addWidget(tree);
    body->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(dlg);
    all->addLayout(body);
    all->addLayout(buttons);
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int maxWidth) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(maxWidth);
    return e;
}

QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

// An empty combo stays without a choice, since it has no item 0 to fall back on.
void SetIndex(QComboBox* combo, int i) {
    combo->setCurrentIndex(i >= 0 && i < combo->count() ? i : 0);
}

void SetChoices(QComboBox* combo, const QStringList& items) {
    // Leaving early keeps the user's current choice; a refill loses it, so an index has to be set
    // after this call, not before.
    if (combo->count() == items.size()) return;
    combo->clear();
    combo->addItems(items);
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLabel* NewLink(QWidget* parent, const char* name, const char* text, std::function<void()> fn) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    MakeLink(l, std::move(fn));
    return l;
}

// The array out needs room for as many pointers as there are texts. The separate group keeps
// several sets of radios under one parent from switching each other off.
QButtonGroup* NewRadios(QWidget* parent, QRadioButton** out, const char* name,
                        std::initializer_list<const char*> texts) {
    auto* group = new QButtonGroup(parent);
    int i = 0;
    for (const char* t : texts) {
        auto* r = new QRadioButton(QString::fromUtf8(t), parent);
        r->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
        // Without an explicit id Qt assigns negative ones, so checkedId() is not the button's
        // index; the position in out is.
        group->addButton(r);
        out[i++] = r;
    }
    return group;
}

namespace {

QHBoxLayout* ButtonRow(QWidget* parent, const QString& okText, const char* okName, const QString& cancelText,
                       const char* cancelName, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(okText, parent);
    ok->setObjectName(okName);
    ok->setDefault(true);
    cancel = new QPushButton(cancelText, parent);
    cancel->setObjectName(cancelName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace

QHBoxLayout* NewOkCancelRow(QWidget* parent, const QString& cancelText, QPushButton*& ok,
                            QPushButton*& cancel) {
    return ButtonRow(parent, QStringLiteral("OK"), "OKBtn", cancelText, "CancelBtn", ok, cancel);
}

QHBoxLayout* NewButtonRow(QWidget* parent, const QString& okText, const QString& cancelText, QPushButton*& ok,
                          QPushButton*& cancel) {
    return ButtonRow(parent, okText, "BtnOk", cancelText, "BtnCancel", ok, cancel);
}

// The returned index equals the page's index in the stack only if pages was empty before the call.
std::vector<QFormLayout*> NewFormPages(QStackedWidget* pages, std::span<const char* const> names) {
    std::vector<QFormLayout*> layouts;
    // Each page scrolls, so that a long page keeps the dialog's buttons on a
    // small screen.
    for (const char* name : names) {
        auto* area = new QScrollArea(pages);
        area->setObjectName(QString::fromUtf8(name));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* w = new QWidget(area);
        // The layout has to be on the widget before setWidget, otherwise the scroll area would not
        // show the page's content.
        layouts.push_back(new QFormLayout(w));
        area->setWidget(w);
        pages->addWidget(area);
    }
    return layouts;
}

QLineEdit* TMaker::edit(const char* name) const {
    return NewEdit(parent, name, 100);
}

QComboBox* TMaker::combo(const char* name, const QStringList& items) const {
    return NewCombo(parent, name, items);
}

QCheckBox* TMaker::check(const char* name, const char* text) const {
    return NewCheck(parent, name, text);
}

QLabel* TMaker::label(const char* text) const {
    return new QLabel(QString::fromUtf8(text), parent);
}

QLabel* TMaker::link(const char* name, const char* text, std::function<void()> fn) const {
    return NewLink(parent, name, text, std::move(fn));
}

QLineEdit* TMaker::text(const char* name, int maxLength) const {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Zero or less leaves QLineEdit's built-in maximum in force.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QComboBox* TMaker::freeCombo(const char* name, const QStringList& items) const {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    return c;
}

// Each widget gets a row of its own across both columns, without a label at its left.
void TMaker::addAll(QFormLayout* form, std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) form->addRow(w);
}

} // namespace kv::dlg
