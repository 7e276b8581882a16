#pragma once
// Form "各階の標準床" (StdSlabDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <array>
#include <cstdint>

namespace kv6 {

class TStdSlabDlg : public QDialog {
public:
    explicit TStdSlabDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();

    int32_t nStat = 0;
    std::array<int16_t, 51> Temp{};
    int32_t ModifiedFlag = 0;
};

extern TStdSlabDlg* StdSlabDlg;

} // namespace kv6
