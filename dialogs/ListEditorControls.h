#pragma once
// KV6's list editor dialogs: the shared controls of
// common/gui/ListEditorControls.h tied to KV6's list overview.
#include "common/gui/ListEditorControls.h"
#include "dialogs/ListEditor.h"

namespace kv6 {

// KV6's overview (dialogs/OverView.h) as the editors reach it.
kv::TOverViewLink& Kv6OverViewLink();

// The editors of lists without names of their own (floor loads, member
// loads) derive from the shared base and hand it Kv6OverViewLink().
using kv::TListEditorDlg;

class TSectionEditorDlg : public kv::TSectionEditorDlg {
protected:
    TSectionEditorDlg(QWidget* parent, bool autoName, const QString& overView)
        : kv::TSectionEditorDlg(parent, Kv6OverViewLink(), autoName, overView) {}
};

} // namespace kv6
