#pragma once
// The printing dialog "印刷" (PrintingDlg): the shared printing dialog
// (common/report) on the report form's engine and KV6's report switches (the
// standardized report, the input echo job 118).  Each copy is one document,
// followed in the standardized report by the cover, the program page and
// the contents.
#include "common/report/ReportPrinting.h"

namespace kv6 {

class TPrintForm;

using kv::kNotA4Portrait; // "用紙が「A4縦置き」に設定されていません。印刷を強行しますか？"
using kv::kNothingToPrint; // "出力する項目または値がありません"

class TPrintingDlg : public kv::TReportPrintingDlg {
public:
    // Prints with the program's report form (made when there is none).
    explicit TPrintingDlg(QWidget* parent = nullptr);

protected:
    bool StandardReport() const override;
    void SetStandardReport(bool on) override;
    bool EchoMissing() const override;
    QString DataFolder() const override;
};

extern TPrintingDlg* PrintingDlg;

// "プリンタ <name> に出力できませんでした。": the printer refused the output.
using kv::PrinterFailedText;

// Copies of the copies edit: a text that is not a number gives 1, a number
// is rounded; 0 and below print nothing.
using kv::CopiesFromText;

} // namespace kv6
