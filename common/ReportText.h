#pragma once
// Text chapters that both editions' reports print the same way: the user's
// comment sections (the wrapped copy of the comment file and the printing
// of one section), the input echo chapter, the composition of the floor
// loads and the allowable stresses of a concrete grade.  Each edition's
// report keeps its own engine; these routines get the few values of the
// page they need and move the resume fields they are given.
#include "common/Records.h"
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kv {

// The twelve comment sections the reports know, by section index:
// 0 "// 2.1.1 構造設計方針" .. 11 "// 14 総合所見".
const QStringList& ReportCommentMarkers();

// The first line (from 1, 0 none) and the line count of each comment section
// in the wrapped copy.
using TCommentIndex = std::array<std::array<int16_t, 2>, 12>;

// Reads the comment file (code page 932), writes its wrapped copy to
// copyFile (every kept line cut into printable pieces, CR LF ends) and fills
// index.  Returns the number of lines of the copy.  The comment file is only
// read.  File errors raise EInOutError.
int WriteCommentCopy(const QString& commentFile, const QString& copyFile, TCommentIndex& index);

// What a shared text routine needs of the page: the printable bottom and
// right edge, the thin pen width and the grey of the writing rules.
struct TTextPage {
    int PrnBottom = 0;
    int PrnRight = 0;
    int PenWidth = 1;
    TColor Gray = 0xF5F5F5;
};

// Prints lines first..first + count - 1 of the wrapped copy from line
// PrnDone + 1, one LineSpace apart at x0 + 4 Tw: 1 done (y0 2 Th below the
// last line), -1 page full (PrnDone = the lines printed).  Without lines
// (count 0) up to five grey rules 2 Th apart for handwriting, stopping at
// the page bottom.
int PrintCommentSection(TCanvas& canvas, const QString& copyFile, int first, int count, int16_t& PrnDone,
                        const TTextPage& page, int x0, int& y0, int LineSpace, int Th, int Tw);

// The echo chapter: on its first page the heading (title, which advances
// y0) and the three notes; then lines 1..nLines of the echo file in 8 points
// (font(size class) sets the size and gives its text height, font(-8) the
// small, font(0) the body size).  The line to resume at is PrnDone +
// 10000 PrnStartY, so a long echo resumes beyond the 16-bit field.  1 done
// (also without an echo file), -1 page full.
int PrintEchoChapter(TCanvas& canvas, const QString& echoFile, int nLines, int16_t& PrnDone,
                     int16_t& PrnStartY, int PrnBottom, int x0, int& y0, int Th, int Tw,
                     const std::function<void()>& title, const std::function<int(int)>& font);

// "床の仮定荷重": the dead-load composition of the floor loads in use
// (Mark[0] not -1) from entry PrnDone to last, each with its total; 1 done,
// -1 page full (PrnDone = the entry to resume at).
int PrintFloorLoadComposition(TCanvas& canvas, std::span<const SlabLoad> list, int last, int16_t& PrnDone,
                              int PrnBottom, int x0, int& y0, int LineSpace, int Th, int Tw);

// The load text of an additional member load: "等分布荷重：5(kN/m)" when it has
// a distributed load, "集中荷重：3x10(kN)" when it has point loads, joined by
// " , "; empty without either.
QString MemberLoadText(const BeamLoad& load);

// The additional member loads numbered PrnDone + 1 .. count of one floor
// (those of entries 0..last of loads, in the order of their numbers, the
// first entry of a number shared by two; the work follows the entries, not
// the size of the numbers): a title line, the load text and a sketch of every
// load item.  1 done, -1 page full (PrnDone = the last number printed).
int PrintMemberLoads(TCanvas& canvas, std::span<const BeamLoad> loads, int last, const QString& floorName,
                     int count, int16_t& PrnDone, int PrnBottom, int PenWidth, int x0, int& y0, int LineSpace,
                     int Th, int Tw);

// Long-term compression and shear, short-term compression and shear and
// the material strength (N/mm2) of a concrete grade text "Fc21", "Lc18":
// Fc / 3, s, 2 Fc / 3, 1.5 s, Fc with s the smaller of Fc / 30 and
// Fc / 100 + 0.49, times 0.9 for lightweight concrete.  Fc is the whole
// number after the prefix.
std::array<float, 5> ConcreteAllowableStresses(const QString& key);

// One row of the bar table: the grade and its five values (long-term
// tension and compression, long-term shear reinforcement, short-term
// tension and compression, short-term shear reinforcement, material
// strength).
struct TBarTableRow {
    QString Grade;
    QStringList Cells;
};
// The ruled table of the bars' allowable stresses under the title (2 Th
// below y) "鉄筋の許容応力度・材料強度(N/mm2). " + note; each value centred in
// a 14-character column from x0 + 18 Tw.  y ends below the table.
void PrintBarTable(TCanvas& canvas, const QString& note, const std::vector<TBarTableRow>& rows, int x0,
                   int Tw, int Th, int& y);

// "コンクリートの許容応力度・材料強度(N/mm2)" at x0 + 4 Tw and its ruled table,
// one row per grade of keys, from y (which ends below the table).
void PrintConcreteTable(TCanvas& canvas, const QStringList& keys, int x0, int Tw, int Th, int& y);

} // namespace kv
