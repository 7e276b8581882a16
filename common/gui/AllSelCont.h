#pragma once
// Form "各階情報の選択" (AllSelContDlg): a panel of links in groups, each
// running one of the main window's per-floor data commands on top of the
// panel, which stays open until "閉じる" (modal result 2).  Each edition
// gives its own links and groups; its main window installs RunCommand.
#include <QDialog>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QPushButton;

namespace kv {

// One link of the panel: its control ("LabelN"), its caption and the main
// menu's command it runs (the row name of the menu table).
struct TAllSelLink {
    const char* Label;
    const char* Caption;
    const char* Command;
};

// A group box of the panel: its title and its links (First, Count) in the
// link list.
struct TAllSelGroup {
    const char* Title;
    int First;
    int Count;
};

class TAllSelContDlg : public QDialog {
public:
    // links and groups must outlive the panel.
    TAllSelContDlg(QWidget* parent, std::span<const TAllSelLink> links, std::span<const TAllSelGroup> groups);

    // Runs the main window's command of that name; false when it failed or
    // there is none.  Empty: the links do nothing.
    std::function<bool(const char* command)> RunCommand;

    // The link labels by their number N of "LabelN" (item 0 unused; a number
    // no link has stays null).
    std::vector<QLabel*> Labels;
    QPushButton* CloseBtn = nullptr; // "閉じる", result 2

    // A link's click: its command, the panel staying open.
    void LinkClick(int link);

private:
    std::span<const TAllSelLink> FLinks;
};

} // namespace kv
