// The message list: its splitter and its clearing.
#include "mainwin/MainForm.h"
#include "mainwin/ViewPages.h"

#include <QSplitter>
#include <algorithm>
#include <numeric>

namespace kv6 {

void TMainForm::Splitter1Moved() {
    if (fWidgets.PanelBottom && fWidgets.PanelBottom->height() == 0 && fWidgets.SplitterMain) {
        QList<int> sizes = fWidgets.SplitterMain->sizes();
        const int i = fWidgets.SplitterMain->indexOf(fWidgets.PanelBottom);
        if (i < 0 || i >= sizes.size()) return;
        const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
        // With two panes of 600 and 0 the total is 600, and the result is 550 and 50: the pane
        // just before the panel gives up the room. A total under 50 leaves that pane 0, not a
        // negative size.
        sizes[i] = 50;
        if (i > 0) sizes[i - 1] = std::max(0, total - 50);
        fWidgets.SplitterMain->setSizes(sizes);
    }
}

void TMainForm::ClearMessage() {
    fMessages.Clear();
    fPages->MessagesCleared();
}

} // namespace kv6
