// Chapter "3. プログラムの使用状況" of the wall-type report (job 9): the
// structural calculation check list (a cover and seven ruled pages laid out
// from the installed templates and filled with the automatic entries), the
// check messages of the run by class, and the special-study comments 3.3.
#include "common/CommentLines.h"
#include "common/report/CheckListHead.h"
#include "platform/IOResult.h"
#include "platform/Scramble.h"
#include "platform/Text.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ResultChapters.h"
#include "walltype/report/TextChapters.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace kvw2 {

std::function<void(kv::TProfile&)> ReadCheckListProfile = [](kv::TProfile& p) {
    p.ReadProfile({WorkFileName(kv::kProfileFile), bProfile,
                   QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Startup")});
};

namespace {

const QString kCheckMincho = QStringLiteral("ＭＳ 明朝");
const QString kCheckGothic = QStringLiteral("ＭＳ ゴシック");

// The comment section of "3.3 特別な調査又は研究の結果による場合".
constexpr int kCommentSpecialStudy = 5;
constexpr int kCheckListPages = 7;

// Column starts of the table in 8-point cells from x0, and its right edge.
constexpr std::array<int, 10> kCheckColumns{1, 4, 13, 30, 35, 40, 91, 102, 109, 114};
constexpr int kCheckRight = 122;

int LastMessage() {
    return std::clamp<int>(nMsg, 0, kMsgCount - 1);
}

int EntryGroup(int i) {
    return MessageGroup(MsgList[static_cast<std::size_t>(i)][0]);
}

// The geometry of a table page in the 8-point font.  KV6's check list
// (report/PageOutCheckList.cpp, TCheckGrid) rounds the pitch, inset, step
// and rule offsets where this one truncates them, so its printed positions
// may differ by a device unit: the grids stay each edition's own.
struct TGrid {
    std::array<int, 10> c{};
    std::array<int, 11> e{};
    int w = 0, h = 0;
    int p = 0; // row pitch
    int d = 0; // a text's inset below its rule
    int s = 0; // step between the heading rows

    TGrid(int x0, int w8, int h8) : w(w8), h(h8) {
        for (int k = 0; k < 10; ++k) {
            c[static_cast<std::size_t>(k)] = x0 + w8 * kCheckColumns[static_cast<std::size_t>(k)];
            e[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(k)] - kv::Trunc(0.5 * w8);
        }
        e[10] = x0 + kCheckRight * w8;
        p = kv::Trunc(1.4 * h8);
        d = kv::Trunc(0.2 * h8);
        s = kv::Trunc(1.2 * h8);
    }
};

// What is fixed on a table page besides its templates.
struct TPageLayout {
    std::vector<std::pair<int, QString>> Chapters; // numeral at c[0]
    std::vector<std::pair<int, QString>> Titles;   // item title lines at c[1]
    std::vector<std::pair<int, int>> Rules;        // a rule above the row from e[k] to e[10]
    std::vector<int> Numbered;
    int Restart = 0; // the numbering starts again at 1 on this row
    std::vector<int> Crossed;
    std::vector<int> Auto;
    std::vector<std::pair<int, QString>> Limits; // at c[6]
};

std::vector<std::pair<int, int>> RulesFrom(int edge, std::initializer_list<int> rows) {
    std::vector<std::pair<int, int>> r;
    for (int row : rows) r.emplace_back(row, edge);
    return r;
}

std::vector<std::pair<int, QString>> Lines(int first, std::initializer_list<const char*> texts) {
    std::vector<std::pair<int, QString>> r;
    for (const char* t : texts) r.emplace_back(first++, QString::fromUtf8(t));
    return r;
}

template <typename T> void Append(std::vector<T>& to, const std::vector<T>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

std::vector<int> Except(const std::vector<int>& rows, std::initializer_list<int> out) {
    std::vector<int> r;
    for (int row : rows)
        if (std::find(out.begin(), out.end(), row) == out.end()) r.push_back(row);
    return r;
}

TPageLayout PageLayout(int page) {
    TPageLayout l;
    switch (page) {
    case 1:
        l.Chapters = Lines(1, {"0"});
        l.Titles = Lines(1, {"ﾒｯｾｰｼﾞ等"});
        l.Rules = RulesFrom(2, {2, 3, 5, 6, 8, 11, 13});
        l.Numbered = {1, 2, 3, 5, 6, 8, 11, 13};
        l.Crossed = Except(l.Numbered, {2, 3, 6});
        l.Auto = {1, 2, 5};
        l.Limits = {{1, "*1"}, {3, "*2"}, {8, "*3"}, {11, "*4"}, {13, "*5"}};
        break;
    case 2:
        l.Chapters = Lines(1, {"Ⅰ"});
        l.Titles = Lines(1, {"実建築物", "の規模等"});
        l.Rules = RulesFrom(2, {4, 7, 9, 10, 11, 12, 14, 18, 20, 22});
        Append(l.Rules, RulesFrom(3, {23}));
        l.Numbered = {1, 4, 7, 9, 10, 11, 12, 14, 18, 20, 22, 23};
        l.Crossed = Except(l.Numbered, {14});
        l.Auto = {22};
        l.Limits = {{1, QStringLiteral("≦ 20m")}, {4, QStringLiteral("≦ 5階")}};
        break;
    case 3:
        l.Chapters = Lines(1, {"Ⅱ"});
        l.Titles = Lines(1, {"実建築物", "の形状"});
        l.Rules = RulesFrom(2, {3, 7, 11, 13, 17, 18, 20, 22, 25, 27, 30, 35, 37, 38, 39, 40});
        l.Numbered = {1};
        for (const auto& r : l.Rules) l.Numbered.push_back(r.first);
        l.Crossed = {35};
        l.Limits = {{3, QStringLiteral("角度")},        {7, QStringLiteral("角度")},
                    {13, QStringLiteral("角度")},       {4, QStringLiteral("≦90±15ﾟ")},
                    {8, QStringLiteral("≦15ﾟ")},        {14, QStringLiteral("≦15ﾟ")},
                    {35, QStringLiteral("ﾂｲﾝﾀﾜｰ形式")}, {36, QStringLiteral("は適用外")}};
        break;
    case 4:
        l.Chapters = {{1, QStringLiteral("Ⅲ")}, {7, QStringLiteral("Ⅳ")}};
        l.Titles = Lines(1, {"実建築物", "に使用し", "ている建", "築材料"});
        Append(l.Titles, Lines(7, {"実建築物", "の部材形", "状等"}));
        l.Rules = RulesFrom(2, {4, 9, 12});
        Append(l.Rules, RulesFrom(0, {7}));
        l.Numbered = {1, 4, 7, 9, 12};
        l.Restart = 7;
        l.Crossed = {1, 4};
        l.Limits = {{4, QStringLiteral("丸鋼は")}, {5, QStringLiteral("適用外")}};
        break;
    case 5:
        l.Chapters = Lines(1, {"Ⅴ"});
        l.Titles = Lines(1, {"荷重・", "外力"});
        l.Rules = RulesFrom(2, {5, 10, 31, 39});
        Append(l.Rules, RulesFrom(3, {11, 14, 17, 19, 21, 27, 35, 37}));
        l.Numbered = {1, 5, 10, 11, 14, 17, 19, 21, 27, 31, 35, 37, 39};
        l.Crossed = {10};
        l.Auto = Except(l.Numbered, {1, 5, 19, 27});
        l.Limits = {{10, QStringLiteral("Z ≧法令値")},
                    {24, QStringLiteral("k ≧法令値")},
                    {32, QStringLiteral("≧ 20")},
                    {34, QStringLiteral("≧ 20")}};
        break;
    case 6:
        l.Chapters = {{1, QStringLiteral("Ⅵ")}, {7, QStringLiteral("Ⅶ")}};
        l.Titles = Lines(1, {"一次設計", "時の応力", "計算"});
        Append(l.Titles, Lines(7, {"断面検定"}));
        l.Rules = RulesFrom(2, {4, 9, 12, 14});
        Append(l.Rules, RulesFrom(0, {7}));
        l.Numbered = {1, 4, 7, 9, 12, 14};
        l.Restart = 7;
        l.Crossed = l.Numbered;
        break;
    default:
        l.Chapters = Lines(1, {"Ⅷ"});
        l.Titles = Lines(1, {"一連計算", "ﾌﾟﾛｸﾞﾗﾑ", "では検定", "していな", "い建築物", "の部分の", "設計"});
        l.Rules = RulesFrom(2, {17, 20, 23, 26, 29, 32, 35, 38});
        l.Numbered = {1};
        for (const auto& r : l.Rules) l.Numbered.push_back(r.first);
        break;
    }
    return l;
}

bool Has(const std::vector<int>& rows, int row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

void HLine(kv::TCanvas& canvas, int x1, int x2, int y) {
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
}

void VLine(kv::TCanvas& canvas, int x, int y1, int y2) {
    canvas.MoveTo(x, y1);
    canvas.LineTo(x, y2);
}

QString ProgramVersionLine() {
    QString title, cert1, cert2, version;
    GetProgramTitle(true, title, cert1, cert2);
    GetExeVersion(version);
    return title + QStringLiteral(" Ver.") + version;
}

// Copies an installed template unscrambled to plain, reads it (entry 0
// empty, entry i line i) and deletes the copy.  1 read, 0 the template is
// missing, -1 it could not be unscrambled or read (the I/O box is shown).
int LoadCheckTemplate(const QString& source, const QString& plain, QStringList& lines) {
    lines.clear();
    if (!QFileInfo(source).isFile()) return 0;
    QString why;
    bool ok = kv::CopyFileScrambled(source, plain, &why);
    QByteArray bytes;
    if (ok) {
        QFile f(plain);
        ok = f.open(QIODevice::ReadOnly);
        if (ok) {
            bytes = f.readAll();
            ok = f.error() == QFileDevice::NoError;
        }
        if (!ok) why = f.errorString();
    }
    QFile::remove(plain);
    if (!ok) {
        kv::ShowIOError(kv::TIOResult::Failure(kv::ioReadError, source, why),
                        QStringLiteral("PageOutCheckList"));
        return -1;
    }
    lines.append(QString());
    for (const QByteArray& line : kv::SplitTextLines(bytes)) lines.append(kv::FromAnsi(line));
    return 1;
}

// One table page being drawn: its grid, templates and row positions.
class TCheckPage {
public:
    TCheckPage(TReportEngine& e, kv::TCanvas& canvas, const TGrid& g) : E(e), C(canvas), G(g) {}

    // The heading rows, the frame down to PrnBottom and the title above the
    // table; y becomes the second heading row's y.
    void DrawCheckListFrame(int& y) {
        const int w = G.w;
        const int y2 = kv::DrawCheckListHeadings(C, G.c, w, y + G.d, G.s, E.PrnNormalLine, kCheckGothic);

        const auto& r = G.e;
        const int headBottom = y2 + G.s;
        HLine(C, r[0], r[10], y);
        HLine(C, r[0], r[10], headBottom);
        for (int k = 0; k <= 9; ++k)
            VLine(C, r[static_cast<std::size_t>(k)], k == 2 || k == 5 ? headBottom : y, E.PrnBottom);
        // "非該当" and "項目" share the heading cell above e[5].
        HLineSlant(r[5] + 3 * w, y, r[5], headBottom);
        VLine(C, r[10], y, E.PrnBottom);
        HLine(C, r[0], r[10], E.PrnBottom);

        C.Font.Name = kCheckMincho;
        const QString title = ProgramVersionLine();
        C.TextOut(r[10] - w * kv::AnsiLength(title), y - G.d - G.h, title);
        y = y2;
    }

    // The frame's rules below the table's closing rule at y drawn over in
    // white, so that the frame ends at the table; the closing rule again.
    void ClearCheckListLines(int y) {
        const int width = C.Pen.Width;
        C.Pen.Color = kv::clWhite;
        // Wider than the rules it covers, so that no smoothed edge stays
        // visible in a scaled-down preview.
        C.Pen.Width = std::max(width + 2, G.w / 2);
        for (int x : G.e) VLine(C, x, y + width + 1, E.PrnBottom);
        HLine(C, G.e[0], G.e[10], E.PrnBottom);
        C.Pen.Color = kv::clBlack;
        C.Pen.Width = width;
        HLine(C, G.e[0], G.e[10], y);
    }

    // The template rows from y (the second heading row) on, the rules of the
    // layout above them and the closing rule; y ends on the closing rule.
    void DrawRows(const QStringList& list1, const QStringList& list2, int rows, const TPageLayout& l,
                  int& y) {
        LineNum.assign(static_cast<std::size_t>(std::max(rows, 0) + 1), -1);
        const int first = y + G.d;
        int last = y;
        for (int i = 1; i <= rows; ++i) {
            const int yi = first + i * G.p;
            // A template longer than the page stops above the bottom rule.
            if (yi + G.p > E.PrnBottom) break;
            LineNum[static_cast<std::size_t>(i)] = yi;
            last = yi;
            C.TextOut(G.c[2], yi, list1[i]);
            C.TextOut(G.c[5], yi, list2[i]);
            for (const auto& [row, edge] : l.Rules)
                if (row == i) HLine(C, G.e[static_cast<std::size_t>(edge)], G.e[10], yi - G.d);
        }
        y = std::min(last + G.p, E.PrnBottom);
        HLine(C, G.e[0], G.e[10], y);
        ClearCheckListLines(y);
    }

    // The numerals, titles, numbers, page and judgement marks and limits.
    void DrawFixed(const TPageLayout& l) {
        for (const auto& [row, text] : l.Chapters) Text(G.c[0], row, text);
        for (const auto& [row, text] : l.Titles) Text(G.c[1], row, text);
        int n = 0;
        for (int row : l.Numbered) {
            n = row == l.Restart ? 1 : n + 1;
            Text(G.c[3], row, kv::FormatInt("%4d", n));
            Text(G.c[7], row, Has(l.Crossed, row) ? QStringLiteral("×") : QStringLiteral("□"));
            if (Has(l.Auto, row)) Text(G.c[8], row, QStringLiteral("自動"));
        }
        for (const auto& [row, text] : l.Limits) Text(G.c[6], row, text);
    }

    int RowY(int row) const {
        return row >= 1 && row < static_cast<int>(LineNum.size()) ? LineNum[static_cast<std::size_t>(row)]
                                                                  : -1;
    }
    void Text(int x, int row, const QString& text) {
        const int y = RowY(row);
        if (y >= 0) C.TextOut(x, y, text);
    }
    // A text in the entry column k cells from its start.
    void Entry(int row, int k, const QString& text) { Text(G.c[5] + k * G.w, row, text); }
    void Mark(int row, int k = 0) {
        const int y = RowY(row);
        if (y >= 0) DrawCheckMark(G.c[5] + k * G.w, G.w, y);
    }
    void Cross(int row) { Text(G.c[4], row, QStringLiteral("×")); }

    // "ﾚ" in the heading face, centred on the box at x (0: no mark).
    void DrawCheckMark(int x, int w, int y) {
        if (x == 0) return;
        C.Font.Name = kCheckGothic;
        C.TextOut(x + w / 2, y, QStringLiteral("ﾚ"));
        C.Font.Name = kCheckMincho;
    }

    std::vector<int> LineNum;

private:
    void HLineSlant(int x1, int y1, int x2, int y2) {
        C.MoveTo(x1, y1);
        C.LineTo(x2, y2);
    }

    TReportEngine& E;
    kv::TCanvas& C;
    const TGrid& G;
};

// The entries the program fills in by itself.
void PrnCheckListPage1(TCheckPage& pg) {
    std::array<int, 3> count{};
    for (int i = 1; i <= LastMessage(); ++i) ++count[static_cast<std::size_t>(EntryGroup(i))];
    pg.Mark(1, count[0] > 0 ? 8 : 0);
    pg.Mark(2, count[1] > 0 ? 8 : 0);
    if (count[1] > 0) pg.Entry(2, 17, QString::number(count[1]));
    pg.Mark(5, count[2] > 0 ? 8 : 0);
    if (count[2] > 0) pg.Entry(5, 17, QString::number(count[2]));
}

void PrnCheckListPage2(TCheckPage& pg) {
    kv::TProfile p;
    if (ReadCheckListProfile) ReadCheckListProfile(p);
    auto real3 = [](float v) {
        QString t;
        RealToStr3(t, v);
        return t;
    };
    pg.Entry(1, 13, real3(p.fTakasa1));
    pg.Entry(2, 13, real3(p.fTakasa2));
    std::array<int, 3> kinds{}; // basement, general, penthouse
    for (int f = 0; f < TopFloor(); ++f) {
        const int k = KaiKind[static_cast<std::size_t>(f)][kKaiKindFloor];
        if (k >= 0 && k <= 2) ++kinds[static_cast<std::size_t>(k)];
    }
    pg.Entry(4, 13, QString::number(kinds[1]));
    pg.Entry(5, 13, QString::number(kinds[0]));
    pg.Entry(6, 13, QString::number(kinds[2]));
    pg.Entry(7, 13, real3(p.fMenseki1));
    pg.Entry(8, 13, real3(p.fMenseki2));
    if (p.nSpanX > 0) pg.Entry(9, 8, QString::number(p.nSpanX));
    if (p.nSpanY > 0) pg.Entry(9, 34, QString::number(p.nSpanY));
    if (p.fSpanX > 0.001f) pg.Entry(10, 8, real3(p.fSpanX));
    if (p.fSpanY > 0.001f) pg.Entry(10, 34, real3(p.fSpanY));
    const int soil = GlobalOpt[kOptGroundType];
    if (soil >= 0 && soil <= 2) pg.Mark(22, 11 * soil + 10);
}

void PrnCheckListPage5(TReportEngine& e, TCheckPage& pg) {
    pg.Entry(10, 2, kv::FormatFloat("%5.2f", GlobalOpt[kOptZoneFactor] / 1000.0).trimmed());
    // The largest storey-shear increase of all floors, at least 1.
    double R = 1;
    for (int f = 0; f <= TopFloor(); ++f)
        for (int item : {10, 11}) R = std::max<double>(R, e.PrnKaiTmp[static_cast<std::size_t>(f)][item]);
    if (R < 1.001) {
        pg.Mark(12);
    } else {
        pg.Mark(13);
        pg.Entry(13, 10, kv::FormatFloat("%6.3f", R).trimmed());
    }
    if (GlobalOpt[kOptPeriod] != 0) {
        pg.Mark(16);
    } else {
        pg.Mark(15);
        pg.Entry(15, 18, kv::FormatFloat("%5.3f", ELoadCoef(0) / 1000.0).trimmed());
    }
    const bool lawAi = GlobalOpt[kOptSeismicForce] == 0;
    pg.Mark(18, lawAi ? 0 : 12);
    if (KaiKind[0][kKaiKindFloor] != 0) {
        pg.Cross(19);
        pg.Cross(21);
    } else if (lawAi) {
        pg.Mark(22);
    }
    if (SnowOpt[kSnowKind] < 1) {
        for (int row : {31, 35, 37}) pg.Cross(row);
    } else {
        const int row = 2 * std::min<int>(SnowOpt[kSnowKind], 2) + 29;
        pg.Mark(row);
        pg.Entry(row, 33, QString::number(SnowOpt[kSnowDepth]));
        if (SnowOpt[kSnowUnitWeight] == 20) {
            pg.Mark(row + 1, 14);
        } else {
            pg.Mark(row + 1, 28);
            pg.Entry(row + 1, 34, QString::number(SnowOpt[kSnowUnitWeight]));
        }
        // The roof-slope factor: the second box when it applies.
        pg.Mark(36, SnowOpt[kSnowRoofSlope] != 0 ? 14 : 0);
        pg.Mark(38);
    }
    int loads = 0;
    for (int f = 0; f <= TopFloor(); ++f)
        loads += e.PrnKaiWrk[static_cast<std::size_t>(f)][5] + e.PrnKaiWrk[static_cast<std::size_t>(f)][6];
    pg.Mark(loads > 0 ? 40 : 39);
}

// The shear increase of walls or wall beams (x 100): 2.0, above or below.
void ShearIncrease(TCheckPage& pg, int row, int value) {
    if (value == 200) {
        pg.Mark(row);
    } else if (value < 200) {
        pg.Mark(row, 31);
        pg.Entry(row, 40, kv::FormatFloat("%4.2f", value / 100.0));
    } else {
        pg.Mark(row, 14);
    }
}

void PrnCheckListPage6(TCheckPage& pg) {
    if (GlobalOpt[kOptSlabGain] == 1) {
        pg.Mark(2);
        pg.Entry(2, 28, QStringLiteral("片側1.5, 両側2.0"));
    } else {
        pg.Mark(3);
    }
    pg.Mark(GlobalOpt[kOptInflection] != 0 ? 6 : 5);
    pg.Mark(7);
    pg.Mark(10);
    ShearIncrease(pg, 13, MatOpt[kMatBeamShearN]);
    ShearIncrease(pg, 15, MatOpt[kMatWallShearN]);
}

const QStringList kPage1Notes = {
    QStringLiteral("*1 構造計算書出力に「適用範囲外」メッセージが無いこと"),
    QStringLiteral("*2 「警告」メッセージの全項目について検討が必要"),
    QStringLiteral("*3 構造図と構造計算書出力の略伏図、略軸組図とが照合されていること"),
    QStringLiteral("*4 構造計画とモデル化との対応について確認されていること"),
    QStringLiteral("*5 別途計算している部分に使用している数値との整合性が確認されていること"),
};

// The body font again after the 8-point pages.
void BodyFont(TReportEngine& e, kv::TCanvas& canvas, int& Tw, int& Th) {
    e.SetPrnFont(canvas, 0, Tw, Th);
    TReportEngine::SetPrnFontName(canvas, 0);
}

} // namespace

int MessageGroup(int code) {
    const int c = CheckMessageClass(code);
    if (c >= 1 && c <= 3) return 0;
    return c == 0 ? 1 : 2;
}

QString CheckTemplatePath(const QString& name) {
    // Beside the program: its file is named KVW2, so the data folder is not.
    return strExeDir + QStringLiteral("KVW2Data/Table/") + name;
}

int PageOutCheckList(TReportEngine& e, kv::TCanvas& canvas, int x0, int Tw, int Th, int LineSpace, int& y) {
    (void)LineSpace;
    const QString plain1 = strWorkBase + QStringLiteral("CHK1.txt");
    const QString plain2 = strWorkBase + QStringLiteral("CHK2.txt");
    canvas.Brush.Style = kv::bsClear;
    const int page = e.PrnDone;

    if (page <= 0) {
        // The cover: title, the building's name and two lines to fill in.
        TReportEngine::SetPrnFontName(canvas, 0);
        canvas.TextOut(x0 + 2 * Tw, y,
                       QStringLiteral("【構造計算チェックリスト】  ") + ProgramVersionLine() +
                           QStringLiteral("  "));
        y += 2 * Th;
        const QString labels[3] = {QStringLiteral("【建築物名称（棟毎）】 : ") + strProjectName,
                                   QStringLiteral("【記入者】             : "),
                                   QStringLiteral("【記入年月日】         : ")};
        canvas.Pen.Style = kv::psSolid;
        canvas.Pen.Width = e.PrnNormalLine;
        canvas.Pen.Color = kv::clBlack;
        for (int k = 0; k < 3; ++k) {
            canvas.TextOut(x0 + 4 * Tw, y, labels[k]);
            HLine(canvas, x0 + 4 * Tw, x0 + 64 * Tw, y + kv::Trunc(1.2 * Th));
            y += (k == 2 ? 5 : 2) * Th;
        }
        int w8 = 0, h8 = 0;
        e.SetPrnFont(canvas, -8, w8, h8);
        QStringList lines;
        const int loaded = LoadCheckTemplate(CheckTemplatePath(QStringLiteral("ChkW0.txt")), plain1, lines);
        if (loaded == 1) {
            for (int i = 1; i < lines.size(); ++i) {
                canvas.TextOut(x0 + 4 * w8, y, lines[i]);
                y += kv::Trunc(1.2 * h8);
            }
        }
        BodyFont(e, canvas, Tw, Th);
        if (loaded != 1) return 1;
        e.PrnDone = 1;
        return -1;
    }
    if (page > kCheckListPages) return 1;

    QStringList list1, list2;
    const QString base = QStringLiteral("ChkW%1-").arg(page);
    if (LoadCheckTemplate(CheckTemplatePath(base + QStringLiteral("1.txt")), plain1, list1) != 1 ||
        LoadCheckTemplate(CheckTemplatePath(base + QStringLiteral("2.txt")), plain2, list2) != 1)
        return 1;
    const int rows = static_cast<int>(std::min(list1.size(), list2.size())) - 1;

    int w8 = 0, h8 = 0;
    e.SetPrnFont(canvas, -8, w8, h8);
    TReportEngine::SetPrnFontName(canvas, 0);
    canvas.Brush.Style = kv::bsClear;
    const TGrid g(x0, w8, h8);
    TCheckPage pg(e, canvas, g);
    const TPageLayout layout = PageLayout(page);
    pg.DrawCheckListFrame(y);
    pg.DrawRows(list1, list2, rows, layout, y);
    pg.DrawFixed(layout);
    switch (page) {
    case 1:
        PrnCheckListPage1(pg);
        for (const QString& note : kPage1Notes) {
            if (y + g.p + g.h > e.PrnBottom) break;
            y += g.p;
            canvas.TextOut(g.c[0], y, note);
        }
        break;
    case 2:
        PrnCheckListPage2(pg);
        break;
    case 5:
        PrnCheckListPage5(e, pg);
        break;
    case 6:
        PrnCheckListPage6(pg);
        break;
    default:
        break;
    }
    BodyFont(e, canvas, Tw, Th);
    ++e.PrnDone;
    return page < kCheckListPages ? -1 : 1;
}

int PrnMessageList(TReportEngine& e, kv::TCanvas& canvas, int x0, int last, int group, int Tw, int Th,
                   int LineSpace, int& y) {
    (void)Th;
    canvas.Brush.Style = kv::bsClear;
    if (last <= 0) {
        canvas.TextOut(x0 + 4 * Tw, y, QStringLiteral("なし"));
        return 1;
    }
    for (int i = e.PrnDone + 1; i <= last && i <= LastMessage(); ++i) {
        if (EntryGroup(i) != group) continue;
        // A line that would reach below the printable area goes to the next
        // page, which starts with it.
        if (y + LineSpace > e.PrnBottom) {
            e.PrnDone = static_cast<int16_t>(i - 1);
            return -1;
        }
        QString text;
        CheckMessageText(i, text);
        canvas.TextOut(x0 + 4 * Tw, y, text);
        y += LineSpace;
    }
    return 1;
}

int PageOutUsage(TReportEngine& e, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0) {
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = e.PrnNormalLine;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    std::array<int, 3> last{};
    for (int i = 1; i <= LastMessage(); ++i) last[static_cast<std::size_t>(EntryGroup(i))] = i;

    if (e.JobID == 0) {
        if (e.PrnDone == 0) {
            e.PrnTitle(canvas, QStringLiteral("3. プログラムの使用状況"), Tw, Th, y, x0, false, 0, 1);
            e.PrnTitle(canvas, QStringLiteral("3.1 チェックリスト"), Tw, Th, y, x0, true, 1, 2);
        }
        const int page = e.PrnDone, top = y;
        if (PageOutCheckList(e, canvas, x0, Tw, Th, LineSpace, y) == 1) {
            e.JobID = 1;
            e.PrnDone = 0;
            // A table page whose template is missing draws nothing: the
            // message lists take this page rather than leave it blank.
            if (page < 1 || y != top) return -1;
        } else {
            // Every check-list page ends the report page; 3.2 begins a new one.
            return -1;
        }
    }
    static const QString kTitles[3] = {QStringLiteral("3.2.1 適用範囲外メッセージの一覧"),
                                       QStringLiteral("3.2.2 警告メッセージの一覧"),
                                       QStringLiteral("3.2.3 注意メッセージの一覧")};
    while (e.JobID >= 1 && e.JobID <= 3) {
        const int group = e.JobID - 1;
        if (e.PrnDone == 0) {
            if (e.JobID == 1)
                e.PrnTitle(canvas, QStringLiteral("3.2 メッセージ一覧"), Tw, Th, y, x0, true, 0, 2);
            else
                y += 2 * Th;
            e.PrnTitle(canvas, kTitles[group], Tw, Th, y, x0, true, 1, 3);
        }
        if (PrnMessageList(e, canvas, x0, last[static_cast<std::size_t>(group)], group, Tw, Th, LineSpace,
                           y) == -1)
            return -1;
        ++e.JobID;
        e.PrnDone = 0;
        if (e.PrnBottom < y + 7 * LineSpace) return -1;
    }
    if (e.PrnDone == 0) {
        y += 2 * Th;
        e.PrnTitle(canvas, QStringLiteral("3.3 特別な調査又は研究の結果による場合"), Tw, Th, y, x0, true, 1,
                   2);
    }
    return PageOutComment(e, canvas, kCommentSpecialStudy, Tw, Th, LineSpace, y, x0);
}

} // namespace kvw2
