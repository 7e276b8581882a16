#pragma once
// The report preview "印刷プレビュー" both editions show: the engine's pages
// on a scaled image of the printer page at four zoom steps, the page
// buttons, the page count, the jump to a page or a contents entry, and the
// hand-over to printing (modal result 1, close 2).  The preparation of a run
// starts on a one-shot timer, so that the window is up before it.
#include "common/report/ReportEngineBase.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTimer;

namespace kv {

extern const QString kNothingToPreview; // "出力する値が何もありません"
extern const QString kWrongPageNumber;  // "ページ番号に誤りがあります"

// The texts and link colours in which the editions' previews differ.
struct TPreviewLook {
    QString Note;       // the grey note of the tool bar
    QString PageCount;  // the caption before the page total
    bool BlueLinks;     // both links blue and underlined (else the count link navy)
    int PageBoxDigits;  // characters the page box takes
    bool RoundProgress; // progress blocks up to the rounded share of the bar (else truncated)
};

class TReportPreview : public QDialog {
public:
    // engine: the report engine whose pages are shown (it outlives the form;
    // it may be the form itself, as long as only its reference is kept here).
    TReportPreview(TReportEngineBase& engine, const TPreviewLook& look, QWidget* parent = nullptr);
    ~TReportPreview() override;

    // The preview command's preparation: the printer page of width x height
    // dots at dpi and dotsPerMm (vertical), contents and checkpoints
    // cleared, the zoom, the timer armed.
    void PreparePreview(int width, int height, int dpi, double dotsPerMm, int zoom);

    void UpdateScale();
    void DrawCurPage();
    void Timer1Timer();
    void ZoomInBtnClick();
    void ZoomOutBtnClick();
    void BeforeBtnClick();
    void NextBtnClick();
    void LabelGetPageClick();
    void LabelJumpPageClick();
    void CboContentsClick();
    void SetPageButtons();
    // The progress blocks of status panel 0 (-1 clears).
    void ShowProgress(int nPercent);

    // The page as last drawn (screen pixels).
    const QImage& PageImage() const { return FImage; }

    int Zoom = 0;
    float ZoomScale = 0.1f; // screen pixels per printer dot
    int PrnHeightMm = 297;  // vertical size of the printer page

    QPushButton *ZoomInBtn = nullptr, *ZoomOutBtn = nullptr, *BeforeBtn = nullptr, *NextBtn = nullptr;
    QPushButton *PrintBtn = nullptr, *CloseBtn = nullptr;
    QLabel *Label1 = nullptr, *LabelGetPage = nullptr, *LabelPage1 = nullptr, *LabelAllPage = nullptr;
    QLabel *LabelPage2 = nullptr, *LabelJumpPage = nullptr; // LabelGetPage and LabelJumpPage are links
    QLineEdit* EditCurPage = nullptr;
    QComboBox* CboContents = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Paper = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusText = nullptr;
    QWidget* ProgressBox = nullptr;
    QTimer* Timer1 = nullptr;
    int Progress = -1;

private:
    void EnablePageControls(bool enable);
    TReportEngineBase& FEngine;
    int FPaperOffset = 0; // the paper's margin inside the paint box (screen pixels)
    QImage FImage;
};

} // namespace kv
