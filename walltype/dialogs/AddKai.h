#pragma once
// Form "階の追加" of the wall-type edition: the name of the floor to add (or
// to overwrite) and which parts of the current floor it takes.  The main
// window empties EditKai, calls SetStat, shows it modally and on OK reads
// the name and the four boxes.
//
// KV6 has its own form (dialogs/AddKai.h), which also offers the columns,
// the additional node loads and the slab walls of the current floor; the
// buttons here keep their own object names and texts (OkBtn, CancelBtn
// "中止").
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kvw2 {

class TAddKaiDlg : public QDialog {
public:
    explicit TAddKaiDlg(QWidget* parent = nullptr);
    // Placed beams need their sections: with ChkBeamPlace ticked the section
    // list is ticked and locked; without it floor framing and member loads
    // (which hang on the beams) are cleared and locked.
    void SetStat();
    // "完了": only a name that is not blank closes the form with OK.
    void OkBtnClick();

    QLineEdit* EditKai = nullptr;
    QCheckBox* ChkBeamPlace = nullptr; // "大梁の配置"
    QCheckBox* ChkBeamList = nullptr;  // "大梁の断面リスト"
    QCheckBox* ChkSubFrame = nullptr;  // "床組の配置"
    QCheckBox* ChkBeamLoad = nullptr;  // "追加部材荷重"
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace kvw2
