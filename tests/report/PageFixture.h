#pragma once
// A print form on an A4 page at 600 dpi and a recording canvas for the
// writers of the report pages to draw on.
#include "platform/RecordingCanvas.h"
#include "report/PrintForm.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvtest {

class ReportPageTest : public ::testing::Test {
protected:
    // A fresh form on A4 (4961 x 7016 dots), set as the program's print
    // form, its floor rows cleared.
    void MakeForm() {
        form = std::make_unique<kv6::TPrintForm>();
        kv6::PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        for (auto& r : form->PrnKaiWrk) r.fill(0);
    }
    // A fresh page: canvas, text cell, y at the top.
    void NewPage() {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
    }
    // Pages of run() until it ends (at most `most`): the texts of each page.
    template <class F> std::vector<QStringList> PagesOf(int most, F run) {
        std::vector<QStringList> pages;
        form->JobID = form->PrnDone = 0;
        for (int p = 0; p < most; ++p) {
            NewPage();
            const int r = run();
            pages.push_back(canvas->Texts());
            ExpectInsidePage();
            if (r != -1) break;
        }
        return pages;
    }
    // Nothing drawn below PrnBottom.
    void ExpectInsidePage() const {
        for (const auto& r : canvas->Records()) {
            const int y = r.Op == kv::TDrawOp::Text ? r.Points[0].y() + Th : r.Points.boundingRect().bottom();
            EXPECT_LE(y, form->PrnBottom) << r.Text.toStdString();
        }
    }
    const kv::TDrawRecord* Text(const QString& t) const { return canvas->FindText(t); }
    // Column of a text (x0 + column x Tw); -1 when it is not on the page.
    double Col(const kv::TDrawRecord* r) const { return double(r->Points[0].x() - form->PrnLeft) / Tw; }
    double Col(const QString& t) const {
        const auto* r = Text(t);
        return r ? Col(r) : -1;
    }
    int YOf(const QString& t) const {
        const auto* r = Text(t);
        return r ? r->Points[0].y() : -1;
    }

    std::unique_ptr<kv6::TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

} // namespace kvtest
