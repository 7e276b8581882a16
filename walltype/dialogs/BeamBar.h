#pragma once
// Form "壁梁の配筋の一括入力" (BeamBarDlg) of the wall-type edition: the bars
// of every wall-beam section of every floor in one grid (three rows a
// section), written back into each floor's main-beam section list.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kvw2 {

// The bar count code n as typed: n div 100, then "/" and n mod 100 when
// that is above 0 (402 -> "4/2").
QString BarNumToStr(int n);

class TBeamBarDlg : public QDialog {
public:
    explicit TBeamBarDlg(QWidget* parent = nullptr);

    int32_t DataNum = 0;      // sections shown
    int32_t CurKai = 0;       // the floor loaded again at the end
    int32_t ModifiedFlag = 0; // keys accepted since the grid was filled
    std::array<int16_t, 9> KaiNum{};

    // The grid's size and headers for DataNum sections.
    void SetView();
    // Fills the grid from every floor that has sections shown.
    void FormActivate();
    // The input filter: whether key (a character, '\b' backspace) typed
    // into cell (row, col) passes; a key that passes counts as a change.
    bool StringGrid1KeyPress(int row, int col, QChar key);
    // "完了": nothing stored without an accepted key (result 2), else every
    // floor's sections from the grid, all floor files replaced together
    // (result 1); when a floor cannot be written no floor changes, the
    // failure is shown and the grid stays open.
    void OKBtnClick();
    // The grid's values into floor f's sections (loaded); true when any
    // value changed.
    bool StoreFloor(int f);

    QTableWidget* StringGrid1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel *LabelMsg = nullptr, *Label1 = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadGrid();
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    bool fActivated = false;
};

} // namespace kvw2
