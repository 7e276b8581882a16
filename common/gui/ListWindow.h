#pragma once
// The frame the building-list windows of both editions share: list views of
// the rows, each with its links "新規", "更新" and "削除", and "閉じる"
// (result 1).  "更新" and "削除" of a list are enabled only while one of its
// rows is selected; after the first edit the close box does nothing, so
// that the window can only be left with "閉じる".  The lists are the model,
// edited by the window's widget-free form state; a list view is filled
// again after every handler that changed it.
//
// Most windows show one list (ListView1, pane 0); a window of two lists adds
// the second as pane 1 with its own selection, sharing the change count and
// the close box.
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv {

// What the form state of every list window holds.
struct TListWindowState {
    int32_t ModifiedFlag = 0;    // edits while the window is open
    int Selected = -1;           // selected row of the first list, -1 none
    bool CloseBoxEnabled = true; // greyed after the first edit

    // One edit done: counted, and the close box greyed.
    void Edited() {
        ++ModifiedFlag;
        CloseBoxEnabled = false;
    }
};

class TListWindowDlg : public QDialog {
public:
    QTreeWidget* ListView1 = nullptr;

    // The rows into the list views; no row is selected after it.
    void FillList();
    // The selection of the first list into the state, then its links.
    void ListView1Click();
    // "更新" and "削除" only while a row of their list is selected.
    void UpdateEditLinks();
    void reject() override; // the close box, while it is enabled

protected:
    // The handlers of the links; each gives true when it changed the list.
    struct THandlers {
        std::function<bool()> Add, Update, Delete;
    };
    using TRows = std::function<std::vector<QStringList>()>;

    explicit TListWindowDlg(QWidget* parent) : QDialog(parent) {}
    // First in the derived constructor: the form state of the window (a
    // member of the derived window) and the rows of its first list, in row
    // order.
    void Attach(TListWindowState& state, TRows rows);

    // ListView1 with its column headings; a double click runs the update.
    void MakeListView(const QStringList& headings, int minWidth);
    // The three links of the first list named names[0..2] ("新規", "更新",
    // "削除"), in a row ended by a stretch.  beepWithoutRow: "更新" and
    // "削除" only beep when no row is selected, instead of leaving it to
    // their handlers.
    QHBoxLayout* MakeEditLinks(const char* const (&names)[3], THandlers handlers, bool beepWithoutRow,
                               QLabel*& add, QLabel*& update, QLabel*& del);

    // A further list of the window (after Attach): its view named name, its
    // rows and the state's field of its selected row; gives its pane index.
    int AddListPane(const char* name, const QStringList& headings, int minWidth, TRows rows, int& selected,
                    QTreeWidget*& view);
    // The links of pane as MakeEditLinks.
    QHBoxLayout* MakePaneLinks(int pane, const char* const (&names)[3], THandlers handlers,
                               bool beepWithoutRow, QLabel*& add, QLabel*& update, QLabel*& del);
    // The rows of one pane into its view; none of its rows selected after it.
    void FillPane(int pane);
    // The selection of a pane's view into its state field, then its links.
    void PaneClick(int pane);

    // "閉じる": the window ends with result 1.
    QPushButton* MakeCloseButton(const char* name);
    // The first list view above the links row and the buttons row.
    void LayOut(QHBoxLayout* links, QHBoxLayout* buttons);

private:
    struct TPane {
        QTreeWidget* View = nullptr;
        TRows Rows;
        int* Selected = nullptr;
        THandlers Handlers;
        bool BeepWithoutRow = false;
        QLabel* UpdateLink = nullptr;
        QLabel* DeleteLink = nullptr;
    };
    QTreeWidget* NewView(int pane, const char* name, const QStringList& headings, int minWidth);
    void Run(int pane, const std::function<bool()>& handler, bool needsRow);
    void UpdatePaneLinks(const TPane& p);

    TListWindowState* FState = nullptr;
    std::vector<TPane> FPanes;
};

} // namespace kv
