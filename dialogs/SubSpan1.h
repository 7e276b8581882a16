#pragma once
// Form "不等分割スパンの設定" (SubSpan1Dlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TSubSpan1Dlg : public QDialog {
public:
    explicit TSubSpan1Dlg(QWidget* parent = nullptr);
};

extern TSubSpan1Dlg* SubSpan1Dlg;

} // namespace kv6
