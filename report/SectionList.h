#pragma once
// The floor-by-floor lists of the report: the section lists of chapter 1.4
// (columns and girders as table rows or as framed blocks with a sketch of
// the section and its bars), the column principal-axis rotations, and the
// spring supports and member-end springs of chapter 6.1.  One driver prints
// a list's heading and column heads, walks the floors that have entries
// (the run inventory PrnKaiWrk), loads each and hands it to the list's row
// writer.  Between pages the engine's JobID holds the floor in progress and
// PrnDone the rows of that floor already printed, so any page is drawn
// again from its checkpoint alone; a page reloads only its own floors.
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kv6 {

class TPrintForm;

// Writer of the list jobs 4, 6, 7, 9, 11, 23, 37 and 38: 1 when the job is
// done, -1 when the page is full.  A floor file that cannot be read raises
// (LoadFloor); the pages before stay as they were.
int PageOutSectionList(TPrintForm& form, int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th,
                       int Tw);

// A row writer prints the rows of the current floor f not yet printed
// (those numbered above PrnDone) up to row `count`, the floor's inventory
// count; 1 when the floor is done, -1 when the page is full with PrnDone the
// rows done.  A count above the rows the writer finds ends with the list.
using TSectionRows = int (*)(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                             int Tw, int count);

// Table form of the column list (job 6) and the girder list (job 7).
int PageOutColumnRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                      int count);
int PageOutBeamRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                    int count);
// Block form of the same lists (bShapeList): four blocks to a band.
int PageOutColumnShapes(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                        int Tw, int count);
int PageOutBeamShapes(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                      int count);
// Grid-point lists: rotated columns (job 4), spring supports (37), member-end
// springs (38: X girders, Y girders, columns, rows numbered across them).
int PageOutColumnAngles(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                        int Tw, int count);
int PageOutSupportSprings(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                          int Tw, int count);
int PageOutEndSprings(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                      int Tw, int count);

// Girder-walk lists: walls (job 9, two lines each), braces (11) and the
// additional member loads (23, by load number, with their load sketches;
// `count` is the floor's highest load number).
int PageOutWallRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                    int count);
int PageOutBraceRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th, int Tw,
                     int count);
int PageOutMemberLoadRows(TPrintForm& form, kv::TCanvas& canvas, int f, int x0, int& y0, int LineSpace, int Th,
                          int Tw, int count);

// Building-wide lists with writers of their own: sub-beams (job 8),
// openings of multi-opening walls (10) and exposed column bases (12).
int PageOutSubBeamList(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutWallOpenList(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutBaseList(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// The position and stiffness of a member-end spring: empty when a + b = 0,
// else "両端"/"左端"/"右端" (girder) or "両端"/"柱頭"/"柱脚" (column) and the
// stiffness k + f / 1000 in "%12.3f".
QString GetEndSpringText(int a, int b, int k, int f, bool column);

// One framed block of a section at (bx, by), `width` cells wide (23 for
// columns, 25 for girders).  `section` is the number of the ColumnList or
// BeamList entry; a number outside the list draws the label and the frame.
void DrawColumnBlockRC(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                       const QString& label, int section, int by);
void DrawColumnBlockS(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                      const QString& label, int section, int by);
void DrawBeamBlockRC(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                     const QString& label, int section, int by);
void DrawBeamBlockS(TPrintForm& form, kv::TCanvas& canvas, int bx, int width, int Th, int Tw,
                    const QString& label, int section, int by);
// The steel of an SRC column inside its sketch whose top-left is (L, S).
void DrawSteelMark(kv::TCanvas& canvas, int L, int S, int Tw, int section);

// Shared pieces of the list writers.
namespace sectionlist {

using TColumnSection = std::array<int16_t, 55>;
using TBeamSection = std::array<int16_t, 45>;

// The list entry a name-list entry ("name;number") stands for, or nullptr
// when its number is not a number or lies outside the list.
const TColumnSection* ColumnSectionOf(const QString& entry);
const TBeamSection* BeamSectionOf(const QString& entry);
const TColumnSection* ColumnSectionAt(int section);
const TBeamSection* BeamSectionAt(int section);
// A girder section the lists leave out (BeamList item 22 >= 1).
bool BeamLeftOut(const QString& entry);
// Floor f's name; empty outside the floors.
QString FloorName(int f);
// Bolt index 0..4 as "M12".."M24"; empty outside.
QString BoltName(int index);
// The entries sorted by their whole text, case-insensitively and
// independent of the locale (ties in code-point order), so that pages break
// the same on every machine.
QStringList SortedNames(const QStringList& names);
// Axis names; empty outside the axes.
QString XAxisName(int x);
QString YAxisName(int y);
// Wall texts of a placed girder row: the wall type name (empty for a type
// outside 0..6), the opening parameters, the slit and the wall bars.
QString WallTypeName(int type);
QString WallOpeningText(const std::array<int16_t, 50>& girder);
QString WallSlitText(int slit);
QString WallBarText(const std::array<int16_t, 50>& girder);
// The section text of a brace row from column 35: its own area (list
// number 0), the list entry's values, or empty for a number outside the list.
QString BraceSectionText(const std::array<int16_t, 50>& girder);

} // namespace sectionlist

} // namespace kv6
