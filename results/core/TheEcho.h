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
#include "common/EchoRecords.h"
#include "platform/BinaryFile.h"

#include <QString>
#include <array>

namespace kv6 {

using kv::BarCountText;
using kv::EchoReal;
using kv::EchoScaled;
using kv::kEchoSlots;
using kv::TEchoValues;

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
    // The groups of PutStory.
    void PutStoryBasic();
    void PutStoryLists();
    void PutStoryLoads();
    void PutNodeInformation(int nKai);
    void PutMemberInformation();
    void PutSlabInformation();

    kv::TBinaryFile FFile;
};

} // namespace kv6
