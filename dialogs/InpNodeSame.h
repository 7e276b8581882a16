#pragma once
// Form "節点の同一化" (InpNodeSameDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

class QRadioButton;

namespace kv6 {

class TInpNodeSameDlg : public QDialog {
public:
    explicit TInpNodeSameDlg(QWidget* parent = nullptr);

    QRadioButton* RadNode0 = nullptr;
    QRadioButton* RadNode1 = nullptr;
    QRadioButton* RadNode2 = nullptr;
    QRadioButton* RadNode3 = nullptr;
    QRadioButton* RadNode4 = nullptr;
};

extern TInpNodeSameDlg* InpNodeSameDlg;

} // namespace kv6
