#pragma once
// Form "大梁の入力" of the wall-type edition: the attributes of the main beams
// selected on the plan of the current floor in seven groups (mark, the wall
// on the beam, supports, additional load, self-weight increase, cantilever
// slab, continuous footing), edited through the working row Temp.  Created
// once at start-up and kept.  The main window fills the lists, Temp and the
// group boxes, calls SetData and shows it; after modal result 1 it reads
// Temp, bSel, CboBeamMark and the support boxes and writes the groups
// ticked into every selected beam.  The dialog changes no model table
// itself except the additional member load list, through its editor.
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
class QTabWidget;

namespace kvw2 {

inline constexpr int kBeamGroupCount = 7;
// Attribute groups, the indexes of bSel and ChkSel.
inline constexpr int kGrpMark = 0, kGrpWall = 1, kGrpSup = 2, kGrpLoad = 3, kGrpWeight = 4, kGrpCanti = 5,
                     kGrpBase = 6;
inline constexpr int kTempItems = 45;
// A Temp item the OK left alone: the beams keep their own value.
inline constexpr int16_t kTempUnchanged = -2;
// Wall kinds (Temp[0]): -1 none.
inline constexpr int kWallPlain = 0, kWallOneOpening = 1, kWallTwoOpenings = 2, kWallMullion = 3,
                     kWallSpandrel = 4;

class TInpBeamDlg : public QDialog {
public:
    explicit TInpBeamDlg(QWidget* parent = nullptr);

    // The controls from Temp, then EnableGroups and ShowWallShape.
    void SetData();
    // Every control of a group enabled by its bSel item.
    void EnableGroups();
    // The wall and cantilever controls and pictures that the chosen wall
    // kind and slab side need.
    void ShowWallShape();

    // The caller's part before SetData for count selected beams: the count
    // shown; one beam every group on and fixed, several every group off and
    // free to tick.
    void SetMembers(int count);
    // CboLoadNum from TempName: "なし" and the user numbers, at the entry of
    // the MemberLoad row Temp[9].
    void FillLoadCombo();

    // Handlers.
    void ChkSelClick(int group, bool checked);
    void CboLoadNumClick(int index);
    void LabelEditLoadClick();
    // "完了": checks and stores the edits group by group into Temp and
    // closes with 1; the first refusal shows its message and the form
    // stays open with what was typed.
    void BtnOkClick();
    void reject() override; // Esc is "中止"

    std::array<int16_t, kTempItems> Temp{};
    std::array<bool, kBeamGroupCount> bSel{};
    std::array<QCheckBox*, kBeamGroupCount> ChkSel{};
    // The additional member loads offered: "user number;row" (row of
    // MemberLoad), in the order of their numbers as text.
    QStringList TempName;
    int32_t LoadUserNum = 1; // the next free user number

    // Runs the member load editor modally (tests answer it instead).
    std::function<int(QDialog&)> ExecDialog;

    QTabWidget* PageControl1 = nullptr;
    QLabel* LabelNumMemb = nullptr;
    QCheckBox *ChkMark = nullptr, *ChkWall = nullptr, *ChkSup = nullptr, *ChkLoad = nullptr,
              *ChkWeight = nullptr, *ChkCanti = nullptr, *ChkBase = nullptr;
    // Mark.
    QComboBox* CboBeamMark = nullptr;
    // Wall.
    QCheckBox* ChkWallExist = nullptr; // "梁の上に壁が存在する"
    QComboBox *CboWallInput = nullptr, *CboWallBar = nullptr, *CboWallJudge = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;   // thickness (mm), finish weight (kN/m2)
    std::array<QLineEdit*, 4> EditOpen1{};          // Edit3..Edit6: A1, B1, C1, D1 (mm)
    std::array<QLineEdit*, 4> EditOpen2{};          // Edit16..Edit19: A2, B2, C2, D2 (mm)
    QLineEdit *Edit30 = nullptr, *Edit31 = nullptr; // end distances (mm)
    std::array<QLabel*, 4> LabelOpen1{}, LabelOpen2{};
    QLabel *LabelW7 = nullptr, *LabelW8 = nullptr, *LabelW9 = nullptr, *LabelW30 = nullptr,
           *LabelW31 = nullptr;
    QLabel *ImgWall0 = nullptr, *ImgWall1 = nullptr, *ImgWall2 = nullptr;
    // Supports.
    QCheckBox *ChkSup1 = nullptr, *ChkSup2 = nullptr;
    // Additional load and self-weight.
    QComboBox* CboLoadNum = nullptr;
    QLabel* LabelEditLoad = nullptr;
    QLineEdit* Edit23 = nullptr;
    // Cantilever slab.
    QComboBox *CboCantiInfo = nullptr, *CboCantiSlab = nullptr;
    QLineEdit *Edit22 = nullptr, *Edit28 = nullptr, *Edit39 = nullptr, *Edit40 = nullptr;
    QLabel *ImgCanti1 = nullptr, *ImgCanti2 = nullptr, *ImgCanti3 = nullptr, *LabelC7 = nullptr;
    // Continuous footing.
    QComboBox* CboBase = nullptr;
    QLabel* LabelBase = nullptr;
    QPushButton *BtnOk = nullptr, *CancelBtn = nullptr;

private:
    // The construction: a tab, and the pages in the order of their tabs.
    QWidget* NewPage(const char* name);
    void BuildWallPage();
    void BuildLoadPage();
    void BuildBasePage();
    // The controls of each group (with their labels), for EnableGroups.
    std::array<std::vector<QWidget*>, kBeamGroupCount> FGroup;
    // The wall controls that need a wall on the beam; the cantilever
    // controls that need a side.
    std::vector<QWidget*> FWallParts, FCantiParts;
    bool FFilling = false;
};

} // namespace kvw2
