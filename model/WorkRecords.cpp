/*
 * Moves the member records between memory and the work files, one field after the other from the
 * file's current position. Each Read takes the fields in the order its Write puts them, so a
 * change to one needs the same change in the other.
 */
#include "model/WorkRecords.h"

#include "model/WorkFiles.h"

#include <QFileInfo>

namespace kv6 {

void TBeamWorkRec::Read(kv::TBinaryFile& f) {
    f.ReadInt16s(Data);
    f.ReadSingles(Rslt);
}

void TBeamWorkRec::Write(kv::TBinaryFile& f) const {
    f.WriteInt16s(Data);
    f.WriteSingles(Rslt);
}

void TColWorkRec::Read(kv::TBinaryFile& f) {
    f.ReadInt16s(Data);
    f.ReadSingles(Rslt);
}

void TColWorkRec::Write(kv::TBinaryFile& f) const {
    f.WriteInt16s(Data);
    f.WriteSingles(Rslt);
}

void TNodeWorkRec::Read(kv::TBinaryFile& f) {
    f.ReadInt16s(Head);
    f.ReadSingles(Value);
}

void TNodeWorkRec::Write(kv::TBinaryFile& f) const {
    f.WriteInt16s(Head);
    f.WriteSingles(Value);
}

void TExBeamRec::Read(kv::TBinaryFile& f, bool src) {
    f.ReadInt16s(Data);
    f.ReadSingles(Rslt);
    // src must match the way the file was written: a record takes 660 bytes with this part and 630
    // without it.
    if (src) f.ReadInt16s(DataSRC);
}

void TExBeamRec::Write(kv::TBinaryFile& f, bool src) const {
    f.WriteInt16s(Data);
    f.WriteSingles(Rslt);
    if (src) f.WriteInt16s(DataSRC);
}

void TExColRec::Read(kv::TBinaryFile& f, bool src) {
    f.ReadInt16s(Data);
    f.ReadSingles(Rslt);
    if (src) f.ReadInt16s(DataSRC);
}

void TExColRec::Write(kv::TBinaryFile& f, bool src) const {
    f.WriteInt16s(Data);
    f.WriteSingles(Rslt);
    if (src) f.WriteInt16s(DataSRC);
}

bool WorkFileExists(int n) {
    // A folder of that name does not count.
    return QFileInfo(WorkFileName(n)).isFile();
}

} // namespace kv6
