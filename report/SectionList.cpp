// The list driver of the floor-by-floor lists and the table form of the
// column and girder section lists (chapter 1.4).
#include "report/SectionList.h"

#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/WallGirders.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheck.h"

#include <algorithm>
#include <optional>

namespace kv6 {

// Runs the floor-by-floor list jobs and prints the table rows of the column and girder lists. The
// lambdas registered here send their job number to PageOutSectionList, which prints titles and
// column heads, then loads one floor at a time and hands it to the row writer chosen for the job.
// Progress lives in the form: JobID holds the floor to resume at and PrnDone the number of entries
// already printed on it. A return of -1 means the page is full and the same job must be called
// again with both values kept; 1 means the list is finished. Row writers rely on the driver having
// loaded the floor and, for jobs 6 and 7, filled SortName.
void TPrintForm::RegisterSectionListWriters() {
    // Job 23 reaches the driver through the load chapter's writer.
    for (int j : {4, 6, 7, 9, 11, 37, 38})
        JobWriters[static_cast<std::size_t>(j)] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th,
                                                         int Tw) {
            return PageOutSectionList(*this, job, c, x0, y0, L, Th, Tw);
        };
}

namespace sectionlist {

namespace {

// Gives the section number carried by a list entry, or nothing when the entry has no number or it
// falls outside 0 to highest. The separate test against kListCount keeps the index inside the
// array even if the stored highest number is too large.
std::optional<int> SlListNumberOf(const QString& entry, int highest) {
    const auto n = kv::TryListEntryNumber(entry);
    if (!n || *n < 0 || *n > highest || *n >= kListCount) return std::nullopt;
    return n;
}

} // namespace

// The upper bound is inclusive: nColumnList is itself a valid index, so the test is > and not >=.
// Callers must handle nullptr, which stands for a number outside the list.
const TColumnSection* ColumnSectionAt(int section) {
    if (section < 0 || section > nColumnList || section >= kListCount) return nullptr;
    return &ColumnList[static_cast<std::size_t>(section)];
}

const TBeamSection* BeamSectionAt(int section) {
    if (section < 0 || section > nBeamList || section >= kListCount) return nullptr;
    return &BeamList[static_cast<std::size_t>(section)];
}

const TColumnSection* ColumnSectionOf(const QString& entry) {
    const auto n = SlListNumberOf(entry, nColumnList);
    return n ? ColumnSectionAt(*n) : nullptr;
}

const TBeamSection* BeamSectionOf(const QString& entry) {
    const auto n = SlListNumberOf(entry, nBeamList);
    return n ? BeamSectionAt(*n) : nullptr;
}

// An entry whose section cannot be resolved is not left out, so the girder list still prints its
// name.
bool BeamLeftOut(const QString& entry) {
    const TBeamSection* s = BeamSectionOf(entry);
    return s && (*s)[22] >= 1;
}

// Floor names sit in JikuKaiName after an offset of kFloorNameBase. A floor index out of range
// gives an empty string.
QString FloorName(int f) {
    if (f < 0 || f >= kMaxFloor) return {};
    return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)];
}

QString BoltName(int index) {
    static const char* const names[5] = {"M12", "M16", "M20", "M22", "M24"};
    return index >= 0 && index < 5 ? QString::fromLatin1(names[index]) : QString();
}

// Sorts without regard to case and settles ties with a case-sensitive comparison, so names
// differing only in case still get a fixed order. The order must be repeatable because PrnDone
// counts positions in it, and the driver sorts again when a floor is resumed on a new page.
QStringList SortedNames(const QStringList& names) {
    QStringList s = names;
    std::stable_sort(s.begin(), s.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return s;
}

} // namespace sectionlist

using namespace sectionlist;

