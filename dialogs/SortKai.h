#pragma once
// Form "階の並べ替え" (SortKaiDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QListWidget;

namespace kv6 {

class TSortKaiDlg : public QDialog {
public:
    explicit TSortKaiDlg(QWidget* parent = nullptr);
    // Move the selected floor one place up or down the list, its old index
    // with it.
    void BtnUpClick();
    void BtnDownClick();
    // Enables each button only when the selected entry can move that way.
    void SetButtons();

    QListWidget* ListKai = nullptr;
    std::array<uint8_t, 51> iWrk{};
    int32_t nDone = 0;
    QLabel* LabelMsg = nullptr;
    QPushButton* BtnUp = nullptr;
    QPushButton* BtnDown = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MoveEntry(int from, int to);
};

extern TSortKaiDlg* SortKaiDlg;

} // namespace kv6
