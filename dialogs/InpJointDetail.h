#pragma once
// Form "梁継手の詳細" (InpJointDetailDlg): one joint record of a girder splice
// table: the H-section, the flange and web bolts and splice plates and the
// bolt edge distance; "完了" stores the joint's strengths Mu and Qu with it,
// "耐力の計算と表示" shows the strengths of each part for reference.
#include "model/JointTables.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv6 {

// The bolt diameters of the bolt combos (mm) and the joint record item each
// edit Edit1..Edit16 stands for.
inline constexpr std::array<int32_t, 4> kJointBolts = {16, 20, 22, 24};
inline constexpr std::array<int, 16> kJointEditItem = {0, 1,  2,  3,  4,  13, 7,  8,
                                                       9, 10, 11, 12, 16, 17, 18, 19};
inline constexpr int kJointResults = 17;

// The widget-free state of the dialog.
class TInpJointDetailForm {
public:
    int32_t nStat = 0; // grade: 0 400N, 1 490N
    TJointRecord f{};

    std::array<QString, 16> Edit;   // Edit1..Edit16
    int CboBolt1 = 1, CboBolt2 = 1; // index into M16, M20, M22, M24
    int CboCol1 = 0, CboCol2 = 0;   // arrangement - 1
    QString LabelMat;
    std::array<QString, kJointResults> lblResf;
    std::array<bool, kJointResults> lblResfBold{};

    void InitData();
    void SetData();
    // Reads the edits into rec and checks them; false (message shown) on the
    // first fault.
    bool ReadJointEdits(TJointRecord& rec) const;
    // "完了": true when f holds the joint with its strengths.
    bool Ok();
    // "耐力の計算と表示".
    void lblCalcClick();

private:
    void ClearResults();
};

class TInpJointDetailDlg : public QDialog {
public:
    explicit TInpJointDetailDlg(QWidget* parent = nullptr);
    void InitData();
    void SetData();
    void OKBtnClick();
    void lblCalcClick();

    TInpJointDetailForm Form;
    int32_t& nStat = Form.nStat;
    TJointRecord& f = Form.f;

    std::array<QLineEdit*, 16> Edit{}; // Edit1..Edit16
    QComboBox* CboBolt1 = nullptr;
    QComboBox* CboBolt2 = nullptr;
    QComboBox* CboCol1 = nullptr;
    QComboBox* CboCol2 = nullptr;
    QLabel* LabelMat = nullptr;
    QLabel* lblCalc = nullptr;
    QFrame* Panel1 = nullptr;
    std::array<QLabel*, kJointResults> lblResf{};
    QPushButton* OKBtn = nullptr;
    QPushButton* BtnCansel = nullptr;

private:
    void FromForm();
    void ToForm();
    void ShowResults();
};

// The detail dialog the list dialog opens (its opener's; nullptr: the list
// dialog makes its own).
extern TInpJointDetailDlg* InpJointDetailDlg;

} // namespace kv6
