#pragma once
// KV6's slab bar list "スラブ配筋リスト": the list both editions share
// (common/gui/InpSlabBar.h) over KV6's model.  KV6 keeps the default set
// (SlabBarDefault) with the building, so a confirmed change of it counts as
// a change of the document, and the slab's edge-to-bar distance is MatOpt
// item 103.
#include "common/gui/InpSlabBar.h"
#include "dialogs/InpSlabBarData.h"

#include <array>
#include <cstdint>

namespace kv6 {

using kv::ReadSlabBarList;
using kv::WriteSlabBarList;

// KV6's settings file, model items and entry dialog.
kv::TSlabBarSettings SlabBarSettings();

// The building's default set (SlabBarDefault): the four name indices, then
// the four pitches (mm), kept in SlabBar[1..4] and SlabPitch[1..4].
std::array<int16_t, 8> SlabBarDefault();
void SetSlabBarDefault(const std::array<int16_t, 8>& set);

class TInpSlabBarForm : public kv::TInpSlabBarForm {
public:
    TInpSlabBarForm() : kv::TInpSlabBarForm(SlabBarSettings()) {}
};

class TInpSlabBarDlg : public kv::TInpSlabBarDlg {
public:
    explicit TInpSlabBarDlg(QWidget* parent = nullptr) : kv::TInpSlabBarDlg(parent, SlabBarSettings()) {}
};

} // namespace kv6
