// The load chapters that come from the load calculation: job 19 "4.5 風圧力"
// (wind coefficients and the wind-receiving areas of W18), job 20
// "4.6 地震力" (seismic coefficients and the weight and force table of W5)
// and job 21 "建築物重量の内訳" (W5's weight items of every storey).  Each
// writer reads its work file again at every call, so any page can be drawn
// from its checkpoint alone; a missing or short file raises an input error.
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kv6 {

namespace {

// Nearest integer, halves to even; the nearest end beyond the integers.
int LoadRound(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

QString LoadReal(const char* format, double v) {
    return QString::asprintf(format, v);
}
QString LoadInt(const char* format, double v) {
    return QString::asprintf(format, LoadRound(v));
}
QString LoadTrim(const char* format, double v) {
    return LoadReal(format, v).trimmed();
}

// Label of the storey under level k: it carries the columns of floor k - 1.
QString StoreyLabel(int k, bool mark) {
    if (k <= 0) return mark ? QStringLiteral("* 基礎用") : QStringLiteral("基礎用");
    return (mark ? QStringLiteral("* ") : QString()) +
           JikuKaiName[static_cast<size_t>(kFloorNameBase + k - 1)].trimmed() + QStringLiteral("階柱用");
}

// A work file that cannot be read whole is a read error of that file, also
// when it is missing: the engine runs these jobs only after the load
// calculation has written it.
template <class F> auto ReadLoadWork(F read) {
    try {
        return read();
    } catch (const kv::EInOutError& e) {
        throw kv::EInOutError(kv::ioReadError, e.Message(), e.FileName());
    }
}

bool IsBasement(int f) {
    return f >= 0 && f < kMaxFloor && KaiKind[static_cast<size_t>(f)][kKaiKindFloor] == 0;
}

// Ai computed (approximate formula or modal analysis), not entered.
bool AiComputed() {
    return GlobalOpt[kOptSeismicForce] == 0 || GlobalOpt[kOptSeismicForce] == 3;
}

// Label of a weight item of W5 from its code: the code modulo 100000 is the
// item index, the index div 1000 its kind.  A floor load outside the slab
// list prints "床()"; an unknown kind prints nothing.
QString WeightItemText(int32_t code) {
    const int index = code % 100000;
    switch (index / 1000) {
    case 1: {
        const int entry = index - 1000;
        const QString room = entry >= 0 && entry < kListCount
                                 ? SlabList[static_cast<size_t>(entry)].Room.trimmed()
                                 : QString();
        return QStringLiteral("床(") + room + QStringLiteral(")");
    }
    case 2:
        return QStringLiteral("柱(上)");
    case 3:
        return QStringLiteral("柱(下)");
    case 4:
        return QStringLiteral("大梁");
    case 5:
        return QStringLiteral("小梁");
    case 6:
        return index == 6000 ? QStringLiteral("壁(上)") : QStringLiteral("壁(W%1上)").arg(index - 6000);
    case 7:
        return index == 7000 ? QStringLiteral("壁(下)") : QStringLiteral("壁(W%1下)").arg(index - 7000);
    case 8:
        return QStringLiteral("ﾌﾞﾚｰｽ(上)");
    case 9:
        return QStringLiteral("ﾌﾞﾚｰｽ(下)");
    case 10:
        return QStringLiteral("追加荷重");
    case 11:
        return QStringLiteral("追加建物重量");
    case 12:
        return QStringLiteral("積雪");
    default:
        return {};
    }
}

} // namespace

void TPrintForm::RegisterLoadWriters() {
    auto writer = [this](int (TPrintForm::*w)(kv::TCanvas&, int, int&, int, int, int)) {
        return [this, w](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
            return (this->*w)(c, x0, y0, L, Th, Tw);
        };
    };
    JobWriters[19] = writer(&TPrintForm::PageOutWind);
    JobWriters[20] = writer(&TPrintForm::PageOutSeismic);
    JobWriters[21] = writer(&TPrintForm::PageOutWeight);
    JobWriters[27] = writer(&TPrintForm::PageOutStiffCond);
    JobWriters[35] = writer(&TPrintForm::PageOutFrameModel);
}

// ---------------------------------------------------------------------------
// Job 19
// ---------------------------------------------------------------------------

int TPrintForm::PageOutWind(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    TWindHead h{};
    ReadLoadWork([&] {
        ReadStoryFile(kW18WindLoad, &h);
        return 0;
    });
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    const int nF = TopFloor();
    auto full = [&] { return y0 + LineSpace * (nF + 2) > PrnBottom; };
    if (JobID == 0) {
        PrnTitle(canvas, QStringLiteral("4.5 風圧力"), 2, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("4.5.1 風荷重に関する係数など"), 3, 1, 1, x0, y0, Th, Tw);
        static const QString kRough[4] = {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"),
                                          QStringLiteral("Ⅳ")};
        const int r = WindOpt[kWindOptTerrain];
        const QString lines[4] = {
            QStringLiteral("  風速V0(m/s)：") + kv::FloatToStr(WindOpt[kWindOptV0] / 100.0) +
                QStringLiteral(", 地表面粗度区分：") + (r >= 0 && r <= 3 ? kRough[r] : QString()),
            QStringLiteral("  Zb(m)：") + QString::number(LoadRound(h[1])) + QStringLiteral(", ZG(m)：") +
                QString::number(LoadRound(h[2])) + QStringLiteral(", α：") + LoadReal("%4.2f", h[3]) +
                QStringLiteral(", H(m)：") + LoadTrim("%5.2f", h[0]),
            QStringLiteral("  Er：") + LoadTrim("%5.2f", h[4]) + QStringLiteral(", Gf：") +
                LoadTrim("%5.2f", h[5]) + QStringLiteral(", E：") + LoadTrim("%5.2f", h[6]),
            QStringLiteral("  Cf = Cpe1 - Cpe2 - Cpi ( Cpe1 = 0.8kz") + QStringLiteral(", Cpe2 = ") +
                LoadTrim("%5.2f", WindOpt[kWindOptCpe2] / 100.0) + QStringLiteral(", Cpi = ") +
                LoadTrim("%5.2f", WindOpt[kWindOptCpi] / 100.0) + QStringLiteral(" )"),
        };
        for (int i = 0; i < 4; ++i) {
            if (i > 0) y0 += LineSpace;
            canvas.TextOut(x0 + 4 * Tw, y0, lines[i]);
        }
        JobID = 1;
        if (full()) return -1;
    }
    if (JobID == 1) {
        y0 += 2 * Th;
        PrnTitle(canvas, QStringLiteral("4.5.2 風荷重時受風面積"), 3, 1, 1, x0, y0, Th, Tw);
        PrintWindAreaTable(canvas, 0, x0, y0, LineSpace, Th, Tw);
        JobID = 2;
        if (full()) return -1;
    }
    y0 += 2 * Th;
    PrintWindAreaTable(canvas, 1, x0, y0, LineSpace, Th, Tw);
    return 1;
}

void TPrintForm::PrintWindAreaTable(kv::TCanvas& canvas, int d, int x0, int& y0, int LineSpace, int Th,
                                    int Tw) {
    auto at = [&](int col, const QString& text) { canvas.TextOut(x0 + col * Tw, y0, text); };
    const int rp = static_cast<int>(std::trunc(1.25 * Th));
    const int nF = TopFloor();
    at(6, d == 0 ? QStringLiteral("X方向") : QStringLiteral("Y方向"));
    y0 += LineSpace;
    const int T = y0;
    at(15, QStringLiteral("高さ  速度圧  受風面積"));
    at(40, QStringLiteral("kz    Cf      Pi      ΣPi"));
    y0 += Th;
    at(15, QStringLiteral("(m)   (N/m2)    (m2)"));
    at(53, QStringLiteral("(kN)    (ΣPi/地震力)"));
    y0 += Th + Th / 2 - rp;
    // From the top storey down; the first basement storey ends the table.
    for (int h = nF; h >= 1 && !IsBasement(h - 1); --h) {
        const auto& v = KaiStory[static_cast<size_t>(h)];
        y0 += rp;
        at(4, StoreyLabel(h, false));
        at(14, LoadReal("%5.1f", v[kWindZ]));
        at(19, LoadInt("%8d", v[kWindQ]));
        at(30, LoadReal("%7.1f", v[static_cast<size_t>(kWindAreaX + d)]));
        at(37, LoadReal("%6.2f", v[kWindKz]) + LoadReal("%6.2f", v[kWindCf]));
        at(50, LoadInt("%8d", v[static_cast<size_t>(kWindForceX + d)]));
        // The ratio to the seismic shear; a storey without one gets a dash.
        const float sum = v[static_cast<size_t>(kWindShearX + d)];
        const float shear = v[static_cast<size_t>(kWindSeismicX + d)];
        const double ratio = double(sum) / double(shear);
        const QString r =
            shear != 0.0f && std::isfinite(ratio) ? LoadReal("%5.2f", ratio) : QStringLiteral("  -  ");
        at(59, LoadInt("%8d", sum) + QStringLiteral("(") + r + QStringLiteral(")"));
    }
    const int bottom = y0 + rp;
    auto hline = [&](int y) {
        canvas.MoveTo(x0 + 3 * Tw, y);
        canvas.LineTo(x0 + 74 * Tw, y);
    };
    hline(T);
    hline(T + 2 * Th);
    hline(bottom);
    for (int col : {3, 14, 20, 28, 38, 44, 50, 59, 74}) {
        canvas.MoveTo(x0 + col * Tw, T);
        canvas.LineTo(x0 + col * Tw, bottom);
    }
}

// ---------------------------------------------------------------------------
// Job 20
// ---------------------------------------------------------------------------

int TPrintForm::PageOutSeismic(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    TELoadConsts consts;
    const int twin = ReadLoadWork([&] { return ReadELoad(consts); });
    const auto& c5 = consts.Value; // height (cm), period X, Y (s), Rt X, Y
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    const int nF = TopFloor();
    const int method = GlobalOpt[kOptSeismicForce];
    const double z = GlobalOpt[kOptZoneFactor] / 1000.0;
    auto at = [&](double col, const QString& text) {
        canvas.TextOut(x0 + static_cast<int>(col * Tw), y0, text);
    };
    // After a step: the room the next one needs.
    auto roomFor = [&](int next) {
        const int need = next == 2 || nUserEq != 0 ? LineSpace * (nF + 7) : 3 * LineSpace;
        return y0 + need <= PrnBottom;
    };

    if (JobID == 0) {
        PrnTitle(canvas, QStringLiteral("4.6 地震力"), 2, 0, 0, x0, y0, Th, Tw);
        PrnTitle(canvas, QStringLiteral("4.6.1 地震力に関する係数など"), 3, 1, 1, x0, y0, Th, Tw);
        static const QString kAi[4] = {QStringLiteral("政令の略算式による"),
                                       QStringLiteral("Ciを直接入力する"), QStringLiteral("Qiを直接入力する"),
                                       QStringLiteral("モード合成法にもとづく精算による")};
        bool first = true;
        auto line = [&](const QString& text) {
            if (!first) y0 += LineSpace;
            first = false;
            at(6, text);
        };
        line(QStringLiteral("Ai分布の計算 : ") + (method >= 0 && method <= 3 ? kAi[method] : QString()));
        if (AiComputed()) {
            const int p = GlobalOpt[kOptPeriod];
            line(QStringLiteral("地域係数 : ") + LoadTrim("%5.2f", z));
            line(QStringLiteral("地盤種別 : ") + QString::number(GlobalOpt[kOptGroundType] + 1) +
                 QStringLiteral("種"));
            line(QStringLiteral("固有周期の計算 : ") + (p == 0 ? QStringLiteral("政令の略算式による")
                                                        : p == 1 ? QStringLiteral("直接入力による")
                                                                 : QStringLiteral("固有値解析による")));
            line(QStringLiteral("標準層せん断力係数 C0 : ") + LoadTrim("%7.3f", GlobalOpt[kOptC0X] / 1000.0) +
                 QStringLiteral("(X)") + QStringLiteral(", ") + LoadTrim("%7.3f", GlobalOpt[kOptC0Y] / 1000.0) +
                 QStringLiteral("(Y)"));
        }
        if (IsBasement(0)) line(QStringLiteral("地下階の震度 : 0.1"));
        JobID = 1;
        if (y0 + LineSpace * (nF + 7) > PrnBottom) return -1;
    }

    if (JobID == 1) {
        y0 += 2 * Th;
        PrnTitle(canvas, QStringLiteral("4.6.2 建築物重量と地震力"), 3, 1, 1, x0, y0, Th, Tw);
        if (method != 1 && method != 2 && WindOpt[kWindOptReplace] == 0) {
            at(6, QStringLiteral("建物の高さ(m)：") + LoadTrim("%6.2f", c5[0] / 100.0) +
                      QStringLiteral(", 建物の固有周期(sec)：") + QStringLiteral("(X)") +
                      LoadTrim("%7.3f", c5[1]) + QStringLiteral(", (Y)") + LoadTrim("%7.3f", c5[2]));
            y0 += LineSpace;
            at(6, QStringLiteral("振動特性係数：(X)") + LoadTrim("%7.3f", c5[3]) + QStringLiteral(", (Y)") +
                      LoadTrim("%7.3f", c5[4]));
            y0 += 2 * Th;
            at(6, QStringLiteral("Wi : 建物重量(kN). Ci : 層せん断力係数. Qi : 設計地震力(kN). "));
            y0 += LineSpace;
            at(6,
               QStringLiteral(
                   "Ki : 震度 (一般階についてはQiから逆算した値). Wi/A : 単位床面積あたりの建物重量(kN/m2)"));
        }

        // The weight and force table.
        const int rp = static_cast<int>(std::trunc(1.25 * Th));
        y0 += LineSpace;
        const int T = y0;
        y0 += Th / 2;
        at(18, QStringLiteral("Wi    ΣWi"));
        at(32, QStringLiteral("αi  Ai(X) Ai(Y) Ci(X) Ci(Y) Ki(X) Ki(Y)  Qi(X)   Qi(Y)   Wi/A"));
        y0 += Th + Th / 2 - rp;
        // Items 7 and 8 hold Co Ai when Ai is computed: the printed Ci is
        // Z Rt Co Ai, so that Ci times ΣWi is the printed Qi.
        const double ciX = AiComputed() ? z * c5[3] : 1.0;
        const double ciY = AiComputed() ? z * c5[4] : 1.0;
        // Compared as the Single the table holds: a stored 0.001 is a dash.
        auto factor = [](double v) {
            return static_cast<float>(v) <= 0.001f ? QStringLiteral("   -") : LoadReal("%6.3f", v);
        };
        const int half = x0 + 30 * Tw - Tw / 2; // column 29.5
        for (int i = nF; i >= 0; --i) {
            const auto& s = KaiStory[static_cast<size_t>(i)];
            y0 += rp;
            at(4, StoreyLabel(i, false));
            at(14, LoadInt("%7d", s[kStoryWeight]));
            at(22, LoadInt("%7d", s[kStoryWeightSum]));
            if (i >= 1) {
                const double v[5] = {s[kStoryAlpha], s[kStoryAiX], s[kStoryAiY], ciX * s[kStoryCiX],
                                     ciY * s[kStoryCiY]};
                for (int k = 0; k < 5; ++k) canvas.TextOut(half + 6 * k * Tw, y0, factor(v[k]));
                if (s[kStorySeismicKX] > 0.001f)
                    canvas.TextOut(half + 30 * Tw, y0, LoadReal("%6.3f", s[kStorySeismicKX]));
                if (s[kStorySeismicKY] > 0.001f)
                    canvas.TextOut(half + 36 * Tw, y0, LoadReal("%6.3f", s[kStorySeismicKY]));
                at(72, LoadInt("%7d", s[kStoryShearX]));
                at(80, LoadInt("%7d", s[kStoryShearY]));
            }
            if (s[kStoryArea] > 0.1f) at(88, LoadReal("%7.2f", double(s[kStoryWeight]) / s[kStoryArea]));
        }
        const int bottom = y0 + rp;
        auto hline = [&](int y) {
            canvas.MoveTo(x0 + 3 * Tw, y);
            canvas.LineTo(x0 + 96 * Tw, y);
        };
        hline(T);
        hline(T + rp + Th / 2);
        hline(bottom);
        for (int col : {3, 14, 22, 30, 36, 42, 48, 54, 60, 66, 72, 80, 88, 96}) {
            canvas.MoveTo(x0 + col * Tw, T);
            canvas.LineTo(x0 + col * Tw, bottom);
        }

        PrnDone = 0;
        JobID = twin > 0 ? 2 : 3;
        if (!roomFor(JobID)) return -1;
        y0 += 2 * Th;
    }

    if (JobID == 2) {
        PageOutTwinForce(canvas, x0, y0, LineSpace, Th, Tw);
        JobID = 3;
        if (!roomFor(3)) return -1;
        y0 += 2 * Th;
    }
    return PageOutShearAdd(canvas, x0, y0, LineSpace, Th, Tw);
}

// ---------------------------------------------------------------------------
// Job 21
// ---------------------------------------------------------------------------

int TPrintForm::PageOutWeight(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    if (JobID == 0 && PrnDone == 0)
        PrnTitle(canvas, QStringLiteral("建築物重量の内訳"), 0, 1, 0, x0, y0, Th, Tw);
    // The items of every level with their weights; KaiStory item 0 holds
    // each level's total.
    const auto items = ReadLoadWork([] { return ReadWeightItems(); });
    const int nF = TopFloor();
    auto at = [&](int col, const QString& text) { canvas.TextOut(x0 + col * Tw, y0, text); };
    // JobID counts the groups printed, PrnDone the rows of the current group
    // (its items, then its total): a group longer than the rest of the page
    // goes on at its next row on the next page under its label again.
    auto fits = [&](int advance) { return y0 + advance + Th <= PrnBottom; };
    for (int g = std::max<int>(JobID, 0); g <= nF; ++g) {
        const int m = nF - g;
        const auto& list = items[static_cast<size_t>(m)];
        const int count = static_cast<int>(list.size());
        JobID = static_cast<int16_t>(g);
        if (!fits(2 * Th)) return -1;
        y0 += 2 * Th;
        at(4, StoreyLabel(m, true));
        for (int k = std::max<int>(PrnDone, 0); k < count; ++k) {
            if (!fits(LineSpace)) {
                PrnDone = static_cast<int16_t>(k);
                return -1;
            }
            y0 += LineSpace;
            at(6, WeightItemText(list[static_cast<size_t>(k)].Code));
            at(24, LoadInt("%10d", list[static_cast<size_t>(k)].Value / 1000.0));
        }
        if (!fits(LineSpace)) {
            PrnDone = static_cast<int16_t>(count);
            return -1;
        }
        y0 += LineSpace;
        at(6, QStringLiteral("合計"));
        at(24, LoadInt("%10d", KaiStory[static_cast<size_t>(m)][kStoryWeight]) + QStringLiteral(" kN"));
        const int ly = y0 - (LineSpace - Th) / 2;
        canvas.MoveTo(x0 + 6 * Tw, ly);
        canvas.LineTo(x0 + 35 * Tw, ly);
        PrnDone = 0;
        // The next group starts the next page unless it fits here whole.
        if (m > 0) {
            const int next = static_cast<int>(items[static_cast<size_t>(m - 1)].size());
            if (y0 + LineSpace * (next + 5) > PrnBottom) {
                JobID = static_cast<int16_t>(g + 1);
                return -1;
            }
        }
    }
    return 1;
}

} // namespace kv6
