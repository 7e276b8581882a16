#pragma once
// Form "床荷重リスト" (DefSlabDlg) of KV6: the shared floor load list of
// common/gui/DefSlab.h over KV6's SlabList and SlabName, with KV6's wind
// flag and wind coefficients of an entry.
#include "common/gui/DefSlab.h"
#include "dialogs/ListEditorControls.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;

namespace kv6 {

using kv::DLToStr;
using kv::TSlabUse;

// Refusal of a deletion found on the loaded floor.
TSlabUse CheckSlabInUse(int row, const std::array<int16_t, 3>& marks);

class TDefSlabForm : public kv::TSlabLoadForm {
public:
    TDefSlabForm();

    // KV6 calls the totals CalcTotal.
    bool CalcTotal(bool show) { return CalcLoad(show); }

protected:
    std::span<kv::SlabLoad> Rows() const override;
    QStringList& Marks() const override;
    void RenumberMarks() const override;
    void SetListCount(int highest) const override;
    int16_t& StdSlab() const override;
    TSlabUse SlabUse(int row, const std::array<int16_t, 3>& marks) const override {
        return CheckSlabInUse(row, marks);
    }
    bool EditsWind() const override { return true; }
};

class TDefSlabDlg : public kv::TSlabLoadDlg {
public:
    explicit TDefSlabDlg(QWidget* parent = nullptr);
    TDefSlabForm Form;

    // The wind coefficients (the dialog by default).
    std::function<void()> InputWind;

    QCheckBox* ChkWind = nullptr;
    QLabel* LabelInpWind = nullptr;

    QString IniPath() const override;

protected:
    kv::TSlabLoadForm& Slab() override { return Form; }
    bool SnowEnabled() const override;
    void FromForm() override;
    void ToForm() override;
};

} // namespace kv6
