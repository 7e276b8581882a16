/*
 * Builds the parts that the member boxes share: link labels, the display page with its check list,
 * the switch between the two pages and small mouse tests. Widget events reach the caller's
 * functions through TEventHook objects, which belong to the widget they watch and go with it.
 * Calls made from these hooks run inside RunGuarded under a name.
 */
#include "common/gui/ModePanels.h"

#include "common/CommandGuard.h"
#include "platform/MessageBox.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace kv {

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setStyleSheet(QStringLiteral("QLabel { color: #0000ff; } QLabel:disabled { color: #808080; }"));
}

// The release counts as a click only inside the label, so the user can drag off it to back out.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

// A page other than 1 counts as 0, so exactly one of the two is set visible.
int ShowMembPanel(QWidget* box, QWidget* edit, QWidget* view, int page) {
    const int p = page == 1 ? 1 : 0;
    edit->setVisible(p == 0);
    view->setVisible(p == 1);
    box->setWindowTitle(p == 0 ? QStringLiteral("編集") : QStringLiteral("表示項目の設定"));
    return p;
}

// list and back are handed out through the references, while page owns both. checked is asked once
// per item, so a later change of state has to be set on the items.
QWidget* MakeMembViewPage(QWidget* parent, const char* const* items, int count,
                          const std::function<bool(int)>& checked, std::function<void(const QPoint&)> onPress,
                          std::function<void()> onReturn, QListWidget*& list, TLinkLabel*& back) {
    auto* page = new QWidget(parent);
    page->setObjectName("PanelView");
    auto* view = new QVBoxLayout(page);
    view->setContentsMargins(0, 0, 0, 0);
    list = new QListWidget(page);
    list->setObjectName("CheckListBox1");
    for (int i = 0; i < count; ++i) {
        auto* it = new QListWidgetItem(QString::fromUtf8(items[i]), list);
        // Not checkable by the list itself: the press hook toggles it.
        it->setFlags(Qt::ItemIsEnabled);
        it->setCheckState(checked(i) ? Qt::Checked : Qt::Unchecked);
    }
    new TEventHook(list->viewport(), [onPress = std::move(onPress)](QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress) return false;
        const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
        RunGuarded("CheckListBox1", [&onPress, pos] { onPress(pos); });
        // Consumed, so that the list does not act on the same press as well.
        return true;
    });
    view->addWidget(list);
    back = new TLinkLabel(QStringLiteral("編集メニューに戻る"), page);
    back->setObjectName("LabelReturn");
    back->OnClick = std::move(onReturn);
    view->addWidget(back);
    return page;
}

// name is kept as a pointer and must outlive the hook, as a string literal does. The event still
// goes on to the widget after handler has run.
void OnMouseRelease(QWidget* widget, const char* name,
                    std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint&)>
                        handler) {
    new TEventHook(widget, [name, handler = std::move(handler)](QEvent* e) {
        if (e->type() != QEvent::MouseButtonRelease) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        RunGuarded(name, [&] { handler(m->button(), m->buttons(), m->modifiers(), m->position().toPoint()); });
        return false;
    });
}

bool ToggleListItemAt(QListWidget* list, const QPoint& pos) {
    QListWidgetItem* it = list->itemAt(pos);
    if (!it) return false;
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

// The buttons held at a release no longer include the released one, so held must be empty: left
// let go while right is down gives false.
bool IsPlainLeftRelease(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    return button == Qt::LeftButton && held == Qt::NoButton &&
           !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void OpenAllKaiInfo(int topFloor, const std::function<void()>& open) {
    if (topFloor != 0) {
        if (open) open();
    } else {
        ShowWarning(QStringLiteral("階数が 0 になってます。"));
    }
}

} // namespace kv
