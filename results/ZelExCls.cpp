#include "results/ZelExCls.h"

#include "ultimate/ExResults.h"
#include "ultimate/ExStage.h"

namespace kv6 {

TZelExCls* ZelExCls = nullptr;

TZelExCls::TZelExCls(QWidget* parent) : QDialog(parent) {
    setObjectName("ZelExCls");
    setWindowTitle(QStringLiteral("保有耐力計算の結果"));
    RadModeGen = new QRadioButton(this);
    RadModeMu = new QRadioButton(this);
    RadModeQu = new QRadioButton(this);
    RadModeCrack = new QRadioButton(this);
    RadModeRank = new QRadioButton(this);
    RadModeM = new QRadioButton(this);
    RadModeQN = new QRadioButton(this);
    RadModeMec = new QRadioButton(this);
    RadStrStat0 = new QRadioButton(this);
    RadStrStat1 = new QRadioButton(this);
    RadLoadStat0 = new QRadioButton(this);
    RadLoadStat1 = new QRadioButton(this);
    ChkCurve = new QCheckBox(this);
    CboCurve = new QComboBox(this);
}

void TZelExCls::SetData() {}

void TZelExCls::UpdateScaleFrame() {}

void TZelExCls::ReDrawFrame() {}

void TZelExCls::TheClear() {}

void TZelExCls::SetStat() {}

void TZelExCls::InitExData() {
    kv6::InitExData();
}

TIOResult TZelExCls::ReadExRslt() {
    return TIOResult::Of([] { kv6::ReadExRslt(); });
}

bool TZelExCls::CalcEx(TCalcSink& sink) {
    TExStage stage(sink);
    return stage.CalcEx();
}

} // namespace kv6
