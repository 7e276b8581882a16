// Jobs 47 and 48 of the wall-type report: the section-check tables of the
// bearing walls (W13) and the wall beams (W11) that the section program
// returned, one fixed block per record after the conditions and legend.
#include "walltype/report/ChapterKentei.h"

#include "common/TextNumbers.h"
#include "common/report/CellGrid.h"
#include "platform/IOResult.h"
#include "platform/Text.h"
#include "walltype/calc/CalcMat.h"
#include "walltype/core/ZelEditW0.h"

#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

namespace kvw2 {

namespace {

// Bar sizes of the check records: D10 .. D41 (the section lists' table
// also holds a high-strength entry after them, which is no bar size here).
constexpr int kKenteiBarCount = 11;

// An entry of a name table, empty for an index outside it.
QString KenteiName(std::span<const QString> names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)]
                                                                : QString();
}

QString KenteiBarName(int size) {
    return KenteiName(std::span<const QString>(BarSizeName.data(), kKenteiBarCount), size);
}

// A stirrup's name: a bar size, or 高強度 for the high-strength stirrup that
// follows them in the table (its grade is its product, so the grade texts
// name it the same way).
QString KenteiStirrupName(int size) {
    return KenteiName(BarSizeName, size);
}

QString KenteiWallBar(int size) {
    return KenteiName(WallBarSizeName, size).trimmed();
}


// The grade name of a bar size: the record's grade index of that size, then
// its name; empty when either index lies outside its table.
QString KenteiGrade(const std::array<int16_t, 11>& grades, int size) {
    if (size < 0 || size >= static_cast<int>(grades.size())) return QString();
    return KenteiName(kBarGradeNames, grades[static_cast<std::size_t>(size)]);
}

// The member's position text: the record's name up to its NUL, before the
// first backslash.
QString KenteiPosition(const TMatHeadW2& head) {
    const std::size_t n = strnlen(head.Name.data(), head.Name.size());
    return HeadPart(kv::FromAnsi(QByteArray(head.Name.data(), static_cast<qsizetype>(n))));
}

QString KenteiNum(int v) {
    return QString::number(v);
}

// " > " when a is the greater, else " < ".  The sign follows the computed
// values, not their rounded texts: an allowable value a hair above the
// design value still reads as the pass it is.
QString KenteiGreater(float a, float b) {
    return a > b ? QStringLiteral(" > ") : QStringLiteral(" < ");
}

void KenteiPen(const TReportEngine& e, kv::TCanvas& canvas) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
}

// The conditions line on eccentricity, shared by both kinds.
QString KenteiCorrection() {
    if (MatOpt[kMatEccentricity] == 0) return QStringLiteral("建物の偏心を考慮した応力の補正 : 行わない");
    QString s = QStringLiteral("建物の偏心を考慮した応力の補正 : 行う");
    if (MatOpt[kMatFactorFloor] > 0) s += QStringLiteral("（ただし補正係数が1.0以下の場合は1.0とする）");
    return s;
}

void KenteiConditionLines(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y,
                          const QStringList& lines, std::span<const QString> legend) {
    const int x = x0 + 4 * Tw;
    for (int k = 0; k < lines.size(); ++k) {
        if (k > 0) y += LineSpace;
        canvas.TextOut(x, y, lines[k]);
    }
    y += 2 * Th;
    TReportEngine::SetPrnFontName(canvas, 1);
    canvas.TextOut(x, y, QStringLiteral("記号の説明"));
    TReportEngine::SetPrnFontName(canvas, 0);
    for (const QString& l : legend) {
        y += LineSpace;
        canvas.TextOut(x, y, l);
    }
    y += LineSpace;
}

// What distinguishes the two jobs.
struct TKenteiKind {
    const char* title;
    int count;
    int file;
    int recordSize;
    int rows;    // block height in Th
    int fit;     // room a block needs above PrnBottom, in Th
    int columns; // block width in Tw
    const char* where;
    std::function<void(kv::TCanvas&, int, int, int, int, int&)> conditions;
    std::function<void(TReportEngine&, kv::TCanvas&, int, const QByteArray&, int)> block;
};

