#pragma once
// Form "等分割スパン数の設定" (SubSpan0Dlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TSubSpan0Dlg : public QDialog {
public:
    explicit TSubSpan0Dlg(QWidget* parent = nullptr);
};

extern TSubSpan0Dlg* SubSpan0Dlg;

} // namespace kv6
