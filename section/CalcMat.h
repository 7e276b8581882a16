#pragma once
// The section design of a calculation run: for each member kind an export
// file of the members, the hand-off values under the registry key Import,
// the outside section-calculation program started and waited for, its
// result records read back (check messages, snow rerun, summaries,
// compaction), and the command that shows stored results in the program.
#include "common/MatHandOff.h"
#include "model/MatResultRecords.h"
#include "platform/BinaryFile.h"
#include "section/MatEngine.h"
#include "section/MatShared.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kv6 {

inline const QString kMatImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Import");
inline const QString kMatProgram = QStringLiteral("KV6\\KV6mat.exe");
inline const QString kMatWindProgram = QStringLiteral("KV6\\KV6matw.exe");
inline const QString kMatShowMissing = QStringLiteral("KV6mat.exe が見つかりません");
// The hand-off's own messages, the same in both editions.
using kv::kMatHandOffBusy;
using kv::kMatHandOffFailed;
using kv::kMatProgramMissing;
using kv::kMatStartFailed;

// Member kinds of the drivers.
enum TMatKind : int {
    kKindBeamRC,
    kKindBeamS,
    kKindBeamSRC,
    kKindColRC,
    kKindColS,
    kKindColSRC,
    kKindSwall,
    kKindSwallSRC,
    kKindWallOpen,
    kKindPanelRC,
    kKindBrace,
    kKindBaseS,
    kKindWindBeamS,
    kKindWindColS,
    kKindWindBrace,
    kMatKindCount,
};

// The export file of one hand-off: code page 932 lines ended by CR LF.
class TMatExportFile {
public:
    void Rewrite(const QString& path);
    void WriteLine(const QString& line);
    // Writes the file; an input/output error ends the run.
    void Close();
    bool IsOpen() const { return FOpen; }

private:
    QString FPath;
    QByteArray FBytes;
    bool FOpen = false;
};

class TCalcMat final : public TCalcMatEngine {
public:
    TCalcMat();
    ~TCalcMat() override;

    // The export writer of a kind: writes ExpFile on ExpFileName and returns
    // the number of member blocks written (-1: a wall without bars, nothing
    // to start).  Parameters: the engine, SnowFlag, BaseFlag (the exposed
    // column bases: the base floor, 0).  A kind left without a writer
    // returns -1.
    using TExportWriter = std::function<int(TCalcMat& mat, int SnowFlag, int BaseFlag)>;
    void SetExportWriter(TMatKind kind, TExportWriter writer);
    // ShowMat disables and enables the main form's window around the
    // program's list window.
    std::function<void(bool enabled)> EnableMainWindow;
    // How long a kind or ShowMat waits for another holder of the hand-off
    // lock before it gives up with kMatHandOffBusy.
    int HandOffWaitMs = 30000;

    // Fields of the engine.
    TMatExportFile ExpFile;
    QString ExpFileName;
    std::array<std::array<std::array<int16_t, 15>, 51>, 51> NodeInt{};
    // NodeInt[x][y] on the grid points of the steel columns' base floor: the
    // member number of the steel column there (0 none), for the exposed
    // column bases.
    static constexpr int kNodeBaseColumn = 10;

    // TCalcMatEngine
    void SetMyFile() override;
    void DeleteMyFile() override;
    void MakeColInfo(int nFlag) override;
    int CalcBeamRC(int SnowFlag, int BaseFlag) override;
    int CalcBeamS(int SnowFlag, int BaseFlag) override;
    int CalcBeamSRC(int SnowFlag, int BaseFlag) override;
    int CalcColRC(int SnowFlag, int BaseFlag) override;
    int CalcColS(int SnowFlag, int BaseFlag) override;
    int CalcColSRC(int SnowFlag, int BaseFlag) override;
    void CalcBeamJoint() override;
    void CalcPanelS() override;
    int CalcSwall() override;
    int CalcSwallSRC() override;
    void CalcWallOpen() override;
    int CalcBrace() override;
    void CalcPanelRC() override;
    void CalcWindBeamS() override;
    void CalcWindColS() override;
    void CalcWindBrace() override;
    void SetKenteiStat() override;
    QString StopReason() const override { return FStopReason; }

