#pragma once
// The section-design hand-off of the wall-type calculation: the export files
// of the wall beams (W81) and the bearing walls (W82), the hand-off values
// under the registry key Import, the section program KVW2mat started and
// waited for, its result records W11 / W13 read back (check messages,
// ratios copied into the members, compaction to the detailed members), and
// the command that shows stored results in the program.
#include "common/MatHandOff.h"
#include "walltype/core/MatResults.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

namespace kvw2 {

inline const QString kMatImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Import");
inline const QString kMatPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Printer");
inline const QString kMatProgram = QStringLiteral("KVW2\\KVW2mat.exe");
inline const QString kMatShowMissing = QStringLiteral("KVW2mat.exe が見つかりません");
// The hand-off's own messages, the same in both editions.
using kv::kMatHandOffBusy;
using kv::kMatHandOffFailed;
using kv::kMatProgramMissing;
using kv::kMatStartFailed;

// The lock file that serialises the hand-off between running programs: the
// Import values are one set per user, so a run holds this lock from their
// write until its results are read back (ShowMat until the program ends).
QString MatHandOffLockPath();

// Work files of the hand-off.
inline constexpr int kW81 = 81, kW82 = 82, kW11 = 11, kW13 = 13, kW91 = 91, kW92 = 92, kW99 = 99;

// Items of the member records used here.
inline constexpr int kWbDetail = 17;   // wall beam: printed in detail (1)
inline constexpr int kWallDetail = 12; // wall: printed in detail (1)

class TCalcMat {
public:
    TCalcMat() = default;
    TCalcMat(const TCalcMat&) = delete;
    TCalcMat& operator=(const TCalcMat&) = delete;

    // The wall beams and the walls: the records kept (>= 0), or -1 when the
    // program did not start or the hand-off was in use by another run or
    // could not be written.  A
    // result that is missing, of the wrong size, of a crashed program or
    // with a record number outside the members raises EInOutError naming
    // the result file, with nothing copied and the count 0.
    int CalcWallBeam();
    int CalcWallCol();

    // The result command: the stored W11 / W13 shown by the program with
    // "/S=1"; EnableMainWindow disables and enables the main window around
    // it.
    void ShowMat();
    std::function<void(bool enabled)> EnableMainWindow;
    // How long a hand-off waits for another holder of the lock before it
    // gives up with kMatHandOffBusy (ms).
    int HandOffWaitMs = 30000;

    // The exports (W81, W82 on ExpFileName): the members written.  A wall
    // without bars is left out with message 516 and its check ratios
    // (items 34-36) -1.  Public for the tests.
    int ExpWallBeam();
    int ExpWallCol();
    // The hand-off values for the result file strWork of job nJob; false
    // when they could not be written.
    bool WriteImport(const QString& strWork, int nJob);
    // Runs the program with "/S=0"; false (the user told) when it is
    // missing or does not start.  *exitCode: its exit code, -1 a crash.
    bool RunMatProgram(int* exitCode = nullptr);

    // Values 0..n formatted "%10.1f", trimmed, joined by one blank.
    static QString GetRealText(std::span<const float> Values, int n);
    // The floor's name without a trailing "F", then strSuffix.
    static QString GetKaiName(int nKai, const QString& strSuffix);

    QString ExpFileName;
    int ColInfo = 0; // kept for the record layout; this edition does not use it

    // Records of the walls the last wall export left out (no bars): their
    // position, section and forces, every check value -1 (not computed).
    // The wall hand-off appends those chosen for the detailed output to W13
    // after the program's records, so that every wall chosen is listed;
    // public for the tests.
    std::vector<QByteArray> UncheckedWalls;
    // Whether a W13 record is one of those (its checks were not computed).
    static bool Unchecked(const TMatWallRec& r);

private:
    QStringList fLines; // the export in hand
    void WriteExport();
    // The common driver of both kinds.
    struct TKind;
    int Calc(const TKind& kind);
};

} // namespace kvw2