namespace {

// The inventory column of a list job and its last floor (top - 1 for the
// storey lists, top for the floor lists); -1 for a job that is no list.
struct TListJob {
    // Second index into PrnKaiWrk, whose first index is the floor; the value found there is the
    // number of entries to print.
    int Column;
    // True when the list stops one floor below the top.
    bool Storeys;
};

std::optional<TListJob> ListJobOf(int nJob) {
    switch (nJob) {
    case 4: return TListJob{11, true};
    case 6: return TListJob{0, true};
    case 7: return TListJob{1, false};
    case 9: return TListJob{3, true};
    case 11: return TListJob{4, true};
    case 23: return TListJob{2, false};
    case 37: return TListJob{8, false};
    case 38: return TListJob{9, false};
    default: return std::nullopt;
    }
}

// The row writer of a job; nullptr for a list whose rows are not printed by
// this chapter.
TSectionRows RowWriterOf(int nJob) {
    switch (nJob) {
    case 4: return &PageOutColumnAngles;
    // Jobs 6 and 7 have two forms. bShapeList must not change between the pages of one job, since
    // it also decides whether ListColumnHeads prints the table heads.
    case 6: return bShapeList ? &PageOutColumnShapes : &PageOutColumnRows;
    case 7: return bShapeList ? &PageOutBeamShapes : &PageOutBeamRows;
    case 9: return &PageOutWallRows;
    case 11: return &PageOutBraceRows;
    case 23: return &PageOutMemberLoadRows;
    case 37: return &PageOutSupportSprings;
    case 38: return &PageOutEndSprings;
    default: return nullptr;
    }
}

// The girder list's last phase, past every floor index.
constexpr int kWallGirderPhase = kMaxFloor + 1;

// The RC and SRC girders left out beside the shear walls, once the section
// design has run.
QStringList WallGirderNames() {
    // Without section design results the list is empty, and the driver then skips the closing
    // phase of the girder list.
    if (!bRsltMat) return {};
    return WallGirdersNotDesigned(0) + WallGirdersNotDesigned(2);
}

// Prints the closing girder names and clears JobID only on a positive result. Otherwise JobID
// stays at kWallGirderPhase, so the next call comes straight back here instead of starting the
// floors again.
int WallGirderTail(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw) {
    const int r = kentei::WallGirderLines(form, canvas, x0, y0, LineSpace, Tw, WallGirderNames());
    if (r > 0) form.JobID = 0;
    return r;
}

void ListHeadings(TPrintForm& form, int nJob, kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw) {
    // The table's flags are (contents page, normal report, level).
    auto title = [&](const char* text, int nPage, int nNormal, int nLevel) {
        // PrnTitle takes the level first and the contents page flag last, the reverse of the order
        // in which the calls below give them.
        form.PrnTitle(canvas, QString::fromUtf8(text), nLevel, nNormal, nPage, x0, y0, Th, Tw);
    };
    switch (nJob) {
    case 4: title("柱主軸の回転角", 0, 1, 0); break;
    case 6:
        title("1.4 断面リスト", 0, 0, 2);
        title("1.4.1 断面リスト", 1, 0, 3);
        title("柱リスト", 0, 1, 0);
        break;
    case 7: title("大梁リスト", 0, 1, 0); break;
    case 9: title("壁リスト", 0, 1, 0); break;
    case 11: title("ブレースリスト", 0, 1, 0); break;
    case 23: title("追加部材荷重リスト", 0, 1, 0); break;
    case 37: title("6.1.4 支点条件", 1, 1, 3); break;
    case 38: title("6.1.5 部材接合個別入力条件", 1, 1, 3); break;
    default: break;
    }
}

void ListColumnHeads(int nJob, kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw) {
    auto at = [&](int column, const char* text, int y) {
        canvas.TextOut(x0 + column * Tw, y, QString::fromUtf8(text));
    };
    switch (nJob) {
    case 4:
        at(4, "階", y0), at(9, "通り-軸", y0), at(19, "柱主軸の回転角(゜)", y0);
        break;
    case 6:
        // The shape form has no table columns, so no heads are printed and y0 stays where it is.
        if (bShapeList) break;
        at(4, "階", y0), at(9, "符号", y0), at(21, "種別", y0), at(27, "形状", y0), at(37, "断面寸法", y0);
        break;
    case 7:
        if (bShapeList) break;
        at(4, "階", y0), at(9, "符号", y0), at(21, "種別", y0), at(27, "断面寸法", y0);
        break;
    case 9:
        at(4, "階", y0), at(9, "通り-軸", y0), at(19, "壁厚", y0), at(25, "仕上重量", y0), at(35, "開口ﾀｲﾌﾟ", y0);
        at(45, "開口ﾊﾟﾗﾒｰﾀ A-B-C-D", y0), at(85, "壁ｽﾘｯﾄ", y0);
        // The wall heads take two lines, the units standing under their columns. y0 moves down
        // here so that the rows start below the second line.
        y0 += static_cast<int>(1.2 * Th);
        at(19, "(mm)", y0), at(25, "(N/m2)", y0), at(45, "(mm)", y0);
        break;
    case 11:
        at(4, "階", y0), at(9, "通り-軸", y0), at(19, "形式", y0);
        at(37, "断面積(cm2) 断面積    断面積   i(cm)    倍率", y0);
        // The upper half of the two-line brace head goes one text height above y0. There is room
        // because the driver has moved down by 2 * Th just before.
        at(49, "引張用    圧縮用            座屈長", y0 - Th);
        break;
    case 37:
        at(4, "階", y0), at(9, "軸  - 軸", y0), at(21, "バネの種類", y0);
        at(33, "バネの剛性(1E+7N/mmまたは1E+6N･m/rad)", y0);
        break;
    case 38:
        at(4, "階", y0), at(9, "部材", y0), at(15, "通り-軸", y0), at(25, "X方向に関する位置と剛性", y0);
        at(51, "Y方向に関する位置と剛性(1E+6N･m/rad)", y0);
        break;
    default: break;
    }
}

} // namespace

