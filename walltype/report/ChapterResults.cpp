// The calculated tables of the wall-type report: "5 準備計算" with the
// stiffness conditions (job 23), "6 応力解析" with the model, the mean shear
// stresses of the bearing walls and their inflection ratios (job 27), "8 壁量"
// (job 51) and the eccentricity tables (job 39).  The values come straight
// from the model and from the per-storey result rows: row r (1 and up)
// belongs to the storey below floor r and carries the name of floor r - 1.
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ResultChapters.h"
#include "walltype/report/TextChapters.h"

#include <cmath>

namespace kvw2 {

namespace {

// Items of a storey's result row.
constexpr int kRsltArea = 13;      // floor area of the wall quantity (m2)
constexpr int kRsltThickness = 14; // required wall thickness to (mm)
constexpr int kRsltLwo = 15;       // required wall quantity Lwo (mm/m2)
constexpr int kRsltLength = 16;    // sum of wall lengths, X then Y (mm)
constexpr int kRsltLw = 18;        // wall quantity Lw, X then Y (mm/m2)
constexpr int kRsltAlpha = 20;     // alpha, X then Y
constexpr int kRsltBeta = 22;      // beta
constexpr int kRsltFormula1 = 23;  // formula (1), X then Y
constexpr int kRsltFormula2 = 25;  // formula (2), X then Y
constexpr int kRsltAw = 27;        // sum of wall sections, X then Y (mm2)
constexpr int kRsltFormula3 = 29;  // formula (3), X then Y
constexpr int kRsltShear = 31;     // mean shear stress of the walls, X then Y (N/mm2)

// Storey kinds of KaiKind.
constexpr int kKindGeneral = 1;
constexpr int kKindPenthouse = 2;

double Rslt(int row, int item) {
    return static_cast<double>(FloorResult(row, item));
}

void SetTablePen(const TReportEngine& e, kv::TCanvas& canvas) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
}

QString DirectionTitle(int dir) {
    return dir == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向");
}

// Resumable by direction: the table of X, then Y when the remaining page
// holds one table more (else JobID 1 and -1); 1 when both are printed.
int PrintBothDirections(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0,
                        void (*table)(TReportEngine&, kv::TCanvas&, int, int, int, int, int&, int)) {
    for (int d = e.JobID; d <= 1; ++d) {
        y += Th;
        table(e, canvas, d, Tw, Th, LineSpace, y, x0);
        if (d == 0) {
            if (e.PrnBottom < y + LineSpace * (JikuKaiNum[2] + 3)) {
                e.JobID = 1;
                return -1;
            }
            y += LineSpace;
        }
    }
    return 1;
}

} // namespace

int PageOutStiffness(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    SetTablePen(e, canvas);
    e.PrnTitle(canvas, QStringLiteral("5 準備計算"), Tw, Th, y, x0, false, 0, 1);
    e.PrnTitle(canvas, QStringLiteral("5.1 剛性に関する計算条件"), Tw, Th, y, x0, false, 0, 2);
    e.PrnTitle(canvas, QStringLiteral("5.1.1 剛性に関する計算条件"), Tw, Th, y, x0, true, 1, 3);
    canvas.TextOut(x0 + 6 * Tw, y,
                   QStringLiteral("スラブによる大梁の曲げ剛性増大率 : ") +
                       (GlobalOpt[kOptSlabGain] != 0 ? QStringLiteral("略算による ( 片側1.5・両側2.0 )")
                                                          : QStringLiteral("考慮しない")));
    y += LineSpace;
    canvas.TextOut(x0 + 6 * Tw, y,
                   QStringLiteral("コシ･タレ壁による大梁の曲げ剛性増大率 : 断面積比により考慮する"));
    y += LineSpace;
    canvas.TextOut(x0 + 6 * Tw, y, QStringLiteral("耐力壁のせん断剛性 : 断面積に比例するものとする"));
    return 1;
}

