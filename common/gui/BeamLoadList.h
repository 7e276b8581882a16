#pragma once
// Form "追加部材荷重リスト" (DefBeamLoadDlg) as both editions have it: the
// additional member loads MemberLoad of the current floor, numbered loads
// that members refer to by row: a comment, a uniform load, equally spaced
// point loads ("count*load") and five slots of load shapes 1..7.
//
// TBeamLoadForm holds the typed fields and the shape slots, free of widgets;
// TBeamLoadDlg carries the controls.  An edition derives from both: its form
// names the table rows (Entry) and keeps its own entry order, its checks of
// the typed values and its clearing of deleted loads, which differ between
// the editions (see each edition's RegistData).
#include "common/Records.h"
#include "common/gui/BeamLoadPictures.h"
#include "common/gui/ListEditorControls.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace kv {

// The rows of MemberLoad, the same in both editions.
inline constexpr int kMemberLoadRows = 51;

// How many fields entry e changes against old: the comment, the uniform and
// point loads, each slot's shape and 両側 flag, each value.  An update adds
// this to the modification count and redraws the overview when it is not 0.
int CountLoadChanges(const BeamLoad& e, const BeamLoad& old);

class TBeamLoadForm : public TListEditor {
public:
    int UserNum = 1; // the number the next new entry receives
    QString EditCom, EditWLoad, EditPLoad;
    std::array<int, kLoadSlots> LoadIndex{}; // shape shown in each slot
    std::array<bool, kLoadSlots> ChkBoth{};
    std::array<bool, kLoadSlots> BothEnabled{};
    // Edit1..Edit25 with their labels: slot j holds 5j..5j + 4.
    std::array<QString, kLoadSlots * kSlotValues> Edit;
    std::array<QString, kLoadSlots * kSlotValues> Label;
    std::array<QString, kLoadSlots * kSlotValues> LabelU;
    std::array<bool, kLoadSlots * kSlotValues> EditEnabled{};

    // Opening: CurKai, UserNum one above the highest number in use,
    // TempName from the rows in use in the edition's order, Open().
    void InitFromModel(int kai);
    // The slot's shape (0 none, or a shape this list does not know): its
    // values and 両側 are cleared, its inputs, labels and units set.
    void SetLoadShape(int slot, int shape);

protected:
    // The member load in a row of the current floor.
    virtual const BeamLoad& Entry(int slot) const = 0;
    // The edition's order of the entries "number;row" in TempName.
    virtual bool EntryBefore(const QString& a, const QString& b) const = 0;
    void ClearFields() override;
    void ShowSlot(int slot) override;
};

class TBeamLoadDlg : public TListEditorDlg {
public:
    // A chosen shape of slot j (the combo CboUse j + 1); the same shape
    // again changes nothing.
    void CboUseClick(int slot, int shape);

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
    QLabel* Label30 = nullptr; // the edition's note below the slots; null for none

protected:
    // numberLabel: the caption before the new entry's number; note: the
    // line below the slots (empty: none).  The controls are built here;
    // the edition's constructor shows its form (ToForm) once it exists.
    TBeamLoadDlg(QWidget* parent, TOverViewLink& overView, const QString& numberLabel, const QString& note);
    virtual TBeamLoadForm& LoadForm() = 0;
    TListEditor& Core() override { return LoadForm(); }
    int OverViewKind() const override { return 4; }
    void FromForm() override;
    void ToForm() override;
    void AfterRegist() override;
};

} // namespace kv
