#pragma once
// Result records of the section-calculation program: one fixed-size record
// per exported member, record n (1-based) at byte (n - 1) x size, in export
// order.  The program (outside/), the section-design stage that reads the
// flags and condenses the records into the check summaries, the detail list
// and the report pages all go through these declarations.
//
// Every record starts with the common head: the member name as the export's
// name line gave it (22 bytes of code page 932, "\" ending a shorter name,
// first byte "/" for a record the compaction drops), the member key and ten
// check flags.  A value the program did not compute is stored as -1
// (kMatNotComputed); its flag stays 0.
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kv6 {

inline constexpr float kMatNotComputed = -1.0f;
inline constexpr int kMatNameBytes = 22;

// Result files, export files and record sizes by job.
enum TMatJob : int {
    kJobBeamRC = 0,
    kJobBeamS = 1,
    kJobBeamSRC = 2,
    kJobColRC = 3,
    kJobColS = 4,
    kJobColSRC = 5,
    kJobWallRC = 6,
    kJobWallSRC = 7,
    kJobWallOpen = 8,
    kJobPanelRC = 9,
    kJobBrace = 10,
    kJobBaseS = 11,
    kMatJobCount = 12,
};

// Record sizes of the ordinary program by job, and of the wind program for
// jobs 1, 4 and 10.
inline constexpr std::array<int, kMatJobCount> kMatRecordSize = {640, 800, 1068, 958, 760, 1250,
                                                                 436, 490, 474,  380, 142, 624};
inline constexpr int kMatWindBeamSize = 816;  // W47
inline constexpr int kMatWindColSize = 622;   // W48
inline constexpr int kMatWindBraceSize = 142; // W201
inline constexpr int MatRecordSize(int job, bool wind) {
    if (!wind) return job >= 0 && job < kMatJobCount ? kMatRecordSize[static_cast<std::size_t>(job)] : 0;
    return job == kJobBeamS   ? kMatWindBeamSize
           : job == kJobColS  ? kMatWindColSize
           : job == kJobBrace ? kMatWindBraceSize
                              : 0;
}

// The common head, 52 bytes.
struct TMatHead {
    static constexpr int kBytes = 52;
    std::array<char, kMatNameBytes> Name{};
    TMemberKey Key;
    std::array<int16_t, 10> Flag{};
    bool Dropped() const { return Name[0] == '/'; }
    void Read(kv::TBinaryFile& f) {
        f.ReadRaw(Name.data(), kMatNameBytes);
        f.ReadInt16s(Key.Item);
        f.ReadInt16s(Flag);
    }
    void Write(kv::TBinaryFile& f) const {
        f.WriteRaw(Name.data(), kMatNameBytes);
        f.WriteInt16s(Key.Item);
        f.WriteInt16s(Flag);
    }
};
static_assert(kMatNameBytes + TMemberKey::kBytes + 20 == TMatHead::kBytes);

// W11 (and W33 for the snow case): RC girders, 640 bytes.  Three positions
// i = 0 left end, 1 centre, 2 right end.  Moments and shears of the results
// are stored in units of 10 kN.m and 10 kN.
struct TMatBeamRCRec {
    static constexpr int kBytes = 640;
    // Items of the stress blocks Stress[i] (ten Singles each, from byte 60).
    enum : int {
        kDt = 0,     // distance of the bar centroid from the face (cm)
        kML = 1,     // long-term moment (kN.m; W33: with the snow load)
        kME = 2,     // seismic moment (kN.m)
        kQL = 3,     // long-term shear (kN; W33: with the snow load)
        kQE = 4,     // seismic shear (kN), block 0
        kLength = 6, // member length (m), block 0
        kFace = 7,   // face length (m), blocks 0 and 2
        kFc = 8,     // concrete strength (N/mm2), block 2
    };
    // Items of the result blocks Result[i] (21 Singles each, from byte 282).
    enum : int {
        kMSTop = 0,
        kMSBottom = 1,
        kPt = 2, // tension bar ratio
        kMALong = 3,
        kMAShortTop = 4,
        kMAShortBottom = 5,
        kRatioLong = 6,
        kRatioShortTop = 7,
        kRatioShortBottom = 8,
        kPw = 9, // shear bar ratio
        kQALong = 10,
        kQAShort = 11,
        kShearRatioLong = 12,
        kShearRatioShort = 13,
        kAlphaLong = 14,
        kAlphaShort = 15,
        kMuTop = 16,
        kMuBottom = 17,
        kUnused18 = 18,
        kQS = 19,
        kTauA1Short = 20,
    };
    TMatHead Head;
    float B = 0, D = 0; // cm
    std::array<std::array<float, 10>, 3> Stress{};
    std::array<float, 5> Spare180{};
    float ClearLength = 0;                        // m
    std::array<float, 3> SnowM{};                 // moments from the snow load alone
    std::array<float, 2> SnowQ{};                 // shears from the snow load alone
    float SeismicFactor = 0;                      // seismic stress increase factor
    float Spare228 = 0;                           //
    std::array<std::array<int16_t, 6>, 3> Bars{}; // top 1st, 2nd layer, bottom 1st, 2nd, stirrup legs, pitch
    int16_t MainBarSize = 0, StirrupSize = 0;
    int16_t Spare272 = 0;
    int16_t LimitFlag = 0;
    std::array<int16_t, 3> Spare276{};
    std::array<std::array<float, 21>, 3> Result{};
    float Deflection = 0;      // cm
    float DeflectionRatio = 0; // span / deflection
    std::array<float, 2> LimitRatio{};
    float Spare550 = 0;
    std::array<float, 2> TauA1Long{};
    std::array<float, 6> Spare562{};
    int16_t ConcreteKind = 0;
    int16_t Cantilever = 0;
    std::array<int16_t, 2> Spare590{};
    std::array<int16_t, 3> Present{}; // < 0: no member at the position
    std::array<int16_t, 11> Grade{};  // bar grade index per bar size
    std::array<char, 5> AxisLeft{}, AxisRight{};
    std::array<char, 8> Spare632{};

    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        B = f.ReadSingle();
        D = f.ReadSingle();
        for (auto& s : Stress) f.ReadSingles(s);
        f.ReadSingles(Spare180);
        ClearLength = f.ReadSingle();
        f.ReadSingles(SnowM);
        f.ReadSingles(SnowQ);
        SeismicFactor = f.ReadSingle();
        Spare228 = f.ReadSingle();
        for (auto& b : Bars) f.ReadInt16s(b);
        MainBarSize = f.ReadInt16();
        StirrupSize = f.ReadInt16();
        Spare272 = f.ReadInt16();
        LimitFlag = f.ReadInt16();
        f.ReadInt16s(Spare276);
        for (auto& r : Result) f.ReadSingles(r);
        Deflection = f.ReadSingle();
        DeflectionRatio = f.ReadSingle();
        f.ReadSingles(LimitRatio);
        Spare550 = f.ReadSingle();
        f.ReadSingles(TauA1Long);
        f.ReadSingles(Spare562);
        ConcreteKind = f.ReadInt16();
        Cantilever = f.ReadInt16();
        f.ReadInt16s(Spare590);
        f.ReadInt16s(Present);
        f.ReadInt16s(Grade);
        f.ReadRaw(AxisLeft.data(), 5);
        f.ReadRaw(AxisRight.data(), 5);
        f.ReadRaw(Spare632.data(), 8);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingle(B);
        f.WriteSingle(D);
        for (const auto& s : Stress) f.WriteSingles(s);
        f.WriteSingles(Spare180);
        f.WriteSingle(ClearLength);
        f.WriteSingles(SnowM);
        f.WriteSingles(SnowQ);
        f.WriteSingle(SeismicFactor);
        f.WriteSingle(Spare228);
        for (const auto& b : Bars) f.WriteInt16s(b);
        f.WriteInt16(MainBarSize);
        f.WriteInt16(StirrupSize);
        f.WriteInt16(Spare272);
        f.WriteInt16(LimitFlag);
        f.WriteInt16s(Spare276);
        for (const auto& r : Result) f.WriteSingles(r);
        f.WriteSingle(Deflection);
        f.WriteSingle(DeflectionRatio);
        f.WriteSingles(LimitRatio);
        f.WriteSingle(Spare550);
        f.WriteSingles(TauA1Long);
        f.WriteSingles(Spare562);
        f.WriteInt16(ConcreteKind);
        f.WriteInt16(Cantilever);
        f.WriteInt16s(Spare590);
        f.WriteInt16s(Present);
        f.WriteInt16s(Grade);
        f.WriteRaw(AxisLeft.data(), 5);
        f.WriteRaw(AxisRight.data(), 5);
        f.WriteRaw(Spare632.data(), 8);
    }
};
// Byte offsets the report and the summaries address directly.
inline constexpr int kMatBeamRCStressAt = 60;
inline constexpr int kMatBeamRCResultAt = 282;
inline constexpr int kMatBeamRCDeflectionAt = 534;
inline constexpr int kMatBeamRCAxisAt = 622;
static_assert(TMatHead::kBytes + 8 + 3 * 40 + 20 == 200);
static_assert(200 + 4 * 7 == 228 && 232 + 36 == 268);
static_assert(kMatBeamRCResultAt + 3 * 21 * 4 == kMatBeamRCDeflectionAt);
static_assert(kMatBeamRCDeflectionAt + 4 * 13 == 586 && 586 + 2 * 18 == kMatBeamRCAxisAt);
static_assert(kMatBeamRCAxisAt + 10 + 8 == TMatBeamRCRec::kBytes);

