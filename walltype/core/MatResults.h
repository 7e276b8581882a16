#pragma once
// Result records of the wall-type section-calculation program KVW2mat: W11
// holds one 710-byte record per exported wall beam, W13 one 340-byte record
// per exported bearing wall, record n (1-based) at byte (n - 1) x size, in
// export order, little-endian.  The program (outside/), the section-design
// stage that reads the flags and copies the ratios, and the report pages
// that print the records all go through these declarations.
//
// A value the program did not compute is 0 (its flag stays 0).
#include <QByteArray>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstring>

namespace kvw2 {

inline constexpr int kW11RecordSize = 710;
inline constexpr int kW13RecordSize = 340;
inline constexpr int kMatNameBytes = 32; // member name, code page 932, NUL-padded

// The six identification numbers of a record: the first six numbers of the
// export's identification line.
inline constexpr int kMatIdItems = 6;
inline constexpr int kMatIdDir = 1;    // 1 a Y-direction frame, 0 an X-direction one
inline constexpr int kMatIdAxis = 2;   // the axis the frame lies on
inline constexpr int kMatIdFloor = 3;  // floor (wall beams) or storey (walls)
inline constexpr int kMatIdPos = 4;    // frame position of the member's start
inline constexpr int kMatIdRecord = 5; // the member's record number
inline constexpr int kMatFlags = 10;   // flag k > 0: check message base + k

namespace matrec {

// Little-endian fields at byte offsets of a record.
inline void PutInt16(QByteArray& b, int at, int16_t v) {
    qToLittleEndian(v, b.data() + at);
}
inline void PutSingle(QByteArray& b, int at, float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    qToLittleEndian(u, b.data() + at);
}
inline int16_t GetInt16(const QByteArray& b, int at) {
    return qFromLittleEndian<int16_t>(b.constData() + at);
}
inline float GetSingle(const QByteArray& b, int at) {
    const uint32_t u = qFromLittleEndian<uint32_t>(b.constData() + at);
    float v = 0;
    std::memcpy(&v, &u, 4);
    return v;
}
template <std::size_t N> void PutInt16s(QByteArray& b, int at, const std::array<int16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) PutInt16(b, at + 2 * static_cast<int>(i), a[i]);
}
template <std::size_t N> void PutSingles(QByteArray& b, int at, const std::array<float, N>& a) {
    for (std::size_t i = 0; i < N; ++i) PutSingle(b, at + 4 * static_cast<int>(i), a[i]);
}
template <std::size_t N> void GetInt16s(const QByteArray& b, int at, std::array<int16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) a[i] = GetInt16(b, at + 2 * static_cast<int>(i));
}
template <std::size_t N> void GetSingles(const QByteArray& b, int at, std::array<float, N>& a) {
    for (std::size_t i = 0; i < N; ++i) a[i] = GetSingle(b, at + 4 * static_cast<int>(i));
}

} // namespace matrec

// The head both records start with: name, identification, flags (64 bytes).
struct TMatHeadW2 {
    static constexpr int kIdAt = 32, kFlagAt = 44, kBytes = 64;
    std::array<char, kMatNameBytes> Name{};
    std::array<int16_t, kMatIdItems> Id{};
    std::array<int16_t, kMatFlags> Flag{};

    void Put(QByteArray& b) const {
        std::memcpy(b.data(), Name.data(), kMatNameBytes);
        matrec::PutInt16s(b, kIdAt, Id);
        matrec::PutInt16s(b, kFlagAt, Flag);
    }
    void Get(const QByteArray& b) {
        std::memcpy(Name.data(), b.constData(), kMatNameBytes);
        matrec::GetInt16s(b, kIdAt, Id);
        matrec::GetInt16s(b, kFlagAt, Flag);
    }
};

// W11, a wall beam.  Positions e = 0 left end, 1 centre, 2 right end.
// Moments and shears marked "/10" are stored in units of 10 kN.m and 10 kN.
struct TMatWallBeamRec {
    static constexpr int kSAt = 64, kTAt = 424, kIAt = 604, kJAt = 654, kKAt = 674, kGAt = 680;

