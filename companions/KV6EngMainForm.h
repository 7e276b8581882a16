#pragma once
// The window of KV6Eng, "エネルギー法による検証": the damage-limit and the
// safety-limit results of one direction on three pages, the direction
// switch, the warning lines and the print command.  All data is read once
// when the window is created; a start failure is reported at the first
// paint, after which the window closes.
#include "companions/KV6EngData.h"
#include "platform/Canvas.h"
#include "platform/IOResult.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace kveng {

class TThePrintDlg;

// Paints one grid cell: fixed cells (the heading row) in the button face
// with the text left-aligned 2 pixels in and 2 down; other cells white in
// even rows and light orange in odd rows, the text in black right-aligned
// to the cell's right edge, 2 pixels down.
void DrawGridCell(kv::TCanvas& canvas, const QRect& cell, const QString& text, int row, bool fixed);
// The fill of a data row.
inline constexpr kv::TColor kOddRowColor = kv::RGBColor(255, 224, 192);

class TMainForm : public QWidget {
public:
    // arguments: the program's arguments without the program itself.
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    void ShowDamageLimit();
    void ShowSafetyLimit();
    void ShowSafetyCheck();
    void RadXY0Click();
    void PrintBtnClick();
    void CloseBtnClick();
    // Shows the start failure, if any, and closes the window; true when there was one.
    bool ReportStartFailure();

    const TEngData& Data() const { return FData; }
    const TEngSettings& Settings() const { return FSettings; }
    TThePrintDlg* PrintDlg() const { return FPrintDlg; }
    bool DebugMode() const { return FDebugMode; }
    QWidget* DebugWindow() const { return FDebugWindow; }

    int nFailed = 0; // start failure code, 0 none

    QToolButton* PrintBtn = nullptr;
    QToolButton* CloseBtn = nullptr;
    QLabel* LabelVersion = nullptr;
    QRadioButton* RadXY0 = nullptr;
    QRadioButton* RadXY1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    std::array<QLabel*, 7> LabelD{}; // LabelD1..LabelD7
    std::array<QLabel*, 6> LabelS{}; // LabelS1..LabelS6
    QTableWidget* StringGrid1 = nullptr;
    QTableWidget* StringGrid2 = nullptr;
    QTableWidget* StringGrid3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildForm();
    void FormCreate(const QStringList& arguments);
    int Direction() const;
    void FillRows(QTableWidget* grid, const std::function<QStringList(int floor, int d)>& row);

    TEngData FData;
    TEngSettings FSettings;
    TThePrintDlg* FPrintDlg = nullptr;
    QWidget* FDebugWindow = nullptr;
    bool FDebugMode = false;
    kv::TIOResult FReadError; // an input/output failure of the work files
    bool FReported = false;
};

} // namespace kveng
