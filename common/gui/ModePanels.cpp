#include "common/gui/ModePanels.h"

#include "platform/MessageBox.h"

#include <QListWidget>

namespace kv {

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setStyleSheet(QStringLiteral("QLabel { color: #0000ff; } QLabel:disabled { color: #808080; }"));
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

int ShowMembPanel(QWidget* box, QWidget* edit, QWidget* view, int page) {
    const int p = page == 1 ? 1 : 0;
    edit->setVisible(p == 0);
    view->setVisible(p == 1);
    box->setWindowTitle(p == 0 ? QStringLiteral("編集") : QStringLiteral("表示項目の設定"));
    return p;
}

bool ToggleListItemAt(QListWidget* list, const QPoint& pos) {
    QListWidgetItem* it = list->itemAt(pos);
    if (!it) return false;
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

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