    // --- Girder export (RC Kind 0, steel Kind 1) and its helpers -------
    // Writes the export of the girders of Kind, W196 (end strengths) and
    // W195 (node faces and rigid zones); returns the records written.
    int ExportBeam(int Kind, int SnowFlag, int BaseFlag);
    // The RC girder text of a section (the list row, on a copy): sizes in
    // cm, the bar items with the stirrup defaults and the same-ends
    // substitutions; empty for a section whose high-strength stirrups are
    // not defined.
    static QString GirderText(std::array<int16_t, 45> it);
    // The steel girder text of a section (the list row, on a copy): sizes
    // in cm, the same-ends substitution, then after "; " its splice
    // reference, a joint of the joint list when joints is set and one fits.
    static QString SteelGirderText(std::array<int16_t, 45> it, bool joints);
    // The two steel header lines of the steel girder exports.
    static void WriteSteelGirderHeader(TMatExportFile& out);
    // Writes the export of the SRC girders (five header lines, seven lines
    // a girder with the RC and the steel section texts), W196 (the summed
    // end strengths) and W195 (the node values as read); returns the records.
    int ExportBeamSRC(int SnowFlag, int BaseFlag);
    // --- Column exports (RC and SRC) ------------------------------------
    // Write the export of the RC (SRC) columns: header lines, then one block
    // a column from the pass over the Y frames, its X-direction values
    // gathered in W199 by the pass over the X frames; return the blocks.
    int ExportColRC(int SnowFlag, int BaseFlag);
    int ExportColSRC(int SnowFlag, int BaseFlag);
    // The joint switches and the girder strength sum of the column at
    // (pos, floor) of the loaded frame (Dir 0 X, 1 Y), from W196.
    struct TColJoint {
        int TopOff = 0;
        int BottomOff = 0;
        float SumMu = 0.0f;
    };
    TColJoint GetColJointSum(int pos, int floor, float BottomZone, float TopZone, int Dir) const;
    // --- Steel columns and their exposed bases --------------------------
    // Writes the export of the steel columns (two header lines, seven lines
    // a column), W197 (the plastic moments of cold-formed square tubes under
    // axial force) and NodeInt item kNodeBaseColumn (the columns of floor
    // BaseFloor); returns the blocks.
    int ExportColS(int SnowFlag, int BaseFlag, int BaseFloor);
    // The plastic moment (kN.m) of a cold-formed square tube section line in
    // direction Dir under NL + NE and NL - NE (kN); Grade receives the column
    // grade code.  False (both 0) for any other section; true with both 0
    // for walls that leave no tube.
    static bool GetTubeMpc(const QString& Section, int Dir, int& Grade, float& MpcPlus, float& MpcMinus,
                           float NE, float NL);
    // Writes the export of the steel columns under the four wind cases.
    int ExportWindColS();
    // --- Braces and the wind exports of steel girders and braces -------
    // Write the export of the braces (three lines a brace record; the wind
    // edition with the four wind cases of W44) and return the records, or
    // -1 when a brace has no valid section (message 517).
    int ExportBrace();
    int ExportWindBrace();
    // Writes the export of the steel girders under the four wind cases (two
    // header lines, nine lines a girder); returns the records.
    int ExportWindBeamS();
    // Writes the export of the exposed column bases of the columns that
    // NodeInt marks on floor BaseFloor (which it loads); returns the blocks.
    int ExportBaseS(int BaseFloor);
    // --- Shear walls, their openings, RC beam-column joints ------------
    // The wall geometry of the loaded frame into NodeInt items 0..14 and
    // NodeWork items 0..20 (panels, runs, openings, r1, r2, r3 and r, which
    // also goes into result Single 45 of every panel's girder in W2);
    // returns the RC panels (nMat 0), the SRC panels (1) or all (-1), and 0
    // without touching W2 when there are none of the kind.
    int MakeWallInfo(int nMat);
    // Total opening height (cm) of positions nJiku1 .. nJiku2 - 1 at floor
    // nKai; overlapping openings count once.
    void CalcHop(int nKai, int nJiku1, int nJiku2, float& hop);
    // Write the exports of the RC shear walls (five lines a panel), the SRC
    // shear walls (eight lines) and the wall openings (six lines an
    // opening); return the blocks, or -1 when a wall had no bars (516).
    int ExportSwall();
    int ExportSwallSRC();
    int ExportWallOpen();
    // Writes the export of the RC beam-column joints (one header line,
    // seven lines a joint); returns the joints.
    int ExportPanelRC();
    // Story lengths H[f] (cm) between the girder centres of floors f and
    // f + 1, and the length of the column at (p, f) of the loaded frame.
    static std::array<float, 51> StoryLengths();
    static float ColumnLength(const std::array<float, 51>& H, int p, int f);

