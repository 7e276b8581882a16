// The block form of the column and girder section lists: every section a
// framed block with a small sketch of the section and its bars, four blocks
// side by side in a band.  Blocks are laid out on the character grid of the
// detail pages (a cell is Tw x Th from the block's origin).
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"

#include "common/ListEntry.h"
#include "model/Globals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

using namespace sectionlist;

namespace {

// Nearest integer, halves to even.
int BlockRound(double v) {
    // NaN and infinity give 0, because casting them to int is undefined. In the default rounding
    // mode 2.5 gives 2 and 3.5 gives 4.
    return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0;
}

// Sets just the cell size. The origin is passed with each call, so one grid serves both the whole
// block and the sketches inside it.
TCellGrid BlockGrid(int Th, int Tw) {
    TCellGrid g;
    g.chrx = Tw;
    g.chry = Th;
    return g;
}

// The brush must be clear before a block is drawn: the frames and sketch outlines are rectangles
// and ellipses that would otherwise be filled.
void BlockPen(const TPrintForm& form, kv::TCanvas& canvas) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Pen.Width = form.PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
}

// A bar mark: a small filled circle.
void BlockBarMark(kv::TCanvas& canvas, int x, int y, int r) {
    // The brush goes solid for this one disc and is cleared again, so the marks and the outlines
    // can be drawn in any order.
    canvas.Brush.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsSolid;
    TCellGrid::DrawCircle(canvas, x, y, 0, 0, r);
    canvas.Brush.Style = kv::bsClear;
}

// Radius of a bar mark: Trunc(Tw / 4) pixels.
int BlockMarkRadius(int Tw) {
    // Integer division: 13 gives 3, and a cell narrower than 4 pixels gives 0.
    return Tw / 4;
}

// The frame of a block: the box from row 1 to `bottom` and rules across.
void BlockFrame(const TCellGrid& g, kv::TCanvas& canvas, int bx, int by, int width, int bottom,
                std::initializer_list<int> rules) {
    // CellRect and CellLine take the column before the row, while CellText takes the row before
    // the column. Row 0 stays above the box and holds the label.
    g.CellRect(canvas, bx, by, 0, 1, width, bottom);
    for (int row : rules) g.CellLine(canvas, bx, by, 0, row, width, row);
}

// Widens the 16-bit list items to the ints that GetShapeStrH takes. `count` must not exceed 5: the
// copy stops there, but the span is made `count` long over an array of five.
QString BlockSizeH(const int16_t* first, int count) {
    std::array<int, 5> dims{};
    for (int k = 0; k < count && k < 5; ++k) dims[static_cast<std::size_t>(k)] = first[k];
    QString s;
    TCellGrid::GetShapeStrH(std::span<const int>(dims.data(), static_cast<std::size_t>(count)), 0, s);
    return s;
}

// A length held in hundredths, shown with two decimals: 1250 gives "12.50" and 5 gives "0.05". The
// trim removes the padding of the field width.
QString BlockSplicePart(int v) {
    return QString::asprintf("%5.2f", v / 100.0).trimmed();
}

} // namespace

// ---------------------------------------------------------------------------
// Row writers
// ---------------------------------------------------------------------------

