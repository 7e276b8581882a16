#pragma once
// The program's identity on the calculation report: its title, the
// evaluation and certification numbers of a certified calculation program,
// and the header line of every report page.
#include <QString>

namespace kv6 {

// Reasons why a certified header is withheld (0 = the header is certified).
enum TReportHeaderReason : int {
    kHeaderCertified = 0,
    kHeaderNotFromStart = 1, // no run from the beginning
    kHeaderNotDesigned = 2,  // the section design has not run
    kHeaderChanged = 3,      // the data changed after the run
    kHeaderNoUltimate = 4,   // route 3 without the ultimate lateral capacity
    kHeaderOutOfScope = 5,   // a check message outside the certified scope
    kHeaderNotAsked = 6,     // the output was not asked for as certified
};

// Title: "ケルヴェイン" when japanese, else "Kelvane".  CertNo1 and CertNo2:
// the program's evaluation and certification numbers when the lowest
// general floor is framed in steel, RC or SRC; empty otherwise.
void GetProgramTitle(bool japanese, QString& title, QString& certNo1, QString& certNo2);

// The report header: title and version, then either the certification
// numbers or "/適用範囲外", the project name, and the start and end texts of
// the last run.  reason receives the text of the reason why the certified
// header is withheld (empty when it is not).  reasonCode, when given,
// receives the reason's number.
void MakeReportHeader(bool certified, QString& header, QString& startText, QString& endText, QString& reason,
                      int* reasonCode = nullptr);

// The text of a reason (empty for kHeaderCertified).
QString ReportHeaderReasonText(int reason);

} // namespace kv6
