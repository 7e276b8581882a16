#include "model/ExCond.h"

#include "model/Globals.h"

#include <utility>

namespace kv6 {

namespace {

// Item and default value; every item not listed is 0. Items marked
// "carried" have no control in the condition dialog and only travel with the
// conditions; items marked "switch" are read by the calculation itself.
constexpr std::pair<int, int16_t> kExCondDefaults[] = {
    {0, 1},     // method: 3-D push-over, floor rotation ignored
    {2, 3},     // RC/SRC hinges at the member face with walls
    {3, 2},     // model fixed at the first floor level
    {4, 110},   // steel strength increase x 100
    {5, 200},   // carried
    {6, 200},   // carried
    {11, 100},  // standard shear coefficient C0 x 100
    {14, 1},    // carried
    {17, 1},    // end the run at a shear failure
    {18, 1},    // carried
    {19, 1},    // nodal distribution by the first-design moments
    {23, 1},    // intermediate main bars considered
    {24, 1},    // switch
    {25, 10},   // stiffness-drop collapse limit x 1000
    {27, 1100}, // carried
    {28, 1},    // rank D members: group kind D
    {30, 1},    // switch
    {31, 1},    // long-term shear considered
    {35, 50},   // drift-angle limit 1/n, X
    {36, 50},   // drift-angle limit 1/n, Y
    {38, 999},  // step limit, X
    {39, 999},  // step limit, Y
    {40, 98},   // stress over strength for bending x 100
    {41, 98},   // ... shear
    {42, 98},   // ... axial force
    {44, 1},    // switch
    {45, 10},   // stiffness after plastification, bending x 10000
    {46, 10},   // ... shear
    {47, 10},   // ... axial force
    {48, 1},    // carried
    {50, 1},    // end the run when a storey drift exceeds the limit
    {53, 100},  // carried
};

} // namespace

int16_t ExCondDefault(int item) {
    for (const auto& [index, value] : kExCondDefaults)
        if (index == item) return value;
    return 0;
}

void InitExCond() {
    AddCond.fill(0);
    for (const auto& [index, value] : kExCondDefaults) AddCond[index] = value;
}

} // namespace kv6
