/*
 * Gives the data file tests their means of comparing the model before and after a round trip.
 * NormaliseLikeReader first applies the reader's value replacements, TModelSnapshot::Take then
 * copies the globals, and ExpectModelIs later compares that copy with the current globals. Plain
 * fields go through one shared macro list, while the record lists are turned into byte arrays by
 * the same helpers on both sides.
 */
#include "DataFileTestSupport.h"

#include "model/DesignDefaults.h"
#include "platform/BinaryFile.h"

namespace dftest {

// Must make the same replacements as the reader, or a correct round trip is reported as a
// difference. Some values are filled in only when they are 0, others are overwritten whatever they
// were.
void NormaliseLikeReader() {
    if (GlobalOpt[kOptCarried] == 0) GlobalOpt[kOptCarried] = 1200;
    // A zero Y value takes over the X value, so the two directions agree unless Y was given.
    if (GlobalOpt[kOptC0Y] == 0) GlobalOpt[kOptC0Y] = GlobalOpt[kOptC0X];
    GlobalOpt[kOptCleared] = GlobalOpt[kOptTensionBrace] = 0;
    if (MatOpt[kMatDeflectionFactor] == 0) MatOpt[kMatDeflectionFactor] = 8;
    MatOpt[kMatWebBeamFixed] = MatOpt[kMatWebColumnFixed] = 100;
    MatOpt[kMatWallOpeningR3] = 1;
    if (MatOpt[kMatSlabBarDepth] == 0) MatOpt[kMatSlabBarDepth] = 40;
    SetRouteDefaults(-1);
    // Lower limits, not defaults: 50 becomes 70, while 90 stays as it is.
    if (MatOpt[kMatSnowLong] < 70) MatOpt[kMatSnowLong] = 70;
    if (MatOpt[kMatSnowShort] < 35) MatOpt[kMatSnowShort] = 35;
    WindOpt[kWindOptReplace] = 0;
    for (int w : {kAddSideBars, kAddCompressionBreak, kAddLongShear, kAddTransformed}) AddCond[w] = 1;
    AddCond[kAddBoxMN] = AddCond[kAddCleared] = 0;
}

namespace {

// The record lists in a byte form the tests can compare.
QByteArray SlabListBytes() {
    kv::TBinaryFile f;
    f.CreateInMemory();
    // nSlabList is the highest index, so the loop includes it: a value of 1 writes entries 0 and
    // 1.
    for (int i = 0; i <= nSlabList; ++i) {
        const SlabLoad& s = SlabList[i];
        f.WriteTextZ(s.Room, 64);
        f.WriteInt16s(s.Mark);
        for (const QString& t : s.LoadName) f.WriteTextZ(t, 64);
        for (const auto& d : s.DeadLoad) f.WriteInt16s(d);
        f.WriteInt16s(s.LiveLoad);
        f.WriteInt16s(s.TotalLoad);
        f.WriteByte(s.CalcOpt);
        f.WriteByte(s.XY);
        f.WriteByte(s.Snow);
        f.WriteByte(s.Wind);
        f.WriteInt16s(s.WindLoad);
        f.WriteInt16(s.Thick);
    }
    // The bytes are fetched before Cancel ends the in-memory file.
    QByteArray b = f.Bytes();
    f.Cancel();
    return b;
}

QByteArray OtherListBytes() {
    kv::TBinaryFile f;
    f.CreateInMemory();
    // Entries start at 0 here, unlike the lists below, and at most the first four are compared.
    for (int i = 0; i < nHiBarMat && i < 4; ++i) {
        const HiBarMat& h = HiBarMatList[i];
        f.WriteTextZ(h.Name, 64);
        f.WriteInt32s(h.Data);
    }
    for (int i = 1; i <= nBraceList; ++i) {
        f.WriteTextZ(BraceList[i].Comment, 64);
        f.WriteInt32s(BraceList[i].Data);
    }
    // Base sections start at 1, and the comparison ends at entry 20 even if the count is higher.
    for (int i = 1; i <= nBaseList && i <= 20; ++i) {
        const BaseSection& b = BaseList[i];
        f.WriteTextZ(b.Comment, 64);
        f.WriteInt32s(b.Data);
        for (int r = 0; r < 5; ++r) {
            f.WriteSingles(b.Res1[r]);
            f.WriteSingles(b.Res2[r]);
        }
    }
    for (int i = 1; i <= nFootA; ++i) {
        f.WriteTextZ(FootAList[i].Name, 64);
        f.WriteInt32s(FootAList[i].Data);
    }
    for (int i = 1; i <= nFootB; ++i) {
        f.WriteTextZ(FootBList[i].Name, 64);
        f.WriteInt32s(FootBList[i].Data);
    }
    QByteArray b = f.Bytes();
    f.Cancel();
    return b;
}

} // namespace

// clang-format off
#define DF_FIELDS(X) \
    X(JikuKaiNum) X(JikuKaiName) X(SpanLen) X(AxisPos) X(KaiKind) X(KaiLevel) \
    X(KaiLoad) X(KaiLoad2) X(KaiJikuFlag) X(nOptB) X(SubBeamList) X(nSubBeamList) \
    X(SubBeamName) X(SlabName) X(WallName) X(nSlabList) X(nHiBarMat) X(nBraceList) \
    X(nFootA) X(nFootB) X(nWallList1) X(nWallList2) X(nWallList3) X(nBaseList) \
    X(WallList1) X(WallList2) X(WallList3) X(GlobalOpt) X(MatOpt) X(WindOpt) \
    X(SnowOpt) X(BetaOpt) X(CalcCond) X(CalcCond2) X(DesignOptA) X(nCalcOpt) \
    X(nOptA) X(nZWall) X(nJudgeStat) X(nBraceMemb) X(bAllBasement) X(nBeamGroup) \
    X(nMaxBeamData1) X(nW2Num) X(nW3Num) X(nW4Num) X(nMaxBeam) X(nMaxCol) \
    X(nW67Num) X(nW68Num) X(nW79Num) X(nW80Num) X(nW81Num) X(bHasProfile) \
    X(RouteJudge) X(RouteJudge2) X(AddCond) X(AddCond2) X(ExFrameSel) X(SupportCap) \
    X(KenteiMax) X(RepCond) X(AddCond3) X(AddCond4) X(PrnItems) X(PrnScale1) \
    X(PrnScale2) X(nCurveScale) X(nCurveScaleEx) X(nExScale1) X(nExScale2) X(nLoadX) \
    X(nLoadY) X(nOldOpt) X(bAllDir) X(bPrnStandard) X(bStrDir) X(bCurveEx) \
    X(bOldOpt) X(bOldNameList) X(strProjectName) X(nCalcStartDate) X(nCalcStartTime) X(nCalcEndDate) \
    X(nCalcEndTime) X(nHasComment) X(nReCalcMark) X(nMsg) X(bMergeMsg)
// clang-format on

TModelSnapshot TModelSnapshot::Take() {
    TModelSnapshot s;
// The kv6:: prefix is needed: inside this member function the bare name would mean the snapshot's
// own field, not the global.
#define DF_TAKE(name) s.name = kv6::name;
    DF_FIELDS(DF_TAKE)
#undef DF_TAKE
    s.SlabBytes = SlabListBytes();
    s.OtherLists = OtherListBytes();
    s.Messages =
        QByteArray(reinterpret_cast<const char*>(MsgList.data()), sizeof(MsgEntry) * (kv6::nMsg + 1));
    // The order matters to callers that use an index: 0 to 4 follow the calculation stages, then
    // come bRsltRep and bRsltEng. ExpectModelIs must list them in the same order.
    s.Flags = {bRsltPre, bRsltCalc, bRsltStr, bRsltMat, bRsltEx, bRsltRep, bRsltEng};
    return s;
}

void ExpectModelIs(const TModelSnapshot& s) {
// Comparing with == inside EXPECT_TRUE does not print the values, so the field's name is added to
// the failure message. A mismatch does not stop the test, and the remaining fields are still
// checked.
#define DF_CHECK(name) EXPECT_TRUE(s.name == kv6::name) << #name;
    DF_FIELDS(DF_CHECK)
#undef DF_CHECK
    EXPECT_EQ(s.SlabBytes, SlabListBytes());
    EXPECT_EQ(s.OtherLists, OtherListBytes());
    // The length covers nMsg + 1 entries because messages count from 1; entry 0 is compared too. A
    // different nMsg also changes the length.
    EXPECT_EQ(s.Messages,
              QByteArray(reinterpret_cast<const char*>(MsgList.data()), sizeof(MsgEntry) * (kv6::nMsg + 1)));
    // The field list has already compared this array by name; here a failure shows its contents as
    // well.
    EXPECT_EQ(s.DesignOptA, kv6::DesignOptA);
    const std::array<bool, 7> flags{bRsltPre, bRsltCalc, bRsltStr, bRsltMat, bRsltEx, bRsltRep, bRsltEng};
    EXPECT_EQ(s.Flags, flags);
}

} // namespace dftest
