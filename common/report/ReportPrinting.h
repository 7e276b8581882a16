#pragma once
// The printing dialog "印刷" both editions show: the printer (the system's
// printers and "PDF ファイル"), the copies and the standardized report; it
// checks the paper and runs the report engine on the printer page by page,
// each copy a document of its own, with a cancel button while it prints.
// In the standardized report the cover, the information page and the
// contents follow the report pages.  An edition says where its report
// switches live by overriding the four functions at the end.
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

namespace kv {

class TReportEngineBase;

extern const QString kNothingToPrint; // "出力する項目または値がありません"
extern const QString kNotA4Portrait; // "用紙が「A4縦置き」に設定されていません。印刷を強行しますか？"

// "プリンタ <name> に出力できませんでした。": the printer refused the output.
QString PrinterFailedText(const QString& printer);
// "ファイル「<file>」に書き込めません": the PDF file could not be made.
QString PdfFailedText(const QString& file);

// Copies of the copies box: a text that is not a number gives 1, a number is
// rounded (2.6 gives 3); 0 and below give 0 (nothing is printed).
int CopiesFromText(const QString& text);

class TReportPrintingDlg : public QDialog {
public:
    // engine: the report engine to print with, asked for when a print starts.
    explicit TReportPrintingDlg(std::function<TReportEngineBase&()> engine, QWidget* parent = nullptr);

    void SetView();
    void btnPrintClick();
    void cboPrintersSelect();
    void LabelSetupPrinterClick();
    void BtnCancelClick() { bCancel = true; }
    // The print loop: NumCopies documents on target.  False when it was
    // cancelled or the target failed (target.Failed()).
    bool PrintPages(TPrintTarget& target);

    // What the dialog needs of the main window: the report check and the
    // input echo.
    std::function<bool()> CheckPrnJob;
    std::function<void()> MakeEcho;
    // The PDF file to print into (empty: nothing is printed); the default
    // asks with the file dialog, which offers PdfFileOffered().
    std::function<QString()> AskPdfFileName;
    // The document printed (its path, or its name while it has no file): the
    // file dialog offers its name with ".pdf", beside the document.
    QString DocumentPath;
    QString PdfFileOffered() const;
    // The paper of a print (tests give a recording target); the default
    // opens the chosen printer or the PDF file.
    std::function<std::unique_ptr<TPrintTarget>(const QString& printer, const QString& pdfFile)> OpenTarget;
    // Called before every writer call while printing (after pending window
    // messages ran; tests press 中止 there).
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
    bool bDone = false;   // the last print ran to its end
    int PrintedPages = 0; // report pages of the last copy printed
    // Pages of the last copy's document: the report's and, in the
    // standardized report, its cover, information page and contents.
    int DocumentPages = 0;
    // The standardized report's cover and contents before its pages (a PDF
    // file) rather than after them (paper, to be put in front by hand).
    bool IndexFirst = false;
    QString LastPdfFile;  // the PDF file of the last print that was made

protected:
    // The edition's standardized-report switch.
    virtual bool StandardReport() const = 0;
    virtual void SetStandardReport(bool on) = 0;
    // True when the print needs the input echo and it is not written yet.
    virtual bool EchoMissing() const = 0;
    // The folder the PDF file dialog opens in.
    virtual QString DataFolder() const = 0;

private:
    std::function<TReportEngineBase&()> FEngine;
};

} // namespace kv
