#pragma once
// The main window of the drawing viewer: the floor framing plan of one
// floor or the elevation of one frame of the building that KV6 handed over,
// with the choice of floor or frame, the previous / next buttons, the eight
// zoom steps and the axis rulers.
#include "platform/Canvas.h"
#include "viewer/ViewFile.h"
#include "viewer/ViewPrint.h"
#include "viewer/ViewScale.h"

#include <QMainWindow>
#include <QStringList>

class QComboBox;
class QDialog;
class QLabel;
class QScrollArea;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace kv {
class TPaintBox;
}

namespace kv6view {

inline constexpr int kContentsPlan = 0;
inline constexpr int kContentsFrame = 1;

class TMainForm : public QMainWindow {
public:
    // arguments: the program's command line without the program itself;
    // the first one is the path of the exchange file.
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The start-up check of the first activation; later calls do nothing.
    void FormActivate();

    void EnableTools(bool on);
    void SetView();
    void ClearView();
    void SelectFloor(int n);
    void LoadCurFrame();
    void UpdateNavButtons();
    void UpdateScale();
    void UpdateScaleFrame();
    void ReDraw();
    void ReDrawFrame();
    void DrawRulers();

    // Event handlers of the tool panel and the pages.
    void SBBeforeClick();
    void SBNextClick();
    void CboTargetClick(int index);
    void SBZoomInClick();
    void SBZoomOutClick();
    void PageControlViewChange(int index);
    void CloseBtnClick();
    // Printing: the style dialog, the preview and the printout.
    void SetPrnStyleList();
    void SBPrnStyleClick();
    void PreviewViews();
    void PrintViews();
    // In debug mode ("Debug.txt" beside the program): the debug window.
    void TheViewDblClick();
    void TheViewFrameDblClick();

    // State, read by the tests.
    int ViewContents = kContentsPlan;
    bool bReDraw = true;
    bool bFromFile = false;
    bool bProcess = false;
    bool bRefused = false; // the start-up check ended the program
    bool bDebugMode = false;
    QDialog* DebugWindow = nullptr;
    QString CurPath;
    QString CurName;
    int CurFrame = 0;
    int ZoomNum = kStartZoom;
    int NewLength = 1;
    kv::TColor SlabColor;
    kv::TColor FrameWallColor;
    TViewSettings Settings;
    TPlanGeometry Plan;
    TFrameGeometry Frame;
    TPrintChoice PrintChoice;
    int PreviewZoom = 0;
    class TPrnStyleDlg* PrnStyleDlg = nullptr;

    QToolButton* SBZoomIn = nullptr;
    QToolButton* SBZoomOut = nullptr;
    QLabel* LabelTarget = nullptr;
    QComboBox* CboTarget = nullptr;
    QToolButton* SBBefore = nullptr;
    QToolButton* SBNext = nullptr;
    QToolButton* SBPrint = nullptr;
    QToolButton* SBPreview = nullptr;
    QToolButton* SBPrnStyle = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* LabelVersion = nullptr;
    QTabWidget* PageControlView = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QScrollArea* ScrollBox2 = nullptr;
    kv::TPaintBox* TheView = nullptr;
    kv::TPaintBox* TheViewFrame = nullptr;
    kv::TPaintBox* pbHorz = nullptr;
    kv::TPaintBox* pbVert = nullptr;
    kv::TPaintBox* pbHorzFrame = nullptr;
    kv::TPaintBox* pbVertFrame = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // The canvas of a view with the window's font, and the size of "0" on it.
    void MeasureChars(kv::TPaintBox* view, int& charW, int& charH);
    void FillTargets();
    // Runs a print or preview and shows the main window's floor and frame
    // again afterwards (the page writers load others).
    template <class F> void KeepingView(F&& run);

    QStringList FArguments;
    bool FActivated = false;
    bool FClosed = false;
};

} // namespace kv6view
