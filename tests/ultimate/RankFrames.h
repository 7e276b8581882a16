/*
 * A googletest fixture that builds a small frame model in memory and writes it to the work files
 * that the calculations under test read. A test calls Grid first, then adds members through Girder
 * and Column, edits the returned records, and calls WriteFiles last. Edits made after that stay in
 * memory until the files are written again. The read helpers take records back from disk, so
 * checks see what the calculation stored and not the test's own vectors.
 */
#pragma once
// Small frames for the member-rank and required-strength tests: a grid of
// frames with RC columns and girder entries whose work records the test
// fills, written as W1, W61 and W62 (and the copies W71, W72).
#include "model/CheckMessages.h"
#include "model/ExCond.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace rank_frames {

class RankFramesTest : public ::testing::Test {
public:
    // Derived fixtures call this first and then set their own conditions, since it resets the
    // shared kv6 globals that would otherwise carry over from an earlier test.
    void SetUp() override {
        kvtest::FreshModel();
        kv6::InitExCond();
        kv6::AddCond[kv6::kAddMethod] = 0;
        for (auto& t : kv6::AddCond2)
            for (auto& f : t) f = {0, 0};
        kv6::CalcCond.fill(0);
        kv6::CalcCond2.fill(0);
        kv6::nMsg = 0;
        kv6::bMergeMsg = false;
        kv6::nExError = 0;
        kv6::nExStep = 0;
        kv6::nExTop = 0;
        kv6::bExSRC = false;
        // The record sizes in the globals agree with the kBytes that ReadBeam and ReadCol seek by.
        kv6::nExBeamSize = kv6::TExBeamRec::kBytes;
        kv6::nExColSize = kv6::TExColRec::kBytes;
        for (auto& k : kv6::KaiKind) k = {1, 1}; // general RC floors
        kv6::ExFrameSel.fill(0);
        kv6::FrameNo.fill(0);
        kv6::ClearExResults();
        kv6::nW2Num = kv6::nW3Num = 0;
    }

    // nx + 1 X axes 6 m apart, ny + 1 Y axes, `stories` stories; every
    // axis carries a frame.
    void Grid(int nx, int ny, int stories) {
        kv6::JikuKaiNum = {nx, ny, stories};
        kv6::nExTop = static_cast<int16_t>(stories - 1);
        frames.clear();
        beamSlots.clear();
        colSlots.clear();
        beams.clear();
        cols.clear();
        // The ny + 1 frames in X come first, then the nx + 1 frames in Y. Grid(2, 0, 1) gives
        // frame 0 with three positions and frames 1 to 3 with one each.
        for (int j = 0; j <= ny + 1 + nx; ++j) {
            kv6::FrameNo[size_t(j)] = static_cast<int16_t>(j + 1);
            const int positions = j <= ny ? nx + 1 : ny + 1;
            std::vector<std::vector<kv6::FrameNode>> cells(size_t(positions),
                                                           std::vector<kv6::FrameNode>(size_t(stories + 1)));
            for (int p = 0; p < positions; ++p)
                for (int k = 0; k <= stories; ++k) {
                    kv6::FrameNode& c = cells[size_t(p)][size_t(k)];
                    c.fill(0);
                    c[kv6::kFramePos] = 6000 * p;
                    // -1 marks no member here, because 0 is already a valid slot, the first of a
                    // frame.
                    c[kv6::kFrameBeam] = c[kv6::kFrameColumn] = -1;
                    if (k == 0) c[kv6::kFrameSupport] = 4;
                }
            frames.push_back(cells);
            beamSlots.push_back(0);
            colSlots.push_back(0);
        }
    }
    kv6::FrameNode& Cell(int frame, int p, int k) { return frames[size_t(frame)][size_t(p)][size_t(k)]; }

