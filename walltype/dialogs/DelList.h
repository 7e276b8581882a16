#pragma once
// KVW2's "未使用リストの削除" (DelListDlg): the shared dialog of
// common/gui/DelList.h counting over KVW2's floor files: slab marks of the
// floor-framing patterns and of the main beams' cantilever slabs, sub-beam
// marks of the patterns.  A deleted sub-beam mark is lowered on every floor,
// all floor files replaced together.
#include "common/gui/DelList.h"

namespace kvw2 {

class TDelListDlg : public kv::TDelListDlg {
public:
    explicit TDelListDlg(QWidget* parent = nullptr);

    int CountSlabMarks();
    int CountSubBeamMarks();
    int CountSlabUse() override { return CountSlabMarks(); }
    int CountSubBeamUse() override { return CountSubBeamMarks(); }
    void DeleteSubBeamMark(int index) override;

protected:
    QStringList& SlabNames() override;
    QStringList& SubBeamNames() override;
    std::span<kv::SlabLoad> SlabLoads() override;
    void ForgetSlabMark(int index) override;
};

// Lowers the sub-beam marks above index in the loaded floor's patterns, each
// pattern once however many spans share it; true when one changed.  A mark
// of the removed entry itself becomes no mark.
bool LowerSubBeamMarks(int index);

} // namespace kvw2
