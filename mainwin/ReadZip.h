#pragma once
// Form "書庫ファイル内のデータ一覧" (ReadZipDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TReadZipDlg : public QDialog {
public:
    explicit TReadZipDlg(QWidget* parent = nullptr);
};

extern TReadZipDlg* ReadZipDlg;

} // namespace kv6
