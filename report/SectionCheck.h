#pragma once
// Chapter 7 of the report: the section check of every designed member, from
// the result records of the section design (model/MatResultRecords.h).  Three
// group writers head the column, girder and wall groups; each member kind
// prints its heading with the calculation conditions and the symbol legend
// (JobID 0), then one boxed block per result record (JobID 1, PrnDone the
// blocks already printed), so any page is drawn again from its checkpoint.
// The blocks are laid out on the character grid of TCellGrid with cells of
// Tw x Th.
#include "model/MatResultRecords.h"
#include "platform/BinaryFile.h"
#include "platform/Canvas.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace kv6 {

class TCellGrid;
class TPrintForm;

// Group writers: jobs 69 to 71 ("7.5 柱の断面検定表") and 72 to 74
// ("7.6 梁の断面検定表(長期たわみの検定を含む)").  1 done, -1 page full.
int PageOutColKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                     int Tw);
int PageOutBeamKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                      int Tw);

// Member-kind writers: RC columns (job 69), steel columns (70), RC girders
// (72) and steel girders with the splice list (73, JobID 2).
int PageOutColRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutColS(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutBeamRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutBeamS(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// The conditions and the symbol legend of a kind, from y0 (advanced).
void PrnBeamRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
void PrnColRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
// The steel kinds' conditions may run over a page in their brace-share
// table: from = -1 prints everything from the start, from >= 0 the table
// again (title and head) from floor `from` down, then the legend.  Result:
// -1 done, else the floor the table goes on with on the next page.  The
// legend is left out when its whole height does not fit.
int PrnBeamSCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                 int from = -1);
int PrnColSCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
                int from = -1);

// The result records of one block phase: a result file and, with the snow
// case, its snow file, opened for one writer call.  A file that is missing
// or shorter than count records raises the read error naming it.
class TKenteiFiles {
public:
    TKenteiFiles(int fileNo, int snowFileNo, int recordSize, int count);
    // The wind-case file beside them (its own record size).
    void OpenWind(int fileNo, int recordSize, int count);
    bool Snow() const { return FSnow.isOpen(); }
    bool Wind() const { return FWind.isOpen(); }
    // Record n (from 1) of the result file, of the snow file, of the wind file.
    QByteArray Record(int n) { return Read(FMain, n, FSize); }
    QByteArray SnowRecord(int n) { return Read(FSnow, n, FSize); }
    QByteArray WindRecord(int n) { return Read(FWind, n, FWindSize); }

private:
    void Open(QFile& file, int fileNo, int count, int size);
    QByteArray Read(QFile& file, int n, int size);
    QFile FMain, FSnow, FWind;
    int FSize, FWindSize = 0;
};

// Block n with its top at y0 on the grid g; rows 22 or 26 (girders), 27 or
// 32 (columns), the snow rows with the snow file.
void PrnBeamRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files);
void PrnColRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                    int width, int y0, TKenteiFiles& files);
// Steel girder block: 22 rows, + 4 with the snow file, + 9 with the wind
// file (76 columns).  Steel column block: 22 rows, 27 with snow, + 14 with
// wind (92 columns).
void PrnBeamSDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                    int width, int y0, TKenteiFiles& files);
void PrnColSDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                   int width, int y0, TKenteiFiles& files);
// Girder splice block of the splice record `rec` (12 rows, width columns).
void PrnBeamJoint(const TCellGrid& g, kv::TCanvas& canvas, int x0, const TMatBeamJointRec& rec, int width,
                  int y0);

// Brace-share increase factors (route value 3 in the direction, else 1):
// the girders' factor of floor k, the columns' moment and axial factors of
// story k, from KaiLoad[.][3 + d] in thousandths.
double BeamBraceFactor(int d, int k);
double ColBraceMoment(int d, int k);
double ColBraceAxial(int d, int k);

namespace kentei {

// Number texts of the detail blocks.  A value the section program stored
// as not computed gives "-" at the right of the field's width (Dash), or
// nothing where the field is optional.
bool NotComputed(float v);
QString Dash(int width);
// An integer in a fixed field of `width` places; not computed gives
// "未計算" in a field of six places or more (filling it from the right), or
// "-" at the right of a narrower one: never blank, which reads as a value
// left out on purpose.
QString FieldInt(const char* format, int width, float v);
int Near(double v); // nearest, halves to even
QString Int(const char* format, double v);
QString Real(const char* format, double v);
// A result record of layout Rec read from its bytes (TKenteiFiles::Record).
template <class Rec> Rec ResultRecord(const QByteArray& bytes) {
    kv::TBinaryFile f;
    f.OpenBytes(bytes);
    Rec r;
    r.Read(f);
    return r;
}
// The member name of a result record: its 22 bytes up to the first backslash.
QString MemberName(const TMatHead& head);
// A 5-byte name field of a girder record (an end's axis or note) up to the
// first backslash.
QString ShortName(const std::array<char, 5>& name);
// "%5.2f" trimmed.
QString Trimmed(double v);
// "%6.1f", or the nearest integer as plain digits from 9999.9 up and from
// -999.9 down.
QString FormatWindValue(double v);
// "%5d" of the integer part of 100 x + 0.01.
QString FormatHundredths(double v);
// "(" + "%5.2f" + ")".
QString RatioText(double v);
// Fixed names of the steel pages: the grade 0..8 ("" outside the table) and
// the width-thickness class 0..3 ("(  )" for any other).
QString SteelGradeName(int i);
QString WidthClassText(int i);
// The brace-share table is printed (MatOpt 54, steel, route value 3 in X or
// Y).
bool BraceShareTable();
// The table's title and head two and four rows down, then line(k) for the
// floors from `from` down to 0, one LineSpace apart, while they fit: -1
// done, else the floor to go on with on the next page.  The last floor
// also keeps room for `tail` lines that follow the table (a note), so
// that it moves to the next page with them.
int BraceTable(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw,
               const QString& title, const QString& head, int from, int top,
               const std::function<void(int)>& line, int tail = 0);

// The normal solid pen and a clear brush, as every section-check page
// starts with.
void KenteiPen(const TPrintForm& form, kv::TCanvas& canvas);
// The block phase of a kind: blocks PrnDone + 1 to count of `rows` rows
// each, block(grid, n) drawing block n with its top at y0 on a grid of
// Tw x Th cells.  A page's first block is always drawn, so a block taller
// than the page does not stop the job.  1 all drawn (PrnDone = count),
// -1 the page is full (PrnDone the blocks drawn).
int KenteiBlocks(TPrintForm& form, int& y0, int Th, int Tw, int rows, int count,
                 const std::function<void(const TCellGrid&, int)>& block);

// The girders left out of the section design beside the shear walls: a
// title with their count, the reason, then four names a line from name
// PrnDone on; 1 when done, -1 (PrnDone the next name) to go on on the
// next page.  The girder check chapters and the girder list print it.
int WallGirderLines(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw,
                    const QStringList& names);

} // namespace kentei

} // namespace kv6
