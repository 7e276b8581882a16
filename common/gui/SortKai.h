#pragma once
// Form "階の並べ替え" (SortKaiDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QListWidget;

namespace kv {

// Positions the order table holds: one byte each, so a list of at most 256.
constexpr int kSortKaiMax = 256;

class TSortKaiDlg : public QDialog {
public:
    explicit TSortKaiDlg(QWidget* parent = nullptr);
    // Fills the list with items in the identity order and nDone 0; a list
    // longer than the order table is refused (false, the list left empty).
    bool FillList(const QStringList& items);
    // Move the selected floor one place up or down the list, its old index
    // with it.
    void BtnUpClick();
    void BtnDownClick();
    // Enables each button only when the selected entry can move that way.
    void SetButtons();

    QListWidget* ListKai = nullptr;
    std::array<uint8_t, kSortKaiMax> iWrk{};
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

} // namespace kv
