/*
 * Keeps two girder joint tables in memory, loads and saves them in the program folder, and
 * calculates joint strengths and column base N-M points. Each count bounds the valid records of
 * its array, so users must go by the count and not by the array size. CalcJoint works on one
 * record handed to it, while CalcBaseMN runs CalcBaseMNPoints twice, at full and at three-quarter
 * strength.
 */
#include "model/JointTables.h"

#include "platform/BinaryFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

std::array<TJointRecord, kJointTableSize> Joint400{};
std::array<TJointRecord, kJointTableSize> Joint490{};
int32_t nJoint400 = 0;
int32_t nJoint490 = 0;

namespace {

constexpr double kPi = std::numbers::pi;

// Reads one table file; returns the number of complete records taken.
int32_t ReadTable(const QString& path, std::array<TJointRecord, kJointTableSize>& table) {
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    if (!f.OpenRead(path)) return 0;
    const int32_t count = f.ReadInt32();
    int32_t taken = 0;
    // A count outside 1 to kJointTableSize rejects the whole file, which keeps the index inside
    // the table.
    if (!f.Failed() && count > 0 && count <= kJointTableSize) {
        TJointRecord rec;
        for (int32_t i = 0; i < count; ++i) {
            // The record goes into a temporary first, so a file that ends early leaves no
            // half-filled record in the table. A count of 10 with seven whole records returns 7.
            f.ReadInt32s(rec);
            if (f.Failed()) break;
            table[static_cast<size_t>(i)] = rec;
            ++taken;
        }
    }
    f.SetCheck(kv::TIOCheck::Raise);
    f.ResetIOResult();
    f.Close();
    return taken;
}

void WriteTable(const QString& path, const std::array<TJointRecord, kJointTableSize>& table, int32_t count) {
    count = std::clamp(count, 0, kJointTableSize);
    kv::TBinaryFile f;
    f.CreateAtomic(path);
    f.WriteInt32(count);
    for (int32_t i = 0; i < count; ++i) f.WriteInt32s(table[static_cast<size_t>(i)]);
    if (!f.Close()) throw kv::EInOutError(kv::ioWriteError, f.IOErrorText(), path);
}

} // namespace

QString JointTablePath(const QString& fileName) {
    return QDir(strProgDir).filePath(fileName);
}

void ReadJointTables() {
    nJoint400 = 0;
    nJoint490 = 0;
    const QString p400 = JointTablePath(kJoint400File), p490 = JointTablePath(kJoint490File);
    // The tables are taken as a pair: if either file is missing, both counts stay 0.
    if (!QFileInfo(p400).isFile() || !QFileInfo(p490).isFile()) return;
    nJoint400 = ReadTable(p400, Joint400);
    nJoint490 = ReadTable(p490, Joint490);
}

void ReadJointTablesForEdit() {
    nJoint400 = 0;
    nJoint490 = 0;
    const QString p400 = JointTablePath(kJoint400File), p490 = JointTablePath(kJoint490File);
    // Here each table loads by itself, so a missing file leaves just its own count at 0.
    if (QFileInfo(p400).isFile()) nJoint400 = ReadTable(p400, Joint400);
    if (QFileInfo(p490).isFile()) nJoint490 = ReadTable(p490, Joint490);
}

void WriteJointTables() {
    // A failure here throws before the second file is touched; a failure in the second leaves the
    // first already saved.
    WriteTable(JointTablePath(kJoint400File), Joint400, nJoint400);
    WriteTable(JointTablePath(kJoint490File), Joint490, nJoint490);
}

