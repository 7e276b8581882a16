/*
 * Both exports walk the same tables in the same order of nesting: computed direction, step, then
 * story, with every value fetched through ExportQD. MakeXmlText builds the XML document from the
 * top story down, while MakeQDText builds rows that run from the lowest story up. Each text is
 * finished in memory before WriteExportFile stages it and commits it over the target. The story
 * range comes from TopFloor and nExStep and the number of steps from ExStepCount, so the results
 * must be loaded before either export is asked for.
 */
#include "results/ZelExXml.h"

#include "model/Globals.h"
#include "model/Queries.h"
#include "model/UltimateShared.h"
#include "platform/FileSet.h"
#include "platform/Text.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <algorithm>

namespace kv6 {

namespace {

// Columns of a story row of the shear-drift tables.
constexpr int kExportShear = 0; // kN
constexpr int kExportDrift = 1; // cm
constexpr int kExportAngle = 2; // reciprocal of the drift angle
// A reciprocal drift angle at most this is no drift at all.
constexpr float kExportNoDrift = 0.00001f;

// The level below the lowest exported story. With nExStep 1 and top floor 5 the base is 1 and
// stories 2 to 5 are written. The inner max keeps the upper bound of the clamp from falling below
// its lower bound when there is no floor. A base equal to the top leaves no story.
int ExportBaseLevel() {
    return std::clamp<int>(nExStep, 0, std::max(TopFloor(), 0));
}

// Story k (the one below level k) carries the name of floor k - 1.
QString ExportStoryName(int k) {
    // Story 1 takes the first floor name. The clamp keeps the index inside the floor part of
    // JikuKaiName for a k of 0 or one above the table.
    return JikuKaiName[size_t(kFloorNameBase + std::clamp(k - 1, 0, kMaxFloor - 1))];
}

// Only the value 1 selects Y or the negative loading; anything else reads as X or positive, the
// same rule ExStepCount applies.
float ExportQD(int d, int nLoad, int step, int k, int column) {
    return GetQDValue(d == 1, nLoad == 1, step, k, column);
}

QString ExportNumber(const char* format, double v) {
    return QString::asprintf(format, v);
}

// The name right-aligned in width bytes of code page 932 (a longer name is
// kept whole), so that the columns line up in the file.
QString ExportRightAligned(const QString& name, int width) {
    // Two double-byte characters take 4 bytes, so a width of 10 gets 6 blanks, where counting
    // characters would give 8.
    const int pad = width - kv::AnsiLength(name);
    return pad > 0 ? QString(pad, QLatin1Char(' ')) + name : name;
}

} // namespace

bool ExDirectionComputed(int d) {
    const int only = AddCond[kAddDirs];
    return d == 0 ? only != 2 : only != 1;
}

int ExStepCount(int d, int nLoad) {
    // A negative entry becomes 0, so the step loops of both exports make no pass.
    return std::max(0, RsltEx3[size_t(d == 1 ? 1 : 0)][size_t(nLoad == 1 ? 1 : 0)][1]);
}

// ---------------------------------------------------------------- XML

QXmlStreamAttributes TMakeXml::MakeAttr(const QString& strAttrName, const QString& strVal) {
    QXmlStreamAttributes attr;
    const QString value = strVal.trimmed();
    // A story with a blank name is therefore written without a Name attribute instead of an empty
    // one.
    if (!strAttrName.isEmpty() && !value.isEmpty()) attr.append(strAttrName, value);
    return attr;
}

void TMakeXml::PutOpenTag(const QString& strTagName, const QXmlStreamAttributes& strAttr) {
    XmlFile->writeStartElement(strTagName);
    // Attributes can only be added directly after the start of the element, before any text or
    // child.
    XmlFile->writeAttributes(strAttr);
}

// Closes the innermost open element, so calls must mirror those of PutOpenTag. PutElement closes
// its own element and needs no call.
void TMakeXml::PutCloseTag() {
    XmlFile->writeEndElement();
}

void TMakeXml::PutElement(const QString& strTagName, const QXmlStreamAttributes& strAttr,
                          const QString& strVal) {
    const QString value = strVal.trimmed();
    if (value.isEmpty()) {
        XmlFile->writeEmptyElement(strTagName);
        XmlFile->writeAttributes(strAttr);
        // An empty element closes itself; going on to writeEndElement would close its parent.
        return;
    }
    XmlFile->writeStartElement(strTagName);
    XmlFile->writeAttributes(strAttr);
    XmlFile->writeCharacters(value);
    XmlFile->writeEndElement();
}

QString TMakeXml::MakeXmlText(int nLoad) {
    // The writer starts the root element on a line of its own.
    QString text = QString::fromLatin1(kQGammaXmlDeclaration);
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    // XmlFile points at a local writer and is valid only until the reset below; the Put methods
    // must not be called outside this span.
    XmlFile = &writer;
    const int top = std::max(TopFloor(), 0), base = ExportBaseLevel();
    PutOpenTag(QStringLiteral("Q-γの出力"));
    for (int d = 0; d < 2; ++d) {
        if (!ExDirectionComputed(d)) continue;
        const int steps = ExStepCount(d, nLoad);
        QXmlStreamAttributes attr =
            MakeAttr(QStringLiteral("Name"), d == 0 ? QStringLiteral("X") : QStringLiteral("Y"));
        // A count of stories, not a floor number: top 5 and base 1 give 4.
        attr += MakeAttr(QStringLiteral("MaxStory"), QString::number(top - base));
        attr += MakeAttr(QStringLiteral("MaxStep"), QString::number(steps));
        PutOpenTag(QStringLiteral("Direction"), attr);
        for (int n = 1; n <= steps; ++n) {
            PutOpenTag(QStringLiteral("Step"));
            for (int k = top; k >= base + 1; --k) {
                PutOpenTag(QStringLiteral("Story"), MakeAttr(QStringLiteral("Name"), ExportStoryName(k)));
                // The format fixes the decimals only; PutElement trims the padding of the width.
                PutElement(QStringLiteral("Q"), {},
                           ExportNumber("%12.1f", ExportQD(d, nLoad, n, k, kExportShear)));
                PutElement(QStringLiteral("Delta"), {},
                           ExportNumber("%12.2f", ExportQD(d, nLoad, n, k, kExportDrift)));
                const float g = ExportQD(d, nLoad, n, k, kExportAngle);
                // The column holds a reciprocal: 200 is written as 0.0050. A story without drift
                // gets no Gamma element, which also avoids dividing by zero.
                if (g > kExportNoDrift)
                    PutElement(QStringLiteral("Gamma"), {}, ExportNumber("%10.4f", 1.0 / g));
                PutCloseTag();
            }
            PutCloseTag();
        }
        PutCloseTag();
    }
    PutCloseTag();
    XmlFile = nullptr;
    if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    return text;
}

kv::TIOResult TMakeXml::WriteXmlFile(const QString& FileName, int nLoad) {
    return WriteExportFile(FileName, kv::ToShiftJisXml(MakeXmlText(nLoad)));
}

// ---------------------------------------------------------------- text

QStringList MakeQDText(int nLoad) {
    QStringList lines;
    lines << QStringLiteral(" 各ステップの層せん断力(kN)と層間変位(mm)・層間変形角");
    const int top = std::max(TopFloor(), 0), base = ExportBaseLevel();
    for (int d = 0; d < 2; ++d) {
        if (!ExDirectionComputed(d)) continue;
        lines << QString() << (d == 0 ? QStringLiteral(" * X方向") : QStringLiteral(" * Y方向"));
        QString header(10, QLatin1Char(' '));
        for (int k = base + 1; k <= top; ++k) header += ExportRightAligned(ExportStoryName(k), 10);
        lines << header;
        const int steps = ExStepCount(d, nLoad);
        for (int n = 1; n <= steps; ++n) {
            lines << QStringLiteral(" Step = ") + QString::number(n);
            QString shear = QStringLiteral(" 層せん断力  ");
            QString drift = QStringLiteral(" 層間変位    ");
            QString angle = QStringLiteral(" 層間変形角  ");
            for (int k = base + 1; k <= top; ++k) {
                shear += ExportNumber("%10.1f", ExportQD(d, nLoad, n, k, kExportShear));
                // The tables hold the drift in cm; the text gives mm.
                drift += ExportNumber("%10.2f", 10.0 * ExportQD(d, nLoad, n, k, kExportDrift));
                const float g = ExportQD(d, nLoad, n, k, kExportAngle);
                if (g > kExportNoDrift) angle += ExportNumber("%10.4f", 1.0 / g);
            }
            lines << shear << drift << angle;
        }
    }
    return lines;
}

// ---------------------------------------------------------------- file

kv::TIOResult WriteExportFile(const QString& FileName, const QByteArray& bytes) {
    kv::TFileSet set;
    const QString path = set.Stage(FileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return kv::TIOResult::Failure(kv::ioWriteError, FileName, file.errorString());
    // write() may only fill a buffer, so the flush belongs to the test; a short write counts as a
    // failure too.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return kv::TIOResult::Failure(kv::ioWriteError, FileName, file.errorString());
    // Reached only after the staged file is complete and closed; the returns above leave without
    // committing.
    return set.Commit();
}

} // namespace kv6
