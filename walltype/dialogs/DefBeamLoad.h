#pragma once
// Form "追加部材荷重リスト" (DefBeamLoadDlg): the additional member loads
// MemberLoad of the current floor, which main beams refer to by row: a
// comment, a uniform load, equally spaced point loads ("count*load") and
// five groups of load shapes 1..7.  Entries are known by their user number
// (TempName holds "number;row", sorted as text like the combo); there is no
// name check and no automatic name.  The shape slots and the controls are
// the editions' shared kv::TBeamLoadForm and kv::TBeamLoadDlg; the entry
// codec here is KVW2's own.
#include "common/gui/BeamLoadList.h"

#include <QString>
#include <array>


namespace kvw2 {

class TDefBeamLoadForm : public kv::TBeamLoadForm {
public:
    // Reads and checks every field, then writes the row; true when the
    // entry may be left (also "データが何も入力されていません").
    bool RegistData() override;

    // A value text: true with 0 for an empty text or after an earlier error;
    // false ("実数値を入力して下さい", error set) for a text that is no number.
    static bool CheckValue(const QString& text, double& value, bool& error);

protected:
    const kv::BeamLoad& Entry(int slot) const override;
    bool EntryBefore(const QString& a, const QString& b) const override;
    bool NewModeReady() const override { return true; }
    void Recount() override {} // nMemberLoad rises as entries are added
    kv::TInUse InUse() override { return kv::TInUse::Free; }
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

} // namespace kvw2
