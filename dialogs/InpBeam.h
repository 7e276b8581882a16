#pragma once
// Form "大梁の入力" (InpBeamDlg): the attributes of one or more placed girders
// of the current floor in eight groups (mark; wall or brace; additional
// load; self-weight increase; cantilever slab; joints; wind; direct
// stiffness), edited through the working row Temp.  Created once at
// start-up and kept.  The caller fills the public fields and the list
// combos, calls SetData and SetUserSlit and shows it; after modal result 1
// it writes the groups ticked in bSel into every selected girder.  The
// dialog changes no model table itself except the additional member load
// list, which it edits through the list editor.  The checks and the
// enabling live in the widget-free TInpBeamForm.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace kv6 {

class TInpSlitDlg;

inline constexpr int kBeamGroups = 8;
// Attribute groups, the indexes of bSel and ChkSel.
inline constexpr int kGrpMark = 0, kGrpWall = 1, kGrpLoad = 2, kGrpWeight = 3, kGrpCanti = 4, kGrpPin = 5,
                     kGrpWind = 6, kGrpDirect = 7;
// Temp and TempWind values.
inline constexpr int16_t kNotGiven = -2; // Temp item the OK left untouched
inline constexpr int kWallMultiOpen = 6; // "多開口壁"
inline constexpr int kSlitUser = 3;      // "個別指定 ( 開口壁 )"
inline constexpr int kSlitPartial = 2;   // "部分スリット型 ( タイプ B )"

// What the dependent controls show: each flag already includes its group.
struct TInpBeamStat {
    std::array<bool, kBeamGroups> Group{};
    bool WallParts = false; // Edit1, Edit2, CboWallInput, CboWallMethod, CboWallBar with labels
    bool Slit = false;      // CboSlit
    bool SlitLink = false;  // LabelSlit
    // Edit3..Edit6 and Edit16..Edit19 with their labels.
    std::array<bool, 8> OpenShown{};
    std::array<QString, 4> OpenLabel; // captions of Edit3..Edit6
    int WallPicture = 0;              // ImgWall1..ImgWall5 shown, 0 none
    bool InpOpenShown = false;        // LabelInpOpen
    bool BraceParts = false;          // CboBraceType, CboBraceList
    bool BraceArea = false;           // Edit8
    bool CantiParts = false;          // group 4 but CboCantiInfo
    int CantiPicture = 0;             // ImgCanti1 or ImgCanti2, 0 none
    bool Canti3 = false;              // ImgCanti3
    bool Spring = false;              // EditBane
    bool WindCoef = false;            // EditW1..EditW4
    bool Zodai = false;               // EditZodai
    bool Goiki = false;               // EditGoiki1, EditGoiki2
};

// The widget-free state of the girder dialog: the working rows and the
// values of its controls.
struct TInpBeamForm {
    std::array<int16_t, 50> Temp{};
    std::array<int16_t, 25> TempWallOpen{};
    std::array<int16_t, 9> TempWind{};
    std::array<bool, kBeamGroups> bSel{};
    QStringList TempName; // member loads as "user number;slot", in number order
    int32_t LoadUserNum = 1;
    int32_t UserSlit = 0;
    int32_t nMatCtrl = 0;

    // Controls.
    bool MatCtrl = false;
    bool WallExist = false, WallOpt = false;
    int WallInput = 0, WallMethod = 0, Slit = 0, WallBar = 0;
    bool BraceExist = false;
    int BraceType = 0, BraceList = 0;
    int LoadNum = 0; // CboLoadNum: 0 "なし", i the entry TempName[i - 1]
    int CantiInfo = 0, CantiSlab = 0;
    bool ChkSlab = false;
    int LeftPin = 0, RightPin = 0;
    int Wind = 0;
    std::array<int, 4> LoadWind{}; // CboLoadWind0..3, indexes into LoadItems
    bool ChkZodai = false, ChkGoiki = false;
    QString Edit1, Edit2, Edit8, Edit22, Edit23, Edit28, Edit39, Edit40, EditBane, EditZodai, EditGoiki1,
        EditGoiki2;
    std::array<QString, 4> EditOpen1; // Edit3..Edit6 (A, B, C, D)
    std::array<QString, 4> EditOpen2; // Edit16..Edit19 (A2, B2, C2, D2)
    std::array<QString, 4> EditW;     // EditW1..EditW4
    // Items of the list combos.
    QStringList LoadItems;      // CboLoadNum and CboLoadWind: "なし" + the user numbers
    QStringList CantiSlabItems; // CboCantiSlab: the floor-load names
    int WallBarCount = 1;       // items of CboWallBar
    int BraceListCount = 1;     // items of CboBraceList
    TInpBeamStat Stat;

    // The controls from Temp and TempWind, then the enabling.
    void SetData();
    void EnableGroups();
    void UpdateDependentControls();
    // OK: Temp (items of the groups not ticked -2), TempWind and nMatCtrl
    // from the controls; false after the first refusal.
    bool Ok();

    // LoadItems from TempName.
    void FillLoadItems();
    // CboLoadNum chose index: Temp[9] follows at once.
    void LoadNumClick(int index);
    // The MemberLoad slot of a CboLoadNum item, -1 for "なし".
    int LoadListIndex(int index) const;
    // The user number shown in a load combo item, 0 for "なし".
    int LoadUserNumber(int index) const;
    // After the member load list was edited: its names and next number;
    // the chosen loads stay chosen while their entries exist.
    void RefillLoads(const QStringList& names, int32_t nextUserNum);
};

