#pragma once
// Form "節点の拘束条件" (InpSupDlg): the support kind of the selected nodes
// and the stiffness of a vertical or rotational spring support.  Created
// once at start-up and kept; the caller checks the kind's radio button, puts
// the spring into EditBane, calls SetStat and shows it; after OK it stores
// GetSupIndex, Bane1 and Bane2 into every selected node.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kv6 {

// Paint box of the support symbol of the checked kind.
class TSupportMark : public QWidget {
public:
    explicit TSupportMark(QWidget* parent, std::function<int()> kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<int()> fKind;
};

class TInpSupDlg : public QDialog {
public:
    explicit TInpSupDlg(QWidget* parent = nullptr);
    // Enables the spring box for kinds 5 and 6 and sets its unit.
    void SetStat();
    // Index 0..8 of the checked radio button (8 when none of 0..7 is).
    int32_t GetSupIndex();
    void OKBtnClick();

    QRadioButton* RadSup0 = nullptr;
    QRadioButton* RadSup1 = nullptr;
    QRadioButton* RadSup2 = nullptr;
    QRadioButton* RadSup3 = nullptr;
    QRadioButton* RadSup4 = nullptr;
    QRadioButton* RadSup5 = nullptr;
    QRadioButton* RadSup6 = nullptr;
    QRadioButton* RadSup7 = nullptr;
    QRadioButton* RadSup8 = nullptr;
    QLineEdit* EditBane = nullptr;
    QLabel* LabelBane = nullptr;
    QLabel* LabelUnit = nullptr; // "x 10  N/mm" or "x 10  N・m/rad"
    QLabel* LabelExp = nullptr;  // the exponent "7" or "6"
    TSupportMark* TheMark = nullptr;
    // Spring stiffness = Bane1 + Bane2 / 1000 (10^7 N/mm or 10^6 N·m/rad).
    int16_t Bane1 = 0;
    int16_t Bane2 = 0;

private:
    std::array<QRadioButton*, 9> Radios() const;
};

extern TInpSupDlg* InpSupDlg;

} // namespace kv6