int PageOutModel(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    SetTablePen(e, canvas);
    const int top = TopFloor();
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    e.PrnTitle(canvas, QStringLiteral("6 応力解析"), Tw, Th, y, x0, false, 0, 1);
    e.PrnTitle(canvas, QStringLiteral("6.1 架構モデル"), Tw, Th, y, x0, false, 0, 2);
    e.PrnTitle(canvas, QStringLiteral("6.1.1 建築物の規模・構造種別"), Tw, Th, y, x0, true, 1, 3);
    // The highest indices of the floor and axis tables, as they stand.
    at(6, QStringLiteral("階数 : %1 , X方向スパン数 : %2 , Y方向スパン数 : %3")
              .arg(JikuKaiNum[2])
              .arg(JikuKaiNum[0])
              .arg(JikuKaiNum[1]));
    y += LineSpace;
    at(6, QStringLiteral("構造種別 : 壁式鉄筋コンクリート造"));
    y += LineSpace;
    at(6, QStringLiteral("構造階高算出用の各階の標準梁せい(mm)"));
    for (int f = top; f >= 0; --f) {
        y += f == top ? 2 * Th : LineSpace;
        at(10, ChapterFloorName(f));
        at(18, kv::FormatInt("%4d", kv::Trunc(KaiLevel[static_cast<std::size_t>(f)] + 0.1)));
    }

    y += 2 * Th;
    e.PrnTitle(canvas, QStringLiteral("6.1.2 モデル化共通条件"), Tw, Th, y, x0, true, 1, 3);
    at(6, QStringLiteral("地震時の応力解析の方法 : 平均せん断応力度法による"));
    y += LineSpace;
    at(6, QStringLiteral("各階・各方向の耐力壁の平均せん断応力度(N/mm2)"));
    y += 2 * Th;
    at(18, QStringLiteral("X方向"));
    at(26, QStringLiteral("Y方向"));
    for (int r = top; r >= 1; --r) {
        y += LineSpace;
        at(10, ChapterFloorName(r - 1));
        // -1, not computed: a shear without walls to carry it (reported by
        // message 140, 141), or no design seismic force at all (every τ).
        for (int d = 0; d < 2; ++d) {
            const double tau = Rslt(r, kRsltShear + d);
            at(18 + 8 * d, tau < 0 ? QStringLiteral("    -") : kv::FormatFloat("%5.2f", tau));
        }
    }

    y += 2 * Th;
    at(6, QStringLiteral("各階・各方向の耐力壁の曲げ反曲点高比") +
              (GlobalOpt[kOptInflection] == 1 ? QStringLiteral(" : 直接入力による") : QString()));
    y += 2 * Th;
    at(18, QStringLiteral("X方向"));
    at(26, QStringLiteral("Y方向"));
    const bool given = GlobalOpt[kOptInflection] != 0;
    for (int f = top - 1; f >= 0; --f) {
        y += LineSpace;
        const auto& load = KaiLoad[static_cast<std::size_t>(f)];
        at(10, ChapterFloorName(f));
        at(18, given ? kv::FormatFloat("%5.3f", load[kLoadY0X] / 1000.0) : QStringLiteral("0.500"));
        at(26, given ? kv::FormatFloat("%5.3f", load[kLoadY0Y] / 1000.0) : QStringLiteral("0.500"));
    }
    return 1;
}

