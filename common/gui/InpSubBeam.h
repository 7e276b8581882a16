#pragma once
// Form "小梁の入力" (InpSubBeamDlg): the section mark, the wall and the
// additional member load of the sub-beams selected in the floor-framing
// editor, used by both editions.  Created once at start-up and kept.  The
// editor fills CboBeamMark, Temp (items 3..8 of a sub-beam record), bMark /
// bWall / bLoad with the three group check boxes, TempName (a string list it
// creates and frees), LoadUserNum and CboLoadNum, calls SetData and shows it;
// after modal result 1 it writes the ticked groups from CboBeamMark and Temp
// into every selected sub-beam (Input does all of it for the editor).
//
// The edition hands the dialog its member loads and binds its member load
// list editor (EditLoadList) and the order of its load entries (LoadOrder).
// The rules of the form are free functions below, so that they are used
// without a window.
#include "common/Records.h"
#include "common/gui/DlgNumbers.h"
#include "common/gui/FramingLists.h"
#include "common/gui/SubFrameEdit.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kv {

// Items of Temp (items 3..8 of a sub-beam record); -1 = not given.
inline constexpr int kSubTempWall = 0;   // 0 none, 1 part of the length, 2 full length
inline constexpr int kSubTempThick = 1;  // wall thickness, mm
inline constexpr int kSubTempFinish = 2; // finish weight, kN/m2 x 1000
inline constexpr int kSubTempStart = 3;  // from the sub-beam's start to the wall, mm
inline constexpr int kSubTempLength = 4; // wall length, mm
inline constexpr int kSubTempLoad = 5;   // MemberLoad entry, -1 none
inline constexpr int kSubTempItems = 6;

// Which controls are open, from the ticked groups and the two wall boxes.
struct TSubBeamEnabling {
    bool Mark = false;      // CboBeamMark
    bool WallBoxes = false; // ChkWallExist, ChkAllLength
    bool Wall = false;      // thickness and finish weight
    bool PartWall = false;  // start distance and length
    bool Load = false;      // CboLoadNum, LabelEditLoad
};
TSubBeamEnabling SubBeamEnabling(bool bMark, bool bWall, bool bLoad, bool wallExist, bool allLength);

// What the OK handler reads from the form.
struct TSubBeamInput {
    bool bMark = false, bWall = false, bLoad = false;
    bool WallExist = false, AllLength = false;
    QString Thick, Finish, Start, Length; // Edit1..Edit4
    int LoadIndex = 0;                    // CboLoadNum position, 0 "なし"
};

// Temp from the input: every item -1 first, then the open edits, the wall
// code with bWall and the chosen load's MemberLoad entry (from tempName).
// false after the warning of the first fault.
bool ReadSubBeamInput(const TSubBeamInput& in, const QStringList& tempName,
                      std::array<int32_t, kSubTempItems>& temp);

// The items of CboLoadNum: "なし", then the user numbers of tempName.
QStringList LoadComboItems(const QStringList& tempName);
// The position in those items of the entry naming MemberLoad entry slot
// (0 "なし" when none does).
int LoadComboIndex(const QStringList& tempName, int slot);

class TInpSubBeamDlg : public QDialog {
public:
    explicit TInpSubBeamDlg(QWidget* parent = nullptr);
    // The wall boxes and edits from Temp, then the enabling.
    void SetData();
    // Enabling of the controls by the groups and the wall boxes.
    void SetStat();
    // TempName from the edition's member loads (in LoadOrder), LoadUserNum
    // one above the highest number and CboLoadNum at the entry of Temp[5].
    void SetLoadList(std::span<const BeamLoad> loads);
    // "完了": Temp from the open controls, modal result 1; stays open with
    // the input after a warning.
    void BtnOkClick();
    // "追加荷重の編集": the edition's member load list editor, then the load
    // list again with the chosen load kept.
    void LabelEditLoadClick();

    // The editor's use of the dialog: the marks of its combo, the last
    // selected sub-beam's mark and items 3..8 of a, the groups fixed on for
    // one sub-beam (single) and free for several, the load list from lists;
    // shown modally through RunModal.  On modal result 1, a holds the ticked
    // groups, the chosen SubBeamName entry and Temp; false when cancelled.
    bool Input(QWidget* owner, const QComboBox* marks, const TFramingLists& lists, TSubBeamAttrs& a,
               bool single);

    std::array<int32_t, kSubTempItems> Temp{-1, -1, -1, -1, -1, -1};
    QStringList* TempName = nullptr; // "user number;MemberLoad entry", sorted
    int32_t LoadUserNum = 1;         // number of the next new member load
    bool bMark = true, bWall = true, bLoad = true;

    QComboBox* CboBeamMark = nullptr;
    QCheckBox* ChkWallExist = nullptr; // "梁の上に壁が存在する"
    QLineEdit* Edit1 = nullptr;        // thickness, mm
    QLineEdit* Edit2 = nullptr;        // finish weight, kN/m2
    QCheckBox* ChkAllLength = nullptr; // "梁全長にわたって壁が存在する"
    QLineEdit* Edit3 = nullptr;        // start distance, mm
    QLineEdit* Edit4 = nullptr;        // wall length, mm
    QComboBox* CboLoadNum = nullptr;   // "なし" + user numbers
    QLabel* LabelEditLoad = nullptr;   // "追加荷重の編集"
    QCheckBox* chkMark = nullptr;      // "梁符号"
    QCheckBox* chkWall = nullptr;      // "梁の上の壁"
    QCheckBox* chkLoad = nullptr;      // "追加荷重"

    // The edition's order of the load entries, as its list editor keeps
    // them (unset: by user number, then by entry).
    std::function<bool(const QString&, const QString&)> LoadOrder;
    // The edition's member load list editor run over names (sorted in
    // LoadOrder) and the next user number, both handed back as the editor
    // left them.  Deleting must be closed there: the sub-beams of the
    // pattern being edited would keep pointing at a freed entry.
    std::function<void(QStringList& names, int32_t& userNum)> EditLoadList;
    // Shows this dialog modally for Input (unset: exec; tests replace it).
    std::function<int(QDialog&)> RunModal;

    void reject() override; // "中止" and closing: modal result 2

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList& Names() { return TempName ? *TempName : fOwnNames; }
    void SortNames(QStringList& names) const;
    QStringList fOwnNames; // the load list while the caller gave none
    std::array<QLabel*, 2> fWallLabels{};
    std::array<QLabel*, 3> fPartLabels{};
    std::array<QLabel*, 2> fUnitLabels{};
    std::array<QLabel*, 2> fPartUnits{};
    QLabel* fLoadLabel = nullptr;
};

} // namespace kv