    // A girder entry from (p, k) over `span` positions; record index in beams.
    size_t Girder(int frame, int p, int k, int span = 1) {
        kv6::FrameNode& c = Cell(frame, p, k);
        // The slot counts from 0 within its frame, while the number below counts from 1 through
        // all frames.
        c[kv6::kFrameBeam] = beamSlots[size_t(frame)]++;
        c[kv6::kFrameBeamNumber] = ++kv6::nW2Num;
        c[kv6::kFrameBeamLen] = span;
        // The reference holds only until the next emplace_back may move the vector, so callers get
        // an index instead.
        kv6::TExBeamRec& r = beams.emplace_back();
        r.Data[2] = -1;
        r.Data[9] = -1;
        r.Data[40] = 24;
        r.Rslt[49] = 1000.0f;
        r.Rslt[55] = 1.0e5f;
        return beams.size() - 1;
    }
    // An RC column standing on (p, k) over `len` stories; index in cols.
    size_t Column(int frame, int p, int k, int len = 1) {
        kv6::FrameNode& c = Cell(frame, p, k);
        c[kv6::kFrameColumn] = colSlots[size_t(frame)]++;
        c[kv6::kFrameColumnNumber] = ++kv6::nW3Num;
        c[kv6::kFrameColumnLen] = len;
        kv6::TExColRec& r = cols.emplace_back();
        r.Data[32] = 24;
        r.Rslt[1] = 3600.0f;
        // Both directions get the same values: d = 1 fills 62, 64, 81, 82 and 86.
        for (int d = 0; d < 2; ++d) {
            r.Rslt[size_t(61 + d)] = 3000.0f;
            r.Rslt[size_t(63 + d)] = 3.0f;
            for (int s = 0; s < 2; ++s) r.Rslt[size_t(79 + 2 * d + s)] = 1.0e5f;
            r.Rslt[size_t(84 + 2 * d)] = 1.0e5f;
        }
        return cols.size() - 1;
    }

    // W1 of the frames, W61 and W62, and their copies W71 and W72.
    void WriteFiles() {
        kv::TBinaryFile f;
        f.Create(kv6::WorkFileName(kv6::kFramesFile));
        for (size_t j = 0; j < frames.size(); ++j) {
            if (kv6::FrameNo[j] == 0) continue;
            const auto& cells = frames[j];
            // Level by level, with all positions of a level side by side, then one summary per
            // frame.
            for (size_t k = 0; k < cells[0].size(); ++k)
                for (const auto& column : cells) f.WriteInt32s(column[k]);
            f.WriteInt32s(kv6::FrameSummary);
        }
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_TRUE(f.Close());
        for (int file : {kv6::kW61ExBeam, kv6::kW71ExBeamCopy}) {
            f.Create(kv6::WorkFileName(file));
            for (const kv6::TExBeamRec& r : beams) r.Write(f, false);
            ASSERT_TRUE(f.Close());
        }
        for (int file : {kv6::kW62ExColumn, kv6::kW72ExColumnCopy}) {
            f.Create(kv6::WorkFileName(file));
            for (const kv6::TExColRec& r : cols) r.Write(f, false);
            ASSERT_TRUE(f.Close());
        }
    }

    static kv6::TExBeamRec ReadBeam(int file, size_t i) {
        kv::TBinaryFile f;
        f.OpenRead(kv6::WorkFileName(file));
        f.Seek(int64_t(i) * kv6::TExBeamRec::kBytes);
        kv6::TExBeamRec r;
        r.Read(f, false);
        f.Close();
        return r;
    }
    static kv6::TExColRec ReadCol(int file, size_t i) {
        kv::TBinaryFile f;
        f.OpenRead(kv6::WorkFileName(file));
        f.Seek(int64_t(i) * kv6::TExColRec::kBytes);
        kv6::TExColRec r;
        r.Read(f, false);
        f.Close();
        return r;
    }
    static QByteArray Bytes(int file) {
        QFile f(kv6::WorkFileName(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static int CountOf(int code) {
        int c = 0;
        // Messages are counted from 1, so entry 0 is not looked at.
        for (int i = 1; i <= kv6::nMsg; ++i)
            if (kv6::MsgList[size_t(i)].Code == code) ++c;
        return c;
    }
    // First entry with the code, or null if there is none; it points into the shared list, so read
    // it before messages are reset.
    static const kv6::MsgEntry* Find(int code) {
        for (int i = 1; i <= kv6::nMsg; ++i)
            if (kv6::MsgList[size_t(i)].Code == code) return &kv6::MsgList[size_t(i)];
        return nullptr;
    }

    // Indexed by frame, position and level, with level 0 at the supports.
    std::vector<std::vector<std::vector<kv6::FrameNode>>> frames;
    std::vector<int> beamSlots, colSlots;
    std::vector<kv6::TExBeamRec> beams;
    std::vector<kv6::TExColRec> cols;
};

} // namespace rank_frames
