// Job 27, "5.1 剛性に関する計算条件", and job 35, "6.1 架構モデル": how the
// building is modelled; with the text blocks they share (PageOutModelCond)
// and the two tables the seismic chapter prints inside "4.6 地震力"
// (PageOutTwinForce, PageOutShearAdd).
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kv6 {

namespace {

// Nearest integer, halves to even; the nearest end beyond the integers.
int ModelRound(double v) {
    // NaN and both infinities give 0; only finite values are held at the ends of the range.
    if (!std::isfinite(v)) return 0;
    // Follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    // Compared as doubles before the cast, because converting a double outside the range of int is
    // undefined.
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// The format must hold exactly one floating-point conversion. Whole numbers go through ModelInt,
// since variable arguments are not converted to suit the format.
QString ModelFmt(const char* format, double v) {
    return QString::asprintf(format, v);
}
QString ModelInt(const char* format, int v) {
    return QString::asprintf(format, v);
}

// The name is returned untrimmed, unlike that of ModelAxisName, so a caller that builds a sentence
// trims it itself.
QString ModelFloorName(int f) {
    return f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<size_t>(kFloorNameBase + f)] : QString();
}

// Name of axis i of direction d (0 X, 1 Y); empty outside the axes.
QString ModelAxisName(int d, int i) {
    if (i < 0 || i >= kMaxAxis) return {};
    // X names start at index 0 and Y names at kYAxisNameBase of the same array.
    return JikuKaiName[static_cast<size_t>((d == 0 ? 0 : kYAxisNameBase) + i)].trimmed();
}

// Member counts of the load calculation.
int CountSteelGirders() {
    return DesignOptA[kDesSteelBeams];
}
int CountRCColumns() {
    return DesignOptA[kDesRCColumns];
}
int CountSRCColumns() {
    return DesignOptA[kDesSRCColumns];
}
// Shear wall panels whose two boundary columns are not both SRC; the
// panels between two SRC columns are counted apart and not taken here.
int CountShearWalls() {
    return DesignOptA[kDesRCWalls];
}
int CountBraces() {
    return DesignOptA[kDesBraces];
}

// Lines of the modelling conditions (PageOutModelCond mode 0).
int ModelCondLines() {
    // Has to agree with mode 0 of PageOutModelCond: seven lines are always written there, one more
    // for braces, two for shear walls in either wall model, and one for the twin tower range, so 7
    // to 11. PageOutFrameModel reserves its space from this number; a line added there must be
    // counted here.
    int n = 7;
    if (CountBraces() > 0) ++n;
    if (CountShearWalls() > 0) n += 2;
    if (GlobalOpt[kOptTwinTower] > 0) ++n;
    return n;
}

} // namespace

// Runs in three phases held in JobID: the general conditions, the wall stiffness reduction table
// and the table of walls outside the frames. Returns 1 when finished and -1 when a new page is
// needed; JobID and PrnDone then say where the next call goes on.
int TPrintForm::PageOutStiffCond(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    // Goes on with the next phase on this page when ten lines are left.
    auto nextPhase = [&](int phase) {
        // The state moves on before the room is tested, so the next phase is the right one whether
        // it follows on this page or the next. Clearing PrnDone matters after a table that ran
        // over pages: it still holds that table's row, and the next table would start there.
        JobID = static_cast<int16_t>(phase);
        PrnDone = 0;
        return PrnBottom >= y0 + 10 * LineSpace;
    };
    if (JobID == 0) {
        if (PrnDone == 0) {
            PrnTitle(canvas, QStringLiteral("5 準備計算"), 1, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("5.1 剛性に関する計算条件"), 2, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("5.1.1 剛性に関する計算条件"), 3, 1, 1, x0, y0, Th, Tw);
        }
        PageOutModelCond(canvas, 1, x0, y0, LineSpace, Th, Tw);
        // Without shear walls and without RC or SRC columns neither wall table is printed, and the
        // job ends here.
        if (CountShearWalls() + CountRCColumns() + CountSRCColumns() <= 0) return 1;
        if (!nextPhase(1)) return -1;
    }
    // Also reached in the same call as phase 0, since nextPhase has already set JobID to 1.
    if (JobID == 1) {
        if (PageOutModelCond(canvas, 2, x0, y0, LineSpace, Th, Tw) < 0) return -1;
        if (!nextPhase(2)) return -1;
    }
    return PageOutModelCond(canvas, 3, x0, y0, LineSpace, Th, Tw);
}

// Phase 0 prints the floor table and phase 1 the common modelling conditions. Returns -1 with
// JobID and PrnDone set for the next page, and 1 at the end.
int TPrintForm::PageOutFrameModel(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](double col, const QString& text) {
        canvas.TextOut(x0 + static_cast<int>(col * Tw), y0, text);
    };
    const int top = TopFloor();
    if (JobID == 0) {
        // PrnDone counts the floor rows printed: a table longer than the
        // page goes on at its next row on the next page, heads repeated.
        if (PrnDone == 0) {
            PrnTitle(canvas, QStringLiteral("6 応力解析"), 1, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("6.1 架構モデル"), 2, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("6.1.1 建築物の規模・各階の構造種別"), 3, 1, 1, x0, y0, Th, Tw);
            at(6, QStringLiteral("階数 : %1, X方向スパン数 : %2, Y方向スパン数 : %3")
                      .arg(JikuKaiNum[2])
                      .arg(JikuKaiNum[0])
                      .arg(JikuKaiNum[1]));
            y0 += 2 * Th;
        }
        at(6, QStringLiteral("階名称"));
        at(16, QStringLiteral("構造種別"));
        at(26, QStringLiteral("階の種別"));
        at(36, QStringLiteral("構造階高算出用の標準梁せい(mm)"));
        static const QString kFraming[3] = {QStringLiteral("S造"), QStringLiteral("RC造"),
                                            QStringLiteral("SRC造")};
        static const QString kKind[3] = {QStringLiteral("地下階"), QStringLiteral("一般階"),
                                         QStringLiteral("塔屋階")};
        for (int k = std::max<int>(PrnDone, 0); k <= top; ++k) {
            const int f = top - k;
            // Tested before y0 moves, so row k is still unprinted when its number is kept and
            // becomes the first row of the next page.
            if (y0 + LineSpace + Th > PrnBottom) {
                PrnDone = static_cast<int16_t>(k);
                return -1;
            }
            y0 += LineSpace;
            at(6, ModelFloorName(f));
            // The framing and kind in row f belong to the storey standing on floor f. The top
            // floor has none above it and shows dashes.
            if (f == top) {
                at(16, QStringLiteral("  -"));
                at(26, QStringLiteral("  -"));
            } else {
                const int framing = KaiKind[static_cast<size_t>(f)][kKaiKindFraming];
                const int kind = KaiKind[static_cast<size_t>(f)][kKaiKindFloor];
                // The name arrays have three entries; a framing or kind above 2 leaves its cell
                // blank.
                if (framing <= 2) at(16, kFraming[framing]);
                if (kind <= 2) at(26, kKind[kind]);
            }
            // Adding 0.1 before the cut absorbs float error: 699.95 prints as 700.
            at(36, ModelInt("%6d", static_cast<int>(std::trunc(KaiLevel[static_cast<size_t>(f)] + 0.1))));
        }
        // Set before the room is tested, so a return of -1 resumes at 6.1.2 and does not print the
        // table again.
        JobID = 1;
        PrnDone = 0;
        // 6.1.2 has no page break of its own: it stays on this page only
        // when its heading and all its lines fit above the bottom.
        const int lines = ModelCondLines();
        // The parts are the gap, the heading, the lines after the first, and the height of the
        // last line. With LineSpace = 2 * Th, 7 lines need 17 * Th and the minimum of ten lines,
        // 20 * Th, applies; 11 lines need 25 * Th and exceed it.
        const int need = std::max(10 * LineSpace, 2 * Th + 2 * Th + (lines - 1) * LineSpace + Th);
        if (PrnBottom < y0 + need) return -1;
        y0 += 2 * Th;
    }
    if (PrnDone == 0) PrnTitle(canvas, QStringLiteral("6.1.2 モデル化共通条件"), 3, 1, 1, x0, y0, Th, Tw);
    // Mode 0 returns 1 in every case, so its result need not be tested.
    PageOutModelCond(canvas, 0, x0, y0, LineSpace, Th, Tw);
    PrnDone = 0;
    return 1;
}

