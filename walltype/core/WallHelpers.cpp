/*
 * Turns results into report text, builds the report header and fits common kv routines to this
 * edition's tables. MakeReportHeader reads the calculation flags, change counters and check
 * messages from global state and leaves a reason number, which ReportReasonText puts into words.
 * The other routines do not depend on each other: they format numbers, look up wall bars, check
 * the floor order and place drawing labels.
 */
#include "walltype/core/WallHelpers.h"

#include "common/BuildingNames.h"
#include "common/SubGrid.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/ZelEditW0.h"

#include <cmath>
#include <vector>

namespace kvw2 {

void RatioToStr(QString& text, float x) {
    if (x <= -0.5f) {
        text = QStringLiteral("-"); // a check that was not made (-1)
    } else if (x < 0.001f) {
        text.clear();
    } else if (x <= 9.99f) {
        text = QString::asprintf("%4.2f", static_cast<double>(x));
        // The star follows the value, not the rounded text: 0.996 prints as "1.00" without one,
        // 1.0 as "1.00*".
        if (x >= 1.0f) text += QLatin1Char('*');
    } else {
        text = QStringLiteral("9.99*");
    }
}

void AngleToStr(QString& text, float x) {
    // No ratio (nothing deflects, or it was not computed) is no ratio, and
    // one beyond the table's reach is smaller than its last entry: neither
    // reads as the deflection of 1/9999 it is not.
    if (x < 0.1f) {
        text = QStringLiteral("-");
        return;
    }
    if (x > 9999.0f) {
        text = QStringLiteral("<1/9999");
        return;
    }
    // x is the denominator and is cut, not rounded: 1234.9 gives "1/1234". The star again tests x
    // itself, so 250.7 prints "1/250" without it.
    text = QStringLiteral("1/") + QString::number(static_cast<long long>(std::trunc(x)));
    if (x <= 250.0f) text += QLatin1Char('*');
}

void RealToStr3(QString& text, float x) {
    text = kv::RealToStr3(x);
}

void GetProgramTitle(bool japanese, QString& title, QString& cert1, QString& cert2) {
    title = japanese ? QStringLiteral("ケルヴェイン/W") : QStringLiteral("Kelvane/W");
    cert1.clear();
    cert2.clear();
}

// The numbers are those MakeReportHeader sets; any other, 0 for no reason included, gives an empty
// text.
QString ReportReasonText(int reason) {
    switch (reason) {
    case 1:
        return QStringLiteral("「最初から計算」が実行されていないため");
    case 2:
        return QStringLiteral("断面計算まで実行されていないため");
    case 3:
        return QStringLiteral("計算後にデータが変更されているため");
    case 5:
        return QStringLiteral("データに認定外となる内容が含まれているため");
    case 6:
        return QStringLiteral("認定版としての出力を行わないとされているため");
    default:
        return QString();
    }
}

void MakeReportHeader(bool certified, QString& header, QString& started, int& reason, QString& ended) {
    started.clear();
    ended.clear();
    reason = 0;
    QString title, cert1, cert2, version;
    GetProgramTitle(false, title, cert1, cert2);
    GetExeVersion(version);
    header = title + QStringLiteral(" Ver.") + version;
    auto stamps = [&] {
        started = QStringLiteral("計算開始 ") + kv::StampToStr(nCalcStartDate, nCalcStartTime);
        // A run without an end date shows its start only.
        if (nCalcEndDate > 0)
            ended = QStringLiteral("計算終了 ") + kv::StampToStr(nCalcEndDate, nCalcEndTime);
    };
    // Leaves before the checks below, so the reason is 6 whatever the state of the results.
    if (!certified) {
        if (!strProjectName.isEmpty()) header += QLatin1Char('/') + strProjectName;
        if (nCalcStartDate > 0 && bCalcFromStart > 0) stamps();
        reason = 6;
        return;
    }
    // The first failing test decides: missing stages hide later changes, and messages are looked
    // at only when everything is computed and unchanged.
    if (bCalcFromStart < 1) {
        reason = 1;
    } else if (!(bRsltPre && bRsltCalc && bRsltStr && bRsltMat)) {
        reason = 2;
    } else if (nModPre + nModCalc + nModStr + nModMat >= 1) {
        reason = 3;
    } else {
        // The classes the check list prints under 適用範囲外 (1 and 2, and 3,
        // the fatal ones); warnings (0) and notes (255) leave the header alone.
        for (int r = 1; r <= nMsg && r <= 100; ++r)
            if (const int cls = CheckMessageClass(MsgList[r][0]); cls >= 1 && cls <= 3) {
                reason = 5;
                break;
            }
    }
    // Overrides any reason found above, since without a start date no calculation is on record.
    if (nCalcStartDate == 0) reason = 1;
    if (reason != 0)
        header += QStringLiteral("/適用範囲外");
    else
        header += QLatin1Char('/') + cert1 + QLatin1Char('/') + cert2;
    header +=
        strProjectName.isEmpty() ? QStringLiteral("/工事名称：未指定") : QLatin1Char('/') + strProjectName;
    if (nCalcStartDate > 0) stamps();
}

bool CheckKaiOrder() {
    std::vector<uint8_t> kinds;
    // Takes the floors below the highest level index: JikuKaiNum[2] = 3 gives kinds 0 to 2.
    for (int f = 0; f < JikuKaiNum[2] && f < kMaxFloor; ++f) kinds.push_back(KaiKind[f][kKaiKindFloor]);
    return kv::CheckKaiOrder(kinds);
}

// SlabList goes in whole, not just up to nSlabList, and as a read-only view.
void RenumberSlabList() {
    kv::RenumberSlabList(SlabName, std::span<const SlabLoad>(SlabList.data(), SlabList.size()));
}

void ClearSlabList() {
    kv::ClearSlabList(SlabName, std::span<const SlabLoad>(SlabList.data(), SlabList.size()));
}

// A valid n picks its WallList2 row directly; otherwise, as with 0, the first WallList1 row whose
// item 0 equals key is taken.
bool GetWallBar(int key, int n, std::array<int, 7>& values) {
    values.fill(0);
    const std::array<int16_t, 9>* row = nullptr;
    if (n >= 1 && n <= nWallList2 && n < kWallList2Rows) {
        row = &WallList2[n];
    } else {
        for (int r = 1; r <= nWallList1 && r < kWallList1Rows; ++r)
            if (WallList1[r][0] == key) {
                row = &WallList1[r];
                break;
            }
    }
    if (row)
        for (int k = 0; k < 7; ++k) values[k] = (*row)[k + 1];
    // With no row found the zeros from the start make this false. Values 1, 3 and 4 are row items
    // 2, 4 and 5, as item 0 was skipped.
    return values[1] > 0 && values[3] > 0 && values[4] > 0;
}

void AdjustTextPos(int x, int y, int limit, int altY, bool toLeft, int count, int gap, int charWidth, int& tx,
                   int& ty) {
    // tx is the text's left edge. With limit 100 and w = 40, toLeft false, x = 50 gives tx = 60 at
    // altY, so the text ends at the limit; x = 70 with gap 2 gives 72 at y. toLeft mirrors this.
    const int w = count * charWidth;
    if (!toLeft) {
        if (x < limit - w) {
            tx = limit - w;
            ty = altY;
        } else {
            tx = x + gap;
            ty = y;
        }
    } else {
        if (x > limit + w) {
            tx = limit;
            ty = altY;
        } else {
            tx = x - gap - w;
            ty = y;
        }
    }
}

} // namespace kvw2
