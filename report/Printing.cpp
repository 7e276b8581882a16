// The printing dialog's KV6 switches and the pages only the printed report
// has: the cover, the program page and the contents of the standardized
// report.
#include "report/Printing.h"

#include "dialogs/Profile.h"
#include "model/Globals.h"
#include "model/ReportHeader.h"
#include "model/SettingsGlobals.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

#include <cmath>

namespace kv6 {

// Links the shared printing dialog to KV6's settings globals and draws the report's front pages,
// one page per call. The dialog's overrides read and write the globals directly, so the dialog
// keeps no copy that could differ from them. PageOutIndex works as a small state machine on JobID:
// it draws the cover at 0, the program page at 1 and passes later calls to PrintContents. After
// each of the first two pages it moves JobID on, clears PrnDone and returns -1, so the next call
// draws the next page.
TPrintingDlg* PrintingDlg = nullptr;

TPrintingDlg::TPrintingDlg(QWidget* parent)
    : kv::TReportPrintingDlg(
          [this]() -> kv::TReportEngineBase& {
              // The form is made at the first request for the engine, and later requests reuse the
              // same global. parentWidget() needs the QWidget base, so the engine must not be
              // asked for before that base is constructed.
              if (!PrintForm) PrintForm = new TPrintForm(parentWidget());
              return *PrintForm;
          },
          parent) {}

bool TPrintingDlg::StandardReport() const {
    return bPrnStandard;
}

void TPrintingDlg::SetStandardReport(bool on) {
    bPrnStandard = on;
}

bool TPrintingDlg::EchoMissing() const {
    // The standardized report counts as asking for the echo even when item 118 is off: with
    // bPrnStandard on, PrnItems[118] 0 and nEchoLine 0 this is true.
    return (bPrnStandard || PrnItems[118] != 0) && nEchoLine == 0;
}

QString TPrintingDlg::DataFolder() const {
    return strProgDir;
}

// ---------------------------------------------------------------------------
// Cover, program page and contents
// ---------------------------------------------------------------------------

QString TPrintForm::JoinTel(const QString& Name, const QString& Tel) {
    if (Name.isEmpty()) return Tel;
    if (Tel.isEmpty()) return Name;
    return Name + QStringLiteral("  TEL ") + Tel;
}

int TPrintForm::PageOutIndex(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    if (JobID == 0) {
        TProfile p;
        p.ReadProfile();
        const QString title = p.strTitle.isEmpty() ? QStringLiteral("（ 無 題 ）") : p.strTitle;
        int h12 = 0, w12 = 0;
        SetPrnFont(canvas, -12, h12, w12);
        auto centred = [&](int y, const QString& text) {
            // The width is reckoned as w12 for each unit of AnsiLength, not measured: with
            // PageRight 2000, w12 20 and length 30, the text starts at (2000 - 600) / 2 = 700.
            canvas.TextOut((PageRight - w12 * kv::AnsiLength(text)) / 2, y, text);
        };
        const int y1 = PageBottom / 5;
        // The page count of the report part that was printed, also when a
        // writer stopped it before its end.
        const int pages = LastPage > 0 ? LastPage : PrintingDlg ? PrintingDlg->PrintedPages : CurPage;
        centred(y1, title);
        centred(y1 + h12 + Th, QStringLiteral("構造計算書（ 計 %1 頁 ）").arg(pages));
        centred(4 * (PageBottom / 5), p.strOwner);
        SetPrnFont(canvas, 0, Th, Tw);
        JobID = 1;
        PrnDone = 0;
        return -1;
    }
    if (JobID == 1) {
        TProfile p;
        p.ReadProfile();
        QString program, cert1, cert2;
        GetProgramTitle(true, program, cert1, cert2);
        const int x = x0 + 4 * Tw;
        const int gap = 2 * Th;
        int y = y0 + gap;
        auto line = [&](int xx, const QString& text) {
            canvas.TextOut(xx, y, text);
            y += LineSpace;
        };
        line(x, QStringLiteral("建築物名称 : ") + p.strTitle);
        line(x, QStringLiteral("プログラム名称 : ") + program);
        line(x, QStringLiteral("プログラムの大臣認定取得者 : Tavrel"));
        line(x, QStringLiteral("プログラムの使用契約者 : ") + p.strUser);
        if (!cert1.isEmpty()) line(x, QStringLiteral("大臣認定番号・大臣認定取得年月日 : ") + cert1 + QStringLiteral("  平成XX年XX月XX日"));
        if (!cert2.isEmpty()) line(x, QStringLiteral("性能評価番号・性能評価取得年月日 : ") + cert2 + QStringLiteral("  平成XX年XX月XX日"));
        line(x, QStringLiteral("プログラム実行機種・OS : ") + p.strMachine + QStringLiteral("  ") + p.strOS);
        auto office = [&](const QString& head, const QString& company, const QString& name, const QString& regist,
                          const QString& address, const QString& phone) {
            // line() has already moved y by LineSpace, so only the rest of the gap is added: with
            // Th 40 and LineSpace 50 the gap is 80, and 30 more puts the block 80 below the line
            // before it.
            y += gap - LineSpace;
            line(x, head + company);
            line(x + 2 * Tw, QStringLiteral("担当者名 : ") + name);
            line(x + 2 * Tw, QStringLiteral("資格（建築士登録番号等） : ") + regist);
            line(x + 2 * Tw, QStringLiteral("連絡先・電話番号 : ") + JoinTel(address, phone));
        };
        office(QStringLiteral("構造設計事務所名 : "), p.strCompany2, p.strName2, p.strRegist2, p.strAddress2,
               p.strPhone2);
        office(QStringLiteral("構造設計協力事務所名 : "), p.strCompany3, p.strName3, p.strRegist3, p.strAddress3,
               p.strPhone3);
        // y0 is a reference, so the caller gets the position below the last line.
        y0 = y;
        JobID = 2;
        PrnDone = 0;
        return -1;
    }
    return PrintContents(canvas, x0, y0, LineSpace, Th, Tw);
}

} // namespace kv6
