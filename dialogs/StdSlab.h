#pragma once
// Form "各階の標準床" (StdSlabDlg): per floor the standard floor room (nStat
// 0), or per storey the reference column of the wall stiffness in X (1) or
// Y (2).  Created once at start-up and kept.  The caller fills Temp (floors
// 0..50: a floor load list row or -1 for rooms; 0 or 1 + the X-major grid
// point position for columns), clears ModifiedFlag, sets nStat, calls SetStat
// and SetData, and after OK stores Temp back when ModifiedFlag is above 0.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace kv6 {

class TInpRoomDlg;

class TStdSlabDlg : public QDialog {
public:
    explicit TStdSlabDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();
    // Changes the value of the grid's current row through InpRoomDlg.
    void LabelNewNameClick();

    int32_t nStat = 0;
    std::array<int16_t, 51> Temp{};
    // Floor load list row of each room item (item 0, "設定なし": -1).
    std::vector<int16_t> SlabListIndex;
    int32_t MaxSlabIndex = 0; // last room item
    int32_t ModifiedFlag = 0;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* LabelNewName = nullptr;
    // Runs the choice dialog modally, and sounds the beep (tests replace them).
    std::function<int(QDialog&)> ExecDialog;
    std::function<void()> Beep;

private:
    TInpRoomDlg& RoomDialog();
    // Floor of grid row r (from 1) and the text of a value.
    int RowFloor(int row) const;
    QString ValueText(int16_t value) const;
    void FillRoomList();
    TInpRoomDlg* fOwnRoom = nullptr;
    QString fHeader; // value column header of nStat
};

extern TStdSlabDlg* StdSlabDlg;

} // namespace kv6
