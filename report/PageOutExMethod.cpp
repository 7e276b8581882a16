// Jobs 89 and 90 of "11 保有水平耐力": the user's design policy (11.1) and
// the calculation method of the ultimate lateral capacity (11.2), worded
// from the calculation conditions AddCond; the writers of the chapter's
// tables and graphs are registered here too.
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "report/ExChapter.h"
#include "report/PrintForm.h"
#include "ultimate/ExResults.h"

#include <QFileInfo>
#include <cmath>
#include <functional>

namespace kv6 {

namespace {

// Tables of AddCond2 read here.
constexpr int kCond2ColdTube = 3;   // AddCond2 table: tube column factors x 100
constexpr int kCond2Force = 4;      // AddCond2 table: given forces in kN x 100

// The cast turns a negative i into a huge index, so i must be a valid index of AddCond.
int Cond(int i) {
    return AddCond[static_cast<size_t>(i)];
}
// The table of 11.2.3 is printed for a steel building with reduced tubes.
bool TubeTable() {
    using namespace exrep;
    // Asked both when room is reserved for 11.2.3 and when it is printed, so the two agree on
    // whether the table exists.
    return SteelBuilding() && Cond(kAddStoryCollapse) == 1;
}
// Texts of the loading sign condition: 0 both signs, 1 positive, 2 negative. Another value gives
// an empty text, so the direction is printed without a remark.
QString Signs(int v) {
    switch (v) {
    case 0: return QStringLiteral("（正負荷重）");
    case 1: return QStringLiteral("（正荷重）");
    case 2: return QStringLiteral("（負荷重）");
    default: return {};
    }
}
// " X方向..." and " Y方向..." of the directions analysed (condition 20),
// each with the text of its own value; one more blank between them.
QString DirText(int dirs, const std::function<QString(int)>& part) {
    // dirs is 1 for X only, 2 for Y only and anything else for both. part is called only for a
    // direction that is printed. With dirs 0 the two texts are joined by two blanks, one added
    // here and one leading the Y text.
    QString s;
    if (dirs != 2) s += QStringLiteral(" X方向") + part(0);
    if (dirs != 1) {
        if (dirs != 2) s += QStringLiteral(" ");
        s += QStringLiteral(" Y方向") + part(1);
    }
    return s;
}
// A value of each direction analysed: value + " (X方向)", then one blank
// more before value + " (Y方向)" when both are analysed.
QString PerDir(int dirs, const std::function<QString(int)>& value) {
    // Takes dirs as DirText does, but the direction follows the value: with dirs 0 and the values
    // 100 and 120 a drift limit reads 1/100 for X, then 1/120 for Y on the same line.
    QString s;
    if (dirs != 2) s += value(0) + QStringLiteral(" (X方向)");
    if (dirs != 1) {
        if (dirs != 2) s += QStringLiteral(" ");
        s += value(1) + QStringLiteral(" (Y方向)");
    }
    return s;
}
QString Fmt(const char* format, double v) {
    return QString::asprintf(format, v);
}
// Records in a work file of records of `bytes` bytes; 0 without the file.
int Records(int fileNo, int bytes) {
    const QFileInfo fi(WorkFileName(fileNo));
    // The whole division drops an incomplete record at the end: 250 bytes of 100-byte records
    // count as 2, and a file shorter than one record counts as 0.
    return fi.exists() ? static_cast<int>(fi.size() / bytes) : 0;
}

} // namespace

int TPrintForm::PageOutExPolicy(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    canvas.Brush.Style = kv::bsClear;
    if (bPrnStandard && nPrnJob[89][0] == 0) {
        PrnTitle(canvas, QStringLiteral("11 保有水平耐力"), 1, 0, 1, x0, y0, Th, Tw);
        canvas.TextOut(x0 + 6 * Tw, y0, QStringLiteral("該当するデータが存在しない"));
        return 1;
    }
    if (JobID == 0) {
        if (PrnDone == 0) {
            PrnTitle(canvas, QStringLiteral("11 保有水平耐力"), 1, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("11.1 保有水平耐力設計方針"), 2, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, QStringLiteral("11.1.1 構造計算方針"), 3, 1, 1, x0, y0, Th, Tw);
        }
        if (PageOutComment(canvas, 6, x0, y0, LineSpace, Th, Tw) == -1) return -1;
        // The state is moved on before the room test, so when the page ends here the next call
        // starts 11.1.2 with its heading rather than repeating the first text.
        JobID = 1;
        PrnDone = 0;
        if (y0 + 7 * LineSpace > PrnBottom) return -1;
    }
    if (PrnDone == 0) {
        y0 += 2 * Th;
        PrnTitle(canvas, QStringLiteral("11.1.2 部材の設計方針"), 3, 1, 1, x0, y0, Th, Tw);
    }
    return PageOutComment(canvas, 7, x0, y0, LineSpace, Th, Tw) == -1 ? -1 : 1;
}

// Runs the six sub-steps of 11.2, with JobID as the current one, so that a call on a new page
// picks up where the last one stopped. Returns -1 for a full page and 1 when all are printed.
int TPrintForm::PageOutExMethod(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    using namespace exrep;
    canvas.Brush.Style = kv::bsClear;
    const int top = std::max(TopFloor(), 0);
    static const QString kHeads[6] = {
        QStringLiteral("11.2.1 基本条件"),         QStringLiteral("11.2.2 保有水平耐力算定の制御"),
        QStringLiteral("11.2.3 終局強度倍率"),     QStringLiteral("11.2.4 部材種別の判定条件"),
        QStringLiteral("11.2.5 外力分布"),         QStringLiteral("11.2.6 復元力特性"),
    };
    // Room the next sub-step needs on this page (0: none asked).
    auto room = [&](int step) {
        // Called with the step just finished, so case 1 is the room for 11.2.3 and case 4 that for
        // 11.2.6. The two floor tables grow with the building: with top 10, 11.2.5 asks for 15
        // lines.
        switch (step) {
        case 1: return TubeTable() ? LineSpace * (top + 3) : 0;
        case 2: return 5 * LineSpace;
        case 3: return LineSpace * (top + 5);
        case 4: return 7 * LineSpace;
        default: return 0;
        }
    };
    while (JobID >= 0 && JobID <= 5) {
        const int step = JobID;
        // PrnDone > 0: the sub-step's floor table goes on from that row.
        if (PrnDone <= 0) {
            if (step == 0) PrnTitle(canvas, QStringLiteral("11.2 保有水平耐力の算定方法"), 2, 0, 0, x0, y0, Th, Tw);
            PrnTitle(canvas, kHeads[step], 3, 1, 1, x0, y0, Th, Tw);
        }
        // JobID still names this step, so the next call returns to it; a PrnDone above 0 then
        // suppresses the headings and lets the table go on.
        if (PageOutExMethodBody(canvas, step, x0, y0, LineSpace, Th, Tw) == -1) return -1;
        // PrnDone must be cleared before the next step starts, or that step would be taken for a
        // continued table and lose its heading and opening lines.
        PrnDone = 0;
        y0 += 2 * Th;
        JobID = static_cast<int16_t>(step + 1);
        if (step == 5) break;
        const int need = room(step);
        if (need > 0 && y0 + need > PrnBottom) return -1;
    }
    // Set back so that a later run of the job begins at 11.2.1 again.
    JobID = 0;
    return 1;
}

namespace {

// The lines of one sub-step of the method pages: At writes on the current
// line, Next on the line below.  A floor table that does not fit goes on on
// the next page under its head line again (resume); PrnDone keeps the floor
// rows printed.
struct TExMethodText {
    TPrintForm& form;
    kv::TCanvas& canvas;
    int x0;
    // A reference to the caller's position: Next moves the caller's line too, and can do so from a
    // const method because the reference itself does not change.
    int& y0;
    int LineSpace, Th, Tw;
    // True when the step goes on from an earlier page. Its opening lines are then skipped, as they
    // were printed there.
    bool resume;

