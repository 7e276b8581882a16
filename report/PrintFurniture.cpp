// Page furniture of the report: fonts, headings (with the contents of the
// standardized report), page header and footer, labels, legends.
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "report/PrintForm.h"

#include <cmath>

namespace kv6 {

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

} // namespace

// Th and Tw are outputs: whatever the caller held is replaced by the cell of size class nSize. The
// code below uses class 0 for headings and body text and class 2 for the page header and footer.
void TPrintForm::SetPrnFont(kv::TCanvas& canvas, int nSize, int& Th, int& Tw) const {
    SetClassFont(canvas, nSize, nFontSize, nSmallFontSize, Th, Tw);
}

// Only the value 1 selects Gothic; any other value gives Mincho.
void TPrintForm::SetPrnFontName(kv::TCanvas& canvas, int bGothic) {
    canvas.Font.Name = bGothic == 1 ? kGothic : kMincho;
}

// Outside the standardized report a heading with nNormal 0 prints nothing and leaves y0, the font,
// Th and Tw as they were. Otherwise y0 moves down two text lines. Th and Tw are references, so the
// caller goes on with the values set here under Gothic; the return to Mincho does not refresh
// them.
void TPrintForm::PrnTitle(kv::TCanvas& canvas, const QString& Text, int nLevel, int nNormal, int nPage, int x0,
                          int& y0, int& Th, int& Tw) {
    QString text = Text;
    if (!bPrnStandard) {
        if (nNormal == 0) return;
        const int blank = text.indexOf(QLatin1Char(' '));
        // Drops the section number up to the first ASCII space, so "2.3 Materials" prints as
        // "Materials". A text without such a space is kept whole.
        if (blank >= 0) text = text.mid(blank + 1).trimmed();
    }
    // The indent has to follow the stripping above, because trimmed() would remove it again.
    if (nLevel == 0) text = QStringLiteral("  ") + text;
    SetPrnFontName(canvas, 1);
    SetPrnFont(canvas, 0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
    canvas.TextOut(x0 + 2 * Tw, y0, text);
    y0 += 2 * Th;
    SetPrnFontName(canvas, 0);
    if (bPrnStandard && nLevel > 0) {
        // The entry is built from the untouched Text, not from the printed one. A level 2 heading
        // "2.3 Materials" on page 7 with nPage above 0 becomes "  2.3 Materials;7".
        QString entry = (nLevel == 2 ? QStringLiteral("  ") : nLevel == 3 ? QStringLiteral("    ") : QString()) + Text;
        if (nPage > 0) entry += QStringLiteral(";") + QString::number(CurPage);
        // Drawing the same page again must not add its headings twice. The page number is part of
        // the comparison when nPage is positive, so a heading repeated on a later page gets an
        // entry of its own.
        if (!PageIndexList.contains(entry)) PageIndexList.append(entry);
    }
}

void TPrintForm::PrnPageOut(kv::TCanvas& canvas, int Th, int Tw) {
    // A LastPage of 0 or less sets no limit; otherwise pages after it get no header or footer.
    if (LastPage > 0 && CurPage > LastPage) return;
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    int h8 = 0, w8 = 0;
    SetPrnFont(canvas, 2, h8, w8);
    canvas.TextOut(HeaderLeft, PageTop, HyoteiHeader);
    // The start is fixed at three cells left of the middle, so extra digits extend the number to
    // the right.
    canvas.TextOut(PageRight / 2 - 3 * w8, PageBottom - 3 * h8, QStringLiteral("- %1 -").arg(CurPage));
    canvas.TextOut(HeaderLeft, PageBottom - 3 * h8, HyoteiFooter1);
    // Puts the body font back on the canvas; Th and Tw are copies here, so the caller's values do
    // not change.
    SetPrnFont(canvas, 0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
}

// Writes over the number and footer that PrnPageOut puts at the same positions. The solid white
// brush is essential: with a clear one "- 12 -" would show through the new text.
void TPrintForm::PrnPageEnd(kv::TCanvas& canvas, int Th, int Tw) {
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    int h8 = 0, w8 = 0;
    SetPrnFont(canvas, 2, h8, w8);
    canvas.TextOut(PageRight / 2 - 3 * w8, PageBottom - 3 * h8, QStringLiteral("- %1 - 【最終頁】").arg(CurPage));
    canvas.TextOut(HeaderLeft, PageBottom - 3 * h8, HyoteiFooter2);
    SetPrnFont(canvas, 0, Th, Tw);
    canvas.Brush.Style = kv::bsClear;
}

// y0 is passed by value, so the caller's position does not move, and messages beyond the page
// bottom are cut off rather than carried over.
void TPrintForm::PageOutMessage(kv::TCanvas& canvas, int x0, int y0, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    canvas.TextOut(x0 + 2 * Tw, y0, QStringLiteral("終了メッセージ"));
    const int x = x0 + 4 * Tw;
    int y = y0 + 2 * Th;
    if (nMsg <= 0) {
        canvas.TextOut(x, y, QStringLiteral("メッセージはありません"));
        return;
    }
    // Messages are numbered from 1, and kMsgListCount is an exclusive bound, so the count in nMsg
    // cannot lead past it.
    for (int i = 1; i <= nMsg && i < kMsgListCount; ++i) {
        QString text;
        CheckMessageText(i, text);
        canvas.TextOut(x, y, text);
        if (y > PrnBottom) break;
        y += Th;
    }
}

void TPrintForm::PrnBoxLabel(kv::TCanvas& canvas, int x, int y, const QString& Text) const {
    // These two texts stand for no label; returning here leaves the canvas settings untouched.
    if (Text == QStringLiteral("-") || Text == QStringLiteral("*")) return;
    canvas.Font.Name = kGothic;
    if (bReverse) {
        canvas.Brush.Color = kv::clBlack;
        canvas.Brush.Style = kv::bsSolid;
        canvas.Font.Color = kv::clWhite;
    }
    canvas.Font.Bold = true;
    canvas.TextOut(x, y, Text);
    // Sets fixed defaults, not the caller's former settings: a caller using another font, colour
    // or brush must set it again after each label.
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Color = kv::clBlack;
    canvas.Font.Bold = false;
    canvas.Font.Name = kMincho;
}

// Whitens the strips beside, above and below the printable area to hide drawing that ran over its
// edges. It also erases anything else already there, so it must come after that drawing and before
// any text meant for the strips. The brush stays solid white afterwards.
void TPrintForm::ClearPrnMargin(kv::TCanvas& canvas) const {
    canvas.Pen.Style = kv::psClear;
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    canvas.FillRect(0, PrnTop, PrnLeft, PrnBottom);
    canvas.FillRect(PrnRight, PrnTop, PageRight, PrnBottom);
    canvas.FillRect(PrnLeft, 0, PrnRight, PrnTop);
    canvas.FillRect(PrnLeft, PrnBottom, PrnRight, PageBottom);
    canvas.Pen.Style = kv::psSolid;
}

namespace {

// Text legends by job; "/" separates the lines.
QStringList LegendLines(int job) {
    auto L = [](const char* s) { return QString::fromUtf8(s).split(QLatin1Char('/')); };
    switch (job) {
    case 2: return L("スラブの荷重伝達が一方向の場合は符号末尾に以下の記号で伝達方向をあらわす./(X): X方向に伝達, (Y): Y方向に伝達, (短): 短辺方向に伝達.");
    case 3: return {QStringLiteral("( X方向移動量, Y方向移動量, Z方向移動量 ). 単位 mm")};
    case 5: return {QStringLiteral("壁内の破線はスリットあらわす.")};
    case 24: return L("柱の場合  < 追加荷重リスト番号・追加荷重の作用方向（→↑←↓）: 追加荷重に関するコメント >/大梁の場合  < 追加荷重リスト番号 : 追加荷重に関するコメント >/小梁の場合  < 追加荷重リスト番号 : 追加荷重に関するコメント > ( 壁の重量 kN/m2 : 始端の距離-長さ )/片持ち床の場合  ( 片持ち床先端の荷重 kN/m )");
    case 30: return {QStringLiteral("節点位置で集計した常時荷重の値. ( )内は上階からの累計値. 単位 kN")};
    case 31: return {QStringLiteral("節点位置で集計した積雪荷重の値. 単位 kN")};
    case 32: return {QStringLiteral("節点位置で集計した固定荷重と地震時積載荷重の和の値. 単位 kN")};
    case 45: return {QStringLiteral("常時荷重時の柱軸力. ( )内は周辺の壁柱・ブレースによる値. 単位 kN")};
    case 46: return {QStringLiteral("積雪荷重時の柱軸力. ( )内は周辺の壁柱・ブレースによる値. 単位 kN")};
    case 53: return {QStringLiteral("柱・耐震壁・ブレースの地震荷重時の負担せん断力. 単位 kN")};
    case 54: return {QStringLiteral("柱・耐震壁・ブレース・雑壁の水平剛性. ( )内は雑壁の値を示す. 単位 kN/mm")};
    case 55: return L("1行目 : 常時の支点反力, 2行目 : X正方向地震時の支点反力, 3行目 : X負方向地震時の支点反力,/4行目 : Y正方向地震時の支点反力, 5行目 : Y負方向地震時の支点反力. 単位：kN/積雪荷重時の支点反力がある場合は常時の値の後の( )内に示す");
    case 56: return {QStringLiteral("節点位置で集計したべた基礎の地反力. ( )内は平均地反力. 単位 kN/m2")};
    case 57: return L("( X方向変位量, Y方向変位量, Z方向変位量 ). 単位 mm/1行目 : 常時, 2行目 : X方向地震時, 3行目 : Y方向地震時");
    case 80: return L("冷間成形角形鋼管柱の柱梁耐力比/1行目 : 正荷重時, 2行目 : 負荷重時. 値が1.5を下回る場合は末尾に * を表示");
    case 82: return {QStringLiteral("Awに算入される壁断面積の値. ( )内はAw") + QStringLiteral("'") +
                     QStringLiteral("に算入される壁断面積の値. 単位 cm2")};
    case 84: return {QStringLiteral("X方向地震時およびY方向地震時の柱の層間変形角(分数表示)")};
    case 86: return {QStringLiteral("+ G : 重心位置,  + L : 剛心位置")};
    case 87: {
        const int m = GlobalOpt[kOptDriftMethod];
        const QString how = m == 0   ? QStringLiteral("柱の層間変形角の平均からもとめる")
                            : m == 1 ? QStringLiteral("上下階の剛心位置の変位差からもとめる")
                                     : QStringLiteral("床並進モデルの剛性からもとめる");
        return {QStringLiteral("剛性率計算時の層間変形角 : ") + how, QStringLiteral("基準階高 : 層間変形角の分母の値")};
    }
    // An empty list makes PrnLegend return without moving y0.
    default: return {};
    }
}

bool SketchJob(int job) {
    switch (job) {
    case 9: case 28: case 29: case 36: case 39: case 40: case 41: case 42: case 43: case 44: case 47: case 48:
    case 49: case 50: case 61: case 62: case 63: case 64: case 66: case 67: case 91: case 92: case 93: case 94:
    case 95: case 98: case 101: case 102:
        return true;
    default:
        return false;
    }
}

} // namespace

// Only the sketch branch can answer -1, when the frame drawing would not fit below its legend; all
// other paths answer 0. PrnDone advances for jobs 96 and 104 and for the sketch jobs except 9,
// while text legends leave it alone.
int TPrintForm::PrnLegend(kv::TCanvas& canvas, int nJob, int x0, int& y0, int Th, int Tw) {
    const int x = x0 + 4 * Tw;
    const int L = static_cast<int>(std::lround(1.2 * Th));
    // Tests the space for a frame under the legend, reading y0 after the sketch has moved it. With
    // y0 1000, PrnFrameSize1 20000, PrnJobScale 0.1, Th 50 and PrnAxisGap2 100 the need is 1000 +
    // 2000 + 250 + 200 = 3450, so a PrnBottom of 3449 gives -1 and 3450 gives 0.
    auto room = [&] {
        return PrnBottom < y0 + static_cast<int>(std::lround(PrnFrameSize1 * PrnJobScale)) + 5 * Th + 2 * PrnAxisGap2
                   ? -1
                   : 0;
    };
    canvas.Brush.Style = kv::bsClear;
    if (nJob == 96 || nJob == 104) {
        canvas.TextOut(x, y0, QStringLiteral("● 曲げの値が降伏曲げ耐力を超過. □ 曲げの値がひび割れ曲げ耐力を超過"));
        canvas.TextOut(x, y0 + L,
                       QStringLiteral("× せん断または軸破壊（基礎の浮上がりを含む）. < >内は塑性化が生じたステップ数"));
        y0 += L + 2 * Th;
        ++PrnDone;
        return 0;
    }
    if (SketchJob(nJob)) {
        // While no sketch routine is set, nothing is drawn and y0 stays, but the legend still
        // counts as done below.
        if (LegendSketch) LegendSketch(canvas, nJob, x0, y0, Th, Tw);
        if (nJob == 9) return 0;
        // Must precede the room test: after a -1 the job resumes from PrnDone on the next page,
        // and without this step it would meet the same legend again.
        ++PrnDone;
        return room();
    }
    if (nJob == 25) {
        // The two lines of the load symbols are indented to eight cells.
        canvas.TextOut(x, y0, QStringLiteral("直接入力された節点荷重の値 ( PX , PY , PZ , MX , MY )"));
        canvas.TextOut(x0 + 8 * Tw, y0 + L,
                       QStringLiteral("PX・PY・PZ : 基準軸X･Y･Z方向に作用する荷重(kN). Z方向は下向きが正"));
        canvas.TextOut(x0 + 8 * Tw, y0 + 2 * L,
                       QStringLiteral("MX・MY : 基準X軸･Y軸回りに作用する曲げモーメント(kN･m). 時計回りが正"));
        canvas.TextOut(x, y0 + 3 * L, QStringLiteral("1行目 : 長期, 2行目 : X方向地震時, 3行目 : Y方向地震時"));
        y0 += 3 * L + 2 * Th;
        return 0;
    }
    const QStringList lines = LegendLines(nJob);
    if (lines.isEmpty()) return 0;
    int y = y0;
    for (int i = 0; i < lines.size(); ++i) {
        canvas.TextOut(x, y, lines[i]);
        // y stays on the last line, so the gap below is measured from there. Three lines with Th
        // 50 and L 60 move y0 by 120 + 100 = 220.
        if (i + 1 < lines.size()) y += L;
    }
    y0 = y + (nJob == 87 ? Th : 2 * Th);
    return 0;
}

} // namespace kv6