int PageOutWallQuantity(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y,
                        int x0) {
    SetTablePen(e, canvas);
    if (e.JobID == 0 && e.PrnDone == 0) {
        e.PrnTitle(canvas, QStringLiteral("8 壁量"), Tw, Th, y, x0, false, 0, 1);
        e.PrnTitle(canvas, QStringLiteral("8.1 壁量"), Tw, Th, y, x0, true, 0, 2);
        e.PrnTitle(canvas, QStringLiteral("壁量の集計結果"), Tw, Th, y, x0, false, 1, 0);
    }
    // The legend heads every page of the job, a continuation page too.
    const QString legend[5] = {
        QStringLiteral("Σlw(mm) : 耐力壁の長さの合計, 床面積(m2) : ") +
            (GlobalOpt[kOptFloorArea] != 0 ? QStringLiteral("直接入力による値")
                                           : QStringLiteral("自動計算による値")) +
            QStringLiteral(", Lw(mm/m2)：壁量"),
        QStringLiteral("to(mm) : 告示による必要壁厚, Lwo(mm/m2) : 告示による必要壁量, α･β：告示による値"),
        QStringLiteral("ΣAw(x100000mm2)：耐力壁の断面積の合計"),
        QStringLiteral("①式：Lw/(Lwo･α･β･Z)の値, ②式：Lw/(Lwo-50)の値") +
            QStringLiteral(", ③式：2.5ΣAw/(Z･W･Ai･β)の値"),
        QStringLiteral("①②③式の検定値は1.0以上を可とする"),
    };
    for (int k = 0; k < 5; ++k) {
        if (k > 0) y += LineSpace;
        canvas.TextOut(x0 + 4 * Tw, y, legend[k]);
    }
    return PrintBothDirections(e, canvas, Tw, Th, LineSpace, y, x0, &PrnWallQuantityDir);
}

void PrnWallQuantityDir(TReportEngine& e, kv::TCanvas& canvas, int dir, int Tw, int Th, int LineSpace, int& y,
                        int x0) {
    SetTablePen(e, canvas);
    const int d = dir == 0 ? 0 : 1;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    y += LineSpace;
    at(4, DirectionTitle(d));
    y += LineSpace;
    const int top = y;
    const int A = Th / 2;
    const int H = kv::Trunc(1.25 * Th);
    y += A;
    const std::pair<int, const char*> heads[] = {{4, "階"},   {11, "Σlw"}, {19, "床面積"}, {30, "Lw"},
                                                 {36, "to"},  {40, "Lwo"}, {46, "α"},      {52, "β"},
                                                 {58, "ΣAw"}, {66, "①式"}, {73, "②式"},    {80, "③式"}};
    for (const auto& [column, text] : heads) at(column, QString::fromUtf8(text));
    y += Th + A - H;
    for (int r = TopFloor(); r >= 1; --r) {
        y += H;
        const int kind = KaiKind[static_cast<std::size_t>(r - 1)][kKaiKindFloor];
        at(4, ChapterFloorName(r - 1));
        at(10, kv::FormatInt("%6d", kv::Round(Rslt(r, kRsltLength + d))));
        const QString aw = kv::FormatFloat("%7.2f", Rslt(r, kRsltAw + d) / 100000.0);
        if (kind == kKindPenthouse) {
            at(56, aw);
            continue;
        }
        at(17, kv::FormatFloat("%8.2f", Rslt(r, kRsltArea)));
        at(26, kv::FormatFloat("%7.1f", Rslt(r, kRsltLw + d)));
        at(34, kv::FormatInt("%4d", kv::Round(Rslt(r, kRsltThickness))));
        at(39, kv::FormatInt("%4d", kv::Round(Rslt(r, kRsltLwo))));
        at(44, kv::FormatFloat("%5.2f", Rslt(r, kRsltAlpha + d)));
        at(50, kv::FormatFloat("%5.2f", Rslt(r, kRsltBeta)));
        at(56, aw);
        at(64, kv::FormatFloat("%6.2f", Rslt(r, kRsltFormula1 + d)));
        at(71, kv::FormatFloat("%6.2f", Rslt(r, kRsltFormula2 + d)));
        // Formula (3) holds for the general storeys only.
        if (kind == kKindGeneral) at(78, kv::FormatFloat("%6.2f", Rslt(r, kRsltFormula3 + d)));
    }
    const int bottom = y + H;
    for (int rule : {top, top + H + A, bottom}) ChapterRule(canvas, x0 + 3 * Tw, rule, x0 + 85 * Tw, rule);
    for (int column : {3, 10, 17, 26, 34, 39, 44, 50, 56, 64, 71, 78, 85})
        ChapterRule(canvas, x0 + column * Tw, top, x0 + column * Tw, bottom);
}

