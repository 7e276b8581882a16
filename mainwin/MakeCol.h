#pragma once
// Form "柱の新規作成" (MakeColDlg): creates columns of the current floor at a
// position named by its axes; "取消" takes the last creation back.  Created
// once at start-up and kept; the opener resets Done and the undo button and
// calls SetData before showing it.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kv6 {

class TMakeColDlg : public QDialog {
public:
    explicit TMakeColDlg(QWidget* parent = nullptr);

    // Fills the axis lists and the section list from the model.
    void SetData();
    void btnMakeClick();
    void btnUndoClick();

    QListWidget* lstAxisX = nullptr;
    QListWidget* lstAxisY = nullptr;
    QComboBox* cboMark = nullptr;
    QPushButton* btnMake = nullptr;
    QPushButton* btnUndo = nullptr;
    QPushButton* btnClose = nullptr;
    // The last column created, and the number of creations since opening.
    int32_t DoneX = 0;
    int32_t DoneY = 0;
    int32_t Done = 0;
};

extern TMakeColDlg* MakeColDlg;

} // namespace kv6
