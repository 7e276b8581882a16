#pragma once
// Form "表示設定" (SetViewOptDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace kv6 {

class TSetViewOptDlg : public QDialog {
public:
    explicit TSetViewOptDlg(QWidget* parent = nullptr);
    void SetRadCol();

    QComboBox* CboFontSize = nullptr;
    QComboBox* CboAxisLine = nullptr;
    QLineEdit* EditMargin = nullptr;
    std::array<int16_t, 6> SelColor{};
    int32_t MakedColor = 0;
};

extern TSetViewOptDlg* SetViewOptDlg;

} // namespace kv6
