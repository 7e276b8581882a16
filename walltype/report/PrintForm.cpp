// The report preview of the wall-type edition.
#include "walltype/report/PrintForm.h"

namespace kvw2 {

// Joins the report engine and the preview window in one object; the engine base is built first, so
// the window can refer to it.
TPrintForm* PrintForm = nullptr;

TPrintForm::TPrintForm(QWidget* parent)
    : TReportEngine(), kv::TReportPreview(
                           *this,
                           kv::TPreviewLook{QStringLiteral("表紙・目次はプレビューに表示されません"),
                                            QStringLiteral("総ページ数："), true, 5, true},
                           parent) {
    bPreview = true;
}

TPrintForm::~TPrintForm() {
    // Only the registered form clears the pointer, so ReportForm then creates a new one.
    if (PrintForm == this) PrintForm = nullptr;
}

} // namespace kvw2
