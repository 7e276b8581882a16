#pragma once
// Form "書庫に格納するファイル名の指定" (WriteZipDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TWriteZipDlg : public QDialog {
public:
    explicit TWriteZipDlg(QWidget* parent = nullptr);
};

extern TWriteZipDlg* WriteZipDlg;

} // namespace kv6
