/*
 * Builds the header line of the calculation report and the reason why a certified header is
 * withheld. MakeReportHeader joins title, version, certification numbers and project name, asks
 * CertifiedReason how the calculation stands, and turns the resulting code into text with
 * ReportHeaderReasonText. The code reads the model globals (result flags, change counters, options
 * and the message list) without changing them, so an answer holds for the moment of the call.
 */
#include "model/ReportHeader.h"

#include "model/CheckMessages.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/Version.h"

namespace kv6 {

namespace {

// Placeholders of the program's evaluation and certification numbers, the
// same for steel, RC and SRC buildings.
const QString kCertNo1 = QStringLiteral("TPRG-XXXX");
const QString kCertNo2 = QStringLiteral("BCJ基評-XXXX");

constexpr int kGeneralFloor = 1;
constexpr int kFramingSRC = 2;

// A result is current when its run is done and no change has been counted since.
bool Current(bool done, int32_t changes) {
    return done && changes <= 0;
}

// Messages are numbered from 1, so entry 0 is not looked at. The second bound keeps a count above
// the list size from reading past the end.
bool HasOutOfScopeMessage() {
    for (int i = 1; i <= nMsg && i < kMsgListCount; ++i)
        if (CheckMessageClass(MsgList[i].Code) > CheckClassWarning) return true;
    return false;
}

// The first test that fails names the reason: with bRsltMat false and nModCalc at 1 the answer is
// kHeaderNotDesigned, not kHeaderChanged.
int CertifiedReason() {
    if (!bRsltPre || !bRsltCalc || !bRsltStr || !bRsltMat) return kHeaderNotDesigned;
    if (nModPre + nModCalc + nModStr + nModMat > 0) return kHeaderChanged;
    const bool route3 = GlobalOpt[kOptRouteX] == kRoute3 || GlobalOpt[kOptRouteY] == kRoute3;
    if (route3 && !Current(bRsltEx, nModEx)) return kHeaderNoUltimate;
    if (HasOutOfScopeMessage()) return kHeaderOutOfScope;
    return kHeaderCertified;
}

} // namespace

QString ReportHeaderReasonText(int reason) {
    switch (reason) {
    case kHeaderNotFromStart:
        return QStringLiteral("「最初から計算」が実行されていないため");
    case kHeaderNotDesigned:
        return QStringLiteral("断面計算まで実行されていないため");
    case kHeaderChanged:
        return QStringLiteral("計算後にデータが変更されているため");
    case kHeaderNoUltimate:
        return QStringLiteral("保有水平耐力の計算が実行されていないため");
    case kHeaderOutOfScope:
        return QStringLiteral("データに認定外となる内容が含まれているため");
    case kHeaderNotAsked:
        return QStringLiteral("認定版としての出力を行わないとされているため");
    default:
        return QString();
    }
}

void GetProgramTitle(bool japanese, QString& title, QString& certNo1, QString& certNo2) {
    title = japanese ? QStringLiteral("ケルヴェイン") : QStringLiteral("Kelvane");
    certNo1.clear();
    certNo2.clear();
    for (int f = 0; f < JikuKaiNum[2] && f < kMaxFloor; ++f) {
        if (KaiKind[f][kKaiKindFloor] != kGeneralFloor) continue;
        if (KaiKind[f][kKaiKindFraming] <= kFramingSRC) {
            certNo1 = kCertNo1;
            certNo2 = kCertNo2;
        }
        // The lowest general floor settles the answer. With another framing there the numbers stay
        // empty and higher floors are not consulted.
        return;
    }
}

void MakeReportHeader(bool certified, QString& header, QString& startText, QString& endText, QString& reason,
                      int* reasonCode) {
    startText.clear();
    endText.clear();
    reason.clear();
    QString title, certNo1, certNo2, version;
    GetProgramTitle(false, title, certNo1, certNo2);
    kv::GetExeVersion(version);
    header = title + QStringLiteral(" Ver.") + version;

    const auto stamps = [&] {
        if (nCalcStartDate > 0)
            startText = QStringLiteral("計算開始 ") + StampToStr(nCalcStartDate, nCalcStartTime);
        if (nCalcEndDate > 0) endText = QStringLiteral("計算終了 ") + StampToStr(nCalcEndDate, nCalcEndTime);
    };

    int code = kHeaderNotAsked;
    if (!certified) {
        if (!strProjectName.isEmpty()) header += QLatin1Char('/') + strProjectName;
        if (nCalcStartDate > 0 && nReCalcMark > 0) stamps();
    } else if (nReCalcMark <= 0) {
        code = kHeaderNotFromStart;
    } else {
        code = CertifiedReason();
        // A missing start date overrides whatever CertifiedReason answered, so a header without a
        // recorded start is never certified.
        if (nCalcStartDate == 0) code = kHeaderNotFromStart;
        if (code == kHeaderCertified)
            header += QLatin1Char('/') + certNo1 + QLatin1Char('/') + certNo2;
        else
            header += QStringLiteral("/適用範囲外");
        header += strProjectName.isEmpty() ? QStringLiteral("/工事名称：未指定")
                                           : QLatin1Char('/') + strProjectName;
        stamps();
    }
    reason = ReportHeaderReasonText(code);
    if (reasonCode) *reasonCode = code;
}

} // namespace kv6
