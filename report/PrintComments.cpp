// The report comments: the wrapped copy of the comment file with its index,
// the printing of one section, and the names of bar sizes and grades that
// the member lists and check pages print.
#include "common/ReportText.h"
#include "model/Globals.h"
#include "report/PrintForm.h"

#include <QFileInfo>

namespace kv6 {

const QStringList& TPrintForm::CommentMarkers() {
    return kv::ReportCommentMarkers();
}

void TPrintForm::ReadPrnComment() {
    // The index is cleared before the file is looked for, so that without a comment file no
    // section keeps lines from an earlier read. WriteCommentCopy then fills it, which is why this
    // has to run before PageOutComment.
    for (auto& s : nPrnComment) s = {0, 0};
    nCommentLines = 0;
    if (nHasComment == 0 || !QFileInfo(strCommentFile).isFile()) return;
    nCommentLines = kv::WriteCommentCopy(strCommentFile, strCommentSave, nPrnComment);
}

int TPrintForm::PageOutComment(kv::TCanvas& canvas, int nSection, int x0, int& y0, int LineSpace, int Th,
                               int Tw) {
    // An unknown section, or a report without comment lines, is passed on as an empty range
    // instead of returning early, so PrintCommentSection still decides the result and the handling
    // of y0.
    const bool known = nSection >= 0 && nSection < 12 && nCommentLines > 0;
    const int first = known ? nPrnComment[nSection][0] : 0;
    const int count = known ? nPrnComment[nSection][1] : 0;
    return kv::PrintCommentSection(canvas, strCommentSave, first, count, PrnDone,
                                   {PrnBottom, PrnRight, PrnNormalLine, GrayColor}, x0, y0, LineSpace, Th,
                                   Tw);
}

// ---------------------------------------------------------------------------
// Bar sizes and grades
// ---------------------------------------------------------------------------

namespace {

// The position in the list is the bar size number, so the order must stay. Index 11, the last one,
// is also where GetHoopBarName and GetHoopBarMat begin to treat a size as high-strength.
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
    // Indexed by the grade numbers stored in the members' grade tables; an entry inserted in the
    // middle would rename every grade after it.
    static const QStringList t{"SD295",  "SD345", "SD390", "SD490", "SR235", "SR295",  "SS400",
                               "SN400",  "SM490", "SN490", "SM520", "SA440", "BCP235", "BCP325",
                               "BCR295", "M12",   "M16",   "M20",   "M22",   "M24"};
    return t;
}
const QStringList& WallBars() {
    // Two halves of nine in the same order: deformed kinds at 0-8, their round counterparts nine
    // places later.
    static const QStringList t{"D10", "D10D13", "D13", "D13D16", "D16", "D16D19", "D19", "D22", "D25",
                               "R9",  "R9R13",  "R13", "R13R16", "R16", "R16R19", "R19", "R22", "R25"};
    return t;
}

// Gives an empty name for an index outside the table, which lets the callers pass stored numbers
// unchecked.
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
    return MatOpt[kMatRoundBarGrade];
}

} // namespace

void TPrintForm::GetBarName(int nRound, int nBar, QString& S) {
    S = nRound != 0 ? At(RoundBars(), nBar) : At(DeformedBars(), nBar);
}

void TPrintForm::GetHoopBarName(int nRound, int nBar, QString& S) {
    // Tested before nRound, so the round flag has no effect here. Size 11 is the first entry of
    // HiBarMatList, 13 the third.
    if (nBar >= 11) {
        const int h = nBar - 11;
        S = h < static_cast<int>(HiBarMatList.size()) ? HiBarMatList[static_cast<std::size_t>(h)].Name
                                                      : QString();
        return;
    }
    GetBarName(nRound, nBar, S);
}

void TPrintForm::GetWallBarName(int nKind, QString& S) {
    // The range is tested before the shift by nine; otherwise kind 9 would pass At and print a
    // round bar name. Kind 3 gives D13D16, or R13R16 with round bars.
    S = nKind >= 0 && nKind <= 8 ? At(WallBars(), MatOpt[kMatRoundSlabBars] == 0 ? nKind : nKind + 9) : QString();
}

void TPrintForm::GetMainBarMat(int nRound, int nBar, QString& S, std::span<const int16_t> Grades) {
    if (nRound == 0)
        S = GradeOf(Grades, nBar);
    else
        S = RoundGrades() == 1 ? QStringLiteral("SR235") : QStringLiteral("SR295");
}

void TPrintForm::GetHoopBarMat(int nRound, int nBar, QString& S, std::span<const int16_t> Grades) {
    // High-strength sizes are caught first and get one general word, without reading Grades.
    if (nBar >= 11)
        S = QStringLiteral("高強度筋");
    else if (nRound == 0)
        S = GradeOf(Grades, nBar);
    else
        S = RoundGrades() >= 2 ? QStringLiteral("SR295") : QStringLiteral("SR235");
}

void TPrintForm::GetWallBarMat(int nBar1, int nBar2, QString& S, std::span<const int16_t> Grades) {
    // With round bars a single grade holds for the whole wall, so neither the sizes nor Grades are
    // used.
    if (MatOpt[kMatRoundSlabBars] != 0) {
        S = RoundGrades() >= 2 ? QStringLiteral("SR295") : QStringLiteral("SR235");
        return;
    }
    const bool ok1 = nBar1 >= 0 && nBar1 < static_cast<int>(Grades.size());
    const bool ok2 = nBar2 >= 0 && nBar2 < static_cast<int>(Grades.size());
    const QString g1 = GradeOf(Grades, nBar1);
    // One name is enough when the second size lies outside Grades or both sizes share a grade
    // number. Grade numbers 0 and 0 give "SD295", 0 and 1 give "SD295 SD345".
    if (!ok2 || (ok1 && Grades[static_cast<std::size_t>(nBar1)] == Grades[static_cast<std::size_t>(nBar2)])) {
        S = g1;
        return;
    }
    const QString g2 = GradeOf(Grades, nBar2);
    // An empty name drops out together with the blank, for instance when only the first size lies
    // outside Grades.
    S = g1.isEmpty() ? g2 : g2.isEmpty() ? g1 : g1 + QStringLiteral(" ") + g2;
}

} // namespace kv6
