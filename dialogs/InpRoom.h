#pragma once
// Form "標準床の室名の入力" (InpRoomDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>

namespace kv6 {

class TInpRoomDlg : public QDialog {
public:
    explicit TInpRoomDlg(QWidget* parent = nullptr);
};

extern TInpRoomDlg* InpRoomDlg;

} // namespace kv6
