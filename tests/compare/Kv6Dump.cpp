// KV6's buildings of the before/after comparison: the two samples at the
// level they open with, and the test buildings that the main window's run
// tests take through F5 (built by the tests' own builders), each at the
// level its test runs it to (2 "断面計算まで", 3 "保有耐力計算まで").
#include "Kv6Steps.h"
#include "mainwin/RunBuildings.h"

namespace {

using Kv6 = kvcompare::TKv6Steps;

TEST_F(Kv6, Sample) { RunAndDump(kvcompare::SampleCopy(QStringLiteral("Sample.kve"))); }
TEST_F(Kv6, SteelSample) { RunAndDump(kvcompare::SampleCopy(QStringLiteral("SteelSample.kve"))); }

TEST_F(Kv6, Columns) { BuildAndDump("Columns", 2, kvtest::BuildColumnDocument); }
TEST_F(Kv6, SteelColumns) { BuildAndDump("Steel", 2, kvtest::BuildSteelColumnDocument); }
TEST_F(Kv6, SRCGirders) { BuildAndDump("SRC", 2, kvtest::BuildSRCGirderDocument); }
TEST_F(Kv6, SteelWindBraces) { BuildAndDump("SteelWind", 2, kvtest::BuildSteelWindDocument); }
TEST_F(Kv6, SteelPages) { BuildAndDump("SteelPages", 2, kvtest::BuildSteelPagesDocument); }
TEST_F(Kv6, SRCPages) { BuildAndDump("SRCPages", 2, kvtest::BuildSRCPagesDocument); }
TEST_F(Kv6, RCPages) { BuildAndDump("RCPages", 2, kvtest::BuildRCPagesDocument); }
TEST_F(Kv6, SteelEnergy) { BuildAndDump("SteelEnergy", 3, kvtest::BuildSteelEnergyFrame); }
// The plane-frame method with 4-D25 a face, the ultimate test's main case.
TEST_F(Kv6, UltimateFrame) {
    BuildAndDump("Frame04", 3, [](const QString& path) { kvtest::BuildUltimateFrame(path, 4, 0, 5); });
}

} // namespace
