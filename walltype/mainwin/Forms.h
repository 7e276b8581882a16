#pragma once
// The forms KVW2 creates at start-up and keeps for the whole run, each in
// its form variable, in the program's order of creation.
#include "common/gui/AllSelCont.h"
#include "common/gui/InpSlab.h"
#include "common/gui/InpSpanDef.h"
#include "common/gui/ReadZip.h"
#include "common/gui/SetViewOpt.h"
#include "common/gui/SortKai.h"
#include "common/gui/SubSpan0.h"
#include "common/gui/SubSpan1.h"
#include "common/gui/WriteZip.h"

#include <span>

class QWidget;

namespace kvw2 {

extern kv::TInpSpanDefDlg* InpSpanDefDlg;
extern kv::TSortKaiDlg* SortKaiDlg;
extern kv::TSubSpan0Dlg* SubSpan0Dlg;
extern kv::TSubSpan1Dlg* SubSpan1Dlg;
extern kv::TInpSlabDlg* InpSlabDlg;
extern kv::TSetViewOptDlg* SetViewOptDlg;
extern kv::TAllSelContDlg* AllSelContDlg;
extern kv::TReadZipDlg* ReadZipDlg;
extern kv::TWriteZipDlg* WriteZipDlg;

// KVW2's nine links of the panel "各階情報の選択".
std::span<const kv::TAllSelLink> AllSelLinks();

// Creates the forms, owned by owner; FreeForms clears the variables (the
// owner deletes the forms).
void CreateForms(QWidget* owner);
void FreeForms();

} // namespace kvw2
