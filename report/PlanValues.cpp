/*
 * Turns plain numbers and load records into the short texts written on the plans, and holds a few
 * small calculations that belong to them. The functions place nothing on the page; an empty string
 * tells the caller that there is nothing to write. Several of them treat a value of 0.1 or less as
 * absent, so rounding noise does not show up as a zero. PlanLoadLabelOf looks up a shared list
 * entry and leaves its wording to PlanLoadLabel.
 */
#include "report/PlanValues.h"
#include "model/Formats.h"

#include "common/TextNumbers.h"
#include "platform/Text.h"

#include <cmath>

namespace kv6 {

QString PlanMoveText(int dx, int dy, int dz) {
    return QStringLiteral("( %1, %2, %3 )").arg(dx).arg(dy).arg(dz);
}

QString PlanLoadLabel(const BeamLoad& load, int arrow, bool withComment) {
    if (load.UserNum < 1) return {};
    static const char* const kArrows[4] = {"→", "←", "↑", "↓"};
    QString t = QString::number(load.UserNum);
    if (arrow >= 0 && arrow < 4) t += QString::fromUtf8(kArrows[arrow]);
    const QString comment = load.Comment.trimmed();
    if (withComment && !comment.isEmpty()) t += QStringLiteral(":") + comment;
    return QStringLiteral("<") + t + QStringLiteral(">");
}

QString PlanLoadLabelOf(int entry, int arrow, bool withComment) {
    // The count and the real size of MemberLoad are both tested, as the count alone does not keep
    // the index inside the container.
    if (entry < 0 || entry > nMemberLoad || entry >= static_cast<int>(MemberLoad.size())) return {};
    return PlanLoadLabel(MemberLoad[entry], arrow, withComment);
}

QString PlanTipLoadText(int tipLoad) {
    return QStringLiteral("(") + kv::FloatToStr(tipLoad / 100.0) + QStringLiteral(")");
}

QString PlanCutToWidth(const QString& text, int x, int right, int charWidth) {
    if (charWidth <= 0) return text;
    // Whole characters only: x 100, right 155 and width 10 give 5. The test for n <= 0 is needed
    // because QString::left returns the entire text for a negative length.
    const int n = (right - x) / charWidth;
    return n <= 0 ? QString() : text.left(n);
}

QStringList PlanWeightLines(float gathered, float accumulated) {
    QString a = kv::RealToIntStr(gathered), b = kv::RealToIntStr(accumulated);
    int len = 0;
    kv::AlignTexts(a, b, len);
    return {QStringLiteral(" ") + a, QStringLiteral("(") + b + QStringLiteral(")")};
}

QString PlanSeismicWeightText(float longTerm, float snow, float seismic, int snowOption, int longFactor,
                              int shortFactor) {
    // With longTerm 500, snow 100 and factors 70 and 35 the result is 500 - 70 + 35 = 465.
    if (snow > 0.1f && snowOption > 1)
        return kv::RealToIntStr(longTerm - snow * longFactor / 100.0f + snow * shortFactor / 100.0f);
    return kv::RealToIntStr(seismic);
}

QString PlanAxialText(float force, float share) {
    QString t = kv::RealToIntStr(force);
    if (std::fabs(share) > 0.1f) t += QStringLiteral("(") + kv::RealToIntStr(share) + QStringLiteral(")");
    return t;
}

QString PlanStiffText(float stiffness) {
    return kv::FormatFloat("%8.1f", stiffness * 0.1).trimmed();
}

QStringList PlanDisplacementLines(const NodeWorkRecord& w) {
    QStringList lines;
    for (int k = 0; k < 3; ++k) {
        // Line k reads three values from index 5 + 3k, so the lines take 5-7, 8-10 and 11-13.
        auto v = [&](int i) { return kv::FormatFloat("%6.1f", w[5 + 3 * k + i] * 10.0); };
        lines << QStringLiteral("(") + v(0) + QStringLiteral(",") + v(1) + QStringLiteral(",") + v(2) +
                     QStringLiteral(" )");
    }
    return lines;
}

QString PlanDriftText(float denominator) {
    return denominator > 0.1f ? QStringLiteral("1/") + QString::number(DriftDenominator(denominator)) : QString();
}

QString PlanWholeArea(double area) {
    return kv::FormatInt("%8d", kv::Round(area)).trimmed();
}

QString PlanWallAreaText(float aw, float aw2) {
    QString t;
    if (aw > 0.1f) t = PlanWholeArea(aw);
    if (aw2 > 0.1f) t += QStringLiteral("(") + PlanWholeArea(aw2) + QStringLiteral(")");
    return t;
}

double PlanSubWallArea(double lengthMm, int thickMm) {
    // 2000 mm x 150 mm gives 3000 cm2; the -1 is a marker, not an area.
    return lengthMm >= 100 ? lengthMm * thickMm * 0.01 : -1;
}

QString PlanSubWallWeightText(int kind, int thickMm, float unitWeight, int finish, int start, int length) {
    const double w = thickMm * unitWeight / 1000.0 + finish / 1000.0;
    const QString where = kind == 2 ? QStringLiteral("全長")
                                    : QString::number(start) + QStringLiteral("-") + QString::number(length);
    return QStringLiteral("( ") + kv::FormatFloat("%6.2f", w).trimmed() + QStringLiteral(":") + where +
           QStringLiteral(" )");
}

bool PlanSecondCentre(float x1, float y1, float x2, float y2) {
    // Each axis is tested alone, so 0.08 off in both does not count.
    return std::fabs(x2 - x1) > 0.1f || std::fabs(y2 - y1) > 0.1f;
}

} // namespace kv6
