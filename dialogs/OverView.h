#pragma once
// Form "定義済みリスト一覧" (OverViewDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

namespace kv6 {

class TOverViewDlg : public QDialog {
public:
    explicit TOverViewDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();

    int32_t Status = 0;
};

extern TOverViewDlg* OverViewDlg;

} // namespace kv6
