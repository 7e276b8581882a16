/*
 * Draws with a TPainterCanvas on a small white image and checks the pixels it leaves, then draws
 * two pages on a PDF writer and inspects the file. The fixture holds the image, and its tests each
 * put a canvas of their own on it, set pen, brush or font, draw, and call End before they read
 * pixels. Drawing again after End is allowed, and several tests rely on it. The font checks need
 * the IPA faces to be installed.
 */
#include "platform/PainterCanvas.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

using namespace kv;

// --- fonts ---

TEST(Canvas, FontFacesMapToInstalledFaces) {
    EXPECT_EQ(MapFontFace(QStringLiteral("ＭＳ 明朝")), "IPAMincho");
    EXPECT_EQ(MapFontFace(QStringLiteral("ＭＳ ゴシック")), "IPAGothic");
    EXPECT_EQ(MapFontFace(QStringLiteral("MS Mincho")), "IPAMincho");
    EXPECT_EQ(MapFontFace(QStringLiteral("ＭＳ Ｐゴシック")), "IPAPGothic");
    EXPECT_EQ(MapFontFace(QStringLiteral("MS UI Gothic")), "IPAPGothic");
    const QString sans = MapFontFace(QStringLiteral("Tahoma"));
    // Which face replaces Tahoma is left open; only an empty or unchanged name fails.
    EXPECT_FALSE(sans.isEmpty());
    EXPECT_NE(sans, "Tahoma");
    // The Japanese faces are really installed, not substituted.
    EXPECT_EQ(QFontInfo(ToQFont(TFont{QStringLiteral("ＭＳ 明朝"), -16})).family(), "IPAMincho");
    EXPECT_EQ(QFontInfo(ToQFont(TFont{QStringLiteral("ＭＳ ゴシック"), -16})).family(), "IPAGothic");
}

// --- painter canvas on an image ---

class PainterCanvasTest : public ::testing::Test {
protected:
    // The fill is needed because a QImage made from a size starts with undefined pixels, which
    // would count as ink.
    PainterCanvasTest() : image(120, 120, QImage::Format_RGB32) { image.fill(Qt::white); }

    // Drops the alpha byte, so results compare directly with 0xRRGGBB values.
    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    bool Ink(int x, int y) const { return At(x, y) != 0xFFFFFF; }
    // The box holding every non-white pixel (empty when none).
    QRect InkBox() const {
        // Uniting a null QRect with a pixel gives that pixel's rectangle, so the first inked pixel
        // needs no special case.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Ink(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
    int InkCount() const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += Ink(x, y);
        return n;
    }

    QImage image;
};

TEST_F(PainterCanvasTest, DrawsALine) {
    TPainterCanvas c(&image);
    c.Pen.Color = clRed;
    c.MoveTo(2, 5);
    c.LineTo(40, 5);
    c.End();
    EXPECT_EQ(At(2, 5), 0xFF0000u);
    EXPECT_EQ(At(20, 5), 0xFF0000u);
    EXPECT_EQ(At(20, 4), 0xFFFFFFu);
    EXPECT_EQ(At(20, 6), 0xFFFFFFu);
    EXPECT_EQ(InkBox().top(), 5);
    EXPECT_EQ(InkBox().height(), 1);
}

TEST_F(PainterCanvasTest, DottedLineHasGaps) {
    TPainterCanvas c(&image);
    c.Pen.Style = psDot;
    c.MoveTo(0, 10);
    c.LineTo(100, 10);
    c.End();
    int ink = 0;
    for (int x = 0; x < 100; ++x) ink += Ink(x, 10);
    // A solid line would ink about 100 pixels and a missing one none; the wide limits leave the
    // exact dot pattern open.
    EXPECT_GT(ink, 30);
    EXPECT_LT(ink, 70);
}

TEST_F(PainterCanvasTest, RectangleExcludesRightAndBottomEdges) {
    TPainterCanvas c(&image);
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlue;
    c.Rectangle(10, 10, 20, 30);
    c.End();
    // QRect built from two points includes both, so the outline covers x 10 to 19 and y 10 to 29,
    // although the call names 20 and 30.
    EXPECT_EQ(InkBox(), QRect(QPoint(10, 10), QPoint(19, 29)));
    EXPECT_EQ(At(10, 10), 0x000000u);
    EXPECT_EQ(At(19, 29), 0x000000u);
    EXPECT_EQ(At(15, 20), 0x0000FFu); // brush inside
}

