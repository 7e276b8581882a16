#pragma once
// Form "不等分割スパンの設定" (SubSpan1Dlg): the sub-spans of one direction of
// a span, given by their lengths (method1 1) or by ratios (method1 2).
// Created once at start-up and kept.  The floor-framing editor sets
// method1, XorY, BeamLen, the texts of LabelXY, LabelInfo1 and CboDir, the
// positions of CboTotalSpan and CboDir and TempData, calls SetStat and
// InitData and shows it; after modal result 1 it reads CboTotalSpan, CboDir
// and TempData.  The rules of the form are free functions below, so that
// they are used without a window.
#include "platform/Canvas.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

inline constexpr int kSubSpanValues = 8;       // value edits of the form
inline constexpr int kSubSpanMaxValue = 30000; // largest length (mm) or ratio

// Number of value edits that open for the count item countIndex (0 is
// "1 ( 分割しない )", i is i + 1 sub-spans): with lengths one fewer than the
// sub-spans, since the last one takes the rest of the side; with ratios one
// per sub-span; none without a division.
int SubSpanEditCount(int countIndex, int method1);

// Reads the first count texts into data (every other value 0): each must be
// a whole number from 1 to 30000, and with lengths their sum may not exceed
// beamLen (mm).  false after the warning of the first fault.
bool ReadSubSpanValues(std::span<const QString> texts, int count, int method1, float beamLen,
                       std::array<int32_t, kSubSpanValues>& data);

// The guide picture in a w x h box: a span divided into 3 x 3 sub-spans and
// arrows along the direction XorY, numbered in the order the values are
// typed (dirIndex 1: from the far side); with lengths the last sub-span has
// no arrow, since it takes the rest.
void DrawSubSpanGuide(kv::TCanvas& cv, int w, int h, int xorY, int dirIndex, int method1,
                      kv::TColor memberColor);

class TSubSpan1Dlg : public QDialog {
public:
    explicit TSubSpan1Dlg(QWidget* parent = nullptr);
    // Opens the edits that the count and the mode need, from the first.
    void SetStat();
    // The edits from TempData (values above 0; the others empty).
    void InitData();
    // "完了": TempData from the open edits, modal result 1; stays open with
    // the input after a warning.
    void BtnOkClick();
    void CboTotalSpanClick();
    void CboDirClick();

    int32_t method1 = 1; // 1 given lengths, 2 given ratios
    int32_t XorY = 0;    // 0 X, 1 Y
    std::array<int32_t, kSubSpanValues> TempData{};
    float BeamLen = 0; // with lengths: the shorter span side along the direction, mm
    // Colour of the guide's arrows (the program's member colour).
    kv::TColor MemberColor = kv::clBlue;

    QLabel* LabelXY = nullptr;
    QComboBox* CboTotalSpan = nullptr; // "1 ( 分割しない )", "2" .. "8"
    QComboBox* CboDir = nullptr;       // filled by the caller
    QLabel* LabelInfo1 = nullptr;
    QLabel* Label9 = nullptr;                       // "入力する順序"
    std::array<QLabel*, kSubSpanValues> Labels{};   // Label1..Label8
    std::array<QLineEdit*, kSubSpanValues> Edits{}; // Edit1..Edit8
    QLabel* Label10 = nullptr;                      // "mm"
    QWidget* PaintBox1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void reject() override; // "中止" and closing: modal result 2
};

} // namespace kv
