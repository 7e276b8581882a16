#pragma once
// Form "床組の設定" (SubForm): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include "common/Records.h"

#include <QColor>
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kv6 {

class TSubForm : public QDialog {
public:
    explicit TSubForm(QWidget* parent = nullptr);
    void InitData();

    kv::SubFrame SubData{};
    kv::SubFrameWork SubWork{};
    int32_t ModifiedFlag = 0;
    QColor SelectColor;
    QColor SubBeamColor;
    QColor SlabColor;
    QColor WallColor;
    int32_t ToolPos = 0;
    QComboBox* CboSubBeamMark = nullptr;
    QComboBox* CboSubBeamMark2 = nullptr;
    QComboBox* CboSlabMark = nullptr;
    QComboBox* CboContents = nullptr;
    QPushButton* SBMode0 = nullptr;
    QCheckBox* ChkBeamMark = nullptr;
    QCheckBox* ChkSlabMark = nullptr;
    QCheckBox* ChkDrawWall = nullptr;
    QComboBox* CboBeamXY = nullptr;
};

extern TSubForm* SubForm;

} // namespace kv6
