/*
 * Records pages as lists of drawing calls instead of printing them; EndDoc files the collected
 * pages as one document, while Abort discards them.
 */
#include "platform/PrintTarget.h"

namespace kv {

TRecordingPrintTarget::TRecordingPrintTarget(int width, int height, int dpi, int heightMm)
    : FWidth(width), FHeight(height), FDpi(dpi), FHeightMm(heightMm > 0 ? heightMm : 297),
      FCanvas(std::make_unique<TRecordingCanvas>(width, height, dpi)) {}

void TRecordingPrintTarget::KeepPage() {
    FPages.push_back(FCanvas->Records());
    FCanvas->Clear();
}

void TRecordingPrintTarget::BeginDoc() {
    FPages.clear();
    FCanvas->Clear();
    FOpen = true;
}

void TRecordingPrintTarget::NewPage() {
    KeepPage();
}

void TRecordingPrintTarget::EndDoc() {
    // Without an open document, such as after Abort, nothing is filed.
    if (!FOpen) return;
    KeepPage();
    FDocuments.push_back(std::move(FPages));
    // A moved-from container has no guaranteed content.
    FPages.clear();
    FOpen = false;
}

void TRecordingPrintTarget::Abort() {
    FPages.clear();
    FCanvas->Clear();
    FOpen = false;
    FAborted = true;
}

} // namespace kv
