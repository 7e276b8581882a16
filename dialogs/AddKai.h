#pragma once
// Form "階の追加" (AddKaiDlg): created once at start-up and kept for the whole run;
// its callers fill the public fields, show it modally and read them back.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace kv6 {

class TAddKaiDlg : public QDialog {
public:
    explicit TAddKaiDlg(QWidget* parent = nullptr);
    void SetStat();

    QLineEdit* EditKai = nullptr;
    QCheckBox* ChkColPlace = nullptr;
    QCheckBox* ChkColList = nullptr;
    QCheckBox* ChkBeamPlace = nullptr;
    QCheckBox* ChkBeamList = nullptr;
    QCheckBox* ChkSubFrame = nullptr;
    QCheckBox* ChkBeamLoad = nullptr;
    QCheckBox* ChkNodeLoad = nullptr;
    QCheckBox* ChkZWall = nullptr;
};

extern TAddKaiDlg* AddKaiDlg;

} // namespace kv6
