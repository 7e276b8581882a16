#pragma once
// Form "保有耐力計算の結果" (ZelExCls): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include "calc/CalcStages.h"
#include "model/IOResult.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <functional>

namespace kv6 {

class TZelExCls : public QDialog {
public:
    explicit TZelExCls(QWidget* parent = nullptr);
    void SetData();
    void UpdateScaleFrame();
    void ReDrawFrame();
    void TheClear();
    void SetStat();

    // The stage's data (ultimate/ExResults.h), reached through the form as
    // the main window does: InitExData sizes the work arrays and sets the
    // story heights for the current model; ReadExRslt reloads the saved
    // results from W63 and W65 and reports a file that cannot be read (the
    // result tables are then empty).
    static void InitExData();
    [[nodiscard]] static TIOResult ReadExRslt();
    // The stage itself (ultimate/ExStage.h), its progress lines through the
    // run's sink: true when the results were saved.
    [[nodiscard]] static bool CalcEx(TCalcSink& sink);

    QColor BeamColor;
    QColor FrameWallColor;
    int32_t CurFrame = 0;
    int32_t ViewModeEx = 0;
    std::array<uint8_t, 102> ViewFrameIndex{};
    int32_t ZoomNum = 0;
    QRadioButton* RadModeGen = nullptr;
    QRadioButton* RadModeMu = nullptr;
    QRadioButton* RadModeQu = nullptr;
    QRadioButton* RadModeCrack = nullptr;
    QRadioButton* RadModeRank = nullptr;
    QRadioButton* RadModeM = nullptr;
    QRadioButton* RadModeQN = nullptr;
    QRadioButton* RadModeMec = nullptr;
    QRadioButton* RadStrStat0 = nullptr;
    QRadioButton* RadStrStat1 = nullptr;
    QRadioButton* RadLoadStat0 = nullptr;
    QRadioButton* RadLoadStat1 = nullptr;
    QCheckBox* ChkCurve = nullptr;
    QComboBox* CboCurve = nullptr;
    std::function<void()> OnClear;
};

extern TZelExCls* ZelExCls;

} // namespace kv6
