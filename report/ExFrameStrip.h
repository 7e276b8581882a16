#pragma once
// One strip of an ultimate-state frame figure as the member routines see
// it: the job, the frame's direction, the origin and shift that put a frame
// point on the sheet and the clip rectangle (Left, Top) to (PrnRight,
// PrnBottom).  Shared by the frame walk (ExFrameDraw.cpp) and the member
// drawings (ExFrameMembers.cpp).
#include "model/Globals.h"
#include "platform/Canvas.h"
#include "platform/Text.h"
#include "platform/TextPlacer.h"
#include "report/PrintForm.h"

#include <QLine>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <vector>
#include <cmath>
#include <cstddef>

namespace kv6::exframe {

// kv::Round and kv::Trunc, 0 for an infinite value.
inline int Nearest(double v) {
    return std::isfinite(v) ? kv::Round(v) : 0;
}
inline int Trunc(double v) {
    return std::isfinite(v) ? kv::Trunc(v) : 0;
}

// The member record of frame-local index i, or null outside the table.
inline const WorkForBeamEx* GirderRecord(int i) {
    return i >= 0 && static_cast<std::size_t>(i) < WorkBeamEx.size() ? &WorkBeamEx[static_cast<std::size_t>(i)] : nullptr;
}
inline const WorkForColEx* ColumnRecord(int i) {
    return i >= 0 && static_cast<std::size_t>(i) < WorkColEx.size() ? &WorkColEx[static_cast<std::size_t>(i)] : nullptr;
}

struct TExStrip {
    TPrintForm& F;
    kv::TCanvas& C;
    int nJob = 0, Dir = 0, Ds = 0, Neg = 0, Frame = 0;
    int Th = 0, Tw = 0, Ox = 0, Oy = 0, Sx = 0, Sy = 0;
    int Left = 0, Top = 0;
    int nP = 0, nF = 0; // highest position and level of the frame
    // The strength and rank figures (jobs 91 to 93, 98) lay the member
    // texts of a strip out so that none covers another.
    bool Placing = false;
    kv::TTextPlacer Placer{};

    bool Inside(int x, int y) const { return x >= Left && x <= F.PrnRight && y >= Top && y <= F.PrnBottom; }
    // The sheet position of frame point (p, k).
    void At(int p, int k, int& x, int& y) const;
    // Draws the part of the segment inside the clip rectangle (nothing when
    // both ends lie outside); in1, in2 tell which ends are inside.
    void Line(int x1, int y1, int x2, int y2, bool& in1, bool& in2);
    void Text(int x, int y, const QString& s);
    // A text turned by 90 degrees, running upwards from (x, y).
    void UpText(int x, int y, const QString& s);
    // Lines as one block, line i dy[i] below the block's top, at the first
    // of the top-left corners given that is clear of the texts written.
    void Block(const QStringList& lines, const std::vector<int>& dy, std::initializer_list<QPoint> corners);
    // A text in the Gothic face, upright.
    void GothicText(int x, int y, const QString& s);

    void Girder(int p, int k);
    void Column(int p, int k);
    // The step of Column that writes the job's texts of column record c,
    // its line from the foot to the top and the points of its end marks.
    void ColumnTexts(const WorkForColEx& c, QLine line, QLine marks);
    void Braces(int p, int k);
    void Wall(int p, int k);
    // The steps of Wall: the panel of the span from p to e at level k with
    // its openings, corners q (lower left, lower right, upper right, upper
    // left; true when the panel shows inside the clip rectangle), and the
    // job's texts of wall record w at its brace line from lower to upper.
    bool WallPanel(int p, int k, int e, const WorkForBeamEx& g, const std::array<QPoint, 4>& q);
    void WallTexts(const WorkForBeamEx& w, QPoint lower, QPoint upper);
    // The support values under the lowest node of position p.
    void Supports(int p);
};

} // namespace kv6::exframe
