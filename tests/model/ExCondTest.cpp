/*
 * Compares the default conditions that InitExCond stores in AddCond with a table of expected
 * values, and checks that ExCondDefault returns the same values one at a time.
 */
#include "model/ExCond.h"

#include "model/Globals.h"

#include <gtest/gtest.h>
#include <map>

using namespace kv6;

namespace {

TEST(ExCondTest, DefaultsTable) {
    const std::map<int, int16_t> defaults = {
        {0, 1},    {1, 0},   {2, 3},    {3, 2},    {4, 110}, {5, 200}, {6, 200}, {7, 0},
        {9, 0},    {10, 0},  {11, 100}, {12, 0},   {13, 0},  {14, 1},  {17, 1},  {18, 1},
        {19, 1},   {20, 0},  {21, 0},   {22, 0},   {23, 1},  {24, 1},  {25, 10}, {27, 1100},
        {28, 1},   {30, 1},  {31, 1},   {33, 0},   {34, 0},  {35, 50}, {36, 50}, {38, 999},
        {39, 999}, {40, 98}, {41, 98},  {42, 98},  {44, 1},  {45, 10}, {46, 10}, {47, 10},
        {48, 1},   {50, 1},  {51, 0},   {53, 100}, {55, 0},  {56, 0},  {57, 0},  {58, 0}};
    // The marker -7 exposes an item that InitExCond fails to write; items absent from the table,
    // such as 8, are expected to be 0.
    AddCond.fill(-7);
    InitExCond();
    for (int i = 0; i < kAddCondCount; ++i) {
        const auto it = defaults.find(i);
        const int16_t expected = it == defaults.end() ? 0 : it->second;
        EXPECT_EQ(AddCond[i], expected) << "item " << i;
        EXPECT_EQ(ExCondDefault(i), expected) << "item " << i;
    }
}

TEST(ExCondTest, HingePositionDefaults) {
    InitExCond();
    EXPECT_EQ(AddCond[kAddHingeS], 0);  // steel hinges at the node positions
    EXPECT_EQ(AddCond[kAddHingeRC], 3); // RC hinges at the member face with walls
}

TEST(ExCondTest, DefaultOutsideTheTableIsZero) {
    // -1 and 60 are the nearest indexes outside the 60 items.
    EXPECT_EQ(ExCondDefault(-1), 0);
    EXPECT_EQ(ExCondDefault(60), 0);
}

} // namespace
