// The report comments: the wrapped copy of the comment file with its index,
// the printing of one section, and the names of bar sizes and grades that
// the member lists and check pages print.
#include "common/CommentLines.h"
#include "model/Globals.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/PrintForm.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kv6 {

const QStringList& TPrintForm::CommentMarkers() {
    static const QStringList markers{
        QStringLiteral("// 2.1.1 構造設計方針"),
        QStringLiteral("// 2.2.1 構造計算方針"),
        QStringLiteral("// 2.2.2 使用プログラムその他"),
        QStringLiteral("// 大臣認定材料の認定番号"),
        QStringLiteral("// 2.4 特別な調査又は研究の結果による場合"),
        QStringLiteral("// 3.3 特別な調査又は研究の結果による場合"),
        QStringLiteral("// 11.1.1 構造計算方針"),
        QStringLiteral("// 11.1.2 部材の設計方針"),
        QStringLiteral("// 12.1 基礎・杭"),
        QStringLiteral("// 12.2 地盤"),
        QStringLiteral("// 13.1 その他の部材"),
        QStringLiteral("// 14 総合所見"),
    };
    return markers;
}

namespace {

[[noreturn]] void RaiseIO(int code, const QString& file, const QString& detail) {
    throw kv::EInOutError(code, detail, file);
}

QByteArray ReadWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) RaiseIO(kv::ioReadError, path, f.errorString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) RaiseIO(kv::ioReadError, path, f.errorString());
    return bytes;
}

} // namespace

void TPrintForm::ReadPrnComment() {
    for (auto& s : nPrnComment) s = {0, 0};
    nCommentLines = 0;
    if (nHasComment == 0 || !QFileInfo(strCommentFile).isFile()) return;
    // The comment file is only read: the comment editor owns it.
    const kv::TWrappedComments w =
        kv::WrapCommentLines(kv::SplitTextLines(ReadWhole(strCommentFile)), CommentMarkers());
    QByteArray out;
    for (const QByteArray& line : w.Lines) out += line + "\r\n";
    QSaveFile f(strCommentSave);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        RaiseIO(kv::ioWriteError, strCommentSave, f.errorString());
    // The index holds 16-bit line numbers: a section beyond them is left out.
    for (int s = 0; s < 12 && s < static_cast<int>(w.Section.size()); ++s)
        if (w.Section[s].First + w.Section[s].Count - 1 <= 32767)
            nPrnComment[s] = {static_cast<int16_t>(w.Section[s].First),
                              static_cast<int16_t>(w.Section[s].Count)};
    nCommentLines = static_cast<int32_t>(w.Lines.size());
}

int TPrintForm::PageOutComment(kv::TCanvas& canvas, int nSection, int x0, int& y0, int LineSpace, int Th,
                               int Tw) {
    const bool known = nSection >= 0 && nSection < 12;
    const int first = known ? nPrnComment[nSection][0] : 0;
    const int count = known ? nPrnComment[nSection][1] : 0;
    if (nCommentLines > 0 && first > 0 && count > 0) {
        const QList<QByteArray> lines = kv::SplitTextLines(ReadWhole(strCommentSave));
        if (first - 1 + count > lines.size())
            RaiseIO(kv::ioReadError, strCommentSave, QStringLiteral("comment copy shorter than its index"));
        canvas.Brush.Style = kv::bsClear;
        for (int i = 1; i <= count; ++i) {
            if (i <= PrnDone) continue;
            if (y0 + 2 * LineSpace > PrnBottom) {
                PrnDone = static_cast<int16_t>(i - 1);
                return -1;
            }
            y0 += LineSpace;
            canvas.TextOut(x0 + 4 * Tw, y0, kv::FromAnsi(lines[first - 2 + i]));
        }
        y0 += 2 * Th;
        return 1;
    }
    // No comment: five grey rules to write on, fewer near the page bottom.
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Width = PrnNormalLine;
    canvas.Pen.Color = GrayColor;
    y0 += 2 * Th;
    for (int n = 0; n < 5; ++n) {
        canvas.MoveTo(x0 + 4 * Tw, y0);
        canvas.LineTo(PrnRight, y0);
        y0 += 2 * Th;
        if (y0 > PrnBottom) break;
    }
    canvas.Pen.Color = kv::clBlack;
    return 1;
}

