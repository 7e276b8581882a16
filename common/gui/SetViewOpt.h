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

} // namespace kv
