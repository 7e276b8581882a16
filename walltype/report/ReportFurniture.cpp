// Page furniture of the wall-type report: header and footer, the last-page
// mark, the cover, the report information and the contents of the
// standardized report, headings, labels and the small drawing routines the
// page writers share; and the snow-load section (job 14).
#include "common/TextNumbers.h"
#include "platform/Text.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

// The holder of the program's certification, printed on the information page.
const QString kProgramVendor = QStringLiteral("Tavrel");

} // namespace

// Does nothing once CurPage has passed a known LastPage; LastPage 0 switches that test off. The
// printed number is nFirstPage + CurPage - 1, so with nFirstPage 5 the third page shows 7. Tw and
// Th are local copies here: the closing SetPrnFont puts the body font back on the canvas but
// leaves the caller's sizes as they were.
void TReportEngine::PrnPageOut(kv::TCanvas& canvas, int Th, int Tw) {
    if (LastPage > 0 && CurPage > LastPage) return;
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    int w8 = 0, h8 = 0;
    SetPrnFont(canvas, 2, w8, h8);
    canvas.TextOut(HeaderLeft, PageTop, HyoteiHeader);
    const int y = PageBottom - 3 * h8;
    canvas.TextOut(PageRight / 2 - 3 * w8, y, QStringLiteral("- %1 -").arg(nFirstPage + CurPage - 1));
    canvas.TextOut(HeaderLeft, y, HyoteiFooter1);
    SetPrnFont(canvas, 0, Tw, Th);
    canvas.Brush.Style = kv::bsClear;
}

// Uses the same x and y as PrnPageOut, so the last-page mark and HyoteiFooter2 land on the number
// and footer that method draws. Keep the two position formulas equal, or both texts will show side
// by side.
void TReportEngine::PrnPageEnd(kv::TCanvas& canvas, int Th, int Tw) {
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    int w8 = 0, h8 = 0;
    SetPrnFont(canvas, 2, w8, h8);
    const int y = PageBottom - 3 * h8;
    canvas.TextOut(PageRight / 2 - 3 * w8, y, QStringLiteral("- %1 - 【最終頁】").arg(nFirstPage + CurPage - 1));
    canvas.TextOut(HeaderLeft, y, HyoteiFooter2);
    SetPrnFont(canvas, 0, Tw, Th);
    canvas.Brush.Style = kv::bsClear;
}

// The TEL mark appears only when both parts are present. With one part empty the other is returned
// alone, and with both empty the result is empty.
QString TReportEngine::JoinAddressPhone(const QString& address, const QString& phone) {
    if (phone.isEmpty()) return address;
    if (address.isEmpty()) return phone;
    return address + QStringLiteral("  TEL ") + phone;
}

// JobID is the step counter: 0 draws the cover, 1 the information page, any other value goes to
// PrintContents. Each of the first two steps sets the next JobID before returning -1, so the
// following call continues on a new page. The report information is local and is therefore read
// again for each of the two pages.
int TReportEngine::PageOutIndex(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y0) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnNormalLine;
    TReportInfo info;
    if (JobID == 0 || JobID == 1) {
        if (ReadReportInfo) ReadReportInfo(info);
    }
    if (JobID == 0) {
        const QString title = info.strTitle.isEmpty() ? QStringLiteral("（ 無 題 ）") : info.strTitle;
        int w12 = 0, h12 = 0;
        SetPrnFont(canvas, -12, w12, h12);
        canvas.Brush.Style = kv::bsClear;
        // Centred by the text's width in half-width cells (a double-byte
        // character takes two).
        auto centred = [&](int y, const QString& text) {
            // With PageRight 1000, w12 20 and four double-byte characters, the text takes 8 cells
            // or 160 dots and starts at 420.
            canvas.TextOut((PageRight - kv::AnsiLength(text) * w12) / 2, y, text);
        };
        centred(PageBottom / 5, title);
        centred(4 * (PageBottom / 5), info.strOwner);
        // LastPage is printed as the total, so the page count must be known before the cover is
        // drawn.
        centred(PageBottom / 5 + h12 + Th, QStringLiteral("構造計算書（ 計 %1 頁 ）").arg(LastPage));
        SetPrnFont(canvas, 0, Tw, Th);
        JobID = 1;
        PrnDone = 0;
        return -1;
    }
    if (JobID == 1) {
        canvas.Brush.Style = kv::bsClear;
        QString program, cert1, cert2;
        GetProgramTitle(true, program, cert1, cert2);
        const int x = x0 + 4 * Tw;
        int y = y0;
        // Moves down first and then draws, so step is the gap above the line and y stays at the
        // top of the last line drawn.
        auto line = [&](int step, int xx, const QString& text) {
            y += step;
            canvas.TextOut(xx, y, text);
        };
        line(2 * Th, x, QStringLiteral("建築物名称 : ") + info.strTitle);
        line(LineSpace, x, QStringLiteral("プログラム名称 : ") + program);
        line(LineSpace, x, QStringLiteral("プログラムの認定取得者 : ") + kProgramVendor);
        line(LineSpace, x, QStringLiteral("プログラム実行機種・OS : ") + info.strMachine + QStringLiteral("  ") + info.strOS);
        // One office takes 2 * Th plus three LineSpace. Empty fields still print their labels, so
        // the layout stays the same for every building.
        auto office = [&](const QString& head, const QString& company, const QString& name, const QString& regist,
                          const QString& address, const QString& phone) {
            line(2 * Th, x, head + company);
            line(LineSpace, x + 2 * Tw, QStringLiteral("担当者名 : ") + name);
            line(LineSpace, x + 2 * Tw, QStringLiteral("資格（建築士登録番号等） : ") + regist);
            line(LineSpace, x + 2 * Tw, QStringLiteral("連絡先・電話番号 : ") + JoinAddressPhone(address, phone));
        };
        office(QStringLiteral("構造設計事務所名 : "), info.strCompany2, info.strName2, info.strRegist2,
               info.strAddress2, info.strPhone2);
        office(QStringLiteral("構造設計協力事務所名 : "), info.strCompany3, info.strName3, info.strRegist3,
               info.strAddress3, info.strPhone3);
        y0 = y;
        JobID = 2;
        PrnDone = 0;
        return -1;
    }
    return PrintContents(canvas, x0, y0, LineSpace, Th, Tw);
}

