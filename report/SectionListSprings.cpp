// The grid-point lists of the report: columns with rotated principal axes
// (job 4), spring supports (job 37) and rotational springs at member ends
// (job 38).  Each walks the current floor's grid in a fixed order and
// numbers its rows from 1 over the whole walk, so a page resumes after the
// PrnDone rows printed before.
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "report/PrintForm.h"
#include "report/SectionList.h"

#include <algorithm>

namespace kv6 {

using namespace sectionlist;

namespace {

const ColumnRow* SlColumnAt(int x, int y) {
    const int row = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][kNodeColumn];
    if (row < 0 || row >= static_cast<int>(ColumnInfo.size())) return nullptr;
    const ColumnRow& r = ColumnInfo[static_cast<std::size_t>(row)];
    return r[kColSection] >= 0 ? &r : nullptr;
}

const BeamRow* SlGirderAt(int x, int y, int item) {
    const int row = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][static_cast<std::size_t>(item)];
    if (row < 0 || row >= static_cast<int>(BeamInfo.size())) return nullptr;
    const BeamRow& r = BeamInfo[static_cast<std::size_t>(row)];
    return r[kBeamSection] >= 0 ? &r : nullptr;
}

// The numbered rows of one floor's walk on one page.
class TGridRows {
public:
    enum TNext { kSkip, kDraw, kFull, kDone };

    TGridRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
              int count)
        : F(form), C(canvas), Floor(f), X0(x0), Y0(y0), LS(LineSpace), Th(Th), Tw(Tw), Count(count) {
        C.Brush.Style = kv::bsClear;
    }

    // The next qualifying row of the walk: kSkip when it was printed on an
    // earlier page, kDraw when it goes on this page (the line advanced and
    // the floor named on the first row of the call), kFull when the page
    // is full (PrnDone the rows done), kDone past the floor's count.
    TNext Next() {
        ++K;
        if (K > Count) return kDone;
        if (K <= F.PrnDone) return kSkip;
        // The row's text must end above the printable bottom.
        if (F.PrnBottom < Y0 + LS + Th) {
            F.PrnDone = static_cast<int16_t>(K - 1);
            return kFull;
        }
        Y0 += LS;
        if (First) At(4, FloorName(Floor));
        First = false;
        return kDraw;
    }

    void At(int column, const QString& text) {
        if (!text.isEmpty()) C.TextOut(X0 + column * Tw, Y0, text);
    }

private:
    TPrintForm& F;
    kv::TCanvas& C;
    int Floor, X0;
    int& Y0;
    int LS, Th, Tw, Count;
    int K = 0;
    bool First = true;
};

int GridRowsResult(TGridRows::TNext n) {
    return n == TGridRows::kFull ? -1 : 1;
}

} // namespace

QString GetEndSpringText(int a, int b, int k, int f, bool column) {
    if (a + b == 0) return {};
    QString where;
    if (a + b == 2)
        where = QStringLiteral("両端");
    else if (a == 1)
        where = column ? QStringLiteral("柱頭") : QStringLiteral("左端");
    else
        where = column ? QStringLiteral("柱脚") : QStringLiteral("右端");
    return where + QString::asprintf("%12.3f", k + f * 0.001);
}

int PageOutColumnAngles(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                        int Tw, int count) {
    if (f >= JikuKaiNum[2]) return 1;
    TGridRows rows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count);
    const int nX = LastAxis(0), nY = LastAxis(1);
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const ColumnRow* c = SlColumnAt(x, y);
            if (!c || (*c)[kColAngle] == 0) continue;
            const auto n = rows.Next();
            if (n == TGridRows::kSkip) continue;
            if (n != TGridRows::kDraw) return GridRowsResult(n);
            rows.At(9, YAxisName(y));
            rows.At(13, QStringLiteral("-"));
            rows.At(14, XAxisName(x));
            rows.At(19, QString::asprintf("%8.1f", (*c)[kColAngle] * 0.01));
        }
    }
    return 1;
}

