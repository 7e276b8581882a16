#pragma once
// Form "各階情報の選択" (AllSelContDlg): a panel of 17 links in four groups,
// each running one of the main window's per-floor data commands on top of
// the panel, which stays open until "閉じる" (modal result 2).  Created once
// at start-up; the main window installs RunCommand.
#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace kv6 {

// One link of the panel: its control, its caption and the main menu's
// command it runs (the row name of the menu table).
struct TAllSelLink {
    const char* Label;
    const char* Caption;
    const char* Command;
};

inline constexpr int kAllSelLinkCount = 17;
// The links in the panel's order, group by group.
const std::array<TAllSelLink, kAllSelLinkCount>& AllSelLinks();

class TAllSelContDlg : public QDialog {
public:
    explicit TAllSelContDlg(QWidget* parent = nullptr);

    // Runs the main window's command of that name; false when it failed or
    // there is none.  Empty: the links do nothing.
    std::function<bool(const char* command)> RunCommand;

    // Label1 .. Label17 (by number; item 0 unused).
    std::array<QLabel*, kAllSelLinkCount + 1> Labels{};
    QPushButton* CloseBtn = nullptr; // "閉じる", result 2

    // A link's click: its command, the panel staying open.
    void LinkClick(int link);
};

extern TAllSelContDlg* AllSelContDlg;

} // namespace kv6