// Mode 0 writes the modelling conditions, 1 the stiffness conditions, 2 the wall stiffness
// reduction table and 3 the table of walls outside the frames. Only the two tables can return -1,
// with PrnDone at the first row still to print. y0 is left on the last line written, so the caller
// adds the gap that follows.
int TPrintForm::PageOutModelCond(kv::TCanvas& canvas, int mode, int x0, int& y0, int LineSpace, int Th,
                                 int Tw) {
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](double col, const QString& text) {
        canvas.TextOut(x0 + static_cast<int>(col * Tw), y0, text);
    };
    // Lines at column 6: the first on the current line, each further one
    // LineSpace lower.
    bool first = true;
    auto line = [&](const QString& text, int col = 6) {
        if (!first) y0 += LineSpace;
        first = false;
        at(col, text);
    };
    // Writes in font 1 and then sets font 0, whatever font was set before.
    auto gothic = [&](int col, const QString& text) {
        SetPrnFontName(canvas, 1);
        at(col, text);
        SetPrnFontName(canvas, 0);
    };
    const int top = TopFloor();

    switch (mode) {
    case 0: {
        line(QStringLiteral("応力解析の方法 : 三次元モデルにもとづく変位法"));
        line(QStringLiteral("柱の変形要素 : 各主軸に関する曲げ・せん断および軸変形") +
             (MatOpt[kMatLongNoAxial] != 0 ? QStringLiteral("（ただし長期荷重時の軸変形は無視する）") : QString()));
        line(QStringLiteral("大梁の変形要素 : 強軸に関する曲げ・せん断変形"));
        // This condition and the shear wall and twin tower ones below are those counted by
        // ModelCondLines.
        if (CountBraces() > 0) line(QStringLiteral("ブレースの変形要素 : 軸変形"));
        if (CountShearWalls() > 0) {
            if (GlobalOpt[kOptWallModel] == 1) {
                line(QStringLiteral("耐震壁の変形要素 : 面内方向に関する曲げ・せん断および軸変形"));
                line(QStringLiteral("耐震壁のモデル化 : 壁エレメント置換"));
            } else {
                line(QStringLiteral("耐震壁の変形要素 : 面内方向に関するせん断変形"));
                line(QStringLiteral("耐震壁のモデル化 : ブレース置換"));
            }
        }
        line(QStringLiteral("ツインタワー（多剛床）の指定 : ") +
             (GlobalOpt[kOptTwinTower] != 0 ? QStringLiteral("あり") : QStringLiteral("なし")));
        if (GlobalOpt[kOptTwinTower] > 0) {
            // Each setting packs two axis numbers as first * 100 + last: 205 means axes 2 to 5. A
            // number outside the axes gives an empty name.
            const int ax = GlobalOpt[kOptTwinAxesX], ay = GlobalOpt[kOptTwinAxesY];
            line(ModelFloorName(GlobalOpt[kOptTwinFloor]).trimmed() + QStringLiteral("階床より上部の ") +
                     ModelAxisName(0, ax / 100) + QStringLiteral("-") + ModelAxisName(0, ax % 100) +
                     QStringLiteral("軸 / ") + ModelAxisName(1, ay / 100) + QStringLiteral("-") +
                     ModelAxisName(1, ay % 100) + QStringLiteral("軸 の範囲内を第二剛床とする"),
                 10);
        }
        line(QStringLiteral("長期応力解析時の剛床解除 : ") +
             (MatOpt[kMatLongFloorFree] != 0 ? QStringLiteral("行う") : QStringLiteral("行わない")));
        line(QStringLiteral("地震力の作用位置 : ") +
             (GlobalOpt[kOptNodeSeismic] != 0 ? QStringLiteral("節点重量に応じた値を各節点ごとに作用させる")
                                              : QStringLiteral("各階の剛床の重心に作用させる")));
        line(QStringLiteral("立面的に傾斜した梁の軸方向成分の考慮 : ") +
             (MatOpt[kMatInclinedAxial] != 0 ? QStringLiteral("行う") : QStringLiteral("行わない")));
        return 1;
    }
    case 1: {
        line(QStringLiteral("RC･SRC部材の剛域 : ") +
             (GlobalOpt[kOptRigidZone] == 1 ? QStringLiteral("考慮する") : QStringLiteral("考慮しない")) +
             (CountSteelGirders() > 0 ? QStringLiteral(" （鉄骨部材の剛域は考慮しない）") : QString()));
        static const QString kWalls[4] = {
            QStringLiteral("考慮しない"), QStringLiteral("略算（同じせいの断面に置換）"),
            QStringLiteral("略算（同じ幅の断面に置換）"), QStringLiteral("精算")};
        const int w = GlobalOpt[kOptWallStiffening];
        // Values other than 0, 1 and 2 take the last text, so the index stays within the four
        // entries.
        line(QStringLiteral("コシ･タレ･ソデ壁によるRC･SRC部材の曲げ剛性増大率 : ") + kWalls[w == 0   ? 0
                                                                                            : w == 1 ? 1
                                                                                            : w == 2 ? 2
                                                                                                     : 3]);
        const int s = GlobalOpt[kOptSlabEffectRC];
        line(QStringLiteral("スラブによるRC･SRC大梁の曲げ剛性増大率 : ") +
             (s == 0   ? QStringLiteral("考慮しない")
              : s == 1 ? QStringLiteral("略算（片側1.5・両側2.0）")
                       : QStringLiteral("精算")));
        if (CountSteelGirders() > 0)
            line(QStringLiteral("スラブによる鉄骨大梁の曲げ剛性増大率 : ") +
                 (GlobalOpt[kOptSlabEffectS] != 0 ? QStringLiteral("精算") : QStringLiteral("考慮しない")));
        return 1;
    }
    case 2:
    case 3: {
        // Chooses how table 3 is laid out: a stiffness per unit area, or a reference column for
        // each direction with a multiplier.
        const bool perArea = MatOpt[kMatZWallDirect] != 0;
        // Gap and headings come before the row loop and do not depend on PrnDone, so they are
        // repeated on each page of a long table.
        y0 += 2 * Th;
        if (mode == 2) {
            gothic(6, QStringLiteral("壁の剛性低下率"));
            y0 += 2 * Th;
            at(12, QStringLiteral("耐震壁の剛性低下率"));
            at(34, QStringLiteral("コシ･タレ･ソデ壁の剛性低下率"));
            y0 += LineSpace;
            at(6, QStringLiteral("階"));
            at(16, QStringLiteral("X方向   Y方向"));
            at(38, QStringLiteral("X方向   Y方向"));
        } else {
            gothic(6, QStringLiteral("架構外の雑壁の剛性"));
            y0 += 2 * Th;
            if (perArea) {
                at(6, QStringLiteral("架構外の雑壁の剛性評価方法 : 単位面積当たりの剛性を指定する"));
                y0 += 2 * Th;
                at(12, QStringLiteral("雑壁の単位面積当たりの剛性 (E-04kN/mm/mm2)"));
                y0 += LineSpace;
                at(6, QStringLiteral("階"));
                at(16, QStringLiteral("X方向   Y方向"));
            } else {
                at(6, QStringLiteral(
                          "架構外の雑壁の剛性評価方法 : 各階の基準柱とその剛性に対する倍率を指定する"));
                y0 += 2 * Th;
                at(12, QStringLiteral("雑壁剛性評価の基準柱"));
                at(38, QStringLiteral("雑壁の剛性倍率"));
                y0 += LineSpace;
                at(6, QStringLiteral("階"));
                at(14, QStringLiteral("X方向     Y方向"));
                at(38, QStringLiteral("X方向   Y方向"));
            }
        }
        // From the highest storey down to floor 0; PrnDone counts the rows.
        for (int k = std::max<int>(PrnDone, 0); k <= top - 1; ++k) {
            const int f = top - 1 - k;
            // Rows run over storeys, one fewer than the floors: with top = 5, k = 0 to 4 gives f =
            // 4 to 0. The row that does not fit is kept in PrnDone and printed first on the next
            // page.
            if (PrnBottom < y0 + LineSpace) {
                PrnDone = static_cast<int16_t>(k);
                return -1;
            }
            y0 += LineSpace;
            const auto& t = KaiTmp[static_cast<size_t>(f)];
            at(6, ModelFloorName(f));
            // Prints entry a for X and a + 1 for Y. Entries 14 and 15 belong to shear walls, 16
            // and 17 to the other walls in the frames, and 18 and 19 hold either the stiffness or
            // the multiplier of walls outside the frames, as perArea decides.
            auto pair = [&](int a, const char* gap) {
                return ModelFmt("%6.2f", t[static_cast<size_t>(a)]) + QLatin1String(gap) +
                       ModelFmt("%6.2f", t[static_cast<size_t>(a + 1)]);
            };
            if (mode == 2) {
                at(15, pair(14, "  "));
                at(37, pair(16, "  "));
            } else if (perArea) {
                at(16, pair(18, "    "));
            } else {
                // Entries 22 and 23 name the reference columns for X and Y.
                const auto& w = PrnKaiWrk[static_cast<size_t>(f)];
                at(14, NodeName(w[22]));
                at(24, NodeName(w[23]));
                at(37, pair(18, "  "));
            }
        }
        return 1;
    }
    default:
        return 1;
    }
}

