#pragma once
// The input echo: every input value of the building written as tagged
// groups of comma-separated records into the work base name + "_1.txt"
// (code page 932, lines ended by CR LF).  The report prints the file line
// by line as its echo chapter; nothing reads it as input.
//
// Line rules: a tag line holds one tag alone and is never cut; a record is
// its values joined by "," and ended by ";", written in segments of 96 bytes
// (97 where byte 96 leads a double-byte character), one segment a line; a
// record without values is ";" alone.  Values are never quoted or escaped.
#include "platform/BinaryFile.h"

#include <QString>
#include <array>

namespace kv6 {

// Slots of a record: element 0 is not written, so a record holds up to 64
// values (a floor-framing pattern's 64 slab panels are the longest one).
inline constexpr int kEchoSlots = 65;
using TEchoValues = std::array<QString, kEchoSlots>;

// Value texts of the echo.
// A real: up to 15 significant digits, no trailing zeros and no trailing
// point; fixed notation unless the magnitude is below 0.00001 or there are
// more than 15 digits before the point, then "1.5E-6" style.
QString EchoReal(double v);
// A stored integer divided by 10, 100, 1000 or 10000, written as a real.
QString EchoScaled(long long v, int divisor);
// A packed bar count: a div 100 alone when a mod 100 is 0, else
// "a div 100/a mod 100" (402 gives "4/2", 400 gives "4").
QString BarCountText(int a);

class TTheEcho {
public:
    // Writes the whole file.  Every floor's model is loaded in turn and the
    // last one is left loaded: the caller loads the current floor again.
    // The file is written beside the echo and replaces it only when it is
    // complete; on any failure the old echo is removed as well, nEchoLine is
    // 0 and the error (EInOutError for a file) reaches the caller.
    void MakeEchoPrint();
    // The groups of floor nKai from the floor tables currently loaded.
    void PutStory(int nKai);
    // The ultimate-capacity groups and the column-base list.
    void PutUltimate();
    // One tag line.
    void PutTag(const QString& strTag);
    // Values 1..n of s as one record.
    void PutData(const TEchoValues& s, int n);

private:
    void WriteLine(const QByteArray& line);
    void PutBuilding();
    void PutLoad();
    void PutMaterial();
    void PutDesign();
    void PutLists();

    kv::TBinaryFile FFile;
};

} // namespace kv6
