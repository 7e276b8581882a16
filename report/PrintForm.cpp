// The report form: KV6's job table on the shared preview window.
#include "report/ExFrameDraw.h"
#include "report/PrintForm.h"
#include "report/PlanDraw.h"
#include "report/WindDetail.h"
#include "report/WindFrame.h"

namespace kv6 {

TPrintForm* PrintForm = nullptr;

// The engine base precedes the preview in the class's base list, so it is already constructed when
// *this is handed over; swapping the two bases would pass an engine that does not exist yet.
TPrintForm::TPrintForm(QWidget* parent)
    : kv::TReportPreview(*this,
                         kv::TPreviewLook{QStringLiteral("表紙・目次はプレビューに表示されません。"),
                                          QStringLiteral("総ページ数 ："), false, 3, false},
                         parent) {
    // Every writer stored here captures this, so the table is bound to this one form and must not
    // be copied to another.
    JobWriters[1] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutGeneral(c, x0, y0, L, Th, Tw);
    };
    // One lambda serves all these jobs, and the job number passed on is what tells PageOutPlan
    // which one to draw.
    for (int j : {2, 3, 24, 25, 30, 31, 32, 45, 46, 53, 54, 55, 56, 57, 82, 84, 86})
        JobWriters[j] = [this](kv::TCanvas& c, int job, int x0, int& y0, int, int Th, int Tw) {
            return PageOutPlan(*this, c, job, x0, y0, Th, Tw);
        };
    JobWriters[26] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutWindDetail(*this, c, x0, y0, L, Th, Tw);
    };
    for (int j : {51, 68})
        JobWriters[j] = [this](kv::TCanvas& c, int job, int x0, int& y0, int, int Th, int Tw) {
            return PageOutWindFrame(*this, c, job, x0, y0, Th, Tw);
        };
    RegisterHeadingJobs();
    RegisterLoadWriters();
    RegisterSectionListWriters();
    RegisterListAndLoadWriters();
    RegisterStoryWriters();
    RegisterUsageWriters();
    RegisterKenteiWriters();
    RegisterFrameWriters();
    RegisterExMethodWriters();
    RegisterExFrameWriters(*this);
    RegisterPolicyWriters();
}

TPrintForm::~TPrintForm() {
    // The comparison keeps the destruction of a second form from clearing a pointer to another
    // one.
    if (PrintForm == this) PrintForm = nullptr;
}

} // namespace kv6