    void At(int col, const QString& text) const { canvas.TextOut(x0 + col * Tw, y0, text); }
    void Next(int col, const QString& text) const {
        y0 += LineSpace;
        At(col, text);
    }
    void Head(int col) const {
        // On a continued page nothing stands above the head line, so it takes the current line;
        // otherwise it goes below the opening text.
        if (resume) At(col, QStringLiteral("階名    X方向     Y方向"));
        else Next(col, QStringLiteral("階名    X方向     Y方向"));
    }
    // One floor row a line, the row's text Th deep.
    int Rows(int n, const std::function<void(int)>& row) const {
        // row gets the row number counted from 0. A result of -1 means the page is full and must
        // be passed up to PageOutExMethod unchanged.
        return exrep::ExTableRows(form, y0, LineSpace, Th, n, row);
    }
};

// 11.2.1: the analysis, the model of the building and the member strengths.
void ExMethodBasics(const TExMethodText& t) {
    using namespace exrep;
    const int dirs = Cond(kAddDirs);
    t.At(6, QStringLiteral("解析条件"));
    static const QString kMethods[4] = {QStringLiteral("平面モデルによる増分解析"),
                                        QStringLiteral("立体モデルによる増分解析（床の回転を無視）"),
                                        QStringLiteral("立体モデルによる増分解析（床の回転を考慮）"),
                                        QStringLiteral("節点振分け法")};
    const int m = Cond(kAddMethod);
    // A value outside 0 to 3 leaves the method name empty instead of reading past kMethods.
    t.Next(8, QStringLiteral("解析方法：") + (m >= 0 && m <= 3 ? kMethods[m] : QString()));
    // The sign condition of Y is stored right after that of X, so kAddSignsX + d serves both
    // directions.
    t.Next(8, QStringLiteral("解析する方向と荷重方向 : ") +
                DirText(dirs, [](int d) { return Signs(Cond(kAddSignsX + d)); }));
    t.Next(8, QStringLiteral("応力等の詳細を出力する荷重方向 : ") +
                DirText(dirs, [](int d) { return Signs(d == 0 ? nLoadX : nLoadY); }));
    t.y0 += 2 * t.Th;
    t.At(6, QStringLiteral("建物のモデル化"));
    if (KaiKind[0][kKaiKindFloor] == 0) {
        const int b = Cond(kAddBasement);
        t.Next(8, QStringLiteral("地下階のモデル化 : ") +
                    (b == 0   ? QStringLiteral("地下階を含めて計算する")
                     : b == 1 ? QStringLiteral("1階床位置にピン支点を設ける")
                              : QStringLiteral("1階床位置で固定とする")));
    }
    QString hinge;
    // Steel buildings have a hinge condition of their own, with other choices. There, value 1
    // means the member face only in the push-over; with the nodal method it falls to the last
    // text, faces at the lowest column bases only.
    if (!SteelBuilding()) {
        const int h = Cond(kAddHingeRC);
        hinge = h == 0   ? QStringLiteral("節点")
                : h == 1 ? QStringLiteral("柱梁の部材フェース")
                : h == 2 ? QStringLiteral("剛域端")
                         : QStringLiteral("壁を考慮した部材フェース");
    } else {
        const int h = Cond(kAddHingeS);
        hinge = h == 0                ? QStringLiteral("節点")
                : h == 1 && !Nodal() ? QStringLiteral("柱梁の部材フェース")
                                      : QStringLiteral("最下階柱脚のみフェース, その他は節点");
    }
    t.Next(8, QStringLiteral("塑性ヒンジの形成位置 : ") + hinge);
    const int up = Cond(kAddUplift);
    // With the nodal method uplift is reported as not considered whatever the condition says.
    t.Next(8, QStringLiteral("基礎の浮き上がり : ") +
                (up == 0 && !Nodal()   ? QStringLiteral("考慮する")
                 : up == 2 && !Nodal() ? QStringLiteral("保有水平耐力の計算時のみ考慮する")
                                       : QStringLiteral("考慮しない")));
    t.y0 += 2 * t.Th;
    t.At(6, QStringLiteral("部材耐力の計算"));
    const int round = MatOpt[kMatRoundSlabBars];
    // Gives a count and a bar name, such as 2 bars of size 13, with a leading blank to set it off
    // from the text before.
    auto bars = [&](int n, int bar) {
        QString name;
        TPrintForm::GetBarName(round, bar, name);
        return QStringLiteral(" %1-").arg(n) + name;
    };
    QString slab;
    // The slab bars come from one of two places. At 0 a single count and size hold for both
    // directions. Otherwise each direction has its own number that packs both as count x 100 +
    // size: 213 is 2 bars of size 13, and a direction with count 0 is left out.
    if (Cond(kAddSlabAsDesign) == 0) {
        const int n = Cond(kAddSlabBarCount);
        slab = n == 0 ? QStringLiteral("なし") : bars(n, Cond(kAddSlabBarSize));
    } else {
        const int cx = MatOpt[kMatSlabBars], cy = MatOpt[kMatSlabBars + kMatDirStep];
        const int nx = cx / 100, ny = cy / 100;
        if (nx + ny == 0) slab = QStringLiteral("なし");
        if (nx > 0) slab += bars(nx, cx % 100) + QStringLiteral(" (X方向)");
        if (ny > 0) slab += bars(ny, cy % 100) + QStringLiteral(" (Y方向)");
    }
    t.Next(8, QStringLiteral("RC/SRC梁の耐力に算入するスラブ筋（片側につき）: ") + slab);
    if (DesignOptA[kDesRCColumns] > 0) t.Next(8, QStringLiteral("RC柱の中間鉄筋 : 考慮する"));
    if (DesignOptA[kDesSteelBeams] > 0)
        t.Next(8, QStringLiteral("S梁のウェブの曲げ : ") +
                    (Cond(kAddWebIgnored) == 1 ? QStringLiteral("無視する") : QStringLiteral("考慮する")));
}

// 11.2.2: when the building counts as collapsed and as at its strength, and
// the yield ratios of the members.
void ExMethodControl(const TExMethodText& t) {
    using namespace exrep;
    const int dirs = Cond(kAddDirs);
    // The nodal method has no load steps, so its two lines replace the collapse and strength
    // conditions, which belong to the push-over.
    if (Nodal()) {
        const int m = Cond(kAddNodalMoment);
        t.At(6, QStringLiteral("節点位置の曲げモーメントの分配方法：") +
                  (m == 0   ? QStringLiteral("部材の曲げ耐力の比による")
                   : m == 1 ? QStringLiteral("一次設計時の曲げ応力の比による")
                            : QStringLiteral("1/2分割")));
        t.Next(6, QStringLiteral("柱の終局曲げ耐力の算定方法：") +
                    QStringLiteral("長期軸力と地震時曲げ応力を結んだ直線と耐力線の交点とする"));
        return;
    }
    t.At(6, QStringLiteral("崩壊に達したとみなす条件"));
    // The condition is kept in thousandths: 50 is printed as 0.050.
    t.Next(8, QStringLiteral("・いずれかの層の剛性の初期剛性に対する比が右の値以下になった時 : ") +
                Fmt("%6.3f", Cond(kAddCollapseStiffness) * 0.001));
    t.Next(6, QStringLiteral("保有水平耐力に達したとみなす条件"));
    t.Next(8, QStringLiteral("・建物が崩壊に達したとみなされた時"));
    // The drift and shear conditions are listed only when switched on, while the limit on the
    // number of steps is always shown. Drift limits are stored as the n of 1/n.
    if (Cond(kAddDriftEnd) == 1)
        t.Next(8, QStringLiteral("・いずれかの層の層間変形角が右の値を超えた時 : ") +
                    PerDir(dirs, [](int d) { return QStringLiteral(" 1/%1").arg(Cond(kAddDriftX + d)); }));
    if (Cond(kAddShearEnd) == 1) t.Next(8, QStringLiteral("・せん断破壊部材が発生した時"));
    t.Next(8, QStringLiteral("・荷重ステップ数が右の値に達した時：") +
                PerDir(dirs, [](int d) { return QStringLiteral(" %1").arg(Cond(kAddStepsX + d)); }));
    t.Next(6, QStringLiteral("部材が耐力に達したとみなす判定値（部材応力を耐力で除したものが下の値を超えた時を降伏とみなす）"));
    // Three values in a row, for bending, shear and axial force, in hundredths: 110 is printed as
    // 1.10. The first is trimmed so that the line starts at its column.
    t.Next(10, Fmt("%5.2f", Cond(kAddYield) * 0.01).trimmed() + QStringLiteral("（曲げ）") +
                 Fmt("%6.2f", Cond(kAddYield + 1) * 0.01) + QStringLiteral("（せん断）") +
                 Fmt("%6.2f", Cond(kAddYield + 2) * 0.01) + QStringLiteral("（軸力）"));
}

// 11.2.3: the steel strength increase and the cold-formed tube reductions
// by floor.  -1 the page is full.
int ExMethodStrengths(const TExMethodText& t) {
    using namespace exrep;
    const int top = std::max(TopFloor(), 0), base = Base();
    if (!t.resume) t.At(6, QStringLiteral("鋼材強度の割増し率 : ") + Fmt("%5.2f", Cond(kAddSteelIncrease) * 0.01));
    if (TubeTable()) {
        if (!t.resume) t.Next(6, QStringLiteral("冷間成形角形鋼管柱の曲げ耐力の低減率"));
        t.Head(6);
        // Rows run from the top floor down and include the base floor: with top 5 and base 0 there
        // are six rows, floors 5 to 0. The forces table below has one row less.
        const int r = t.Rows(top - base + 1, [&](int k) {
            const int f = top - k;
            t.At(6, FloorName(f));
            const auto& v = AddCond2[kCond2ColdTube][static_cast<size_t>(f)];
            // PrnDir 1 prints X only and 2 prints Y only; the other column stays blank under the
            // common head line. The factors are in hundredths, so 85 is printed as 0.85.
            if (t.form.PrnDir != 2) t.At(11, Fmt("%8.2f", v[0] / 100.0));
            if (t.form.PrnDir != 1) t.At(21, Fmt("%8.2f", v[1] / 100.0));
        });
        if (r == -1) return -1;
    }
    return 1;
}

// 11.2.4: the shear failure safety factor and the D rank members.
void ExMethodRanks(const TExMethodText& t) {
    using namespace exrep;
    // The safety factor line is a fixed text that does not depend on a condition; only the
    // treatment of D rank members does.
    t.At(6, QStringLiteral("せん断破壊の判定に関する安全率 : ") +
              QStringLiteral("平成19年国土交通省告示第594号の規定による"));
    t.Next(6, QStringLiteral("Ｄランク部材がある場合の処理方法 : ") +
                (Cond(kAddDRank) != 0 ? QStringLiteral("部材群種別をDにする") : QStringLiteral("耐力を無視する")));
}

// 11.2.5: the distribution of the lateral forces by floor.  -1 the page is
// full.
int ExMethodForces(const TExMethodText& t) {
    using namespace exrep;
    const int top = std::max(TopFloor(), 0), base = Base();
    if (Nodal()) {
        t.At(6, QStringLiteral("節点振分け法なので該当するデータがない"));
        return 1;
    }
    const bool given = Cond(kAddGivenLoad) != 0;
    // Starts at zero, so a floor that gets no value below is printed as 0.00. It is filled anew on
    // a continued page, which gives the later rows the same scale as the earlier ones.
    std::array<std::array<double, 2>, kMaxFloor> force{};
    for (int d = 0; d < 2; ++d) {
        // The forces are read from the negative loading only when that is the only sign analysed
        // (2); with both signs or positive only they come from the positive one.
        const int s = Cond(kAddSignsX + d) == 2 ? 1 : 0;
        for (int f = base + 1; f <= top; ++f) {
            auto& v = force[static_cast<size_t>(f)][static_cast<size_t>(d)];
            // Given forces are stored in hundredths of a kN: 12550 becomes 125.50. They are
            // printed as given, without scaling.
            if (given) v = AddCond2[kCond2Force][static_cast<size_t>(f)][static_cast<size_t>(d)] / 100.0;
            else
                v = std::fabs(RsltEx[static_cast<size_t>(f - 1)][static_cast<size_t>(d)][static_cast<size_t>(s)]
                                    [kLoad + 3 * kStateUltimate]);
        }
        // The first-design distribution is scaled to 1.0 at the lowest
        // level; a zero force there leaves the values in kN.
        const double low = force[static_cast<size_t>(base + 1)][static_cast<size_t>(d)];
        // low is a copy, so the divisor stays the same while the array is changed. Forces of 200,
        // 300 and 500 from the lowest level up become 1.0, 1.5 and 2.5.
        if (!given && base + 1 <= top && low > 0.00001) {
            for (int f = base + 2; f <= top; ++f) force[static_cast<size_t>(f)][static_cast<size_t>(d)] /= low;
            force[static_cast<size_t>(base + 1)][static_cast<size_t>(d)] = 1.0;
        }
    }
    if (!t.resume) {
        t.At(6, given ? QStringLiteral("直接入力による値を使用") : QStringLiteral("一次設計時の外力分布を使用"));
        t.Next(6, QStringLiteral("各階の床位置に作用する外力の値") +
                    (given ? QString() : QStringLiteral("（一次設計時の外力分布による場合は最下階を1.0で基準化）")));
    }
    t.Head(8);
    // One row for each floor above the base, top floor first; the base floor itself has no force.
    if (t.Rows(top - base, [&](int k) {
            const int f = top - k;
            t.At(8, FloorName(f));
            if (t.form.PrnDir != 2) t.At(13, Fmt("%8.2f", force[static_cast<size_t>(f)][0]));
            if (t.form.PrnDir != 1) t.At(23, Fmt("%8.2f", force[static_cast<size_t>(f)][1]));
        }) == -1)
        return -1;
    return 1;
}

// 11.2.6: the hysteresis of the members.
void ExMethodHysteresis(const TExMethodText& t) {
    using namespace exrep;
    if (!Nodal()) {
        t.At(6, QStringLiteral("RC/SRC部材 : ひび割れを考慮したトリリニア型"));
        if (DesignOptA[kDesSteelColumns] + DesignOptA[kDesSteelBeams] > 0)
            t.Next(6, QStringLiteral("鉄骨部材 : バイリニア型"));
        // Three values in a row, for bending, shear and axial force, in ten-thousandths: 10 is
        // printed as 0.0010.
        t.Next(6, QStringLiteral("塑性化後の剛性低下率 : ") + Fmt("%7.4f", Cond(kAddReduce) * 0.0001).trimmed() +
                    QStringLiteral("（曲げ）") + Fmt("%7.4f", Cond(kAddReduce + 1) * 0.0001) +
                    QStringLiteral("（せん断）") + Fmt("%7.4f", Cond(kAddReduce + 2) * 0.0001) +
                    QStringLiteral("（軸力）"));
        // At writes on the current line, so without this step the next text would land on the line
        // just printed. With the nodal method nothing was printed and no step is needed.
        t.y0 += t.LineSpace;
    }
    t.At(6, QStringLiteral("部材剛性の直接入力 : なし"));
    // Only whether the sum is zero matters: a single record in either file is enough to report
    // direct input.
    const int mu = Records(kW67BeamMu, TBeamMuRec::kBytes) + Records(kW68ColMu, TColMuRec::kBytes);
    t.Next(6, mu != 0 ? QStringLiteral("部材の終局強度の直接入力 : あり") : QStringLiteral("部材の終局強度の直接入力 : なし"));
}

} // namespace

int TPrintForm::PageOutExMethodBody(kv::TCanvas& canvas, int nStep, int x0, int& y0, int LineSpace, int Th,
                                    int Tw) {
    // resume is fixed here from PrnDone, before the step prints a row and can change it. The
    // values must stand in the order of the struct's fields.
    const TExMethodText t{*this, canvas, x0, y0, LineSpace, Th, Tw, PrnDone > 0};
    switch (nStep) {
    // Only the steps with a floor table, 2 and 4, can report a full page. The others print all
    // their lines and end in 1, relying on the room checked by PageOutExMethod.
    case 0: ExMethodBasics(t); break;
    case 1: ExMethodControl(t); break;
    case 2: return ExMethodStrengths(t);
    case 3: ExMethodRanks(t); break;
    case 4: return ExMethodForces(t);
    case 5: ExMethodHysteresis(t); break;
    default: break;
    }
    return 1;
}

// Enters the chapter's writers under their job numbers. They hold this form by pointer, so they
// must not be called once it is gone.
void TPrintForm::RegisterExMethodWriters() {
    JobWriters[89] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutExPolicy(c, x0, y0, L, Th, Tw);
    };
    JobWriters[90] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutExMethod(c, x0, y0, L, Th, Tw);
    };
    // These two jobs share a writer that needs the job number to tell them apart, so it is passed
    // on here and dropped by the other entries.
    JobWriters[97] = JobWriters[105] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutExForce(c, job, x0, y0, L, Th, Tw);
    };
    using TWriter = int (TPrintForm::*)(kv::TCanvas&, int, int&, int, int, int);
    // Wraps a page method without a job number into the form JobWriters expects. w is captured by
    // value because the returned writer is called long after this method has ended.
    auto writer = [this](TWriter w) {
        return [this, w](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
            return (this->*w)(c, x0, y0, L, Th, Tw);
        };
    };
    JobWriters[99] = writer(&TPrintForm::PageOutDsTable);
    JobWriters[106] = writer(&TPrintForm::PageOutQDCurve);
    JobWriters[108] = writer(&TPrintForm::PageOutQuQun);
    JobWriters[109] = writer(&TPrintForm::PageOutQuQunGraph);
    JobWriters[111] = writer(&TPrintForm::PageOutExBcr);
}

} // namespace kv6
