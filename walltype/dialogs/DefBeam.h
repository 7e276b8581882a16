#pragma once
// Form "大梁断面リスト" (DefBeamDlg): the main beam section list BeamList of
// the current floor with its names BeamName, edited through TempName.  An
// entry is a reinforced concrete section: width * depth, the main bars at
// both ends and the centre, the stirrups, the stirrup cover and whether the
// beam is printed.  The list belongs to the floor, so a deletion looks only
// at the floor's own beams.  The entry codec is the widget-free
// TDefBeamForm.
//
// KV6's form of the same name (dialogs/DefBeam.h) also edits steel and SRC
// girders on a longer item layout; this one is the RC wall beam list, with
// its own defaults and enabling rules.
#include "common/gui/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kvw2 {

inline constexpr int kBeamListItems = 45;

// "D10" .. "D41": the bar sizes of the section lists' bar choices.
QStringList SectionBarNames();

// The widget-free state of the form: the editor pattern with the fields of
// a main beam section.
class TDefBeamForm : public kv::TSectionEditor {
public:
    TDefBeamForm(); // the defaults of FormCreate

    int Target = 0;
    QString EditData;             // width * depth, mm
    int CboBar1 = 4, CboBar2 = 0; // bar size indexes
    // Main bars: (0,1) end 1 top, (2,3) end 1 bottom, (4,5) centre top,
    // (6,7) centre bottom, (8,9) end 2 top, (10,11) end 2 bottom, first
    // layer then second; stirrups: (12,13) end 1, (14,15) centre, (16,17)
    // end 2, count then spacing.
    std::array<QString, 18> EditRC;
    int CboSameBar = 2; // 0 "左端-中央-右端", 1 "両端-中央", 2 "全断面"
    QString EditKaburi;
    bool ChkNoPrint = false;

    // Enabling from the bar zoning.
    bool CentreEnabled = false;
    bool End2Enabled = false;

    // Opening: CurKai, TempName from BeamName, Open().
    void InitFromModel(int kai);

protected:
    QChar Letter() const override { return QLatin1Char('G'); }
    // Main beam marks are compared exactly: "g1" is not "G1".
    bool NamesIgnoreCase() const override { return false; }
    int ItemCount() const override { return kBeamListItems; }
    std::span<int16_t> SlotItems(int slot) override;
    void StartItems(std::span<int16_t> items) const override;
    bool ReadFields(std::span<int16_t> items) override;
    void StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) override;
    bool ReuseUnnamedSlots() const override { return true; }
    int16_t& Count() override;
    void ShowSlot(int slot) override;
    void KindStat() override;
    kv::TInUse InUse() override;
    bool Renumber() override;
};

class TDefBeamDlg : public kv::TSectionEditorDlg {
public:
    explicit TDefBeamDlg(QWidget* parent = nullptr);
    TDefBeamForm Form;

    QLineEdit* EditData = nullptr;
    QComboBox* CboBar1 = nullptr;
    QComboBox* CboBar2 = nullptr;
    std::array<QLineEdit*, 18> EditRC{};
    QComboBox* CboSameBar = nullptr;
    QLineEdit* EditKaburi = nullptr;
    QCheckBox* ChkNoPrint = nullptr;
    QLabel* LabelEnd2 = nullptr;
    QLabel* LabelCentre = nullptr;

protected:
    kv::TSectionEditor& Section() override { return Form; }
    int OverViewKind() const override { return 1; }
    void FromForm() override;
    void ToForm() override;
};

} // namespace kvw2
