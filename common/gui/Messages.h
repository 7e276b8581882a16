#pragma once
// Messages and status of a main window, for both editions: the message list
// below the views (its lines, its topic pane, its pop-up menu's print and
// clear) and the progress bar of the status bar.  The window builds the
// widgets and lays them out; the service owns what is done with them.  What
// an edition does differently is a hook or an option, named where it is set.
#include "platform/Canvas.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kv {

// The status-bar progress bar drawn on cv for panel width panelWidth:
// n -1 clears it, 0 starts it, 1..100 fills 10 x 13 blocks of colour block
// every 12 pixels from x 3 up to trunc(n x (panelWidth - 6) / 100).
// Returns the panel's new width (0, 150 or panelWidth).
int DrawProgressBlocks(TCanvas& cv, int panelWidth, int n, TColor block);
// The width of the panel while the bar shows.
inline constexpr int kProgressPanelWidth = 150;

class TMessages {
public:
    // The widgets the window built: the list, the topic pane beside it (may
    // be null), the pop-up menu's "詳細表示..." item.
    void Attach(QTreeWidget* list, QWidget* topicPane, QAction* topicItem);

    // Options that differ between the editions.
    struct TOptions {
        // The image of a line by its index (-1 and unknown indexes: none);
        // unset, lines get no image (KV6 shows none, KVW2 its six images).
        std::function<QIcon(int index)> image;
        // "詳細表示..." needs the current line also selected (KVW2), or only
        // a current line (KV6).
        bool topicNeedsSelection = false;
        // The pop-up menu's "クリアー" hides the topic pane as the window's
        // own clearing does (KVW2); KV6's only empties the list.
        bool clearItemHidesTopic = false;
        // The help topic of check message entry (0: none), from the
        // edition's message table.
        std::function<int(int entry)> topicOf;
        // The edition's settings key of HelpBase and its installation folder.
        QString startupKey;
        std::function<QString()> installFolder;
        // Shows the help page: KV6 in the desktop's viewer, KVW2 in the
        // topic pane beside the list.
        std::function<void(const QUrl& url)> openTopic;
    };
    void SetOptions(TOptions options) { fOptions = std::move(options); }

    // Adds " " + text with image index icon and shows it.
    void Add(const QString& text, int icon);
    // Empties the list and hides the topic pane.
    void Clear();
    // The pop-up menu's "クリアー".
    void ClearItem();
    // The lines, top to bottom, as shown (with their leading space).
    int Count() const;
    QString Line(int i) const;
    QStringList Lines() const;
    // Before the pop-up menu opens: "詳細表示..." only with a current line.
    void EnableTopicItem();

    // The check message behind the current line: entry 1 is the first line
    // after the progress lines (image 0 or 1).  0 when there is no current
    // line or it is a progress line, a damaged mark (5) or no check message;
    // -1 when the list is empty or nothing is current (no answer at all).
    int CurrentCheckEntry() const;

    // "詳細表示..." and a double click: the help page of the current line's
    // check message, or the warning that it has none.
    void ShowTopic() const;

    // Prints the lines on cv from its top, h pixels a line; a page holds
    // linesPerPage lines (0: one page for all, as KV6 prints; KVW2 pages),
    // newPage starts the next.
    void Print(TCanvas& cv, int h, int linesPerPage, const std::function<void()>& newPage) const;

    // The help page of topic number topic: the address prefix the setting
    // HelpBase under startupKey names, else the installation's help folder
    // (installFolder with a trailing "/").
    static QUrl TopicUrl(const QString& startupKey, const QString& installFolder, int topic);

    QTreeWidget* List() const { return fList; }
    QWidget* TopicPane() const { return fTopicPane; }

private:
    QTreeWidget* fList = nullptr;
    QWidget* fTopicPane = nullptr;
    QAction* fTopicItem = nullptr;
    TOptions fOptions;
};

// The progress bar on a status-bar panel (a picture label).
class TStatusProgress {
public:
    // The panel, the colour of the blocks and the height of the status bar
    // (at least 21 pixels are drawn).
    void Attach(QLabel* panel, TColor block, std::function<int()> barHeight);
    // 0 opens the bar, 1..100 shows that percentage, -1 closes it; events
    // are processed after each call.  The blocks are drawn on canvas when
    // one is set (tests), else into the panel's picture.
    void Show(int n);
    void SetCanvas(TCanvas* canvas) { fCanvas = canvas; }
    int Width() const { return fWidth; }
    // KVW2 draws a step given before the bar was opened over the panel's
    // whole width; KV6 over the width it has (none before opening).
    bool stepOpensBar = false;

private:
    QLabel* fPanel = nullptr;
    TColor fBlock = clBlack;
    std::function<int()> fBarHeight;
    TCanvas* fCanvas = nullptr;
    int fWidth = 0;
};

} // namespace kv
