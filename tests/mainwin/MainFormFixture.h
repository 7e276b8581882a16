#pragma once
// A main window on an empty registry, as a fresh user starts it.
#include "mainwin/MainForm.h"
#include "platform/RecordingCanvas.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <memory>

namespace kvtest {

inline const QString kStartupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
inline const QString kDisplayKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display");
inline const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
inline const QString kRecentKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\RecentFiles");
inline const QString kSharedKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { kv::DeleteRegKey(QStringLiteral("\\SOFTWARE")); }
    void TearDown() override { form.reset(); }
    kv6::TMainForm& Start(const QString& file = QString()) {
        form = std::make_unique<kv6::TMainForm>(file);
        return *form;
    }
    std::unique_ptr<kv6::TMainForm> form;
};

// A started window whose plan and rulers draw on recording canvases.
class PlanRecordingTest : public MainFormTest {
protected:
    kv6::TMainForm& StartRecording() {
        auto& f = Start();
        f.SetViewCanvas(&view);
        f.SetRulerCanvases(&horz, &vert);
        f.bReDraw = true;
        return f;
    }
    kv::TRecordingCanvas view{2000, 2000};
    kv::TRecordingCanvas horz{2000, 25};
    kv::TRecordingCanvas vert{25, 2000};
};

} // namespace kvtest
