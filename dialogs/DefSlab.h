#pragma once
// Form "床荷重リスト" (DefSlabDlg): the building's floor load list SlabList
// with the slab marks in SlabName.  An entry is a room kind: its name, up to
// three slab marks, seven dead-load items, four live loads, snow and wind
// flags, wind coefficients, the load transfer and the slab thickness.  The
// names are the rooms (unsorted, rows allocated through UsedID); the list can
// be reordered, and the floors' standard floor loads follow the new rows.
#include "dialogs/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kv6 {

// "" when a + b = 0; a / 100 when b = 0; otherwise a / 100 "*" b / 100.
QString FormatLoadValue(int a, int b);

// Refusal of a deletion found on one floor: 0 none, 1 the standard floor
// load, 2 a slab of a floor-framing pattern, 3 a cantilever slab.
int CheckSlabInUse(int row, const std::array<int16_t, 3>& marks);

class TDefSlabForm : public TListEditor {
public:
    TDefSlabForm();

    QString EditRoom;
    std::array<QString, 3> EditMark;
    std::array<QString, 7> CboDL; // dead-load item names
    std::array<QString, 7> StrDL; // dead-load values ("3.6" or "24*0.15")
    std::array<QString, 4> StrLL; // live loads
    std::array<std::array<int16_t, 2>, 7> TempDL{};
    std::array<int16_t, 4> TempLL{};
    std::array<int16_t, 5> TempTL{};
    std::array<int16_t, 4> TempWind{};
    bool ChkOpt = true, ChkSnow = false, ChkWind = false;
    int CboXY = 0;
    QString EditThick;
    QString LabelDL;                // dead-load total
    std::array<QString, 4> LabelTL; // totals with the live loads
    int UsedID = -1;                // highest row in use

    // The reorder dialog: shows the rooms, gives the new order (order[i] =
    // the position the entry now at i had) and false when nothing moved.
    std::function<bool(const QStringList& rooms, std::vector<int>& order)> AskOrder;

    // Opening (TMainForm.SetSlabList): CurKai, TempName and CboName from the
    // rows in use, UsedID, RenumberSlabList, Open().  The caller has written
    // the current floor to its file first.
    void InitFromModel(int kai);
    // After closing: the room names into their rows and RenumberSlabList
    // when ModifiedFlag1..3 show a change.
    void StoreNames() const;

    // Totals of the typed loads into TempDL, TempLL, TempTL (and the labels
    // when show); false (message shown) when a total does not fit its item.
    bool CalcTotal(bool show);
    // "S" + n, the first not among the marks of SlabName nor m1..m3.
    static QString MakeSlabMark(const QString& m1, const QString& m2, const QString& m3);
    // LabelSort: reorders the list and the floors' standard floor loads.
    bool Sort();

    bool RegistData() override;

protected:
    bool SortedNames() const override { return false; }
    bool NewModeReady() const override { return !EditRoom.isEmpty() && !EditMark[0].isEmpty(); }
    void ClearFields() override;
    void ShowSlot(int slot) override;
    void Recount() override;
    TInUse InUse() override;
    bool Renumber() override { return true; } // marks keep their positions
    void ReleaseSlot(int slot) override;
    bool ChooseSameIsNoop() const override { return true; }
    int FindNameIndex() const override { return CurData; }

private:
    bool CheckMarks(int row, std::array<QString, 3>& m);
};

class TDefSlabDlg : public TListEditorDlg {
public:
    explicit TDefSlabDlg(QWidget* parent = nullptr);
    TDefSlabForm Form;

    // The dead-load item names from "ZelEdit.Ini" into CboDL1..CboDL7.
    void SetLoadList();
    void FormActivate();
    void LabelSortClick();
    void LabelCalcClick();

    // Seams of the floor load input aids: the load-name editor, the live-load
    // table and the wind coefficients (the dialogs by default).
    std::function<void()> EditLoadNames;
    std::function<void()> InputLiveLoads;
    std::function<void()> InputWind;

    QLineEdit* EditRoom = nullptr;
    std::array<QLineEdit*, 3> EditMark{};
    std::array<QComboBox*, 7> CboDL{};
    std::array<QLineEdit*, 7> EditDL{};
    std::array<QLineEdit*, 4> EditLL{};
    QLabel* LabelDL = nullptr;
    std::array<QLabel*, 4> LabelTL{};
    QCheckBox* ChkOpt = nullptr;
    QCheckBox* ChkSnow = nullptr;
    QCheckBox* ChkWind = nullptr;
    QComboBox* CboXY = nullptr;
    QLineEdit* EditThick = nullptr;
    QLabel* LabelCalc = nullptr;
    QLabel* LabelEditName = nullptr;
    QLabel* LabelInpLL = nullptr;
    QLabel* LabelInpWind = nullptr;
    QLabel* LabelSort = nullptr;

protected:
    TListEditor& Core() override { return Form; }
    int OverViewKind() const override { return 3; }
    void FromForm() override;
    void ToForm() override;
    void AfterRegist() override;
    void showEvent(QShowEvent* event) override;
};

} // namespace kv6
