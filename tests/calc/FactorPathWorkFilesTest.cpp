// The stress stage on either factorisation path of the frame solver (the
// skyline kernel, the sparse library where it is built in) writes the same
// work files to the printed precision: girders (W2), columns (W3), nodes
// (W4), the story table (W7) and the story checks (W9).
#include "StressModelFixture.h"
#include "stress/Str3D.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <map>

namespace kvtest {
namespace {

class FactorPathWorkFiles : public StressModel {
protected:
    void TearDown() override { TStr3D::SetDefaultFactorPath(Before); }
    const TStr3DFactorPath Before = TStr3D::DefaultFactorPath();
};

QByteArray Bytes(int file) {
    QFile f(kv6::WorkFileName(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(int file, const QByteArray& b) {
    QFile f(kv6::WorkFileName(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
}

// Every 4-byte word equal, or both finite Singles within 1e-4 relative
// (1e-6 absolute near zero); the integer words of the records are equal.
void ExpectSameWords(const QByteArray& a, const QByteArray& b, int file) {
    ASSERT_EQ(a.size(), b.size()) << "W" << file;
    ASSERT_GT(a.size(), 0) << "W" << file;
    int differing = 0;
    for (qsizetype i = 0; i + 4 <= a.size(); i += 4) {
        if (std::memcmp(a.constData() + i, b.constData() + i, 4) == 0) continue;
        float x, y;
        std::memcpy(&x, a.constData() + i, 4);
        std::memcpy(&y, b.constData() + i, 4);
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << "W" << file << " byte " << i;
        ASSERT_LE(std::fabs(x - y), 1e-4 * std::max(std::fabs(x), std::fabs(y)) + 1e-6)
            << "W" << file << " byte " << i << ": " << x << " / " << y;
        ++differing;
    }
    ::testing::Test::RecordProperty("W" + std::to_string(file) + "_words_differing_in_rounding", differing);
}

TEST_F(FactorPathWorkFiles, SameOnBothPaths) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    // Uneven spans and storeys, so no result is zero by symmetry alone.
    Build({6000, 7200, 5400}, {5000, 6500}, {0, 4000, 3500, 3200});
    const std::vector<int> inputs = {kv6::kBeamWorkFile, kv6::kColumnWorkFile, kv6::kNodeWorkFile};
    std::map<int, QByteArray> before;
    for (int f : inputs) before[f] = Bytes(f);
    const std::vector<int> outputs = {kv6::kBeamWorkFile, kv6::kColumnWorkFile, kv6::kNodeWorkFile, 7, 9};

    std::map<int, QByteArray> result[2];
    for (int run = 0; run < 2; ++run) {
        for (int f : inputs) Put(f, before[f]);
        TStr3D::SetDefaultFactorPath(run == 0 ? TStr3DFactorPath::Skyline : TStr3DFactorPath::Sparse);
        kv6::nMsg = 0;
        ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
        for (int f : outputs) result[run][f] = Bytes(f);
    }
    for (int f : outputs) ExpectSameWords(result[0][f], result[1][f], f);
}

} // namespace
} // namespace kvtest
