#pragma once
// Form "軸組図の表示設定" (FrameViewOptDlg): the display options of the frame
// result view.  Created once at start-up and kept; the view copies the
// option globals into its boxes, shows it modally and, on "完了", copies
// them back.
#include <QDialog>

class QCheckBox;
class QComboBox;

namespace kv6 {

class TFrameViewOptDlg : public QDialog {
public:
    explicit TFrameViewOptDlg(QWidget* parent = nullptr);

    // ChkWall1..ChkWall3 follow ChkWall; ChkWall4 also needs ChkWall1.
    void SetStat();
    void ChkWallClick();
    void ChkWall1Click();

    // The boxes from the option globals and back.
    void FromGlobals();
    void ToGlobals() const;

    QCheckBox* ChkColMark = nullptr;
    QCheckBox* ChkBeamMark = nullptr;
    QCheckBox* ChkWall = nullptr;
    QCheckBox* ChkWall1 = nullptr;
    QCheckBox* ChkWall4 = nullptr;
    QCheckBox* ChkWall2 = nullptr;
    QCheckBox* ChkWall3 = nullptr;
    QCheckBox* ChkDrawCurve = nullptr;
    QComboBox* CboCurveScale = nullptr;
    QCheckBox* ChkDispMc = nullptr;
};

extern TFrameViewOptDlg* FrameViewOptDlg;

} // namespace kv6
