#pragma once
// KV6's side of the load-name editor "荷重名称の編集": the shared editor of
// common/gui/LoadName.h and its hand-over to the floor load editor
// (common/gui/DefSlab.h) under KV6's names, the form made at start-up and
// KV6's settings file.
#include "common/gui/DefSlab.h"
#include "common/gui/LoadName.h"

namespace kv6 {

using kv::DefaultLoadNames;
using kv::ReadLoadNames;
using kv::RunLoadNameDlg;
using kv::StoreLoadNames;
using kv::TLoadNameDlg;
using kv::TLoadNameForm;
using kv::WriteLoadNames;

extern TLoadNameDlg* LoadNameDlg;

// "ZelEdit.Ini" in the user's data folder.
QString ZelEditIniPath();

} // namespace kv6
