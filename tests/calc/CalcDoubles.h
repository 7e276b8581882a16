#pragma once
// Test doubles of a calculation run: a sink that records every line, stage
// doubles with scripted results, and a run object whose load-calculation
// hooks record their calls and can be given a body.
#include "calc/TheCalc.h"

#include "model/WorkFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

struct TLine {
    QString Text;
    int Image;
};

class TRecordingSink : public kv6::TCalcSink {
public:
    void ShowMessage(const QString& Info, int nIndex) override { Lines.push_back({Info, nIndex}); }
    void ProcessEvents() override { ++Turns; }
    std::vector<TLine> Lines;
    int Turns = 0;
    bool Has(const QString& text) const {
        for (const TLine& l : Lines)
            if (l.Text.contains(text)) return true;
        return false;
    }
};

// Section design double: every design routine returns its scripted count
// (0 unless set) and the calls are recorded by name.
class TMatDouble : public kv6::TCalcMatEngine {
public:
    std::map<std::string, int> Result;
    std::vector<std::string>* Calls = nullptr;
    std::string Throws; // the routine that raises a work-file error
    int R(const char* name) {
        if (Calls) Calls->push_back(name);
        if (Throws == name) throw kv::EInOutError(5, QStringLiteral("書き込めません"), QStringLiteral("W55"));
        auto it = Result.find(name);
        return it == Result.end() ? 0 : it->second;
    }
    void SetMyFile() override { R("SetMyFile"); }
    void DeleteMyFile() override { R("DeleteMyFile"); }
    void MakeColInfo(int n) override { R(n ? "MakeColInfo1" : "MakeColInfo0"); }
    int CalcBeamRC(int, int) override { return R("CalcBeamRC"); }
    int CalcBeamS(int, int) override { return R("CalcBeamS"); }
    int CalcBeamSRC(int, int) override { return R("CalcBeamSRC"); }
    int CalcColRC(int, int) override { return R("CalcColRC"); }
    int CalcColS(int, int) override { return R("CalcColS"); }
    int CalcColSRC(int, int) override { return R("CalcColSRC"); }
    void CalcBeamJoint() override { R("CalcBeamJoint"); }
    void CalcPanelS() override { R("CalcPanelS"); }
    int CalcSwall() override { return R("CalcSwall"); }
    int CalcSwallSRC() override { return R("CalcSwallSRC"); }
    void CalcWallOpen() override { R("CalcWallOpen"); }
    int CalcBrace() override { return R("CalcBrace"); }
    void CalcPanelRC() override { R("CalcPanelRC"); }
    void CalcWindBeamS() override { R("CalcWindBeamS"); }
    void CalcWindColS() override { R("CalcWindColS"); }
    void CalcWindBrace() override { R("CalcWindBrace"); }
    void SetKenteiStat() override { R("SetKenteiStat"); }
};

class TStagesDouble : public kv6::TCalcStages {
public:
    bool StrResult = true;
    bool ExResult = true;
    // Codes the stress double appends to the message list.
    std::vector<int> StrMessages;
    std::map<std::string, int> MatResult = {{"CalcBeamRC", 1}, {"CalcColRC", 1}};
    std::string MatThrows; // design routine that raises a work-file error
    std::vector<std::string> Calls;

    bool CalcStrControl(kv6::TTheCalc&) override;
    std::unique_ptr<kv6::TCalcMatEngine> NewCalcMat() override {
        Calls.push_back("NewCalcMat");
        auto mat = std::make_unique<TMatDouble>();
        mat->Result = MatResult;
        mat->Throws = MatThrows;
        mat->Calls = &Calls;
        return mat;
    }
    bool CalcEx() override {
        Calls.push_back("CalcEx");
        return ExResult;
    }
    void MakeEcho() override { Calls.push_back("MakeEcho"); }
};

// A load calculation without the story-stiffness analysis (it needs the
// frame solver's member input), keeping the seismic-weight names and values
// it writes.
class TELoadKeepingCalc : public kv6::TTheCalc {
public:
    using TTheCalc::TTheCalc;
    QStringList Names, Values;

protected:
    void WriteELoad() override {
        Names = Load().ELoadName;
        Values = Load().ELoadVal;
        TTheCalc::WriteELoad(); // the wind pressure reads W5 back
    }
    bool UpdateELoad() override { return true; }
};

// A run whose hooks record their names (with the frame or floor they ran
// for) and run a body when one is given.
class TRecordingCalc : public kv6::TTheCalc {
public:
    using TTheCalc::TTheCalc;
    std::vector<std::string> Hooks;
    std::map<std::string, std::function<void(TRecordingCalc&)>> Body;
    bool UpdateResult = true;

protected:
    void Hook(const std::string& name) {
        Hooks.push_back(name);
        auto it = Body.find(name);
        if (it != Body.end()) it->second(*this);
    }
    void CalcOneFloor() override { Hook("CalcOneFloor"); }
    void WriteBeamLb() override { Hook("WriteBeamLb"); }
    void WriteZWall() override { Hook("WriteZWall"); }
    void CalcColWeight() override { Hook("CalcColWeight"); }
    void SetELoad(int, int, int, float) override { Hook("SetELoad"); }
    void CalcMainBeam3() override { Hook("CalcMainBeam3"); }
    void CheckKaidaka() override { Hook("CheckKaidaka"); }
    void CalcELoad() override { Hook("CalcELoad"); }
    void WriteELoad() override { Hook("WriteELoad"); }
    bool UpdateELoad() override {
        Hook("UpdateELoad");
        return UpdateResult;
    }
    void CalcCanti() override { Hook("CalcCanti"); }
    void CalcAc() override { Hook("CalcAc"); }
    void CalcAw() override { Hook("CalcAw"); }
    void CalcGoiki() override { Hook("CalcGoiki"); }
    void CalcGosei() override { Hook("CalcGosei"); }
    void CalcZakutsu() override { Hook("CalcZakutsu"); }
    void CalcColCmq(int) override { Hook("CalcColCmq"); }
    void WriteAw() override { Hook("WriteAw"); }
    void CalcWindLoad() override { Hook("CalcWindLoad"); }
    void CalcPreWind() override { Hook("CalcPreWind"); }
    void CalcPreSnow() override { Hook("CalcPreSnow"); }
    void CalcPreBase() override { Hook("CalcPreBase"); }
    void WriteExWrk() override { Hook("WriteExWrk"); }
};

// Codes of the message list, entries 1..nMsg.
std::vector<int> MessageCodes();
// Puts the codes into the message list as entries without location.
void SetMessages(const std::vector<int>& codes);

// The whole of work file n (empty when it cannot be read).
inline QByteArray FileBytes(int n) {
    QFile f(kv6::WorkFileName(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A value of type T at byte pos of bytes; T{} outside them.
template <class T> T At(const QByteArray& bytes, qint64 pos) {
    T v{};
    if (pos >= 0 && pos + qint64(sizeof(T)) <= bytes.size()) std::memcpy(&v, bytes.constData() + pos, sizeof(T));
    return v;
}

// The committed sample building document.
inline QString SamplePath() {
    return QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve");
}

} // namespace kvtest
