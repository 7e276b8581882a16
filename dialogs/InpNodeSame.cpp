#include "dialogs/InpNodeSame.h"

#include <QRadioButton>

namespace kv6 {

TInpNodeSameDlg* InpNodeSameDlg = nullptr;

TInpNodeSameDlg::TInpNodeSameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpNodeSameDlg");
    setWindowTitle(QStringLiteral("節点の同一化"));
    RadNode0 = new QRadioButton(this);
    RadNode1 = new QRadioButton(this);
    RadNode2 = new QRadioButton(this);
    RadNode3 = new QRadioButton(this);
    RadNode4 = new QRadioButton(this);
}

} // namespace kv6
