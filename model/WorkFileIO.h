#pragma once
// Opening helpers of the work-file routines: every file is opened in the
// raise-at-once mode, and a floor that cannot be read ends the routine
// instead of leaving another floor's tables in its place.  Internal to the
// work-file units.
#include "platform/BinaryFile.h"

#include <QString>

namespace kv6::workfile {

// Opens path for reading / creates it for writing, raising on failure.
void OpenForRead(kv::TBinaryFile& f, const QString& path);
void CreateForWrite(kv::TBinaryFile& f, const QString& path);
// Closes a file being written, raising when the bytes could not be written.
void CloseWritten(kv::TBinaryFile& f);
// Work file `file` created with `records` zeroed records of `bytes` each.
void CreateZeros(int file, int records, int bytes);
// A record or item number read from a work file that points outside it:
// ends the routine as a read error of that file.
[[noreturn]] void BadNumber(const QString& file);
// Bytes of work or exchange file `file` that could not be written: ends
// the routine as a write error of that file.
[[noreturn]] void WriteFailed(const QString& file);
// The work files of computed values never take a value that is no number:
// f refuses them from now on (kv::ENonFiniteValue), naming the member of
// W2 / W3 / W4 by its record.  Other files are named by the file only.
void RefuseNonFinite(kv::TBinaryFile& f, int file);
// The place of value item k of story (floor) `floor` in the story tables.
QString StoryPlace(int floor);
// LoadFloor(k, 1), which raises EInOutError for every failure.
void LoadFloorOrRaise(int k);
// The section-list row of a placed girder / column row, -1 when its name
// entry does not lead to a row of the list.
int BeamListRow(int beamRow);
int ColumnListRow(int columnRow);

} // namespace kv6::workfile
