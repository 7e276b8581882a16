#pragma once
// Form "表示設定" (SetViewOptDlg): display settings of the plan view (member
// colours, font size, axis line style, left margin).  Created once at
// start-up and kept; the caller copies its colour indices into SelColor and
// the other settings into the controls, calls SetRadCol, shows it and reads
// them back after OK.
#include "platform/Canvas.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QLabel;

namespace kv {

// The colours of the colour boxes: the 16 standard colours, then money
// green, sky blue, cream and medium grey (item 9 red, 12 blue, 2 green,
// 18 cream, 14 aqua), with their names.
const std::array<kv::TColor, 20>& ViewColors();
QStringList ViewColorNames();

class TSetViewOptDlg : public QDialog {
public:
    explicit TSetViewOptDlg(QWidget* parent = nullptr);
    // Selects in each colour box its SelColor item.
    void SetRadCol();
    // "標準の色設定に戻す": the standard colours, then SetRadCol.
    void LabelDefaultClick();
    // SelColor from the six colour boxes, OK.
    void OKBtnClick();

    QComboBox* CboFontSize = nullptr;
    QComboBox* CboAxisLine = nullptr;
    QLineEdit* EditMargin = nullptr;
    // "柱と壁", "大梁", "小梁", "スラブ", "軸組の壁", "選択部材"
    std::array<QComboBox*, 6> ColorBox{};
    QLabel* LabelDefault = nullptr;
    std::array<int16_t, 6> SelColor{};
    int32_t MakedColor = 0;
};

// The display options of the plan that the dialog edits.
struct TViewOptions {
    int32_t FontID = 0;
    int32_t AxisLine = 0;
    int32_t ViewMarginX = 50;
    std::array<int16_t, 6> ColorID{};
    int32_t CustomColor = 0;
};

// Fills the dialog from options, shows it (exec; unset, the dialog's own
// modal loop) and after OK takes its values back: a margin that is a
// non-negative number, at least 50 pixels; the same colour for the
// selection as for walls or beams is warned of and kept.  False on Cancel.
bool EditViewOptions(TSetViewOptDlg& dlg, TViewOptions& options,
                     const std::function<int(QDialog&)>& exec = nullptr);

} // namespace kv
