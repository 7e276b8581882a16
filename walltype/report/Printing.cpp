// The printing dialog and the print run of the wall-type report.
#include "walltype/report/Printing.h"

#include "common/CommandGuard.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/ReportEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace kvw2 {

const QString kNothingToPrint = QStringLiteral("出力する項目または値がありません");
const QString kNotA4Portrait = QStringLiteral("用紙が「A4縦置き」に設定されていません。印刷を強行しますか？");

int CopiesFromText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 1;
    return std::clamp(static_cast<int>(std::lround(v)), 0, 999);
}

namespace {

class TPrintLinkLabel : public QLabel {
public:
    TPrintLinkLabel(const QString& text, std::function<void()> click) : QLabel(text), FClick(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet("color: blue; text-decoration: underline");
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (isEnabled() && e->button() == Qt::LeftButton && FClick) FClick();
    }

private:
    std::function<void()> FClick;
};

} // namespace

TPrintingDlg::TPrintingDlg(TReportEngine& engine, QWidget* parent) : QDialog(parent), FEngine(engine) {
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
            kv::Guarded("cboPrintersSelect", [this] { cboPrintersSelect(); }));
    g->addWidget(cboPrinters, 0, 1);
    LabelSetupPrinter = new TPrintLinkLabel(QStringLiteral("プリンタの設定"), [this] {
        kv::RunGuarded("LabelSetupPrinterClick", [this] { LabelSetupPrinterClick(); });
    });
    LabelSetupPrinter->setObjectName("LabelSetupPrinter");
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
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { EditCopies->setText(QString::number(v)); });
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
    connect(btnPrint, &QPushButton::clicked, this, kv::Guarded("btnPrintClick", [this] { btnPrintClick(); }));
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
        return QFileDialog::getSaveFileName(this, QStringLiteral("PDF ファイル"), strProgDir,
                                            QStringLiteral("PDF (*.pdf)"));
    };
    OpenTarget = [this](const QString& printer, const QString& pdf) -> std::unique_ptr<kv::TPrintTarget> {
        if (printer == kv::kPdfPrinterName) return std::make_unique<kv::TPdfFileTarget>(pdf, &PageLayout);
        return kv::OpenPrinterTarget(printer, &PageLayout);
    };
}

void TPrintingDlg::SetView() {
    cboPrinters->clear();
    cboPrinters->addItems(kv::PrinterNames());
    const QString current = ADevice.isEmpty() ? kv::DefaultPrinterName() : ADevice;
    const int i = cboPrinters->findText(current);
    cboPrinters->setCurrentIndex(i >= 0 ? i : 0);
    cboPrintersSelect();
    PageControl1->setCurrentIndex(0);
    ChkPrnStandard->setChecked(bStdReport);
}

void TPrintingDlg::cboPrintersSelect() {
    ADevice = cboPrinters->currentText();
    PageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void TPrintingDlg::LabelSetupPrinterClick() {
    kv::PageSetupDialog(ADevice, PageLayout, this);
}

void TPrintingDlg::btnPrintClick() {
    bStdReport = ChkPrnStandard->isChecked();
    if (CheckPrnJob && !CheckPrnJob()) return;
    const int copies = CopiesFromText(EditCopies->text());
    bCancel = false;
    const kv::TPageMetrics m = kv::PrinterMetrics(ADevice, &PageLayout);
    const double ratio = m.Width > 0 ? static_cast<double>(m.Height) / m.Width : 0;
    if ((ratio < 1.4 || ratio > 1.5) && !kv::AskYesNo(kNotA4Portrait)) return;
    if ((bStdReport || PrnItem[59]) && nEchoLine == 0) {
        LabelMsg->setText(QStringLiteral("エコーデータを作成しています..."));
        if (MakeEcho) MakeEcho();
        QCoreApplication::processEvents();
    }
    PageIndexList.clear();
    FEngine.bPreview = false;
    StartJob = FEngine.GetPrnJob(0);
    if (StartJob < 0) {
        kv::ShowWarning(kNothingToPrint);
        return;
    }
    QString pdf;
    if (ADevice == kv::kPdfPrinterName) {
        pdf = AskPdfFileName ? AskPdfFileName() : QString();
        if (pdf.isEmpty()) return;
    }
    std::unique_ptr<kv::TPrintTarget> target = OpenTarget ? OpenTarget(ADevice, pdf) : nullptr;
    if (!target) {
        kv::ShowWarning(QStringLiteral("プリンタ「") + ADevice + QStringLiteral("」を使用できません"));
        return;
    }
    PageControl1->setCurrentIndex(1);
    struct TPageBack {
        QStackedWidget* Pages;
        ~TPageBack() { Pages->setCurrentIndex(0); }
    } pageBack{PageControl1};
    NumCopies = copies;
    bDone = PrintPages(*target);
    auto* file = dynamic_cast<kv::TPdfFileTarget*>(target.get());
    if (target->Failed()) {
        if (file) file->Abort();
        target.reset();
        kv::ShowWarning(QStringLiteral("プリンタ ") + ADevice + QStringLiteral(" に出力できませんでした。"));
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
            kv::ShowWarning(QStringLiteral("ファイル「") + pdf + QStringLiteral("」に書き込めません"));
        }
    }
    target.reset();
    accept();
}

