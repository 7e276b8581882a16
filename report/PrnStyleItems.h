#pragma once
// The report items 1..118 as the print items pages show them.
#include <QString>
#include <vector>

namespace kv6 {

// The caption of job j's check box; whether that check box is hidden (jobs
// that follow another job, or print only in the standardized report).
QString ReportItemCaption(int job);
bool ReportItemHidden(int job);

// A section label of an item page with the jobs listed under it.
struct TReportItemSection {
    int Page; // 5..13
    QString Label;
    std::vector<int> Jobs;
};
// Every job 1..118 appears exactly once.
const std::vector<TReportItemSection>& ReportItemSections();

} // namespace kv6
