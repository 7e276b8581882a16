#pragma once
// Form "層せん断力係数の入力" (AllKaiDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

namespace kv6 {

class TAllKaiDlg : public QDialog {
public:
    explicit TAllKaiDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();

    int32_t nStat = 0;
    int32_t ModifiedFlag = 0;
};

extern TAllKaiDlg* AllKaiDlg;

} // namespace kv6