TEST_F(PainterCanvasTest, FillRectAndClipping) {
    TPainterCanvas c(&image);
    c.Brush.Color = clLime;
    c.FillRect(5, 5, 15, 10);
    c.End();
    EXPECT_EQ(InkBox(), QRect(QPoint(5, 5), QPoint(14, 9)));

    image.fill(Qt::white);
    c.SetClipRect(50, 50, 60, 60);
    c.FillRect(0, 0, 120, 120);
    c.ClearClipRect();
    c.SetPixel(1, 1, clRed);
    c.End();
    EXPECT_EQ(At(1, 1), 0xFF0000u);
    // The red pixel has shown that the clip is gone. It is painted white again so that InkBox
    // measures the clipped fill alone.
    image.setPixel(1, 1, 0xFFFFFFFF);
    EXPECT_EQ(InkBox(), QRect(QPoint(50, 50), QPoint(59, 59)));
}

TEST_F(PainterCanvasTest, XorPenDrawnTwiceRestoresThePicture) {
    TPainterCanvas c(&image);
    // Colours hold red in the lowest byte: DC red, 14 green, 3C blue, which reads back from the
    // image as 0xDC143C.
    c.Pen.Color = 0x3C14DC;
    c.Pen.Mode = pmXor;
    c.Brush.Style = bsClear;
    c.Rectangle(10, 10, 60, 40);
    c.End();
    // The first pass turns white into 0xFFFFFF ^ 0xDC143C = 0x23EBC3. A corner hit twice in one
    // pass would already be white again here.
    EXPECT_TRUE(Ink(10, 10));
    EXPECT_FALSE(Ink(30, 25)); // a clear brush leaves the inside
    c.Rectangle(10, 10, 60, 40);
    c.End();
    EXPECT_EQ(InkCount(), 0);

    // Not-xor inverts the xor result: on white, 0x23EBC3 becomes 0xDC143C, the pen's own colour.
    c.Pen.Mode = pmNotXor; // on white the line shows in the pen's colour
    c.MoveTo(0, 80);
    c.LineTo(50, 80);
    c.End();
    EXPECT_EQ(At(25, 80), 0xDC143Cu);
}

TEST_F(PainterCanvasTest, ArcRunsCounterClockwise) {
    TPainterCanvas c(&image);
    // A quarter of the circle in (20, 20)-(81, 81), from the right to the top.
    c.Arc(20, 20, 81, 81, 100, 50, 50, 0);
    c.End();
    const QRect box = InkBox();
    ASSERT_FALSE(box.isEmpty());
    // The centre is near (50, 50), so these two limits exclude the other three quarters, which a
    // clockwise arc would draw.
    EXPECT_GE(box.left(), 49);
    EXPECT_LE(box.bottom(), 51);
    EXPECT_TRUE(Ink(80, 50) || Ink(79, 50));
    EXPECT_TRUE(Ink(50, 20) || Ink(50, 21));
}

