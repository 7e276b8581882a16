#pragma once
// Reader of the seismic-diagnosis program's input: the model hand-over W75
// and the screening summary W76 that KV6 writes for it.  The program shows
// what KV6 computed; it computes nothing of its own.
#include <QString>
#include <array>
#include <vector>

namespace kvrep {

inline constexpr int kHandOverVersion = 101; // W75
inline constexpr int kSummaryVersion = 100;  // W76
inline constexpr int kColumnBytes = 420;
inline constexpr int kZWallBytes = 120;
inline constexpr int kStoryBytes = 160;

// One storey and direction of the screening table.
struct TRepStoreyLine {
    int Storey = 0;
    int Dir = 0; // 0 X, 1 Y
    float CW = 0, CC = 0, CSC = 0, E0 = 0, SD = 0, T = 0, Is = 0;
};

struct TRepReading {
    int nX = 0, nY = 0, nF = 0; // highest axis and floor indexes
    std::vector<QString> FloorNames;
    int nW3Num = 0;
    int nZWall = 0;
    int nRepFirst = -1, nRepLast = -1, nRepStory = 0;
    int nColumns = 0;     // column records that a column filled
    int nWallsCounted = 0; // wall records that count
    std::vector<TRepStoreyLine> Lines; // storeys nRepFirst..nRepLast, X then Y
};

// W75 and W76 of the work base; false with the reason in error.
bool ReadReport(const QString& workBase, TRepReading& r, QString& error);
// The work base from the AddIn key's "TempFile"; empty when not set.
QString WorkBaseFromRegistry();

} // namespace kvrep
