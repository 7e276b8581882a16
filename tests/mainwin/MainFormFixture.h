#pragma once
// A main window on an empty registry, as a fresh user starts it.
#include "mainwin/Commands.h"
#include "mainwin/Forms.h"
#include "mainwin/MainForm.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "platform/RecordingCanvas.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvtest {

inline const QString kStartupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
inline const QString kDisplayKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Display");
inline const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
inline const QString kRecentKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\RecentFiles");
inline const QString kSharedKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

class MainFormTest : public ::testing::Test {
public:
    // The command units of window w, whose handlers the menu runs.
    static kv6::TCommandSet& Units(kv6::TMainForm& w) { return *w.fCommands; }

protected:
    void SetUp() override { kv::DeleteRegKey(QStringLiteral("\\SOFTWARE")); }
    void TearDown() override {
        if (fForms) kv6::FreeForms();
        fForms = false;
        form.reset();
    }
    kv6::TMainForm& Start(const QString& file = QString()) {
        form = std::make_unique<kv6::TMainForm>(file);
        return *form;
    }
    // The program's forms made for the started window (CreateForms); they
    // are freed before the window at tear-down.
    void MakeForms() {
        kv6::CreateForms(form.get());
        fForms = true;
    }
    kv6::TMainForm& StartWithForms() {
        auto& f = Start();
        MakeForms();
        return f;
    }
    kv6::TMainForm& F() { return *form; }
    std::unique_ptr<kv6::TMainForm> form;

private:
    bool fForms = false;
};

// A started window whose plan and rulers draw on recording canvases (the
// plan on view unless another canvas is given).
class PlanRecordingTest : public MainFormTest {
protected:
    kv6::TMainForm& StartRecording(kv::TCanvas* plan = nullptr) {
        auto& f = Start();
        f.SetViewCanvas(plan ? plan : &view);
        f.SetRulerCanvases(&horz, &vert);
        f.bReDraw = true;
        return f;
    }
    kv::TRecordingCanvas view{2000, 2000};
    kv::TRecordingCanvas horz{2000, 25};
    kv::TRecordingCanvas vert{25, 2000};
};

// The bytes of floor k's file (empty when it cannot be read), and those of
// every floor's file, to check what a command wrote or left alone.
inline QByteArray FloorFileBytes(int floor) {
    QFile f(kv6::FloorFileName(floor));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline std::vector<QByteArray> AllFloorFileBytes() {
    std::vector<QByteArray> out;
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) out.push_back(FloorFileBytes(k));
    return out;
}

} // namespace kvtest
