#pragma once
// Form "この階の情報" (KaiDataDlg) of the wall-type edition: the name,
// storey height and kind of the floor being edited and the items of its
// header KaiBasic (standard beam depth and slab thickness, RC unit weights,
// finish weight, Fc, the corrections of the seismic load), edited through
// the copy Temp.  Created on demand by the main window.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kvw2 {

// What the OK button ends in.
enum class TKaiOk { Stay, Ok, Cancel };

// Whether header item `item` belongs to the seismic group (counted in
// ModifiedFlag2).
bool IsSeismicKaiItem(int item);

// The widget-free state of the floor dialog.
struct TKaiDataForm {
    int CurKai = 0;
    std::array<int16_t, 35> Temp{};
    QString Name, Height;
    QString Edit1, Edit3, Edit4, Edit9, Edit10, Edit12, Edit13, Edit22, Edit23, Edit24, Edit25;
    int Kind = 1; // CboKai1: 0 basement, 1 general, 2 penthouse
    bool ConLc = false;
    int ModifiedFlag1 = 0, ModifiedFlag2 = 0, ModifiedFlag3 = 0;

    // The texts from Temp and the floor's name, height and kind.
    void SetData();
    // Reads and checks everything on copies; the first refusal shows its
    // warning and gives Stay with the model as it was.  Then the name,
    // height, kind and header are stored, counting the changes: Ok when
    // ModifiedFlag1 + ModifiedFlag2 is at least 1, else Cancel.
    TKaiOk Ok();
};

class TKaiDataDlg : public QDialog {
public:
    explicit TKaiDataDlg(QWidget* parent = nullptr);
    void SetData();
    void BtnOkClick();

    int32_t CurKai = 0;
    std::array<int16_t, 35> Temp{};
    int32_t ModifiedFlag1 = 0, ModifiedFlag2 = 0, ModifiedFlag3 = 0;
    TKaiDataForm Form;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit *EditName = nullptr, *EditHeight = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
              *Edit12 = nullptr, *Edit13 = nullptr;
    QLineEdit *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr;
    QComboBox* CboKai1 = nullptr;
    QCheckBox* ChkConLc = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;
};

} // namespace kvw2
