#pragma once
// Form "壁配筋リスト" (InpWallDlg): the two wall-bar lists of the building,
// the defaults by wall thickness (WallList1, slots 1..10) and the numbered
// list (WallList2, slots 1..20), each edited through the entry dialog
// "壁配筋の定義"; the thickness defaults can be stored as the user's defaults
// in the section "WallList" of "ZelEdit.Ini" and restored from there.
//
// Girders name a numbered entry by its number (BeamInfo item 30), so an
// entry that a wall of any floor uses is not deleted, and a deletion lowers
// the higher numbers on every floor, all floor files together or none.  The
// opener writes the current floor to its file before the dialog is shown.
// Created on demand by the main window; the lists are the model itself.
#include "dialogs/InpWallBar.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv {
class TIniFile;
}

namespace kv6 {

inline constexpr int kMaxWallList1 = 10;
inline constexpr int kMaxWallList2 = 20;

// The texts of a list row: caption, "縦筋", "横筋", "開口補強筋", "内蔵鉄骨".
// numbered: a WallList2 row (caption the row number); row: 1-based.
QStringList WallBarRow(const TWallBarEntry& e, bool numbered, int row, bool round);

// The thickness defaults in "ZelEdit.Ini": List1, List2, ... up to the first
// empty value (at most 10), each 13 integers joined by ";".  A value with
// fewer than 13 fields, a field that is not an integer or out of SmallInt,
// or an entry the entry dialog would refuse, is skipped; the entries taken
// follow one another without gaps (items 13, 14 are 0).
std::vector<TWallBarEntry> ReadWallDefaults(const kv::TIniFile& ini);
// Replaces the section by the used leading slots of WallList1; false (the
// file as it was) when it could not be written.
[[nodiscard]] bool WriteWallDefaults(kv::TIniFile& ini);
// Whether List1 of the section holds a value.
bool WallDefaultsStored(const kv::TIniFile& ini);

// The widget-free state of the dialog.  list: 1 the thickness defaults, 2
// the numbered list.
class TInpWallForm {
public:
    int32_t ModifiedFlag = 0;
    int Selected1 = -1; // row chosen in ListView1, -1 none
    int Selected2 = -1;
    bool CloseBoxEnabled = true; // greyed after the first edit
    int CurKai = 0;              // floor loaded again after an all-floor pass

    // The entry dialog with Stat1 (0 new, 1 change), Stat2 (0 list 1, 1
    // list 2) on entry; true when it closed with "完了".
    std::function<bool(TWallBarEntry& entry, int stat1, int stat2)> EditEntry;

    std::vector<QStringList> Rows(int list) const;
    // The handlers; each gives true when it changed a list.  Update and
    // Delete without a chosen row give false at once (the dialog beeps).
    bool Add(int list);
    bool Update(int list);
    bool Delete(int list);
    bool WriteIni(); // LabelWriteIniClick: true when the file was written
    bool ReadIni();  // LabelReadIniClick

private:
    void Edited();
};

class TInpWallDlg : public QDialog {
public:
    explicit TInpWallDlg(QWidget* parent = nullptr);

    TInpWallForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QLabel* LabelAdd1 = nullptr;
    QLabel* LabelUpdate1 = nullptr;
    QLabel* LabelDelete1 = nullptr;
    QLabel* LabelWriteIni = nullptr;
    QLabel* LabelReadIni = nullptr;
    QLabel* LabelAdd2 = nullptr;
    QLabel* LabelUpdate2 = nullptr;
    QLabel* LabelDelete2 = nullptr;
    QPushButton* OKBtn = nullptr; // "閉じる", result 1

    // Both lists from the model.
    void FillLists();
    void UpdateEditLinks();
    void reject() override; // the close box, while it is enabled

private:
    void Run(const std::function<bool()>& handler, bool beepWithout, int list);
};

} // namespace kv6
