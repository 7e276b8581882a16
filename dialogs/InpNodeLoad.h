#pragma once
// Form "節点荷重の入力" (InpNodeLoadDlg): the loads of the selected nodes.
// Created once at start-up and kept for the whole run; the main window fills
// the edits (stored value / 10, the comment), shows it modally and on OK
// reads the result fields, which hold the stored integers of NodeLoad:
// forces in 0.1 kN, moments in 0.1 kN·m.
#include "model/Globals.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv6 {

// The widget-free state of the dialog.
class TInpNodeLoadForm {
public:
    // The value edits in the order they are checked; the first three must
    // not be negative.
    enum TValue { V, X, Y, MX, MY, XM, YM, VX, VY, XV, YV, kValues };

    std::array<QString, kValues> Text; // what the edits hold, kN and kN·m
    QString Comment;

    int32_t TempV = 0;
    int32_t TempX = 0;
    int32_t TempY = 0;
    int32_t TempMX = 0;
    int32_t TempMY = 0;
    int32_t TempVX = 0;
    int32_t TempVY = 0;
    int32_t TempXM = 0;
    int32_t TempXV = 0;
    int32_t TempYM = 0;
    int32_t TempYV = 0;
    int32_t TempFlag = 0;

    // Every edit "0" and no comment (load == nullptr), or a stored load.
    void SetLoad(const NodeLoad* load);
    // "完了": the texts into the result fields; false after the warning of
    // the first text refused (the results stay as they were).
    bool Ok();
    // "すべての荷重を削除": every value "0" after a Yes; the comment stays.
    bool ClearValues();

private:
    int32_t& Result(int value);
};

class TInpNodeLoadDlg : public QDialog {
public:
    explicit TInpNodeLoadDlg(QWidget* parent = nullptr);

    TInpNodeLoadForm Form;

    QLineEdit* EditV = nullptr;
    QLineEdit* EditX = nullptr;
    QLineEdit* EditY = nullptr;
    QLineEdit* EditMX = nullptr;
    QLineEdit* EditMY = nullptr;
    QLineEdit* EditVX = nullptr;
    QLineEdit* EditVY = nullptr;
    QLineEdit* EditXM = nullptr;
    QLineEdit* EditXV = nullptr;
    QLineEdit* EditYM = nullptr;
    QLineEdit* EditYV = nullptr;
    QLineEdit* EditCom = nullptr;
    QLabel* LabelClear = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    int32_t& TempV = Form.TempV;
    int32_t& TempX = Form.TempX;
    int32_t& TempY = Form.TempY;
    int32_t& TempMX = Form.TempMX;
    int32_t& TempMY = Form.TempMY;
    int32_t& TempVX = Form.TempVX;
    int32_t& TempVY = Form.TempVY;
    int32_t& TempXM = Form.TempXM;
    int32_t& TempXV = Form.TempXV;
    int32_t& TempYM = Form.TempYM;
    int32_t& TempYV = Form.TempYV;
    int32_t& TempFlag = Form.TempFlag;

    // The edits from a stored load (nullptr: all "0", no comment).
    void SetLoad(const NodeLoad* load);
    void BtnOkClick();
    void LabelClearClick();

private:
    QLineEdit* Edit(int value) const;
    void ToEdits();
    void FromEdits();
};

extern TInpNodeLoadDlg* InpNodeLoadDlg;

} // namespace kv6
