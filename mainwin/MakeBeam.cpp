/*
 * Connects the shared quick beam form to the girders in the global tables. The form asks one model
 * object for names and grid tests and has it place or remove runs. Placing goes through the window
 * host, while removal edits the tables directly and then asks the host to redraw. The object holds
 * no data of its own, so its answers follow the tables as they are at each call.
 */
#include "mainwin/MakeBeam.h"

#include "common/ListEntry.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"

#include <algorithm>

namespace kv6 {

TMakeBeamDlg* MakeBeamDlg = nullptr;

namespace {

class TGirderRuns : public kv::TMakeBeamModel {
public:
    QStringList AxisNames(int dir) const override {
        QStringList names;
        const int last = std::min(JikuKaiNum[dir], kMaxAxis - 1);
        for (int i = 0; i <= last; ++i) names << JikuKaiName[dir == 0 ? i : kYAxisNameBase + i];
        return names;
    }
    QStringList MarkNames() const override {
        QStringList names;
        for (const QString& e : BeamName) names << kv::ListEntryName(e);
        return names;
    }
    bool PointInUse(int xy, int line, int k) const override { return Point(xy, line, k)[kNodeState] != -1; }
    bool StartsBeam(int xy, int line, int k) const override {
        return Point(xy, line, k)[kNodeBeamX + xy] != -1;
    }
    bool PlaceBeam(int xy, int line, int start, int end, int mark) override {
        TCommandHost* host = WindowHost();
        return host && host->PlaceBeam(xy, line, start, end, mark);
    }
    void RemoveRun(int xy, int l, int start, int end) override {
        const int last = std::min(JikuKaiNum[xy], kMaxAxis - 1);
        auto link = [&](int i) -> LinkRecord& { return xy == 0 ? kv6::NodeView[i][l] : kv6::NodeView[l][i]; };
        const int leave = kLinkOutX + xy, arrive = kLinkInX + xy;
        for (int i = std::max(start, 0); i < end && i <= last; ++i) {
            GridPoint& p = Point(xy, l, i);
            const int row = p[kNodeBeamX + xy];
            if (p[kNodeState] == -1 || row < 0 || row >= static_cast<int>(BeamInfo.size())) continue;
            // A girder at 2 with span 2 ends at 4: the leaving links of 2 and 3 and the arriving
            // links of 3 and 4 are cleared. The cut at last keeps a long span inside the grid.
            const int e = std::min(i + BeamInfo[row][kBeamSpan], last);
            for (int k = i; k <= e; ++k) {
                if (k < e) link(k)[leave] = 0;
                if (k > i) link(k)[arrive] = 0;
            }
            // A section of -1 marks the row as free; the row itself stays, so the row numbers held
            // by other grid points remain valid.
            BeamInfo[row][kBeamSection] = -1;
            p[kNodeBeamX + xy] = -1;
            --nBeamNum;
        }
        if (TCommandHost* host = WindowHost()) {
            host->RedrawPlan();
            host->RefreshStatus();
        }
    }

private:
    static GridPoint& Point(int xy, int line, int k) {
        return xy == 0 ? NodeInfo[k][line] : NodeInfo[line][k];
    }
};

} // namespace

kv::TMakeBeamModel& GirderRunModel() {
    static TGirderRuns model;
    return model;
}

} // namespace kv6