// W13 (and W35 for the snow case): RC columns, 958 bytes.  One stress,
// bar and result block for the column top (index 0) and one for the column
// foot (1); items of direction D (0 X, 1 Y) at item + D x the direction's
// step.  Ratios are plain ratios; pg is in %.
struct TMatColRCRec {
    static constexpr int kBytes = 958;
    // Stress block items (55 Singles; direction step 14 where marked).
    enum : int {
        kDy = 0, kDx = 1, // sides (cm); kDx the diameter of a circular column
        kDt = 2,          // cm
        kNL = 3,          // long-term axial force (W35: with the snow load), kN
        kNE = 4,          // + 14 D, seismic axial force
        kML = 5,          // + 14 D (W35: MS with the snow load), kN.m
        kME = 6,          // + 14 D
        kQL = 7,          // + 14 D (W35: QS with the snow load), kN
        kMuGirderTop = 9, kMuGirderBottom = 10, // + 14 D, ultimate moments of the girders
        kStressDir = 14,
        kFc = 28,
        kQE = 32,            // + D
        kFace = 34,          // + D, face length (m)
        kClearHeight = 38,   // + D (m)
        kSeismicFactor = 40, // + D
        kQS = 44,            // + D, short-term design shear (kN)
        kMEOther = 48,       // + D, moment about the other axis
    };
    // Bar block items (23 SmallInt; direction step 6 where marked).
    enum : int {
        kBarCount = 0,    // + 6 D, main bars
        kHoopLegs = 1,    // + 6 D
        kHoopPitch = 2,   // + 6 D (mm)
        kUltimateMode = 3, // + 6 D, 2 = no ultimate strengths shown
        kGirderTop = 4, kGirderBottom = 5, // + 6 D, 1 = the girder's strength governs
        kBarDir = 6,
        kMainBarSize = 12, kHoopSize = 13, kConcreteKind = 14, kCircular = 15,
        kLimitFlag = 20, // + D, > 0: limit tensile bar ratio checked
    };
    // Result block items (42 Singles; direction step 16 where marked).
    // NS, MA, MS, QA and Mu in units of 10 kN and 10 kN.m.
    enum : int {
        kNSPlus = 0, kNSMinus = 1, kMS = 2, // + 16 D
        kMALong = 3, kMAShortPlus = 4, kMAShortMinus = 5,
        kRatioLong = 6, kRatioShortPlus = 7, kRatioShortMinus = 8,
        kPw = 9, kQALong = 10, kQAShort = 11,
        kShearRatioLong = 12, kShearRatioShort = 13,
        kMu = 15,
        kResultDir = 16,
        kPt = 32,         // + D
        kLimitRatio = 34, // + D
        kTauA1 = 38,      // + D
        kPg = 40,         // %
        kCompression = 41, // largest compressive stress / Fc
    };
    TMatHead Head;
    std::array<std::array<float, 55>, 2> Stress{};
    std::array<std::array<int16_t, 23>, 2> Bars{};
    std::array<std::array<float, 42>, 2> Result{};
    std::array<int16_t, 11> Grade{};       // bar grade index per bar size
    std::array<int16_t, 2> ShearPresent{}; // per direction, < 0: no shear bars
    std::array<char, 12> Spare946{};

    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        for (auto& s : Stress) f.ReadSingles(s);
        for (auto& b : Bars) f.ReadInt16s(b);
        for (auto& r : Result) f.ReadSingles(r);
        f.ReadInt16s(Grade);
        f.ReadInt16s(ShearPresent);
        f.ReadRaw(Spare946.data(), 12);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        for (const auto& s : Stress) f.WriteSingles(s);
        for (const auto& b : Bars) f.WriteInt16s(b);
        for (const auto& r : Result) f.WriteSingles(r);
        f.WriteInt16s(Grade);
        f.WriteInt16s(ShearPresent);
        f.WriteRaw(Spare946.data(), 12);
    }
};
static_assert(TMatHead::kBytes + 2 * 55 * 4 == 492 && 492 + 2 * 23 * 2 == 584);
static_assert(584 + 2 * 42 * 4 == 920 && 920 + 22 + 4 + 12 == TMatColRCRec::kBytes);
// Where the blocks of the top (e = 0) and the foot (e = 1) begin.
inline constexpr int MatColRCStressAt(int e) { return TMatHead::kBytes + 55 * 4 * e; }
inline constexpr int MatColRCBarsAt(int e) { return 492 + 23 * 2 * e; }
inline constexpr int MatColRCResultAt(int e) { return 584 + 42 * 4 * e; }
inline constexpr int kMatColRCGradeAt = 920;
inline constexpr int kMatColRCShearAt = 942;

