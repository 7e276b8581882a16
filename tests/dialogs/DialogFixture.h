#pragma once
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace kvtest {

// A fresh 3-floor building (two storeys) with a box answerer.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500}); }
    kv::TBoxAnswerer Boxes;
};

} // namespace kvtest
