#pragma once
// Form "壁配筋の定義" (InpWallBarDlg): one entry of the wall-bar lists, of
// the defaults by thickness (Stat2 0) or of the numbered list (Stat2 1).
// Created once at start-up and kept for the whole run; the list dialog fills
// Stat1, Stat2 and TempData, calls SetStat (and SetData for a change), shows
// it modally and reads TempData back on result 1.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv6 {

// One wall-bar entry: 15 SmallInt items (see TInpWallDlg for the layout).
using TWallBarEntry = std::array<int16_t, 15>;

// Items of a wall-bar entry.
inline constexpr int kWallThick = 0;     // list 1: thickness (0 free); list 2: 1 in use
inline constexpr int kWallVertBar = 1;   // vertical bar size (WallBarNames index)
inline constexpr int kWallVertPitch = 2; // mm
inline constexpr int kWallHorzBar = 3;
inline constexpr int kWallHorzPitch = 4;
inline constexpr int kWallSteel = 5;     // built-in brace area (mm2) or plate thickness (mm)
inline constexpr int kWallSingle = 6;    // 1 single layer
inline constexpr int kWallOpenVert = 7;  // opening bars: count, then size (OpeningBarNames)
inline constexpr int kWallOpenHorz = 9;  // count at 9, size at 10
inline constexpr int kWallOpenDiag = 11; // count at 11, size at 12
inline constexpr int kWallMaxSteel = 30000;

// The nine wall bar names (a two-size name: both sizes alternately) and the
// five opening bar names the dialog offers; round bars when round.
QStringList WallBarNames(bool round);
QStringList OpeningBarNames(bool round);
// Whether the building uses round bars (MatOpt[100] not 0).
bool RoundBars();

// The widget-free state of the entry dialog.
class TInpWallBarForm {
public:
    int Stat1 = 0; // 0 new entry, 1 change
    int Stat2 = 0; // 0 entry of the thickness list, 1 of the numbered list
    TWallBarEntry TempData{};

    // The fields, as the widgets show them.
    std::array<QString, 7> Edit; // Edit1..Edit7
    std::array<int, 5> CboBar{}; // CboBar1..CboBar5
    // The bar codes the entry held when it was shown: a code beyond what a
    // combo offers (a larger opening bar) stays unless that combo is changed.
    std::array<int16_t, 5> OpenedBar{};
    bool ChkSingle = false;
    QStringList WallNames;    // items of CboBar1, CboBar2
    QStringList OpeningNames; // items of CboBar3..CboBar5
    QString Caption;
    bool ThickEnabled = true; // Edit1 and its labels
    QString SteelLabel;       // LabelSteel
    QString SteelUnit;        // LabelSteelUnit

    TInpWallBarForm(); // FormCreate
    // Caption, thickness enabling, steel labels, combo items; before SetData.
    void SetStat();
    // TempData into the fields.
    void SetData();
    // "完了": the fields into TempData; false (message shown, dialog stays
    // open) on the first fault.
    bool OKBtnClick();
    // The code stored for combo i: the opened one while the combo still
    // shows it, else the combo's choice.
    int16_t ChosenBar(std::size_t i) const;
};

// The entry dialog made ready by the list dialog: Stat1, Stat2, SetStat,
// and for a change (stat1 1) the entry into TempData and SetData.  A new
// entry shows what the last use left in the edits.
void PrepareWallEntry(TInpWallBarForm& f, const TWallBarEntry& entry, int stat1, int stat2);

class TInpWallBarDlg : public QDialog {
public:
    explicit TInpWallBarDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();
    void OKBtnClick();

    TInpWallBarForm Form;
    int& Stat1 = Form.Stat1;
    int& Stat2 = Form.Stat2;
    TWallBarEntry& TempData = Form.TempData;

    std::array<QLineEdit*, 7> Edit{}; // Edit1..Edit7
    std::array<QComboBox*, 5> CboBar{};
    QCheckBox* ChkSingle = nullptr;
    QLabel* LabelThick = nullptr;
    QLabel* LabelThickUnit = nullptr;
    QLabel* LabelSteel = nullptr;
    QLabel* LabelSteelUnit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The fields between the widgets and Form.
    void FromForm();
    void ToForm();
};

extern TInpWallBarDlg* InpWallBarDlg;

} // namespace kv6
