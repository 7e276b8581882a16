// The printing dialog of the wall-type report: where its switches live.
#include "walltype/report/Printing.h"

#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

namespace kvw2 {

TPrintingDlg::TPrintingDlg(TReportEngine& engine, QWidget* parent)
    : kv::TReportPrintingDlg([&engine]() -> kv::TReportEngineBase& { return engine; }, parent) {}

bool TPrintingDlg::StandardReport() const {
    return bStdReport;
}

void TPrintingDlg::SetStandardReport(bool on) {
    bStdReport = on;
}

bool TPrintingDlg::EchoMissing() const {
    return (bStdReport || PrnItem[59]) && nEchoLine == 0;
}

QString TPrintingDlg::DataFolder() const {
    return strProgDir;
}

} // namespace kvw2
