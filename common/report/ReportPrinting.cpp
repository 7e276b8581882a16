// The printing dialog and the print run of the report machinery.
#include "common/report/ReportPrinting.h"

#include "common/CommandGuard.h"
#include "common/gui/ModePanels.h"
#include "common/report/ReportEngineBase.h"
#include "common/report/ReportLink.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv {

const QString kNothingToPrint = QStringLiteral("出力する項目または値がありません");
const QString kNotA4Portrait = QStringLiteral("用紙が「A4縦置き」に設定されていません。印刷を強行しますか？");

QString PdfFailedText(const QString& file) {
    return QStringLiteral("ファイル「") + file + QStringLiteral("」に書き込めません");
}

QString PrinterFailedText(const QString& printer) {
    return QStringLiteral("プリンタ ") + printer + QStringLiteral(" に出力できませんでした。");
}

int CopiesFromText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 1;
    return std::clamp(static_cast<int>(std::lround(v)), 0, 999);
}

TReportPrintingDlg::TReportPrintingDlg(std::function<TReportEngineBase&()> engine, QWidget* parent)
    : QDialog(parent), FEngine(std::move(engine)) {
    setObjectName("PrintingDlg");
    setWindowTitle(QStringLiteral("印刷"));
    PageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));

    PageControl1 = new QStackedWidget(this);
    auto* tab1 = new QWidget;
    tab1->setObjectName("TabSheet1");
    auto* g = new QGridLayout(tab1);
    g->addWidget(new QLabel(QStringLiteral("使用プリンタ")), 0, 0);
    cboPrinters = new QComboBox;
    cboPrinters->setObjectName("cboPrinters");
    cboPrinters->setMinimumWidth(260);
    connect(cboPrinters, &QComboBox::activated, this,
            Guarded("cboPrintersSelect", [this] { cboPrintersSelect(); }));
    g->addWidget(cboPrinters, 0, 1);
    LabelSetupPrinter = MakeReportLink(QStringLiteral("プリンタの設定"), "LabelSetupPrinter",
                                       "LabelSetupPrinterClick", [this] { LabelSetupPrinterClick(); });
    g->addWidget(LabelSetupPrinter, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("印刷部数")), 1, 0);
    auto* copies = new QHBoxLayout;
    EditCopies = new QLineEdit(QStringLiteral("1"));
    EditCopies->setObjectName("EditCopies");
    EditCopies->setFixedWidth(60);
    UpDown1 = new QSpinBox;
    UpDown1->setObjectName("UpDown1");
    UpDown1->setRange(1, 999);
    UpDown1->setValue(1);
    UpDown1->setFixedWidth(18);
    connect(UpDown1, &QSpinBox::valueChanged, this,
            [this](int v) { EditCopies->setText(QString::number(v)); });
    copies->addWidget(EditCopies);
    copies->addWidget(UpDown1);
    copies->addStretch();
    g->addLayout(copies, 1, 1);
    ChkPrnStandard = new QCheckBox(QStringLiteral("「標準化された構造計算書」を作成する"));
    ChkPrnStandard->setObjectName("ChkPrnStandard");
    g->addWidget(ChkPrnStandard, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("印刷開始"));
    btnPrint->setObjectName("btnPrint");
    connect(btnPrint, &QPushButton::clicked, this, Guarded("btnPrintClick", [this] { btnPrintClick(); }));
    btnClose = new QPushButton(QStringLiteral("閉じる"));
    btnClose->setObjectName("btnClose");
    connect(btnClose, &QPushButton::clicked, this, [this] { done(2); });
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    g->addLayout(buttons, 3, 0, 1, 3);
    PageControl1->addWidget(tab1);

    auto* tab2 = new QWidget;
    tab2->setObjectName("TabSheet2");
    auto* v = new QVBoxLayout(tab2);
    LabelMsg = new QLabel(QStringLiteral("印刷中"));
    LabelMsg->setObjectName("LabelMsg");
    BtnCancel = new QPushButton(QStringLiteral("中止"));
    BtnCancel->setObjectName("BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    v->addWidget(LabelMsg);
    v->addWidget(BtnCancel, 0, Qt::AlignRight);
    PageControl1->addWidget(tab2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    AskPdfFileName = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("PDF ファイル"), PdfFileOffered(),
                                            QStringLiteral("PDF (*.pdf)"));
    };
    OpenTarget = [this](const QString& printer, const QString& pdf) -> std::unique_ptr<TPrintTarget> {
        if (printer == kPdfPrinterName) return std::make_unique<TPdfFileTarget>(pdf, &PageLayout);
        return OpenPrinterTarget(printer, &PageLayout);
    };
}