bool TPrintingDlg::PrintPages(kv::TPrintTarget& target) {
    TReportEngine& f = FEngine;
    f.bPreview = false;
    f.bReDraw = true;
    f.PrnDpi = target.DotsPerInch();
    PrnDotPerMm = static_cast<float>(target.DotsPerMm());
    f.SetPaperGeometry(target.PageWidth(), target.PageHeight());
    int Tw = 0, Th = 0, LineSpace = 0;
    f.SetTextCell(target.Canvas(), Tw, Th, LineSpace);
    bCancel = false;
    bool warned = false;
    for (int copy = 1; copy <= NumCopies; ++copy) {
        target.BeginDoc();
        kv::TCanvas& c = target.Canvas();
        f.CurPage = 1;
        int job = StartJob;
        f.JobID = f.PrnDone = f.PrnStartX = f.PrnStartY = 0;
        bool newPage = true;
        bool firstPage = true; // of this document: it opens on its own first page
        int x0 = f.PrnLeft, y0 = f.PrnTop;
        while (job >= 0) {
            if (newPage) {
                LabelMsg->setText(QString::number(f.CurPage) + QStringLiteral("ページを出力中です"));
                x0 = f.PrnLeft;
                y0 = f.PrnTop;
                if (!firstPage) target.NewPage();
                firstPage = false;
                f.SetTextCell(c, Tw, Th, LineSpace);
                f.PrnPageOut(c, Th, Tw);
                newPage = false;
            }
            QCoreApplication::processEvents();
            if (OnWriterStep) OnWriterStep();
            if (bCancel || target.Failed()) {
                target.Abort();
                if (auto* w = dynamic_cast<QWidget*>(&f)) w->hide();
                return false;
            }
            const int r = f.PageOutCtr(job, c, Tw, Th, LineSpace, y0, x0);
            if (r == 0) break;
            int next = 1;
            if (r > 0) {
                next = f.GetNextJob(LineSpace, Th, job, y0);
                if (next == 2) break;
                f.JobID = f.PrnDone = f.PrnStartX = f.PrnStartY = 0;
            }
            if (next == 1) {
                // The preview's bound: the page after 29999 is the end.
                if (f.CurPage >= kMaxReportPage - 1) {
                    if (!warned) kv::ShowWarning(kTooManyPages);
                    warned = true;
                    break;
                }
                ++f.CurPage;
                newPage = true;
            }
        }
        if (f.LastPage <= 0) f.LastPage = f.AllPage = f.CurPage;
        if (bStdReport) {
            LabelMsg->setText(QStringLiteral("表紙と目次を出力中です"));
            QCoreApplication::processEvents();
            f.JobID = f.PrnDone = 0;
            for (;;) {
                target.NewPage();
                int y = f.PrnTop;
                f.SetTextCell(c, Tw, Th, LineSpace);
                if (f.PageOutIndex(c, f.PrnLeft, Tw, Th, LineSpace, y) == 1) break;
            }
        }
        target.EndDoc();
        if (target.Failed()) return false;
    }
    return true;
}

} // namespace kvw2