void KenteiShortFile(const QString& path, int records, int count, const char* where) {
    kv::ShowIOError(kv::TIOResult::Failure(
                        kv::ioReadError, path,
                        QStringLiteral("the result file holds %1 of %2 records").arg(records).arg(count)),
                    QString::fromLatin1(where));
}

int PageOutKentei(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0,
                  const TKenteiKind& kind) {
    KenteiPen(e, canvas);
    const QString path = WorkFileName(kind.file);
    if (e.JobID == 0) {
        if (e.PrnDone == 0) e.PrnTitle(canvas, QString::fromUtf8(kind.title), Tw, Th, y, x0, true, 1, 2);
        kind.conditions(canvas, x0, Tw, Th, LineSpace, y);
        e.JobID = 1;
        e.PrnDone = 0;
        if (kind.count <= 0) return 1;
        // Without the result file the job ends after its conditions.
        const QFileInfo info(path);
        if (!info.isFile()) return 1;
        // A file without one whole record has no block to print: the box
        // now, not after an empty page.
        if (info.size() < kind.recordSize) {
            KenteiShortFile(path, 0, kind.count, kind.where);
            return 1;
        }
        return -1; // the blocks start on a new page
    }
    e.chrx = Tw;
    e.chry = Th;
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(path);
    const qint64 present = f.Size() / kind.recordSize;
    int onPage = 0;
    for (int n = e.PrnDone + 1; n <= kind.count; ++n) {
        // The blocks the file holds are printed; a record it lacks is never
        // read, and the job ends with the I/O box.
        if (n > present) {
            f.Close();
            KenteiShortFile(path, static_cast<int>(present), kind.count, kind.where);
            return 1;
        }
        // A block that does not leave its room moves to the next page; a
        // page without a block yet takes it anyway (cut at the margin)
        // rather than pass it on for ever.
        if (e.PrnBottom < y + kind.fit * Th && onPage > 0) {
            f.Close();
            e.PrnDone = static_cast<int16_t>(n - 1);
            return -1;
        }
        f.Seek(static_cast<qint64>(n - 1) * kind.recordSize);
        const QByteArray bytes = f.ReadBytes(kind.recordSize);
        kind.block(e, canvas, x0, bytes, y);
        y += kind.rows * Th;
        ++onPage;
    }
    f.Close();
    return 1;
}

TKenteiKind KenteiWallKind() {
    return {"7.5 耐力壁の断面検定表",
            nMatWallCol,
            kW13,
            kW13RecordSize,
            18,
            20,
            76,
            "PageOutWallKentei",
            PrnWallConditions,
            [](TReportEngine& e, kv::TCanvas& c, int x0, const QByteArray& b, int y) {
                TMatWallRec r;
                r.FromBytes(b);
                PrnWallKenteiBlock(e, c, x0, r, 18, 76, y);
            }};
}

TKenteiKind KenteiBeamKind() {
    return {"7.6 梁の断面検定表",
            nMatWallBeam,
            kW11,
            kW11RecordSize,
            20,
            22,
            80,
            "PageOutBeamKentei",
            PrnBeamConditions,
            [](TReportEngine& e, kv::TCanvas& c, int x0, const QByteArray& b, int y) {
                TMatWallBeamRec r;
                r.FromBytes(b);
                PrnBeamKenteiBlock(e, c, x0, r, 20, 80, y);
            }};
}

} // namespace

QString FmtReal1(float x) {
    return kv::FormatFloat("%8.1f", x).trimmed();
}

QString FmtReal2(float x) {
    return kv::FormatFloat("%8.2f", x).trimmed();
}

QString FmtBlankReal(float x) {
    return std::fabs(x) <= 0.001f ? QString(7, QLatin1Char(' ')) : kv::FormatFloat("%7.1f", x);
}