QString TReportPrintingDlg::PdfFileOffered() const {
    const QFileInfo doc(DocumentPath);
    const QString name = doc.completeBaseName();
    if (name.isEmpty()) return DataFolder();
    // A document without a file has only its name: the PDF goes to the data folder.
    const QString folder = doc.isAbsolute() ? doc.absolutePath() : DataFolder();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void TReportPrintingDlg::SetView() {
    cboPrinters->clear();
    cboPrinters->addItems(PrinterNames());
    const QString current = ADevice.isEmpty() ? DefaultPrinterName() : ADevice;
    const int i = cboPrinters->findText(current);
    cboPrinters->setCurrentIndex(i >= 0 ? i : 0);
    cboPrintersSelect();
    PageControl1->setCurrentIndex(0);
    ChkPrnStandard->setChecked(StandardReport());
}

void TReportPrintingDlg::cboPrintersSelect() {
    ADevice = cboPrinters->currentText();
    // The driver's defaults: A4 portrait unless the page setup changes it.
    PageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void TReportPrintingDlg::LabelSetupPrinterClick() {
    PageSetupDialog(ADevice, PageLayout, this);
}

void TReportPrintingDlg::btnPrintClick() {
    SetStandardReport(ChkPrnStandard->isChecked());
    if (CheckPrnJob && !CheckPrnJob()) return;
    const int copies = CopiesFromText(EditCopies->text());
    bCancel = false;
    const TPageMetrics m = PrinterMetrics(ADevice, &PageLayout);
    const double ratio = m.Width > 0 ? static_cast<double>(m.Height) / m.Width : 0;
    if ((ratio < 1.4 || ratio > 1.5) && !AskYesNo(kNotA4Portrait)) return;
    if (EchoMissing()) {
        LabelMsg->setText(QStringLiteral("エコーデータを作成しています..."));
        if (MakeEcho) MakeEcho();
        QCoreApplication::processEvents();
    }
    TReportEngineBase& f = FEngine();
    f.ContentsList().clear();
    // The preparation draws no progress: the preview is not showing.
    f.bPreview = false;
    StartJob = f.PrepareRun(0);
    if (StartJob < 0) {
        ShowWarning(kNothingToPrint);
        return;
    }
    QString pdf;
    IndexFirst = ADevice == kPdfPrinterName;
    if (ADevice == kPdfPrinterName) {
        pdf = AskPdfFileName ? AskPdfFileName() : QString();
        if (pdf.isEmpty()) return;
    }
    std::unique_ptr<TPrintTarget> target = OpenTarget ? OpenTarget(ADevice, pdf) : nullptr;
    if (!target) {
        ShowWarning(QStringLiteral("プリンタ「") + ADevice + QStringLiteral("」を使用できません"));
        return;
    }
    // A PDF file that cannot be made is told before any page is laid out.
    if (auto* file = dynamic_cast<TPdfFileTarget*>(target.get()); file && !file->IsOpen()) {
        ShowWarning(PdfFailedText(pdf));
        return;
    }
    PageControl1->setCurrentIndex(1);
    // Back on the settings page however the print ends (an exception from
    // a writer goes on to the command guard).
    struct TPageBack {
        QStackedWidget* Pages;
        ~TPageBack() { Pages->setCurrentIndex(0); }
    } pageBack{PageControl1};
    NumCopies = copies;
    bDone = PrintPages(*target);
    auto* file = dynamic_cast<TPdfFileTarget*>(target.get());
    if (target->Failed()) {
        // Nothing reliable reached the printer: the dialog stays open.
        if (file) file->Abort();
        target.reset();
        ShowWarning(PrinterFailedText(ADevice));
        return;
    }
    if (file) {
        // A file without a copy in it (cancelled, or no copies asked for) is
        // dropped: it never replaces a file of that name.
        if (!bDone || NumCopies <= 0) {
            file->Abort();
        } else if (file->Commit()) {
            LastPdfFile = pdf;
        } else {
            // No file was made: the dialog stays open for another try.
            target.reset();
            ShowWarning(PdfFailedText(pdf));
            return;
        }
    }
    target.reset();
    accept();
}

bool TReportPrintingDlg::PrintPages(TPrintTarget& target) {
    TReportEngineBase& f = FEngine();
    f.bPreview = false;
    f.bReDraw = true;
    f.LayOutPage(target.PageWidth(), target.PageHeight(), target.DotsPerInch(), target.DotsPerMm());
    f.PaperScale = 1;
    int Th = 0, Tw = 0, LineSpace = 0;
    f.SetBodyText(target.Canvas(), Th, Tw, LineSpace);
    bCancel = false;
    PrintedPages = 0;
    DocumentPages = 0;
    int indexPages = 0;
    bool warned = false; // a run cut short says so once, not once a copy
    auto warnOnce = [&warned](const QString& text) {
        if (!warned) ShowWarning(text);
        warned = true;
    };
    // The report's pages onto t; firstPage: they open the document.  False
    // when the print was cancelled or the device failed (the document is
    // aborted then).
    const auto body = [&](TPrintTarget& t, bool firstPage) {
        TCanvas& c = t.Canvas();
        f.CurPage = 1;
        int job = StartJob;
        f.ClearResume();
        bool newPage = true;
        bool firstCall = false;
        int x0 = f.PrnLeft, y0 = f.PrnTop;
        TPageCheckpoint start{};
        while (job >= 0) {
            if (newPage) {
                LabelMsg->setText(QString::number(f.CurPage) + QStringLiteral("ページを出力中です"));
                x0 = f.PrnLeft;
                y0 = f.PrnTop;
                if (!firstPage) t.NewPage();
                firstPage = false;
                f.SetBodyText(c, Th, Tw, LineSpace);
                f.DrawPageFrame(c, Th, Tw);
                newPage = false;
                firstCall = true;
                start = f.Checkpoint(job);
            }
            QCoreApplication::processEvents();
            if (OnWriterStep) OnWriterStep();
            if (bCancel || t.Failed()) {
                t.Abort();
                if (auto* w = dynamic_cast<QWidget*>(&f)) w->hide();
                return false;
            }
            const int r = f.DrawJob(job, c, x0, y0, LineSpace, Th, Tw);
            if (r == 0) break;
            int next = 1;
            if (r < 0) {
                // A writer that fills a fresh page without moving on would
                // never end: the print stops with the job named.
                if (firstCall && f.Checkpoint(job) == start) {
                    warnOnce(PageDoesNotFitText(job));
                    break;
                }
            } else {
                firstCall = false;
                next = f.ChooseNextJob(LineSpace, Th, y0, job);
                if (next == 2) break;
                f.ClearResume();
            }
            if (next == 1) {
                // The preview's bound: the page after 29999 is the end.
                if (f.CurPage >= kMaxReportPage - 1) {
                    warnOnce(kTooManyPages);
                    break;
                }
                ++f.CurPage;
                newPage = true;
            }
        }
        // The page total of the cover: the last page printed, also when a
        // writer stopped the report before its end.
        PrintedPages = f.CurPage;
        if (f.LastPage <= 0) f.LastPage = f.AllPage = f.CurPage;
        return true;
    };
    // The cover, the information page and the contents of the standardized
    // report; firstPage: they open the document.
    const auto index = [&](TPrintTarget& t, bool firstPage) {
        LabelMsg->setText(QStringLiteral("表紙と目次を出力中です"));
        QCoreApplication::processEvents();
        TCanvas& c = t.Canvas();
        f.JobID = f.PrnDone = 0;
        for (;;) {
            if (!firstPage) t.NewPage();
            firstPage = false;
            ++indexPages;
            int y = f.PrnTop;
            f.SetBodyText(c, Th, Tw, LineSpace);
            if (f.DrawIndexPage(c, f.PrnLeft, y, LineSpace, Th, Tw) == 1) break;
        }
    };
    // In a file the cover and the contents come first.  Their page total
    // and page numbers are known only when the report has been laid out:
    // it is laid out once on a page of the same size that nobody sees.
    const bool indexFirst = StandardReport() && IndexFirst;
    if (indexFirst && NumCopies > 0) {
        TRecordingPrintTarget layout(target.PageWidth(), target.PageHeight(), target.DotsPerInch(),
                                     target.HeightMm());
        layout.BeginDoc();
        if (!body(layout, true)) return false;
        layout.EndDoc();
    }
    for (int copy = 1; copy <= NumCopies; ++copy) {
        target.BeginDoc();
        indexPages = 0;
        if (indexFirst) index(target, true);
        if (!body(target, !indexFirst)) return false;
        if (StandardReport() && !indexFirst) index(target, false);
        DocumentPages = PrintedPages + indexPages;
        target.EndDoc();
        if (target.Failed()) return false;
    }
    return true;
}

} // namespace kv
