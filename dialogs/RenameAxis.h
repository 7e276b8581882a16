#pragma once
// Form "軸名称の変更" (RenameAxisDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace kv6 {

class TRenameAxisDlg : public QDialog {
public:
    explicit TRenameAxisDlg(QWidget* parent = nullptr);
    void SetStat();

    int32_t xy = 0;
    QComboBox* CboJiku = nullptr;
    QLineEdit* Edit1 = nullptr;
};

extern TRenameAxisDlg* RenameAxisDlg;

} // namespace kv6
