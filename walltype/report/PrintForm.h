#pragma once
// The report preview "印刷プレビュー" of the wall-type edition: the shared
// preview window (common/report) on this edition's report engine, one object
// that is both, so that the page writers and the window share the run.
#include "common/report/ReportPreview.h"
#include "walltype/report/ReportEngine.h"

namespace kvw2 {

class TPrintForm : public TReportEngine, public kv::TReportPreview {
public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;
};

extern TPrintForm* PrintForm;

using kv::kNothingToPreview; // "出力する値が何もありません"
using kv::kTooManyPages;     // "総ページ数が30000を超えるため表示できません"
using kv::kWrongPageNumber;  // "ページ番号に誤りがあります"

} // namespace kvw2
