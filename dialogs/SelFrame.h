#pragma once
// Form "計算から除外するフレーム" (SelFrameDlg): the frames left out of the
// ultimate lateral capacity calculation (ExFrameSel, X-direction frames
// first: one per Y axis, then one per X axis).  Created on demand by the
// condition dialog and released after use.
#include <QDialog>
#include <cstdint>

class QListWidget;

namespace kv6 {

class TSelFrameDlg : public QDialog {
public:
    explicit TSelFrameDlg(QWidget* parent = nullptr);
    // Writes 1 or 0 per item into ExFrameSel, counting the changed entries.
    void OKBtnClick();

    QListWidget* CheckListBox1 = nullptr;
    int32_t ModifiedFlag = 0;
};

} // namespace kv6
