#pragma once
// KV6's "未使用リストの削除" (DelListDlg): the shared dialog of
// common/gui/DelList.h counting over KV6's floor files: slab marks of the
// floor-framing patterns and of the girders' cantilever slabs, sub-beam
// marks of the patterns.
#include "common/gui/DelList.h"

namespace kv6 {

class TDelListDlg : public kv::TDelListDlg {
public:
    explicit TDelListDlg(QWidget* parent = nullptr);

    int CountSlabUse() override;
    int CountSubBeamUse() override;
    void DeleteSubBeamMark(int index) override;

protected:
    QStringList& SlabNames() override;
    QStringList& SubBeamNames() override;
    std::span<kv::SlabLoad> SlabLoads() override;
    void ForgetSlabMark(int index) override;
};

} // namespace kv6
