#pragma once
// A small building through the load stage with the run's own stress stage
// behind it, for the member writers, the result readers and the whole path
// through the frame solver; readers of the member and node work files.
#include "calc/CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace kvtest {

// The stages of a run with the real stress analysis (the story stiffness
// of the load stage among it); the later stages stay scripted.
class TStressStagesDouble : public TStagesDouble {
public:
    bool CalcStrControl(kv6::TTheCalc& calc) override { return calc.CalcStrControl(); }
    bool CalcStr(kv6::TTheCalc& calc, int nSwitch) override { return calc.CalcStr(nSwitch); }
};

// A run whose writers and readers the tests call directly; OnStrMain sees
// the exchange and result files right after each solver run.
class TStressCalc : public kv6::TTheCalc {
public:
    using TTheCalc::PostStr1;
    using TTheCalc::PostStr3;
    using TTheCalc::PostStr4;
    using TTheCalc::PreStr2;
    using TTheCalc::PreStr21;
    using TTheCalc::TTheCalc;
    std::vector<int> SolverResults;
    std::function<void(const QString&)> OnStrMain;

protected:
    int StrMain(TStr3D& solver, const QString& path) override {
        const int r = TTheCalc::StrMain(solver, path);
        SolverResults.push_back(r);
        if (OnStrMain) OnStrMain(path);
        return r;
    }
};

inline kv6::TBeamWorkRec BeamRec(int r) {
    kv6::TBeamWorkRec rec;
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(kv6::WorkFileName(kv6::kBeamWorkFile));
    f.Seek(int64_t(r - 1) * kv6::TBeamWorkRec::kBytes);
    rec.Read(f);
    f.Close();
    return rec;
}
inline void PutBeamRec(int r, const kv6::TBeamWorkRec& rec) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenUpdate(kv6::WorkFileName(kv6::kBeamWorkFile));
    f.Seek(int64_t(r - 1) * kv6::TBeamWorkRec::kBytes);
    rec.Write(f);
    ASSERT_TRUE(f.Close());
}
inline kv6::TColWorkRec ColRec(int r) {
    kv6::TColWorkRec rec;
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(kv6::WorkFileName(kv6::kColumnWorkFile));
    f.Seek(int64_t(r - 1) * kv6::TColWorkRec::kBytes);
    rec.Read(f);
    f.Close();
    return rec;
}
inline kv6::TNodeWorkRec NodeRec(int p) {
    kv6::TNodeWorkRec rec;
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(kv6::WorkFileName(kv6::kNodeWorkFile));
    f.Seek(int64_t(p - 1) * kv6::TNodeWorkRec::kBytes);
    rec.Read(f);
    f.Close();
    return rec;
}

// A regular building (columns at every point below the roof, girders along
// every axis on every floor) through the load stage; the run then holds
// the work files the stress stage reads.
class StressModel : public ::testing::Test {
protected:
    // edit(floor) runs on each floor's tables before the floor is derived
    // and saved.
    void Build(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<float>& heights,
               const std::function<void(int)>& edit = {}) {
        BuildRegularBuilding(xs, ys, heights);
        if (edit) {
            for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
                kv6::LoadFloor(k, 1);
                edit(k);
                Derive();
                kv6::SaveFloorFile(k);
            }
            kv6::LoadFloor(0, 1);
        }
        kv6::nMsg = 0;
        calc.ReStart = 1;
        ASSERT_TRUE(calc.CalcPre()) << ::testing::PrintToString(MessageCodes());
        kv6::nMsg = 0;
    }
    // The node and member writers of a load-case run, on the story table
    // the stage's driver prepares for them.
    bool Write(int nSwitch = 0) {
        counts = {};
        maps = {};
        calc.Stress().PrepareStoryTable(true);
        return calc.Stress().PreStr1(Wrk(), nSwitch, 0, 0, counts, maps) &&
               calc.PreStr2(Wrk(), nSwitch, 0, 0, 0, counts, maps);
    }
    QString Wrk() const { return kv6::strWorkBase + QStringLiteral("."); }
    int Count(int kind) const {
        int n = 0;
        for (size_t m = 1; m < calc.Stress().MemberIndex.size(); ++m)
            n += calc.Stress().MemberIndex[m][0] == kind;
        return n;
    }
    const TStr3DMember* FirstOfKind(int kind) const {
        for (size_t m = 1; m < calc.Stress().MemberIndex.size(); ++m)
            if (calc.Stress().MemberIndex[m][0] == kind) return &calc.Stress().StrModel.Input.Members[m - 1];
        return nullptr;
    }
    int Point(int floor, int ix, int iy) const {
        kv6::LoadFloor(floor, 1);
        return kv6::NodeInfo[ix][iy][kv6::kNodeNumber];
    }

    TRecordingSink sink;
    TStressStagesDouble stages;
    TStressCalc calc{sink, stages};
    kv6::TStrCounts counts;
    kv6::TStrMaps maps;
};

} // namespace kvtest