    // S: per position e a group of 21 values from 21 e.
    static constexpr int kGroup = 21;
    static constexpr int kSMdTop = 0;        // short-term design moment, top bars in tension (/10)
    static constexpr int kSMdBottom = 1;     // short-term design moment, bottom bars in tension (/10)
    static constexpr int kSMaLong = 2;       // long-term allowable moment of the bars in tension (/10)
    static constexpr int kSMaTop = 3;        // short-term allowable moment, top bars (/10)
    static constexpr int kSMaBottom = 4;     // short-term allowable moment, bottom bars (/10)
    static constexpr int kSMLong = 5;        // long-term design moment (/10)
    static constexpr int kSRatioLong = 6;    // long-term bending ratio
    static constexpr int kSRatioTop = 7;     // short-term bending ratio, top bars
    static constexpr int kSRatioBottom = 8;  // short-term bending ratio, bottom bars
    static constexpr int kSPw = 9;           // shear reinforcement ratio pw (a ratio, not %)
    static constexpr int kSQaLong = 10;      // long-term allowable shear (/10)
    static constexpr int kSQaShort = 11;     // short-term allowable shear (/10)
    static constexpr int kSQRatioLong = 12;  // long-term shear ratio
    static constexpr int kSQRatioShort = 13; // short-term shear ratio
    static constexpr int kSQLong = 14;       // long-term design shear (/10)
    static constexpr int kSAlpha = 15;       // shear span factor alpha of the short-term check
    static constexpr int kSQdShort = 19;     // short-term design shear (/10)
    static constexpr int kSDeflection = 63;  // largest long-term deflection (cm)
    static constexpr int kSSpanRatio = 64;   // its span ratio L / deflection (0 none)
    static constexpr int kSSnowRatio = 80;   // 80..82 snow bending ratios by position
    static constexpr int kSSnowQRatio = 83;  // 83, 84 snow shear ratios left and right
    static constexpr int kSSnowMd = 85;      // 85..87 snow design moments by position (/10)
    static constexpr int kSSnowQd = 88;      // 88, 89 snow design shears left and right (/10)

    // T: the section and the forces as handed over.
    static constexpr int kTB = 0, kTD = 1;             // width and depth (cm)
    static constexpr int kTDt = 2;                     // + 10 e: centre of the bars from the face (cm)
    static constexpr int kTML = 3, kTME = 4, kTQL = 5; // + 10 e: kN.m, kN.m, kN
    static constexpr int kTQE = 6;                     // seismic shear (kN)
    static constexpr int kTFc = 30;                    // concrete strength (N/mm2)
    static constexpr int kTLength = 37;                // length (m)
    static constexpr int kTSnowM = 38;                 // 38..40 snow moments by position
    static constexpr int kTSnowQ = 41;                 // 41, 42 snow shears left and right
    static constexpr int kTFactor = 43;                // eccentricity correction factor

    // I: per position 6 e: top bars first and second layer, bottom bars
    // first and second layer, stirrup legs, stirrup pitch (mm); 18 main bar
    // size, 19 stirrup size.
    static constexpr int kIMainSize = 18, kIStirrupSize = 19;
    // J: 6 concrete kind (1 lightweight), 9 snow (0 none, 1 general region,
    // another value a heavy-snow region).
    static constexpr int kJConcrete = 6, kJSnow = 9;

    TMatHeadW2 Head;
    std::array<float, 90> S{};
    std::array<float, 45> T{};
    std::array<int16_t, 25> I{};
    std::array<int16_t, 10> J{};
    std::array<int16_t, 3> K{};  // per position: negative = no bars there
    std::array<int16_t, 11> G{}; // steel grade index of bar sizes D10..D41

    QByteArray ToBytes() const {
        QByteArray b(kW11RecordSize, '\0');
        Head.Put(b);
        matrec::PutSingles(b, kSAt, S);
        matrec::PutSingles(b, kTAt, T);
        matrec::PutInt16s(b, kIAt, I);
        matrec::PutInt16s(b, kJAt, J);
        matrec::PutInt16s(b, kKAt, K);
        matrec::PutInt16s(b, kGAt, G);
        return b;
    }
    // False when the bytes are shorter than a record.
    bool FromBytes(const QByteArray& b) {
        if (b.size() < kW11RecordSize) return false;
        Head.Get(b);
        matrec::GetSingles(b, kSAt, S);
        matrec::GetSingles(b, kTAt, T);
        matrec::GetInt16s(b, kIAt, I);
        matrec::GetInt16s(b, kJAt, J);
        matrec::GetInt16s(b, kKAt, K);
        matrec::GetInt16s(b, kGAt, G);
        return true;
    }
};

// W13, a bearing wall.  "Positive" and "negative" loading are the axial
// forces NL + NE and NL - NE.
struct TMatWallRec {
    static constexpr int kSAt = 64, kTAt = 204, kIAt = 284, kGAt = 314;

