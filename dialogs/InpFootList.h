#pragma once
// The footing lists of the building: isolated footings (FootAList) and pile
// foundations (FootBList), slots 1..30 each, addressed by slot number.  The
// two list dialogs and their entry dialogs are twins; what they share lives
// here: the widget-free states that the tests drive, and the dialog bases
// that the twin forms (dialogs/InpFootA.h, dialogs/InpFootB.h) set up.
//
// A deleted entry only frees its slot (item 0 := 0): the other entries keep
// their numbers, which the lowest floor's columns refer to (ColumnInfo items
// 30 and 31).  An entry that a column of the lowest floor uses is not
// deleted.
#include "dialogs/ListWindow.h"
#include "model/Globals.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv6 {

inline constexpr int kFootSlots = 30;     // slots 1..30
inline constexpr int kFootItems = 15;     // Data items of an entry
inline constexpr int kFootKindA = 1;      // isolated footing (ColumnInfo item 30)
inline constexpr int kFootKindB = 2;      // pile foundation
inline constexpr int kFootNameLength = 9; // bytes of a mark (code page 932)

using TFootData = std::array<int32_t, kFootItems>;

// One number edit of an entry dialog and the item it fills.
struct TFootField {
    const char* Edit;  // control name
    int Item;          // Data item
    bool Signed;       // an eccentricity: negative values allowed, rounded
    const char* Label; // caption beside the edit
};

// What tells the two lists apart.
struct TFootKind {
    int Kind;                 // kFootKindA or kFootKindB
    QString ListCaption;      // "独立基礎リスト"
    QString NewCaption;       // caption of the entry dialog for a new entry
    QString UpdateCaption;    // ... and for an update
    QString Note;             // what the data is used for
    QStringList Headings;     // list columns
    std::vector<int> Columns; // items shown as numbers, in column order
    int BarItem;              // bar size index
    int BarsX, BarsY;         // numbers of bars in X and Y
    int EdgeItem;             // edge-to-bar distance
    int PilesItem;            // number of piles (-1 none)
    std::vector<TFootField> Fields;
    int NewOffset, UpdateOffset; // placement of the entry dialog, pixels
};

const TFootKind& FootKind(int kind);

// Bar size names of the bar size index, "D10".."D25".
const QStringList& FootBarNames();

// The mark, the items and the highest slot ever used of a list.
QString& FootName(int kind, int slot);
TFootData& FootData(int kind, int slot);
int16_t& FootMax(int kind);

enum class TFootUse { Free, Used, Failed };

// Whether a column of the lowest floor stands on footing slot of the list;
// curKai is the floor in the current-floor tables, which is loaded again
// when floor 0 had to be read.  A floor that cannot be read gives Failed
// after its message.
TFootUse FootInUse(int kind, int slot, int curKai);

// The widget-free state of a list dialog.
class TFootListForm : public TListWindowState {
public:
    explicit TFootListForm(int kind);

    const TFootKind& Kind;
    std::vector<int> RowIndex; // slot of each list row
    QString DefaultName;       // template of a new entry: the last listed one
    TFootData DefaultData{};
    int CurKai = 0; // floor held in the current-floor tables

    // The entry dialog: nStat 0 new, 1 update; true on OK with the result in
    // name and data.
    std::function<bool(int nStat, QString& name, TFootData& data)> EditEntry;

    // The rows of the list (slots in use, in slot order); sets RowIndex and
    // the template.
    std::vector<QStringList> FillList();
    // The slot a new entry takes, 0 when the list is full.
    int FreeSlot() const;
    // The handlers; each gives true when it changed the list.
    bool Add();
    bool Update();
    bool Delete();
};

// The widget-free state of an entry dialog.
class TFootDataForm {
public:
    explicit TFootDataForm(int kind);

    const TFootKind& Kind;
    int nStat = 0; // 0 new, 1 update
    QString BufName;
    TFootData BufData{};

    // What the controls show.
    QString Name;
    std::array<QString, kFootItems> Text; // edit texts by item
    int CboBar = 1;
    int CboType = 0;

    QString Caption() const;
    // BufName and BufData into the control texts.
    void SetData();
    // The control texts into BufName and BufData; false when the dialog
    // stays open.
    bool Ok();
};

// The list dialog of one kind; "更新" and "削除" without a selected row do
// nothing.
class TFootDataDlg;

class TFootListDlg : public TListWindowDlg {
public:
    TFootListForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QLabel* LabelAdd = nullptr;
    QLabel* LabelUpdate = nullptr;
    QLabel* LabelDelete = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    TFootListDlg(QWidget* parent, int kind);
    // Each new or changed entry is edited in a fresh entry dialog D of the
    // list's kind, placed by the kind's offsets.
    template <class D> void UseEntryDialog() {
        Form.EditEntry = [this](int stat, QString& name, TFootData& data) {
            D d(this);
            return RunEntryDialog(d, stat, name, data);
        };
    }

private:
    bool RunEntryDialog(TFootDataDlg& d, int stat, QString& name, TFootData& data);
};

// The entry dialog of one kind.
class TFootDataDlg : public QDialog {
public:
    TFootDataForm Form;
    int& nStat = Form.nStat;
    QString& BufName = Form.BufName;
    TFootData& BufData = Form.BufData;

    QLineEdit* EditName = nullptr;
    std::vector<QLineEdit*> Edits; // in the order of the kind's fields
    QComboBox* CboBar = nullptr;
    QComboBox* CboType = nullptr; // pile foundations only
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Caption and controls from nStat, BufName and BufData.
    void SetData();
    void OKBtnClick();

protected:
    TFootDataDlg(QWidget* parent, int kind);
};

} // namespace kv6
