#pragma once
// Form "連続基礎リスト" (InpFootBDlg): the continuous footings of the
// building (FootBList, slots 1..30), each named by a mark, with every entry
// edited in a form "連続基礎リストの定義" (InpFootBDataDlg) made for it.
// Walls refer to a footing by its slot, so a deleted entry only frees its
// slot and the others keep theirs.  A new entry takes the slot after the
// highest one ever used (nFootBMax) while there is one, else the first free
// slot; so an entry that a placed beam stands on is never deleted, or the
// beam would come to stand on the next new footing.
//
// Data items of an entry: 0 used (1), 1 and 2 the left and right
// projections, 3 the footing depth, 4 the embedment length (mm), 5 the bar
// (WallBarSizeName index), 6 its pitch, 7 the concrete face to the centroid
// of the tension bars (mm), 8 and 9 written as 0.
#include "common/gui/ListWindow.h"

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

namespace kvw2 {

inline constexpr int kFootBSlots = 30;     // slots 1..30
inline constexpr int kFootBValues = 10;    // Integer values of an entry
inline constexpr int kFootBMarkChars = 10; // characters of a mark

using TFootBValues = std::array<int32_t, kFootBValues>;

inline constexpr int kBeamFootB = 41; // beam item: FootBList slot, 0 none

enum class TFootBUse { Free, Used, Failed };

// Whether a beam placed on any floor stands on footing slot.  With one
// floor the current-floor tables are searched; with more every floor file
// is read (the floor curKai must have been written to its file) and floor
// curKai is loaded again afterwards, with *loaded set.  Used after the
// refusal "この部材はすでに配置されています。削除出来ません。", Failed after the
// message of a floor that could not be read.
TFootBUse FootBInUse(int slot, int curKai, bool* loaded = nullptr);

// The widget-free state of the list dialog.
class TInpFootBForm : public kv::TListWindowState {
public:
    std::vector<int> RowIndex; // slot of each list row
    QString DefaultName;       // mark of the last listed entry
    TFootBValues DefaultData{};
    int CurKai = 0;            // floor in the current-floor tables (Create: nCurKai)
    bool FloorsLoaded = false; // a deletion read the floor files

    // The entry form: nStat 0 new, 1 change; true on "完了" with the
    // result in name and data.
    std::function<bool(int nStat, QString& name, TFootBValues& data)> EditEntry;

    // FormCreate: the defaults of a first entry (bar D13 at 200 mm, 80 mm to
    // the bars).
    void Create();
    // FillList: the rows of the used slots in slot order; sets RowIndex and
    // the defaults from the last listed entry.
    std::vector<QStringList> FillList();
    // The slot a new entry takes, 0 when the list is full.
    static int FreeSlot();
    // The handlers; true when the list changed.  An entry a placed beam
    // stands on is not deleted.
    bool Add();
    bool Update();
    bool Delete();
};

// The widget-free state of the entry dialog.
class TInpFootBDataForm {
public:
    int nStat = 0; // 0 new, 1 change
    QString BufName;
    TFootBValues BufData{};

    // What the controls show: the mark, Edit2..Edit7 by Data item, CboBar.
    QString Caption;
    QString EditName;
    std::array<QString, kFootBValues> Edit;
    int CboBar = 0;

    // FormCreate: the edits empty.
    void Create();
    // SetData: caption, mark and values into the controls.
    void SetData();
    // OKBtnClick: true (modal result OK) with BufName and BufData set;
    // false after the message when the mark is missing or, for a new
    // entry, already used.
    bool OKClick();
};

class TInpFootBDataDlg : public QDialog {
public:
    explicit TInpFootBDataDlg(QWidget* parent = nullptr);

    TInpFootBDataForm Form;
    int& nStat = Form.nStat;
    QString& BufName = Form.BufName;
    TFootBValues& BufData = Form.BufData;

    void SetData();
    void OKBtnClick();

    QLineEdit* EditName = nullptr;
    std::array<QLineEdit*, kFootBValues> Edits{}; // by Data item, null where none
    QComboBox* CboBar = nullptr;
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2
};

class TInpFootBDlg : public kv::TListWindowDlg {
public:
    explicit TInpFootBDlg(QWidget* parent = nullptr);

    TInpFootBForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QLabel *LabelAdd = nullptr, *LabelUpdate = nullptr, *LabelDelete = nullptr;
    QPushButton* OKBtn = nullptr; // "閉じる", result 1
};

} // namespace kvw2
