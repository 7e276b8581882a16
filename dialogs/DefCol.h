#pragma once
// Form "柱断面リスト" (DefColDlg): the column section list of the current
// floor, ColumnList with the names ColumnName.  Created on demand by the main
// window; the entry codec of the 55 items (RC, S and SRC sections, bars,
// steel from the shape lists, the SRC column base, the exposed column base
// and the ultimate-strength options) lives in the widget-free TDefColForm.
#include "dialogs/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kv6 {

inline constexpr int kColItems = 55;

// The tube steel names of CboSteelMat0 and the stored code of a combo index
// (code 6 is not used: the index plus 1 from "BCP235" on) and back.
QStringList TubeSteelNames();
int TubeSteelCode(int index);
int TubeSteelIndex(int code);

class TDefColForm : public TSectionEditor {
public:
    TDefColForm(); // the defaults of FormCreate

    int Mat = 0;   // RadMat0..RadMat2: 0 RC, 1 S, 2 SRC
    int RadRC = 0; // 0 長方形, 1 円形
    int RadS = 0;  // 0 H (strong X), 1 H (strong Y), 2 square tube, 3 circular tube
    QString EditData, CboData;
    bool ChkFillCon = false, ChkSameBar = false, ChkMu = false;
    int CboBar1 = 0, CboBar2 = 0, cboBar3 = 0;
    std::array<QString, 10> EditRC;
    std::array<QString, 3> EditS; // EditS1..EditS3
    int CboSteelMat0 = 0, CboSteelMat1 = 0;
    QString EditKaburi;
    int CboShapeX = 0, CboShapeY = 0, CboSRCMat = 0, CboBase = 0;
    std::array<QString, 11> EditSRC;
    int CboBaseList = 0;
    int MuIndex = 0;
    int CboRankX = 0, CboRankY = 0;

    // Kind-dependent enabling (SetStat).
    bool RCEnabled = true;     // concrete shape, size, bars, cover
    bool FootEnabled = true;   // foot bars (EditRC3..EditRC5)
    bool SteelEnabled = false; // steel shape, size, grades, EditS, CboBaseList
    bool FillConEnabled = false;
    bool SRCEnabled = false; // CboShapeX, CboShapeY, CboSRCMat, CboBase
    bool SRC0Enabled = false, SRC1Enabled = false;
    bool BaseEnabled = false;  // EditSRC2..EditSRC8
    bool EmbedEnabled = false; // EditSRC9, EditSRC10, cboBar3
    bool MuEnabled = false;    // LabelMu
    bool LabelS2Visible = true;
    QString LabelRC1, LabelS1;

    // Opening: CurKai, the names from ColumnName, Open().
    void InitFromModel(int kai);
    // After closing: ColumnName := the edited names.
    void StoreNames() const;
    // The shape list of the chosen steel shape (strProgDir).
    QString ShapeListPath() const;

protected:
    QChar Letter() const override { return QLatin1Char('C'); }
    int ItemCount() const override { return kColItems; }
    std::span<int16_t> SlotItems(int slot) override;
    void StartItems(std::span<int16_t> items) const override;
    bool ReadFields(std::span<int16_t> items) override;
    void StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) override;
    bool ReuseUnnamedSlots() const override { return true; }
    int16_t& Count() override;
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void KindStat() override;
    TInUse InUse() override;
    bool Renumber() override;
    void StartNewEntry() override { MuIndex = 0; }

private:
    bool ReadSRC(std::span<int16_t> items);
};

class TDefColDlg : public TSectionEditorDlg {
public:
    explicit TDefColDlg(QWidget* parent = nullptr);
    TDefColForm Form;

    // Filled from the model and shown (the opening protocol up to ShowModal).
    // Fills the base combo, then as every list editor.
    void SetData() override;
    void LabelMuClick();
    // The overview shows the columns from the editor's working list, so that
    // it follows every registration and deletion at once.
    int OverViewKind() const override { return 0; }

    QRadioButton* RadMat0 = nullptr;
    QRadioButton* RadMat1 = nullptr;
    QRadioButton* RadMat2 = nullptr;
    QRadioButton* RadRC0 = nullptr;
    QRadioButton* RadRC1 = nullptr;
    std::array<QRadioButton*, 4> RadS{};
    QLabel* LabelRC1 = nullptr;
    QLabel* LabelS1 = nullptr;
    QLabel* LabelS2 = nullptr;
    QLineEdit* EditData = nullptr;
    QComboBox* CboData = nullptr;
    QCheckBox* ChkFillCon = nullptr;
    QComboBox* CboBar1 = nullptr;
    QComboBox* CboBar2 = nullptr;
    QComboBox* cboBar3 = nullptr;
    std::array<QLineEdit*, 10> EditRC{};
    QCheckBox* ChkSameBar = nullptr;
    std::array<QLineEdit*, 3> EditS{};
    QComboBox* CboSteelMat0 = nullptr;
    QComboBox* CboSteelMat1 = nullptr;
    QLineEdit* EditKaburi = nullptr;
    QComboBox* CboShapeX = nullptr;
    QComboBox* CboShapeY = nullptr;
    std::array<QLineEdit*, 11> EditSRC{};
    QComboBox* CboSRCMat = nullptr;
    QComboBox* CboBase = nullptr;
    QComboBox* CboBaseList = nullptr;
    QCheckBox* ChkMu = nullptr;
    QLabel* LabelMu = nullptr;
    QComboBox* CboRankX = nullptr;
    QComboBox* CboRankY = nullptr;

protected:
    TSectionEditor& Section() override { return Form; }
    void FromForm() override;
    void ToForm() override;
};

} // namespace kv6
