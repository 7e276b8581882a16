#pragma once
// A small frame set up directly in the frame tables (FrameData, WorkBeam,
// WorkCol) for the stiffness-pass routines: positions at given coordinates,
// floors with given storey heights, girders, columns and walls placed by
// hand, and a run object with the routines reachable.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CalcShared.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <QByteArray>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kvtest {

class TStiffCalc : public kv6::TTheCalc {
public:
    using TTheCalc::CalcAc;
    using TTheCalc::CalcAw;
    using TTheCalc::CalcCanti;
    using TTheCalc::CalcColCmq;
    using TTheCalc::CalcGoiki;
    using TTheCalc::CalcGosei;
    using TTheCalc::CalcZakutsu;
    using TTheCalc::TTheCalc;
    using TTheCalc::WriteAw;
};

inline float Cond2(int i) {
    return std::bit_cast<float>(kv6::CalcCond2[i]);
}

class FrameTest : public ::testing::Test {
public:
    void SetUp() override {
        using namespace kv6;
        FreshModel();
        nMsg = 0;
        bMergeMsg = false;
        WorkBeam.assign(20, WorkForBeam{});
        WorkCol.assign(20, WorkForCol{});
        kvtest::ClearFrameData();
        for (auto& row : NodeWork)
            for (auto& cell : row) cell.fill(0.0f);
        for (auto& s : KaiStory) s.fill(0.0f);
        CalcCond.fill(0);
        CalcCond2.fill(0);
        CalcCond2[0] = std::bit_cast<int32_t>(999.0f);
        DesignOptA.fill(0);
        for (int i : {kOptRigidZone, kOptSlabEffectRC, kOptSlabEffectS, kOptWallStiffening, kOptWallModel,
                      kOptNoBraceCheck, kOptSteelBaseRigid})
            GlobalOpt[i] = 0;
        nZWall = 0;
        calc.Load().ZWallFile.CreateInMemory(QStringLiteral("W8"));
        calc.Load().WallBeta.fill(1.0f);
        calc.Load().KaiLine.fill(0.0f);
        KaiSlabThick.fill(0.0f);
    }
    // A frame of direction dir (0 X, 1 Y) with the frame number given:
    // positions at the coordinates (mm), floors 0..heights.size() with the
    // storey heights (mm) above each floor, a node at every cell.
    void Frame(const std::vector<int>& coords, const std::vector<float>& heights, int dir = 0,
               int frame = 0) {
        using namespace kv6;
        nStrStat = dir;
        calc.Load().TargetFrame = frame;
        nStepNum = static_cast<int>(coords.size()) - 1;
        JikuKaiNum = {dir == 0 ? nStepNum : 3, dir == 0 ? 3 : nStepNum, static_cast<int>(heights.size())};
        for (size_t i = 0; i < heights.size(); ++i) SpanLen[2][i + 1] = heights[i];
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= JikuKaiNum[2]; ++k) {
                FrameData[p][k][kFramePos] = coords[size_t(p)];
                FrameData[p][k][kFrameNodeState] = 0;
                FrameData[p][k][kFrameNodeNumber] = k * (nStepNum + 1) + p + 1;
            }
        nW4Num = (nStepNum + 1) * (JikuKaiNum[2] + 1);
        nW2Num = 20;
        calc.Load().NodeELoadArray.assign(size_t(nW4Num) + 1, 0.0f);
        calc.Load().BeamDisp.assign(size_t(nW2Num) + 1, 0.0);
    }
    // An RC (kind 0), steel (1) or SRC (2) girder from position p over span
    // positions on floor k: work slot, member number slot + 1, depth (mm),
    // area (cm2) and inertia (cm4).
    kv6::WorkForBeam& Girder(int slot, int p, int k, int span, int depth = 700, int kind = 0,
                             float area = 0.0f, float inertia = 0.0f) {
        using namespace kv6;
        FrameNode& c = FrameData[p][k];
        c[kFrameBeam] = slot;
        c[kFrameBeamNumber] = slot + 1;
        c[kFrameBeamLen] = span;
        WorkForBeam& b = WorkBeam[size_t(slot)];
        b.Data.fill(0);
        b.Data[0] = static_cast<int16_t>(kind);
        b.Data[1] = static_cast<int16_t>(depth);
        b.Data[2] = -1;
        b.Data[9] = -1;
        b.Rslt.fill(0.0f);
        b.Rslt[1] = area;
        b.Rslt[2] = inertia;
        return b;
    }
    // A column standing on (p, k) over span floors, width (mm) both ways.
    kv6::WorkForCol& Column(int slot, int p, int k, int span = 1, int width = 600, int kind = 0,
                            float area = 0.0f) {
        using namespace kv6;
        FrameNode& c = FrameData[p][k];
        c[kFrameColumn] = slot;
        c[kFrameColumnNumber] = slot + 1;
        c[kFrameColumnLen] = span;
        WorkForCol& col = WorkCol[size_t(slot)];
        col.Data.fill(0);
        col.Data[0] = static_cast<int16_t>(kind);
        col.Data[1] = col.Data[2] = static_cast<int16_t>(width);
        col.Data[6] = -1;
        col.Rslt.fill(0.0f);
        col.Rslt[1] = area;
        return col;
    }
    // A wall of the kind on a girder: thickness (mm), first opening A..D.
    static void Wall(kv6::WorkForBeam& g, int kind, int thick, int a = 0, int b = 0, int c = 0, int d = 0) {
        g.Data[2] = static_cast<int16_t>(kind);
        g.Data[3] = static_cast<int16_t>(thick);
        g.Data[5] = static_cast<int16_t>(a);
        g.Data[6] = static_cast<int16_t>(b);
        g.Data[7] = static_cast<int16_t>(c);
        g.Data[8] = static_cast<int16_t>(d);
    }
    // The standard wall bay: RC columns of the width at positions 0 and 1
    // (span in mm), girders of 700 mm on floors 0 and 1, one storey of the
    // height; returns the lower girder.
    kv6::WorkForBeam& Bay(int span, float height, int width = 600) {
        Frame({0, span}, {height});
        Column(0, 0, 0, 1, width);
        Column(1, 1, 0, 1, width);
        Girder(1, 0, 1, 1);
        return Girder(0, 0, 0, 1);
    }
    std::vector<int> Codes() { return MessageCodes(); }
    // The W8 records written so far, ten int32 each.
    std::vector<std::array<int32_t, 10>> Panels() {
        std::vector<std::array<int32_t, 10>> out;
        const QByteArray& b = calc.Load().ZWallFile.Bytes();
        for (qint64 at = 0; at + 40 <= b.size(); at += 40) {
            std::array<int32_t, 10> r{};
            for (int i = 0; i < 10; ++i) r[size_t(i)] = At<int32_t>(b, at + 4 * i);
            out.push_back(r);
        }
        return out;
    }

    TRecordingSink sink;
    TStagesDouble stages;
    TStiffCalc calc{sink, stages};
};

} // namespace kvtest
