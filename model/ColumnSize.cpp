#include "model/ColumnSize.h"

#include "common/ListEntry.h"
#include "model/Globals.h"
#include "model/TableItems.h"

namespace kv6 {

int GetColSize(int column, int dir) {
    if (column < 0 || column >= static_cast<int>(ColumnInfo.size())) return 0;
    const int entry = ColumnInfo[column][kColSection];
    if (entry < 0 || entry >= ColumnName.size()) return 0;
    const int sec = kv::TryListEntryNumber(ColumnName[entry]).value_or(-1);
    if (sec < 0 || sec >= kListCount) return 0;
    const auto& r = ColumnList[sec];
    if (r[0] < 0) return 0;
    const bool x = dir == 0;
    if (r[0] == 1) {
        // Steel sizes are 0.1 mm: H (0) and box (2) depth along X, the
        // turned H (1) the other way, pipe (3) its diameter.
        int size = 0;
        switch (r[1]) {
        case 1: size = x ? r[3] : r[2]; break;
        case 3: size = r[2]; break;
        default: size = x ? r[2] : r[3]; break;
        }
        return size / 100;
    }
    return (r[1] == 1 || x ? r[2] : r[3]) / 10;
}

} // namespace kv6
