// The reverse-video axis labels of the plans and frames drawn on a canvas
// scaled down as the report preview draws its pages: the label's text stays
// inside its box and readable at every zoom, and the printed page (unscaled)
// keeps its box as the printer-size metrics give it.
#include "model/SettingsGlobals.h"
#include "platform/PainterCanvas.h"
#include "report/PageFixture.h"
#include "report/PrintForm.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>

namespace {

class BoxLabelPreviewTest : public kvtest::ReportPageTest {
protected:
    void SetUp() override {
        MakeForm();
        NewPage();
        kv6::bReverse = true;
    }
    void TearDown() override { kv6::bReverse = false; }

    struct Ink {
        QRect Box;   // the dark pixels: the label's box
        QRect Text;  // the light pixels: its text
        int Outside; // light pixels outside the box
    };
    // The label "X12" at (500, 300) printer dots on a grey image, the
    // painter scaled by `scale` (the preview's zoom).
    Ink Draw(double scale, QImage* keep = nullptr) {
        QImage image(scale < 1 ? 400 : 1200, scale < 1 ? 200 : 700, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(scale, scale);
            kv::TPainterCanvas pc(&p);
            int th = 0, tw = 0;
            form->SetPrnFont(pc, 0, th, tw);
            form->PrnBoxLabel(pc, 500, 300, QStringLiteral("X12"));
        }
        if (keep) *keep = image;
        Ink ink{QRect(), QRect(), 0};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int g = qGray(image.pixel(x, y));
                if (g < 40) ink.Box |= QRect(x, y, 1, 1);
            }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) <= 200) continue;
                ink.Text |= QRect(x, y, 1, 1);
                if (!ink.Box.contains(x, y)) ++ink.Outside;
            }
        return ink;
    }
    // The label's box on the printed page, in printer dots.
    QRect PrintedBox() {
        QImage image(8, 8, QImage::Format_RGB32);
        kv::TPainterCanvas pc(&image);
        int th = 0, tw = 0;
        form->SetPrnFont(pc, 0, th, tw);
        pc.Font.Name = QStringLiteral("ＭＳ ゴシック");
        pc.Font.Bold = true;
        const QRect r(500, 300, pc.TextWidth(QStringLiteral("X12")), pc.TextHeight(QStringLiteral("X12")));
        pc.End();
        return r;
    }
};

TEST_F(BoxLabelPreviewTest, TextInsideItsBoxAndReadableAtEveryZoom) {
    for (const double zoom : {0.1, 1.0 / 7.0, 0.2, 1.0 / 3.0}) {
        SCOPED_TRACE(zoom);
        const Ink ink = Draw(zoom);
        ASSERT_FALSE(ink.Box.isEmpty());
        ASSERT_FALSE(ink.Text.isEmpty());
        EXPECT_EQ(ink.Outside, 0);
        EXPECT_TRUE(ink.Box.contains(ink.Text));
        // Digits of at least 7 pixels and a margin of box around them.
        EXPECT_GE(ink.Text.height(), 7);
        EXPECT_GE(ink.Box.height(), ink.Text.height() + 2);
        // About the place of the printed label: over the middle of its box.
        const QRect printed = PrintedBox();
        EXPECT_TRUE(ink.Box.contains(QPointF(printed.center()).toPoint() * zoom)) << printed.center().x();
    }
}

TEST_F(BoxLabelPreviewTest, PrintedBoxKeepsThePrinterMetrics) {
    // Unscaled, as on the printer: the box is the text's advance and height
    // at the given point.
    QImage image;
    Draw(1.0, &image);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 40) box |= QRect(x, y, 1, 1);
    EXPECT_EQ(box, PrintedBox());
}

} // namespace
