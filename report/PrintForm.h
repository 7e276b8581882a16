#pragma once
// Form "印刷プレビュー" (PrintForm): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* parent = nullptr);
};

extern TPrintForm* PrintForm;

} // namespace kv6
