#pragma once
// The paper a print run draws on: one document after another, pages in
// printer dots (A4 portrait at the device's resolution).  The recording
// target keeps every page's drawing calls, so print runs are tested
// without a printer.
#include "platform/RecordingCanvas.h"

#include <memory>
#include <vector>

namespace kv {

class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;
    // The canvas of the current page; pen, brush and font carry over to the
    // next page, as on a printer.
    virtual TCanvas& Canvas() = 0;
    virtual int PageWidth() const = 0;  // dots
    virtual int PageHeight() const = 0; // dots
    // Vertical resolution in dots per millimetre.
    virtual double DotsPerMm() const = 0;
    // Dots per inch, the resolution font sizes in points are set for.
    virtual int DotsPerInch() const { return static_cast<int>(DotsPerMm() * 25.4 + 0.5); }
    // Height of the page in millimetres.
    virtual int HeightMm() const { return DotsPerMm() > 0 ? static_cast<int>(PageHeight() / DotsPerMm() + 0.5) : 0; }
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Drops the document being printed (the print was cancelled).
    virtual void Abort() { EndDoc(); }
    // True when the device refused the output (it could not be begun, a
    // page could not be started, the printer reported an error): nothing
    // reliable was printed.
    virtual bool Failed() const { return false; }
};

// Every page of every document as the list of its drawing records.
class TRecordingPrintTarget : public TPrintTarget {
public:
    // A4 portrait at 600 dpi by default.
    explicit TRecordingPrintTarget(int width = 4961, int height = 7016, int dpi = 600, int heightMm = 297);

    TCanvas& Canvas() override { return *FCanvas; }
    int PageWidth() const override { return FWidth; }
    int PageHeight() const override { return FHeight; }
    double DotsPerMm() const override { return static_cast<double>(FHeight) / FHeightMm; }
    int DotsPerInch() const override { return FDpi; }
    int HeightMm() const override { return FHeightMm; }
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;

    using TPage = std::vector<TDrawRecord>;
    // The finished documents (an aborted one is not among them).
    const std::vector<std::vector<TPage>>& Documents() const { return FDocuments; }
    bool Aborted() const { return FAborted; }

private:
    void KeepPage();
    int FWidth, FHeight, FDpi, FHeightMm;
    std::unique_ptr<TRecordingCanvas> FCanvas;
    std::vector<TPage> FPages;
    std::vector<std::vector<TPage>> FDocuments;
    bool FOpen = false;
    bool FAborted = false;
};

} // namespace kv
