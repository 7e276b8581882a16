#pragma once
// Form "軸名称の変更" (RenameAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv6 {

class TRenameAxisDlg : public QDialog {
public:
    explicit TRenameAxisDlg(QWidget* parent = nullptr);
    // Caption by xy (0 vertical axes along X, 1 horizontal along Y).
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr; // the axis, filled by the caller
    QLineEdit* Edit1 = nullptr;   // the new name
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

extern TRenameAxisDlg* RenameAxisDlg;

} // namespace kv6
