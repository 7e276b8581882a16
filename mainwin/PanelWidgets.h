#pragma once
// Small widgets of the mode panels: a clickable link label, a legend box
// painted by a function, and an event hook that hands one widget's events to
// a function.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace kv6 {

// A label drawn as a link; a left click on it (while enabled) runs OnClick.
class TLinkLabel : public QLabel {
public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        setStyleSheet(QStringLiteral("QLabel { color: #0000ff; } QLabel:disabled { color: #808080; }"));
    }
    std::function<void()> OnClick;
    // The click as the user makes it.
    void Click() {
        if (isEnabled() && OnClick) OnClick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
    }
};

// A fixed-size box whose paint event runs OnPaint.
class TLegendBox : public QWidget {
public:
    TLegendBox(int width, int height, QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(width, height);
    }
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (OnPaint) OnPaint(painter);
    }
};

// Hands the events of the widget it watches to a function; true consumes.
class TEventHook : public QObject {
public:
    TEventHook(QObject* watched, std::function<bool(QEvent*)> handler)
        : QObject(watched), fHandler(std::move(handler)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return fHandler(event); }

private:
    std::function<bool(QEvent*)> fHandler;
};

} // namespace kv6
