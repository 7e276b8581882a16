// The exposed column-base pages of the section-check chapter (job 79): the
// heading and the legend with the sketch of the five-point strength line,
// the strength lines of the exposed column-base list, then one block per
// base with its stresses, short-term checks, ultimate checks and the
// judgement of the full-strength connection.
#include "report/SectionCheckBase.h"

#include "model/CalcRoute.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <QPolygon>
#include <QStringList>
#include <algorithm>
#include <array>

namespace kv6 {

namespace {

constexpr int kBaseJob = 79;
constexpr int kBaseFile = 80;
constexpr int kBaseRows = 20, kBaseWidth = 92;
// MatOpt items: the ultimate check and the full-strength connection.
constexpr int kBaseUltimateOpt = 110, kBaseConnectionOpt = 111;
// BaseList Data items: own weak-axis line, strengths entered, in use.
constexpr int kBaseWeakAxis = 0, kBaseDirect = 11, kBaseInUse = 13;

const QStringList& BaseLegendLines() {
    static const QStringList t{
        "部材位置  : 通り名/階名/軸名",
        "NL (kN)   : 長期の軸力",
        "ML (kN･m) : 長期の曲げモーメント",
        "QL (kN)   : 長期のせん断力",
        "NE (kN)   : 地震時の軸力",
        "ME (kN･m) : 地震時の曲げモーメント",
        "ME'(kN･m) : 地震時の設計曲げモーメント ( フェイス位置の値 )",
        "QE (kN)   : 地震時のせん断力",
        "NS (kN)   : 短期の軸力",
        "MS (kN･m) : 短期の設計曲げモーメント",
        "Ma (kN･m) : 短期の許容曲げモーメント",
        "QS (kN･m) : 短期の設計せん断力",
        "Qa (kN･m) : 短期の許容せん断力",
        "N1..N5 (kN)   : 耐力線の各点の軸力 ( 下図参照 )",
        "M1..M5 (kN･m) : 耐力線の各点の曲げモーメント ( 下図参照 )",
        "以下は終局時の検討・保有耐力接合部の判定時に使用される値",
        "Nd (kN)   : 終局曲げ耐力算定時の軸力 ( = NL + γ･NE )",
        "Mu (kN･m) : 柱脚の終局曲げ耐力",
        "Md (kN)   : 柱脚検定用の曲げモーメント ( = ML + γ･ME )",
        "Qu (kN･m) : 柱脚の終局せん断耐力",
        "Qd (kN)   : 柱脚検定用のせん断力 ( = QL + γ･QE )",
        "γ : 地震時の軸力・せん断力の割増率",
        "α : 全塑性曲げモーメントの割増率",
        "Mp (kN･m) : 柱部材の全塑性曲げモーメント",
    };
    return t;
}

void BaseGothic(kv::TCanvas& canvas, bool on) {
    TPrintForm::SetPrnFontName(canvas, on ? 1 : 0);
}

// The check of direction d is made: route value 2 or more and the setting.
bool BaseCheckMade(int d, int item) {
    return MatRoute(d) >= 2 && MatOpt[static_cast<std::size_t>(item)] > 0;
}
QString BaseDoneText(bool made) {
    return made ? QStringLiteral("行う") : QStringLiteral("行わない");
}

// Number texts of the block: "%6d" for a group's first value, "%5d" for
// the others; a value the section program did not compute gives 未計算 in
// the six places and "-" in the five, the columns kept in place.
QString BaseV6(float v) {
    return kentei::FieldInt("%6d", 6, v);
}
QString BaseV5(float v) {
    return kentei::FieldInt("%5d", 5, v);
}
QString BaseSign(float a, float b) {
    if (kentei::NotComputed(a) || kentei::NotComputed(b)) return QStringLiteral("   ");
    return a > b ? QStringLiteral(" > ") : QStringLiteral(" < ");
}
QString BaseFactor(double v) {
    return kentei::Real("%6.2f", v).trimmed();
}

// The column section with its grade: square tube and circular pipe with
// their tube and pipe grade names, an H-shape with its strong axis.
QString BaseShape(const TMatBaseRec& r) {
    std::array<int, 5> dims{};
    for (int k = 0; k < 5; ++k)
        dims[static_cast<std::size_t>(k)] = kv::Trunc(10.0 * r.Sec[static_cast<std::size_t>(k)] + 0.1);
    const int kind = r.K[0], g = r.K[2];
    QString s, grade = kentei::SteelGradeName(g), axis;
    if (kind == 4) {
        TCellGrid::GetShapeStrBox(dims, s);
        if (g == 0) grade = QStringLiteral("STKR400");
        if (g == 2) grade = QStringLiteral("STKR490");
    } else if (kind == 5) {
        TCellGrid::GetShapeStrPipe(dims, s);
        if (g == 0) grade = QStringLiteral("STK400");
        if (g == 2) grade = QStringLiteral("STK490");
    } else {
        TCellGrid::GetShapeStrH(dims, 1, s);
        axis = r.K[1] != 0 ? QStringLiteral(" (強軸方向 Y)") : QStringLiteral(" (強軸方向 X)");
    }
    return s + QStringLiteral("(") + grade + QStringLiteral(")") + axis;
}

// The ten values N1, M1 .. N5, M5 of one axis (0 strong, 1 weak) of a
// strength line.
QString BaseLineValues(const std::array<std::array<float, 4>, 5>& res, int axis) {
    QString t;
    for (const auto& p : res)
        for (int i = 0; i < 2; ++i) t += kentei::Int("%7d", p[static_cast<std::size_t>(2 * axis + i)]);
    return t;
}

// Height of one strength-line entry: the gap, the title, the head, two
// rows of the strong axis and one or two of the weak axis.
int BaseEntryHeight(const BaseSection& b, int LineSpace, int Th) {
    return 2 * Th + (b.Data[kBaseWeakAxis] != 0 ? 5 : 4) * LineSpace;
}

int BaseListLast() {
    return std::min<int>(nBaseList, static_cast<int>(BaseList.size()) - 1);
}

} // namespace

int BaseLegendHeight(int LineSpace, int Th) {
    // Title and 24 lines, the sentence two rows down, the sketch down to
    // 21 rows below the sentence, the two settings lines.
    return static_cast<int>(BaseLegendLines().size()) * LineSpace + 2 * Th + 21 * Th + LineSpace + Th;
}

void PrnBaseLegend(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    const int x = x0 + 4 * Tw;
    BaseGothic(canvas, true);
    canvas.TextOut(x, y0, QStringLiteral("記号の説明"));
    BaseGothic(canvas, false);
    for (const QString& l : BaseLegendLines()) {
        y0 += LineSpace;
        canvas.TextOut(x, y0, l);
    }
    y0 += 2 * Th;
    canvas.TextOut(x, y0, QStringLiteral("露出柱脚の耐力線は短期・終局時とも下図に示すような5点で表わす"));

    // The sketch in the small font: the axes, the five points joined by
    // straight lines, a circle at each and its label.
    const int top = y0;
    const QPoint O(x0 + 16 * Tw, top + 13 * Th);
    int sh = 0, sw = 0;
    form.SetPrnFont(canvas, 1, sh, sw);
    const int w = canvas.TextWidth(QStringLiteral("0")), h = canvas.TextHeight(QStringLiteral("0"));
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = form.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    canvas.MoveTo(O.x(), top + 3 * Th);
    canvas.LineTo(O.x(), O.y() + 6 * Th);
    canvas.MoveTo(O.x() - 2 * Tw, O.y());
    canvas.LineTo(O.x() + 24 * Tw, O.y());
    canvas.TextOut(O.x() - w / 2, O.y() - 10 * Th - h - 4, QStringLiteral("N"));
    canvas.TextOut(O.x() + 25 * Tw, O.y() - h / 2, QStringLiteral("M"));
    const std::array<QPoint, 5> P = {O + QPoint(0, 4 * Th), O + QPoint(8 * Tw, 2 * Th), O + QPoint(20 * Tw, -2 * Th),
                                     O + QPoint(8 * Tw, -6 * Th), O + QPoint(0, -8 * Th)};
    QPolygon line;
    for (const QPoint& p : P) line << p;
    canvas.Polyline(line);
    const int r = Tw / 2;
    for (int j = 0; j < 5; ++j) {
        const QPoint p = P[static_cast<std::size_t>(j)];
        canvas.Ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
        const int ty = j < 3 ? p.y() + r : p.y() - r - h;
        canvas.TextOut(p.x() + r + 4, ty, QStringLiteral("( M%1, N%1 )").arg(j + 1));
    }
    y0 = O.y() + 8 * Th;
    form.SetPrnFont(canvas, 0, sh, sw);

    canvas.TextOut(x, y0,
                   QStringLiteral("露出柱脚の終局時の検討（設計応力の割増しによる）  X方向 : ") +
                       BaseDoneText(BaseCheckMade(0, kBaseUltimateOpt)) + QStringLiteral(", Y方向 : ") +
                       BaseDoneText(BaseCheckMade(1, kBaseUltimateOpt)));
    y0 += LineSpace;
    canvas.TextOut(x, y0,
                   QStringLiteral("露出柱脚の保有耐力接合部の判定  X方向 : ") +
                       BaseDoneText(BaseCheckMade(0, kBaseConnectionOpt)) + QStringLiteral(", Y方向 : ") +
                       BaseDoneText(BaseCheckMade(1, kBaseConnectionOpt)));
    y0 += LineSpace;
}

int PrnBaseStrengthLines(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                         int from) {
    BaseGothic(canvas, true);
    canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("各露出柱脚リストの耐力線の値"));
    BaseGothic(canvas, false);
    y0 += Th;
    const int last = BaseListLast();
    bool any = false;
    for (int k = std::max(from, 1); k <= last; ++k) {
        const BaseSection& b = BaseList[static_cast<std::size_t>(k)];
        if (b.Data[kBaseInUse] == 0) continue;
        // An entry that does not fit goes on the next page, unless none
        // stands on this page yet.
        if (any && y0 + BaseEntryHeight(b, LineSpace, Th) + Th > form.PrnBottom) return k;
        any = true;
        y0 += 2 * Th;
        QString title = QStringLiteral("露出柱脚リスト番号 ") + QString::number(k) + QStringLiteral(" ( ") + b.Comment +
                        QStringLiteral(" )");
        if (b.Data[kBaseDirect] == 1) title += QStringLiteral("： 耐力は直接入力による");
        canvas.TextOut(x0 + 4 * Tw, y0, title);
        y0 += LineSpace;
        canvas.TextOut(x0 + 26 * Tw, y0,
                       QStringLiteral("N1     M1     N2     M2     N3     M3     N4     M4     N5     M5"));
        const auto rows = [&](const QString& head, int axis) {
            y0 += LineSpace;
            canvas.TextOut(x0 + 4 * Tw, y0, head);
            canvas.TextOut(x0 + 14 * Tw, y0, QStringLiteral("短期"));
            canvas.TextOut(x0 + 21 * Tw, y0, BaseLineValues(b.Res1, axis));
            y0 += LineSpace;
            canvas.TextOut(x0 + 14 * Tw, y0, QStringLiteral("終局時"));
            canvas.TextOut(x0 + 21 * Tw, y0, BaseLineValues(b.Res2, axis));
        };
        rows(QStringLiteral("強軸方向"), 0);
        if (b.Data[kBaseWeakAxis] != 0) {
            rows(QStringLiteral("弱軸方向"), 1);
        } else {
            y0 += LineSpace;
            canvas.TextOut(x0 + 4 * Tw, y0, QStringLiteral("弱軸方向：強軸方向に同じ"));
        }
    }
    return -1;
}