// W12 (and W34 for the snow case, W47's first 576 bytes): steel girders,
// 800 bytes.  B: member length, splice lengths, unbraced lengths (m), QE,
// Mu and Qu of the splice check; Sec: end, centre section (mm); Flag: check
// forms; V: stresses (10 kN.m, 10 kN), ratios, allowable stresses (100 x in
// N/mm2), Ze, width-thickness ratios, deflection; WT: width-thickness
// classes; Grade: steel grade and bolt size indices; notes of both ends.
struct TMatBeamSRec {
    static constexpr int kBytes = 800;
    TMatHead Head;
    std::array<float, 31> B{};
    std::array<std::array<float, 8>, 3> Sec{};
    std::array<int16_t, 16> Flag{};
    std::array<float, 68> V{};
    std::array<int16_t, 6> WT{};
    std::array<int16_t, 11> Grade{};
    std::array<char, 5> NoteLeft{}, NoteRight{};
    std::array<char, 180> Spare620{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(B);
        for (auto& r : Sec) f.ReadSingles(r);
        f.ReadInt16s(Flag);
        f.ReadSingles(V);
        f.ReadInt16s(WT);
        f.ReadInt16s(Grade);
        f.ReadRaw(NoteLeft.data(), 5);
        f.ReadRaw(NoteRight.data(), 5);
        f.ReadRaw(Spare620.data(), 180);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(B);
        for (const auto& r : Sec) f.WriteSingles(r);
        f.WriteInt16s(Flag);
        f.WriteSingles(V);
        f.WriteInt16s(WT);
        f.WriteInt16s(Grade);
        f.WriteRaw(NoteLeft.data(), 5);
        f.WriteRaw(NoteRight.data(), 5);
        f.WriteRaw(Spare620.data(), 180);
    }
};
static_assert(TMatHead::kBytes + 4 * 31 + 4 * 24 + 2 * 16 == 304 && 304 + 4 * 68 + 2 * 17 + 10 + 180 == 800);

