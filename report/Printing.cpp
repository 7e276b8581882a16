// The printing dialog and the pages only the printed report has: the
// cover, the program page and the contents of the standardized report.
#include "report/Printing.h"

#include "common/CommandGuard.h"
#include "dialogs/Profile.h"
#include "model/Globals.h"
#include "model/ReportHeader.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace kv6 {

TPrintingDlg* PrintingDlg = nullptr;

const QString kNothingToPrint = QStringLiteral("出力する項目または値がありません");
const QString kNotA4Portrait = QStringLiteral("用紙が「A4縦置き」に設定されていません。印刷を強行しますか？");

int CopiesFromText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 1;
    return std::clamp(static_cast<int>(std::lround(v)), 1, 999);
}

namespace {

class TLinkLabel : public QLabel {
public:
    TLinkLabel(const QString& text, std::function<void()> click) : QLabel(text), FClick(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet("color: navy; text-decoration: underline");
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (isEnabled() && e->button() == Qt::LeftButton && FClick) FClick();
    }

private:
    std::function<void()> FClick;
};

} // namespace

TPrintingDlg::TPrintingDlg(QWidget* parent) : QDialog(parent) {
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
    LabelSetupPrinter = new TLinkLabel(QStringLiteral("プリンタの設定"), [this] {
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
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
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

TPrintForm& TPrintingDlg::Form() {
    if (!PrintForm) PrintForm = new TPrintForm(parentWidget());
    return *PrintForm;
}

void TPrintingDlg::SetView() {
    cboPrinters->clear();
    cboPrinters->addItems(kv::PrinterNames());
    const QString current = ADevice.isEmpty() ? kv::DefaultPrinterName() : ADevice;
    const int i = cboPrinters->findText(current);
    cboPrinters->setCurrentIndex(i >= 0 ? i : 0);
    cboPrintersSelect();
    PageControl1->setCurrentIndex(0);
    ChkPrnStandard->setChecked(bPrnStandard);
}

void TPrintingDlg::cboPrintersSelect() {
    ADevice = cboPrinters->currentText();
    // The driver's defaults: A4 portrait unless the page setup changes it.
    PageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void TPrintingDlg::LabelSetupPrinterClick() {
    kv::PageSetupDialog(ADevice, PageLayout, this);
}

QString PrinterFailedText(const QString& printer) {
    return QStringLiteral("プリンタ ") + printer + QStringLiteral(" に出力できませんでした。");
}

void TPrintingDlg::btnPrintClick() {
    bPrnStandard = ChkPrnStandard->isChecked();
    if (CheckPrnJob && !CheckPrnJob()) return;
    const int copies = CopiesFromText(EditCopies->text());
    bCancel = false;
    const kv::TPageMetrics m = kv::PrinterMetrics(ADevice, &PageLayout);
    const double r = m.Width > 0 ? static_cast<double>(m.Height) / m.Width : 0;
    if ((r < 1.4 || r > 1.5) && !kv::AskYesNo(kNotA4Portrait)) return;
    if ((bPrnStandard || PrnItems[118] != 0) && nEchoLine == 0) {
        LabelMsg->setText(QStringLiteral("エコーデータを作成しています..."));
        if (MakeEcho) MakeEcho();
        QCoreApplication::processEvents();
    }
    TPrintForm& f = Form();
    PageIndexList.clear();
    StartJob = f.GetPrnJob(0);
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
    // Back on the settings page however the print ends (an exception from
    // a writer goes on to the command guard).
    struct TPageBack {
        QStackedWidget* Pages;
        ~TPageBack() { Pages->setCurrentIndex(0); }
    } pageBack{PageControl1};
    NumCopies = copies;
    const bool done = PrintPages(*target);
    if (target->Failed()) {
        // Nothing reliable reached the printer: the dialog stays open.
        if (auto* file = dynamic_cast<kv::TPdfFileTarget*>(target.get())) file->Abort();
        target.reset();
        kv::ShowWarning(PrinterFailedText(ADevice));
        return;
    }
    if (auto* file = dynamic_cast<kv::TPdfFileTarget*>(target.get())) {
        if (done && file->Commit()) {
            LastPdfFile = pdf;
        } else {
            if (!done) file->Abort();
            if (done) kv::ShowWarning(QStringLiteral("ファイル「") + pdf + QStringLiteral("」に書き込めません"));
        }
    }
    target.reset();
    accept();
}

bool TPrintingDlg::PrintPages(kv::TPrintTarget& target) {
    TPrintForm& f = Form();
    f.bPreview = false;
    f.bReDraw = true;
    f.SetPageGeometry(target.PageWidth(), target.PageHeight(), target.DotsPerInch(), target.DotsPerMm());
    f.PaperScale = 1;
    kv::TCanvas& c0 = target.Canvas();
    int Th = 0, Tw = 0, LineSpace = 0;
    f.SetTextCell(c0, Th, Tw, LineSpace);
    bCancel = false;
    PrintedPages = 0;
    for (int k = 1; k <= NumCopies; ++k) {
        target.BeginDoc();
        kv::TCanvas& c = target.Canvas();
        f.CurPage = 1;
        int job = StartJob;
        f.JobID = f.PrnDone = f.PrnStartX = f.PrnStartY = 0;
        f.PrnCase = 0;
        bool newPage = true, firstPage = true, firstCall = false;
        int x0 = f.PrnLeft, y0 = f.PrnTop;
        TPageCheckpoint start{};
        while (job >= 0) {
            if (newPage) {
                LabelMsg->setText(QString::number(f.CurPage) + QStringLiteral("ページを出力中です"));
                x0 = f.PrnLeft;
                y0 = f.PrnTop;
                // Each copy begins on its own first page.
                if (!firstPage) target.NewPage();
                firstPage = false;
                f.SetTextCell(c, Th, Tw, LineSpace);
                f.PrnPageOut(c, Th, Tw);
                newPage = false;
                firstCall = true;
                start = {static_cast<int16_t>(job), f.JobID, f.PrnDone, f.PrnStartX, f.PrnStartY,
                         static_cast<int16_t>(f.PrnCase)};
            }
            QCoreApplication::processEvents();
            if (OnWriterStep) OnWriterStep();
            if (bCancel || target.Failed()) {
                target.Abort();
                f.hide();
                return false;
            }
            const int r = f.PageOutCtr(job, c, x0, y0, LineSpace, Th, Tw);
            if (r == 0) break;
            if (r < 0) {
                const TPageCheckpoint now{static_cast<int16_t>(job), f.JobID, f.PrnDone, f.PrnStartX, f.PrnStartY,
                                          static_cast<int16_t>(f.PrnCase)};
                if (firstCall && now == start) {
                    kv::ShowWarning(PageDoesNotFitText(job));
                    break;
                }
                if (f.CurPage >= kMaxReportPage - 1) {
                    // The preview's bound: the print stops on the same page.
                    kv::ShowWarning(TooManyPagesText());
                    break;
                }
                ++f.CurPage;
                newPage = true;
                continue;
            }
            firstCall = false;
            const int g = f.GetNextJob(LineSpace, Th, y0, job);
            if (g == 2) break;
            if (g == 1) {
                if (f.CurPage >= kMaxReportPage - 1) {
                    kv::ShowWarning(TooManyPagesText());
                    break;
                }
                ++f.CurPage;
                newPage = true;
            }
            f.JobID = f.PrnDone = f.PrnStartX = f.PrnStartY = 0;
            f.PrnCase = 0;
        }
        PrintedPages = f.CurPage;
        if (bPrnStandard) {
            LabelMsg->setText(QStringLiteral("表紙と目次を出力中です"));
            QCoreApplication::processEvents();
            f.JobID = f.PrnDone = 0;
            for (;;) {
                target.NewPage();
                int y = f.PrnTop;
                f.SetTextCell(c, Th, Tw, LineSpace);
                if (f.PageOutIndex(c, f.PrnLeft, y, LineSpace, Th, Tw) == 1) break;
            }
        }
        target.EndDoc();
        if (target.Failed()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Cover, program page and contents
// ---------------------------------------------------------------------------

QString TPrintForm::JoinTel(const QString& Name, const QString& Tel) {
    if (Name.isEmpty()) return Tel;
    if (Tel.isEmpty()) return Name;
    return Name + QStringLiteral("  TEL ") + Tel;
}

int TPrintForm::PageOutIndex(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    canvas.Brush.Style = kv::bsClear;
    if (JobID == 0) {
        TProfile p;
        p.ReadProfile();
        const QString title = p.strTitle.isEmpty() ? QStringLiteral("（ 無 題 ）") : p.strTitle;
        int h12 = 0, w12 = 0;
        SetPrnFont(canvas, -12, h12, w12);
        auto centred = [&](int y, const QString& text) {
            canvas.TextOut((PageRight - w12 * kv::AnsiLength(text)) / 2, y, text);
        };
        const int y1 = PageBottom / 5;
        // The page count of the report part that was printed, also when a
        // writer stopped it before its end.
        const int pages = LastPage > 0 ? LastPage : PrintingDlg ? PrintingDlg->PrintedPages : CurPage;
        centred(y1, title);
        centred(y1 + h12 + Th, QStringLiteral("構造計算書（ 計 %1 頁 ）").arg(pages));
        centred(4 * (PageBottom / 5), p.strOwner);
        SetPrnFont(canvas, 0, Th, Tw);
        JobID = 1;
        PrnDone = 0;
        return -1;
    }
    if (JobID == 1) {
        TProfile p;
        p.ReadProfile();
        QString program, cert1, cert2;
        GetProgramTitle(true, program, cert1, cert2);
        const int x = x0 + 4 * Tw;
        const int gap = 2 * Th;
        int y = y0 + gap;
        auto line = [&](int xx, const QString& text) {
            canvas.TextOut(xx, y, text);
            y += LineSpace;
        };
        line(x, QStringLiteral("建築物名称 : ") + p.strTitle);
        line(x, QStringLiteral("プログラム名称 : ") + program);
        line(x, QStringLiteral("プログラムの大臣認定取得者 : Tavrel"));
        line(x, QStringLiteral("プログラムの使用契約者 : ") + p.strUser);
        if (!cert1.isEmpty()) line(x, QStringLiteral("大臣認定番号・大臣認定取得年月日 : ") + cert1 + QStringLiteral("  平成XX年XX月XX日"));
        if (!cert2.isEmpty()) line(x, QStringLiteral("性能評価番号・性能評価取得年月日 : ") + cert2 + QStringLiteral("  平成XX年XX月XX日"));
        line(x, QStringLiteral("プログラム実行機種・OS : ") + p.strMachine + QStringLiteral("  ") + p.strOS);
        auto office = [&](const QString& head, const QString& company, const QString& name, const QString& regist,
                          const QString& address, const QString& phone) {
            y += gap - LineSpace;
            line(x, head + company);
            line(x + 2 * Tw, QStringLiteral("担当者名 : ") + name);
            line(x + 2 * Tw, QStringLiteral("資格（建築士登録番号等） : ") + regist);
            line(x + 2 * Tw, QStringLiteral("連絡先・電話番号 : ") + JoinTel(address, phone));
        };
        office(QStringLiteral("構造設計事務所名 : "), p.strCompany2, p.strName2, p.strRegist2, p.strAddress2,
               p.strPhone2);
        office(QStringLiteral("構造設計協力事務所名 : "), p.strCompany3, p.strName3, p.strRegist3, p.strAddress3,
               p.strPhone3);
        y0 = y;
        JobID = 2;
        PrnDone = 0;
        return -1;
    }
    canvas.Brush.Color = kv::clWhite;
    canvas.Brush.Style = kv::bsSolid;
    const int x = x0 + 4 * Tw;
    if (PrnDone == 0) {
        canvas.TextOut(x, y0, QStringLiteral("目次"));
        y0 += 2 * Th;
    }
    for (int i = PrnDone; i < PageIndexList.size(); ++i) {
        if (PrnBottom < y0 + 2 * LineSpace) {
            PrnDone = static_cast<int16_t>(i);
            return -1;
        }
        y0 += LineSpace;
        const QString& e = PageIndexList[i];
        const int semi = e.indexOf(QLatin1Char(';'));
        const QString text = semi < 0 ? e : e.left(semi);
        const int page = semi < 0 ? 0 : e.mid(semi + 1).toInt();
        if (page <= 0) {
            canvas.TextOut(x, y0, text);
            continue;
        }
        QString lead = text + QStringLiteral("  ");
        int bytes = kv::AnsiLength(lead);
        if (bytes < 70) lead += QString(70 - bytes, QChar(0xFF65)); // "･", one byte in code page 932
        canvas.TextOut(x, y0, lead);
        canvas.TextOut(x + 70 * Tw, y0, kv::FormatInt("%4d", page));
    }
    return 1;
}

} // namespace kv6