int PageOutSupportSprings(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                          int Tw, int count) {
    TGridRows rows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count);
    const int nX = LastAxis(0), nY = LastAxis(1);
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& p = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            const int code = p[kNodeSupport];
            if (code != 5 && code != 6) continue;
            const auto n = rows.Next();
            if (n == TGridRows::kSkip) continue;
            if (n != TGridRows::kDraw) return GridRowsResult(n);
            rows.At(9, XAxisName(x));
            rows.At(13, QStringLiteral("-"));
            rows.At(15, YAxisName(y));
            rows.At(23, code == 5 ? QStringLiteral("鉛直") : QStringLiteral("回転"));
            rows.At(33, QString::asprintf("%10.3f", p[kNodeSpring] + p[kNodeSpringFrac] * 0.001));
        }
    }
    return 1;
}

int PageOutEndSprings(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                      int Tw, int count) {
    TGridRows rows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count);
    const int nX = LastAxis(0), nY = LastAxis(1);
    auto girderSprings = [](const BeamRow& g) {
        return g[kBeamJointStart] + g[kBeamJointEnd] > 0 && g[kBeamSpringStart] + g[kBeamSpringEnd] > 0;
    };
    // X girders along each Y axis.
    for (int y = 0; y <= nY; ++y) {
        for (int x = 0; x < nX; ++x) {
            const BeamRow* g = SlGirderAt(x, y, kNodeBeamX);
            if (!g || !girderSprings(*g)) continue;
            const auto n = rows.Next();
            if (n == TGridRows::kSkip) continue;
            if (n != TGridRows::kDraw) return GridRowsResult(n);
            rows.At(9, QStringLiteral("大梁"));
            rows.At(15, YAxisName(y));
            rows.At(19, QStringLiteral("-"));
            rows.At(20, XAxisName(x));
            rows.At(29, GetEndSpringText((*g)[kBeamJointStart], (*g)[kBeamJointEnd], (*g)[kBeamSpringStart],
                                         (*g)[kBeamSpringEnd], false));
        }
    }
    // Y girders along each X axis.
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y < nY; ++y) {
            const BeamRow* g = SlGirderAt(x, y, kNodeBeamY);
            if (!g || !girderSprings(*g)) continue;
            const auto n = rows.Next();
            if (n == TGridRows::kSkip) continue;
            if (n != TGridRows::kDraw) return GridRowsResult(n);
            rows.At(9, QStringLiteral("大梁"));
            rows.At(15, XAxisName(x));
            rows.At(19, QStringLiteral("-"));
            rows.At(20, YAxisName(y));
            rows.At(55, GetEndSpringText((*g)[kBeamJointStart], (*g)[kBeamJointEnd], (*g)[kBeamSpringStart],
                                         (*g)[kBeamSpringEnd], false));
        }
    }
    // Columns stand below the top floor only.
    if (f >= JikuKaiNum[2]) return 1;
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const ColumnRow* c = SlColumnAt(x, y);
            if (!c) continue;
            const ColumnRow& r = *c;
            const bool sx = r[6] + r[7] > 0 && r[8] + r[9] > 0;
            const bool sy = r[10] + r[11] > 0 && r[12] + r[13] > 0;
            if (!sx && !sy) continue;
            const auto n = rows.Next();
            if (n == TGridRows::kSkip) continue;
            if (n != TGridRows::kDraw) return GridRowsResult(n);
            rows.At(9, QStringLiteral("柱"));
            rows.At(15, YAxisName(y));
            rows.At(19, QStringLiteral("-"));
            rows.At(20, XAxisName(x));
            rows.At(29, GetEndSpringText(r[6], r[7], r[8], r[9], true));
            rows.At(55, GetEndSpringText(r[10], r[11], r[12], r[13], true));
        }
    }
    return 1;
}

} // namespace kv6
