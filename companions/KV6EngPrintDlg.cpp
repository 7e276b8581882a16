// The dialog "印刷" of KV6Eng: contents, page numbers, the printer, the paper test.
#include "common/CommandGuard.h"
#include "companions/KV6EngPrint.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kveng {

namespace {

// The printer chosen in the system print dialog, kept by the target.
class TPrinterTarget : public TPagedDeviceTarget {
public:
    // The base receives the raw pointer and the format while the parameter still owns the printer:
    // bases are built before members, so the move into FPrinter comes last.
    explicit TPrinterTarget(std::unique_ptr<QPrinter> printer)
        : TPagedDeviceTarget(printer.get(), printer->outputFormat() == QPrinter::PdfFormat),
          FPrinter(std::move(printer)) {}
    // The printer goes with this object, before the base would end the
    // painting: a file printer's document is finished here.
    ~TPrinterTarget() override { Finish(); }

private:
    std::unique_ptr<QPrinter> FPrinter;
};

std::unique_ptr<TEngPrintTarget> ChooseSystemPrinter(QWidget* parent, int& copies) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // This is the page the dialog opens with. The person can change it there, which is why
    // OKBtnClick tests the paper again.
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    // The copies are printed as separate documents by the print loop.
    copies = printer->copyCount();
    // Left at 3, the printer would repeat each of the 3 documents three times and give 9.
    printer->setCopyCount(1);
    return std::make_unique<TPrinterTarget>(std::move(printer));
}

} // namespace

// data and settings are kept as references and have to outlive the dialog. The system print dialog
// is the default chooser; SetChoosePrinter replaces it.
TThePrintDlg::TThePrintDlg(const TEngData& data, const TEngSettings& settings, QWidget* parent)
    : QDialog(parent), FData(data), FSettings(settings), FChoosePrinter(ChooseSystemPrinter) {
    setObjectName(QStringLiteral("ThePrintDlg"));
    setWindowTitle(QStringLiteral("印刷"));

    auto* contents = new QGroupBox(QStringLiteral("印刷する内容"), this);
    ChkContents0 = new QCheckBox(QStringLiteral("損傷限界の検証"), contents);
    ChkContents1 = new QCheckBox(QStringLiteral("安全限界の検証"), contents);
    ChkContents0->setObjectName(QStringLiteral("ChkContents0"));
    ChkContents1->setObjectName(QStringLiteral("ChkContents1"));
    ChkContents1->setChecked(true);
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->addWidget(ChkContents0);
    contentsLayout->addWidget(ChkContents1);
    contentsLayout->addWidget(new QLabel(QStringLiteral("XY両方向が出力されます"), contents));

    auto* style = new QGroupBox(QStringLiteral("体裁"), this);
    ChkPage = new QCheckBox(QStringLiteral("ページ番号を印刷する"), style);
    ChkPage->setObjectName(QStringLiteral("ChkPage"));
    ChkPage->setChecked(true);
    auto* styleLayout = new QVBoxLayout(style);
    styleLayout->addWidget(ChkPage);

    OKBtn = new QPushButton(QStringLiteral("印刷開始"), this);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, kv::Guarded("OKBtnClick", [this] { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contents);
    layout->addWidget(style);
    layout->addWidget(new QLabel(QStringLiteral("用紙は「A4・縦置き」としてください"), this));
    layout->addLayout(buttons);
}

TThePrintDlg::~TThePrintDlg() = default;

void TThePrintDlg::OKBtnClick() {
    if (!ChkContents0->isChecked() && !ChkContents1->isChecked()) {
        kv::ShowWarning(QStringLiteral("印刷する項目を指定してください"));
        return;
    }
    int copies = 1;
    // An unset chooser and a cancelled one both give a null target; the dialog then stays open
    // with its choices kept.
    std::unique_ptr<TEngPrintTarget> target = FChoosePrinter ? FChoosePrinter(this, copies) : nullptr;
    if (!target) return;

    const int width = target->PageWidth();
    // Height to width tells the format without regard to the resolution: A4 portrait gives 297 /
    // 210, about 1.41, and landscape about 0.71. A width of 0 yields 0.0, so that case asks the
    // question as well.
    const double ratio = width > 0 ? static_cast<double>(target->PageHeight()) / width : 0.0;
    if ((ratio < 1.4 || ratio > 1.5) &&
        !kv::AskYesNo(QStringLiteral("用紙が「A4縦置き」に設定されていません。印刷を強行しますか？")))
        return;

    TEngPageWriter writer(FData, FSettings);
    // The places follow the job numbers of TEngPageWriter: 0 damage limit, 1 safety limit.
    writer.nPrnJob = {ChkContents0->isChecked() ? 1 : 0, ChkContents1->isChecked() ? 1 : 0};
    writer.bPageNumber = ChkPage->isChecked();
    writer.NumCopies = copies;

    // Keeps a second run from being started should events be handled while printing.
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    // The buttons come back also when the printer fails midway.
    struct TEnableAgain {
        TThePrintDlg* dlg;
        ~TEnableAgain() {
            dlg->OKBtn->setEnabled(true);
            dlg->CancelBtn->setEnabled(true);
        }
    } enableAgain{this};
    writer.PrintPages(*target);
    // Ends the target before the dialog closes, so that a file printer's document is finished by
    // then. If PrintPages throws, accept() is not reached and the dialog stays open.
    target.reset();
    accept();
}

} // namespace kveng