// W79: the girder splice list of the section design, 180 bytes per splice
// (no common head).  Class 0 the 400 N class, another value the 490 N
// class; J the splice-table entry (H-shape in 0.1 mm, bolts, plates, edge
// distance); R the strengths (kN, kN.m).
struct TMatBeamJointRec {
    static constexpr int kBytes = 180;
    int32_t GradeClass = 0;
    std::array<int32_t, 22> J{};
    std::array<float, 22> R{};
    void Read(kv::TBinaryFile& f) {
        GradeClass = f.ReadInt32();
        f.ReadInt32s(J);
        f.ReadSingles(R);
    }
    void Write(kv::TBinaryFile& f) const {
        f.WriteInt32(GradeClass);
        f.WriteInt32s(J);
        f.WriteSingles(R);
    }
};
static_assert(4 + 22 * 4 + 22 * 4 == TMatBeamJointRec::kBytes);

// W14 (and W36): steel columns, 760 bytes.  Shape 0 H, 1 square tube; C:
// buckling lengths and the column's forces; Sec: section (mm); K: section
// kind and strong axis; G: grade and tube factors (1/100); P, Q: top and
// base results (pairs X, Y); WT: width-thickness classes.
struct TMatColSRec {
    static constexpr int kBytes = 760;
    TMatHead Head;
    int16_t Shape = 0;
    std::array<float, 41> C{};
    std::array<float, 8> Sec{};
    std::array<int16_t, 13> K{};
    std::array<int16_t, 5> G{};
    std::array<float, 58> P{}, Q{};
    std::array<int16_t, 2> WT{};
    std::array<int16_t, 3> Spare754{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        Shape = f.ReadInt16();
        f.ReadSingles(C);
        f.ReadSingles(Sec);
        f.ReadInt16s(K);
        f.ReadInt16s(G);
        f.ReadSingles(P);
        f.ReadSingles(Q);
        f.ReadInt16s(WT);
        f.ReadInt16s(Spare754);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteInt16(Shape);
        f.WriteSingles(C);
        f.WriteSingles(Sec);
        f.WriteInt16s(K);
        f.WriteInt16s(G);
        f.WriteSingles(P);
        f.WriteSingles(Q);
        f.WriteInt16s(WT);
        f.WriteInt16s(Spare754);
    }
};
static_assert(TMatHead::kBytes + 2 + 4 * 41 + 4 * 8 + 2 * 13 + 2 * 5 == 286 && 286 + 8 * 58 + 4 + 6 == 760);

