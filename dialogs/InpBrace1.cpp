#include "dialogs/InpBrace1.h"

namespace kv6 {

TInpBrace1Dlg* InpBrace1Dlg = nullptr;

TInpBrace1Dlg::TInpBrace1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBrace1Dlg");
    setWindowTitle(QStringLiteral("プレース部材断面"));
}

} // namespace kv6
