#pragma once
// Girder references to the numbered wall-bar list (BeamInfo item 30) and to
// the brace list (item 31) on every floor: the in-use test before an entry
// is deleted and the lowering of the higher numbers after it.  Entries of
// both lists are numbered from 1; 0 names none (the default bars, a directly
// entered brace area).
namespace kv6 {

// What a list deletion looks for: the girder item that names the entry and
// the item that must hold a kind (0 or above) for the girder to use it.
struct TGirderRef {
    int RefItem;  // kBeamWallBar or kBeamBraceList
    int KindItem; // kBeamWall or kBeamBrace
};
TGirderRef WallBarRef();
TGirderRef BraceRef();

// Whether a placed girder of the current floor uses entry.
bool GirderUsesEntry(const TGirderRef& ref, int entry);
// Lowers the references above entry by one on the current floor; a
// reference to entry itself (left on a girder without wall or brace) becomes
// 0.  True when a row changed.
bool LowerGirderRefs(const TGirderRef& ref, int entry);

// Searches every floor file and loads floor curKai again: true when no
// girder uses entry; false after "この部材はすでに配置されています。削除出来ません。"
// or a read failure's message.
bool EntryUnusedOnAllFloors(const TGirderRef& ref, int entry, int curKai);
// Lowers the references on every floor, all floor files together or none,
// and loads floor curKai again; false (message shown, no file changed) when
// the floors could not be rewritten.
bool LowerRefsOnAllFloors(const TGirderRef& ref, int entry, int curKai);

} // namespace kv6
