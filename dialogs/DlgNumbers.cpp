/*
 * Converts between typed numbers and the integers of the model, and builds small shared parts of
 * dialogs. A field usually passes through ReadReal, then Rounded with its scale, then FitShort or
 * FitInt, which show the range warning themselves and leave the output untouched on failure.
 */
#include "dialogs/DlgNumbers.h"

#include "common/TextNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <cmath>
#include <limits>

namespace kv6::dlg {

QString RangeMessage() {
    return QStringLiteral("値が適用範囲内にありません");
}

bool ReadReal(const QString& text, bool nonNegative, float& v) {
    return kv::TextToReal(text.trimmed(), nonNegative, v);
}

bool FitShort(double v, int16_t& out) {
    if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() ||
        v > std::numeric_limits<int16_t>::max()) {
        kv::ShowWarning(RangeMessage());
        return false;
    }
    // The cast drops the fraction, so callers that want rounding must do it first: 2.9 gives 2.
    out = static_cast<int16_t>(v);
    return true;
}

bool FitInt(double v, int32_t& out) {
    if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max()) {
        kv::ShowWarning(RangeMessage());
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

double Rounded(float v, double factor) {
    const double x = static_cast<double>(v) * factor;
    // Values that are not finite or lie beyond 2.0e9 come back unrounded, leaving the refusal to
    // the range check that follows.
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9) return x;
    return kv::Round(x);
}

double Truncated(float v, double factor, double add) {
    const double x = static_cast<double>(v) * factor + add;
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9) return x;
    return kv::Trunc(x);
}

QString DecimalText(double v, int decimals) {
    const double p = std::pow(10.0, decimals);
    // With one decimal, 1.26 becomes 12.6, then 13, then 1.3.
    double r = std::round(v * p) / p;
    if (r == 0.0) r = 0.0; // no "-0"
    return kv::FloatToStr(r);
}

namespace {
class TLinkFilter : public QObject {
public:
    TLinkFilter(QLabel* label, std::function<void()> fn)
        : QObject(label), fLabel(label), fFn(std::move(fn)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a left-button release on an enabled label runs the function; other events go on to
        // the default handling.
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

void MakeLink(QLabel* label, std::function<void()> fn) {
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("QLabel:enabled { color: blue; text-decoration: underline; }"));
    label->installEventFilter(new TLinkFilter(label, std::move(fn)));
}

// Creates both buttons and hands them back through ok and cancel; connecting them is left to the
// caller.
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

} // namespace kv6::dlg
