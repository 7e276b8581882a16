#pragma once
// Form "階の並べ替え" (SortKaiDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <cstdint>

namespace kv6 {

class TSortKaiDlg : public QDialog {
public:
    explicit TSortKaiDlg(QWidget* parent = nullptr);

    QListWidget* ListKai = nullptr;
    std::array<uint8_t, 51> iWrk{};
    int32_t nDone = 0;
    QLabel* LabelMsg = nullptr;
    QPushButton* BtnUp = nullptr;
    QPushButton* BtnDown = nullptr;
};

extern TSortKaiDlg* SortKaiDlg;

} // namespace kv6