// y0 comes by value, so the caller's position does not move. Message numbers start at 1, and
// kMsgCount bounds the loop even if nMsg is larger.
void TReportEngine::PageOutMessage(kv::TCanvas& canvas, int x0, int Tw, int Th, int y0) {
    canvas.Brush.Style = kv::bsClear;
    canvas.TextOut(x0 + Tw, y0, QStringLiteral("終了メッセージ"));
    const int x = x0 + 2 * Tw;
    int y = y0 + 2 * Th;
    if (nMsg <= 0) {
        canvas.TextOut(x, y, QStringLiteral("メッセージはありません"));
        return;
    }
    for (int i = 1; i <= nMsg && i < kMsgCount; ++i) {
        if (y > PrnBottom) break;
        QString text;
        CheckMessageText(i, text);
        canvas.TextOut(x, y, text);
        y += Th;
    }
}

// Moves y down by 2 * Th when a heading is printed and leaves it alone otherwise. Outside the
// standardized report, nNormal 0 suppresses the heading and no contents entry is made.
void TReportEngine::PrnTitle(kv::TCanvas& canvas, const QString& text, int Tw, int Th, int& y, int x0, bool bPage,
                             int nNormal, int nLevel) {
    QString shown = text;
    if (!bStdReport) {
        if (nNormal == 0) return;
        const int blank = shown.indexOf(QLatin1Char(' '));
        // Cuts the section number up to the first blank: "4.4.1 積雪荷重に関する係数など" becomes
        // "積雪荷重に関する係数など". A text without a blank is kept whole.
        if (blank >= 0) shown = shown.mid(blank + 1).trimmed();
    }
    if (nLevel == 0) shown = QStringLiteral("  ") + shown;
    SetPrnFontName(canvas, 1);
    SetPrnFont(canvas, 0, Tw, Th);
    canvas.Brush.Style = kv::bsClear;
    canvas.TextOut(x0 + 2 * Tw, y, shown);
    y += 2 * Th;
    SetPrnFontName(canvas, 0);
    if (bStdReport && nLevel >= 1 && nLevel <= 3) {
        // Every entry carries the page its heading is printed on (also a
        // section heading that leads straight into its first subsection);
        // a heading printed again on a later page keeps its first page.
        (void)bPage;
        const QString entry = (nLevel == 2   ? QStringLiteral("  ")
                               : nLevel == 3 ? QStringLiteral("    ")
                                             : QString()) +
                              text;
        // The semicolon closes the heading text, so a heading that merely begins like a longer one
        // is not taken for it. A level 2 heading on page 12 is stored as "  4.4 積雪荷重;12".
        const QString prefix = entry + QLatin1Char(';');
        const bool listed = std::any_of(PageIndexList.begin(), PageIndexList.end(),
                                        [&](const QString& e) { return e == entry || e.startsWith(prefix); });
        // CurPage is stored as it is, without the nFirstPage offset that the page footer adds.
        if (!listed) PageIndexList.append(prefix + QString::number(CurPage));
    }
}