bool CalcJoint(int grade, const TJointRecord& rec, std::array<float, 20>& res) {
    std::array<double, 20> r{};
    res.fill(0.0f);
    const int rows = rec[15];
    const int perRow = rows > 0 ? rec[13] / rows : 0;
    // This also keeps the division by perRow - 1 below from dividing by zero. The caller gets
    // false and a res full of zeros.
    if (perRow < 2) return false;

    const double fu = grade == 1 ? 49.0 : 40.0; // kN/cm2
    const double fb = 100.0;                    // F10T bolts, kN/cm2
    const int e = rec[19];
    // Integer division drops the remainder: 262 in rec[17] with e = 40 and four bolts per row
    // gives 182 / 3 = 60.
    const int pitch = (rec[17] - 2 * e) / (perRow - 1);
    r[0] = e;
    r[1] = pitch;
    r[2] = e;

    const double dh = rec[5] / 10.0 + 0.2;
    const double dwh = rec[14] / 10.0 + 0.2;
    const double w = dh * (rec[6] == 1 ? 2.0 : rec[6] == 2 ? 4.0 : 2.75);
    // Section sizes are stored in hundredths of a centimetre and plate sizes in millimetres; both
    // become centimetres, so 4000 in rec[0] is 40 cm.
    const double h = rec[0] / 100.0, b = rec[1] / 100.0, tw = rec[2] / 100.0, tf = rec[3] / 100.0;
    const double t1 = rec[7] / 10.0, b1 = rec[9] / 10.0;
    const double t2 = rec[10] / 10.0, b2 = rec[12] / 10.0;
    const double ec = e / 10.0;

    // Flanges.
    r[3] = (b - w) * tf * fu * (h - tf);
    r[4] = (b1 - w) * t1 * fu * (h + t1) + 2.0 * t2 * (b2 - w / 2.0) * fu * (h - 2.0 * tf - t2);
    const double ab = kPi * std::pow(rec[5] / 10.0, 2) / 4.0;
    const int nf = rec[4];
    // With inner plates the bolts shear on two faces with lever arm h - tf; without them on one
    // face, with arm h.
    r[5] = rec[10] > 0 && rec[12] > 0 ? 0.75 * nf * 2.0 * ab * fb * (h - tf) : 0.75 * nf * ab * fb * h;
    r[6] = nf * ec * tf * fu * (h - tf);
    r[7] = nf * ec * t1 * fu * (h + t1) + nf * ec * t2 * fu * (h - 2.0 * tf - t2);
    r[8] = std::min({r[4], r[5], r[6], r[7]});

    // Web: sum of the bolt distances from mid-depth.
    const double p = pitch / 10.0;
    // Four bolts at 6 cm lie 3 and 9 from the middle, so s = 2 x (3 + 9) = 24. Five lie at 0, 6
    // and 12, giving 36.
    double y = perRow % 2 == 0 ? p / 2.0 : p;
    double s = 2.0 * y;
    for (int i = 1; i < perRow / 2; ++i) {
        y += p;
        s += 2.0 * y;
    }
    r[9] = tw * std::pow(h - 2.0 * tf, 2) / 4.0 * fu - tw * dwh * fu * s;
    const double tp = rec[16] * 0.2;
    const double hp = ((perRow - 1) * double(pitch) + 2.0 * e) / 10.0;
    r[10] = tp * hp * hp / 4.0 * fu - tp * dwh * fu * s;
    const double aw = kPi * std::pow(rec[14] / 10.0, 2) / 4.0;
    r[11] = rows * 0.75 * aw * fb * s;
    r[12] = ec * tw * fu * s;
    r[13] = ec * tp * fu * s;
    r[14] = std::min({r[10], r[11], r[12], r[13]});

    // Shear.
    constexpr double kSqrt3 = 1.73205;
    r[15] = (h - 2.0 * tf - perRow * dwh) * tw * fu / kSqrt3;
    r[16] = (hp - perRow * dwh) * tp * fu / kSqrt3;
    r[17] = rec[13] * 0.75 * 2.0 * aw * fb;
    r[18] = std::min({r[15], r[16], r[17]});

    // The next minimum needs the converted values, so it follows this loop; r[15] to r[18] are
    // forces in kN and stay as they are.
    for (int i = 3; i <= 14; ++i) r[i] /= 100.0; // kN.cm -> kN.m
    // Never above the net-section capacity of the girder itself.
    r[19] = std::min(r[8] + r[14], r[3] + r[9]);
    for (int i = 0; i < 20; ++i) res[i] = static_cast<float>(r[i]);
    return true;
}

void ClearBaseSection(BaseSection& sec) {
    sec.Comment.clear();
    sec.Data.fill(0);
    for (auto& point : sec.Res1) point.fill(0.0f);
    for (auto& point : sec.Res2) point.fill(0.0f);
}

void CopyBaseSection(const BaseSection& src, BaseSection& dst) {
    dst.Comment = src.Comment;
    dst.Data = src.Data;
    dst.Res1 = src.Res1;
    dst.Res2 = src.Res2;
}

void CalcBaseMN(BaseSection& sec, int dir, float fc) {
    if (dir != 0 && dir != 1) return;
    const auto& item = sec.Data;
    // Items 1 to 3 belong to dir 0 and 4 to 6 to dir 1. A call fills only its own two result
    // columns, 0 and 1 or 2 and 3, so a full section needs both calls.
    const float d = static_cast<float>(item[3 * dir + 1]);
    float xc;
    int tensionBolts;
    // With four bolts two are in tension at half the first spacing; with
    // more, four at the mean of the two spacings.
    if (item[7] == 4) {
        xc = item[3 * dir + 2] / 2.0f;
        tensionBolts = 2;
    } else {
        xc = (item[3 * dir + 2] + item[3 * dir + 3]) / 4.0f;
        tensionBolts = 4;
    }
    const double t = tensionBolts * kPi * double(item[8]) * item[8] / 4.0 * item[9];
    const double c = 0.9 * double(item[1]) * item[4] * fc;
    std::array<float, 5> m, n;
    CalcBaseMNPoints(m, n, d, xc, static_cast<float>(c), static_cast<float>(t));
    for (int i = 0; i < 5; ++i) {
        sec.Res2[i][2 * dir] = n[i];
        sec.Res2[i][2 * dir + 1] = m[i];
    }
    CalcBaseMNPoints(m, n, d, xc, static_cast<float>(c * 0.75), static_cast<float>(t * 0.75));
    for (int i = 0; i < 5; ++i) {
        sec.Res1[i][2 * dir] = n[i];
        sec.Res1[i][2 * dir + 1] = m[i];
    }
}

void CalcBaseMNPoints(std::array<float, 5>& m, std::array<float, 5>& n, float d, float xc, float c, float t) {
    const double tc = double(t), cc = double(c);
    // The points run from full tension to full compression. With t = 200000, c = 1000000, d = 600
    // and xc = 250, the scaled n is -400, -200, 300, 800, 1000 and m is 0, 50, 125, 50, 0.
    const double nValues[5] = {-2.0 * tc, -tc, cc / 2.0 - tc, cc - tc, cc};
    const double mValues[5] = {0.0, tc * xc, tc * xc + cc * d / 8.0, tc * xc, 0.0};
    for (int i = 0; i < 5; ++i) {
        n[i] = static_cast<float>(nValues[i] * 0.001);
        m[i] = static_cast<float>(mValues[i] * 1e-6);
    }
}

} // namespace kv6
