#pragma once
// KV6's form "大梁の作成": the shared quick beam form on KV6's girders.
// Created once at start-up and kept.
#include "common/gui/MakeBeam.h"

namespace kv6 {

// KV6's axes, girder marks and girder runs for the shared form.
kv::TMakeBeamModel& GirderRunModel();

class TMakeBeamDlg : public kv::TMakeBeamDlg {
public:
    explicit TMakeBeamDlg(QWidget* parent = nullptr) : kv::TMakeBeamDlg(GirderRunModel(), parent) {}
};

extern TMakeBeamDlg* MakeBeamDlg;

} // namespace kv6
