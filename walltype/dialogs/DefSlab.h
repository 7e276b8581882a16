#pragma once
// Form "床荷重リスト" (DefSlabDlg) of KVW2: the shared floor load list of
// common/gui/DefSlab.h over KVW2's building-wide SlabList and SlabName.
// Slab marks are what floor-framing panels and cantilever slabs refer to, so
// an entry whose marks are placed on some floor, or that a floor takes as
// its standard floor load, is not deleted; a reorder rewrites the floors'
// standard floor loads, all floor files replaced together.
#include "common/gui/DefSlab.h"

#include <QString>
#include <array>

namespace kvw2 {

// "ZelEdit.Ini" in the user's data folder.
QString ZelEditIniPath();

// What keeps the entry of row with marks from being deleted on the loaded
// floor: its standard floor load, a slab panel of a floor framing that the
// grid refers to (grid item 3), or a cantilever slab of a main beam; the
// first found.
kv::TSlabUse IsSlabUsed(int row, const std::array<int16_t, 3>& marks);

class TDefSlabForm : public kv::TSlabLoadForm {
public:
    TDefSlabForm();

protected:
    std::span<kv::SlabLoad> Rows() const override;
    QStringList& Marks() const override;
    void RenumberMarks() const override;
    void SetListCount(int highest) const override;
    int16_t& StdSlab() const override;
    kv::TSlabUse SlabUse(int row, const std::array<int16_t, 3>& marks) const override {
        return IsSlabUsed(row, marks);
    }
};

class TDefSlabDlg : public kv::TSlabLoadDlg {
public:
    explicit TDefSlabDlg(QWidget* parent = nullptr);
    TDefSlabForm Form;

    QString IniPath() const override;

protected:
    kv::TSlabLoadForm& Slab() override { return Form; }
    bool SnowEnabled() const override;
};

} // namespace kvw2
