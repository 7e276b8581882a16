#include "dialogs/InpRoom.h"

namespace kv6 {

TInpRoomDlg* InpRoomDlg = nullptr;

TInpRoomDlg::TInpRoomDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpRoomDlg");
    setWindowTitle(QStringLiteral("標準床の室名の入力"));
}

} // namespace kv6