int PageOutColumnShapes(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int, int Th, int Tw,
                        int count) {
    // All bands are measured from this fixed top; y0 is written in the loop but not read again.
    const int ys = y0;
    // Counts the blocks drawn on this page, unlike k, which numbers the floor's entries. With
    // PrnDone = 8, entry 9 has n = 0 and starts at the left of the top band.
    int n = 0;
    const int last = std::min<int>(count, static_cast<int>(form.SortName.size()));
    for (int k = 1; k <= last; ++k) {
        if (k <= form.PrnDone) continue;
        // n = 5 lands in band 1, column 1: 13 rows down and 23 cells across. The band is 13 rows
        // high because a block with steel reaches row 13; the shorter blocks leave the rest empty.
        const int yb = ys + 13 * Th * (n / 4);
        y0 = yb + 13 * Th;
        // The four blocks of a band share yb, so the test can fail only at the first of them and a
        // band is not split between pages. k - 1 is the last entry drawn, so the next page resumes
        // at k.
        if (form.PrnBottom < yb + 13 * Th) {
            form.PrnDone = static_cast<int16_t>(k - 1);
            return -1;
        }
        const int bx = x0 + (n % 4) * 23 * Tw;
        const QString& entry = form.SortName[k - 1];
        const QString label = FloorName(f) + QLatin1Char(' ') + kv::ListEntryName(entry);
        const auto number = kv::TryListEntryNumber(entry);
        // An entry without a usable number becomes -1. ColumnSectionAt then finds nothing, and the
        // RC routine draws just the label and the frame, so the entry keeps its place in the band.
        const int section = number && ColumnSectionOf(entry) ? *number : -1;
        const TColumnSection* s = ColumnSectionAt(section);
        // Just item 0 = 1 goes to the steel block. Any other non-zero value is drawn by the RC
        // routine, which adds the steel to the concrete section.
        if (s && (*s)[0] == 1)
            DrawColumnBlockS(form, canvas, bx, 23, Th, Tw, label, section, yb);
        else
            DrawColumnBlockRC(form, canvas, bx, 23, Th, Tw, label, section, yb);
        ++n;
    }
    return 1;
}

