// The two scope pages that close the check list: XⅠ, the building shapes
// outside the scope of the certified program, and XⅡ, the member section
// shapes inside it, each with small sketches.  Both pages are fixed: they
// read nothing of the model, and every sketch dimension is a multiple of the
// 8-point cell, so they keep their proportions at every zoom.
#include "report/PrintForm.h"

#include "platform/Text.h"

namespace kv6 {

namespace {

const QString kScopeGothic = QStringLiteral("ＭＳ ゴシック");
const QString kScopeMincho = QStringLiteral("ＭＳ 明朝");

// The table rule of a scope page from rule(a) to rule(10) at y.
void ScopeRule(kv::TCanvas& canvas, const TCheckGrid& g, int a, int y) {
    canvas.MoveTo(g.Rule[a], y);
    canvas.LineTo(g.Rule[10], y);
}

// An H section: flanges b wide at the top and the bottom, web hh high.
void DrawSectionH(kv::TCanvas& canvas, int x, int y, int b, int hh) {
    canvas.MoveTo(x, y);
    canvas.LineTo(x + b, y);
    canvas.MoveTo(x, y + hh);
    canvas.LineTo(x + b, y + hh);
    canvas.MoveTo(x + b / 2, y);
    canvas.LineTo(x + b / 2, y + hh);
}

// A second, horizontal web through the middle of an H of b x hh, with its own
// flanges across its ends: both sides (a cross) or the right side only.
void DrawSectionCrossWeb(kv::TCanvas& canvas, int x, int y, int b, int hh, bool bothSides) {
    const int cx = x + b / 2, cy = y + hh / 2;
    const int left = bothSides ? cx - hh / 2 : cx;
    const int right = cx + hh / 2;
    canvas.MoveTo(left, cy);
    canvas.LineTo(right, cy);
    canvas.MoveTo(right, cy - b / 2);
    canvas.LineTo(right, cy + b / 2);
    if (bothSides) {
        canvas.MoveTo(left, cy - b / 2);
        canvas.LineTo(left, cy + b / 2);
    }
}

} // namespace

void TPrintForm::DrawSketchLine(kv::TCanvas& canvas, QPoint a, QPoint b) {
    canvas.MoveTo(a.x(), a.y());
    canvas.LineTo(b.x(), b.y());
}

void TPrintForm::DrawSketchNode(kv::TCanvas& canvas, QPoint p, int s) {
    const int half = s / 2;
    const kv::TBrush keep = canvas.Brush;
    canvas.Brush.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsSolid;
    canvas.Rectangle(p.x() - half, p.y() - half, p.x() + half, p.y() + half);
    canvas.Brush = keep;
    canvas.Brush.Style = kv::bsClear;
}

void TPrintForm::DrawSketchSupport(kv::TCanvas& canvas, QPoint p, int s) {
    const int half = s / 2;
    QPolygon tri;
    tri << p << QPoint(p.x() - half, p.y() + half) << QPoint(p.x() + half, p.y() + half) << p;
    canvas.Polyline(tri);
}

// ---------------------------------------------------------------------------
// Page XⅠ: building shapes
// ---------------------------------------------------------------------------

void TPrintForm::PageOutScopeShape(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const int w = g.w, p = g.p, d = g.d;
    const auto& c = g.Col;
    const int X = c[5];
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Name = kScopeGothic;
    canvas.TextOut(c[0], y, QStringLiteral("XⅠ. 大臣認定プログラムの適用範囲【実建築物の形状】"));
    y += 2 * g.h;
    PrnCheckListHead(canvas, y, g);
    canvas.Font.Name = kScopeGothic;

    const int y1 = y + d + p;
    canvas.TextOut(c[1], y1, QStringLiteral("実建築物"));
    canvas.TextOut(c[2], y1, QStringLiteral("実建築物の形状"));
    canvas.TextOut(c[3], y1, QStringLiteral(" 変1"));
    canvas.TextOut(c[5], y1, QStringLiteral("◇下記の建築物形状である"));
    canvas.TextOut(c[6], y1, QStringLiteral("左の建築物"));
    canvas.TextOut(c[7], y1, QStringLiteral("×"));
    canvas.TextOut(c[1], y1 + p, QStringLiteral("の形状"));
    canvas.TextOut(c[6], y1 + p, QStringLiteral("形状は適用"));
    canvas.TextOut(c[6], y1 + 2 * p, QStringLiteral("範囲外"));

    auto lines = [&](const QString& head, std::initializer_list<const char*> items) {
        canvas.TextOut(X + 2 * w, y, head);
        for (const char* s : items) {
            y += p;
            canvas.TextOut(X + 2 * w, y, QString::fromUtf8(s));
        }
    };
    auto at = [&](int cx, int cy) { return QPoint(X + cx * w, y + cy * w); };
    auto node = [&](QPoint q) { DrawSketchNode(canvas, q, w); };
    auto line = [&](QPoint a, QPoint b) { DrawSketchLine(canvas, a, b); };

    y += 3 * g.h;
    lines(QStringLiteral("( 平面形状 )"),
          {"①基準軸に対する大ばりの傾斜角が15度を超える", "②ｽﾊﾟﾝの途中で大ばりが折れ曲がる",
           "③大きな吹抜け等により単一の剛床と見なせない"});

    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnBoldLine;
    // Plan 1: an inclined girder (①) and a girder bent within its span (②).
    y += 6 * w;
    {
        const QPoint u[4] = {at(4, 4), at(16, 0), at(28, 0), at(40, 4)};
        const QPoint l[4] = {at(4, 12), at(16, 12), at(28, 12), at(40, 12)};
        const QPoint bend = at(36, 0);
        line(u[0], u[1]);
        line(u[1], u[2]);
        line(u[2], bend);
        line(bend, u[3]);
        for (int k = 0; k < 3; ++k) line(l[k], l[k + 1]);
        for (int k = 0; k < 4; ++k) line(u[k], l[k]);
        for (int k = 0; k < 4; ++k) node(u[k]), node(l[k]);
        const QPoint mid((u[0].x() + u[1].x()) / 2, (u[0].y() + u[1].y()) / 2);
        canvas.TextOut(mid.x() - w - d - 2 * w, mid.y(), QStringLiteral("①"));
        canvas.TextOut(mid.x() - w - d - 2 * w, mid.y() + p, QStringLiteral("≧15゜"));
        canvas.TextOut(bend.x() + w + d, bend.y() - g.h, QStringLiteral("②"));
    }
    // Plan 2: a large atrium (③).
    y += 20 * w;
    {
        const int xs[5] = {4, 10, 16, 28, 40};
        line(at(4, 0), at(40, 0));
        line(at(4, 12), at(40, 12));
        for (int x : xs) line(at(x, 0), at(x, 12));
        canvas.Pen.Width = 1;
        line(at(16, 0), at(28, 12));
        line(at(16, 12), at(28, 0));
        canvas.Pen.Width = PrnBoldLine;
        for (int x : xs) node(at(x, 0)), node(at(x, 12));
        canvas.TextOut(X + 22 * w - 3 * w, y + 6 * w - g.h - d, QStringLiteral("吹抜け"));
        canvas.TextOut(X + 6 * w, y + 4 * w, QStringLiteral("③"));
    }

    y += 20 * w;
    lines(QStringLiteral("( 立面形状 )"),
          {"④大ばりの傾斜角が15度を超える", "⑤柱の傾斜角が15度を超える", "⑥階の途中で柱が折れ曲がる",
           "⑦複数階にわたる壁またはブレース", "⑧最下階以外の支点(部分地下･傾斜地の建築物)"});
    // Elevation 1: an inclined roof girder (④) and an inclined column (⑤).
    y += 6 * w;
    {
        const QPoint r[4] = {at(4, 4), at(16, 0), at(28, 0), at(36, 0)};
        for (int k = 0; k < 3; ++k) line(r[k], r[k + 1]);
        line(at(4, 8), at(40, 8));
        for (int k = 0; k < 4; ++k) {
            const int x = 4 + 12 * k;
            line(r[k], at(x, 8));
            line(at(x, 8), at(x, 16));
            DrawSketchSupport(canvas, at(x, 16), w);
        }
        canvas.TextOut(X + 9 * w, y + 3 * w, QStringLiteral("④"));
        canvas.TextOut(X + 9 * w, y + 3 * w + p, QStringLiteral("≧15゜"));
        canvas.TextOut(X + 38 * w, y, QStringLiteral("⑤"));
        canvas.TextOut(X + 38 * w, y + p, QStringLiteral("≧15゜"));
    }
    // Elevation 2: a column bent within a storey (⑥), a brace over two
    // storeys (⑦) and supports above the lowest floor on sloping ground (⑧).
    y += 24 * w;
    {
        canvas.Pen.Width = PrnNormalLine;
        canvas.Brush.Color = GrayColor;
        canvas.Brush.Style = kv::bsSolid;
        canvas.Rectangle(X + 26 * w, y + 16 * w + w / 2, X + 44 * w, y + 25 * w);
        canvas.Brush.Style = kv::bsClear;
        canvas.Pen.Width = PrnBoldLine;
        line(at(4, 0), at(32, 0));
        line(at(32, 0), at(40, 0));
        line(at(4, 8), at(40, 8));
        line(at(4, 16), at(40, 16));
        line(at(4, 24), at(16, 24));
        for (int x : {4, 16}) {
            line(at(x, 0), at(x, 24));
            DrawSketchSupport(canvas, at(x, 24), w);
        }
        // The column at 28 bends halfway up the top storey.
        line(at(28, 16), at(28, 4));
        line(at(28, 4), at(32, 0));
        line(at(40, 0), at(40, 16));
        for (int x : {28, 40}) DrawSketchSupport(canvas, at(x, 16), w);
        // The brace from the first floor to the roof.
        line(at(4, 16), at(16, 0));
        canvas.TextOut(X + 33 * w, y + 2 * w, QStringLiteral("⑥"));
        canvas.TextOut(X + 10 * w + 5 * w, y + 8 * w - w - g.h, QStringLiteral("⑦"));
        canvas.TextOut(X + 42 * w, y + 13 * w, QStringLiteral("⑧"));
    }
    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Name = kScopeMincho;
}

// ---------------------------------------------------------------------------
// Page XⅡ: member section shapes
// ---------------------------------------------------------------------------

void TPrintForm::PageOutScopeMember(kv::TCanvas& canvas, const TCheckGrid& g, int& y) {
    const int w = g.w, p = g.p, d = g.d;
    const auto& c = g.Col;
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Name = kScopeGothic;
    canvas.TextOut(c[0], y, QStringLiteral("XⅡ. 大臣認定プログラムの適用範囲【実建築物の部材形状等】"));
    y += 2 * g.h;
    PrnCheckListHead(canvas, y, g);
    canvas.Font.Name = kScopeGothic;

    int yk[7];
    for (int k = 0; k <= 6; ++k) yk[k] = y + p + 24 * w * k;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnNormalLine;
    for (int k : {2, 4}) ScopeRule(canvas, g, 2, yk[k]);
    for (int k : {1, 3, 5}) ScopeRule(canvas, g, 5, yk[k]);
    ScopeRule(canvas, g, 0, yk[6]);
    EraseCheckListGrid(canvas, yk[6], g);

    // Per block: the line of "only these shapes" and, below it, the line of
    // "other shapes too"; columns then girders of RC, S and SRC.
    static const char* const kShapeLines[6][2] = {
        {"○RC造柱は下記の断面形状のみ", "◇RC造柱に下記の断面形状以外の断面がある"},
        {"○RC造はりは下記の断面形状のみ", "◇RC造はりに下記の断面形状以外の断面がある"},
        {"○S造柱は下記の断面形状のみ", "◇S造柱に下記の断面形状以外の断面がある"},
        {"○S造はりは下記の断面形状のみ", "◇S造はりに下記の断面形状以外の断面がある"},
        {"○SRC造柱は下記の断面形状のみ", "◇SRC造柱に下記の断面形状以外の断面がある"},
        {"○SRC造はりは下記の断面形状のみ", "◇SRC造はりに下記の断面形状以外の断面がある"}};
    for (int k = 0; k < 6; ++k) {
        const int t = yk[k] + d;
        canvas.TextOut(c[5], t, QString::fromUtf8(kShapeLines[k][0]));
        canvas.TextOut(c[5], t + p, QString::fromUtf8(kShapeLines[k][1]));
        canvas.TextOut(c[7], t, QStringLiteral("□"));
    }
    const int t0 = yk[0] + d, t2 = yk[2] + d, t4 = yk[4] + d;
    canvas.TextOut(c[1], t0, QStringLiteral("実建築物"));
    canvas.TextOut(c[1], t0 + p, QStringLiteral("の部材形"));
    canvas.TextOut(c[1], t0 + 2 * p, QStringLiteral("状等"));
    canvas.TextOut(c[2], t0, QStringLiteral("RC部材の断面形状"));
    canvas.TextOut(c[3], t0, QStringLiteral(" 変1"));
    canvas.TextOut(c[2], t2, QStringLiteral("S部材の断面形状"));
    canvas.TextOut(c[3], t2, QStringLiteral(" 変2"));
    canvas.TextOut(c[2], t4, QStringLiteral("SRC部材"));
    canvas.TextOut(c[2], t4 + p, QStringLiteral("の断面形状"));
    canvas.TextOut(c[3], t4, QStringLiteral(" 変3"));
    canvas.TextOut(c[4], t4, QStringLiteral("×"));
    canvas.TextOut(c[6], t4, QStringLiteral("SRC造は"));
    canvas.TextOut(c[6], t4 + p, QStringLiteral("適用外"));

    // Sketches: concrete grey with the normal pen, steel with the bold pen.
    const int S = c[5] + 4 * w;
    const int k15 = kv::Round(1.5 * w);
    auto concrete = [&] {
        canvas.Pen.Width = PrnNormalLine;
        canvas.Brush.Color = GrayColor;
        canvas.Brush.Style = kv::bsSolid;
    };
    auto steel = [&] {
        canvas.Pen.Width = PrnBoldLine;
        canvas.Brush.Color = kv::clWhite;
        canvas.Brush.Style = kv::bsSolid;
    };
    concrete();
    canvas.Rectangle(S, yk[0] + 8 * w, S + 10 * w, yk[0] + 18 * w);
    canvas.Ellipse(S + 12 * w, yk[0] + 8 * w, S + 22 * w, yk[0] + 18 * w);
    canvas.Rectangle(S, yk[1] + 8 * w, S + 6 * w, yk[1] + 18 * w);
    steel();
    DrawSectionH(canvas, S, yk[2] + 8 * w, 4 * w, 8 * w);
    canvas.Rectangle(S + 8 * w, yk[2] + 8 * w, S + 16 * w, yk[2] + 16 * w);
    canvas.Ellipse(S + 20 * w, yk[2] + 8 * w, S + 28 * w, yk[2] + 16 * w);
    DrawSectionH(canvas, S, yk[3] + 8 * w, 4 * w, 8 * w);
    concrete();
    canvas.Rectangle(S, yk[4] + 8 * w, S + 8 * w, yk[4] + 16 * w);
    canvas.Ellipse(S + 10 * w, yk[4] + 8 * w, S + 18 * w, yk[4] + 16 * w);
    canvas.Rectangle(S, yk[5] + 8 * w, S + 6 * w, yk[5] + 16 * w);
    canvas.Pen.Width = PrnBoldLine;
    canvas.Brush.Style = kv::bsClear;
    const int top4 = yk[4] + 9 * w;
    DrawSectionH(canvas, S + 22 * w, top4, 2 * k15, 4 * k15);
    DrawSectionH(canvas, S + 30 * w, top4, 2 * k15, 4 * k15);
    DrawSectionCrossWeb(canvas, S + 30 * w, top4, 2 * k15, 4 * k15, true);
    DrawSectionH(canvas, S + 40 * w, top4, 2 * k15, 4 * k15);
    DrawSectionCrossWeb(canvas, S + 40 * w, top4, 2 * k15, 4 * k15, false);
    DrawSectionH(canvas, S + 16 * w, yk[5] + 9 * w, 2 * k15, 4 * k15);
    canvas.TextOut(S + 6 * w, yk[4] + 18 * w, QStringLiteral("RC断面"));
    canvas.TextOut(S + 24 * w, yk[4] + 18 * w, QStringLiteral("内蔵鉄骨断面"));
    canvas.TextOut(S, yk[5] + 18 * w, QStringLiteral("RC断面"));
    canvas.TextOut(S + 12 * w, yk[5] + 18 * w, QStringLiteral("内蔵鉄骨断面"));

    canvas.Pen.Width = PrnNormalLine;
    canvas.Brush.Style = kv::bsClear;
    canvas.Font.Name = kScopeMincho;
    y = yk[6];
}

} // namespace kv6