QString FmtRatio(float x) {
    // A check the section program did not make (-1) is marked, never 0.00.
    if (x <= -0.5f) return QStringLiteral("(  -  )");
    return QStringLiteral("(") + kv::FormatFloat("%5.2f", x) + QStringLiteral(")");
}

void PrnWallConditions(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    const QStringList lines = {
        QStringLiteral("地震時曲げモーメントの断面検定位置 : ") +
            (MatOpt[kMatFaceMoment] != 0 ? QStringLiteral("梁フェース") : QStringLiteral("構造階高芯")),
        QStringLiteral("地震時せん断力の割増率 : ") +
            kv::FormatFloat("%5.2f", MatOpt[kMatWallShearN] / 100.0),
        KenteiCorrection(),
    };
    KenteiConditionLines(canvas, x0, Tw, Th, LineSpace, y, lines, kWallCheckLegend);
}

void PrnBeamConditions(kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    const QStringList lines = {
        QStringLiteral("断面検定位置 : 耐力壁フェース"),
        QStringLiteral("地震時せん断力の割増率 : ") +
            kv::FormatFloat("%5.2f", MatOpt[kMatBeamShearN] / 100.0),
        KenteiCorrection(),
    };
    KenteiConditionLines(canvas, x0, Tw, Th, LineSpace, y, lines, kWallBeamCheckLegend);
}