// Works like PageOutColumnShapes, except that k skips the sections BeamLeftOut rejects. PrnDone
// and `count` are therefore in printed entries, not positions in SortName: if the second of three
// names is left out, the third is entry 2.
int PageOutBeamShapes(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int, int Th, int Tw,
                      int count) {
    const int ys = y0;
    int n = 0;
    int k = 0; // number of the entry among those printed in the list
    for (const QString& entry : form.SortName) {
        if (k >= count) break;
        if (BeamLeftOut(entry)) continue;
        ++k;
        if (k <= form.PrnDone) continue;
        // Girder bands are 15 rows high, the depth of a block with steel, and the blocks are 25
        // cells wide. Both must agree with the frames drawn in DrawBeamBlockRC.
        const int yb = ys + 15 * Th * (n / 4);
        y0 = yb + 15 * Th;
        // Stops before a band that does not fit. k was already raised for this entry, so the rows
        // done are k - 1.
        if (form.PrnBottom < yb + 15 * Th) {
            form.PrnDone = static_cast<int16_t>(k - 1);
            return -1;
        }
        const int bx = x0 + (n % 4) * 25 * Tw;
        const QString label = FloorName(f) + QLatin1Char(' ') + kv::ListEntryName(entry);
        const auto number = kv::TryListEntryNumber(entry);
        // As for the columns, -1 leads to a block with just its label and frame.
        const int section = number && BeamSectionOf(entry) ? *number : -1;
        const TBeamSection* s = BeamSectionAt(section);
        if (s && (*s)[0] == 1)
            DrawBeamBlockS(form, canvas, bx, 25, Th, Tw, label, section, yb);
        else
            DrawBeamBlockRC(form, canvas, bx, 25, Th, Tw, label, section, yb);
        ++n;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Column blocks
// ---------------------------------------------------------------------------

void DrawSteelMark(kv::TCanvas& canvas, int L, int S, int Tw, int section) {
    const TColumnSection* sec = ColumnSectionAt(section);
    if (!sec) return;
    const TColumnSection& s = *sec;
    const int w = Tw;
    // Half the length of a flange line, three quarters of a cell in whole pixels: w = 10 gives 7.
    const int g = (3 * w) / 4;
    auto line = [&](int xa, int ya, int xb, int yb) {
        canvas.MoveTo(xa, ya);
        canvas.LineTo(xb, yb);
    };
    // Item 25 draws the shape whose web runs across the sketch. Value 1 spans cells 2 to 6, value
    // 2 the shorter 3 to 6. It lies on the centre line at 4w, but moves down to 5w when item 26 is
    // 2, so that the upright web, which ends at 5w, meets it in a T.
    if (s[25] == 1 || s[25] == 2) {
        const int y = s[25] == 1 && s[26] == 2 ? S + 5 * w : S + 4 * w;
        const int xa = s[25] == 1 ? L + 2 * w : L + 3 * w;
        const int xb = L + 6 * w;
        line(xa, y, xb, y);
        line(xa, y - g, xa, y + g);
        line(xb, y - g, xb, y + g);
    }
    // The same for the upright web of item 26. With item 25 = 2 it moves left to 3w, where the
    // shorter horizontal web begins. If both items are 1, the two webs cross in the middle at 4w.
    // Vertical distances are also in Tw, so the mark keeps its proportions whatever Th is.
    if (s[26] == 1 || s[26] == 2) {
        const int x = s[26] == 1 && s[25] == 2 ? L + 3 * w : L + 4 * w;
        const int ya = S + 2 * w;
        const int yb = s[26] == 1 ? S + 6 * w : S + 5 * w;
        line(x, ya, x, yb);
        line(x - g, ya, x + g, ya);
        line(x - g, yb, x + g, yb);
    }
}

void DrawColumnBlockRC(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                       const QString& label, int section, int by) {
    const TCellGrid g = BlockGrid(Th, Tw);
    BlockPen(form, canvas);
    g.CellText(canvas, bx, by, 0, 1, label);
    const TColumnSection* sec = ColumnSectionAt(section);
    // The label is already drawn; the frame has the same rules as a block without steel.
    // Everything below reads the items of the section and needs an entry.
    if (!sec) {
        BlockFrame(g, canvas, bx, by, width, 11, {8, 9, 10});
        return;
    }
    const TColumnSection& s = *sec;
    const bool src = s[0] != 0;
    // Item 18 = 1 means the foot is like the head: the second sketch is left out and a "same as
    // left" note stands in its place.
    const bool same = s[18] == 1;
    const int r0 = BlockMarkRadius(Tw);
    // One and a half rows down is not on a cell, hence the pixel position; Th = 15 gives 22.
    const int labelY = by + static_cast<int>(1.5 * Th);
    TCellGrid::TextAt(canvas, bx + 4 * Tw, labelY, QStringLiteral("柱頭"));
    TCellGrid::TextAt(canvas, bx + 15 * Tw, labelY, QStringLiteral("柱脚"));
    if (same) g.CellText(canvas, bx, by, 4, 15, QStringLiteral("同左"));

    const int W = 8 * Tw;
    // The sketches start at row 3. The rectangular one is 4 rows high and ends at row 7, clear of
    // the rule at row 8.
    const int S = by + 3 * Th;
    const int L1 = bx + 2 * Tw;
    // The foot sketch starts at cell 2 + 8 + 3 = 13 and ends at cell 21, inside the 23-cell block.
    const int L2 = L1 + W + 3 * Tw;
    QString bar;
    TPrintForm::GetBarName(MatOpt[kMatRoundColumnBars], s[8], bar);

    if (s[1] != 0) {
        // Circular: the bars evenly round a circle of the sketch width.
        const int A = BlockRound(W / 2.0) - r0;
        auto sketch = [&](int L, int bars) {
            canvas.Ellipse(L, S, L + W, S + W);
            // A count of 0 or 1 draws the outline without marks.
            if (bars > 1) {
                for (int k = 1; k <= bars; ++k) {
                    // Angles run counter-clockwise from the right, hence the minus in y, and the
                    // last bar falls on the full turn. With Tw = 8, W = 64 and r0 = 2, so A = 30;
                    // of 8 bars the first is at 45 degrees, at L + 32 + 21 and S + 32 - 21.
                    const double a = k * 2.0 * std::numbers::pi / bars;
                    BlockBarMark(canvas, L + BlockRound(W / 2.0) + BlockRound(std::cos(a) * A),
                            S + BlockRound(W / 2.0) - BlockRound(std::sin(a) * A), r0);
                }
            }
            if (src) DrawSteelMark(canvas, L, S, Tw, section);
        };
        sketch(L1, s[12]);
        // The foot is drawn, and its bar text printed, just when it has at least two bars and
        // differs from the head.
        const bool bottom = s[15] > 1 && !same;
        if (bottom) sketch(L2, s[15]);
        g.CellText(canvas, bx, by, 8, 1, QStringLiteral("D：") + QString::number(s[2]));
        g.CellText(canvas, bx, by, 9, 1, QStringLiteral("主筋：") + QString::number(s[12]) + QLatin1Char('-') + bar);
        if (bottom) g.CellText(canvas, bx, by, 9, 15, QString::number(s[15]) + QLatin1Char('-') + bar);
    } else {
        // The largest bar count on any face at head or foot, so that both sketches use one mark
        // size.
        const int a = std::max({static_cast<int>(s[10]), static_cast<int>(s[11]), static_cast<int>(s[13]),
                                static_cast<int>(s[14])});
        // Marks shrink when a full row of them would be wider than the sketch. With Tw = 12, W =
        // 96 and r0 = 3: 20 bars need 120, so r = 96 / 20 / 2 = 2.4, rounded to 2. A count of 0
        // fails the test, so there is no division by zero.
        const int r = W < 2 * r0 * a ? BlockRound(double(W) / a / 2.0) : r0;
        const int A = BlockRound(r / 2.0);
        const int H4 = 4 * Th;
        auto sketch = [&](int L, int countX, int countY) {
            g.CellRect(canvas, L, S, 0, 0, 8, 4);
            const int top = S + A + 1, low = S + H4 - A - 1;
            const int left = L + r, right = L + W - r;
            // The four corner marks do not depend on the counts; the loops below add just the
            // count - 2 bars between them.
            BlockBarMark(canvas, left, top, r);
            BlockBarMark(canvas, left, low, r);
            BlockBarMark(canvas, right, top, r);
            BlockBarMark(canvas, right, low, r);
            // countY is the number of bars along the top and bottom faces. The step divides the
            // full width, not the distance between corner marks: W = 96 with 5 bars puts the inner
            // ones at 24, 48 and 72.
            if (countY > 2) {
                const int d = BlockRound(double(W) / (countY - 1));
                for (int k = 1; k <= countY - 2; ++k) {
                    BlockBarMark(canvas, L + k * d, top, r);
                    BlockBarMark(canvas, L + k * d, low, r);
                }
            }
            // countX likewise fills the left and right faces, stepping down the full height.
            if (countX > 2) {
                const int d = BlockRound(double(H4) / (countX - 1));
                for (int k = 1; k <= countX - 2; ++k) {
                    BlockBarMark(canvas, left, S + k * d, r);
                    BlockBarMark(canvas, right, S + k * d, r);
                }
            }
            // Item 16 packs two values: thousands are the hoop legs, the rest is the pitch printed
            // in the HOOP line. 3100 means 3 legs at 100. The outline stands for the two outer
            // legs, so 3 legs add one line across the sketch.
            const int legsX = s[16] / 1000;
            if (legsX > 2) {
                const int d = BlockRound(double(H4 - 2 * r) / (legsX - 1));
                for (int k = 1; k <= legsX - 2; ++k) {
                    canvas.MoveTo(L, S + r + k * d);
                    canvas.LineTo(L + W, S + r + k * d);
                }
            }
            // The legs in the other direction come from item 17 in the same packing and are drawn
            // upright; its pitch part is not printed in this block.
            const int legsY = s[17] / 1000;
            if (legsY > 2) {
                const int d = BlockRound(double(W - 2 * r) / (legsY - 1));
                for (int k = 1; k <= legsY - 2; ++k) {
                    canvas.MoveTo(L + r + k * d, S);
                    canvas.LineTo(L + r + k * d, S + H4);
                }
            }
            if (src) DrawSteelMark(canvas, L, S, Tw, section);
        };
        sketch(L1, s[10], s[11]);
        if (!same) sketch(L2, s[13], s[14]);
        g.CellText(canvas, bx, by, 8, 1,
                   QStringLiteral("Dx：") + QString::number(s[2]) + QStringLiteral(", Dy：") + QString::number(s[3]));
        g.CellText(canvas, bx, by, 9, 1, QStringLiteral("主筋：") + bar);
    }
    QString hoop;
    TPrintForm::GetHoopBarName(MatOpt[kMatRoundHoops], s[9], hoop);
    // Three blanks stand in for a missing name, so the pitch does not slide left against the
    // colon.
    if (hoop.isEmpty()) hoop = QStringLiteral("   ");
    g.CellText(canvas, bx, by, 10, 1, QStringLiteral("HOOP：") + hoop + QLatin1Char('@') + QString::number(s[16] % 1000));
    if (src) {
        // Steel adds rows 11 and 12: items 27 to 30 for X and 31 to 34 for Y, or "-" where the
        // selector (25 or 26) is below 1. The frame then extends to row 13.
        g.CellText(canvas, bx, by, 11, 1,
                   QStringLiteral("X方向：") + (s[25] < 1 ? QStringLiteral("-") : BlockSizeH(&s[27], 4)));
        g.CellText(canvas, bx, by, 12, 1,
                   QStringLiteral("Y方向：") + (s[26] < 1 ? QStringLiteral("-") : BlockSizeH(&s[31], 4)));
        BlockFrame(g, canvas, bx, by, width, 13, {8, 9, 10, 11});
    } else {
        BlockFrame(g, canvas, bx, by, width, 11, {8, 9, 10});
    }
}

void DrawColumnBlockS(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                      const QString& label, int section, int by) {
    const TCellGrid g = BlockGrid(Th, Tw);
    BlockPen(form, canvas);
    const int bi = bx + Tw;
    TCellGrid::TextAt(canvas, bi, by, label);
    const TColumnSection* sec = ColumnSectionAt(section);
    if (!sec) {
        BlockFrame(g, canvas, bx, by, width, 11, {8, 9});
        return;
    }
    const TColumnSection& s = *sec;
    // The sketch starts two and a half rows down; its four rows end at 6.5, above the rule at row
    // 8.
    const int c = by + static_cast<int>(2.5 * Th);
    std::array<int, 5> dims{};
    for (int k = 0; k < 5; ++k) dims[static_cast<std::size_t>(k)] = s[static_cast<std::size_t>(2 + k)];
    QString size;
    // Item 1 picks both the sketch and the text routine for items 2 to 6. A value outside 0 to 3
    // draws no sketch and leaves the size text empty, but the frame still follows.
    switch (s[1]) {
    // The H lies on its side: flanges upright at cells 4 and 12, web between them.
    case 0:
        g.CellLine(canvas, bi, c, 4, 1, 4, 3);
        g.CellLine(canvas, bi, c, 12, 1, 12, 3);
        g.CellLine(canvas, bi, c, 4, 2, 12, 2);
        TCellGrid::GetShapeStrH(dims, 0, size);
        break;
    // The H stands upright: flanges across the top and bottom.
    case 1:
        g.CellLine(canvas, bi, c, 6, 0, 10, 0);
        g.CellLine(canvas, bi, c, 6, 4, 10, 4);
        g.CellLine(canvas, bi, c, 8, 0, 8, 4);
        TCellGrid::GetShapeStrH(dims, 0, size);
        break;
    case 2:
        g.CellRect(canvas, bi, c, 4, 0, 12, 4);
        TCellGrid::GetShapeStrBox(dims, size);
        // Drops the first two characters of the text, so the block shows just what follows them.
        size = size.mid(2);
        break;
    case 3:
        // Height and width are both 8 cell widths, so the outline is a true circle even if Th is
        // not twice Tw.
        canvas.Ellipse(bi + 4 * Tw, c, bi + 12 * Tw, c + 8 * Tw);
        TCellGrid::GetShapeStrPipe(dims, size);
        size = size.mid(2);
        break;
    default: break;
    }
    g.CellText(canvas, bx, by, 8, 1, size);
    // The concrete filling is stated for item 1 above 1, which takes in the box and the pipe but
    // not the H shapes; item 7 tells whether it is filled.
    if (s[1] > 1)
        g.CellText(canvas, bx, by, 9, 1,
                   QStringLiteral("ｺﾝｸﾘｰﾄ充填：") + (s[7] != 0 ? QStringLiteral("あり") : QStringLiteral("なし")));
    BlockFrame(g, canvas, bx, by, width, 11, {8, 9});
}

// ---------------------------------------------------------------------------
// Girder blocks
// ---------------------------------------------------------------------------

void DrawBeamBlockRC(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                     const QString& label, int section, int by) {
    const TCellGrid g = BlockGrid(Th, Tw);
    BlockPen(form, canvas);
    TCellGrid::TextAt(canvas, bx + Tw, by, label);
    const TBeamSection* sec = BeamSectionAt(section);
    if (!sec) {
        BlockFrame(g, canvas, bx, by, width, 13, {9, 10, 11});
        return;
    }
    const TBeamSection& s = *sec;
    const bool src = s[0] != 0;
    struct TPos {
        int Top1, Top2, Bot1, Bot2, Legs, Pitch;
    };
    std::array<TPos, 3> pos{};
    int m = 0;
    // Items 9 to 14 are top and bottom bars in pairs, 15 to 17 the stirrups, for the three
    // positions. Bars are packed as first layer * 100 + second layer: 402 is 4 bars and 2 behind
    // them. Stirrups are legs * 1000 + pitch: 2150 is 2 legs at 150. m becomes the largest count
    // in any layer, including a third position that may not be drawn.
    for (int p = 0; p < 3; ++p) {
        const int top = s[static_cast<std::size_t>(9 + 2 * p)], bot = s[static_cast<std::size_t>(10 + 2 * p)];
        const int st = s[static_cast<std::size_t>(15 + p)];
        pos[static_cast<std::size_t>(p)] = {top / 100, top % 100, bot / 100, bot % 100, st / 1000, st % 1000};
        m = std::max({m, top / 100, top % 100, bot / 100, bot % 100});
    }
    const int W = 5 * Tw, H5 = 5 * Th;
    const int r0 = BlockMarkRadius(Tw);
    // One radius for all the sketches, shrunk as in the column block. With Tw = 12, W = 60 and r0
    // = 3: 12 bars need 72, so r = 60 / 12 / 2 = 2.5, which rounds to the even 2.
    const int r = W < 2 * r0 * m ? BlockRound(double(W) / m / 2.0) : r0;
    const int S = by + 3 * Th;
    const int labelY = by + static_cast<int>(1.5 * Th);
    const int arrangement = s[18];
    for (int p = 0; p < 3; ++p) {
        // Arrangement 1 has one sketch for both ends and one for the centre, so the third position
        // is skipped.
        if (p == 2 && arrangement == 1) break;
        // The sketches start at cells 1, 10 and 19; the last ends at 24, inside the 25-cell block.
        const int xp = bx + Tw + 9 * Tw * p;
        QString name;
        // The arrangement names the outer two sketches: left and right for 0, outer and inner for
        // 2, base and tip for values other than 0 to 2.
        if (p == 0)
            name = arrangement == 0   ? QStringLiteral("左端")
                   : arrangement == 1 ? QStringLiteral("両端")
                   : arrangement == 2 ? QStringLiteral("外端")
                                      : QStringLiteral("基端");
        else if (p == 1)
            name = QStringLiteral("中央");
        else
            name = arrangement == 0 ? QStringLiteral("右端") : arrangement == 2 ? QStringLiteral("内端")
                                                                                 : QStringLiteral("先端");
        TCellGrid::TextAt(canvas, xp, labelY, name);
        g.CellRect(canvas, xp, S, 0, 0, 5, 5);
        if (src) {
            const int xc = xp + static_cast<int>(2.5 * Tw);
            canvas.MoveTo(xc, S + Th);
            canvas.LineTo(xc, S + 4 * Th);
            canvas.MoveTo(xc - Tw, S + Th);
            canvas.LineTo(xc + Tw, S + Th);
            canvas.MoveTo(xc - Tw, S + 4 * Th);
            canvas.LineTo(xc + Tw, S + 4 * Th);
        }
        const TPos& q = pos[static_cast<std::size_t>(p)];
        auto barRow = [&](int n, int dy) {
            // One bar goes to the left corner, two to both corners, more are spread between them.
            // W = 60, r = 3 and 4 bars give a step of 54 / 3 = 18, so the marks are at 3, 21, 39
            // and 57.
            if (n <= 0) return;
            BlockBarMark(canvas, xp + r, S + dy, r);
            if (n > 1) BlockBarMark(canvas, xp + W - r, S + dy, r);
            if (n > 2) {
                const int d = BlockRound(double(W - 2 * r) / (n - 1));
                for (int k = 1; k <= n - 2; ++k) BlockBarMark(canvas, xp + r + k * d, S + dy, r);
            }
        };
        // The second layer lies about one mark diameter inside the first. With r = 3 the offsets
        // are 2 + 1 = 3 and 8 + 1 = 9 from the top edge, and the same from the bottom edge.
        barRow(q.Top1, BlockRound(r / 2.0) + 1);
        barRow(q.Top2, BlockRound(2.5 * r) + 1);
        barRow(q.Bot1, H5 - BlockRound(r / 2.0) - 1);
        barRow(q.Bot2, H5 - BlockRound(2.5 * r) - 1);
        // As in the columns, the outline counts as the two outer legs and just the inner ones are
        // drawn.
        if (q.Legs > 2) {
            const int d = BlockRound(double(W - 2 * r) / (q.Legs - 1));
            for (int k = 1; k <= q.Legs - 2; ++k) {
                canvas.MoveTo(xp + r + k * d, S);
                canvas.LineTo(xp + r + k * d, S + H5);
            }
        }
        // The pitch stands under its own sketch in row 12, the strip below the rule at row 11.
        TCellGrid::TextAt(canvas, xp, by + 12 * Th, QStringLiteral("@") + QString::number(q.Pitch));
    }
    QString bar, stirrup;
    TPrintForm::GetBarName(MatOpt[kMatRoundBeamBars], s[7], bar);
    TPrintForm::GetHoopBarName(MatOpt[kMatRoundStirrups], s[8], stirrup);
    if (stirrup.isEmpty()) stirrup = QStringLiteral("   ");
    g.CellText(canvas, bx, by, 9, 1,
               QStringLiteral("B：") + QString::number(s[2]) + QStringLiteral(", D：") + QString::number(s[3]));
    g.CellText(canvas, bx, by, 10, 1, QStringLiteral("主筋：") + bar);
    g.CellText(canvas, bx, by, 11, 1, QStringLiteral("ST. ：") + stirrup);
    if (src) {
        const QString end = BlockSizeH(&s[23], 5);
        g.CellText(canvas, bx, by, 13, 1, QStringLiteral("端部：") + end);
        // Item 37 = 0 means the centre has its own steel in items 28 to 32; otherwise the end size
        // is repeated.
        g.CellText(canvas, bx, by, 14, 1, QStringLiteral("中央：") + (s[37] == 0 ? BlockSizeH(&s[28], 5) : end));
        BlockFrame(g, canvas, bx, by, width, 15, {9, 10, 11, 13});
    } else {
        BlockFrame(g, canvas, bx, by, width, 13, {9, 10, 11});
    }
}

void DrawBeamBlockS(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                    const QString& label, int section, int by) {
    const TCellGrid g = BlockGrid(Th, Tw);
    BlockPen(form, canvas);
    const int bi = bx + Tw;
    TCellGrid::TextAt(canvas, bi, by, label);
    const TBeamSection* sec = BeamSectionAt(section);
    // The frame is drawn after this test, so a number outside the list still gets its label and
    // frame.
    if (sec) {
        const TBeamSection& s = *sec;
        const int c = by + 3 * Th;
        g.CellLine(canvas, bi, c, 6, 0, 10, 0);
        g.CellLine(canvas, bi, c, 6, 4, 10, 4);
        g.CellLine(canvas, bi, c, 8, 0, 8, 4);
        const QString end = BlockSizeH(&s[2], 5);
        g.CellText(canvas, bi, by, 9, 0, QStringLiteral("端部：") + end);
        // Here item 18 = 0 means the centre has its own size in items 9 to 13. In DrawBeamBlockRC
        // the same item is the arrangement and items 9 to 13 are bars, so the items can be read
        // only once item 0 is known.
        g.CellText(canvas, bi, by, 10, 0, QStringLiteral("中央：") + (s[18] == 0 ? BlockSizeH(&s[9], 5) : end));
        g.CellText(canvas, bi, by, 11, 0,
                   QStringLiteral("継手長：") + BlockSplicePart(s[14]) + QStringLiteral(" - ") + BlockSplicePart(s[15]));
        g.CellText(canvas, bi, by, 12, 0, QStringLiteral("継手部ボルト：") + BoltName(s[16]));
    }
    // No rule at row 10 or 12: the two sizes share one strip and the splice length and bolt the
    // next.
    BlockFrame(g, canvas, bx, by, width, 13, {9, 11});
}

} // namespace kv6