    // The W2 record of the girder at (p, f) of the loaded frame, extended
    // over its design span; the last member of the span or -1.
    int ReadBeamStress(int w, int f, int flag, std::array<int16_t, 36>& data, std::array<float, 65>& result,
                       float gamma, float Fc, int Kind, int p);
    // The W30 / W40 records (16 Singles) extended over the design span.
    void ReadBeamSnow(int f, int p, std::array<float, 16>& rec, int last);
    void ReadBeamBase(int f, int p, std::array<float, 16>& rec, int last);
    // The W44 record (65 Singles) extended over the design span.
    void ReadBeamWind(int f, int p, std::array<float, 65>& rec, int last);
    // The value at h/2 of the parabola through (0, f), (b, c) and (h, e).
    static float MidSpanValue(float h, float b, float c, float e, float f);
    // Deflection increment of a point load P at x of a span L.
    static float CalcDeflection(const std::array<float, 65>& result, float E, float P, float x, float L);
    // Ultimate flexural strengths (kN.m) of an RC girder section text:
    // g[0], g[1] top and bottom at the start, g[2], g[3] at the far end.
    void CalcBeamMuRC(const QString& text, int f, std::array<float, 4>& g, int sides) const;
    // Mu (0.1 N/mm2 x cm3) of k1 + k2 bars of one girder end; d' in cm.
    static float CalcBarMu(int m, int s, int k1, int k2, float area, float strength, float c, float D,
                           float* dPrime = nullptr);
    // Full plastic moment (kN.m) of a steel H girder section text.
    static void CalcBeamMpS(const QString& text, std::array<float, 4>& g);
    // Mean seismic increase factor of the columns at the ends of the
    // girder at (p, f) of the loaded frame.
    float GetColFactor(int f, int p) const;
    // 1000 + entry (400 N table), 2000 + entry (490 N table), 0 none.
    static int FindJoint(int H, int B, int tw, int tf, int grade);
    static std::array<int, 7> GetJointData(int r);
    // The snow share of the long-term case.
    static float GetSnowRatio();
    // Seismic increase factors of the columns (X, Y) by column number;
    // a column without a row takes 1.0.
    std::vector<std::array<float, 2>> ColInfo;
    // The girder work files the readers use: W2, W30, W40, W44; a reader
    // opens one that is not open yet for reading.
    std::unique_ptr<kv::TBinaryFile> BeamFile, BeamFileSnow, BeamFileBase, BeamFileWind;

    // Exposed column bases of floor BaseFloor (called by CalcColS).
    void CalcBaseS(int BaseFloor);
    // Shows the stored results in the outside program ("/S=1").
    // False when the values could not be handed over (the box said why).
    bool ShowMat();

    // The hand-off values of one start; false when the registry could not
    // be written (nothing may be started then).
    bool WriteImportKey(const QString& ResultFile, int Job, int Snow);
    // Starts the program (the wind edition with WindFlag 1) and waits for
    // it; false with the warning (also kept as the stop reason) when it is
    // missing or could not be started.  exitCode receives the program's
    // exit code.
    bool StartMatProgram(int WindFlag, int* exitCode = nullptr);

    // Values 0..n as "%10.1f" trimmed, joined by one blank; empty for n < 0.
    static QString GetRealText(std::span<const float> Values, int n);
    // Floor nKai's name without a last "F", then strSuffix.
    static QString GetKaiName(int nKai, const QString& strSuffix);

    // Ratio x 100 of a check summary: rounded (halves to even), within
    // +-32767, 32767 for a value that is not finite; -1 (empty) for a value
    // the program did not compute.
    static int16_t Ratio100(double ratio);

    // Summaries of a result file (appending ones add to the summary file).
    void SumBeamKentei(const QString& ResultFile, const QString& SnowFile, int RecordSize, int SnowFlag,
                       int Count, int Kind);
    void SumColKentei(const QString& ResultFile, const QString& SnowFile, int RecordSize, int SnowFlag,
                      int Count, int Kind);
    void SumWallKentei(const QString& ResultFile, int Kind, int RecordSize, int Count);
    void SumBraceKentei(const QString& ResultFile, int Count, int RecordSize);
    void SumWindBeamKentei(const QString& ResultFile, int Count, int RecordSize);
    void SumWindColKentei(const QString& ResultFile, int Count, int RecordSize);
    void SumWindBraceKentei(const QString& ResultFile, int Count, int RecordSize);

    // One driver's numbers (export, job, files, messages, gate, count).
    struct TKindSpec;

private:
    int RunKind(TMatKind kind, int SnowFlag, int BaseFlag);
    bool RunAndReadFlags(const TKindSpec& spec, const QString& file, bool snow, int n, std::vector<bool>& dropped,
                         int16_t* count);
    // Reads the head of the n records of a result file: flags into check
    // messages (base + j) and, but for the snow case, the drop marks (a
    // name starting with '/'); the snow case's names are skipped
    // (kMatNameBytes) and drop nothing.
    void ReadFlags(const TKindSpec& spec, const QString& file, int n, bool snow, std::vector<bool>& dropped);
    void Compact(const QString& file, int scratch, int size, const std::vector<bool>& dropped);
    int WriteKindExport(const TExportWriter& writer, int SnowFlag, int BaseFlag);
    int CompactKind(const TKindSpec& spec, const QString& result, const QString& snowResult,
                    const std::vector<bool>& dropped);
    int ExportWall(bool src);
    // The hand-off lock beside the registry file, held from the write of
    // the values to the read-back of the results: 1 taken now, 0 already
    // held by this engine, -1 not taken within HandOffWaitMs (the box
    // kMatHandOffBusy was shown).
    int LockHandOff();
    void UnlockHandOff();

    std::array<TExportWriter, kMatKindCount> FWriters;
    int FBaseFloor = -1; // the lowest steel floor of the steel column kind
    std::unique_ptr<kv::TMatHandOffLock> FLock;
    QString FStopReason; // see StopReason()
};

} // namespace kv6
