#pragma once
// KV6's panel "各階情報の選択": the shared panel of common/gui/AllSelCont.h
// with KV6's 17 links in four groups.  Created once at start-up; the main
// window installs RunCommand.
#include "common/gui/AllSelCont.h"

#include <array>

namespace kv6 {

using kv::TAllSelLink;

inline constexpr int kAllSelLinkCount = 17;
// The links in the panel's order, group by group.
const std::array<TAllSelLink, kAllSelLinkCount>& AllSelLinks();

class TAllSelContDlg : public kv::TAllSelContDlg {
public:
    explicit TAllSelContDlg(QWidget* parent = nullptr);
};

extern TAllSelContDlg* AllSelContDlg;

} // namespace kv6
