#pragma once
// The companion and outside programs that the main window starts (drawing
// viewer, tools program, wind program, seismic-diagnosis program, energy
// method): the registry keys of their hand-overs and the services of the
// result views that their commands call.  The commands themselves are
// members of TOutsideCommands (mainwin/Commands.h).
#include "common/gui/ToolData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace kv6 {

// Registry keys of the hand-overs.
extern const QString kHandOverPrinterKey; // printer settings for the started program
extern const QString kHandOverAddInKey;   // "TempFile"; the diagnosis program's page values
extern const QString kHandOverImportKey;  // "BeamGroup" of the tools program

// Program files, relative to the program folder.
extern const QString kViewerProgram;
extern const QString kToolsProgram;
extern const QString kWindProgram;
extern const QString kReportProgram;
extern const QString kEnergyProgram;

// The companion design programs of "二次部材のデータ": slab, RC sub-beam,
// steel sub-beam, isolated footing and pile footing.
const std::vector<kv::TToolKind>& ToolKinds();

// The services the commands call.  The defaults are the program's own
// routines; tests put recording versions in their place.
struct TCompanionServices {
    // Prepares the seismic-diagnosis summary (W76); true on success.
    std::function<bool()> StartRep;
    // Computes the energy-method results (W78); true on success.
    std::function<bool()> StartEng;
    // Writes the input echo file, loading every floor in turn.
    std::function<void()> MakeEchoPrint;
    // The seismic-diagnosis information dialog: shown modally over owner;
    // true when it closed with OK and changed something.
    std::function<bool(QWidget* owner)> EditReportInfo;
    // Starts a program and waits until it has ended (kv::RunAndWait).
    std::function<bool(const QString& program, const QStringList& arguments)> RunAndWait;
};

// The services in use; ResetCompanionServices puts the defaults back.
TCompanionServices& CompanionServices();
void ResetCompanionServices();

// Writes the printer settings and "TempFile" for the wind, seismic-diagnosis
// and energy-method programs; false when the registry could not be written.
[[nodiscard]] bool WriteHandOverSettings();

// Writes the input echo (the work base name followed by "_1.txt").
void MakeEcho();

} // namespace kv6