// The texts "-" and "*" stand for no label and draw nothing. Afterwards the font is black, not
// bold and back to name 0, while the brush stays clear.
void TReportEngine::PrnBoxLabel(kv::TCanvas& canvas, int x, const QString& text, int y) const {
    if (text == QStringLiteral("-") || text == QStringLiteral("*")) return;
    SetPrnFontName(canvas, 1);
    canvas.Font.Bold = true;
    if (bReverse) {
        canvas.Brush.Color = kv::clBlack;
        canvas.Brush.Style = kv::bsSolid;
        canvas.Font.Color = kv::clWhite;
    } else {
        canvas.Brush.Style = kv::bsClear;
    }
    canvas.TextOut(x, y, text);
    canvas.Pen.Style = kv::psSolid;
    // The brush must be clear before the rectangle, which is drawn after the text and would
    // otherwise fill over it.
    canvas.Brush.Style = kv::bsClear;
    // Measured while the bold label font is still set, so that the frame fits the text as drawn.
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    canvas.Rectangle(x - 1, y - 1, x + w + 1, y + h + 1);
    canvas.Font.Color = kv::clBlack;
    canvas.Font.Bold = false;
    SetPrnFontName(canvas, 0);
}

// Paints four white strips around the printable area, left and right over the full page height,
// top and bottom between them. The header starts at PageTop, inside the cleared band, so it has to
// be drawn after this call. The brush is left solid white.
void TReportEngine::ClearPrnMargin(kv::TCanvas& canvas) const {
    canvas.Pen.Style = kv::psClear;
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    canvas.FillRect(PageLeft, PageTop, PrnLeft, PageBottom);
    canvas.FillRect(PrnRight, PageTop, PageRight, PageBottom);
    canvas.FillRect(PrnLeft, PageTop, PrnRight, PrnTop);
    canvas.FillRect(PrnLeft, PrnBottom, PrnRight, PageBottom);
    canvas.Pen.Style = kv::psSolid;
}

// Kind 0 reads option 23 and any other kind reads option 24.
QString TReportEngine::GetSnowFactorStr(int kind) const {
    return kv::SnowFactorText(GlobalOpt[kind == 0 ? 23 : 24]);
}

// Columns and rows count from 0 in steps of chrx and chry, which must be set beforehand; at 0
// every cell falls on x0, y0. With x0 100 and chrx 12, column 5 starts at 160.
void TReportEngine::CellText(kv::TCanvas& canvas, int x0, const QString& text, int column, int row, int y0) const {
    canvas.TextOut(x0 + column * chrx, y0 + row * chry, text);
}

void TReportEngine::CellLine(kv::TCanvas& canvas, int x0, int c1, int r1, int c2, int r2, int y0) const {
    canvas.MoveTo(x0 + c1 * chrx, y0 + r1 * chry);
    canvas.LineTo(x0 + c2 * chrx, y0 + r2 * chry);
}

// Drawn as a closed run of four lines, so the inside is not filled and the corners may come in
// either order.
void TReportEngine::CellRect(kv::TCanvas& canvas, int x0, int c1, int r1, int c2, int r2, int y0) const {
    const int xa = x0 + c1 * chrx, ya = y0 + r1 * chry, xb = x0 + c2 * chrx, yb = y0 + r2 * chry;
    canvas.MoveTo(xa, ya);
    canvas.LineTo(xb, ya);
    canvas.LineTo(xb, yb);
    canvas.LineTo(xa, yb);
    canvas.LineTo(xa, ya);
}

// The extra 1 makes the box 2r + 1 wide, which keeps x, y in the middle: x 10 and r 3 give 7 to
// 14.
void TReportEngine::DrawCircle(kv::TCanvas& canvas, int x, int y, int r) {
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

// A return of -1 comes before anything is drawn and leaves the resume fields untouched, so the job
// starts afresh on the next page.
int TReportEngine::PageOutSnow(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y0) {
    // The section is printed whole: when it does not fit below a shared
    // page's earlier job it begins the next page.
    const QStringList lines =
        kv::SnowSectionLines(SnowOpt[kSnowKind], SnowOpt[kSnowUnitWeight], SnowOpt[kSnowDepth],
                             SnowOpt[kSnowRoofSlope], GetSnowFactorStr(0), GetSnowFactorStr(1));
    // The 4 * Th covers the two headings at 2 * Th each; with Th 40, LineSpace 60 and 6 lines the
    // section needs 520 dots. The test on PrnTop lets a section that is too tall start at the page
    // top, where returning -1 again would never end.
    if (y0 + 4 * Th + static_cast<int>(lines.size()) * LineSpace > PrnBottom && y0 > PrnTop) return -1;
    // nNormal 0 limits this heading to the standardized report; the next one prints in both,
    // without its number in the normal report.
    PrnTitle(canvas, QStringLiteral("4.4 積雪荷重"), Tw, Th, y0, x0, false, 0, 2);
    PrnTitle(canvas, QStringLiteral("4.4.1 積雪荷重に関する係数など"), Tw, Th, y0, x0, true, 1, 3);
    canvas.Brush.Style = kv::bsClear;
    for (const QString& line : lines) {
        canvas.TextOut(x0 + 6 * Tw, y0, line);
        // y0 ends one LineSpace below the last line, where a following job on the same page
        // continues.
        y0 += LineSpace;
    }
    return 1;
}

} // namespace kvw2
