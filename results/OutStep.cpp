#include "results/OutStep.h"

namespace kv6 {

TOutStepDlg* OutStepDlg = nullptr;

TOutStepDlg::TOutStepDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("OutStepDlg");
    setWindowTitle(QStringLiteral("各ステップの応力制御"));
}

} // namespace kv6
