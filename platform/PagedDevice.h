#pragma once
// Printing on paged devices: printers and PDF files.  The printer list is
// the system's printers and "PDF ファイル" (a file the person names); with no
// printer at all the report is laid out with the metrics of the 600-dpi A4
// PDF device.
#include "platform/PrintTarget.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QSaveFile;
class QWidget;

namespace kv {

class TPainterCanvas;

// A printer or a PDF writer.  A printer starts a new job for every
// document; a PDF file holds one document, so the documents after the
// first continue in it on new pages rather than overwrite it.
class TPagedDeviceTarget : public TPrintTarget {
public:
    explicit TPagedDeviceTarget(QPagedPaintDevice* device, bool oneDocument = false);
    ~TPagedDeviceTarget() override;
    TCanvas& Canvas() override;
    int PageWidth() const override;
    int PageHeight() const override;
    double DotsPerMm() const override;
    int DotsPerInch() const override;
    int HeightMm() const override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    bool Failed() const override;
    // Ends the painting on the device: a target that owns its device calls
    // it before the device goes, so that the last document is finished
    // while the device still exists.
    void Finish();

protected:
    QPagedPaintDevice* FDevice;
    bool FOneDocument;
    bool FStarted = false;
    std::unique_ptr<TPainterCanvas> FCanvas;
};

// A PDF file of A4 portrait pages at 600 dpi (or the given page layout).
// It is written under a temporary name beside the file and takes the
// file's name only when Commit succeeds; a cancelled or failed print
// leaves the old file as it was.
class TPdfFileTarget : public TPagedDeviceTarget {
public:
    explicit TPdfFileTarget(const QString& path, const QPageLayout* layout = nullptr);
    ~TPdfFileTarget() override;
    bool IsOpen() const;
    void Abort() override;
    // Finishes the file and gives it its name; false when it could not be
    // written.
    [[nodiscard]] bool Commit();

private:
    TPdfFileTarget(std::unique_ptr<QSaveFile> file, const QPageLayout* layout);
    std::unique_ptr<QSaveFile> FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    bool FAborted = false;
};

// The name of the PDF entry of the printer list.
extern const QString kPdfPrinterName; // "PDF ファイル"

// The system's printers followed by the PDF entry.
QStringList PrinterNames();
// The default printer, or the PDF entry when there is none.
QString DefaultPrinterName();

// Page metrics of a printer of the list (the PDF entry and an unknown name:
// the 600-dpi A4 PDF device).
struct TPageMetrics {
    int Width = 0;  // dots
    int Height = 0; // dots
    int Dpi = 600;
    int HeightMm = 297;
};
TPageMetrics PrinterMetrics(const QString& printer, const QPageLayout* layout = nullptr);

// A target printing on the named system printer (nullptr when it is not
// there).
std::unique_ptr<TPagedDeviceTarget> OpenPrinterTarget(const QString& printer, const QPageLayout* layout = nullptr);

// The page setup of a printer: the printer's own page setup dialog; for the
// PDF entry the page setup of a PDF printer.  layout is read and written;
// false when the person cancelled.
bool PageSetupDialog(const QString& printer, QPageLayout& layout, QWidget* parent);

} // namespace kv
