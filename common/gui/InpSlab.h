#pragma once
// Form "スラブの入力" (InpSlabDlg): the slab mark of the selected panels of
// the floor-framing editor.  Created once at start-up and kept; the editor
// fills CboSlabMark with the slab marks, sets the current one, shows it and,
// after modal result 1 ("完了"), reads the chosen name; "中止" and closing
// give 2.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace kv {

class TInpSlabDlg : public QDialog {
public:
    explicit TInpSlabDlg(QWidget* parent = nullptr);

    QComboBox* CboSlabMark = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void reject() override;
};

} // namespace kv
