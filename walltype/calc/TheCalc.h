#pragma once
// One calculation run of the wall-type edition: the stage driver
// (CalcControl), the preparation stage (CalcPre), the wall information
// (MakeWallInfo) and the end message.  The load stages after the wall
// information and the stress and section stages are entries of TCalcStages,
// so the run is driven and tested without a screen.
#include "common/CalcRun.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace kvw2 {

class TTheCalc;
using kv::TCalcSink;

// The stages of a run outside the run control and the wall information.
// Every entry does nothing until its stage is built; CalcStr and CalcMat
// then report that they did not run.
class TCalcStages {
public:
    virtual ~TCalcStages() = default;
    // Floor loads of the floor in work (TargetKai, loaded).
    virtual void CalcOneFloor(TTheCalc& calc) { (void)calc; }
    // Self weights of the frame in work (TargetFrame, loaded with its beams).
    virtual void CalcMemberWeight(TTheCalc& calc) { (void)calc; }
    virtual void CalcSumLoad(TTheCalc& calc, int nCase) { (void)calc, (void)nCase; }
    virtual void CalcELoad(TTheCalc& calc) { (void)calc; }
    virtual void WriteELoad(TTheCalc& calc) { (void)calc; }
    // The wall-quantity check; false on a fatal finding.
    [[nodiscard]] virtual bool CheckWRC(TTheCalc& calc) { (void)calc; return true; }
    virtual void CalcPreSnow(TTheCalc& calc) { (void)calc; }
    virtual void CalcPreBase1(TTheCalc& calc) { (void)calc; }
    virtual void CalcPreBase2(TTheCalc& calc) { (void)calc; }
    // The stress and torsion stage; true when it finished.
    [[nodiscard]] virtual bool CalcStr(TTheCalc& calc) { (void)calc; return false; }
    // The section-design hand-off; true when it finished.
    [[nodiscard]] virtual bool CalcMat(TTheCalc& calc) { (void)calc; return false; }
    // Writes the input echo file.
    virtual void MakeEcho() {}
};

class TTheCalc {
public:
    TTheCalc(TCalcSink& sink, TCalcStages& stages);
    TTheCalc(const TTheCalc&) = delete;
    TTheCalc& operator=(const TTheCalc&) = delete;

    // The run.  The caller sets ReStart and CalcStat and reads bFatalErr,
    // bDoneStr and bDoneMat afterwards.  A second call does nothing.
    void CalcControl();
    // The preparation stage; sets bFatalErr on failure.
    void CalcPre();
    // The echo, the end line and the message list.
    void ShowEndMessage();
    // One line into the window's message list, then one turn of its loop.
    void OutInfo(const QString& Info, int nIndex);
    // Bearing walls and wall beams of every frame: WallColData,
    // WallBeamData, FrameSeg.  False when a fatal message was added.
    [[nodiscard]] bool MakeWallInfo();

    // Side tables of the floor load tracing (sized by CalcPre).
    std::array<int32_t, 4> MainBeamNum{};
    std::vector<std::vector<int16_t>> MainBeamID, MainBeamNodeID;
    std::vector<std::vector<float>> MainBeamLen, MainBeamPos;
    std::array<std::array<int32_t, 3>, 4> MainLinePos{};
    int32_t MaxZone = 0;
    std::array<float, 5> c0{};
    float KaiDaka1 = 0;
    int32_t TargetKai = 0;
    int32_t TargetFrame = 0;
    QStringList ELoadName, ELoadVal;
    bool bELoadLists = false; // ELoadName and ELoadVal are in use
    std::array<float, 9> KaiLine{};
    std::array<int16_t, 9> StdSLab{};
    std::array<float, 9> WallGamma{};
    std::array<std::array<int32_t, 2>, 9> BeamHeight{};
    std::array<std::array<float, 4>, 9> KaiELoad{};
    bool bFatalErr = false;
    std::array<int16_t, 9> SnowIndex{};
    bool bDone = false;
    bool bDoneStr = false;
    bool bDoneMat = false;
    int32_t ReStart = 0;
    int32_t CalcStat = 0;

    // The storey heights of the floors met by CalcPre's floor loop (the
    // KaiDaka1 of each floor, for the tests and the load stages).
    std::array<float, 9> FloorDaka{};

private:
    // Drops the entries from the first one whose code is above threshold.
    void CutMessages(int threshold);
    // Stamps the current date and time; the stamp text.
    static QString Stamp(int32_t& date, int32_t& time);

    TCalcSink& fSink;
    TCalcStages& fStages;
    QString fFileErrorName; // the work file a stage could not read or write
};

// Items of the wall and wall-beam records (4-byte items, Integer data and
// Single results).
int32_t& WallColItem(int wall, int item);
int32_t& WallBeamItem(int beam, int item);

} // namespace kvw2
