#include "dialogs/InpSubBeam.h"

namespace kv6 {

TInpSubBeamDlg* InpSubBeamDlg = nullptr;

TInpSubBeamDlg::TInpSubBeamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSubBeamDlg");
    setWindowTitle(QStringLiteral("小梁の入力"));
}

} // namespace kv6
