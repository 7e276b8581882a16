#pragma once
// The printing dialog "印刷" of the wall-type edition: the shared printing
// dialog (common/report) on this edition's report engine and switches (the
// standardized report, the echo print job 59).
#include "common/report/ReportPrinting.h"

namespace kvw2 {

class TReportEngine;

using kv::CopiesFromText; // "2.6" 3 copies, "abc" 1, "0" none
using kv::kNotA4Portrait; // "用紙が「A4縦置き」に設定されていません。印刷を強行しますか？"
using kv::kNothingToPrint; // "出力する項目または値がありません"

class TPrintingDlg : public kv::TReportPrintingDlg {
public:
    // engine: the report engine to print with (the preview form's).
    explicit TPrintingDlg(TReportEngine& engine, QWidget* parent = nullptr);

protected:
    bool StandardReport() const override;
    void SetStandardReport(bool on) override;
    bool EchoMissing() const override;
    QString DataFolder() const override;
};

} // namespace kvw2