// Prints the total force of each floor and its shares on the two rigid floors, from the top down
// to the floor where the towers begin. It has no page break, so the caller must leave room for the
// headings and top - low + 1 rows.
int TPrintForm::PageOutTwinForce(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](int col, const QString& text) { canvas.TextOut(x0 + col * Tw, y0, text); };
    y0 += Th;
    at(6, QStringLiteral("ツインタワー（多剛床）の各剛床に作用する地震時外力"));
    y0 += LineSpace;
    at(8, QStringLiteral("Pi：床位置に作用する全外力, P1i：剛床1の外力, P2i：剛床2の外力 (kN)"));
    y0 += 2 * Th;
    at(8, QStringLiteral("床位置     Pi(X)   P1i(X)  P2i(X)    Pi(Y)   P1i(Y)  P2i(Y)"));
    const int top = TopFloor();
    // A negative floor setting starts the table at floor 0 and keeps the index valid.
    const int low = std::max<int>(GlobalOpt[kOptTwinFloor], 0);
    for (int f = top; f >= low; --f) {
        const auto& s = KaiStory[static_cast<size_t>(f)];
        y0 += LineSpace;
        at(8, ModelFloorName(f));
        auto three = [&](double all, float one, float two) {
            // The three values are rounded one by one, so the printed shares need not add up to
            // the printed total: 100.4 and 100.4 of 200.8 print as 100, 100 and 201.
            return ModelInt("%8d", ModelRound(all)) + ModelInt("%8d", ModelRound(one)) +
                   ModelInt("%8d", ModelRound(two));
        };
        // The total is the floor weight times the seismic coefficient, multiplied in double. The
        // outer share is rigid floor 1 and the inner one rigid floor 2, the part inside the axis
        // range named in the modelling conditions.
        at(14, three(double(s[kStoryWeight]) * s[kStorySeismicKX], s[kStoryTwinOuterX], s[kStoryTwinInnerX]));
        at(40, three(double(s[kStoryWeight]) * s[kStorySeismicKY], s[kStoryTwinOuterY], s[kStoryTwinInnerY]));
    }
    return 1;
}

