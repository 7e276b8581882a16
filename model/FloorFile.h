#pragma once
// The per-floor model file: one floor record holds the current floor tables
// (header, grid, placed members, floor-framing patterns, spans, section and
// load lists, name lists, walls on slabs).  The reader takes every layout
// version the program has written (gated by nKaiFileVer), the writer always
// writes the current one.
#include <cstdint>

namespace kv6 {

// Layout version of the floor record that WriteFloorData writes and that
// every floor file in the work folder has.
inline constexpr int16_t kFloorLayoutVersion = 202;
// Sub-version word near the end of the current layout.
inline constexpr int16_t kFloorRecordSubVersion = 2;

// Reads one floor record from FileVar1, which the caller has opened and
// positioned at the record, under the layout of nKaiFileVer.  Name lists are
// 17-byte texts for mode > 0 and 11-byte texts otherwise.  True when the whole
// record was read.  The record is read into a scratch copy and taken over
// only when every read succeeded and every count fits its table; otherwise
// the result is false and the current floor tables are left as they were.
// The I/O result of FileVar1 is tested once at the end, so a short record
// never raises here.
bool ReadFloorData(int mode);

// Writes the current floor tables as one record of the current layout to
// FileVar2, which the caller has opened.  nSlabInfo is set to the highest
// pattern that a grid point refers to (-1 none) and only patterns 0..nSlabInfo
// are written.  Every write is tested at once; a failure raises EInOutError.
// nodeMoments false writes node loads without MLoadX/MLoadY, as the layouts
// before 202 hold them (for the documents of older releases).
void WriteFloorData(int mode, bool nodeMoments = true);

// Reads one floor record of the Ver.3.5 generation from FileVar1 into the
// current floor tables, converting it to the current meanings; V is
// nKaiFileVer (the data file's version word - 14300).  Same result and
// refusal rules as ReadFloorData.
bool ReadFloorDataOld();

// Fills the current floor tables from floor nKai's floor file (mode 1 in
// every caller).  nCurKai is not changed.  Raises EInOutError when the file
// cannot be opened, and when it is short, longer than its record or does not
// fit the tables (read error; the current floor is then unchanged).  A floor
// file always holds the current layout, whatever nKaiFileVer a data file
// being read has set.
void LoadFloor(int nKai, int mode = 1);

// Writes the current floor tables into floor nKai's floor file.  The file is
// replaced only when the whole record was written, so a failure leaves the
// previous copy; the failure raises EInOutError.
void SaveFloorFile(int nKai);

} // namespace kv6
