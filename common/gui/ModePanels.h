#pragma once
// What the mode tool boxes of both editions share: a clickable link label,
// a legend box painted by a function, an event hook, and the handlers of
// the member box that behave the same in both (its two pages, the display
// list, the list-editor pop-up button and the all-floor item chooser).
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>
#include <functional>

class QListWidget;

namespace kv {

// A label drawn as a link; a left click on it (while enabled) runs OnClick.
class TLinkLabel : public QLabel {
public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);
    std::function<void()> OnClick;
    // The click as the user makes it.
    void Click() {
        if (isEnabled() && OnClick) OnClick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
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

// The member box's pages: 0 "編集" (edit shown), 1 "表示項目の設定" (view
// shown); the box takes the page's caption.  Returns the page set.
int ShowMembPanel(QWidget* box, QWidget* edit, QWidget* view, int page);
// A press on the display list at pos (viewport pixels): the item under it
// changes its check once.  False when no item is there.
bool ToggleListItemAt(QListWidget* list, const QPoint& pos);
// The list-editor pop-up opens on the release of the left button alone,
// with no shift key held.
bool IsPlainLeftRelease(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods);
// The member box's display page "PanelView": the check list "CheckListBox1"
// of count items (checked(i): each one's state now), whose viewport hands
// every press to onPress under the guard "CheckListBox1" and consumes it (a
// press toggles through ToggleListItemAt, not by the list itself), and
// below it the link "LabelReturn" ("編集メニューに戻る") running onReturn.
QWidget* MakeMembViewPage(QWidget* parent, const char* const* items, int count,
                          const std::function<bool(int)>& checked, std::function<void(const QPoint&)> onPress,
                          std::function<void()> onReturn, QListWidget*& list, TLinkLabel*& back);
// Hands every mouse release on widget, under the guard name, to handler
// with its button, the buttons held, the modifiers and the position.
void OnMouseRelease(QWidget* widget, const char* name,
                    std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint&)>
                        handler);
// "各階の情報": the chooser opens when the building has more than one floor
// level; otherwise the warning.
void OpenAllKaiInfo(int topFloor, const std::function<void()>& open);

} // namespace kv
