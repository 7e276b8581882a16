#pragma once
// Form "スラブ上の雑壁" (InpZWallDlg): the current floor's walls standing on
// slabs, WallOnSlab slots 1..nWallOnSlab (at most 50): register, change and
// delete, and the building-wide switch that puts their weight on the slabs.
// The walls are edited in place while the dialog is open; the opener counts
// the changes when it closes (ApplyZWallClose).  Created on demand.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kv6 {

inline constexpr int kMaxZWall = 50;
// WallOnSlab items.
inline constexpr int kZWallThick = 0; // mm
inline constexpr int kZWallX1 = 1;    // 0.01 m, also Y1, X2, Y2 at 2..4

// One wall as the edits give it: thickness (mm), start X, start Y, end X,
// end Y (0.01 m).
using TZWallValues = std::array<int32_t, 5>;

// A real number of an edit between -300 and 300; false after
// "実数値を入力して下さい", "値が大きすぎます" or "値が小さすぎます".
bool ReadZWallValue(const QString& text, double& value);
// The checks of one wall on the five texts (thickness, start X, start Y, end
// X, end Y in m): thickness of at least 100 mm, ends apart, at least 1 m
// long.  On success iw holds the rounded values; on failure the message has
// been shown and focus names the edit to return to (0 the thickness, 1 the
// coordinates).
bool ReadZWallEdits(const std::array<QString, 5>& texts, TZWallValues& iw, int& focus);
// " ( X , Y )" with both in metres, "%6.2f".
QString ZWallPointText(int x, int y);

// The widget-free state of the dialog.
class TInpZWallForm {
public:
    std::array<QString, 5> Edit; // Edit0 thickness, Edit1..Edit4 coordinates
    int Selected = -1;           // selected row, -1 none
    bool RegistEnabled = false;
    bool UpdateEnabled = false;
    bool DeleteEnabled = false;
    bool chkWeight = false;
    int Focus = -1;            // the edit to focus after a command, -1 leave it
    int32_t ModifiedFlag1 = 0; // walls registered
    int32_t ModifiedFlag2 = 0; // walls changed or deleted

    // The plan drawing of wall id: flg 0 wall colour, -1 erase, -2 selected.
    std::function<void(int id, int flg)> DrawZWall;
    // The change dialog on iw; true when it closed with "完了" (iw the result).
    std::function<bool(TZWallValues& iw)> EditWall;

    // The opening protocol: coordinates emptied, counters 0, the switch
    // from GlobalOpt, the list filled and the walls drawn.
    void Start();
    // SetList: nothing selected, "更新" and "削除" off, walls redrawn.
    void SetList();
    // The rows: thickness, start, end.
    std::vector<QStringList> Rows() const;
    void EditChange(int index, const QString& text);
    void SelectItem(int row);
    // Draws every wall, the selected one in the selection colour.
    void HighlightSelected() const;

    // LabelRegistClick, LabelUpdateClick, LabelDeleteClick: true when the
    // walls changed.
    bool RegistClick();
    bool UpdateClick();
    bool DeleteClick();

private:
    void Draw(int id, int flg) const;
    // Another wall than slot skip with these four coordinates.
    static bool WallAt(const TZWallValues& iw, int skip);
};

// What the opener does after the dialog closed: the switch is stored and
// the change counters raised once for it and once for the walls; true when
// the plan must be drawn again (a wall was changed or deleted).
bool ApplyZWallClose(const TInpZWallForm& form);

class TInpZWallDlg : public QDialog {
public:
    explicit TInpZWallDlg(QWidget* parent = nullptr);

    TInpZWallForm Form;
    int32_t& ModifiedFlag1 = Form.ModifiedFlag1;
    int32_t& ModifiedFlag2 = Form.ModifiedFlag2;

    // Form.Start and the widgets.
    void Start();
    void SetList();
    // Shows Form in the widgets.
    void ToForm();

    std::array<QLineEdit*, 5> Edits{};
    QLineEdit*& Edit0 = Edits[0];
    QLineEdit*& Edit1 = Edits[1];
    QLineEdit*& Edit2 = Edits[2];
    QLineEdit*& Edit3 = Edits[3];
    QLineEdit*& Edit4 = Edits[4];
    QLabel* LabelRegist = nullptr;
    QTreeWidget* LvZWall = nullptr;
    QLabel* LabelUpdate = nullptr;
    QLabel* LabelDelete = nullptr;
    QCheckBox* chkWeight = nullptr;
    QPushButton* OKBtn = nullptr; // "閉じる", result 1

    void LabelRegistClick();
    void LabelUpdateClick();
    void LabelDeleteClick();

private:
    void FillRows();
    bool FShowing = false;
};

} // namespace kv6
