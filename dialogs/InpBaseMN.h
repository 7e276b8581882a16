#pragma once
// Form TInpBaseMNDlg: the axial force-moment strength points of an exposed
// column base, typed in ("露出柱脚の耐力の直接入力", nStat 0) or computed and
// shown read-only ("露出柱脚の耐力の自動計算値の確認", nStat 1).  Created for
// each use by the column-base entry dialog.
#include "model/Globals.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kv6 {

// The widget-free state of the dialog.
class TInpBaseMNForm {
public:
    int32_t nStat = 0;
    BaseSection TempBase{};
    int CboFc = 0; // "21", "24", "27", "30"
    // [axis 0 strong, 1 weak][set 0 short-term, 1 ultimate][N1..N5, M2..M4]
    std::array<std::array<std::array<QString, 8>, 2>, 2> Edit;

    TInpBaseMNForm() { InitData(); }
    void InitData();
    void SetData();
    bool WeakShown() const { return TempBase.Data[0] == 1; }
    QString Caption() const;
    // Points of CalcBaseMN on the concrete of CboFc.
    void CalcData();
    // The typed points into TempBase; false (message shown) on a fault.
    bool Ok();

private:
    bool ReadAxis(int axis);
};

class TInpBaseMNDlg : public QDialog {
public:
    explicit TInpBaseMNDlg(QWidget* parent = nullptr);
    void InitData();
    void SetData();
    void SetStat();
    void CalcData();

    TInpBaseMNForm Form;
    int32_t& nStat = Form.nStat;
    BaseSection& TempBase = Form.TempBase;

    QTabWidget* PageControl1 = nullptr;
    std::array<std::array<std::array<QLineEdit*, 8>, 2>, 2> Edit{};
    QComboBox* CboFc = nullptr;
    QPushButton* BtnCalc = nullptr;
    QWidget* PanelCalc = nullptr;
    QLabel* PanelInfo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void FromForm();
    void ToForm();
};

} // namespace kv6
