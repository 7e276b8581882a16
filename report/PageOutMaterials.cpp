// Materials in use and their allowable stresses: the materials list, the
// high-strength shear bar details and the allowable stress tables of
// concrete, bars and steel (N/mm2), from the run inventory.
#include "common/ReportText.h"
#include "model/DesignDefaults.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "report/PrintForm.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace kv6 {

namespace {

// Writes the materials section from the use counts in UsedBar and UsedSteel and the grade settings
// in MatOpt. Small helpers turn bar sizes into grades, floors into concrete keys such as Fc24, and
// a steel grade into its row of stresses. The print methods draw at y and move it down, so one
// starts where the one before it stopped. None of them tests for the page bottom; page breaks are
// left to the caller. The list and the stress tables read the same counts, so a changed grade rule
// has to be changed in both.
const char* const kBarSize[11] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41"};

struct TSteelGrade {
    const char* Name;
    int F;     // design strength (N/mm2)
    int F40;   // for thicknesses over 40 mm, 0 = none
};

// Matched by position with UsedSteel: index g means the same grade in both, and the loops over the
// grades repeat the bound 13. A new grade needs all three to change together.
const TSteelGrade kSteel[13] = {{"SS400", 235, 215},  {"SN400", 235, 215},   {"SM490", 325, 295},
                                {"SN490", 325, 295},  {"SM520", 355, 335},   {"SA440", 0, 0},
                                {"BCP235", 235, 0},   {"BCP325", 325, 0},    {"BCR295", 295, 0},
                                {"STK400", 235, 215}, {"STKR400", 235, 215}, {"STK490", 325, 295},
                                {"STKR490", 325, 295}};

// Grade of bar size m: 0 for SD295, 1 for SD345, 2 for SD390. A setting other than 0 or 1 counts
// as 2, so the result can index the three grade names directly.
int BarGrade(int m) {
    const int g = MatOpt[static_cast<size_t>(m)];
    return g == 0 ? 0 : g == 1 ? 1 : 2;
}

// Looks at entries 0 to 10 only. Entries 11 to 14 count high-strength shear bars and 15 and 16
// round bars, so a building with nothing but those gives false.
bool AnyBarSize(const TPrintForm& form) {
    for (int m = 0; m <= 10; ++m)
        if (form.UsedBar[static_cast<size_t>(m)] > 0) return true;
    return false;
}

bool GradeUsed(const TPrintForm& form, int grade) {
    for (int m = 0; m <= 10; ++m)
        if (form.UsedBar[static_cast<size_t>(m)] > 0 && BarGrade(m) == grade) return true;
    return false;
}

QString FloorName(int i) { return JikuKaiName[static_cast<size_t>(kFloorNameBase + i)]; }

void Rule(kv::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

// SRC beams and columns count here and in HasSteelMembers as well, so an SRC building gets both
// the concrete and the steel parts.
bool TPrintForm::HasConcreteMembers() {
    return DesignOptA[kDesRCBeams] + DesignOptA[kDesRCColumns] + DesignOptA[kDesSRCBeams] +
               DesignOptA[kDesSRCColumns] > 0;
}

bool TPrintForm::HasSteelMembers() {
    return DesignOptA[kDesSteelBeams] + DesignOptA[kDesSteelColumns] + DesignOptA[kDesSRCBeams] +
               DesignOptA[kDesSRCColumns] > 0;
}

QString TPrintForm::ConcreteKey(int f) const {
    // The sign carries the kind of concrete: 24 gives Fc24 and -21 gives Lc21, with zero on the Lc
    // side. Adding 0.1 before the cut keeps a float just under a whole number, such as 23.99, from
    // losing one.
    const float v = KaiTmp[static_cast<size_t>(f)][0];
    return (v > 0 ? QStringLiteral("Fc") : QStringLiteral("Lc")) + QString::number(int(std::abs(v) + 0.1f));
}

std::vector<int> TPrintForm::ConcreteFloors() const {
    // From floor 0 up, stopping under the first steel storey.
    std::vector<int> floors;
    const int nF = JikuKaiNum[2];
    for (int f = 0; f <= nF && f < 51; ++f) {
        // The entry above is tested before f is added, so f itself is left out too. With nF = 5
        // and framing 0 in entry 4, the loop ends at f = 3 and returns floors 0, 1 and 2. Floor 0
        // is taken without this test.
        if (f > 0 && f < nF && KaiKind[static_cast<size_t>(f + 1)][kKaiKindFraming] == 0) break;
        floors.push_back(f);
    }
    return floors;
}

QStringList TPrintForm::ConcreteKeys() const {
    QStringList keys;
    // Each key appears once, in the order of its lowest floor; the materials list and the concrete
    // table share this order.
    for (int f : ConcreteFloors()) {
        const QString k = ConcreteKey(f);
        if (!keys.contains(k)) keys.push_back(k);
    }
    return keys;
}

std::array<float, 5> TPrintForm::ConcreteStresses(const QString& key) {
    return kv::ConcreteAllowableStresses(key);
}

// The cells are long-term tension and shear, short-term tension and shear, and material strength,
// in the column order of PrintSteelTable. For SS400, F = 235 gives 156, 90, 235, 135 and 235, and
// F40 = 215 gives 143, 82, 215, 124 and 215, so the first cell reads 156(143).
QStringList TPrintForm::SteelCells(int g) {
    const auto& s = kSteel[g];
    auto cells = [](double F) {
        return std::array<double, 5>{F / 1.5, F / 1.73205 / 1.5, F, F / 1.73205, F};
    };
    const auto v = cells(s.F), w = cells(s.F40);
    QStringList out;
    for (int i = 0; i < 5; ++i) {
        // Values are cut, not rounded: 156.67 prints as 156. The added 0.001 only saves a whole
        // number that came out a hair low.
        QString t = QString::asprintf("%4d", int(v[static_cast<size_t>(i)] + 0.001));
        // An F40 of 0 makes all five second values 0, so such a grade prints without brackets.
        if (w[static_cast<size_t>(i)] > 0.001) t += QString::asprintf("(%3d)", int(w[static_cast<size_t>(i)] + 0.001));
        out.push_back(t);
    }
    return out;
}

void TPrintForm::PrintMaterialsList(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    auto at = [&](int col, const QString& t) { canvas.TextOut(x0 + col * Tw, y, t); };
    if (HasConcreteMembers()) {
        at(1, QStringLiteral("コンクリートの使用材料"));
        const std::vector<int> scan = ConcreteFloors();
        std::vector<int> upToLastRC;
        for (int f = 0; f <= LastFloorRC && f < kMaxFloor; ++f) upToLastRC.push_back(f);
        for (const QString& k : ConcreteKeys()) {
            y += LineSpace;
            // First floor w and last other floor v of the key among floors 0
            // to the last RC floor; a key used only above it takes both from
            // the scan.
            auto find = [&](const std::vector<int>& floors) {
                int w = -1, v = -1;
                for (int f : floors) {
                    if (ConcreteKey(f) != k) continue;
                    if (w < 0) w = f;
                    else v = f;
                }
                return std::pair{w, v};
            };
            auto [w, v] = find(upToLastRC);
            // The keys come from this same scan, so the second search finds at least one floor,
            // and w is no longer negative when the names are looked up.
            if (w < 0) std::tie(w, v) = find(scan);
            QString place;
            // A key at floor w covers the columns of the storey below and the beams of floor w.
            // Floors 2 to 4 read from the columns of floor name 1 to the beams of floor name 4;
            // floor 3 alone reads from the columns of 2 to the beams of 3. Floor 0 has no columns
            // below it, so only its beams are named.
            if (v < 0 || v == w) {
                place = w > 0 ? FloorName(w - 1) + QStringLiteral("階の柱から") + FloorName(w) +
                                    QStringLiteral("階の梁まで")
                              : FloorName(0) + QStringLiteral("階の梁");
            } else {
                place = w > 0 ? FloorName(w - 1) + QStringLiteral("階の柱から")
                              : FloorName(0) + QStringLiteral("階の梁から");
                place += FloorName(v) + QStringLiteral("階の梁まで");
            }
            at(6, k + QStringLiteral(" : ") + place);
        }
        y += 2 * Th;
        at(1, QStringLiteral("鉄筋の使用材料"));
        static const char* const grades[3] = {"SD295 : ", "SD345 : ", "SD390 : "};
        for (int g = 0; g < 3; ++g) {
            QString line;
            for (int m = 0; m <= 10; ++m)
                if (UsedBar[static_cast<size_t>(m)] > 0 && BarGrade(m) == g)
                    line += QStringLiteral(" ") + QLatin1String(kBarSize[m]);
            if (line.isEmpty()) continue;
            y += LineSpace;
            at(6, QLatin1String(grades[g]) + line);
        }
        // Needs both a round bar switch that is on and a counted use.
        if (MatOpt[kMatRoundBeamBars] + MatOpt[kMatRoundStirrups] + MatOpt[kMatRoundColumnBars] + MatOpt[kMatRoundHoops] + MatOpt[kMatRoundSlabBars] > 0 && UsedBar[15] + UsedBar[16] > 0) {
            QString sr235, sr295;
            const int opt = MatOpt[kMatRoundBarGrade];
            // Setting 1 puts all round bars under SR235 and 2 puts all under SR295. With 0 the
            // main bars go to SR295 and the shear and wall bars to SR235, which is why the two
            // helpers test different values.
            auto mainBar = [&](int item, const QString& t) {
                if (MatOpt[static_cast<size_t>(item)] == 1) (opt == 1 ? sr235 : sr295) += t;
            };
            auto shearBar = [&](int item, const QString& t) {
                if (MatOpt[static_cast<size_t>(item)] == 1) (opt == 2 ? sr295 : sr235) += t;
            };
            mainBar(96, QStringLiteral(" 梁の主筋"));
            shearBar(97, QStringLiteral(" 梁のせん断補強筋"));
            mainBar(98, QStringLiteral(" 柱の主筋"));
            shearBar(99, QStringLiteral(" 柱のせん断補強筋"));
            shearBar(100, QStringLiteral(" 壁筋"));
            if (!sr235.isEmpty()) {
                y += LineSpace;
                at(6, QStringLiteral("SR235 : ") + sr235);
            }
            if (!sr295.isEmpty()) {
                y += LineSpace;
                at(6, QStringLiteral("SR295 : ") + sr295);
            }
        }
        y += LineSpace;
        const bool hiBar = UsedBar[11] + UsedBar[12] + UsedBar[13] + UsedBar[14] > 0;
        at(6, QStringLiteral("高強度せん断補強筋の使用 : ") + (hiBar ? QStringLiteral("あり") : QStringLiteral("なし")));
        if (hiBar) PrintHiBarDetails(canvas, x0, Tw, Th, LineSpace, y);
    }
    if (HasSteelMembers()) {
        y += 2 * Th;
        at(1, QStringLiteral("鉄骨の使用材料"));
        static const char* const heads[4] = {"大梁端部  ", "大梁中央部", "柱        ", "ブレース  "};
        for (int list = 0; list < 4; ++list) {
            QString names;
            for (int g = 0; g < 13; ++g) {
                const auto& u = UsedSteel[static_cast<size_t>(g)];
                // Columns add up three counters, so a grade used in more than one of them is still
                // named once.
                const int n = list == 0 ? u[0] : list == 1 ? u[1] : list == 2 ? u[2] + u[3] + u[4] : u[5];
                if (n > 0) names += QStringLiteral(" ") + QLatin1String(kSteel[g].Name);
            }
            if (names.isEmpty()) continue;
            y += LineSpace;
            at(6, QString::fromUtf8(heads[list]) + QStringLiteral(" : ") + names);
        }
    }
}

void TPrintForm::PrintHiBarDetails(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    auto at = [&](int col, const QString& t) { canvas.TextOut(x0 + col * Tw, y, t); };
    y += 2 * Th;
    at(4, QStringLiteral("高強度せん断補強筋の詳細"));
    y += 2 * Th;
    at(4, QStringLiteral("鉄筋名称    公称径(mm)  公称断面積(mm2)  長期ft(N/mm2)  短期ft(N/mm2)"));
    // The smaller of the count and the list size keeps the index inside the list.
    const int n = std::min<int>(nHiBarMat, static_cast<int>(HiBarMatList.size()));
    for (int i = 0; i < n; ++i) {
        // Comes before the entry is read, so the row shows what the entry holds after this call.
        SetHiBarDefault(i);
        const auto& e = HiBarMatList[static_cast<size_t>(i)];
        y += LineSpace;
        at(6, e.Name);
        // Data[0] is in hundredths of a millimetre: 1270 prints as 12.70.
        at(14, QString::asprintf("%7.2f", e.Data[0] / 100.0));
        at(25, QString::asprintf("%8d", e.Data[1]));
        at(41, QString::asprintf("%8d", e.Data[2]));
        at(56, QString::asprintf("%8d", e.Data[3]));
    }
}

void TPrintForm::PrintConcreteTable(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    (void)LineSpace;
    kv::PrintConcreteTable(canvas, ConcreteKeys(), x0, Tw, Th, y);
}

void TPrintForm::PrintBarTable(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    (void)LineSpace;
    std::vector<kv::TBarTableRow> rows;
    auto row = [&](const char* grade, QStringList cells) { rows.push_back({QLatin1String(grade), cells}); };
    const int opt = MatOpt[kMatRoundBarGrade];
    if (GradeUsed(*this, 0)) row("SD295", {"195", "195", "295", "295", "295"});
    if (GradeUsed(*this, 1)) row("SD345", {"215(195)", "195", "345", "345", "345"});
    if (GradeUsed(*this, 2)) row("SD390", {"215(195)", "195", "390", "390", "390"});
    // With setting 0, entry 16 brings SR235 and entry 15 brings SR295, so both rows may appear.
    // With 1 or 2 either entry brings the single row of that grade.
    if ((UsedBar[15] + UsedBar[16] > 0 && opt == 1) || (UsedBar[16] > 0 && opt == 0))
        row("SR235", {"155", "155", "235", "235", "235"});
    if ((UsedBar[15] + UsedBar[16] > 0 && opt == 2) || (UsedBar[15] > 0 && opt == 0))
        row("SR295", {"155", "195", "295", "295", "295"});
    // The note on D29 and larger is left out when no deformed bar is in use, as the round bar rows
    // have no bracketed value.
    kv::PrintBarTable(canvas,
                      AnyBarSize(*this) ? QStringLiteral("( )内の数値はD29以上の径に適用する") : QString(),
                      rows, x0, Tw, Th, y);
}

void TPrintForm::PrintSteelTable(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    (void)LineSpace;
    auto at = [&](int col, const QString& t) { canvas.TextOut(x0 + col * Tw, y, t); };
    auto col = [&](int c) { return x0 + c * Tw; };
    const int fp = int(1.2 * Th);
    y += 2 * Th;
    at(4, QStringLiteral("鉄骨の許容応力度・材料強度(N/mm2). 厚さが40mmを超える材については( )内を適用"));
    y += fp;
    at(4, QStringLiteral("座屈を考慮した許容圧縮応力度・許容曲げ応力度は別途算定する"));
    y += 2 * Th;
    // The top rule's height is kept from before the headings. The rules are drawn last, because
    // the bottom is known only after the rows are written.
    const int T = y - Th / 4;
    at(6, QStringLiteral("種別"));
    at(25, QStringLiteral("長期許容応力度"));
    at(53, QStringLiteral("短期許容応力度"));
    at(77, QStringLiteral("材料強度"));
    y += fp;
    at(21, QStringLiteral("引張・圧縮    せん断"));
    at(49, QStringLiteral("引張・圧縮    せん断"));
    y += fp;
    at(21, QStringLiteral("曲げ"));
    at(49, QStringLiteral("曲げ"));
    const int H = y + Th + Th / 4;
    y += Th / 4;
    for (int g = 0; g < 13; ++g) {
        const auto& u = UsedSteel[static_cast<size_t>(g)];
        int sum = 0;
        for (int n : u) sum += n;
        if (sum <= 0) continue;
        y += fp;
        at(6, QLatin1String(kSteel[g].Name));
        const QStringList cells = SteelCells(g);
        // Cells start at columns 20, 34, 48, 62 and 76: two between the rules at 18 and 46, two
        // between 46 and 74, and one between 74 and 88.
        for (int i = 0; i < 5; ++i) at(20 + 14 * i, cells[i]);
    }
    y += Th + Th / 4;
    for (int line : {T, H, y}) Rule(canvas, col(4), line, col(88), line);
    for (int c : {4, 18, 46, 74, 88}) Rule(canvas, col(c), T, col(c), y);
}

} // namespace kv6