// Resumes by rows through PrnDone. The title appears on the first page only, while the column
// headings are repeated on each page.
int TPrintForm::PageOutShearAdd(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](int col, const QString& text) { canvas.TextOut(x0 + col * Tw, y0, text); };
    const QString title = QStringLiteral("層せん断力の割増し・追加地震力・追加建物重量");
    if (PrnDone == 0) {
        y0 += Th;
        // With no user entries one line saying so replaces the whole table.
        if (nUserEq == 0) {
            at(6, title + QStringLiteral(" : なし"));
            return 1;
        }
        at(6, title);
        y0 += 2 * Th;
    }
    y0 += Th;
    at(14, QStringLiteral("層せん断力の割増し率"));
    at(36, QStringLiteral("地震時の追加外力") + QStringLiteral("(kN)"));
    at(57, QStringLiteral("追加建物重量") + QStringLiteral("(kN)") + QStringLiteral("と位置(m)"));
    y0 += LineSpace;
    at(8, QStringLiteral("階"));
    at(18, QStringLiteral("X方向   Y方向"));
    at(38, QStringLiteral("X方向   Y方向"));
    at(59, QStringLiteral("重量   X座標   Y座標"));
    const int top = TopFloor();
    // An additional weight; its position only for a positive weight.
    auto weight = [&](const std::array<int32_t, 31>& w, int c) {
        QString text = ModelInt("%7d", w[static_cast<size_t>(c)]);
        // Positions are in hundredths of a metre: 1250 prints as 12.50. A negative weight prints
        // its amount alone.
        if (w[static_cast<size_t>(c)] > 0)
            text += QStringLiteral("  ") + ModelFmt("%6.2f", w[static_cast<size_t>(c + 1)] * 0.01) +
                    QStringLiteral("  ") + ModelFmt("%6.2f", w[static_cast<size_t>(c + 2)] * 0.01);
        return text;
    };
    for (int k = std::max<int>(PrnDone, 0); k <= top; ++k) {
        const int f = top - k;
        if (PrnBottom < y0 + LineSpace) {
            PrnDone = static_cast<int16_t>(k);
            return -1;
        }
        y0 += LineSpace;
        at(8, ModelFloorName(f));
        const auto& t = KaiTmp[static_cast<size_t>(f)];
        // The increase factor belongs to the storey above floor f, so the top floor has none.
        if (f < top) at(17, ModelFmt("%6.2f", t[10]) + QStringLiteral("  ") + ModelFmt("%6.2f", t[11]));
        // Floor 0 takes no added force. Summing absolute values keeps opposite signs from
        // cancelling: 50 and -50 are printed.
        if (f > 0 && std::fabs(t[12]) + std::fabs(t[13]) > 0.1f)
            at(36,
               ModelInt("%7d", ModelRound(t[12])) + QStringLiteral(" ") + ModelInt("%7d", ModelRound(t[13])));
        const auto& w = PrnKaiWrk[static_cast<size_t>(f)];
        // Two weights can stand at one floor, in entries 24 to 26 and 27 to 29, each as amount, X
        // and Y. The second goes on a line of its own below the first.
        if (std::abs(w[24]) > 0) at(56, weight(w, 24));
        if (std::abs(w[27]) > 0) {
            y0 += LineSpace;
            at(56, weight(w, 27));
        }
    }
    return 1;
}

} // namespace kv6
