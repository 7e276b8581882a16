#pragma once
// Form "X方向軸名称の自動作成" (InpSpanDefDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpSpanDefDlg : public QDialog {
public:
    explicit TInpSpanDefDlg(QWidget* parent = nullptr);
};

extern TInpSpanDefDlg* InpSpanDefDlg;

} // namespace kv6
