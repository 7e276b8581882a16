#pragma once
// The result chapters of the wall-type report and its program-usage
// chapter: the stiffness conditions (job 23), the model with the mean shear
// stresses and inflection ratios (job 27), the wall-quantity tables (job 51),
// the eccentricity tables (job 39) and chapter 3 (job 9) with the check list,
// the check-message lists by class and the special-study comments.  Every
// writer follows the engine's protocol: 1 done, -1 page full with JobID and
// PrnDone telling where the next page goes on.
#include "common/Profile.h"
#include "platform/Canvas.h"
#include "walltype/report/ReportEngine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kvw2 {

// Installs the writers of jobs 9, 23, 27, 39 and 51 in the engine's table.
void RegisterResultChapters(TReportEngine& e);

// ---- stiffness, model, wall quantity, eccentricity ----------------------------

int PageOutStiffness(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutModel(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
// Both resume by JobID, the direction still to print (0 X, 1 Y).
int PageOutWallQuantity(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
int PageOutEccentricity(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
// The table of one direction (0 X, 1 Y) from y on.
void PrnWallQuantityDir(TReportEngine& e, kv::TCanvas& canvas, int dir, int Tw, int Th, int LineSpace, int& y,
                        int x0);
void PrnEccentricityDir(TReportEngine& e, kv::TCanvas& canvas, int dir, int Tw, int Th, int LineSpace, int& y,
                        int x0);

// ---- program usage --------------------------------------------------------------

// JobID 0 the check list (one page a call), 1 to 3 the message lists of
// the out-of-scope messages, the warnings and the notes, 4 the comment
// section 3.3.
int PageOutUsage(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
// One check-list page by PrnDone (0 the cover, 1 to 7 the table pages): 1
// when the check list is finished (also when a template is missing), -1
// when another page follows.
int PageOutCheckList(TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y);
// The messages of group (0 classes 1 to 3, 1 class 0, 2 the other classes)
// up to entry last (0: the group is empty, "なし"), from PrnDone + 1 on: 1
// done, -1 the page is full (PrnDone the last entry printed).
int PrnMessageList(TReportEngine& e, kv::TCanvas& canvas, int x0, int last, int group, int Tw, int Th,
                   int LineSpace, int& y);
// The group of a message code.
int MessageGroup(int code);

// The installed, scrambled check-list template name (beside the program).
QString CheckTemplatePath(const QString& name);

// Reads the building profile the check list's page 2 prints; by default the
// open document's report information (W59) with the designer defaults.
extern std::function<void(kv::TProfile&)> ReadCheckListProfile;

} // namespace kvw2