// ---------------------------------------------------------------------------
// Bar sizes and grades
// ---------------------------------------------------------------------------

namespace {

const QStringList& DeformedBars() {
    static const QStringList t{"D10", "D13", "D16", "D19", "D22", "D25",
                               "D29", "D32", "D35", "D38", "D41", "高強度"};
    return t;
}
const QStringList& RoundBars() {
    static const QStringList t{"R9", "R13", "R16", "R19", "R22", "R25", "R28", "R32", "R35", "R38", "R41"};
    return t;
}
const QStringList& GradeNames() {
    static const QStringList t{"SD295",  "SD345", "SD390", "SD490", "SR235", "SR295",  "SS400",
                               "SN400",  "SM490", "SN490", "SM520", "SA440", "BCP235", "BCP325",
                               "BCR295", "M12",   "M16",   "M20",   "M22",   "M24"};
    return t;
}
const QStringList& WallBars() {
    static const QStringList t{"D10", "D10D13", "D13", "D13D16", "D16", "D16D19", "D19", "D22", "D25",
                               "R9",  "R9R13",  "R13", "R13R16", "R16", "R16R19", "R19", "R22", "R25"};
    return t;
}

QString At(const QStringList& table, int i) {
    return i >= 0 && i < table.size() ? table[i] : QString();
}

// The grade name of bar size i in the member's grade table.
QString GradeOf(std::span<const int16_t> grades, int i) {
    if (i < 0 || i >= static_cast<int>(grades.size())) return {};
    return At(GradeNames(), grades[static_cast<std::size_t>(i)]);
}

// Round bars: MatOpt item 101 chooses their grades.
int RoundGrades() {
    return MatOpt[101];
}

} // namespace

void TPrintForm::GetBarName(int nRound, int nBar, QString& S) {
    S = nRound != 0 ? At(RoundBars(), nBar) : At(DeformedBars(), nBar);
}

void TPrintForm::GetHoopBarName(int nRound, int nBar, QString& S) {
    if (nBar >= 11) {
        const int h = nBar - 11;
        S = h < static_cast<int>(HiBarMatList.size()) ? HiBarMatList[static_cast<std::size_t>(h)].Name
                                                      : QString();
        return;
    }
    GetBarName(nRound, nBar, S);
}

void TPrintForm::GetWallBarName(int nKind, QString& S) {
    S = nKind >= 0 && nKind <= 8 ? At(WallBars(), MatOpt[100] == 0 ? nKind : nKind + 9) : QString();
}

void TPrintForm::GetMainBarMat(int nRound, int nBar, QString& S, std::span<const int16_t> Grades) {
    if (nRound == 0)
        S = GradeOf(Grades, nBar);
    else
        S = RoundGrades() == 1 ? QStringLiteral("SR235") : QStringLiteral("SR295");
}

void TPrintForm::GetHoopBarMat(int nRound, int nBar, QString& S, std::span<const int16_t> Grades) {
    if (nBar >= 11)
        S = QStringLiteral("高強度筋");
    else if (nRound == 0)
        S = GradeOf(Grades, nBar);
    else
        S = RoundGrades() >= 2 ? QStringLiteral("SR295") : QStringLiteral("SR235");
}

void TPrintForm::GetWallBarMat(int nBar1, int nBar2, QString& S, std::span<const int16_t> Grades) {
    if (MatOpt[100] != 0) {
        S = RoundGrades() >= 2 ? QStringLiteral("SR295") : QStringLiteral("SR235");
        return;
    }
    const bool ok1 = nBar1 >= 0 && nBar1 < static_cast<int>(Grades.size());
    const bool ok2 = nBar2 >= 0 && nBar2 < static_cast<int>(Grades.size());
    const QString g1 = GradeOf(Grades, nBar1);
    if (!ok2 || (ok1 && Grades[static_cast<std::size_t>(nBar1)] == Grades[static_cast<std::size_t>(nBar2)])) {
        S = g1;
        return;
    }
    const QString g2 = GradeOf(Grades, nBar2);
    S = g1.isEmpty() ? g2 : g2.isEmpty() ? g1 : g1 + QStringLiteral(" ") + g2;
}

} // namespace kv6
