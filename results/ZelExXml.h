#pragma once
// The story shear-drift export of the push-over results: the XML file of
// format QGammaXml (TMakeXml) and the fixed-column text of format QDeltaText.
// Both hold, for one loading, every step of each computed direction with the
// story shear (kN), the story drift and the drift angle of every story above
// nExStep, penthouses included.  Both files are code page 932 with CR LF line
// ends, written beside the target and put in its place only when complete,
// so a failed export leaves the previous file as it was.
#include "platform/IOResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

class QXmlStreamWriter;

namespace kv6 {

// Whether the ultimate conditions compute direction d (0 X, 1 Y): AddCond
// item 20 is 0 both, 1 X only, 2 Y only.
bool ExDirectionComputed(int d);
// Steps of the push-over of direction d and loading nLoad at its end
// (0 when it ended abnormally).
int ExStepCount(int d, int nLoad);

class TMakeXml {
public:
    // Writes the whole file for loading nLoad (0 positive, 1 negative).
    [[nodiscard]] kv::TIOResult WriteXmlFile(const QString& FileName, int nLoad);
    // The document as text, its lines ended by LF: the declaration, then the
    // elements indented by two blanks a level.  Floor names are escaped as
    // XML requires.
    QString MakeXmlText(int nLoad);
    // The attribute strAttrName = the trimmed strVal; none when either is
    // empty.
    static QXmlStreamAttributes MakeAttr(const QString& strAttrName, const QString& strVal);

private:
    void PutOpenTag(const QString& strTagName, const QXmlStreamAttributes& strAttr = {});
    void PutCloseTag();
    // An element with the trimmed value, or an empty element when the value
    // is blank.
    void PutElement(const QString& strTagName, const QXmlStreamAttributes& strAttr, const QString& strVal);

    QXmlStreamWriter* XmlFile = nullptr;
};

// The declaration the receivers of the XML file expect.
inline constexpr const char* kQGammaXmlDeclaration = R"(<?xml version="1.0" encoding="Shift-JIS"?>)";

// The lines of the text export for loading nLoad.
QStringList MakeQDText(int nLoad);

// Writes bytes as FileName: beside it first, then in its place.  A failure
// names FileName and leaves it as it was.
[[nodiscard]] kv::TIOResult WriteExportFile(const QString& FileName, const QByteArray& bytes);

} // namespace kv6