    static constexpr int kSPw = 0;     // horizontal shear bar ratio pw (a ratio)
    static constexpr int kSPwMin = 1;  // its minimum (a ratio)
    static constexpr int kSAt0 = 2;    // bending bars at a wall end (mm2)
    static constexpr int kSQd = 3;     // short-term design shear (kN)
    static constexpr int kSQa = 4;     // short-term allowable shear (kN)
    static constexpr int kSQRatio = 5; // Qd / Qa
    static constexpr int kSMdTop = 6;  // design moments at top and bottom (kN.m)
    static constexpr int kSMdBottom = 7;
    static constexpr int kSNdPos = 8;        // design axial force, positive loading (kN)
    static constexpr int kSMaPos = 12;       // allowable moment, positive loading (kN.m)
    static constexpr int kSRatioTopPos = 13; // Md / Ma top and bottom, positive loading
    static constexpr int kSRatioBottomPos = 14;
    static constexpr int kSNdNeg = 16; // design axial force, negative loading (kN)
    static constexpr int kSMaNeg = 20;
    static constexpr int kSRatioTopNeg = 21;
    static constexpr int kSRatioBottomNeg = 22;
    static constexpr int kSAlpha = 23;  // shear span factor alpha
    static constexpr int kSNRatio = 24; // Nd / Na of the larger compression
    static constexpr int kSNa = 25;     // short-term allowable axial force (kN)

    static constexpr int kTWidth = 0, kTDepth = 1; // thickness and length (mm)
    static constexpr int kTFc = 2;
    static constexpr int kTNL = 4, kTNE = 5, kTQE = 6, kTMETop = 7, kTMEBottom = 8;
    static constexpr int kTShearFactor = 9, kTFactor = 10;
    static constexpr int kTPwMin = 11; // minimum pw (%)

    // I: 0 vertical bar size, 1 vertical pitch, 2 horizontal bar size, 3
    // horizontal pitch, 4 bending bar count, 5 bending bar size, 6 minimum
    // bending bar count, 7 minimum bending bar size, 8 concrete kind, 9
    // single layer (non-zero).
    static constexpr int kIVSize = 0, kIVPitch = 1, kIHSize = 2, kIHPitch = 3, kIBendCount = 4,
                         kIBendSize = 5, kIMinCount = 6, kIMinSize = 7, kIConcrete = 8, kISingle = 9;

    TMatHeadW2 Head;
    std::array<float, 35> S{};
    std::array<float, 20> T{};
    std::array<int16_t, 15> I{};
    std::array<int16_t, 11> G{};

    QByteArray ToBytes() const {
        QByteArray b(kW13RecordSize, '\0');
        Head.Put(b);
        matrec::PutSingles(b, kSAt, S);
        matrec::PutSingles(b, kTAt, T);
        matrec::PutInt16s(b, kIAt, I);
        matrec::PutInt16s(b, kGAt, G);
        return b;
    }
    bool FromBytes(const QByteArray& b) {
        if (b.size() < kW13RecordSize) return false;
        Head.Get(b);
        matrec::GetSingles(b, kSAt, S);
        matrec::GetSingles(b, kTAt, T);
        matrec::GetInt16s(b, kIAt, I);
        matrec::GetInt16s(b, kGAt, G);
        return true;
    }
};

static_assert(TMatWallBeamRec::kSAt + 4 * 90 == TMatWallBeamRec::kTAt);
static_assert(TMatWallBeamRec::kTAt + 4 * 45 == TMatWallBeamRec::kIAt);
static_assert(TMatWallBeamRec::kIAt + 2 * 25 == TMatWallBeamRec::kJAt);
static_assert(TMatWallBeamRec::kJAt + 2 * 10 == TMatWallBeamRec::kKAt);
static_assert(TMatWallBeamRec::kKAt + 2 * 3 == TMatWallBeamRec::kGAt);
static_assert(TMatWallBeamRec::kGAt + 2 * 11 <= kW11RecordSize);
static_assert(TMatWallRec::kSAt + 4 * 35 == TMatWallRec::kTAt);
static_assert(TMatWallRec::kTAt + 4 * 20 == TMatWallRec::kIAt);
static_assert(TMatWallRec::kIAt + 2 * 15 == TMatWallRec::kGAt);
static_assert(TMatWallRec::kGAt + 2 * 11 <= kW13RecordSize);

} // namespace kvw2
