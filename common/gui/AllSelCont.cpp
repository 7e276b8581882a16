/*
 * Shows a window of clickable links arranged in titled groups and passes the command of a clicked
 * link to RunCommand. The number at the end of each link's label name ties the parts together: it
 * indexes Labels, and LinkClick uses it to find the command again.
 */
#include "common/gui/AllSelCont.h"

#include "common/gui/DlgNumbers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// The number in "LabelN".
int AllSelLabelNumber(const char* name) {
    // Skips the five letters of "Label", so "Label12" gives 12; a rest that is no number gives 0.
    return QString::fromLatin1(name).mid(5).toInt();
}

} // namespace

TAllSelContDlg::TAllSelContDlg(QWidget* parent, std::span<const TAllSelLink> links,
                               std::span<const TAllSelGroup> groups)
    : QDialog(parent), FLinks(links) {
    setObjectName("AllSelContDlg");
    setWindowTitle(QStringLiteral("各階情報の選択"));
    int highest = 0;
    for (const TAllSelLink& link : links) highest = std::max(highest, AllSelLabelNumber(link.Label));
    // Sized by the highest number, not by the count of links, so gaps in the numbering and links
    // outside every group stay null.
    Labels.assign(static_cast<std::size_t>(highest) + 1, nullptr);
    auto* all = new QVBoxLayout(this);
    for (const TAllSelGroup& g : groups) {
        auto* box = new QGroupBox(QString::fromUtf8(g.Title), this);
        auto* lay = new QVBoxLayout(box);
        // A group reaching past the end of links is cut short there.
        for (int i = g.First; i < g.First + g.Count && i < static_cast<int>(links.size()); ++i) {
            const TAllSelLink& link = links[static_cast<std::size_t>(i)];
            const int n = AllSelLabelNumber(link.Label);
            QLabel* label = dlg::NewLink(box, link.Label, link.Caption, [this, n] { LinkClick(n); });
            Labels[static_cast<std::size_t>(n)] = label;
            lay->addWidget(label);
        }
        all->addWidget(box);
    }
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName("CloseBtn");
    // Result 2 differs from both Accepted (1) and Rejected (0), so a caller can tell this button
    // from those.
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    all->addLayout(buttons);
}

void TAllSelContDlg::LinkClick(int link) {
    // Without a handler a click does nothing.
    if (!RunCommand) return;
    for (const TAllSelLink& l : FLinks)
        if (AllSelLabelNumber(l.Label) == link) {
            RunCommand(l.Command);
            return;
        }
}

} // namespace kv
