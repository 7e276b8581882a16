#pragma once
// The floor record of the wall-type edition: one floor's plan (header, grid
// points, placed main beams, floor-framing patterns, spans, beam sections
// and their names, member loads), written field by field.  The same record
// is a floor file in the work folder and a floor block inside a data file.
#include <QString>

namespace kvw2 {

// Names are 17-byte fields in long-name mode (mode > 0), 11-byte fields in
// short-name mode (mode 0).
int FloorNameWidth(int mode);

// Reads one record from FileVar1 into the current-floor tables.  The record
// is read into a copy first and becomes current only when it is complete:
// a short record, or a count beyond its table (nBeamInfo above nMaxBeam,
// nSlabInfo or nSpanList above 200, nBeamList or nMemberLoad above 50, more
// than 51 names), raises EInOutError (ioReadError) with the current floor
// left as it was.  SlabFlag and BeamFlag are read only when nKaiFileVer is
// above 10; otherwise they stay 0.
void ReadFloorData(int mode);

// Writes the current-floor tables as one record to FileVar2.  nSlabInfo is
// first set to the highest pattern named by a grid point (-1 none).
void WriteFloorData(int mode);

// Reads floor n's file (FloorFileName(n)) into the current-floor tables;
// raises EInOutError when the file is missing or unreadable.
void LoadFloor(int n, int mode = 1);

// Writes the current-floor tables as floor n's file: a new file beside it
// that replaces it only when complete (a failure keeps the old file).
// Raises EInOutError on failure.
void WriteFloorFile(int n);

} // namespace kvw2
