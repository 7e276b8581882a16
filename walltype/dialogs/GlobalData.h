#pragma once
// Form "建物の基本情報" (GlobalDataDlg) of the wall-type edition: the floor
// kinds, the height of the first floor above ground, the seismic design
// data with their legal minimums, the snow data, the stress and foundation
// reaction options and the report information (W59), and the comment
// editor on the report comment file.  Created on demand by the main window,
// which loads the exchange table KaiStory first: cells 0-1 Ci, 2-3 Qi,
// 4-5 inflection-point height ratios, kFloorAreaCell the floor area.
//
// KV6's form of the same name (dialogs/GlobalData.h) has 13 pages against
// these 8 (routes, wind, stiffness, walls and braces, drift besides): only
// the frame of the dialog is alike, and each page reads its own edition's
// tables.
#include "common/Profile.h"
#include "common/gui/ReportInfo.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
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

namespace kv::dlg {
struct TMaker;
}

namespace kvw2 {

class TAllKaiDlg;

// "\SOFTWARE\Tavrel\KelvanePro2\KVW2\Startup": the designer defaults.
QString ProfileDefaultsKey();
// KVW2's W59, whether it belongs to the open document (bProfile), and the
// defaults key.
kv::TProfileSite ProfileSite();
// "地下階", "一般階", "塔屋階" by KaiKind byte 0.
QStringList FloorKindTexts();

// What the OK button ends in.
enum class TGlobalOk { Stay, Ok, Cancel };

// The widget-free state of the building data dialog.
struct TGlobalDataForm {
    QString Edit0, Edit4, Edit5, Edit7, Edit8, Edit10;
    QString EditSnow1, EditSnow2, EditSnow3, EditSnow4, EditBeta5, EditBeta6;
    int Method = 0; // RadMethod0..2
    int Koyu = 0;   // RadKoyu0..1
    int Jiban = 0, Kaisu = 0, Snow = 0, Base = 0, Beta1 = 0;
    int Area = 0; // RadArea0..1
    int Y0 = 0;   // RadY0..1
    bool Rt = false, Gosei = false, Wall = false, Snow3 = false;
    QStringList KindTexts; // list row j: floor JikuKaiNum[2] - 1 - j
    kv::TProfile Profile;
    // Bytes of the report information as the dialog showed it (empty: the
    // report information counts as changed when it differs from W59).
    QByteArray ProfileBaseline;
    int ModifiedGlobal = 0, ModifiedMat = 0, ModifiedWind = 0, ModifiedComment = 0;
    // Changes of the report information and the comment (no calculated
    // value depends on them).
    int ModifiedReport = 0;

    // From GlobalOpt, SnowOpt, BetaOpt and KaiKind.
    void SetData();
    // Reads and checks every group on copies; the first refusal shows its
    // warning and gives Stay with the model as it was.  Then W59 is written
    // (a failed write refuses too) and the model stored, counting the
    // model's changes into ModifiedGlobal and those of the report
    // information and comment into ModifiedReport: Ok when something
    // changed, else Cancel.
    TGlobalOk Ok();

private:
    struct TOkValues;
    // The checks of Ok on copies (false: the dialog stays, a warning
    // shown) and the store.
    bool ReadAreasAndForces(TOkValues& in, int top) const;
    bool ReadCoefficients(TOkValues& in) const;
    bool ReadStoreyItems(TOkValues& in, int top) const;
    bool ReadSnowAndBase(TOkValues& in) const;
    int Store(const TOkValues& in, int top);
};

// The report-information edits come from kv::TProfileEdits.
class TGlobalDataDlg : public QDialog, public kv::TProfileEdits {
public:
    explicit TGlobalDataDlg(QWidget* parent = nullptr);
    void SetData();
    void UpdateControls();
    void InitProfile();
    void ReadProfile();
    void SetProfile();
    void GetProfileEdits();
    // Stores the office and environment entries as the user's defaults.
    void LabelDefaultClick();
    // Runs the report comment editor on strCommentFile.
    void BtnEditClick();
    void TreeView1Click();
    void LabelSelKai1Click();
    void LabelInpCiClick();
    void LabelAreaClick();
    void LabelY0Click();
    void BtnOkClick();

    int32_t ModifiedGlobal = 0, ModifiedMat = 0, ModifiedWind = 0, ModifiedComment = 0;
    int32_t ModifiedReport = 0; // the report information and the comment
    TGlobalDataForm Form;
    // The per-floor table editor of the run (nullptr: one of its own).
    TAllKaiDlg* AllKai = nullptr;
    // Runs a sub-dialog modally (tests replace it).
    std::function<int(QDialog&)> ExecDialog;

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QTreeWidget* LvKai1 = nullptr;
    QLabel *LabelSelKai1 = nullptr, *LabelInpCi = nullptr, *LabelArea = nullptr, *LabelY0 = nullptr;
    QLineEdit *Edit0 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit10 = nullptr;
    QLineEdit *EditSnow1 = nullptr, *EditSnow2 = nullptr, *EditSnow3 = nullptr, *EditSnow4 = nullptr;
    QLineEdit *EditBeta5 = nullptr, *EditBeta6 = nullptr;
    std::array<QRadioButton*, 3> RadMethod{};
    std::array<QRadioButton*, 2> RadKoyu{};
    std::array<QRadioButton*, 2> RadArea{};
    std::array<QRadioButton*, 2> RadY{};
    QComboBox *CboJiban = nullptr, *CboKaisu = nullptr, *CboSnow = nullptr, *CboBase = nullptr,
              *CboBeta1 = nullptr;
    QCheckBox *ChkRt = nullptr, *ChkGosei = nullptr, *ChkWall = nullptr, *ChkSnow3 = nullptr;
    QLabel* LabelDefault = nullptr;
    QPushButton *BtnEdit = nullptr, *BtnOk = nullptr, *BtnCancel = nullptr;

private:
    void ToForm();
    void FromForm();
    int Exec(QDialog& dialog);
    // The per-floor table nStat, shown over this dialog.
    void ShowTable(int nStat);
    // The pages, in the order of the page list, and the tree beside them.
    using TPages = std::vector<QFormLayout*>;
    void BuildBuildingPage(const TPages& pages, const kv::dlg::TMaker& m);
    void BuildSeismicPage(const TPages& pages, const kv::dlg::TMaker& m);
    void BuildSnowPage(const TPages& pages, const kv::dlg::TMaker& m);
    void BuildStressPage(const TPages& pages, const kv::dlg::TMaker& m);
    void BuildReportPages(const TPages& pages, const kv::dlg::TMaker& m);
    void BuildTree();
    QList<QWidget*> fCoefficient;
    QList<QWidget*> fSnowControls;
    QList<QWidget*> fBetaControls;
};

} // namespace kvw2
