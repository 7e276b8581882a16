#pragma once
// Form "露出柱脚データベース" (BaseProductDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <cstdint>

namespace kv6 {

class TBaseProductDlg : public QDialog {
public:
    explicit TBaseProductDlg(QWidget* parent = nullptr);
    bool InitData();
    void SetStat();
    void SetData();

    int32_t nStat = 0;
    int32_t Modified = 0;
};

extern TBaseProductDlg* BaseProductDlg;

} // namespace kv6
