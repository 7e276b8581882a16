#pragma once
// Form "建物の基本情報" (GlobalDataDlg): the building-wide design settings
// (floor kinds, routes, seismic force, snow, wind, stiffness, mat foundation,
// twin tower) and the report information.  Created on demand by the main
// window, which fills the Ci/Qi exchange slots of KaiStory and TwinZone.
//
// KVW2's form of the same name (walltype/dialogs/GlobalData.h) has 8 pages
// of other settings against these 13 (no route, wind, stiffness, wall and
// brace or drift pages; its own seismic minimums): only the frame of the
// dialog is alike, and each page reads its own edition's tables.
#include "common/gui/ReportInfo.h"
#include "dialogs/AllKai.h"
#include "dialogs/Profile.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace kv6 {

struct TGlobalDataControls;

// The kind and material texts of the floor lists.
QStringList FloorKindTexts();
QStringList FloorMatTexts();

// The widget-free state of the building data dialog.
struct TGlobalDataForm {
    QString Edit0, Edit1, Edit4, Edit5, Edit7, Edit8, Edit10, Edit15;
    QString EditWind1, EditWind3, EditWind4, EditSnow1, EditSnow2, EditSnow3, EditSnow4, EditBeta5, EditBeta6;
    int Method = 0, Koyu = 0, Jiban = 0, Goiki = 0, GoseiRC = 0, GoseiS = 0, GoseiWall = 0;
    int RouteX = 0, RouteY = 0, Wall = 0, Soukan = 0, GoseiZWall = 0;
    int Wind2 = 0, Wind3 = 0, Snow = 0, Snow1 = 0, Beta1 = 0, Beta2 = 0, Beta3 = 0;
    bool Rt = false, Brace = false, Jushin1 = false, Wall2 = false, Wind = false, Base = false, ELoad = false;
    bool Twin = false, Gosho = false, ColArea = false, Cmq = false, CalcWind = false, Snow3 = false;
    bool TBrace = false, Tawami = false, WindSnow = false, Ni = false, ChkBeta1 = false;
    QStringList KindTexts, MatTexts; // list row j: floor JikuKaiNum[2] - 1 - j
    std::array<int, 5> TwinZone{};
    TProfile Profile;
    // Bytes of the report information as the dialog showed it (empty: the
    // report information counts as changed when it differs from W59).
    QByteArray ProfileBaseline;
    int ModifiedGlobal = 0, ModifiedMat = 0, ModifiedWind = 0, ModifiedComment = 0;

    void SetData();
    // Checks everything in the order of the steps, then stores.
    TOkResult Ok();

private:
    struct TOkValues;
    // The checks of Ok (false: the dialog stays, a warning shown) and its
    // stores, counting the changes.
    bool ReadStoreyForces(TOkValues& in, int storeys) const;
    bool ReadCoefficients(TOkValues& in) const;
    bool ReadWindSnowMat(TOkValues& in) const;
    void StoreStoreys(const TOkValues& in, int storeys, int& counter) const;
    void StoreOptions(const TOkValues& in, int& counter);
    void StoreWallsAndTwin(const TOkValues& in, int& counter);
};

// The report-information edits come from kv::TProfileEdits.
class TGlobalDataDlg : public QDialog, public kv::TProfileEdits {
public:
    explicit TGlobalDataDlg(QWidget* parent = nullptr);
    void SetData();
    void UpdateControls();
    void ReadProfile();
    void SetProfile();
    void GetProfile();
    void InitProfile();
    // Stores the office and environment entries as the user's defaults.
    void LabelDefaultClick();
    // Runs the report comment editor on strCommentFile.
    void BtnEditClick();
    void TreeView1Click();
    void LabelSelKai1Click();
    void LabelSelKai2Click();
    void LabelInpCiClick();
    void LabelTwinClick();
    void BtnOkClick();

    int32_t ModifiedGlobal = 0, ModifiedMat = 0, ModifiedWind = 0, ModifiedComment = 0;
    std::array<int32_t, 5> TwinZone{};
    TGlobalDataForm Form;
    // Runs a sub-dialog modally (tests replace it).
    std::function<int(QDialog&)> ExecDialog;

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QLineEdit *Edit0 = nullptr, *Edit1 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr, *Edit10 = nullptr, *Edit15 = nullptr;
    QLineEdit *EditWind1 = nullptr, *EditWind3 = nullptr, *EditWind4 = nullptr;
    QLineEdit *EditSnow1 = nullptr, *EditSnow2 = nullptr, *EditSnow3 = nullptr, *EditSnow4 = nullptr;
    QLineEdit *EditBeta5 = nullptr, *EditBeta6 = nullptr;
    // Report information beyond kv::TProfileEdits: the structure forms.
    QComboBox *CboKozoX = nullptr, *CboKozoY = nullptr;
    QLabel* LabelDefault = nullptr;
    QPushButton* BtnEdit = nullptr;
    std::array<QRadioButton*, 4> RadMethod{};
    std::array<QRadioButton*, 3> RadKoyu{};
    std::array<QRadioButton*, 2> RadGoiki{};
    std::array<QRadioButton*, 3> RadGoseiRC{};
    std::array<QRadioButton*, 2> RadGoseiS{};
    std::array<QRadioButton*, 4> RadGoseiWall{};
    std::array<QRadioButton*, 2> RadWall{};
    std::array<QRadioButton*, 3> RadSoukan{};
    std::array<QRadioButton*, 2> RadGoseiZWall{};
    QComboBox *CboJiban = nullptr, *CboRouteX = nullptr, *CboRouteY = nullptr, *CboWind2 = nullptr;
    QComboBox *CboWind3 = nullptr, *CboSnow = nullptr, *CboSnow1 = nullptr, *CboBeta1 = nullptr;
    QComboBox *CboBeta2 = nullptr, *CboBeta3 = nullptr;
    QCheckBox *ChkRt = nullptr, *ChkBrace = nullptr, *ChkJushin1 = nullptr, *ChkWall2 = nullptr;
    QCheckBox *ChkWind = nullptr, *ChkBase = nullptr, *ChkELoad = nullptr, *ChkTwin = nullptr;
    QCheckBox *ChkGosho = nullptr, *ChkColArea = nullptr, *ChkCmq = nullptr, *ChkCalcWind = nullptr;
    QCheckBox *ChkSnow3 = nullptr, *ChkTBrace = nullptr, *ChkTawami = nullptr, *ChkWindSnow = nullptr;
    QCheckBox *ChkNi = nullptr, *ChkBeta1 = nullptr;
    QTreeWidget *LvKai1 = nullptr, *LvKai2 = nullptr;
    QLabel *LabelSelKai1 = nullptr, *LabelSelKai2 = nullptr, *LabelInpCi = nullptr, *LabelTwin = nullptr;

private:
    void ToForm();
    void FromForm();
    int Exec(QDialog& dialog);
    // The pages, built in the order of the page list, and the tree beside them.
    using TPages = std::vector<QFormLayout*>;
    void BuildKindPages(const TPages& pages, const TGlobalDataControls& m);
    void BuildSeismicPage(const TPages& pages, const TGlobalDataControls& m);
    void BuildSnowWindPages(const TPages& pages, const TGlobalDataControls& m);
    void BuildStiffnessPages(const TPages& pages, const TGlobalDataControls& m);
    void BuildStressPages(const TPages& pages, const TGlobalDataControls& m);
    void BuildReportPages(const TPages& pages, const TGlobalDataControls& m);
    void BuildTree();
    QList<QWidget*> fCoefficient;
    QList<QWidget*> fSnowControls;
    QList<QWidget*> fBetaControls;
};

} // namespace kv6
