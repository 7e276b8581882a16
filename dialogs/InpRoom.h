#pragma once
// Form "標準床の室名の入力" (InpRoomDlg): one choice from a list, for the
// per-floor settings of StdSlabDlg, which captions it and fills the list.
#include <QDialog>

class QComboBox;
class QLabel;

namespace kv6 {

class TInpRoomDlg : public QDialog {
public:
    explicit TInpRoomDlg(QWidget* parent = nullptr);

    QLabel* LabelStat = nullptr;
    QComboBox* CboRoomName = nullptr;
};

extern TInpRoomDlg* InpRoomDlg;

} // namespace kv6
