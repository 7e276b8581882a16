#pragma once
// The number and control helpers of the dialogs, under KV6's names.
#include "common/gui/DlgNumbers.h"

namespace kv6::dlg {

using kv::dlg::DecimalText;
using kv::dlg::FitInt;
using kv::dlg::FitShort;
using kv::dlg::LayoutTreePages;
using kv::dlg::MakeLink;
using kv::dlg::NewButtonRow;
using kv::dlg::NewCheck;
using kv::dlg::NewCombo;
using kv::dlg::NewEdit;
using kv::dlg::NewFormPages;
using kv::dlg::NewLink;
using kv::dlg::NewOkCancelRow;
using kv::dlg::NewRadios;
using kv::dlg::RangeMessage;
using kv::dlg::ReadReal;
using kv::dlg::Rounded;
using kv::dlg::SetChoices;
using kv::dlg::SetIndex;
using kv::dlg::Truncated;

} // namespace kv6::dlg
