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
#include "platform/Canvas.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kv6 {

class TCellGrid;
class TPrintForm;

// Group writers: jobs 69 to 71 ("7.5 柱の断面検定表") and 72 to 74
// ("7.6 梁の断面検定表(長期たわみの検定を含む)").  1 done, -1 page full.
int PageOutColKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                     int Tw);
int PageOutBeamKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                      int Tw);

// Member-kind writers: RC columns (job 69) and RC girders (job 72).
int PageOutColRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
int PageOutBeamRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// The conditions and the symbol legend of a kind, from y0 (advanced).
void PrnBeamRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);
void PrnColRCCond(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw);

// The result records of one block phase: a result file and, with the snow
// case, its snow file, opened for one writer call.  A file that is missing
// or shorter than count records raises the read error naming it.
class TKenteiFiles {
public:
    TKenteiFiles(int fileNo, int snowFileNo, int recordSize, int count);
    bool Snow() const { return FSnow.isOpen(); }
    // Record n (from 1) of the result file, of the snow file.
    QByteArray Record(int n) { return Read(FMain, n); }
    QByteArray SnowRecord(int n) { return Read(FSnow, n); }

private:
    void Open(QFile& file, int fileNo, int count);
    QByteArray Read(QFile& file, int n);
    QFile FMain, FSnow;
    int FSize;
};

// Block n with its top at y0 on the grid g; rows 22 or 26 (girders), 27 or
// 32 (columns), the snow rows with the snow file.
void PrnBeamRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                     int width, int y0, TKenteiFiles& files);
void PrnColRCDetail(TPrintForm& form, const TCellGrid& g, kv::TCanvas& canvas, int x0, int n, int rows,
                    int width, int y0, TKenteiFiles& files);

namespace kentei {

// Number texts of the detail blocks.  A value the section program stored
// as not computed gives blanks of the field's width (Blank), or nothing.
bool NotComputed(float v);
int Near(double v); // nearest, halves to even
QString Int(const char* format, double v);
QString Real(const char* format, double v);
// The member name of a result record: its 22 bytes up to the first backslash.
QString MemberName(const TMatHead& head);
// "%5.2f" trimmed.
QString Trimmed(double v);

} // namespace kentei

} // namespace kv6
