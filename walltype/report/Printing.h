#pragma once
// The printing dialog "印刷" of the wall-type edition: the printer (the
// system's printers and "PDF ファイル"), the copies and the standardized
// report; it checks the paper and runs the report engine on the printer page
// by page, each copy a document of its own, with a cancel button while it
// prints.  In the standardized report the cover, the report information and
// the contents follow the report pages.
#include "platform/PrintTarget.h"

#include <QDialog>
#include <QPageLayout>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace kvw2 {

class TReportEngine;

extern const QString kNothingToPrint; // "出力する項目または値がありません"
extern const QString kNotA4Portrait;  // "用紙が「A4縦置き」に設定されていません。印刷を強行しますか？"

// Copies of the copies box: a text that is not a number gives 1, a number is
// rounded (2.6 gives 3); 0 and below give 0 (nothing is printed).
int CopiesFromText(const QString& text);

class TPrintingDlg : public QDialog {
public:
    // engine: the report engine to print with (the preview form's).
    explicit TPrintingDlg(TReportEngine& engine, QWidget* parent = nullptr);

    void SetView();
    void btnPrintClick();
    void cboPrintersSelect();
    void LabelSetupPrinterClick();
    void BtnCancelClick() { bCancel = true; }
    // The print loop: NumCopies documents on target.  False when it was
    // cancelled or the target failed.
    bool PrintPages(kv::TPrintTarget& target);

    // What the dialog needs of the main window: the report check and the
    // input echo.
    std::function<bool()> CheckPrnJob;
    std::function<void()> MakeEcho;
    // The PDF file to print into (empty: nothing is printed); the default
    // asks with the file dialog.
    std::function<QString()> AskPdfFileName;
    // The paper of a print (tests give a recording target); the default
    // opens the chosen printer or the PDF file.
    std::function<std::unique_ptr<kv::TPrintTarget>(const QString& printer, const QString& pdfFile)> OpenTarget;
    // Called before every writer call while printing (tests press 中止).
    std::function<void()> OnWriterStep;

    QStackedWidget* PageControl1 = nullptr;
    QComboBox* cboPrinters = nullptr;
    QLabel* LabelSetupPrinter = nullptr;
    QLineEdit* EditCopies = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QCheckBox* ChkPrnStandard = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* LabelMsg = nullptr;
    QPushButton* BtnCancel = nullptr;

    QString ADevice; // the chosen printer
    QPageLayout PageLayout;
    bool bCancel = false;
    int NumCopies = 1;
    int StartJob = -1;
    bool bDone = false;
    QString LastPdfFile; // the PDF file of the last print that was made

private:
    TReportEngine& FEngine;
};

} // namespace kvw2
