/*
 * Keeps the message list of a main window and draws its status-bar progress. Attach has to come
 * first, as the list and the panel are used without a test. Add stores the image index with each
 * line; CurrentCheckEntry reads these indexes to tell progress lines from check messages, and
 * ShowTopic turns its entry into a help page through the hooks in fOptions. TStatusProgress keeps
 * the bar's width between calls and leaves the blocks to DrawProgressBlocks.
 */
#include "common/gui/Messages.h"

#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Registry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

namespace kv {

// For n = 50 on 150 pixels the limit is 50 x 144 / 100 = 72, so blocks start at 3, 15, 27, 39, 51
// and 63. An n above 100 counts as 100, and a width of 0 gets no block.
int DrawProgressBlocks(TCanvas& cv, int panelWidth, int n, TColor block) {
    if (n < 0) {
        cv.Brush.Color = clBtnFace;
        cv.Brush.Style = bsSolid;
        cv.FillRect(3, 7, panelWidth - 3, 20);
        return 0;
    }
    if (n == 0) return kProgressPanelWidth;
    const int limit = std::min(n, 100) * (panelWidth - 6) / 100;
    cv.Brush.Color = block;
    cv.Brush.Style = bsSolid;
    for (int x = 3; x <= limit; x += 12) cv.FillRect(x, 7, x + 10, 20);
    return panelWidth;
}

void TMessages::Attach(QTreeWidget* list, QWidget* topicPane, QAction* topicItem) {
    fList = list;
    fTopicPane = topicPane;
    fTopicItem = topicItem;
}

void TMessages::Add(const QString& text, int icon) {
    auto* item = new QTreeWidgetItem(fList, QStringList{QStringLiteral(" ") + text});
    // The index is kept even when no image is shown, because CurrentCheckEntry needs it.
    item->setData(0, Qt::UserRole, icon);
    if (fOptions.image) item->setIcon(0, fOptions.image(icon));
    fList->scrollToItem(item);
}

void TMessages::Clear() {
    fList->clear();
    if (fTopicPane) fTopicPane->hide();
}

void TMessages::ClearItem() {
    if (fOptions.clearItemHidesTopic)
        Clear();
    else
        fList->clear();
}

int TMessages::Count() const {
    return fList->topLevelItemCount();
}

QString TMessages::Line(int i) const {
    return fList->topLevelItem(i)->text(0);
}

QStringList TMessages::Lines() const {
    QStringList out;
    for (int i = 0; i < Count(); ++i) out << Line(i);
    return out;
}

void TMessages::EnableTopicItem() {
    const QTreeWidgetItem* item = fList->currentItem();
    fTopicItem->setEnabled(item != nullptr && (!fOptions.topicNeedsSelection || item->isSelected()));
}

int TMessages::CurrentCheckEntry() const {
    if (Count() == 0) return -1;
    QTreeWidgetItem* item = fList->currentItem();
    if (!item) return -1;
    auto imageIndex = [](const QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toInt(); };
    const int image = imageIndex(item);
    if (image < 2 || image == 5) return 0;
    // The check messages follow the progress lines; the first is entry 1.
    int first = 0;
    while (first < Count() && imageIndex(fList->topLevelItem(first)) <= 1) ++first;
    // With two progress lines (first = 2) the line at index 2 gives 2 - 2 + 1 = 1.
    return std::max(0, fList->indexOfTopLevelItem(item) - first + 1);
}

void TMessages::ShowTopic() const {
    const int entry = CurrentCheckEntry();
    if (entry < 0) return;
    // Entry 0 asks for no topic and ends in the warning; -1 has already returned without one.
    const int topic = entry >= 1 && fOptions.topicOf ? fOptions.topicOf(entry) : 0;
    if (topic == 0) {
        ShowWarning(QStringLiteral("このメッセージに関連付けられたトピックはありません"));
        return;
    }
    const QString folder = fOptions.installFolder ? fOptions.installFolder() : QString();
    if (fOptions.openTopic) fOptions.openTopic(TopicUrl(fOptions.startupKey, folder, topic));
}

void TMessages::Print(TCanvas& cv, int h, int linesPerPage, const std::function<void()>& newPage) const {
    for (int i = 0; i < Count(); ++i) {
        if (linesPerPage > 0 && i > 0 && i % linesPerPage == 0) newPage();
        const int row = linesPerPage > 0 ? i % linesPerPage : i;
        cv.TextOut(0, h * row, Line(i));
    }
}

QUrl TMessages::TopicUrl(const QString& startupKey, const QString& installFolder, int topic) {
    const QString base = ReadRegString(startupKey, QStringLiteral("HelpBase"),
                                       QUrl::fromLocalFile(installFolder + QStringLiteral("help/")).toString());
    return QUrl(base + QString::number(topic) + QStringLiteral(".html"));
}

void TStatusProgress::Attach(QLabel* panel, TColor block, std::function<int()> barHeight) {
    fPanel = panel;
    fBlock = block;
    fBarHeight = std::move(barHeight);
}

void TStatusProgress::Show(int n) {
    // The bar is drawn into the panel's picture unless a canvas was set.
    TCanvas* cv = fCanvas;
    QImage image;
    std::unique_ptr<TPainterCanvas> own;
    if (!cv) {
        const QSize size(std::max(fWidth, kProgressPanelWidth), std::max(fBarHeight(), 21));
        // The old picture is taken up again, so the blocks of earlier steps stay; opening the bar
        // or a new size starts from an empty one.
        image = fPanel->pixmap().toImage();
        if (n == 0 || image.size() != size) {
            image = QImage(size, QImage::Format_RGB32);
            image.fill(ToQColor(clBtnFace));
        }
        own = std::make_unique<TPainterCanvas>(&image);
        cv = own.get();
    }
    // Before opening, fWidth is 0; without stepOpensBar a step then draws nothing and the panel
    // stays at width 0.
    const int drawWidth = n > 0 && stepOpensBar ? std::max(fWidth, kProgressPanelWidth) : fWidth;
    const int width = DrawProgressBlocks(*cv, drawWidth, n, fBlock);
    if (own) {
        // Painting has to end before image is copied into the pixmap.
        own->End();
        if (width == 0)
            fPanel->clear();
        else
            fPanel->setPixmap(QPixmap::fromImage(image));
    }
    fWidth = width;
    fPanel->setFixedWidth(width);
    // Lets the panel repaint during a long run; other waiting events are handled here too.
    QApplication::processEvents();
}

} // namespace kv
