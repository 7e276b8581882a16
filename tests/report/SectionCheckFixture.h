#pragma once
// The section-check blocks drawn on a recording canvas with cells of
// 10 x 20 from (100, 200), and the result records they read, written
// through the shared record layouts.
#include "model/MatResultRecords.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvtest::sectioncheck {

constexpr int kTw = 10, kTh = 20, kX0 = 100, kY0 = 200;

inline void SetName(kv6::TMatHead& head, const QString& name) {
    head.Name.fill(0);
    const QByteArray b = kv::ToAnsi(name);
    std::copy_n(b.data(), std::min<int>(b.size(), kv6::kMatNameBytes), head.Name.data());
}

template <class Rec> void WriteRecords(int fileNo, const std::vector<Rec>& recs) {
    kv::TBinaryFile f;
    f.Create(kv6::WorkFileName(fileNo));
    for (const Rec& r : recs) r.Write(f);
    ASSERT_TRUE(f.Close());
}

// Prints the jobs one after another, each from its start, into the PDF file
// `name` (in KV_PAGE_PDF_DIR when it is set, else the test's folder) with the
// printer's own text cell; at most maxPages pages in all, counted in pages.
inline void PrintJobsToPdf(kv6::TPrintForm& form, const QString& name, std::initializer_list<int> jobs,
                           int maxPages, int& pages) {
    const QString pdf = qEnvironmentVariable("KV_PAGE_PDF_DIR", kvtest::TempRoot()) + "/" + name;
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    kv::TPainterCanvas pc(&writer);
    form.SetPageGeometry(writer.width(), writer.height(), 600, writer.height() / 297.0);
    int Th = 0, Tw = 0, L = 0, y0 = 0;
    form.SetTextCell(pc, Th, Tw, L);
    pages = 0;
    for (int job : jobs) {
        form.JobID = form.PrnDone = 0;
        for (int r = -1; r == -1 && pages < maxPages; ++pages) {
            if (pages > 0) {
                ASSERT_TRUE(pc.NewPage());
            }
            y0 = form.PrnTop;
            r = form.JobWriters[static_cast<std::size_t>(job)](pc, job, form.PrnLeft, y0, L, Th, Tw);
        }
    }
    pc.End();
    EXPECT_FALSE(pc.Failed());
    EXPECT_GT(QFile(pdf).size(), 1000);
}

class BlockTest : public ::testing::Test {
protected:
    // A fresh A4 form (4961 x 7016 dots at 600 dpi) set as the program's
    // print form, the cell grid and an empty canvas.
    void MakeForm() {
        form = std::make_unique<kv6::TPrintForm>();
        kv6::PrintForm = form.get();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        grid.chrx = kTw;
        grid.chry = kTh;
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
    }
    // The text drawn at grid cell (column, row) of the block, or "-" when none.
    QString At(int col, int row) const {
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Text))
            if (r.Points[0] == QPoint(kX0 + col * kTw, kY0 + row * kTh)) return r.Text;
        return QStringLiteral("-");
    }
    // Rows (in cells) of the horizontal lines drawn across column 0.
    std::vector<int> LinesFromColumn0() const {
        std::vector<int> v;
        for (const auto& r : canvas->RecordsOf(kv::TDrawOp::Line))
            if (r.Points[0].y() == r.Points[1].y() && r.Points[0].x() == kX0)
                v.push_back((r.Points[0].y() - kY0) / kTh);
        return v;
    }
    // The bottom row (in cells) of the first outline drawn, or -1.
    int RectBottomRow() const {
        for (const auto& r : canvas->Records())
            if (r.Op == kv::TDrawOp::Polyline || r.Op == kv::TDrawOp::Polygon || r.Op == kv::TDrawOp::Rectangle)
                return (r.Points.boundingRect().bottom() - kY0) / kTh;
        return -1;
    }

    std::unique_ptr<kv6::TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    kv6::TCellGrid grid;
};

} // namespace kvtest::sectioncheck
