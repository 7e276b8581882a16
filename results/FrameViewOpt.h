#pragma once
// Form "軸組図の表示設定" (FrameViewOptDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TFrameViewOptDlg : public QDialog {
public:
    explicit TFrameViewOptDlg(QWidget* parent = nullptr);
};

extern TFrameViewOptDlg* FrameViewOptDlg;

} // namespace kv6
