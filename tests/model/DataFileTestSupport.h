#pragma once
// Helpers shared by the data file tests: a work folder with its comment
// paths, synthetic work files, a snapshot of the building-wide model and the
// reading of whole files.
#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>

namespace dftest {

using namespace kv6;

// A fresh work folder with the comment paths the main window gives it.
inline void UseWorkFolder() {
    kvtest::UseFreshWorkFolder();
    strCommentFile = strWorkBase + QStringLiteral("_0.txt");
    strCommentSave = strWorkBase + QStringLiteral("_2.txt");
}

// A folder for documents outside the work folder.
inline QString DocFolder() {
    static int count = 0;
    const QString folder = kvtest::TempRoot() + QStringLiteral("/docs%1").arg(++count);
    QDir().mkpath(folder);
    return folder;
}

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void PutFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Deterministic content of synthetic work file n.
inline QByteArray WorkBytes(int n, int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>((n * 31 + i * 7 + i / 251) & 0xFF);
    return b;
}

inline void PutWork(int n, int size) {
    PutFile(WorkFileName(n), WorkBytes(n, size));
}

// The values the reader sets on every current file, applied beforehand so
// that a model compares equal after a round trip.
void NormaliseLikeReader();

// Copy of the building-wide model (everything but the current floor).
struct TModelSnapshot {
    std::array<int32_t, 3> JikuKaiNum;
    std::array<QString, kAxisNameCount> JikuKaiName;
    std::array<std::array<float, kMaxAxis>, 3> SpanLen;
    std::array<float, 102> AxisPos;
    std::array<std::array<uint8_t, 2>, kMaxFloor> KaiKind;
    std::array<float, kMaxFloor> KaiLevel;
    std::array<std::array<int16_t, 6>, kMaxFloor> KaiLoad;
    std::array<int32_t, 2 * kMaxFloor> KaiLoad2;
    std::array<std::array<uint8_t, kMaxAxis>, kMaxAxis> KaiJikuFlag;
    int16_t nOptB;
    std::array<std::array<int16_t, 20>, kListCount> SubBeamList;
    int16_t nSubBeamList;
    QStringList SubBeamName, SlabName, WallName;
    int16_t nSlabList;
    QByteArray SlabBytes; // the slab list as the tests compare it
    int16_t nHiBarMat, nBraceList, nFootA, nFootB, nWallList1, nWallList2, nWallList3;
    int32_t nBaseList;
    QByteArray OtherLists; // hi-bar, brace, base and footing lists
    std::array<std::array<int16_t, 15>, 11> WallList1;
    std::array<std::array<int16_t, 15>, 21> WallList2;
    std::array<std::array<int16_t, 25>, 201> WallList3;
    std::array<int16_t, 39> GlobalOpt;
    std::array<int16_t, 120> MatOpt;
    std::array<int16_t, 6> WindOpt, SnowOpt;
    std::array<int16_t, 9> BetaOpt;
    std::array<int32_t, 40> CalcCond;
    std::array<int32_t, 60> CalcCond2;
    std::array<int16_t, 24> DesignOptA;
    int16_t nCalcOpt, nOptA, nZWall, nJudgeStat, nBraceMemb, bAllBasement, nBeamGroup;
    int32_t nMaxBeamData1, nW2Num, nW3Num, nW4Num, nMaxBeam, nMaxCol, nW67Num, nW68Num;
    int16_t nW79Num, nW80Num, nW81Num;
    uint8_t bHasProfile;
    std::array<std::array<int32_t, 16>, 2> RouteJudge;
    std::array<std::array<std::array<int16_t, 5>, 16>, 2> RouteJudge2;
    std::array<int16_t, 60> AddCond;
    std::array<std::array<std::array<int32_t, 2>, kMaxFloor>, 10> AddCond2;
    std::array<int16_t, kFrameCount> ExFrameSel;
    std::array<std::array<std::array<int32_t, 2>, 51>, 51> SupportCap;
    std::array<std::array<int16_t, 10>, 2> KenteiMax;
    std::array<int16_t, 60> RepCond;
    std::array<int16_t, 10> AddCond3;
    std::array<std::array<std::array<int32_t, 10>, 2>, kMaxFloor> AddCond4;
    std::array<uint8_t, 128> PrnItems;
    float PrnScale1, PrnScale2;
    int32_t nCurveScale, nCurveScaleEx, nExScale1, nExScale2, nLoadX, nLoadY, nOldOpt;
    bool bAllDir, bPrnStandard, bStrDir, bCurveEx, bOldOpt;
    uint8_t bOldNameList;
    QString strProjectName;
    int32_t nCalcStartDate, nCalcStartTime, nCalcEndDate, nCalcEndTime, nHasComment;
    int16_t nReCalcMark, nMsg;
    bool bMergeMsg;
    QByteArray Messages;
    std::array<bool, 7> Flags;

    static TModelSnapshot Take();
};

// Every field of the snapshot equals the current model.
void ExpectModelIs(const TModelSnapshot& s);

} // namespace dftest
