#pragma once
// Form "雑壁のデータ" (UpdateZWallDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TUpdateZWallDlg : public QDialog {
public:
    explicit TUpdateZWallDlg(QWidget* parent = nullptr);
};

extern TUpdateZWallDlg* UpdateZWallDlg;

} // namespace kv6
