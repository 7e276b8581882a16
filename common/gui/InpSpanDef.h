#pragma once
// Form "X方向軸名称の自動作成" (InpSpanDefDlg): created once at start-up and kept for the
// whole run.  Fills an axis page of the new-building wizard with equal spans
// and generated axis names.
#include "common/gui/InpSpanPages.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TInpSpanDefDlg : public QDialog {
public:
    explicit TInpSpanDefDlg(QWidget* parent = nullptr);
    // Captions of the window and the labels by XorY (also on activation).
    void FormActivate();
    // OK: checks the entries; closes with 1 when they hold.
    void OkBtnClick();

    int32_t XorY = 0;
    int32_t DefX = -1; // -1 until the style was preset for X
    int32_t DefY = -1; // -1 until the style was preset for Y
    int32_t m_SpanNum = 0;
    float SpanLen = 0.0f;
    QComboBox* CboNameDef = nullptr;
    QLineEdit* EditSpanNum = nullptr;
    QLineEdit* EditSpanLen = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelNum = nullptr;
    QLabel* LabelLen = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace kv
