#pragma once
// The value texts and the record builder of the input echo files of both
// editions: each edition's echo writer has its own tags and order, but a
// record is filled value by value the same way and its numbers are written
// the same way.
#include "common/ListEntry.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace kv {

// Slots of a record: element 0 is not written, so a record holds up to 64
// values (a floor-framing pattern's 64 slab panels are the longest one).
inline constexpr int kEchoSlots = 65;
using TEchoValues = std::array<QString, kEchoSlots>;

// A real: up to 15 significant digits, no trailing zeros and no trailing
// point; fixed notation unless the magnitude is below 0.00001 or there are
// more than 15 digits before the point, then "1.5E-6" style.  A Single is
// widened first, so 0.15f gives "0.150000005960464".
QString EchoReal(double v);
// A stored integer divided by 10, 100, 1000 or 10000, written as a real.
QString EchoScaled(long long v, int divisor);
// A packed bar count: a div 100 alone when a mod 100 is 0, else
// "a div 100/a mod 100" (402 gives "4/2", 400 gives "4").
QString BarCountText(int a);
// "<name Count="n">" and "</name>".
QString EchoListTag(const char* name, int count);
QString EchoEndTag(const char* name);

// Writes an echo file by body (which writes its lines into file): the file
// replaces path only when body completes and the file is closed.  On any
// failure no half echo and no stale one is left (a later preview or print
// would take either for the echo of the model), lineCount is 0 and the
// error (EInOutError for a file) reaches the caller.  lineCount is 0 when
// body starts.
void WriteEchoFile(TBinaryFile& file, const QString& path, int32_t& lineCount,
                   const std::function<void()>& body);

// One record being filled value by value and handed to the echo's
// PutData(values, count).  Values beyond the slots are not kept (no table
// gives that many).
template <class Echo> class TEchoRecord {
public:
    explicit TEchoRecord(Echo& echo) : FEcho(echo) {}

    TEchoRecord& Text(const QString& text) {
        if (FCount + 1 < kEchoSlots) FValues[++FCount] = text;
        return *this;
    }
    TEchoRecord& Int(long long v) { return Text(QString::number(v)); }
    TEchoRecord& Single(float v) { return Text(EchoReal(static_cast<double>(v))); }
    TEchoRecord& Scaled(long long v, int divisor) { return Text(EchoScaled(v, divisor)); }
    TEchoRecord& Flag(bool v) { return Text(v ? QStringLiteral("1") : QStringLiteral("0")); }
    // a div d and a mod d, both truncated toward zero.
    TEchoRecord& DivMod(int a, int d) { return Int(a / d).Int(a % d); }
    // Values 1..n set to "0": the record has n values whatever is set later.
    TEchoRecord& Zeros(int n) {
        FCount = std::min(n, kEchoSlots - 1);
        for (int k = 1; k <= FCount; ++k) FValues[k] = QStringLiteral("0");
        return *this;
    }
    // Value k (from 1) of a record prepared by Zeros.
    TEchoRecord& Set(int k, const QString& text) {
        if (k >= 1 && k < kEchoSlots) FValues[k] = text;
        return *this;
    }
    TEchoRecord& SetInt(int k, long long v) { return Set(k, QString::number(v)); }
    TEchoRecord& SetScaled(int k, long long v, int divisor) { return Set(k, EchoScaled(v, divisor)); }
    int Count() const { return FCount; }
    void Put() {
        FEcho.PutData(FValues, FCount);
        FCount = 0;
    }

private:
    Echo& FEcho;
    TEchoValues FValues;
    int FCount = 0;
};

// A name list: i, the name part and the number part of every entry.  A
// number part that is no integer is written as it stands.
template <class Echo> void PutEchoNameList(Echo& echo, const char* tag, const QStringList& list) {
    echo.PutTag(EchoListTag(tag, static_cast<int>(list.size())));
    TEchoRecord<Echo> r(echo);
    for (int i = 0; i < list.size(); ++i) {
        const QString& entry = list[i];
        r.Int(i).Text(ListEntryName(entry));
        if (const auto number = TryListEntryNumber(entry))
            r.Int(*number);
        else
            r.Text(entry.mid(entry.indexOf(QLatin1Char(';')) + 1));
        r.Put();
    }
    echo.PutTag(EchoEndTag(tag));
}

} // namespace kv
