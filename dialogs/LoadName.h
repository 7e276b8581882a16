#pragma once
// KV6's side of the load-name editor "荷重名称の編集": the shared editor of
// common/gui/LoadName.h under KV6's names, KV6's settings file, and the
// hand-over to KV6's floor load editor.
#include "common/gui/LoadName.h"

namespace kv6 {

class TDefSlabDlg;

using kv::DefaultLoadNames;
using kv::ReadLoadNames;
using kv::TLoadNameDlg;
using kv::TLoadNameForm;
using kv::WriteLoadNames;

extern TLoadNameDlg* LoadNameDlg;

// "ZelEdit.Ini" in the user's data folder.
QString ZelEditIniPath();

// The floor load editor's side of the names (its seven dead-load combos).
// TDefSlabDlg.SetLoadList: the names from the settings file into the seven
// combos (and the name dialog's list).
void FillLoadNameCombos(TDefSlabDlg& slab, const QStringList& names);
// The dialog closed with "完了": the names into the file and the combos,
// each combo keeping the text it showed; false (message shown) when the file
// could not be written (the combos take the names all the same).
bool StoreLoadNames(TDefSlabDlg& slab, const QStringList& names);
// LabelEditNameClick: opens the dialog 100 pixels right of and below the
// editor and applies "完了".
void RunLoadNameDlg(TDefSlabDlg& slab);

} // namespace kv6
