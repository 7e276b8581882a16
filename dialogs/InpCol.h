#pragma once
// Form "柱の入力" (InpColDlg): the attributes of one or more placed columns of
// the current floor, edited in eight groups (mark, additional load,
// self-weight increase, principal-axis angle, joints, wind, direct stiffness,
// foundation).  Created once at start-up and kept for the whole run.  The
// caller fills it from the clicked column's row (SetGroups, SetData,
// SetStat), shows it, and on result 1 writes the ticked groups of Temp and
// TempWind into every selected column; the dialog writes no model table.
// The working lives in the widget-free TInpColForm.
#include "model/Globals.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kv6 {

// Attribute groups, the indexes of bSel and ChkSel.
enum TColGroup : int {
    kColGroupMark = 0,
    kColGroupLoad = 1,
    kColGroupWeight = 2,
    kColGroupAngle = 3,
    kColGroupPin = 4,
    kColGroupWind = 5,
    kColGroupDirect = 6,
    kColGroupFoot = 7,
    kColGroups = 8
};

// Items of TempWind: 0..3 wind member loads (combo indexes while the dialog
// is open, user numbers after OK), 4..11 wind node loads at the column top
// (kN x 10); 12 is spare.
inline constexpr int kColWindItems = 13;
// Footing slots 1..30 behind the footing combos.
inline constexpr int kColFootSlots = 31;

// The widget-free state of the dialog: the controls as texts and indexes,
// the enabling that SetStat works out, and the OK checks.
class TInpColForm {
public:
    std::array<bool, kColGroups> bSel{};
    std::array<bool, kColGroups> SelFixed{}; // group box disabled
    ColumnRow Temp{};
    std::array<int16_t, kColWindItems> TempWind{};
    // "user number;MemberLoad slot" of every used member load, by number.
    QStringList TempName;
    // Slot of the footing list behind item k of CboFoot1 / CboFoot2.
    std::array<int32_t, kColFootSlots> FootIndex1{};
    std::array<int32_t, kColFootSlots> FootIndex2{};

    // Controls.
    QStringList MarkItems; // CboMark: name parts of ColumnName
    int MarkIndex = 0;
    QStringList LoadItems; // CboLoadNum and CboLoadWind: "なし" + user numbers
    int LoadIndex = 0;
    int LoadDir = 0; // RadLoadDir0..3: → ← ↑ ↓
    QString Edit1, Edit2;
    std::array<int, 4> Pin{}; // CboPinUX, CboPinDX, CboPinUY, CboPinDY: 0 rigid, 1 pin
    QString EditBaneX, EditBaneY;
    std::array<QString, 8> EditW;
    bool ChkZodaiX = false, ChkZodaiY = false;
    QString EditZodaiX, EditZodaiY;
    bool ChkGoikiX = false, ChkGoikiY = false;
    QString EditGoikiX1, EditGoikiX2, EditGoikiY1, EditGoikiY2;
    int FootKind = 0; // RadFoot0..2: none, isolated footing, pile foundation
    QStringList Foot1Items, Foot2Items;
    int Foot1Index = 0, Foot2Index = 0;

    // Enabling (SetStat).
    std::array<bool, kColGroups> GroupEnabled{};
    bool LoadDirEnabled = false;
    bool BaneXEnabled = false, BaneYEnabled = false;
    bool ZodaiXEnabled = false, ZodaiYEnabled = false;
    bool GoikiXEnabled = false, GoikiYEnabled = false;
    bool RadFoot1Enabled = false, CboFoot1Enabled = false;
    bool RadFoot2Enabled = false, CboFoot2Enabled = false;

    // The product table in pick mode: true with the picked product.
    std::function<bool(BaseSection& product)> PickProduct;

