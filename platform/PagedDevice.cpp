/*
 * Puts reports on paper or into a PDF through one painter canvas per target. BeginDoc, NewPage and
 * EndDoc steer that canvas: a printer target ends the painter after each document, while a PDF
 * target keeps it running until Commit or Abort. The canvas paints on a device that the derived
 * targets own, so painting has to end before that device is destroyed. PrinterMetrics measures
 * pages without printing, with the same page settings as the real targets, so a layout made from
 * its numbers fits the later output.
 */
#include "platform/PagedDevice.h"

#include "platform/PainterCanvas.h"

#include <QBuffer>
#include <QPageSetupDialog>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace kv {

const QString kPdfPrinterName = QStringLiteral("PDF ファイル");

// ---------------------------------------------------------------------------
// Paged devices
// ---------------------------------------------------------------------------

TPagedDeviceTarget::TPagedDeviceTarget(QPagedPaintDevice* device, bool oneDocument)
    : FDevice(device), FOneDocument(oneDocument), FCanvas(std::make_unique<TPainterCanvas>(device)) {}

// Runs after the members of a derived class are gone. Derived targets that own the device must
// therefore have ended the painter already, which makes this call a no-op for them.
TPagedDeviceTarget::~TPagedDeviceTarget() {
    Finish();
}

// May be called repeatedly. The null test matters for the PDF target, whose destructor drops the
// canvas before the base destructor comes here.
void TPagedDeviceTarget::Finish() {
    if (FCanvas) FCanvas->End();
}

TCanvas& TPagedDeviceTarget::Canvas() {
    return *FCanvas;
}

int TPagedDeviceTarget::PageWidth() const {
    return FDevice->width();
}

int TPagedDeviceTarget::PageHeight() const {
    return FDevice->height();
}

// Dots per millimetre down the page, for example 7016 dots over 297 mm give about 23.6. A device
// that reports no height in millimetres falls back to its resolution: 600 / 25.4 gives the same
// value.
double TPagedDeviceTarget::DotsPerMm() const {
    const int mm = FDevice->heightMM();
    return mm > 0 ? static_cast<double>(FDevice->height()) / mm : FDevice->logicalDpiY() / 25.4;
}

int TPagedDeviceTarget::DotsPerInch() const {
    return FDevice->logicalDpiY();
}

int TPagedDeviceTarget::HeightMm() const {
    return FDevice->heightMM();
}

void TPagedDeviceTarget::BeginDoc() {
    // The painter begins with the first drawing call; a later document of a
    // single-document device goes on with a new page.
    if (FOneDocument && FStarted) FCanvas->NewPage();
    // Set only after the test above, so the first document starts on the page that the painter
    // opens itself and no blank page comes before it.
    FStarted = true;
}

void TPagedDeviceTarget::NewPage() {
    FCanvas->NewPage();
}

// Ending the painter closes the printer's job, and the next drawing call begins another. A
// single-document device must stay open here, or later documents could not be added to it.
void TPagedDeviceTarget::EndDoc() {
    if (!FOneDocument) FCanvas->End();
}

bool TPagedDeviceTarget::Failed() const {
    return FCanvas && FCanvas->Failed();
}

// ---------------------------------------------------------------------------
// PDF files
// ---------------------------------------------------------------------------

namespace {

QPageLayout A4Layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The margins are set to zero after the layout, so those of a given layout are dropped and width()
// and height() cover the whole sheet.
void SetUpPdf(QPdfWriter& w, const QPageLayout* layout) {
    w.setResolution(600);
    w.setPageLayout(layout ? *layout : A4Layout());
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setCreator(QStringLiteral("Kelvane"));
}

} // namespace

TPdfFileTarget::TPdfFileTarget(const QString& path, const QPageLayout* layout)
    : TPdfFileTarget(std::make_unique<QSaveFile>(path), layout) {}

// The base starts without a device because the writer does not exist yet. The order is fixed: the
// writer needs the open file, and the canvas needs the writer, replacing the one the base made for
// a null device.
TPdfFileTarget::TPdfFileTarget(std::unique_ptr<QSaveFile> file, const QPageLayout* layout)
    : TPagedDeviceTarget(nullptr, true), FFile(std::move(file)) {
    // The result is not looked at here; callers learn it from IsOpen.
    FFile->open(QIODevice::WriteOnly);
    FWriter = std::make_unique<QPdfWriter>(FFile.get());
    SetUpPdf(*FWriter, layout);
    FDevice = FWriter.get();
    FCanvas = std::make_unique<TPainterCanvas>(FDevice);
}