// W16 (and W201 for the wind cases): braces, 142 bytes.  A: areas (cm2),
// radius of gyration (cm), buckling length (m), axial forces (kN); S: kinds
// (S[2] the arrangement code) and grade; R: allowable forces and ratios.
struct TMatBraceRec {
    static constexpr int kBytes = 142;
    TMatHead Head;
    std::array<float, 10> A{};
    std::array<int16_t, 5> S{};
    std::array<float, 10> R{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(A);
        f.ReadInt16s(S);
        f.ReadSingles(R);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(A);
        f.WriteInt16s(S);
        f.WriteSingles(R);
    }
};
static_assert(TMatHead::kBytes + 40 + 10 + 40 == TMatBraceRec::kBytes);

// W66: RC beam-column joints, 380 bytes.  D: member sizes (mm), lengths
// (m), Fc, QE, n, QL; S: joint form and bars; E: the joint check (QDj,
// bj, Dj (cm), QAj, kappaA, fs, ...); Mat: bar material per bar size.
struct TMatPanelRCRec {
    static constexpr int kBytes = 380;
    // Items of D.  Width and depth (mm) of the left girder, the right
    // girder, the lower and the upper column from kLeftB, kRightB, kLowerB,
    // kUpperB (a column width of 0.001 or less: circular, the depth its
    // diameter); member lengths and clear lengths (m) of the four from
    // kLeftLength, step 2.
    enum : int {
        kLeftB = 0, kRightB = 3, kLowerB = 6, kUpperB = 9,
        kLeftLength = 13, kLeftClear = 14, kRightLength = 15, kRightClear = 16,
        kLowerLength = 17, kLowerClear = 18, kUpperLength = 19, kUpperClear = 20,
        kFc = 23,
        kColumnQE = 27, kQEFactor = 28, kColumnQL = 29, // the column-shear method
    };
    // Items of S: the form (mod 9: 0 cross .. 8, by the members present),
    // bar counts (first, second layer), bar sizes, slab bars.
    enum : int {
        kForm = 0,
        kLeftTop = 1, kLeftBottom = 2, kLeftSlab = 3,
        kRightTop = 4, kRightBottom = 5, kRightSlab = 6,
        kLeftBarSize = 9, kLeftSlabSize = 10, kRightBarSize = 11, kRightSlabSize = 12,
        kLeftTop2 = 18, kLeftBottom2 = 19, kRightTop2 = 20, kRightBottom2 = 21,
        kUltimateMade = 24, kColumnYields = 27, kColumnShearMethod = 28, kLightweight = 29,
    };
    // Items of E.
    enum : int {
        kQDj = 5, kChi = 6, kPhi = 7, kBj = 9, kDj = 10, kQAj = 11, kSumMyj = 12, kXi = 13,
        kKappaA = 14, kFs = 15, kDtLeft = 17, kDtRight = 18, kVju = 21, kQcu = 22, kQDju = 23,
    };
    TMatHead Head;
    std::array<float, 30> D{};
    std::array<int16_t, 30> S{};
    std::array<float, 30> E{};
    std::array<int16_t, 11> Mat{};
    std::array<int16_t, 3> Spare374{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(D);
        f.ReadInt16s(S);
        f.ReadSingles(E);
        f.ReadInt16s(Mat);
        f.ReadInt16s(Spare374);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(D);
        f.WriteInt16s(S);
        f.WriteSingles(E);
        f.WriteInt16s(Mat);
        f.WriteInt16s(Spare374);
    }
};
static_assert(TMatHead::kBytes + 120 + 60 + 120 + 22 + 6 == TMatPanelRCRec::kBytes);

// W80: exposed column bases, 624 bytes.  A: forces and factors; Sec:
// column section (mm); K: kinds, grade, list number, checks made; T: the
// short-term, ultimate and connection checks.
struct TMatBaseRec {
    static constexpr int kBytes = 624;
    // Items of A: NL, then per direction (X from 1, Y from 1 + kDirStep)
    // ML, QL, NE, ME, ME' (the design moment at the plate) and QE, in kN
    // and kN.m; gamma and alpha per direction; the route and the tube
    // factor per direction, whose product is the stress increase factor.
    enum : int {
        kNL = 0, kML = 1, kQL = 2, kNE = 3, kME = 4, kMEFace = 5, kQE = 6, kDirStep = 6,
        kGamma = 13, kAlpha = 15, kRouteFactor = 60, kTubeFactor = 62,
    };
    // Items of K (+ d for the direction where marked).
    enum : int {
        kKind = 0,       // 4 square tube, 5 circular pipe, another value an H shape
        kStrongAxis = 1, // 0 X, 1 Y
        kGrade = 2, kBaseNumber = 3,
        kUltimateMade = 4,   // + d
        kConnectionMade = 8, // + d
    };
    // T: five items per group, the short-term group of case c (0 X+, 1 X-,
    // 2 Y+, 3 Y-) and the ultimate group of direction d and sign s (0 the
    // positive, 1 the negative loading): N, the moment strength (Ma, Mu),
    // the design moment, the shear strength (Qa, Qu), the design shear.
    // Then two connection triples per direction: Mp, alpha.Mp, Mu.
    enum : int { kGroupN = 0, kGroupMa = 1, kGroupM = 2, kGroupQa = 3, kGroupQ = 4 };
    static constexpr int ShortAt(int c) { return 5 * c; }
    static constexpr int UltimateAt(int d, int s) { return 20 + 10 * d + 5 * s; }
    static constexpr int ConnectionAt(int d, int k) { return 46 + 6 * d + 3 * k; }
    TMatHead Head;
    int16_t Spare52 = 0;
    std::array<float, 65> A{};
    std::array<float, 8> Sec{};
    std::array<int16_t, 15> K{};
    std::array<float, 60> T{};
    std::array<char, 8> Spare616{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        Spare52 = f.ReadInt16();
        f.ReadSingles(A);
        f.ReadSingles(Sec);
        f.ReadInt16s(K);
        f.ReadSingles(T);
        f.ReadRaw(Spare616.data(), 8);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteInt16(Spare52);
        f.WriteSingles(A);
        f.WriteSingles(Sec);
        f.WriteInt16s(K);
        f.WriteSingles(T);
        f.WriteRaw(Spare616.data(), 8);
    }
};
static_assert(TMatHead::kBytes + 2 + 260 + 32 + 30 == 376 && 376 + 240 + 8 == TMatBaseRec::kBytes);