// Prints as much of the list as fits and returns 1 when done or -1 when the page is full. A job
// that is not a list returns 1 at once, so the caller does not wait for further pages.
int PageOutSectionList(TPrintForm& form, int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th,
                       int Tw) {
    const auto job = ListJobOf(nJob);
    if (!job) return 1;
    canvas.Brush.Style = kv::bsClear;
    // Both counters at zero mark the start of the job. Titles and legend belong there, while the
    // column heads further down are printed again on continuation pages.
    if (form.JobID == 0 && form.PrnDone == 0) {
        ListHeadings(form, nJob, canvas, x0, y0, Th, Tw);
        // With no data for the two spring jobs, a single sentence replaces the table and the job
        // ends without legend or heads.
        if ((nJob == 37 || nJob == 38) && form.nPrnJob[static_cast<std::size_t>(nJob)][0] == 0) {
            canvas.Brush.Style = kv::bsClear;
            canvas.TextOut(x0 + 6 * Tw, y0,
                           nJob == 37 ? QStringLiteral("支点バネのデータは存在しない")
                                      : QStringLiteral("部材端の回転バネのデータは存在しない"));
            return 1;
        }
        form.PrnLegend(canvas, nJob, x0, y0, Th, Tw);
    }
    canvas.Brush.Style = kv::bsClear;
    y0 += 2 * Th;
    // The girder list ends with the girders the section design leaves out
    // beside the shear walls (JobID kWallGirderPhase, PrnDone the names
    // printed), once the frames carry the marks of the stress stage.
    if (nJob == 7 && form.JobID == kWallGirderPhase) return WallGirderTail(form, canvas, x0, y0, LineSpace, Tw);
    ListColumnHeads(nJob, canvas, x0, y0, Th, Tw);

    const TSectionRows rows = RowWriterOf(nJob);
    if (!rows) return 1;
    // A top of -1 leaves the loop below with nothing to do, and the upper limit keeps f inside the
    // floor arrays. With a top of 5, storey lists end at floor 4 and floor lists at floor 5.
    const int top = std::clamp<int>(JikuKaiNum[2], -1, kMaxFloor - 1);
    const int last = job->Storeys ? top - 1 : top;
    // Starts at the floor stored when the last page filled up; floors before it are already
    // complete.
    for (int f = std::max<int>(form.JobID, 0); f <= last; ++f) {
        const int count = form.PrnKaiWrk[static_cast<std::size_t>(f)][static_cast<std::size_t>(job->Column)];
        if (count == 0) continue;
        // The floor must be loaded before the names are sorted, because SortName is built from the
        // ColumnName or BeamName of the current floor.
        LoadFloor(f, 1);
        if (nJob == 6) form.SortName = SortedNames(ColumnName);
        if (nJob == 7) form.SortName = SortedNames(BeamName);
        if (rows(form, canvas, f, x0, y0, LineSpace, Th, Tw, count) == -1) {
            // Only the floor is stored here. The table row writers have already set PrnDone to the
            // entries finished on it, and it must survive until the next call.
            form.JobID = static_cast<int16_t>(f);
            return -1;
        }
        // The count belongs to one floor only; left standing, it would make the next floor skip
        // its first entries.
        form.PrnDone = 0;
    }
    if (nJob == 7 && !WallGirderNames().isEmpty()) {
        form.JobID = kWallGirderPhase;
        form.PrnDone = 0;
        y0 += 2 * Th;
        // The phase is stored before this test, so when fewer than three line pitches remain, the
        // next page goes directly to the wall girders.
        if (y0 + 3 * LineSpace > form.PrnBottom) return -1;
        return WallGirderTail(form, canvas, x0, y0, LineSpace, Tw);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Table form of the column and girder lists
// ---------------------------------------------------------------------------

namespace {

QString SlTenths(int v) {
    return TCellGrid::DimText(v);
}

// The rows of a table entry use `lines` text lines below the row's line
// pitch; the page is full when the entry's rows would pass the printable
// bottom, and at the latest when fewer than `pitches` line pitches remain.
bool TableRowFull(const TPrintForm& form, int y0, int LineSpace, int Th, int pitches, int lines) {
    // The larger of the two needs decides. With LineSpace 30, Th 15 and 3 pitches, an entry of 5
    // lines needs max(90, 30 + 75) = 105, while one of 3 lines needs max(90, 75) = 90. An exact
    // fit still counts as fitting.
    return form.PrnBottom < y0 + pitches * LineSpace || form.PrnBottom < y0 + LineSpace + lines * Th;
}

QString ColumnBarText(int n, const TColumnSection& s) {
    QString name;
    TPrintForm::GetBarName(MatOpt[kMatRoundColumnBars], s[8], name);
    return QString::asprintf("%2d", n) + QLatin1Char('-') + name;
}

// One number holds both count and spacing: 2100 gives 2100 / 1000 = 2 bars and 2100 % 1000 = 100,
// printed as " 2-", the bar name and "@100". An empty name becomes three blanks to keep its place
// in the text.
QString ColumnHoopText(int v, const TColumnSection& s) {
    QString name;
    TPrintForm::GetHoopBarName(MatOpt[kMatRoundHoops], s[9], name);
    if (name.isEmpty()) name = QStringLiteral("   ");
    return QString::asprintf("%2d", v / 1000) + QLatin1Char('-') + name + QLatin1Char('@') +
           QString::number(v % 1000);
}

// Kind 0 prints a dash, 1 an H and any other value a T. The four sizes from index first on are
// printed whatever their value, unlike in SteelSizeText.
QString SrcSteelText(int kind, const TColumnSection& s, int first) {
    if (kind == 0) return QStringLiteral("-");
    QString t = kind == 1 ? QStringLiteral("H-") : QStringLiteral("T-");
    for (int k = 0; k < 4; ++k) {
        if (k > 0) t += QLatin1Char('x');
        t += SlTenths(s[static_cast<std::size_t>(first + k)]);
    }
    return t;
}

// "H-" + the first size, then "x" + each further size while it is above 0.
template <class S> QString SteelSizeText(const S& s, int first, int count) {
    QString t = QStringLiteral("H-") + SlTenths(s[static_cast<std::size_t>(first)]);
    for (int k = 1; k < count; ++k) {
        const int v = s[static_cast<std::size_t>(first + k)];
        // The first size that is zero or negative ends the text, even if a later one is positive.
        if (v <= 0) break;
        t += QLatin1Char('x') + SlTenths(v);
    }
    return t;
}

// The stored lengths are hundredths of the printed unit: 125 appears as 1.25.
QString TableSpliceText(int left, int right) {
    return QStringLiteral("継手長 ") + QString::asprintf("%5.2f", left / 100.0) + QStringLiteral(" -") +
           QString::asprintf("%5.2f", right / 100.0);
}

} // namespace

// Prints the columns of one floor from SortName, continuing after the first PrnDone entries. y0 is
// left on the last text line of an entry, and the next entry adds LineSpace to it before printing.
int PageOutColumnRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                      int count) {
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    bool first = true;
    // SortName may hold fewer names than count, and the smaller number keeps the index below
    // valid.
    const int n = std::min<int>(count, static_cast<int>(form.SortName.size()));
    for (int k = 1; k <= n; ++k) {
        if (k <= form.PrnDone) continue;
        const QString& entry = form.SortName[k - 1];
        const TColumnSection* sec = ColumnSectionOf(entry);
        // SRC columns need two more lines than RC for the steel in the X and Y directions. S
        // columns and unresolved entries reserve three lines although they print one.
        const int lines = sec && (*sec)[0] == 2 ? 5 : 3;
        if (TableRowFull(form, y0, LineSpace, Th, 3, lines)) {
            // The test comes before anything of entry k is drawn, so an entry is never split and k
            // - 1 entries are complete.
            form.PrnDone = static_cast<int16_t>(k - 1);
            return -1;
        }
        y0 += LineSpace;
        // The floor name goes beside the first row of each call, so it appears again when a floor
        // continues on a new page.
        if (first) at(4, FloorName(f));
        first = false;
        at(9, kv::ListEntryName(entry));
        // An entry without a section shows only its name, yet it still counts towards PrnDone.
        if (!sec) continue;
        const TColumnSection& s = *sec;
        if (s[0] == 1) {
            at(22, QStringLiteral("S"));
            static const char* const shapes[4] = {"H(X強軸)", "H(Y強軸)", "角形鋼管", "円形鋼管"};
            if (s[1] >= 0 && s[1] <= 3) at(27, QString::fromUtf8(shapes[s[1]]));
            QString size = SlTenths(s[2]);
            // Here a negative value ends the sizes and a zero is printed, whereas SteelSizeText
            // stops at zero too.
            for (int i = 3; i <= 6 && s[static_cast<std::size_t>(i)] >= 0; ++i)
                size += QLatin1Char('x') + SlTenths(s[static_cast<std::size_t>(i)]);
            // The note on concrete filling is limited to shapes above 1, the box and round tubes;
            // the flag is ignored for H shapes.
            if (s[1] > 1 && s[7] == 1) size += QStringLiteral("（ｺﾝｸﾘｰﾄ充填あり）");
            at(37, size);
            continue;
        }
        if (s[0] != 0 && s[0] != 2) continue;
        at(22, s[0] == 0 ? QStringLiteral("RC") : QStringLiteral("SRC"));
        QString topLine = QStringLiteral("柱頭  ");
        QString bottomLine = QStringLiteral("柱脚  ");
        const QString same = QStringLiteral(" 柱頭に同じ");
        const QString gap = QStringLiteral("     ");
        // A round column has one size and one bar count for each end, from s[12] and s[15]. A
        // rectangular one has a count for each direction: s[10] and s[11] at the top, s[13] and
        // s[14] at the bottom.
        if (s[1] != 0) {
            at(27, QStringLiteral("円形"));
            at(37, QString::number(s[2]));
            at(47, QStringLiteral("X方向-Y方向"));
            topLine += ColumnBarText(s[12], s);
            bottomLine += s[18] == 1 ? same : ColumnBarText(s[15], s);
        } else {
            at(27, QStringLiteral("長方形"));
            at(37, QString::number(s[2]) + QLatin1Char('x') + QString::number(s[3]));
            at(49, QStringLiteral("X方向-Y方向"));
            topLine += ColumnBarText(s[10], s) + gap + ColumnBarText(s[11], s);
            bottomLine += s[18] == 1 ? same : ColumnBarText(s[13], s) + gap + ColumnBarText(s[14], s);
        }
        const QString hoopLine = QStringLiteral("HOOP  ") + ColumnHoopText(s[16], s) + QLatin1Char(' ') +
                                 ColumnHoopText(s[17], s);
        at(62, topLine);
        y0 += Th;
        at(62, bottomLine);
        y0 += Th;
        at(62, hoopLine);
        if (s[0] == 2) {
            y0 += Th;
            at(49, QStringLiteral("X方向鉄骨"));
            // The X steel has its kind in s[25] and sizes in s[27] to s[30]; the Y steel has its
            // kind in s[26] and sizes in s[31] to s[34].
            at(62, SrcSteelText(s[25], s, 27));
            y0 += Th;
            at(49, QStringLiteral("Y方向鉄骨"));
            at(62, SrcSteelText(s[26], s, 31));
        }
    }
    return 1;
}

// Prints the girders of one floor like the column writer, but walks SortName with its own counter
// because some entries are passed over. PrnDone and count both refer to that counter, not to
// positions in SortName.
int PageOutBeamRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                    int count) {
    canvas.Brush.Style = kv::bsClear;
    auto at = [&](int column, const QString& text) { canvas.TextOut(x0 + column * Tw, y0, text); };
    bool first = true;
    int k = 0; // number of the entry among those printed in the list
    for (const QString& entry : form.SortName) {
        if (k >= count) break;
        // This must come before ++k. If left-out girders were counted, the list would stop before
        // all printable entries were reached.
        if (BeamLeftOut(entry)) continue;
        ++k;
        if (k <= form.PrnDone) continue;
        const TBeamSection* sec = BeamSectionOf(entry);
        // Lines reserved: 1 for an unresolved entry, 2 for S, 6 for SRC and 3 for the rest. They
        // must follow the number of y0 steps below when rows are added.
        const int lines = !sec ? 1 : (*sec)[0] == 1 ? 2 : (*sec)[0] == 2 ? 6 : 3;
        if (TableRowFull(form, y0, LineSpace, Th, 5, lines)) {
            form.PrnDone = static_cast<int16_t>(k - 1);
            return -1;
        }
        y0 += LineSpace;
        if (first) at(4, FloorName(f));
        first = false;
        at(9, kv::ListEntryName(entry));
        if (!sec) continue;
        const TBeamSection& s = *sec;
        if (s[0] == 1) {
            const QString end = SteelSizeText(s, 2, 5);
            // For S girders a 1 in s[18] means the centre repeats the end section. For RC and SRC
            // the same field selects the bar arrangement instead.
            const QString centre = s[18] == 1 ? end : SteelSizeText(s, 9, 5);
            at(22, QStringLiteral("S"));
            at(27, QStringLiteral("端部  ") + end);
            at(56, TableSpliceText(s[14], s[15]));
            y0 += Th;
            at(27, QStringLiteral("中央  ") + centre);
            at(56, QStringLiteral("継手部ボルト ") + BoltName(s[16]));
            continue;
        }
        if (s[0] != 0 && s[0] != 2) continue;
        at(22, s[0] == 0 ? QStringLiteral("RC") : QStringLiteral("SRC"));
        at(27, QString::number(s[2]) + QLatin1Char('x') + QString::number(s[3]));
        static const char* const arrangements[4] = {"左端-中央-右端", "両端-中央", "外端-中央-内端",
                                                    "基端-中央-先端"};
        // Values 0 to 2 pick their own label and any other value falls to the last one.
        at(38, QString::fromUtf8(arrangements[s[18] >= 0 && s[18] <= 2 ? s[18] : 3]));
        QString bar, stirrup;
        TPrintForm::GetBarName(MatOpt[kMatRoundBeamBars], s[7], bar);
        TPrintForm::GetHoopBarName(MatOpt[kMatRoundStirrups], s[8], stirrup);
        if (stirrup.isEmpty()) stirrup = QStringLiteral("   ");
        auto barText = [&](int v) {
            // Two counts are packed into one number: 402 prints 402 / 100 = 4 and 402 % 100 = 2 as
            // " 4/ 2-" followed by the bar name.
            return QString::asprintf("%2d", v / 100) + QLatin1Char('/') + QString::asprintf("%2d", v % 100) +
                   QLatin1Char('-') + bar;
        };
        QString upper = QStringLiteral("上"), lower = QStringLiteral("下"), st = QStringLiteral("ST.");
        // Arrangement 1 has equal ends, so only end and centre are printed; the others show three
        // positions.
        const int positions = s[18] == 1 ? 2 : 3;
        for (int p = 0; p < positions; ++p) {
            // Upper and lower bars alternate in the record: position p = 1 reads s[11] for the
            // upper and s[12] for the lower bars. Stirrups follow separately in s[15] to s[17].
            upper += QLatin1Char(' ') + barText(s[static_cast<std::size_t>(9 + 2 * p)]);
            lower += QLatin1Char(' ') + barText(s[static_cast<std::size_t>(10 + 2 * p)]);
            const int v = s[static_cast<std::size_t>(15 + p)];
            st += QLatin1Char(' ') + QString::number(v / 1000) + QLatin1Char('-') + stirrup + QLatin1Char('@') +
                  QString::number(v % 1000);
        }
        at(56, upper);
        y0 += Th;
        at(56, lower);
        y0 += Th;
        at(56, st);
        if (s[0] == 2) {
            const QString end = SteelSizeText(s, 23, 5);
            // The steel of an SRC girder has its own flag, s[37], for a centre equal to the ends,
            // independent of the bar arrangement in s[18].
            const QString centre = s[37] == 1 ? end : SteelSizeText(s, 28, 5);
            y0 += Th;
            at(38, QStringLiteral("鉄骨断面  端部"));
            at(56, end);
            y0 += Th;
            at(48, QStringLiteral("中央"));
            at(56, centre);
            y0 += Th;
            // This is the sixth and last line of an SRC entry, matching the six lines reserved
            // before it was started.
            at(48, TableSpliceText(s[33], s[34]) + QStringLiteral("  継手部ボルト ") + BoltName(s[35]));
        }
    }
    return 1;
}

} // namespace kv6
