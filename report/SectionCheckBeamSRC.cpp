// The SRC girder pages of the section-check chapter (job 74): each quantity
// of the steel part (s) and of the RC part (r) at the left end, the left
// splice, the centre, the right splice and the right end.
#include "report/SectionCheckBeamSRC.h"

#include "model/Formats.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace kv6 {

using namespace kentei;

namespace {

// MatOpt items read here.
constexpr int kSrcWebEnd = 45, kSrcWebSplice = 46, kSrcWebBending = 50, kSrcBoltHoles = 51, kSrcScallop = 55,
              kSrcSpliceExact = 108, kSrcWallShare = 112, kSrcExactDeflection = 115, kSrcFace = 16, kSrcFaceStep = 14,
              kSrcSteelShear = 81, kSrcRCShear = 82, kSrcShearStep = 4, kSrcMainRound = 96, kSrcStirrupRound = 97;

// The item goes straight in as the index with no range check, so callers must pass one of the item
// constants above, or one plus its X/Y step.
int SrcOpt(int item) {
    return MatOpt[static_cast<std::size_t>(item)];
}

// Draws first and advances afterwards, so on return y0 is the top of the next free line;
// successive calls stack without the caller moving y0.
void SrcLine(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    canvas.TextOut(x0 + 4 * Tw, y0, text);
    y0 += LineSpace;
}

// The font goes back to 0 after the title, since the plain lines that follow through SrcLine set
// no font of their own.
void SrcTitle(kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw, const QString& text) {
    TPrintForm::SetPrnFontName(canvas, 1);
    SrcLine(canvas, x0, y0, LineSpace, Tw, text);
    TPrintForm::SetPrnFontName(canvas, 0);
}

QString SrcYesNo(bool b) {
    return b ? QStringLiteral("考慮する") : QStringLiteral("考慮しない");
}

// The name field holds five bytes and may fill them with no terminator, so the length is given
// explicitly and the text is then cut at the first NUL. An empty result makes the caller fall back
// to a general left or right word.
QString SrcAxisText(const std::array<char, 5>& name) {
    QByteArray bytes(name.data(), 5);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return kv::FromAnsi(bytes).trimmed();
}

// Number texts: I6, I5 (six digits from -10000 down and from 100000 up), R;
// a value not computed gives blanks of the field.
QString SrcI6(double v, bool ok = true) {
    // Blanks instead of an empty text keep the width, so a ratio or a comma appended behind the
    // number stays in its column.
    return ok ? Int("%6d", v) : QString(6, QLatin1Char(' '));
}
QString SrcI5(double v, bool ok = true) {
    if (!ok) return QString(5, QLatin1Char(' '));
    // The limits are where five characters stop being enough: -9999 and 99999 still fit, -10000
    // and 100000 need six. Such a value makes the text one character longer.
    return v <= -10000.0 || v >= 100000.0 ? Int("%6d", v) : Int("%5d", v);
}
QString SrcR(float v) {
    return NotComputed(v) ? QString(7, QLatin1Char(' ')) : RatioText(v);
}

QString SrcBoltName(int i) {
    static const std::array<const char*, 5> t = {"M12", "M16", "M20", "M22", "M24"};
    // A number outside the table gives an empty name, so the caller prints its label with nothing
    // behind it.
    return i >= 0 && i < 5 ? QString::fromLatin1(t[static_cast<std::size_t>(i)]) : QString();
}

const QStringList& SrcLegend() {
    static const QStringList t{
        "部材の位置 : 通り名/階名/梁の左側の軸名",
        "断面 (mm) : 梁の幅×せい",
        "ML  (kN･m) : 長期の曲げモーメント",
        "sMo (kN･m) : 鉄骨の許容曲げモーメント",
        "rMo (kN･m) : RC部分の許容曲げモーメント. 「上」は上端引張り時・「下」は下端引張り時",
        "ME  (kN･m) : 地震時の曲げモーメント",
        "MS  (kN･m) : 短期の設計曲げモーメント. 「上」は上端引張り時・「下」は下端引張り時",
        "QL  (kN) : 長期のせん断力",
        "QE  (kN) : 地震時のせん断力",
        "QS  (kN) : 短期の設計せん断力",
        "sQd (kN) : 鉄骨の設計せん断力",
        "rQd (kN) : RC部分の設計せん断力",
        "sMd/M : 短期の設計せん断力算出時の鉄骨の曲げ分担比",
    };
    return t;
}

} // namespace

void PrnBeamSteelCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    (void)form;
    SrcTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("鉄骨の計算条件"));
    // The efficiencies are stored in percent, so 80 prints as 0.80. A nonzero scallop option
    // replaces the end ratio by the scallop wording, and the stored end percentage is then not
    // shown.
    QString web = QStringLiteral("ウェブの有効率  端部：") +
                  (SrcOpt(kSrcScallop) != 0 ? QStringLiteral("35mmのスカラップを仮定する")
                                            : Real("%5.2f", SrcOpt(kSrcWebEnd) / 100.0)) +
                  QStringLiteral(",  継手部：") + Real("%5.2f", SrcOpt(kSrcWebSplice) / 100.0);
    if (SrcOpt(kSrcSpliceExact) > 0) web += QStringLiteral("（ただし継手リストの指定がある場合は精算する）");
    SrcLine(canvas, x0, y0, LineSpace, Tw, web);
    SrcLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("継手部フランジのボルト穴による断面欠損：") + SrcYesNo(SrcOpt(kSrcBoltHoles) != 0));
    SrcLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("ウェブの曲げ耐力：") + SrcYesNo(SrcOpt(kSrcWebBending) != 0));
    // Values of 2 and above read as considered here, while the closing row of a block prints the
    // increase factor for exactly 2. Keep both tests in mind when the option gets a new value.
    SrcLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("耐震壁のせん断力負担率による地震時応力の割増し：") + SrcYesNo(SrcOpt(kSrcWallShare) >= 2));
    SrcLine(canvas, x0, y0, LineSpace, Tw,
            QStringLiteral("梁の長期たわみの計算方法：") +
                (SrcOpt(kSrcExactDeflection) != 0 ? QStringLiteral("精算") : QStringLiteral("略算")));
    static const std::array<const char*, 4> kFace = {"軸芯", "柱フェイス", "壁フェイス", "剛域端"};
    static const std::array<const char*, 2> kSteel = {"Qd･(sMd/M)", "Q0･(sMd/M)+ΣsMa/L"};
    static const std::array<const char*, 3> kRC = {"Qd･(rMd/M)", "Q0･(rMd/M)+ΣrMy/L", "(Q0+2QE)･(rMd/M)"};
    // An option value without a table entry yields an empty text, so the label is printed alone
    // and the table is not read outside its bounds. The entries are UTF-8 bytes, hence fromUtf8.
    const auto pick = [](const auto& table, int i) {
        return i >= 0 && i < static_cast<int>(table.size()) ? QString::fromUtf8(table[static_cast<std::size_t>(i)])
                                                            : QString();
    };
    // Direction d selects its items by a step: the face option is 16 for X and 16 + 14 = 30 for Y,
    // the steel shear 81 and 85, the RC shear 82 and 86.
    for (int d = 0; d < 2; ++d) {
        y0 += 2 * Th;
        SrcTitle(canvas, x0, y0, LineSpace, Tw, d == 0 ? QStringLiteral("X方向の計算条件") : QStringLiteral("Y方向の計算条件"));
        SrcLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("地震時曲げの採用位置： ") + pick(kFace, SrcOpt(kSrcFace + kSrcFaceStep * d)));
        SrcLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("sQdのとり方： ") + pick(kSteel, SrcOpt(kSrcSteelShear + kSrcShearStep * d)));
        SrcLine(canvas, x0, y0, LineSpace, Tw,
                QStringLiteral("rQdのとり方： ") + pick(kRC, SrcOpt(kSrcRCShear + kSrcShearStep * d)));
        SrcLine(canvas, x0, y0, LineSpace, Tw, QStringLiteral("変形増大係数： 4"));
    }
    y0 += 2 * Th;
    SrcTitle(canvas, x0, y0, LineSpace, Tw, QStringLiteral("記号の説明"));
    for (const QString& l : SrcLegend()) SrcLine(canvas, x0, y0, LineSpace, Tw, l);
}

