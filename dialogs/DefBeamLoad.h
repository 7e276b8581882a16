#pragma once
// Form "追加部材荷重リスト" (DefBeamLoadDlg): the additional member load list
// MemberLoad of the current floor, numbered loads that placed girders,
// sub-beams and columns refer to: a comment, a uniform load, equally spaced
// point loads and up to five load shapes (types 1..7 of the load terms).
// It follows the list editor pattern; the names are the user numbers, kept
// in TempName as "number;slot" in the order of the numbers.  The entry codec
// lives in the widget-free TDefBeamLoadForm.
#include "common/gui/BeamLoadPictures.h"
#include "dialogs/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace kv6 {

using kv::kLoadSlots;
using kv::kLoadTypes;
using kv::kSlotValues;
using kv::LoadShape;
using kv::TLoadShape;

// Order of the name list: by user number, then by slot, so that 1 comes
// before 10 in TempName as in CboName.
bool LoadEntryLess(const QString& a, const QString& b);

class TDefBeamLoadForm : public TListEditor {
public:
    int UserNum = 1; // the number the next new entry receives
    QString EditCom, EditWLoad, EditPLoad;
    std::array<int, kLoadSlots> LoadIndex{}; // type shown in each slot
    std::array<bool, kLoadSlots> ChkBoth{};
    std::array<bool, kLoadSlots> BothEnabled{};
    // Edit1..Edit25 with their labels: slot j holds 5j..5j + 4.
    std::array<QString, kLoadSlots * kSlotValues> Edit;
    std::array<QString, kLoadSlots * kSlotValues> Label;
    std::array<QString, kLoadSlots * kSlotValues> LabelU;
    std::array<bool, kLoadSlots * kSlotValues> EditEnabled{};

    // Opening from the main window: CurKai, UserNum one above the highest
    // number in use, TempName from the used slots, Open().
    void InitFromModel(int kai);
    // CboUse j (0..4) chose type.
    void UseClick(int slot, int type);

    bool RegistData() override;

protected:
    bool SortedNames() const override { return false; } // kept in TempName's order
    bool NewModeReady() const override { return true; }
    int FindNameIndex() const override { return CurData; }
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void Recount() override {} // the count stays as registered
    TInUse InUse() override { return TInUse::Free; }
    bool Renumber() override;
    void ReleaseSlot(int slot) override;

private:
    void ClearShape(int slot);
};

class TDefBeamLoadDlg : public TListEditorDlg {
public:
    explicit TDefBeamLoadDlg(QWidget* parent = nullptr);
    TDefBeamLoadForm Form;

    void CboUseClick(int slot, int type);

    QWidget* Panel0 = nullptr;
    QLabel* LabelUserNum = nullptr;
    QLineEdit* EditCom = nullptr;
    QLineEdit* EditWLoad = nullptr;
    QLineEdit* EditPLoad = nullptr;
    std::array<QComboBox*, kLoadSlots> CboUseGrp{};
    std::array<QCheckBox*, kLoadSlots> ChkBothGrp{};
    std::array<QLabel*, kLoadSlots> ImageGrp{};
    std::array<QLineEdit*, kLoadSlots * kSlotValues> EditGrp{};
    std::array<QLabel*, kLoadSlots * kSlotValues> LabelGrp{};
    std::array<QLabel*, kLoadSlots * kSlotValues> LabelUnit{};
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* ImageRef = nullptr;
    QLabel* Label30 = nullptr;

protected:
    TListEditor& Core() override { return Form; }
    int OverViewKind() const override { return 4; }
    void FromForm() override;
    void ToForm() override;
    void AfterRegist() override;
};

} // namespace kv6
