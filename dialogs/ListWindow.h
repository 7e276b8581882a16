#pragma once
// The frame the building-list windows share (brace sections, exposed column
// bases, footings): a list view of the rows, the links "新規", "更新" and
// "削除", and "閉じる" (result 1).  "更新" and "削除" are enabled only while
// a row is selected; after the first edit the close box does nothing, so
// that the window can only be left with "閉じる".  The list is the model,
// edited by the window's widget-free form state; the view is filled again
// after every handler that changed it.
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv6 {

// What the form state of every list window holds.
struct TListWindowState {
    int32_t ModifiedFlag = 0;    // edits while the window is open
    int Selected = -1;           // selected row, -1 none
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

    // The rows into the list view; no row is selected after it.
    void FillList();
    // The selection into the state, then the links.
    void ListView1Click();
    // "更新" and "削除" only while a row is selected.
    void UpdateEditLinks();
    void reject() override; // the close box, while it is enabled

protected:
    // The handlers of the links; each gives true when it changed the list.
    struct THandlers {
        std::function<bool()> Add, Update, Delete;
    };
    explicit TListWindowDlg(QWidget* parent) : QDialog(parent) {}
    // First in the derived constructor: the form state of the window (a
    // member of the derived window) and the rows of its list, in row order.
    void Attach(TListWindowState& state, std::function<std::vector<QStringList>()> rows);

    // ListView1 with its column headings; a double click runs the update.
    void MakeListView(const QStringList& headings, int minWidth);
    // The three links named names[0..2] ("新規", "更新", "削除"), in a row
    // ended by a stretch.  beepWithoutRow: "更新" and "削除" only beep when
    // no row is selected, instead of leaving it to their handlers.
    QHBoxLayout* MakeEditLinks(const char* const (&names)[3], THandlers handlers, bool beepWithoutRow,
                               QLabel*& add, QLabel*& update, QLabel*& del);
    // "閉じる": the window ends with result 1.
    QPushButton* MakeCloseButton(const char* name);
    // The list view above the links row and the buttons row.
    void LayOut(QHBoxLayout* links, QHBoxLayout* buttons);

private:
    void Run(const std::function<bool()>& handler, bool needsRow);

    TListWindowState* FState = nullptr;
    std::function<std::vector<QStringList>()> FRows;
    THandlers FHandlers;
    bool FBeepWithoutRow = false;
    QLabel* FUpdateLink = nullptr;
    QLabel* FDeleteLink = nullptr;
};

} // namespace kv6
