#pragma once
// Form "追加部材荷重リスト" (DefBeamLoadDlg): the additional member loads
// MemberLoad of the current floor, which main beams refer to by row: a
// comment, a uniform load, equally spaced point loads ("count*load") and
// five groups of load shapes 1..7.  Entries are known by their user number
// (TempName holds "number;row", sorted as text like the combo); there is no
// name check and no automatic name.  The entry codec is the widget-free
// TDefBeamLoadForm.
#include "common/gui/BeamLoadPictures.h"
#include "common/gui/ListEditorControls.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace kvw2 {

class TDefBeamLoadForm : public kv::TListEditor {
public:
    int UserNum = 1; // the number the next new entry receives
    QString EditCom, EditWLoad, EditPLoad;
    std::array<int, kv::kLoadSlots> LoadIndex{}; // shape shown in each group
    std::array<bool, kv::kLoadSlots> ChkBoth{};
    std::array<bool, kv::kLoadSlots> BothEnabled{};
    // Edit1..Edit25 with their labels: group g (0..4) holds 5g..5g + 4.
    std::array<QString, kv::kLoadSlots * kv::kSlotValues> Edit;
    std::array<QString, kv::kLoadSlots * kv::kSlotValues> Label;
    std::array<QString, kv::kLoadSlots * kv::kSlotValues> LabelU;
    std::array<bool, kv::kLoadSlots * kv::kSlotValues> EditEnabled{};

    // Opening: CurKai, UserNum one above the largest number in use,
    // TempName and CboName from the rows in use, Open().
    void InitFromModel(int kai);
    // The group's shape (0 none): its inputs, labels and units.
    void SetLoadShape(int group, int shape);

    // Reads and checks every field, then writes the row; true when the
    // entry may be left (also "データが何も入力されていません").
    bool RegistData() override;

    // A value text: true with 0 for an empty text or after an earlier error;
    // false ("実数値を入力して下さい", error set) for a text that is no number.
    static bool CheckValue(const QString& text, double& value, bool& error);

protected:
    bool NewModeReady() const override { return true; }
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void Recount() override {} // nMemberLoad rises as entries are added
    kv::TInUse InUse() override { return kv::TInUse::Free; }
    bool Renumber() override;
    void ReleaseSlot(int slot) override;
};

class TDefBeamLoadDlg : public kv::TListEditorDlg {
public:
    explicit TDefBeamLoadDlg(QWidget* parent = nullptr);
    TDefBeamLoadForm Form;

    void CboUseClick(int group, int shape);

    QWidget* Panel0 = nullptr;
    QLabel* LabelUserNum = nullptr;
    QLineEdit* EditCom = nullptr;
    QLineEdit* EditWLoad = nullptr;
    QLineEdit* EditPLoad = nullptr;
    std::array<QComboBox*, kv::kLoadSlots> CboUseGrp{};
    std::array<QCheckBox*, kv::kLoadSlots> ChkBothGrp{};
    std::array<QLabel*, kv::kLoadSlots> ImageGrp{};
    std::array<QLineEdit*, kv::kLoadSlots * kv::kSlotValues> EditGrp{};
    std::array<QLabel*, kv::kLoadSlots * kv::kSlotValues> LabelGrp{};
    std::array<QLabel*, kv::kLoadSlots * kv::kSlotValues> LabelUnit{};
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* ImageRef = nullptr;

protected:
    kv::TListEditor& Core() override { return Form; }
    int OverViewKind() const override { return 4; }
    void FromForm() override;
    void ToForm() override;
    void AfterRegist() override;
};

} // namespace kvw2
