#pragma once
// Form "断面計算情報" (DefMatDlg): the building-wide section-calculation
// settings MatOpt that every section export reads: bar grades and covers,
// default steels, the design rules of RC/SRC members per direction and of
// steel members, and the detailed-output switch.  Created on demand by the
// main window (MatData1Click), which raises its change counters from
// ModifiedFlag, ModifiedHiBar and ModifiedLb; the dialog writes the model
// itself.
#include "dialogs/AllKai.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace kv6 {

inline constexpr int kMatOptItems = 120;
inline constexpr int kBarGradeRows = 11; // MatOpt 0..10: D10 .. D41

// Text of a calculation route (GlobalOpt 16 + d) in the direction box.
QString RouteName(int route);
// " X方向の設定 ： 計算ルート 2-1" and the like.
QString DirectionCaption(int dir, int route);
// The deformed bar grade names of the bar list, MatOpt 0..10.
QStringList BarGradeNames();

// The widget-free state of the dialog.  The controls are held by the
// MatOpt item they edit; the direction controls by the item of direction
// X (16 .. 28, 70, 71, 81 .. 84, 104, 106) and show direction DirRcXY.
struct TDefMatForm {
    std::array<int16_t, kMatOptItems> TempMat{};
    int DirRcXY = 0;
    std::array<int, 2> Route{}; // GlobalOpt 16, 17
    std::array<bool, kBarGradeRows> BarSelected{};
    std::array<int, kMatOptItems> Choice{};   // combo boxes and radio groups
    std::array<bool, kMatOptItems> Check{};   // check boxes
    std::array<QString, kMatOptItems> Edit{}; // edit boxes
    int32_t ModifiedFlag = 0, ModifiedHiBar = 0, ModifiedLb = 0;

    // FormCreate: everything from MatOpt and the routes.
    void Create();
    // The direction controls from TempMat for DirRcXY.
    void LoadDirection();
    // The direction controls into TempMat; false (a warning shown, nothing
    // stored) when a number is refused.
    bool StoreDirection();
    // CboRcXYClick: stores the edited direction and, on success, shows dir.
    void SelectDirection(int dir);
    // ChkRouteClick: the route's defaults into the controls when it is on.
    void RouteClick();
    // LabelBarMat1Click / LabelBarMat2Click on the selected rows.
    void RaiseGrade();
    void LowerGrade();
    // The grade name of bar row i.
    QString GradeText(int row) const;
    // Whether the slab bars are round (ChkMaru5).
    bool RoundSlabBars() const;

    // Enabling of the controls.
    bool RouteEnabled() const;  // ChkRoute
    bool SameXYEnabled() const; // ChkSameXY
    bool FaceEnabled() const;   // face, slab and direction labels
    bool DesignEnabled() const; // design shear, n1, n2, My, pw, walls, SRC formulas
    // Applies what the enabling implies: ChkRoute turned on clears ChkSameXY.
    void Enforce();

    // BtnOkClick: checks, then writes MatOpt; Stay leaves it as it was.
    TOkResult Ok();
};

class TDefMatDlg : public QDialog {
public:
    explicit TDefMatDlg(QWidget* parent = nullptr);

    void BtnOkClick();
    void CboRcXYClick();
    void ChkRouteClick();
    void ChkSameXYClick();
    void ChkWebAClick();
    void LvBarMatClick();
    void LabelBarMat1Click();
    void LabelBarMat2Click();
    void LabelHiBarClick();
    void TreeView1Click();

    int32_t ModifiedFlag = 0, ModifiedHiBar = 0, ModifiedLb = 0;
    TDefMatForm Form;
    // Runs the high-strength bar dialog modally (tests replace it).
    std::function<int(QDialog&)> ExecDialog;

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QPushButton *BtnOk = nullptr, *CancelBtn = nullptr;
    QComboBox* CboRcXY = nullptr;
    QTreeWidget* LvBarMat = nullptr;
    QLabel *LabelBarMat1 = nullptr, *LabelBarMat2 = nullptr, *LabelHiBar = nullptr;
    QLineEdit *EditBar1 = nullptr, *EditBar2 = nullptr;
    std::array<QComboBox*, 7> CboSteelMat{};
    QComboBox *CboFaceB = nullptr, *CboFaceC = nullptr, *CboSlab = nullptr, *CboReikan = nullptr;
    QComboBox *CboHogo = nullptr, *CboMaru = nullptr, *CboR6 = nullptr, *CboR7 = nullptr, *CboR8 = nullptr;
    std::array<QRadioButton*, 4> RadQB{}, RadQC{};
    std::array<QRadioButton*, 2> RadBSQD{}, RadCSQD{}, RadSel{};
    std::array<QRadioButton*, 3> RadBRQD{}, RadCRQD{};
    QLineEdit *EditN1B = nullptr, *EditN2B = nullptr, *EditN1C = nullptr, *EditN2C = nullptr;
    QLineEdit *EditMy = nullptr, *EditSlab = nullptr, *EditPwB = nullptr, *EditPwC = nullptr;
    QLineEdit *EditN1W = nullptr, *EditPwW = nullptr;
    QLineEdit *EditS1 = nullptr, *EditS2 = nullptr, *EditS3 = nullptr;
    QLabel* LabelS1 = nullptr;
    QCheckBox *ChkRoute = nullptr, *ChkSameXY = nullptr, *ChkR6 = nullptr;
    // The remaining check boxes by the MatOpt item they edit.
    QCheckBox* CheckFor(int item) const;

private:
    void ToForm();
    void FromForm();
    void ShowDirection();
    void UpdateControls();
    void FillBarList();
    void FillSlabNames();
    QCheckBox* NewItemCheck(const char* name, int item, const char* text);
    // The other controls of an item, and the plain ones.
    QLineEdit* NewItemEdit(const char* name, int item);
    QComboBox* NewItemCombo(const char* name, int item, const QStringList& items);
    template <std::size_t N>
    void NewItemRadios(std::array<QRadioButton*, N>& arr, const char* name, int item,
                       std::initializer_list<const char*> texts);
    QLabel* NewLabel(const char* text);
    static QHBoxLayout* Row(std::initializer_list<QWidget*> ws);
    // The pages, in the order of the page list, and the tree beside them.
    void BuildOutputPage(const std::vector<QFormLayout*>& pages);
    void BuildBarPage(const std::vector<QFormLayout*>& pages);
    void BuildSteelPage(const std::vector<QFormLayout*>& pages);
    void BuildConcretePage(const std::vector<QFormLayout*>& pages);
    void BuildSteelMemberPage(const std::vector<QFormLayout*>& pages);
    void BuildTree();

    std::array<QCheckBox*, kMatOptItems> fChecks{};
    std::array<QButtonGroup*, kMatOptItems> fGroups{};
    std::array<QComboBox*, kMatOptItems> fCombos{};
    std::array<QLineEdit*, kMatOptItems> fEdits{};
    bool fUpdating = false;
    int fDirectionRows = 0; // rows of the direction page that belong to one direction
};

} // namespace kv6
