#pragma once
// The input echo of the wall-type edition: every input value of the
// building written as tagged groups of comma-separated records into
// strEchoFile (the work base name + "_1.txt"; code page 932, lines ended by
// CR LF), which the report prints as its last chapter.  Nothing reads the
// file back.
//
// Line rules: a tag line holds one tag alone; a record is its values joined
// by "," and ended by ";", written in pieces of at most 96 bytes, one piece
// a line, a piece never ending inside a double-byte character (a character
// that would be split starts the next piece).  A record without values is
// ";" alone.  Values are never quoted.
#include "common/EchoRecords.h"
#include "platform/BinaryFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kvw2 {

// Width of an echo line in code page 932 bytes.
inline constexpr int kEchoLineBytes = 96;

// The lines of one record text: pieces of at most 96 code page 932 bytes,
// none ending inside a double-byte character.
QList<QByteArray> SplitEchoRecord(const QByteArray& text);

class TTheEcho {
public:
    // Writes the whole file.  Every floor is loaded in turn and the last one
    // is left loaded: the caller loads its current floor again.  The file
    // replaces the old echo only when it is complete; on a failure the old
    // echo is removed as well, nEchoLine is 0 and the EInOutError reaches the
    // caller.
    void MakeEchoPrint();
    // The part of floor nKai from the floor tables currently loaded.
    void PutStory(int nKai);
    // One tag line; nEchoLine + 1.
    void PutTag(const QString& strTag);
    // Values 1..count of s as one record; nEchoLine + 1 a line written.
    void PutData(const kv::TEchoValues& s, int count);

private:
    void WriteLine(const QByteArray& line);
    void PutBuilding();
    void PutSettings();
    void PutLists();

    kv::TBinaryFile FFile;
};

} // namespace kvw2
