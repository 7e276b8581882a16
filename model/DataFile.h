#pragma once
// The building data file (.kve): one document holds the building, every
// floor record, the lists, the work files of the calculation stages whose
// results are still valid, the report and print settings, the check
// messages, the calculation time stamps and the scrambled comment text.
//
// The writer always writes the current layout (version word 14602) through a
// temporary file that replaces the target only after a complete, closed
// write.  The reader takes every layout from 14400 on (Ver.4.0, Ver.5.1 and
// the current family) and converts it; Ver.3.5 files (14300..14399) go to a
// reader of their own, installed through DataFileHooks().
#include "model/Globals.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace kv {
class TBinaryFile;
}

namespace kv6 {

// Version words.
inline constexpr int16_t kDataFileVersion = 14602; // written by WriteDataFile
inline constexpr int16_t kDataFileVersionV52 = 14526; // written by WriteDataFileV52
inline constexpr int16_t kDataFileVersionV51 = 14515; // written by WriteDataFileV51
inline constexpr int16_t kDataFileOldest = 14300;  // Ver.3.5 and later are accepted
inline constexpr int16_t kDataFileVer35Last = 14399;
inline constexpr int16_t kDataFileVer40First = 14400;
inline constexpr int16_t kDataFileVer40Last = 14500;
inline constexpr int16_t kDataFileVer51First = 14501;
inline constexpr int16_t kDataFileVer51Last = 14520;
inline constexpr int16_t kDataFileSubBase = 14400; // sub-version v = word - 14400
// Files below this word refer to member loads by list position.
inline constexpr int16_t kDataFileUserNumWord = 14509;

// Texts shown by the reader.
inline const QString kMsgIncompatible = QStringLiteral("このデータ形式は互換性がありません");
inline const QString kMsgVer35 =
    QStringLiteral("これは Ver.3.5 のデータです。現バージョンのデータに変換されます。");
inline const QString kMsgVer40 =
    QStringLiteral("これは Ver.4.0 のデータです。現バージョンのデータに変換されます。");
inline const QString kMsgVer51 =
    QStringLiteral("これは Ver.5.1 のデータです。現バージョンのデータに変換されます。");
inline const QString kMsgReadError = QStringLiteral("データ読込み時にエラーが発生しました。");
// Followed by "(-1)", "(-2)" or "(-3)".
inline const QString kMsgPartLost =
    QStringLiteral("データ読込み時にエラーが発生しました。一部のデータが失われます。");
inline const QString kMsgBaseConverted =
    QStringLiteral("旧版の露出柱脚リストのデータを変換しました。内容を確認してください。");
inline const QString kMsgVer35Unsupported =
    QStringLiteral("Ver.3.5 のデータはこのプログラムではまだ読み込めません。");
inline const QString kStatusReading = QStringLiteral("データの読込み中...");
inline const QString kStatusSaving = QStringLiteral("データの保存中...");

// Check message added when an older document names an outside file as its
// report comment: the file is not read and the comment stays empty.
inline constexpr int kCheckCommentPathDropped = 1190;

// Progress and status texts of the reader and the writer reach the main
// window through this interface, so the model core needs no widgets.
class TDataFileProgress {
public:
    virtual ~TDataFileProgress() = default;
    // Progress bar in percent; -1 clears it.
    virtual void ShowProgress(int percent) = 0;
    // Status-bar text ("データの読込み中...", "データの保存中...").
    virtual void ShowStatus(const QString& text) = 0;
};

// The sink the reader and the writer report to; null (the default) reports
// nothing.  The caller keeps the object alive while it is installed.
void SetDataFileProgress(TDataFileProgress* sink);
TDataFileProgress* DataFileProgress();
// Reads one floor-load list entry as the data file stores it (the slab
// thickness only where the layout has it).
void ReadSlabListEntry(kv::TBinaryFile& F, SlabLoad& s, bool withThick);

// Report to the installed sink, when there is one.
void ReportDataFileProgress(int percent);
void ReportDataFileStatus(const QString& text);

// Steps that belong to units outside this one.
struct TDataFileHooks {
    // Reads the rest of a Ver.3.5 document from FileVar1 (positioned after
    // the version word, nKaiFileVer = word - 14300).  Unset: such files are
    // refused with kMsgVer35Unsupported.
    std::function<bool()> ReadDataFileVer35;
};
TDataFileHooks& DataFileHooks();

// Writes the whole document to fileName in the current layout.  The target
// is replaced only after the complete file was written and closed; on any
// failure it is left as it was and kv::EInOutError reaches the caller.  The
// current-floor tables hold the last floor afterwards (the caller reloads
// the current floor), and the model values that the layout derives while it
// is written (stale flags, nW67Num .. nW81Num, SnowOpt[kSnowCaseDone], BetaOpt[kBetaCaseDone]) stay
// set.
void WriteDataFile(const QString& fileName);

// The layouts the previous releases read, written the same safe way.
// Ver.5.2: node loads without their moments, no comment, no W201/W202, option
// words 63 and 64 zero.  Ver.5.1: no results at all (no flag is changed),
// 49 option words, column bases in the 10-int32 layout, wall lists of 9
// words; SnowOpt[kSnowCaseDone] and BetaOpt[kBetaCaseDone] are set to 0 in the model.
void WriteDataFileV52(const QString& fileName);
void WriteDataFileV51(const QString& fileName);

// Reads a document of any accepted version: resets the model, writes every
// floor into its floor file and recreates the stored work files in the work
// folder.  Never writes to fileName.  True when the model was read, also
// when part of the stored results was lost (a warning said so).  False when
// the file was refused, the user told: a file that is not a building (its
// version word refused, too short for one, or one of the work base's own
// files) changes nothing of the model or the work folder; a file refused
// once its reading had begun (LastReadResetModel() true) leaves the model
// reset again to an empty building, the work folder cleared but for floor
// 0's file.  A refusal of another format names shownName, the document as
// the user knows it (an archive member's copy is read under a name of its
// own), or fileName when shownName is empty.
bool ReadDataFile(const QString& fileName, const QString& shownName = QString());
// Whether the last ReadDataFile reset the model and cleared the work folder.
bool LastReadResetModel();

// Which fields a layout of version word w holds; the reader reads by it.
struct TDataFileGates {
    int Word = 0;
    int V = 0;              // sub-version, word - 14400
    bool NewGen = false;    // Ver.5.1 and later
    bool LongNames = false; // 11-byte WallName lines, 17-byte floor name lists
    bool ProgVer = false;   // program version word in the header
    bool Capacities = false;
    int GlobalOptWords = 39;
    int MatOptWords = 105;
    int SubBeamWords = 20;
    bool SlabThick = false;
    int W2Bytes = 332, W3Bytes = 376, W4Bytes = 144; // records of the W2..W4 slots
    bool Options7 = false;                           // option words 32..39 and the W50..W52 slots
    bool Options114 = false;                         // option words 40..61
    int MatOptTailWords = 15;
    bool Options125 = false;   // option words 62..66
    bool SummarySlots = false; // W55..W58 (and W66)
    bool ExInput = false;      // ultimate-capacity input block
    bool OldBaseList = false;  // column bases in the 10-int32 layout
    bool ExCopySlots = false;  // W71, W72
    bool SnowSrcSlots = false; // W53, W54
    int WallListWords = 15;
    bool RouteJudgeFull = false;
    int PrnItemsRead = 128; // bytes of PrnItems kept
    int PrnItemsDrop = 0;   // bytes of an older print block dropped instead
    bool MsgDrop25 = false;
    bool WindW201 = false;
    bool W20Slot = false;
    bool CalcCondBlocks = false;
    bool W59Slot = false;
    bool Tail111 = false; // marks, W67..W81 and the comment
};
TDataFileGates DataFileGates(int word);

// Column-base entries of the older 10-int32 layout, same index as BaseList.
extern std::array<std::array<int32_t, 10>, 21> BaseListOld;
// Per floor: word 4 of the floor header / 10, as a real.
extern std::array<float, kMaxFloor> KaiLevel2;

// Converters of older data.
// Member-load references of the current floor's placed members from list
// positions to load numbers.
void ConvertUserNum();
// BaseList entries 1..nBaseList to (toOld) or from BaseListOld.
void ConvertBaseSection(bool toOld);
// The ultimate-capacity input of an older W64 into the model, when W64, W61,
// W62 and W65 all exist.
void ReadExWork();

} // namespace kv6
