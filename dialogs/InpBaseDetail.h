#pragma once
// Form "露出柱脚の詳細" (InpBaseDetailDlg): one exposed column-base entry, of
// the building's list (nStat 1) or of the product table (nStat 0): base
// plate, anchor bolts, spring stiffness (products only) and the use of
// directly entered strength points.  Created once at start-up and reused.
#include "model/Globals.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv6 {

// The widget-free state of the dialog.
class TInpBaseDetailForm {
public:
    int32_t nStat = 1;
    BaseSection TempBase{};

    QString EditComment;
    bool RadShape1 = false;       // 長方形 (else 正方形)
    std::array<QString, 10> Edit; // Edit1..Edit10
    bool ChkDirect = false;

    // Enabling (SetStat).
    bool BaneEnabled = false;    // LabelBane, Edit10
    bool CopyDataVisible = true; // LabelCopyData
    bool WeakEnabled = false;    // LabelDir1, Edit4..Edit6
    bool InpMNEnabled = false;   // LabelInpMN

    // The strength-point dialog on a copy of TempBase: nStat 0 direct input
    // (true when confirmed, base then holding the points), 1 the computed
    // points shown.
    std::function<bool(BaseSection& base, int mnStat)> OpenMN;
    // The product table in pick mode: true with the picked product.
    std::function<bool(BaseSection& product)> PickProduct;

    TInpBaseDetailForm();
    void InitData();
    void SetData();
    void SetStat();
    // Takes the fields into TempBase and checks them; false (message shown)
    // on the first fault.
    bool ReadEdits();
    // "完了": true when the dialog closes with result 1.
    bool Ok();
    void InpMN();    // LabelInpMN
    void ShowMN();   // LabelShowMN
    void CopyData(); // LabelCopyData
};

class TInpBaseDetailDlg : public QDialog {
public:
    explicit TInpBaseDetailDlg(QWidget* parent = nullptr);
    void InitData();
    void SetData();
    void SetStat();

    TInpBaseDetailForm Form;
    int32_t& nStat = Form.nStat;
    BaseSection& TempBase = Form.TempBase;

    QLineEdit* EditComment = nullptr;
    QRadioButton* RadShape0 = nullptr;
    QRadioButton* RadShape1 = nullptr;
    std::array<QLineEdit*, 10> Edit{};
    QCheckBox* ChkDirect = nullptr;
    QLabel* LabelBane = nullptr;
    QLabel* LabelDir1 = nullptr;
    QLabel* LabelInpMN = nullptr;
    QLabel* LabelShowMN = nullptr;
    QLabel* LabelCopyData = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void FromForm();
    void ToForm();
    void Run(const std::function<void()>& handler);
};

extern TInpBaseDetailDlg* InpBaseDetailDlg;

} // namespace kv6
