/*
 * Checks the order of floor kinds from the bottom up: basements, then general floors, then
 * penthouses. The fixture resets the global model before each test, SetKinds writes the kinds into
 * it, and CheckKaiOrder judges them. A TBoxAnswerer must be alive before the check runs, since the
 * tests read the warning from it.
 */
#include "model/FloorOrder.h"

#include "model/Globals.h"
#include "model/ResetModel.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

class FloorOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHooks() = ResetModelHooks{};
        ResetModel(kResetAll);
    }
    // Floors 0.. with the given kinds, plus the top floor (kind "top").
    static void SetKinds(const std::vector<int>& kinds, int top = 1) {
        // Holds the index of the top floor, which equals the number of kinds: {B, G, B} gives 3,
        // so floors 0 to 2 take the kinds and floor 3 takes top.
        JikuKaiNum[2] = static_cast<int32_t>(kinds.size());
        for (std::size_t f = 0; f < kinds.size(); ++f) KaiKind[f][kKaiKindFloor] = static_cast<uint8_t>(kinds[f]);
        KaiKind[kinds.size()][kKaiKindFloor] = static_cast<uint8_t>(top);
    }
};

constexpr int B = 0; // basement
constexpr int G = 1; // general floor
constexpr int P = 2; // penthouse

} // namespace

TEST_F(FloorOrderTest, OffendingOrdersShowTheirMessage) {
    struct {
        std::vector<int> kinds;
        const char* message;
    } cases[] = {
        {{B, G, B}, "一般階の上に地下階があります"},    {{G, P, G}, "一般階の下に塔屋階があります"},
        {{G, B, P, G}, "一般階の上に地下階があります"}, // the lower offence decides
        {{P, G, B}, "一般階の下に塔屋階があります"},    {{B, G, G, B, P}, "一般階の上に地下階があります"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Built anew for each case, so that Boxes() counts this case's box alone.
        kv::TBoxAnswerer answerer;
        SetKinds(c.kinds);
        EXPECT_FALSE(CheckKaiOrder());
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.Boxes()[0].kind, kv::TBoxKind::Warning);
        EXPECT_EQ(answerer.LastText(), QString(c.message));
    }
}

TEST_F(FloorOrderTest, ValidOrdersPass) {
    const std::vector<int> cases[] = {
        {P, P}, {B, G, P}, {B, B, G, G, P, P}, {G}, {B, B}, {G, G, G},
    };
    for (const auto& kinds : cases) {
        kv::TBoxAnswerer answerer;
        SetKinds(kinds);
        EXPECT_TRUE(CheckKaiOrder());
        EXPECT_TRUE(answerer.Boxes().empty());
    }
}

TEST_F(FloorOrderTest, TopFloorIsNotChecked) {
    kv::TBoxAnswerer answerer;
    // The top floor has index 2 here; were it compared with the general floor 1 below it, the
    // check would fail.
    SetKinds({G, G}, B); // a basement kind on the top floor
    EXPECT_TRUE(CheckKaiOrder());
    JikuKaiNum[2] = 0; // a single floor index: nothing to check
    KaiKind[0][kKaiKindFloor] = B;
    EXPECT_TRUE(CheckKaiOrder());
    EXPECT_TRUE(answerer.Boxes().empty());
}