// W50 (and W53 for the snow case): SRC girders, 1068 bytes.  A: sizes
// (cm), forces of the ends, lengths (m), Fc, the seismic increase; Steel:
// the end and centre steel sections (mm); Result: the five positions
// (left end, left splice, centre, right splice, right end), 29 items each;
// Bars: top and bottom layers and stirrups at the ends and the centre; K:
// kinds, bolt, steel grades, bar sizes, the cantilever and presence flags.
struct TMatBeamSRCRec {
    static constexpr int kBytes = 1068;
    // Items of A.
    static constexpr int kB = 0, kD = 1, kME = 4, kMEStep = 10, kQLLeft = 5, kQLRight = 25, kQE = 6, kLength = 7,
                         kFaceLeft = 8, kFaceRight = 28, kSpliceLeft = 9, kSpliceRight = 29, kFc = 30,
                         kClearLength = 37, kSeismicFactor = 47;
    // Items of K.
    static constexpr int kConcreteKind = 11, kBolt = 12, kSteelGrade = 13, kBoltShown = 16, kMainBar = 21,
                         kStirrup = 22, kCantilever = 23, kPresent = 29;
    TMatHead Head;
    std::array<float, 49> A{};
    std::array<std::array<float, 8>, 2> Steel{};
    std::array<float, 8> Spare312{};
    std::array<std::array<float, 29>, 5> Result{};
    std::array<std::array<int16_t, 6>, 3> Bars{};
    std::array<int16_t, 34> K{};
    std::array<int16_t, 11> Grade{};
    std::array<char, 5> AxisLeft{}, AxisRight{};
    std::array<char, 8> Spare1060{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(A);
        for (auto& s : Steel) f.ReadSingles(s);
        f.ReadSingles(Spare312);
        for (auto& r : Result) f.ReadSingles(r);
        for (auto& b : Bars) f.ReadInt16s(b);
        f.ReadInt16s(K);
        f.ReadInt16s(Grade);
        f.ReadRaw(AxisLeft.data(), 5);
        f.ReadRaw(AxisRight.data(), 5);
        f.ReadRaw(Spare1060.data(), 8);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(A);
        for (const auto& s : Steel) f.WriteSingles(s);
        f.WriteSingles(Spare312);
        for (const auto& r : Result) f.WriteSingles(r);
        for (const auto& b : Bars) f.WriteInt16s(b);
        f.WriteInt16s(K);
        f.WriteInt16s(Grade);
        f.WriteRaw(AxisLeft.data(), 5);
        f.WriteRaw(AxisRight.data(), 5);
        f.WriteRaw(Spare1060.data(), 8);
    }
};
static_assert(TMatHead::kBytes + 4 * 49 == 248 && 248 + 2 * 32 + 32 == 344 &&
              344 + 5 * 116 == 924 && 924 + 36 + 68 == 1028 && 1028 + 22 + 10 + 8 == TMatBeamSRCRec::kBytes);