int PageOutEccentricity(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y,
                        int x0) {
    SetTablePen(e, canvas);
    if (e.JobID == 0 && e.PrnDone == 0)
        e.PrnTitle(canvas, QStringLiteral("偏心率（参考値）"), Tw, Th, y, x0, false, 1, 0);
    return PrintBothDirections(e, canvas, Tw, Th, LineSpace, y, x0, &PrnEccentricityDir);
}

void PrnEccentricityDir(TReportEngine& e, kv::TCanvas& canvas, int dir, int Tw, int Th, int LineSpace, int& y,
                        int x0) {
    SetTablePen(e, canvas);
    const int d = dir == 0 ? 0 : 1;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y, text); };
    y += LineSpace;
    at(4, DirectionTitle(d));
    at(48, QStringLiteral("単位 mm"));
    y += LineSpace;
    const int top = y;
    const int A = Th / 2;
    const int H = kv::Trunc(1.25 * Th);
    y += A;
    at(4, QStringLiteral("階"));
    const char* const heads[2][5] = {{"gy", "ly", "ey", "rex", "Rex"}, {"gx", "lx", "ex", "rey", "Rey"}};
    const int headColumns[5] = {13, 23, 33, 42, 51};
    for (int k = 0; k < 5; ++k) at(headColumns[k], QString::fromLatin1(heads[d][k]));
    const int band = top + A + H;
    y += Th + A - H;
    // X: the centres' y and the elastic radius about X; Y: their x.
    const int g = d == 0 ? 37 : 36, l = d == 0 ? 39 : 38, re = 44 + d, ratio = 46 + d;
    for (int r = TopFloor(); r >= 1; --r) {
        y += H;
        at(4, ChapterFloorName(r - 1));
        at(9, kv::FormatInt("%9d", kv::Round(Rslt(r, g))));
        // A ratio of -1 was not computed (no walls in the direction, or
        // none with weight): its centre, eccentricity and radius neither.
        if (Rslt(r, ratio) < 0) {
            for (int column : {27, 36, 46, 54}) at(column, QStringLiteral("-"));
            continue;
        }
        at(19, kv::FormatInt("%9d", kv::Round(Rslt(r, l))));
        at(30, kv::FormatInt("%7d", kv::Round(std::fabs(Rslt(r, g) - Rslt(r, l)))));
        at(38, kv::FormatInt("%9d", kv::Round(Rslt(r, re))));
        at(48, kv::FormatFloat("%7.3f", Rslt(r, ratio)));
    }
    const int bottom = y + H;
    for (int rule : {top, band, bottom}) ChapterRule(canvas, x0 + 3 * Tw, rule, x0 + 56 * Tw, rule);
    for (int column : {3, 9, 19, 29, 38, 48, 56})
        ChapterRule(canvas, x0 + column * Tw, top, x0 + column * Tw, bottom);
    y += LineSpace;
}

void RegisterResultChapters(TReportEngine& e) {
    auto writer = [&e](int (*w)(TReportEngine&, kv::TCanvas&, int, int, int, int&, int)) {
        return [&e, w](kv::TCanvas& c, int, int x0, int Tw, int Th, int L, int& y0) {
            return w(e, c, Tw, Th, L, y0, x0);
        };
    };
    e.JobWriters[9] = writer(&PageOutUsage);
    e.JobWriters[23] = writer(&PageOutStiffness);
    e.JobWriters[27] = writer(&PageOutModel);
    e.JobWriters[39] = writer(&PageOutEccentricity);
    e.JobWriters[51] = writer(&PageOutWallQuantity);
}

} // namespace kvw2
