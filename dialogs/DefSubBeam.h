#pragma once
// Form "小梁断面リスト" (DefSubBeamDlg): the building's sub-beam section list
// SubBeamList with the names SubBeamName, edited through TempName.  The list
// is shared by all floors, so a deletion searches every floor for placed
// sub-beams and renumbers the references on every floor.
//
// KVW2's form (walltype/dialogs/DefSubBeam.h) is the same list with other
// checks of the typed bars and stirrups (each edition refuses other
// values): one shared codec would change what one of them accepts.
#include "dialogs/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kv6 {

inline constexpr int kSubBeamItems = 20;

// Whether a sub-beam of a floor-framing pattern that the current floor's
// grid refers to has the section entry `entry` (FindPlacedSubBeam).
bool FindPlacedSubBeam(int entry);
// Decreases by one every sub-beam section above `entry` in the patterns that
// the current floor's grid refers to, each pattern once; true when one
// changed (RenumberPlacedSubBeams).
bool RenumberPlacedSubBeams(int entry);

class TDefSubBeamForm : public TSectionEditor {
public:
    TDefSubBeamForm(); // the defaults of FormCreate

    int Target = 1;
    int Mat = 0; // RadMat0 RC, RadMat1 S
    QString EditData, CboData0;
    bool ChkBeta = false;
    int CboBar1 = 4, CboBar2 = 0, CboSameBar = 0, CboBolt = 2;
    std::array<QString, 14> EditRC;
    QString EditS0;

    bool RCEnabled = true;
    bool SteelEnabled = false;
    bool End2Enabled = true;

    // Opening: CurKai, TempName from SubBeamName, Open().  The caller has
    // written the current floor to its file first.
    void InitFromModel(int kai);
    // After closing: SubBeamName := TempName when ModifiedFlag1..3 show a change.
    void StoreNames() const;

protected:
    QChar Letter() const override { return QLatin1Char('B'); }
    int ItemCount() const override { return kSubBeamItems; }
    std::span<int16_t> SlotItems(int slot) override;
    void StartItems(std::span<int16_t> items) const override;
    bool ReadFields(std::span<int16_t> items) override;
    void StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) override;
    bool ReuseUnnamedSlots() const override { return false; }
    int16_t& Count() override;
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void KindStat() override;
    TInUse InUse() override;
    bool Renumber() override;
};

class TDefSubBeamDlg : public TSectionEditorDlg {
public:
    explicit TDefSubBeamDlg(QWidget* parent = nullptr);
    TDefSubBeamForm Form;

    QRadioButton* RadMat0 = nullptr;
    QRadioButton* RadMat1 = nullptr;
    QLineEdit* EditData = nullptr;
    QComboBox* CboData0 = nullptr;
    QCheckBox* ChkBeta = nullptr;
    QComboBox* CboBar1 = nullptr;
    QComboBox* CboBar2 = nullptr;
    QComboBox* CboSameBar = nullptr;
    std::array<QLineEdit*, 14> EditRC{};
    QLineEdit* EditS0 = nullptr;
    QComboBox* CboBolt = nullptr;

protected:
    TSectionEditor& Section() override { return Form; }
    int OverViewKind() const override { return 2; }
    void FromForm() override;
    void ToForm() override;
};

} // namespace kv6