// W51 (and W54 for the snow case): SRC columns, 1250 bytes.  Stress: the
// top (0) and bottom (1) blocks, 15 Singles per direction where marked;
// Steel: the X (0) and Y (1) steel sections (mm) with the base plate width
// and the anchor bolt spacing (cm); Bars: top and bottom bars, 7 SmallInt
// per direction; Base: anchor bolts and side columns; K: kinds, sizes and
// the column base; Result: top and bottom, 40 Singles per direction.
struct TMatColSRCRec {
    static constexpr int kBytes = 1250;
    // Stress block items.
    enum : int {
        kDy = 0, kDx = 1, // sides (cm); kDx the diameter of a circular column
        kDt = 2,          // cm
        kNL = 3,
        kNE = 4, kML = 5, kME = 6, kQL = 7, kQE = 8, // + 15 D
        kMuGirderTop = 9, kMuGirderBottom = 10, // + 15 D, ultimate moments of the girders
        kClearHeight = 11, // + 15 D (m)
        kFace = 13,        // + 15 D, face length (m)
        kMEOtherY = 14, kMEOtherX = 29, // the moment about the other axis
        kStressDir = 15,
        kFc = 30,
        kEmbedment = 34,    // cm
        kSeismicFactor = 40, // + D
    };
    // Steel block items (0..4 the section dimensions).
    enum : int { kBasePlate = 5, kAnchorSpacing = 6 };
    // Bar block items.
    enum : int {
        kBarCount = 0, kHoopLegs = 1, kHoopPitch = 2, // + 7 D
        kUltimateShown = 3,                           // + 7 D, 1 = ultimate strengths printed
        kGirderTop = 5, kGirderBottom = 6,            // + 7 D, 1 = the girder's strength governs
        kBarDir = 7,
    };
    // Base block items.
    enum : int { kAnchorCount = 2, kSideColumn = 4 }; // + D
    // Items of K.
    enum : int {
        kCircular = 0, kArrangement = 4, kSteelGrade = 5, kMainBarSize = 6, kHoopSize = 7, kConcreteKind = 8,
        kBaseType = 10, kAnchorDia = 11, kEmbedPitch = 13, kEmbedBar = 14,
    };
    // Steel arrangement (K[kArrangement]); any other value: H shapes in both.
    enum : int { kTeeInY = 1, kTeeInX = 2, kNoSteelY = 3, kNoSteelX = 4 };
    // Result block items (+ 40 D); the snow record gives NS, MS, QS.
    enum : int {
        kSnowNS = 0, kNSPlus = 1, kNSMinus = 2, kSnowMS = 3, kMS = 4, kSnowQS = 5, kSQd = 6, kRQd = 7,
        kSMo = 11, kRatioLong = 22, kRatioShortPlus = 23, kRatioShortMinus = 24, kShearRatioLong = 25,
        kSQdRatio = 26, kRQdRatio = 27, kMu = 28, kPw = 29, // pw as a ratio
        kPg = 30,                                            // ratio, top and bottom block only
        kResultDir = 40,
    };
    TMatHead Head;
    std::array<std::array<float, 45>, 2> Stress{};
    std::array<std::array<float, 8>, 2> Steel{};
    std::array<std::array<int16_t, 14>, 2> Bars{};
    std::array<int16_t, 6> Base{};
    std::array<int16_t, 16> K{};
    std::array<std::array<float, 80>, 2> Result{};
    std::array<int16_t, 11> Grade{};       // bar grade index per bar size
    std::array<int16_t, 2> ShearPresent{}; // per direction, < 0: no shear bars
    std::array<char, 8> Spare1242{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        for (auto& s : Stress) f.ReadSingles(s);
        for (auto& s : Steel) f.ReadSingles(s);
        for (auto& b : Bars) f.ReadInt16s(b);
        f.ReadInt16s(Base);
        f.ReadInt16s(K);
        for (auto& r : Result) f.ReadSingles(r);
        f.ReadInt16s(Grade);
        f.ReadInt16s(ShearPresent);
        f.ReadRaw(Spare1242.data(), 8);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        for (const auto& s : Stress) f.WriteSingles(s);
        for (const auto& s : Steel) f.WriteSingles(s);
        for (const auto& b : Bars) f.WriteInt16s(b);
        f.WriteInt16s(Base);
        f.WriteInt16s(K);
        for (const auto& r : Result) f.WriteSingles(r);
        f.WriteInt16s(Grade);
        f.WriteInt16s(ShearPresent);
        f.WriteRaw(Spare1242.data(), 8);
    }
};
static_assert(TMatHead::kBytes + 2 * 45 * 4 == 412 && 412 + 2 * 8 * 4 == 476 && 476 + 2 * 14 * 2 == 532 &&
              532 + 6 * 2 == 544 && 544 + 16 * 2 == 576);
static_assert(576 + 2 * 80 * 4 == 1216 && 1216 + 22 + 4 + 8 == TMatColSRCRec::kBytes &&
              TMatColSRCRec::kBytes == kMatRecordSize[kJobColSRC]);

