#pragma once
// Form "等分割スパン数の設定" (SubSpan0Dlg): the number of equal sub-spans of
// one direction of a span.  Created once at start-up and kept; the
// floor-framing editor sets LabelXY and the current row of ListTotalSpan
// (row i is i + 1 sub-spans), shows it and, after modal result 1 ("完了"),
// reads the row; "中止" and closing give 2.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

inline constexpr int kEqualSubSpansMax = 15;

class TSubSpan0Dlg : public QDialog {
public:
    explicit TSubSpan0Dlg(QWidget* parent = nullptr);

    QLabel* LabelXY = nullptr;            // "X方向のスパン数" or "Y方向のスパン数"
    QListWidget* ListTotalSpan = nullptr; // "1 ( 分割しない )", "2" .. "15"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void reject() override;
};

} // namespace kv
