#include "model/DesignDefaults.h"

#include "model/Globals.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace kv6 {

namespace {

// Columns of the route table: route 0 (none), 1 (1 or 1-1), 2 to 4 (1-2, 2-1,
// 2-2), 5 (2-3), 6 (3).
int RouteColumn(int route) {
    if (route == 0) return 0;
    if (route == 1) return 1;
    if (route == 5) return 3;
    if (route >= 6) return 4;
    return 2; // 2, 3, 4 and any negative code
}

struct TRouteRow {
    int base; // element of direction X
    int step; // added per direction
    std::array<int16_t, 5> values;
};

// Section-design settings that the calculation route decides; values x 100
// where they are factors or % ratios.
constexpr TRouteRow kRouteTable[] = {
    {kMatBeamShear, kMatDirStep, {0, 0, 0, 1, 3}},               // beam short-term shear formula
    {kMatBeamN1, kMatDirStep, {100, 150, 200, 100, 100}},        // beam n1
    {kMatBeamN2, kMatDirStep, {100, 100, 100, 110, 100}},        // beam n2
    {kMatColumnShear, kMatDirStep, {0, 0, 0, 1, 3}},             // column short-term shear formula
    {kMatColumnN1, kMatDirStep, {100, 150, 200, 100, 100}},      // column n1
    {kMatColumnN2, kMatDirStep, {100, 100, 100, 110, 100}},      // column n2
    {kMatColumnMyAxial, kMatDirStep, {100, 100, 100, 200, 100}}, // axial-force increase for the column My
    {kMatBeamPwMin, kMatDirStep, {20, 20, 20, 20, 20}},          // beam minimum pw
    {kMatColumnPwMin, kMatDirStep, {20, 20, 30, 30, 20}},        // column minimum pw
    {kMatWallN1, kMatWallDirStep, {100, 200, 200, 200, 100}},    // shear wall n1
    {kMatWallPwMin, kMatWallDirStep, {25, 25, 40, 40, 25}},      // shear wall minimum pw
    {kMatSRCBeamSteel, kMatSRCDirStep, {0, 1, 1, 1, 0}},         // SRC formulas: beam steel part
    {kMatSRCBeamRC, kMatSRCDirStep, {0, 1, 1, 1, 0}},            // beam RC part
    {kMatSRCColumnSteel, kMatSRCDirStep, {0, 1, 1, 1, 0}},       // column steel part
    {kMatSRCColumnRC, kMatSRCDirStep, {0, 1, 1, 1, 0}},          // column RC part
};

// The WallList2 or WallList1 record that the wall bar lookups take, or null.
const std::array<int16_t, 15>* FindWallBarRecord(int key, int number) {
    const int n2 = std::min<int>(nWallList2, static_cast<int>(WallList2.size()) - 1);
    if (number >= 1 && number <= n2) return &WallList2[number];
    const int n1 = std::min<int>(nWallList1, static_cast<int>(WallList1.size()) - 1);
    for (int i = 1; i <= n1; ++i)
        if (WallList1[i][0] == key) return &WallList1[i];
    return nullptr;
}

} // namespace

void SetRouteDefaults(int dir) {
    for (int d = 0; d < 2; ++d) {
        if (dir != -1 && dir != d) continue;
        if (MatOpt[kMatRouteDefaults + kMatDirStep * d] == 0) continue;
        const int column = RouteColumn(GlobalOpt[kOptRouteX + d]);
        for (const TRouteRow& row : kRouteTable) MatOpt[row.base + row.step * d] = row.values[column];
    }
}

float GetColStressFactor(int steelCode) {
    const bool inner = MatOpt[kMatDiaphragm] == 0;
    switch (steelCode) {
    case 0:
    case 2:
        return inner ? 1.3f : 1.4f; // STKR400, STKR490
    case 6:
    case 7:
        return inner ? 1.1f : 1.2f; // BCP235, BCP325
    case 8:
        return inner ? 1.2f : 1.3f; // BCR295
    default:
        return 1.0f;
    }
}

void SetHiBarDefault(int n) {
    if (n < 0 || n >= static_cast<int>(HiBarMatList.size())) return;
    auto& data = HiBarMatList[n].Data;
    if (data[7] >= 2) return;
    data[2] = 195; // long-term allowable tensile stress (N/mm2)
    data[3] = 585; // short-term
    data[4] = 1;
    data[5] = 120;
}

float GetLineScale(int index) {
    switch (index) {
    case 0:
        return 0.5f;
    case 1:
        return 0.75f;
    case 2:
        return 1.0f;
    case 3:
        return 1.25f;
    case 4:
        return 1.5f;
    default:
        return 2.0f;
    }
}

bool GetWallBar(int key, int number, int& a, int& b, int& c, int& d, int& e, int& f) {
    const auto* rec = FindWallBarRecord(key, number);
    if (!rec) return false;
    a = (*rec)[3];
    b = (*rec)[4];
    c = (*rec)[1];
    d = (*rec)[2];
    e = (*rec)[5];
    f = (*rec)[6];
    return true;
}

void GetWallOpenBar(int key, int number, int& a, int& b, int& c, int& d, int& e, int& f) {
    a = 2;
    b = 1;
    c = 2;
    d = 1;
    e = 2;
    f = 1;
    const auto* rec = FindWallBarRecord(key, number);
    if (!rec) return;
    a = (*rec)[7];
    b = (*rec)[8];
    c = (*rec)[9];
    d = (*rec)[10];
    e = (*rec)[11];
    f = (*rec)[12];
}

int AddWallOpen(const std::array<int16_t, 25>& record) {
    for (int i = 1; i <= kMaxWallOpen; ++i) {
        if (WallList3[i][0] != 0) continue;
        WallList3[i] = record;
        if (nWallList3 < i) nWallList3 = static_cast<int16_t>(i);
        return i;
    }
    kv::ShowWarning(QStringLiteral("多開口壁は最大") + QString::number(kMaxWallOpen) +
                    QStringLiteral("個までしか指定できません"));
    return 0;
}

} // namespace kv6
