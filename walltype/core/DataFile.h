#pragma once
// The wall-type building data file (.kvw): the whole building (axes, floors,
// building settings, every floor record, the building lists), the results of
// the calculation stages that are still valid, the report settings of the
// document and its scrambled report comment.
//
// The writer always writes data version 14 (version word 27114) through a
// temporary file beside the target that replaces it only when complete.  The
// reader takes every version from 1 to 14 and converts older layouts while
// it reads.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kvw2 {

inline constexpr int kWallDataBase = 27100; // version word = base + data version
inline constexpr int kWallDataVersion = 14; // written
inline constexpr int kWallDataOldest = 1;   // oldest read

// Texts of the reader and the writer.
inline const QString kMsgIncompatible = QStringLiteral("このデータ形式は互換性がありません");
inline const QString kMsgFrameBuilding =
    QStringLiteral("このファイルは Kelvane Ver.6 の建物データ (.kve) です。Kelvane Ver.6 で開いて下さい");
inline const QString kMsgTemplateRefused = QStringLiteral("このデータファイルは読み込めません。");
inline const QString kMsgReadError = QStringLiteral("データ読込み時にエラーが発生しました。");
inline const QString kMsgPartLost =
    QStringLiteral("データ読込み時にエラーが発生しました。一部のデータが失われます。");
inline const QString kMsgSlabTotalsMended =
    QStringLiteral("床荷重リストの合計値が荷重項目の和と異なっていたため、項目の和に直しました。");
inline const QString kMsgSlabTotalsResults = QStringLiteral("荷重計算以降の計算結果は無効になりました。");
inline const QString kStatusReading = QStringLiteral("データの読込み中...");
inline const QString kStatusSaving = QStringLiteral("データの保存中...");

// The refusal of a file whose version word is not one of this edition's:
// the file named on a line of its own, and a frame building of the other
// edition (its words 14300..14602) told as such.
QString RefusedFileText(const QString& path, int word);

// Progress and status texts reach the main window through this interface,
// so the model core needs no widgets.
class TDataFileProgress {
public:
    virtual ~TDataFileProgress() = default;
    // Progress bar in percent; -1 clears it.
    virtual void ShowProgress(int percent) = 0;
    // Status-bar text.
    virtual void ShowStatus(const QString& text) = 0;
};
// The sink reported to; null (the default) reports nothing.  The caller
// keeps the object alive while it is installed.
void SetDataFileProgress(TDataFileProgress* sink);
TDataFileProgress* DataFileProgress();

// Writes the document to path.  The caller has written the current floor
// back to its floor file; afterwards the current-floor tables hold the top
// floor and the caller reloads the current one.  A stage whose results are
// stale (a change counter above 0, or a work file of odd length, which no
// stage writes) is stored with its flag 0, and so is every later stage.  On
// any failure the old file at path is left as it was and kv::EInOutError
// reaches the caller.
void WriteDataFile(const QString& path);

// The save box's text for a failed WriteDataFile into path: a folder or a
// drive that is read-only is named so, where the code alone would say
// "access denied"; empty for every other failure (the standard text).
inline const QString kMsgSaveReadOnly =
    QStringLiteral("保存先のフォルダーは読み取り専用のため保存できません。別の保存先を指定してください。");
QString SaveFailureText(int code, const QString& detail, const QString& path);

enum class TReadResult {
    Refused,  // not opened, or version word refused: the model was not changed
    Damaged,  // the building could not be read: an empty building remains
    Read,     // read whole
    PartLost, // the building was read; the results or the tail were lost
};

// Reads a document of any version: replaces the model, writes every floor
// file and recreates the stored work files.  Never writes to path.  Every
// outcome but Read has been told to the user: Refused "このデータ形式は互換
// 性がありません" (kMsgReadError when the file cannot be opened or holds no
// whole version word); Damaged kMsgReadError (the model is the empty default
// building with floor 0's file, the caller shows an untitled window);
// PartLost kMsgPartLost (every done flag false, or only the frames valid
// when the stored results were not this building's).  Counts beyond their
// tables are damage; nothing outside a table is read or written.  The
// frames of a document whose frame stage was stored are built again from
// its floors (which also gives the count of numbered beams, not stored):
// the stored W1 and W2 are kept, with the later stages, only when they are
// the ones built.  A span or storey height outside common/BuildingLength.h
// is damage; the print scales are kept to the print dialog's range.
TReadResult ReadDataFileResult(const QString& path);
// True when the building was read (Read or PartLost).
bool ReadDataFile(const QString& path);
// Whether the last read building was mended on reading (floor load totals
// that were not the sums of their items made the sums, with
// kMsgSlabTotalsMended, also beside kMsgPartLost): it then differs from its
// file, and the window that opened it counts it as changed.
bool ReadMendedDocument();
// The warning of floor load entries (by name) whose sums of items do not
// fit a total: they keep the stored totals.
QString SlabTotalsTooLargeText(const QStringList& names);

// Reads the small-beam list (nImport 2), the floor load list (1) or both (3)
// of another data file into the model; returns nImport, or 0 when the file
// was refused ("このデータファイルは読み込めません。") or could not be read.
// The caller then resets the model keeping the imported lists.
int ReadTemplateGlobals(int nImport, const QString& path);

// Multiplies the length words (0, 1, 5-8 and 16-19) of every W2 record by
// 10, in place; a missing W2 does nothing.  Raises EInOutError.
void ConvertBeamWorkFile();

} // namespace kvw2
