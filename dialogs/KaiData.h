#pragma once
// Form "この階の情報" (KaiDataDlg): the settings of one floor, edited through
// a copy (Temp) of its header KaiBasic; name, storey height and kinds are
// model items of their own.  Created on demand by the main window.
#include "dialogs/AllKai.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace kv6 {

// Items of KaiBasic that have an edit box, with the factor they are shown
// divided by.
double KaiItemFactor(int item);
bool KaiItemHasEdit(int item);

// The widget-free state of the floor dialog.
struct TKaiDataForm {
    int CurKai = 0;
    std::array<int16_t, 35> Temp{};
    QString Name, Height;
    std::array<QString, 35> Item; // texts of the item edits
    QString Direct20, Direct21;   // Edit200, Edit210 (direct stiffness)
    int Kai1 = 1, Kai2 = 1;       // CboKai1, CboKai2 item indices
    int Hifuku = 0;               // fire-protection type 0..2
    bool ConLc = false, SRC = false;
    QStringList StdSlabItems;           // CboStdSlab
    std::vector<uint8_t> SlabListIndex; // its floor-load list indices, 255 none
    int StdSlab = -1;                   // selected item, -1 none
    int ColX = 0, ColY = 0;             // CboColX, CboColY (-1 no selection)
    int ModifiedFlag1 = 0, ModifiedFlag2 = 0, ModifiedFlag3 = 0;

    void SetData(); // from Temp and the model
    TOkResult Ok(); // checks everything, then stores
};

class TKaiDataDlg : public QDialog {
public:
    explicit TKaiDataDlg(QWidget* parent = nullptr);
    void SetData();
    void FormActivate();
    void UpdateHifuku();
    void TreeView1Click();
    void BtnOkClick();

    int32_t CurKai = 0;
    std::array<int16_t, 35> Temp{};
    std::vector<uint8_t> SlabListIndex;
    int32_t ModifiedFlag1 = 0, ModifiedFlag2 = 0, ModifiedFlag3 = 0;
    TKaiDataForm Form;

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditHeight = nullptr;
    std::array<QLineEdit*, 35> Edit{}; // Edit0..Edit33 where the item has one
    QLineEdit* Edit200 = nullptr;
    QLineEdit* Edit210 = nullptr;
    QComboBox* CboKai1 = nullptr;
    QComboBox* CboKai2 = nullptr;
    QComboBox* CboStdSlab = nullptr;
    QComboBox* CboColX = nullptr;
    QComboBox* CboColY = nullptr;
    QRadioButton* RadHifuku0 = nullptr;
    QRadioButton* RadHifuku1 = nullptr;
    QRadioButton* RadHifuku2 = nullptr;
    QCheckBox* ChkConLc = nullptr;
    QCheckBox* ChkSRC = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ToForm();
    void FromForm();
};

} // namespace kv6
