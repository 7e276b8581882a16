// The page writers of KV6Eng and the paper they draw on.
#include "companions/KV6EngPrint.h"

#include "platform/PainterCanvas.h"
#include "platform/Text.h"

#include <QPagedPaintDevice>
#include <algorithm>

namespace kveng {

namespace {

// Both faces have a fixed pitch: a half-width character takes one digit width and a full-width one
// two. The table rows rely on this, as their columns are made of blanks and padded number fields.
const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

} // namespace

// ---------------------------------------------------------------------------
// Jobs and the print loop
// ---------------------------------------------------------------------------


int TEngPageWriter::GetPrnJob() {
    // One pass finds both ends. With nPrnJob {0, 1} both become 1, with {1, 1} they become 0 and
    // 1, and with {0, 0} they stay -1.
    FirstJob = -1;
    LastJob = -1;
    for (int j = 0; j < static_cast<int>(nPrnJob.size()); ++j) {
        if (nPrnJob[static_cast<std::size_t>(j)] != 1) continue;
        if (FirstJob < 0) FirstJob = j;
        LastJob = j;
    }
    return FirstJob;
}

int TEngPageWriter::GetNextJob(int& nJob) const {
    // GetPrnJob has to run first, as it sets LastJob; while that is -1 the loop finds nothing.
    // nJob keeps its value when the result is 2.
    for (int j = nJob + 1; j <= LastJob; ++j) {
        if (nPrnJob[static_cast<std::size_t>(j)] == 1) {
            nJob = j;
            return 1;
        }
    }
    return 2;
}

void TEngPageWriter::PrintPages(TEngPrintTarget& target) {
    int Tw = 0, Th = 0;
    // The body font is measured before the document begins, and these Tw and Th are the units for
    // the whole run: columns are placed in digit widths and lines in text heights.
    SetPrnFontName(target.Canvas(), false);
    SetPrnFont(target.Canvas(), 0, Tw, Th);

    const double dotsPerMm = target.DotsPerMm();
    PageLeft = 0;
    PageTop = 0;
    PageRight = target.PageWidth();
    PageBottom = target.PageHeight();
    PrnLeft = kv::Round(Settings.nLeftMargin * dotsPerMm);
    PrnTop = kv::Round(Settings.nTopMargin * dotsPerMm);
    PrnRight = PageRight - kv::Round(15 * dotsPerMm);
    PrnBottom = PageBottom - kv::Round(15 * dotsPerMm);

    int lineSpace = 0;
    // With a text height of 40 dots the line step is 50 for setting 0, 80 for 2, and 60 for 1 or
    // an unknown value.
    switch (Settings.nLineSpace) {
    case 0:
        lineSpace = Th + Th / 4;
        break;
    case 2:
        lineSpace = 2 * Th;
        break;
    default:
        lineSpace = Th + Th / 2;
        break;
    }

    const double fontSize = std::max(Settings.nFontSize, 1);
    // Tw / fontSize is the digit width per point of font size, so a line keeps its thickness on
    // paper whatever the resolution or body size. A factor of 1 with Tw 50 at 10 points gives 5
    // dots; smaller results are raised to 1 so that a line still shows.
    PrnNormalLine = std::max(1, kv::Round(GetLineScale(Settings.nNormalLine) * Tw / fontSize));
    PrnBoldLine = std::max(1, kv::Round(GetLineScale(Settings.nBoldLine) * Tw / fontSize));

    // Leaves before BeginDoc, so that no empty document is started when no job is enabled.
    if (GetPrnJob() < 0) return;
    for (int copy = 1; copy <= NumCopies; ++copy) {
        target.BeginDoc();
        int job = FirstJob;
        CurPage = 1;
        JobID = 0;
        PrnDone = 0;
        bool pending = true;
        // A document begins on its first page: only the pages after it
        // need a new-page call.
        bool firstPage = true;
        int x0 = PrnLeft, y = PrnTop;
        while (job >= 0) {
            if (pending) {
                x0 = PrnLeft;
                y = PrnTop;
                if (!firstPage) target.NewPage();
                firstPage = false;
                PrnPageOut(target.Canvas());
                pending = false;
            }
            // y comes back advanced, and JobID and PrnDone tell where the writer stopped. On -1
            // the job number stays the same, and the next call goes on from that state at the top
            // of a new page.
            const int result = PageOutCtr(job, target.Canvas(), Tw, Th, lineSpace, y, x0);
            if (result == -1) {
                ++CurPage;
                pending = true;
            } else {
                if (GetNextJob(job) == 2) break;
                ++CurPage;
                JobID = 0;
                PrnDone = 0;
                pending = true;
            }
        }
        target.EndDoc();
    }
}

int TEngPageWriter::PageOutCtr(int nJob, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    SetPrnFontName(canvas, false);
    if (nJob == 0) return PageOutDamage(canvas, Tw, Th, LineSpace, y, x0);
    return PageOutSafety(canvas, Tw, Th, LineSpace, y, x0);
}

void TEngPageWriter::PrnPageOut(kv::TCanvas& canvas) {
    if (!bPageNumber) return;
    int Tw = 0, Th = 0;
    SetPrnFont(canvas, 2, Tw, Th);
    // CurPage starts at 1 in each copy, so with a start page of 5 the third page shows 7.
    const QString text =
        QStringLiteral("- ") + QString::number(Settings.nStartPage + CurPage - 1) + QStringLiteral(" -");
    // The place is fixed, not measured from the text: three digit widths left of the middle, so a
    // longer number grows to the right.
    canvas.TextOut(PageRight / 2 - 3 * Tw, PageBottom - 3 * Th, text);
    // The writers do not set the size themselves; without this the tables would come out in 8
    // points.
    SetPrnFont(canvas, 0, Tw, Th);
}

void TEngPageWriter::SetPrnFont(kv::TCanvas& canvas, int sizeClass, int& Tw, int& Th) const {
    int points = Settings.nFontSize;
    if (sizeClass == 1)
        points = Settings.nSmallFontSize;
    else if (sizeClass == 2)
        points = 8;
    else if (sizeClass < 0)
        points = -sizeClass;
    canvas.SetFontSize(points);
    Tw = canvas.TextWidth(QStringLiteral("0"));
    Th = canvas.TextHeight(QStringLiteral("0"));
}

void TEngPageWriter::SetPrnFontName(kv::TCanvas& canvas, bool heading) {
    canvas.Font.Name = heading ? kGothic : kMincho;
}

// ---------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------

void TEngPageWriter::Heading(kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0) {
    SetPrnFontName(canvas, true);
    const QString title = job == 0 ? QStringLiteral("損傷限界の検証") : QStringLiteral("安全限界の検証");
    const QString dir = JobID == 0 ? QStringLiteral(" ( X方向 )") : QStringLiteral(" ( Y方向 )");
    canvas.TextOut(x0 + 2 * Tw, y, title + dir);
    y += 2 * Th;
    // What follows the heading is drawn without choosing a face, so it depends on this step back
    // to Mincho.
    SetPrnFontName(canvas, false);
}

void TEngPageWriter::Rule(kv::TCanvas& canvas, int x, int right, int y) const {
    canvas.Pen.Width = PrnNormalLine;
    canvas.Pen.Style = kv::psSolid;
    canvas.MoveTo(x, y);
    canvas.LineTo(right, y);
}

bool TEngPageWriter::NextDirectionFits(int y, int LineSpace) const {
    // An estimate of the next block's height: JikuKaiNum[2] lines, taken as the table's rows, plus
    // 12 for everything around them. With 10 rows and a line step of 60 it asks for 1320 dots.
    return PrnBottom >= y + (Data.JikuKaiNum[2] + 12) * LineSpace;
}

int TEngPageWriter::PageOutDamage(kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    for (;;) {
        // X is printed first, then JobID goes to 1 and the loop comes round for Y on the same
        // page. If Y does not fit, -1 is given with JobID already at 1, so the call on the next
        // page starts with Y's heading and ends the job.
        Heading(canvas, 0, Tw, Th, y, x0);
        if (JobID != 0) {
            PrnDamageLimit(canvas, 1, Tw, Th, LineSpace, y, x0);
            return 1;
        }
        PrnDamageLimit(canvas, 0, Tw, Th, LineSpace, y, x0);
        JobID = 1;
        PrnDone = 0;
        if (!NextDirectionFits(y, LineSpace)) return -1;
        y += 3 * Th;
    }
}

int TEngPageWriter::PageOutSafety(kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    for (;;) {
        // The heading belongs to the start of a direction; a check table carried over to a new
        // page gets none.
        if (PrnDone == 0) Heading(canvas, 1, Tw, Th, y, x0);
        if (JobID != 0) {
            if (PrnDone != 0) {
                PrnSafetyCheck(canvas, 1, Tw, Th, LineSpace, y, x0);
                return 1;
            }
            PrnSafetyEnergy(canvas, 1, Tw, Th, LineSpace, y, x0);
            // The check table that did not fit follows on the next page.
            return PrnDone != 1 ? 1 : -1;
        }
        // PrnDone is 1 here when the page ended between X's two tables, so just the check table is
        // left. Otherwise the energy writer runs and adds the check table itself if it fits:
        // PrnDone 1 afterwards means it did not, 2 that both are printed.
        if (PrnDone != 0) {
            PrnSafetyCheck(canvas, 0, Tw, Th, LineSpace, y, x0);
        } else {
            PrnSafetyEnergy(canvas, 0, Tw, Th, LineSpace, y, x0);
            if (PrnDone == 1) return -1;
        }
        JobID = 1;
        // Nothing of Y is printed yet; a leftover 2 would make the next round skip Y's heading and
        // energy table.
        PrnDone = 0;
        if (!NextDirectionFits(y, LineSpace)) return -1;
        y += 3 * Th;
    }
}

void TEngPageWriter::PrnDamageLimit(kv::TCanvas& canvas, int d, int Tw, int Th, int LineSpace, int& y,
                                    int x0) {
    // The places in v and f are fixed numbers whose meaning shows in the labels they are printed
    // with: v[4] is Ed and v[5] We, f[6] goes under Qfi and f[9] under δi.
    const auto& v = Data.EngSum[d];
    const int x = x0 + 4 * Tw;
    const int right = x0 + 78 * Tw;
    const int g = Th / 5;
    const char* driftFormat = DriftFieldFormat(Data, d);

    canvas.TextOut(x, y, QStringLiteral("損傷限界状態 : ") + DamageStateText(Data, d));
    if (Data.EngOpt[0] == 0) {
        y += LineSpace;
        canvas.TextOut(x + 15 * Tw, y, GoverningMemberText(Data, d));
    }
    const QStringList lines = {QStringLiteral("固有周期 Td(s) : ") + Trimmed("%6.3f", v[1]),
                               QStringLiteral("速度換算値 Vd(m/s) : ") + VelocityText(v[3], v[6]),
                               QStringLiteral("建物の総質量(t) : ") + QString::number(kv::Round(v[0])),
                               QStringLiteral("作用するエネルギー Ed(kN･m) : ") + Trimmed("%10.1f", v[4]),
                               QStringLiteral("建物が吸収できるエネルギー We(kN･m) : ") +
                                   Trimmed("%10.1f", v[5]) + WeCompareText(v[5], v[4])};
    for (const QString& line : lines) {
        y += LineSpace;
        canvas.TextOut(x, y, line);
    }

    y += 3 * Th + g;
    Rule(canvas, x, right, y);
    y += g;
    canvas.TextOut(x, y, QStringLiteral("  階      Qfi    δfi       Wfi     δi       γi"));
    y += Th + g;
    canvas.TextOut(x, y, QStringLiteral("          (kN)    (mm)    (kN･m)    (mm)"));
    y += Th + g;
    Rule(canvas, x, right, y);
    y += g;

    for (const int k : Data.Floors()) {
        const auto& f = Data.EngKai[k][d];
        // drift is the denominator of the drift angle, so a smaller number is a larger angle: 150
        // prints as 1/150 > 1/200, and 250 as 1/250 < 1/200.
        const int drift = kv::Round(f[10]);
        const QString row = kv::FormatInt("%8d", kv::Round(f[6])) + kv::FormatFloat("%8.1f", f[7]) +
                            kv::FormatFloat("%10.1f", AbsorbedEnergyKNm(f)) + kv::FormatFloat("%8.1f", f[9]) +
                            QStringLiteral("    1/") + kv::FormatInt(driftFormat, drift) +
                            (drift <= 200 ? QStringLiteral(" > 1/200") : QStringLiteral(" < 1/200"));
        canvas.TextOut(x + 2 * Tw, y, Data.FloorName(k));
        canvas.TextOut(x + 6 * Tw, y, row);
        y += Th + g;
    }

    Rule(canvas, x, right, y);
    y += g;
    canvas.TextOut(
        x + 2 * Tw, y,
        QStringLiteral("Qfi : 損傷限界耐力. δfi : 損傷限界時の層間変位. Wfi : エネルギー吸収量.  "));
    y += Th + g;
    canvas.TextOut(x + 2 * Tw, y,
                   QStringLiteral("δi : Ed が作用した時の層間変位. γi : Ed が作用した時の層間変形角"));
}

void TEngPageWriter::PrnSafetyEnergy(kv::TCanvas& canvas, int d, int Tw, int Th, int LineSpace, int& y,
                                     int x0) {
    const auto& v = Data.EngSum[d];
    const int x = x0 + 4 * Tw;
    const int right = x0 + 96 * Tw;
    const int g = Th / 5;

    canvas.TextOut(x, y,
                   QStringLiteral("固有周期 Ts(s) : ") + Trimmed("%6.3f", v[8]) + QStringLiteral(" ( =") +
                       kv::FormatFloat("%5.2f", v[7]) + QStringLiteral("･Td )"));
    const QStringList lines = {QStringLiteral("速度換算値 Vs(m/s) : ") + VelocityText(v[9], v[11]),
                               QStringLiteral("建物の総質量(t) : ") + QString::number(kv::Round(v[0])),
                               QStringLiteral("作用するエネルギー(kN･m) : ") + Trimmed("%10.1f", v[10]),
                               QStringLiteral("塑性ひずみエネルギー Es(kN･m) : ") + Trimmed("%10.1f", v[12]),
                               QStringLiteral("損傷集中係数 : ") + ConcentrationText(Data, d)};
    for (const QString& line : lines) {
        y += LineSpace;
        canvas.TextOut(x, y, line);
    }

    y += 2 * Th;
    canvas.TextOut(x, y, QStringLiteral("各階の必要エネルギー吸収量"));
    y += LineSpace;
    Rule(canvas, x, right, y);
    y += g;
    canvas.TextOut(
        x, y,
        QStringLiteral("  階     mi       Ki     Qui    δui     αi    Ai     si     pi     pti    Esi"));
    y += Th + g;
    canvas.TextOut(
        x, y,
        QStringLiteral("         (t)  (kN/mm)    (kN)    (mm)                                     (kN･m)"));
    y += Th + g;
    Rule(canvas, x, right, y);
    y += g;

    for (const int k : Data.Floors()) {
        const auto& f = Data.EngKai[k][d];
        // The fields add up to 74 digit widths; starting 6 in, the row ends 80 from x, inside the
        // 92 that the rules span. A field's width has to change together with the heading text
        // above it.
        const QString row = kv::FormatInt("%6d", kv::Round(f[0])) + kv::FormatFloat("%9.1f", f[3]) +
                            kv::FormatInt("%8d", kv::Round(f[11])) + kv::FormatFloat("%8.1f", f[12]) +
                            kv::FormatFloat("%7.3f", f[15]) + kv::FormatFloat("%7.3f", f[4]) +
                            kv::FormatFloat("%7.3f", f[13]) + kv::FormatFloat("%7.3f", f[16]) +
                            kv::FormatFloat("%7.3f", f[17]) + kv::FormatInt("%8d", kv::Round(f[19]));
        canvas.TextOut(x + 2 * Tw, y, Data.FloorName(k));
        canvas.TextOut(x + 6 * Tw, y, row);
        y += Th + g;
    }

    Rule(canvas, x, right, y);
    y += g;
    canvas.TextOut(x + 2 * Tw, y,
                   QStringLiteral("mi : 質量. Ki : 初期剛性. Qui : 保有水平耐力. δui : 降伏変位. Esi : "
                                  "必要エネルギー吸収量"));
    y += 2 * Th;
    // Set before the fit test: PrnSafetyCheck raises it to 2, and a 1 left standing tells
    // PageOutSafety that the check table goes on the next page.
    PrnDone = 1;

    if (PrnBottom >= y + LineSpace * (Data.JikuKaiNum[2] + 12))
        PrnSafetyCheck(canvas, d, Tw, Th, LineSpace, y, x0);
}

void TEngPageWriter::PrnSafetyCheck(kv::TCanvas& canvas, int d, int Tw, int Th, int LineSpace, int& y,
                                    int x0) {
    const int x = x0 + 4 * Tw;
    const int right = x0 + 96 * Tw;
    const int g = Th / 5;

    canvas.TextOut(x, y, QStringLiteral("各階の必要累積塑性変形倍率と保有累積塑性変形倍率"));
    y += LineSpace;
    Rule(canvas, x, right, y);
    y += g;
    canvas.TextOut(x, y,
                   QStringLiteral("  階     ηi   ラーメンの ブレースの  βbi    崩壊モード   η    判定"));
    y += Th + g;
    canvas.TextOut(x, y, QStringLiteral("               部材種別   部材種別"));
    y += Th + g;
    Rule(canvas, x, right, y);
    y += g;

    for (const int k : Data.Floors()) {
        const auto& f = Data.EngKai[k][d];
        const auto& r = Data.EngKaiType[k][d];
        QString row = kv::FormatFloat("%7.2f", f[20]) + QStringLiteral("    ") + FrameTypeText(r[3]);
        if (!HasBraces(f[21]))
            row += QStringLiteral("          -  ") + QStringLiteral("        - ");
        else
            row += QStringLiteral("         ") + BraceTypeText(r[4]) + kv::FormatFloat("%12.2f", f[21]);
        // The collapse mode is named for a brace ratio f[21] under 0.1, with r[0] choosing between
        // column and beam; from 0.1 up a dash stands there.
        if (static_cast<double>(f[21]) < 0.1)
            row += r[0] != 0 ? QStringLiteral("    柱崩壊型") : QStringLiteral("    梁崩壊型");
        else
            row += QStringLiteral("      -     ");
        row += kv::FormatFloat("%8.2f", f[22]);
        // The unrounded values are compared and η has to be strictly larger: equal values give NO,
        // while 2.004 against 2.001 gives OK though both print as 2.00.
        row += f[22] > f[20] ? QStringLiteral("    OK") : QStringLiteral("    NO");
        canvas.TextOut(x + 2 * Tw, y, Data.FloorName(k));
        canvas.TextOut(x + 6 * Tw, y, row);
        y += Th + g;
    }

    Rule(canvas, x, right, y);
    y += g;
    canvas.TextOut(x + 2 * Tw, y,
                   QStringLiteral("ηi : 必要累積塑性変形倍率. βbi : ブレース率. η : "
                                  "保有累積塑性変形倍率( >ηi を可とする )"));
    PrnDone = 2;
}

} // namespace kveng
