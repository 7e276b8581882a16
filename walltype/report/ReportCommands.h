#pragma once
// The report commands of the wall-type edition's main window: the report
// check, the preview, the printing dialog and the print settings.
#include <functional>

class QWidget;

namespace kvw2 {

class TPrintForm;

// True when the report can be made: in standardized mode only with every
// result valid and unchanged; otherwise some item must be selected, item 3
// needs the frames built and unchanged, an item above 11 the calculation.
// The refusal is shown as a warning.
bool CheckPrnJob();

// What the commands need of the main window (all optional): save the
// current floor before a run, write the input echo, restore the view.
struct TReportHooks {
    std::function<void()> SaveCurrentFloor;
    std::function<void()> MakeEcho;
    std::function<void()> AfterPreview;
};
extern TReportHooks ReportHooks;

// The preview form of the program (created on first use, owned by parent).
TPrintForm& ReportForm(QWidget* parent);

// "印刷プレビュー": prepares the preview on the current printer's page and
// shows it; on its print button goes on to the printing dialog.
void Preview1Click(QWidget* parent);
// "印刷": the printing dialog.
void Print1Click(QWidget* parent);
// "印刷書式と項目の設定": the settings dialog; its print and preview buttons
// go on to those commands.
void PrintStyle1Click(QWidget* parent);

} // namespace kvw2
