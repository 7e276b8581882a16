#pragma once
// The viewer's print windows: the print style dialog (what to print and
// how), the page preview, and the printing status dialog with its cancel
// button.
#include "platform/PainterCanvas.h"
#include "viewer/ViewPrint.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace kv6view {

// A page of printer dots drawn through a painter scaled to the preview:
// sizes and the resolution are those of the paper, not of the screen.
// Texts are drawn at the preview's own size, since a bold face scaled
// down by the painter spreads far beyond its box.
class TPaperCanvas : public kv::TPainterCanvas {
public:
    TPaperCanvas(QPainter* p, int w, int h, int dpi);
    void TextOut(int x, int y, const QString& text) override;
    int Width() const override { return FW; }
    int Height() const override { return FH; }
    int PixelsPerInch() const override { return FDpi; }

private:
    QPainter* FPainter;
    int FW, FH, FDpi;
};

// "印刷書式と項目の設定".
class TPrnStyleDlg : public QDialog {
public:
    explicit TPrnStyleDlg(QWidget* parent = nullptr);
    // Fills the lists from the building read (all unchecked, everything chosen).
    void SetPrnStyleList(const TViewSettings& settings);
    void SetStat();
    // Writes the choices into settings and choice; false (with
    // "正の整数値を入力して下さい") when the first page number is not an
    // integer, and then nothing is applied.
    bool ApplyStyle(TViewSettings& settings, TPrintChoice& choice);

    // 0 nothing, 1 print, 2 preview follows the dialog.
    int nPrint = 0;
    // The values ApplyStyle wrote last (read by the main window).
    TViewSettings* Target = nullptr;
    TPrintChoice* TargetChoice = nullptr;

    QRadioButton* RadContents0 = nullptr;
    QRadioButton* RadContents1 = nullptr;
    QRadioButton* RadContents2 = nullptr;
    QRadioButton* RadPlan0 = nullptr;
    QRadioButton* RadPlan1 = nullptr;
    QRadioButton* RadFrame0 = nullptr;
    QRadioButton* RadFrame1 = nullptr;
    QListWidget* ChkListPlan = nullptr;
    QListWidget* ChkListFrame = nullptr;
    QCheckBox* ChkPagePrint = nullptr;
    QLineEdit* EditPageNum1 = nullptr;
    QLineEdit* EditPrnScale1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnPreview = nullptr;

private:
    void Close(int next);
};

// "印刷プレビュー": the pages laid out in printer dots, drawn scaled.
class TPrintForm : public QDialog {
public:
    TPrintForm(TPrintEngine& engine, int pageWidth, int pageHeight, int zoom, QWidget* parent = nullptr);
    void UpdateScale();
    void DrawCurPage();
    void UpdatePageButtons();
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    void BeforeBtnClick();
    void NextBtnClick();

    int CurPage = 1;
    int Zoom = 0;
    double PaperScale = 0.1;
    QPushButton* ZoomInBtn = nullptr;
    QPushButton* ZoomOutBtn = nullptr;
    QPushButton* BeforeBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* Paper = nullptr;

private:
    TPrintEngine& FEngine;
    int FPageWidth, FPageHeight;
    // Where every page reached so far begins; a page after the last one
    // has the job -2.
    std::vector<TPageStart> FPageID;
};

// "印刷の状態": prints on the target, showing the page being written;
// "中止" aborts the document.  False when nothing was printed completely;
// a device that refused the output is reported.
bool PrintWithStatus(TPrintEngine& engine, kv::TPrintTarget& target, int copies, QWidget* parent);

} // namespace kv6view
