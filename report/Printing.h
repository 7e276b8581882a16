#pragma once
// The printing dialog "印刷" (PrintingDlg): the printer (the system's
// printers and "PDF ファイル"), the copies and the report kind; it prints
// the report with the engine of the report form, each copy as one
// document, followed in the standardized report by the cover, the program
// page and the contents.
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

namespace kv6 {

class TPrintForm;

extern const QString kNothingToPrint; // "出力する項目または値がありません"
extern const QString kNotA4Portrait;  // "用紙が「A4縦置き」に設定されていません。印刷を強行しますか？"

class TPrintingDlg : public QDialog {
public:
    explicit TPrintingDlg(QWidget* parent = nullptr);

    void SetView();
    void btnPrintClick();
    void cboPrintersSelect();
    void LabelSetupPrinterClick();
    void BtnCancelClick() { bCancel = true; }
    // The print loop over NumCopies documents on target.  False when it
    // was cancelled or the target failed (target.Failed()).
    bool PrintPages(kv::TPrintTarget& target);

    // What the dialog needs of the main window: the report check and the
    // input echo.
    std::function<bool()> CheckPrnJob;
    std::function<void()> MakeEcho;
    // The PDF file to print into (empty: the print is not made).  The
    // default asks with the file dialog.
    std::function<QString()> AskPdfFileName;
    // The paper of a print (tests give a recording target).  The default
    // opens the chosen printer, or the named PDF file.
    std::function<std::unique_ptr<kv::TPrintTarget>(const QString& printer, const QString& pdfFile)> OpenTarget;
    // Called before each writer call while printing (after pending window
    // messages ran).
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
    int PrintedPages = 0; // report pages of the last copy printed
    QString LastPdfFile;  // the PDF file of the last print that was made

private:
    TPrintForm& Form();
};

extern TPrintingDlg* PrintingDlg;

// "プリンタ <name> に出力できませんでした。": the printer refused the output.
QString PrinterFailedText(const QString& printer);

// Copies of the copies edit: a text that is not a number gives 1.
int CopiesFromText(const QString& text);

} // namespace kv6
