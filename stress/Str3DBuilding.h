#pragma once
// Generator of regular buildings for the frame solver: nx x ny bays,
// nf floors on a fixed base, columns at every grid point, girders along
// both axes on every floor, one rigid floor with its master node per floor,
// and three load cases (long-term member loads on every girder, seismic X,
// seismic Y). Equations are numbered as the solver-input writers do: floor
// by floor from the base, the master's X, Y, Z-rotation first, then the
// grid points with X outer and Y inner.
#include "stress/Str3DFiles.h"

#include <string>

struct TStr3DBuilding {
    int nx = 5, ny = 5, nf = 5;
    double SpanX = 600, SpanY = 600, Height = 350; // cm
    bool bRigidFloor = true;
    double FloorLoad = 0.3; // girder line load, kN/cm (30 kN/m)

    TStr3DInput Build() const;
    bool Write(const std::string& workPath) const { return Build().Write(workPath); }
    int NodeCount() const { return (nx + 1) * (ny + 1) * (nf + 1) + (bRigidFloor ? nf : 0); }
};
