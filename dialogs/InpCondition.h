#pragma once
// Form "保有水平耐力関連情報" (InpConditionDlg): the conditions of the
// ultimate lateral capacity calculation (AddCond), of the energy-method
// verification (AddCond3) and the collapse mode of each storey (item 0 of
// the X and Y rows of AddCond4), with sub-dialogs for the per-floor tables
// and the excluded frames.  Created on demand by the main window, which
// calls SetData, shows it and, on OK, raises its change counters from
// ModifiedFlag and ModifiedFlagEng.
#include "dialogs/AllKai.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace kv6 {

// The two collapse-mode texts (0 girder yielding, 1 column yielding).
QStringList CollapseTexts();

// The widget-free state of the condition dialog: the contents of the
// controls, indexed by the AddCond item they edit.
struct TInpConditionForm {
    std::array<int, 60> Choice{};   // combo box or radio group items
    std::array<bool, 60> Check{};   // check boxes
    std::array<QString, 60> Edit{}; // edit boxes
    int Eng1 = 0, Eng2 = 0, Eng3 = 0;
    bool ChkEng1 = false, ChkEng2 = false, ChkEng3 = false;
    QStringList CollapseX, CollapseY; // row j: floor JikuKaiNum[2] - 1 - j
    int ModifiedFlag = 0, ModifiedFlagEng = 0;

    void SetData();
    // Checks, then stores; Stay leaves the dialog open with nothing stored.
    TOkResult Ok();
};

class TInpConditionDlg : public QDialog {
public:
    explicit TInpConditionDlg(QWidget* parent = nullptr);
    void SetData();
    void UpdateControls();
    void TreeView1Click();
    void OKBtnClick();
    // Per-floor table nStat of InpAllKaiDlg (1 Ai, 2 Ds, 3 column strength
    // reduction, 4 external forces, 8 and 9 Qu and brace ratio).
    void OpenTable(int nStat);
    void LabelSelFrameClick();
    // Toggles the collapse mode of the selected rows of the X (0) or Y list.
    void LabelUpdateClick(int dir);

    int32_t ModifiedFlag = 0, ModifiedFlagEng = 0;
    TInpConditionForm Form;
    // Runs a sub-dialog modally (tests replace it).
    std::function<int(QDialog&)> ExecDialog;

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
    QComboBox *CboAdd0 = nullptr, *CboFuriwake = nullptr, *CboAdd20 = nullptr, *CboAdd22 = nullptr;
    QComboBox *CboAdd33 = nullptr, *CboAdd34 = nullptr;
    std::array<QRadioButton*, 3> RadAdd1{};
    std::array<QRadioButton*, 4> RadAdd2{};
    std::array<QRadioButton*, 3> RadAdd3{};
    std::array<QRadioButton*, 2> RadAdd7{};
    std::array<QRadioButton*, 2> RadAdd28{};
    std::array<QRadioButton*, 3> RadAdd55{};
    QCheckBox *ChkAdd9 = nullptr, *ChkAdd10 = nullptr, *ChkAdd12 = nullptr, *ChkAdd13 = nullptr;
    QCheckBox *ChkAdd17 = nullptr, *ChkAdd23 = nullptr, *ChkAdd31 = nullptr, *ChkAdd50 = nullptr;
    QCheckBox *ChkAdd51 = nullptr, *ChkAdd56 = nullptr, *ChkAdd57 = nullptr, *chkAdd58 = nullptr;
    QLineEdit *EditAdd4 = nullptr, *EditAdd11 = nullptr, *EditAdd21 = nullptr, *EditAdd25 = nullptr;
    QLineEdit *EditAdd27 = nullptr, *EditAdd35 = nullptr, *EditAdd36 = nullptr, *EditAdd38 = nullptr;
    QLineEdit *EditAdd39 = nullptr, *EditAdd40 = nullptr, *EditAdd41 = nullptr, *EditAdd42 = nullptr;
    QLineEdit *EditAdd45 = nullptr, *EditAdd46 = nullptr, *EditAdd47 = nullptr;
    QComboBox *CboEng1 = nullptr, *CboEng2 = nullptr, *CboEng3 = nullptr;
    QCheckBox *ChkEng1 = nullptr, *ChkEng2 = nullptr, *ChkEng3 = nullptr;
    QTreeWidget *LvEngKaiX = nullptr, *LvEngKaiY = nullptr;
    QLabel *LabelAi = nullptr, *LabelDs = nullptr, *LabelTeigen = nullptr, *LabelLoad = nullptr;
    QLabel *LabelInpX = nullptr, *LabelInpY = nullptr, *LabelSelFrame = nullptr;
    QLabel *LabelUpdateX = nullptr, *LabelUpdateY = nullptr;

    // Whether a sub-dialog has stored a change: the dialog can then only be
    // left through OK ("閉じる").
    bool Locked() const { return fLocked; }

public:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The pages of the constructor, in the order of creation.
    void BuildBasicPage(QFormLayout* page);
    void BuildIncrementPage(QFormLayout* page);
    void BuildModelPage(QFormLayout* page);
    void BuildStrengthPage(QFormLayout* page);
    void BuildRequiredPage(QFormLayout* page);
    void BuildEnergyPage(QFormLayout* page);
    void ToForm();
    void FromForm();
    void SubDialogStored(bool eng);
    int Exec(QDialog& dialog);
    bool fLocked = false;
};

} // namespace kv6
