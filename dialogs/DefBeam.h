#pragma once
// Form "大梁断面リスト" (DefBeamDlg): the girder section list of the current
// floor, BeamList with the names BeamName, edited through the working copy
// TempName.  Created on demand by the main window; the entry codec of the
// 45 items lives in the widget-free TDefBeamForm.
//
// KVW2's form of the same name (walltype/dialogs/DefBeam.h) edits RC wall
// beams only, on a list of its own length and item layout; the steel and
// SRC sections, the bracing and the shape list are KV6's alone.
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

inline constexpr int kBeamItems = 45;

// Names of the choices of the girder fields.
QStringList MainBarNames(bool round);  // "D10".."D41" or "R9".."R41"
QStringList ShearBarNames(bool round); // the same, then "高強度1".."高強度4"

class TDefBeamForm : public TSectionEditor {
public:
    TDefBeamForm(); // the defaults of FormCreate

    int Target = 0; // 0 girders
    int Mat = 0;    // RadMat0..RadMat2: 0 RC, 1 S, 2 SRC
    QString EditData, CboData0, CboData1;
    bool ChkSameSize = false;
    int CboBar1 = 0, CboBar2 = 0, CboSameBar = 0, CboBolt = 0, CboSteelMat0 = 0, CboSteelMat1 = 0,
        CboRank = 0;
    std::array<QString, 18> EditRC;
    QString EditKaburi;
    std::array<QString, 12> EditS;
    bool ChkNoPrint = false, ChkMu = false;
    int MuIndex = 0;

    // Kind-dependent enabling (SetStat).
    bool RCEnabled = true;       // concrete size, bars, cover
    bool SteelEnabled = false;   // steel sizes, joints, bolt, grades
    bool BracingEnabled = false; // EditS2..EditS11
    bool End2Enabled = true;     // end-2 bars and stirrups
    bool CentreEnabled = true;   // CboData1
    bool MuEnabled = false;      // LabelMu

    // Opening: CurKai, TempName from BeamName, Open().
    void InitFromModel(int kai);
    // After closing: BeamName := TempName when any counter is above 0.
    void StoreNames() const;

protected:
    QChar Letter() const override { return QLatin1Char('G'); }
    int ItemCount() const override { return kBeamItems; }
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
};

class TDefBeamDlg : public TSectionEditorDlg {
public:
    explicit TDefBeamDlg(QWidget* parent = nullptr);
    TDefBeamForm Form;

    void LabelMuClick();

    QRadioButton* RadMat0 = nullptr;
    QRadioButton* RadMat1 = nullptr;
    QRadioButton* RadMat2 = nullptr;
    QLineEdit* EditData = nullptr;
    QComboBox* CboData0 = nullptr;
    QComboBox* CboData1 = nullptr;
    QCheckBox* ChkSameSize = nullptr;
    QComboBox* CboBar1 = nullptr;
    QComboBox* CboBar2 = nullptr;
    QComboBox* CboSameBar = nullptr;
    std::array<QLineEdit*, 18> EditRC{};
    QLineEdit* EditKaburi = nullptr;
    std::array<QLineEdit*, 12> EditS{};
    QComboBox* CboBolt = nullptr;
    QComboBox* CboSteelMat0 = nullptr;
    QComboBox* CboSteelMat1 = nullptr;
    QCheckBox* ChkNoPrint = nullptr;
    QCheckBox* ChkBeta = nullptr;
    QCheckBox* ChkMu = nullptr;
    QLabel* LabelMu = nullptr;
    QComboBox* CboRank = nullptr;

protected:
    TSectionEditor& Section() override { return Form; }
    int OverViewKind() const override { return 1; }
    void FromForm() override;
    void ToForm() override;
};

} // namespace kv6
