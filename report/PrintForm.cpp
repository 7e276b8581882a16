#include "report/PrintForm.h"

namespace kv6 {

TPrintForm* PrintForm = nullptr;

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PrintForm");
    setWindowTitle(QStringLiteral("印刷プレビュー"));
}

} // namespace kv6
