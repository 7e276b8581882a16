// The report items of the print items pages: the caption of every job's
// check box, which of them are hidden, and the sections of the report under
// which the item pages show them.
#include "report/PrnStyleItems.h"

#include <array>

namespace kv6 {

namespace {

// Serves two fixed tables about report jobs, one giving a job's caption and hidden flag, the other
// grouping the job numbers under section labels and pages. The job number is the only link between
// them: a caller walks the sections, takes a number from a section's list and passes it to the
// caption and hidden lookups. Both tables are constant statics built on first use, so the
// functions can be called in any order and keep no other state. A change to the job numbering has
// to be made in both tables, as nothing here checks one against the other.
struct TItem {
    // UTF-8 bytes of a string literal, decoded by ReportItemCaption at each call, so the source
    // must be compiled with UTF-8 narrow strings or the Japanese text comes out garbled.
    const char* Caption;
    // A hidden job keeps its row here and its place in the sections; the flag does not take it out
    // of either table.
    bool Hidden;
};

// Jobs 1..118 (index 0 unused).
const std::array<TItem, 119>& Items() {
    // A row's position is its job number, so a row put in or taken out midway shifts every later
    // job to a wrong caption without a compile error. The DummyNN rows hold unused positions open:
    // Dummy15 sits at index 15 and keeps job 16 on the fixed and live load caption. One row too
    // many fails to compile, but one too few leaves a last entry with a null caption and Hidden
    // false.
    static const std::array<TItem, 119> items{{
        {"", true},
        {"建築物の構造設計概要", false},
        {"床伏図", false},
        {"節点の移動量 ( 伏図 ) *", false},
        {"柱主軸の回転角 *", false},
        {"略軸組図", false},
        {"柱リスト", false},
        {"大梁リスト", false},
        {"小梁リスト", false},
        {"壁リスト", false},
        {"多開口リスト", true},
        {"ブレースリスト", false},
        {"露出柱脚リスト", false},
        {"計算ルート・使用材料", false},
        {"プログラムの使用状況", false},
        {"Dummy15", true},
        {"固定荷重と積載荷重", false},
        {"常時荷重時の条件", true},
        {"積雪荷重", false},
        {"風圧力", false},
        {"建築物重量と地震力", false},
        {"建築物重量の内訳", false},
        {"追加荷重ケース", true},
        {"追加部材荷重リスト", false},
        {"追加部材荷重 ( 伏図 )", false},
        {"追加節点荷重 ( 伏図 )", false},
        {"風荷重の詳細", false},
        {"剛性に関する計算条件", false},
        {"大梁の荷重項 ( 軸組 )", false},
        {"柱の荷重項 ( 軸組 )", false},
        {"常時の節点重量 ( 伏図 )", false},
        {"積雪荷重時の節点重量 ( 伏図 )", false},
        {"地震時の節点重量 ( 伏図 )", false},
        {"Dummy33", true},
        {"Dummy34", true},
        {"モデル化の条件", false},
        {"架構モデル図 ( 軸組 )", false},
        {"支点のバネ剛性", false},
        {"部材端の回転バネ剛性", false},
        {"常時荷重時応力図 ( 軸組 )", false},
        {"常時荷重時せん断・軸力（軸組）", true},
        {"べた基礎反力による応力図 ( 軸組 ) *", false},
        {"べた基礎によるせん断・軸力（軸組）", true},
        {"積雪荷重時応力図 ( 軸組 )", false},
        {"積雪荷重時せん断・軸力（軸組）", true},
        {"常時荷重時軸力図 ( 伏図 )", false},
        {"積雪荷重時軸力図 ( 伏図 )", false},
        {"X方向地震時応力図 ( 軸組 )", false},
        {"X方向地震時せん断・軸力（軸組）", true},
        {"Y方向地震時応力図 ( 軸組 )", false},
        {"Y方向地震時せん断・軸力（軸組）", true},
        {"風荷重時応力図 ( 軸組 )", false},
        {"地震時の負担せん断力集計表", false},
        {"地震時の負担せん断力 ( 伏図 )", false},
        {"柱・壁・ブレースの水平剛性 *", false},
        {"支点反力 ( 伏図 )", false},
        {"べた基礎の地反力 ( 伏図 ) *", false},
        {"節点変位 ( 伏図 ) *", false},
        {"Dummy58", true},
        {"Dummy59", true},
        {"断面検定方針", false},
        {"長期荷重時検定比図 ( 軸組 )", false},
        {"長期のせん断検定比（軸組）", true},
        {"地震荷重時検定比図 ( 軸組 )", false},
        {"短期のせん断検定比（軸組）", true},
        {"風荷重時の検定比", true},
        {"積雪荷重時検定比図 ( 軸組 )", false},
        {"積雪時のせん断検定比（軸組）", true},
        {"風荷重時の検定比図 ( 軸組 )", false},
        {"RC柱の断面計算詳細", false},
        {"鉄骨柱の断面計算詳細", false},
        {"SRC柱の断面計算詳細", false},
        {"RC梁の断面計算詳細", false},
        {"鉄骨梁の断面計算詳細", false},
        {"SRC梁の断面計算詳細", false},
        {"RC耐震壁の断面計算詳細", false},
        {"SRC耐震壁の断面計算詳細", false},
        {"ブレースの断面計算詳細", false},
        {"RC柱梁接合部の断面計算詳細", false},
        {"露出柱脚の断面計算詳細", false},
        {"柱梁耐力比 ( 軸組 )", false},
        {"壁量・柱量の集計", false},
        {"壁量の詳細 ( 伏図 ) *", false},
        {"層間変形角", false},
        {"柱の層間変形角 ( 伏図 ) *", false},
        {"偏心率", false},
        {"重心位置・剛心位置 ( 伏図 )", false},
        {"剛性率", false},
        {"Dummy88", true},
        {"保有水平耐力設計方針", false},
        {"基本条件・外力分布", false},
        {"Ds算定時の部材終局強度 ( 軸組 )", false},
        {"部材の終局せん断・軸耐力（軸組）", true},
        {"部材のひび割れ耐力 ( 軸組 ) *", false},
        {"Ds算定時の応力図 ( 軸組 )", false},
        {"Ds算定時のせん断力・軸力（軸組）", true},
        {"Ds算定時のヒンジ図 ( 軸組 )", false},
        {"Ds算定時の外力と変位 *", false},
        {"部材種別図 ( 軸組 )", false},
        {"Ds算定表", false},
        {"保有水平耐力時の部材終局強度", true},
        {"保有水平耐力時の応力図 ( 軸組 )", false},
        {"保有耐力時のせん断力・軸力（軸組）", true},
        {"保有水平耐力時の支点反力", true},
        {"保有水平耐力時のヒンジ図 ( 軸組 )", false},
        {"保有水平耐力時の外力と変位 *", false},
        {"層せん断力-変形角曲線", false},
        {"保有水平耐力集計表", true},
        {"必要保有水平耐力", false},
        {"必要保有水平耐力 ( 図化出力 )", false},
        {"せん断設計等", true},
        {"柱 / 梁・パネル耐力比", false},
        {"柱梁耐力比", true},
        {"柱脚", true},
        {"Dummy114", true},
        {"基礎・地盤", true},
        {"その他", true},
        {"総合所見", false},
        {"エコープリント", false},
    }};
    return items;
}

} // namespace

// The range test comes before the index because operator[] of std::array does not check it. Job
// 118 reads the last row, while 0, 119 and negative numbers give an empty string.
QString ReportItemCaption(int job) {
    return job >= 1 && job <= 118 ? QString::fromUtf8(Items()[static_cast<std::size_t>(job)].Caption)
                                  : QString();
}

// A number outside 1..118 counts as hidden, and the short-circuit keeps it from reaching the
// table. Job 22, for example, is hidden by its flag, job 119 by the range test.
bool ReportItemHidden(int job) {
    return job < 1 || job > 118 || Items()[static_cast<std::size_t>(job)].Hidden;
}

// Returns a reference to the one shared table, so callers may keep it or pointers into it while
// the program runs.
const std::vector<TReportItemSection>& ReportItemSections() {
    // Sections stand in page order, but job numbers need not rise from one to the next: job 4 is
    // listed under 1.4, after job 5 under 1.3. Hidden jobs are listed too, so a section can
    // consist of them alone, as 4.7 does with job 22. The labels are separate from the printed
    // headings: jobs 72 to 74 stand under 7.5 here, while their group writer prints them under
    // 7.6.
    static const std::vector<TReportItemSection> sections{
        {5, QStringLiteral("1.1 建築物の構造設計概要"), {1}},
        {5, QStringLiteral("1.2 略伏図"), {2, 3}},
        {5, QStringLiteral("1.3 略軸組図"), {5}},
        {5, QStringLiteral("1.4 断面リスト"), {4, 6, 7, 8, 9, 10, 11, 12}},
        {5, QStringLiteral("2 構造計算方針・使用材料"), {13}},
        {5, QStringLiteral("3 プログラムの使用状況"), {14, 15}},
        {6, QStringLiteral("4.1 固定荷重・4.2 積載荷重"), {16, 17}},
        {6, QStringLiteral("4.4 積雪荷重"), {18}},
        {6, QStringLiteral("4.5 風圧力"), {19}},
        {6, QStringLiteral("4.6 地震力"), {20, 21}},
        {6, QStringLiteral("4.7 追加荷重ケース"), {22}},
        {6, QStringLiteral("4.8 その他の荷重"), {23, 24, 25}},
        {6, QStringLiteral("4.9 風荷重の詳細"), {26}},
        {7, QStringLiteral("5.1 剛性に関する計算条件"), {27}},
        {7, QStringLiteral("5.2 柱・梁の基本応力"), {28, 29}},
        {7, QStringLiteral("5.3 節点重量"), {30, 31, 32, 33, 34}},
        {8, QStringLiteral("6.1 架構モデル"), {35, 36, 37, 38}},
        {8, QStringLiteral("6.2 鉛直荷重時"), {39, 40, 41, 42, 43, 44, 45, 46}},
        {8, QStringLiteral("6.3 水平荷重時"), {47, 48, 49, 50, 51, 52, 53, 54}},
        {8, QStringLiteral("6.4 支点反力図"), {55, 56, 57, 58, 59}},
        {9, QStringLiteral("7.1 断面検定方針"), {60}},
        {9, QStringLiteral("7.3 長期荷重時断面検定比図"), {61, 62}},
        {9, QStringLiteral("7.4 短期荷重時断面検定比図"), {63, 64, 65, 66, 67, 68}},
        {9, QStringLiteral("7.5 断面計算詳細"), {69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}},
        {9, QStringLiteral("7.11 柱梁耐力比図"), {80}},
        {10, QStringLiteral("8.1 壁量・柱量"), {81, 82}},
        {11, QStringLiteral("9.1 層間変形角"), {83, 84}},
        {11, QStringLiteral("10.1 偏心率"), {85, 86}},
        {11, QStringLiteral("10.2 剛性率"), {87, 88}},
        {12, QStringLiteral("11.1 保有水平耐力設計方針"), {89}},
        {12, QStringLiteral("11.2 保有水平耐力の算定方法"), {90}},
        {12, QStringLiteral("11.3 構造特性係数Dsの算定"), {91, 92, 93, 94, 95, 96, 97, 98, 99}},
        {12, QStringLiteral("11.4 保有水平耐力の算定"), {100, 101, 102, 103, 104, 105}},
        {12, QStringLiteral("11.5 各階の層せん断力変形角曲線"), {106}},
        {12, QStringLiteral("11.6 各階の保有水平耐力の検討"), {107, 108, 109, 110, 111, 112, 113, 114}},
        {13, QStringLiteral("12 基礎・地盤"), {115}},
        {13, QStringLiteral("13 その他の部材"), {116}},
        {13, QStringLiteral("14 総合所見"), {117}},
        {13, QStringLiteral("15 エコーデータ"), {118}},
    };
    return sections;
}

} // namespace kv6