TPdfFileTarget::~TPdfFileTarget() {
    // Never given its name unless committed: the temporary file goes.
    if (!FAborted) Abort();
    // The canvas belongs to the base and would outlive FWriter, so it goes now, while the writer
    // it paints on still exists.
    FCanvas.reset();
}

bool TPdfFileTarget::IsOpen() const {
    return FFile->isOpen();
}

// The painter ends first because it still writes to the file. After cancelWriting, commit discards
// the data instead of renaming the file.
void TPdfFileTarget::Abort() {
    if (FAborted) return;
    FAborted = true;
    Finish();
    FFile->cancelWriting();
    FFile->commit(); // removes the temporary file
}

// Works once: after an Abort or an earlier Commit it returns false. The painter must end first,
// since that writes the closing part of the PDF.
bool TPdfFileTarget::Commit() {
    if (FAborted) return false;
    Finish();
    FAborted = true; // nothing more to drop
    return FFile->commit();
}

// ---------------------------------------------------------------------------
// Printers
// ---------------------------------------------------------------------------

QStringList PrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << kPdfPrinterName;
    return names;
}

QString DefaultPrinterName() {
    const QString d = QPrinterInfo::defaultPrinterName();
    return d.isEmpty() ? kPdfPrinterName : d;
}

TPageMetrics PrinterMetrics(const QString& printer, const QPageLayout* layout) {
    TPageMetrics m;
    if (printer != kPdfPrinterName && QPrinterInfo::availablePrinterNames().contains(printer)) {
        QPrinter p(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
        if (layout) p.setPageLayout(*layout);
        p.setFullPage(true);
        m.Width = p.width();
        m.Height = p.height();
        m.Dpi = p.logicalDpiY();
        m.HeightMm = p.heightMM();
        // A printer that reports no usable size falls through, and the PDF metrics below overwrite
        // every field.
        if (m.Width > 0 && m.Height > 0 && m.HeightMm > 0) return m;
    }
    // The writer needs some output device; a memory buffer lets it be measured without creating a
    // file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&buffer);
    SetUpPdf(w, layout);
    m.Width = w.width();
    m.Height = w.height();
    m.Dpi = w.logicalDpiY();
    m.HeightMm = w.heightMM();
    return m;
}

namespace {

class TPrinterTarget : public TPagedDeviceTarget {
public:
    // The base is initialised before FPrinter, so printer.get() is read before the pointer is
    // moved away.
    explicit TPrinterTarget(std::unique_ptr<QPrinter> printer)
        : TPagedDeviceTarget(printer.get(), false), FPrinter(std::move(printer)) {}
    // Ends the painter while FPrinter is alive; the base destructor would come too late.
    ~TPrinterTarget() override { Finish(); }
    void Abort() override {
        FPrinter->abort();
        FAborted = true;
        Finish();
    }
    // The spooler's error (or an abort the print did not ask for) is a
    // failure too.
    bool Failed() const override {
        if (TPagedDeviceTarget::Failed()) return true;
        const QPrinter::PrinterState s = FPrinter->printerState();
        return s == QPrinter::Error || (s == QPrinter::Aborted && !FAborted);
    }

private:
    std::unique_ptr<QPrinter> FPrinter;
    bool FAborted = false;
};

} // namespace

std::unique_ptr<TPagedDeviceTarget> OpenPrinterTarget(const QString& printer, const QPageLayout* layout) {
    if (!QPrinterInfo::availablePrinterNames().contains(printer)) return nullptr;
    auto p = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    if (layout) p->setPageLayout(*layout);
    // Makes the coordinates cover the whole sheet instead of the printable area, as PrinterMetrics
    // does.
    p->setFullPage(true);
    return std::make_unique<TPrinterTarget>(std::move(p));
}

bool PageSetupDialog(const QString& printer, QPageLayout& layout, QWidget* parent) {
    QPrinter p(QPrinter::HighResolution);
    if (printer == kPdfPrinterName)
        p.setOutputFormat(QPrinter::PdfFormat);
    else
        p.setPrinterName(printer);
    p.setPageLayout(layout);
    QPageSetupDialog dlg(&p, parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    // Reached only when the dialog was accepted, so cancelling leaves the caller's layout
    // untouched.
    layout = p.pageLayout();
    return true;
}

} // namespace kv