void PrnBaseDetail(const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows, int width, int y0,
                   TKenteiFiles& files) {
    const TMatBaseRec r = kentei::ResultRecord<TMatBaseRec>(files.Record(n));
    const auto text = [&](int row, int col, const QString& t) {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    };
    const auto A = [&](int i) { return r.A[static_cast<std::size_t>(i)]; };
    const auto T = [&](int i) { return r.T[static_cast<std::size_t>(i)]; };
    const auto K = [&](int i) { return static_cast<int>(r.K[static_cast<std::size_t>(i)]); };

    text(0, 2, kentei::MemberName(r.Head));
    text(1, 2, QStringLiteral("柱断面 : ") + BaseShape(r) + QStringLiteral(", 露出柱脚リスト番号 : ") +
                   QString::number(K(3)));
    for (int d = 0; d < 2; ++d) {
        const int a = 6 * d; // ML, QL, NE, ME, ME', QE of the direction from A[1 + a]
        const int row = 2 + 2 * d;
        text(row, 2, d == 0 ? QStringLiteral("X方向の応力") : QStringLiteral("Y方向の応力"));
        text(row, 15, QStringLiteral("常時"));
        text(row, 24, QStringLiteral("NL =") + BaseV6(A(0)) + QStringLiteral(", ML =") + BaseV5(A(1 + a)) +
                          QStringLiteral(", QL =") + BaseV5(A(2 + a)));
        text(row + 1, 15, QStringLiteral("地震時"));
        text(row + 1, 24,
             QStringLiteral("NE =") + BaseV6(A(3 + a)) + QStringLiteral(", ME =") + BaseV5(A(4 + a)) +
                 QStringLiteral(", QE =") + BaseV5(A(6 + a)) + QStringLiteral(", ME' =") + BaseV5(A(5 + a)) +
                 QStringLiteral(" ( 応力割増率") +
                 kentei::Real("%5.2f", static_cast<double>(A(60 + d)) * A(62 + d)) + QStringLiteral(" )"));
    }
    text(6, 2, QStringLiteral("短期の検定"));
    static const std::array<const char*, 4> kCase = {"X方向正荷重", "X方向負荷重", "Y方向正荷重", "Y方向負荷重"};
    for (int c = 0; c < 4; ++c) {
        const int t = 5 * c;
        text(7 + c, 4, QString::fromUtf8(kCase[static_cast<std::size_t>(c)]));
        text(7 + c, 17,
             QStringLiteral("NS =") + BaseV6(T(t)) + QStringLiteral(", Ma =") + BaseV5(T(t + 1)) +
                 BaseSign(T(t + 1), T(t + 2)) + QStringLiteral("MS =") + BaseV5(T(t + 2)) +
                 QStringLiteral(", Qa =") + BaseV5(T(t + 3)) + BaseSign(T(t + 3), T(t + 4)) +
                 QStringLiteral("QS =") + BaseV5(T(t + 4)));
    }
    text(11, 2, QStringLiteral("終局時の検定"));
    int row = 12;
    for (int d = 0; d < 2; ++d) {
        const QString dir = d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向");
        if (K(4 + d) == 0) {
            text(row++, 4, dir + QStringLiteral(": 行わない"));
            continue;
        }
        for (int s = 0; s < 2; ++s) {
            const int t = 20 + 10 * d + 5 * s;
            text(row, 4, dir + (s == 0 ? QStringLiteral("正荷重") : QStringLiteral("負荷重")));
            text(row, 17,
                 QStringLiteral("Nd =") + BaseV6(T(t)) + QStringLiteral(", Mu =") + BaseV5(T(t + 1)) +
                     BaseSign(T(t + 1), T(t + 2)) + QStringLiteral("Md =") + BaseV5(T(t + 2)) +
                     QStringLiteral(", Qu =") + BaseV5(T(t + 3)) + BaseSign(T(t + 3), T(t + 4)) +
                     QStringLiteral("Qd =") + BaseV5(T(t + 4)) + QStringLiteral(" ( γ = ") +
                     BaseFactor(A(13 + d)) + QStringLiteral(" )"));
            ++row;
        }
    }
    text(row++, 2, QStringLiteral("保有耐力接合部の判定"));
    for (int d = 0; d < 2; ++d, ++row) {
        const QString dir = d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向");
        if (K(8 + d) == 0) {
            text(row, 4, dir + QStringLiteral(" : 行わない"));
            continue;
        }
        // Of the two triples (Mp, α･Mp, Mu) the one with the smaller margin
        // Mu / α･Mp, when both have an α･Mp.
        int t = 46 + 6 * d;
        const float a1 = T(t + 1), a2 = T(t + 4);
        if (a1 > 0.1f && a2 > 0.1f && T(t + 2) / a1 > T(t + 5) / a2) t += 3;
        const float mp = T(t), amp = T(t + 1), mu = T(t + 2);
        text(row, 4, dir);
        text(row, 11,
             QStringLiteral("Mu =") + BaseV5(mu) + BaseSign(mu, amp) +
                 QStringLiteral("α･Mp =") + BaseV5(amp) + QStringLiteral(" ( α = ") + BaseFactor(A(15 + d)) +
                 QStringLiteral(", Mp =") + BaseV5(mp) + QStringLiteral(" )"));
    }
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
}

