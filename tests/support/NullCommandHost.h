#pragma once
// A command host for tests whose window operations do nothing: a test's fake
// host derives from it and overrides what its commands reach.
#include "mainwin/Commands.h"

namespace kvtest {

class TNullWindowHost : public kv6::TCommandHost {
public:
    void UpdateCommands() override {}
    void UpdateStatusBar() override {}
    void SetStatusText(const QString& /*text*/) override {}
    bool AskSaveQuestion() override { return true; }
    QString DocumentPath() const override { return {}; }
    void SetPlanDrawing(bool /*on*/) override {}
    void SaveSettings() override {}
    void CloseWindow() override {}
    QString HelpFile() const override { return {}; }
    kv::TFloors* Floors() override { return nullptr; }
    kv::TAxes* Axes() override { return nullptr; }
    void RefreshToolWindow() override {}
    void ShowToolBar(int /*bar*/) override {}
    kv6::TPlanViewOptions PlanViewOptions() const override { return {}; }
    void SetPlanViewOptions(const kv6::TPlanViewOptions& /*options*/) override {}
    void RunCalculation(int /*reStart*/, int /*stage*/) override {}
    void UpdateCalcLevelBox() override {}
};

} // namespace kvtest