// W15: RC shear walls, 436 bytes.  S1: sizes, lengths (m), the design
// shear's base and factor, Fc, the opening lengths; S2: the opening factors
// r1, r2, r3, r, ps and the shears (10 kN); H: bars, hoops and flags;
// Grade: bar grade per bar size.
struct TMatWallRCRec {
    static constexpr int kBytes = 436;
    TMatHead Head;
    std::array<float, 38> S1{};
    std::array<float, 37> S2{};
    std::array<int16_t, 31> H{};
    std::array<int16_t, 11> Grade{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(S1);
        f.ReadSingles(S2);
        f.ReadInt16s(H);
        f.ReadInt16s(Grade);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(S1);
        f.WriteSingles(S2);
        f.WriteInt16s(H);
        f.WriteInt16s(Grade);
    }
};
static_assert(TMatHead::kBytes + 4 * 38 == 204 && 204 + 4 * 37 == 352 && 352 + 2 * 31 + 22 == TMatWallRCRec::kBytes);

// W52: SRC shear walls, 490 bytes; the same parts as W15 with the columns'
// steel, the built-in brace or plate and shears in kN.
struct TMatWallSRCRec {
    static constexpr int kBytes = 490;
    TMatHead Head;
    std::array<float, 55> S1{};
    std::array<float, 30> S2{};
    std::array<int16_t, 35> H{};
    std::array<int16_t, 11> Grade{};
    std::array<int16_t, 3> Spare484{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(S1);
        f.ReadSingles(S2);
        f.ReadInt16s(H);
        f.ReadInt16s(Grade);
        f.ReadInt16s(Spare484);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(S1);
        f.WriteSingles(S2);
        f.WriteInt16s(H);
        f.WriteInt16s(Grade);
        f.WriteInt16s(Spare484);
    }
};
static_assert(TMatHead::kBytes + 4 * 55 == 272 && 272 + 4 * 30 == 392 && 392 + 2 * 35 + 22 + 6 == TMatWallSRCRec::kBytes);

// W81: reinforcement of shear-wall openings, 474 bytes.  O1: the wall and
// opening sizes (mm), the design shear's base and factor; O2: the areas
// (mm2) counted on the four sides, demands and strengths; N: bars and the
// flags of what is counted.
struct TMatWallOpenRec {
    static constexpr int kBytes = 474;
    TMatHead Head;
    std::array<float, 30> O1{};
    std::array<float, 50> O2{};
    std::array<int16_t, 40> N{};
    std::array<int16_t, 11> Spare452{};
    void Read(kv::TBinaryFile& f) {
        Head.Read(f);
        f.ReadSingles(O1);
        f.ReadSingles(O2);
        f.ReadInt16s(N);
        f.ReadInt16s(Spare452);
    }
    void Write(kv::TBinaryFile& f) const {
        Head.Write(f);
        f.WriteSingles(O1);
        f.WriteSingles(O2);
        f.WriteInt16s(N);
        f.WriteInt16s(Spare452);
    }
};
static_assert(TMatHead::kBytes + 4 * 30 == 172 && 172 + 4 * 50 == 372 && 372 + 2 * 40 + 22 == TMatWallOpenRec::kBytes);

// First Single of the results the summaries read, by kind (Part of the
// record beyond the head; the rest is the program's own layout, printed by
// the report).
inline constexpr int kMatBeamSResultAt = 304;    // W12/W34: 68 Singles
inline constexpr int kMatBeamSRCResultAt = 344;  // W50/W53: 5 blocks of 29
inline constexpr int kMatColRCResultAt = 584;    // W13/W35: 2 end blocks of 42
inline constexpr int kMatColSShapeAt = 52;       // W14: 16-bit shape kind
inline constexpr int kMatColSResultAt = 286;     // W14/W36: 2 end blocks of 58
inline constexpr int kMatColSRCResultAt = 576;   // W51/W54: 2 ends x 2 directions x 40
inline constexpr int kMatWallRCResultAt = 204;   // W15: 37 Singles
inline constexpr int kMatWallSRCResultAt = 272;  // W52: 30 Singles
inline constexpr int kMatBraceCodeAt = 92;       // W16/W201: 5 SmallInt
inline constexpr int kMatBraceResultAt = 102;    // W16/W201: 10 Singles
inline constexpr int kMatWindBeamResultAt = 348; // W47: 110 Singles
inline constexpr int kMatWindColResultAt = 416;  // W48: 50 Singles
inline constexpr int kMatWindColForceAt = 54;    // W48: 70 Singles, lkx, lky and the case forces

// W66 (RC beam-column joints), 380 bytes: what the program computes of it.
// D at 52 (30 Singles), S at 172 (30 SmallInt), E at 232 (30 Singles),
// Mat at 352 (11 SmallInt).
inline constexpr int kMatPanelDAt = 52;
inline constexpr int kMatPanelSAt = 172;
inline constexpr int kMatPanelEAt = 232;

} // namespace kv6
