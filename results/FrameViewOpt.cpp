#include "results/FrameViewOpt.h"

namespace kv6 {

TFrameViewOptDlg* FrameViewOptDlg = nullptr;

TFrameViewOptDlg::TFrameViewOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("FrameViewOptDlg");
    setWindowTitle(QStringLiteral("軸組図の表示設定"));
}

} // namespace kv6