namespace {

using BeamSrcRec = TMatBeamSRCRec;

// All the values stand (none is marked not computed).
bool SrcOk(std::initializer_list<float> v) {
    for (float x : v)
        if (NotComputed(x)) return false;
    return true;
}
// The value column of position L (left end, splice, centre, splice, right
// end).
int SrcPosAt(int L) {
    // Gives columns 16, 29, 42, 55 and 68. The vertical grid lines in PrnBeamSRCDetail repeat
    // these numbers as literals, so a change of the start or the step must be made there too.
    return 16 + 13 * L;
}

// One SRC girder block on the grid g with its top at y0, of record r.
struct TBeamSrcBlock {
    // Grid, canvas and record are held by reference, so the block must not outlive the caller's
    // objects; it is meant for the drawing of one girder.
    const TCellGrid& g;
    kv::TCanvas& canvas;
    int x0, y0;
    const BeamSrcRec& r;

    void Text(int row, int col, const QString& t) const {
        if (!t.isEmpty()) g.CellText(canvas, x0, y0, row, col, t);
    }
    // A group mark half a cell right of x0.
    void Mark(int row, const QString& t) const { canvas.TextOut(x0 + g.chrx / 2, y0 + row * g.chry, t); }
    float A(int k) const { return r.A[static_cast<std::size_t>(k)]; }
    int K(int k) const { return static_cast<int>(r.K[static_cast<std::size_t>(k)]); }
    // A position is absent only when its flag is exactly -1; any other value, zero included,
    // counts as present.
    bool Present(int L) const { return K(BeamSrcRec::kPresent + L) != -1; }
    bool Cantilever() const { return K(BeamSrcRec::kCantilever) > 0; }
};

// Title row, section, bars, steel, splices and the position heads: rows 0
// to 6.
void BeamSrcHeadRows(const TBeamSrcBlock& b) {
    using R = BeamSrcRec;
    const R& r = b.r;
    b.Text(0, 2, MemberName(r.Head) + (b.Cantilever() ? QStringLiteral("（片持梁）") : QString()));
    QString main, stirrup, bar, stirrupName;
    TPrintForm::GetMainBarMat(SrcOpt(kSrcMainRound), b.K(R::kMainBar), main, r.Grade);
    TPrintForm::GetHoopBarMat(SrcOpt(kSrcStirrupRound), b.K(R::kStirrup), stirrup, r.Grade);
    TPrintForm::GetBarName(SrcOpt(kSrcMainRound), b.K(R::kMainBar), bar);
    TPrintForm::GetHoopBarName(SrcOpt(kSrcStirrupRound), b.K(R::kStirrup), stirrupName);
    // A strength that was not computed leaves its place blank, but the bar and stirrup materials
    // behind it are still printed.
    const float fc = b.A(R::kFc);
    b.Text(0, 36, QStringLiteral("（ ｺﾝｸﾘｰﾄ：") + (NotComputed(fc) ? QString() : FcToStr(b.K(R::kConcreteKind) != 0, fc)) +
                      QStringLiteral(", 主筋：") + main + QStringLiteral(", ST：") + stirrup + QStringLiteral(" ）"));
    b.Text(1, 2, QStringLiteral("断面"));
    b.Text(2, 2, QStringLiteral("主筋"));
    b.Text(3, 2, QStringLiteral("ST."));
    b.Text(4, 2, QStringLiteral("鉄骨部材"));
    // The factor 10 turns the stored centimetres into the millimetres the legend promises: 45 by
    // 80 prints as "450 x 800". Both sizes must be there, otherwise the cell stays empty.
    if (SrcOk({b.A(R::kB), b.A(R::kD)}))
        b.Text(1, 17, Int("%6d", 10.0 * b.A(R::kB)).trimmed() + QStringLiteral(" x ") +
                          Int("%6d", 10.0 * b.A(R::kD)).trimmed());
    // Bars exist for the two ends and the centre only, so entry i belongs to position 2 * i and is
    // skipped when that position is absent. The texts start at columns 17, 38 and 59, wider apart
    // than the value columns because the bar text is long.
    for (int i = 0; i < 3; ++i) {
        if (!b.Present(2 * i)) continue;
        const auto& s = r.Bars[static_cast<std::size_t>(i)];
        // The second layer appears only when it has bars: 4 and 2 give "4/2", 4 and 0 give "4".
        const auto layers = [](int a, int c) {
            return QString::number(a) + (c > 0 ? QStringLiteral("/") + QString::number(c) : QString());
        };
        b.Text(2, 17 + 21 * i,
               layers(s[0], s[1]) + QStringLiteral("(上)") + layers(s[2], s[3]) + QStringLiteral("(下)-") + bar);
        b.Text(3, 17 + 21 * i, QString::number(s[4]) + QStringLiteral("-") + stirrupName + QStringLiteral("@") +
                                   QString::number(s[5]));
    }
    const auto section = [&](int J) {
        const auto& s = r.Steel[static_cast<std::size_t>(J)];
        std::array<int, 5> dims{};
        for (int k = 0; k < 5; ++k) {
            const float v = s[static_cast<std::size_t>(k)];
            // The 0.1 makes up for float values just under a whole millimetre: 0.9f times 10 is
            // 8.9999998, which would be cut to 8, but with the addition gives 9. A dimension not
            // computed is passed on as 0.
            dims[static_cast<std::size_t>(k)] = NotComputed(v) ? 0 : kv::Trunc(10.0 * v + 0.1);
        }
        QString t;
        TCellGrid::GetShapeStrH(dims, 1, t);
        return t + QStringLiteral("(") + SteelGradeName(b.K(R::kSteelGrade + J)) + QStringLiteral(")");
    };
    b.Text(4, 17, QStringLiteral("端部 ") + (b.Present(0) ? section(0) : QString()));
    b.Text(5, 17, QStringLiteral("中央 ") + (b.Present(1) ? section(1) : QString()));
    if (b.Present(1) || b.Present(3)) {
        const auto length = [&](int L, int k) {
            // Two cases are kept apart: an absent splice prints the word for none, while a present
            // splice whose length was not computed prints nothing.
            return b.Present(L) ? (NotComputed(b.A(k)) ? QString() : Trimmed(b.A(k))) : QStringLiteral("なし");
        };
        b.Text(4, 52, QStringLiteral("継手長 左 : ") + length(1, R::kSpliceLeft) + QStringLiteral(", 右 : ") +
                          length(3, R::kSpliceRight));
        if (b.K(R::kBoltShown) == 1) b.Text(5, 52, QStringLiteral("継手部のﾎﾞﾙﾄ径 : ") + SrcBoltName(b.K(R::kBolt)));
    }
    // Position headings.
    const QString left = SrcAxisText(r.AxisLeft), right = SrcAxisText(r.AxisRight);
    // The end heads carry the axis name of that end; with a blank name they read simply left end
    // and right end.
    const std::array<QString, 5> heads = {(left.isEmpty() ? QStringLiteral("左") : left) + QStringLiteral("端"),
                                          QStringLiteral("継手"), QStringLiteral("中央"), QStringLiteral("継手"),
                                          (right.isEmpty() ? QStringLiteral("右") : right) + QStringLiteral("端")};
    for (int L = 0; L < 5; ++L)
        if (b.Present(L)) b.Text(6, 20 + 13 * L, heads[static_cast<std::size_t>(L)]);
}

// The group marks and the item labels of rows 7 to 23.
void BeamSrcLabels(const TBeamSrcBlock& b) {
    b.Mark(7, QStringLiteral("長"));
    b.Mark(8, QStringLiteral("期"));
    b.Mark(13, QStringLiteral("短"));
    b.Mark(14, QStringLiteral("期"));
    // Entry k labels row 7 + k, so the order here must match the row numbers written in
    // BeamSrcPosition; inserting a label shifts all those below it.
    static const std::array<const char*, 17> kLabels = {
        " ML  (検定)", "sMo, rMo",    " QL",   "sQa, rQa",    "sQd  (検定)", "rQd  (検定)", " ME",
        "sMo  (検定)", "rMo上",       "rMo下", " MS上(検定)", " MS下(検定)", " QS,  QE",    "sQa, rQa",
        "sQd  (検定)", "rQd  (検定)", "sMd/M"};
    for (int k = 0; k < 17; ++k) b.Text(7 + k, 4, QString::fromUtf8(kLabels[static_cast<std::size_t>(k)]));
}

// The values of present position L in rows 7 to 23 (the short term but for
// a cantilever).
void BeamSrcPosition(const TBeamSrcBlock& b, int L) {
    using R = BeamSrcRec;
    const auto& x = b.r.Result[static_cast<std::size_t>(L)];
    const auto v = [&](int k) { return x[static_cast<std::size_t>(k)]; };
    const int c = SrcPosAt(L);
    const bool centre = L == 2, splice = L == 1 || L == 3;
    // The moment is printed without its sign. The sign still matters for the next row, where it
    // selects the RC capacity.
    b.Text(7, c, SrcI6(std::abs(v(0)), SrcOk({v(0)})) + SrcR(v(13)));
    // A positive moment takes value 9 and a zero or negative one value 10, so the row shows one RC
    // capacity, the one for the side in tension under the long-term load.
    const float rMo = v(0) > 0 ? v(9) : v(10);
    b.Text(8, c, SrcI6(v(7), SrcOk({v(7)})) + QStringLiteral(",") + SrcI5(rMo, SrcOk({rMo})));
    // The centre gets no long-term shear rows; its cells in rows 10 to 12 stay empty.
    if (!centre) {
        // The allowable shears are worked back as design force over check ratio: 120 kN at a ratio
        // of 0.60 gives 200 kN. Both ratios must exceed 0.001, which prevents a division by zero
        // or by a tiny number; if one fails, the whole pair is left out.
        if (v(16) > 0.001f && v(17) > 0.001f)
            b.Text(10, c,
                   SrcI6(v(3) / v(16), SrcOk({v(3)})) + QStringLiteral(",") + SrcI5(v(4) / v(17), SrcOk({v(4)})));
        b.Text(11, c, SrcI6(v(3), SrcOk({v(3)})) + SrcR(v(16)));
        b.Text(12, c, SrcI6(v(4), SrcOk({v(4)})) + SrcR(v(17)));
    }
    // A cantilever ends after the long-term rows, so the short-term rows below keep their labels
    // but no values.
    if (b.Cantilever()) return;
    // Seismic moments are stored for the ends and the centre only. L / 2 turns positions 0, 2 and
    // 4 into entries 0, 1 and 2, kMEStep apart in the record.
    if (L % 2 == 0) {
        const float me = b.A(R::kME + R::kMEStep * (L / 2));
        b.Text(13, c, SrcI6(me, SrcOk({me})));
    }
    // At the splices the steel capacity is followed by a ratio of its own; at the ends and the
    // centre the number stands alone.
    b.Text(14, c, SrcI6(v(8), SrcOk({v(8)})) + (splice ? SrcR(v(28)) : QString()));
    b.Text(15, c, SrcI6(v(11), SrcOk({v(11)})));
    b.Text(16, c, SrcI6(v(12), SrcOk({v(12)})));
    // This threshold drops a zero or negative design moment together with its ratio, so a side
    // without tension shows an empty cell and not a 0. The next row does the same for the other
    // side.
    if (v(1) > 0.001f) b.Text(17, c, SrcI6(v(1)) + SrcR(v(14)));
    if (v(2) > 0.001f) b.Text(18, c, SrcI6(v(2)) + SrcR(v(15)));
    // The total is the sum of the steel and RC shears and needs both; adding a not-computed mark
    // would print a wrong but plausible number. QE is one value for the girder and is written
    // once, at the left end.
    b.Text(19, c, SrcI6(v(5) + v(6), SrcOk({v(5), v(6)})) +
                      (L == 0 ? QStringLiteral(",") + SrcI5(b.A(R::kQE), SrcOk({b.A(R::kQE)})) : QString()));
    // Worked back from force and ratio as in the long-term row, here with the short-term values.
    if (v(18) > 0.001f && v(19) > 0.001f)
        b.Text(20, c, SrcI6(v(5) / v(18), SrcOk({v(5)})) + QStringLiteral(",") + SrcI5(v(6) / v(19), SrcOk({v(6)})));
    b.Text(21, c, SrcI6(v(5), SrcOk({v(5)})) + SrcR(v(18)));
    b.Text(22, c, SrcI6(v(6), SrcOk({v(6)})) + SrcR(v(19)));
    b.Text(23, c, NotComputed(v(23)) ? QString() : Real("%6.2f", v(23)));
}

// Snow rows 24 to 26 from the snow record w of the same girder.
void BeamSrcSnowRows(const TBeamSrcBlock& b, const BeamSrcRec& w) {
    b.Mark(24, QStringLiteral("積"));
    b.Mark(25, QStringLiteral("雪"));
    b.Mark(26, QStringLiteral("時"));
    b.Text(24, 4, QStringLiteral(" MS  (検定)"));
    b.Text(25, 4, QStringLiteral("sQd  (検定)"));
    b.Text(26, 4, QStringLiteral("rQd  (検定)"));
    for (int L = 0; L < 5; ++L) {
        // Presence is taken from the main record b.r and not from w, so the snow values stand
        // under the same heads as the rows above.
        if (!b.Present(L)) continue;
        const auto& x = w.Result[static_cast<std::size_t>(L)];
        const auto v = [&](int k) { return x[static_cast<std::size_t>(k)]; };
        // The snow record is read at the indices that hold the long-term values in the main
        // record: 0 and 13 for the moment, 3, 4, 16 and 17 for the shears.
        b.Text(24, SrcPosAt(L), SrcI6(std::abs(v(0)), SrcOk({v(0)})) + SrcR(v(13)));
        if (L == 2) continue;
        b.Text(25, SrcPosAt(L), SrcI6(v(3), SrcOk({v(3)})) + SrcR(v(16)));
        b.Text(26, SrcPosAt(L), SrcI6(v(4), SrcOk({v(4)})) + SrcR(v(17)));
    }
}

// Closing rows from row `last`: the lengths (not for a cantilever), then
// the deflection.
void BeamSrcClosingRows(const TBeamSrcBlock& b, int last) {
    using R = BeamSrcRec;
    const bool cantilever = b.Cantilever();
    // The row counter moves on only when the lengths are printed, so the deflection stands in row
    // `last` for a cantilever and one row lower otherwise.
    int row = last;
    const auto len = [&](int k) { return NotComputed(b.A(k)) ? QString() : Trimmed(b.A(k)); };
    if (!cantilever) {
        b.Text(row++, 2, QStringLiteral("部材長(m): ") + len(R::kLength) + QStringLiteral("  フェイス長(m) 左: ") +
                             len(R::kFaceLeft) + QStringLiteral(", 右: ") + len(R::kFaceRight) +
                             QStringLiteral("  内のり長さ(m): ") + len(R::kClearLength));
    }
    QString d;
    if (cantilever) {
        d = QStringLiteral("先端部の長期たわみ量(mm) ");
    } else {
        if (SrcOpt(kSrcWallShare) == 2) {
            const float f = b.A(R::kSeismicFactor);
            d = QStringLiteral("地震時応力割増率 : ") + (NotComputed(f) ? QString() : Real("%6.2f", f).trimmed()) +
                QStringLiteral(", ");
        }
        d += QStringLiteral("中央部の長期たわみ量(mm) ");
    }
    // The deflection and its span ratio belong to the whole girder and are read from the entry of
    // position 0, even if that position is absent.
    const float defl = b.r.Result[0][25], ratio = b.r.Result[0][26];
    // Anything up to 0.001 mm, negative values included, prints as a dash, with no span ratio. A
    // stored 0.35 with ratio 2000 prints as "3.5 (1/2000)".
    if (NotComputed(defl) || 10.0 * defl <= 0.001)
        d += QStringLiteral("  -");
    else {
        d += Real("%6.1f", 10.0 * defl).trimmed();
        if (!NotComputed(ratio) && ratio > 0.01f)
            d += QStringLiteral(" (1/") + QString::number(kv::Trunc(ratio + 0.1)) + QStringLiteral(")");
    }
    b.Text(row, 2, d);
}

} // namespace

void PrnBeamSRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                      int width, int y0, TKenteiFiles& files) {
    (void)form;
    using R = BeamSrcRec;
    // The record must be declared before b and live as long, because the block keeps a reference
    // to it.
    const R r = ResultRecord<TMatBeamSRCRec>(files.Record(n));
    // Both conditions are needed: the snow rows 24 to 26 only have room when the caller has chosen
    // the taller block, not merely when the file exists.
    const bool snow = files.Snow() && rows > 27;
    const TBeamSrcBlock b{g, canvas, x0, y0, r};
    BeamSrcHeadRows(b);
    BeamSrcLabels(b);
    for (int L = 0; L < 5; ++L)
        if (b.Present(L)) BeamSrcPosition(b, L);
    // The long-term shears at both ends, whatever the positions.
    b.Text(9, SrcPosAt(0), SrcI6(b.A(R::kQLLeft), SrcOk({b.A(R::kQLLeft)})));
    b.Text(9, SrcPosAt(4), SrcI6(b.A(R::kQLRight), SrcOk({b.A(R::kQLRight)})));
    if (snow) BeamSrcSnowRows(b, ResultRecord<TMatBeamSRCRec>(files.SnowRecord(n)));
    // Three rows are kept at the bottom, so the closing part starts at row 24 of 27 or, below the
    // snow rows, at row 27 of 30.
    const int last = rows - 3;
    BeamSrcClosingRows(b, last);

    // Grid lines.
    g.CellRect(canvas, x0, y0, 0, 1, width, rows - 1);
    // Row 13 divides the long term from the short term; without snow `last` is 24 and closes the
    // short-term part itself.
    for (int k : {4, 7, 13, last}) g.CellLine(canvas, x0, y0, 0, k, width, k);
    if (snow) g.CellLine(canvas, x0, y0, 0, 24, width, 24);
    g.CellLine(canvas, x0, y0, 16, 6, width, 6);
    // These lines start at column 3, leaving the column of the group marks undivided; they part
    // the moment rows from the shear rows in each term.
    for (int k : {9, 19}) g.CellLine(canvas, x0, y0, 3, k, width, k);
    g.CellLine(canvas, x0, y0, 16, 1, 16, last);
    g.CellLine(canvas, x0, y0, 3, 7, 3, last);
    for (int k : {29, 42, 55, 68}) g.CellLine(canvas, x0, y0, k, 6, k, last);
}

} // namespace kv6
