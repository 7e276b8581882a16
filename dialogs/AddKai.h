#pragma once
// Form "階の追加" (AddKaiDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
//
// KVW2 has its own form (walltype/dialogs/AddKai.h) with the four beam
// boxes only: a KVW2 floor takes no column placements, node loads or slab
// walls from the current floor, and its buttons keep their own object
// names and texts.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv6 {

class TAddKaiDlg : public QDialog {
public:
    explicit TAddKaiDlg(QWidget* parent = nullptr);
    // A section-list box is ticked and locked while its placement box is
    // ticked; floor framing and member loads need the girders.
    void SetStat();
    // The OK button: accepts only a name that is not blank.
    void BtnOKClick();

    QLineEdit* EditKai = nullptr;
    QCheckBox* ChkColPlace = nullptr;
    QCheckBox* ChkColList = nullptr;
    QCheckBox* ChkBeamPlace = nullptr;
    QCheckBox* ChkBeamList = nullptr;
    QCheckBox* ChkSubFrame = nullptr;
    QCheckBox* ChkBeamLoad = nullptr;
    QCheckBox* ChkNodeLoad = nullptr;
    QCheckBox* ChkZWall = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    // Every showing starts in the name box: the form is kept between uses,
    // and the focus its last use left (on OK) would take the typed name.
    void showEvent(QShowEvent* event) override;
};

extern TAddKaiDlg* AddKaiDlg;

} // namespace kv6
