#pragma once
// Reader of the Ver.3.5 building data files (version words 14300..14399).
#include <QString>

namespace kv6 {

inline const QString kMsgOldUnits = QStringLiteral("旧単位系のデータは開くことができません。");
inline const QString kStatusReadingV35 = QStringLiteral("データの読み込み中...");

// Reads the rest of a Ver.3.5 document from FileVar1, positioned after the
// version word with nKaiFileVer = word - 14300.  True when the model was read
// (also after a lost part, which a warning reports); false when the file uses
// the older unit system.  A count that does not fit its table or the file
// raises kv::EInOutError (the data file reader then refuses the file).
bool ReadDataFileV35();

// Clears the six "results exist" flags (bRsltPre .. bRsltRep): what both
// data-file readers do before a read that may lose the results.
void ClearSixFlags();

// Installs ReadDataFileV35 as DataFileHooks().ReadDataFileVer35.
void InstallVer35Reader();

} // namespace kv6
