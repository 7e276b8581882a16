#pragma once
// Marks drawn on the plan, the frame views and the report drawings: turned
// fonts, a text written along a member, the pin marks at a member's ends and
// the support symbols of a node.  Pixels, y growing downward.
#include "common/FontAngle.h"
#include "platform/Canvas.h"

#include <QString>

namespace kv6 {

using kv::SetFontAngle;

// Writes text centred along the segment (x1, y1)-(x2, y2).  vertical false:
// read left to right, nothing for a vertical segment, offset moves the text
// down; vertical true: read upward, nothing for a horizontal segment, offset
// moves it right.  charWidth is the width of one character.
void DrawTextOnLine(kv::TCanvas& canvas, bool vertical, int x1, int y1, int x2, int y2, int offset,
                    int charWidth, const QString& text);

// Circles of radius r set back by r from the ends of the member (x1, y1)-(x2,
// y2): at the start when atStart > 0, at the end when atEnd > 0, each with a
// dot inside when dot > 0.  Drawn with the canvas's pen on a white brush.
void DrawPinMark(kv::TCanvas& canvas, int x1, int y1, int x2, int y2, int atStart, int atEnd, int dot, int r);

// The support symbol of kind (-1 pin, 3 roller, 4 fixed, 5 and 6 springs, 7
// and 8 pin or fixed with a side mark) of the node at (x, y), offset pixels
// below it.  flag other than -1 turns kinds 7 and 8 into plain pin or fixed.
void DrawSupportMark(kv::TCanvas& canvas, int kind, int x, int y, int offset, int flag);

} // namespace kv6
