#pragma once
// Form "計算結果の表示" (ViewFrameDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QColor>
#include <QDialog>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <functional>

namespace kv6 {

class TViewFrameDlg : public QDialog {
public:
    explicit TViewFrameDlg(QWidget* parent = nullptr);
    void SetData();
    void UpdateScaleFrame();
    void ReDrawFrame();
    void TheClear();
    void SetStat();
    void FrameClicked(int X, int Y);

    QColor BeamColor;
    QColor FrameWallColor;
    int32_t CurFrame = 0;
    int32_t MaxViewFrame = 0;
    int32_t RsltCont = 0;
    std::array<uint8_t, 102> ViewFrameIndex{};
    int32_t ZoomNum = 0;
    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
    QRadioButton* RadPre10 = nullptr;
    QRadioButton* RadStr10 = nullptr;
    QRadioButton* RadStr20 = nullptr;
    QRadioButton* RadMat10 = nullptr;
    std::function<void()> OnClear;
};

extern TViewFrameDlg* ViewFrameDlg;

} // namespace kv6