void PrnWallKenteiBlock(TReportEngine& e, kv::TCanvas& canvas, int x0, const TMatWallRec& r, int rows,
                        int columns, int y) {
    using R = TMatWallRec;
    const auto& s = r.S;
    const auto& t = r.T;
    const auto& i = r.I;
    kv::TCellGrid g;
    g.chrx = e.chrx;
    g.chry = e.chry;
    const auto text = [&](int column, int row, const QString& value) {
        e.CellText(canvas, x0, value, column, row, y);
    };
    KenteiPen(e, canvas);

    if (TCalcMat::Unchecked(r)) {
        // A wall the section stage could not check (no bars): listed with
        // its section and forces, every check not computed.
        g.CellText2(canvas, x0, y, 0, 2, KenteiPosition(r.Head), 39,
                    QStringLiteral("( ｺﾝｸﾘｰﾄ：") + kv::FcToStr(i[R::kIConcrete] > 0, t[R::kTFc]) +
                        QStringLiteral(", 曲げ補強筋：未計算 )"));
        text(2, 1,
             QStringLiteral("耐力壁の断面  ") + KenteiNum(kv::Round(t[R::kTWidth])) + QStringLiteral("(幅)") +
                 QStringLiteral(" x ") + KenteiNum(kv::Round(t[R::kTDepth])) + QStringLiteral("(せい) mm"));
        text(2, 2, QStringLiteral("せん断補強筋  未計算 (耐力壁の配筋が定義されていません)"));
        text(2, 3, QStringLiteral("曲げ補強筋  未計算"));
        text(2, 4,
             QStringLiteral("応力　NL = ") + FmtReal1(t[R::kTNL]) + QStringLiteral(", NE = ") +
                 FmtReal1(t[R::kTNE]) + QStringLiteral(", QE = ") + FmtReal1(t[R::kTQE]) +
                 QStringLiteral(", ME上 = ") + FmtReal1(t[R::kTMETop]) + QStringLiteral(", ME下 = ") +
                 FmtReal1(t[R::kTMEBottom]));
        text(2, 7, QStringLiteral("短期せん断力に関する検定結果"));
        text(4, 8, QStringLiteral("未計算"));
        text(2, 9, QStringLiteral("正荷重時の短期曲げ関する検定結果"));
        text(4, 10, QStringLiteral("未計算"));
        text(2, 12, QStringLiteral("負荷重時の短期曲げ関する検定結果"));
        text(4, 13, QStringLiteral("未計算"));
        text(2, 15, QStringLiteral("短期軸力に関する検定結果"));
        text(4, 16, QStringLiteral("未計算"));
        e.CellRect(canvas, x0, 0, 1, columns, rows - 1, y);
        return;
    }

    g.CellText2(canvas, x0, y, 0, 2, KenteiPosition(r.Head), 39,
                QStringLiteral("( ｺﾝｸﾘｰﾄ：") + kv::FcToStr(i[R::kIConcrete] != 0, t[R::kTFc]) +
                    QStringLiteral(", 曲げ補強筋：") + KenteiGrade(r.G, i[R::kIBendSize]) +
                    QStringLiteral(" )"));
    text(2, 1,
         QStringLiteral("耐力壁の断面  ") + KenteiNum(kv::Round(t[R::kTWidth])) + QStringLiteral("(幅)") +
             QStringLiteral(" x ") + KenteiNum(kv::Round(t[R::kTDepth])) + QStringLiteral("(せい) mm"));
    const QString layers = i[R::kISingle] != 0 ? QStringLiteral("1-") : QStringLiteral("2-");
    const float pw = s[R::kSPw] * 100;
    const QString pwText = FmtReal2(pw), pwMinText = FmtReal2(t[R::kTPwMin]);
    text(2, 2,
         QStringLiteral("せん断補強筋  縦 ") + layers + KenteiWallBar(i[R::kIVSize]) + QStringLiteral("@") +
             KenteiNum(i[R::kIVPitch]) + QStringLiteral(", 横 ") + layers + KenteiWallBar(i[R::kIHSize]) +
             QStringLiteral("@") + KenteiNum(i[R::kIHPitch]) + QStringLiteral(" → pw(%) = ") + pwText +
             KenteiGreater(pw, t[R::kTPwMin]) + pwMinText);
    text(2, 3,
         QStringLiteral("曲げ補強筋  ") + KenteiNum(i[R::kIBendCount]) + QStringLiteral("-") +
             KenteiBarName(i[R::kIBendSize]) + QStringLiteral(" ( 学会規準に定める曲げ補強筋の最小量 ") +
             KenteiNum(i[R::kIMinCount]) + QStringLiteral("-") + KenteiBarName(i[R::kIMinSize]) +
             QStringLiteral(" )"));
    text(2, 4,
         QStringLiteral("応力　NL = ") + FmtReal1(t[R::kTNL]) + QStringLiteral(", NE = ") +
             FmtReal1(t[R::kTNE]) + QStringLiteral(", QE = ") + FmtReal1(t[R::kTQE]) +
             QStringLiteral(", ME上 = ") + FmtReal1(t[R::kTMETop]) + QStringLiteral(", ME下 = ") +
             FmtReal1(t[R::kTMEBottom]));
    if (MatOpt[kMatEccentricity] == 1)
        text(2, 5, QStringLiteral("建物の偏心を考慮した地震時応力の補正係数 ") + FmtReal2(t[R::kTFactor]));

    text(2, 7, QStringLiteral("短期せん断力に関する検定結果"));
    const QString qa = FmtReal1(s[R::kSQa]), qd = FmtReal1(s[R::kSQd]);
    text(4, 8,
         QStringLiteral("Qa = ") + qa + KenteiGreater(s[R::kSQa], s[R::kSQd]) + QStringLiteral("Qd = ") +
             FmtReal2(t[R::kTShearFactor]) + QStringLiteral(" x QE = ") + qd);

    // Positive and negative loading: axial force, moments, Ma and the two
    // ratios.
    const auto bending = [&](int row, const QString& title, int nd, int ma, int ratio) {
        text(2, row, title);
        text(4, row + 1,
             QStringLiteral("Nd = ") + FmtReal1(s[nd]) + QStringLiteral(", Md上 = ") +
                 FmtReal1(s[R::kSMdTop]) + QStringLiteral(", Md下 = ") + FmtReal1(s[R::kSMdBottom]));
        text(4, row + 2,
             QStringLiteral("Ma = ") + FmtReal1(s[ma]) + QStringLiteral(", Md上/Ma = ") + FmtReal2(s[ratio]) +
                 QStringLiteral(", Md下/Ma = ") + FmtReal2(s[ratio + 1]));
    };
    bending(9, QStringLiteral("正荷重時の短期曲げ関する検定結果"), R::kSNdPos, R::kSMaPos, R::kSRatioTopPos);
    bending(12, QStringLiteral("負荷重時の短期曲げ関する検定結果"), R::kSNdNeg, R::kSMaNeg, R::kSRatioTopNeg);

    text(2, 15, QStringLiteral("短期軸力に関する検定結果"));
    const float ndMax = std::max(s[R::kSNdPos], s[R::kSNdNeg]);
    const QString na = FmtReal1(s[R::kSNa]), nd = FmtReal1(ndMax);
    text(4, 16,
         QStringLiteral("Na = ") + na + KenteiGreater(s[R::kSNa], ndMax) + QStringLiteral("Ndmax = ") + nd);

    e.CellRect(canvas, x0, 0, 1, columns, rows - 1, y);
}

