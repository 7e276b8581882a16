#pragma once
// The section-design engine of one run, as the run control sees it.
#include <QString>

namespace kv6 {

// The section-design engine of one run (created, driven and freed by
// CalcMatControl).  The design routines return the number of members with
// detailed output, or a negative value on a fatal error.
class TCalcMatEngine {
public:
    virtual ~TCalcMatEngine() = default;
    virtual void SetMyFile() = 0;
    virtual void DeleteMyFile() = 0;
    virtual void MakeColInfo(int nFlag) = 0;
    [[nodiscard]] virtual int CalcBeamRC(int SnowFlag, int BaseFlag) = 0;
    [[nodiscard]] virtual int CalcBeamS(int SnowFlag, int BaseFlag) = 0;
    [[nodiscard]] virtual int CalcBeamSRC(int SnowFlag, int BaseFlag) = 0;
    [[nodiscard]] virtual int CalcColRC(int SnowFlag, int BaseFlag) = 0;
    [[nodiscard]] virtual int CalcColS(int SnowFlag, int BaseFlag) = 0;
    [[nodiscard]] virtual int CalcColSRC(int SnowFlag, int BaseFlag) = 0;
    virtual void CalcBeamJoint() = 0;
    virtual void CalcPanelS() = 0;
    [[nodiscard]] virtual int CalcSwall() = 0;
    [[nodiscard]] virtual int CalcSwallSRC() = 0;
    virtual void CalcWallOpen() = 0;
    [[nodiscard]] virtual int CalcBrace() = 0;
    virtual void CalcPanelRC() = 0;
    virtual void CalcWindBeamS() = 0;
    virtual void CalcWindColS() = 0;
    virtual void CalcWindBrace() = 0;
    virtual void SetKenteiStat() = 0;
    // Why a design routine returned a negative value: the text the user was
    // shown when the section program was missing or did not start or the
    // hand-off failed; empty when no such stop was met.
    virtual QString StopReason() const { return {}; }
};

} // namespace kv6
