#pragma once
// Form "小梁断面リスト" (DefSubBeamDlg): the building's sub-beam section list
// SubBeamList with the names SubBeamName, edited through TempName.  The list
// serves every floor, so a deletion looks for placed sub-beams on every
// floor and lowers the references on every floor, all floor files replaced
// together.
//
// KV6's form (dialogs/DefSubBeam.h) is the same list with other checks of
// the typed bars and stirrups (each edition refuses other values): one
// shared codec would change what one of them accepts.
#include "common/gui/ListEditorControls.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kvw2 {

inline constexpr int kSubBeamListItems = 20;

// Whether a sub-beam of a floor-framing pattern that the current floor's
// grid refers to has the section entry `entry`.
bool IsSubBeamPlaced(int entry);
// Lowers by one every sub-beam section above `entry` in the patterns that
// the current floor's grid refers to, each pattern once; true when one
// changed.
bool RenumberSubBeams(int entry);

// KVW2's floor files for the editors' passes over every floor: a loaded
// floor made current again is derived (UpdateFloor).
kv::TFloorAccess& EditorFloors();

class TDefSubBeamForm : public kv::TSectionEditor {
public:
    TDefSubBeamForm(); // the defaults of FormCreate

    int Target = 1;
    QString EditData; // width * depth, mm
    bool ChkBeta = false;
    int CboBar1 = 4, CboBar2 = 0; // "D22", "D10"
    // Main bars as the main beam list (0..11); 12, 13 the stirrup count and
    // spacing; 14..17 carry nothing.
    std::array<QString, 18> EditRC;
    int CboSameBar = 2;

    bool CentreEnabled = false;
    bool End2Enabled = false;

    // Opening: CurKai, TempName from SubBeamName, Open().  The caller has
    // written the current floor to its file first.
    void InitFromModel(int kai);

protected:
    QChar Letter() const override { return QLatin1Char('B'); }
    int ItemCount() const override { return kSubBeamListItems; }
    std::span<int16_t> SlotItems(int slot) override;
    void StartItems(std::span<int16_t> items) const override;
    bool ReadFields(std::span<int16_t> items) override;
    void StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) override;
    bool ReuseUnnamedSlots() const override { return false; }
    int16_t& Count() override;
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void KindStat() override;
    kv::TInUse InUse() override;
    bool Renumber() override;
};

class TDefSubBeamDlg : public kv::TSectionEditorDlg {
public:
    explicit TDefSubBeamDlg(QWidget* parent = nullptr);
    TDefSubBeamForm Form;

    QLineEdit* EditData = nullptr;
    QCheckBox* ChkBeta = nullptr;
    QComboBox* CboBar1 = nullptr;
    QComboBox* CboBar2 = nullptr;
    std::array<QLineEdit*, 18> EditRC{};
    QComboBox* CboSameBar = nullptr;
    QLabel* LabelEnd2 = nullptr;
    QLabel* LabelCentre = nullptr;

protected:
    kv::TSectionEditor& Section() override { return Form; }
    int OverViewKind() const override { return 2; }
    void FromForm() override;
    void ToForm() override;
    void showEvent(QShowEvent* event) override;
};

} // namespace kvw2