namespace {

using WallBeamRec = TMatWallBeamRec;

// One girder block on the grid g with its top at y, of record r.
struct TWallBeamBlock {
    kv::TCellGrid g;
    kv::TCanvas& canvas;
    int x0, y;
    const WallBeamRec& r;

    // Item `item` of position e21 (left end, centre, right end) of S.
    float S(int e21, int item) const {
        return r.S[static_cast<std::size_t>(WallBeamRec::kGroup * e21 + item)];
    }
    bool Has(int p) const { return r.K[static_cast<std::size_t>(p)] >= 0; }
    // The three positions' cells: from column 21, 41, 61 in rows 3 to 5 and
    // from 20, 40, 60 below; an empty text is not drawn.
    void Cells(int row, const std::array<QString, 3>& v) const {
        const int shift = row <= 5 ? 1 : 0;
        for (int p = 0; p < 3; ++p)
            if (!v[static_cast<std::size_t>(p)].isEmpty())
                g.CellText(canvas, x0, y, row, 20 * (p + 1) + shift, v[static_cast<std::size_t>(p)]);
    }
};

float WallBeamT10(float v) {
    return kv::TCellGrid::Times10(v);
}

// The long-term M at every position with Q at the ends.
std::array<QString, 3> WallBeamLongTerm(const WallBeamRec& r) {
    using R = WallBeamRec;
    std::array<QString, 3> longTerm;
    for (int p = 0; p < 3; ++p) {
        const auto P = static_cast<std::size_t>(p);
        const auto Tp = [&](int k) { return r.T[static_cast<std::size_t>(10 * p + k)]; };
        longTerm[P] = FmtBlankReal(Tp(R::kTML));
        if (p != 1) longTerm[P] += QStringLiteral(" ") + FmtBlankReal(Tp(R::kTQL));
    }
    return longTerm;
}

// The name and materials, the section and length, the position heads:
// rows 0 to 2.
void WallBeamHeadRows(const TWallBeamBlock& b) {
    using R = WallBeamRec;
    const WallBeamRec& r = b.r;
    const auto& t = r.T;
    const auto& i = r.I;
    b.g.CellText2(b.canvas, b.x0, b.y, 0, 2, KenteiPosition(r.Head), 37,
                  QStringLiteral("( ｺﾝｸﾘｰﾄ：") + kv::FcToStr(r.J[R::kJConcrete] != 0, t[R::kTFc]) +
                      QStringLiteral(", 主筋：") + KenteiGrade(r.G, i[R::kIMainSize]) + QStringLiteral(", ST：") +
                      (i[R::kIStirrupSize] == kKenteiBarCount ? KenteiStirrupName(i[R::kIStirrupSize])
                                                              : KenteiGrade(r.G, i[R::kIStirrupSize])) +
                      QStringLiteral(" )"));
    b.g.CellText2(b.canvas, b.x0, b.y, 1, 2, QStringLiteral("断面, 部材長"), 22,
                  QStringLiteral("B x D = ") + KenteiNum(kv::Round(t[R::kTB] * 10)) + QStringLiteral(" x ") +
                      KenteiNum(kv::Round(t[R::kTD] * 10)) + QStringLiteral(", L = ") +
                      KenteiNum(kv::Round(t[R::kTLength] * 1000)));
    b.g.CellText3(b.canvas, b.x0, b.y, 2, 28, QStringLiteral("左端"), 48, QStringLiteral("中央"), 68,
                  QStringLiteral("右端"));
}

// Bars: top and bottom counts of both layers, stirrups with pw, dt: rows 3
// to 5.
void WallBeamBarRows(const TWallBeamBlock& b) {
    using R = WallBeamRec;
    const auto& t = b.r.T;
    const auto& i = b.r.I;
    const QString mainBar = KenteiBarName(i[R::kIMainSize]), stirrup = KenteiStirrupName(i[R::kIStirrupSize]);
    std::array<QString, 3> bars, stirrups, dt;
    for (int p = 0; p < 3; ++p) {
        const auto I = [&](int k) { return KenteiNum(i[static_cast<std::size_t>(6 * p + k)]); };
        const auto P = static_cast<std::size_t>(p);
        if (b.Has(p)) {
            bars[P] = I(0) + QStringLiteral("/") + I(1) + QStringLiteral("-") + mainBar + QStringLiteral("  ") + I(2) +
                      QStringLiteral("/") + I(3) + QStringLiteral("-") + mainBar;
            const float pw = b.S(p, R::kSPw);
            stirrups[P] = I(4) + QStringLiteral("-") + stirrup + QStringLiteral("@") + I(5) +
                          (pw <= -0.5f ? QStringLiteral(" 未計算")
                                       : kv::FormatFloat("%6.2f", pw * 100.0) + QStringLiteral("%"));
        }
        dt[P] = KenteiNum(kv::Round(t[static_cast<std::size_t>(10 * p + R::kTDt)] * 10));
    }
    b.g.CellText2(b.canvas, b.x0, b.y, 3, 2, QStringLiteral("主筋"), 7, QStringLiteral("上  下"));
    b.Cells(3, bars);
    b.g.CellText2(b.canvas, b.x0, b.y, 4, 2, QStringLiteral("ST."), 7, QStringLiteral("pw(%)"));
    b.Cells(4, stirrups);
    b.g.CellText(b.canvas, b.x0, b.y, 5, 2, QStringLiteral("dt"));
    b.Cells(5, dt);
}

// Stresses: long-term M at every position with Q at the ends; seismic M
// and Q at the ends; snow when the beam carries it: rows 6 to 8.
void WallBeamStressRows(const TWallBeamBlock& b, bool snow) {
    using R = WallBeamRec;
    const auto& t = b.r.T;
    std::array<QString, 3> seismic, snowForces;
    for (int p = 0; p < 3; ++p) {
        const auto P = static_cast<std::size_t>(p);
        const auto Tp = [&](int k) { return t[static_cast<std::size_t>(10 * p + k)]; };
        if (p != 1) seismic[P] = FmtBlankReal(Tp(R::kTME)) + QStringLiteral(" ") + FmtBlankReal(t[R::kTQE]);
        if (snow) snowForces[P] = FmtBlankReal(t[static_cast<std::size_t>(R::kTSnowM + p)]);
    }
    if (snow) {
        snowForces[0] += QStringLiteral(" ") + FmtBlankReal(t[R::kTSnowQ]);
        snowForces[2] += QStringLiteral(" ") + FmtBlankReal(t[R::kTSnowQ + 1]);
    }
    b.g.CellText2(b.canvas, b.x0, b.y, 6, 2, QStringLiteral("常時"), 10, QStringLiteral("M   Q"));
    b.Cells(6, WallBeamLongTerm(b.r));
    b.g.CellText2(b.canvas, b.x0, b.y, 7, 2, QStringLiteral("地震時"), 10, QStringLiteral("M   Q"));
    b.Cells(7, seismic);
    b.g.CellText2(b.canvas, b.x0, b.y, 8, 2, QStringLiteral("積雪時"), 10, QStringLiteral("M   Q"));
    b.Cells(8, snowForces);
}

// The long-term and the short-term (seismic) design stresses and ratios:
// rows 9 to 14.
void WallBeamDesignRows(const TWallBeamBlock& b) {
    using R = WallBeamRec;
    b.g.CellText2(b.canvas, b.x0, b.y, 9, 2, QStringLiteral("長期"), 10, QStringLiteral("Md  Qd"));
    b.Cells(9, WallBeamLongTerm(b.r));
    std::array<QString, 3> longRatio, shortMd, shortRatio, shortQd, shortQRatio;
    for (int p = 0; p < 3; ++p) {
        const auto P = static_cast<std::size_t>(p);
        longRatio[P] = QStringLiteral(" ") + FmtRatio(b.S(p, R::kSRatioLong));
        if (p == 1) continue;
        longRatio[P] += QStringLiteral(" ") + FmtRatio(b.S(p, R::kSQRatioLong));
        // A design moment beside its ratio prints as a number, 0.0 too: a
        // blank there would read as a value left out.
        const auto md = [&](int item, int ratio) {
            const float v = WallBeamT10(b.S(p, item));
            return b.S(p, ratio) <= -0.5f ? FmtBlankReal(v) : kv::FormatFloat("%7.1f", v);
        };
        shortMd[P] = md(R::kSMdTop, R::kSRatioTop) + QStringLiteral(" ") + md(R::kSMdBottom, R::kSRatioBottom);
        shortRatio[P] = QStringLiteral(" ") + FmtRatio(b.S(p, R::kSRatioTop)) + QStringLiteral(" ") +
                        FmtRatio(b.S(p, R::kSRatioBottom));
        shortQd[P] = FmtBlankReal(WallBeamT10(b.S(p, R::kSQdShort)));
        if (std::fabs(b.S(p, R::kSQdShort)) > 0.01f)
            shortQd[P] += QStringLiteral(" ") + (b.S(p, R::kSAlpha) <= -0.5f
                                                     ? QStringLiteral("      -")
                                                     : kv::FormatFloat("%7.2f", b.S(p, R::kSAlpha)));
        shortQRatio[P] = QStringLiteral(" ") + FmtRatio(b.S(p, R::kSQRatioShort));
    }
    b.g.CellText(b.canvas, b.x0, b.y, 10, 9, QStringLiteral("(検定比)"));
    b.Cells(10, longRatio);

    // Short-term (seismic) design stresses and ratios.
    b.g.CellText2(b.canvas, b.x0, b.y, 11, 2, QStringLiteral("短期"), 10, QStringLiteral("Md 上 下"));
    b.Cells(11, shortMd);
    b.g.CellText2(b.canvas, b.x0, b.y, 12, 2, QStringLiteral("地震時"), 9, QStringLiteral("(検定比)"));
    b.Cells(12, shortRatio);
    b.g.CellText(b.canvas, b.x0, b.y, 13, 10, QStringLiteral("Qd  α"));
    b.Cells(13, shortQd);
    b.g.CellText(b.canvas, b.x0, b.y, 14, 9, QStringLiteral("(検定比)"));
    b.Cells(14, shortQRatio);
}

// Short-term snow design stresses and ratios (empty without snow): rows 15
// and 16.
void WallBeamSnowRows(const TWallBeamBlock& b, bool snow) {
    using R = WallBeamRec;
    const auto& s = b.r.S;
    std::array<QString, 3> snowMd, snowRatio;
    if (snow) {
        for (int p = 0; p < 3; ++p) {
            const auto P = static_cast<std::size_t>(p);
            snowMd[P] = FmtBlankReal(WallBeamT10(s[static_cast<std::size_t>(R::kSSnowMd + p)]));
            snowRatio[P] = QStringLiteral(" ") + FmtRatio(s[static_cast<std::size_t>(R::kSSnowRatio + p)]);
        }
        snowMd[0] += QStringLiteral(" ") + FmtBlankReal(WallBeamT10(s[R::kSSnowQd]));
        snowMd[2] += QStringLiteral(" ") + FmtBlankReal(WallBeamT10(s[R::kSSnowQd + 1]));
        snowRatio[0] += QStringLiteral(" ") + FmtRatio(s[R::kSSnowQRatio]);
        snowRatio[2] += QStringLiteral(" ") + FmtRatio(s[R::kSSnowQRatio + 1]);
    }
    b.g.CellText2(b.canvas, b.x0, b.y, 15, 2, QStringLiteral("短期"), 10, QStringLiteral("Md  Qd"));
    b.Cells(15, snowMd);
    b.g.CellText2(b.canvas, b.x0, b.y, 16, 2, QStringLiteral("積雪時"), 9, QStringLiteral("(検定比)"));
    b.Cells(16, snowRatio);
}

// The snow kind with the eccentricity factor, and the deflection: rows 17
// and 18.
void WallBeamFootRows(const TWallBeamBlock& b) {
    using R = WallBeamRec;
    const auto& s = b.r.S;
    const int snowKind = b.r.J[R::kJSnow];
    QString foot = QStringLiteral("積雪の考慮：") + (snowKind == 0   ? QStringLiteral("なし ")
                                                     : snowKind == 1 ? QStringLiteral("一般区域 ")
                                                                     : QStringLiteral("多雪区域 "));
    if (MatOpt[kMatEccentricity] == 1)
        foot += QStringLiteral(", 建物の偏心を考慮した地震時応力の補正係数：") + FmtReal2(b.r.T[R::kTFactor]);
    b.g.CellText(b.canvas, b.x0, b.y, 17, 2, foot);
    QString deflection = QStringLiteral("最大変位量(mm)：") + FmtReal2(s[R::kSDeflection] * 10);
    if (s[R::kSDeflection] > 0.01f)
        deflection += QStringLiteral(" (1/") + KenteiNum(kv::Round(s[R::kSSpanRatio])) + QStringLiteral(")");
    b.g.CellText(b.canvas, b.x0, b.y, 18, 2, deflection);
}

} // namespace

