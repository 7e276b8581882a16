#pragma once
// The report of a started window printed into a PDF file through its
// printing dialog, as a user does it: "PDF ファイル" chosen, the file named,
// 印刷 pressed.
#include "MainFormFixture.h"
#include "platform/PagedDevice.h"
#include "report/Printing.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>

namespace kvtest {

// True when the print command ran and made pdf.
inline bool PrintReportToPdf(kv6::TMainForm& f, const QString& pdf) {
    QFile::remove(pdf);
    Of(f).ExecReportDialog() = [pdf](QDialog& d) {
        auto* dlg = dynamic_cast<kv6::TPrintingDlg*>(&d);
        if (!dlg) return 0;
        dlg->cboPrinters->setCurrentText(kv::kPdfPrinterName);
        dlg->cboPrintersSelect();
        dlg->AskPdfFileName = [pdf] { return pdf; };
        dlg->btnPrintClick();
        return 1;
    };
    return f.Commands().Run("Print1") && QFileInfo::exists(pdf);
}

} // namespace kvtest
