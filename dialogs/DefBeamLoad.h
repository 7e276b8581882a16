#pragma once
// Form "追加部材荷重リスト" (DefBeamLoadDlg): the additional member load list
// MemberLoad of the current floor, numbered loads that placed girders,
// sub-beams and columns refer to: a comment, a uniform load, equally spaced
// point loads and up to five load shapes (types 1..7 of the load terms).
// It follows the list editor pattern; the names are the user numbers, kept
// in TempName as "number;slot" in the order of the numbers.  The shape slots
// and the controls are the editions' shared kv::TBeamLoadForm and
// kv::TBeamLoadDlg; the entry codec here is KV6's own.
#include "common/gui/BeamLoadList.h"
#include "dialogs/ListEditorControls.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kv6 {

using kv::kLoadSlots;
using kv::kLoadTypes;
using kv::kSlotValues;
using kv::LoadShape;
using kv::TLoadShape;

// Order of the name list: by user number, then by slot, so that 1 comes
// before 10 in TempName as in CboName.
bool LoadEntryLess(const QString& a, const QString& b);

class TDefBeamLoadForm : public kv::TBeamLoadForm {
public:
    bool RegistData() override;

protected:
    const kv::BeamLoad& Entry(int slot) const override;
    bool EntryBefore(const QString& a, const QString& b) const override;
    bool SortedNames() const override { return false; } // kept in TempName's order
    bool NewModeReady() const override { return true; }
    int FindNameIndex() const override { return CurData; }
    void Recount() override {} // the count stays as registered
    TInUse InUse() override { return TInUse::Free; }
    bool Renumber() override;
    void ReleaseSlot(int slot) override;
};

class TDefBeamLoadDlg : public kv::TBeamLoadDlg {
public:
    explicit TDefBeamLoadDlg(QWidget* parent = nullptr);
    TDefBeamLoadForm Form;

protected:
    kv::TBeamLoadForm& LoadForm() override { return Form; }
};

} // namespace kv6