void PrnBeamKenteiBlock(TReportEngine& e, kv::TCanvas& canvas, int x0, const TMatWallBeamRec& r, int rows,
                        int columns, int y) {
    using R = TMatWallBeamRec;
    kv::TCellGrid g;
    g.chrx = e.chrx;
    g.chry = e.chry;
    KenteiPen(e, canvas);
    const TWallBeamBlock b{g, canvas, x0, y, r};
    const bool snow = r.J[R::kJSnow] >= 1;
    WallBeamHeadRows(b);
    WallBeamBarRows(b);
    WallBeamStressRows(b, snow);
    WallBeamDesignRows(b);
    WallBeamSnowRows(b, snow);
    WallBeamFootRows(b);

    // The frame and its rules.
    e.CellRect(canvas, x0, 0, 1, columns, rows - 1, y);
    for (int row : {3, 4, 5, 6, 7, 8, 9, 11, 15, 17}) e.CellLine(canvas, x0, 0, row, columns, row, y);
    e.CellLine(canvas, x0, 20, 2, columns, 2, y);
    e.CellLine(canvas, x0, 20, 1, 20, 17, y);
    e.CellLine(canvas, x0, 40, 2, 40, 17, y);
    e.CellLine(canvas, x0, 60, 2, 60, 17, y);
}

int PageOutWallKentei(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    return PageOutKentei(e, canvas, Tw, Th, LineSpace, y, x0, KenteiWallKind());
}

int PageOutBeamKentei(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    return PageOutKentei(e, canvas, Tw, Th, LineSpace, y, x0, KenteiBeamKind());
}

void RegisterKenteiChapters(TReportEngine& e) {
    e.JobWriters[47] = [&e](kv::TCanvas& c, int, int x0, int Tw, int Th, int L, int& y0) {
        return PageOutWallKentei(e, c, Tw, Th, L, y0, x0);
    };
    e.JobWriters[48] = [&e](kv::TCanvas& c, int, int x0, int Tw, int Th, int L, int& y0) {
        return PageOutBeamKentei(e, c, Tw, Th, L, y0, x0);
    };
}

} // namespace kvw2