TEST_F(PainterCanvasTest, RendersJapaneseTextWithARealFont) {
    TPainterCanvas c(&image);
    c.Font.Name = QStringLiteral("ＭＳ 明朝");
    c.Font.Height = -20;
    c.Brush.Style = bsClear;
    c.TextOut(10, 10, QStringLiteral("柱梁"));
    c.End();
    EXPECT_GT(InkCount(), 40);
    const QRect box = InkBox();
    const int w = c.TextWidth(QStringLiteral("柱梁"));
    const int h = c.TextHeight(QStringLiteral("柱梁"));
    // Two full-width characters at 20 pixels each come to about 40; 36 leaves room for the font's
    // metrics.
    EXPECT_GE(w, 36);
    EXPECT_GE(h, 20);
    // Measured size and drawn glyphs must agree, or text placed by its measured size would overlap
    // its neighbours.
    EXPECT_TRUE(QRect(10, 10, w, h).contains(box))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

TEST_F(PainterCanvasTest, SolidBrushFillsTheTextCell) {
    TPainterCanvas c(&image);
    c.Font.Height = -12;
    c.Font.Color = clWhite;
    c.Brush.Color = clBlack;
    c.TextOut(5, 5, QStringLiteral("X1"));
    const QRect cell(5, 5, c.TextWidth("X1"), c.TextHeight("X1"));
    c.End();
    // The white glyphs leave no ink on the white image, so the box found is that of the black cell
    // behind them.
    EXPECT_EQ(InkBox(), cell);
    EXPECT_EQ(At(cell.left(), cell.top()), 0x000000u);
}

TEST_F(PainterCanvasTest, TurnedTextRunsUpwardFromItsCorner) {
    TPainterCanvas c(&image);
    c.Font.Height = -14;
    // The angle is in tenths of a degree, so 900 is a quarter turn.
    c.Font.Angle = 900;
    c.Brush.Style = bsClear;
    c.TextOut(40, 100, QStringLiteral("HHHH"));
    const int w = c.TextWidth("HHHH");
    const int h = c.TextHeight("HHHH");
    c.End();
    const QRect box = InkBox();
    ASSERT_FALSE(box.isEmpty());
    // Turned a quarter counter-clockwise about (40, 100): the reading
    // direction points up and the cell lies to the right of x = 40.
    EXPECT_GT(box.height(), box.width());
    // After the turn the cell is h wide and w tall, ending at y = 100; one pixel of slack is added
    // on each side.
    EXPECT_TRUE(QRect(39, 100 - w - 1, h + 2, w + 2).contains(box));
}

TEST_F(PainterCanvasTest, BackwardDiagonalHatchRisesToTheRight) {
    TPainterCanvas c(&image);
    c.Brush.Style = bsBDiagonal;
    c.Brush.Color = clBlack;
    c.FillRect(0, 0, 32, 32);
    c.End();
    // Along a rising line the pattern repeats; find one inked pixel and
    // step up and to the right.
    int x0 = -1;
    for (int x = 0; x < 8 && x0 < 0; ++x)
        if (Ink(x, 16)) x0 = x;
    ASSERT_GE(x0, 0);
    EXPECT_TRUE(Ink(x0 + 1, 15));
    EXPECT_TRUE(Ink(x0 + 2, 14));
    // A blank neighbour on the same row rules out a solid fill, which would pass the two checks
    // above.
    EXPECT_FALSE(Ink(x0 + 1, 16));
}

TEST_F(PainterCanvasTest, EndedCanvasBeginsAgainWithItsState) {
    TPainterCanvas c(&image);
    c.SetClipRect(0, 0, 10, 10);
    c.End();
    c.Brush.Color = clRed;
    c.FillRect(0, 0, 120, 120);
    c.End();
    // The clip set before the first End still limits the fill made after it.
    EXPECT_EQ(InkBox(), QRect(0, 0, 10, 10));

    QImage bigger(200, 50, QImage::Format_RGB32);
    bigger.fill(Qt::white);
    c.SetImage(&bigger);
    EXPECT_EQ(c.Width(), 200);
    EXPECT_EQ(c.Height(), 50);
    // The next fill starts at x = 150, outside the old 10 by 10 clip. Its red also shows that the
    // brush outlives the change of image.
    c.ClearClipRect();
    c.FillRect(150, 0, 160, 10);
    c.End();
    EXPECT_EQ(bigger.pixel(155, 5) & 0xFFFFFF, 0xFF0000u);
}

TEST(PainterCanvasDevice, DrawsPagesOnAPdfDevice) {
    const QString path = kvtest::TempRoot() + "/canvas-pages.pdf";
    {
        // Declared before the canvas and thus destroyed after it; the block closes so that the
        // file is complete before it is read.
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        TPainterCanvas c(&pdf);
        EXPECT_EQ(c.PixelsPerInch(), 300);
        c.SetFontSize(10);
        c.Font.Name = QStringLiteral("ＭＳ ゴシック");
        c.TextOut(100, 100, QStringLiteral("構造計算書"));
        c.Pen.Mode = pmNotXor; // drawn as a plain pen on paper
        c.Rectangle(50, 50, 1000, 400);
        EXPECT_TRUE(c.NewPage());
        c.TextOut(100, 100, QStringLiteral("2"));
        c.End();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The page tree's count: the first page, which exists from the start, and the one NewPage
    // added.
    EXPECT_TRUE(pdf.contains("/Count 2"));

    QImage image(10, 10, QImage::Format_RGB32);
    TPainterCanvas onImage(&image);
    // An image has no further pages, so the call reports failure.
    EXPECT_FALSE(onImage.NewPage());
}

} // namespace
