#pragma once
// Form "壁配筋リスト" (InpWallDlg): the two wall bar lists of the building,
// WallList1 (the default bars by wall thickness, "壁配筋の初期設定値",
// slots 1..10) and WallList2 (the numbered bar arrangements that walls
// refer to, "壁配筋リスト", slots 1..20), with their rows entered in the
// form "壁配筋の定義" (InpWallBarDlg).  The rows of a list run from slot 1
// without gaps up to its first free slot; a deleted row closes the gap.
// The lists are edited in place; the main window counts the change and
// recounts nWallList1 and nWallList2 after "閉じる".  Walls refer to a row of
// WallList2 by its number (beam item 30, 0 = the default by thickness), so a
// deletion in that list is followed by the numbers the rows had when the
// dialog opened, for the main window to carry over to the walls.
//
// A row is 9 SmallInt: 0 the wall thickness in mm (WallList2: 1 = used),
// 1 vertical bar (WallBarSizeName index), 2 its pitch (mm), 3 horizontal
// bar, 4 its pitch, 5 number of flexural bars, 6 their diameter
// (WallBendBarNames index), 7 single layer (1), 8 kept as it is.
#include "common/gui/ListWindow.h"
#include "walltype/core/ZelEditW0.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvw2 {

using TWallBarRow = std::array<int16_t, 9>;
// For each row number of WallList2 as the dialog opened, the number the row
// has now (0: the row was deleted, or there was no row of that number).
using TWallBarNumbers = std::array<int16_t, 21>;

inline constexpr int kWallMinThickness = 100; // mm
inline constexpr int kWallMaxPitch = 450;     // mm, the statutory bar spacing
inline constexpr int kWallBendChoices = 6;    // diameters the row form offers

// Diameters of the flexural bars: "D10", "D13", "D16", "D19", "D22", "D25",
// "D29", "D32".
const QStringList& WallBendBarNames();

// The columns of a list row after its caption: vertical bars, horizontal
// bars ("2-D13@200", the prefix 1 single, 2 double layer) and flexural bars
// ("2-D13").
QStringList WallBarTexts(const TWallBarRow& row);

// The widget-free state of the row form.
class TInpWallBarForm {
public:
    int Stat1 = 0; // 0 add, 1 change
    int Stat2 = 0; // 0 a row of WallList1 (with thickness), 1 of WallList2
    TWallBarRow TempData{};

    // What the controls show.
    QString Caption;
    bool ThicknessEnabled = true;
    QString Edit1, Edit2, Edit3, Edit4; // thickness, pitches, flexural bar count
    int CboBar1 = 0, CboBar2 = 0, CboBar3 = 0;
    bool ChkSingle = false;

    // FormCreate: the edits empty, the first entry of every combo.
    void Create();
    // Caption and the thickness edit from Stat1 and Stat2.
    void SetStat();
    // TempData into the controls.
    void SetData();
    // OKBtnClick: true (modal result OK) with TempData holding the row;
    // false after the message of the first failed check.
    bool OKClick();
};

class TInpWallBarDlg : public QDialog {
public:
    explicit TInpWallBarDlg(QWidget* parent = nullptr);

    TInpWallBarForm Form;
    int& Stat1 = Form.Stat1;
    int& Stat2 = Form.Stat2;
    TWallBarRow& TempData = Form.TempData;

    void SetStat();
    void SetData();
    void OKBtnClick();

    QLabel *LabelThick = nullptr, *LabelMm = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QComboBox *CboBar1 = nullptr, *CboBar2 = nullptr, *CboBar3 = nullptr;
    QCheckBox* ChkSingle = nullptr;
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2

private:
    void ToControls();
    void FromControls();
};

// The row form made at start-up (null: the list makes one of its own).
extern TInpWallBarDlg* InpWallBarDlg;

// The widget-free state of the list dialog; Selected is the row chosen in
// list 1, Selected2 in list 2.
class TInpWallForm : public kv::TListWindowState {
public:
    int Selected2 = -1;
    TWallBarNumbers WallBarNumber{}; // set by Create
    bool Renumbered = false;         // a row of WallList2 was deleted

    // The row form for list (1 or 2): stat1 0 add, 1 change; with setData
    // row is shown first (an added row starts from what the form showed
    // last).  True on "完了", row then holding the form's TempData.
    std::function<bool(int list, int stat1, bool setData, TWallBarRow& row)> EditRow;

    // FormCreate.
    void Create();
    // FillList1, FillList2: one row per used slot.
    std::vector<QStringList> Rows(int list) const;
    // The handlers of list 1 or 2; true when the list changed.
    bool Add(int list);
    bool Update(int list);
    bool Delete(int list);
};

class TInpWallDlg : public kv::TListWindowDlg {
public:
    explicit TInpWallDlg(QWidget* parent = nullptr);

    TInpWallForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QTreeWidget* ListView2 = nullptr;
    QLabel *LabelAdd1 = nullptr, *LabelUpdate1 = nullptr, *LabelDelete1 = nullptr;
    QLabel *LabelAdd2 = nullptr, *LabelUpdate2 = nullptr, *LabelDelete2 = nullptr;
    QPushButton* OKBtn = nullptr; // "閉じる", result 1

private:
    bool RunRowDialog(int list, int stat1, bool setData, TWallBarRow& row);
};

// Runs visit on each beam placed on the floor in the current-floor tables
// (the rows its grid points start).
void ForEachPlacedBeam(const std::function<void(BeamRow& beam)>& visit);

// Gives the placed beams of the floor in the current-floor tables the wall
// bar numbers of map (item 30; numbers beyond the map stay as they are);
// true when a beam's number changed.
bool RenumberWallBars(const TWallBarNumbers& map);

} // namespace kvw2