int PageOutBaseKentei(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    kentei::KenteiPen(form, canvas);
    if (form.JobID == 0) {
        const bool data = form.nPrnJob[kBaseJob][0] != 0;
        // The headings and the legend begin the next page together when
        // they do not fit below what this page already holds.
        if (data) {
            const int need = (bPrnStandard ? 2 * Th : 0) + 2 * Th + BaseLegendHeight(LineSpace, Th);
            if (y0 > form.PrnTop && y0 + need > form.PrnBottom) return -1;
        }
        form.PrnTitle(canvas, QStringLiteral("7.10 柱脚の断面検定表"), 2, 0, 1, x0, y0, Th, Tw);
        if (!data) {
            canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
            y0 += 2 * Th;
            return 1;
        }
        form.PrnTitle(canvas, QStringLiteral("露出柱脚の断面計算詳細"), 0, 1, 0, x0, y0, Th, Tw);
        PrnBaseLegend(form, canvas, x0, y0, LineSpace, Th, Tw);
        form.JobID = 1;
        form.PrnDone = 0;
        return -1;
    }
    if (form.JobID == 1) {
        const int next = PrnBaseStrengthLines(form, canvas, x0, y0, LineSpace, Th, Tw, form.PrnDone + 1);
        if (next >= 0) {
            form.PrnDone = static_cast<int16_t>(next - 1);
            return -1;
        }
        form.JobID = 2;
        form.PrnDone = 0;
        return -1;
    }
    const int count = nW80Num;
    if (count <= 0) return 1;
    TKenteiFiles files(kBaseFile, 0, TMatBaseRec::kBytes, count);
    return kentei::KenteiBlocks(form, y0, Th, Tw, kBaseRows, count, [&](const TCellGrid& grid, int n) {
        PrnBaseDetail(grid, canvas, x0 + 4 * Tw, n, kBaseRows, kBaseWidth, y0, files);
    });
}

} // namespace kv6