// The member load list of the current floor as the dialog's TempName and
// the next free user number.
QStringList MemberLoadNames(int32_t& nextUserNum);

class TInpBeamDlg : public QDialog {
public:
    explicit TInpBeamDlg(QWidget* parent = nullptr);
    void SetData();
    void SetUserSlit();
    void GetUserSlit();

    // Preparation helpers for the callers: the count and the group boxes
    // for count selected girders (one: every group on and fixed; several:
    // every group off and free); CboLoadNum and the wind combos from
    // TempName at Temp[9] and the combo indexes TempWind[5..8];
    // CboCantiSlab, CboWallBar and CboBraceList from the model's lists.
    void SetMembers(int count);
    void SetLoadList();
    void SetLists();
    // The CboCantiSlab index of a SlabName entry (the combo leaves out the
    // emptied entries), 0 when it shows none.
    static int CantiSlabComboIndex(int slabNameIndex);

    // Handlers.
    void BtnOkClick();
    void ChkSelClick(int group, bool checked);
    void LabelInpOpenClick();
    void LabelSlitClick();
    void LabelEditLoadClick();
    void CboLoadNumClick(int index);

    QLabel* LabelNumMemb = nullptr;
    std::array<bool, kBeamGroups> bSel{};
    std::array<QCheckBox*, kBeamGroups> ChkSel{};
    std::array<int16_t, 50> Temp{};
    std::array<int16_t, 25> TempWallOpen{};
    std::array<int16_t, 9> TempWind{};
    std::array<QComboBox*, 4> CboLoadWind{};
    QStringList* TempName = nullptr; // owned by the caller
    int32_t LoadUserNum = 0;
    int32_t UserSlit = 0;
    int32_t nMatCtrl = 0;
    TInpBeamForm Form;

    // Runs a sub-dialog modally (tests answer it instead).
    std::function<int(QDialog&)> ExecDialog;

    QTabWidget* PageControl1 = nullptr;
    QCheckBox *ChkMark = nullptr, *ChkWall = nullptr, *ChkLoad = nullptr, *ChkWeight = nullptr,
              *ChkCanti = nullptr, *ChkPin = nullptr, *ChkWind = nullptr, *ChkDirect = nullptr;
    QComboBox* CboBeamMark = nullptr;
    QCheckBox* ChkMatCtrl = nullptr;
    QCheckBox* ChkWallExist = nullptr;
    QComboBox *CboWallInput = nullptr, *CboWallMethod = nullptr, *CboSlit = nullptr, *CboWallBar = nullptr;
    QLabel* LabelSlit = nullptr;
    QCheckBox* ChkWallOpt = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit8 = nullptr;
    std::array<QLineEdit*, 4> EditOpen1{}; // Edit3..Edit6
    std::array<QLineEdit*, 4> EditOpen2{}; // Edit16..Edit19
    std::array<QLabel*, 8> LabelOpen{};
    std::array<QLabel*, 5> ImgWall{};
    QLabel* LabelInpOpen = nullptr;
    QCheckBox* ChkBraceExist = nullptr;
    QComboBox *CboBraceType = nullptr, *CboBraceList = nullptr;
    QComboBox* CboLoadNum = nullptr;
    QLabel* LabelEditLoad = nullptr;
    QLineEdit* Edit23 = nullptr;
    QComboBox *CboCantiInfo = nullptr, *CboCantiSlab = nullptr;
    QLineEdit *Edit22 = nullptr, *Edit28 = nullptr, *Edit39 = nullptr, *Edit40 = nullptr;
    QCheckBox* ChkSlab = nullptr;
    std::array<QLabel*, 3> ImgCanti{};
    QComboBox *CboLeftPin = nullptr, *CboRightPin = nullptr;
    QLineEdit* EditBane = nullptr;
    QComboBox* CboWind = nullptr;
    std::array<QLineEdit*, 4> EditW{};
    QCheckBox *ChkZodai = nullptr, *ChkGoiki = nullptr;
    QLineEdit *EditZodai = nullptr, *EditGoiki1 = nullptr, *EditGoiki2 = nullptr;

    void reject() override; // Esc is "中止"

private:
    // The slit form of the program, or one of this dialog's own.
    TInpSlitDlg* SlitForm();
    int Exec(QDialog& d);
    void FromForm(); // controls -> Form
    void ToForm();   // Form -> controls and their enabling
    void Publish();  // Form's working rows -> the public fields
    void Changed();  // a choice that moves the dependent controls
    // The construction: a tab with its grid, a control with the rule of its
    // enabling (or of its showing), the rule of a group's check box.
    QGridLayout* NewPage(const char* name);
    void EnableBy(QWidget* w, std::function<bool(const TInpBeamStat&)> rule);
    void ShowBy(QWidget* w, std::function<bool(const TInpBeamStat&)> rule);
    static std::function<bool(const TInpBeamStat&)> GroupRule(int group);
    // The pages, in the order of their tabs.
    void BuildWallPage();
    int BuildWallOpenings(QGridLayout* p0, int row); // gives the next row
    void BuildBraceRows(QGridLayout* p0, int row);
    void BuildLoadPage();
    void BuildJointPage();
    void BuildWindPage();
    void BuildDirectPage();
    bool FFilling = false;
    TInpSlitDlg* FOwnSlit = nullptr;
    // Each control with the rule of its enabling, and the shown ones.
    std::vector<std::pair<QWidget*, std::function<bool(const TInpBeamStat&)>>> FEnable, FShow;
};

extern TInpBeamDlg* InpBeamDlg;

} // namespace kv6
