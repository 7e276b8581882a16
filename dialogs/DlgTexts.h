#pragma once
// Message texts that several input dialogs show alike.
#include <QString>

namespace kv6::dlg {

// The refusal of a deletion: a member placed on some floor still uses the
// list entry.
inline const QString kPlacedRefusal = QStringLiteral("この部材はすでに配置されています。削除出来ません。");

} // namespace kv6::dlg
