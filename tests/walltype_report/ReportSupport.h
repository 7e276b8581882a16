#pragma once
// A small box building for the report tests, with its floor files written in
// the test's own folder, and a test writer table that prints a given number of
// lines per job and goes on over pages through PrnDone.
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

#include <map>

namespace w2reptest {

// Two 6 m bays by one 5 m bay, floors 1F, 2F and RF, a walled beam ring on
// every floor; every floor file written.  Print settings at their defaults,
// no report item selected, results invalid.
inline void BuildBox() {
    using namespace kvw2;
    kvw2test::TWallBuilding b;
    strWorkBase = kvtest::TempRoot() + QStringLiteral("/KVR");
    b.Axes({6000, 6000}, {5000}).Floors({"1F", "2F", "RF"});
    const int s = b.Section(QStringLiteral("G1"));
    for (int f = 0; f <= 2; ++f) {
        nBeamInfo = -1;
        for (int x = 0; x <= 2; ++x)
            for (int y = 0; y <= 1; ++y) NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = -1;
        b.Beam(0, 0, 0, 2, s, 180);
        b.Beam(0, 1, 0, 2, s, 180);
        b.Beam(0, 0, 1, 1, s, 180);
        b.Beam(2, 0, 1, 1, s, 180);
        WriteFloorFile(f);
    }
    nCurKai = 0;
    ResetPrintSettings();
    PrnItem.fill(false);
    bStdReport = false;
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = false;
    nModPre = nModCalc = nModStr = nModMat = 0;
    nMatWallCol = nMatWallBeam = 0;
    SnowOpt.fill(0);
    BetaOpt.fill(0);
    MatOpt.fill(0);
    PageIndexList.clear();
    nFirstPage = 1;
    nEchoLine = 0;
    kvw2::ReadReportInfo = nullptr;
}

// All results valid and unchanged.
inline void ResultsValid() {
    using namespace kvw2;
    bRsltPre = bRsltCalc = bRsltStr = bRsltMat = true;
    nModPre = nModCalc = nModStr = nModMat = 0;
}

// Writers for the jobs of lines: job -> number of lines it prints.  A line
// reads "job J line K".
inline void InstallLineWriters(kvw2::TReportEngine& e, const std::map<int, int>& lines) {
    for (auto& w : e.JobWriters) w = nullptr;
    for (const auto& [job, count] : lines) {
        const int n = count;
        e.JobWriters[job] = [&e, n](kv::TCanvas& c, int j, int x0, int, int, int L, int& y0) {
            for (int k = e.PrnDone; k < n; ++k) {
                if (y0 + L > e.PrnBottom) {
                    e.PrnDone = static_cast<int16_t>(k);
                    return -1;
                }
                c.TextOut(x0, y0, QStringLiteral("job %1 line %2").arg(j).arg(k));
                y0 += L;
            }
            return 1;
        };
    }
}

} // namespace w2reptest
