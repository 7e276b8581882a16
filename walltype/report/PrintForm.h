#pragma once
// The report preview "印刷プレビュー" of the wall-type edition: the report
// engine's pages on a scaled image of the printer page, the page count, the
// jump to a page or a contents entry, and the hand-over to printing (modal
// result 1).  Pages are laid out in printer dots with the printer's font
// metrics and shown scaled, so the preview breaks its pages exactly where
// the print does, at every zoom.
#include "walltype/report/ReportEngine.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTimer;

namespace kvw2 {

class TPrintForm : public QDialog, public TReportEngine {
public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;

    // The preview command's preparation: the printer page of width x height
    // dots at dpi (font sizes) and dotsPerMm (vertical), heights of "0",
    // contents and checkpoints cleared, the zoom, the timer armed.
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
    void DrawProgress(int nPercent) override;

    // The page as last drawn (screen pixels).
    const QImage& PageImage() const { return FImage; }

    int Zoom = 0;
    float ZoomScale = 0.1f; // screen pixels per printer dot
    int PrnHeightMm = 297;  // vertical size of the printer page

    QPushButton *ZoomInBtn = nullptr, *ZoomOutBtn = nullptr, *BeforeBtn = nullptr, *NextBtn = nullptr;
    QPushButton *PrintBtn = nullptr, *CloseBtn = nullptr;
    QLabel *Label1 = nullptr, *LabelGetPage = nullptr, *LabelPage1 = nullptr, *LabelAllPage = nullptr;
    QLabel *LabelPage2 = nullptr, *LabelJumpPage = nullptr;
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
    int FPaperOffset = 0;
    QImage FImage;
};

extern TPrintForm* PrintForm;

extern const QString kNothingToPreview; // "出力する値が何もありません"
extern const QString kWrongPageNumber;  // "ページ番号に誤りがあります"
extern const QString kTooManyPages;     // "総ページ数が30000を超えるため表示できません"

} // namespace kvw2
