#pragma once
// A command host for tests whose window operations do nothing: a test's fake
// host derives from it and overrides what its commands reach.
#include "mainwin/Commands.h"

namespace kvtest {

class TNullWindowHost : public kv6::TCommandHost {
public:
    void UpdateCommands() override {}
    void UpdateStatusBar() override {}
    bool AskSaveQuestion() override { return true; }
    void PrintStyleReport() override {}
    void PreviewReport() override {}
    void PrintReport() override {}
    kv::TDocuments* Documents() override { return nullptr; }
    void NewBuilding() override {}
    void SetPlanDrawing(bool /*on*/) override {}
    void SaveSettings() override {}
    void CloseWindow() override {}
    QString HelpFile() const override { return {}; }
    kv::TFloors* Floors() override { return nullptr; }
    kv::TAxes* Axes() override { return nullptr; }
    void EditSectionList(kv6::TSectionList /*list*/) override {}
    void InputSelected() override {}
    void DeleteSelected() override {}
    void EndSelection() override {}
    void SelectAllMembers() override {}
    void EditWallsOnSlabs() override {}
    void RefreshToolWindow() override {}
    void Zoom(int /*step*/) override {}
    void SetZoomIndex(int /*index*/) override {}
    void DockModePanels() override {}
    void ToggleToolWindow() override {}
    void ShowToolBar(int /*bar*/) override {}
    void EditEnvironment() override {}
    kv6::TPlanViewOptions PlanViewOptions() const override { return {}; }
    void SetPlanViewOptions(const kv6::TPlanViewOptions& /*options*/) override {}
    void RunCalculation(int /*reStart*/, int /*stage*/) override {}
    void UpdateCalcLevelBox() override {}
};

} // namespace kvtest