    // The group ticks: for one column every group ticked and fixed, for
    // several every group unticked and free; on any floor but the lowest the
    // foundation group is unticked and fixed.
    void SetGroups(int nColumns, int curKai);
    // The frame view's use: only the joint group, every box fixed.
    void SetJointGroupOnly();
    // Fills the controls from a column's row and the current floor's lists.
    // A self-weight ratio below 1.0 is raised to 1.0 in row as well.
    void SetData(ColumnRow& row);
    void SetStat();
    // "完了": all of Temp := -1, then the ticked groups are checked and
    // stored in order; false (message shown) on the first fault.  After
    // true, TempWind[0..3] hold the wind loads' user numbers (0 none).
    bool Ok();
    // LabelBaseProductClick: both foot joints pinned with the product's
    // spring.
    void PickSpring();

private:
    void EnableGroups();
    bool OkWind(std::array<int16_t, 4>& numbers);
    bool OkDirect();
    bool OkSpring(const QString& text, int16_t& whole, int16_t& thousandths);
};

class TInpColDlg : public QDialog {
public:
    explicit TInpColDlg(QWidget* parent = nullptr);
    void SetGroups(int nColumns, int curKai);
    void SetJointGroupOnly();
    void SetData(ColumnRow& row);
    void SetStat();
    void OKBtnClick();
    void LabelBaseProductClick();

    TInpColForm Form;
    std::array<bool, kColGroups>& bSel = Form.bSel;
    ColumnRow& Temp = Form.Temp;
    std::array<int16_t, kColWindItems>& TempWind = Form.TempWind;
    QStringList& TempName = Form.TempName;
    std::array<int32_t, kColFootSlots>& FootIndex1 = Form.FootIndex1;
    std::array<int32_t, kColFootSlots>& FootIndex2 = Form.FootIndex2;

    QLabel* LabelNumMemb = nullptr;
    std::array<QCheckBox*, kColGroups> ChkSel{};
    QTabWidget* PageControl1 = nullptr;
    QComboBox* CboMark = nullptr;
    QComboBox* CboLoadNum = nullptr;
    QRadioButton* RadLoadDir0 = nullptr;
    QRadioButton* RadLoadDir1 = nullptr;
    QRadioButton* RadLoadDir2 = nullptr;
    QRadioButton* RadLoadDir3 = nullptr;
    std::array<QComboBox*, 4> CboLoadWind{};
    std::array<QLineEdit*, 8> EditWind{};
    QLineEdit* EditW0 = nullptr;
    QLineEdit* EditW1 = nullptr;
    QLineEdit* EditW2 = nullptr;
    QLineEdit* EditW3 = nullptr;
    QLineEdit* EditW4 = nullptr;
    QLineEdit* EditW5 = nullptr;
    QLineEdit* EditW6 = nullptr;
    QLineEdit* EditW7 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* CboPinUX = nullptr;
    QComboBox* CboPinDX = nullptr;
    QComboBox* CboPinUY = nullptr;
    QComboBox* CboPinDY = nullptr;
    QLineEdit* EditBaneX = nullptr;
    QLineEdit* EditBaneY = nullptr;
    QLabel* LabelBaneX = nullptr;
    QLabel* LabelBaneY = nullptr;
    QLabel* LabelBaseProduct = nullptr;
    QCheckBox* ChkZodaiX = nullptr;
    QCheckBox* ChkZodaiY = nullptr;
    QLineEdit* EditZodaiX = nullptr;
    QLineEdit* EditZodaiY = nullptr;
    QCheckBox* ChkGoikiX = nullptr;
    QCheckBox* ChkGoikiY = nullptr;
    QLineEdit* EditGoikiX1 = nullptr;
    QLineEdit* EditGoikiX2 = nullptr;
    QLineEdit* EditGoikiY1 = nullptr;
    QLineEdit* EditGoikiY2 = nullptr;
    QRadioButton* RadFoot0 = nullptr;
    QRadioButton* RadFoot1 = nullptr;
    QRadioButton* RadFoot2 = nullptr;
    QComboBox* CboFoot1 = nullptr;
    QComboBox* CboFoot2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void FromForm();
    void ToForm();
    void Run(const std::function<void()>& handler);
    void RunStat(); // the enabling again after a choice
    // The pages, in the order of their tabs.
    QButtonGroup* BuildMarkPage();
    void BuildJointPage();
    void BuildWindPage();
    void BuildDirectPage();
    QButtonGroup* BuildFootPage();
    std::array<QLabel*, 8> LabelWind{};
};

extern TInpColDlg* InpColDlg;

} // namespace kv6
